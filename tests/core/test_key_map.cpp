/*
 * Pins down the two parallel tables behind the key settings: KeyChoices, the names offered, and
 * ScanCodeTable, the byte for the same index. Both are compared with values written out here, so a
 * key moved in one table alone is noticed.
 */
#include "keys/key_map.h"

#include <QSet>
#include <QtTest>

class TestKeyMap : public QObject {
    Q_OBJECT
private slots:
    void choicesAreDigitsThenLetters() {
        QCOMPARE(KeyChoices.size(), 35);
        QCOMPARE(KeyChoices.first(), "1");
        QCOMPARE(KeyChoices.mid(0, 9).join(""), "123456789");
        QCOMPARE(KeyChoices.mid(9).join(""), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
        // Equal lengths make an index that is valid in one table valid in the other.
        QCOMPARE(int(ScanCodeTable.size()), KeyChoices.size());
    }

    void mapsEveryChoice_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("choice");
        QTest::addColumn<int>("scanCode");
        const QList<std::pair<const char*, int>> table = {
            {"1", 0x4F}, {"2", 0x50}, {"3", 0x51}, {"4", 0x4B}, {"5", 0x4C}, {"6", 0x4D},
            {"7", 0x47}, {"8", 0x48}, {"9", 0x49}, {"A", 0x1E}, {"B", 0x30}, {"C", 0x2E},
            {"D", 0x20}, {"E", 0x12}, {"F", 0x21}, {"G", 0x22}, {"H", 0x23}, {"I", 0x17},
            {"J", 0x24}, {"K", 0x25}, {"L", 0x26}, {"M", 0x32}, {"N", 0x31}, {"O", 0x18},
            {"P", 0x19}, {"Q", 0x10}, {"R", 0x13}, {"S", 0x1F}, {"T", 0x14}, {"U", 0x16},
            {"V", 0x2F}, {"W", 0x11}, {"X", 0x2D}, {"Y", 0x15}, {"Z", 0x2C}};
        // The row's position is the index under test: the tenth entry, "A", has i = 9 and expects
        // 0x1E.
        for (int i = 0; i < table.size(); ++i)
            QTest::newRow(table[i].first) << i << table[i].first << table[i].second;
    }
    void mapsEveryChoice() {
        QFETCH(int, index);
        QFETCH(QString, choice);
        QFETCH(int, scanCode);
        QCOMPARE(KeyChoices[index], choice);
        QCOMPARE(int(ScanCodeTable[index]), scanCode);
    }

    // A set drops duplicates, so its size falls below the table's as soon as two keys share a
    // code.
    void everyKeyHasItsOwnCode() {
        const QSet<quint8> codes(ScanCodeTable.begin(), ScanCodeTable.end());
        QCOMPARE(codes.size(), int(ScanCodeTable.size()));
    }
};

QTEST_GUILESS_MAIN(TestKeyMap)
#include "test_key_map.moc"
