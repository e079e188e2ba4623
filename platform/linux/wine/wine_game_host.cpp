#include "platform/linux/wine/wine_game_host.h"

#include "platform/file_lookup.h"
#include "platform/linux/shell_launcher.h"
#include "platform/linux/wine/wine_call.h"
#include "platform/program_lookup.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QThread>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

QString WineGameHostMessages::cannotMakePrefix(const QString& prefix, const QString& reason) {
    return QCoreApplication::translate("WineGameHost", "無法建立 Wine 的設定資料夾 %1：%2")
        .arg(prefix, reason);
}

QString WineGameHostMessages::noFreeDrive() {
    return QCoreApplication::translate("WineGameHost",
                                       "Wine 的磁碟機代號 D: 到 Y: 都已使用，沒有可給光碟的代號");
}

QString WineGameHostMessages::cannotLinkDrive(const QString& link, const QString& reason) {
    return QCoreApplication::translate("WineGameHost", "無法建立磁碟機連結 %1（%2）")
        .arg(link, reason);
}

QString WineGameHostMessages::cannotSetDriveType(QChar letter, const QString& reason) {
    return QCoreApplication::translate("WineGameHost", "無法在 Wine 的登錄中把 %1: 設為光碟機：%2")
        .arg(letter, reason);
}

QString WineGameHostMessages::cannotReadDriveTypes(const QString& reason) {
    return QCoreApplication::translate("WineGameHost", "無法讀取 Wine 登錄中的磁碟機類型：%1")
        .arg(reason);
}

QString WineGameHostMessages::cannotUnlinkDrive(const QString& link, const QString& reason) {
    return QCoreApplication::translate("WineGameHost", "無法移除磁碟機連結 %1（%2）")
        .arg(link, reason);
}

QString WineGameHostMessages::cannotStart(const QString& program, const QString& reason) {
    return QCoreApplication::translate("WineGameHost", "無法啟動程式 %1（%2）")
        .arg(program, reason);
}

