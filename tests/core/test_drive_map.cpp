#include "platform/drive_map.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

class TestDriveMap : public QObject {
    Q_OBJECT
private slots:
    void mapsFolderTexts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected"); // relative to the prefix; "-" means refused
        QTest::newRow("c drive") << "C:\\Nimbrell"
                                 << "/dosdevices/c:/Nimbrell";
        QTest::newRow("lower-case letter") << "c:\\Games\\Vok"
                                           << "/dosdevices/c:/Games/Vok";
        QTest::newRow("drive root") << "C:\\"
                                    << "/dosdevices/c:/";
        QTest::newRow("bare drive") << "D:"
                                    << "/dosdevices/d:";
        QTest::newRow("trailing backslash") << "C:\\Nimbrell\\"
                                            << "/dosdevices/c:/Nimbrell/";
        QTest::newRow("unmapped letter") << "Q:\\Games"
                                         << "-";
        QTest::newRow("drive-relative") << "C:Games"
                                        << "-";
        QTest::newRow("relative") << "Games\\Vok"
                                  << "-";
        QTest::newRow("empty") << ""
                               << "-";
        QTest::newRow("unc") << "\\\\server\\share"
                             << "-";
        QTest::newRow("linux absolute") << "/opt/Vok dir\\x"
                                        << "=/opt/Vok dir\\x";
    }
    void mapsFolderTexts() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QTemporaryDir prefix;
        QVERIFY(QDir(prefix.path()).mkpath("drive_c") && QDir(prefix.path()).mkpath("dosdevices"));
        QVERIFY(QFile::link("../drive_c", prefix.path() + "/dosdevices/c:"));
        QVERIFY(QFile::link("/tmp", prefix.path() + "/dosdevices/d:"));
        const auto host = DriveMap(prefix.path()).toHost(text);
        if (expected == "-")
            QVERIFY(!host);
        else if (expected.startsWith('='))
            QCOMPARE(*host, expected.mid(1));
        else
            QCOMPARE(*host, prefix.path() + expected);
    }
    void cDriveFallsBackToDriveC() {
        QTemporaryDir prefix;
        QCOMPARE(*DriveMap(prefix.path()).toHost("C:\\Nimbrell"),
                 prefix.path() + "/drive_c/Nimbrell");
        QVERIFY(!DriveMap(prefix.path()).toHost("D:\\Nimbrell"));
    }
};

QTEST_GUILESS_MAIN(TestDriveMap)
#include "test_drive_map.moc"
