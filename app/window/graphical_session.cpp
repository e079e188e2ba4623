#include "app/window/graphical_session.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>
#include <QStringList>

#include <cerrno>
#include <cstring>
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {
// Qt's own choice when QT_QPA_PLATFORM is unset (QGuiApplication, Qt 6.4).
QStringList platformsToTry(const QProcessEnvironment& environment) {
    const QString asked = environment.value("QT_QPA_PLATFORM");
    if (!asked.isEmpty())
        return asked.split(';', Qt::SkipEmptyParts);
    const QString session = environment.value("XDG_SESSION_TYPE").toLower();
    const bool gnome =
        environment.value("XDG_CURRENT_DESKTOP").contains("gnome", Qt::CaseInsensitive) ||
        environment.value("XDG_SESSION_DESKTOP").contains("gnome", Qt::CaseInsensitive);
    if (session == "wayland" && !gnome)
        return {"wayland", "xcb"};
    return {"xcb"};
}

QStringList pluginFolders(const QProcessEnvironment& environment) {
    QStringList folders;
    if (const QString own = environment.value("QT_QPA_PLATFORM_PLUGIN_PATH"); !own.isEmpty())
        folders << own;
    for (const QString& path : environment.value("QT_PLUGIN_PATH").split(':', Qt::SkipEmptyParts))
        folders << path + "/platforms";
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath) + "/platforms";
    return folders;
}

// Read from the plugins' metadata, without loading them.
bool hasPlugin(const QProcessEnvironment& environment, const QString& name) {
    for (const QString& folder : pluginFolders(environment)) {
        for (const QFileInfo& file : QDir(folder).entryInfoList({"*.so"}, QDir::Files)) {
            const QJsonObject meta =
                QPluginLoader(file.absoluteFilePath()).metaData().value("MetaData").toObject();
            for (const QJsonValue key : meta.value("Keys").toArray())
                if (key.toString().compare(name, Qt::CaseInsensitive) == 0)
                    return true;
        }
    }
    return false;
}

// Through the library Qt's xcb plugin connects with, so that the address, the screen and the
// authorization are read as Qt reads them; looked up at run time, since a Wayland session has no
// need of it.
bool acceptsX(const QString& display) {
    void* xcb = dlopen("libxcb.so.1", RTLD_NOW | RTLD_LOCAL);
    if (!xcb)
        return false;
    using Connect = void* (*)(const char*, int*);
    using HasError = int (*)(void*);
    using Disconnect = void (*)(void*);
    const auto connect = reinterpret_cast<Connect>(dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(dlsym(xcb, "xcb_disconnect"));
    bool accepted = false;
    if (connect && hasError && disconnect) {
        // xcb_connect never returns null: an error is a connection object in an error state,
        // which must be freed all the same.
        void* connection = connect(display.toLocal8Bit().constData(), nullptr);
        accepted = hasError(connection) == 0;
        disconnect(connection);
    }
    (void)dlclose(xcb); // nothing of it is kept; a failed unload changes nothing here
    return accepted;
}

// Where libwayland-client looks for the compositor: an absolute WAYLAND_DISPLAY as it is, else
// the name under XDG_RUNTIME_DIR.
QString waylandSocket(const QProcessEnvironment& environment) {
    const QString name = environment.value("WAYLAND_DISPLAY", "wayland-0");
    if (name.startsWith('/'))
        return name;
    const QString runtime = environment.value("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QString() : runtime + '/' + name;
}

bool acceptsWayland(const QString& path) {
    const QByteArray bytes = QFile::encodeName(path);
    sockaddr_un address{};
    if (bytes.isEmpty() || size_t(bytes.size()) >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, bytes.constData(), size_t(bytes.size()));
    const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socket < 0)
        return false;
    const bool accepted =
        ::connect(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    (void)::close(socket); // only the connection was asked for; nothing was written to it
    return accepted;
}

// Why `platform` (a QT_QPA_PLATFORM entry, options after ":") cannot start; empty when it can.
QString refusal(const QProcessEnvironment& environment, const QString& platform) {
    const QString name = platform.section(':', 0, 0);
    if (!hasPlugin(environment, name))
        return "Qt has no platform plugin '" + name + "'";
    if (name == "xcb") {
        const QString display = environment.value("DISPLAY");
        if (display.isEmpty())
            return "no X display is set (DISPLAY)";
        if (!acceptsX(display))
            return "the X display '" + display + "' cannot be opened";
    }
    if (name.startsWith("wayland") && !environment.contains("WAYLAND_SOCKET")) {
        const QString socket = waylandSocket(environment);
        if (socket.isEmpty())
            return "no Wayland display is set (WAYLAND_DISPLAY needs XDG_RUNTIME_DIR)";
        if (!acceptsWayland(socket))
            return "the Wayland display '" + socket + "' cannot be reached";
    }
    return QString();
}
} // namespace

QString Missing_Graphical_Session(const QProcessEnvironment& environment) {
    if (environment.value("QT_QPA_PLATFORM").isEmpty() && environment.value("DISPLAY").isEmpty() &&
        environment.value("WAYLAND_DISPLAY").isEmpty())
        return "orvek-setup: needs a graphical session, but no display is set (DISPLAY or "
               "WAYLAND_DISPLAY)";
    QStringList reasons;
    for (const QString& platform : platformsToTry(environment)) {
        const QString reason = refusal(environment, platform);
        if (reason.isEmpty())
            return QString();
        reasons << reason;
    }
    return "orvek-setup: needs a graphical session, but " + reasons.join("; ");
}
