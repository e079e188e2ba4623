/*
 * Checks where an installed game's record ends up and where it is read from: in a Wine prefix's
 * registry, or in an INI file that stands in when the prefix has no system.reg or Wine is not
 * installed. A test builds a FakeWine, which supplies the prefix, the INI path and a registry
 * object, then writes, reads, moves or removes the record through that object. The Wine command is
 * faked and its calls are kept, so the tests compare the number of calls, their arguments and the
 * .reg text handed over. A test has to see ready() succeed and set up drives, system.reg, server
 * or behaviour before it touches the registry.
 */
#include "support/fake_wine.h"
#include "support/file_contents.h"
#include "support/install_record_support.h"
#include "support/play_doubles.h"
#include "support/service_doubles.h"
#include "support/test_support.h"
#include "system/install_record.h"

#include <QDir>
#include <QSettings>
#include <QtTest>

namespace {
using Prefix = FakeWine::Prefix;

// Both keys are written with slashes and without a registry view, so the same text serves the INI
// file and the registry object. In a 64-bit prefix the record appears under Software\Wow6432Node,
// in a 32-bit one directly under Software.
const QString GameKey = "Software/Nimbrell/Vok";
const QString UninstallKey = "Software/Microsoft/Windows/CurrentVersion/Uninstall/Vok";

// A .reg string as Wine's `reg import` reads it.
QString regQuoted(QString text) {
    // Backslashes have to be doubled before quotes are escaped; the other way round, the backslash
    // put before a quote would itself be doubled. The text a "b" becomes "a \"b\"", and C:\x
    // becomes "C:\\x". The argument is taken by value because replace() changes it in place.
    return '"' + text.replace('\\', "\\\\").replace('"', "\\\"") + '"';
}

// The record in Wine's file format, as the server saves it, under the given view.
QByteArray savedRecord(const QByteArray& software, const QByteArray& rootDir) {
    // Both arguments go in as they are, so callers pass them already escaped for the file, with
    // C:\\Nimbrell standing for C:\Nimbrell. The section names carry no HKEY_LOCAL_MACHINE, since
    // system.reg holds that root alone.
    return "[" + software +
           "\\\\Microsoft\\\\Windows\\\\CurrentVersion\\\\Uninstall\\\\Vok] 1\n"
           "\"DisplayName\"=\"Orvanthefor Windows 95\"\n"
           "\"UninstallString\"=\"D:\\\\Uninstall.EXE\"\n\n"
           "[" +
           software +
           "\\\\Nimbrell\\\\Vok] 1\n"
           "\"RootDir\"=\"" +
           rootDir + "\"\n\n";
}
} // namespace

// The class has no fields: a test function, or a single row of a data-driven one, builds its own
// FakeWine, so recorded calls and INI contents do not carry over to the next.
class TestWineRecordStore : public QObject {
    Q_OBJECT
private slots:
    // The file handed to `reg import`, written out once in full.
    void writesTheRecordThroughRegImport() {
        FakeWine wine(Prefix::Win64);
        QVERIFY(wine.ready());
        QVERIFY(wine.linkDrive('d', wine.medium()));
        QVERIFY(QDir(wine.prefix()).mkpath("drive_c/Nimbrell"));
        Write_Install_Record(wine.registry, installedState("C:\\Nimbrell", wine.medium()));

        const QList<FakeWine::Call> calls = wine.calls();
        // Both keys travel in one import, so a single Wine start records the game and its
        // uninstall entry together.
        QCOMPARE(calls.size(), 1);
        // Named by its host path, so that no drive of the prefix needs to lead to it.
        QCOMPARE(calls[0].arguments,
                 (QStringList{
                     "reg", "import",
                     "\\\\?\\unix" +
                         QString(calls[0].workingDir + "/orvek-record.reg").replace('/', '\\')}));
        QVERIFY(QFile::exists(calls[0].workingDir) == false); // a temporary folder, cleared after
        QCOMPARE(calls[0].winePrefix, wine.prefix());
        // Setting the builtin menu builder to disabled keeps a registry call from creating desktop
        // menu entries on the host.
        QCOMPARE(calls[0].dllOverrides, "winemenubuilder.exe=d");
        // Debug output is silenced except for errors of the virtual channel. One of the messages
        // that lead to a second attempt is an err:virtual line, so switching that channel off as
        // well would hide it.
        QCOMPARE(calls[0].debug, "-all,err+virtual");
        // FF FE is the byte order mark of little-endian UTF-16. It is checked on the raw bytes
        // because the comparison below works on decoded text and could not show the encoding.
        QVERIFY(calls[0].regBytes.startsWith("\xff\xfeW\0i\0n\0"));
        QCOMPARE(calls[0].regText,
                 "Windows Registry Editor Version 5.00\r\n"
                 "\r\n"
                 "[HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Microsoft\\Windows\\CurrentVersion"
                 "\\Uninstall\\Vok]\r\n"
                 "\"DisplayName\"=\"Orvanthefor Windows 95\"\r\n"
                 "\"UninstallString\"=\"D:\\\\Uninstall.EXE\"\r\n"
                 "\r\n"
                 "[HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Nimbrell\\Vok]\r\n"
                 "\"RootDir\"=\"C:\\\\Nimbrell\"\r\n");
        // A record that went into the prefix must not leave a second copy in the INI file.
        QVERIFY(!QFile::exists(wine.iniPath()));
    }

