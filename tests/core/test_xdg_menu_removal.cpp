/*
 * Installs the shortcuts in temporary XDG folders, takes them out with removeShortcuts and
 * compares both the report and the files on disk with what is expected. The report sorts paths
 * into removed, kept and failed, the last two with a reason for each path. Between installing and
 * removing, a test may add an item, delete or damage files, or make the data folder read-only;
 * links and another application's menu are set up before installing. The rules under test are that
 * the removal takes only what the installation made, that a group stays while something still
 * needs it, and that folders go only when this removal emptied them and they are not the user's
 * own.
 */
#include "support/tmpfs_mount.h"
#include "system/shortcuts.h"
#include "test_xdg_menu_fixture.h"

#include <QtTest>

#include <cerrno>
#include <cstring>

namespace {

using Note = ShortcutRemoval::Note;

// The bare names serve where a path cannot come from the fixture: below the target of a link, and
// inside a damaged merge file.
const QString ourEntry = "orvek-corvath-orvanthewindows-95.desktop";
const QString ourIcon = "orvek-corvath-orvanthewindows-95.png";

// Another application's menu, as xdg-desktop-menu would have made it.
bool writeStrangersMenu(const XdgMenuFixture& xdg) {
    // These files share folders with ours: applications, desktop-directories, 32x32/apps and
    // applications-merged. None of those is empty once our files are gone, so the removal has to
    // leave them, while 16x16 is ours alone and has to go.
    const QString data = xdg.dataHome();
    const QString merged = xdg.configHome() + "/menus/applications-merged";
    // The chain stops at the first step that fails, so the result is true only when the whole menu
    // was written.
    return QDir().mkpath(data + "/applications") && QDir().mkpath(data + "/desktop-directories") &&
           QDir().mkpath(data + "/icons/hicolor/32x32/apps") && QDir().mkpath(merged) &&
           writeText(data + "/applications/other-app.desktop",
                     "[Desktop Entry]\nType=Application\nName=Other\nExec=other\n") &&
           writeText(data + "/desktop-directories/other-group.directory",
                     "[Desktop Entry]\nType=Directory\nName=Other\n") &&
           writeText(data + "/icons/hicolor/32x32/apps/other-app.png", "their png") &&
           writeText(merged + "/user-other-group.menu",
                     "<Menu><Name>Applications</Name><Menu><Name>other-group</Name>"
                     "<Include><Filename>other-app.desktop</Filename></Include></Menu></Menu>\n");
}

// The report writes a removed folder with a slash at its end, and a removed file without one.
QString withSlash(const QString& folder) {
    return folder + '/';
}

} // namespace

// Each test makes its own fixture, so nothing installed by one test is seen by another.
class TestXdgMenuRemoval : public QObject {
    Q_OBJECT
private slots:
    // Fixes the exact wording. Tests further down compare the report's reasons with literal text
    // as well, so a changed message has to be changed there too.
    void messages() {
        QCOMPARE(XdgMenuMessages::groupHoldsOtherItems("Corvath"),
                 QString("程式集 Corvath 還有其他項目"));
        QCOMPARE(XdgMenuMessages::unreadableMenuFile(), QString("選單檔無法讀取"));
        QCOMPARE(XdgMenuMessages::menuFileNotRewritten(), QString("選單檔無法改寫"));
        QCOMPARE(XdgMenuMessages::itemNotRemoved("Corvath"),
                 QString("項目未能移除，仍列在程式集 Corvath 中"));
    }

