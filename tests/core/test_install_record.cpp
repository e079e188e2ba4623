/*
 * Checks how the install record is written, read back and removed, against a real INI store in a
 * temporary folder and against an in-memory store that logs its calls and can refuse them. File
 * cases mostly write through Write_Install_Record, then look at the result through a separate
 * QSettings or as raw bytes, so a writer and reader that share a mistake can't hide it. Failure
 * cases spoil the disk first, then check both the message and that the old record survived. Qt
 * Test runs each _data slot before the slot of the same name, which fetches its columns by name.
 */
#include "platform/linux/ini_registry.h"
#include "support/file_contents.h"
#include "support/install_record_support.h"
#include "support/service_doubles.h"
#include "support/tmpfs_mount.h"
#include "system/install_record.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// QSettings splits this path at its slashes: the first part becomes the INI section, the rest a
// key with backslashes. That is why the hand-written files below spell it as [Software] with
// Nimbrell\Vok\RootDir.
const QString RootDirPath = "Software/Nimbrell/Vok/RootDir";
// Ends in a slash so that a value name can be appended directly.
const QString UninstallPath = "Software/Microsoft/Windows/CurrentVersion/Uninstall/Vok/";
} // namespace

class TestInstallRecord : public QObject {
    Q_OBJECT
private slots:
    void writesTheThreeValues() {
        QTemporaryDir dir;
        // Neither config nor orvek-setup exists in the fresh temporary folder, so the write has to
        // create both before it can store anything.
        const QString path = dir.path() + "/config/orvek-setup/HKEY_LOCAL_MACHINE.ini";
        IniRegistry registry(path);
        Write_Install_Record(registry, installedState("C:\\Nimbrell", "D:\\"));

        QSettings raw(path, QSettings::IniFormat);
        QCOMPARE(raw.value(RootDirPath).toString(), "C:\\Nimbrell");
        QCOMPARE(raw.value(UninstallPath + "DisplayName").toString(), "Orvanthefor Windows 95");
        // The source root already ends in its separator, so "D:\" and "Uninstall.EXE" join to
        // "D:\Uninstall.EXE".
        QCOMPARE(raw.value(UninstallPath + "UninstallString").toString(), "D:\\Uninstall.EXE");
        QCOMPARE(Read_Root_Dir(registry), "C:\\Nimbrell");
    }