    // The rows vary three things: whether the prefix has a registry and which view it uses,
    // whether Wine is there, and whether a drive leads to the medium. An expected path takes the
    // closest drive, so D: or C: is preferred to Z:, which reaches the whole host file system.
    void choosesTheStoreAndTheView_data() {
        QTest::addColumn<int>("prefix");
        QTest::addColumn<bool>("wineInstalled");
        QTest::addColumn<bool>("mediumOnD");
        QTest::addColumn<QString>("folder");      // "@" stands for the temporary root
        QTest::addColumn<QString>("view");        // key prefix in the prefix; "" for the INI
        QTest::addColumn<QString>("rootDir");     // as stored; "@" for the root in Z:\ form
        QTest::addColumn<QString>("uninstaller"); // as stored
        QTest::newRow("64-bit prefix, medium on D:, folder with a blank")
            << int(Prefix::Win64) << true << true << "@/Games/Nim brell"
            << "Software\\Wow6432Node\\"
            << "Z:@\\Games\\Nim brell"
            << "D:\\Uninstall.EXE";
        QTest::newRow("64-bit prefix, medium only through Z:, folder with a quote")
            << int(Prefix::Win64) << true << false << "@/Games/a \"b\""
            << "Software\\Wow6432Node\\"
            << "Z:@\\Games\\a \"b\""
            << "Z:@\\media\\cd\\Uninstall.EXE";
        // The folder lies inside drive_c, so it is stored under C: although Z: would reach it too.
        QTest::newRow("64-bit prefix, chinese folder in drive_c")
            << int(Prefix::Win64) << true << true << "@/prefix/drive_c/遊戲 資料"
            << "Software\\Wow6432Node\\"
            << "C:\\遊戲 資料"
            << "D:\\Uninstall.EXE";
        QTest::newRow("32-bit prefix, medium on D:, chinese folder")
            << int(Prefix::Win32) << true << true << "@/遊戲"
            << "Software\\"
            << "Z:@\\遊戲"
            << "D:\\Uninstall.EXE";
        // A folder typed with a drive letter is already a Windows path and is stored unchanged,
        // while the medium, with no drive of its own here, still has to go through Z:.
        QTest::newRow("32-bit prefix, folder typed with a drive letter")
            << int(Prefix::Win32) << true << false << "C:\\Nimbrell"
            << "Software\\"
            << "C:\\Nimbrell"
            << "Z:@\\media\\cd\\Uninstall.EXE";
        // D: leads to the medium, yet the INI file gets host paths: drive letters are used for
        // records that go into the prefix.
        QTest::newRow("no system.reg, medium on D:")
            << int(Prefix::NoRegistry) << true << true << "@/Games/Nim brell"
            << ""
            << "@/Games/Nim brell"
            << "@/media/cd/Uninstall.EXE";
        // A 64-bit prefix with a registry is of no use without a Wine to import into it, so this
        // row expects the INI file as well.
        QTest::newRow("no wine, 64-bit prefix")
            << int(Prefix::Win64) << false << true << "@/Games/a \"b\""
            << ""
            << "@/Games/a \"b\""
            << "@/media/cd/Uninstall.EXE";
    }
    void choosesTheStoreAndTheView() {
        QFETCH(int, prefix);
        QFETCH(bool, wineInstalled);
        QFETCH(bool, mediumOnD);
        QFETCH(QString, folder);
        QFETCH(QString, view);
        QFETCH(QString, rootDir);
        QFETCH(QString, uninstaller);
        FakeWine wine{Prefix(prefix), wineInstalled};
        QVERIFY(wine.ready());
        if (mediumOnD)
            QVERIFY(wine.linkDrive('d', wine.medium()));
        folder.replace('@', wine.root());
        // A path such as C:\Nimbrell is no host path; mkpath() would take it for a relative name
        // and create an odd folder in the working directory, so it is skipped.
        QVERIFY(Starts_With_Drive_Letter(folder) || QDir().mkpath(folder));
        // An empty view marks the rows whose record belongs in the INI file.
        const bool inPrefix = !view.isEmpty();
        // The placeholder takes the form of the store: with a root of /tmp/x, Z:@\Games becomes
        // Z:\tmp\x\Games in the prefix, and @/Games becomes /tmp/x/Games in the INI file.
        rootDir.replace('@', inPrefix ? wine.windowsRoot() : wine.root());
        uninstaller.replace('@', inPrefix ? wine.windowsRoot() : wine.root());

        Write_Install_Record(wine.registry, installedState(folder, wine.medium()));
        const QList<FakeWine::Call> calls = wine.calls();
        if (inPrefix) {
            QCOMPARE(calls.size(), 1);
            const QString uninstallKey =
                view + "Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vok";
            QCOMPARE(calls[0].regText, "Windows Registry Editor Version 5.00\r\n\r\n"
                                       "[HKEY_LOCAL_MACHINE\\" +
                                           uninstallKey +
                                           "]\r\n"
                                           "\"DisplayName\"=\"Orvanthefor Windows 95\"\r\n"
                                           "\"UninstallString\"=" +
                                           regQuoted(uninstaller) +
                                           "\r\n\r\n"
                                           "[HKEY_LOCAL_MACHINE\\" +
                                           view +
                                           "Nimbrell\\Vok]\r\n"
                                           "\"RootDir\"=" +
                                           regQuoted(rootDir) + "\r\n");
            QVERIFY(!QFile::exists(wine.iniPath()));
        } else {
            // Falling back to the INI file must not start Wine, not even in the row where Wine is
            // installed.
            QCOMPARE(calls.size(), 0);
            QSettings ini(wine.iniPath(), QSettings::IniFormat);
            QCOMPARE(ini.value(GameKey + "/RootDir").toString(), rootDir);
            QCOMPARE(ini.value(UninstallKey + "/UninstallString").toString(), uninstaller);
            QCOMPARE(ini.value(UninstallKey + "/DisplayName").toString(), "Orvanthefor Windows 95");
        }
        // Reading gives back the path in the form it was stored in; there is no translation
        // between Windows and host paths here.
        QCOMPARE(Read_Root_Dir(wine.registry), rootDir);
    }

