// The modal dialogs the program opens without a parent widget: each is tied to the window it blocks
// (its transient parent), which a window manager reads to minimise and restore the two together.
#include "core/common/Dialogs.h"
#include "ui/WindowFixture.h"
#include "ui/window/QtServices.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>
#include <QWindow>
#include <functional>
#include <gtest/gtest.h>

using namespace skylark;
using namespace skylark::test;

namespace {

struct Tie {
    bool opened = false;
    QWidget* parent = nullptr;
    QWindow* owner = nullptr;
    QWindow* self = nullptr;
};

// Calls open, which shows a modal dialog; from inside the dialog's event loop notes what the dialog
// is tied to, runs inside (with the dialog still open), then closes it.
Tie Opened(const std::function<void()>& open, const std::function<void()>& inside = {})
{
    Tie tie;
    QTimer::singleShot(0, [&tie, &inside] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        tie = {true, dialog->parentWidget(), dialog->windowHandle()->transientParent(), dialog->windowHandle()};
        if (inside) {
            inside();
        }
        dialog->done(QDialog::Rejected);
    });
    open();
    return tie;
}

class DialogOwnerTest : public WindowFixture { };

TEST_F(DialogOwnerTest, EachParentlessModalDialogIsTiedToTheWindowItBlocks)
{
    QtDialogs dialogs([] {});
    QtMessageSink messages;
    const struct {
        const char* name;
        std::function<void()> open;
    } cases[] = {
        {"welcome", [&dialogs] { dialogs.ShowWelcome(); }},
        {"congratulations", [&dialogs] { dialogs.ShowCongrats(CongratsNavaids); }},
        {"report",
         [this] {
             window->SetTab2008(1);
             QTest::mouseClick(Find(QStringLiteral("Label5")), Qt::LeftButton);
         }},
        {"notice", [&dialogs] { dialogs.ShowNotice("The settings could not be saved.\rThey last until you quit."); }},
        {"error", [&messages] { messages.ShowError("A sound file is missing."); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        window->activateWindow(); // the learner is in the main window when each one opens
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 2000));
        const Tie tie = Opened(c.open);
        ASSERT_TRUE(tie.opened) << "no modal dialog opened";
        EXPECT_EQ(tie.parent, nullptr);
        EXPECT_EQ(tie.owner, window->windowHandle());
    }
}

TEST_F(DialogOwnerTest, ABoxOverTheWelcomeDialogIsTiedToTheWelcomeDialog)
{
    QtDialogs dialogs([] {});
    QtMessageSink messages;
    Tie box;
    const auto error = [&messages] { messages.ShowError("Sound check failed."); };
    const Tie welcome = Opened([&dialogs] { dialogs.ShowWelcome(); }, [&box, &error] { box = Opened(error); });
    ASSERT_TRUE(welcome.opened);
    ASSERT_TRUE(box.opened);
    EXPECT_EQ(welcome.owner, window->windowHandle());
    EXPECT_EQ(box.owner, welcome.self);
}

} // namespace
