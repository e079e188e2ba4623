/*
 * Saves key choices through Write_Key_File into a throwaway Wine prefix, then looks at the bytes
 * on disk, at the messages collected by the error box and at what else is left in the folder.
 * Tests share no files: each one that saves builds its own Installed, and prepare() has to come
 * before write() where a folder and a record are wanted. A failing save is held to more than a
 * false result: the message must be the right one, and a key file that was there before must be
 * intact.
 */
#include "keys/key_file.h"
#include "platform/linux/ini_registry.h"
#include "platform/setup_error.h"
#include "support/file_contents.h"
#include "support/test_support.h"
#include "support/tmpfs_mount.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Indices into the key table, counted from 0: the digit 1 has index 0, so 8 has 7, and A follows
// the nine digits at 9.
const int Up8 = 7, Down2 = 1, Left4 = 3, Right6 = 5, KeyA = 9;

// A Wine prefix whose C: holds the install folder C:\Nimbrell, and a record pointing at it.
struct Installed {
    // Declared first because the initialisers below call root.path(). Members are initialised in
    // this order and destroyed in reverse, so the folder outlives the registry and the drive map.
    QTemporaryDir root;
    QString prefix = root.path() + "/wine";
    QString gameFolder = prefix + "/drive_c/Nimbrell";
    QString keyFile = gameFolder + "/Vok.ini";
    IniRegistry registry{root.path() + "/record.ini"};
    DriveMap drives{prefix};
    RecordingErrorBox errors;
    QString installLog = root.path() + "/state/install-log.json";

    // Stops at the first step that fails. dosdevices must exist before the link is made in it, and
    // the link's target is relative to dosdevices, so "../drive_c" leads to the prefix's drive_c.
    // gameFolder is made whatever rootDir says, which lets a test record a folder that does not
    // exist.
    bool prepare(const QString& rootDir = "C:\\Nimbrell") {
        return QDir().mkpath(gameFolder) && QDir().mkpath(prefix + "/dosdevices") &&
               QFile::link("../drive_c", prefix + "/dosdevices/c:") &&
               registry.writeStrings({{"Software/Nimbrell/Vok", "RootDir", rootDir}}, nullptr);
    }
    // False does not mean that the key file is unchanged: with an unreadable log the keys are
    // saved and the result is still false.
    bool write(int up, int down, int left, int right) {
        return Write_Key_File(registry, drives, installLog, errors, up, down, left, right);
    }
};
} // namespace

class TestKeyFile : public QObject {
    Q_OBJECT
private slots:
    // A row holds four indices in the order up, down, left, right, and the whole file expected:
    // one scan code for each, in the same order. In the first row 7, 1, 3, 5 are the keys 8, 2, 4,
    // 6, hence 48 50 4B 4D.
    void writesTheFourScanCodes_data() {
        QTest::addColumn<QList<int>>("choices");
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("defaults 8 2 4 6")
            << QList<int>{Up8, Down2, Left4, Right6} << QByteArray("\x48\x50\x4B\x4D");
        // One key may serve all four directions; duplicates are not refused.
        QTest::newRow("A everywhere")
            << QList<int>{KeyA, KeyA, KeyA, KeyA} << QByteArray("\x1E\x1E\x1E\x1E");
        // Indices 0 and 34 are the two ends of the table, so both must be accepted.
        QTest::newRow("table ends 1 Z Y B")
            << QList<int>{0, 34, 33, 10} << QByteArray("\x4F\x2C\x15\x30");
    }
    void writesTheFourScanCodes() {
        QFETCH(QList<int>, choices);
        QFETCH(QByteArray, bytes);
        Installed installed;
        QVERIFY(installed.prepare());
        QVERIFY(installed.write(choices[0], choices[1], choices[2], choices[3]));
        QCOMPARE(contentsOf(installed.keyFile), bytes);
        QCOMPARE(installed.errors.shown, QStringList{});
    }

