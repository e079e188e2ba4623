#include "app/window/text_wrap.h"

#include <QFont>
#include <QFontMetrics>
#include <QtTest>

namespace {
int heightAt(const QFontMetrics& metrics, const QString& text, int width) {
    return metrics.boundingRect(0, 0, width, 100000, Qt::TextWordWrap, text).height();
}
} // namespace

class TestTextWrap : public QObject {
    Q_OBJECT
private slots:
    // The width found keeps the lines the limit gives with nothing sticking out, and one pixel
    // less would add a line or leave a word sticking out.
    void narrowestWidthWithTheSameLines_data() {
        QTest::addColumn<QString>("text");
        // The limit, in percent of the widest line's own width.
        QTest::addColumn<int>("limitShare");
        QTest::newRow("fits on one line") << QStringLiteral("無法建立目錄。") << 150;
        QTest::newRow("Chinese, a little over")
            << QStringLiteral("無法寫入所選的目錄，請選擇另一個可以寫入的目錄。") << 92;
        QTest::newRow("words, a little over")
            << QStringLiteral("the folder cannot be written to.") << 95;
        QTest::newRow("a word longer than half the limit")
            << QStringLiteral("OrvantheWindows 95 安裝程式") << 80;
        QTest::newRow("lines of their own")
            << QStringLiteral("找不到遊戲光碟。\n目前的目錄 /tmp/a/very/long/path/of/folders")
            << 70;
    }
    void narrowestWidthWithTheSameLines() {
        QFETCH(QString, text);
        QFETCH(int, limitShare);
        QFont font;
        font.setPixelSize(12);
        const QFontMetrics metrics(font);
        const int widest = metrics.boundingRect(0, 0, 100000, 100000, 0, text).width();
        const int limit = widest * limitShare / 100;
        const int width = Balanced_Text_Width(metrics, text, limit);
        QVERIFY(width <= limit);
        QCOMPARE(heightAt(metrics, text, width), heightAt(metrics, text, limit));
        // Nothing sticks out of the width found.
        QVERIFY(metrics.boundingRect(0, 0, width, 100000, Qt::TextWordWrap, text).width() <= width);
        // One pixel less adds a line or leaves a word sticking out.
        const QRect narrower =
            metrics.boundingRect(0, 0, width - 1, 100000, Qt::TextWordWrap, text);
        QVERIFY(narrower.height() > heightAt(metrics, text, limit) || narrower.width() > width - 1);
    }

    // A text just over the limit is split in halves, not into a full line and a last word.
    void evenLinesRatherThanALoneEnd() {
        QFont font;
        font.setPixelSize(12);
        const QFontMetrics metrics(font);
        const QString text = QStringLiteral("無法寫入所選的目錄，請選擇另一個可以寫入的目錄。");
        const int natural = metrics.horizontalAdvance(text);
        const int limit = natural - 2 * metrics.horizontalAdvance(QStringLiteral("字"));
        const int width = Balanced_Text_Width(metrics, text, limit);
        QCOMPARE(heightAt(metrics, text, width),
                 heightAt(metrics, QStringLiteral("字\n字"), limit));
        QVERIFY2(width < natural * 6 / 10, qPrintable(QString::number(width)));
    }
};

QTEST_MAIN(TestTextWrap)
#include "test_text_wrap.moc"
