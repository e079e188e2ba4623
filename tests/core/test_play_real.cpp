// --play with Debian's real Wine (wine64) and a real FUSE mount: a 64-bit stand-in game that
// looks for its disc the way the game does, installed from a disc image by `--install` and
// started through the menu entry's Exec line. The test runs in a mount namespace of its own,
// which the programs it starts share, so no mount of it is seen elsewhere. Every wineserver
// started here is ended here.
#include "install/medium/disc_image.h"
#include "platform/linux/shell_launcher.h"
#include "platform/program_lookup.h"
#include "support/disc_images.h"
#include "support/fake_programs.h"
#include "support/file_contents.h"
#include "support/install_medium.h"
#include "system/play_game.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <sched.h>
#include <sys/mount.h>
#include <unistd.h>

namespace {
// Writes what it found into played.txt in its working folder (the install folder): RootDir as
// the 32-bit game reads it, and the first CD-ROM drive holding 1.AVI with its label; the bytes
// it read from there go to cd-1.avi. The text is UTF-8, whatever the console's code page. While a
// file "hold" lies beside it, it leaves "started" there and waits, with 1.AVI open on its disc,
// before it reads.
const QByteArray StandInGame = R"(#include <windows.h>
#include <stdio.h>
int main(void) {
    HANDLE file = INVALID_HANDLE_VALUE;
    char letter = 0, label[64] = "";
    DWORD drives = GetLogicalDrives();
    for (int i = 0; i < 26 && file == INVALID_HANDLE_VALUE; ++i) {
        char drive[4] = {(char)('A' + i), ':', '\\', 0}, path[16];
        if (!(drives & (1u << i)) || GetDriveTypeA(drive) != DRIVE_CDROM)
            continue;
        sprintf(path, "%c:\\1.AVI", 'A' + i);
        file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
        if (file == INVALID_HANDLE_VALUE)
            continue;
        GetVolumeInformationA(drive, label, sizeof label, NULL, NULL, NULL, NULL, 0);
        letter = (char)('A' + i);
    }
    if (GetFileAttributesA("hold") != INVALID_FILE_ATTRIBUTES) {
        CloseHandle(CreateFileA("started", GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
        for (int i = 0; i < 1200 && GetFileAttributesA("hold") != INVALID_FILE_ATTRIBUTES; ++i)
            Sleep(100);
    }
    FILE* out = fopen("played.txt", "wb");
    if (!out)
        return 9;
    HKEY key;
    WCHAR value[1024] = L"";
    char root[4096] = "";
    DWORD size = sizeof(value) - sizeof(WCHAR), type = 0;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"Software\\Nimbrell\\Vok", 0,
                      KEY_READ | KEY_WOW64_32KEY, &key) == ERROR_SUCCESS) {
        if (RegQueryValueExW(key, L"RootDir", NULL, &type, (BYTE*)value, &size) == ERROR_SUCCESS)
            value[size / sizeof(WCHAR)] = 0;
        RegCloseKey(key);
    }
    WideCharToMultiByte(CP_UTF8, 0, value, -1, root, sizeof root, NULL, NULL);
    fprintf(out, "rootdir=%s\n", root);
    if (letter) {
        fprintf(out, "cdrom=%c:\nlabel=%s\n", letter, label);
        FILE* copy = fopen("cd-1.avi", "wb");
        char buffer[65536];
        DWORD n;
        while (ReadFile(file, buffer, sizeof buffer, &n, NULL) && n > 0)
            fwrite(buffer, 1, n, copy);
        fclose(copy);
        CloseHandle(file);
    }
    fclose(out);
    return 0;
}
)";

struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
};

// Exec's arguments as a desktop reads them: the string's escapes undone, then the quoting.
QStringList execArguments(const QString& value) {
    QString unescaped;
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const QChar next = value[++i];
            unescaped += next == 's' ? QChar(' ') : next == 'n' ? QChar('\n') : next;
        } else {
            unescaped += value[i];
        }
    }
    QStringList arguments;
    QString current;
    bool quoted = false, started = false;
    for (qsizetype i = 0; i < unescaped.size(); ++i) {
        const QChar c = unescaped[i];
        if (quoted && c == '\\' && i + 1 < unescaped.size()) {
            current += unescaped[++i];
        } else if (c == '"') {
            quoted = !quoted;
            started = true;
        } else if (c == ' ' && !quoted) {
            if (started)
                arguments << current;
            current.clear();
            started = false;
        } else {
            current += c;
            started = true;
        }
    }
    if (started)
        arguments << current;
    for (QString& argument : arguments)
        argument.replace("%%", "%");
    return arguments;
}

