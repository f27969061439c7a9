/*
 * Shows the alphabet as clickable labels over a night runway and has the player sound the letter
 * clicked. The constructor makes the texts, the picture and 26 labels, still blank and all in one
 * place; SetLL then gives them captions, accessible names and positions, so the chart reads
 * properly only after it has run. Painting the picture calls ChartTop, so the drawing follows the
 * layout SetLL made. The letter table is held by reference and must outlive the page, as must the
 * player.
 */
#include "ui/morse/ChartPage.h"

#include "core/common/Feedback.h"
#include "core/morse/ChartLayout.h"
#include "core/morse/LetterTable.h"
#include "core/morse/MorsePlayer.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Art.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/TwRect.h"

#include <algorithm>

namespace skylark {

const QColor ChartPage::Normal(0xFF, 0xFF, 0x00);
const QColor ChartPage::Pressed(0xFF, 0x80, 0x00);

namespace {
constexpr int kLabelHeight = 195; // one line of the chart font, twips
} // namespace

ChartPage::ChartPage(QWidget* parent, const LetterTable& letters, MorsePlayer& player, std::function<void()> changed)
    : PictureBox(parent, QStringLiteral("Picture3_2"), QColor(0xC0, 0xFF, 0xFF))
    , m_letters(letters)
    , m_player(player)
    , m_changed(std::move(changed))
{
    DescribePage(this, Page::Chart);
    MakeLabel(this, QStringLiteral("Label1_2"), QStringLiteral("Morse Code Letters"), 270, 270,
              {DesignFont(QStringLiteral("Arial"), 12, true)});
    Paragraph(this, 11, 270, 780, 5300,
              QStringLiteral("The next tab teaches you the Morse letters step by step, so that you can identify "
                             "NAVAIDs and other ground facilities by ear, with less workload in the cockpit."));
    Paragraph(this, 12, 240, 1740, 5350,
              QStringLiteral("The training adapts its pace to you. It introduces the letters in small groups, "
                             "first showing the printed dots and dashes along with the sound, and later playing "
                             "the sound alone."));
    Paragraph(this, 13, 240, 2670, 5350,
              QStringLiteral("Most learners need a few hours spread over several days to pass all the levels. "
                             "If a level is too easy or too hard, click another one on the ladder to jump there."));
    Paragraph(this, 16, 240, 3720, 5350,
              QStringLiteral("Once you have passed every letter level, move on to identifying NAVAIDs."));
    ClickLabel* hint = MakeBoxLabel(
        this, QStringLiteral("Label2_14"), QStringLiteral("You can click on the letters at right to hear them"),
        QRect(1680, 4380, 4050, 240),
        {DesignFont(QStringLiteral("Arial"), 8.25, false, true), Qt::black, 0, Qt::AlignRight | Qt::AlignTop});
    Q_UNUSED(hint);

    // The callback runs at each paint, not here, so the labels it reaches through ChartTop can be
    // made and moved later.
    m_picture7 = new PictureBox(this, QStringLiteral("Picture7"), Qt::black,
                                [this](QPainter& p, const QRect& r) { art::NightRunway(p, r, ChartTop()); });
    m_picture7->setGeometry(TwRect(5880, 0, 4005, 5070));

    const QFont chartFont = DesignFont(QStringLiteral("Courier"), 9.75, true);
    for (int k = 1; k <= 26; ++k) {
        // Each label is a child of the picture, so its position counts from the picture's corner.
        // SetLL replaces the place and width given here but keeps the height.
        ClickLabel* label = MakeBoxLabel(m_picture7, QStringLiteral("LL_%1").arg(k), QString(),
                                         QRect(180, 3600, 600, kLabelHeight), {chartFont, Normal});
        label->setCursor(Qt::PointingHandCursor);
        MakeControl(label, QAccessible::Button, QString());
        connect(label, &ClickLabel::pressed, this, [label] { SetTextColour(label, Pressed); });
        connect(label, &ClickLabel::released, this, [label] { SetTextColour(label, Normal); });
        // The letter is looked up at the click, and m_changed runs once the player has been given
        // it.
        connect(label, &ClickLabel::clicked, this, [this, k] {
            m_player.PlayLetters(m_letters[k].Letter);
            m_changed();
        });
        m_ll[static_cast<std::size_t>(k)] = label;
    }
}

// Takes the smallest y in pixels, starting from the picture's height: labels at 90, 12 and 40 give
// 12. Missing labels are skipped.
int ChartPage::ChartTop() const
{
    int top = m_picture7->height();
    for (int k = 1; k <= 26; ++k) {
        if (const ClickLabel* label = m_ll[static_cast<std::size_t>(k)]) {
            top = std::min(top, label->y());
        }
    }
    return top;
}

void ChartPage::SetLL()
{
    // Slot 0 stays unused, so index k is letter k throughout. The layout works in twips, hence the
    // conversions in and out.
    std::array<int, 27> heights{};
    for (int k = 1; k <= 26; ++k) {
        heights[static_cast<std::size_t>(k)] = ToTwips(m_ll[static_cast<std::size_t>(k)]->height());
    }
    // Without the qualifier the name would find this member, not the layout function.
    const std::array<ChartPlace, 27> places = skylark::SetLL(ChartAnchors{}, heights);
    for (int k = 1; k <= 26; ++k) {
        ClickLabel* label = m_ll[static_cast<std::size_t>(k)];
        const MorseLetter& letter = m_letters[k];
        label->move(Tw(places[static_cast<std::size_t>(k)].left), Tw(places[static_cast<std::size_t>(k)].top));
        SetTextColour(label, Normal);
        label->setText(QString::fromStdString(letter.Letter + " " + letter.Code));
        label->setAccessibleName(QString::fromStdString(letter.Letter + ", " + SpokenCode(letter.Code)));
        // The width hint depends on the caption, so this must follow setText.
        label->resize(label->sizeHint().width(), label->height());
    }
    // Moving the labels can change ChartTop, which the picture reads only when it paints.
    m_picture7->update();
}

} // namespace skylark
