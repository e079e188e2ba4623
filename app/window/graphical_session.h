#pragma once

#include <QProcessEnvironment>
#include <QString>

// Why no window can be opened in `environment`, as one line for standard error; empty when one
// can. To be asked before the application object is made: when none of its platforms starts, Qt
// prints a long message about plugins and aborts. The platforms are the ones Qt would try:
// QT_QPA_PLATFORM's list, or else xcb, preceded by wayland in a Wayland session
// (XDG_SESSION_TYPE) that is not GNOME's. One of them must have its plugin installed, and for
// xcb the X server of DISPLAY must accept a connection, for wayland the compositor of
// WAYLAND_DISPLAY (default wayland-0, under XDG_RUNTIME_DIR). Other platforms (offscreen, vnc,
// ...) only need their plugin.
QString Missing_Graphical_Session(const QProcessEnvironment& environment);
