#include "install/disc_image.h"
#include "install/install_log.h"
#include "install/medium.h"
#include "support/disc_images.h"
#include "support/file_contents.h"
#include "support/install_run_fixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>

Q_DECLARE_METATYPE(ImageKind)

namespace {

QString mediumGone(int missing) {
    return QString("讀不到光碟，還有 %1 個檔案沒有安裝，安裝沒有完成。請檢查光碟後，"
                   "再按「確     定」重新安裝。")
        .arg(missing);
}

// A small medium folder and an image of it, installed from with the image as SourceDir.
struct ImageRun : RunFixture {
    bool make(ImageKind kind) {
        if (!writeSmallMedium() || !QDir().mkpath(root.path() + "/images"))
            return false;
        image = makeDiscImage(medium(), root.path() + "/images", kind, &error);
        state.SourceDir = image + "/";
        return !image.isEmpty();
    }
    QString image;
    QString error;
};

void imageKindRows() {
    QTest::addColumn<ImageKind>("kind");
    QTest::newRow("iso with joliet and rock ridge names") << ImageKind::JolietRockRidge;
    QTest::newRow("iso level 2 with primary names only") << ImageKind::PrimaryNamesOnly;
    QTest::newRow("bin mode1/2352 with its cue") << ImageKind::BinMode1;
    QTest::newRow("bin mode2/2352 with its cue") << ImageKind::BinMode2;
}

} // namespace

class TestImageMedium : public QObject {
    Q_OBJECT
private slots:
    // A full install from each kind of image gives the medium's files, byte for byte, logged
    // with their sizes; the run ends with SourceDir inside the image's music folder.
    void wholeInstallFromImage_data() { imageKindRows(); }
    void wholeInstallFromImage() {
        QFETCH(ImageKind, kind);
        ImageRun f;
        QVERIFY2(f.make(kind), qPrintable(f.error));

        QCOMPARE(f.run(true), InstallOutcome::Copied);

        QCOMPARE(f.errors.shown, QStringList());
        QCOMPARE(filesNotMatching(f.medium(), f.target(), f.lists, true), QStringList());
        const InstallLogRead read = Read_Install_Log(f.logPath());
        QCOMPARE(read.status, InstallLogRead::Status::Found);
        QCOMPARE(read.log.files.size(),
                 f.lists.core.size() + f.lists.video.size() + f.lists.music.size());
        QCOMPARE(f.state.SourceDir, f.image + "/Musics/");
    }

    // Names are found whatever their letter case on the image, and the primary names lose
    // their ";1".
    void namesMatchIgnoringCase_data() { imageKindRows(); }
    void namesMatchIgnoringCase() {
        QFETCH(ImageKind, kind);
        ImageRun f;
        QVERIFY2(f.make(kind), qPrintable(f.error));
        const std::unique_ptr<Medium> medium = Open_Medium(f.state.SourceDir);
        for (const char* asked : {"vok.exe", "VOK.EXE", "Vok.Exe"})
            QVERIFY2(medium->open(f.state.SourceDir, asked), asked);
        QVERIFY(medium->open(f.image + "/musics", "001.mid"));
        QVERIFY(!medium->open(f.state.SourceDir, "Musics"));
        QVERIFY(!medium->open(f.root.path() + "/medium", "VOK.EXE"));
        QVERIFY(!medium->isGone());
    }

    // An image cut short gives the files that lie before the cut and fails the others, like a
    // disc with bad sectors: no torn file, no log, and the run ends as a failed run does.
    void truncatedImageFailsTheFilesItCannotGive() {
        ImageRun f;
        QVERIFY2(f.make(ImageKind::JolietRockRidge), qPrintable(f.error));
        // Cut inside a music file half-way down the list, as a broken download would be.
        const std::unique_ptr<DiscImage> image = DiscImage::open(f.image);
        QVERIFY(image);
        QString cutFile;
        std::optional<DiscImage::Entry> cut;
        for (qsizetype i = f.lists.music.size() / 2; !cut || cut->size <= 100; ++i) {
            cutFile = "Musics/" + f.lists.music.at(i);
            cut = image->find(cutFile);
            QVERIFY(cut);
        }
        QVERIFY(QFile::resize(f.image, cut->sector * DiscSectorSize + 100));

        QCOMPARE(f.run(true), InstallOutcome::FilesFailed);

        const QStringList failed = filesNotMatching(f.medium(), f.target(), f.lists, true);
        QVERIFY(failed.contains(cutFile));
        QStringList boxes;
        for (const QString& name : failed) {
            boxes << "copy error " + QString(name).remove("Musics/");
            QVERIFY2(!QFile::exists(f.target() + "/" + name), qPrintable(name));
        }
        QCOMPARE(f.errors.shown.mid(0, failed.size()), boxes);
        QVERIFY(
            f.errors.shown.last().startsWith(QString("有 %1 個檔案無法安裝").arg(failed.size())));
        QCOMPARE(leftoverTemporaries(f.target()), QStringList());
        QVERIFY(!QFile::exists(f.logPath()));
    }

    // A file that is no readable image opens nothing and counts as gone.
    void fileThatIsNoImage_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("name");
        QTest::newRow("text file named .iso")
            << QByteArray("VOK.EXE is on this disc\n") << "vok.iso";
        QTest::newRow("empty .iso") << QByteArray() << "vok.iso";
        QTest::newRow("cue naming a missing bin")
            << QByteArray("FILE \"gone.bin\" BINARY\n  TRACK 01 MODE1/2352\n"
                          "    INDEX 01 00:00:00\n")
            << "vok.cue";
        QTest::newRow("text file named .cue") << QByteArray("VOK.EXE\n") << "VOK.CUE";
    }
    void fileThatIsNoImage() {
        QFETCH(QByteArray, contents);
        QFETCH(QString, name);
        QTemporaryDir dir;
        const QString path = dir.path() + "/" + name;
        QVERIFY(writeText(path, contents));

        QVERIFY(!DiscImage::open(path));
        const std::unique_ptr<Medium> medium = Open_Medium(path + "/");
        QVERIFY(!medium->open(path, "VOK.EXE"));
        QVERIFY(medium->isGone());
    }

    // The image deleted or replaced by another file while the run copies: the next file is
    // refused and the run stops and asks to check the disc, as when a disc is taken out.
    void imageGoneStopsTheRun_data() {
        QTest::addColumn<bool>("replaced");
        QTest::newRow("deleted") << false;
        QTest::newRow("replaced by a copy of itself") << true;
    }
    void imageGoneStopsTheRun() {
        QFETCH(bool, replaced);
        ImageRun f;
        QVERIFY2(f.make(ImageKind::JolietRockRidge), qPrintable(f.error));
        const QString copy = f.root.path() + "/copy.iso";
        QVERIFY(QFile::copy(f.image, copy));
        f.view.onFileName = [&](const QString& name) {
            if (name != "VOK.EXE")
                return;
            if (replaced)
                QVERIFY(::rename(QFile::encodeName(copy), QFile::encodeName(f.image)) == 0);
            else
                QVERIFY(QFile::remove(f.image));
        };

        QCOMPARE(f.run(false), InstallOutcome::Stopped);

        QCOMPARE(f.errors.shown, (QStringList{"unable to install fileVOK.EXE", mediumGone(96)}));
        QCOMPARE(f.state.SourceDir, f.image + "/");
        QCOMPARE(leftoverTemporaries(f.target()), QStringList());
        QVERIFY(!QFile::exists(f.logPath()));
    }
};

QTEST_GUILESS_MAIN(TestImageMedium)
#include "test_image_medium.moc"