    void roundTripLeavesTheTreeAsItWas_data() {
        QTest::addColumn<bool>("strangersMenu");
        QTest::addColumn<bool>("gnomeMenu"); // the system has GNOME's menu: the link comes and goes
        QTest::newRow("empty homes") << false << false;
        QTest::newRow("a stranger's menu stays") << true << false;
        QTest::newRow("GNOME's menu on the system") << false << true;
    }
    void roundTripLeavesTheTreeAsItWas() {
        QFETCH(bool, strangersMenu);
        QFETCH(bool, gnomeMenu);
        XdgMenuFixture xdg;
        QVERIFY(xdg.ready());
        // The base folders are the user's: they exist before and stay after.
        QVERIFY(QDir().mkpath(xdg.dataHome()) && QDir().mkpath(xdg.configHome()));
        if (strangersMenu)
            QVERIFY(writeStrangersMenu(xdg));
        const QStringList configDirs =
            gnomeMenu ? QStringList{xdg.gnomeSystemConfig()} : QStringList();
        // gnomeSystemConfig gives an empty string when it could not write its files. Stopping here
        // keeps that from passing as a system without GNOME's menu.
        QVERIFY(!configDirs.contains(QString()));
        // Taken after the base folders, the stranger's files and the system's menu file are made,
        // but before anything is installed. The comparison at the end therefore shows leftovers of
        // ours as well as damage to what was there before.
        const auto before = treeOf(xdg.base());
        XdgMenuService service = xdg.service(configDirs);

        QVERIFY(installShortcuts(service));
        // Without these checks, an installation that wrote nothing would also leave the tree as it
        // was.
        QVERIFY(QFileInfo::exists(xdg.itemFile()));
        QVERIFY(QFileInfo::exists(xdg.itemIcon(32)));
        // isSymLink looks at the link itself. It must be there exactly when a system folder holds
        // GNOME's menu file.
        QCOMPARE(QFileInfo(xdg.gnomeMergeLink()).isSymLink(), gnomeMenu);

        const ShortcutRemoval report = service.removeShortcuts("Corvath", "OrvantheWindows 95");
        QCOMPARE(report.failed.size(), 0);
        QCOMPARE(report.kept.size(), 0);
        QCOMPARE(treeOf(xdg.base()), before);
    }

    void reportNamesEverythingRemoved() {
        XdgMenuFixture xdg;
        XdgMenuService service = xdg.service();
        QVERIFY(installShortcuts(service));

        const ShortcutRemoval report = service.removeShortcuts("Corvath", "OrvantheWindows 95");

        const QString data = xdg.dataHome();
        const QString config = xdg.configHome();
        // The order is part of the check: the entry, the icons by size, the merge file, then the
        // directory entry, each followed by the folders it left empty, innermost first. After the
        // 16 pixel icon only 16x16/apps and 16x16 go, because hicolor still holds 32x32; after the
        // 32 pixel icon hicolor and icons go too. The data and config folders themselves are not
        // listed.
        QCOMPARE(report.removed,
                 (QStringList{xdg.itemFile(), withSlash(data + "/applications"), xdg.itemIcon(16),
                              withSlash(data + "/icons/hicolor/16x16/apps"),
                              withSlash(data + "/icons/hicolor/16x16"), xdg.itemIcon(32),
                              withSlash(data + "/icons/hicolor/32x32/apps"),
                              withSlash(data + "/icons/hicolor/32x32"),
                              withSlash(data + "/icons/hicolor"), withSlash(data + "/icons"),
                              xdg.mergeFile(), withSlash(config + "/menus/applications-merged"),
                              withSlash(config + "/menus"), xdg.directoryFile(),
                              withSlash(data + "/desktop-directories")}));
        QCOMPARE(report.kept.size(), 0);
        QCOMPARE(report.failed.size(), 0);
    }

