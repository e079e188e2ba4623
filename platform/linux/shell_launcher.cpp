#include "platform/linux/shell_launcher.h"

#include "platform/file_lookup.h"
#include "platform/program_lookup.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QProcess>

namespace {
// Sentences in the window's Chinese, which the command line shows in English under a locale that
// is not Chinese (translations/orvek-setup_en.ts); the window never loads that translation.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(Launcher)
};
} // namespace

QString LauncherMessages::missingFolder(const QString& folder) {
    return Words::tr("找不到資料夾 %1，無法啟動程式").arg(folder);
}

QString LauncherMessages::missingProgram(const QString& program, const QString& folder) {
    return Words::tr("在資料夾 %1 中找不到程式 %2").arg(folder, program);
}

QString LauncherMessages::missingWine(const QString& program) {
    return Words::tr("找不到 Wine，無法執行 Windows 程式 %1，請先安裝 Debian 套件 wine"
                     "（以 root 執行 apt-get install wine）")
        .arg(program);
}

QString LauncherMessages::missing32BitWine(const QString& program) {
    return Words::tr("%1 是 32 位元的 Windows 程式，但這台電腦的 Wine 沒有 32 位元的部分"
                     "（wine32），請以 root 執行 dpkg --add-architecture i386、"
                     "apt-get update 與 apt-get install wine32:i386")
        .arg(program);
}

QString LauncherMessages::cannotRun32Bit(const QString& program) {
    return Words::tr("%1 是 32 位元的 Windows 程式，但這台電腦無法執行 32 位元程式"
                     "（系統核心不支援，或缺少 wine32 所需的程式庫），請確認核心支援 32 "
                     "位元程式，並以 root 執行 dpkg --add-architecture i386 與 apt-get "
                     "install wine32:i386")
        .arg(program);
}

QString LauncherMessages::startFailed(const QString& path) {
    return Words::tr("無法啟動程式 %1").arg(path);
}

namespace {

// Wine's failed starts (WineStartFailures) end with status 1 within a few seconds, the longest
// when a dying server cannot be reached; a game that ends with 1 later is left alone. Before the
// second start the dying server is waited for, within 10 s. date's absence only means no second
// try; wineserver's, no wait.
const QString WineRetryScript =
    QStringLiteral("started=$(/bin/date +%s 2>/dev/null)\n"
                   "\"$@\"\n"
                   "status=$?\n"
                   "if [ \"$status\" -eq 1 ] && [ -n \"$started\" ] &&\n"
                   "   [ $(($(/bin/date +%s) - started)) -le 8 ]; then\n"
                   "  server=\"${1%/*}/wineserver\"\n"
                   "  [ -x \"$server\" ] && /usr/bin/timeout 10 \"$server\" -w\n"
                   "  exec \"$@\"\n"
                   "fi\n"
                   "exit \"$status\"\n");

bool fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}
} // namespace

ShellLauncher::ShellLauncher(QString winePrefix, ProcessRunner& runner, QStringList wine32Loaders)
    : m_winePrefix(std::move(winePrefix)), m_runner(runner),
      m_wine32Loaders(std::move(wine32Loaders)) {}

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

    QProcess process;
    process.setProgram(path);
    process.setWorkingDirectory(folder);
    if (path.endsWith(QLatin1String(".exe"), Qt::CaseInsensitive)) {
        const QString wine =
            Find_Program_On_Absolute_Path(QStringLiteral("wine"), qEnvironmentVariable("PATH"));
        if (wine.isEmpty())
            return fail(error, LauncherMessages::missingWine(program));
        // Without its 32-bit part Wine would start a 32-bit program that dies at once, with no
        // word to the user.
        if (Read_Pe_Machine(path) == PeMachine::X86) {
            switch (Check_Wine_32_Bit(wine, m_wine32Loaders, m_runner)) {
            case Wine32Support::NoLoader:
                return fail(error, LauncherMessages::missing32BitWine(program));
            case Wine32Support::CannotRun:
                return fail(error, LauncherMessages::cannotRun32Bit(program));
            case Wine32Support::Present:
                break;
            }
        }
        process.setProgram(QStringLiteral("/bin/sh"));
        process.setArguments(
            {QStringLiteral("-c"), WineRetryScript, QStringLiteral("orvek-setup"), wine, path});
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("WINEPREFIX"), m_winePrefix);
        process.setProcessEnvironment(environment);
    }
    if (!process.startDetached())
        return fail(error, LauncherMessages::startFailed(path));
    return true;
}
