#include "platform/linux/shell_launcher.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <optional>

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
// The entry of `folder` that names `program`, spelled as on disk.
std::optional<QString> findIgnoringCase(const QDir& folder, const QString& program) {
    if (program.isEmpty() || program.contains('/'))
        return std::nullopt;
    const QStringList files = folder.entryList(QDir::Files | QDir::Hidden);
    if (files.contains(program))
        return program;
    for (const QString& file : files) {
        if (file.compare(program, Qt::CaseInsensitive) == 0)
            return file;
    }
    return std::nullopt;
}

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
    const QDir folder(folderInfo.absoluteFilePath());
    const std::optional<QString> found = findIgnoringCase(folder, program);
    if (!found)
        return fail(error, LauncherMessages::missingProgram(program, workingDir));
    const QString path = folder.absoluteFilePath(*found);

    QString executable = path;
    QStringList arguments;
    if (found->endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        executable = QStandardPaths::findExecutable(QStringLiteral("wine"));
        if (executable.isEmpty())
            return fail(error, LauncherMessages::missingWine(program));
        arguments << path;
    }
    if (!QProcess::startDetached(executable, arguments, folder.path()))
        return fail(error, LauncherMessages::startFailed(path));
    return true;
}
