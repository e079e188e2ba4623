/*
 * Checks what WineRegistryFile reads from the two texts Wine keeps or prints: the system.reg file
 * of a prefix and the text of a `reg export`. The first is built by systemReg, written to a
 * temporary folder and opened by path; the second comes from wineExport and goes in as a string
 * through fromExport. Both then answer readString with a status and a text, so the two data-driven
 * value tests have the same shape. The remaining tests look at the architecture of a prefix and at
 * the list of sections below a key.
 */
#include "platform/linux/wine/wine_registry_file.h"
#include "support/file_contents.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
using ReadStatus = Registry::ReadStatus;

// The start of a system.reg as Wine 8 writes it, with keys around ours.
QByteArray systemReg(const QByteArray& arch, const QByteArray& keys) {
    // The text in `keys` lands between two neighbours. The last one, Vokx, begins with the same
    // letters as Vok and has a RootDir of its own, so a reader that compares only the start of a
    // key name returns "C:\Not this one" and fails the rows that expect Missing.
    return "WINE REGISTRY Version 2\n;; All keys relative to REGISTRY\\\\Machine\n\n#arch=" + arch +
           "\n\n[Software\\\\Wow6432Node\\\\Microsoft] 1797390290\n#time=1dd8d0a36e3f830\n"
           "\"Other\"=\"x\"\n\n" +
           keys +
           "\n[Software\\\\Wow6432Node\\\\Nimbrell\\\\Vokx] 1797390290\n"
           "\"RootDir\"=\"C:\\\\Not this one\"\n";
}
// A `reg export` of the vendor key as Wine 8 writes it (decoded, lines ending in "\r\n").
QString wineExport() {
    // Hex data is UTF-16 with the low byte first: 25,00,48,00,00,00 is "%H" and a closing NUL.
    // "Long" breaks its line inside a character, since 5c ends one line and its 00 starts the
    // next, so the lines have to be joined before bytes are paired. Chinese letters stand here as
    // themselves, while system.reg writes them as \x escapes. The first key and Sub hold no
    // values.
    return QStringLiteral(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Nimbrell]\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Nimbrell\\Vok]\r\n"
        "@=\"d\"\r\n"
        "\"Expand\"=hex(2):25,00,48,00,00,00\r\n"
        "\"Lines\"=\"a\\nb\"\r\n"
        "\"Long\"=hex(2):43,00,3a,00,5c,00,56,00,43,00,3a,00,5c,00,56,00,43,00,3a,00,5c,\\\r\n"
        "  00,56,00,00,00\r\n"
        "\"Number\"=dword:00000001\r\n"
        "\"RootDir\"=\"Z:\\\\home\\\\me\\\\遊戲 \\\"q\\\" x\"\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Nimbrell\\Vok\\Sub]\r\n\r\n"
        "[HKEY_LOCAL_MACHINE\\Software\\Wow6432Node\\Nimbrell\\Vok\\Sub\\Deep]\r\n"
        "\"V\"=\"x\"\r\n\r\n");
}
} // namespace

