// What the Ident check window's tests share: a sink that records what the window asked to sound, and
// a fixture that opens the window over the main window's settings with its own clock.
#pragma once

#include "core/common/Feedback.h"
#include "core/identcheck/IdentCheck.h"
#include "core/settings/IniFile.h"
#include "core/sounds/SampleSink.h"
#include "ui/WindowFixture.h"
#include "ui/identcheck/IdentCheckWindow.h"
#include "ui/widgets/Accessibility.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>

namespace skylark::test {

// Records what the window asked to sound: "play" and "queue" (with the samples' length and rate)
// and "stop".
class RecordingSink final : public SampleSink {
public:
    void PlaySamples(const std::vector<std::int16_t>& samples, int rate) override
    {
        events.emplace_back("play");
        last = samples;
        lengths.push_back(samples.size());
        rates.push_back(rate);
    }
    void QueueSamples(const std::vector<std::int16_t>& samples, int rate) override
    {
        events.emplace_back("queue");
        queued.push_back(samples);
        rates.push_back(rate);
    }
    void StopSamples() override { events.emplace_back("stop"); }
    std::vector<std::string> events;
    std::vector<std::int16_t> last; // the samples of the last play
    std::vector<std::vector<std::int16_t>> queued;
    std::vector<std::size_t> lengths;
    std::vector<int> rates;
};

class IdentCheckWindowTest : public WindowFixture {
public:
    IdentCheckWindowTest()
    {
        SetAnnouncementObserver([this](QWidget* from, const QString& text) {
            if (from == ident.get()) {
                heard.push_back(text.toStdString());
            }
        });
    }
    ~IdentCheckWindowTest() override
    {
        ident.reset();
        SetAnnouncementObserver(nullptr);
    }
    // Opens the window over the main window's settings, in front, its first round sounding.
    void Open()
    {
        if (ident == nullptr) {
            MorseApp& core = window->Core();
            ident = std::make_unique<IdentCheckWindow>(
                core.Settings, core.Letters, random, &sink, [this] { return now; }, window.get());
        }
        ident->show();
        ASSERT_TRUE(Activate());
        Listen();
    }
    // The learner listens long enough for any answer to count: a VOR-DME's whole cycle and more.
    void Listen() { now += 60; }
    bool Activate()
    {
        ident->activateWindow();
        QApplication::setActiveWindow(ident.get());
        return WaitUntil([this] { return ident->isActiveWindow(); });
    }
    template <typename T = QWidget>
    T* In(const QString& name)
    {
        T* w = ident->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // A key typed into whatever has the focus in the window, as a user types.
    void Key(int key)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus != nullptr && focus->window() == ident.get() ? focus : ident.get(),
                        static_cast<Qt::Key>(key));
        QApplication::processEvents();
    }
    void Click(QWidget* w)
    {
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
        QApplication::processEvents();
    }
    // A click on a check box's box (a box stretched across a column has nothing at its middle).
    void ClickBox(const char* name)
    {
        QWidget* w = In(QString::fromLatin1(name));
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(8, w->height() / 2));
        QApplication::processEvents();
    }
    [[nodiscard]] const IdentCheck& Check() const { return ident->Check(); }
    [[nodiscard]] IdentRecord Record() const { return IdentRecord(window->Core().Settings); }
    [[nodiscard]] std::string Stored(std::string_view key) const
    {
        return IniFile::Read(window->Core().Settings.IniPath(), "IDENTCHECK", key).value_or("<missing>");
    }
    // What a new round of the tuned station says.
    [[nodiscard]] std::string TunedWords() const
    {
        const IdentStation& s = Check().Round().Tuned;
        std::string frequency = IdentRoundMaker::FrequencyText(s.Kind, s.FrequencyKhz);
        const bool vhf = frequency.ends_with(" MHz");
        frequency = frequency.substr(0, frequency.size() - 4) + (vhf ? " megahertz" : " kilohertz");
        const std::string detail = IdentRoundMaker::ChartDetail(s);
        return "Tuned: " + s.Name + " " + std::string(IdentRoundMaker::KindText(s.Kind)) + ", " + frequency + ", " +
               SpelledIdentifier(s.Identifier) + "." + (detail.empty() ? "" : " " + SpelledIdentifiers(detail) + ".");
    }
    // The controls Tab should reach: shown, enabled, taking the focus from the keyboard.
    [[nodiscard]] QSet<QWidget*> Reachable() const
    {
        QSet<QWidget*> controls;
        for (QWidget* w : ident->findChildren<QWidget*>()) {
            // Of a row of radio buttons, Tab stops at the chosen one.
            const auto* radio = qobject_cast<QRadioButton*>(w);
            if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) != 0 &&
                w->focusProxy() == nullptr && (radio == nullptr || radio->isChecked())) {
                controls.insert(w);
            }
        }
        return controls;
    }
    // Presses key until the focus comes back where it was; the controls met (nullptr last: it never did).
    static QList<QWidget*> Round(Qt::Key key)
    {
        QList<QWidget*> met;
        QWidget* start = QApplication::focusWidget();
        for (int i = 0; i < 40; ++i) {
            QTest::keyClick(QApplication::focusWidget(), key);
            if (QApplication::focusWidget() == start) {
                return met;
            }
            met << QApplication::focusWidget();
        }
        return met << nullptr;
    }

    RecordingSink sink;
    double now = 100; // seconds on the window's clock
    std::vector<std::string> heard;
    std::unique_ptr<IdentCheckWindow> ident;
};

} // namespace skylark::test
