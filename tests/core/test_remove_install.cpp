/*
 * Checks that removing an install takes away the listed files, the key file and the folders left
 * empty, and nothing of the user's. The tests lay out an install in a temporary scene, change it
 * as a user might, take a snapshot of the tree, remove, then compare both the report and the
 * remaining tree. The report keeps apart what was removed, what was kept on purpose and what the
 * system refused. Further tests cover a real install followed by removal, a folder swapped between
 * being seen and being removed, and the wording of each reason.
 */
#include "install/install_run.h"
#include "install/remove_install.h"
#include "keys/key_file.h"
#include "platform/atomic_file.h"
#include "support/file_contents.h"
#include "support/fixed_volume.h"
#include "support/install_medium.h"
#include "support/recording_install_view.h"
#include "support/test_support.h"
#include "support/tmpfs_mount.h"

#include <QMap>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

namespace {

// Makes the parent folders first, so a row can put "Nimbrell/SAVE/1.SAV" where no SAVE exists yet.
// False if either step fails.
bool put(const QString& path, const QByteArray& text) {
    return QDir().mkpath(QFileInfo(path).path()) && writeText(path, text);
}

// The installed tree as an install run leaves it, with the key file saved.
bool layOutInstall(const QString& folder, bool full) {
    // A copy, since the video list is cleared below for a typical install; the removal is still
    // given the full lists and has to pass over the video files that were never there.
    InstallLists lists = Install_Lists();
    if (!full)
        lists.video.clear();
    return writeMedium(folder, lists, smallFileSize) &&
           writeText(folder + '/' + KeyFileName, "\x48\x50\x4B\x4D");
}

// Gives the short names used in the rows' kept column. A reason added to the enum needs a case
// here, or it shows up as "?".
QString reasonName(KeptReason reason) {
    switch (reason) {
    case KeptReason::ReadOnly:
        return "ReadOnly";
    case KeptReason::NotAFile:
        return "NotAFile";
    case KeptReason::NotAFolder:
        return "NotAFolder";
    case KeptReason::Link:
        return "Link";
    case KeptReason::NotEmpty:
        return "NotEmpty";
    case KeptReason::HomeFolder:
        return "HomeFolder";
    case KeptReason::Changed:
        return "Changed";
    }
    return "?";
}

// A folder holding the install (at `installAt` below it) and an "outside" folder beside it.
struct Scene {
    QTemporaryDir root;
    QString path(const QString& relative) const { return root.path() + '/' + relative; }
    // Turns each kept entry into a line such as "Nimbrell/Musics NotEmpty", free of the temporary
    // path, which differs on each run. The report's order is preserved, so comparing the lists
    // checks the order too.
    QStringList keptAsText(const RemovalReport& report) const {
        QStringList kept;
        for (const RemovalReport::Kept& k : report.kept)
            kept << QDir(root.path()).relativeFilePath(k.path) + ' ' + reasonName(k.reason);
        return kept;
    }
};

using Arrange = std::function<bool(const Scene&)>;

} // namespace

// Lets QtTest hold these types in data columns and hand them back through QFETCH. The macro
// specialises a Qt template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Arrange)
Q_DECLARE_METATYPE(KeptReason)

class TestRemoveInstall : public QObject {
    Q_OBJECT
    QByteArray m_home = qgetenv("HOME");

private slots:
    // Runs after each row, even a failed one, so a HOME pointing into a scene that is already
    // deleted never reaches the next row.
    void cleanup() { qputenv("HOME", m_home); }