    void roundTripsFolderTexts_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("drive path") << "C:\\Games\\Vok";
        QTest::newRow("trailing backslash kept") << "C:\\Nimbrell\\";
        QTest::newRow("linux path") << "/home/me/Games/Nimbrell";
        // An INI reader drops blanks around an unquoted value, so the blank before and after "Vok"
        // comes back just if the store protects it.
        QTest::newRow("chinese and blanks") << "C:\\遊戲 資料夾\\ Vok ";
        // Left unquoted, this comma would make QSettings read a list of two texts, which
        // Read_Root_Dir rejects; see the "list" row further down.
        QTest::newRow("comma") << "C:\\a, b";
        // A leading @ marks a typed value in QSettings files, a semicolon starts a comment and
        // quotes delimit text. All of them must come back as ordinary characters of the folder
        // name.
        QTest::newRow("ini syntax") << "@Variant(x);=[k]\"q\"";
    }
    void roundTripsFolderTexts() {
        QFETCH(QString, folder);
        QTemporaryDir dir;
        const QString path = dir.path() + "/record.ini";
        IniRegistry registry(path);
        Write_Install_Record(registry, installedState(folder, "/cd/"));
        // A second IniRegistry does the reading, so nothing held in the first object can supply
        // the answer.
        QCOMPARE(Read_Root_Dir(IniRegistry(path)), folder);
    }

    void replacesOwnValuesAndKeepsOthers() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/record.ini";
        {
            // QSettings saves pending changes in its destructor, so the enclosing block puts these
            // values on disk before the registry opens the file.
            QSettings raw(path, QSettings::IniFormat);
            raw.setValue(RootDirPath, "C:\\Old");
            // Shares its key with RootDir, as Publisher below shares one with DisplayName. Both
            // must survive, so a write replaces single values and may not clear the key first.
            raw.setValue("Software/Nimbrell/Vok/Version", "1.0");
            raw.setValue(UninstallPath + "DisplayName", "Old name");
            raw.setValue(UninstallPath + "Publisher", "Nimbrell");
            raw.setValue("Software/Other/Value", "other");
        }
        IniRegistry registry(path);
        Write_Install_Record(registry, installedState("E:\\New", "/media/cdrom/"));

        QSettings raw(path, QSettings::IniFormat);
        QCOMPARE(raw.value(RootDirPath).toString(), "E:\\New");
        QCOMPARE(raw.value("Software/Nimbrell/Vok/Version").toString(), "1.0");
        QCOMPARE(raw.value(UninstallPath + "DisplayName").toString(), "Orvanthefor Windows 95");
        QCOMPARE(raw.value(UninstallPath + "Publisher").toString(), "Nimbrell");
        QCOMPARE(raw.value(UninstallPath + "UninstallString").toString(),
                 "/media/cdrom/Uninstall.EXE");
        QCOMPARE(raw.value("Software/Other/Value").toString(), "other");
    }

    void readsEmptyWithoutRecord_data() {
        QTest::addColumn<QByteArray>("ini"); // "-" means no file at all
        QTest::newRow("no file") << QByteArray("-");
        QTest::newRow("empty file") << QByteArray("");
        QTest::newRow("other keys only") << QByteArray("[Software]\nNimbrell\\Other=x\n");
        QTest::newRow("empty value") << QByteArray("[Software]\nNimbrell\\Vok\\RootDir=\n");
        // @Invalid() is how QSettings stores a variant without data. It counts as no record, not
        // as a value of the wrong type.
        QTest::newRow("no data") << QByteArray("[Software]\nNimbrell\\Vok\\RootDir=@Invalid()\n");
    }
    void readsEmptyWithoutRecord() {
        QFETCH(QByteArray, ini);
        QTemporaryDir dir;
        const QString path = dir.path() + "/record.ini";
        if (ini != "-")
            QVERIFY(writeText(path, ini));
        // A missing record and an empty folder text both read as "" without an error, so a caller
        // can't tell them apart.
        QCOMPARE(Read_Root_Dir(IniRegistry(path)), "");
    }

    void rejectsValuesThatAreNotText_data() {
        QTest::addColumn<QByteArray>("ini");
        // The file holds C:\\a, b without quotes. QSettings undoes the doubled backslash and
        // splits at the comma, giving the list "C:\a" and "b" instead of one text.
        QTest::newRow("list") << QByteArray("[Software]\nNimbrell\\Vok\\RootDir=C:\\\\a, b\n");
        // A byte array converts to a string without complaint in QVariant, so this row passes just
        // when the stored type itself is checked before any conversion.
        QTest::newRow("bytes") << QByteArray("[Software]\nNimbrell\\Vok\\RootDir=@ByteArray(x)\n");
        QTest::newRow("number rect")
            << QByteArray("[Software]\nNimbrell\\Vok\\RootDir=@Rect(1 2 3 4)\n");
    }
    void rejectsValuesThatAreNotText() {
        QFETCH(QByteArray, ini);
        QTemporaryDir dir;
        const QString path = dir.path() + "/record.ini";
        QVERIFY(writeText(path, ini));
        QCOMPARE(setupErrorOf([&] { Read_Root_Dir(IniRegistry(path)); }),
                 "Invalid data type for 'RootDir'");
    }

    void rejectsAMapWrittenByQSettings() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/record.ini";
        // The temporary QSettings is destroyed at the end of this statement, which saves the map
        // before the read below. A map has no plain INI form, so QSettings writes it serialised as
        // an @Variant value.
        QSettings(path, QSettings::IniFormat).setValue(RootDirPath, QVariantMap{{"a", 1}});
        QCOMPARE(setupErrorOf([&] { Read_Root_Dir(IniRegistry(path)); }),
                 "Invalid data type for 'RootDir'");
    }

    void failedWriteRaisesAndKeepsTheOldRecord_data() {
        QTest::addColumn<bool>("withOldFile");
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("read-only folder, old record") << true << false;
        QTest::newRow("read-only folder, no record yet") << false << false;
        QTest::newRow("full disk, old record") << true << true;
    }
    void failedWriteRaisesAndKeepsTheOldRecord() {
        QFETCH(bool, withOldFile);
        QFETCH(bool, fullDisk);
        QTemporaryDir dir;
        // Declared after dir, so it is destroyed first and the tmpfs is gone before QTemporaryDir
        // deletes the folder. The small size lets the filler use up the space quickly.
        TmpfsMount mount(dir.path(), "size=64k");
        if (!mount.mounted())
            QSKIP("cannot mount a tmpfs here (needs root)");
        const QString path = dir.path() + "/record.ini";
        IniRegistry registry(path);
        if (withOldFile)
            Write_Install_Record(registry, installedState("C:\\Old", "D:\\"));
        // The old record and this snapshot must come before the disk is filled or made read-only,
        // since the setup itself needs a working write.
        const QByteArray before = contentsOf(path);
        if (fullDisk)
            QVERIFY(fillFileSystem(dir.path() + "/filler"));
        else
            QVERIFY(mount.remount("ro"));

        // The message names RootDir although the uninstall values come earlier in the record: the
        // three are stored as one unit, and a refusal without a reason of its own is reported
        // under that name.
        QCOMPARE(setupErrorOf(
                     [&] { Write_Install_Record(registry, installedState("C:\\New", "E:\\")); }),
                 "Failed to set data for 'RootDir'");
        QCOMPARE(contentsOf(path), before);
        // The value that could not be stored must not show up in later reads of this process.
        QCOMPARE(Read_Root_Dir(registry), withOldFile ? "C:\\Old" : "");
    }

    void storePathThatIsAFolderRaises() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/record.ini";
        // A folder at the store's path can be neither opened as a file nor replaced by one, so the
        // write must raise, while the read below still gives "".
        QVERIFY(QDir().mkdir(path));
        IniRegistry registry(path);
        QCOMPARE(setupErrorOf(
                     [&] { Write_Install_Record(registry, installedState("C:\\New", "E:\\")); }),
                 "Failed to set data for 'RootDir'");
        QCOMPARE(Read_Root_Dir(registry), "");
    }

    // A link planted at the store's name is replaced by the store, never written through: the
    // file it led to keeps every byte.
    void linkAtTheStoreIsReplacedNotWrittenThrough() {
        QTemporaryDir dir;
        const QString notes = dir.path() + "/notes.txt";
        // Valid INI text on purpose: a store that followed the link could parse it, keep mine=1
        // and add its own keys. Comparing all the bytes catches that, where looking up one value
        // would not.
        QVERIFY(writeText(notes, "[General]\nmine=1\n"));
        const QString path = dir.path() + "/record.ini";
        QVERIFY(QFile::link(notes, path));
        IniRegistry registry(path);
        Write_Install_Record(registry, installedState("C:\\New", "E:\\"));
        QCOMPARE(contentsOf(notes), QByteArray("[General]\nmine=1\n"));
        QVERIFY(!QFileInfo(path).isSymLink());
        QCOMPARE(Read_Root_Dir(registry), "C:\\New");

        QString error;
        // By now path is a regular file, so removal works on the store itself and the former link
        // target must again stay as it was.
        QVERIFY2(Remove_Install_Record(registry, &error), qPrintable(error));
        QCOMPARE(contentsOf(notes), QByteArray("[General]\nmine=1\n"));
    }

    void writesTheRecordAsOneUnitUninstallEntryFirst() {
        MemoryRegistry registry;
        Write_Install_Record(registry, installedState("/home/me/遊戲", "/media/cd/"));
        // One entry in writes stands for one call to the store, so the whole record is accepted or
        // refused together.
        QCOMPARE(registry.writes.size(), 1);
        const QList<Registry::Entry>& unit = registry.writes[0];
        QCOMPARE(unit.size(), 3);
        const QString uninstallKey = "Software/Microsoft/Windows/CurrentVersion/Uninstall/Vok";
        // The order is part of the contract. With RootDir last, a store that applies entries in
        // turn and stops early leaves the earlier RootDir, or none, rather than a new one without
        // its uninstall entry.
        QCOMPARE(unit[0].key, uninstallKey);
        QCOMPARE(unit[0].name, "DisplayName");
        QCOMPARE(unit[0].text, "Orvanthefor Windows 95");
        // The display name is plain text, while the uninstall command and the root folder below
        // are flagged as paths. The flag is set per entry, so a new value needs its own choice.
        QVERIFY(!unit[0].isPath);
        QCOMPARE(unit[1].key, uninstallKey);
        QCOMPARE(unit[1].name, "UninstallString");
        QCOMPARE(unit[1].text, "/media/cd/Uninstall.EXE");
        QVERIFY(unit[1].isPath);
        QCOMPARE(unit[2].key, "Software/Nimbrell/Vok");
        QCOMPARE(unit[2].name, "RootDir");
        QCOMPARE(unit[2].text, "/home/me/遊戲");
        QVERIFY(unit[2].isPath);
    }

    void aRefusedRecordRaisesTheStoresSentence_data() {
        QTest::addColumn<QString>("sentence");
        QTest::addColumn<QString>("expected");
        // An empty reason falls back to the general sentence. A reason that is given, as in the
        // next row, is raised word for word with nothing put before it.
        QTest::newRow("store gives no reason") << ""
                                               << "Failed to set data for 'RootDir'";
        QTest::newRow("wine call timed out") << "wine reg 在 60 秒內沒有結束，已強制停止"
                                             << "wine reg 在 60 秒內沒有結束，已強制停止";
    }
    void aRefusedRecordRaisesTheStoresSentence() {
        QFETCH(QString, sentence);
        QFETCH(QString, expected);
        MemoryRegistry registry;
        registry.failWrites = true;
        registry.failure = sentence;
        QCOMPARE(
            setupErrorOf([&] { Write_Install_Record(registry, installedState("C:\\V", "/cd/")); }),
            expected);
        // Raising is not enough: after a refusal the store must hold none of the three values.
        QVERIFY(registry.values.isEmpty());
    }

    // Removal works on whole keys, unlike writing: Version, Publisher and the nested Saves/Slot1
    // go too, though the record did not write them.
    void removesBothKeysAndKeepsOthers() {
        QTemporaryDir dir;
        const QString path = dir.path() + "/record.ini";
        {
            QSettings raw(path, QSettings::IniFormat);
            raw.setValue("Software/Nimbrell/Vok/Version", "1.0");
            raw.setValue("Software/Nimbrell/Vok/Saves/Slot1", "x");
            raw.setValue(UninstallPath + "Publisher", "Nimbrell");
            raw.setValue("Software/Nimbrell/Other/Value", "other");
            // "Uninstall/Vok" is also the beginning of "Uninstall/Vok2", so matching keys by bare
            // prefix would delete this neighbour. The match has to end at a slash.
            raw.setValue("Software/Microsoft/Windows/CurrentVersion/Uninstall/Vok2/DisplayName",
                         "another game");
        }
        IniRegistry registry(path);
        Write_Install_Record(registry, installedState("C:\\Nimbrell", "/media/cd/"));
        // Success leaves the caller's text alone, so callers must go by the returned bool and not
        // by whether the text is empty.
        QString error = "untouched";
        QVERIFY(Remove_Install_Record(registry, &error));
        QCOMPARE(error, "untouched");

        QSettings raw(path, QSettings::IniFormat);
        QCOMPARE(
            raw.allKeys(),
            (QStringList{"Software/Microsoft/Windows/CurrentVersion/Uninstall/Vok2/DisplayName",
                         "Software/Nimbrell/Other/Value"}));
        QCOMPARE(Read_Root_Dir(IniRegistry(path)), "");
    }

    // The INI store exists only for the record: once it holds nothing, it goes, and so does its
    // folder when nothing else of ours is there.
    void theStoreMadeForTheRecordGoesWithIt_data() {
        QTest::addColumn<QString>("otherFile");  // beside the store, "" for none
        QTest::addColumn<QString>("otherValue"); // in the store, "" for none
        QTest::addColumn<bool>("fileLeft");
        QTest::addColumn<bool>("folderLeft");
        QTest::newRow("only the record") << ""
                                         << "" << false << false;
        QTest::newRow("the installer's lock beside it") << "installer.lock"
                                                        << "" << false << true;
        QTest::newRow("another value in it") << ""
                                             << "Software/Other/Value" << true << true;
    }
    void theStoreMadeForTheRecordGoesWithIt() {
        QFETCH(QString, otherFile);
        QFETCH(QString, otherValue);
        QFETCH(bool, fileLeft);
        QFETCH(bool, folderLeft);
        QTemporaryDir dir;
        const QString folder = dir.path() + "/config/orvek-setup";
        const QString path = folder + "/HKEY_LOCAL_MACHINE.ini";
        IniRegistry registry(path);
        Write_Install_Record(registry, installedState("C:\\Nimbrell", "/media/cd/"));
        // Splits the row's path at its last slash: "Software/Other/Value" gives the key
        // "Software/Other" and the name "Value".
        if (!otherValue.isEmpty())
            QVERIFY(registry.writeStrings(
                {{otherValue.section('/', 0, -2), otherValue.section('/', -1), "kept"}}, nullptr));
        if (!otherFile.isEmpty())
            QVERIFY(writeText(folder + '/' + otherFile, ""));

        // A null error pointer is allowed for callers that need no message.
        QVERIFY(Remove_Install_Record(registry, nullptr));

        QCOMPARE(QFileInfo::exists(path), fileLeft);
        QCOMPARE(QFileInfo::exists(folder), folderLeft);
        // The write created this parent as well, yet it stays in each row: the clean-up climbs one
        // folder above the store and no further.
        QVERIFY(QFileInfo::exists(dir.path() + "/config"));
        QCOMPARE(Read_Root_Dir(registry), "");
        // A record written again finds no stale copy in this process's cache of the file.
        Write_Install_Record(registry, installedState("D:\\Again", "/media/cd/"));
        QCOMPARE(Read_Root_Dir(IniRegistry(path)), "D:\\Again");
    }

    // The vendor key is asked to go once the two keys are gone, and only then.
    void theEmptyVendorKeyIsAskedToGoLast() {
        MemoryRegistry registry;
        Write_Install_Record(registry, installedState("C:\\Nimbrell", "/media/cd/"));
        QVERIFY(Remove_Install_Record(registry, nullptr));
        // Exactly one key is asked for, so neither Software nor the shared Uninstall key may be
        // offered for deletion.
        QCOMPARE(registry.emptyKeysAsked, QStringList{"Software/Nimbrell"});
        QVERIFY(registry.values.isEmpty());
    }

    void removingNoRecordIsNothingToDo_data() {
        QTest::addColumn<QByteArray>("ini"); // "-" means no file at all
        QTest::newRow("no file") << QByteArray("-");
        QTest::newRow("other keys only") << QByteArray("[Software]\nNimbrell\\Other=x\n");
    }
    void removingNoRecordIsNothingToDo() {
        QFETCH(QByteArray, ini);
        QTemporaryDir dir;
        const QString path = dir.path() + "/config/record.ini";
        // The folder is made just for the row that has a file. In the other row it must still be
        // absent at the end, which fails if removal opens and saves a store that was not there.
        if (ini != "-")
            QVERIFY(QDir().mkpath(dir.path() + "/config") && writeText(path, ini));
        const QByteArray before = contentsOf(path);
        IniRegistry registry(path);
        QVERIFY(Remove_Install_Record(registry, nullptr));
        QCOMPARE(contentsOf(path), before);
        QCOMPARE(QFileInfo::exists(dir.path() + "/config"), ini != "-");
    }

    void failedRemovalIsReportedAndKeepsTheRecord_data() {
        QTest::addColumn<bool>("fullDisk");
        QTest::newRow("read-only folder") << false;
        QTest::newRow("full disk") << true;
    }
    void failedRemovalIsReportedAndKeepsTheRecord() {
        QFETCH(bool, fullDisk);
        QTemporaryDir dir;
        TmpfsMount mount(dir.path(), "size=64k");
        if (!mount.mounted())
            QSKIP("cannot mount a tmpfs here (needs root)");
        const QString path = dir.path() + "/record.ini";
        IniRegistry registry(path);
        Write_Install_Record(registry, installedState("C:\\Old", "/media/cd/"));
        // Something to take away besides the record, so that the smaller file needs new space.
        QVERIFY(registry.writeStrings({{"Software/Nimbrell/Other", "Big", QString(2000, 'x')}},
                                      nullptr));
        const QByteArray before = contentsOf(path);
        if (fullDisk)
            QVERIFY(fillFileSystem(dir.path() + "/filler"));
        else
            QVERIFY(mount.remount("ro"));

        QString error;
        // Removal reports failure through its result and the error text, where
        // Write_Install_Record raises instead.
        QVERIFY(!Remove_Install_Record(registry, &error));
        QCOMPARE(error, "無法刪除安裝記錄");
        // Removal is all or nothing: the bytes on disk are unchanged, and the next line checks
        // that this process also still sees the old folder.
        QCOMPARE(contentsOf(path), before);
        QCOMPARE(Read_Root_Dir(registry), "C:\\Old");
    }

    void removalFailureCarriesTheStoresSentence() {
        MemoryRegistry registry;
        // The same switch refuses removals, and this store holds no record, so the failure comes
        // from the store's refusal alone.
        registry.failWrites = true;
        registry.failure = "wine reg 意外中止";
        QString error;
        QVERIFY(!Remove_Install_Record(registry, &error));
        // The store's reason follows the fixed sentence after a full-width colon. Without a reason
        // the sentence stands alone, as in the test above.
        QCOMPARE(error, "無法刪除安裝記錄：wine reg 意外中止");
    }

    void defaultPathFollowsXdgConfigHome_data() {
        QTest::addColumn<QByteArray>("configHome"); // "-" means unset
        QTest::addColumn<QString>("expectedFolder");
        QTest::newRow("set") << QByteArray("/srv/conf") << "/srv/conf";
        QTest::newRow("unset") << QByteArray("-") << QDir::homePath() + "/.config";
        QTest::newRow("empty") << QByteArray("") << QDir::homePath() + "/.config";
        // A relative value would make the store's place depend on the working directory, so it is
        // treated as if unset, like the empty value above.
        QTest::newRow("relative is ignored") << QByteArray("conf") << QDir::homePath() + "/.config";
    }
    void defaultPathFollowsXdgConfigHome() {
        QFETCH(QByteArray, configHome);
        QFETCH(QString, expectedFolder);
        const QByteArray saved = qgetenv("XDG_CONFIG_HOME");
        // qgetenv returns an empty array both for an unset and for an empty variable, so this flag
        // is needed to restore the right one of the two.
        const bool wasSet = qEnvironmentVariableIsSet("XDG_CONFIG_HOME");
        if (configHome == "-")
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", configHome);
        // The path is kept and the environment restored before the comparison, because a failing
        // QCOMPARE returns at once and would leave the changed variable to later tests.
        const QString path = IniRegistry::defaultPath();
        if (wasSet)
            qputenv("XDG_CONFIG_HOME", saved);
        else
            qunsetenv("XDG_CONFIG_HOME");
        QCOMPARE(path, expectedFolder + "/orvek-setup/HKEY_LOCAL_MACHINE.ini");
    }
};

// Runs on QCoreApplication, so no display is needed. The .moc include after it is required because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(TestInstallRecord)
#include "test_install_record.moc"
