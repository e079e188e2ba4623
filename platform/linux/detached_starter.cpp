/*
 * Starts a program through Qt without waiting for it to end, and turns a failed start into a
 * sentence for the user.
 */
#include "platform/linux/detached_starter.h"

#include "platform/linux/shell_launcher.h"

#include <QProcess>

bool DetachedStarter::startDetached(const QString& program, const QStringList& arguments,
                                    QString* error) {
    if (QProcess::startDetached(program, arguments))
        return true;
    // With a null error, the return value alone reports the failure.
    if (error)
        *error = LauncherMessages::startFailed(program);
    return false;
}
