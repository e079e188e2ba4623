#include "system/shortcuts.h"
#include "test_xdg_menu_fixture.h"

#include <QtTest>

namespace {

// Debian's Python: python3-gi and python3-xdg belong to it, not to an interpreter that PATH may
// name first.
const QString debianPython = "/usr/bin/python3";
const QString gnomeMenuFile = "/etc/xdg/menus/gnome-applications.menu";

// Prints the menu that a library builds from gnome-applications.menu, one line per submenu
// ("menu<TAB>Applications/Games") and per entry ("entry<TAB>Applications/Games<TAB>id"), empty
// and hidden submenus included. Exits with 3 when the library is not installed; with a second
// argument it only checks that.
const char* const menuTreeScript = R"py(
import sys

def gnome_menus():
    try:
        import gi
        gi.require_version('GMenu', '3.0')
        from gi.repository import GMenu
    except (ImportError, ValueError):
        sys.exit(3)
    if len(sys.argv) > 2:
        return
    tree = GMenu.Tree.new('gnome-applications.menu', GMenu.TreeFlags.SHOW_EMPTY)
    tree.load_sync()

    def walk(directory, path):
        items = directory.iter()
        while True:
            kind = items.next()
            if kind == GMenu.TreeItemType.INVALID:
                return
            if kind == GMenu.TreeItemType.DIRECTORY:
                sub = items.get_directory()
                print('menu\t' + path + '/' + sub.get_name())
                walk(sub, path + '/' + sub.get_name())
            elif kind == GMenu.TreeItemType.ENTRY:
                print('entry\t' + path + '\t' + items.get_entry().get_desktop_file_id())
    walk(tree.get_root_directory(), 'Applications')

def python_xdg():
    try:
        import xdg.Menu
    except ImportError:
        sys.exit(3)
    if len(sys.argv) > 2:
        return

    def walk(menu, path):
        for item in menu.getEntries(show_hidden=True):
            if isinstance(item, xdg.Menu.Menu):
                print('menu\t' + path + '/' + item.getName())
                walk(item, path + '/' + item.getName())
            elif isinstance(item, xdg.Menu.MenuEntry):
                print('entry\t' + path + '\t' + item.DesktopFileID)
    walk(xdg.Menu.parse('gnome-applications.menu'), 'Applications')

{'gnome-menus': gnome_menus, 'python3-xdg': python_xdg}[sys.argv[1]]()
)py";

} // namespace

// Our menu as other programs see it: two menu libraries that build it from GNOME's own menu file
// (GNOME's gnome-menus, and python3-xdg, which reads merge files by the older, prefixed folder
// name), and xdg-desktop-menu, whose layout we write.
class TestXdgMenuLibraries : public QObject {
    Q_OBJECT
private slots:
    // Shown once, in its group and not again in a category menu; gone with the removal.
    void itemShowsOnceInItsGroupUntilRemoved_data() { libraries(); }
    void itemShowsOnceInItsGroupUntilRemoved() {
        QFETCH(QString, library);
        if (const QString why = missing(library); !why.isEmpty())
            QSKIP(qPrintable(why));
        XdgMenuFixture xdg;
        XdgMenuService service = xdg.service({"/etc/xdg"});
        QVERIFY(installShortcuts(service));

        QStringList menu;
        QVERIFY2(readMenu(xdg, library, menu), qPrintable(menu.join('\n')));
        QCOMPARE(menu.filter("orvanthewindows"),
                 QStringList{"entry\tApplications/Corvath\t"
                             "orvek-corvath-orvanthewindows-95.desktop"});
        QVERIFY(menu.contains("menu\tApplications/Corvath"));

        const ShortcutRemoval report = Remove_Shortcuts(service);

        QCOMPARE(report.failed.size(), 0);
        QVERIFY2(readMenu(xdg, library, menu), qPrintable(menu.join('\n')));
        QVERIFY(!menu.filter(QRegularExpression("^menu\t")).isEmpty()); // a menu was built
        QCOMPARE(menu.filter("Corvath"), QStringList());
        QCOMPARE(menu.filter("orvek"), QStringList());
    }

