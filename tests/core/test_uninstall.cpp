#include "install/install_lists.h"
#include "keys/key_file.h"
#include "platform/linux/ini_registry.h"
#include "platform/linux/menu/xdg_menu_service.h"
#include "support/file_contents.h"
#include "support/fixed_icon_converter.h"
#include "support/install_medium.h"
#include "system/install_record.h"
#include "system/shortcuts.h"
#include "system/uninstall.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A home of its own: the game folder, the XDG folders, the INI store and an empty Wine prefix
// (so the record lives in the INI file and C: maps to the prefix's drive_c).
struct Home {
    QTemporaryDir dir;
    FixedIconConverter icons;
    DriveMap drives{dir.path() + "/wine"};
    IniRegistry registry{dir.path() + "/config/orvek-setup/HKEY_LOCAL_MACHINE.ini"};
    XdgMenuService menu{XdgFolders{dir.path() + "/data", dir.path() + "/config", {}}, drives, icons,
                        "/usr/bin/orvek-setup"};

    QString path(const QString& relative) const { return dir.path() + '/' + relative; }
    // No log is ever written there: these installs were made before logs were kept.
    QString logPath() const { return path("state/orvek-setup/install-log.json"); }

    // What an install leaves: the listed files, the key file, the record and the menu.
    void install(const QString& folderText) {
        const QString host = *drives.toHost(folderText);
        QVERIFY(writeMedium(host, manifestLists(), smallFileSize));
        QVERIFY(writeText(host + '/' + KeyFileName, "\x48\x50\x4B\x4D"));
        SharedState state;
        state.TargetDir = folderText;
        state.SourceRoot = "/media/cdrom/";
        Write_Install_Record(registry, state);
        QVERIFY(menu.connect());
        QVERIFY(menu.execute(Group_Macro()));
        QVERIFY(menu.execute(Item_Macro(folderText, "OrvantheWindows 95")));
    }
};

} // namespace

class TestUninstall : public QObject {
    Q_OBJECT

private slots:
    void removesWhatTheInstallMadeAndNothingElse_data() {
        QTest::addColumn<QString>("folderText");
        QTest::addColumn<QString>("usersFile");    // relative to the game folder; "" for none
        QTest::addColumn<QString>("readOnlyFile"); // a listed file the user protected
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("folderLeft");
        using S = UninstallOutcome::Status;
        QTest::newRow("Linux folder") << "%1/games/Nimbrell"
                                      << ""
                                      << "" << int(S::Done) << false;
        QTest::newRow("drive letter") << "C:\\Nimbrell"
                                      << ""
                                      << "" << int(S::Done) << false;
        QTest::newRow("saved game in the folder") << "%1/games/Nimbrell"
                                                  << "SAVE1.SAV"
                                                  << "" << int(S::Done) << true;
        QTest::newRow("user's file in Musics") << "%1/games/Nimbrell"
                                               << "Musics/mine.mid"
                                               << "" << int(S::Done) << true;
        QTest::newRow("read-only file is kept and reported")
            << "%1/games/Nimbrell"
            << ""
            << "DATA.MKF" << int(S::Incomplete) << true;
    }
    void removesWhatTheInstallMadeAndNothingElse() {
        QFETCH(QString, folderText);
        QFETCH(QString, usersFile);
        QFETCH(QString, readOnlyFile);
        QFETCH(int, status);
        QFETCH(bool, folderLeft);
        Home home;
        folderText.replace("%1", home.dir.path());
        // Another application's menu files sit beside ours.
        QVERIFY(QDir().mkpath(home.path("data/applications")));
        QVERIFY(writeText(home.path("data/applications/other.desktop"), "[Desktop Entry]\n"));
        QVERIFY(QDir().mkpath(home.path("config/menus/applications-merged")));
        QVERIFY(writeText(home.path("config/menus/applications-merged/other.menu"), "<Menu/>\n"));
        home.install(folderText);
        const QString host = *home.drives.toHost(folderText);
        if (!usersFile.isEmpty())
            QVERIFY(writeText(host + '/' + usersFile, "mine"));
        if (!readOnlyFile.isEmpty())
            QVERIFY(QFile::setPermissions(host + '/' + readOnlyFile, QFile::ReadOwner));

        const UninstallOutcome outcome = Remove_Installation(home.registry, home.drives, home.menu,
                                                             {KeyFileName}, home.logPath());
        QCOMPARE(int(outcome.status), status);
        QCOMPARE(outcome.folder, folderText);
        QCOMPARE(QFileInfo::exists(host), folderLeft);
        if (!usersFile.isEmpty()) {
            QCOMPARE(contentsOf(host + '/' + usersFile), QByteArray("mine"));
            QVERIFY2(outcome.report.contains(QFileInfo(host + '/' + usersFile).path()),
                     qPrintable(outcome.report));
        }
        if (!readOnlyFile.isEmpty()) {
            QVERIFY(QFileInfo::exists(host + '/' + readOnlyFile));
            QVERIFY2(outcome.report.contains(host + '/' + readOnlyFile + "（唯讀檔案"),
                     qPrintable(outcome.report));
        }
        // The game no longer counts as installed, and only our menu files went.
        QCOMPARE(Read_Root_Dir(home.registry), QString());
        QCOMPARE(QDir(home.path("data/applications")).entryList(QDir::Files),
                 QStringList{"other.desktop"});
        QCOMPARE(QDir(home.path("config/menus/applications-merged")).entryList(QDir::Files),
                 QStringList{"other.menu"});
        QVERIFY(!QFileInfo::exists(home.path("data/desktop-directories/orvek-corvath.directory")));

        // A second removal finds nothing installed and touches nothing.
        const QMap<QString, QByteArray> before = treeOf(home.dir.path());
        const UninstallOutcome again = Remove_Installation(home.registry, home.drives, home.menu,
                                                           {KeyFileName}, home.logPath());
        QCOMPARE(int(again.status), int(UninstallOutcome::Status::NothingInstalled));
        QCOMPARE(again.report,
                 QStringLiteral("沒有找到安裝記錄：遊戲沒有安裝，沒有移除任何東西。"));
        QCOMPARE(treeOf(home.dir.path()), before);
    }