    void readsTheRecordFromSystemRegWithoutCallingWine_data() {
        QTest::addColumn<int>("prefix");
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QString>("rootDir");
        QTest::newRow("64-bit prefix, 32-bit view")
            << int(Prefix::Win64) << savedRecord("Software\\\\Wow6432Node", "C:\\\\Nimbrell")
            << "C:\\Nimbrell";
        // A 64-bit prefix is searched in its 32-bit view alone, so a record directly under
        // Software counts as absent and the result is empty.
        QTest::newRow("64-bit prefix, record only in the 64-bit view")
            << int(Prefix::Win64) << savedRecord("Software", "C:\\\\Nimbrell") << "";
        QTest::newRow("32-bit prefix")
            << int(Prefix::Win32) << savedRecord("Software", "Z:\\\\g\\\\\\x904a\\x6232")
            << "Z:\\g\\遊戲";
    }
    void readsTheRecordFromSystemRegWithoutCallingWine() {
        QFETCH(int, prefix);
        QFETCH(QByteArray, keys);
        QFETCH(QString, rootDir);
        // The braces matter: with parentheses the line would declare a function taking a Prefix
        // instead of an object.
        FakeWine wine{Prefix(prefix)};
        QVERIFY(wine.ready() && wine.writeSystemReg(keys));
        QCOMPARE(Read_Root_Dir(wine.registry), rootDir);
        // With no server running, system.reg is up to date and starting Wine would gain nothing.
        QCOMPARE(wine.calls().size(), 0);
    }

