/*
 * Provides the dialog base that shows with a blank title bar, plus helpers for its accept button
 * and emblem. On show, a modal dialog is first tied to the window it blocks, then Qt's own show
 * handling runs, and last an empty title is written straight to the X server. The helpers give
 * their widgets a Qt parent, which owns and deletes them.
 */
#include "ui/widgets/UntitledDialog.h"

#include "ui/widgets/Art.h"
#include "ui/widgets/DialogOwner.h"
#include "ui/widgets/PageWidgets.h"
#include "ui/widgets/TwRect.h"

#include <QGuiApplication>
#include <QPainter>
#include <QPushButton>
#include <QShowEvent>

#if defined(SKYLARK_HAVE_XCB) && QT_CONFIG(xcb)
// Set when the build has xcb and Qt supports it; without it ClearWindowManagerTitle compiles to an
// empty function.
#define SKYLARK_TALKS_X11 1
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <xcb/xcb.h>
#endif

namespace skylark {

UntitledDialog::UntitledDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setWindowTitle(QString());
}

void UntitledDialog::showEvent(QShowEvent* event)
{
    // The program's own show, before the window is mapped (a show after a restore comes from the
    // window system and finds the tie made).
    if (!event->spontaneous() && isModal()) {
        TieToBlockedWindow(*this);
    }
    QDialog::showEvent(event);
    // A dialog that was given a title after construction keeps it.
    if (windowTitle().isEmpty()) {
        ClearWindowManagerTitle(*this);
    }
}

void ClearWindowManagerTitle([[maybe_unused]] QWidget& window)
{
#ifdef SKYLARK_TALKS_X11
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    // Null when the program runs on another platform plugin, such as Wayland, even though X11
    // support was built in.
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    xcb_connection_t* connection = x11->connection();
    // winId() creates the native window if there is none yet.
    const auto id = static_cast<xcb_window_t>(window.winId());
    const auto atom = [connection](const char* name) {
        // The 0 asks the server to create the atom if it does not exist. Waiting for the reply is
        // a round trip to the server.
        const xcb_intern_atom_cookie_t cookie =
            xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
        const xcb_atom_t found = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
        std::free(reply);
        return found;
    };
    const xcb_atom_t utf8 = atom("UTF8_STRING");
    const xcb_atom_t netName = atom("_NET_WM_NAME");
    // Both the older WM_NAME and the UTF-8 _NET_WM_NAME are emptied, because window managers that
    // know the second prefer it. Each becomes a property of 8-bit units with length 0.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8, 0, nullptr);
    if (netName != XCB_ATOM_NONE && utf8 != XCB_ATOM_NONE) {
        xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, netName, utf8, 8, 0, nullptr);
    }
    // xcb buffers requests; the flush sends them now instead of at some later flush.
    xcb_flush(connection);
#endif
}

QPushButton* MakeAcceptButton(QDialog* dialog, QWidget* parent, const QString& text, const QString& name,
                              const QRect& twips)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(name);
    button->setGeometry(TwRect(twips.x(), twips.y(), twips.width(), twips.height()));
    button->setDefault(true);
    // The dialog is passed apart from parent because the button may sit in a widget inside it.
    QObject::connect(button, &QPushButton::clicked, dialog, &QDialog::accept);
    button->setFocus();
    return button;
}

void MakeEmblem(QWidget* parent, const QRect& twips)
{
    auto* emblem = new PictureBox(parent, QStringLiteral("Picture1"), Qt::transparent,
                                  [](QPainter& p, const QRect& r) { art::Emblem(p, r); });
    emblem->setGeometry(TwRect(twips.x(), twips.y(), twips.width(), twips.height()));
}

} // namespace skylark
