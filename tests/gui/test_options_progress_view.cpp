#include "app/window/input_blocker.h"
#include "app/window/options_progress_view.h"
#include "form_fixture.h"

#include <QtTest>

namespace {
// The darkest grey level of the gauge's percentage, drawn over the white part of the bar.
int darkestTextLevel(Gauge* gauge) {
    gauge->setMaximum(100);
    gauge->setPosition(0);
    const QImage image = gauge->grab().toImage();
    int darkest = 255;
    // Inside the border only.
    for (int y = 2; y < image.height() - 2; ++y)
        for (int x = 2; x < image.width() - 2; ++x)
            darkest = std::min(darkest, qGray(image.pixel(x, y)));
    return darkest;
}
} // namespace

class TestOptionsProgressView : public QObject {
    Q_OBJECT
private slots:
    // The overall percentage is grey as designed, the file's in the window's own text colour;
    // both stand out on the white part of the bar.
    void percentagesInTheirDesignedColours() {
        FormFixture f;
        TForm1& form = f.open();
        form.Button2Click();
        const struct {
            Gauge* gauge;
            QColor text;
            int darkestAtMost;
        } gauges[] = {{form.ui.Gauge1, QColor(128, 128, 128), 160},
                      {form.ui.Gauge2, form.palette().color(QPalette::WindowText), 64}};
        for (const auto& [gauge, text, darkestAtMost] : gauges) {
            gauge->show();
            gauge->ensurePolished();
            QCOMPARE(gauge->palette().color(QPalette::WindowText), text);
            QVERIFY2(darkestTextLevel(gauge) <= darkestAtMost, qPrintable(gauge->objectName()));
        }
    }

    // The folder's text is marked through the run, whether the window is the active one or not.
    void folderStaysMarkedThroughTheRun_data() {
        QTest::addColumn<bool>("active");
        QTest::newRow("active window, confirm button focused") << true;
        QTest::newRow("window not active") << false;
    }
    void folderStaysMarkedThroughTheRun() {
        QFETCH(bool, active);
        FormFixture f;
        TForm1& form = active ? f.open() : f.create();
        form.Button2Click();
        if (active) {
            form.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&form));
            form.ui.Button4->setFocus();
        }
        InputBlocker blocker(form, form.ui.Button3);
        OptionsProgressView view(form.ui, blocker);
        view.setConfirmEnabled(false);
        view.showGauges();
        view.setFileName("ABC.MKF");
        view.repaint();
        QCOMPARE(form.ui.Edit1->selectedText(), form.ui.Edit1->text());
        QVERIFY(!form.ui.Edit1->text().isEmpty());
    }
};

QTEST_MAIN(TestOptionsProgressView)
#include "test_options_progress_view.moc"