    // While a wineserver runs for the prefix, system.reg may be up to 30 s behind it: the next
    // command reads what the server holds, through `reg export`; once it has ended, the file.
    void readsWhatARunningServerHolds_data() {
        QTest::addColumn<QByteArray>("saved");     // system.reg's keys
        QTest::addColumn<bool>("running");         // the server's lock is held
        QTest::addColumn<QByteArray>("behaviour"); // the fake's; "" exports `exported`
        QTest::addColumn<QString>("exported");
        QTest::addColumn<QString>("rootDir");
        QTest::addColumn<int>("wineCalls");
        const QByteArray saved = savedRecord("Software\\\\Wow6432Node", "C:\\\\Old");
        const QString exported = "Windows Registry Editor Version 5.00\r\n\r\n"
                                 "[HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Nimbrell\\Vok]\r\n"
                                 "\"RootDir\"=\"Z:\\\\g\\\\遊戲\"\r\n\r\n";
        // The saved file is empty and the server has the record, so the value can come from the
        // export alone.
        QTest::newRow("written, not yet saved")
            << QByteArray() << true << QByteArray() << exported << "Z:\\g\\遊戲" << 1;
        // The fake gets reg as $1 and export as $2. Status 1 from an export is taken to mean that
        // the key is gone, so the result is empty although the file still shows C:\Old.
        QTest::newRow("removed, not yet saved")
            << saved << true << QByteArray("[ \"$2\" = export ] && exit 1; exit 0") << QString()
            << "" << 1;
        // Status 3 says nothing about the key, so the read falls back to the file and returns
        // C:\Old after the one failed call.
        QTest::newRow("server cannot be asked")
            << saved << true << QByteArray("exit 3") << QString() << "C:\\Old" << 1;
        // An export with a different path is prepared but must not be asked for: without a running
        // server the file decides, at no Wine call.
        QTest::newRow("server ended")
            << saved << false << QByteArray() << exported << "C:\\Old" << 0;
    }
    void readsWhatARunningServerHolds() {
        QFETCH(QByteArray, saved);
        QFETCH(bool, running);
        QFETCH(QByteArray, behaviour);
        QFETCH(QString, exported);
        QFETCH(QString, rootDir);
        QFETCH(int, wineCalls);
        FakeWine wine(Prefix::Win64);
        QVERIFY(wine.ready() && wine.writeSystemReg(saved) && wine.makeServer(running));
        QVERIFY(behaviour.isEmpty() ? wine.setExport(exported) : wine.setBehaviour(behaviour));
        QCOMPARE(Read_Root_Dir(wine.registry), rootDir);
        const QList<FakeWine::Call> calls = wine.calls();
        QCOMPARE(calls.size(), wineCalls);
        // The row with the ended server makes no call, so there is no first element to look at.
        if (calls.isEmpty())
            return;
        const QStringList& arguments = calls[0].arguments;
        QCOMPARE(arguments.size(), 5);
        QCOMPARE(arguments.mid(0, 3),
                 (QStringList{"reg", "export",
                              "HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Nimbrell\\Vok"}));
        // Named by its host path, which no drive mapping can send into the prefix.
        QVERIFY2(arguments[3].startsWith("\\\\?\\unix\\") &&
                     arguments[3].endsWith("\\orvek-export.reg"),
                 qPrintable(arguments[3]));
        // With /y, reg export overwrites an existing file without asking, which matters because
        // nobody is there to answer a prompt.
        QCOMPARE(arguments[4], "/y");
        QCOMPARE(calls[0].winePrefix, wine.prefix());
        QCOMPARE(calls[0].dllOverrides, "winemenubuilder.exe=d");
    }

    // Whether the vendor key goes after the record is judged by what the running server holds,
    // not by a file that may be behind it.
    void theVendorKeyIsJudgedByTheRunningServer_data() {
        QTest::addColumn<QByteArray>("saved");
        QTest::addColumn<QString>("exported"); // the vendor key, as the server holds it
        QTest::addColumn<bool>("vendorKeyGoes");
        const QByteArray record = savedRecord("Software\\\\Wow6432Node", "C:\\\\Nimbrell");
        // The vendor key with neither values nor subkeys, which is what makes it removable. The
        // first row adds a subkey to it; the second leaves it bare.
        const QString header = "Windows Registry Editor Version 5.00\r\n\r\n"
                               "[HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Nimbrell]\r\n\r\n";
        QTest::newRow("another game added, not yet saved")
            << record
            << header + "[HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Nimbrell\\Other]\r\n"
                        "\"Dir\"=\"C:\\\\O\"\r\n\r\n"
            << false;
        // The file still lists the other game while the server no longer does. Going by the file
        // would leave an empty vendor key behind.
        QTest::newRow("another game removed, not yet saved")
            << record + "[Software\\\\Wow6432Node\\\\Nimbrell\\\\Other] 1\n\"Dir\"=\"C:\\\\O\"\n\n"
            << header << true;
    }
    void theVendorKeyIsJudgedByTheRunningServer() {
        QFETCH(QByteArray, saved);
        QFETCH(QString, exported);
        QFETCH(bool, vendorKeyGoes);
        FakeWine wine(Prefix::Win64);
        QVERIFY(wine.ready() && wine.writeSystemReg(saved) && wine.makeServer(true) &&
                wine.setExport(exported));
        QString error;
        QVERIFY2(Remove_Install_Record(wine.registry, &error), qPrintable(error));
        const QList<FakeWine::Call> calls = wine.calls();
        // The order is: an import that deletes the record, an export of the vendor key, and, if
        // that shows it empty, a second import that deletes the vendor key. Asking before the
        // first import would still find the record in it.
        QCOMPARE(calls.size(), vendorKeyGoes ? 3 : 2);
        QCOMPARE(
            calls[1].arguments.mid(0, 3),
            (QStringList{"reg", "export", "HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Nimbrell"}));
        if (vendorKeyGoes)
            QCOMPARE(calls[2].regText, "Windows Registry Editor Version 5.00\r\n\r\n"
                                       "[-HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\"
                                       "Nimbrell]\r\n");
    }