const QString DrivesKey = "HKLM\\Software\\Wine\\Drives";

QStringList ourMounts() {
    QStringList found;
    for (const QString& line : QString::fromUtf8(contentsOf("/proc/self/mountinfo")).split('\n'))
        if (line.contains(" - fuse.orvek-setup "))
            found << line;
    return found;
}
} // namespace

class TestPlayReal : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_basePrefix; // made once, copied for each case
    QString m_medium;
    QString m_home; // the current case's
    QString m_game;

    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char* name :
             {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "WINEDEBUG", "LC_ALL", "LANGUAGE"})
            env.remove(name);
        // The lines compared are the window's Chinese, which a Chinese locale of messages prints.
        env.insert("LC_MESSAGES", "zh_TW.UTF-8");
        env.insert("HOME", m_home);
        env.insert("XDG_DATA_HOME", m_home + "/data");
        env.insert("XDG_CONFIG_HOME", m_home + "/config");
        env.insert("XDG_STATE_HOME", m_home + "/state");
        env.insert("XDG_RUNTIME_DIR", m_home + "/run");
        env.insert("WINEPREFIX", prefix());
        env.insert("WINEDLLOVERRIDES", "mscoree,mshtml=");
        env.insert("WINEDEBUG", "-all");
        env.insert("PATH", QFileInfo(ORVEK_SETUP_PROGRAM).path() + ":/usr/bin:/bin");
        return env;
    }
    QString prefix() const { return m_home + "/prefix"; }

    Run run(const QString& program, const QStringList& arguments,
            const QString& workingDir = QString()) {
        QProcess process;
        process.setProcessEnvironment(environment());
        process.setWorkingDirectory(workingDir.isEmpty() ? m_home : workingDir);
        process.start(program, arguments);
        Run result;
        if (!process.waitForFinished(300000)) {
            process.kill();
            process.waitForFinished();
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

    // A new user: a home of its own, a prefix copied from the one made at the start (or none),
    // and the game installed from image into m_game.
    bool newUser(const QString& name, const QString& image, bool withPrefix) {
        m_home = m_root.filePath(name);
        m_game = m_home + "/Games/Nim 遊戲";
        if (!QDir().mkpath(m_home + "/run") || !QDir().mkpath(m_game))
            return false;
        if (withPrefix && run("cp", {"-a", m_basePrefix, prefix()}).exitCode != 0)
            return false;
        const Run installed = run(ORVEK_SETUP_PROGRAM, {"--install", "--folder=" + m_game, image});
        if (installed.exitCode != 0)
            qWarning("%s", installed.err.constData());
        return installed.exitCode == 0;
    }

    // Starts the game the way the desktop does from the menu entry.
    Run playFromTheMenu() {
        const QDir applications(m_home + "/data/applications");
        const QStringList entries = applications.entryList({"*.desktop"});
        if (entries.size() != 1)
            return {};
        QString exec, path;
        for (const QString& line :
             QString::fromUtf8(contentsOf(applications.filePath(entries[0]))).split('\n')) {
            if (exec.isEmpty() && line.startsWith("Exec="))
                exec = line.mid(5);
            if (path.isEmpty() && line.startsWith("Path="))
                path = line.mid(5);
        }
        const QStringList arguments = execArguments(exec);
        return run(arguments.first(), arguments.mid(1), path);
    }

    QMap<QString, QString> played() {
        QMap<QString, QString> found;
        for (const QString& line :
             QString::fromUtf8(contentsOf(m_game + "/played.txt")).split('\n'))
            if (const qsizetype equals = line.indexOf('='); equals > 0)
                found[line.left(equals)] = line.mid(equals + 1);
        return found;
    }

    // No mount, no drive link into the disc's folder, and (once the server has saved) no drive
    // type left.
    void verifyNothingOfTheDiscStays() {
        QCOMPARE(ourMounts(), QStringList());
        for (char c = 'd'; c <= 'y'; ++c)
            QVERIFY2(!QFileInfo(prefix() + "/dosdevices/" + c + ":").isSymLink(), &c);
        QCOMPARE(run("wineserver", {"-w"}).exitCode, 0);
        const QByteArray registry = contentsOf(prefix() + "/system.reg");
        const qsizetype drives = registry.indexOf("[Software\\\\Wine\\\\Drives]");
        QVERIFY(drives >= 0);
        const QByteArray section = registry.mid(drives, registry.indexOf("\n\n", drives) - drives);
        QVERIFY2(!section.contains("cdrom"), section.constData());
    }

    QString storedFolder() const { return "Z:" + QString(m_game).replace('/', '\\'); }

    // Starts --play with the game held at its start and sends `signal` to --play once the game
    // holds a file of its disc open; *status is --play's exit status then (-1 when the signal
    // ended it).
    void signalPlayWhileTheGameHolds(int signal, int* status) {
        QVERIFY(writeText(m_game + "/hold", "wait"));
        QProcess play;
        play.setProcessEnvironment(environment());
        play.start(ORVEK_SETUP_PROGRAM, {"--play"});
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(m_game + "/started"), 120000);
        QVERIFY(QFileInfo(prefix() + "/dosdevices/d:").isSymLink() && !ourMounts().isEmpty());
        QVERIFY(::kill(pid_t(play.processId()), signal) == 0);
        QVERIFY(play.waitForFinished(60000));
        *status = play.exitStatus() == QProcess::NormalExit ? play.exitCode() : -1;
    }

    // Lets the held game go on to its end, and waits for the prefix's server.
    void releaseTheGame() {
        QVERIFY(QFile::remove(m_game + "/hold"));
        QCOMPARE(run("wineserver", {"-w"}).exitCode, 0);
        QVERIFY(QFileInfo::exists(m_game + "/played.txt"));
    }

    // A --play killed while the game runs leaves its mount (its server gone), the drive link and
    // the drive type; the game goes on to its end.
    void killPlayAndLetTheGameEnd() {
        int status = 0;
        signalPlayWhileTheGameHolds(SIGKILL, &status);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(status, -1);
        releaseTheGame();
        QCOMPARE(ourMounts().size(), 1);
        QVERIFY(QFileInfo(prefix() + "/dosdevices/d:").isSymLink());
        QCOMPARE(run("wine", {"reg", "query", DrivesKey, "/v", "d:"}).exitCode, 0);
    }

private slots:
    void initTestCase() {
        for (const char* tool : {"wine", "wineboot", "wineserver", "x86_64-w64-mingw32-gcc",
                                 "fusermount3", "xorriso"}) {
            if (Find_Program_On_Absolute_Path(tool, qEnvironmentVariable("PATH")).isEmpty())
                QSKIP(qPrintable(QString("%1 is not installed (scripts/packages.txt)").arg(tool)));
        }
        if (::geteuid() != 0)
            QSKIP("a mount namespace of the test's own needs root");
        if (!QFileInfo::exists("/dev/fuse"))
            QSKIP("no /dev/fuse");
        if (::unshare(CLONE_NEWNS) != 0 ||
            ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
            QSKIP(qPrintable(QString("no mount namespace of our own: ") + std::strerror(errno)));
        QVERIFY(m_root.isValid());
        const QDir root(m_root.path());
        m_medium = root.filePath("medium");
        QVERIFY(root.mkpath("medium") && root.mkpath("images/iso") && root.mkpath("images/bin"));
        QVERIFY(writeMedium(m_medium, manifestLists(), smallFileSize));
        QVERIFY(writeScript(m_medium + "/Uninstall.EXE", "exit 0\n"));
        QVERIFY(writeText(root.filePath("standin.c"), StandInGame));
        const Run compiled =
            run("x86_64-w64-mingw32-gcc", {"-o", m_medium + "/VOK.EXE", root.filePath("standin.c")},
                m_root.path());
        QVERIFY2(compiled.exitCode == 0, compiled.err.constData());

        m_home = root.filePath("base");
        QVERIFY(QDir().mkpath(m_home));
        m_basePrefix = prefix();
        const Run booted = run("wineboot", {"-i"});
        QVERIFY2(booted.exitCode == 0, booted.err.constData());
        QCOMPARE(run("wineserver", {"-w"}).exitCode, 0);
        QVERIFY(QFileInfo::exists(m_basePrefix + "/system.reg"));
    }

    void playsWithTheImageAsItsCd_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("iso") << int(ImageKind::JolietRockRidge);
        QTest::newRow("bin and cue") << int(ImageKind::BinMode1);
    }
    void playsWithTheImageAsItsCd() {
        QFETCH(int, kind);
        const QString dir = m_root.filePath("images/" + QString::number(kind));
        QVERIFY(QDir().mkpath(dir));
        QString error;
        const QString image = makeDiscImage(m_medium, dir, ImageKind(kind), &error);
        QVERIFY2(!image.isEmpty(), qPrintable(error));
        QVERIFY(newUser(QTest::currentDataTag(), image, true));

        const Run played = playFromTheMenu();
        QVERIFY2(played.exitCode == 0, played.err.constData());
        const QMap<QString, QString> found = this->played();
        QCOMPARE(found.value("rootdir"), storedFolder());
        QCOMPARE(found.value("cdrom"), QString("D:"));
        QCOMPARE(found.value("label"), DiscImage::open(image)->volume().label);
        QVERIFY(!found.value("label").isEmpty());
        QCOMPARE(contentsOf(m_game + "/cd-1.avi"), contentsOf(m_medium + "/1.AVI"));
        verifyNothingOfTheDiscStays();
    }

    // A --play killed while the game runs leaves its mount (its server gone) and the drive; the
    // next --play clears both and serves the disc again.
    void theNextPlayClearsWhatAKilledOneLeft() {
        QString error;
        const QString image = makeDiscImage(m_medium, m_root.filePath("images/iso"),
                                            ImageKind::JolietRockRidge, &error);
        QVERIFY2(!image.isEmpty(), qPrintable(error));
        QVERIFY(newUser("killed", image, true));
        killPlayAndLetTheGameEnd();
        if (QTest::currentTestFailed())
            return;

        QVERIFY(QFile::remove(m_game + "/played.txt"));
        const Run again = run(ORVEK_SETUP_PROGRAM, {"--play"});
        QVERIFY2(again.exitCode == 0, again.err.constData());
        QCOMPARE(played().value("cdrom"), QString("D:"));
        QCOMPARE(contentsOf(m_game + "/cd-1.avi"), contentsOf(m_medium + "/1.AVI"));
        verifyNothingOfTheDiscStays();
    }

    // A --play stopped by a signal (a logout's SIGTERM) while the game reads its disc takes the
    // disc away at once, mount, drive link and drive type, and ends with 128 + the signal; the
    // game goes on to its end without its disc.
    void aSignalTakesTheDiscAwayAtOnce() {
        QString error;
        const QString image = makeDiscImage(m_medium, m_root.filePath("images/iso"),
                                            ImageKind::JolietRockRidge, &error);
        QVERIFY2(!image.isEmpty(), qPrintable(error));
        QVERIFY(newUser("signalled", image, true));
        int status = 0;
        signalPlayWhileTheGameHolds(SIGTERM, &status);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(status, 128 + SIGTERM);
        QCOMPARE(ourMounts(), QStringList());
        QVERIFY(!QFileInfo(prefix() + "/dosdevices/d:").isSymLink());
        QCOMPARE(run("wine", {"reg", "query", DrivesKey, "/v", "d:"}).exitCode, 1);
        releaseTheGame();
        verifyNothingOfTheDiscStays();
    }

    // A drive type the user gave D: without a link keeps D: the user's: the disc becomes E:, and
    // D:'s value stays as it was.
    void aLetterWithADriveTypeOfItsOwnIsPassedBy() {
        QString error;
        const QString image = makeDiscImage(m_medium, m_root.filePath("images/iso"),
                                            ImageKind::JolietRockRidge, &error);
        QVERIFY2(!image.isEmpty(), qPrintable(error));
        QVERIFY(newUser("typed d", image, true));
        QCOMPARE(
            run("wine", {"reg", "add", DrivesKey, "/v", "d:", "/t", "REG_SZ", "/d", "hd", "/f"})
                .exitCode,
            0);
        const Run played = playFromTheMenu();
        QVERIFY2(played.exitCode == 0, played.err.constData());
        QCOMPARE(this->played().value("cdrom"), QString("E:"));
        QCOMPARE(contentsOf(m_game + "/cd-1.avi"), contentsOf(m_medium + "/1.AVI"));
        verifyNothingOfTheDiscStays();
        QVERIFY(contentsOf(prefix() + "/system.reg").contains("\"d:\"=\"hd\""));
    }

    // A --play killed while the game runs, then a removal: it takes away the mount, the drive
    // link and its type along with the install.
    void aRemovalClearsWhatAKilledPlayLeft() {
        QString error;
        const QString image = makeDiscImage(m_medium, m_root.filePath("images/iso"),
                                            ImageKind::JolietRockRidge, &error);
        QVERIFY2(!image.isEmpty(), qPrintable(error));
        QVERIFY(newUser("killed then removed", image, true));
        killPlayAndLetTheGameEnd();
        if (QTest::currentTestFailed())
            return;
        const Run removed = run(ORVEK_SETUP_PROGRAM, {"--uninstall", "--yes"});
        QVERIFY2(removed.exitCode == 0, removed.err.constData());
        QVERIFY(!QFileInfo::exists(m_game + "/VOK.EXE"));
        QCOMPARE(QDir(m_home + "/data/applications").entryList({"*.desktop"}), QStringList());
        verifyNothingOfTheDiscStays();
    }

    // Every machine here lacks 32-bit Wine: a game whose header says 32-bit is refused in one
    // line, and nothing is mounted.
    void a32BitGameWithout32BitWineIsRefused() {
        QString error;
        const QString image = makeDiscImage(m_medium, m_root.filePath("images/iso"),
                                            ImageKind::JolietRockRidge, &error);
        QVERIFY(newUser("32-bit", image, true));
        QVERIFY(QFile::remove(m_game + "/VOK.EXE"));
        QVERIFY(writePeHeader(m_game + "/VOK.EXE", 0x14c));
        const Run refused = run(ORVEK_SETUP_PROGRAM, {"--play"});
        QCOMPARE(refused.exitCode, 1);
        const QString expected = QFileInfo::exists("/usr/lib/wine/wine")
                                     ? LauncherMessages::cannotRun32Bit("Vok.exe")
                                     : LauncherMessages::missing32BitWine("Vok.exe");
        QCOMPARE(QString::fromLocal8Bit(refused.err), "orvek-setup: " + expected + "\n");
        QCOMPARE(ourMounts(), QStringList());
    }

    // Installed while the prefix did not exist: the record waits in the INI file; --play makes
    // the prefix, saying so, and moves the record where the game reads it.
    void makesThePrefixAndMovesTheRecord() {
        QString error;
        const QString image = makeDiscImage(m_medium, m_root.filePath("images/iso"),
                                            ImageKind::JolietRockRidge, &error);
        QVERIFY(newUser("no prefix", image, false));
        const QString ini = m_home + "/config/orvek-setup/HKEY_LOCAL_MACHINE.ini";
        QVERIFY(QFileInfo::exists(ini));
        QVERIFY(!QFileInfo::exists(prefix() + "/system.reg"));
        const Run played = run(ORVEK_SETUP_PROGRAM, {"--play"});
        QVERIFY2(played.exitCode == 0, played.err.constData());
        QCOMPARE(QString::fromLocal8Bit(played.out), PlayMessages::preparingWine() + "\n");
        QCOMPARE(this->played().value("rootdir"), storedFolder());
        QCOMPARE(this->played().value("cdrom"), QString("D:"));
        QVERIFY(!QFileInfo::exists(ini));
        verifyNothingOfTheDiscStays();
    }

    // The image moved away: one line names it and says how to give it, then the game plays
    // without its disc.
    void aMissingImageIsToldAndTheGamePlaysWithoutIt() {
        const QString dir = m_root.filePath("images/moved");
        QVERIFY(QDir().mkpath(dir));
        QString error;
        const QString image = makeDiscImage(m_medium, dir, ImageKind::JolietRockRidge, &error);
        QVERIFY(newUser("missing image", image, true));
        QVERIFY(QFile::rename(image, image + ".away"));
        const Run played = run(ORVEK_SETUP_PROGRAM, {"--play"});
        QCOMPARE(played.exitCode, 0);
        QVERIFY2(QString::fromLocal8Bit(played.err)
                     .startsWith("orvek-setup: " + PlayMessages::imageMissing(image) + "\n"),
                 played.err.constData());
        QCOMPARE(this->played().value("rootdir"), storedFolder());
        QCOMPARE(this->played().value("cdrom"), QString());

        // Given where it is now, it is served again.
        QVERIFY(QFile::remove(m_game + "/played.txt"));
        const Run given = run(ORVEK_SETUP_PROGRAM, {"--play", image + ".away"});
        QVERIFY2(given.exitCode == 0, given.err.constData());
        QCOMPARE(this->played().value("cdrom"), QString("D:"));
        verifyNothingOfTheDiscStays();
    }

    void cleanupTestCase() {
        for (const QString& home :
             QDir(m_root.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            m_home = m_root.filePath(home);
            if (QFileInfo::exists(prefix()))
                (void)run("wineserver", {"-k"});
        }
    }
};

QTEST_GUILESS_MAIN(TestPlayReal)
#include "test_play_real.moc"
