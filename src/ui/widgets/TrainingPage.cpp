/*
 * Wires the parts of a training page so that user actions end in one m_changed call. Buttons and
 * ladder rungs run their own handler first and m_changed after it, so the listener sees the
 * finished state; the timer is handed the same callback. The links change nothing here and just
 * emit a signal. MakeLadder must run before MakeLinks, which threads the ladder into the Tab
 * order.
 */
#include "ui/widgets/TrainingPage.h"

#include "ui/widgets/ProgressLink.h"
#include "ui/widgets/SoundLink.h"
#include "ui/widgets/TwRect.h"

#include <QPushButton>

namespace skylark {

TrainingPage::TrainingPage(QWidget* parent, const QString& name, ArtPainter art, std::function<void()> changed,
                           const QuizClock& clock)
    : PictureBox(parent, name, Qt::white, std::move(art))
    , m_changed(std::move(changed))
    , m_timer(this, clock.timerName, clock.button, clock.wait, clock.which, clock.tick, [this] { m_changed(); })
{
}

QPushButton* TrainingPage::MakeButton(const QString& text, const QString& name, const QRect& twips,
                                      std::function<void()> click)
{
    auto* button = new QPushButton(text, this);
    button->setObjectName(name);
    button->setGeometry(TwRect(twips.x(), twips.y(), twips.width(), twips.height()));
    connect(button, &QPushButton::clicked, this, [this, click = std::move(click)] {
        click();
        m_changed();
    });
    return button;
}

void TrainingPage::MakeLadder(const QString& namePrefix, int levels, const LevelLadder::Place& place,
                              const Ladder& ladder, std::function<void(int)> choose)
{
    // The ladder is built in place inside the optional; calling this again would destroy the
    // earlier ladder first.
    m_ladder.emplace(this, namePrefix, levels, place, ladder, [this, choose = std::move(choose)](int k) {
        choose(k);
        m_changed();
    });
}

QWidget* TrainingPage::MakeLinks(const QRect& progress, bool progressRight, const QRect& sound)
{
    auto* progressLink = new ProgressLink(this, progress, progressRight);
    connect(progressLink, &ProgressLink::clicked, this, &TrainingPage::progressRequested);
    auto* soundLink = new SoundLink(this, sound, false);
    connect(soundLink, &SoundLink::clicked, this, &TrainingPage::soundRequested);
    // FollowInTabOrder puts the ladder after the progress link, and its result is the widget that
    // the sound link then follows. m_ladder must hold a value here.
    setTabOrder(m_ladder->FollowInTabOrder(progressLink), soundLink);
    return soundLink;
}

} // namespace skylark