    // Our files are what "xdg-desktop-menu install --mode user" makes of the same entries, and
    // its uninstall takes ours away.
    void xdgDesktopMenuMakesTheSameFilesAndRemovesOurs() {
        const QString tool = QStandardPaths::findExecutable("xdg-desktop-menu");
        if (tool.isEmpty())
            QSKIP("xdg-desktop-menu (xdg-utils) is not installed");
        XdgMenuFixture ours;
        XdgMenuService service = ours.service({"/etc/xdg"});
        QVERIFY(installShortcuts(service));

        XdgMenuFixture theirs;
        const ToolRun install = runTool(
            tool,
            {"install", "--mode", "user", "--novendor", ours.directoryFile(), ours.itemFile()},
            toolEnvironment(theirs));
        QVERIFY2(install.finished && install.exitCode == 0, install.output.constData());
        QCOMPARE(treeOf(ours.configHome()), treeOf(theirs.configHome()));
        QCOMPARE(contentsOf(theirs.itemFile()), contentsOf(ours.itemFile()));
        QCOMPARE(contentsOf(theirs.directoryFile()), contentsOf(ours.directoryFile()));

        const ToolRun uninstall = runTool(tool,
                                          {"uninstall", "--mode", "user", "orvek-corvath.directory",
                                           "orvek-corvath-orvanthewindows-95.desktop"},
                                          toolEnvironment(ours));
        QVERIFY2(uninstall.finished && uninstall.exitCode == 0, uninstall.output.constData());
        QVERIFY(!QFileInfo::exists(ours.itemFile()));
        QVERIFY(!QFileInfo::exists(ours.mergeFile()));
        QVERIFY(!QFileInfo::exists(ours.directoryFile()));
    }

private:
    void libraries() {
        QTest::addColumn<QString>("library");
        QTest::newRow("GNOME's menu library") << "gnome-menus";
        QTest::newRow("python3-xdg") << "python3-xdg";
    }

    // Empty when the library can be run here; else what is missing.
    static QString missing(const QString& library) {
        if (!QFileInfo::exists(debianPython))
            return "Debian's python3 is not installed";
        if (!QFileInfo::exists(gnomeMenuFile))
            return "gnome-menus is not installed";
        const ToolRun run = runTool(debianPython, {"-c", menuTreeScript, library, "--check"});
        return run.finished && run.exitCode == 3 ? library + " is not installed" : QString();
    }

    // A desktop session's environment reduced to the fixture's folders.
    static QProcessEnvironment toolEnvironment(const XdgMenuFixture& xdg) {
        QProcessEnvironment env;
        env.insert("PATH", "/usr/bin:/bin");
        env.insert("HOME", xdg.base() + "/home");
        env.insert("XDG_DATA_HOME", xdg.dataHome());
        env.insert("XDG_CONFIG_HOME", xdg.configHome());
        env.insert("XDG_DATA_DIRS", "/usr/share");
        env.insert("XDG_CONFIG_DIRS", "/etc/xdg");
        env.insert("XDG_MENU_PREFIX", "gnome-");
        return env;
    }

    // The menu's lines, or false with the library's output in `lines`.
    static bool readMenu(const XdgMenuFixture& xdg, const QString& library, QStringList& lines) {
        const ToolRun run =
            runTool(debianPython, {"-c", menuTreeScript, library}, toolEnvironment(xdg));
        lines = QString::fromUtf8(run.output).split('\n', Qt::SkipEmptyParts);
        return run.finished && run.exitCode == 0;
    }
};

QTEST_GUILESS_MAIN(TestXdgMenuLibraries)
#include "test_xdg_menu_libraries.moc"
