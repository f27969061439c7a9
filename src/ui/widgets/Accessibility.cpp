/*
 * Keeps what assistive technology should know about a drawn widget in dynamic properties on the
 * widget itself, and answers from them when asked. Describe and MakeControl write the role, the
 * name and the control mark; when Qt wants an interface, DrawnFactory looks for the role and makes
 * a DrawnAccessible, which reads the states afresh at each query. Changes go out as events,
 * through a process-wide handler that drops some of those from widgets not shown.
 * InstallAccessibility puts factory and handler in place; until it has run, the properties are
 * stored but no interface is built from them.
 */
#include "ui/widgets/Accessibility.h"

#include <QAccessibleWidget>
#include <QKeyEvent>
#include <QWidget>

#include <utility>

namespace skylark {

namespace {

constexpr const char* kRole = "skylarkRole";
constexpr const char* kControl = "skylarkControl";
constexpr const char* kChecked = "skylarkChecked";
constexpr const char* kSelected = "skylarkSelected";
constexpr const char* kKeyboardFocus = "skylarkKeyboardFocus";
constexpr const char* kAnnouncer = "announcer";

std::function<void(QWidget*, const QString&)>& AnnouncementObserver()
{
    static std::function<void(QWidget*, const QString&)> observer;
    return observer;
}

// What a widget that is not shown changes (a page being built, a page behind the one shown, a
// hidden panel) tells assistive technology nothing: its changes are not sent, so building or
// updating a hidden page floods no screen reader. Shows, hides, state and focus changes pass.
QAccessible::UpdateHandler g_platformHandler = nullptr;

bool ChangeOfHiddenWidget(const QAccessibleEvent* event)
{
    switch (event->type()) {
    case QAccessible::NameChanged:
    case QAccessible::DescriptionChanged:
    case QAccessible::ValueChanged:
    case QAccessible::TextUpdated:
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::LocationChanged:
    case QAccessible::ObjectReorder:
    case QAccessible::ObjectCreated:
        break;
    default:
        return false;
    }
    // Objects that are not widgets cast to null and are let through. isVisible() is also false
    // when a parent is hidden, so hiding a page covers the controls on it.
    const auto* widget = qobject_cast<const QWidget*>(event->object());
    return widget != nullptr && !widget->isVisible();
}

void FilterHiddenChanges(QAccessibleEvent* event)
{
    if (ChangeOfHiddenWidget(event)) {
        return;
    }
    // Hand the event on as if no handler were installed, then take the handler back.
    QAccessible::installUpdateHandler(g_platformHandler);
    // updateAccessibility calls the installed handler, so with this one still in place it would
    // call itself without end.
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(FilterHiddenChanges);
}

class DrawnAccessible final : public QAccessibleWidget {
public:
    explicit DrawnAccessible(QWidget* widget)
        : QAccessibleWidget(widget, static_cast<QAccessible::Role>(widget->property(kRole).toInt()))
    {
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Setting the property at all makes the widget checkable: unset reports neither flag,
        // false reports checkable but not checked.
        if (const QVariant checked = widget()->property(kChecked); checked.isValid()) {
            s.checkable = true;
            s.checked = checked.toBool();
        }
        if (const QVariant selected = widget()->property(kSelected); selected.isValid()) {
            s.selectable = true;
            s.selected = selected.toBool();
        }
        return s;
    }

    QStringList actionNames() const override
    {
        QStringList names = QAccessibleWidget::actionNames();
        if (IsDrawnControl(widget())) {
            names.prepend(pressAction());
        }
        return names;
    }

    void doAction(const QString& name) override
    {
        if (name == pressAction() && IsDrawnControl(widget())) {
            // Called by name through the meta-object, so the control's class must declare
            // Activate() as a slot or invokable; otherwise the press only logs a warning.
            QMetaObject::invokeMethod(widget(), "Activate");
        } else {
            QAccessibleWidget::doAction(name);
        }
    }
};

QAccessibleInterface* DrawnFactory(const QString& /*className*/, QObject* object)
{
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget != nullptr && widget->property(kRole).isValid()) {
        return new DrawnAccessible(widget);
    }
    return nullptr;
}

void SetState(QWidget* widget, const char* which, bool on)
{
    const QVariant old = widget->property(which);
    // An unset property is not the same as false: the first SetChecked(widget, false) still stores
    // it and so makes the widget checkable, while a second one sends nothing.
    if (old.isValid() && old.toBool() == on) {
        return;
    }
    widget->setProperty(which, on);
    QAccessible::State changed;
    // Compared by address, not by text, so callers have to pass the constant itself.
    if (which == kChecked) {
        changed.checked = true;
    } else {
        changed.selected = true;
    }
    // The event says only which flag changed; its value comes from state(), so the property has to
    // be stored first.
    QAccessibleStateChangeEvent event(widget, changed);
    QAccessible::updateAccessibility(&event);
}

} // namespace

