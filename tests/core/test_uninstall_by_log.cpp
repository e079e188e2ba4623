#include "install/log/install_log.h"
#include "support/file_contents.h"
#include "support/logged_install.h"
#include "support/tmpfs_mount.h"
#include "system/install_record.h"
#include "system/uninstall.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QtTest>
#include <functional>

namespace {

using Change = std::function<bool(const LoggedInstall&)>;

UninstallOutcome removeInstall(LoggedInstall& home) {
    return home.uninstall();
}

// The entries below the home that differ between two trees, by their relative paths.
QStringList differences(const QMap<QString, QByteArray>& before,
                        const QMap<QString, QByteArray>& after) {
    QStringList changed;
    for (auto it = before.begin(); it != before.end(); ++it) {
        if (after.value(it.key(), Unreadable) != it.value())
            changed << it.key();
    }
    for (auto it = after.begin(); it != after.end(); ++it) {
        if (!before.contains(it.key()))
            changed << it.key();
    }
    return changed;
}

} // namespace

Q_DECLARE_METATYPE(Change)

class TestUninstallByLog : public QObject {
    Q_OBJECT

private slots:
    // Install, change what a user might change, remove: what the install made is gone, what the
    // user made or changed stays, and the home is otherwise as it was before the install.
    void removesWhatTheLogNames_data() {
        QTest::addColumn<QString>("folderText"); // "%1" is the home
        QTest::addColumn<Change>("change");
        // Entries that differ from before the install; a folder kept keeps its mark, by which a
        // later removal still knows it.
        QTest::addColumn<QStringList>("left");
        QTest::addColumn<QString>("keptLine"); // "" for none
        const Change nothing = [](const LoggedInstall&) { return true; };
        QTest::newRow("round trip, Linux folder")
            << "%1/games/Nimbrell" << nothing << QStringList{} << "";
        // The prefix, its drive_c and the game folder were all made by the install.
        QTest::newRow("round trip, drive letter in a new prefix")
            << "C:\\Nimbrell" << nothing << QStringList{} << "";
        QTest::newRow("a stranger's file inside")
            << "%1/games/Nimbrell" << Change([](const LoggedInstall& h) {
                   return writeText(h.path("games/Nimbrell/Musics/mine.mid"), "mine");
               })
            << QStringList{"games/Nimbrell", "games/Nimbrell/.orvek-setup-folder",
                           "games/Nimbrell/Musics", "games/Nimbrell/Musics/mine.mid"}
            << "games/Nimbrell（資料夾裡還有不是安裝程式放入的東西，所以保留）";
        QTest::newRow("a changed file is kept")
            << "%1/games/Nimbrell" << Change([](const LoggedInstall& h) {
                   return writeText(h.path("games/Nimbrell/VOK.EXE"), "patched by the user");
               })
            << QStringList{"games/Nimbrell", "games/Nimbrell/.orvek-setup-folder",
                           "games/Nimbrell/VOK.EXE"}
            << "games/Nimbrell/VOK.EXE（安裝之後已被更改，所以保留）";
        QTest::newRow("a changed key file is kept")
            << "%1/games/Nimbrell" << Change([](const LoggedInstall& h) {
                   return writeText(h.path("games/Nimbrell/Vok.ini"), "\x01\x02\x03\x04");
               })
            << QStringList{"games/Nimbrell", "games/Nimbrell/.orvek-setup-folder",
                           "games/Nimbrell/Vok.ini"}
            << "games/Nimbrell/Vok.ini（安裝之後已被更改，所以保留）";
        QTest::newRow("a changed menu entry is kept")
            << "%1/games/Nimbrell" << Change([](const LoggedInstall& h) {
                   return writeText(
                       h.path("data/applications/orvek-corvath-orvanthewindows-95.desktop"),
                       "[Desktop Entry]\nName=mine\n");
               })
            << QStringList{"data/applications",
                           "data/applications/orvek-corvath-orvanthewindows-95.desktop"}
            << "data/applications/orvek-corvath-orvanthewindows-95.desktop"
               "（安裝之後已被更改，所以保留）";
        QTest::newRow("deleted files are no error")
            << "%1/games/Nimbrell" << Change([](const LoggedInstall& h) {
                   return QFile::remove(h.path("games/Nimbrell/VOK.EXE")) &&
                          QDir(h.path("games/Nimbrell/Musics")).removeRecursively() &&
                          QFile::remove(h.path("data/icons/hicolor/16x16/apps/"
                                               "orvek-corvath-orvanthewindows-95.png"));
               })
            << QStringList{} << "";
        // A link put where the music folder was leads to the user's own files: not followed.
        QTest::newRow("Musics made a link")
            << "%1/games/Nimbrell" << Change([](const LoggedInstall& h) {
                   return QDir(h.path("games/Nimbrell/Musics")).removeRecursively() &&
                          QDir().mkpath(h.path("mine")) &&
                          writeText(h.path("mine/001.MID"),
                                    contentsOf(h.m_dir.path() + "/medium/Musics/001.MID")) &&
                          QFile::link(h.path("mine"), h.path("games/Nimbrell/Musics"));
               })
            << QStringList{"games/Nimbrell", "games/Nimbrell/.orvek-setup-folder",
                           "games/Nimbrell/Musics", "mine", "mine/001.MID"}
            << "games/Nimbrell/Musics（安裝之後已被更改，所以保留）";
    }
    void removesWhatTheLogNames() {
        QFETCH(QString, folderText);
        QFETCH(Change, change);
        QFETCH(QStringList, left);
        QFETCH(QString, keptLine);
        LoggedInstall home;
        QVERIFY(home.ready());
        folderText.replace("%1", home.home());
        const QMap<QString, QByteArray> before = treeOf(home.home());
        const QString installed = home.install(folderText);
        QVERIFY2(installed.isEmpty(), qPrintable(installed));
        QVERIFY(QFile::exists(home.logPath()));
        QVERIFY(QFile::exists(home.registry.filePath()));
        QVERIFY(change(home));

        const UninstallOutcome outcome = removeInstall(home);

        QVERIFY2(outcome.status == UninstallOutcome::Status::Done, qPrintable(outcome.report));
        QCOMPARE(differences(before, treeOf(home.home())), left);
        if (!keptLine.isEmpty())
            QVERIFY2(outcome.report.contains("  " + home.path(keptLine)),
                     qPrintable(outcome.report));
        // The record, the INI store made for it, and the log are gone with the files.
        QCOMPARE(Read_Root_Dir(home.registry), QString());
        QVERIFY(!QFile::exists(home.logPath()));
        QVERIFY(!QFileInfo::exists(home.path("config/orvek-setup")));
        QVERIFY(!QFileInfo::exists(home.path("state/orvek-setup")));
    }

