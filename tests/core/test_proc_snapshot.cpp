#include "platform/linux/proc_snapshot.h"
#include "platform/proc_list.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

// Ends the process when the test leaves, whatever way it leaves.
struct RunningProcess {
    QProcess process;
    ~RunningProcess() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
};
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

    void skipsWhatCannotBeRead() {
        QTemporaryDir root;
        QDir proc(root.path());
        const auto process = [&](const QString& id, const QByteArray& cmdline) {
            return proc.mkdir(id) && writeFile(root.path() + '/' + id + "/cmdline", cmdline);
        };
        QVERIFY(process("1", QByteArray("/sbin/init\0splash\0", 18)));
        QVERIFY(process("2", ""));                // kernel thread
        QVERIFY(proc.mkdir("3"));                 // vanished: no cmdline left
        QVERIFY(process("4", "sshd: me [priv]")); // rewritten, no terminating zero
        QVERIFY(proc.mkpath("5/cmdline"));        // unreadable as a file
        QVERIFY(process("10", QByteArray("C:\\Nimbrell\\VOK.EXE\0-x\0", 23)));
        QVERIFY(process("123", QByteArray("\0second\0", 8))); // empty first argument
        QVERIFY(process("self", "/not/a/process"));
        QVERIFY(process("1a", "/not/a/process"));
        QVERIFY(writeFile(root.path() + "/7", "/a/plain/file"));

        QCOMPARE(ProcSnapshot(root.path()).executablePaths(),
                 (QStringList{"/sbin/init", "sshd: me [priv]", "C:\\Nimbrell\\VOK.EXE"}));
    }

    void missingProcRootGivesNothing() {
        QTemporaryDir root;
        QCOMPARE(ProcSnapshot(root.path() + "/none").executablePaths(), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TestProcSnapshot)
#include "test_proc_snapshot.moc"
