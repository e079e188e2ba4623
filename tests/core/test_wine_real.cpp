// The record with Debian's real Wine (wine64): one throw-away prefix for the whole run, a
// 64-bit stand-in game that reads the key the way the 32-bit game does (KEY_WOW64_32KEY), and
// Wine's own list of removable programs. Every wineserver started here is ended here.
#include "install/folder_text.h"
#include "install/install_run.h"
#include "install/log/remove_logged_install.h"
#include "platform/linux/ini_registry.h"
#include "platform/linux/qprocess_runner.h"
#include "platform/linux/wine/wine_call.h"
#include "platform/linux/wine/wine_or_ini_registry.h"
#include "platform/linux/wine/wine_registry.h"
#include "platform/program_lookup.h"
#include "support/disc_images.h"
#include "support/fake_programs.h"
#include "support/file_contents.h"
#include "support/fixed_volume.h"
#include "support/install_medium.h"
#include "support/recording_install_view.h"
#include "support/test_support.h"
#include "system/install_record.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {
// Prints RootDir of the game's key as a 32-bit program sees it, one hex UTF-16 unit after the
// other, so that no console code page stands between it and the test; exit 2 without the key.
const QByteArray StandInGame = R"(#include <windows.h>
#include <stdio.h>
int main(void) {
    HKEY key;
    WCHAR value[1024];
    DWORD size = sizeof(value) - sizeof(WCHAR), type = 0;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Nimbrell\\Vok", 0,
                      KEY_READ | KEY_WOW64_32KEY, &key) != ERROR_SUCCESS)
        return 2;
    if (RegQueryValueExW(key, L"RootDir", NULL, &type, (BYTE*)value, &size) != ERROR_SUCCESS ||
        type != REG_SZ)
        return 3;
    value[size / sizeof(WCHAR)] = 0;
    for (WCHAR* c = value; *c; ++c)
        printf("%04x", (unsigned)*c);
    printf("\n");
    return 0;
}
)";

// The uninstaller of a disc image: leaves "uninstaller-ran" beside itself, wherever it was
// started from.
const QByteArray StandInUninstaller = R"(#include <windows.h>
#include <wchar.h>
int main(void) {
    WCHAR path[MAX_PATH];
    DWORD n = GetModuleFileNameW(NULL, path, MAX_PATH);
    WCHAR* slash = n > 0 && n < MAX_PATH ? wcsrchr(path, L'\\') : NULL;
    if (!slash)
        return 2;
    wcscpy(slash + 1, L"uninstaller-ran");
    HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    if (file == INVALID_HANDLE_VALUE)
        return 3;
    CloseHandle(file);
    return 0;
}
)";

// The record's stores as a new orvek-setup process builds them.
struct FreshStores {
    FreshStores(const QString& prefix, ProcessRunner& runner, const QString& iniPath)
        : wine(prefix, runner), ini(iniPath), registry(wine, ini) {}
    WineRegistry wine;
    IniRegistry ini;
    WineOrIniRegistry registry;
};

QString fromHexUnits(const QByteArray& hex) {
    QString text;
    const QByteArray digits = hex.trimmed();
    for (qsizetype i = 0; i + 4 <= digits.size(); i += 4)
        text += QChar(ushort(digits.mid(i, 4).toUInt(nullptr, 16)));
    return text;
}
} // namespace