    // The record made while the prefix had no registry moves there before the game starts,
    // and once removed there (as the medium's uninstaller does) it does not come back.
    void movesAnIniRecordIntoThePrefixBeforeTheGameStarts() {
        FakeWine wine(Prefix::NoRegistry);
        QVERIFY(wine.ready() && wine.linkDrive('d', wine.medium()));
        const QString folder = wine.root() + "/Games/Nim brell";
        QVERIFY(QDir().mkpath(folder));
        Write_Install_Record(wine.registry, installedState(folder, wine.medium()));
        // Without a system.reg the record went into the INI file, so Wine was not started.
        QVERIFY(wine.calls().isEmpty());

        // The prefix gets its registry while the same registry object stays in use, so the choice
        // of store has to follow the file's appearance rather than be fixed at the first write.
        QVERIFY(wine.writeSystemReg("[Software\\\\Other] 1\n\"Kept\"=\"x\"\n"));
        QCOMPARE(Read_Root_Dir(wine.registry), folder); // not moved yet: still found
        QVERIFY(wine.registry.keptInStandIn(GameKey));
        PlayDoubles play;
        // Starts at -1 so that a game that never ran differs from one that ran before any Wine
        // call.
        qsizetype callsAtStart = -1;
        // Notes how many Wine calls had been made at the moment the game starts; a final count
        // could not tell whether the move came before or after it.
        play.host.onCall = [&](const QString& call) {
            if (call.startsWith("run "))
                callsAtStart = wine.calls().size();
        };
        QCOMPARE(play.play(wine.registry, DriveMap(wine.prefix()), wine.root()), 0);
        QCOMPARE(callsAtStart, 1);

        const QList<FakeWine::Call> calls = wine.calls();
        QCOMPARE(calls.size(), 1);
        // The INI file held host paths, and the move turns them into Windows paths: the
        // uninstaller on the medium is now reached through D:, and the folder below through Z:.
        QVERIFY(calls[0].regText.contains("\"UninstallString\"=\"D:\\\\Uninstall.EXE\"\r\n"));
        QVERIFY(calls[0].regText.contains(
            "\"RootDir\"=" + regQuoted("Z:" + wine.windowsRoot() + "\\Games\\Nim brell")));
        // The INI copy has to go once the import has succeeded; left there, it would be found
        // again after the uninstaller had removed the keys in the prefix.
        QVERIFY(!wine.ini.holdsKey(GameKey) && !wine.ini.holdsKey(UninstallKey));
        QVERIFY(!wine.registry.keptInStandIn(GameKey));
        QVERIFY(play.host.calls.contains("run " + folder));
        QCOMPARE(play.host.programs, QStringList{"Vok.exe"});
        QCOMPARE(play.errors.shown, QStringList());

        // The prefix as a later run reads it, after the uninstaller took the keys away there.
        FakeWine later(Prefix::Win64);
        // A new object knows nothing of the import made above and reads system.reg, which holds
        // just the Software\Other key written earlier. It is joined with the same INI file, so a
        // record left there would show up in the result.
        WineRegistry prefix(wine.prefix(), later.runner);
        WineOrIniRegistry registry(prefix, wine.ini);
        QCOMPARE(Read_Root_Dir(registry), "");
    }

    void writingIntoThePrefixTakesTheIniCopyAway() {
        FakeWine wine(Prefix::Win64);
        QVERIFY(wine.ready());
        {
            // The inner block makes QSettings write its values to disk when it is destroyed,
            // before the registry object looks at the file.
            QSettings ini(wine.iniPath(), QSettings::IniFormat);
            ini.setValue(GameKey + "/RootDir", "/old/place");
            ini.setValue(UninstallKey + "/UninstallString", "/media/old/Uninstall.EXE");
            // An unrelated value, which shows that the record's keys are taken out one by one
            // instead of the whole file being deleted.
            ini.setValue("Software/Other/Value", "kept");
        }
        Write_Install_Record(wine.registry, installedState("C:\\Nimbrell", wine.medium()));
        QCOMPARE(wine.calls().size(), 1);
        QSettings ini(wine.iniPath(), QSettings::IniFormat);
        QCOMPARE(ini.allKeys(), QStringList{"Software/Other/Value"});
        QCOMPARE(Read_Root_Dir(wine.registry), "C:\\Nimbrell");
    }

