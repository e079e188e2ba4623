#include "platform/linux/proc_snapshot.h"
#include "platform/proc_list.h"
#include "support/file_contents.h"
#include "support/running_process.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <unistd.h>

namespace {
// The status line of a process whose real user is `real` and effective user `effective`.
QByteArray uidLine(uint real, uint effective) {
    return QString("Name:\tsleep\nUid:\t%1\t%2\t%2\t%2\nGid:\t0\t0\t0\t0\n")
        .arg(real)
        .arg(effective)
        .toUtf8();
}

} // namespace

class TestProcSnapshot : public QObject {
    Q_OBJECT
private slots:
    void seesARunningGameUntilItEnds() {
        QTemporaryDir dir;
        const QString game = dir.path() + "/VOK.EXE";
        QVERIFY(QFile::copy("/bin/sleep", game));
        RunningProcess running;
        running.process.start(game, {"300"});
        QVERIFY(running.process.waitForStarted());

        const QStringList paths = ProcSnapshot().executablePaths();
        QVERIFY(paths.contains(game));
        QVERIFY(Contains_Game_Process(Build_Process_List(paths)));

        running.process.kill();
        QVERIFY(running.process.waitForFinished());
        QVERIFY(!ProcSnapshot().executablePaths().contains(game));
    }

    // Wine puts the Windows path of the program into the first argument.
    void seesAWindowsStyleFirstArgument() {
        const QString windowsPath = "C:\\Nimbrell\\Vok.exe";
        RunningProcess running;
        running.process.start("/bin/bash", {"-c", "exec -a 'C:\\Nimbrell\\Vok.exe' sleep 300"});
        QVERIFY(running.process.waitForStarted());
        QTRY_VERIFY(ProcSnapshot().executablePaths().contains(windowsPath));
        QVERIFY(Build_Process_List(ProcSnapshot().executablePaths()).contains("Vok.exe"));
        QVERIFY(Contains_Game_Process(Build_Process_List(ProcSnapshot().executablePaths())));
    }

    // Anyone could otherwise end every user's installer by naming a process after the game.
    void leavesOutAnotherUsersProcess() {
        if (::getuid() != 0)
            QSKIP("starting a process as another user needs root");
        RunningProcess running;
        // setpriv runs the program in its own place, so the process started is the one killed.
        running.process.start("setpriv", {"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                                          "bash", "-c", "exec -a notes:vok.exe sleep 30"});
        QVERIFY(running.process.waitForStarted());
        QTRY_VERIFY(contentsOf(QString("/proc/%1/cmdline").arg(running.process.processId()))
                        .startsWith(QByteArray("notes:vok.exe\0")));

        const QStringList paths = ProcSnapshot().executablePaths();
        QVERIFY(!paths.contains("notes:vok.exe"));
        QVERIFY(!Contains_Game_Process(Build_Process_List(paths)));
    }

    void skipsWhatCannotBeRead() {
        QTemporaryDir root;
        QDir proc(root.path());
        const QByteArray mine = uidLine(::getuid(), ::getuid());
        const auto process = [&](const QString& id, const QByteArray& cmdline,
                                 const QByteArray& status) {
            const QString folder = root.path() + '/' + id;
            return proc.mkdir(id) && writeText(folder + "/status", status) &&
                   writeText(folder + "/cmdline", cmdline);
        };
        QVERIFY(process("1", QByteArray("/sbin/init\0splash\0", 18), mine));
        QVERIFY(process("2", "", mine));                // kernel thread
        QVERIFY(proc.mkdir("3"));                       // vanished: nothing left
        QVERIFY(process("4", "sshd: me [priv]", mine)); // rewritten, no terminating zero
        QVERIFY(proc.mkpath("5/cmdline") && writeText(root.path() + "/5/status", mine));
        QVERIFY(process("10", QByteArray("C:\\Nimbrell\\VOK.EXE\0-x\0", 23), mine));
        QVERIFY(process("123", QByteArray("\0second\0", 8), mine)); // empty first argument
        QVERIFY(process("self", "/not/a/process", mine));
        QVERIFY(process("1a", "/not/a/process", mine));
        QVERIFY(writeText(root.path() + "/7", "/a/plain/file"));
        // Another user's processes, whatever their effective user, and unreadable owners.
        QVERIFY(process("20", "C:\\Other\\VOK.EXE", uidLine(::getuid() + 1, ::getuid())));
        QVERIFY(process("21", "notes:vok.exe", uidLine(::getuid() + 1, ::getuid() + 1)));
        QVERIFY(process("22", "/no/status", ""));
        QVERIFY(process("23", "/bad/uid", "Uid:\tnobody\n"));
        QVERIFY(process("24", "/no/status/file", mine) &&
                QFile::remove(root.path() + "/24/status"));
        // Started by this user, running as another (a set-user-id program): still this user's.
        QVERIFY(process("25", "/usr/bin/passwd", uidLine(::getuid(), ::getuid() + 1)));

        QCOMPARE(ProcSnapshot(root.path()).executablePaths(),
                 (QStringList{"/sbin/init", "sshd: me [priv]", "C:\\Nimbrell\\VOK.EXE",
                              "/usr/bin/passwd"}));
    }

    void missingProcRootGivesNothing() {
        QTemporaryDir root;
        QCOMPARE(ProcSnapshot(root.path() + "/none").executablePaths(), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TestProcSnapshot)
#include "test_proc_snapshot.moc"
