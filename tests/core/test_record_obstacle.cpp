#include "support/fake_programs.h"
#include "support/fake_wine.h"
#include "support/file_contents.h"
#include "support/service_doubles.h"
#include "system/install_record.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {
using Prefix = FakeWine::Prefix;

QList<Registry::Entry> rootDir(const QString& folder) {
    return {{"Software/Nimbrell/Vok", "RootDir", folder, true}};
}
} // namespace

// Whether a record can be written is seen before the copy, from the prefix's drives and the
// INI file's folder, without running Wine.
class TestRecordObstacle : public QObject {
    Q_OBJECT
private slots:
    // What the prefix's drives must reach: the folder recorded. The import file is named to Wine
    // by its host path, which needs no drive.
    void aPrefixNeedsADriveToTheFolder_data() {
        QTest::addColumn<QString>("z");     // where z: leads, "%1" the root; "" for no z:
        QTest::addColumn<QString>("e");     // where e: leads; "" for no e:
        QTest::addColumn<QString>("named"); // what the sentence names; "" for no obstacle
        QTest::newRow("z: leads to /") << "/"
                                       << ""
                                       << "";
        QTest::newRow("no z:, as the demo's prefix") << ""
                                                     << ""
                                                     << "%1/games/Nimbrell";
        QTest::newRow("z: leads elsewhere") << "%1/other"
                                            << ""
                                            << "%1/games/Nimbrell";
        QTest::newRow("a letter to the folder only") << ""
                                                     << "%1/games"
                                                     << "";
    }
    void aPrefixNeedsADriveToTheFolder() {
        QFETCH(QString, z);
        QFETCH(QString, e);
        QFETCH(QString, named);
        FakeWine wine(Prefix::Win64);
        QVERIFY(wine.ready());
        const QString root = wine.root();
        QVERIFY(QDir().mkpath(root + "/games") && QDir().mkpath(root + "/other"));
        QVERIFY(QFile::remove(wine.prefix() + "/dosdevices/z:"));
        if (!z.isEmpty())
            QVERIFY(wine.linkDrive('z', z.arg(root)));
        if (!e.isEmpty())
            QVERIFY(wine.linkDrive('e', e.arg(root)));

        const QString obstacle = wine.registry.writeObstacle(rootDir(root + "/games/Nimbrell"));

        QCOMPARE(obstacle, named.isEmpty()
                               ? QString()
                               : WineRegistryMessages::noDriveTo(wine.prefix(), named.arg(root)));
        QVERIFY(wine.calls().isEmpty());
    }

    // Without a prefix the INI file is the store: its folder must be one this process can make
    // or write in.
    void theIniFileNeedsAFolderToBeWritten_data() {
        QTest::addColumn<QString>("inside"); // below the root, where the file lies
        QTest::addColumn<bool>("blocked");
        QTest::newRow("a folder to be made") << "config/orvek-setup" << false;
        QTest::newRow("below a plain file") << "file/orvek-setup" << true;
    }
    void theIniFileNeedsAFolderToBeWritten() {
        QFETCH(QString, inside);
        QFETCH(bool, blocked);
        FakeWine wine(Prefix::NoRegistry);
        QVERIFY(wine.ready());
        QVERIFY(writeText(wine.root() + "/file", "not a folder"));
        const QString path = wine.root() + "/" + inside + "/HKEY_LOCAL_MACHINE.ini";
        IniRegistry ini(path);
        WineOrIniRegistry registry(wine.prefixRegistry, ini);

        const QString obstacle = registry.writeObstacle(rootDir("/games/Nimbrell"));

        QCOMPARE(obstacle.isEmpty(), !blocked);
        if (blocked)
            QCOMPARE(obstacle, IniRegistryMessages::cannotMake(path, qt_error_string(ENOTDIR)));
        QVERIFY(!QFileInfo::exists(wine.root() + "/config"));
    }

    // The install asks with the folder as typed: the store's sentence and what was not done,
    // or nothing for a folder text the run refuses and tells of itself.
    void theInstallAsksWithTheFolderAsTyped() {
        MemoryRegistry registry;
        registry.obstacle = "no drive";
        const DriveMap drives("/nonexistent-prefix");

        QCOMPARE(Install_Record_Obstacle(registry, drives, "/games/Nimbrell"),
                 QString("no drive\n安裝沒有開始，沒有複製任何檔案。"));
        QCOMPARE(Install_Record_Obstacle(registry, drives, "relative"), QString());
        registry.obstacle.clear();
        QCOMPARE(Install_Record_Obstacle(registry, drives, "/games/Nimbrell"), QString());
    }
};

QTEST_GUILESS_MAIN(TestRecordObstacle)
#include "test_record_obstacle.moc"