    // The record is already in the prefix and the INI file holds none, so starting the game must
    // not cost a Wine start.
    void nothingToMoveCallsNoWine() {
        FakeWine wine(Prefix::Win64);
        QVERIFY(wine.ready() &&
                wine.writeSystemReg(savedRecord("Software\\\\Wow6432Node", "C:\\\\Nimbrell")));
        // The recorded C:\Nimbrell is drive_c/Nimbrell on the host, so the game's folder is really
        // there.
        QVERIFY(QDir(wine.prefix()).mkpath("drive_c/Nimbrell"));
        PlayDoubles play;
        QCOMPARE(play.play(wine.registry, DriveMap(wine.prefix()), wine.root()), 0);
        QCOMPARE(wine.calls().size(), 0);
        QCOMPARE(play.host.programs, QStringList{"Vok.exe"});
    }

    void aFailedWineCallRecordsNothing_data() {
        QTest::addColumn<QByteArray>("behaviour");
        QTest::addColumn<QString>("reason");
        QTest::newRow("wine exits with an error")
            << QByteArray("echo 'reg: Unable to import' >&2; exit 1")
            << "wine reg 執行失敗（結束代碼 1）：reg: Unable to import";
        // With exec the shell is replaced by sleep, so stopping the process stops the sleep itself
        // and leaves no child behind.
        QTest::newRow("wine never returns")
            << QByteArray("exec /bin/sleep 600") << "wine reg 在 2 秒內沒有結束，已強制停止";
        // The shell sends the signal to itself, so the process ends by a crash and not with an
        // exit code, which gives a different message.
        QTest::newRow("wine crashes") << QByteArray("kill -SEGV $$") << "wine reg 意外中止";
    }
    void aFailedWineCallRecordsNothing() {
        QFETCH(QByteArray, behaviour);
        QFETCH(QString, reason);
        // The short limit of 1500 ms keeps the row that never returns from holding up the run; its
        // message gives the limit in whole seconds, as 2.
        FakeWine wine(Prefix::Win64, true, 1500);
        QVERIFY(wine.ready() && wine.setBehaviour(behaviour));
        const QString expected = "無法寫入 Wine 的登錄資料（" + wine.prefix() + "）：" + reason;

        QCOMPARE(setupErrorOf([&] {
                     Write_Install_Record(wine.registry, installedState("C:\\V", wine.medium()));
                 }),
                 expected);
        // A failed import must not be remembered as written, nor end up in the INI file instead:
        // the caller was told that nothing was recorded.
        QCOMPARE(Read_Root_Dir(wine.registry), "");
        QVERIFY(!QFile::exists(wine.iniPath()));

        // A record waiting in the INI file to move stays there, and the game does not start.
        {
            QSettings ini(wine.iniPath(), QSettings::IniFormat);
            ini.setValue(GameKey + "/RootDir", "C:\\Old");
        }
        PlayDoubles play;
        // Playing moves the waiting record first and meets the same failure, so it gives the same
        // message as writing did. The checks below show that no program was started and that the
        // INI file remains the source of the record.
        QCOMPARE(
            setupErrorOf([&] { play.play(wine.registry, DriveMap(wine.prefix()), wine.root()); }),
            expected);
        QCOMPARE(play.host.programs, QStringList());
        QVERIFY(wine.ini.holdsKey(GameKey));
        QCOMPARE(Read_Root_Dir(wine.registry), "C:\\Old");
    }

