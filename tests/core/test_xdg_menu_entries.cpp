/*
 * Makes menu items through XdgMenuService and checks the desktop entries and icons it leaves in a
 * temporary home. A row gives an install folder together with the escaped text expected from it,
 * and the test first compares the whole file, then has it validated, then launches it. For the
 * launches, shell scripts take the place of Wine and the installer and write down what they were
 * given; readRecord turns that back into prefix, folder and arguments. A launch can return before
 * its program has run, so the checks wait for the record to appear.
 */
#include "system/shortcuts.h"
#include "test_xdg_menu_fixture.h"

#include <QFileInfo>
#include <QtTest>

namespace {

// A stand-in program that writes its WINEPREFIX, its working folder and its arguments (each
// ended by a zero byte) to `record`, complete or not at all.
bool writeRecordingProgram(const QString& path, const QString& record) {
    // The paths are put between single quotes in the script, so `record` must not contain one.
    // ${WINEPREFIX-} gives an empty line when the variable is unset, which keeps the folder on the
    // second line. The output goes to a .part file that is renamed at the end, so whoever sees
    // `record` can read it at once.
    const QByteArray to = record.toUtf8();
    return QDir().mkpath(QFileInfo(path).path()) &&
           writeText(path, "#!/bin/sh\n"
                           "{ printf '%s\\n' \"${WINEPREFIX-}\"; pwd -P;\n"
                           "  for a in \"$@\"; do printf '%s\\0' \"$a\"; done; } >'" +
                               to + ".part' && mv '" + to + ".part' '" + to + "'\n") &&
           QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

struct Recorded {
    QString winePrefix;
    QString folder;
    QByteArray args; // each ended by a zero byte
};

// Cuts the record after its second line break and keeps the rest as raw bytes, so a line break
// inside an argument survives. For "/p\n/f\n" followed by the arguments, these begin at 2 + 2 + 2
// = 6. The prefix and the folder themselves must not contain a line break.
Recorded readRecord(const QString& record) {
    const QByteArray given = contentsOf(record);
    const QList<QByteArray> lines = given.split('\n');
    // A complete record has at least two line breaks and so splits into three or more parts, even
    // without arguments. Anything shorter, such as an absent file, gives empty fields, which then
    // fail the comparisons.
    if (lines.size() < 3)
        return {};
    return {QString::fromUtf8(lines[0]), QString::fromUtf8(lines[1]),
            given.mid(lines[0].size() + lines[1].size() + 2)};
}

// Debian's Python: python3-gi belongs to it, not to an interpreter that PATH may name first.
const QString debianPython = "/usr/bin/python3";

} // namespace

// Desktop entries for awkward but accepted install folders: the exact text, the validator's
// verdict, and what a desktop really starts from it and from its removal action.
class TestXdgMenuEntries : public QObject {
    Q_OBJECT
private slots:
    void writesEntryThatStartsTheInstalledGame_data() {
        // "@" stands for the temporary base folder, which holds no reserved character.
        QTest::addColumn<QString>("folderText");
        // Linux paths stay as they are, also with a backslash in them, while C:\Nimbrell becomes a
        // path below dosdevices/c: in the prefix.
        QTest::addColumn<QString>("hostFolder"); // the folder text mapped, unescaped
        // An Exec argument is escaped twice. Quoting it puts a backslash before $, ` and \, and
        // the rules for strings in the file then double each backslash: a$HOME becomes a\$HOME and
        // then a\\$HOME, and a single backslash ends up as four. A percent sign is doubled because
        // Exec uses it for field codes.
        QTest::addColumn<QString>("exec");
        // Path= is a plain string and not a command line, so only backslashes are doubled; $, %
        // and blanks stay as they are.
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("iconFile"); // Icon= when the icon cannot be read
        QTest::addColumn<QString>("winePrefix");
        QTest::addColumn<QString>("setupProgram");
        QTest::addColumn<QString>("actionExec");

        // Fills the last three columns with an ordinary prefix and installer, so that these rows
        // differ only in their folder.
        const auto row = [](const char* name, const QString& folderText, const QString& hostFolder,
                            const QString& exec, const QString& path, const QString& iconFile) {
            QTest::newRow(name) << folderText << hostFolder << exec << path << iconFile
                                << "@/prefix"
                                << "@/bin/orvek-setup"
                                << "env WINEPREFIX=@/prefix @/bin/orvek-setup --uninstall";
        };
        row("blanks", "@/My Games", "@/My Games",
            R"(env WINEPREFIX=@/prefix wine "@/My Games/VOK.EXE")", "@/My Games",
            "@/My Games/LOGO.ICO");
        row("dollar", "@/a$HOME", "@/a$HOME",
            R"(env WINEPREFIX=@/prefix wine "@/a\\$HOME/VOK.EXE")", "@/a$HOME",
            "@/a$HOME/LOGO.ICO");
        row("percent", "@/100%", "@/100%", "env WINEPREFIX=@/prefix wine @/100%%/VOK.EXE", "@/100%",
            "@/100%/LOGO.ICO");
        row("backslash in a linux folder", R"(@/back\slash)", R"(@/back\slash)",
            R"(env WINEPREFIX=@/prefix wine "@/back\\\\slash/VOK.EXE")", R"(@/back\\slash)",
            R"(@/back\\slash/LOGO.ICO)");
        row("apostrophe", "@/Tom's", "@/Tom's", "env WINEPREFIX=@/prefix wine \"@/Tom's/VOK.EXE\"",
            "@/Tom's", "@/Tom's/LOGO.ICO");
        row("backtick", "@/a`b", "@/a`b", R"(env WINEPREFIX=@/prefix wine "@/a\\`b/VOK.EXE")",
            "@/a`b", "@/a`b/LOGO.ICO");
        row("everything at once", R"(@/a b$c%d\e)", R"(@/a b$c%d\e)",
            R"(env WINEPREFIX=@/prefix wine "@/a b\\$c%%d\\\\e/VOK.EXE")", R"(@/a b$c%d\\e)",
            R"(@/a b$c%d\\e/LOGO.ICO)");
        row("chinese", "@/遊戲", "@/遊戲", "env WINEPREFIX=@/prefix wine @/遊戲/VOK.EXE", "@/遊戲",
            "@/遊戲/LOGO.ICO");
        row("wine drive", R"(C:\Nimbrell)", "@/prefix/dosdevices/c:/Nimbrell",
            "env WINEPREFIX=@/prefix wine @/prefix/dosdevices/c:/Nimbrell/VOK.EXE",
            "@/prefix/dosdevices/c:/Nimbrell", "@/prefix/dosdevices/c:/Nimbrell/LOGO.ICO");
        row("wine drive with blanks", R"(C:\Program Files\遊戲)",
            "@/prefix/dosdevices/c:/Program Files/遊戲",
            R"(env WINEPREFIX=@/prefix wine "@/prefix/dosdevices/c:/Program Files/遊戲/VOK.EXE")",
            "@/prefix/dosdevices/c:/Program Files/遊戲",
            "@/prefix/dosdevices/c:/Program Files/遊戲/LOGO.ICO");
        // Here the prefix and the installer need escaping instead of the folder. The quotes
        // enclose the whole WINEPREFIX=... argument and not just its value, and the removal action
        // needs the same treatment as the start.
        QTest::newRow("awkward prefix and installer")
            << "@/Games"
            << "@/Games"
            << R"(env "WINEPREFIX=@/my wine\\$" wine @/Games/VOK.EXE)"
            << "@/Games"
            << "@/Games/LOGO.ICO"
            << "@/my wine$"
            << "@/my bin/orvek setup"
            << R"(env "WINEPREFIX=@/my wine\\$" "@/my bin/orvek setup" --uninstall)";
    }
    void writesEntryThatStartsTheInstalledGame() {
        QFETCH(QString, folderText);
        QFETCH(QString, hostFolder);
        QFETCH(QString, exec);
        QFETCH(QString, path);
        QFETCH(QString, winePrefix);
        QFETCH(QString, setupProgram);
        QFETCH(QString, actionExec);
        XdgMenuFixture xdg;
        QVERIFY(xdg.ready());
        // "@" is replaced first in all texts that hold paths. The replacement of " wine " after it
        // needs a blank on both sides, so the folder "my wine$" is not touched. With both layers
        // of escaping removed, the fallback in the inserted script reads exec "$1" "$2": the
        // orvek-setup after the script is $0, wine is $1 and the program is $2.
        for (QString* text :
             {&folderText, &hostFolder, &exec, &path, &winePrefix, &setupProgram, &actionExec})
            text->replace('@', xdg.base());
        // The rows name the game's start "wine"; the entry gets there through --play when the
        // installer is on PATH, as the script says.
        exec.replace(" wine ", " /bin/sh -c \"command -v orvek-setup >/dev/null && exec "
                               "orvek-setup --play; exec \\\\\"\\\\$1\\\\\" "
                               "\\\\\"\\\\$2\\\\\"\" orvek-setup wine ");
        // The installed files keep the names of the medium.
        QVERIFY(QDir().mkpath(hostFolder));
        QVERIFY(writeText(hostFolder + "/VOK.EXE", "MZ"));
        QVERIFY(writeText(hostFolder + "/LOGO.ICO", "icon"));

        // The service gets the prefix only through the DriveMap, and both the WINEPREFIX in the
        // entry and the host folder have to follow from it. The group is made before the item that
        // goes into it.
        XdgMenuService service({xdg.dataHome(), xdg.configHome(), {}}, DriveMap(winePrefix),
                               xdg.icons, setupProgram);
        QVERIFY(service.connect());
        QVERIFY(service.execute(Group_Macro()));
        QVERIFY(service.execute(Item_Macro(folderText, "OrvantheWindows 95")));

        // The id in Actions= has to match the name of the [Desktop Action uninstall] group, and
        // verifyRemovalActionStarts launches the action by that same id. The window class is the
        // program's file name in lower case.
        const QString expected = "[Desktop Entry]\n"
                                 "Type=Application\n"
                                 "Name=OrvantheWindows 95\n"
                                 "Exec=" +
                                 exec +
                                 "\n"
                                 "Path=" +
                                 path +
                                 "\n"
                                 "Icon=orvek-corvath-orvanthewindows-95\n"
                                 "StartupWMClass=vok.exe\n"
                                 "Actions=uninstall;\n"
                                 "\n"
                                 "[Desktop Action uninstall]\n"
                                 "Name=移除\n"
                                 "Exec=" +
                                 actionExec + "\n";
        QCOMPARE(QString::fromUtf8(contentsOf(xdg.itemFile())), expected);
        // The icon is asked for exactly once, by its unescaped host path. Escaping belongs only to
        // the text of the entry.
        QCOMPARE(xdg.icons.asked, QStringList{hostFolder + "/LOGO.ICO"});
        QCOMPARE(contentsOf(xdg.itemIcon(16)), QByteArray("png of 16"));
        QCOMPARE(contentsOf(xdg.itemIcon(32)), QByteArray("png of 32"));

        // The exact text shows what was written; these three show that other programs read it the
        // same way, back to the unescaped paths.
        verifyValid(xdg.itemFile());
        verifyDesktopStarts(xdg, hostFolder + "/VOK.EXE", hostFolder, winePrefix);
        verifyRemovalActionStarts(xdg, setupProgram, winePrefix);
    }

    // An icon file that is no picture leaves the entry naming that file, still a valid entry.
    void iconThatIsNoPictureIsNamedByItsPath_data() {
        // The same folders are used again, this time for the iconFile column, which the other test
        // does not fetch.
        writesEntryThatStartsTheInstalledGame_data();
    }
    void iconThatIsNoPictureIsNamedByItsPath() {
        QFETCH(QString, folderText);
        QFETCH(QString, hostFolder);
        QFETCH(QString, iconFile);
        QFETCH(QString, winePrefix);
        XdgMenuFixture xdg;
        QVERIFY(xdg.ready());
        for (QString* text : {&folderText, &hostFolder, &iconFile, &winePrefix})
            text->replace('@', xdg.base());
        QVERIFY(QDir().mkpath(hostFolder));
        QVERIFY(writeText(hostFolder + "/LOGO.ICO", "not a picture"));
        // The pictures come from this list and not from the bytes of LOGO.ICO, so emptying it is
        // what makes the icon unreadable.
        xdg.icons.images.clear();

        XdgMenuService service({xdg.dataHome(), xdg.configHome(), {}}, DriveMap(winePrefix),
                               xdg.icons, xdg.setupProgram);
        QVERIFY(service.connect());
        QVERIFY(service.execute(Group_Macro()));
        QVERIFY(service.execute(Item_Macro(folderText, "OrvantheWindows 95")));

        const QList<QByteArray> lines = contentsOf(xdg.itemFile()).split('\n');
        // The path in Icon= is escaped like the one in Path=, with only its backslashes doubled.
        // The line is looked for as UTF-8 bytes because the folder may have Chinese letters.
        QVERIFY(lines.contains("Icon=" + iconFile.toUtf8()));
        // With no picture to store, not even the icons folder may be created.
        QVERIFY(!QFileInfo::exists(xdg.dataHome() + "/icons"));
        verifyValid(xdg.itemFile());
    }

    // The same item made again with an icon of other sizes keeps no picture of the old sizes; an
    // icon that is no picture keeps none at all.
    void iconsOfAnEarlierItemAreReplaced() {
        XdgMenuFixture xdg;
        QVERIFY(xdg.ready());
        QVERIFY(QDir().mkpath(xdg.prefix() + "/drive_c/Nimbrell"));
        XdgMenuService service = xdg.service();
        QVERIFY(service.connect());
        QVERIFY(service.execute(Group_Macro()));
        QVERIFY(service.execute(Item_Macro("C:\\Nimbrell", "OrvantheWindows 95")));

        // The item first had pictures of 16 and 32. In the new set 16 is gone, 32 has other bytes
        // and 48 is new, so one repeat covers removing, overwriting and adding. The service was
        // made before this change and still has to see it, since it works with the same icon
        // source.
        xdg.icons.images = {{32, "new png of 32"}, {48, "png of 48"}};
        QVERIFY(service.execute(Item_Macro("C:\\Nimbrell", "OrvantheWindows 95")));
        QVERIFY(!QFileInfo::exists(xdg.itemIcon(16)));
        QCOMPARE(contentsOf(xdg.itemIcon(32)), QByteArray("new png of 32"));
        QCOMPARE(contentsOf(xdg.itemIcon(48)), QByteArray("png of 48"));

        // Now the item has no picture at all, and the two files from the step before must go as
        // well.
        xdg.icons.images.clear();
        QVERIFY(service.execute(Item_Macro("C:\\Nimbrell", "OrvantheWindows 95")));
        QVERIFY(!QFileInfo::exists(xdg.itemIcon(32)));
        QVERIFY(!QFileInfo::exists(xdg.itemIcon(48)));
    }

private:
    void verifyValid(const QString& entry) {
        const QString validator = QStandardPaths::findExecutable("desktop-file-validate");
        if (validator.isEmpty())
            QSKIP("desktop-file-validate (desktop-file-utils) is not installed");
        const ToolRun validation = runTool(validator, {entry});
        // The output must be empty too, because the validator can print warnings and hints and
        // still exit with 0.
        QVERIFY2(validation.finished && validation.exitCode == 0 && validation.output.isEmpty(),
                 validation.output.constData());
    }

    // Launches the entry as a desktop does (gio launch) with a stand-in "wine" that records what
    // it was given.
    void verifyDesktopStarts(const XdgMenuFixture& xdg, const QString& program,
                             const QString& folder, const QString& winePrefix) {
        const QString gio = QStandardPaths::findExecutable("gio");
        if (gio.isEmpty())
            QSKIP("gio (libglib2.0-bin) is not installed");
        const QString record = xdg.base() + "/wine-was-given";
        QVERIFY(writeRecordingProgram(xdg.base() + "/wine-bin/wine", record));

        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // The desktop gets a different prefix on purpose: only an entry that sets WINEPREFIX
        // itself can lead to the expected one in the record.
        env.insert("WINEPREFIX", xdg.base() + "/the desktop's prefix");
        env.insert("PATH", xdg.base() + "/wine-bin:/usr/bin:/bin");
        const ToolRun launch = runTool(gio, {"launch", xdg.itemFile()}, env);
        QVERIFY2(launch.finished && launch.exitCode == 0, launch.output.constData());
        // gio can return while the program is still starting, so the record is waited for, up to
        // 30 seconds.
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 30000);

        const Recorded given = readRecord(record);
        QCOMPARE(given.winePrefix, winePrefix);
        // The script prints its folder with pwd -P, which resolves symbolic links, so the expected
        // folder has to be resolved in the same way.
        QCOMPARE(given.folder, QFileInfo(folder).canonicalFilePath());
        // One argument and its zero byte: a path with blanks that had been split would show up
        // here as several.
        QCOMPARE(given.args, program.toUtf8() + '\0');
    }

    // Starts the entry's removal action the way a desktop's menu does (GIO's launch_action).
    void verifyRemovalActionStarts(const XdgMenuFixture& xdg, const QString& setupProgram,
                                   const QString& winePrefix) {
        if (!QFileInfo::exists(debianPython))
            QSKIP("Debian's python3 is not installed");
        const QString record = xdg.base() + "/setup-was-given";
        // The recorder is put in the place of the installer itself, because the action names it by
        // its full path and not through PATH.
        QVERIFY(writeRecordingProgram(setupProgram, record));
        // The entry's path is passed as sys.argv[1] and not pasted into the Python text, so it
        // needs no quoting there.
        const ToolRun launch =
            runTool(debianPython, {"-c",
                                   "import sys, gi\n"
                                   "gi.require_version('Gio', '2.0')\n"
                                   "from gi.repository import Gio\n"
                                   "Gio.DesktopAppInfo.new_from_filename(sys.argv[1])"
                                   ".launch_action('uninstall', None)\n",
                                   xdg.itemFile()});
        // This has to come before the exit code is checked, since a missing module also makes
        // Python fail and would be reported as a broken entry.
        if (launch.output.contains("No module named 'gi'"))
            QSKIP("python3-gi is not installed");
        QVERIFY2(launch.finished && launch.exitCode == 0, launch.output.constData());
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(record), 30000);

        const Recorded given = readRecord(record);
        QCOMPARE(given.winePrefix, winePrefix);
        // The installer must get --uninstall as its only argument.
        QCOMPARE(given.args, QByteArray("--uninstall") + '\0');
    }
};

QTEST_GUILESS_MAIN(TestXdgMenuEntries)
#include "test_xdg_menu_entries.moc"
