/*
 * Drives Play_Game and Clear_Killed_Play against in-memory doubles, so what they do is judged by
 * exit codes, messages shown and ordered call logs rather than by a running Wine or a real mount.
 * A test changes the fixture's registry, processes, host or mounts first, then calls play() and
 * compares the logs. The host and the mounts keep separate logs, so an order between the two is
 * visible only through a hook such as host.onCall. Each data row builds its own fixture, so no
 * state passes from one row to the next. Nearly all expectations are exact lists, so an added,
 * dropped or reordered host or mount call fails here.
 */
#include "support/disc_images.h"
#include "support/install_medium.h"
#include "support/install_record_support.h"
#include "support/play_doubles.h"
#include "support/service_doubles.h"
#include "support/test_support.h"
#include "system/play_disc.h"
#include "system/play_game.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// The last part of the path is the value's name. The standIn lists in the tests below name the key
// alone, without "/RootDir".
const QString RootDirPath = "Software/Nimbrell/Vok/RootDir";

// Play_Game over doubles, for a game installed in a folder of its own.
struct PlayFixture : PlayDoubles {
    // Deleted with the fixture, along with the game folder and any image made in it.
    QTemporaryDir root;
    MemoryRegistry registry;

    QString gameFolder() const { return root.filePath("game"); }
    QString discFolder() const { return PlayDoubles::discFolder(root.path()); }
    // The constructor makes the game folder but not this one. Whether a prefix exists is told to
    // the code under test by host.prefix, not by the disk.
    QString prefix() const { return root.filePath("prefix"); }

    // Gives every test a valid record to start from; a test that needs another one overwrites or
    // clears it before play(). The true marks the text as a path, which shows up again as isPath
    // when a record is moved.
    PlayFixture() {
        QDir().mkpath(gameFolder());
        registry.values[RootDirPath] = {gameFolder(), true};
    }

    // The drive map is built anew on each call from prefix(). A null medium stands for a start
    // without an image.
    int play(const QString& medium = QString()) {
        return PlayDoubles::play(registry, DriveMap(prefix()), root.path(), medium);
    }

    // An image of a small medium, as a user names it.
    QString image() {
        // The folder stays after the image is built, so a test can also use one of its files, as
        // the "text" row below does with M.MSG.
        const QString medium = root.filePath("medium");
        QString error;
        // An empty result means failure, and the error text is dropped. Callers check for it
        // before play(), because an empty medium would otherwise pass for a start without a disc.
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
        // Nothing maps Q: under this fixture's prefix, so the recorded folder has no name on the
        // host.
        QTest::newRow("a drive letter with no mapping")
            << "unmapped" << GameStartMessages::noInstallFolder("Q:\\Games");
        // The text is arbitrary: it is handed to the host double as the obstacle and must be shown
        // unchanged.
        QTest::newRow("the host cannot run it") << "obstacle"
                                                << "Vok.exe 是 32 位元的 Windows 程式";
    }
    void refusesBeforeStarting() {
        QFETCH(QString, situation);
        QFETCH(QString, message);
        PlayFixture f;
        // The running process has another folder than the one on record and its name in capitals,
        // so neither the folder nor the case may matter to the match.
        if (situation == "running")
            f.processes.paths = {"C:\\Nimbrell\\VOK.EXE"};
        if (situation == "none")
            f.registry.values.clear();
        if (situation == "unmapped")
            f.registry.values[RootDirPath] = {"Q:\\Games", true};
        // Obstacles are keyed by the folder as the host names it, not by the recorded text.
        if (situation == "obstacle")
            f.host.obstacles[f.gameFolder()] = message;
        QCOMPARE(f.play(), 1);
        QCOMPARE(f.errors.shown, QStringList{message});
        // The space after "run" matters: the host also logs "runObstacle", which must not count as
        // a start.
        QVERIFY(!f.host.calls.join('\n').contains("run "));
        QVERIFY(!f.mounts.calls.join('\n').contains("mount "));
    }