// Qt Test calls the function ending in _data first and then runs its partner once for each row
// added there. A new case therefore needs only a new row with a value for every column.
class TestWineRegistryFile : public QObject {
    Q_OBJECT
private slots:
    void readsValuesAsWineWritesThem_data() {
        QTest::addColumn<QByteArray>("keys");
        QTest::addColumn<QString>("keyPath");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        // In the file a key name has its backslashes doubled, while `path` is the plain form that
        // callers pass. The #time line belongs to the key but is no value, so the reader has to
        // step over it.
        const QByteArray vok = "[Software\\\\Wow6432Node\\\\Nimbrell\\\\Vok] 1797390342\n"
                               "#time=1dd8d0a566a9bb4\n";
        const QString path = "Software\\Wow6432Node\\Nimbrell\\Vok";
        QTest::newRow("plain string")
            << vok + "\"RootDir\"=\"C:\\\\Nimbrell\"\n"
            << path << "RootDir" << int(ReadStatus::Found) << "C:\\Nimbrell";
        // \x904a and \x6232 are the UTF-16 codes of the two Chinese letters, and \" is a quote
        // inside the text that must not end the string.
        QTest::newRow("chinese, quote and blank")
            << vok + "\"RootDir\"=\"Z:\\\\home\\\\me\\\\\\x904a\\x6232 \\\"q\\\" x\"\n"
            << path << "RootDir" << int(ReadStatus::Found) << "Z:\\home\\me\\遊戲 \"q\" x";
        // An \x escape may have fewer than four digits: \xe9t is é followed by t because t is no
        // hex digit, and the last \xe9 is ended by the closing quote.
        QTest::newRow("short hex escape before a non-hex character")
            << vok + "\"RootDir\"=\"C:\\\\\\xe9t\\xe9\"\n"
            << path << "RootDir" << int(ReadStatus::Found) << "C:\\été";
        // \033 is octal for the escape character, 0x1b. The expected text is split before "d"
        // because the C++ compiler would otherwise take \x1bd as one escape.
        QTest::newRow("control escapes") << vok + "\"RootDir\"=\"a\\tb\\nc\\033d\"\n"
                                         << path << "RootDir" << int(ReadStatus::Found)
                                         << "a\tb\nc\x1b"
                                            "d";
        QTest::newRow("letter case of key and name")
            << vok + "\"rootdir\"=\"C:\\\\V\"\n"
            << "SOFTWARE\\wow6432node\\NIMBRELL\\vok"
            << "RootDir" << int(ReadStatus::Found) << "C:\\V";
        QTest::newRow("expandable string")
            << vok + "\"RootDir\"=str(2):\"%HOME%\\\\V\"\n"
            << path << "RootDir" << int(ReadStatus::Found) << "%HOME%\\V";
        // The backslash at the line end continues the data: 43,00 3a,00 5c,00 and then 56,00 give
        // "C:\V", and the final 00,00 is the terminator, which is not part of the text.
        QTest::newRow("string in hex over two lines")
            << vok + "\"RootDir\"=hex(1):43,00,3a,00,5c,00,\\\n  56,00,00,00\n"
            << path << "RootDir" << int(ReadStatus::Found) << "C:\\V";
        // The text stops at the first NUL, so the 42,00 ("B") behind it is dropped.
        QTest::newRow("string with data after its NUL")
            << vok + "\"RootDir\"=hex(1):41,00,00,00,42,00\n"
            << path << "RootDir" << int(ReadStatus::Found) << "A";
        // A value that exists with a type other than a single string gives NotAString and no text,
        // which keeps it apart from a value that is absent.
        QTest::newRow("number") << vok + "\"RootDir\"=dword:00000001\n"
                                << path << "RootDir" << int(ReadStatus::NotAString) << "";
        QTest::newRow("binary") << vok + "\"RootDir\"=hex:01,02\n"
                                << path << "RootDir" << int(ReadStatus::NotAString) << "";
        QTest::newRow("multi-string") << vok + "\"RootDir\"=str(7):\"a\\0b\\0\"\n"
                                      << path << "RootDir" << int(ReadStatus::NotAString) << "";
        // A string type without a single byte counts as Missing, not as a found empty text.
        QTest::newRow("no data") << vok + "\"RootDir\"=hex(1):\n"
                                 << path << "RootDir" << int(ReadStatus::Missing) << "";
        QTest::newRow("value of another name")
            << vok + "\"RootDirOld\"=\"C:\\\\Old\"\n"
            << path << "RootDir" << int(ReadStatus::Missing) << "";
        // A new header ends the key before it, so the RootDir of Sub must not be taken for one of
        // Vok.
        QTest::newRow("value of the next key is not ours")
            << vok + "\n[Software\\\\Wow6432Node\\\\Nimbrell\\\\Vok\\\\Sub] 1\n\"RootDir\"=\"x\"\n"
            << path << "RootDir" << int(ReadStatus::Missing) << "";
        // The path is looked up as given; there is no fall back from the Wow6432Node key to the
        // one without it.
        QTest::newRow("the 64-bit view is another key")
            << QByteArray("[Software\\\\Nimbrell\\\\Vok] 1\n\"RootDir\"=\"C:\\\\V\"\n") << path
            << "RootDir" << int(ReadStatus::Missing) << "";
        // Nothing is put between the neighbours here, yet the file still holds the RootDir of
        // Vokx.
        QTest::newRow("no key") << QByteArray() << path << "RootDir" << int(ReadStatus::Missing)
                                << "";
        // The header ends at the first bracket without a backslash before it. Ending it at the
        // escaped one would cut the name after "A".
        QTest::newRow("escaped bracket in a key name")
            << QByteArray("[Software\\\\A\\]B] 1\n\"V\"=\"x\"\n") << "Software\\A]B"
            << "V" << int(ReadStatus::Found) << "x";
        QTest::newRow("default value") << vok + "@=\"d\"\n"
                                       << path << "" << int(ReadStatus::Found) << "d";
    }
    void readsValuesAsWineWritesThem() {
        QFETCH(QByteArray, keys);
        QFETCH(QString, keyPath);
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(QString, text);
        QTemporaryDir dir;
        QVERIFY(writeText(dir.path() + "/system.reg", systemReg("win64", keys)));
        const Registry::Value value =
            WineRegistryFile(dir.path() + "/system.reg").readString(keyPath, name);
        // The status is compared as an int because that is the type of its column.
        QCOMPARE(int(value.status), status);
        QCOMPARE(value.text, text);
    }