    void removesTheRecordFromEveryStore_data() {
        QTest::addColumn<int>("prefix");
        QTest::addColumn<QString>("view");
        QTest::addColumn<QByteArray>("alsoInVendorKey"); // sections saved beside the record
        QTest::addColumn<bool>("vendorKeyGoes");
        const QByteArray nothing;
        QTest::newRow("64-bit prefix")
            << int(Prefix::Win64) << "Software\\Wow6432Node\\" << nothing << true;
        QTest::newRow("32-bit prefix") << int(Prefix::Win32) << "Software\\" << nothing << true;
        QTest::newRow("another game of the vendor")
            << int(Prefix::Win64) << "Software\\Wow6432Node\\"
            << QByteArray(
                   "[Software\\\\Wow6432Node\\\\Nimbrell\\\\Other] 1\n\"Dir\"=\"C:\\\\O\"\n\n")
            << false;
        // A value directly in the vendor key keeps it just as a subkey does, since deleting the
        // key would take the value with it.
        QTest::newRow("a value in the vendor key")
            << int(Prefix::Win64) << "Software\\Wow6432Node\\"
            << QByteArray("[Software\\\\Wow6432Node\\\\Nimbrell] 1\n\"Owner\"=\"me\"\n\n") << false;
    }
    void removesTheRecordFromEveryStore() {
        QFETCH(int, prefix);
        QFETCH(QString, view);
        QFETCH(QByteArray, alsoInVendorKey);
        QFETCH(bool, vendorKeyGoes);
        FakeWine wine{Prefix(prefix)};
        QVERIFY(wine.ready());
        QVERIFY(wine.writeSystemReg(
            savedRecord(view.chopped(1).replace("\\", "\\\\").toUtf8(), "C:\\\\Nimbrell") +
            alsoInVendorKey));
        {
            QSettings ini(wine.iniPath(), QSettings::IniFormat);
            ini.setValue(GameKey + "/RootDir", "/left/over");
            ini.setValue("Software/Other/Value", "kept");
        }
        // With a record in both stores the prefix wins, so /left/over is not returned.
        QCOMPARE(Read_Root_Dir(wine.registry), "C:\\Nimbrell");
        QString error;
        QVERIFY2(Remove_Install_Record(wine.registry, &error), qPrintable(error));

        const QList<FakeWine::Call> calls = wine.calls();
        // No server runs here, so system.reg itself shows whether the vendor key is empty and no
        // export is needed: one import for the record and, if the vendor key goes, one more.
        QCOMPARE(calls.size(), vendorKeyGoes ? 2 : 1);
        QCOMPARE(calls[0].arguments.mid(0, 2), (QStringList{"reg", "import"}));
        // The minus after the bracket deletes a key with everything below it. Game key and
        // uninstall key go in the same import.
        QCOMPARE(calls[0].regText, "Windows Registry Editor Version 5.00\r\n\r\n"
                                   "[-HKEY_LOCAL_MACHINE\\" +
                                       view +
                                       "Nimbrell\\Vok]\r\n\r\n"
                                       "[-HKEY_LOCAL_MACHINE\\" +
                                       view +
                                       "Microsoft\\Windows\\CurrentVersion\\Uninstall\\Vok]\r\n");
        // Wine can only delete whole keys, so the vendor key goes on its own once it is empty.
        if (vendorKeyGoes)
            QCOMPARE(calls[1].regText, "Windows Registry Editor Version 5.00\r\n\r\n"
                                       "[-HKEY_LOCAL_MACHINE\\" +
                                           view + "Nimbrell]\r\n");
        QSettings ini(wine.iniPath(), QSettings::IniFormat);
        QCOMPARE(ini.allKeys(), QStringList{"Software/Other/Value"});
        // system.reg still shows the record until Wine saves it; this run knows better.
        QCOMPARE(Read_Root_Dir(wine.registry), "");
    }

    // A vendor key that Wine saved empty after an earlier removal goes as well; one that is not
    // in the file at all costs no Wine call.
    void anEmptyVendorKeyGoesAndAMissingOneCostsNothing() {
        FakeWine wine(Prefix::Win64);
        QVERIFY(wine.ready());
        QVERIFY(wine.writeSystemReg("[Software\\\\Wow6432Node\\\\Nimbrell] 1\n\n"));
        // The key is given without a view; the import below shows that Wow6432Node is put in for a
        // 64-bit prefix.
        QVERIFY(wine.registry.removeKeyIfEmpty("Software/Nimbrell", nullptr));
        QCOMPARE(wine.calls().size(), 1);
        QCOMPARE(wine.calls()[0].regText, "Windows Registry Editor Version 5.00\r\n\r\n"
                                          "[-HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\"
                                          "Nimbrell]\r\n");
        FakeWine other(Prefix::Win64);
        QVERIFY(other.ready());
        // A missing key counts as success, because there is nothing left to remove.
        QVERIFY(other.registry.removeKeyIfEmpty("Software/Nimbrell", nullptr));
        QCOMPARE(other.calls().size(), 0);
    }

    void removingWithoutAPrefixTouchesOnlyTheIniFile_data() {
        QTest::addColumn<int>("prefix");
        QTest::addColumn<bool>("wineInstalled");
        QTest::newRow("no system.reg") << int(Prefix::NoRegistry) << true;
        QTest::newRow("no wine") << int(Prefix::Win64) << false;
    }
    void removingWithoutAPrefixTouchesOnlyTheIniFile() {
        QFETCH(int, prefix);
        QFETCH(bool, wineInstalled);
        FakeWine wine{Prefix(prefix), wineInstalled};
        QVERIFY(wine.ready());
        // Removing a record that was never made succeeds and must not create the INI file in
        // passing.
        QVERIFY(Remove_Install_Record(wine.registry, nullptr));
        QVERIFY(!QFile::exists(wine.iniPath()));
        Write_Install_Record(wine.registry, installedState("C:\\V", wine.medium()));
        QVERIFY(Remove_Install_Record(wine.registry, nullptr));
        // The check is for remaining keys and not for the file, which may stay behind empty.
        QCOMPARE(QSettings(wine.iniPath(), QSettings::IniFormat).allKeys(), QStringList());
        QCOMPARE(wine.calls().size(), 0);
    }

