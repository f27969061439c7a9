/*
 * Builds a fixed-size welcome dialog whose controls are all placed by hand in the constructor. The
 * sound check and the sound link only run the callbacks handed in and leave the dialog open. The
 * default button is the way out: it sets m_accepting, which closeEvent reads to tell an accepted
 * close from a refused one, while keyPressEvent swallows Escape.
 */
#include "ui/window/StartDialog.h"

#include "ui/widgets/Art.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/PageWidgets.h"
#include "ui/widgets/Placement.h"
#include "ui/widgets/SoundLink.h"
#include "ui/widgets/TwRect.h"
#include "ui/window/QtServices.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QPushButton>

namespace skylark {

// With CustomizeWindowHint, only the hints listed apply: a title bar is asked for, but no close
// button or system menu.
frmStart::frmStart(std::function<void()> playDah, std::function<void()> openSound, QWidget* parent)
    : UntitledDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , m_playDah(std::move(playDah))
    , m_openSound(std::move(openSound))
{
    setObjectName(QStringLiteral("frmStart"));
    setFixedSize(Tw(6195), Tw(3705));
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25));
    SetBackgroundColour(this, Qt::white);

    MakeEmblem(this, QRect(210, 90, 795, 795));

    // Untitled on screen; a screen reader names the dialog by its first line.
    setAccessibleName(QStringLiteral("Welcome to Skylark!"));
    MakeLabel(this, QStringLiteral("Label1_0"), QStringLiteral("Welcome to Skylark!"), 1200, 360,
              {DesignFont(QStringLiteral("Arial"), 15.75, true)});
    const QFont body = DesignFont(QStringLiteral("MS Sans Serif"), 9.75);
    // Left 240 plus width 5805 puts the right edge at 6045, where the sound link also ends (3600 +
    // 2445); move them together.
    MakeLabel(this, QStringLiteral("Label1_1"),
              QStringLiteral("Skylark teaches pilots to recognise the Morse code letters by ear, so that "
                             "NAVAIDs can be identified quickly and surely in a busy cockpit. It suits anyone "
                             "who simply wants to learn to hear Morse code, too."),
              240, 1020, {body, Qt::black, 5805});
    MakeLabel(this, QStringLiteral("Label1_2"),
              QStringLiteral("You will need a working sound card and speakers or a headset. The Sound Check "
                             "button below should give a beep; if it does not, check the cables and the volume."),
              240, 2040, {body, Qt::black, 5805});

    auto* check = new QPushButton(QStringLiteral("&Sound Check"), this);
    check->setObjectName(QStringLiteral("Command1"));
    check->setGeometry(TwRect(960, 3180, 1815, 345));
    // Calling an empty std::function throws, so the callback is tested at each click.
    connect(check, &QPushButton::clicked, this, [this] {
        if (m_playDah) {
            m_playDah();
        }
    });

    // Under the paragraphs, at their right edge.
    auto* sound = new SoundLink(this, QRect(3600, 2790, 2445, 225), true);
    connect(sound, &SoundLink::clicked, this, [this] {
        if (m_openSound) {
            m_openSound();
        }
    });

    auto* good = new QPushButton(QStringLiteral("&My sound settings are good"), this);
    good->setObjectName(QStringLiteral("Command2"));
    good->setGeometry(TwRect(3000, 3180, 2325, 345));
    // Enter reaches this button through QDialog's key handling, which keyPressEvent must therefore
    // keep calling for keys other than Escape.
    good->setDefault(true);
    connect(good, &QPushButton::clicked, this, [this] {
        // Set before accept(), so that a close event sent while the dialog finishes is let
        // through.
        m_accepting = true;
        accept();
    });
    good->setFocus();
    CenterForm(this);
}

void frmStart::keyPressEvent(QKeyEvent* event)
{
    // QDialog would answer Escape with reject(), ending the dialog without the button.
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // Escape does nothing here
        return;
    }
    QDialog::keyPressEvent(event);
}

void frmStart::closeEvent(QCloseEvent* event)
{
    // Only the button closes the dialog (the window manager's close is refused).
    if (!m_accepting) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace skylark
