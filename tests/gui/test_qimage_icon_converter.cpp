/*
 * Writes small icon files into a temporary folder, has QImageIconConverter turn them into PNG
 * files keyed by picture size, and decodes those again to compare single pixels. Each _data method
 * adds the rows, and the test method of the same name runs once for each row with a fresh folder.
 * A file the converter can't read shows as an empty map.
 */
#include "app/qimage_icon_converter.h"
#include "support/file_contents.h"
#include "support/icon_file.h"

#include <QImage>
#include <QTemporaryDir>
#include <QtTest>

namespace {

QImage pngImage(const QByteArray& png) {
    // Bytes that are no PNG leave the image null with a size of 0x0, which the size checks in the
    // first test catch.
    QImage image;
    image.loadFromData(png, "PNG");
    return image.convertToFormat(QImage::Format_ARGB32);
}

} // namespace

// The game's icon as a Windows 95 icon file holds it, read into the PNG files of a desktop
// icon theme.
class TestQImageIconConverter : public QObject {
    Q_OBJECT
private slots:
    void keepsEverySizeWithItsPixels_data() {
        QTest::addColumn<int>("bitCount");
        QTest::newRow("16 colours") << 4;
        QTest::newRow("256 colours") << 8;
        QTest::newRow("32-bit with alpha") << 32;
    }
    void keepsEverySizeWithItsPixels() {
        QFETCH(int, bitCount);
        QTemporaryDir dir;
        const QString icon = dir.path() + "/LOGO.ICO";
        QVERIFY(writeText(icon, Icon_File_Bytes({Plain_Icon_Picture(32, bitCount, 0x00ff0000),
                                                 Plain_Icon_Picture(16, bitCount, 0x000000ff)})));

        const QMap<int, QByteArray> pngs = QImageIconConverter().pngImages(icon);

        // QMap hands out its keys in ascending order, so 16 comes first although the 32-pixel
        // picture is written first.
        QCOMPARE(pngs.keys(), (QList<int>{16, 32}));
        const QImage large = pngImage(pngs[32]);
        QCOMPARE(large.size(), QSize(32, 32));
        QCOMPARE(qAlpha(large.pixel(5, 0)), 0); // the transparent top row
        QCOMPARE(large.pixel(5, 5), 0xffff0000u);
        QCOMPARE(large.pixel(31, 31), 0xffff0000u);
        const QImage small = pngImage(pngs[16]);
        QCOMPARE(small.size(), QSize(16, 16));
        QCOMPARE(qAlpha(small.pixel(0, 0)), 0);
        QCOMPARE(small.pixel(8, 8), 0xff0000ffu);
    }

    // Windows 95 icons often hold one size twice, in 16 and in 256 colours: the richer one wins,
    // wherever it stands in the file.
    void richerPictureOfOneSizeWins_data() {
        QTest::addColumn<bool>("richerFirst");
        QTest::newRow("richer first") << true;
        QTest::newRow("richer last") << false;
    }
    void richerPictureOfOneSizeWins() {
        QFETCH(bool, richerFirst);
        IconPicture poor = Plain_Icon_Picture(32, 4, 0x00808080);
        IconPicture rich = Plain_Icon_Picture(32, 8, 0x00808080);
        // Index 32 starts the second row, so the pixel read back at (10, 1) is index 42, where i
        // is 10 and the colour 0xff141e0a. The 100 different colours are more than a 16-colour
        // picture can hold, and the poor one has plain grey there.
        for (int i = 0; i < 100; ++i)
            rich.pixels[32 + i] = 0xff000000 | quint32(i * 0x020301);
        QTemporaryDir dir;
        const QString icon = dir.path() + "/LOGO.ICO";
        QVERIFY(writeText(icon, Icon_File_Bytes(richerFirst ? QList<IconPicture>{rich, poor}
                                                            : QList<IconPicture>{poor, rich})));

        const QMap<int, QByteArray> pngs = QImageIconConverter().pngImages(icon);

        QCOMPARE(pngs.keys(), QList<int>{32});
        QCOMPARE(pngImage(pngs[32]).pixel(10, 1), 0xff000000 | quint32(10 * 0x020301));
    }

    void fileThatIsNoIconGivesNothing_data() {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("text") << QByteArray("not a picture");
        // An icon's 6-byte header and one 16-byte entry take 22 bytes, so this file ends 8 bytes
        // into its picture: the entry is whole but most of the data behind it is gone.
        QTest::newRow("cut short") << Icon_File_Bytes({Plain_Icon_Picture(32, 8, 0xff)}).left(30);
    }
    void fileThatIsNoIconGivesNothing() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString icon = dir.path() + "/LOGO.ICO";
        if (!bytes.isEmpty())
            QVERIFY(writeText(icon, bytes));
        QCOMPARE(QImageIconConverter().pngImages(icon), (QMap<int, QByteArray>()));
    }
};

QTEST_MAIN(TestQImageIconConverter)
#include "test_qimage_icon_converter.moc"