    void anotherItemKeepsTheGroup() {
        XdgMenuFixture xdg;
        XdgMenuService service = xdg.service();
        QVERIFY(installShortcuts(service));
        // A second item in the same group. Its file name comes from the title: "Map Editor"
        // becomes map-editor after the group's prefix.
        QVERIFY(service.execute(Item_Macro("C:\\Editor", "Map Editor")));
        const QString editor = xdg.dataHome() + "/applications/orvek-corvath-map-editor.desktop";
        const QByteArray editorEntry = contentsOf(editor);

        const ShortcutRemoval report = service.removeShortcuts("Corvath", "OrvantheWindows 95");

        QCOMPARE(report.failed.size(), 0);
        // No folder is listed, because the editor's own entry and icons still fill the same ones.
        QCOMPARE(report.removed, (QStringList{xdg.itemFile(), xdg.itemIcon(16), xdg.itemIcon(32)}));
        const QString reason = "程式集 Corvath 還有其他項目";
        QCOMPARE(report.kept.size(), 2);
        // The merge file counts as kept although its content changes: the group stays, and only
        // our item's line is taken out.
        QCOMPARE(report.kept[0].path, xdg.mergeFile());
        QCOMPARE(report.kept[0].reason, reason);
        QCOMPARE(report.kept[1].path, xdg.directoryFile());
        QCOMPARE(report.kept[1].reason, reason);
        // Compared byte for byte, so the rewritten file must keep the layout and the marker line
        // that xdg-desktop-menu's uninstall looks for.
        QCOMPARE(contentsOf(xdg.mergeFile()), groupMenu({"orvek-corvath-map-editor.desktop"}));
        QCOMPARE(contentsOf(xdg.directoryFile()),
                 QByteArray("[Desktop Entry]\nType=Directory\nName=Corvath\n"));
        QCOMPARE(contentsOf(editor), editorEntry);
        QVERIFY(QFileInfo::exists(xdg.dataHome() + "/icons/hicolor/32x32/apps/"
                                                   "orvek-corvath-map-editor.png"));
    }

    void filesAlreadyGoneAreNoError_data() {
        QTest::addColumn<QStringList>("deleted"); // "entry", "icons", "merge", "directory"
        QTest::newRow("entry") << QStringList{"entry"};
        QTest::newRow("icons") << QStringList{"icons"};
        QTest::newRow("merge file") << QStringList{"merge"};
        QTest::newRow("directory entry") << QStringList{"directory"};
        QTest::newRow("everything") << QStringList{"entry", "icons", "merge", "directory"};
    }
    void filesAlreadyGoneAreNoError() {
        QFETCH(QStringList, deleted);
        XdgMenuFixture xdg;
        XdgMenuService service = xdg.service();
        QVERIFY(installShortcuts(service));
        // Maps the words used in the data rows to the files they stand for; together the four
        // lists are all the files that the installation makes here.
        QMap<QString, QStringList> files{{"entry", {xdg.itemFile()}},
                                         {"icons", {xdg.itemIcon(16), xdg.itemIcon(32)}},
                                         {"merge", {xdg.mergeFile()}},
                                         {"directory", {xdg.directoryFile()}}};
        QStringList gone;
        for (const QString& what : deleted) {
            for (const QString& path : files.value(what)) {
                QVERIFY(QFile::remove(path));
                gone << path;
            }
        }

        const ShortcutRemoval report = service.removeShortcuts("Corvath", "OrvantheWindows 95");

        QCOMPARE(report.failed.size(), 0);
        QCOMPARE(report.kept.size(), 0);
        // Goes through all four lists, not just the deleted ones. Afterwards no file may exist,
        // and the report names a file exactly when the removal itself took it. In the "icons" row
        // the two pictures must be missing from the list, while the entry, the merge file and the
        // directory entry must be in it.
        for (const QStringList& paths : files) {
            for (const QString& path : paths) {
                QVERIFY2(!QFileInfo::exists(path), qPrintable(path));
                QCOMPARE(report.removed.contains(path), !gone.contains(path));
            }
        }
    }

    // A second removal, or one with nothing installed, removes nothing, not even the empty
    // folders that were there before.
    void nothingInstalledRemovesNothing() {
        XdgMenuFixture xdg;
        XdgMenuService service = xdg.service();
        QVERIFY(installShortcuts(service));
        (void)service.removeShortcuts("Corvath", "OrvantheWindows 95");
        // The first removal took these folders along with our files. They are made again, empty,
        // to show that being empty is not enough: a folder goes only when this removal took
        // something out of it.
        QVERIFY(QDir().mkpath(xdg.dataHome() + "/applications"));
        QVERIFY(QDir().mkpath(xdg.configHome() + "/menus/applications-merged"));
        const auto before = treeOf(xdg.base());

        const ShortcutRemoval report = service.removeShortcuts("Corvath", "OrvantheWindows 95");

        QCOMPARE(report.removed, QStringList());
        QCOMPARE(report.kept.size(), 0);
        QCOMPARE(report.failed.size(), 0);
        QCOMPARE(treeOf(xdg.base()), before);
    }