    // An install that went on without files the medium could not give is removed whole: the
    // missing entries name nothing to remove, and a file the user later put in the place of one
    // is the user's and stays.
    void filesInstalledWithoutAreNoObstacle_data() {
        QTest::addColumn<bool>("userCopy"); // the user put the missing VOK.EXE in by hand
        QTest::addColumn<QStringList>("left");
        QTest::newRow("nothing put in their place") << false << QStringList{};
        QTest::newRow("the user's copy of one")
            << true
            << QStringList{"games/Nimbrell", "games/Nimbrell/.orvek-setup-folder",
                           "games/Nimbrell/VOK.EXE"};
    }
    void filesInstalledWithoutAreNoObstacle() {
        QFETCH(bool, userCopy);
        QFETCH(QStringList, left);
        LoggedInstall home;
        QVERIFY(home.ready());
        for (const QString& file : QStringList{"VOK.EXE", "Musics/001.MID"})
            QVERIFY(QFile::remove(home.medium() + "/" + file));
        const QMap<QString, QByteArray> before = treeOf(home.home());
        const QString installed = home.install(home.path("games/Nimbrell"));
        QVERIFY2(installed.isEmpty(), qPrintable(installed));
        QCOMPARE(home.skippedBoxes.size(), 2);
        QCOMPARE(Read_Install_Log(home.logPath()).log.missing.size(), 2);
        if (userCopy)
            QVERIFY(writeText(home.path("games/Nimbrell/VOK.EXE"), "the user's own"));

        const UninstallOutcome outcome = removeInstall(home);

        QVERIFY2(outcome.status == UninstallOutcome::Status::Done, qPrintable(outcome.report));
        QCOMPARE(differences(before, treeOf(home.home())), left);
        QCOMPARE(Read_Root_Dir(home.registry), QString());
        QVERIFY(!QFile::exists(home.logPath()));
    }

