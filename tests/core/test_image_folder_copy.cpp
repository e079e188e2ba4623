#include "install/medium/image_folder_copy.h"
#include "support/disc_images.h"
#include "support/fake_programs.h"
#include "support/file_contents.h"
#include "support/test_support.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>
#include <unistd.h>

// A medium folder with a DirectX folder of several files and a subfolder, and an ISO of it.
class TestImageFolderCopy : public QObject {
    Q_OBJECT
    QTemporaryDir m_root;
    QString m_image;

    QString medium() const { return m_root.path() + "/medium"; }

private slots:
    void initTestCase() {
        QVERIFY(QDir(m_root.path()).mkpath("medium/DirectX/Drivers"));
        QVERIFY(writePatternFile(medium() + "/DirectX/Dxsetup.exe", 70000, 3));
        QVERIFY(writePatternFile(medium() + "/DirectX/DSETUP.DLL", 2048, 4));
        QVERIFY(writePatternFile(medium() + "/DirectX/Drivers/ddraw.vxd", 0, 5));
        QVERIFY(writeText(medium() + "/VOK.EXE", "game"));
        QString error;
        m_image = makeDiscImage(medium(), m_root.path(), ImageKind::JolietRockRidge, &error);
        QVERIFY2(!m_image.isEmpty(), qPrintable(error));
    }

    // The folder is found in any letter case and copied whole; a second copy replaces the
    // first, whatever was added to it meanwhile.
    void copiesTheFolderAndReplacesAnEarlierCopy() {
        QTemporaryDir cache;
        const QString target = cache.path() + "/orvek-setup/Directx";
        QString error;
        QVERIFY2(Copy_Image_Folder(m_image + "/", "Directx", target, &error), qPrintable(error));
        QCOMPARE(treeOf(target), treeOf(medium() + "/DirectX"));
        QVERIFY(writeText(target + "/stale.txt", "left by a user"));

        QVERIFY2(Copy_Image_Folder(m_image + "/", "Directx", target, &error), qPrintable(error));

        QCOMPARE(treeOf(target), treeOf(medium() + "/DirectX"));
        QCOMPARE(QDir(cache.path() + "/orvek-setup")
                     .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{"Directx"});
        struct stat info {};
        QCOMPARE(::stat(QFile::encodeName(cache.path() + "/orvek-setup").constData(), &info), 0);
        QCOMPARE(info.st_mode & 0777, 0700u);
    }

    // A link planted in the cache, leading to a folder of the user's: the folder keeps all it
    // holds. A link at the copy's name (or at the name of this process's partial copy) is taken
    // away as a link and the copy made; a link at the copies' own folder is refused.
    void linkInTheCacheLeavesWhatItLeadsTo_data() {
        QTest::addColumn<QString>("linkName"); // below the cache
        QTest::addColumn<bool>("copied");
        QTest::newRow("link at the copy") << "orvek-setup/Directx" << true;
        QTest::newRow("link at the partial copy")
            << QString("orvek-setup/Directx.partial-%1").arg(::getpid()) << true;
        QTest::newRow("link at the copies' folder") << "orvek-setup" << false;
    }
    void linkInTheCacheLeavesWhatItLeadsTo() {
        QFETCH(QString, linkName);
        QFETCH(bool, copied);
        QTemporaryDir cache;
        const QString documents = cache.path() + "/Documents";
        QVERIFY(QDir().mkpath(documents + "/letters") &&
                QDir().mkpath(cache.path() + "/orvek-setup"));
        QVERIFY(writeText(documents + "/thesis.txt", "years of work"));
        QVERIFY(writeText(documents + "/letters/mother.txt", "dear"));
        const QMap<QString, QByteArray> before = treeOf(documents);
        if (linkName == "orvek-setup")
            QVERIFY(QDir(cache.path() + "/orvek-setup").removeRecursively());
        QVERIFY(QFile::link(documents, cache.path() + '/' + linkName));
        const QString target = cache.path() + "/orvek-setup/Directx";

        QString error;
        QCOMPARE(Copy_Image_Folder(m_image + "/", "Directx", target, &error), copied);

        QCOMPARE(treeOf(documents), before);
        if (copied) {
            QCOMPARE(treeOf(target), treeOf(medium() + "/DirectX"));
            QCOMPARE(QDir(cache.path() + "/orvek-setup")
                         .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot |
                                    QDir::System),
                     QStringList{"Directx"});
        } else {
            QCOMPARE(error, ImageFolderMessages::cannotCopy("Directx", target));
        }
    }

    // Nothing to copy, or nowhere to put it: the sentence names the folder, and no partial
    // copy is left.
    void failureIsToldAndLeavesNothing_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("blocked"); // a file stands where the copies' folder goes
        QTest::newRow("no such folder on the image") << "Missing" << false;
        QTest::newRow("a file that is no folder") << "VOK.EXE" << false;
        QTest::newRow("copies' folder cannot be made") << "Directx" << true;
    }
    void failureIsToldAndLeavesNothing() {
        QFETCH(QString, name);
        QFETCH(bool, blocked);
        QTemporaryDir cache;
        if (blocked)
            QVERIFY(writeText(cache.path() + "/orvek-setup", "in the way"));
        const QString target = cache.path() + "/orvek-setup/" + name;
        QString error;

        QVERIFY(!Copy_Image_Folder(m_image + "/", name, target, &error));

        QCOMPARE(error, "無法把光碟映像檔中的 " + name + " 目錄複製到「" + target +
                            "」，請檢查光碟映像檔及磁碟後再試一次。");
        QVERIFY(!QFileInfo::exists(target));
    }

    void copiesGoBelowTheUsersCache() {
        EnvironmentOverride cacheHome("XDG_CACHE_HOME", "/home/me/.cache");
        QCOMPARE(Image_Folder_Copy_Path("Directx"), "/home/me/.cache/orvek-setup/Directx");
        EnvironmentOverride relative("XDG_CACHE_HOME", "cache");
        QCOMPARE(Image_Folder_Copy_Path("Directx"),
                 QDir::homePath() + "/.cache/orvek-setup/Directx");
    }
};

QTEST_GUILESS_MAIN(TestImageFolderCopy)
#include "test_image_folder_copy.moc"