    void secondSaveReplacesTheFile() {
        Installed installed;
        QVERIFY(installed.prepare());
        // Longer than the four bytes of a save, so writing over it without shortening it would
        // leave a tail of old text.
        QVERIFY(writeText(installed.keyFile, "an older, longer key file"));
        QVERIFY(installed.write(Up8, Down2, Left4, Right6));
        QVERIFY(installed.write(KeyA, KeyA, KeyA, KeyA));
        QCOMPARE(contentsOf(installed.keyFile), QByteArray("\x1E\x1E\x1E\x1E"));
        // Hidden files are listed too, so a temporary file left by either save would show up here.
        QCOMPARE(QDir(installed.gameFolder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Vok.ini"});
    }

    // The keys are saved even when the log cannot take them: that is told on its own.
    void aLogThatCannotBeReadIsToldAndTheKeysStay() {
        Installed installed;
        QVERIFY(installed.prepare());
        // prepare() does not make the state folder, so it is made here to hold the broken log.
        QVERIFY(QDir().mkpath(QFileInfo(installed.installLog).path()));
        QVERIFY(writeText(installed.installLog, "not a log"));
        QVERIFY(!installed.write(Up8, Down2, Left4, Right6));
        QCOMPARE(contentsOf(installed.keyFile), QByteArray("\x48\x50\x4B\x4D"));
        QCOMPARE(installed.errors.shown,
                 QStringList{KeyFileMessages::cannotLog(installed.installLog)});
        // An unreadable log is left as it was, not replaced by a fresh one.
        QCOMPARE(contentsOf(installed.installLog), QByteArray("not a log"));
        QCOMPARE(QDir(installed.gameFolder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Vok.ini"});
    }

    // A link planted at the key file's name, leading to the user's notes: the notes stay as
    // they were, and the key file takes the link's place.
    void linkAtTheKeyFileIsReplacedNotWrittenThrough() {
        Installed installed;
        QVERIFY(installed.prepare());
        const QString notes = installed.root.path() + "/notes.txt";
        QVERIFY(writeText(notes, "the user's notes"));
        QVERIFY(QFile::link(notes, installed.keyFile));

        QVERIFY(installed.write(Up8, Down2, Left4, Right6));
        QCOMPARE(contentsOf(notes), QByteArray("the user's notes"));
        // isSymLink asks about the name itself, not about the file a link leads to.
        QVERIFY(!QFileInfo(installed.keyFile).isSymLink());
        QCOMPARE(contentsOf(installed.keyFile), QByteArray("\x48\x50\x4B\x4D"));
        QCOMPARE(installed.errors.shown, QStringList{});
    }

    void linuxFolderOnRecord() {
        Installed installed;
        // Lies outside the Wine prefix: a record holding a Linux path is used as it stands,
        // without a drive letter.
        const QString folder = installed.root.path() + "/Games/Vok";
        QVERIFY(installed.prepare(folder) && QDir().mkpath(folder));
        QVERIFY(installed.write(Up8, Down2, Left4, Right6));
        QCOMPARE(contentsOf(folder + "/Vok.ini"), QByteArray("\x48\x50\x4B\x4D"));
    }

    void unwritableFolderKeepsTheOldFile() {
        Installed installed;
        QVERIFY(installed.prepare());
        // The mount hides what lies beneath it, so the old key file has to be written after this
        // and before the remount to read-only.
        TmpfsMount mount(installed.gameFolder, "size=1m");
        if (!mount.mounted())
            QSKIP("cannot mount a tmpfs here (needs root)");
        // The codes of W, S, A and D, all different from the ones saved below, so a match proves
        // that the old file survived.
        QVERIFY(writeText(installed.keyFile, "\x11\x1F\x1E\x20"));
        QVERIFY(mount.remount("ro"));

        QVERIFY(!installed.write(Up8, Down2, Left4, Right6));
        // The message names the file as the record spells its folder, not by its Linux path.
        QCOMPARE(installed.errors.shown,
                 QStringList{KeyFileMessages::cannotWrite("C:\\Nimbrell\\Vok.ini")});
        QCOMPARE(contentsOf(installed.keyFile), QByteArray("\x11\x1F\x1E\x20"));
        QCOMPARE(QDir(installed.gameFolder).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Vok.ini"});
    }

    void fullDiskKeepsTheOldFile() {
        Installed installed;
        QVERIFY(installed.prepare());
        TmpfsMount mount(installed.gameFolder, "size=64k");
        if (!mount.mounted())
            QSKIP("cannot mount a tmpfs here (needs root)");
        // Written while there is still room. A save that emptied this file before writing the new
        // bytes would lose it once the filler has taken the rest.
        QVERIFY(writeText(installed.keyFile, "\x11\x1F\x1E\x20"));
        QVERIFY(fillFileSystem(installed.gameFolder + "/filler"));

        QVERIFY(!installed.write(Up8, Down2, Left4, Right6));
        QCOMPARE(installed.errors.shown,
                 QStringList{KeyFileMessages::cannotWrite("C:\\Nimbrell\\Vok.ini")});
        QCOMPARE(contentsOf(installed.keyFile), QByteArray("\x11\x1F\x1E\x20"));
    }

    // An empty record counts as no install folder; the other folders are joined with \Vok.ini and
    // reported as unwritable. prepare() links c: alone, so Q: leads nowhere, and C:\Gone maps to a
    // folder nobody made.
    void failsWithoutAFolderToWriteTo_data() {
        QTest::addColumn<QString>("rootDir");
        QTest::addColumn<QString>("message");
        QTest::newRow("empty record") << "" << KeyFileMessages::noInstallFolder();
        QTest::newRow("folder gone")
            << "C:\\Gone" << KeyFileMessages::cannotWrite("C:\\Gone\\Vok.ini");
        QTest::newRow("unmapped drive")
            << "Q:\\Games" << KeyFileMessages::cannotWrite("Q:\\Games\\Vok.ini");
        QTest::newRow("relative folder")
            << "Games" << KeyFileMessages::cannotWrite("Games\\Vok.ini");
    }
    void failsWithoutAFolderToWriteTo() {
        QFETCH(QString, rootDir);
        QFETCH(QString, message);
        Installed installed;
        QVERIFY(installed.prepare(rootDir));
        QVERIFY(!installed.write(Up8, Down2, Left4, Right6));
        QCOMPARE(installed.errors.shown, QStringList{message});
        // The save must neither create the missing folder nor drop the file in the root of C:
        // instead.
        QVERIFY(!QFileInfo::exists(installed.prefix + "/drive_c/Gone"));
        QVERIFY(!QFileInfo::exists(installed.prefix + "/drive_c/Vok.ini"));
    }

    void failsWithoutARecord() {
        // prepare() is left out on purpose: the scratch folder starts empty, and the last check
        // wants it empty still, without a log or a record.
        Installed installed;
        RecordingErrorBox errors;
        IniRegistry noRecord(installed.root.path() + "/none.ini");
        QVERIFY(!Write_Key_File(noRecord, installed.drives, installed.installLog, errors, Up8,
                                Down2, Left4, Right6));
        QCOMPARE(errors.shown, QStringList{KeyFileMessages::noInstallFolder()});
        QCOMPARE(QDir(installed.root.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries),
                 QStringList{});
    }

    // Valid indices run from 0 to 34, so 35 is the first one past the end. Each row spoils one
    // direction and keeps the other three valid, so a check left out for one of them would be
    // noticed.
    void rejectsChoicesOutsideTheTable_data() {
        QTest::addColumn<QList<int>>("choices");
        QTest::newRow("up below") << QList<int>{-1, Down2, Left4, Right6};
        QTest::newRow("down above") << QList<int>{Up8, 35, Left4, Right6};
        QTest::newRow("left far off") << QList<int>{Up8, Down2, 1000, Right6};
        QTest::newRow("right above") << QList<int>{Up8, Down2, Left4, 35};
    }
    void rejectsChoicesOutsideTheTable() {
        QFETCH(QList<int>, choices);
        Installed installed;
        QVERIFY(installed.prepare());
        QVERIFY(!installed.write(choices[0], choices[1], choices[2], choices[3]));
        QCOMPARE(installed.errors.shown, QStringList{KeyFileMessages::invalidChoice()});
        QVERIFY(!QFileInfo::exists(installed.keyFile));
    }

    void recordThatIsNotTextRaises() {
        Installed installed;
        QVERIFY(installed.prepare());
        // Opening for writing empties the record prepare() made. @ByteArray is how QSettings marks
        // a byte array in an ini file, so the value is present but is not a string.
        QFile ini(installed.registry.filePath());
        QVERIFY(ini.open(QIODevice::WriteOnly) &&
                ini.write("[Software]\nNimbrell\\Vok\\RootDir=@ByteArray(C:)\n") > 0);
        // Closing flushes the buffered text to disk before the save reads it.
        ini.close();
        QVERIFY_THROWS_EXCEPTION(SetupError, installed.write(Up8, Down2, Left4, Right6));
        QVERIFY(!QFileInfo::exists(installed.keyFile));
    }

    // The tests above compare with whatever cannotWrite returns and would accept a changed
    // wording; here the sentence is spelled out.
    void messagesNameTheFile() {
        QCOMPARE(KeyFileMessages::cannotWrite("C:\\Nimbrell\\Vok.ini"),
                 "無法寫入鍵盤設定檔 C:\\Nimbrell\\Vok.ini");
    }
};

QTEST_GUILESS_MAIN(TestKeyFile)
#include "test_key_file.moc"