    void tellsTheArchitecture_data() {
        QTest::addColumn<QByteArray>("contents"); // "-" for no file
        QTest::addColumn<bool>("exists");
        QTest::addColumn<bool>("is64Bit");
        QTest::newRow("64-bit prefix") << systemReg("win64", "") << true << true;
        QTest::newRow("32-bit prefix") << systemReg("win32", "") << true << false;
        // Without an #arch line the file still exists, but it counts as 32-bit.
        QTest::newRow("no arch line")
            << QByteArray("WINE REGISTRY Version 2\n\n[Software] 1\n") << true << false;
        QTest::newRow("no file") << QByteArray("-") << false << false;
    }
    void tellsTheArchitecture() {
        QFETCH(QByteArray, contents);
        QFETCH(bool, exists);
        QFETCH(bool, is64Bit);
        QTemporaryDir dir;
        // The "-" row writes nothing, so the reader gets the path of a file that does not exist.
        if (contents != "-")
            QVERIFY(writeText(dir.path() + "/system.reg", contents));
        const WineRegistryFile file(dir.path() + "/system.reg");
        QCOMPARE(file.exists(), exists);
        QCOMPARE(file.is64Bit(), is64Bit);
        // This holds in all rows: an absent file, a key without the value and a key that is only
        // the parent of others are all reported as Missing.
        QCOMPARE(int(file.readString("Software", "x").status), int(ReadStatus::Missing));
    }
    // What the running server holds, read from Wine's own export of it.
    void readsAnExportAsTheServerHoldsIt_data() {
        QTest::addColumn<QString>("keyPath");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("text");
        const QString vok = "Software\\Wow6432Node\\Nimbrell\\Vok";
        QTest::newRow("chinese, quote and blank")
            << vok << "RootDir" << int(ReadStatus::Found) << "Z:\\home\\me\\遊戲 \"q\" x";
        QTest::newRow("letter case of key and name")
            << "software\\WOW6432NODE\\nimbrell\\VOK"
            << "rootdir" << int(ReadStatus::Found) << "Z:\\home\\me\\遊戲 \"q\" x";
        QTest::newRow("line break") << vok << "Lines" << int(ReadStatus::Found) << "a\nb";
        QTest::newRow("expandable string in hex")
            << vok << "Expand" << int(ReadStatus::Found) << "%H";
        QTest::newRow("hex over two lines")
            << vok << "Long" << int(ReadStatus::Found) << "C:\\VC:\\VC:\\V";
        QTest::newRow("default value") << vok << "" << int(ReadStatus::Found) << "d";
        QTest::newRow("number") << vok << "Number" << int(ReadStatus::NotAString) << "";
        QTest::newRow("value of a subkey is not ours")
            << vok << "V" << int(ReadStatus::Missing) << "";
        QTest::newRow("key with only subkeys") << vok + "\\Sub"
                                               << "V" << int(ReadStatus::Missing) << "";
        QTest::newRow("deep key") << vok + "\\Sub\\Deep"
                                  << "V" << int(ReadStatus::Found) << "x";
        // The headers of the export begin with the root name, but callers give the path below it,
        // as they do for system.reg.
        QTest::newRow("root name is not part of the path")
            << "HKEY_LOCAL_MACHINE\\" + vok << "RootDir" << int(ReadStatus::Missing) << "";
    }
    void readsAnExportAsTheServerHoldsIt() {
        QFETCH(QString, keyPath);
        QFETCH(QString, name);
        QFETCH(int, status);
        QFETCH(QString, text);
        const Registry::Value value =
            WineRegistryFile::fromExport(wineExport()).readString(keyPath, name);
        QCOMPARE(int(value.status), status);
        QCOMPARE(value.text, text);
    }

    void listsTheSectionsOfAnExport() {
        const WineRegistryFile exported = WineRegistryFile::fromExport(wineExport());
        // An export counts as existing though no file is behind it, and it has no #arch line, so
        // it is not 64-bit.
        QVERIFY(exported.exists());
        QVERIFY(!exported.is64Bit());
        QStringList sections;
        // The key asked for is listed too, followed by its subkeys at any depth in the order of
        // the text. The mark " +" shows which of them have values of their own.
        for (const WineRegistryFile::Section& section :
             exported.sectionsWithin("Software\\Wow6432Node\\Nimbrell"))
            sections << section.path + (section.hasValues ? " +" : "");
        QCOMPARE(sections, QStringList({"Software\\Wow6432Node\\Nimbrell",
                                        "Software\\Wow6432Node\\Nimbrell\\Vok +",
                                        "Software\\Wow6432Node\\Nimbrell\\Vok\\Sub",
                                        "Software\\Wow6432Node\\Nimbrell\\Vok\\Sub\\Deep +"}));
        // An empty export is accepted and simply has no sections.
        QVERIFY(WineRegistryFile::fromExport(QString()).sectionsWithin("Software").isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestWineRegistryFile)
#include "test_wine_registry_file.moc"