    void removesOnlyTheListedFiles_data() {
        QTest::addColumn<bool>("full");
        QTest::addColumn<QString>("installAt"); // relative to the scene
        QTest::addColumn<QString>("home");      // relative to the scene; empty: the real one
        QTest::addColumn<Arrange>("arrange");   // what changed after the install
        // Files and folders together: a typical install gives 108 files and 2 folders, 110 in all.
        QTest::addColumn<int>("removed");
        QTest::addColumn<QStringList>("kept");
        // In the sorted order of the tree's map keys, where capitals come before small letters:
        // "Nimbrell" before "outside".
        QTest::addColumn<QStringList>("left"); // every entry left in the scene
        // False in the rows where a read-only file stays or Musics is a link. Keeping a user's
        // file, a name now held by something else or the home folder still counts as complete.
        QTest::addColumn<bool>("complete");

        const Arrange nothing = [](const Scene&) { return true; };
        // 86 music files and their folder, 21 core files, the key file, the install folder.
        const int typical = 86 + 1 + 21 + 1 + 1, full = typical + 6;

        QTest::newRow("typical install")
            << false << "Nimbrell"
            << "" << nothing << typical << QStringList{} << QStringList{} << true;
        QTest::newRow("full install")
            << true << "Nimbrell"
            << "" << nothing << full << QStringList{} << QStringList{} << true;
        // 116 - 1: all that was installed goes, Musics too, and only the install folder stays,
        // because SAVE is on no list.
        QTest::newRow("saved game in the install folder")
            << true << "Nimbrell"
            << ""
            << Arrange([](const Scene& s) { return put(s.path("Nimbrell/SAVE/1.SAV"), "mine"); })
            << full - 1 << QStringList{"Nimbrell NotEmpty"}
            << QStringList{"Nimbrell", "Nimbrell/SAVE", "Nimbrell/SAVE/1.SAV"} << true;
        // 110 - 2: both folders stay. Musics is reported first, as the inner folder is dealt with
        // before the one around it.
        QTest::newRow("user's file in Musics")
            << false << "Nimbrell"
            << ""
            << Arrange([](const Scene& s) { return put(s.path("Nimbrell/Musics/mine.mid"), "m"); })
            << typical - 2 << QStringList{"Nimbrell/Musics NotEmpty", "Nimbrell NotEmpty"}
            << QStringList{"Nimbrell", "Nimbrell/Musics", "Nimbrell/Musics/mine.mid"} << true;
        // Files that are already missing are neither removed, kept nor failed; they just lower the
        // count, 116 - 3. One of them is the key file.
        QTest::newRow("listed files already deleted")
            << true << "Nimbrell"
            << "" << Arrange([](const Scene& s) {
                   return QFile::remove(s.path("Nimbrell/VOK.EXE")) &&
                          QFile::remove(s.path("Nimbrell/Musics/001.MID")) &&
                          QFile::remove(s.path("Nimbrell/Vok.ini"));
               })
            << full - 3 << QStringList{} << QStringList{} << true;
        // On a POSIX system deleting a file needs write permission on its folder, not on the file,
        // so the system would let VOK.EXE go. Keeping it takes a look at the file's own
        // permissions. The install folder then stays as well, hence 116 - 2.
        QTest::newRow("read-only file")
            << true << "Nimbrell"
            << "" << Arrange([](const Scene& s) {
                   return QFile::setPermissions(s.path("Nimbrell/VOK.EXE"),
                                                QFile::ReadOwner | QFile::ReadGroup);
               })
            << full - 2 << QStringList{"Nimbrell/VOK.EXE ReadOnly", "Nimbrell NotEmpty"}
            << QStringList{"Nimbrell", "Nimbrell/VOK.EXE"} << false;
        // A folder under a listed file name cannot be what the install wrote, so it stays with its
        // contents, and so does the install folder around it.
        QTest::newRow("listed name is a folder")
            << true << "Nimbrell"
            << "" << Arrange([](const Scene& s) {
                   return QFile::remove(s.path("Nimbrell/DATA.MKF")) &&
                          put(s.path("Nimbrell/DATA.MKF/part"), "mine");
               })
            << full - 2 << QStringList{"Nimbrell/DATA.MKF NotAFile", "Nimbrell NotEmpty"}
            << QStringList{"Nimbrell", "Nimbrell/DATA.MKF", "Nimbrell/DATA.MKF/part"} << true;
        // The link itself is removed and counts as the listed file, so the number is still 116;
        // the file it points to stays.
        QTest::newRow("listed name links to a file outside")
            << true << "Nimbrell"
            << "" << Arrange([](const Scene& s) {
                   return put(s.path("outside/secret"), "not the game's") &&
                          QFile::remove(s.path("Nimbrell/VOK.DLL")) &&
                          QFile::link(s.path("outside/secret"), s.path("Nimbrell/VOK.DLL"));
               })
            << full << QStringList{} << QStringList{"outside", "outside/secret"} << true;
        // The same for a link to a folder: the entry goes as a file would, and nothing below its
        // target is touched.
        QTest::newRow("listed name links to a folder outside")
            << true << "Nimbrell"
            << "" << Arrange([](const Scene& s) {
                   return put(s.path("outside/dir/ABC.MKF"), "not the game's") &&
                          QFile::remove(s.path("Nimbrell/ABC.MKF")) &&
                          QFile::link(s.path("outside/dir"), s.path("Nimbrell/ABC.MKF"));
               })
            << full << QStringList{} << QStringList{"outside", "outside/dir", "outside/dir/ABC.MKF"}
            << true;
        // The target holds a 001.MID, a listed name, so following the link would delete a file
        // outside the install. The 86 music files are therefore not looked for there, which leaves
        // 21 core files, 6 video files and the key file: 28. Unlike a linked file, the linked
        // folder stays.
        QTest::newRow("Musics is a link to a folder outside")
            << true << "Nimbrell"
            << "" << Arrange([](const Scene& s) {
                   return QDir(s.path("Nimbrell/Musics")).removeRecursively() &&
                          put(s.path("outside/music/001.MID"), "not the game's") &&
                          QFile::link(s.path("outside/music"), s.path("Nimbrell/Musics"));
               })
            << 21 + 6 + 1 << QStringList{"Nimbrell/Musics Link", "Nimbrell NotEmpty"}
            << QStringList{"Nimbrell", "Nimbrell/Musics", "outside", "outside/music",
                           "outside/music/001.MID"}
            << false;
        // Again 28, as there is no music folder to empty. The user's file named Musics stays, but
        // here the removal counts as complete.
        QTest::newRow("Musics is a file")
            << true << "Nimbrell"
            << "" << Arrange([](const Scene& s) {
                   return QDir(s.path("Nimbrell/Musics")).removeRecursively() &&
                          put(s.path("Nimbrell/Musics"), "mine");
               })
            << 21 + 6 + 1 << QStringList{"Nimbrell/Musics NotAFolder", "Nimbrell NotEmpty"}
            << QStringList{"Nimbrell", "Nimbrell/Musics"} << true;
        // Nothing to do is a success: no entry in any list of the report, and complete.
        QTest::newRow("install folder gone")
            << true << "Nimbrell"
            << ""
            << Arrange([](const Scene& s) { return QDir(s.path("Nimbrell")).removeRecursively(); })
            << 0 << QStringList{} << QStringList{} << true;
        // A recorded folder of "/": a folder above the home folder, full of other things.
        QTest::newRow("root folder with unrelated files")
            << false << "fakeroot"
            << "fakeroot/home/user" << Arrange([](const Scene& s) {
                   // The fake root is both above the home folder and not empty, and HomeFolder is
                   // the reason reported. The installed files and Musics still go, 110 - 1, while
                   // README.MKF stays because names are matched against the lists, not by their
                   // ending.
                   return put(s.path("fakeroot/etc/passwd"), "root:x:0:0") &&
                          put(s.path("fakeroot/home/user/.profile"), "PATH=/bin") &&
                          put(s.path("fakeroot/vmlinuz"), "kernel") &&
                          put(s.path("fakeroot/README.MKF"), "unlisted, though it looks listed");
               })
            << typical - 1 << QStringList{"fakeroot HomeFolder"}
            << QStringList{"fakeroot",
                           "fakeroot/README.MKF",
                           "fakeroot/etc",
                           "fakeroot/etc/passwd",
                           "fakeroot/home",
                           "fakeroot/home/user",
                           "fakeroot/home/user/.profile",
                           "fakeroot/vmlinuz"}
            << true;
        // Once the installed files are gone this folder is empty, so only the home folder rule
        // keeps it.
        QTest::newRow("home folder holding only the install")
            << false << "home/user"
            << "home/user" << nothing << typical - 1 << QStringList{"home/user HomeFolder"}
            << QStringList{"home", "home/user"} << true;
    }
    void removesOnlyTheListedFiles() {
        QFETCH(bool, full);
        QFETCH(QString, installAt);
        QFETCH(QString, home);
        QFETCH(Arrange, arrange);
        QFETCH(int, removed);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, left);
        QFETCH(bool, complete);
        Scene scene;
        const QString folder = scene.path(installAt);
        QVERIFY(layOutInstall(folder, full));
        // The row's change comes after the layout, because it deletes or replaces installed files,
        // and before the snapshot, so that the snapshot shows exactly what the removal finds.
        QVERIFY(arrange(scene));
        if (!home.isEmpty())
            qputenv("HOME", QFile::encodeName(scene.path(home)));
        const QMap<QString, QByteArray> before = treeOf(scene.root.path());

