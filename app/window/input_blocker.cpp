#include "app/window/input_blocker.h"

#include <QCoreApplication>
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

InputBlocker::InputBlocker(QWidget& window) : m_window(window) {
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
        event->ignore();
        return true;
    }
    if (isUserInput(event)) {
        // A refused shortcut override lets the key go on as a key press, which is dropped too.
        event->accept();
        return true;
    }
    return false;
}
