/*
 * Drives the key-choice screen, Panel3, through the real window and checks what leaves it. A test
 * builds its own FormFixture, opens the screen by Button6 or by the fixture's after-install route,
 * and leaves it by Button7, which writes nothing, or Button8, which writes Vok.ini into the
 * installed folder. The mode decides what follows: from the welcome screen both buttons lead back
 * there, after an install both lead on to Panel4. The fixture records shortcuts, error boxes and
 * the wish to quit, so they can be checked without a real desktop.
 */
#include "form_fixture.h"

#include <QLineEdit>
#include <QtTest>

namespace {
// A file that can't be opened gives a marker text instead of empty bytes, so a failed comparison
// tells a missing Vok.ini from an empty one.
QByteArray readAll(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

QStringList selections(const TForm1& form) {
    return {form.ui.ComboBox1->currentText(), form.ui.ComboBox2->currentText(),
            form.ui.ComboBox3->currentText(), form.ui.ComboBox4->currentText()};
}
} // namespace

class TestKeyboardScreen : public QObject {
    Q_OBJECT
private slots:
    // Opens the screen twice with a cancelled change in between: a choice that was not saved must
    // be gone the second time.
    void opensWithDefaultsEveryTime() {
        FormFixture f;
        QTemporaryDir game;
        f.setInstalledFolder(game.path());
        TForm1& form = f.open();
        QTest::mouseClick(form.ui.Button6, Qt::LeftButton);
        QVERIFY(form.ui.Panel3->isVisible() && form.ui.Panel3->isEnabled());
        QVERIFY(!form.ui.Button11->isVisible() && !form.ui.Button11->isEnabled());
        QCOMPARE(selections(form), (QStringList{"8", "2", "4", "6"}));
        QCOMPARE(form.ui.ComboBox1->count(), 35);
        // The buttons are placed from the window's edges; at 640x480 this gives (160, 325) and
        // (423, 325).
        QCOMPARE(form.ui.Button7->pos(), QPoint(160, 480 - 155));
        QCOMPARE(form.ui.Button8->pos(), QPoint(640 - 217, 480 - 155));

        // Any entry other than the default would do; a stale choice would show up in the second
        // comparison.
        form.ui.ComboBox1->setCurrentIndex(9);
        QTest::mouseClick(form.ui.Button7, Qt::LeftButton);
        QVERIFY(!form.ui.Panel3->isVisible());
        QVERIFY(form.ui.Button11->isVisible() && form.ui.Button11->isEnabled());
        QTest::mouseClick(form.ui.Button6, Qt::LeftButton);
        QCOMPARE(selections(form), (QStringList{"8", "2", "4", "6"}));
        QVERIFY(!QFile::exists(game.filePath("Vok.ini")));
    }

    // Each direction's name stands level with the box of its key.
    void directionNamesLevelWithTheirBoxes() {
        FormFixture f;
        QTemporaryDir game;
        f.setInstalledFolder(game.path());
        TForm1& form = f.open();
        form.Button6Click();
        const std::pair<QLabel*, QComboBox*> directions[] = {{form.ui.Label6, form.ui.ComboBox1},
                                                             {form.ui.Label7, form.ui.ComboBox2},
                                                             {form.ui.Label8, form.ui.ComboBox3},
                                                             {form.ui.Label9, form.ui.ComboBox4}};
        // One pixel of difference is allowed because QRect::center() works in whole pixels, so
        // boxes of odd and even height can't always share a centre.
        for (const auto& [label, box] : directions) {
            QVERIFY2(std::abs(label->geometry().center().y() - box->geometry().center().y()) <= 1,
                     qPrintable(label->text()));
            QCOMPARE(label->x(), 25);
        }
    }

    // The edit line takes a key only if it is one of the list's entries, and the index keeps the
    // last valid choice while the text is being changed.
    void typedKeyCountsOnlyWhenItIsAChoice() {
        FormFixture f;
        TForm1& form = f.open();
        QTest::mouseClick(form.ui.Button6, Qt::LeftButton);
        QComboBox* up = form.ui.ComboBox1;
        QLineEdit* edit = up->lineEdit();
        // The line holds one character at most, so the old one must be selected for the typed key
        // to replace it.
        edit->selectAll();
        QTest::keyClicks(edit, "q");
        QCOMPARE(up->currentText(), QString("Q"));
        // The small q was raised to Q and also selected as entry 25, not merely shown as text.
        QCOMPARE(up->currentIndex(), 25);
        edit->selectAll();
        QTest::keyClicks(edit, "%");
        QCOMPARE(up->currentText(), QString("Q"));
        edit->selectAll();
        // Erasing is allowed while editing but must not lose the choice: the index stays 25, and
        // the text is put back from it when editing ends.
        QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(up->currentIndex(), 25);
        // Sent by hand, as QLineEdit emits it on Enter or loss of focus, and neither happens here.
        emit edit->editingFinished();
        QCOMPARE(up->currentText(), QString("Q"));
        QCOMPARE(edit->maxLength(), 1);
    }

