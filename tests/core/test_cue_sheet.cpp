/*
 * Runs Read_Cue_Sheet on small sheets written to a temporary folder and checks either the data
 * track it returns or the sentence it leaves in the error string. Two tests are driven by tables:
 * the function ending in _data fills the rows, and Qt Test runs the matching test once for each
 * row, with a fresh folder. Refusals are compared with sentences built by the CueSheetMessages
 * functions, so the last test holds one of them against its literal text.
 */
#include "install/medium/cue_sheet.h"
#include "support/file_contents.h"

#include <QDir>
#include <QtTest>

using namespace CueSheetMessages;

class TestCueSheet : public QObject {
    Q_OBJECT
private slots:
    // A sheet that can be followed gives the file it names, found below the sheet's folder
    // whatever the letter case, and where the data track's sectors lie in it.
    void followsTheSheet_data() {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QString>("sheetName");
        QTest::addColumn<QString>("binary"); // the file on the disk, from the sheet's folder
        QTest::addColumn<qint64>("start");
        QTest::addColumn<qint64>("frameSize");
        QTest::addColumn<qint64>("dataOffset");
        // A raw 2352-byte sector starts with 12 sync bytes and a 4-byte header, so the user data
        // begins at offset 16; INDEX 01 at 00:00:00 puts the track's start at byte 0.
        const QByteArray track = "  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n";
        QTest::newRow("sheet naming another file")
            << "FILE \"good.bin\" BINARY\n" + track << "other.cue"
            << "good.bin" << 0ll << 2352ll << 16ll;
        // The sheet says y.bin but the disk has y.BIN; the path given back must carry the disk's
        // spelling, since the test compares it exactly.
        QTest::newRow("different letter case") << "FILE \"y.bin\" BINARY\n" + track << "y.Cue"
                                               << "y.BIN" << 0ll << 2352ll << 16ll;
        QTest::newRow("unquoted name") << "FILE vok.bin BINARY\n" + track << "vok.cue"
                                       << "vok.bin" << 0ll << 2352ll << 16ll;
        // The doubled backslash is a single one in the sheet. It has to act as a folder separator,
        // and both the folder and the file name must match without regard to case.
        QTest::newRow("name with blanks in a subfolder, Windows separator")
            << "FILE \"Rips\\Vok Disc.bin\" BINARY\n" + track << "vok.cue"
            << "rips/VOK DISC.BIN" << 0ll << 2352ll << 16ll;
        QTest::newRow("mode1/2048")
            << QByteArray("FILE \"vok.iso\" BINARY\n  TRACK 01 MODE1/2048\n    INDEX 01 00:00:00\n")
            << "vok.cue"
            << "vok.iso" << 0ll << 2048ll << 0ll;
        // Offset 24 is the 16 bytes of sync and header plus the 8-byte subheader of a MODE2
        // sector.
        QTest::newRow("mode2/2352")
            << QByteArray("FILE \"vok.bin\" BINARY\n  TRACK 01 MODE2/2352\n    INDEX 01 00:00:00\n")
            << "vok.cue"
            << "vok.bin" << 0ll << 2352ll << 24ll;
        // Times are minutes:seconds:frames with 75 frames a second, so INDEX 01 at 00:12:05 is
        // frame 12 * 75 + 5 = 905, and 905 * 2352 = 2128560 bytes. INDEX 00 marks the gap and is
        // not the start, and PREGAP adds nothing because that silence is not stored in the file.
        QTest::newRow("data track after an audio track, its INDEX 00 before its INDEX 01")
            << QByteArray("REM made by hand\nTITLE \"Vok\"\nFILE \"vok.bin\" BINARY\n"
                          "  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "  TRACK 02 MODE1/2352\n    PREGAP 00:02:00\n    INDEX 00 00:10:00\n"
                          "    INDEX 01 00:12:05\n  TRACK 03 AUDIO\n    INDEX 01 01:00:00\n")
            << "vok.cue"
            << "vok.bin" << (12 * 75 + 5) * 2352ll << 2352ll << 16ll;
        // The byte-order mark stands in a literal of its own because a hex escape runs on over hex
        // digits: written in one literal, the f of file would be read as part of \xBF.
        QTest::newRow("byte-order mark, CR LF, lower-case commands")
            << QByteArray("\xEF\xBB\xBF"
                          "file \"vok.bin\" binary\r\n  track 01 mode1/2352\r\n"
                          "    index 01 00:00:00\r\n")
            << "vok.cue"
            << "vok.bin" << 0ll << 2352ll << 16ll;
    }
    void followsTheSheet() {
        QFETCH(QByteArray, sheet);
        QFETCH(QString, sheetName);
        QFETCH(QString, binary);
        QFETCH(qint64, start);
        QFETCH(qint64, frameSize);
        QFETCH(qint64, dataOffset);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath(QFileInfo(binary).path()));
        QVERIFY(writeText(dir.filePath(binary), "sectors"));
        QVERIFY(writeText(dir.filePath("vok.bin.other"), "not this one"));
        QVERIFY(writeText(dir.filePath(sheetName), sheet));

        QString error;
        const std::optional<CueDataTrack> track = Read_Cue_Sheet(dir.filePath(sheetName), &error);

