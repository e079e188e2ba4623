/*
 * Runs ShellLauncher against real processes: the cases fill a temporary folder with small scripts,
 * ask the launcher to open one, and look at the files those scripts leave or at the message that
 * comes back. A program is matched in its folder ignoring letter case, then runs directly or is
 * handed to a fake `wine` found through PATH, which the Wine cases replace. A started program runs
 * on its own, so its marker files are polled for, and the temporary folder has to outlive that
 * wait. A refusal comes back from open itself and is compared at once.
 */
#include "platform/linux/qprocess_runner.h"
#include "platform/linux/shell_launcher.h"
#include "support/fake_programs.h"
#include "support/file_contents.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// A launcher over the real runner whose Wine has no 32-bit loader unless one is given.
struct Launch {
    // The launcher is constructed from the runner and the prefix, and members are initialised in
    // declaration order, so both must stay above it.
    QProcessRunner runner;
    // The blank is deliberate test data: the prefix has to arrive in WINEPREFIX unsplit, as a
    // single line of what RecordingWine writes.
    QString prefix = "/srv/wine prefix";
    ShellLauncher launcher;
    // The cases that keep the empty default open files without a PE header, so the lack of a
    // 32-bit loader does not stand in their way.
    explicit Launch(const QStringList& wine32Loaders = {})
        : launcher(prefix, runner, wine32Loaders) {}
    // A null error is allowed for callers that want no message; after a successful start the text
    // is expected to be empty.
    bool open(const QString& program, const QString& folder, QString* error) {
        return launcher.open(program, folder, error);
    }
};

// A fake `wine` that writes its working folder, WINEPREFIX and arguments to "wine-called".
const QByteArray RecordingWine =
    "{ pwd; echo \"$WINEPREFIX\"; printf '%s\\n' \"$@\"; } > wine-called\n";
} // namespace

// Each QVERIFY or QCOMPARE that fails returns from the test function at once, so anything that
// must be undone is either tied to a local object or undone before the next check.
class TestShellLauncher : public QObject {
    Q_OBJECT
private slots:
    // The file is run.sh and the request is RUN.SH. The script writes its own working folder to a
    // relative path, so finding the marker in the folder, with that folder's path in it, shows
    // that the program was started there.
    void startsANativeProgramFoundIgnoringCase() {
        QTemporaryDir dir;
        QVERIFY(writeScript(dir.path() + "/run.sh", "pwd > marker\n"));
        QString error;
        // The Launch is a temporary that is gone at the end of this statement, so the started
        // script has to carry on without its launcher.
        QVERIFY(Launch().open("RUN.SH", dir.path(), &error));
        QCOMPARE(error, "");
        QTRY_COMPARE(linesOf(dir.path() + "/marker"), QStringList{dir.path()});
    }

    // Needs a file system that tells letter cases apart, since both spellings lie side by side.
    // Asked for RUN.SH, the launcher must pass over run.sh, and the marker then reads "upper".
    void exactSpellingWinsOverOthers() {
        QTemporaryDir dir;
        QVERIFY(writeScript(dir.path() + "/run.sh", "echo lower > marker\n"));
        QVERIFY(writeScript(dir.path() + "/RUN.SH", "echo upper > marker\n"));
        QVERIFY(Launch().open("RUN.SH", dir.path(), nullptr));
        QTRY_COMPARE(linesOf(dir.path() + "/marker"), QStringList{"upper"});
    }

