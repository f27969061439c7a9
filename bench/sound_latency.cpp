// How long the learner waits for a sound: from a change in the Sound dialog (the Up key on the
// character speed) to the first sound of its sample, and from a click on Q in the Morse chart to
// its first sound; each with the sound device open, after the device was closed for being idle,
// and as the very first sound of the run (which loads the SDL plug-in and opens the device). The
// real window and dialog, offscreen, over the program's own player; "first sound" is the moment
// the device takes the first bytes of the sound from its queue. Beside them, the device's own
// buffer: the least any sound can wait.
//
// With "writing", a change made while the files of the change before are being written instead:
// a change settles (SettleMs after it), and the moment its writing shows (the settings file's
// temporary file, or its set's folder in the learner's sound folder) the next Up key is sent, from
// another thread, into the window's event queue; timed from then to the first sound of its
// sample, RUNS times.
//
//   sound_latency PROGRAM_DIR chart|dialog|writing [RUNS]
// prints one "<case> <milliseconds>" line per measurement; the argument says which comes first.
#include "core/app/MorseApp.h"
#include "core/common/StreamLog.h"
#include "core/morse/RandomSource.h"
#include "core/settings/PosixSettingsSystem.h"
#include "core/sounds/SoundSettings.h"
#include "sound/LazySoundPlayer.h"
#include "ui/sounds/SoundDialog.h"
#include "ui/window/QtServices.h"
#include "ui/window/frmMorse.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// The welcome dialog would wait for a click; the benchmark needs none of the dialogs.
class NoDialogs final : public skylark::Dialogs {
public:
    void ShowCongrats(std::int16_t) override { }
    void ShowWelcome() override { }
    void ShowNotice(const std::string&) override { }
};

// Watches the player's queue from a second thread (the player's count may be read from any thread).
class QueueWatch {
public:
    explicit QueueWatch(const skylark::LazySoundPlayer& player)
        : m_player(player)
        , m_thread([this] { Run(); })
    {
    }
    ~QueueWatch()
    {
        m_stop = true;
        m_thread.join();
    }
    // Starts timing a sound of bytes bytes that is about to be queued; 0: a sound queued whole into an
    // empty queue, of any length (its first bytes are taken when the queue first falls below the
    // most it held). May be called from any thread.
    void Arm(std::uint32_t bytes)
    {
        m_done = false;
        m_expect = bytes;
        m_peak = 0;
        m_start = Clock::now();
        m_armed = true;
    }
    // Forgets the last measurement, before an Arm to come from another thread.
    void Disarm()
    {
        m_armed = false;
        m_done = false;
    }
    // Milliseconds from Arm to the device taking the first bytes; waits up to seconds.
    double Result(int seconds = 5)
    {
        const auto give_up = Clock::now() + std::chrono::seconds(seconds);
        while (!m_done && Clock::now() < give_up) {
            QApplication::processEvents();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        m_armed = false;
        return m_done ? std::chrono::duration<double, std::milli>(m_end - m_start).count() : -1.0;
    }
    // Bytes still queued (0 before the player is loaded).
    std::uint32_t Queued() const { return m_queued; }

private:
    void Run()
    {
        while (!m_stop) {
            const std::uint32_t q = m_player.QueuedBytes();
            m_queued = q;
            if (m_armed && !m_done && m_expect == 0) {
                if (q > m_peak) {
                    m_peak = q;
                } else if (q > 0 && q < m_peak) {
                    m_end = Clock::now();
                    m_done = true;
                }
            } else if (m_armed && !m_done && q > 0 && q < m_expect) {
                m_end = Clock::now();
                m_done = true;
            }
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
    }

    const skylark::LazySoundPlayer& m_player;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_armed{false};
    std::atomic<bool> m_done{false};
    std::atomic<std::uint32_t> m_expect{0};
    std::atomic<std::uint32_t> m_queued{0};
    std::atomic<std::uint32_t> m_peak{0};
    Clock::time_point m_start;
    Clock::time_point m_end;
    std::thread m_thread;
};

void Idle(int ms)
{
    QTest::qWait(ms);
}

// Sends a key to a widget from a thread of its own the moment a new entry shows in one of the
// folders (the settings file's temporary file, a set's own folder), and starts the timing then.
class KeyOnWrite {
public:
    KeyOnWrite(std::vector<std::string> folders, QWidget* target, QueueWatch& watch)
        : m_folders(std::move(folders))
        , m_target(target)
        , m_watch(watch)
    {
    }
    ~KeyOnWrite()
    {
        if (m_thread.joinable()) {
            m_thread.join();
        }
    }
    // Watches from now on; the key goes once, with the timing of a sound of bytes bytes.
    void Arm(std::uint32_t bytes)
    {
        if (m_thread.joinable()) {
            m_thread.join();
        }
        const std::set<std::string> before = Listing();
        m_thread = std::thread([this, before, bytes] {
            const auto give_up = Clock::now() + std::chrono::seconds(10);
            while (Clock::now() < give_up) {
                for (const std::string& name : Listing()) {
                    if (before.count(name) == 0) {
                        m_watch.Arm(bytes);
                        for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
                            QCoreApplication::postEvent(m_target, new QKeyEvent(type, Qt::Key_Up, Qt::NoModifier));
                        }
                        return;
                    }
                }
                std::this_thread::sleep_for(std::chrono::microseconds(200));
            }
        });
    }

private:
    std::set<std::string> Listing() const
    {
        std::set<std::string> names;
        for (const std::string& folder : m_folders) {
            std::error_code ec;
            for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
                names.insert(entry.path().string());
            }
        }
        return names;
    }

