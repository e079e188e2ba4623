#include "platform/linux/shell_launcher.h"

#include "platform/file_lookup.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

QString LauncherMessages::missingFolder(const QString& folder) {
    return QStringLiteral("找不到資料夾 %1，無法啟動程式").arg(folder);
}

QString LauncherMessages::missingProgram(const QString& program, const QString& folder) {
    return QStringLiteral("在資料夾 %1 中找不到程式 %2").arg(folder, program);
}

QString LauncherMessages::missingWine(const QString& program) {
    return QStringLiteral("找不到 Wine，無法執行 Windows 程式 %1，請先安裝 Wine").arg(program);
}

QString LauncherMessages::startFailed(const QString& path) {
    return QStringLiteral("無法啟動程式 %1").arg(path);
}

namespace {
bool fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}
} // namespace

bool ShellLauncher::open(const QString& program, const QString& workingDir, QString* error) {
    const QFileInfo folderInfo(workingDir);
    if (!folderInfo.isDir())
        return fail(error, LauncherMessages::missingFolder(workingDir));
    const QString folder = folderInfo.absoluteFilePath();
    // A name with "/" could reach outside the folder: it names nothing here.
    const QString path =
        program.contains('/') ? QString() : Find_Entry_Ignoring_Case(folder, program);
    if (!QFileInfo(path).isFile())
        return fail(error, LauncherMessages::missingProgram(program, workingDir));

    QString executable = path;
    QStringList arguments;
    if (path.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        executable = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (executable.isEmpty())
            return fail(error, LauncherMessages::missingWine(program));
        arguments << path;
    }
    if (!QProcess::startDetached(executable, arguments, folder))
        return fail(error, LauncherMessages::startFailed(path));
    return true;
}
