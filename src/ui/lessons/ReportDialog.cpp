/*
 * Shows a fixed report in a text box that accepts typing but puts every change straight back.
 * Report() builds the text, the constructor loads it and keeps the box's own reading of it in
 * m_reportText, and Text1_Change compares the box with that copy and reloads it when they differ.
 * The copy must be taken before the change signal is connected.
 */
#include "ui/lessons/ReportDialog.h"

#include "ui/widgets/Art.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/PageWidgets.h"
#include "ui/widgets/Placement.h"
#include "ui/widgets/TwRect.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringList>

namespace skylark {

QString frmNTSB::Report()
{
    // The public record, with the operator's name and the aircraft's registration masked.
    static const char* const lines[] = {
        "NTSB Identification: FTW97IA187.",
        "Scheduled 14 CFR Part 121 operation of",
        "XXXXXXXXXXXXXXXXXXXX",
        "Incident occurred in May 1997 at CORPUS CHRISTI, TX",
        "Aircraft: Boeing 737-524, registration: NXXXXX",
        "Injuries: none.",
        "",
        "The flight was cleared for the localizer approach",
        "to runway 31 at Corpus Christi International",
        "Airport. The localizer was still switched to serve",
        "runway 13: it had not been changed over to the",
        "runway 31 approach. The flight crew did not",
        "identify the localizer by its Morse code",
        "identifier before or during the approach.",
        "",
        "At the end of the approach the crew landed at the",
        "Navy's Cabaniss Field, about 5 nautical miles from",
        "the airport they had been cleared to. No one was",
        "hurt.",
        "",
        "The National Transportation Safety Board",
        "determines the probable cause(s) of this incident",
        "as follows:",
        "",
        "Inadequate in-flight planning by the flight crew,",
        "and their failure to refer to the navigational",
        "aids of the approach. A factor was the lack of",
        "a minimum safe altitude warning.",
    };
    QStringList text;
    for (const char* line : lines) {
        text << QString::fromLatin1(line);
    }
    // CR LF stands between the lines and not after the last one; each empty entry in the list
    // becomes a blank line.
    return text.join(QStringLiteral("\r\n"));
}

// With Qt::CustomizeWindowHint the title bar carries only what the other hints ask for, here no
// close button.
frmNTSB::frmNTSB(QWidget* parent)
    : UntitledDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmNTSB"));
    setFixedSize(Tw(8040), Tw(5760));
    setFont(DesignFont(QStringLiteral("MS Sans Serif"), 8.25));
    SetBackgroundColour(this, Qt::white);

    m_text = new QPlainTextEdit(this);
    m_text->setAccessibleName(QStringLiteral("NTSB report"));
    m_text->setObjectName(QStringLiteral("Text1"));
    m_text->setGeometry(TwRect(180, 150, 7755, 4545));
    m_text->setFont(DesignFont(QStringLiteral("Courier"), 9.75));
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The report brings its own line breaks, so wrapping could only split its lines a second time.
    m_text->setLineWrapMode(QPlainTextEdit::NoWrap);
    // The text only reads: Tab leaves it, as from any other control.
    m_text->setTabChangesFocus(true);
    m_text->setPlainText(Report());
    // Read back from the box and not copied from Report(): the box turns each CR LF into a single
    // line feed, so a comparison with the original string would always fail.
    m_reportText = m_text->toPlainText();
    // Untitled on screen; a screen reader names the dialog by the report's first line.
    setAccessibleName(m_reportText.trimmed().section(QLatin1Char('\n'), 0, 0).simplified());
    // Connected only after the load: the handler would otherwise run with m_reportText still
    // empty, see a difference and blank the box.
    connect(m_text, &QPlainTextEdit::textChanged, this, &frmNTSB::Text1_Change);

    auto* emblem = new PictureBox(this, QStringLiteral("Picture1"), Qt::transparent,
                                  [](QPainter& p, const QRect& r) { art::BoardEmblem(p, r); });
    emblem->setGeometry(TwRect(360, 4710, 885, 825));
    MakeLabel(this, QStringLiteral("Label1_0"), QStringLiteral("from the files of the"), 1410, 4920,
              {DesignFont(QStringLiteral("MS Sans Serif"), 8.25)});
    MakeLabel(this, QStringLiteral("Label1_1"), QStringLiteral("National Transportation Safety Board"), 1410, 5130,
              {DesignFont(QStringLiteral("MS Sans Serif"), 9.75, true)});

    MakeAcceptButton(this, this, QStringLiteral("&Ok"), QStringLiteral("Command1"), QRect(6510, 4920, 1215, 525));
    CenterForm(this);
}

void frmNTSB::Text1_Change()
{
    // The setPlainText below raises textChanged again, and m_restoring stops that nested call from
    // restoring once more. The comparison ends calls where the text is unchanged.
    if (m_restoring || m_text->toPlainText() == m_reportText) {
        return;
    }
    // Any change (typing, pasting, deleting) is undone; the caret goes back to the start.
    m_restoring = true;
    // This replaces the whole document and clears its undo history, so Undo cannot bring the
    // discarded edit back.
    m_text->setPlainText(m_reportText);
    m_restoring = false;
}

} // namespace skylark
