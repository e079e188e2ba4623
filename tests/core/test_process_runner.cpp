/*
 * Runs QProcessRunner on small shell scripts written into a temporary folder, and checks the
 * outcome, exit code, message and output it returns. Each such test fills a Request and calls run,
 * which comes back once the program has ended, failed to start or been stopped at its time limit.
 * The tests on stopping also have their scripts write process ids to files, so that they can check
 * afterwards which processes survived. PATH and the current folder belong to the whole test
 * process, so the tests that depend on them set them before the run.
 */
#include "platform/linux/qprocess_runner.h"
#include "support/fake_programs.h"
#include "support/file_contents.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>

namespace {
using Outcome = ProcessRunner::Outcome;

// True when the process named in pidFile has ended (a zombie waiting for its new parent to
// reap it counts as ended).
bool processGone(const QString& pidFile) {
    const QStringList lines = linesOf(pidFile);
    // Without a process id nothing is known yet, so the answer is no and a polling caller keeps
    // waiting instead of passing too early.
    if (lines.isEmpty())
        return false;
    const QStringList stat = linesOf("/proc/" + lines.first() + "/stat");
    // The stat line reads "42 (sleep) Z 1 ...", so the part after ") " begins with the state
    // letter. No line at all means the process has left /proc.
    return stat.isEmpty() || stat.first().section(") ", 1, 1).startsWith('Z');
}
} // namespace