void Describe(QWidget* widget, QAccessible::Role role, const QString& name)
{
    // Written before the query below, because that query makes an interface if there is none: the
    // new one then already has this role and is kept. DrawnAccessible takes its role only when
    // constructed, so one with another role has to go.
    widget->setProperty(kRole, static_cast<int>(role));
    // An interface made before (setting a label's text makes one) would keep the plain role.
    if (QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
        made != nullptr && made->role() != role) {
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
    widget->setAccessibleName(name);
}

void MakeControl(QWidget* widget, QAccessible::Role role, const QString& name)
{
    Describe(widget, role, name);
    widget->setProperty(kControl, true);
    widget->setFocusPolicy(Qt::TabFocus);
}

void DescribePage(QWidget* page, Page which)
{
    Describe(page, PageRole, ToQString(TabStrip::TabText(TabStrip::TabOfPage(which))));
}

void SetLiveName(QWidget* widget, const QString& name)
{
    if (widget->accessibleName() != name) {
        widget->setAccessibleName(name);
    }
}

void Announce(QWidget* widget, const QString& text)
{
    QWidget* window = widget->window();
    if (text.isEmpty() || !window->isVisible()) {
        return;
    }
    // Direct children only, so the notice of a dialog owned by this window is not taken for the
    // window's own.
    auto* notice = window->findChild<QWidget*>(QLatin1String(kAnnouncer), Qt::FindDirectChildrenOnly);
    if (notice == nullptr) {
        notice = new QWidget(window);
        notice->setObjectName(QLatin1String(kAnnouncer));
        notice->setFocusPolicy(Qt::NoFocus);
        notice->setAttribute(Qt::WA_TransparentForMouseEvents);
        notice->setGeometry(0, 0, 0, 0);
        // Never shown: it takes no room and no click, and the tree holds no stale text as showing.
        notice->hide();
        Describe(notice, QAccessible::Notification, QString());
    }
    // Sent at once: no sound holds the window, so the screen reader's questions about the text are
    // answered as soon as this handler returns.
    notice->setAccessibleName(text);
    // The filter holds back the name change above, as the notice is hidden, but lets ObjectShow
    // pass, so the text goes out once. The name is set first because it is fetched in answer to
    // this event.
    QAccessibleEvent event(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&event);
    if (AnnouncementObserver()) {
        AnnouncementObserver()(window, text);
    }
}

void SetAnnouncementObserver(std::function<void(QWidget* window, const QString& text)> observer)
{
    AnnouncementObserver() = std::move(observer);
}

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString WithResult(const QString& base, ResultMark mark)
{
    const std::string_view words = MarkWords(mark);
    return words.empty() ? base : base + QStringLiteral(": ") + ToQString(words);
}

void SetChecked(QWidget* widget, bool checked)
{
    SetState(widget, kChecked, checked);
}

void SetSelected(QWidget* widget, bool selected)
{
    SetState(widget, kSelected, selected);
}

bool IsDrawnControl(const QWidget* widget)
{
    return widget != nullptr && widget->property(kControl).toBool();
}

bool IsActivationKey(const QKeyEvent* event)
{
    // Shift and the keypad flag are let through: the keypad's Enter carries the latter.
    if ((event->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) != 0) {
        return false;
    }
    return event->key() == Qt::Key_Space || event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

void SetKeyboardFocus(QWidget* widget, bool keyboard)
{
    if (KeyboardFocus(widget) != keyboard) {
        widget->setProperty(kKeyboardFocus, keyboard);
    }
}

bool KeyboardFocus(const QWidget* widget)
{
    return widget->property(kKeyboardFocus).toBool();
}

bool ShowsFocusRing(const QWidget* widget)
{
    // Both are needed: FocusGuard leaves the mark set while the window is in the background, when
    // hasFocus() is false.
    return widget->hasFocus() && KeyboardFocus(widget);
}

void InstallAccessibility()
{
    static bool installed = false;
    if (!installed) {
        installed = true;
        QAccessible::installFactory(DrawnFactory);
        // Once only: a second call would store FilterHiddenChanges itself as the platform's
        // handler, and handing an event on would then never end.
        g_platformHandler = QAccessible::installUpdateHandler(FilterHiddenChanges);
    }
}

} // namespace skylark