class TestWineReal : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_prefix;
    QString m_game;   // the stand-in's Vok.exe
    QString m_medium; // with a trailing "/", as SourceRoot has it
    QString m_folder; // the install folder, typed as a Linux path
    QProcessRunner m_runner;
    std::unique_ptr<EnvironmentOverride> m_home, m_dataHome, m_configHome;
    bool m_serverMayRun = false;

    ProcessRunner::Result wine(const QString& program, const QStringList& arguments,
                               int timeLimitMs = 60000) {
        ProcessRunner::Request request;
        request.program = program;
        request.arguments = arguments;
        request.workingDir = m_root.path();
        request.environment = {{"WINEPREFIX", m_prefix},
                               {"WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d"},
                               {"WINEDEBUG", "err+all"}};
        request.timeLimitMs = timeLimitMs;
        m_serverMayRun = true;
        // As the installer's own calls: a client that meets the server as it ends is run again.
        return Run_Wine_Call(m_runner, request);
    }

    // Waits, within a limit, for the prefix's wineserver to end by itself (it saves the
    // registry to system.reg as it does).
    void waitForTheServerToSave() {
        const ProcessRunner::Result result = wine("wineserver", {"-w"}, 60000);
        QVERIFY2(result.succeeded(), qPrintable(result.message));
    }

    // What the stand-in game reads; its exit status in *exitCode, and Wine's own words for a
    // failure message in *wineSaid.
    QString gameReads(int* exitCode, QByteArray* wineSaid) {
        const ProcessRunner::Result result = wine("wine", {m_game});
        *exitCode = result.exitCode;
        *wineSaid = result.message.toUtf8() + "\n" + result.standardError;
        return fromHexUnits(result.standardOutput);
    }

    // The lines of `wine uninstaller --list`, without the console's "\r".
    QStringList uninstallerList() {
        const QString output =
            QString::fromUtf8(wine("wine", {"uninstaller", "--list"}).standardOutput);
        QStringList lines;
        for (const QString& line : output.split('\n', Qt::SkipEmptyParts))
            lines << line.trimmed();
        return lines;
    }

    QString winepathUnix(const QString& windowsPath) {
        const ProcessRunner::Result result = wine("winepath", {"-u", windowsPath});
        // The comparison that follows fails on an empty path; this says why it is empty.
        if (!result.succeeded())
            qWarning("%s\n%s", qPrintable(result.message), result.standardError.constData());
        return QString::fromUtf8(result.standardOutput).trimmed();
    }

