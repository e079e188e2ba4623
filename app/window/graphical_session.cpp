#include "app/window/graphical_session.h"

#include "app/cli/console_text.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QList>
#include <QPluginLoader>
#include <QStringList>

#include <cstdlib>
#include <mutex>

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

// Where libwayland-client looks for the compositor: an absolute WAYLAND_DISPLAY as it is, else
// the name under XDG_RUNTIME_DIR.
QString waylandSocket(const QProcessEnvironment& environment) {
    const QString name = environment.value("WAYLAND_DISPLAY", "wayland-0");
    if (name.startsWith('/'))
        return name;
    const QString runtime = environment.value("XDG_RUNTIME_DIR");
    return runtime.isEmpty() ? QString() : runtime + '/' + name;
}

// Why `platform` (a QT_QPA_PLATFORM entry, options after ":") cannot start: for certain from
// the environment alone, or, once Qt has failed to start it (qtFailed), what it failed at.
// Empty when it may start.
QString refusal(const QProcessEnvironment& environment, const QString& platform, bool qtFailed) {
    const QString name = platform.section(':', 0, 0);
    if (qtFailed && !hasPlugin(environment, name))
        return "Qt has no platform plugin '" + name + "'";
    if (name == "xcb") {
        const QString display = environment.value("DISPLAY");
        if (display.isEmpty())
            return "no X display is set (DISPLAY)";
        if (qtFailed)
            return "the X display '" + display + "' cannot be opened";
    } else if (name.startsWith("wayland") && !environment.contains("WAYLAND_SOCKET")) {
        const QString socket = waylandSocket(environment);
        if (socket.isEmpty())
            return "no Wayland display is set (WAYLAND_DISPLAY needs XDG_RUNTIME_DIR)";
        if (qtFailed)
            return "the Wayland display '" + socket + "' cannot be reached";
    } else if (qtFailed) {
        return "Qt's platform '" + name + "' does not start";
    }
    return QString();
}

// The line for the reasons of every platform; empty when one of them has none.
QString refusalLine(const QProcessEnvironment& environment, bool qtFailed) {
    QStringList reasons;
    for (const QString& platform : platformsToTry(environment)) {
        const QString reason = refusal(environment, platform, qtFailed);
        if (reason.isEmpty())
            return QString();
        reasons << reason;
    }
    return "orvek-setup: needs a graphical session, but " + reasons.join("; ");
}

// What the application object's start says, held back until it is known to stand.
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};

struct StartWatch {
    QProcessEnvironment environment;
    QString hint;
    QtMessageHandler previous = nullptr;
    std::mutex lock; // Qt may speak from a thread of its own meanwhile
    QList<HeldMessage> held;
};

// One for the program's life: a thread still inside the handler as the start ends finds it.
StartWatch& startWatch() {
    static StartWatch watch;
    return watch;
}

void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    StartWatch& watch = startWatch();
    // Qt gives up on the platforms with a fatal message, and aborts once it is told.
    if (type == QtFatalMsg) {
        (void)Print_Line(stderr, Unreachable_Graphical_Session(watch.environment) + watch.hint);
        std::_Exit(1);
    }
    const std::lock_guard<std::mutex> held(watch.lock);
    watch.held.append({type, context.category, text});
}
} // namespace

QString Missing_Graphical_Session(const QProcessEnvironment& environment) {
    if (environment.value("QT_QPA_PLATFORM").isEmpty() && environment.value("DISPLAY").isEmpty() &&
        environment.value("WAYLAND_DISPLAY").isEmpty())
        return "orvek-setup: needs a graphical session, but no display is set (DISPLAY or "
               "WAYLAND_DISPLAY)";
    return refusalLine(environment, false);
}

QString Unreachable_Graphical_Session(const QProcessEnvironment& environment) {
    return refusalLine(environment, true);
}

GraphicalSessionStart::GraphicalSessionStart(const QProcessEnvironment& environment,
                                             const QString& hint) {
    StartWatch& watch = startWatch();
    watch.environment = environment;
    watch.hint = hint;
    watch.previous = qInstallMessageHandler(holdMessage);
}

GraphicalSessionStart::~GraphicalSessionStart() {
    StartWatch& watch = startWatch();
    (void)qInstallMessageHandler(watch.previous);
    QList<HeldMessage> held;
    {
        const std::lock_guard<std::mutex> taken(watch.lock);
        held.swap(watch.held);
    }
    for (const HeldMessage& message : held) {
        const QMessageLogContext context(nullptr, 0, nullptr,
                                         message.category.isNull() ? nullptr
                                                                   : message.category.constData());
        qt_message_output(message.type, context, message.text);
    }
}
