// How long the learner waits for a sound: from a change in the Sound dialog (the Up key on the
// character speed) to the first sound of its sample, and from a click on Q in the Morse chart to
// its first sound; each with the sound device open, after the device was closed for being idle,
// and as the very first sound of the run (which loads the SDL plug-in and opens the device). The
// real window and dialog, offscreen, over the program's own player; "first sound" is the moment
// the device takes the first bytes of the sound from its queue. Beside them, the device's own
// buffer: the least any sound can wait.
//
//   sound_latency PROGRAM_DIR chart|dialog
// prints one "<case> <milliseconds>" line per measurement; the argument says which comes first.
#include "core/app/MorseApp.h"
#include "core/morse/RandomSource.h"
#include "core/settings/PosixSettingsSystem.h"
#include "core/sounds/SoundSettings.h"
#include "sound/LazySoundPlayer.h"
#include "ui/sounds/SoundDialog.h"
#include "ui/window/QtServices.h"
#include "ui/window/frmMorse.h"

#include <QApplication>
#include <QLabel>
#include <QSpinBox>
#include <QTest>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <thread>

namespace {

using Clock = std::chrono::steady_clock;

// The welcome dialog would wait for a click; the benchmark needs none of the dialogs.
class NoDialogs final : public skylark::Dialogs {
public:
    void ShowCongrats(std::int16_t) override {}
    void ShowWelcome() override {}
    void ShowNotice(const std::string&) override {}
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
    // Starts timing a sound of bytes bytes that is about to be queued.
    void Arm(std::uint32_t bytes)
    {
        m_done = false;
        m_expect = bytes;
        m_start = Clock::now();
        m_armed = true;
    }
    // Milliseconds from Arm to the device taking the first bytes; waits up to 5 s.
    double Result()
    {
        const auto give_up = Clock::now() + std::chrono::seconds(5);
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
            if (m_armed && !m_done && q > 0 && q < m_expect) {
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
    Clock::time_point m_start;
    Clock::time_point m_end;
    std::thread m_thread;
};

void Idle(int ms)
{
    QTest::qWait(ms);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: sound_latency PROGRAM_DIR chart|dialog\n");
        return 2;
    }
    const std::string dir = argv[1];
    const bool chartFirst = std::string(argv[2]) == "chart";
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);

    skylark::MtRandomSource random;
    skylark::LazySoundPlayer sdl(dir + "/" + SkylarkSoundPluginName);
    skylark::IdleAwarePlayer sound(sdl, [&sdl] { sdl.CloseIfIdle(); }, &sdl);
    NoDialogs dialogs;
    skylark::QtPlatform platform;
    skylark::QtMessageSink messages;
    skylark::PosixSettingsSystem settingsSystem;
    skylark::frmMorse window({random, sound, dialogs, platform, messages, settingsSystem}, QString::fromStdString(dir),
                             QStringLiteral("skylark"), [](const QUrl&) {});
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
    const auto dahBytes = static_cast<std::uint32_t>(std::filesystem::file_size(dir + "/dah.wav") - 44);

    const auto chart = [&](const char* name) {
        watch.Arm(dahBytes);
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
