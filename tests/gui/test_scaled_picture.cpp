#include "app/window/scaled_picture.h"

#include <QtTest>

// The picture stretched on its own thread looks exactly as QLabel's own scaled contents do.
class TestScaledPicture : public QObject {
    Q_OBJECT
private:
    // The window's background, drawn by label at size (after shown at firstSize, if given).
    static QImage drawn(QLabel& label, QSize size, QSize firstSize = QSize()) {
        label.setPixmap(QPixmap(":/background.bmp"));
        label.setScaledContents(true);
        if (firstSize.isValid()) {
            label.resize(firstSize);
            (void)label.grab();
        }
        label.resize(size);
        return label.grab().toImage();
    }

private slots:
    void looksAsAScaledLabel_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("firstSize"); // painted at this size first, if valid
        QTest::addColumn<bool>("enabled");
        QTest::newRow("a screen") << QSize(1022, 766) << QSize() << true;
        QTest::newRow("smaller than the picture") << QSize(100, 61) << QSize() << true;
        QTest::newRow("resized after a paint") << QSize(798, 598) << QSize(638, 478) << true;
        QTest::newRow("disabled") << QSize(638, 478) << QSize() << false;
    }
    void looksAsAScaledLabel() {
        QFETCH(QSize, size);
        QFETCH(QSize, firstSize);
        QFETCH(bool, enabled);
        Q_INIT_RESOURCE(resources);
        QLabel label;
        ScaledPicture picture;
        label.setEnabled(enabled);
        picture.setEnabled(enabled);
        const QImage expected = drawn(label, size, firstSize);
        QCOMPARE(expected.deviceIndependentSize().toSize(), size);
        QCOMPARE(drawn(picture, size, firstSize), expected);
    }
};

QTEST_MAIN(TestScaledPicture)
#include "test_scaled_picture.moc"
