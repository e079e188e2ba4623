/*
 * Drives an XdgMenuService with the macros that make a program group and its item, then compares
 * the files it leaves under temporary XDG folders with exact names and bytes. The service has to
 * be connected before it carries out a macro, and the group has to exist before an item is added.
 * The merge file is the state passed from one macro to the next. Some tests call execute()
 * directly; others go through the shortcut sequence, where failures show up as recorded error
 * boxes and posted quit requests.
 */
#include "platform/staged_writes.h"
#include "support/tmpfs_mount.h"
#include "system/shortcuts.h"
#include "test_xdg_menu_fixture.h"

#include "support/test_support.h"

#include <QtTest>

namespace {

const QString noLink = "無法與程式管理員連線";
const QString noGroup = "無法開啟程式集 Corvath";
const QString noItem = "無法製作檔案";

const QByteArray emptyGroupMenu = groupMenu({});
const QByteArray oneItemMenu = groupMenu({"orvek-corvath-orvanthewindows-95.desktop"});

// Hidden files are listed too, so a temporary file left behind under a dotted name would show up.
// A folder that does not exist gives an empty list, the same as an empty one.
QStringList filesIn(const QString& dir) {
    return QDir(dir).entryList(QDir::Files | QDir::Hidden);
}

} // namespace

class TestXdgMenuService : public QObject {
    Q_OBJECT
private slots:
    // Everything the menu put on the disk is named once, each file with the bytes it holds, so
    // that the install log can name it; the fixture's prefix already has drive_c.
    void reportsWhatItWrote() {
        XdgMenuFixture xdg;
        QVERIFY(xdg.ready());
        XdgMenuService service = xdg.service();
        QVERIFY(service.connect());
        QVERIFY(service.execute(Group_Macro()));
        QVERIFY(service.execute(Item_Macro("C:\\Nimbrell", "OrvantheWindows 95")));

        const WrittenFiles written = service.takeWritten();

        QStringList files;
        for (const WrittenFiles::File& file : written.files) {
            files << file.path;
            // Both macros write the merge file, so its record has to hold the bytes of the second
            // write, which are the ones on the disk.
            QCOMPARE(file.bytes, contentsOf(file.path));
        }
        files.sort();
        QCOMPARE(files, (QStringList{xdg.mergeFile(), xdg.itemFile(), xdg.directoryFile(),
                                     xdg.itemIcon(16), xdg.itemIcon(32)}));
        // Folders stay in the order they were recorded: a parent comes before what is in it, and
        // the icon folders come last because it is the item that needs them.
        QStringList folders;
        for (const MadeFolder& folder : written.folders)
            folders << QDir(xdg.base()).relativeFilePath(folder.path);
        QCOMPARE(folders,
                 (QStringList{"data", "data/applications", "data/desktop-directories", "config",
                              "config/menus", "config/menus/applications-merged", "data/icons",
                              "data/icons/hicolor", "data/icons/hicolor/16x16",
                              "data/icons/hicolor/16x16/apps", "data/icons/hicolor/32x32",
                              "data/icons/hicolor/32x32/apps"}));
        QCOMPARE(service.takeWritten().files.size(), 0);
    }

    // With a batch, the macros put nothing in place: AddItem reads the merge file as CreateGroup
    // staged it, and the commit puts every file in place at once.
    void stagedMacrosWaitForTheCommit() {
        XdgMenuFixture xdg;
        QVERIFY(xdg.ready());
        XdgMenuService service = xdg.service();
        StagedWrites batch;
        service.stageWritesIn(&batch);
        QVERIFY(service.connect());
        QVERIFY(service.execute(Group_Macro()));
        QVERIFY(service.execute(Item_Macro("C:\\Nimbrell", "OrvantheWindows 95")));
        // The batch is declared after the service and is destroyed before it, so the service
        // should not keep a pointer to it. What was staged stays in the batch.
        service.stageWritesIn(nullptr);
        const QStringList finalFiles = {xdg.mergeFile(), xdg.itemFile(), xdg.directoryFile(),
                                        xdg.itemIcon(16), xdg.itemIcon(32)};
        for (const QString& file : finalFiles)
            QVERIFY2(!QFileInfo::exists(file), qPrintable(file));

        // The merge file lists the item although nothing was on the disk when AddItem ran, so the
        // item went into the staged text.
        QCOMPARE(batch.commit(), QStringList());
        QCOMPARE(contentsOf(xdg.mergeFile()), oneItemMenu);
        for (const QString& file : finalFiles)
            QVERIFY2(QFileInfo(file).isFile(), qPrintable(file));
    }