    void startsAWindowsProgramThroughWine() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("bin") && QDir(dir.path()).mkdir("game"));
        QVERIFY(writeScript(dir.path() + "/bin/wine", RecordingWine));
        // An empty script is enough here: without any PE header the file still goes to wine rather
        // than being run itself.
        QVERIFY(writeScript(dir.path() + "/game/vok.exe", ""));
        const EnvironmentOverride path("PATH", QFile::encodeName(dir.path() + "/bin"));
        Launch launch;
        QVERIFY(launch.open("Vok.exe", dir.path() + "/game", nullptr));
        // Three lines are expected: the working folder, the prefix and one argument. That argument
        // is the full path as spelled on disk, vok.exe, although Vok.exe was asked for.
        QTRY_COMPARE(
            linesOf(dir.path() + "/game/wine-called"),
            (QStringList{dir.path() + "/game", launch.prefix, dir.path() + "/game/vok.exe"}));
    }

    // A wine that ends with status 1 at once met its prefix's server as the server ended: the
    // program is started once more. Any other status, or a status 1 after the program ran a
    // while, is the program's own answer and is left alone.
    void startsWineOnceMoreWhenItLostItsServer_data() {
        // A shell fragment put into the fake wine, which only its first run executes.
        QTest::addColumn<QByteArray>("firstRun");
        QTest::addColumn<int>("runs");
        QTest::newRow("status 1 at once") << QByteArray("exit 1") << 2;
        QTest::newRow("status 2 at once") << QByteArray("exit 2") << 1;
        QTest::newRow("status 0") << QByteArray("exit 0") << 1;
        // sleep is called by its absolute path because PATH holds only the fake programs. Its 10
        // seconds fit into the 11 second wait below, so the late status 1 has come before the runs
        // are counted.
        QTest::newRow("status 1 after a while") << QByteArray("/bin/sleep 10; exit 1") << 1;
    }
    void startsWineOnceMoreWhenItLostItsServer() {
        QFETCH(QByteArray, firstRun);
        QFETCH(int, runs);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("bin") && QDir(dir.path()).mkdir("game"));
        // Each run appends its arguments; the first then behaves as the row says, later ones
        // end well and write "done". Shell built-ins only: PATH holds nothing else.
        const QByteArray wine = "printf '%s\\n' \"$*\" >> runs\n"
                                "n=0; while read -r _; do n=$((n + 1)); done < runs\n"
                                "if [ \"$n\" -eq 1 ]; then " +
                                firstRun + "; fi\n: > done\n";
        // The file "runs" gets one line per start, and n is the number of its lines. With n at 1
        // the row's fragment exits before the last command, so in these rows "done" can come only
        // from a second run.
        QVERIFY(writeScript(dir.path() + "/bin/wine", wine));
        // Writes its arguments to the working folder, so "waited" appears there only if the
        // launcher called wineserver.
        QVERIFY(writeScript(dir.path() + "/bin/wineserver", "printf '%s\\n' \"$*\" >> waited\n"));
        QVERIFY(writeScript(dir.path() + "/game/vok.exe", ""));
        const EnvironmentOverride path("PATH", QFile::encodeName(dir.path() + "/bin"));
        QVERIFY(Launch().open("Vok.exe", dir.path() + "/game", nullptr));
        // A row with two runs waits for the end of the second. A row with one run has no such
        // sign, so it waits for the first line in "runs" and then allows time for an unwanted
        // second start.
        if (runs == 2)
            QTRY_VERIFY(QFile::exists(dir.path() + "/game/done"));
        else
            QTRY_VERIFY_WITH_TIMEOUT(linesOf(dir.path() + "/game/runs").size() == 1, 5000);
        // Time for a second run that must not come.
        QTest::qWait(firstRun.contains("sleep") ? 11000 : 500);
        const QString game = dir.path() + "/game/vok.exe";
        // The list holds the same path `runs` times, so for 2 the second start must pass the same
        // single argument as the first.
        QCOMPARE(linesOf(dir.path() + "/game/runs"), QStringList(runs, game));
        // The second start comes only after the dying server was waited for.
        QCOMPARE(linesOf(dir.path() + "/game/waited"),
                 runs == 2 ? QStringList{"-w"} : QStringList());
    }

    // The working folder is the medium: a `wine` there must never run in place of the system's.
    void wineIsLookedUpInAbsolutePathEntriesOnly_data() {
        QTest::addColumn<QString>("path"); // "@" stands for the temporary folder
        QTest::addColumn<bool>("systemWineRuns");
        // With the working folder set to game, the dot names the folder that holds the other wine.
        // It has to be skipped and the search must go on to bin.
        QTest::newRow("dot first, system wine after") << ".:@/bin" << true;
        QTest::newRow("relative folder first") << "game:@/bin" << true;
        // An empty PATH entry traditionally means the current folder, so it has to be skipped just
        // like a dot.
        QTest::newRow("empty entry first") << ":@/bin" << true;
        // No absolute entry is left, so the answer is the missing Wine message even though a file
        // called wine lies in the working folder.
        QTest::newRow("only the dot") << "." << false;
    }
    void wineIsLookedUpInAbsolutePathEntriesOnly() {
        QFETCH(QString, path);
        QFETCH(bool, systemWineRuns);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("bin") && QDir(dir.path()).mkdir("game"));
        QVERIFY(writeScript(dir.path() + "/bin/wine", RecordingWine));
        QVERIFY(writeScript(dir.path() + "/game/wine", "touch medium-wine-ran\n"));
        QVERIFY(writeScript(dir.path() + "/game/vok.exe", ""));
        // The working folder belongs to the whole process. It is put back right after open, before
        // the comparisons, because a failed one would leave the function with the process still
        // inside a folder about to be deleted.
        const QString oldFolder = QDir::currentPath();
        QVERIFY(QDir::setCurrent(dir.path() + "/game"));
        const EnvironmentOverride searchPath("PATH",
                                             QFile::encodeName(path.replace('@', dir.path())));
        QString error;
        const bool started = Launch().open("Vok.exe", dir.path() + "/game", &error);
        QVERIFY(QDir::setCurrent(oldFolder));
        QCOMPARE(started, systemWineRuns);
        // Only the wine in bin writes wine-called, so the file also tells which of the two was
        // started.
        if (systemWineRuns)
            QTRY_VERIFY(QFile::exists(dir.path() + "/game/wine-called"));
        else
            QCOMPARE(error, LauncherMessages::missingWine("Vok.exe"));
        QVERIFY(!QFile::exists(dir.path() + "/game/medium-wine-ran"));
    }

    void checksWineCanRunTheProgram_data() {
        QTest::addColumn<int>("machine");      // 0: not a PE program
        QTest::addColumn<QString>("loader");   // the 32-bit loader found: none, runs, broken
        QTest::addColumn<QString>("expected"); // "started" or the message kind
        // The loader matters for a 32-bit program only: the two rows further down with no loader
        // and another kind of file still start.
        QTest::newRow("32-bit program, no wine32") << 0x14c << "none"
                                                   << "missing32";
        QTest::newRow("32-bit program, loader cannot run") << 0x14c << "broken"
                                                           << "cannot32";
        QTest::newRow("32-bit program, wine32 works") << 0x14c << "runs"
                                                      << "started";
        QTest::newRow("64-bit program, no wine32") << 0x8664 << "none"
                                                   << "started";
        QTest::newRow("no PE program, no wine32") << 0 << "none"
                                                  << "started";
    }
    void checksWineCanRunTheProgram() {
        QFETCH(int, machine);
        QFETCH(QString, loader);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkdir("bin") && QDir(dir.path()).mkdir("game"));
        QVERIFY(writeScript(dir.path() + "/bin/wine", RecordingWine));
        const QString game = dir.path() + "/game/VOK.EXE";
        // Machine 0 takes the script branch and gives a file with no PE header; any other value is
        // written into a header.
        QVERIFY(machine ? writePeHeader(game, quint16(machine)) : writeScript(game, ""));
        // The launcher is given this path in every row. For "none" nothing is written there, so
        // the path leads to no file.
        const QString loaderPath = dir.path() + "/wine32-loader";
        if (loader == "runs")
            QVERIFY(writeScript(loaderPath, "echo wine-8.0\n"));
        if (loader == "broken")
            QVERIFY(writeUnrunnableElf32(loaderPath));
        const EnvironmentOverride path("PATH", QFile::encodeName(dir.path() + "/bin"));

        QString error;
        const bool started = Launch({loaderPath}).open("Vok.exe", dir.path() + "/game", &error);
        QCOMPARE(started, expected == "started");
        if (expected == "started")
            QTRY_VERIFY(QFile::exists(dir.path() + "/game/wine-called"));
        else if (expected == "missing32")
            QCOMPARE(error, LauncherMessages::missing32BitWine("Vok.exe"));
        else
            QCOMPARE(error, LauncherMessages::cannotRun32Bit("Vok.exe"));
        // A refusal has to come before wine is started, not after it has failed.
        if (!started)
            QVERIFY(!QFile::exists(dir.path() + "/game/wine-called"));
    }

    void reportsWhatCannotStart_data() {
        QTest::addColumn<QString>("program");
        // Appended to the temporary path as it stands, hence the leading slash; an empty text
        // means the temporary folder itself.
        QTest::addColumn<QString>("folder"); // below the temporary folder
        QTest::addColumn<QString>("expected");
        QTest::newRow("missing folder") << "run.sh"
                                        << "/none"
                                        << "folder";
        QTest::newRow("missing file") << "Vok.exe"
                                      << ""
                                      << "program";
        // sub exists but is a folder, and a matching name alone does not make it a program.
        QTest::newRow("folder with the name") << "sub"
                                              << ""
                                              << "program";
        // run.sh does exist one level up, and sub/run.sh in the next row exists as well. Both are
        // refused because the program has to be a plain name in the given folder, not a path.
        QTest::newRow("path outside the folder") << "../run.sh"
                                                 << "/sub"
                                                 << "program";
        QTest::newRow("path below the folder") << "sub/run.sh"
                                               << ""
                                               << "program";
        QTest::newRow("empty name") << ""
                                    << ""
                                    << "program";
        // Found as readme.txt in spite of the letter case, but written without the right to
        // execute, so the failure comes at the start and not at the search.
        QTest::newRow("not executable") << "README.TXT"
                                        << ""
                                        << "start";
        QTest::newRow("windows program without wine") << "SETUP.EXE"
                                                      << ""
                                                      << "wine";
    }
    void reportsWhatCannotStart() {
        QFETCH(QString, program);
        QFETCH(QString, folder);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("sub/bin") && QDir(dir.path()).mkpath("empty"));
        QVERIFY(writeScript(dir.path() + "/run.sh", "touch started\n"));
        QVERIFY(writeScript(dir.path() + "/sub/run.sh", "touch started\n"));
        QVERIFY(writeScript(dir.path() + "/Setup.exe", ""));
        QVERIFY(writeText(dir.path() + "/readme.txt", "text"));
        // An existing but empty folder as PATH keeps a Wine installed on the test machine from
        // being found.
        const EnvironmentOverride path("PATH", QFile::encodeName(dir.path() + "/empty"));

        const QString workingDir = dir.path() + folder;
        QString error;
        QVERIFY(!Launch().open(program, workingDir, &error));
        // The messages differ in the name they carry: a failed start names the full path found on
        // disk, while a missing program or missing Wine repeats the name as it was asked for.
        if (expected == "folder")
            QCOMPARE(error, LauncherMessages::missingFolder(workingDir));
        else if (expected == "program")
            QCOMPARE(error, LauncherMessages::missingProgram(program, workingDir));
        else if (expected == "start")
            QCOMPARE(error, LauncherMessages::startFailed(dir.path() + "/readme.txt"));
        else
            QCOMPARE(error, LauncherMessages::missingWine(program));
        // The same refusal must work when the caller takes no message.
        QVERIFY(!Launch().open(program, workingDir, nullptr));
    }

    // The other tests build their expected text with these same functions and would not notice a
    // changed wording, so the texts are spelled out here.
    void messagesNameTheProblem() {
        QCOMPARE(LauncherMessages::missingWine("Vok.exe"),
                 "找不到 Wine，無法執行 Windows 程式 Vok.exe，請先安裝 Debian 套件 wine"
                 "（以 root 執行 apt-get install wine）");
        QCOMPARE(LauncherMessages::missing32BitWine("Vok.exe"),
                 "Vok.exe 是 32 位元的 Windows 程式，但這台電腦的 Wine 沒有 32 位元的部分"
                 "（wine32），請以 root 執行 dpkg --add-architecture i386、apt-get update 與 "
                 "apt-get install wine32:i386");
        // Unlike the message before it, this one is for a loader that is there but cannot run, so
        // it also points to the kernel and to libraries.
        QCOMPARE(LauncherMessages::cannotRun32Bit("Vok.exe"),
                 "Vok.exe 是 32 位元的 Windows 程式，但這台電腦無法執行 32 位元程式"
                 "（系統核心不支援，或缺少 wine32 所需的程式庫），請確認核心支援 32 位元程式，"
                 "並以 root 執行 dpkg --add-architecture i386 與 apt-get install wine32:i386");
        QCOMPARE(LauncherMessages::missingProgram("Vok.exe", "/games"),
                 "在資料夾 /games 中找不到程式 Vok.exe");
        QCOMPARE(LauncherMessages::missingFolder("Directx"), "找不到資料夾 Directx，無法啟動程式");
        QCOMPARE(LauncherMessages::startFailed("/g/x"), "無法啟動程式 /g/x");
    }
};

// No window is opened, so an application object without a GUI is enough.
QTEST_GUILESS_MAIN(TestShellLauncher)
#include "test_shell_launcher.moc"