    // Vok.exe, in the folder on record as the host names it.
    void playsVokExeInTheFolderOnRecord_data() {
        QTest::addColumn<QString>("rootDir");
        QTest::addColumn<QString>("hostFolder"); // below the prefix, or "=" and an absolute path
        QTest::newRow("drive letter") << "C:\\Nimbrell"
                                      << "/drive_c/Nimbrell";
        QTest::newRow("linux path") << "/home/me/Games/Nimbrell"
                                    << "=/home/me/Games/Nimbrell";
    }
    void playsVokExeInTheFolderOnRecord() {
        QFETCH(QString, rootDir);
        QFETCH(QString, hostFolder);
        PlayFixture f;
        f.registry.values[RootDirPath] = {rootDir, true};
        QCOMPARE(f.play(), 0);
        // "=/home/me/Games/Nimbrell" loses its "=" and is compared as it is, while
        // "/drive_c/Nimbrell" is appended to the fixture's prefix, whose path differs on each run.
        const QString expected =
            hostFolder.startsWith('=') ? hostFolder.mid(1) : f.prefix() + hostFolder;
        // This is the list's endsWith, so the start must be the last host call as a whole: with no
        // disc served, nothing is detached after it.
        QVERIFY2(f.host.calls.endsWith("run " + expected), qPrintable(f.host.calls.join('\n')));
        QCOMPARE(f.host.programs, QStringList{"Vok.exe"});
        QCOMPARE(f.errors.shown, QStringList());
        QVERIFY(f.registry.writes.isEmpty());
    }

    // A record kept in the registry's stand-in reaches the prefix before the game starts.
    void movesARecordKeptInTheStandInFirst() {
        PlayFixture f;
        f.registry.values[RootDirPath] = {"/home/me/Vok", true};
        f.registry
            .values["Software/Microsoft/Windows/CurrentVersion/Uninstall/Vok/UninstallString"] = {
            "/media/cd/Uninstall.EXE", true};
        f.registry.standIn = QStringList{"Software/Nimbrell/Vok"};
        // Starts at -1 so that a game that is not started fails the comparison too. The number is
        // taken inside the "run" call, which proves the write came before the start and not merely
        // at some time during play().
        qsizetype writesAtStart = -1;
        f.host.onCall = [&](const QString& call) {
            if (call.startsWith("run "))
                writesAtStart = f.registry.writes.size();
        };
        QCOMPARE(f.play(), 0);
        QCOMPARE(writesAtStart, 1);
        // Both values travel in a single write, with UninstallString ahead of RootDir.
        const QList<Registry::Entry>& moved = f.registry.writes[0];
        QCOMPARE(moved.size(), 2); // no DisplayName was there to move
        QCOMPARE(moved[0].text, "/media/cd/Uninstall.EXE");
        QVERIFY(moved[0].isPath);
        QCOMPARE(moved[1].text, "/home/me/Vok");
        QVERIFY(moved[1].isPath);
    }

    // Nothing is served and nothing started when the record cannot move.
    void aRecordThatCannotMoveStartsNothing() {
        PlayFixture f;
        f.registry.standIn = QStringList{"Software/Nimbrell/Vok"};
        f.registry.failWrites = true;
        f.registry.failure = "wine reg 意外中止";
        const QString image = f.image();
        QVERIFY(!image.isEmpty());
        // The failure arrives as a setup error carrying the registry's own text, not as an exit
        // code, so the lambda drops play()'s result.
        QCOMPARE(setupErrorOf([&] { f.play(image); }), "wine reg 意外中止");
        QCOMPARE(f.host.programs, QStringList());
        QCOMPARE(f.mounts.calls, QStringList{"clearLeftovers"});
    }