    // Run by tests/scripts/test_staged_writes_faults.sh under strace, which makes the flush of
    // the sequence's batch fail: the item's box, a failed step, and no menu file in place.
    void sequenceWhoseFlushFailsMakesNoItem() {
        if (qgetenv("ORVEK_INJECTED_COMMIT_FAULT") != "menu syncfs")
            QSKIP("runs under strace failing syncfs (tests/scripts/test_staged_writes_faults.sh)");
        XdgMenuFixture xdg;
        XdgMenuService service = xdg.service();
        FlagQuitRequest quit;
        RecordingErrorBox errors(&quit);
        SharedState state;
        state.TargetDir = "C:\\Nimbrell";

        QVERIFY(
            !Run_Shortcut_Sequence(service, errors, state, QString(), [&quit] { quit.post(); }));

        QCOMPARE(errors.shown, QStringList{noItem});
        // The error box and the callback both hold the quit request, yet one failed step is to
        // post it once in all.
        QCOMPARE(quit.posts, 1);
        QCOMPARE(filesIn(xdg.dataHome() + "/applications"), QStringList());
        QCOMPARE(filesIn(xdg.dataHome() + "/desktop-directories"), QStringList());
        QCOMPARE(filesIn(xdg.configHome() + "/menus/applications-merged"), QStringList());
    }

    void createGroupWritesDirectoryEntryAndMergeFile() {
        XdgMenuFixture xdg;
        XdgMenuService service = xdg.service();
        QVERIFY(service.connect());
        QVERIFY(service.execute(Group_Macro()));
        QCOMPARE(contentsOf(xdg.directoryFile()),
                 QByteArray("[Desktop Entry]\nType=Directory\nName=Corvath\n"));
        QCOMPARE(contentsOf(xdg.mergeFile()), emptyGroupMenu);
    }

    // A link planted at the item's desktop entry, leading to a file of the user's: the file
    // stays as it was, and the entry takes the link's place.
    void linkAtAMenuFileIsReplacedNotWrittenThrough() {
        XdgMenuFixture xdg;
        QVERIFY(xdg.ready());
        const QString notes = xdg.base() + "/notes.txt";
        QVERIFY(writeText(notes, "the user's notes"));
        QVERIFY(QDir().mkpath(QFileInfo(xdg.itemFile()).path()));
        QVERIFY(QFile::link(notes, xdg.itemFile()));
        XdgMenuService service = xdg.service();
        QVERIFY(service.connect());
        QVERIFY(service.execute(Group_Macro()));
        QVERIFY(service.execute(Item_Macro("C:\\Nimbrell", "OrvantheWindows 95")));

        // Opening the entry's path for writing would follow the link and overwrite notes.txt.
        // Unchanged notes would also fit a service that wrote nothing, so the entry itself is
        // checked as well.
        QCOMPARE(contentsOf(notes), QByteArray("the user's notes"));
        QVERIFY(!QFileInfo(xdg.itemFile()).isSymLink());
        QVERIFY(contentsOf(xdg.itemFile()).startsWith("[Desktop Entry]\n"));
    }

