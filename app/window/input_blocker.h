#pragma once

#include <QAbstractButton>
#include <QCursor>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QWidget>

class QMouseEvent;

// Keeps the user away from one window while a long handler (the install run) works inside a
// single event, yet lets that window go on answering the window system, so that a desktop that
// pings its windows never offers to force it to quit.
//
// While the blocker lives:
// - user input aimed at the window or any of its widgets (mouse, keys, wheel, touch, drag and
//   drop, shortcuts) is dropped, never delivered later;
// - a close request of the window (its close button) is refused and forgotten;
// - a quit of the application is held back and asked for again once the blocker is gone;
// - the window's activation is held back and given to it again once the blocker is gone, when
//   the window is still the active one then.
// - the pointer over the window shows the busy cursor, and each widget's own pointer comes back
//   once the blocker is gone.
// - a click on the cancel button, when one is given, is not delivered either: it only makes
//   cancelRequested() true, so that the work can end at its next step. The button shows the
//   ordinary pointer and goes down while pressed, as a button that can be clicked does. Once
//   it is clicked, a close request of the window goes through: closing is what was asked.
// Input to other windows, such as an error box opened during the run, goes through as usual.
// Nothing is processed by the blocker itself except in answerWindowSystem() and when it ends;
// a program run meanwhile through the process runner lets the window answer as well, and the
// input it leaves queued is dropped at the next answer.
class InputBlocker : public QObject {
public:
    explicit InputBlocker(QWidget& window, QAbstractButton* cancelButton = nullptr);
    // Drops what input is still queued, then lets input through again and delivers what was
    // held back.
    ~InputBlocker() override;

    // Handles what the window system and Qt have queued: expose, paint, configure, the window
    // manager's ping, posted events. Timers do not fire, so no handler can start because of
    // them; user input to the window is dropped.
    void answerWindowSystem();

    // True once the cancel button has been clicked (pressed and released on it with the left
    // button) in one of the answers; it stays true.
    bool cancelRequested() const { return m_cancelRequested; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool belongsToWindow(QObject* object) const;
    bool isOnCancelButton(const QObject* watched, const QMouseEvent& event) const;
    void watchCancelClick(const QObject* watched, const QEvent& event);
    void showBusyCursor();
    void restoreCursors();

    struct OwnCursor {
        QPointer<QWidget> widget;
        QCursor cursor; // the widget's own, when it had one
        bool hadOwn = false;
    };

    QWidget& m_window;
    QList<OwnCursor> m_cursors;
    QPointer<QAbstractButton> m_cancelButton;
    bool m_cancelPressed = false;
    bool m_cancelRequested = false;
    bool m_quitHeld = false;
    bool m_activationHeld = false;
};
