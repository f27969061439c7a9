/*
 * Shows one of two fixed congratulation texts, picked once in the constructor from the kind it is
 * given, with a button to continue.
 */
#include "ui/letters/CongratsDialog.h"

#include "core/common/Dialogs.h"
#include "ui/widgets/Art.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/PageWidgets.h"
#include "ui/widgets/Placement.h"
#include "ui/widgets/TwRect.h"

#include <QPushButton>

namespace skylark {

const char* const frmCongrats::LetterText =
    "Well done! You have completed every Morse code letter level. You should now recognise each letter "
    "of the alphabet by ear, a solid skill that makes you a better pilot.\n\nYour next step is to put it to "
    "work: open the Train NAVAIDs tab and practise identifying NAVAIDs.";
const char* const frmCongrats::NavaidText =
    "Well done! You have completed every NAVAID training level. Together with the section on marker "
    "beacons, you have now mastered everything Skylark teaches. Come back for a review now and then to "
    "keep the skill fresh.\n\nIdentifying your NAVAIDs by ear makes you a better, safer and more complete "
    "pilot. Blue skies!";

frmCongrats::frmCongrats(std::int16_t congratsKind, QWidget* parent)
    : UntitledDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmCongrats"));
    setFixedSize(Tw(5685), Tw(5010));
    SetBackgroundColour(this, Qt::white);

    auto* frame = new PictureBox(this, QStringLiteral("Frame1"), Qt::white);
    frame->setGeometry(TwRect(270, 270, 5235, 4485));
    // Its parent is the dialog and not the frame because it straddles the frame's top left corner:
    // it covers 150 to 945 across, while the frame begins at 270. Made after the frame, it lies on
    // top of it.
    MakeEmblem(this, QRect(150, 120, 795, 795));

    // Untitled on screen; a screen reader names the dialog by its first line.
    setAccessibleName(QStringLiteral("Congratulations!"));
    // Positions inside the frame count from the frame's corner: 840 here is 270 + 840 = 1110 in
    // the dialog, clear of the emblem's right edge at 945.
    MakeLabel(frame, QStringLiteral("Label1_0"), QStringLiteral("Congratulations!"), 840, 210,
              {DesignFont(QStringLiteral("Arial"), 15.75, true)});
    // Any kind other than CongratsNavaids gets the letter text, so an unknown value still shows a
    // message.
    const char* text = congratsKind == CongratsNavaids ? NavaidText : LetterText;
    MakeLabel(frame, QStringLiteral("Label1_1"), QString::fromUtf8(text), 180, 840,
              {DesignFont(QStringLiteral("MS Sans Serif"), 9.75), Qt::black, 4950});

    MakeAcceptButton(this, frame, QStringLiteral("&Continue"), QStringLiteral("Command2"),
                     QRect(1410, 3870, 2325, 345));
    CenterForm(this);
}

} // namespace skylark