    // An entry that cannot be removed stays in its group, and each file that stays is named
    // with the system's reason.
    void entryThatCannotBeRemovedKeepsItsGroup() {
        XdgMenuFixture xdg;
        QVERIFY(QDir().mkpath(xdg.dataHome()));
        // The data folder gets a file system of its own, so that it alone can turn read-only while
        // the config folder stays writable. File permissions would not do, since root, which the
        // mount needs, can pass over them. The mount point has to exist first, and the mount,
        // declared after the fixture, is destroyed before the temporary folder.
        TmpfsMount data(xdg.dataHome(), "size=1m");
        if (!data.mounted())
            QSKIP("mounting a tmpfs needs root");
        XdgMenuService service = xdg.service();
        QVERIFY(installShortcuts(service));
        const QByteArray mergeFile = contentsOf(xdg.mergeFile());
        // Only now, as the installation still had to write there.
        QVERIFY(data.remount("ro"));

        const ShortcutRemoval report = service.removeShortcuts("Corvath", "OrvantheWindows 95");

        // The text comes from strerror and not from a literal, because it can differ with the
        // locale.
        const QString readOnly = QString::fromLocal8Bit(std::strerror(EROFS));
        // One failure does not end the work: after the entry, both icons are still tried and
        // reported.
        QCOMPARE(report.failed.size(), 3);
        QCOMPARE(report.failed[0].path, xdg.itemFile());
        QCOMPARE(report.failed[0].reason, readOnly);
        QCOMPARE(report.failed[1].path, xdg.itemIcon(16));
        QCOMPARE(report.failed[2].path, xdg.itemIcon(32));
        QCOMPARE(report.removed, QStringList());
        const QString reason = "項目未能移除，仍列在程式集 Corvath 中";
        // The merge file could have been changed, as its folder is writable, but without it the
        // remaining entry would lose its group. The directory entry is likewise kept, not reported
        // as a failure.
        QCOMPARE(report.kept.size(), 2);
        QCOMPARE(report.kept[0].path, xdg.mergeFile());
        QCOMPARE(report.kept[0].reason, reason);
        QCOMPARE(report.kept[1].path, xdg.directoryFile());
        QCOMPARE(contentsOf(xdg.mergeFile()), mergeFile);
        QVERIFY(QFileInfo::exists(xdg.itemFile()));
    }

    void unreadableMergeFileIsLeftAsItWas() {
        XdgMenuFixture xdg;
        XdgMenuService service = xdg.service();
        QVERIFY(installShortcuts(service));
        // Names our entry but closes no element, so it is not well-formed XML. Finding the name in
        // the text must not be enough to rewrite the file.
        const QByteArray damaged = "<Menu><Include><Filename>" + ourEntry.toUtf8();
        QVERIFY(writeText(xdg.mergeFile(), damaged));

        const ShortcutRemoval report = service.removeShortcuts("Corvath", "OrvantheWindows 95");

        QCOMPARE(report.failed.size(), 1);
        QCOMPARE(report.failed[0].path, xdg.mergeFile());
        QCOMPARE(report.failed[0].reason, QString("選單檔無法讀取"));
        // With the merge file unread, nothing tells whether the group has other items, so its
        // directory entry stays.
        QCOMPARE(report.kept.size(), 1);
        QCOMPARE(report.kept[0].path, xdg.directoryFile());
        QCOMPARE(contentsOf(xdg.mergeFile()), damaged);
        QVERIFY(QFileInfo::exists(xdg.directoryFile()));
        // The entry goes all the same: a bad merge file holds back the group's files, not the
        // item.
        QVERIFY(!QFileInfo::exists(xdg.itemFile()));
    }