    void aFailedRemovalIsReported() {
        FakeWine wine(Prefix::Win64);
        QVERIFY(wine.ready() && wine.setBehaviour("exit 1"));
        QString error;
        QVERIFY(!Remove_Install_Record(wine.registry, &error));
        // The message is built in layers: what was attempted, which prefix could not be written,
        // and how Wine ended. The fake prints nothing, so no text follows the exit code.
        QCOMPARE(error, "無法刪除安裝記錄：無法寫入 Wine 的登錄資料（" + wine.prefix() +
                            "）：wine reg 執行失敗（結束代碼 1）");
    }

    // A Wine client that meets a server just ending fails with status 1 and Wine's "wine client
    // error" before it does anything: that call is tried once more, with the same file. Any
    // other failure is reported at once.
    void onlyACallThatLostItsServerIsTriedAgain_data() {
        QTest::addColumn<QString>("firstCall");
        QTest::addColumn<int>("calls");
        QTest::addColumn<bool>("recorded");
        QTest::newRow("server ending under the client")
            << "echo 'wine client error:0: recvmsg: Connection reset by peer' >&2; exit 1" << 2
            << true;
        QTest::newRow("server that cannot be reached")
            << "echo 'wine: a wine server seems to be running, but I cannot connect to it.' >&2; "
               "exit 1"
            << 2 << true;
        QTest::newRow("heap over the shared data page")
            << "echo 'err:virtual:virtual_alloc_first_teb wine: failed to map the shared user "
               "data: "
               "c0000018' >&2; exit 1"
            << 2 << true;
        // Status 1 alone is reg's ordinary failure; trying again would repeat the same error, so
        // the first call is final.
        QTest::newRow("status 1 without the signature")
            << "echo 'reg: failed' >&2; exit 1" << 1 << false;
        // The text alone is not enough either: with status 3 the call may have got further than a
        // lost connection, so it is not repeated.
        QTest::newRow("the signature with another status")
            << "echo 'wine client error:0: write: Bad file descriptor' >&2; exit 3" << 1 << false;
    }
    void onlyACallThatLostItsServerIsTriedAgain() {
        QFETCH(QString, firstCall);
        QFETCH(int, calls);
        QFETCH(bool, recorded);
        FakeWine wine(Prefix::Win64);
        // The fake counts its calls in $n, so the prepared failure applies to the first call and a
        // second one would succeed. A row that expects one call therefore also proves that no
        // retry hid the error.
        QVERIFY(
            wine.ready() &&
            wine.setBehaviour(("if [ \"$n\" = 1 ]; then " + firstCall + "; fi; exit 0").toUtf8()));
        QString error;
        QCOMPARE(wine.registry.writeStrings({{GameKey, "RootDir", "C:\\V", false}}, &error),
                 recorded);
        const QList<FakeWine::Call> made = wine.calls();
        QCOMPARE(made.size(), calls);
        if (calls == 2) {
            // Equal arguments mean the same file path, and equal bytes the same contents, so the
            // second attempt asks for exactly what the first did.
            QCOMPARE(made[1].arguments, made[0].arguments);
            QCOMPARE(made[1].regBytes, made[0].regBytes);
        }
    }

    // A line break cannot stand in a quoted .reg string; the value goes as REG_SZ bytes.
    void aLineBreakGoesAsStringBytes() {
        FakeWine wine(Prefix::Win64);
        QVERIFY(wine.ready());
        QVERIFY(wine.registry.writeStrings({{GameKey, "RootDir", "C:\\a\nb", false}}, nullptr));
        // The bytes are little-endian UTF-16: 43,00 is C, 3a,00 the colon, 5c,00 the backslash,
        // 0a,00 the line break, and the closing 00,00 the terminator a string value needs. Six
        // characters and the terminator make 14 bytes. The backslash stands once, since byte form
        // needs no escaping.
        QVERIFY(wine.calls()[0].regText.endsWith(
            "\"RootDir\"=hex(1):43,00,3a,00,5c,00,61,00,0a,00,62,00,00,00\r\n"));
    }
};

// The guiless main creates a QCoreApplication, so the tests run without a display. The moc output
// is included below it because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(TestWineRecordStore)
#include "test_wine_record_store.moc"
