// What the two training pages share: the quiz timer, the level ladder with its choice of level, the
// "Your progress" and "Sound settings" links, and the report of every change to the window.
#pragma once

#include "ui/widgets/LevelLadder.h"
#include "ui/widgets/PageTimer.h"
#include "ui/widgets/PageWidgets.h"

#include <functional>
#include <optional>

class QPushButton;

namespace skylark {

class TrainingPage : public PictureBox {
    Q_OBJECT
public:
    // The tick that fell due while a sound played, once it has ended.
    void RunDueTick() { m_timer.RunDueTick(); }

signals:
    void progressRequested(); // the "Your progress" link
    void soundRequested();    // the "Sound settings" link

protected:
    // The quiz timer "<timerName>" ticks tick; changed: after every change the page makes.
    struct QuizClock {
        QString timerName;
        QuizButton& button;
        SoundWait& wait;
        SoundWait::Timer which;
        std::function<void()> tick;
    };
    TrainingPage(QWidget* parent, const QString& name, ArtPainter art, std::function<void()> changed,
                 const QuizClock& clock);

    // A push button "name" of the page at its place (twips); a click leads to click, then to changed.
    QPushButton* MakeButton(const QString& text, const QString& name, const QRect& twips, std::function<void()> click);
    // The ladder of levels, "<namePrefix><k>"; a rung chosen leads to choose(k), then to changed.
    void MakeLadder(const QString& namePrefix, int levels, const LevelLadder::Place& place, const Ladder& ladder,
                    std::function<void(int)> choose);
    // The two links, at their places (twips). Tab reaches the ladder right after "Your progress",
    // from level 1 up, then "Sound settings", which comes back.
    QWidget* MakeLinks(const QRect& progress, bool progressRight, const QRect& sound);

    std::function<void()> m_changed;
    PageTimer m_timer;
    std::optional<LevelLadder> m_ladder;
};

} // namespace skylark