    void sequenceTwiceLeavesOneItem() {
        XdgMenuFixture xdg;
        XdgMenuService service = xdg.service();
        FlagQuitRequest quit;
        RecordingErrorBox errors(&quit);
        SharedState state;
        state.TargetDir = "C:\\Nimbrell";

        Run_Shortcut_Sequence(service, errors, state, QString(), [&quit] { quit.post(); });
        const QByteArray firstEntry = contentsOf(xdg.itemFile());
        Run_Shortcut_Sequence(service, errors, state, QString(), [&quit] { quit.post(); });

        QCOMPARE(errors.shown, QStringList());
        QCOMPARE(quit.posts, 0);
        // The title 'OrvantheWindows 95' gives orvanthewindows-95, in small letters with the space
        // as a dash, after orvek-corvath-. The same title gives the same name, so the second run
        // replaces the entry.
        QCOMPARE(filesIn(xdg.dataHome() + "/applications"),
                 QStringList{"orvek-corvath-orvanthewindows-95.desktop"});
        QCOMPARE(contentsOf(xdg.itemFile()), firstEntry);
        QCOMPARE(contentsOf(xdg.mergeFile()), oneItemMenu);
        QCOMPARE(filesIn(xdg.configHome() + "/menus/applications-merged"),
                 QStringList{"user-orvek-corvath.menu"});
    }

    void createGroupAgainKeepsTheItemListed() {
        XdgMenuFixture xdg;
        XdgMenuService service = xdg.service();
        QVERIFY(service.connect());
        QVERIFY(service.execute(Group_Macro()));
        QVERIFY(service.execute(Item_Macro("C:\\Nimbrell", "OrvantheWindows 95")));
        // By now the merge file lists the item. Writing a fresh, empty group here would drop it
        // from the menu, though its desktop entry would still be on the disk.
        QVERIFY(service.execute(Group_Macro()));
        QCOMPARE(contentsOf(xdg.mergeFile()), oneItemMenu);
    }

    void keepsEntriesThatXdgDesktopMenuListed() {
        XdgMenuFixture xdg;
        XdgMenuService service = xdg.service();
        QVERIFY(service.connect());
        QVERIFY(writeText(xdg.mergeFile(), groupMenu({"orvek-corvath-manual.desktop"}, false)));
        QVERIFY(service.execute(Group_Macro()));
        QVERIFY(service.execute(Item_Macro("C:\\Nimbrell", "OrvantheWindows 95")));
        // The earlier entry stays and comes first, with the new item after it, in the same form as
        // oneItemMenu whatever form the file was found in.
        QCOMPARE(contentsOf(xdg.mergeFile()),
                 groupMenu(
                     {"orvek-corvath-manual.desktop", "orvek-corvath-orvanthewindows-95.desktop"}));
    }

    void leavesAMergeFileItCannotReadAlone() {
        XdgMenuFixture xdg;
        XdgMenuService service = xdg.service();
        QVERIFY(service.connect());
        // Menu and Include are left open, so this is not well-formed XML although a file name can
        // already be read from it. Writing back a half-read list could lose entries.
        const QByteArray damaged = "<Menu><Include><Filename>a.desktop</Filename>";
        QVERIFY(writeText(xdg.mergeFile(), damaged));
        QVERIFY(!service.execute(Group_Macro()));
        QCOMPARE(contentsOf(xdg.mergeFile()), damaged);
    }