    std::vector<std::string> m_folders;
    QWidget* m_target;
    QueueWatch& m_watch;
    std::thread m_thread;
};

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: sound_latency PROGRAM_DIR chart|dialog|writing [RUNS]\n");
        return 2;
    }
    const std::string dir = argv[1];
    const bool chartFirst = std::string(argv[2]) == "chart";
    const bool writing = std::string(argv[2]) == "writing";
    const int runs = argc == 4 ? std::max(1, std::atoi(argv[3])) : 5;
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    skylark::MtRandomSource random;
    skylark::StreamLog log(stderr, false, skylark::StreamLog::Style::Plain);
    skylark::LazySoundPlayer sdl(dir + "/" + SkylarkSoundPluginName, log);
    skylark::IdleAwarePlayer sound(
        sdl, [&sdl] { return sdl.CloseIfIdle(); }, &sdl);
    NoDialogs dialogs;
    skylark::QtPlatform platform;
    skylark::QtMessageSink messages;
    skylark::PosixSettingsSystem settingsSystem;
    skylark::frmMorse window({random, sound, dialogs, platform, messages, settingsSystem, log},
                             QString::fromStdString(dir), QStringLiteral("skylark"), [](const QUrl&) {});
    window.Core().Sounds.SetSampleSink(&sound);
    window.StartUp();
    window.show();
    window.SetTab2008(2); // the Morse chart
    auto* q = window.findChild<QLabel*>(QStringLiteral("LL_17"));
    skylark::SoundDialog dialog(window.Core().Sounds, {}, &window);
    dialog.show();
    auto* wpm = dialog.findChild<QSpinBox*>(QStringLiteral("spnWpm"));
    if (q == nullptr || wpm == nullptr) {
        std::fprintf(stderr, "sound_latency: no chart letter Q or speed box\n");
        return 1;
    }
    QueueWatch watch(sdl);

    // A letter's files are queued at once, the whole letter before its first bytes sound.
    const auto chart = [&](const char* name) {
        watch.Arm(0);
        QTest::mouseClick(q, Qt::LeftButton);
        std::printf("%s %.2f\n", name, watch.Result());
    };
    const auto change = [&](const char* name) {
        // The sample of the value the key brings.
        skylark::SoundChoice next = window.Core().Sounds.Current();
        next.wpm += 1;
        next.overallWpm = next.wpm;
        const auto bytes = static_cast<std::uint32_t>(
            skylark::SoundGenerator::Group(next.Options(), skylark::SoundSettings::SampleCode).Samples().size() * 2);
        watch.Arm(bytes);
        QTest::keyClick(wpm, Qt::Key_Up);
        std::printf("%s %.2f\n", name, watch.Result());
    };
    const auto quiet = [&] { // the queue empty and the files of a change written
        while (watch.Queued() > 0) {
            Idle(20);
        }
        Idle(400);
    };
    const auto closed = [&] { // past the idle close
        quiet();
        Idle(skylark::IdleAwarePlayer::IdleMs + 500);
    };

    const auto sampleBytes = [](const skylark::SoundChoice& c) {
        return static_cast<std::uint32_t>(
            skylark::SoundGenerator::Group(c.Options(), skylark::SoundSettings::SampleCode).Samples().size() * 2);
    };
    if (writing) {
        // The settings file and the sound folder beside it, as for a copy that keeps them beside itself.
        KeyOnWrite key({dir, dir + "/skylark-sounds"}, wpm, watch);
        change("dialog-first-sound"); // loads the plug-in and opens the device
        for (int k = 0; k < runs; ++k) {
            quiet();
            // A change, silenced at once (its sample would hide the next one's start in the
            // queue); it settles SettleMs later, and its set is written then. (Never back to the
            // built-in 15 WPM, which writes no set.)
            QTest::keyClick(wpm, k % 2 == 0 ? Qt::Key_Up : Qt::Key_Down);
            sdl.StopSamples();
            skylark::SoundChoice next = window.Core().Sounds.Current();
            next.wpm += 1;
            next.overallWpm = next.wpm;
            watch.Disarm();
            key.Arm(sampleBytes(next));
            const double ms = watch.Result(15);
            std::printf("dialog-while-writing %.2f\n", ms);
            std::fflush(stdout);
        }
        quiet();
        return 0;
    }
    if (chartFirst) {
        chart("chart-first-sound");
    } else {
        change("dialog-first-sound");
    }
    closed();
    chart("chart-after-idle-close");
    closed();
    change("dialog-after-idle-close");
    for (int k = 0; k < 3; ++k) {
        quiet();
        chart("chart-device-open");
        quiet();
        change("dialog-device-open");
    }
    std::printf("buffer %.2f\n", sdl.BufferSeconds() * 1000.0);
    quiet();
    return 0;
}
