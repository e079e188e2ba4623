#pragma once

#include <QProcessEnvironment>
#include <QString>

// The platforms are the ones Qt would try: QT_QPA_PLATFORM's list, or else xcb, preceded by
// wayland in a Wayland session (XDG_SESSION_TYPE) that is not GNOME's. No display is contacted
// here: Qt's own connection is the test that counts, and one of ours before it would cost the
// window's start a connection of its own (and, on an X server that resets when its last client
// leaves, could even make Qt's fail).

// Why no window can be opened in `environment`, as far as the environment alone tells, as one
// line for standard error; empty when one may be. To be asked before the application object is
// made: nothing is set (DISPLAY, WAYLAND_DISPLAY, QT_QPA_PLATFORM), or every platform lacks the
// display it needs (xcb DISPLAY, wayland WAYLAND_DISPLAY and XDG_RUNTIME_DIR).
QString Missing_Graphical_Session(const QProcessEnvironment& environment);

// The line for when Qt has started none of the platforms of `environment`: each platform's
// reason (its plugin is missing, its display is not set, or the display named cannot be
// reached), in the order Qt tried them.
QString Unreachable_Graphical_Session(const QProcessEnvironment& environment);

// Made just before the application object and ended just after it stands: when Qt can start
// none of its platforms, the program ends with status 1 and Unreachable_Graphical_Session's line
// followed by `hint`, instead of Qt's message of several lines and its abort. What Qt says
// meanwhile is held back and passed on at the end, once the application object stands.
class GraphicalSessionStart {
public:
    GraphicalSessionStart(const QProcessEnvironment& environment, const QString& hint);
    ~GraphicalSessionStart();
    GraphicalSessionStart(const GraphicalSessionStart&) = delete;
    GraphicalSessionStart& operator=(const GraphicalSessionStart&) = delete;
};
