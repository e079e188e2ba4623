/*
 * Checks how Gauge keeps its position within 0 and the maximum and derives a whole percentage from
 * the two, rounded down. The maximum is set before the position, so that the position is limited
 * by the range under test.
 */
#include "app/window/gauge.h"

#include <QtTest>

class TestGauge : public QObject {
    Q_OBJECT
private slots:
    void showsTruncatedPercentage_data() {
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<qint64>("position");
        QTest::addColumn<qint64>("shownPosition");
        QTest::addColumn<int>("percent");
        // 1 of 107 is 0.93 percent: rounding to the nearest would show 1, truncation shows 0.
        QTest::newRow("1 of 107") << qint64(107) << qint64(1) << qint64(1) << 0;
        QTest::newRow("2 of 107") << qint64(107) << qint64(2) << qint64(2) << 1;
        QTest::newRow("106 of 107") << qint64(107) << qint64(106) << qint64(106) << 99;
        QTest::newRow("all of 113") << qint64(113) << qint64(113) << qint64(113) << 100;
        // With no range there is nothing to divide by: the position falls to 0 and the percentage
        // is 0.
        QTest::newRow("maximum 0") << qint64(0) << qint64(5) << qint64(0) << 0;
        QTest::newRow("above maximum") << qint64(100) << qint64(250) << qint64(100) << 100;
        QTest::newRow("negative") << qint64(100) << qint64(-3) << qint64(0) << 0;
        // Both values exceed 32 bits, and 99.99 percent must not show as 100 before the end.
        QTest::newRow("large file")
            << qint64(6000000000) << qint64(5999999999) << qint64(5999999999) << 99;
    }
    void showsTruncatedPercentage() {
        QFETCH(qint64, maximum);
        QFETCH(qint64, position);
        QFETCH(qint64, shownPosition);
        QFETCH(int, percent);
        Gauge gauge;
        gauge.setMaximum(maximum);
        gauge.setPosition(position);
        QCOMPARE(gauge.position(), shownPosition);
        QCOMPARE(gauge.percent(), percent);
    }

    void lowerMaximumPullsPositionDown() {
        Gauge gauge;
        gauge.setMaximum(65536);
        gauge.setPosition(65536);
        gauge.setMaximum(100);
        QCOMPARE(gauge.position(), qint64(100));
        gauge.setMaximum(0);
        QCOMPARE(gauge.position(), qint64(0));
        QCOMPARE(gauge.percent(), 0);
    }
};

QTEST_MAIN(TestGauge)
#include "test_gauge.moc"