namespace {
constexpr int PrefixTimeLimitMs = 300000;
constexpr int CallTimeLimitMs = 60000;
constexpr int ServerEndLimitMs = 60000;
// Wine's failed starts end with status 1 within a few seconds (see Run_Wine_Call).
constexpr qint64 FailedStartMs = 8000;
// How often a wait for a program asks whether the run is being stopped.
constexpr int PollMs = 100;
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
      m_wineserver(Find_Program_On_Absolute_Path(QStringLiteral("wineserver"), pathVariable)),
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

bool WineGameHost::waitForServerUnless(const std::function<bool()>& stopped) {
    // A child of this process, as the game is, so that the wait can end on a stop.
    return spawnAndWait({m_wineserver, QStringLiteral("-w")}, QStringLiteral("/"), stopped,
                        QDeadlineTimer(ServerEndLimitMs))
               .end != Waited::End::Stopped;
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

std::optional<QString> WineGameHost::typedDrives(QString* error) {
    const ProcessRunner::Result listed =
        wine(QStringLiteral("wine"), {QStringLiteral("reg"), QStringLiteral("query"), DrivesKey},
             CallTimeLimitMs);
    // `reg query` ends with status 1 when the key is not there, as in a new prefix.
    if (listed.outcome == ProcessRunner::Outcome::ExitedWithError && listed.exitCode == 1)
        return QString();
    if (!listed.succeeded()) {
        fail(error, WineGameHostMessages::cannotReadDriveTypes(listed.message));
        return std::nullopt;
    }
    // A value a line below the key's name: "    d:    REG_SZ    cdrom".
    QString letters;
    for (const QByteArray& line : listed.standardOutput.split('\n')) {
        const QByteArray name = line.simplified().split(' ').first();
        if (line.startsWith("    ") && name.size() == 2 && name[1] == ':' &&
            std::isalpha(static_cast<unsigned char>(name[0])))
            letters += QChar(QLatin1Char(name[0])).toLower();
    }
    return letters;
}

std::optional<QChar> WineGameHost::attachCdDrive(const QString& hostFolder, QString* error) {
    // A letter the user typed a drive for, even one without a link, stays the user's: its
    // value would be overwritten now and deleted after the game.
    const std::optional<QString> typed = typedDrives(error);
    if (!typed)
        return std::nullopt;
    for (char c = 'd'; c <= 'y'; ++c) {
        const QChar letter = QLatin1Char(c);
        if (typed->contains(letter) || linkExists(driveLink(letter)) ||
            linkExists(driveLink(letter, true)))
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
        const ProcessRunner::Result added =
            wine(QStringLiteral("wine"),
                 {QStringLiteral("reg"), QStringLiteral("add"), DrivesKey, QStringLiteral("/v"),
                  name, QStringLiteral("/t"), QStringLiteral("REG_SZ"), QStringLiteral("/d"),
                  QStringLiteral("cdrom"), QStringLiteral("/f")},
                 CallTimeLimitMs);
        if (!added.succeeded()) {
            (void)::unlink(QFile::encodeName(link).constData()); // it is ours, made just now
            fail(error, WineGameHostMessages::cannotSetDriveType(letter.toUpper(), added.message));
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

WineGameHost::Waited WineGameHost::spawnAndWait(const QStringList& command,
                                                const QString& workingDir,
                                                const std::function<bool()>& stopped,
                                                QDeadlineTimer deadline) {
    const auto notStarted = [](int error) { return Waited{Waited::End::NotStarted, -1, error}; };
    if (command.first().isEmpty())
        return notStarted(ENOENT);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("WINEPREFIX"), m_prefix);
    std::vector<QByteArray> envBytes;
    for (const QString& entry : environment.toStringList())
        envBytes.push_back(QFile::encodeName(entry));
    std::vector<char*> envp;
    for (QByteArray& entry : envBytes)
        envp.push_back(entry.data());
    envp.push_back(nullptr);
    std::vector<QByteArray> argBytes;
    for (const QString& argument : command)
        argBytes.push_back(QFile::encodeName(argument));
    std::vector<char*> argv;
    for (QByteArray& argument : argBytes)
        argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    if (int failed = posix_spawn_file_actions_init(&actions); failed != 0)
        return notStarted(failed);
    int failed =
        posix_spawn_file_actions_addchdir_np(&actions, QFile::encodeName(workingDir).constData());
    pid_t child = -1;
    if (failed == 0)
        failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (failed != 0)
        return notStarted(failed);
    // Polled, not waited for in one call: a signal may be taken by any thread of the process
    // (the disc's server is one), so a blocking wait would not always see it.
    for (;;) {
        int status = 0;
        const pid_t ended = ::waitpid(child, &status, WNOHANG);
        if (ended == child)
            return {Waited::End::Exited,
                    WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status), 0};
        if (ended < 0 && errno != EINTR)
            return notStarted(errno);
        // The child goes on; a waiter left behind is the init process's to reap.
        if (stopped && stopped())
            return {Waited::End::Stopped, -1, 0};
        if (deadline.hasExpired())
            return {Waited::End::OutOfTime, -1, 0};
        QThread::msleep(PollMs);
    }
}

std::optional<int> WineGameHost::runToEnd(const QString& workingDir, const QString& program,
                                          const std::function<bool()>& stopped, QString* error) {
    if (const QString obstacle = runObstacle(workingDir, program); !obstacle.isEmpty()) {
        fail(error, obstacle);
        return std::nullopt;
    }
    const QStringList command{m_wine, programIn(workingDir, program)};
    const QDeadlineTimer started(FailedStartMs);
    Waited game = spawnAndWait(command, workingDir, stopped, QDeadlineTimer::Forever);
    if (game.end == Waited::End::Exited && game.status == 1 && !started.hasExpired()) {
        if (!waitForServerUnless(stopped))
            return std::nullopt;
        game = spawnAndWait(command, workingDir, stopped, QDeadlineTimer::Forever);
    }
    if (game.end == Waited::End::NotStarted) {
        fail(error, WineGameHostMessages::cannotStart(command[1], systemReason(game.error)));
        return std::nullopt;
    }
    if (game.end != Waited::End::Exited || !waitForServerUnless(stopped))
        return std::nullopt;
    return game.status;
}
