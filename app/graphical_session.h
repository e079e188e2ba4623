#pragma once

#include <QProcessEnvironment>
#include <QString>

// Why no window can be opened in `environment`, as one line for standard error; empty when one
// can. Qt's own message on a missing display is long and speaks of plugins, and comes only
// after it has given up. A display is needed when QT_QPA_PLATFORM is unset (DISPLAY or
// WAYLAND_DISPLAY), names xcb (DISPLAY) or wayland (WAYLAND_DISPLAY); any other platform
// asked for explicitly (offscreen, vnc, ...) is left to Qt.
QString Missing_Graphical_Session(const QProcessEnvironment& environment);
