/*
 * Opens the installer's window at several screen sizes and checks that no caption or label is
 * wider than the room its control gives it, nor reaches past the window's sides. Visible_Texts
 * gathers the controls of one panel, the two Place_Of functions measure room and text in the
 * control's own coordinates, and In_Window moves a rectangle to the window's. A further test lets
 * a small window grow and expects the wrapped labels back at their designed places.
 */
#include "app/application.h"
#include "form_fixture.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QtTest>

namespace {
// The room a control gives its text, and where Qt lays that text out, in the control.
struct TextPlace {
    QRect room;
    QRect text;
};

TextPlace Place_Of_Button_Text(QAbstractButton* button) {
    QStyleOptionButton option;
    // initFrom takes over the widget's rectangle, state and font metrics but not its caption,
    // which is set by hand.
    option.initFrom(button);
    option.text = button->text();
    const bool radio = qobject_cast<QRadioButton*>(button);
    const QRect contents = button->style()->subElementRect(
        radio ? QStyle::SE_RadioButtonContents : QStyle::SE_PushButtonContents, &option, button);
    // A push button centres its text, so a caption of 120 pixels in a room of 100 sticks out about
    // 10 on either side; a radio button's starts at the left and runs out on the right.
    const int alignment = (radio ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    return {contents, button->fontMetrics().boundingRect(contents, alignment, button->text())};
}

TextPlace Place_Of_Label_Text(QLabel* label) {
    const QRect contents = label->contentsRect();
    // Without the wrap flag a wrapped label would be measured as one long line and seem too wide.
    const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
    return {contents, label->fontMetrics().boundingRect(contents, flags, label->text())};
}

// Every caption and label shown on the screen (the welcome buttons lie on Panel1 itself).
QList<std::pair<QWidget*, TextPlace>> Visible_Texts(QWidget* screen, TForm1& form) {
    QList<std::pair<QWidget*, TextPlace>> texts;
    for (QWidget* widget : screen->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        // isVisibleTo leaves out controls hidden on this panel, such as the button set not in use,
        // and Image1 is the picture behind the controls.
        if (!widget->isVisibleTo(&form) || widget == form.ui.Image1)
            continue;
        if (auto* button = qobject_cast<QAbstractButton*>(widget))
            texts.append({widget, Place_Of_Button_Text(button)});
        else if (auto* label = qobject_cast<QLabel*>(widget); label && !label->text().isEmpty())
            texts.append({widget, Place_Of_Label_Text(label)});
    }
    return texts;
}

QRect In_Window(QWidget* widget, const QRect& rect, TForm1& form) {
    return rect.translated(widget->mapTo(&form, QPoint(0, 0)));
}
} // namespace

class TestTextFits : public QObject {
    Q_OBJECT
private slots:
    void everyTextIsDrawnWhole_data() {
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QSize>("screenSize");
        for (const QSize size : {QSize(800, 600), QSize(1024, 768), QSize(1920, 1080)}) {
            const QString at = QString(" at %1x%2").arg(size.width()).arg(size.height());
            for (const char* screen :
                 {"welcome, fresh", "welcome, installed", "options", "keyboard", "DirectX"})
                QTest::newRow(qPrintable(screen + at)) << QString(screen) << size;
        }
    }
    void everyTextIsDrawnWhole() {
        QFETCH(QString, screen);
        QFETCH(QSize, screenSize);
        // A scaled screen gives the window fewer device-independent pixels than it has.
        const qreal scale = qApp->devicePixelRatio();
        FormFixture f;
        // The record is set before open, since the form picks its buttons then: Button2 leads to
        // the options only without an install, while Button6 and Button11 are shown only with one.
        if (screen != "welcome, fresh" && screen != "options")
            f.setInstalledFolder("C:\\Nimbrell");
        // At a scale of 1.25 a 1024-pixel screen is 819.2 units wide, and the cast drops the
        // fraction to give 819.
        TForm1& form = f.open(int(screenSize.width() / scale), int(screenSize.height() / scale));
        QWidget* shown = form.ui.Panel1;
        if (screen == "options") {
            form.Button2Click();
            shown = form.ui.Panel2;
        } else if (screen == "keyboard") {
            form.Button6Click();
            shown = form.ui.Panel3;
        } else if (screen == "DirectX") {
            form.Button11Click();
            shown = form.ui.Panel4;
        }
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        const auto texts = Visible_Texts(shown, form);
        // An empty list would let the loop below pass without checking anything.
        QVERIFY(!texts.isEmpty());
        for (const auto& [widget, place] : texts) {
            const QString what =
                widget->objectName() + " \"" + widget->property("text").toString() + "\"";
            QVERIFY2(place.room.left() <= place.text.left() &&
                         place.text.right() <= place.room.right(),
                     qPrintable(what + QString(": text %1,%2 %3x%4 in room %5,%6 %7x%8")
                                           .arg(place.text.x())
                                           .arg(place.text.y())
                                           .arg(place.text.width())
                                           .arg(place.text.height())
                                           .arg(place.room.x())
                                           .arg(place.room.y())
                                           .arg(place.room.width())
                                           .arg(place.room.height())));
            // A text can fit its control while the control itself hangs over the window's edge.
            // right() is the last pixel inside, 799 for a width of 800, hence the <=.
            const QRect inWindow = In_Window(widget, place.text, form);
            QVERIFY2(inWindow.left() >= 0 && inWindow.right() <= form.rect().right(),
                     qPrintable(what + " runs past the window"));
        }
    }

    // A window manager may hand the window a larger size later; the lines go back to the form's.
    void wrappedLinesReturnToTheFormWhenTheWindowGrows() {
        FormFixture f;
        f.setInstalledFolder("C:\\Nimbrell");
        TForm1& form = f.open(400, 300);
        form.Button11Click();
        QVERIFY(form.ui.Label12->wordWrap());
        // The designed top of Label12 is 92, so a greater y shows that it was moved down in the
        // small window.
        QVERIFY(form.ui.Label12->y() > 92);
        // The frame's share is taken off so that window and frame together fill 1024x768; a frame
        // adding 8 by 28 would leave 1016x740.
        f.form->setFixedSize(QSize(1024, 768) - (form.frameGeometry().size() - form.size()));
        form.Button11Click();
        QVERIFY(!form.ui.Label11->wordWrap());
        QVERIFY(!form.ui.Label12->wordWrap());
        QCOMPARE(form.ui.Label12->geometry().topLeft(), QPoint(31, 92));
        QCOMPARE(form.ui.Label12->height(), 11);
        QCOMPARE(form.ui.Label10->height(), 29);
    }
};

int main(int argc, char** argv) {
    // The installer's own application object, so the texts get its fonts and style.
    Application app(argc, argv);
    TestTextFits test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_text_fits.moc"