    // With the icons folder a link, the folders the install made in what it leads to are logged
    // with their identity, so they go, and only they: the link and its folder stay.
    void iconsInALinkedFolderGoByTheLog() {
        LoggedInstall home;
        QVERIFY(home.ready());
        QVERIFY(QDir().mkpath(home.path("dotfiles/icons")));
        QVERIFY(writeText(home.path("dotfiles/icons/mine.png"), "mine"));
        QVERIFY(QFile::link(home.path("dotfiles/icons"), home.path("data/icons")));
        const QMap<QString, QByteArray> before = treeOf(home.home());
        QVERIFY2(home.install(home.path("games/Nimbrell")).isEmpty(), "install");
        QVERIFY(QFileInfo::exists(home.path("dotfiles/icons/hicolor/16x16/apps")));

        const UninstallOutcome outcome = removeInstall(home);

        QVERIFY2(outcome.status == UninstallOutcome::Status::Done, qPrintable(outcome.report));
        QCOMPARE(treeOf(home.home()), before);
    }

    // The report counts files and folders apart and names the host folder beside the recorded
    // one; written out in full once.
    void reportCountsFilesAndFoldersApart() {
        LoggedInstall home;
        QVERIFY(home.ready());
        const QString installed = home.install("C:\\Nimbrell");
        QVERIFY2(installed.isEmpty(), qPrintable(installed));
        const UninstallOutcome outcome = removeInstall(home);
        // 21 core files, 86 music files and the key file; the directory entry, the merge file,
        // the desktop entry and two icons; the folders: wine, drive_c, Nimbrell and Musics,
        // applications, desktop-directories, menus and applications-merged, icons, hicolor and
        // two size folders with their apps folders.
        QCOMPARE(outcome.report, "已從「C:\\Nimbrell（" + home.path("wine/drive_c/Nimbrell") +
                                     "）」移除 108 個遊戲檔案。\n"
                                     "已移除 5 個選單檔案和圖示。\n"
                                     "已移除 14 個資料夾。\n"
                                     "已移除安裝記錄。");
        QCOMPARE(outcome.folder, "C:\\Nimbrell");
    }

    // The folder the log names was swapped for another after the install: nothing at all is
    // removed, not even the menu, and the record and log stay for a later look.
    void anotherFolderInItsPlaceRemovesNothing_data() {
        QTest::addColumn<bool>("asLink");
        QTest::newRow("another folder") << false;
        QTest::newRow("a link to a copy") << true;
    }
    void anotherFolderInItsPlaceRemovesNothing() {
        QFETCH(bool, asLink);
        LoggedInstall home;
        QVERIFY(home.ready());
        const QString folder = home.path("games/Nimbrell");
        QVERIFY2(home.install(folder).isEmpty(), "install");
        // The same files, so only the folder's identity can tell.
        QVERIFY(QDir().rename(folder, home.path("games/moved")));
        QVERIFY(QProcess::execute("cp", {"-a", home.path("games/moved"),
                                         asLink ? home.path("copy") : folder}) == 0);
        if (asLink)
            QVERIFY(QFile::link(home.path("copy"), folder));
        const QMap<QString, QByteArray> before = treeOf(home.home());

        const UninstallOutcome outcome = removeInstall(home);

        QCOMPARE(int(outcome.status), int(UninstallOutcome::Status::Incomplete));
        QCOMPARE(outcome.report, folder + " 已經不是安裝時的那個目錄（它被換成了別的目錄或連結）\n"
                                          "沒有移除任何東西，安裝記錄保留。");
        QCOMPARE(treeOf(home.home()), before);
        QCOMPARE(Read_Root_Dir(home.registry), folder);
    }

