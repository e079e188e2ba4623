#include "platform/linux/wine/wine_game_host.h"

#include "platform/file_lookup.h"
#include "platform/linux/shell_launcher.h"
#include "platform/linux/wine/wine_call.h"
#include "platform/program_lookup.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

QString WineGameHostMessages::cannotMakePrefix(const QString& prefix, const QString& reason) {
    return QStringLiteral("無法建立 Wine 的設定資料夾 %1：%2").arg(prefix, reason);
}

QString WineGameHostMessages::noFreeDrive() {
    return QStringLiteral("Wine 的磁碟機代號 D: 到 Y: 都已使用，沒有可給光碟的代號");
}

QString WineGameHostMessages::cannotLinkDrive(const QString& link, const QString& reason) {
    return QStringLiteral("無法建立磁碟機連結 %1（%2）").arg(link, reason);
}

QString WineGameHostMessages::cannotSetDriveType(QChar letter, const QString& reason) {
    return QStringLiteral("無法在 Wine 的登錄中把 %1: 設為光碟機：%2").arg(letter, reason);
}

QString WineGameHostMessages::cannotUnlinkDrive(const QString& link, const QString& reason) {
    return QStringLiteral("無法移除磁碟機連結 %1（%2）").arg(link, reason);
}

QString WineGameHostMessages::cannotStart(const QString& program, const QString& reason) {
    return QStringLiteral("無法啟動程式 %1（%2）").arg(program, reason);
}

namespace {
constexpr int PrefixTimeLimitMs = 300000;
constexpr int CallTimeLimitMs = 60000;
constexpr int ServerEndLimitMs = 60000;
// Wine's failed starts end with status 1 within a few seconds (see Run_Wine_Call).
constexpr qint64 FailedStartMs = 8000;
const QString DrivesKey = QStringLiteral("HKLM\\Software\\Wine\\Drives");

bool fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

bool linkExists(const QString& path) {
    struct stat status = {};
    return ::lstat(QFile::encodeName(path).constData(), &status) == 0 || errno != ENOENT;
}
} // namespace

WineGameHost::WineGameHost(QString prefix, ProcessRunner& runner, QString pathVariable,
                           QStringList wine32Loaders)
    : m_prefix(std::move(prefix)), m_runner(runner),
      m_wine(Find_Program_On_Absolute_Path(QStringLiteral("wine"), pathVariable)),
      m_wine32Loaders(std::move(wine32Loaders)) {}

QString WineGameHost::programIn(const QString& workingDir, const QString& program) {
    // A name with "/" could reach outside the folder: it names nothing here.
    const QString path =
        program.contains('/') ? QString() : Find_Entry_Ignoring_Case(workingDir, program);
    return QFileInfo(path).isFile() ? path : QString();
}

QString WineGameHost::runObstacle(const QString& workingDir, const QString& program) {
    if (!QFileInfo(workingDir).isDir())
        return LauncherMessages::missingFolder(workingDir);
    const QString programPath = programIn(workingDir, program);
    if (programPath.isEmpty())
        return LauncherMessages::missingProgram(program, workingDir);
    const QString name = program;
    if (m_wine.isEmpty())
        return LauncherMessages::missingWine(name);
    // Without its 32-bit part Wine would start a 32-bit program that dies at once, with no
    // word to the user.
    if (Read_Pe_Machine(programPath) != PeMachine::X86)
        return QString();
    switch (Check_Wine_32_Bit(m_wine, m_wine32Loaders, m_runner)) {
    case Wine32Support::NoLoader:
        return LauncherMessages::missing32BitWine(name);
    case Wine32Support::CannotRun:
        return LauncherMessages::cannotRun32Bit(name);
    case Wine32Support::Present:
        break;
    }
    return QString();
}

bool WineGameHost::hasPrefix() const {
    return QFileInfo(m_prefix + QStringLiteral("/system.reg")).isFile();
}

ProcessRunner::Result WineGameHost::wine(const QString& program, const QStringList& arguments,
                                         int timeLimitMs) {
    ProcessRunner::Request request;
    request.program = program;
    request.arguments = arguments;
    request.workingDir = QStringLiteral("/");
    request.environment = {
        {QStringLiteral("WINEPREFIX"), m_prefix},
        {QStringLiteral("WINEDLLOVERRIDES"), QStringLiteral("winemenubuilder.exe=d")},
        {QStringLiteral("WINEDEBUG"), WineDebugQuiet}};
    request.timeLimitMs = timeLimitMs;
    return Run_Wine_Call(m_runner, request);
}

void WineGameHost::waitForServer() {
    // A server kept up by a program of the user's is not waited for longer: the game then sees
    // its disc as a hard disk, which most programs accept too.
    (void)wine(QStringLiteral("wineserver"), {QStringLiteral("-w")}, ServerEndLimitMs);
}

bool WineGameHost::makePrefix(QString* error) {
    const ProcessRunner::Result made =
        wine(QStringLiteral("wineboot"), {QStringLiteral("--init")}, PrefixTimeLimitMs);
    if (!made.succeeded())
        return fail(error, WineGameHostMessages::cannotMakePrefix(m_prefix, made.message));
    // The server writes system.reg as it ends.
    waitForServer();
    if (!hasPrefix())
        return fail(error, WineGameHostMessages::cannotMakePrefix(
                               m_prefix, QStringLiteral("system.reg is missing")));
    return true;
}

QString WineGameHost::driveLink(QChar letter, bool device) const {
    return m_prefix + QStringLiteral("/dosdevices/") + letter.toLower() +
           (device ? QStringLiteral("::") : QStringLiteral(":"));
}

