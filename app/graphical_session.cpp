/*
 * Judges from the environment variables alone whether a window could be opened; no connection to a
 * display is tried.
 */
#include "app/graphical_session.h"

namespace {
// A variable that is set but empty counts as unset.
bool has(const QProcessEnvironment& environment, const QString& name) {
    return !environment.value(name).isEmpty();
}

// A platform name as QT_QPA_PLATFORM gives it, with its ":options" left out.
bool canOpen(const QProcessEnvironment& environment, const QString& platform) {
    const QString name = platform.section(':', 0, 0);
    if (name == "xcb")
        return has(environment, "DISPLAY");
    if (name.startsWith("wayland"))
        return has(environment, "WAYLAND_DISPLAY");
    return true;
}
} // namespace

QString Missing_Graphical_Session(const QProcessEnvironment& environment) {
    const QString platforms = environment.value("QT_QPA_PLATFORM");
    bool usable = false;
    if (platforms.isEmpty())
        usable = has(environment, "DISPLAY") || has(environment, "WAYLAND_DISPLAY");
    // Qt tries the listed platforms in turn, so one that can open is enough: "wayland;xcb" with
    // only DISPLAY set passes through xcb.
    for (const QString& platform : platforms.split(';', Qt::SkipEmptyParts))
        usable = usable || canOpen(environment, platform);
    if (usable)
        return QString();
    return "orvek-setup: needs a graphical session, but no display is set (DISPLAY or "
           "WAYLAND_DISPLAY)";
}
