// The lesson pages and the two small dialogs: article scrolling, the read-only report, the
// welcome dialog's buttons and keys, and text that fits its place on every page.
#include "core/common/Dialogs.h"
#include "core/lessons/NavaidArticle.h"
#include "fakes/Fakes.h"
#include "ui/WindowFixture.h"
#include "ui/lessons/ArticlePage.h"
#include "ui/lessons/ReportDialog.h"
#include "ui/letters/CongratsDialog.h"
#include "ui/widgets/FocusGuard.h"
#include "ui/widgets/TwRect.h"
#include "ui/window/QtServices.h"
#include "ui/window/StartDialog.h"
#include "ui/window/frmMorse.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextLayout>
#include <QTimer>
#include <QtMath>
#include <gtest/gtest.h>

using namespace skylark;
using namespace skylark::test;

namespace {

// Checks lesson pages and three small dialogs by driving real widgets and reading back what they
// show. Three of the tests use the fixture's main window: they pick a tab first, then look
// controls up by object name, and TopOf gives a control's top edge within its parent. The dialogs
// are also built on their own, without that window, and get keys and clicks directly. The last
// part measures texts with the widgets' own fonts, so a changed wording, font or box size shows up
// as an overflow or an overlap.
class LessonPagesTest : public WindowFixture {
protected:
    int TopOf(const char* name) { return Find(QString::fromLatin1(name))->y(); }
};

// Once the bar has moved, an item stands at its home top + 100 - 100 * position. Position 1 is
// therefore the home place, and position 91 moves everything up by 9000: nLine_2 goes from 11700
// to 2700. The first showing is the exception, with the bar at 0 and the items still at home.
// Coming back to 0 applies the formula and gives 210 + 100 = 310.
TEST_F(LessonPagesTest, ArticleScrollsOneHundredTwipsAStep)
{
    window->SetTab2008(4);
    auto* bar = Find<QScrollBar>(QStringLiteral("VScroll1"));
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 91);
    // As first shown, and at position 1, every item is at its home place.
    EXPECT_EQ(TopOf("n_2"), Tw(210));
    EXPECT_EQ(TopOf("npic_2"), Tw(9330));
    bar->setValue(1);
    EXPECT_EQ(TopOf("n_2"), Tw(210));
    EXPECT_EQ(TopOf("nLine_2"), Tw(11700));

    bar->setValue(91);
    EXPECT_EQ(TopOf("n_13"), Tw(2880));
    EXPECT_EQ(TopOf("nLine_2"), Tw(2700));
    EXPECT_LT(Find(QStringLiteral("n_13"))->geometry().bottom(), Find(QStringLiteral("Picture6_1"))->y())
        << "the caption ends above the bottom strip";

    bar->setValue(0);
    EXPECT_EQ(TopOf("n_2"), Tw(310)) << "back at 0 the article stands 100 twips lower";
    bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_EQ(bar->value(), 10);
    EXPECT_EQ(TopOf("n_2"), Tw(210 + 100 - 1000));
    bar->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    EXPECT_EQ(bar->value(), 11);
    EXPECT_EQ(TopOf("n_2"), Tw(210 + 100 - 1100));

    // The strips stay in front of the article, and the position survives a visit to another tab.
    auto* page = Find(QStringLiteral("Picture3_3"));
    // Qt paints siblings in the order of the parent's child list, later ones in front, so a higher
    // index means nearer to the viewer. Positions alone would not show a strip that had slipped
    // behind the scrolled article.
    const QObjectList& order = page->children();
    const auto at = [&order, this](const char* name) { return order.indexOf(Find(QString::fromLatin1(name))); };
    EXPECT_GT(at("Picture6_0"), at("n_13"));
    EXPECT_GT(at("Picture6_1"), at("npic_2"));
    window->SetTab2008(1);
    window->SetTab2008(4);
    EXPECT_EQ(bar->value(), 11);
}

