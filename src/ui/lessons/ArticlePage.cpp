/*
 * Builds the NAVAID article as child widgets and scrolls it by moving them. The constructor walks
 * NavaidArticle::Items once and makes a label, picture or line for each entry, taking its wording,
 * font and drawing from the lookups below by the item's name. A change of the scroll bar goes
 * first to the article, which works out the new positions, and then to Sync, which moves the
 * widgets to them. The widget at index k of m_items belongs to the item at index k, so both must
 * keep the same order.
 */
#include "ui/lessons/ArticlePage.h"

#include "core/lessons/NavaidArticle.h"
#include "ui/widgets/Accessibility.h"
#include "ui/widgets/Art.h"
#include "ui/widgets/Fonts.h"
#include "ui/widgets/TwRect.h"

#include <QPainter>
#include <QScrollBar>

namespace skylark {

namespace {

const QColor kCaptionGrey(0x80, 0x80, 0x80);

// The article's texts, by item.
struct ArticleText {
    // Must equal the name of an item in NavaidArticle::Items; it is the only link between a text
    // and its place on the page.
    std::string_view name;
    const char* text;
};
// The order here does not matter, since TextOf searches by name; position and order on the page
// come from NavaidArticle::Items. With a duplicate name the first entry wins.
const ArticleText kTexts[] = {
    {"n_2", "NAVAIDs"},
    {"n_11", "As the Introduction showed, identifying NAVAIDs positively is one of the most "
             "important things a pilot does. Hearing the Morse identifier directly, without "
             "looking the code up, cuts your workload and adds a margin of safety."},
    {"n_0", "A NAVAID that is out of service, or under maintenance, stops sending its "
            "identifier, but it may go on sending navigation signals that move your needles. "
            "A station with no identifier, or the wrong one, must be treated as out of "
            "service, however good the needles look. Tune and identify every NAVAID before "
            "you use it, and on an ILS keep listening to the identifier all the way down "
            "the descent."},
    {"n_1", "For identification, three types matter: NAVAIDs that send their complete "
            "designator, localizers and MLSs, and compass locators."},
    {"n_3", "VORs, NDBs, etc."},
    {"n_4", "VORs, VORTACs, VOR/DMEs, NDBs and SDFs send their own identifier: the letters "
            "printed in the station's box on the chart. A VOR charted as ABC sends A B C "
            "(.- -... -.-.) every few seconds, and an NDB charted as BRV sends B R V "
            "(-... .-. ...-). A station "
            "that sends anything else, or nothing at all, is a reason to stop using it and "
            "cross-check your position by other means."},
    {"n_5", "Localizers (including ILS) and MLS"},
    {"n_6", "A localizer sends the letter I followed by three letters, often the airport's "
            "own identifier: the ILS at an airport ABC might send I ABC (.. .- -... -.-.). "
            "The leading I is what tells you that you have the localizer. Many airports "
            "also have a VOR on the field with the same three letters, and its needle moves "
            "too: tuned by mistake on an ILS approach, it shows a radial, not the "
            "localizer course, and leads you away from the runway. No I, no localizer."},
    {"n_7", "A microwave landing system (MLS) sends M instead of I, followed by three "
            "letters. MLS is rare, and Skylark does not train it."},
    {"n_8", "Compass Locators"},
    {"n_10", "Compass locators are low-powered NDBs that belong to an ILS; you use them with "
             "the ADF like any other NDB. One at the outer marker is an LOM (locator outer "
             "marker), one at the middle marker an LMM (locator middle marker). They do not "
             "send the full identifier of their ILS, but two letters of it."},
    {"n_12", "An LOM sends the first two letters of the ILS's three-letter group, and an LMM "
             "the last two. If the ILS sends I ABC, its LOM sends AB (.- -...) and its LMM "
             "sends BC (-... -.-.). Hearing AB on the ADF while the localizer sends I ABC "
             "tells you that both belong to the same approach."},
    {"n_13", "The illustrations show identifier boxes as charts print them: a VOR with its "
             "frequency, letters and code (top); an NDB (left); and, on an approach chart, a "
             "localizer and its outer compass locator (below left)."},
};

// A linear search that yields an empty string for an unknown name, so a label without an entry is
// still made but shows nothing.
QString TextOf(std::string_view name)
{
    for (const ArticleText& t : kTexts) {
        if (t.name == name) {
            return QString::fromUtf8(t.text);
        }
    }
    return {}; // n(9) stays empty
}

// Three levels: the title, the three section headings, and body text for any other name. A new
// heading must be named here or it appears as body text.
QFont FontOf(std::string_view name)
{
    if (name == "n_2") {
        return DesignFont(QStringLiteral("Arial"), 12, true);
    }
    if (name == "n_3" || name == "n_5" || name == "n_8") {
        return DesignFont(QStringLiteral("Arial"), 8.25, true);
    }
    return DesignFont(QStringLiteral("MS Sans Serif"), 8.25);
}

// What each chart excerpt shows, for a learner who cannot see it.
QString PictureText(std::string_view name)
{
    // The names tested here must match those in PictureOf. Any other name falls through to the
    // approach chart in both functions, so a new picture needs a branch in each, or it is drawn
    // and described as the approach.
    if (name == "npic_0") {
        return QStringLiteral(
            "Chart excerpt: VOR ALPHA, 116.8, identifier ABC, dit dah, dah dit dit dit, dah dit dah dit, "
            "where airways V20 and V68 meet");
    }
    if (name == "npic_1") {
        return QStringLiteral("Chart excerpt: NDB BRAVO, 338, identifier BRV, dah dit dit dit, dit dah dit, "
                              "dit dit dit dah, with a bearing of 058 degrees");
    }
    return QStringLiteral("Approach chart excerpt: ILS 110.3, identifier IABC, dit dit, dit dah, dah dit dit dit, "
                          "dah dit dah dit, to runway 31 on 311 degrees; LOM RIVER, 338, identifier AB, dit dah, "
                          "dah dit dit dit");
}

// The painters capture nothing, so they can be called for as long as the picture lives.
ArtPainter PictureOf(std::string_view name)
{
    if (name == "npic_0") {
        return [](QPainter& p, const QRect& r) { art::VorExcerpt(p, r); };
    }
    if (name == "npic_1") {
        return [](QPainter& p, const QRect& r) { art::NdbExcerpt(p, r); };
    }
    return [](QPainter& p, const QRect& r) { art::ApproachExcerpt(p, r); };
}

} // namespace

// The article is held by reference and must outlive the page.
ArticlePage::ArticlePage(QWidget* parent, NavaidArticle& article)
    : PictureBox(parent, QStringLiteral("Picture3_3"), Qt::white)
    , m_article(article)
{
    DescribePage(this, Page::Article);
    for (std::size_t k = 0; k < NavaidArticle::Items.size(); ++k) {
        const NavaidArticle::Item& item = NavaidArticle::Items[k];
        // A string_view need not end in a null character, so its length is passed along.
        const QString name = QString::fromUtf8(item.name.data(), static_cast<int>(item.name.size()));
        // Each kind has to fill m_items[k]: the array starts out null, and Sync moves every entry
        // without testing it.
        switch (item.kind) {
        case NavaidArticle::Kind::Label:
            m_items[k] =
                MakeLabel(this, name, TextOf(item.name), item.left, item.top,
                          {FontOf(item.name), item.name == "n_13" ? kCaptionGrey : QColor(Qt::black), item.width});
            break;
        case NavaidArticle::Kind::Picture: {
            auto* picture = new PictureBox(this, name, Qt::white, PictureOf(item.name));
            picture->setGeometry(TwRect(item.left, item.top, item.width, item.height));
            Describe(picture, QAccessible::Graphic, PictureText(item.name));
            m_items[k] = picture;
            break;
        }
        case NavaidArticle::Kind::Line: {
            // A horizontal line, one pixel high, from left to left + width.
            auto* line = new PictureBox(this, name, kCaptionGrey);
            // The height is one pixel, not a converted length, so it cannot round to nothing.
            line->setGeometry(Tw(item.left), Tw(item.top), Tw(item.width), 1);
            m_items[k] = line;
            break;
        }
        }
    }

    m_scroll = new QScrollBar(Qt::Vertical, this);
    m_scroll->setObjectName(QStringLiteral("VScroll1"));
    m_scroll->setGeometry(TwRect(9300, 180, 315, 4605));
    // Tab reaches it, and the arrows and page keys scroll the article.
    m_scroll->setFocusPolicy(Qt::TabFocus);
    m_scroll->setAccessibleName(QStringLiteral("Scroll the article"));
    // Range and steps are set before the signal is connected, so the handler sees only later
    // changes.
    m_scroll->setRange(0, m_article.Max());
    m_scroll->setSingleStep(NavaidArticle::SmallChange);
    m_scroll->setPageStep(NavaidArticle::LargeChange);
    connect(m_scroll, &QScrollBar::valueChanged, this, [this](int value) {
        // The article must take the new value before Sync runs, because Sync reads the positions
        // back from it.
        m_article.VScroll1_Change(value);
        Sync();
    });

    // The white strips lie in front of the article: text scrolling past an edge goes under them.
    auto* top = new PictureBox(this, QStringLiteral("Picture6_0"), Qt::white);
    // The strip starts above the page and reaches down to -60 + 225 = 165 twips, just short of the
    // scroll bar's top at 180. The bottom strip starts at 4800, below the bar's end at 180 + 4605
    // = 4785.
    top->setGeometry(TwRect(240, -60, 9255, 225));
    auto* bottom = new PictureBox(this, QStringLiteral("Picture6_1"), Qt::white);
    bottom->setGeometry(TwRect(270, 4800, 9195, 225));
    top->raise();
    bottom->raise();
    // Raised last, so the bar ends up in front of the strips, whose width runs under its column:
    // the top one ends at 240 + 9255 = 9495, the bar begins at 9300.
    m_scroll->raise();
    Sync();
}

void ArticlePage::Sync()
{
    if (m_scroll->maximum() != m_article.Max()) {
        // Lowering the maximum below the current value makes Qt clamp the value and emit
        // valueChanged, which enters Sync again through the handler. The new maximum is already
        // stored by then, so the nested call normally skips this step and only places the items.
        m_scroll->setMaximum(m_article.Max());
    }
    for (std::size_t k = 0; k < NavaidArticle::Items.size(); ++k) {
        QWidget* item = m_items[k];
        // The position is set outright from the article rather than shifted by a difference, so
        // rounding from twips to pixels does not add up over many scrolls. The horizontal place
        // stays as the constructor set it.
        item->move(item->x(), Tw(m_article.Top(k)));
    }
}

} // namespace skylark
