#include "support/disc_images.h"
#include "support/install_medium.h"
#include "support/play_doubles.h"
#include "support/service_doubles.h"
#include "support/test_support.h"
#include "system/game_start.h"
#include "system/play_disc.h"
#include "system/play_game.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Play_Game over doubles, for a game installed in a folder of its own.
struct PlayFixture {
    QTemporaryDir root;
    FixedProcessSnapshot processes;
    MemoryRegistry registry;
    FakeGameHost host;
    FakeTreeMount mounts;
    RecordingErrorBox errors;
    RecordingPlayView view;

    QString gameFolder() const { return root.filePath("game"); }
    QString discFolder() const { return root.filePath("run/orvek-setup/disc"); }

    PlayFixture() {
        QDir().mkpath(gameFolder());
        registry.values["Software/Nimbrell/Vok/RootDir"] = {gameFolder(), true};
    }

    int play(const QString& medium = QString()) {
        const DriveMap drives(root.filePath("prefix"));
        const PlayServices services{
            processes,   registry, drives, host,
            mounts,      errors,   view,   root.filePath("state/install-log.json"),
            discFolder()};
        return Play_Game(services, medium);
    }

    // An image of a small medium, as a user names it.
    QString image() {
        const QString medium = root.filePath("medium");
        QString error;
        if (!QDir().mkpath(medium) || !writeMedium(medium, manifestLists(), smallFileSize))
            return {};
        return makeDiscImage(medium, root.path(), ImageKind::JolietRockRidge, &error);
    }
};
} // namespace

class TestPlayGame : public QObject {
    Q_OBJECT
private slots:
    void refusesBeforeStarting_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<QString>("message");
        QTest::newRow("game runs") << "running" << PlayMessages::alreadyRunning();
        QTest::newRow("nothing installed") << "none" << PlayMessages::notInstalled();
        QTest::newRow("a drive letter with no mapping")
            << "unmapped" << GameStartMessages::noInstallFolder("Q:\\Games");
        QTest::newRow("the host cannot run it") << "obstacle"
                                                << "Vok.exe 是 32 位元的 Windows 程式";
    }
    void refusesBeforeStarting() {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        PlayFixture f;
        if (situation == "running")
            f.processes.paths = {"C:\\Nimbrell\\VOK.EXE"};
        if (situation == "none")
            f.registry.values.clear();
        if (situation == "unmapped")
            f.registry.values["Software/Nimbrell/Vok/RootDir"] = {"Q:\\Games", true};
        if (situation == "obstacle")
            f.host.obstacles[f.gameFolder()] = message;
        QCOMPARE(f.play(), 1);
        QCOMPARE(f.errors.shown, QStringList{message});
        QVERIFY(!f.host.calls.join('\n').contains("run "));
        QVERIFY(!f.mounts.calls.join('\n').contains("mount "));
    }

    // Leftovers go first, the game's checks next; then the prefix is made in view.
    void makesAMissingPrefixInView() {
        PlayFixture f;
        f.host.prefix = false;
        f.mounts.leftovers = {"/run/user/1000/orvek-setup/disc"};
        QCOMPARE(f.play(), 0);
        QCOMPARE(f.errors.shown, QStringList());
        QCOMPARE(f.view.shownStates, (QList<bool>{true, false}));
        QCOMPARE(f.host.calls,
                 (QStringList{"detachTo /run/user/1000/orvek-setup/disc," + f.discFolder(),
                              "runObstacle", "makePrefix", "run " + f.gameFolder()}));
    }

    void aPrefixThatCannotBeMadeStartsNothing() {
        PlayFixture f;
        f.host.prefix = false;
        f.host.prefixFailure = "無法建立 Wine 的設定資料夾";
        QCOMPARE(f.play(), 1);
        QCOMPARE(f.errors.shown, QStringList{"無法建立 Wine 的設定資料夾"});
        QCOMPARE(f.view.shownStates, (QList<bool>{true, false}));
        QVERIFY(!f.host.calls.join('\n').contains("run "));
    }

    // The image given is mounted with its label file, becomes drive D: for the game's run, and
    // is taken away after it, drive first.
    void servesTheImageWhileTheGameRuns() {
        PlayFixture f;
        const QString image = f.image();
        QVERIFY(!image.isEmpty());
        QCOMPARE(f.play(image), 0);
        QCOMPARE(f.errors.shown, QStringList());
        QCOMPARE(f.mounts.calls,
                 (QStringList{"clearLeftovers", "mount " + f.discFolder(), "unmount"}));
        QCOMPARE(f.host.calls.mid(2),
                 (QStringList{"attach " + f.discFolder(), "run " + f.gameFolder(), "detach D:"}));
        QVERIFY(f.mounts.rootNames.contains("VOK.EXE"));
        QCOMPARE(f.mounts.rootNames.last(), WineLabelFile);
    }

    // Each way the disc cannot be had is told once; the game starts all the same.
    void playsWithoutTheDiscWhenItCannotBeHad_data() {
        QTest::addColumn<QString>("situation");
        QTest::newRow("no FUSE") << "fuse";
        QTest::newRow("image gone") << "gone";
        QTest::newRow("not an image") << "text";
        QTest::newRow("no drive letter") << "drive";
    }
    void playsWithoutTheDiscWhenItCannotBeHad() {
        QFETCH(QString, situation);
        PlayFixture f;
        QString image = f.image();
        QVERIFY(!image.isEmpty());
        QString message;
        if (situation == "fuse") {
            f.mounts.missing = {"/dev/fuse"};
            message = PlayMessages::noFuse({"/dev/fuse"});
        } else if (situation == "gone") {
            image += ".gone";
            message = PlayMessages::imageMissing(image);
        } else if (situation == "text") {
            image = f.root.filePath("medium/M.MSG");
            message = PlayMessages::imageNotTheDisc(image);
        } else {
            f.host.driveFailure = "沒有可給光碟的代號";
            message = PlayMessages::noDisc("沒有可給光碟的代號");
        }
        QCOMPARE(f.play(image), 0);
        QCOMPARE(f.errors.shown, QStringList{message});
        QVERIFY(f.host.calls.contains("run " + f.gameFolder()));
        QVERIFY(!f.host.calls.join('\n').contains("detach D:"));
        // Whatever was mounted is gone again.
        QCOMPARE(f.mounts.calls.count("unmount"), f.mounts.calls.filter("mount /").size());
    }

    // A mounted disc's folder is Wine's own to map.
    void leavesAFolderMediumToWine() {
        PlayFixture f;
        QCOMPARE(f.play(f.root.filePath("game")), 0);
        QCOMPARE(f.mounts.calls, QStringList{"clearLeftovers"});
        QCOMPARE(f.errors.shown, QStringList());
    }
};

QTEST_GUILESS_MAIN(TestPlayGame)
#include "test_play_game.moc"