    void refusesMacrosItCannotCarryOut_data() {
        QTest::addColumn<QByteArray>("macro");
        const QString title = "OrvantheWindows 95";
        QTest::newRow("double quote in folder") << Item_Macro("C:\\a\"b", title);
        // The text is C:\x",": it closes its own argument and opens another, so the rest of the
        // macro would be read as different arguments.
        QTest::newRow("folder injecting arguments") << Item_Macro("C:\\x\",\"", title);
        // Counting the empty ones, the arguments are the program, T, the icon, an empty one, 20,
        // 20, the folder and a last empty one: eight.
        QTest::newRow("eight arguments")
            << QByteArray(R"m([AddItem("C:\N\Vok.exe","T","C:\N\LOGO.ICO",,"20","20","C:\N",)])m");
        QTest::newRow("command without folder")
            << QByteArray(R"m([AddItem("Vok.exe","T","C:\N\LOGO.ICO",,"20","20","C:\N",," ")])m");
        QTest::newRow("unmapped drive") << Item_Macro("Q:\\Games", title);
        QTest::newRow("relative folder") << Item_Macro("Games", title);
        QTest::newRow("empty title") << Item_Macro("C:\\Nimbrell", "");
        QTest::newRow("unknown command") << QByteArray("[ShowGroup(\"Corvath\",\"1\")]");
        QTest::newRow("group without name") << QByteArray("[CreateGroup()]");
        QTest::newRow("group with two arguments") << QByteArray("[CreateGroup(\"a\",\"b\")]");
    }
    void refusesMacrosItCannotCarryOut() {
        QFETCH(QByteArray, macro);
        XdgMenuFixture xdg;
        XdgMenuService service = xdg.service();
        QVERIFY(service.connect());
        // The group is made first so that a refused AddItem cannot be put down to a missing group.
        // The checks below expect exactly what this call left.
        QVERIFY(service.execute(Group_Macro()));
        QVERIFY(!service.execute(macro));
        QCOMPARE(filesIn(xdg.dataHome() + "/applications"), QStringList());
        // The icons folder does not exist until an item is added, so its absence shows that the
        // refusal came before any icon was put in place.
        QVERIFY(!QFileInfo::exists(xdg.dataHome() + "/icons"));
        QCOMPARE(filesIn(xdg.dataHome() + "/desktop-directories"),
                 QStringList{"orvek-corvath.directory"});
        QCOMPARE(contentsOf(xdg.mergeFile()), emptyGroupMenu);
    }

    void executeNeedsAConnection() {
        XdgMenuFixture xdg;
        XdgMenuService service = xdg.service();
        QVERIFY(!service.execute(Group_Macro()));
        QVERIFY(!QFileInfo::exists(xdg.dataHome()));
        QVERIFY(!QFileInfo::exists(xdg.configHome()));
    }

    void addItemNeedsAGroup() {
        XdgMenuFixture xdg;
        XdgMenuService service = xdg.service();
        QVERIFY(service.connect());
        QVERIFY(!service.execute(Item_Macro("C:\\Nimbrell", "OrvantheWindows 95")));
        QVERIFY(!QFileInfo::exists(xdg.itemFile()));
    }

    void connectFailureCascades_data() {
        QTest::addColumn<QString>("blocked");
        QTest::newRow("data home is a file") << "data";
        QTest::newRow("config home is a file") << "config";
        QTest::newRow("applications folder is a file") << "data/applications";
        QTest::newRow("data home is read-only") << "read-only data";
    }
    void connectFailureCascades() {
        QFETCH(QString, blocked);
        XdgMenuFixture xdg;
        // Declared outside the branch so that the mount lasts through the sequence, and after xdg
        // so that it is destroyed before the fixture is.
        std::optional<TmpfsMount> readOnly;
        if (blocked == "read-only data") {
            QVERIFY(QDir().mkpath(xdg.dataHome()));
            readOnly.emplace(xdg.dataHome(), "size=1m");
            if (!readOnly->mounted())
                QSKIP("mounting a tmpfs needs root");
            // A read-only mount refuses writes even from root, whom permission bits would not
            // stop, and mounting needs root.
            QVERIFY(readOnly->remount("ro"));
        } else {
            const QString path = xdg.base() + "/" + blocked;
            // Makes the parent only: for data/applications that is data, so the applications
            // folder alone is blocked.
            QVERIFY(QDir().mkpath(QFileInfo(path).absolutePath()));
            QVERIFY(writeText(path, "not a folder"));
        }
        XdgMenuService service = xdg.service();
        FlagQuitRequest quit;
        RecordingErrorBox errors(&quit);
        SharedState state;
        state.TargetDir = "C:\\Nimbrell";

        Run_Shortcut_Sequence(service, errors, state, QString(), [&quit] { quit.post(); });

        // The sequence goes on after a failed step, so the missing connection makes the group and
        // the item fail too. The first failure shows its box, the next two are recorded as
        // dismissed, and there is one quit post for each.
        QCOMPARE(errors.shown, QStringList{noLink});
        QCOMPARE(errors.dismissed, (QStringList{noGroup, noItem}));
        QCOMPARE(quit.posts, 3);
        QVERIFY(!QFileInfo::exists(xdg.itemFile()));
        QVERIFY(!QFileInfo::exists(xdg.mergeFile()));
    }