    void saveInWelcomeModeWritesKeysAndReturns() {
        FormFixture f;
        QTemporaryDir game;
        f.setInstalledFolder(game.path());
        TForm1& form = f.open();
        QTest::mouseClick(form.ui.Button6, Qt::LeftButton);
        QTest::mouseClick(form.ui.Button8, Qt::LeftButton);
        // One byte per box in the order up, down, left, right, with no line end after them.
        QCOMPARE(readAll(game.filePath("Vok.ini")), QByteArray("\x48\x50\x4B\x4D"));
        QVERIFY(!form.ui.Panel3->isVisible());
        QVERIFY(form.ui.Button11->isVisible() && form.ui.Button11->isEnabled());
        QVERIFY(f.shortcuts.macros.isEmpty());
        QVERIFY(!f.quit.pending());

        QTest::mouseClick(form.ui.Button6, Qt::LeftButton);
        // The same key in all four boxes is accepted and written four times; duplicates are not
        // refused.
        for (QComboBox* box :
             {form.ui.ComboBox1, form.ui.ComboBox2, form.ui.ComboBox3, form.ui.ComboBox4})
            box->setCurrentIndex(9);
        QTest::mouseClick(form.ui.Button8, Qt::LeftButton);
        QCOMPARE(readAll(game.filePath("Vok.ini")), QByteArray("\x1E\x1E\x1E\x1E"));
    }

    void saveInInstallModeLeadsToDirectXAndAddsShortcuts() {
        FormFixture f;
        QTemporaryDir game;
        TForm1& form = f.openKeyboardAfterInstall(game.path());
        QTest::mouseClick(form.ui.Button8, Qt::LeftButton);
        QVERIFY(form.ui.Panel4->isVisible() && form.ui.Panel4->isEnabled());
        // Panel3 stays visible beneath Panel4 but is disabled, so its buttons can't be used a
        // second time.
        QVERIFY(form.ui.Panel3->isVisible() && !form.ui.Panel3->isEnabled());
        QCOMPARE(f.shortcuts.macros.size(), 2);
        QCOMPARE(readAll(game.filePath("Vok.ini")), QByteArray("\x48\x50\x4B\x4D"));
        QVERIFY(f.errors.shown.isEmpty());
        QVERIFY(!f.quit.pending());
    }

    // With no connection to the menu, the first message is shown and the two that follow from it
    // are recorded as dismissed. Vok.ini is still written before the program quits.
    void unreachableMenuShowsOneBoxThenQuitsAfterSaving() {
        FormFixture f;
        QTemporaryDir game;
        f.shortcuts.connectWorks = false;
        TForm1& form = f.openKeyboardAfterInstall(game.path());
        QTest::mouseClick(form.ui.Button8, Qt::LeftButton);
        QCOMPARE(f.errors.shown, QStringList{"無法與程式管理員連線"});
        QCOMPARE(f.errors.dismissed, (QStringList{"無法開啟程式集 Corvath", "無法製作檔案"}));
        QVERIFY(f.quit.pending());
        QCOMPARE(readAll(game.filePath("Vok.ini")), QByteArray("\x48\x50\x4B\x4D"));
    }

    // Cancelling skips both the key file and the shortcuts, yet still goes on to Panel4.
    void cancelInInstallModeLeadsToDirectXOnly() {
        FormFixture f;
        QTemporaryDir game;
        TForm1& form = f.openKeyboardAfterInstall(game.path());
        QTest::mouseClick(form.ui.Button7, Qt::LeftButton);
        QVERIFY(form.ui.Panel4->isVisible());
        QVERIFY(form.ui.Panel3->isVisible());
        QVERIFY(f.shortcuts.macros.isEmpty());
        QVERIFY(!QFile::exists(game.filePath("Vok.ini")));
    }

    void resizingAfterAnInstallKeepsInstallMode() {
        FormFixture f;
        TForm1& form = f.open();
        form.state.InstallDone = 1;
        // Measured before the resize, because FormWidth counts the window's frame as well as its
        // 800 pixels of content.
        const int frameWidth = form.frameGeometry().width() - form.width();
        form.setFixedSize(800, 600);
        QCOMPARE(form.state.FormWidth, 800 + frameWidth);
        QCOMPARE(form.state.InstallDone, 1);
    }
};

QTEST_MAIN(TestKeyboardScreen)
#include "test_keyboard_screen.moc"