// The text box takes focus and keys, yet its text must come back unchanged after each attempt to
// edit it. The steps build on each other: the undone edit leaves the caret at 0, and the selection
// further down starts from there.
TEST(ReportDialog, EditsAreUndoneAndReadingStillWorks)
{
    frmNTSB report;
    auto* text = report.findChild<QPlainTextEdit*>(QStringLiteral("Text1"));
    ASSERT_NE(text, nullptr);
    const QString original = text->toPlainText();
    EXPECT_TRUE(original.startsWith(QStringLiteral("NTSB Identification: FTW97IA187.")));
    EXPECT_EQ(report.ReportText(), original);
    EXPECT_FALSE(original.contains(QStringLiteral("N1"))) << "the registration is masked";

    report.show();
    text->setFocus();
    QTest::keyClicks(text, QStringLiteral("abc"));
    EXPECT_EQ(text->toPlainText(), original) << "typing";
    QTest::keyClick(text, Qt::Key_Delete);
    QTest::keyClick(text, Qt::Key_Backspace);
    EXPECT_EQ(text->toPlainText(), original) << "deleting";
    // This changes the document without any key event, so blocking keys alone would not be enough
    // to pass.
    text->insertPlainText(QStringLiteral("pasted"));
    EXPECT_EQ(text->toPlainText(), original) << "pasting";
    EXPECT_EQ(text->textCursor().position(), 0) << "the caret goes back to the start";

    // Selecting and copying work.
    QTest::keyClick(text, Qt::Key_End, Qt::ShiftModifier);
    // Shift+End selects from the caret to the end of its line. It yields the whole first line only
    // because the caret was put back to 0 before.
    EXPECT_EQ(text->textCursor().selectedText(), QStringLiteral("NTSB Identification: FTW97IA187."));
    text->copy();
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("NTSB Identification: FTW97IA187."));

    // Short lines, and a fresh dialog has the text again.
    for (const QString& line : original.split(u'\n')) {
        EXPECT_LE(line.size(), 60) << line.toStdString();
    }
    // The second dialog is made while the first still exists, so the two must not depend on each
    // other for their text.
    frmNTSB again;
    EXPECT_EQ(again.findChild<QPlainTextEdit*>(QStringLiteral("Text1"))->toPlainText(), original);
    QTest::mouseClick(report.findChild<QPushButton*>(QStringLiteral("Command1")), Qt::LeftButton);
    EXPECT_FALSE(report.isVisible());
}

TEST_F(LessonPagesTest, ReportLinkOpensTheReportModally)
{
    window->SetTab2008(1);
    bool shown = false;
    // The timer has to be set before the click, because the modal dialog keeps the click from
    // returning until it is closed. The dialog's own event loop then runs this function, which
    // notes what it found and accepts the dialog. The flag also requires that the report has no
    // parent widget.
    QTimer::singleShot(0, [&shown] {
        auto* report = qobject_cast<frmNTSB*>(QApplication::activeModalWidget());
        shown = report != nullptr && report->parentWidget() == nullptr;
        if (report != nullptr) {
            report->accept();
        }
    });
    QTest::mouseClick(Find(QStringLiteral("Label5")), Qt::LeftButton);
    EXPECT_TRUE(shown);
}

// The callback counts the sound checks, so the test can tell which button a key or click reached.
// Each attempt to leave the dialog is made in turn, and the default button comes last because it
// ends the dialog.
TEST(WelcomeDialog, ButtonsAndKeys)
{
    int played = 0;
    FocusGuard guard(nullptr); // the program's: a click gives a dialog's buttons no focus
    frmStart welcome([&played] { ++played; });
    EXPECT_EQ(welcome.windowTitle(), QString());
    EXPECT_FALSE(welcome.windowFlags() & Qt::WindowCloseButtonHint);
    EXPECT_FALSE(welcome.windowFlags() & Qt::WindowMinMaxButtonsHint);
    welcome.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&welcome));

    auto* check = welcome.findChild<QPushButton*>(QStringLiteral("Command1"));
    auto* good = welcome.findChild<QPushButton*>(QStringLiteral("Command2"));
    EXPECT_EQ(check->text(), QStringLiteral("&Sound Check"));
    EXPECT_EQ(good->text(), QStringLiteral("&My sound settings are good"));
    EXPECT_TRUE(good->isDefault());
    QTest::mouseClick(check, Qt::LeftButton);
    QTest::mouseClick(check, Qt::LeftButton);
    EXPECT_EQ(played, 2) << "one dah per click";
    EXPECT_TRUE(welcome.isVisible());

    QTest::keyClick(&welcome, Qt::Key_Escape);
    EXPECT_TRUE(welcome.isVisible()) << "Escape does nothing";
    welcome.close();
    EXPECT_TRUE(welcome.isVisible()) << "only the button closes it";
    // In a QDialog, an auto-default button that has the focus takes over Enter. Since the clicks
    // above gave the sound check button no focus, Enter goes to the default button: the dialog
    // closes and the count stays at 2.
    QTest::keyClick(&welcome, Qt::Key_Return);
    EXPECT_FALSE(welcome.isVisible()) << "Enter presses the default button";
    EXPECT_EQ(welcome.result(), QDialog::Accepted);
    EXPECT_EQ(played, 2);
}

