#include "platform/linux/menu/ico_icon_converter.h"
#include "support/file_contents.h"
#include "support/icon_file.h"

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

namespace {

// The PNG files are read back with Qt's own reader: what a desktop's reader would make of them.
QImage pngImage(const QByteArray& png) {
    QImage image;
    image.loadFromData(png, "PNG");
    return image.convertToFormat(QImage::Format_ARGB32);
}

QByteArray pngOf(const QImage& image) {
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return buffer.data();
}

void setLe32(QByteArray& bytes, int at, quint32 value) {
    qToLittleEndian(value, bytes.data() + at);
}

constexpr int FirstEntry = 6;   // after the icon directory's header
constexpr int FirstBitmap = 22; // one entry: the picture follows it

} // namespace

// The game's icon as a Windows 95 icon file holds it, read into the PNG files of a desktop
// icon theme without Qt Gui.
class TestIcoIconConverter : public QObject {
    Q_OBJECT
private slots:
    void keepsEverySizeWithItsPixels_data() {
        QTest::addColumn<int>("bitCount");
        QTest::newRow("2 colours") << 1;
        QTest::newRow("16 colours") << 4;
        QTest::newRow("256 colours") << 8;
        QTest::newRow("24-bit") << 24;
        QTest::newRow("32-bit with alpha") << 32;
    }
    void keepsEverySizeWithItsPixels() {
        QFETCH(int, bitCount);
        QTemporaryDir dir;
        const QString icon = dir.path() + "/LOGO.ICO";
        QVERIFY(writeText(icon, Icon_File_Bytes({Plain_Icon_Picture(32, bitCount, 0x00ff0000),
                                                 Plain_Icon_Picture(16, bitCount, 0x000000ff)})));

        const QMap<int, QByteArray> pngs = IcoIconConverter().pngImages(icon);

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

    // Many colours, transparency in odd places, rows not a multiple of four bytes, alpha of every
    // value: every pixel as the icon holds it.
    void everyPixelIsKept_data() {
        QTest::addColumn<int>("bitCount");
        QTest::addColumn<int>("size");
        QTest::newRow("2 colours, 24 wide") << 1 << 24;
        QTest::newRow("16 colours, 20 wide") << 4 << 20;
        QTest::newRow("256 colours, 48 wide") << 8 << 48;
        QTest::newRow("24-bit, 21 wide") << 24 << 21;
        QTest::newRow("32-bit, 64 wide") << 32 << 64;
    }
    void everyPixelIsKept() {
        QFETCH(int, bitCount);
        QFETCH(int, size);
        IconPicture picture = Plain_Icon_Picture(size, bitCount, 0);
        const int colours = bitCount == 1 ? 2 : bitCount == 4 ? 16 : 250;
        for (int i = 0; i < size * size; ++i) {
            const quint32 colour = quint32(i % colours) * 0x010305 & 0xffffff;
            const quint32 alpha = bitCount == 32 ? quint32(i * 7 % 256) : i % 5 ? 0xff : 0;
            picture.pixels[i] = alpha << 24 | colour;
        }
        QTemporaryDir dir;
        const QString icon = dir.path() + "/LOGO.ICO";
        QVERIFY(writeText(icon, Icon_File_Bytes({picture})));

        const QMap<int, QByteArray> pngs = IcoIconConverter().pngImages(icon);

        QCOMPARE(pngs.keys(), QList<int>{size});
        const QImage image = pngImage(pngs[size]);
        QCOMPARE(image.size(), QSize(size, size));
        for (int y = 0; y < size; ++y) {
            for (int x = 0; x < size; ++x) {
                const quint32 pixel = picture.pixels[y * size + x];
                const QRgb want = qAlpha(pixel) ? pixel : 0; // transparent is transparent
                const QRgb got = qAlpha(image.pixel(x, y)) ? image.pixel(x, y) : 0;
                QVERIFY2(got == want, qPrintable(QString("pixel %1,%2: %3, the icon holds %4")
                                                     .arg(x)
                                                     .arg(y)
                                                     .arg(got, 8, 16)
                                                     .arg(want, 8, 16)));
            }
        }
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
        for (int i = 0; i < 100; ++i)
            rich.pixels[32 + i] = 0xff000000 | quint32(i * 0x020301);
        QTemporaryDir dir;
        const QString icon = dir.path() + "/LOGO.ICO";
        QVERIFY(writeText(icon, Icon_File_Bytes(richerFirst ? QList<IconPicture>{rich, poor}
                                                            : QList<IconPicture>{poor, rich})));

        const QMap<int, QByteArray> pngs = IcoIconConverter().pngImages(icon);

        QCOMPARE(pngs.keys(), QList<int>{32});
        QCOMPARE(pngImage(pngs[32]).pixel(10, 1), 0xff000000 | quint32(10 * 0x020301));
    }

    // Later icons store their large pictures as PNG files: kept byte for byte, and taken before
    // a bitmap of the same size.
    void pngPictureIsKeptAsItIs() {
        QImage drawn(48, 48, QImage::Format_ARGB32);
        drawn.fill(qRgba(10, 200, 30, 128));
        IconPicture stored{48, 32, {}, pngOf(drawn)};
        QTemporaryDir dir;
        const QString icon = dir.path() + "/LOGO.ICO";
        QVERIFY(writeText(icon, Icon_File_Bytes({Plain_Icon_Picture(48, 8, 0xff), stored,
                                                 Plain_Icon_Picture(16, 8, 0xff)})));

        const QMap<int, QByteArray> pngs = IcoIconConverter().pngImages(icon);

        QCOMPARE(pngs.keys(), (QList<int>{16, 48}));
        QCOMPARE(pngs[48], stored.png);
    }

    void fileThatIsNoIconGivesNothing_data() {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        const QByteArray one = Icon_File_Bytes({Plain_Icon_Picture(32, 8, 0xff)});
        // The one picture's entry or bitmap header, one field changed to what it must not say.
        const auto changed = [&](int at, quint32 value) {
            QByteArray bytes = one;
            setLe32(bytes, at, value);
            return bytes;
        };
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("text") << QByteArray("not a picture");
        QTest::newRow("cut short") << one.left(30);
        QTest::newRow("picture cut short") << one.chopped(1);
        QTest::newRow("picture placed past the end") << changed(FirstEntry + 12, 0xfffffff0);
        QTest::newRow("picture longer than the file") << changed(FirstEntry + 8, 0xfffffff0);
        QTest::newRow("bitmap header longer than the picture") << changed(FirstBitmap, 0xffffff);
        QTest::newRow("wider than an icon can be") << changed(FirstBitmap + 4, 257);
        QTest::newRow("no width") << changed(FirstBitmap + 4, 0);
        QTest::newRow("height without the mask's") << changed(FirstBitmap + 8, 33);
        QTest::newRow("rows from the top") << changed(FirstBitmap + 8, quint32(-64));
        QTest::newRow("compressed") << changed(FirstBitmap + 16, 1);
        QTest::newRow("palette beyond its depth") << changed(FirstBitmap + 32, 257);
        QTest::newRow("16-bit") << changed(FirstBitmap + 12, 1 | 16 << 16);
    }
    void fileThatIsNoIconGivesNothing() {
        QFETCH(QByteArray, bytes);
        QTemporaryDir dir;
        const QString icon = dir.path() + "/LOGO.ICO";
        if (!bytes.isEmpty())
            QVERIFY(writeText(icon, bytes));
        QCOMPARE(IcoIconConverter().pngImages(icon), (QMap<int, QByteArray>()));
    }
};

QTEST_MAIN(TestIcoIconConverter)
#include "test_ico_icon_converter.moc"