    // A folder reached through the user's own link is theirs, emptied or not.
    void linkedFolderStays() {
        XdgMenuFixture xdg;
        const QString elsewhere = xdg.base() + "/dotfiles/applications";
        QVERIFY(QDir().mkpath(elsewhere));
        // The link is made inside the data folder, which does not exist yet in a new fixture.
        QVERIFY(QDir().mkpath(xdg.dataHome()));
        QVERIFY(QFile::link(elsewhere, xdg.dataHome() + "/applications"));
        XdgMenuService service = xdg.service();
        QVERIFY(installShortcuts(service));
        // Shows that the installation wrote through the link and did not replace it with a folder.
        QVERIFY(QFileInfo::exists(elsewhere + "/" + ourEntry));

        const ShortcutRemoval report = service.removeShortcuts("Corvath", "OrvantheWindows 95");

        QCOMPARE(report.failed.size(), 0);
        QVERIFY(!QFileInfo::exists(elsewhere + "/" + ourEntry));
        // isSymLink asks about the link itself, so a real folder put in its place would fail here;
        // the next line checks the folder it led to.
        QVERIFY(QFileInfo(xdg.dataHome() + "/applications").isSymLink());
        QVERIFY(QFileInfo(elsewhere).isDir());
    }

    // Below a linked folder, the folders the icons left empty are in what the link leads to: the
    // user's, so they stay; the icons themselves were ours and go.
    void foldersBelowALinkedFolderStay() {
        XdgMenuFixture xdg;
        const QString elsewhere = xdg.base() + "/dotfiles/icons";
        QVERIFY(QDir().mkpath(elsewhere));
        QVERIFY(QDir().mkpath(xdg.dataHome()));
        QVERIFY(QFile::link(elsewhere, xdg.dataHome() + "/icons"));
        XdgMenuService service = xdg.service();
        QVERIFY(installShortcuts(service));
        QVERIFY(QFileInfo::exists(elsewhere + "/hicolor/16x16/apps/" + ourIcon));

        const ShortcutRemoval report = service.removeShortcuts("Corvath", "OrvantheWindows 95");

        QCOMPARE(report.failed.size(), 0);
        QVERIFY(!QFileInfo::exists(elsewhere + "/hicolor/16x16/apps/" + ourIcon));
        QVERIFY(!QFileInfo::exists(elsewhere + "/hicolor/32x32/apps/" + ourIcon));
        // Just the five folders are left, and no file. Without the link the removal would have
        // taken them all, as reportNamesEverythingRemoved shows.
        QCOMPARE(treeOf(elsewhere).keys(),
                 (QStringList{"hicolor", "hicolor/16x16", "hicolor/16x16/apps", "hicolor/32x32",
                              "hicolor/32x32/apps"}));
        QVERIFY(QFileInfo(xdg.dataHome() + "/icons").isSymLink());
        // The report must agree with the disk: below icons/hicolor it may name the pictures, but
        // no folder.
        for (const QString& removed : report.removed)
            QVERIFY2(!removed.startsWith(xdg.dataHome() + "/icons/hicolor/") ||
                         removed.endsWith(".png"),
                     qPrintable(removed));
    }

    // The link serves every merge file there, so it stays while another one is left.
    void gnomeLinkStaysWhileOtherMergeFilesNeedIt() {
        XdgMenuFixture xdg;
        // Written before our installation, so the merge folder already holds another application's
        // file when the link is made.
        QVERIFY(writeStrangersMenu(xdg));
        const QString otherMenu =
            xdg.configHome() + "/menus/applications-merged/user-other-group.menu";
        const QByteArray theirs = contentsOf(otherMenu);
        XdgMenuService service = xdg.service({xdg.gnomeSystemConfig()});
        QVERIFY(installShortcuts(service));

        const ShortcutRemoval report = service.removeShortcuts("Corvath", "OrvantheWindows 95");

        QCOMPARE(report.failed.size(), 0);
        // The first check is on the link itself, the second follows it: the link must be there and
        // still lead to a folder.
        QVERIFY(QFileInfo(xdg.gnomeMergeLink()).isSymLink());
        QVERIFY(QFileInfo(xdg.gnomeMergeLink()).isDir());
        QCOMPARE(contentsOf(otherMenu), theirs);
    }
};

// Runs the tests without a GUI application, so no display is needed. The moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestXdgMenuRemoval)
#include "test_xdg_menu_removal.moc"
