#include "app/cli/uninstall_command.h"
#include "platform/linux/proc_snapshot.h"
#include "support/file_contents.h"
#include "support/logged_install.h"
#include "support/running_process.h"
#include "system/install_record.h"

#include <QFile>
#include <QtTest>

// `--uninstall --yes` against the real process list: a game of this user that runs keeps
// everything in place; once it has ended the same command removes the install.
class TestUninstallCommand : public QObject {
    Q_OBJECT

private slots:
    void refusesWhileTheGameRuns() {
        LoggedInstall home;
        QVERIFY(home.ready());
        const QString folder = home.path("games/Nimbrell");
        const QString installed = home.install(folder);
        QVERIFY2(installed.isEmpty(), qPrintable(installed));
        // The game as the user would start it: the installed VOK.EXE, here a program that waits.
        const QString game = home.m_dir.path() + "/VOK.EXE";
        QVERIFY(QFile::copy("/bin/sleep", game));
        RunningProcess running;
        running.process.start(game, {"300"});
        QVERIFY(running.process.waitForStarted());
        const QMap<QString, QByteArray> before = treeOf(home.home());
        const ProcSnapshot processes;
        const UninstallServices services{home.registry, home.drives, home.menu, processes,
                                         home.logPath()};

        QCOMPARE(Run_Uninstall_Command(services, nullptr), 1);
        QCOMPARE(treeOf(home.home()), before);
        QCOMPARE(Read_Root_Dir(home.registry), folder);

        running.process.kill();
        QVERIFY(running.process.waitForFinished());
        QCOMPARE(Run_Uninstall_Command(services, nullptr), 0);
        QVERIFY(!QFileInfo::exists(folder));
        QCOMPARE(Read_Root_Dir(home.registry), QString());
    }

    void theSentenceSaysNothingWasRemoved() {
        QCOMPARE(UninstallCommandMessages::gameRunning(),
                 "遊戲正在執行，沒有移除任何東西。請先結束遊戲，再移除一次。");
    }
};

QTEST_MAIN(TestUninstallCommand)
#include "test_uninstall_command.moc"