std::optional<QChar> WineGameHost::attachCdDrive(const QString& hostFolder, QString* error) {
    for (char c = 'd'; c <= 'y'; ++c) {
        const QChar letter = QLatin1Char(c);
        if (linkExists(driveLink(letter)) || linkExists(driveLink(letter, true)))
            continue;
        const QString link = driveLink(letter);
        // symlink never replaces: a letter taken meanwhile fails here and is passed by.
        if (::symlink(QFile::encodeName(hostFolder).constData(),
                      QFile::encodeName(link).constData()) != 0) {
            if (errno == EEXIST)
                continue;
            fail(error, WineGameHostMessages::cannotLinkDrive(link, systemReason(errno)));
            return std::nullopt;
        }
        const QString name = QString(letter) + ':';
        const ProcessRunner::Result typed =
            wine(QStringLiteral("wine"),
                 {QStringLiteral("reg"), QStringLiteral("add"), DrivesKey, QStringLiteral("/v"),
                  name, QStringLiteral("/t"), QStringLiteral("REG_SZ"), QStringLiteral("/d"),
                  QStringLiteral("cdrom"), QStringLiteral("/f")},
                 CallTimeLimitMs);
        if (!typed.succeeded()) {
            (void)::unlink(QFile::encodeName(link).constData()); // it is ours, made just now
            fail(error, WineGameHostMessages::cannotSetDriveType(letter.toUpper(), typed.message));
            return std::nullopt;
        }
        // The mount manager of the next server reads the type.
        waitForServer();
        return letter.toUpper();
    }
    fail(error, WineGameHostMessages::noFreeDrive());
    return std::nullopt;
}

bool WineGameHost::detachCdDrive(QChar letter, const QString& hostFolder, QString* error) {
    QStringList failures;
    const QString link = driveLink(letter);
    if (QFile::symLinkTarget(link) == QFileInfo(hostFolder).absoluteFilePath() &&
        ::unlink(QFile::encodeName(link).constData()) != 0 && errno != ENOENT)
        failures << WineGameHostMessages::cannotUnlinkDrive(link, systemReason(errno));
    const QString name = QString(letter.toLower()) + ':';
    const ProcessRunner::Result removed =
        wine(QStringLiteral("wine"),
             {QStringLiteral("reg"), QStringLiteral("delete"), DrivesKey, QStringLiteral("/v"),
              name, QStringLiteral("/f")},
             CallTimeLimitMs);
    // `reg delete` fails as well when the value is not there (a run killed before it set it):
    // only a value still there after it counts.
    if (!removed.succeeded() && wine(QStringLiteral("wine"),
                                     {QStringLiteral("reg"), QStringLiteral("query"), DrivesKey,
                                      QStringLiteral("/v"), name},
                                     CallTimeLimitMs)
                                    .succeeded())
        failures << WineGameHostMessages::cannotSetDriveType(letter.toUpper(), removed.message);
    if (!failures.isEmpty())
        return fail(error, failures.join('\n'));
    return true;
}

bool WineGameHost::detachCdDrivesTo(const QStringList& hostFolders, QString* error) {
    QStringList failures;
    for (char c = 'd'; c <= 'y'; ++c) {
        const QChar letter = QLatin1Char(c);
        const QString target = QFile::symLinkTarget(driveLink(letter));
        for (const QString& folder : hostFolders) {
            if (target.isEmpty() || target != QFileInfo(folder).absoluteFilePath())
                continue;
            QString failure;
            if (!detachCdDrive(letter, folder, &failure))
                failures << failure;
        }
    }
    if (!failures.isEmpty())
        return fail(error, failures.join('\n'));
    return true;
}

std::optional<int> WineGameHost::spawnAndWait(const QString& programPath,
                                              const QString& workingDir) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WINEPREFIX"), m_prefix);
    std::vector<QByteArray> envBytes;
    for (const QString& entry : environment.toStringList())
        envBytes.push_back(QFile::encodeName(entry));
    std::vector<char*> envp;
    for (QByteArray& entry : envBytes)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    QByteArray wineBytes = QFile::encodeName(m_wine);
    QByteArray programBytes = QFile::encodeName(programPath);
    char* argv[] = {wineBytes.data(), programBytes.data(), nullptr};

    posix_spawn_file_actions_t actions;
    if (int failed = posix_spawn_file_actions_init(&actions); failed != 0) {
        errno = failed;
        return std::nullopt;
    }
    int failed =
        posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(workingDir).constData());
    pid_t child = -1;
    if (failed == 0)
        failed = posix_spawn(&child, argv[0], &actions, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0) {
        errno = failed;
        return std::nullopt;
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0) {
        if (errno != EINTR)
            return std::nullopt;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

std::optional<int> WineGameHost::runToEnd(const QString& workingDir, const QString& program,
                                          QString* error) {
    if (const QString obstacle = runObstacle(workingDir, program); !obstacle.isEmpty()) {
        fail(error, obstacle);
        return std::nullopt;
    }
    const QString programPath = programIn(workingDir, program);
    const QDeadlineTimer started(FailedStartMs);
    std::optional<int> status = spawnAndWait(programPath, workingDir);
    if (status == 1 && !started.hasExpired()) {
        waitForServer();
        status = spawnAndWait(programPath, workingDir);
    }
    if (!status) {
        fail(error, WineGameHostMessages::cannotStart(programPath, systemReason(errno)));
        return std::nullopt;
    }
    waitForServer();
    return status;
}