    void fullDiskLeavesNoHalfWrittenItem() {
        XdgMenuFixture xdg;
        QVERIFY(QDir().mkpath(xdg.dataHome()));
        // Just the data home is on this small mount. The config home lies outside it and still has
        // room, so the merge file could be written even when the entry cannot.
        TmpfsMount small(xdg.dataHome(), "size=64k");
        if (!small.mounted())
            QSKIP("mounting a tmpfs needs root");
        XdgMenuService service = xdg.service();
        RecordingErrorBox errors;
        SharedState state;
        state.TargetDir = "C:\\Nimbrell";
        QVERIFY(Connect_Progman(service, errors));
        QVERIFY(Create_Group(service, errors));
        // Filled between the steps, which is why they are called one by one here: connecting and
        // making the group need room, and AddItem is the step that must find none.
        QVERIFY(fillFileSystem(xdg.dataHome() + "/filler"));

        QVERIFY(!Add_Item(service, errors, state));

        QCOMPARE(errors.shown, QStringList{noItem});
        QCOMPARE(filesIn(xdg.dataHome() + "/applications"), QStringList());
        QVERIFY(!QFileInfo::exists(xdg.itemIcon(16)));
        QVERIFY(!QFileInfo::exists(xdg.itemIcon(32)));
        QCOMPARE(contentsOf(xdg.mergeFile()), emptyGroupMenu);
    }

    // Only the <Filename>s directly inside the group's <Include> are the group's items: an
    // <Exclude> says the opposite, and other submenus are not the group.
    void readsOnlyTheItemsTheGroupIncludes() {
        XdgMenuFixture xdg;
        XdgMenuService service = xdg.service();
        QVERIFY(service.connect());
        // The group's Name stands after its first Include, so the items there are met before it is
        // known whose they are. The group also has a second Include, whose Not holds a name that
        // is not directly inside it.
        QVERIFY(writeText(xdg.mergeFile(),
                          "<Menu>\n"
                          "  <Name>Applications</Name>\n"
                          "  <Include><Filename>root.desktop</Filename></Include>\n"
                          "  <Menu>\n"
                          "    <Name>orvek-other</Name>\n"
                          "    <Include><Filename>other.desktop</Filename></Include>\n"
                          "  </Menu>\n"
                          "  <Menu>\n"
                          "    <Include><Filename>kept.desktop</Filename></Include>\n"
                          "    <Name>orvek-corvath</Name>\n"
                          "    <Exclude><Filename>excluded.desktop</Filename></Exclude>\n"
                          "    <Include>\n"
                          "      <Not><Filename>not.desktop</Filename></Not>\n"
                          "      <Filename>also-kept.desktop</Filename>\n"
                          "    </Include>\n"
                          "  </Menu>\n"
                          "</Menu>\n"));
        QVERIFY(service.execute(Group_Macro()));
        // Files of both Includes are kept, in the order they stand. Being compared whole, the
        // rewritten file holds neither root.desktop nor the other submenu.
        QCOMPARE(contentsOf(xdg.mergeFile()), groupMenu({"kept.desktop", "also-kept.desktop"}));
    }

    void linksTheMergeFolderForGnomeLikeXdgDesktopMenu_data() {
        QTest::addColumn<bool>("gnomeMenu"); // the system's config folders hold GNOME's menu
        QTest::addColumn<QString>(
            "existing"); // what is at the link's place before: "", "folder", "link"
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("no GNOME menu") << false << "" << QByteArray("<missing>");
        QTest::newRow("GNOME menu") << true << "" << QByteArray("<link to applications-merged>");
        QTest::newRow("a folder is already there") << true << "folder" << QByteArray("<folder>");
        QTest::newRow("someone's link is already there")
            << true << "link" << QByteArray("<link to elsewhere>");
    }
    void linksTheMergeFolderForGnomeLikeXdgDesktopMenu() {
        QFETCH(bool, gnomeMenu);
        QFETCH(QString, existing);
        QFETCH(QByteArray, expected);
        XdgMenuFixture xdg;
        const QString systemConfig = gnomeMenu ? xdg.gnomeSystemConfig() : xdg.base() + "/etc";
        QVERIFY(!systemConfig.isEmpty());
        QVERIFY(QDir().mkpath(xdg.configHome() + "/menus"));
        if (existing == "folder")
            QVERIFY(QDir().mkpath(xdg.gnomeMergeLink()));
        // The target does not exist, so a check that follows the link, such as
        // QFileInfo::exists(), would report nothing there. The service still has to leave the link
        // alone.
        if (existing == "link")
            QVERIFY(QFile::link("elsewhere", xdg.gnomeMergeLink()));

        // The first system folder does not exist, so the search has to go on to the second to find
        // GNOME's menu.
        XdgMenuService service = xdg.service({xdg.base() + "/nowhere", systemConfig});
        QVERIFY(service.connect());
        QVERIFY(service.execute(Group_Macro()));

        QCOMPARE(
            treeOf(xdg.configHome() + "/menus").value("gnome-applications-merged", "<missing>"),
            expected);
    }