        // The key file is named separately because it is not part of the install lists.
        const RemovalReport report = Remove_Install(folder, Install_Lists(), {KeyFileName});

        // Kept entries are choices of the removal, failed ones are refusals by the system; no row
        // here may cause a refusal.
        QCOMPARE(report.failed.size(), 0);
        QCOMPARE(scene.keptAsText(report), kept);
        QCOMPARE(report.removed.size() + report.removedFolders.size(), removed);
        QCOMPARE(report.complete(), complete);
        const QMap<QString, QByteArray> after = treeOf(scene.root.path());
        QCOMPARE(after.keys(), left);
        // What is left is as it was: no target of a link was touched.
        for (const QString& name : left)
            QCOMPARE(after[name], before[name]);
    }

    // Everything the install put there goes, in this order, by these names; files and folders
    // are told apart.
    void reportsEachRemovedPath() {
        Scene scene;
        const QString folder = scene.path("Nimbrell");
        QVERIFY(layOutInstall(folder, false));
        const RemovalReport report = Remove_Install(folder, Install_Lists(), {KeyFileName});
        // 86 music files, 21 core files and the key file; the two folders are listed apart.
        QCOMPARE(report.removed.size(), 86 + 21 + 1);
        QCOMPARE(report.removed.first(), folder + "/Musics/001.MID");
        // Index 85 is the 86th and last music file, yet it is named 087, so a file's number cannot
        // be worked out from its index.
        QCOMPARE(report.removed[85], folder + "/Musics/087.MID");
        // The core files follow at indexes 86 to 106, and the key file comes last at 107.
        QCOMPARE(report.removed[86], folder + "/ABC.MKF");
        QCOMPARE(report.removed[106], folder + "/Olepro32.DLL");
        QCOMPARE(report.removed.last(), folder + "/Vok.ini");
        // Musics has to go first: a folder can be removed only when it is empty.
        QCOMPARE(report.removedFolders, (QStringList{folder + "/Musics", folder}));
    }

    void unremovableFilesAreNamedWithTheSystemsReason() {
        Scene scene;
        QVERIFY(QDir().mkpath(scene.path("disk")));
        // Declared after the scene, so it is destroyed before the temporary folder it is mounted
        // in. A read-only file system refuses deletion even to root, which file permissions would
        // not.
        TmpfsMount mount(scene.path("disk"), "size=8m");
        if (!mount.mounted())
            QSKIP("cannot mount a tmpfs here (needs root)");
        const QString folder = scene.path("disk/Nimbrell");
        QVERIFY(layOutInstall(folder, true));
        // Only after the install is laid out, since nothing can be written from here on.
        QVERIFY(mount.remount("ro"));
        const QMap<QString, QByteArray> before = treeOf(scene.root.path());

        const RemovalReport report = Remove_Install(folder, Install_Lists(), {KeyFileName});

        QVERIFY(report.removed.isEmpty());
        // 86 music files, Musics, 27 core and video files, the key file and the install folder:
        // 116 entries. One refusal does not stop the run, and the folders, though still full, are
        // reported as failed with the same system reason.
        QCOMPARE(report.failed.size(), 86 + 1 + 27 + 1 + 1);
        QCOMPARE(report.failed.first().path, folder + "/Musics/001.MID");
        QCOMPARE(report.failed.last().path, folder);
        for (const RemovalReport::Failed& failed : report.failed)
            QCOMPARE(failed.reason, QString("Read-only file system"));
        QVERIFY(!report.complete());
        QCOMPARE(treeOf(scene.root.path()), before);
    }

    void relativeFolderIsRefused() {
        Scene scene;
        QVERIFY(layOutInstall(scene.path("Nimbrell"), false));
        const QString startDir = QDir::currentPath();
        // From here "Nimbrell" does lead to the install, so the refusal is about the form of the
        // path and not about a missing folder.
        QDir::setCurrent(scene.root.path());
        const RemovalReport report = Remove_Install("Nimbrell", Install_Lists(), {KeyFileName});
        // Put back before the checks, because a failed check returns at once and would leave later
        // tests in a deleted folder.
        QDir::setCurrent(startDir);
        // One entry for the whole request, not one for each file.
        QCOMPARE(report.failed.size(), 1);
        QCOMPARE(report.failed[0].reason, QString("安裝目錄不是絕對路徑"));
        QVERIFY(report.removed.isEmpty());
        QVERIFY(QFile::exists(scene.path("Nimbrell/Vok.ini")));
    }

    // Install into a folder, save the keys, remove: the folder is as it was before the install.
    void roundTripLeavesTheTreeAsBefore_data() {
        QTest::addColumn<bool>("full");
        QTest::addColumn<Arrange>("arrange"); // the target folder before the install
        // Musics exists beforehand with a tune in it, so the install adds to the user's folders
        // and the removal must leave both of them.
        const Arrange userFiles = [](const Scene& s) {
            return put(s.path("target/Nimbrell/notes.txt"), "my notes") &&
                   put(s.path("target/Nimbrell/Musics/mine.mid"), "my tune");
        };
        // Only the parent exists, so the install folder is made by the run and has to vanish
        // again.
        const Arrange noFolder = [](const Scene& s) { return QDir().mkpath(s.path("target")); };
        QTest::newRow("typical, folder with a user's files") << false << userFiles;
        QTest::newRow("full, folder with a user's files") << true << userFiles;
        QTest::newRow("full, new folder") << true << noFolder;
    }
    void roundTripLeavesTheTreeAsBefore() {
        QFETCH(bool, full);
        QFETCH(Arrange, arrange);
        Scene scene;
        // Mounted before anything is written, since a mount hides what its folder already holds.
        // The result is not checked: without the right to mount, the test goes on in the plain
        // temporary folder.
        TmpfsMount ownFileSystem(scene.root.path(), "size=64m"); // the run's flush stays quick
        const InstallLists& lists = Install_Lists();
        QVERIFY(writeMedium(scene.path("medium"), lists, smallFileSize));
        QVERIFY(arrange(scene));
        // Only the target is compared; the medium lies beside it and stays out of the snapshot.
        const QMap<QString, QByteArray> before = treeOf(scene.path("target"));

        const QString folder = scene.path("target/Nimbrell");
        SharedState state;
        state.SourceDir = scene.path("medium") + '/';
        RecordingInstallView view;
        RecordingErrorBox errors;
        FixedVolume volume{1000};
        const InstallRequest request{folder, full, lists.core, lists.video, lists.music, {}, {}};
        QCOMPARE(Run_Install(state, request, view, errors, volume, DriveMap(scene.path("wine"))),
                 InstallOutcome::Copied);
        QVERIFY(Write_File_Atomically(folder + '/' + KeyFileName, "\x48\x50\x4B\x4D"));
        // Proves that the install changed the target; otherwise the last comparison could pass
        // with nothing done.
        QVERIFY(treeOf(scene.path("target")) != before);

        const RemovalReport report = Remove_Install(folder, lists, {KeyFileName});
        QVERIFY(report.complete());
        QCOMPARE(treeOf(scene.path("target")), before);
    }

    // A folder goes through its parent and only while the entry there is still the folder first
    // seen: a link or another folder put in its place meanwhile stays, and so does what it leads
    // to.
    void aFolderGoesOnlyWhileItIsTheSame_data() {
        QTest::addColumn<Arrange>("swap"); // what happens to "game" after its identity is taken
        QTest::addColumn<QStringList>("kept");
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<int>("removed");
        QTest::newRow("still the same, empty")
            << Arrange([](const Scene&) { return true; }) << QStringList{} << QStringList{} << 1;
        QTest::newRow("still the same, not empty")
            << Arrange([](const Scene& s) { return put(s.path("game/SAVE1.SAV"), "mine"); })
            << QStringList{"game NotEmpty"} << QStringList{"game", "game/SAVE1.SAV"} << 0;
        // The new folder has the right name and is empty, yet it stays: neither is enough without
        // the identity taken earlier.
        QTest::newRow("another folder in its place") << Arrange([](const Scene& s) {
            return QDir().rename(s.path("game"), s.path("moved")) && QDir().mkpath(s.path("game"));
        }) << QStringList{"game Changed"} << QStringList{"game", "moved"}
                                                     << 0;
        // The link leads to the very folder first seen, so looking through it would find a
        // matching identity. The entry itself has to be examined.
        QTest::newRow("a link to it in its place") << Arrange([](const Scene& s) {
            return QDir().rename(s.path("game"), s.path("moved")) &&
                   QFile::link(s.path("moved"), s.path("game"));
        }) << QStringList{"game Changed"} << QStringList{"game", "moved"}
                                                   << 0;
        // A folder that has already vanished is no failure and is not counted as removed.
        QTest::newRow("gone") << Arrange(
                                     [](const Scene& s) { return QDir().rmdir(s.path("game")); })
                              << QStringList{} << QStringList{} << 0;
    }
    void aFolderGoesOnlyWhileItIsTheSame() {
        QFETCH(Arrange, swap);
        QFETCH(QStringList, kept);
        QFETCH(QStringList, left);
        QFETCH(int, removed);
        Scene scene;
        QVERIFY(QDir().mkpath(scene.path("game")));
        // Taken before the swap, as a caller would hold it from an earlier look; it is checked
        // before use because the path may give no identity.
        const std::optional<FolderIdentity> identity = Identity_Of_Path(scene.path("game"));
        QVERIFY(identity);
        QVERIFY(swap(scene));

        RemovalReport report;
        Remove_Folder_If_Same(scene.path("game"), *identity, report);

        QCOMPARE(report.failed.size(), 0);
        QCOMPARE(scene.keptAsText(report), kept);
        QCOMPARE(report.removedFolders.size(), removed);
        QCOMPARE(treeOf(scene.root.path()).keys(), left);
    }

    void messagesSayWhy_data() {
        QTest::addColumn<KeptReason>("reason");
        QTest::addColumn<QString>("text");
        QTest::newRow("read-only")
            << KeptReason::ReadOnly << "唯讀檔案：使用者已將它設為防寫，所以保留";
        // The reason names what was expected and the text what is there now: NotAFile means a
        // folder has taken a file's name, NotAFolder the reverse.
        QTest::newRow("not a file")
            << KeptReason::NotAFile << "這個名稱現在是資料夾，不是安裝的檔案，所以保留";
        QTest::newRow("not a folder")
            << KeptReason::NotAFolder << "這個名稱現在是檔案，不是安裝的資料夾，所以保留";
        QTest::newRow("link") << KeptReason::Link << "這是連結，不會跟隨；它所指向的檔案都保留";
        QTest::newRow("not empty")
            << KeptReason::NotEmpty << "資料夾裡還有不是安裝程式放入的東西，所以保留";
        QTest::newRow("home folder")
            << KeptReason::HomeFolder << "這是使用者的主資料夾或其上層資料夾，永不移除";
        QTest::newRow("changed since the install")
            << KeptReason::Changed << "安裝之後已被更改，所以保留";
    }
    // Compared word for word, so a change to a message has to be made in its row as well.
    void messagesSayWhy() {
        QFETCH(KeptReason, reason);
        QFETCH(QString, text);
        QCOMPARE(RemovalMessages::keptBecause(reason), text);
    }
};

// The tests run one after another in a single process, so they share HOME and the current folder;
// a test that changes either must see that it is put back.
QTEST_GUILESS_MAIN(TestRemoveInstall)
#include "test_remove_install.moc"
