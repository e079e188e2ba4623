#include "app/application.h"
#include "form_fixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QtTest>

// The window's look comes from one style sheet, the window's own: every control gets its font
// and colour from it by its name, as the form designs them.
class TestFormLook : public QObject {
    Q_OBJECT
private slots:
    void onlyTheWindowHasAStyleSheet() {
        FormFixture f;
        TForm1& form = f.create();
        form.buildScreens();
        QVERIFY(!form.styleSheet().isEmpty());
        for (const QWidget* widget : form.findChildren<QWidget*>())
            QVERIFY2(widget->styleSheet().isEmpty(), qPrintable(widget->objectName()));
    }

    void controlsGetTheirDesignedFontAndColour_data() {
        QTest::addColumn<QString>("name"); // "ComboBox1/edit": the combo box's edit line
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pixels");
        QTest::addColumn<QString>("style"); // "bold", "italic", both or neither
        QTest::addColumn<QColor>("colour"); // of the text while the control is enabled
        const QString ming = "新細明體";
        QTest::newRow("the welcome screen's buttons")
            << "Button2" << ming << 13 << "bold" << QColor("black");
        QTest::newRow("the keyboard screen's buttons")
            << "Button8" << ming << 15 << "bold" << QColor("black");
        QTest::newRow("the DirectX screen's buttons")
            << "Button10" << ming << 11 << "bold" << QColor("black");
        QTest::newRow("a screen's title")
            << "Label2" << ming << 29 << "bold italic" << QColor("white");
        QTest::newRow("the folder's label") << "Label3" << ming << 16 << "bold" << QColor("lime");
        QTest::newRow("the file's name") << "Label4" << ming << 11 << "bold" << QColor("yellow");
        QTest::newRow("up") << "Label6" << ming << 24 << "bold italic" << QColor("blue");
        QTest::newRow("down") << "Label7" << ming << 24 << "bold" << QColor("blue");
        QTest::newRow("the DirectX lines") << "Label12"
                                           << "Times New Roman" << 11 << "" << QColor("yellow");
        QTest::newRow("the overall gauge") << "Gauge1" << ming << 11 << "" << QColor("gray");
        QTest::newRow("the folder") << "Edit1"
                                    << "Times New Roman" << 16 << "bold" << QColor("red");
        QTest::newRow("an option") << "RadioButton1"
                                   << "細明體" << 15 << "bold" << QColor("white");
        QTest::newRow("a key's edit line")
            << "ComboBox3/edit" << ming << 16 << "bold" << QColor("black");
        QTest::newRow("the rest of the window")
            << "Panel1" << ming << 10 << "" << qApp->palette().color(QPalette::WindowText);
    }
    void controlsGetTheirDesignedFontAndColour() {
        QFETCH(QString, name);
        QFETCH(QString, family);
        QFETCH(int, pixels);
        QFETCH(QString, style);
        QFETCH(QColor, colour);
        FormFixture f;
        TForm1& form = f.create();
        // As the window goes: its show polishes it and the controls it has, the screens are
        // built after its first paint, and a screen's show polishes the controls in it.
        form.ensurePolished();
        form.buildScreens();
        QWidget* control = form.findChild<QWidget*>(name.section('/', 0, 0));
        QVERIFY(control);
        if (name.endsWith("/edit"))
            control = qobject_cast<QComboBox*>(control)->lineEdit();
        QList<QWidget*> shownFirst; // the control's screen first, down to the control
        for (QWidget* widget = control; widget != &form; widget = widget->parentWidget())
            shownFirst.prepend(widget);
        for (QWidget* widget : shownFirst)
            widget->ensurePolished();
        const QFont font = control->font();
        QCOMPARE(font.family(), family);
        QCOMPARE(font.pixelSize(), pixels);
        QCOMPARE(font.bold(), style.contains("bold"));
        QCOMPARE(font.italic(), style.contains("italic"));
        QCOMPARE(control->palette().color(QPalette::Active, control->foregroundRole()), colour);
    }

    void disabledButtonsAreGrey() {
        FormFixture f;
        TForm1& form = f.create();
        form.ensurePolished();
        form.buildScreens();
        const QList<QPushButton*> buttons = form.findChildren<QPushButton*>();
        QCOMPARE(buttons.size(), 11);
        for (QPushButton* button : buttons) {
            button->ensurePolished();
            QCOMPARE(button->palette().color(QPalette::Disabled, QPalette::ButtonText),
                     QColor("gray"));
        }
    }
};

int main(int argc, char** argv) {
    // The installer's own application object, with its style and fonts.
    Application app(argc, argv);
    TestFormLook test;
    return QTest::qExec(&test, argc, argv);
}

#include "test_form_look.moc"