    void fromEnvironment_data() {
        QTest::addColumn<bool>("absolute");
        QTest::newRow("absolute XDG folders") << true;
        QTest::newRow("relative XDG folders are ignored") << false;
    }
    void fromEnvironment() {
        QFETCH(bool, absolute);
        XdgMenuFixture xdg;
        const QByteArray home = (xdg.base() + "/home").toUtf8();
        const QString expectedData = absolute ? xdg.dataHome() : home + "/.local/share";
        const QString expectedConfig = absolute ? xdg.configHome() : home + "/.config";
        const QString systemConfig = xdg.gnomeSystemConfig();
        QVERIFY(!systemConfig.isEmpty());
        // Relative entries alone leave the default /etc/xdg.
        const bool gnomeMenuSeen =
            absolute || QFileInfo::exists("/etc/xdg/menus/gnome-applications.menu");
        // These change the whole process and are not put back. Each row sets all five, so the
        // second row inherits nothing from the first.
        qputenv("HOME", home);
        qputenv("XDG_DATA_HOME", absolute ? xdg.dataHome().toUtf8() : "data");
        qputenv("XDG_CONFIG_HOME", absolute ? xdg.configHome().toUtf8() : "config");
        // The colon separates folders. In the absolute row the relative etc-xdg comes first and
        // has to be passed over to reach the folder with GNOME's menu.
        qputenv("XDG_CONFIG_DIRS",
                absolute ? "etc-xdg:" + systemConfig.toUtf8() : QByteArray("etc-xdg"));
        qputenv("WINEPREFIX", xdg.prefix().toUtf8());

        XdgMenuService service = XdgMenuService::fromEnvironment(xdg.icons, xdg.setupProgram);
        QVERIFY(service.connect());
        QVERIFY(service.execute(Group_Macro()));
        QVERIFY(service.execute(Item_Macro("C:\\Nimbrell", "OrvantheWindows 95")));

        QVERIFY(QFileInfo::exists(expectedData +
                                  "/applications/orvek-corvath-orvanthewindows-95.desktop"));
        QVERIFY(QFileInfo::exists(expectedData + "/desktop-directories/orvek-corvath.directory"));
        QVERIFY(QFileInfo::exists(
            expectedData + "/icons/hicolor/32x32/apps/orvek-corvath-orvanthewindows-95.png"));
        QVERIFY(QFileInfo::exists(expectedConfig +
                                  "/menus/applications-merged/user-orvek-corvath.menu"));
        QCOMPARE(QFileInfo(expectedConfig + "/menus/gnome-applications-merged").isSymLink(),
                 gnomeMenuSeen);
        // The prefix is written into the command itself, since a desktop that starts the item
        // later need not have WINEPREFIX set.
        QVERIFY(contentsOf(expectedData + "/applications/orvek-corvath-orvanthewindows-95.desktop")
                    .contains("Exec=env WINEPREFIX=" + xdg.prefix().toUtf8() + " /bin/sh -c "));
    }
};

// Runs under a QCoreApplication, so no display is needed. The moc file is included because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestXdgMenuService)
#include "test_xdg_menu_service.moc"
