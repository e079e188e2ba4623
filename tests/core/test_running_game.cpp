#include "support/service_doubles.h"
#include "system/running_game.h"

#include <QtTest>

// The one check behind the window's quit and the commands' refusal: the names it lists are the
// ones the window keeps, and the game is found among them whatever its path.
class TestRunningGame : public QObject {
    Q_OBJECT
private slots:
    void checksTheSnapshot_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<bool>("gameRuns");
        QTest::newRow("nothing runs") << QStringList{} << QStringList{} << false;
        QTest::newRow("other programs only")
            << QStringList{"/usr/bin/zsh", "/bin/Bash"} << QStringList{"Bash", "zsh"} << false;
        QTest::newRow("the game under Wine")
            << QStringList{"/usr/bin/wine", "C:\\Nimbrell\\VOK.EXE"}
            << QStringList{"VOK.EXE", "wine"} << true;
        QTest::newRow("the game in another letter case")
            << QStringList{"/home/u/game/Vok.exe"} << QStringList{"Vok.exe"} << true;
    }
    void checksTheSnapshot() {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, names);
        QFETCH(bool, gameRuns);
        FixedProcessSnapshot snapshot;
        snapshot.paths = paths;

        const RunningProcesses running = Check_Running_Game(snapshot);

        QCOMPARE(running.names, names);
        QCOMPARE(running.gameRuns, gameRuns);
    }
};

QTEST_GUILESS_MAIN(TestRunningGame)
#include "test_running_game.moc"