class TestProcessRunner : public QObject {
    Q_OBJECT
private slots:
    void runsWithArgumentsFolderAndEnvironmentAsGiven() {
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("bin") && QDir(dir.path()).mkpath("work dir"));
        QVERIFY(writeScript(dir.path() + "/bin/show",
                            "pwd; echo \"$WINEPREFIX|$WINEDEBUG|$ORVEK_KEPT\"; "
                            "printf '%s\\n' \"$@\"\n"));
        // PATH holds nothing but the script's folder, so the bare name "show" can only be found
        // there. The script itself gets by with shell builtins.
        const EnvironmentOverride path("PATH", QFile::encodeName(dir.path() + "/bin"));
        const EnvironmentOverride kept("ORVEK_KEPT", QByteArray("kept"));
        // The request sets the same variable to -all, and the script must print that: the request
        // wins over the inherited value, while ORVEK_KEPT, which it does not name, is passed on.
        const EnvironmentOverride debug("WINEDEBUG", QByteArray("+all"));
        ProcessRunner::Request request;
        request.program = "show";
        // Text a shell would take apart: it must arrive exactly as given.
        request.arguments = {"a b", "\"quoted\"", "$HOME", "back\\slash", "遊戲", "; rm -rf x", ""};
        request.workingDir = dir.path() + "/work dir";
        request.environment = {{"WINEPREFIX", "/srv/pre fix"}, {"WINEDEBUG", "-all"}};
        const ProcessRunner::Result result = QProcessRunner().run(request);
        QCOMPARE(result.outcome, Outcome::Succeeded);
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.message, "");
        // printf repeats its format for each argument, so the empty last one still prints a line
        // and the output ends in two newlines.
        QCOMPARE(QString::fromUtf8(result.standardOutput),
                 dir.path() + "/work dir\n/srv/pre fix|-all|kept\n"
                              "a b\n\"quoted\"\n$HOME\nback\\slash\n遊戲\n; rm -rf x\n\n");
    }

    void tellsHowTheProgramEnded_data() {
        QTest::addColumn<QByteArray>("body"); // the script "bin/fake"; "-" for none
        QTest::addColumn<QString>("program"); // "@" stands for the temporary folder
        QTest::addColumn<QString>("folder");  // the working folder, below the temporary one
        QTest::addColumn<QString>("searchPath");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("message");
        // The message names the program and its first argument only, then the last line of
        // standard error with its spaces tidied: "last  line " becomes "last line".
        QTest::newRow("exits non-zero")
            << QByteArray("echo first >&2; echo 'last  line ' >&2; exit 3") << "fake"
            << ""
            << "@/bin" << int(Outcome::ExitedWithError) << 3
            << "fake reg 執行失敗（結束代碼 3）：last line";
        QTest::newRow("exits non-zero silently")
            << QByteArray("exit 1") << "fake"
            << ""
            << "@/bin" << int(Outcome::ExitedWithError) << 1 << "fake reg 執行失敗（結束代碼 1）";
        // The shell ends itself by a signal, so there is no exit code to report and -1 is
        // expected, as in the rows where nothing starts.
        QTest::newRow("crashes") << QByteArray("kill -SEGV $$") << "fake"
                                 << ""
                                 << "@/bin" << int(Outcome::Crashed) << -1 << "fake reg 意外中止";
        QTest::newRow("not on PATH")
            << QByteArray("-") << "fake"
            << ""
            << "@/bin" << int(Outcome::NotFound) << -1 << "找不到程式 fake";
        // Both "." and "bin" lead to a runnable fake from the current folder, but relative entries
        // are passed over and the only absolute one is empty.
        QTest::newRow("only in a relative PATH entry")
            << QByteArray("exit 0") << "fake"
            << ""
            << ".:bin:@/empty" << int(Outcome::NotFound) << -1 << "找不到程式 fake";
        QTest::newRow("absolute path to nothing")
            << QByteArray("-") << "@/bin/fake"
            << ""
            << "@/bin" << int(Outcome::NotFound) << -1 << "找不到程式 @/bin/fake";
        // The file exists below the current folder, yet a program given with a relative path is
        // not looked up from there.
        QTest::newRow("relative path")
            << QByteArray("exit 0") << "bin/fake"
            << ""
            << "@/bin" << int(Outcome::NotFound) << -1 << "找不到程式 bin/fake";
        QTest::newRow("absolute path") << QByteArray("exit 0") << "@/bin/fake"
                                       << ""
                                       << "@/bin" << int(Outcome::Succeeded) << 0 << "";
        // The file is there but has no execute permission, which counts as failing to start and
        // not as missing.
        QTest::newRow("not executable")
            << QByteArray("chmod") << "@/bin/fake"
            << ""
            << "@/bin" << int(Outcome::FailedToStart) << -1 << "無法啟動 fake reg";
        QTest::newRow("missing working folder")
            << QByteArray("exit 0") << "fake"
            << "/none"
            << "@/bin" << int(Outcome::FailedToStart) << -1 << "無法啟動 fake reg";
    }
    void tellsHowTheProgramEnded() {
        QFETCH(QByteArray, body);
        QFETCH(QString, program);
        QFETCH(QString, folder);
        QFETCH(QString, searchPath);
        QFETCH(int, outcome);
        QFETCH(int, exitCode);
        QFETCH(QString, message);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("bin") && QDir(dir.path()).mkpath("empty"));
        // "chmod" is a marker, not a script: it asks for a plain text file in place of a script.
        // With "-" no file is written in bin at all.
        if (body == "chmod")
            QVERIFY(writeText(dir.path() + "/bin/fake", "#!/bin/sh\n"));
        else if (body != "-")
            QVERIFY(writeScript(dir.path() + "/bin/fake", body + "\n"));
        // Another fake in the working folder, reachable only through relative entries.
        QVERIFY(writeScript(dir.path() + "/fake", "exit 0\n"));
        const EnvironmentOverride path("PATH",
                                       QFile::encodeName(searchPath.replace('@', dir.path())));
        const QString oldFolder = QDir::currentPath();
        // The current folder has to be the temporary one, or the rows with relative paths would
        // fail to find a program for the wrong reason.
        QVERIFY(QDir::setCurrent(dir.path()));
        ProcessRunner::Request request;
        request.program = program.replace('@', dir.path());
        request.arguments = {"reg", "import"};
        request.workingDir = dir.path() + folder;
        const ProcessRunner::Result result = QProcessRunner().run(request);
        // Put back before the comparisons, because a failing QCOMPARE leaves the function at once
        // and later tests would start in the wrong folder.
        QVERIFY(QDir::setCurrent(oldFolder));
        QCOMPARE(int(result.outcome), outcome);
        QCOMPARE(result.exitCode, exitCode);
        QCOMPARE(result.message, message.replace('@', dir.path()));
        QCOMPARE(result.succeeded(), outcome == int(Outcome::Succeeded));
    }

    // A wine that never returns: killed at the limit, with what it started in its group.
    void killsAProgramThatOverrunsItsLimit() {
        QTemporaryDir dir;
        // The shell waits for its background sleep, so two processes are alive at the limit, and
        // each has its id on file to be checked.
        QVERIFY(writeScript(dir.path() + "/hang",
                            "echo started\nsleep 600 & echo $! > child.pid\necho $$ > self.pid\n"
                            "wait\n"));
        ProcessRunner::Request request;
        request.program = dir.path() + "/hang";
        request.arguments = {"reg"};
        request.workingDir = dir.path();
        request.timeLimitMs = 1500;
        const ProcessRunner::Result result = QProcessRunner().run(request);
        QCOMPARE(result.outcome, Outcome::TimedOut);
        // The limit of 1500 ms is told in whole seconds, as 2 and not cut down to 1.
        QCOMPARE(result.message, "hang reg 在 2 秒內沒有結束，已強制停止");
        // What the program printed before it was killed is still handed back.
        QCOMPARE(result.standardOutput, "started\n");
        QTRY_VERIFY(processGone(dir.path() + "/self.pid"));
        QTRY_VERIFY(processGone(dir.path() + "/child.pid"));
    }

    // A daemon that left the group (as wineserver does) is not the runner's to kill.
    void leavesADaemonThatLeftTheGroup() {
        QTemporaryDir dir;
        // setsid moves the first sleep into a session and group of its own, and the redirections
        // keep it from holding the runner's pipes open. The second sleep keeps the script running
        // until the limit.
        QVERIFY(writeScript(dir.path() + "/starter",
                            "setsid sleep 600 > /dev/null 2>&1 < /dev/null & echo $! > daemon.pid\n"
                            "sleep 600\n"));
        ProcessRunner::Request request;
        request.program = dir.path() + "/starter";
        request.workingDir = dir.path();
        request.timeLimitMs = 1500;
        QCOMPARE(QProcessRunner().run(request).outcome, Outcome::TimedOut);
        const QStringList daemon = linesOf(dir.path() + "/daemon.pid");
        QVERIFY(!daemon.isEmpty());
        const pid_t pid = pid_t(daemon.first().toInt());
        // Signal 0 only asks whether the process exists. The real kill after it keeps the sleep
        // from outliving the test.
        QCOMPARE(::kill(pid, 0), 0);
        QCOMPARE(::kill(pid, SIGKILL), 0);
    }

    // The caller's thread goes on with what is posted to it (a window's repaint, the window
    // manager's ping) while the program runs, but no timer of its fires before the end.
    void callerHandlesPostedEventsButNoTimersMeanwhile() {
        QTemporaryDir dir;
        // The loop ends only when the posted call below creates "answered", so a runner that left
        // posted events alone would hit the limit. The million bytes that follow are more than a
        // pipe normally holds, so output must be read while the program runs.
        QVERIFY(writeScript(dir.path() + "/waiter", "while [ ! -e answered ]; do sleep 0.05; done\n"
                                                    "head -c 1000000 /dev/zero | tr '\\0' x\n"));
        int timersFired = 0;
        QTimer timer;
        timer.setSingleShot(true);
        connect(&timer, &QTimer::timeout, [&] { ++timersFired; });
        // Due at once, so the timer would fire during the run if timers were let through.
        timer.start(0);
        // Queued, so the file is not written here but when this thread next handles its events,
        // inside run.
        QMetaObject::invokeMethod(
            this, [&] { QVERIFY(writeText(dir.path() + "/answered", "")); }, Qt::QueuedConnection);
        ProcessRunner::Request request;
        request.program = dir.path() + "/waiter";
        request.workingDir = dir.path();
        request.timeLimitMs = 20000;
        const ProcessRunner::Result result = QProcessRunner().run(request);
        QCOMPARE(result.outcome, Outcome::Succeeded);
        QCOMPARE(result.standardOutput, QByteArray(1000000, 'x'));
        QCOMPARE(timersFired, 0);
        // Waiting here runs the event loop again, so the held-back timer fires now; being
        // single-shot, it fires once.
        QTRY_COMPARE(timersFired, 1);
    }

    void messagesNameTheProgram() {
        QCOMPARE(ProcessMessages::notFound("wine"), "找不到程式 wine");
        QCOMPARE(ProcessMessages::failedToStart("wine reg"), "無法啟動 wine reg");
        QCOMPARE(ProcessMessages::timedOut("wine reg", 60),
                 "wine reg 在 60 秒內沒有結束，已強制停止");
        QCOMPARE(ProcessMessages::crashed("wine reg"), "wine reg 意外中止");
        // With no error text the colon after the bracket is dropped too.
        QCOMPARE(ProcessMessages::exitedWithError("wine reg", 1, ""),
                 "wine reg 執行失敗（結束代碼 1）");
        QCOMPARE(ProcessMessages::exitedWithError("wine reg", 2, "bad"),
                 "wine reg 執行失敗（結束代碼 2）：bad");
    }
};

QTEST_GUILESS_MAIN(TestProcessRunner)
#include "test_process_runner.moc"