        // Must come before the reads below: on failure it returns from the test, so an empty
        // optional is not dereferenced, and it prints the reader's reason.
        QVERIFY2(track, qPrintable(error));
        QCOMPARE(track->file, dir.filePath(binary));
        QCOMPARE(track->layout.start, start);
        QCOMPARE(track->layout.frameSize, frameSize);
        QCOMPARE(track->layout.dataOffset, dataOffset);
    }

    // A sheet that cannot be followed is refused with a sentence naming its line; a file
    // named after the sheet beside it is never taken instead.
    void refusesWithTheLine_data() {
        QTest::addColumn<QByteArray>("sheet");
        QTest::addColumn<QString>("expected");
        const QByteArray track = "  TRACK 01 MODE1/2352\n    INDEX 01 00:00:00\n";
        QTest::newRow("missing file")
            << "FILE \"gone.bin\" BINARY\n" + track
            << atLine(1, "FILE \"gone.bin\" BINARY", missingFile("gone.bin"));
        QTest::newRow("path outside its folder")
            << "FILE \"../../../../../../etc/shadow\" BINARY\n" + track
            << atLine(1, "FILE \"../../../../../../etc/shadow\" BINARY", leavesFolder());
        QTest::newRow("path through a subfolder and out")
            << "FILE sub/../../c.bin BINARY\n" + track
            << atLine(1, "FILE sub/../../c.bin BINARY", leavesFolder());
        QTest::newRow("absolute path") << "FILE \"/etc/passwd\" BINARY\n" + track
                                       << atLine(1, "FILE \"/etc/passwd\" BINARY", leavesFolder());
        QTest::newRow("drive letter")
            << "FILE \"C:\\rips\\c.bin\" BINARY\n" + track
            << atLine(1, "FILE \"C:\\rips\\c.bin\" BINARY", leavesFolder());
        QTest::newRow("audio file")
            << "FILE \"c.bin\" WAVE\n" + track << atLine(1, "FILE \"c.bin\" WAVE", notBinary());
        QTest::newRow("unclosed quote")
            << "FILE \"c.bin BINARY\n" + track << atLine(1, "FILE \"c.bin BINARY", notUnderstood());
        QTest::newRow("no type") << "FILE c.bin\n" + track
                                 << atLine(1, "FILE c.bin", notUnderstood());
        QTest::newRow("track before any file")
            << QByteArray("TRACK 01 MODE1/2352\nFILE c.bin BINARY\n")
            << atLine(1, "TRACK 01 MODE1/2352", noFileBefore());
        QTest::newRow("unsupported mode")
            << QByteArray("FILE c.bin BINARY\n  TRACK 01 MODE2/2336\n    INDEX 01 00:00:00\n")
            << atLine(2, "TRACK 01 MODE2/2336", unsupportedMode("MODE2/2336"));
        QTest::newRow("unknown mode")
            << QByteArray("FILE c.bin BINARY\n  TRACK 01 DATA\n    INDEX 01 00:00:00\n")
            << atLine(2, "TRACK 01 DATA", unsupportedMode("DATA"));
        // The sentence names the TRACK line, not the INDEX 00 line: the track as a whole lacks its
        // start.
        QTest::newRow("data track without INDEX 01")
            << QByteArray("FILE c.bin BINARY\n  TRACK 01 MODE1/2352\n    INDEX 00 00:00:00\n")
            << atLine(2, "TRACK 01 MODE1/2352", noIndex01());
        QTest::newRow("seconds out of range")
            << QByteArray("FILE c.bin BINARY\n  TRACK 01 MODE1/2352\n    INDEX 01 00:60:00\n")
            << atLine(3, "INDEX 01 00:60:00", notUnderstood());
        // Audio sectors are 2352 bytes, so 00:10:00, frame 750, cannot be turned into a byte
        // position by one multiplication once 2048-byte sectors share the file. Audio before
        // MODE1/2352 is accepted above, as both sizes are equal there.
        QTest::newRow("data after audio of another sector size")
            << QByteArray("FILE c.bin BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
                          "  TRACK 02 MODE1/2048\n    INDEX 01 00:10:00\n")
            << atLine(4, "TRACK 02 MODE1/2048", mixedSectors());
        // No single line is at fault, so the sentence comes without atLine; an empty sheet ends
        // the same way.
        QTest::newRow("audio only")
            << QByteArray("FILE c.bin BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n")
            << noDataTrack();
        QTest::newRow("not a sheet")
            << QByteArray("VOK.EXE\n") << atLine(1, "VOK.EXE", notUnderstood());
        QTest::newRow("empty") << QByteArray() << noDataTrack();
    }
    void refusesWithTheLine() {
        QFETCH(QByteArray, sheet);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("sub"));
        // Present for each row, so rows naming c.bin fail for their own reason, and the gone.bin
        // row would expose a fallback to the file that shares the sheet's base name.
        QVERIFY(writeText(dir.filePath("c.bin"), "sectors"));
        QVERIFY(writeText(dir.filePath("c.cue"), sheet));

        QString error;
        QVERIFY(!Read_Cue_Sheet(dir.filePath("c.cue"), &error));
        QCOMPARE(error, expected);
    }

    // What cannot be read as a sheet at all: missing, or far larger than any sheet.
    void refusesWhatIsNoSheet() {
        QTemporaryDir dir;
        QString error;
        QVERIFY(!Read_Cue_Sheet(dir.filePath("none.cue"), &error));
        QCOMPARE(error, CueSheetMessages::unreadable());
        QVERIFY(writeText(dir.filePath("large.cue"), QByteArray(300 * 1024, ' ')));
        QVERIFY(!Read_Cue_Sheet(dir.filePath("large.cue"), &error));
        QCOMPARE(error, CueSheetMessages::unreadable());
    }

    // The sentences as the user reads them.
    void sentences() {
        // The inner sentence follows directly on the quoted line, so missingFile's text must read
        // on from there. A change of wording shows up here, while the expected texts above would
        // change along with it.
        QCOMPARE(atLine(3, "FILE \"gone.bin\" BINARY", missingFile("gone.bin")),
                 "CUE 檔第 3 行「FILE \"gone.bin\" BINARY」所指的檔案 gone.bin 不存在。");
    }
};

QTEST_GUILESS_MAIN(TestCueSheet)
#include "test_cue_sheet.moc"