    // A log left by another install (the record was made again elsewhere) is not this one's:
    // the removal goes by names, and leaves that log alone.
    void aLogOfAnotherFolderIsNotUsed() {
        LoggedInstall home;
        QVERIFY(home.ready());
        QVERIFY2(home.install(home.path("games/Nimbrell")).isEmpty(), "install");
        SharedState state;
        state.TargetDir = home.path("games/Other");
        Write_Install_Record(home.registry, state);
        const QByteArray log = contentsOf(home.logPath());

        const UninstallOutcome outcome = removeInstall(home);

        QCOMPARE(int(outcome.status), int(UninstallOutcome::Status::Done));
        QVERIFY2(outcome.report.startsWith("已從「" + home.path("games/Other") + "」移除 0 個"),
                 qPrintable(outcome.report));
        QCOMPARE(contentsOf(home.logPath()), log);
        QVERIFY(QFile::exists(home.path("games/Nimbrell/VOK.EXE")));
    }

    void anUnreadableLogRemovesNothing() {
        LoggedInstall home;
        QVERIFY(home.ready());
        QVERIFY2(home.install(home.path("games/Nimbrell")).isEmpty(), "install");
        QVERIFY(writeText(home.logPath(), "{\"version\": 1}"));
        const QMap<QString, QByteArray> before = treeOf(home.home());

        const UninstallOutcome outcome = removeInstall(home);

        QCOMPARE(int(outcome.status), int(UninstallOutcome::Status::Incomplete));
        QCOMPARE(outcome.report, "安裝紀錄檔 " + home.logPath() +
                                     " 無法讀取：內容不完整或不正確\n"
                                     "沒有移除任何東西，安裝記錄保留。\n"
                                     "請換回完好的安裝紀錄檔；無法換回時，把它移到別處後再移除"
                                     "一次（移除就依遊戲的檔案清單進行）。");
        QCOMPARE(treeOf(home.home()), before);
    }

    // A game folder moved away: removing the menu and the record would forget its files for
    // good. Nothing goes, and the report says where the log expected the folder.
    void aMovedFolderRemovesNothing() {
        LoggedInstall home;
        QVERIFY(home.ready());
        const QString folder = home.path("games/Nimbrell");
        QVERIFY2(home.install(folder).isEmpty(), "install");
        QVERIFY(QDir().rename(folder, home.path("moved")));
        const QMap<QString, QByteArray> before = treeOf(home.home());

        const UninstallOutcome outcome = removeInstall(home);

        QCOMPARE(int(outcome.status), int(UninstallOutcome::Status::Incomplete));
        QCOMPARE(outcome.report, UninstallMessages::folderGone(folder, home.logPath()));
        QVERIFY2(outcome.report.contains("「" + folder + "」"), qPrintable(outcome.report));
        QCOMPARE(treeOf(home.home()), before);
        QCOMPARE(Read_Root_Dir(home.registry), folder);
    }

    // Files on a file system that became read-only cannot go: the record and the log stay, so
    // that a later try can finish; the try once it is writable again does.
    void aFailureKeepsRecordAndLogForAnotherTry() {
        LoggedInstall home;
        QVERIFY(home.ready());
        TmpfsMount games(home.path("games"), "size=64m");
        if (!games.mounted())
            QSKIP("mounting a tmpfs needs root");
        const QString folder = home.path("games/Nimbrell");
        QVERIFY2(home.install(folder).isEmpty(), "install");
        QVERIFY(games.remount("ro"));

        const UninstallOutcome first = removeInstall(home);
        QCOMPARE(int(first.status), int(UninstallOutcome::Status::Incomplete));
        QVERIFY2(first.report.contains("安裝記錄保留，解決上述問題後可以再移除一次。"),
                 qPrintable(first.report));
        QVERIFY2(first.report.contains(folder + "/VOK.EXE（" + qt_error_string(EROFS) + "）"),
                 qPrintable(first.report));
        QCOMPARE(Read_Root_Dir(home.registry), folder);
        QVERIFY(QFile::exists(home.logPath()));

        QVERIFY(games.remount("rw"));
        const UninstallOutcome second = removeInstall(home);
        QVERIFY2(second.status == UninstallOutcome::Status::Done, qPrintable(second.report));
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(!QFile::exists(home.logPath()));
    }
};

QTEST_GUILESS_MAIN(TestUninstallByLog)
#include "test_uninstall_by_log.moc"