private slots:
    void initTestCase() {
        for (const char* tool :
             {"wine", "wineboot", "wineserver", "winepath", "x86_64-w64-mingw32-gcc"}) {
            if (Find_Program_On_Absolute_Path(tool, qEnvironmentVariable("PATH")).isEmpty())
                QSKIP(qPrintable(QString("%1 is not installed (scripts/packages.txt)").arg(tool)));
        }
        QVERIFY(m_root.isValid());
        const QDir root(m_root.path());
        // Wine writes below HOME and the XDG folders: keep it all in the throw-away folder.
        QVERIFY(root.mkpath("home") && root.mkpath("game") && root.mkpath("media/cd") &&
                root.mkpath("Games/Nim 遊戲"));
        m_home =
            std::make_unique<EnvironmentOverride>("HOME", QFile::encodeName(root.filePath("home")));
        m_dataHome = std::make_unique<EnvironmentOverride>(
            "XDG_DATA_HOME", QFile::encodeName(root.filePath("home/data")));
        m_configHome = std::make_unique<EnvironmentOverride>(
            "XDG_CONFIG_HOME", QFile::encodeName(root.filePath("home/config")));
        m_prefix = root.filePath("prefix");
        m_game = root.filePath("game/Vok.exe");
        m_medium = root.filePath("media/cd") + "/";
        m_folder = root.filePath("Games/Nim 遊戲");

        // The medium's uninstaller: a native program, which Wine starts from a drive path too.
        QVERIFY(writeScript(m_medium + "Uninstall.EXE",
                            "touch \"$(dirname \"$0\")/uninstaller-ran\"\n"));
        QVERIFY(writeText(root.filePath("game/standin.c"), StandInGame));
        ProcessRunner::Request compile;
        compile.program = "x86_64-w64-mingw32-gcc";
        compile.arguments = {"-o", m_game, root.filePath("game/standin.c"), "-ladvapi32"};
        compile.workingDir = m_root.path();
        const ProcessRunner::Result compiled = m_runner.run(compile);
        QVERIFY2(compiled.succeeded(), qPrintable(compiled.message + compiled.standardError));

        const ProcessRunner::Result booted = wine("wineboot", {"-i"}, 240000);
        QVERIFY2(booted.succeeded(), qPrintable(booted.message));
        waitForTheServerToSave(); // system.reg is written when the server ends
        QVERIFY(QFile::exists(m_prefix + "/system.reg"));
        // The medium gets a drive letter, as a disc in the drive has.
        QVERIFY(QFile::link(m_medium, m_prefix + "/dosdevices/d:"));
    }

    void recordsWhereTheGameAndWinesListFindIt() {
        WineRegistry prefix(m_prefix, m_runner);
        IniRegistry ini(m_root.filePath("home/config/orvek-setup/HKEY_LOCAL_MACHINE.ini"));
        WineOrIniRegistry registry(prefix, ini);
        SharedState state;
        state.TargetDir = m_folder;
        state.SourceRoot = m_medium;
        Write_Install_Record(registry, state);

        const QString stored = "Z:" + QString(m_folder).replace('/', '\\');
        QCOMPARE(Read_Root_Dir(registry), stored);
        int exitCode = -1;
        QByteArray wineSaid;
        QCOMPARE(gameReads(&exitCode, &wineSaid), stored);
        QVERIFY2(exitCode == 0, wineSaid.constData());
        QCOMPARE(winepathUnix(stored), m_folder);
        QVERIFY2(uninstallerList().contains("Vok|||Orvanthefor Windows 95"),
                 qPrintable(uninstallerList().join('\n')));

        const Registry::Value uninstall =
            registry.readString(InstallRecord::UninstallKey, "UninstallString");
        QCOMPARE(uninstall.text, "D:\\Uninstall.EXE");
        QCOMPARE(QFileInfo(winepathUnix(uninstall.text)).canonicalFilePath(),
                 QFileInfo(m_medium + "Uninstall.EXE").canonicalFilePath());
        QVERIFY(wine("wine", {"uninstaller", "--remove", "Vok"}).succeeded());
        QTRY_VERIFY(QFile::exists(m_medium + "uninstaller-ran"));
        QVERIFY(!QFile::exists(ini.filePath()));

        // Once Wine has saved, a later run finds the record in system.reg, in the 32-bit view.
        waitForTheServerToSave();
        QVERIFY(contentsOf(m_prefix + "/system.reg")
                    .contains("[Software\\\\Wow6432Node\\\\Nimbrell\\\\Vok]"));
        WineRegistry laterPrefix(m_prefix, m_runner);
        WineOrIniRegistry later(laterPrefix, ini);
        QCOMPARE(Read_Root_Dir(later), stored);
    }

    void removesTheRecordFromThePrefix() {
        WineRegistry prefix(m_prefix, m_runner);
        IniRegistry ini(m_root.filePath("home/config/orvek-setup/HKEY_LOCAL_MACHINE.ini"));
        WineOrIniRegistry registry(prefix, ini);
        QVERIFY(!Read_Root_Dir(registry).isEmpty());
        QString error;
        QVERIFY2(Remove_Install_Record(registry, &error), qPrintable(error));
        QCOMPARE(Read_Root_Dir(registry), "");
        int exitCode = -1;
        QByteArray wineSaid;
        gameReads(&exitCode, &wineSaid);
        // 2: the stand-in found no key. Anything else is Wine's failure, told in its own words.
        QVERIFY2(exitCode == 2, wineSaid.constData());
        QVERIFY(!uninstallerList().join('\n').contains("Vok|||"));

        waitForTheServerToSave();
        WineRegistry laterPrefix(m_prefix, m_runner);
        WineOrIniRegistry later(laterPrefix, ini);
        QCOMPARE(Read_Root_Dir(later), "");
        QVERIFY(!contentsOf(m_prefix + "/system.reg").contains("Nimbrell\\\\Vok"));
        QVERIFY(!contentsOf(m_prefix + "/system.reg").contains("Uninstall\\\\Vok"));
    }

    // A Windows program of the user's, running in the prefix: Wine's cmd, waiting for input
    // until its input closes. Returned once it has answered, so its server runs.
    std::unique_ptr<QProcess> startUsersProgram() {
        auto program = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("WINEPREFIX", m_prefix);
        environment.insert("WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d");
        environment.insert("WINEDEBUG", "-all");
        program->setProcessEnvironment(environment);
        program->setWorkingDirectory(m_root.path());
        m_serverMayRun = true;
        program->start(Find_Program_On_Absolute_Path("wine", qEnvironmentVariable("PATH")),
                       {"cmd"});
        program->write("echo ready\r\n");
        QByteArray said;
        while (!said.contains("ready") && program->waitForReadyRead(60000))
            said += program->readAllStandardOutput();
        return said.contains("ready") ? std::move(program) : nullptr;
    }

    // What one command writes the next one, started at once, reads, and so with a removal:
    // whether the server ends a moment after the writer's last call, or a program of the user's
    // keeps it up (it then saves system.reg only every 30 s). Each command is a fresh set of
    // stores, as a new process has; none of them waits for the user's program to end.
    // A prefix whose z: is gone still takes the record of a folder on C:: the file imported
    // is named to Wine by its host path, which no drive has to lead to.
    void recordsInAPrefixWithoutZ() {
        const QString z = m_prefix + "/dosdevices/z:";
        const QString zTarget = QFile::symLinkTarget(z);
        QVERIFY(QFile::remove(z));
        const auto restore = qScopeGuard([&] { QFile::link(zTarget, z); });
        WineRegistry prefix(m_prefix, m_runner);
        IniRegistry ini(m_root.filePath("home/config/orvek-setup/HKEY_LOCAL_MACHINE.ini"));
        WineOrIniRegistry registry(prefix, ini);
        SharedState state;
        state.TargetDir = "C:\\Nimbrell";
        state.SourceRoot = m_medium;
        Write_Install_Record(registry, state);
        QCOMPARE(Read_Root_Dir(registry), "C:\\Nimbrell");
        QVERIFY(!QFile::exists(ini.filePath()));
        QString error;
        QVERIFY2(Remove_Install_Record(registry, &error), qPrintable(error));
        QCOMPARE(Read_Root_Dir(registry), "");
    }

    void theNextCommandSeesTheChangeAtOnce_data() {
        QTest::addColumn<bool>("usersProgramRuns");
        QTest::newRow("server ends after the command") << false;
        QTest::newRow("user's program keeps the server up") << true;
    }
    void theNextCommandSeesTheChangeAtOnce() {
        QFETCH(bool, usersProgramRuns);
        const QString iniPath = m_root.filePath("home/config/orvek-setup/HKEY_LOCAL_MACHINE.ini");
        const auto stores = [&] {
            return std::make_unique<FreshStores>(m_prefix, m_runner, iniPath);
        };
        std::unique_ptr<QProcess> usersProgram;
        if (usersProgramRuns) {
            usersProgram = startUsersProgram();
            QVERIFY(usersProgram);
        }
        SharedState state;
        state.TargetDir = m_folder;
        state.SourceRoot = m_medium;
        const QString stored = "Z:" + QString(m_folder).replace('/', '\\');
        QString error;
        Write_Install_Record(stores()->registry, state);
        QCOMPARE(Read_Root_Dir(stores()->registry), stored);
        QVERIFY2(Remove_Install_Record(stores()->registry, &error), qPrintable(error));
        QCOMPARE(Read_Root_Dir(stores()->registry), "");
        Write_Install_Record(stores()->registry, state);
        QCOMPARE(Read_Root_Dir(stores()->registry), stored);
        QVERIFY2(Remove_Install_Record(stores()->registry, &error), qPrintable(error));
        QCOMPARE(Read_Root_Dir(stores()->registry), "");
        if (usersProgram) {
            QVERIFY(usersProgram->state() == QProcess::Running); // nothing ended it
            usersProgram->closeWriteChannel();
            QVERIFY(usersProgram->waitForFinished(60000));
        }
        waitForTheServerToSave();
        QVERIFY(!contentsOf(m_prefix + "/system.reg").contains("Nimbrell\\\\Vok"));
    }

    // Whatever form the folder was typed in, the Windows path stored for the game leads back,
    // through Wine's own drive mapping, to the very folder the install wrote to.
    void storedFolderLeadsBackToTheFolderWritten_data() {
        QTest::addColumn<QString>("typed"); // "@root" stands for the test's folder
        QTest::newRow("linux path, blank and chinese") << "@root/Games/Nim 遊戲";
        QTest::newRow("linux path, trailing slash") << "@root/Games/Trail/";
        QTest::newRow("linux path, doubled slash and dot") << "@root/Games//./Dots";
        QTest::newRow("home") << "~";
        QTest::newRow("below home") << "~/Games/Nim";
        QTest::newRow("drive path") << "C:\\Games\\Nim 遊戲";
        QTest::newRow("drive path, lower case and dot") << "c:\\games\\.\\nim";
        QTest::newRow("drive root") << "C:\\";
        QTest::newRow("medium drive") << "D:\\";
    }
    void storedFolderLeadsBackToTheFolderWritten() {
        QFETCH(QString, typed);
        typed.replace("@root", m_root.path());
        WineRegistry prefix(m_prefix, m_runner);
        const DriveMap drives(m_prefix);
        QCOMPARE(Folder_Text_Error(typed, drives), QString());
        const ResolvedFolder folder = Resolve_Folder_Text(typed, drives);
        QVERIFY(QDir().mkpath(folder.host));
        QString error;
        QVERIFY2(
            prefix.writeStrings({{"Software/Nimbrell/Vok", "RootDir", folder.text, true}}, &error),
            qPrintable(error));
        const QString stored = prefix.readString("Software/Nimbrell/Vok", "RootDir").text;
        const QString mappedBack = winepathUnix(stored);
        QVERIFY2(!mappedBack.isEmpty(), qPrintable(stored));
        QCOMPARE(QFileInfo(mappedBack).canonicalFilePath(),
                 QFileInfo(folder.host).canonicalFilePath());
        QVERIFY(prefix.removeKeys({"Software/Nimbrell"}, &error));
    }

    // No drive letter leads into a disc image: an install from one copies the image's
    // Uninstall.EXE beside its log, the record names the copy by its Windows path, Wine's list
    // reaches and runs it, and the removal by the log takes it away.
    void imageUninstallerIsReachedThroughItsCopy() {
        const QDir root(m_root.path());
        QVERIFY(root.mkpath("image-medium") && root.mkpath("image"));
        const InstallLists lists = manifestLists();
        QVERIFY(writeMedium(root.filePath("image-medium"), lists, smallFileSize));
        QVERIFY(writeText(root.filePath("image/uninstaller.c"), StandInUninstaller));
        ProcessRunner::Request compile;
        compile.program = "x86_64-w64-mingw32-gcc";
        compile.arguments = {"-o", root.filePath("image-medium/Uninstall.EXE"),
                             root.filePath("image/uninstaller.c")};
        compile.workingDir = m_root.path();
        const ProcessRunner::Result compiled = m_runner.run(compile);
        QVERIFY2(compiled.succeeded(), qPrintable(compiled.message + compiled.standardError));
        QString error;
        const QString image = makeDiscImage(root.filePath("image-medium"), root.filePath("image"),
                                            ImageKind::JolietRockRidge, &error);
        QVERIFY2(!image.isEmpty(), qPrintable(error));

        SharedState state;
        state.SourceDir = image + "/";
        const QString stateDir = root.filePath("home/state/orvek-setup");
        const InstallRequest request{
            root.filePath("Games/From image"), false, lists.core, lists.video, lists.music,
            stateDir + "/install-log.json", {}};
        RecordingInstallView view;
        RecordingErrorBox errors;
        const FixedVolume volume(1000);
        QCOMPARE(Run_Install(state, request, view, errors, volume, DriveMap(m_prefix)),
                 InstallOutcome::Copied);
        QCOMPARE(errors.shown, QStringList());
        const QString copy = stateDir + "/Uninstall.EXE";
        QCOMPARE(state.UninstallerPath, copy);
        QCOMPARE(contentsOf(copy), contentsOf(root.filePath("image-medium/Uninstall.EXE")));

        WineRegistry prefix(m_prefix, m_runner);
        IniRegistry ini(m_root.filePath("home/config/orvek-setup/HKEY_LOCAL_MACHINE.ini"));
        WineOrIniRegistry registry(prefix, ini);
        Write_Install_Record(registry, state);
        const Registry::Value uninstall =
            registry.readString(InstallRecord::UninstallKey, "UninstallString");
        QCOMPARE(uninstall.text, "Z:" + QString(copy).replace('/', '\\'));
        QCOMPARE(winepathUnix(uninstall.text), copy);
        QVERIFY2(uninstallerList().contains("Vok|||Orvanthefor Windows 95"),
                 qPrintable(uninstallerList().join('\n')));
        QVERIFY(wine("wine", {"uninstaller", "--remove", "Vok"}).succeeded());
        QTRY_VERIFY(QFile::exists(stateDir + "/uninstaller-ran"));

        const InstallLogRead read = Read_Install_Log(request.logPath);
        QCOMPARE(read.status, InstallLogRead::Status::Found);
        QVERIFY(std::any_of(read.log.files.begin(), read.log.files.end(),
                            [&](const InstallLog::File& file) { return file.path == copy; }));
        bool refused = false;
        const RemovalReport report = Remove_Logged_Files(read.log, &refused);
        QVERIFY(!refused && report.failed.isEmpty());
        QVERIFY(!QFile::exists(copy));
        QVERIFY2(Remove_Install_Record(registry, &error), qPrintable(error));
    }

    void cleanupTestCase() {
        if (m_serverMayRun)
            QVERIFY(wine("wineserver", {"-k"}, 30000).outcome != ProcessRunner::Outcome::TimedOut);
    }
};

QTEST_GUILESS_MAIN(TestWineReal)
#include "test_wine_real.moc"