    // Leftovers go first, the game's checks next; then the prefix is made in view.
    void makesAMissingPrefixInView() {
        PlayFixture f;
        f.host.prefix = false;
        f.mounts.leftovers = {"/run/user/1000/orvek-setup/disc"};
        QCOMPARE(f.play(), 0);
        QCOMPARE(f.errors.shown, QStringList());
        // The view is shown once and hidden again; the failing case below expects the same pair,
        // so the view may not stay open when making the prefix fails.
        QCOMPARE(f.view.shownStates, (QList<bool>{true, false}));
        // detachTo receives the leftover folders and this run's disc folder, joined by a comma.
        // The obstacle check precedes makePrefix, so a game that cannot run costs no new prefix.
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
        // Skips the two calls made on each start, detachTo and runObstacle.
        QCOMPARE(f.host.calls.mid(2),
                 (QStringList{"attach " + f.discFolder(), "run " + f.gameFolder(), "detach D:"}));
        // The names come from the root of what was mounted; the label file is added after the
        // image's own entries.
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
            // A file that exists but is no disc image, unlike the "gone" row, where the path leads
            // nowhere.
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

    // A stop (a signal) takes the disc away at once, without waiting for the game; a stop that
    // comes before the game starts keeps it from starting.
    void aStopTakesTheDiscAwayAtOnce_data() {
        // "<disc>" and "<game>" stand for the fixture's folders.
        QTest::addColumn<QString>("stopAt"); // the host's call that the stop comes with
        QTest::addColumn<QStringList>("hostCalls");
        QTest::addColumn<QStringList>("mountCalls");
        QTest::newRow("before the disc")
            << "runObstacle" << QStringList{"runObstacle"} << QStringList{"clearLeftovers"};
        // The drive is detached although the stop came during the attach call itself, and no "run"
        // follows.
        QTest::newRow("while the drive is made")
            << "attach <disc>" << QStringList{"runObstacle", "attach <disc>", "detach D:"}
            << QStringList{"clearLeftovers", "mount <disc>", "unmount at once"};
        QTest::newRow("while the game runs")
            << "run <game>"
            << QStringList{"runObstacle", "attach <disc>", "run <game>", "detach D:"}
            << QStringList{"clearLeftovers", "mount <disc>", "unmount at once"};
    }
    void aStopTakesTheDiscAwayAtOnce() {
        QFETCH(QString, stopAt);
        QFETCH(QStringList, hostCalls);
        QFETCH(QStringList, mountCalls);
        PlayFixture f;
        const QString image = f.image();
        QVERIFY(!image.isEmpty());
        // The fixture's folders are known only now, so the placeholders are filled in here. stopAt
        // needs the same treatment, as it is compared with whole calls.
        for (QStringList* calls : {&hostCalls, &mountCalls})
            calls->replaceInStrings("<disc>", f.discFolder())
                .replaceInStrings("<game>", f.gameFolder());
        stopAt.replace("<disc>", f.discFolder()).replace("<game>", f.gameFolder());
        bool stopped = false;
        f.stopped = [&] { return stopped; };
        // Once set, the flag stays set through later calls, as a received signal would.
        f.host.onCall = [&](const QString& call) { stopped = stopped || call == stopAt; };
        // A stop gives exit code 1 in all three rows but shows no message, unlike a refusal.
        QCOMPARE(f.play(image), 1);
        QCOMPARE(f.errors.shown, QStringList());
        QCOMPARE(f.host.calls.mid(1), hostCalls); // after the leftovers' detachTo
        QCOMPARE(f.mounts.calls, mountCalls);
    }

    // A removal clears what a killed run left, unless a run is playing or the game runs.
    void clearsAKilledPlayUnlessOneIsPlaying_data() {
        QTest::addColumn<QString>("situation");
        QTest::addColumn<bool>("cleared");
        QTest::newRow("nothing plays") << "" << true;
        QTest::newRow("a run holds its lock") << "locked" << false;
        QTest::newRow("the game runs") << "running" << false;
        // A mount that cannot be removed still has its drive links detached, and the failure is
        // told once.
        QTest::newRow("a mount stays") << "stays" << true;
    }
    void clearsAKilledPlayUnlessOneIsPlaying() {
        QFETCH(QString, situation);
        QFETCH(bool, cleared);
        PlayFixture f;
        FixedInstanceLock playLock;
        playLock.held = situation == "locked";
        // A host path here, where the refusal test uses a Windows one: both forms must count as
        // the game running.
        if (situation == "running")
            f.processes.paths = {"/home/me/.wine/drive_c/Nimbrell/VOK.EXE"};
        f.mounts.leftovers = {"/run/user/1000/orvek-setup/disc"};
        if (situation == "stays")
            f.mounts.leftoverFailure = "無法卸載 /x 的光碟映像檔";
        Clear_Killed_Play(f.processes, playLock, f.host, f.mounts, f.discFolder(), f.errors);
        QCOMPARE(f.mounts.calls, cleared ? QStringList{"clearLeftovers"} : QStringList());
        QCOMPARE(f.host.calls,
                 cleared ? QStringList{"detachTo /run/user/1000/orvek-setup/disc," + f.discFolder()}
                         : QStringList());
        QCOMPARE(f.errors.shown,
                 situation == "stays"
                     ? QStringList{PlayMessages::leftoversStay("無法卸載 /x 的光碟映像檔")}
                     : QStringList());
    }

    // A mounted disc's folder is Wine's own to map.
    void leavesAFolderMediumToWine() {
        PlayFixture f;
        // The folder given is the game's own and holds nothing of a disc, yet no message is
        // expected: a folder is neither mounted nor reported as a wrong image.
        QCOMPARE(f.play(f.root.filePath("game")), 0);
        QCOMPARE(f.mounts.calls, QStringList{"clearLeftovers"});
        QCOMPARE(f.errors.shown, QStringList());
    }
};

// Runs without a GUI application object, so no display is needed. The moc include below is
// required because the Q_OBJECT class is declared in a .cpp file.
QTEST_GUILESS_MAIN(TestPlayGame)
#include "test_play_game.moc"