// Text that overflows its page, runs into another text or is cut off by its button.
TEST_F(LessonPagesTest, TextFitsItsPlaceOnEveryPage)
{
    window->Core().Activated();
    window->Sync();
    for (int tab = 0; tab < 9; ++tab) {
        window->SetTab2008(tab);
        // The pattern takes names with exactly one digit after the underscore. Pages that the
        // current tab does not show are skipped, as their labels are not visible either.
        for (QWidget* page : window->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^Picture3_\\d$")))) {
            if (!page->isVisible()) {
                continue;
            }
            // The article scrolls past its page's edges by design; its texts must still keep clear
            // of each other and of its pictures.
            const bool article = page->objectName() == QStringLiteral("Picture3_3");
            std::vector<QLabel*> texts;
            for (QLabel* label : page->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
                if (label->isVisible() && !label->text().isEmpty()) {
                    texts.push_back(label);
                }
            }
            // A wrapping label's text grows downwards; any other label keeps its box, and its text
            // must fit the box's width.
            const auto laidOut = [](QLabel* label) {
                QRect box = label->geometry();
                if (label->wordWrap()) {
                    box.setHeight(label->heightForWidth(label->width()));
                }
                return box;
            };
            for (QLabel* label : texts) {
                const std::string name = label->objectName().toStdString();
                const QRect box = laidOut(label);
                EXPECT_TRUE(article || page->rect().contains(box)) << name << " leaves its page";
                if (article) {
                    EXPECT_LE(box.bottom(), Tw(NavaidArticle::BoxHeight)) << name << " runs off the article's end";
                    for (const char* picture : {"npic_0", "npic_1", "npic_2"}) {
                        EXPECT_FALSE(box.intersects(Find(QString::fromLatin1(picture))->geometry()))
                            << name << " runs into " << picture;
                    }
                }
                if (!label->wordWrap()) {
                    // Without the single-line flag, boundingRect breaks the text at its newlines,
                    // so this is the width of the widest line and not of all lines joined.
                    const int longest = label->fontMetrics().boundingRect(QRect(), 0, label->text()).width();
                    EXPECT_LE(longest, label->width()) << name << " is cut off";
                }
                for (QLabel* other : texts) {
                    // Testing this order of the pair is enough: "Label2_24" sorts before "URL_0",
                    // so the name comparison below already drops the reverse order.
                    if (label->objectName() == QStringLiteral("Label2_24") &&
                        other->objectName() == QStringLiteral("URL_0")) {
                        continue; // the link stands at the end of the paragraph: checked below
                    }
                    // Comparing names takes a pair in one order only, so an overlap is reported
                    // once and not twice.
                    if (other != label && label->objectName() < other->objectName()) {
                        EXPECT_FALSE(box.intersects(laidOut(other)))
                            << name << " runs into " << other->objectName().toStdString();
                    }
                }
            }
        }
    }
    // The Help page's link follows the last line of the paragraph above it, on that line.
    window->SetTab2008(6);
    auto* paragraph = Find<QLabel>(QStringLiteral("Label2_24"));
    auto* link = Find<QLabel>(QStringLiteral("URL_0"));
    // QLabel does not tell where its last line ends, so the paragraph is laid out again here with
    // the same text, font and width.
    QTextLayout layout(paragraph->text(), paragraph->font());
    layout.beginLayout();
    QTextLine last;
    qreal y = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(paragraph->width());
        line.setPosition(QPointF(0, y));
        y += line.height();
        last = line;
    }
    layout.endLayout();
    const int lastLineTop = paragraph->y() + qRound(last.y());
    EXPECT_GT(link->x(), paragraph->x() + qCeil(last.naturalTextWidth()) + 2) << "the link covers the paragraph's end";
    EXPECT_LT(link->x() - (paragraph->x() + last.naturalTextWidth()), 40) << "a wide gap before the link";
    EXPECT_NEAR(link->y(), lastLineTop, 4) << "the link is not on the paragraph's last line";

    frmStart welcome({});
    frmNTSB report;
    for (QDialog* dialog : {static_cast<QDialog*>(&welcome), static_cast<QDialog*>(&report)}) {
        for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
            // The ampersand marks the shortcut letter and takes no room on the button, so it is
            // removed from a copy of the text before measuring. The 8 pixels added below keep some
            // room around the text.
            const int textWidth = button->fontMetrics().horizontalAdvance(button->text().remove(u'&'));
            EXPECT_LE(textWidth + 8, button->width()) << button->text().toStdString() << " is cut off";
        }
    }
}

} // namespace

namespace {

// Each kind gets a dialog of its own, since Enter ends it. The body's height is worked out from
// its width, because a longer text wraps onto more lines and could reach the button even if the
// label's own box does not.
TEST(CongratsDialog, EachKindShowsItsTextAboveTheButton)
{
    const std::pair<std::int16_t, const char*> kinds[] = {{CongratsLetters, frmCongrats::LetterText},
                                                          {CongratsNavaids, frmCongrats::NavaidText}};
    for (const auto& [kind, text] : kinds) {
        frmCongrats congrats(kind);
        congrats.show();
        auto* body = congrats.findChild<QLabel*>(QStringLiteral("Label1_1"));
        auto* button = congrats.findChild<QPushButton*>(QStringLiteral("Command2"));
        ASSERT_NE(body, nullptr);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(body->text(), QString::fromUtf8(text));
        EXPECT_LT(body->y() + body->heightForWidth(body->width()), button->y()) << "the text runs into the button";
        EXPECT_LE(button->fontMetrics().horizontalAdvance(QStringLiteral("Continue")) + 8, button->width());
        QTest::keyClick(&congrats, Qt::Key_Return);
        EXPECT_FALSE(congrats.isVisible()) << "Enter presses Continue";
        EXPECT_EQ(congrats.result(), QDialog::Accepted);
    }
}

} // namespace
