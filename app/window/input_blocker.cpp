#include "app/window/input_blocker.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace {
// Everything a person does to a window; a drop or a shortcut comes from the user as well.
bool isUserInput(const QEvent* event) {
    switch (event->type()) {
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::DragLeave:
    case QEvent::Drop:
        return true;
    default:
        return event->isInputEvent();
    }
}
} // namespace

InputBlocker::InputBlocker(QWidget& window, QAbstractButton* cancelButton)
    : m_window(window), m_cancelButton(cancelButton) {
    QCoreApplication::instance()->installEventFilter(this);
    showBusyCursor();
}

void InputBlocker::showBusyCursor() {
    // Set on every widget with a pointer of its own as well (the folder's edit box), since
    // that one would win over the window's. Not for the whole application: an error box opened
    // meanwhile takes input as usual.
    QList<QWidget*> widgets = m_window.findChildren<QWidget*>();
    widgets.prepend(&m_window);
    for (QWidget* widget : widgets) {
        const bool hadOwn = widget->testAttribute(Qt::WA_SetCursor);
        if (widget != &m_window && !hadOwn)
            continue;
        m_cursors.append({widget, widget->cursor(), hadOwn});
        widget->setCursor(Qt::BusyCursor);
    }
    if (m_cancelButton) {
        if (!m_cancelButton->testAttribute(Qt::WA_SetCursor))
            m_cursors.append({m_cancelButton.data(), QCursor(), false});
        m_cancelButton->setCursor(Qt::ArrowCursor);
    }
}

void InputBlocker::restoreCursors() {
    for (const OwnCursor& own : std::as_const(m_cursors)) {
        if (!own.widget)
            continue;
        if (own.hadOwn)
            own.widget->setCursor(own.cursor);
        else
            own.widget->unsetCursor();
    }
}

InputBlocker::~InputBlocker() {
    if (m_cancelButton)
        m_cancelButton->setDown(false);
    // Input given since the last answer would otherwise land on whatever screen the handler
    // leaves behind.
    answerWindowSystem();
    QCoreApplication::instance()->removeEventFilter(this);
    restoreCursors();
    if (m_activationHeld && m_window.isActiveWindow()) {
        QEvent activation(QEvent::WindowActivate);
        QCoreApplication::sendEvent(&m_window, &activation);
    }
    if (m_quitHeld)
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
}

void InputBlocker::answerWindowSystem() {
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::X11ExcludeTimers);
}

bool InputBlocker::belongsToWindow(QObject* object) const {
    if (object->isWidgetType())
        return static_cast<QWidget*>(object)->window() == &m_window;
    return object->isWindowType() && object == m_window.windowHandle();
}

bool InputBlocker::isOnCancelButton(const QObject* watched, const QMouseEvent& event) const {
    if (!m_cancelButton || !m_cancelButton->isVisible() || !m_cancelButton->isEnabled())
        return false;
    // The window system hands a click to the window, Qt then to the widget under it.
    QWidget* receiver = watched == m_window.windowHandle()
                            ? &m_window
                            : qobject_cast<QWidget*>(const_cast<QObject*>(watched));
    if (!receiver)
        return false;
    QWidget* hit = receiver->childAt(event.position().toPoint());
    if (!hit)
        hit = receiver;
    return hit == m_cancelButton || m_cancelButton->isAncestorOf(hit);
}

void InputBlocker::watchCancelClick(const QObject* watched, const QEvent& event) {
    const auto type = event.type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick &&
        type != QEvent::MouseButtonRelease)
        return;
    const auto& mouse = static_cast<const QMouseEvent&>(event);
    if (mouse.button() != Qt::LeftButton)
        return;
    const bool onButton = isOnCancelButton(watched, mouse);
    if (type == QEvent::MouseButtonRelease) {
        // Like any button: a press taken off it before the release is no click.
        m_cancelRequested = m_cancelRequested || (m_cancelPressed && onButton);
        m_cancelPressed = false;
    } else {
        m_cancelPressed = onButton;
    }
    if (m_cancelButton)
        m_cancelButton->setDown(m_cancelPressed);
}

bool InputBlocker::eventFilter(QObject* watched, QEvent* event) {
    // A quit closes every window at once, this one in the middle of its work included.
    if (event->type() == QEvent::Quit && watched == QCoreApplication::instance()) {
        m_quitHeld = true;
        event->ignore();
        return true;
    }
    // The first activation runs the start-up check again; it must not run inside the handler.
    if (event->type() == QEvent::WindowActivate && watched == &m_window) {
        m_activationHeld = true;
        return true;
    }
    if (!belongsToWindow(watched))
        return false;
    if (event->type() == QEvent::Close) {
        if (m_cancelRequested)
            return false;
        event->ignore();
        return true;
    }
    if (isUserInput(event)) {
        watchCancelClick(watched, *event);
        // A refused shortcut override lets the key go on as a key press, which is dropped too.
        event->accept();
        return true;
    }
    return false;
}
