/*
 * A ProgressLink with its own text, object name and tool tip; look, keyboard role and click
 * handling are inherited.
 */
#include "ui/widgets/SoundLink.h"

namespace skylark {

SoundLink::SoundLink(QWidget* parent, const QRect& twips, bool alignRight)
    : ProgressLink(parent, twips, alignRight, QString::fromUtf8(Text), QStringLiteral("lblSound"),
                   QStringLiteral("Speed, letter spacing, pitch, volume and static of the Morse sounds"))
{
}

} // namespace skylark
