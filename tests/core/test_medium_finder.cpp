/*
 * Runs the search for the game's medium against scratch folders and a mount table written by the
 * test, so the machine's own discs play no part. Find_Medium takes the argument, the working
 * folder, the path of the mount table and the user's name. An argument is looked at alone;
 * otherwise the working folder comes first, and the mounts count when it is no medium. Folders
 * that do not answer are skipped and listed in "silent", which is tried with a simulated look and
 * with a real mount. Medium_Mount_Points, which picks the mounts worth a look, is tested at the
 * end on literal tables.
 */
#include "install/medium/medium_choice.h"
#include "install/medium/medium_finder.h"
#include "support/blocking_look.h"
#include "support/fake_mounts.h"
#include "support/file_contents.h"
#include "support/silent_mount.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestMediumFinder : public QObject {
    Q_OBJECT
private slots:
    // Folders are named relative to a scratch folder ("<scratch>/" in an argument); every folder of
    // `mounted` is listed in the mount table as a disc, and `games` holds the game's program as
    // spelled there.
    void findsTheMedium_data() {
        // "argument" may be empty, which means that none was given. "expected" keeps the order of
        // the search and the closing slash of each medium.
        QTest::addColumn<QString>("workingDir");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QStringList>("mounted");
        QTest::addColumn<QStringList>("games");
        QTest::addColumn<QStringList>("expected");
        const QStringList none;
        QTest::newRow("none") << "home"
                              << "" << QStringList{"cd1", "usb"} << none << none;
        QTest::newRow("nothing mounted") << "home"
                                         << "" << none << none << none;
        QTest::newRow("one") << "home"
                             << "" << QStringList{"usb", "cd1"} << QStringList{"cd1/VOK.EXE"}
                             << QStringList{"cd1/"};
        // The media come in the order of the mount table, cd2 before cd1, and are not sorted.
        QTest::newRow("several") << "home"
                                 << "" << QStringList{"cd2", "usb", "cd1"}
                                 << QStringList{"cd1/VOK.EXE", "cd2/VOK.EXE"}
                                 << QStringList{"cd2/", "cd1/"};
        QTest::newRow("lower-case vok.exe")
            << "home"
            << "" << QStringList{"cd1"} << QStringList{"cd1/vok.exe"} << QStringList{"cd1/"};
        QTest::newRow("blanks in the mount point")
            << "home"
            << "" << QStringList{"My Game Disc"} << QStringList{"My Game Disc/Vok.Exe"}
            << QStringList{"My Game Disc/"};
        // The folder's name is a\b with a single backslash. A mount table writes that character as
        // an escape, so the name has to survive being escaped and read back.
        QTest::newRow("backslash in the mount point")
            << "home"
            << "" << QStringList{"a\\b"} << QStringList{"a\\b/VOK.EXE"} << QStringList{"a\\b/"};
        // The game must lie directly in the mount point; subfolders are not searched.
        QTest::newRow("game only deeper down")
            << "home"
            << "" << QStringList{"cd1"} << QStringList{"cd1/SETUP/VOK.EXE"} << none;
        // The path makes VOK.EXE a folder with a file x in it: the right name alone is not enough,
        // it must be a file.
        QTest::newRow("a folder named VOK.EXE")
            << "home"
            << "" << QStringList{"cd1"} << QStringList{"cd1/VOK.EXE/x"} << none;
        // A working folder that holds the game ends the search, so the mounted cd2 is not offered
        // although it holds the game too.
        QTest::newRow("working folder is the medium")
            << "cd1"
            << "" << QStringList{"cd2"} << QStringList{"cd1/VOK.EXE", "cd2/VOK.EXE"}
            << QStringList{"cd1/"};
        // The argument wins over both the working folder and the mounted cd1, which hold the game
        // as well. cd2 itself need not be mounted.
        QTest::newRow("argument is the medium")
            << "home"
            << "<scratch>/cd2" << QStringList{"cd1"}
            << QStringList{"cd1/VOK.EXE", "cd2/VOK.EXE", "home/VOK.EXE"} << QStringList{"cd2/"};
        // Relative arguments start from the working folder handed to the search: "../cd2/" seen
        // from home is cd2.
        QTest::newRow("relative argument")
            << "home"
            << "../cd2/" << none << QStringList{"cd2/vok.exe"} << QStringList{"cd2/"};
        QTest::newRow("argument that is no medium")
            << "home"
            << "usb" << QStringList{"cd1"} << QStringList{"cd1/VOK.EXE"} << none;
        // An argument is final: cd1 is mounted and holds the game, but it is not taken in place of
        // a folder that is missing.
        QTest::newRow("argument that does not exist")
            << "home"
            << "nowhere" << QStringList{"cd1"} << QStringList{"cd1/VOK.EXE"} << none;
    }
    void findsTheMedium() {
        QFETCH(QString, workingDir);
        QFETCH(QString, argument);
        QFETCH(QStringList, mounted);
        QFETCH(QStringList, games);
        QFETCH(QStringList, expected);
        QTemporaryDir scratch;
        const QString root = scratch.path() + "/";
        // The usual folders are made for each row, used or not. A name that is also in "mounted"
        // does no harm, since mkpath succeeds on a folder that exists.
        for (const QString& folder : QStringList{"home", "cd1", "cd2", "usb"} + mounted)
            QVERIFY(QDir().mkpath(root + folder));
        for (const QString& game : games) {
            // Splits at the last slash: "cd1/SETUP/VOK.EXE" gives the folder cd1/SETUP and the
            // file VOK.EXE.
            const int slash = int(game.lastIndexOf('/'));
            QVERIFY(makeGameFolder(root + game.left(slash), game.mid(slash + 1)));
        }
        QStringList points;
        for (const QString& folder : mounted)
            points << root + folder;
        QVERIFY(writeMountTable(root + "mountinfo", points));

        // The rows cannot know the scratch path, so they carry a placeholder. An empty argument
        // has nothing to replace and stays empty, which the check of fromArgument relies on.
        argument.replace("<scratch>/", root);
        const MediumSearch search =
            Find_Medium({argument, root + workingDir, root + "mountinfo", "me"});

        QStringList found;
        // root ends in a slash, so cutting its length off leaves a name such as "cd1/", spelled as
        // in the rows.
        for (const QString& medium : search.media)
            found << medium.mid(root.size());
        QCOMPARE(found, expected);
        QCOMPARE(search.fromArgument, !argument.isEmpty());
    }

    void tellsWhereItLooked() {
        QTemporaryDir scratch;
        const QString root = scratch.path();
        // The same mount point stands in the table twice and must be reported once. The folder is
        // not made on disk, yet it is still listed as a place where the search looked.
        QVERIFY(writeMountTable(root + "/mountinfo", {root + "/cd", root + "/cd"}));
        const MediumSearch search = Find_Medium({"", root, root + "/mountinfo", "me"});
        QVERIFY(search.media.isEmpty());
        QCOMPARE(search.startFolder, root);
        QCOMPARE(search.mountRoots, (QStringList{"/media", "/run/media/me", "/mnt"}));
        QCOMPARE(search.mountPoints, QStringList{root + "/cd"});

        // The path is tidied without needing the folders to exist: "sub/../x" becomes x below the
        // working folder. With an argument no mounts are searched, so none are reported.
        const MediumSearch given = Find_Medium({"sub/../x", root, root + "/mountinfo", "me"});
        QCOMPARE(given.startFolder, root + "/x");
        QVERIFY(given.mountRoots.isEmpty() && given.mountPoints.isEmpty());
    }

    // As findsTheMedium, with the folders of `silent` on mounts whose server is gone: a look
    // into them never comes back.
    void skipsWhatDoesNotAnswer_data() {
        QTest::addColumn<QString>("workingDir");
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QStringList>("mounted");
        QTest::addColumn<QStringList>("silent");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("a dead mount beside the disc")
            << "home"
            << "" << QStringList{"nas", "cd1"} << QStringList{"nas"} << QStringList{"cd1/"};
        QTest::newRow("several dead mounts") << "home"
                                             << "" << QStringList{"nas1", "cd1", "nas2"}
                                             << QStringList{"nas1", "nas2"} << QStringList{"cd1/"};
        // The game is there, but a mount that does not answer cannot be used, so nothing is found.
        QTest::newRow("a dead mount holding the game")
            << "home"
            << "" << QStringList{"cd1"} << QStringList{"cd1"} << QStringList();
        // nas is both the working folder and a mount point, with the same path, and must still be
        // listed as silent once. Its silence does not stop the search from going on to cd1.
        QTest::newRow("working folder on a dead mount")
            << "nas"
            << "" << QStringList{"nas", "cd1"} << QStringList{"nas"} << QStringList{"cd1/"};
        // Silence does not soften the rule for arguments: the mounted cd1 is not searched instead.
        QTest::newRow("argument on a dead mount")
            << "home"
            << "<scratch>/nas" << QStringList{"cd1"} << QStringList{"nas"} << QStringList();
    }
    void skipsWhatDoesNotAnswer() {
        QFETCH(QString, workingDir);
        QFETCH(QString, argument);
        QFETCH(QStringList, mounted);
        QFETCH(QStringList, silent);
        QFETCH(QStringList, expected);
        QTemporaryDir scratch;
        const QString root = scratch.path() + "/";
        QVERIFY(QDir().mkpath(root + "home"));
        QStringList points, silentFolders;
        for (const QString& folder : mounted) {
            // Dead mounts get the game as well, so one missing from the result is missing because
            // it is silent and not because it is empty.
            QVERIFY(makeGameFolder(root + folder));
            points << root + folder;
        }
        for (const QString& folder : silent)
            silentFolders << root + folder;
        QVERIFY(writeMountTable(root + "mountinfo", points));
        // Looks into the silent folders hang, while other folders are checked for the game by
        // Holds_Game. LookBound, passed below, limits how long the search waits.
        BlockingLook dead(silentFolders, [](const QString& folder) { return Holds_Game(folder); });

        argument.replace("<scratch>/", root);
        const MediumSearch search = Find_Medium(
            {argument, root + workingDir, root + "mountinfo", "me"}, dead.look(), LookBound);

        QStringList found;
        for (const QString& medium : search.media)
            found << medium.mid(root.size());
        QCOMPARE(found, expected);
        // Order counts: the silent folders are listed in the order in which the search came to
        // them.
        QCOMPARE(search.silent, silentFolders);
        // Dead mounts stay in mountPoints, since the message to the user lists them with a remark.
        QCOMPARE(search.mountPoints, argument.isEmpty() ? points : QStringList());
    }

    // A real file system that never answers, as the working folder, as a mount beside a disc
    // and as the argument: each is skipped after its bound and named in the box.
    void skipsARealDeadMount() {
        QTemporaryDir scratch;
        const QString root = scratch.path() + "/";
        // nas has to exist before it can be mounted on. The folders and the table are made before
        // the mount goes up, because afterwards a plain access to nas might not return.
        QVERIFY(QDir().mkpath(root + "nas") && QDir().mkpath(root + "home"));
        QVERIFY(makeGameFolder(root + "cd1"));
        const QString table = root + "mountinfo";
        QVERIFY(writeMountTable(table, {root + "nas", root + "cd1"}));
        const SilentMount nas(root + "nas");
        // Not every machine lets a test mount such a file system; the reason is passed on to the
        // skip.
        if (!nas.skipReason().isEmpty())
            QSKIP(qPrintable(nas.skipReason()));

        // No look or bound is passed here or below, so the search's own defaults have to cope with
        // the mount.
        const MediumSearch beside = Find_Medium({"", root + "home", table, "me"});
        QCOMPARE(beside.media, QStringList{root + "cd1/"});
        QCOMPARE(beside.silent, QStringList{root + "nas"});

        // The working folder lies inside the dead mount. Its path differs from the mount point's,
        // so both are listed, the working folder first.
        const MediumSearch inside = Find_Medium({"", root + "nas/game", table, "me"});
        QCOMPARE(inside.media, QStringList{root + "cd1/"});
        QCOMPARE(inside.silent, (QStringList{root + "nas/game", root + "nas"}));

        const MediumSearch given = Find_Medium({root + "nas", root + "home", table, "me"});
        QVERIFY(given.media.isEmpty());
        QCOMPARE(given.silent, QStringList{root + "nas"});
        // Carries a real search result into the message, so the marks for silent folders are
        // checked on what Find_Medium delivers and not on a hand-filled search.
        QCOMPARE(MediumMessages::notFound(given),
                 "找不到遊戲光碟，下列地方都沒有 VOK.EXE：\n"
                 "　指定的目錄 " +
                     root +
                     "nas（沒有回應）\n"
                     "沒有回應的目錄可能在已斷線的網路磁碟上，已略過。\n"
                     "請按 OK，再選擇遊戲光碟上的 VOK.EXE 或光碟映像檔（.iso、.cue、.bin）。");
    }

    // For an action: the medium used before, "cd2/" (not mounted), as long as it answers and
    // holds the game; else a new search, which finds "cd1/".
    void searchesAgainForAnAction_data() {
        QTest::addColumn<bool>("gameKept");
        QTest::addColumn<bool>("silent");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("still holds the game") << true << false << QStringList{"cd2/"};
        QTest::newRow("disc taken out") << false << false << QStringList{"cd1/"};
        QTest::newRow("gone silent") << true << true << QStringList{"cd1/"};
    }
    void searchesAgainForAnAction() {
        QFETCH(bool, gameKept);
        QFETCH(bool, silent);
        QFETCH(QStringList, expected);
        QTemporaryDir scratch;
        const QString root = scratch.path() + "/";
        // cd2 is made in each row, so "disc taken out" means a folder that answers but holds no
        // game. It is not in the mount table, so a new search cannot find it by itself.
        QVERIFY(QDir().mkpath(root + "home") && QDir().mkpath(root + "cd2"));
        QVERIFY(makeGameFolder(root + "cd1"));
        if (gameKept)
            QVERIFY(makeGameFolder(root + "cd2", "vok.exe"));
        QVERIFY(writeMountTable(root + "mountinfo", {root + "cd1"}));
        const QString current = root + "cd2/";
        // Silent under the name with the closing slash, exactly as the former medium is handed
        // over.
        BlockingLook dead(silent ? QStringList{current} : QStringList(),
                          [](const QString& folder) { return Holds_Game(folder); });

        // The short bound is used where a look is meant to hang. Elsewhere a minute is allowed, so
        // a slow machine cannot turn a look that would answer into a silent one.
        const MediumSearch search =
            Find_Medium_Again(current, {"", root + "home", root + "mountinfo", "me"}, dead.look(),
                              silent ? LookBound : std::chrono::milliseconds(60000));

        QStringList found;
        for (const QString& medium : search.media)
            found << medium.mid(root.size());
        QCOMPARE(found, expected);
        // The former medium is listed as silent even though the new search found cd1.
        QCOMPARE(search.silent, silent ? QStringList{current} : QStringList());
    }

    // Which mounts may hold a medium, by file system and place; the folders need not exist.
    void choosesMountPoints_data() {
        QTest::addColumn<QByteArray>("table");
        QTest::addColumn<QStringList>("expected");
        // Lines have the form of Linux's mountinfo: the fifth field is the mount point, and the
        // file system type follows the lone "-". This line is part of each table, so the root file
        // system must be passed over each time.
        const QByteArray root = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
        QTest::newRow("only the root file system") << root << QStringList();
        // Disc file systems count wherever they are mounted; other types need a place at or below
        // one of the roots.
        QTest::newRow("iso9660 anywhere")
            << root + "40 22 11:0 / /srv/iso ro shared:2 - iso9660 /dev/loop0 ro\n"
            << QStringList{"/srv/iso"};
        QTest::newRow("udf anywhere") << root + "40 22 11:0 / /home/me/dvd ro - udf /dev/sr0 ro\n"
                                      << QStringList{"/home/me/dvd"};
        QTest::newRow("any file system under /media")
            << root + "40 22 8:17 / /media/usb rw shared:3 - vfat /dev/sdb1 rw\n"
            << QStringList{"/media/usb"};
        QTest::newRow("under the user's /run/media")
            << root + "40 22 8:17 / /run/media/me/NIMBRELL rw shared:3 - ext4 /dev/sdb1 rw\n"
            << QStringList{"/run/media/me/NIMBRELL"};
        // The roots are made for the user "me", so a disc mounted for somebody else is left out.
        QTest::newRow("another user's /run/media")
            << root + "40 22 8:17 / /run/media/you/DISC rw shared:3 - ext4 /dev/sdb1 rw\n"
            << QStringList();
        QTest::newRow("/mnt itself") << root + "40 22 8:17 / /mnt rw - ext4 /dev/sdb1 rw\n"
                                     << QStringList{"/mnt"};
        // /mntx begins with the same letters as /mnt but is not below it, so comparing plain
        // prefixes would be wrong.
        QTest::newRow("a sibling of /mnt") << root + "40 22 8:17 / /mntx rw - ext4 /dev/sdb1 rw\n"
                                           << QStringList();
        QTest::newRow("a home folder") << root + "40 22 8:2 / /home rw - ext4 /dev/sda2 rw\n"
                                       << QStringList();
        // The table writes blanks and tabs as octal escapes, \040 and \011; the doubled backslash
        // puts these characters into the table as they stand. The result must hold the real blank
        // and tab.
        QTest::newRow("blank and tab escaped")
            << root + "40 22 11:0 / /media/me/My\\040Game\\011Disc ro - iso9660 /dev/sr0 ro\n"
            << QStringList{"/media/me/My Game\tDisc"};
        QTest::newRow("backslash escaped")
            << root + "40 22 11:0 / /srv/a\\134b ro - iso9660 /dev/sr0 ro\n"
            << QStringList{"/srv/a\\b"};
        // There may be none, one or several optional fields before the "-", so the type has to be
        // found by that mark and not by counting fields.
        QTest::newRow("several optional fields")
            << root + "40 22 11:0 / /srv/cd ro shared:4 master:2 propagate_from:1 - udf x ro\n"
            << QStringList{"/srv/cd"};
        // Two lines with the ids 40 and 41 share a mount point, which is returned once.
        QTest::newRow("mounted twice, listed once")
            << root + "40 22 11:0 / /srv/cd ro - iso9660 a ro\n41 22 11:0 / /srv/cd ro - "
                      "iso9660 a ro\n"
            << QStringList{"/srv/cd"};
        // The line breaks off before the "-", so its type is unknown; it is passed over without an
        // error.
        QTest::newRow("torn line") << root + "40 22 11:0 / /srv/cd ro" << QStringList();
    }
    void choosesMountPoints() {
        QFETCH(QByteArray, table);
        QFETCH(QStringList, expected);
        QTemporaryDir scratch;
        QVERIFY(writeText(scratch.path() + "/mountinfo", table));
        QCOMPARE(Medium_Mount_Points(scratch.path() + "/mountinfo", Medium_Mount_Roots("me")),
                 expected);
    }

    // A table that cannot be opened gives an empty list and no exception, so a search can still go
    // by the working folder.
    void unreadableMountTableFindsNothing() {
        QCOMPARE(Medium_Mount_Points("/nonexistent/mountinfo", Medium_Mount_Roots("me")),
                 QStringList());
    }
};

QTEST_MAIN(TestMediumFinder)
#include "test_medium_finder.moc"