    // Only a hand-edited record names such a folder; it names no files, so only the record goes,
    // and the game stops counting as installed.
    void aRecordWithoutAFullPathIsCleared_data() {
        QTest::addColumn<QString>("folderText");
        QTest::newRow("home sign") << "~";
        QTest::newRow("relative") << "games/Nimbrell";
        QTest::newRow("drive letter and a slash") << "c:/x";
    }
    void aRecordWithoutAFullPathIsCleared() {
        QFETCH(QString, folderText);
        Home home;
        home.install(home.path("games/Nimbrell"));
        SharedState state;
        state.TargetDir = folderText;
        Write_Install_Record(home.registry, state);
        QMap<QString, QByteArray> before = treeOf(home.dir.path());

        const UninstallOutcome outcome = Remove_Installation(home.registry, home.drives, home.menu,
                                                             {KeyFileName}, home.logPath());

        QCOMPARE(int(outcome.status), int(UninstallOutcome::Status::Done));
        QCOMPARE(outcome.report, "安裝記錄中的目錄「" + folderText +
                                     "」不是完整的路徑，沒有可移除的檔案。\n已移除安裝記錄。");
        QCOMPARE(Read_Root_Dir(home.registry), QString());
        // Nothing but the record's store was touched.
        before.removeIf([](auto it) { return it.key().startsWith("config/orvek-setup"); });
        QCOMPARE(treeOf(home.dir.path()), before);
    }

    // Without a log the host folder is the recorded one mapped; both are named when they differ.
    void theReportNamesTheHostFolder() {
        Home home;
        home.install("C:\\Nimbrell");
        const UninstallOutcome outcome = Remove_Installation(home.registry, home.drives, home.menu,
                                                             {KeyFileName}, home.logPath());
        QVERIFY2(outcome.report.startsWith("已從「C:\\Nimbrell（" +
                                           home.path("wine/drive_c/Nimbrell") +
                                           "）」移除 114 個遊戲檔案。\n"
                                           "已移除 3 個選單檔案和圖示。\n"),
                 qPrintable(outcome.report));
    }

    // The folder as the user knows it: the text typed, the host folder beside it when a drive
    // letter hides it, and a Linux path that the prefix records on Z: as that path.
    void theFolderIsShownAsTheUserTypedIt_data() {
        QTest::addColumn<QString>("recorded");
        QTest::addColumn<QString>("host");
        QTest::addColumn<QString>("shown");

        QTest::newRow("a drive letter") << "C:\\Nimbrell"
                                        << "/home/me/.wine/drive_c/Nimbrell"
                                        << "C:\\Nimbrell（/home/me/.wine/drive_c/Nimbrell）";
        QTest::newRow("a Linux path") << "/home/me/Games/Nimbrell"
                                      << "/home/me/Games/Nimbrell"
                                      << "/home/me/Games/Nimbrell";
        QTest::newRow("a Linux path on Z:, found by the log") << "Z:\\home\\me\\Games\\Nimbrell"
                                                              << "/home/me/Games/Nimbrell"
                                                              << "/home/me/Games/Nimbrell";
        QTest::newRow("a Linux path on z:, through the prefix's link")
            << "z:\\home\\me\\Games\\Nimbrell"
            << "/home/me/.wine/dosdevices/z:/home/me/Games/Nimbrell"
            << "/home/me/Games/Nimbrell";
        QTest::newRow("not mapped") << "Q:\\Nimbrell" << QString() << "Q:\\Nimbrell";
    }
    void theFolderIsShownAsTheUserTypedIt() {
        QFETCH(QString, recorded);
        QFETCH(QString, host);
        QFETCH(QString, shown);
        InstalledFolder folder;
        folder.recorded = recorded;
        folder.host = host;
        QCOMPARE(folder.shown(), shown);
    }

    void aFolderThatCannotBeMappedKeepsEverything() {
        Home home;
        home.install(QString("%1/games/Nimbrell").arg(home.dir.path()));
        // The record names a drive Wine has no letter for: nothing can be found to remove, so
        // nothing is, and the record stays for a later try.
        SharedState state;
        state.TargetDir = "Q:\\Nimbrell";
        Write_Install_Record(home.registry, state);
        const QMap<QString, QByteArray> before = treeOf(home.dir.path());
        const UninstallOutcome outcome = Remove_Installation(home.registry, home.drives, home.menu,
                                                             {KeyFileName}, home.logPath());
        QCOMPARE(int(outcome.status), int(UninstallOutcome::Status::Incomplete));
        QVERIFY2(outcome.report.contains("Q:\\Nimbrell"), qPrintable(outcome.report));
        QCOMPARE(treeOf(home.dir.path()), before);
        QCOMPARE(Read_Root_Dir(home.registry), QString("Q:\\Nimbrell"));
    }
};

QTEST_GUILESS_MAIN(TestUninstall)
#include "test_uninstall.moc"
