/*
 * Checks the options screen, Panel2, which Button2 opens from the welcome screen: its layout at
 * two window sizes, the file lists it carries, the colours under the mouse, the choice of size and
 * the cancel button. Most tests open the window and go through Button2 as a user would; the one
 * for the lists builds the screens without showing them and reads the request made from the form.
 */
#include "form_fixture.h"

#include "app/window/install_request.h"

#include <QtTest>

namespace {
// The event goes straight to the widget, without moving the real pointer or looking up what lies
// beneath it. It is handled before sendEvent() returns, so the colours can be checked at once.
void moveMouse(QWidget* widget, QPoint pos) {
    QMouseEvent move(QEvent::MouseMove, pos, widget->mapToGlobal(pos), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(widget, &move);
}

QColor textColour(QWidget* widget) {
    return widget->palette().color(QPalette::WindowText);
}
} // namespace

class TestOptionsScreen : public QObject {
    Q_OBJECT
private slots:
    // Both columns fit half the width less 103 in whole numbers: 320 - 103 = 217 and 512 - 103 =
    // 409. The odd width 1025 also pins down the rounding.
    void fillsTheWindowWithCentredLayout_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("column");
        QTest::newRow("640x480") << QSize(640, 480) << 217;
        QTest::newRow("1025x768") << QSize(1025, 768) << 409;
    }
    void fillsTheWindowWithCentredLayout() {
        QFETCH(QSize, size);
        QFETCH(int, column);
        FormFixture f;
        TForm1& form = f.open(size.width(), size.height());
        QTest::mouseClick(form.ui.Button2, Qt::LeftButton);
        QVERIFY(form.ui.Panel2->isVisible() && form.ui.Panel2->isEnabled());
        QCOMPARE(form.ui.Panel2->geometry(), QRect(QPoint(0, 0), size));
        QCOMPARE(form.ui.Label3->x(), column);
        for (QWidget* w :
             {static_cast<QWidget*>(form.ui.Edit1), static_cast<QWidget*>(form.ui.Gauge1),
              static_cast<QWidget*>(form.ui.Gauge2), static_cast<QWidget*>(form.ui.Label1),
              static_cast<QWidget*>(form.ui.Label4)})
            QCOMPARE(w->x(), column);
        // The size buttons start 50 pixels left of the column, at 167 and 359.
        QCOMPARE(form.ui.RadioButton1->x(), column - 50);
        QCOMPARE(form.ui.RadioButton2->x(), column - 50);
        // Both buttons keep their distance from the bottom edge, and Button4 also from the right:
        // at 640x480 they stand at (160, 325) and (423, 325), at 1025x768 at (160, 613) and (808,
        // 613).
        QCOMPARE(form.ui.Button3->pos(), QPoint(160, size.height() - 155));
        QCOMPARE(form.ui.Button4->pos(), QPoint(size.width() - 217, size.height() - 155));
        QCOMPARE(form.ui.Label2->pos(), QPoint(6, 12));
        QCOMPARE(form.ui.Edit1->y(), 177);
        QCOMPARE(form.ui.Edit1->text(), QString("C:\\Nimbrell"));
        QVERIFY(form.ui.RadioButton1->isChecked());
        QVERIFY(!form.ui.Gauge1->isVisible() && !form.ui.Label1->isVisible());
    }

    void carriesTheManifest() {
        FormFixture f;
        TForm1& form = f.create();
        form.buildScreens();
        const InstallRequest request = Install_Request_From_Form(form.ui);
        const QStringList& core = request.core;
        const QStringList& music = request.music;
        const QStringList& video = request.video;
        QCOMPARE(core,
                 (QStringList{"ABC.MKF",     "BALL.MKF", "DATA.MKF",    "F.MKF",    "FBP.MKF",
                              "FIRE.MKF",    "GOP.MKF",  "M.MSG",       "MAP.MKF",  "MGO.MKF",
                              "VOK.DLL",     "VOK.EXE",  "PAT.MKF",     "RGM.MKF",  "RNG.MKF",
                              "SOUNDS.MKF",  "SSS.MKF",  "VB40032.DLL", "WORD.DAT", "LOGO.ICO",
                              "Olepro32.DLL"}));
        // The numbers run from 001 to 087 without 029, which makes 86 names.
        QCOMPARE(music.size(), 86);
        QCOMPARE(music.first(), QString("001.MID"));
        QCOMPARE(music.last(), QString("087.MID"));
        // The names on either side of the gap must be neighbours, so nothing else stands in place
        // of 029.
        QCOMPARE(music.indexOf("028.MID") + 1, music.indexOf("030.MID"));
        QVERIFY(!music.contains("029.MID"));
        QCOMPARE(video, (QStringList{"1.AVI", "2.AVI", "3.AVI", "4.AVI", "5.AVI", "6.AVI"}));
        // The window was never shown, so isVisible() would be false in any case; isVisibleTo()
        // tells whether the list would appear along with its panel.
        QVERIFY(!form.ui.ListBox1->isVisibleTo(form.ui.Panel2));
    }

    // Entering a size turns it red and leaves the other one's colour alone, so both can be red at
    // once. A move over the bare panel turns both white again.
    void hoverColoursTheSizes() {
        FormFixture f;
        TForm1& form = f.open();
        QTest::mouseClick(form.ui.Button2, Qt::LeftButton);
        QRadioButton* typical = form.ui.RadioButton1;
        QRadioButton* full = form.ui.RadioButton2;
        QCOMPARE(textColour(typical), QColor(Qt::white));

        moveMouse(typical, QPoint(5, 5));
        QCOMPARE(textColour(typical), QColor(Qt::red));
        QCOMPARE(textColour(full), QColor(Qt::white));

        // Leaving across a label or the edit box keeps the red.
        moveMouse(form.ui.Label3, QPoint(2, 2));
        moveMouse(form.ui.Edit1, QPoint(2, 2));
        QCOMPARE(textColour(typical), QColor(Qt::red));

        moveMouse(full, QPoint(5, 5));
        QCOMPARE(textColour(full), QColor(Qt::red));
        QCOMPARE(textColour(typical), QColor(Qt::red));

        moveMouse(form.ui.Panel2, QPoint(3, form.ui.Panel2->height() - 3));
        QCOMPARE(textColour(typical), QColor(Qt::white));
        QCOMPARE(textColour(full), QColor(Qt::white));
    }

    void fullSizeIsChosenByClick() {
        FormFixture f;
        TForm1& form = f.open();
        QTest::mouseClick(form.ui.Button2, Qt::LeftButton);
        // Clicked near the left edge because a radio button reacts only around its mark and text,
        // and the centre of a wide one may lie outside them.
        QTest::mouseClick(form.ui.RadioButton2, Qt::LeftButton, {}, QPoint(4, 6));
        QVERIFY(form.ui.RadioButton2->isChecked());
        QVERIFY(!form.ui.RadioButton1->isChecked());
    }

    // Cancelling here asks to quit instead of going back to the welcome screen.
    void cancelClosesTheInstaller() {
        FormFixture f;
        TForm1& form = f.open();
        QTest::mouseClick(form.ui.Button2, Qt::LeftButton);
        QTest::mouseClick(form.ui.Button3, Qt::LeftButton);
        QVERIFY(f.quit.pending());
    }
};

QTEST_MAIN(TestOptionsScreen)
#include "test_options_screen.moc"
