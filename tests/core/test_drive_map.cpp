/*
 * Checks DriveMap in both directions: toHost turns a Windows path into a path on the host, and
 * toWindows gives the Windows path for a host path. Each test builds its own prefix in a temporary
 * folder, where symbolic links in dosdevices stand for the drive letters, so the results depend on
 * those links and not on a Wine installation.
 */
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
        // The result keeps the link dosdevices/c: in the path instead of resolving it, and
        // Nimbrell need not exist.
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
        // Without a backslash after the colon, Windows starts from the drive's current folder,
        // which the text does not tell, so it is refused.
        QTest::newRow("drive-relative") << "C:Games"
                                        << "-";
        QTest::newRow("relative") << "Games\\Vok"
                                  << "-";
        QTest::newRow("empty") << ""
                               << "-";
        QTest::newRow("unc") << "\\\\server\\share"
                             << "-";
        // A leading = marks a text expected back unchanged, without the prefix in front; the
        // backslash here is part of a Linux name and must not become a slash.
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
        // Empty when the text is refused, so that case is checked before host is dereferenced.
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
        // The prefix is an empty folder: C: still gets its default, even though drive_c does not
        // exist, while D: has none.
        QCOMPARE(*DriveMap(prefix.path()).toHost("C:\\Nimbrell"),
                 prefix.path() + "/drive_c/Nimbrell");
        QVERIFY(!DriveMap(prefix.path()).toHost("D:\\Nimbrell"));
    }

    // A prefix whose c: leads to drive_c, d: to the medium, e: to a folder inside it, z: to
    // "/", and f: nowhere (an unmounted disc).
    void givesTheWindowsPathWineMapsTo_data() {
        QTest::addColumn<QString>("host"); // "@" stands for the temporary folder
        QTest::addColumn<QString>("expected");
        QTest::newRow("medium file by its letter") << "@/media/cd/Uninstall.EXE"
                                                   << "D:\\Uninstall.EXE";
        QTest::newRow("medium root") << "@/media/cd"
                                     << "D:\\";
        // Both d: and e: contain this file; e: leads to the deeper folder and so leaves the
        // shorter rest.
        QTest::newRow("deeper letter wins") << "@/media/cd/Directx/Dxsetup.exe"
                                            << "E:\\Dxsetup.exe";
        QTest::newRow("not yet made, below a letter") << "@/media/cd/new folder/x"
                                                      << "D:\\new folder\\x";
        QTest::newRow("inside drive_c") << "@/prefix/drive_c/Nimbrell"
                                        << "C:\\Nimbrell";
        // In the expected column @ becomes the temporary folder with backslashes: for /tmp/t this
        // row expects Z:\tmp\t\home\me\Games\Nim brell. z: leads to / and so holds every absolute
        // path, which is why it must lose to a closer letter.
        QTest::newRow("only through z") << "@/home/me/Games/Nim brell"
                                        << "Z:@\\home\\me\\Games\\Nim brell";
        QTest::newRow("quote and chinese") << "@/home/me/\"遊戲\" 資料"
                                           << "Z:@\\home\\me\\\"遊戲\" 資料";
        // Double slashes, the . and .. steps and the final slash must be gone from the result,
        // though x does not exist.
        QTest::newRow("not cleaned") << "@//home/./me/../me/x/"
                                     << "Z:@\\home\\me\\x";
    }
    void givesTheWindowsPathWineMapsTo() {
        QFETCH(QString, host);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString prefix = dir.path() + "/prefix";
        QVERIFY(QDir(dir.path()).mkpath("prefix/drive_c/Nimbrell") &&
                QDir(dir.path()).mkpath("prefix/dosdevices") &&
                QDir(dir.path()).mkpath("media/cd/Directx") && QDir(dir.path()).mkpath("home/me"));
        QVERIFY(QFile::link("../drive_c", prefix + "/dosdevices/c:"));
        QVERIFY(QFile::link(dir.path() + "/media/cd", prefix + "/dosdevices/d:"));
        QVERIFY(QFile::link(dir.path() + "/media/cd/Directx", prefix + "/dosdevices/e:"));
        QVERIFY(QFile::link(dir.path() + "/media/dvd", prefix + "/dosdevices/f:"));
        QVERIFY(QFile::link("/", prefix + "/dosdevices/z:"));
        // This entry is a device and not a drive letter, so the search for a letter has to pass
        // over it.
        QVERIFY(QFile::link("/dev/ttyS0", prefix + "/dosdevices/com1"));
        const QString windowsDir = QString(dir.path()).replace('/', '\\');
        QCOMPARE(DriveMap(prefix).toWindows(host.replace('@', dir.path())),
                 expected.replace('@', windowsDir));
    }

    void withoutAnyLetterTheZPathIsGiven() {
        QTemporaryDir prefix;
        // Z: is given here without a z: link, since this prefix has no dosdevices folder at all.
        QCOMPARE(DriveMap(prefix.path()).toWindows("/media/cd/Uninstall.EXE"),
                 "Z:\\media\\cd\\Uninstall.EXE");
    }
};

QTEST_GUILESS_MAIN(TestDriveMap)
#include "test_drive_map.moc"
