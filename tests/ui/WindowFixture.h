// The main window over fakes, shown and active, in a temporary program directory; the widget
// tests' common fixture.
#pragma once

#include "core/settings/IniFile.h"
#include "fakes/Fakes.h"
#include "ui/window/frmMorse.h"

#include <QApplication>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

namespace skylark::test {

class WindowFixture : public testing::Test, protected FakeServices {
protected:
    WindowFixture()
    {
        window =
            std::make_unique<frmMorse>(Services(), QString::fromStdString(dir.Path().string()),
                                       QStringLiteral("skylark"), [this](const QUrl& url) { opened.push_back(url); });
        window->StartUp();
        window->show();
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get(), 2000));
        QApplication::processEvents(); // what the window does once active
        // Every page built, as if each had been opened once, so that any control can be found.
        for (int k = 0; k < frmMorse::Pages; ++k) {
            static_cast<void>(window->Page(k));
        }
    }
    // A key typed into whatever has the focus, as a user types.
    void Type(char c)
    {
        QWidget* focus = QApplication::focusWidget();
        QTest::keyClick(focus ? focus : window.get(), c);
    }
    // Tabs from the focus, as the keyboard does, until target has it (at most 120 presses);
    // target's window is brought to the front first.
    static bool TabTo(QWidget* target)
    {
        QWidget* top = target->window();
        if (!top->isActiveWindow()) {
            // Offscreen, a window with a parent counts as active with it (QWindow::isActive), so
            // wait for the widget itself.
            top->activateWindow();
            QApplication::setActiveWindow(top);
            for (int i = 0; i < 200 && !top->isActiveWindow(); ++i) {
                QTest::qWait(10);
            }
            if (!top->isActiveWindow()) {
                return false;
            }
        }
        for (int i = 0; i < 120 && !target->hasFocus(); ++i) {
            QWidget* focus = QApplication::focusWidget();
            QTest::keyClick(focus != nullptr && focus->window() == top ? focus : top, Qt::Key_Tab);
        }
        return target->hasFocus();
    }
    // Waits (at most 2 s) until done() holds; whether it does.
    static bool WaitUntil(const std::function<bool()>& done)
    {
        for (int i = 0; i < 200 && !done(); ++i) {
            QTest::qWait(10);
        }
        return done();
    }
    template <typename T = QWidget>
    T* Find(const QString& name)
    {
        T* w = window->findChild<T*>(name);
        EXPECT_NE(w, nullptr) << name.toStdString();
        return w;
    }
    // Fails for every visible control of page that widget overlaps (the big letters, which lie
    // behind the controls, excepted).
    static void ExpectClearOfTheOthers(QWidget* page, QWidget* widget, const std::string& where)
    {
        for (QWidget* other : page->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            const bool big = other->objectName() == QStringLiteral("lblMorseA") ||
                             other->objectName() == QStringLiteral("lblLetA") ||
                             other->objectName() == QStringLiteral("lblNAVMorse");
            if (other != widget && !big && other->isVisible()) {
                EXPECT_FALSE(widget->geometry().intersects(other->geometry()))
                    << where << ": " << widget->objectName().toStdString() << " covers "
                    << other->objectName().toStdString();
            }
        }
    }
    std::string User(std::string_view key) const
    {
        return IniFile::Read(dir.File("skylark.ini"), "SKYLARKUSER", key).value_or("<missing>");
    }

    std::vector<QUrl> opened; // what the links asked to open, in order
    std::unique_ptr<frmMorse> window;
};

} // namespace skylark::test
