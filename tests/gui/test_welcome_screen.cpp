/*
 * Runs the installer's main form in a FormFixture and checks its opening screen: where the buttons
 * lie, which set is shown, when the other screens are built and what leads to quitting. A test
 * sets the fixture's registry or process paths first, because the form reads them while opening.
 * It then calls create(), which leaves the form unshown, or open(), which returns it on show, and
 * last reads the widgets and what the fixture recorded. Quitting appears only as a pending
 * request, so the test program lives on after it.
 */
#include "form_fixture.h"

#include "app/window/message_box.h"

#include <QListWidget>
#include <QtTest>

class TestWelcomeScreen : public QObject {
    Q_OBJECT
private slots:
    void placesWelcomeButtons_data() {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("button1");
        QTest::addColumn<QPoint>("button2");
        QTest::addColumn<QPoint>("button6");
        QTest::addColumn<QPoint>("button11");
        // The left buttons stay at x 160 and the right ones at the width less 252; the lower row
        // starts 125 above the bottom, the upper one 160. For 800x600 that is 800 - 252 = 548, 600
        // - 125 = 475 and 600 - 160 = 440.
        QTest::newRow("640x480") << QSize(640, 480) << QPoint(160, 355) << QPoint(388, 355)
                                 << QPoint(160, 320) << QPoint(388, 320);
        QTest::newRow("800x600") << QSize(800, 600) << QPoint(160, 475) << QPoint(548, 475)
                                 << QPoint(160, 440) << QPoint(548, 440);
        QTest::newRow("1920x1080") << QSize(1920, 1080) << QPoint(160, 955) << QPoint(1668, 955)
                                   << QPoint(160, 920) << QPoint(1668, 920);
    }
    void placesWelcomeButtons() {
        QFETCH(QSize, size);
        QFETCH(QPoint, button1);
        QFETCH(QPoint, button2);
        QFETCH(QPoint, button6);
        QFETCH(QPoint, button11);
        FormFixture f;
        TForm1& form = f.open(size.width(), size.height());
        QCOMPARE(form.state.FormWidth, size.width());
        QCOMPARE(form.state.FormHeight, size.height());
        QCOMPARE(form.ui.Button1->pos(), button1);
        QCOMPARE(form.ui.Button2->pos(), button2);
        // Button5 can share Button2's place because only one of the two is shown, depending on
        // whether a game is installed.
        QCOMPARE(form.ui.Button5->pos(), button2);
        QCOMPARE(form.ui.Button6->pos(), button6);
        QCOMPARE(form.ui.Button11->pos(), button11);
        // The picture sits one pixel inside the panel's bevel.
        const QSize client = form.size();
        QCOMPARE(form.ui.Panel1->geometry(), QRect(QPoint(0, 0), client));
        QCOMPARE(form.ui.Image1->geometry(), QRect(1, 1, client.width() - 2, client.height() - 2));
    }

    // The welcome screen is painted without waiting for the screens it opens: they are built
    // into their panels right after that paint, or by the first click that opens one.
    void screensAreBuiltAfterTheFirstPaint() {
        FormFixture f;
        TForm1& form = f.create();
        // The controls of the later screens are null pointers until they are built, so code that
        // touches them must have the screens built first.
        QVERIFY(!form.ui.Button3 && !form.ui.ComboBox1 && !form.ui.Button9);
        for (const QWidget* panel : {form.ui.Panel2, form.ui.Panel3, form.ui.Panel4})
            QVERIFY(panel->findChildren<QWidget*>().isEmpty());
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        // The building follows the paint through the event loop, so QTRY_VERIFY keeps events
        // running and asks again until the controls are there; a plain check could come too early.
        QTRY_VERIFY(form.ui.Button3 && form.ui.ComboBox1 && form.ui.Button9);
        QCOMPARE(form.ui.Button3->parentWidget(), form.ui.Panel2);
        QCOMPARE(form.ui.ComboBox1->parentWidget(), form.ui.Panel3);
        QCOMPARE(form.ui.Button9->parentWidget(), form.ui.Panel4);
        QVERIFY(!form.ui.Panel2->isVisible() && !form.ui.Panel3->isVisible() &&
                !form.ui.Panel4->isVisible());
    }

    // No paint has happened here, so the click handler itself has to get the screens built before
    // it can open Panel2.
    void aClickBeforeThePaintBuildsTheScreens() {
        FormFixture f;
        TForm1& form = f.create();
        form.Button2Click();
        // The form was not shown, which makes isVisible false for its children; isVisibleTo looks
        // only at the widgets from the panel up to the form.
        QVERIFY(form.ui.Panel2->isVisibleTo(&form));
        QCOMPARE(form.ui.ListBox1->count(), 21);
        form.buildScreens(); // once only
        // A second building would add ListBox1 to ListBox3 again and give 6 lists.
        QCOMPARE(form.ui.Panel2->findChildren<QListWidget*>().size(), 3);
    }

    // Tab runs through the window's controls, then each screen's, in the designed order.
    void tabOrderRunsThroughTheScreensInTurn() {
        FormFixture f;
        TForm1& form = f.create();
        form.buildScreens();
        const QStringList designed{
            "Button1",      "Button2",   "Panel2",    "Button5",  "ListBox4",
            "Button6",      "Panel3",    "Panel4",    "Button11", "Button3",
            "Button4",      "Edit1",     "ListBox1",  "ListBox2", "RadioButton1",
            "RadioButton2", "ListBox3",  "Button7",   "Button8",  "ComboBox1",
            "ComboBox2",    "ComboBox3", "ComboBox4", "Button9",  "Button10"};
        QStringList chain;
        QWidget* widget = form.ui.Button1;
        // The focus chain is a ring through the window's widgets, also those that take no focus,
        // so names outside the designed list are passed over. The end condition stands last
        // because the walk starts on Button1 itself.
        do {
            if (designed.contains(widget->objectName()) && !chain.contains(widget->objectName()))
                chain << widget->objectName();
            widget = widget->nextInFocusChain();
        } while (widget != form.ui.Button1);
        QCOMPARE(chain, designed);
    }

    void choosesButtonSetByRecord_data() {
        QTest::addColumn<bool>("hasRecord");
        QTest::addColumn<QString>("rootDir");
        QTest::addColumn<bool>("installed");
        QTest::newRow("no record") << false << QString() << false;
        // A record that exists but names no folder counts as no install.
        QTest::newRow("empty RootDir") << true << QString("") << false;
        QTest::newRow("installed") << true << QString("C:\\Nimbrell") << true;
    }
    void choosesButtonSetByRecord() {
        QFETCH(bool, hasRecord);
        QFETCH(QString, rootDir);
        QFETCH(bool, installed);
        FormFixture f;
        if (hasRecord)
            f.setInstalledFolder(rootDir);
        TForm1& form = f.open();
        QVERIFY(form.ui.Button1->isVisible() && form.ui.Button1->isEnabled());
        QCOMPARE(form.ui.Button2->isVisible(), !installed);
        QCOMPARE(form.ui.Button2->isEnabled(), !installed);
        for (QWidget* button : {form.ui.Button5, form.ui.Button6, form.ui.Button11})
            QCOMPARE(button->isVisible(), installed);
        QCOMPARE(form.ui.Button5->isEnabled(), installed);
        QCOMPARE(form.ui.Button11->isEnabled(), installed);
        // Button6 is switched by visibility alone and stays enabled in both cases, unlike Button2,
        // Button5 and Button11.
        QVERIFY(form.ui.Button6->isEnabled());
        QVERIFY(!form.ui.Panel2->isVisible() && !form.ui.Panel3->isVisible());
    }

    void endsWhenTheGameRuns_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<bool>("quits");
        QTest::newRow("wine path") << QStringList{"/bin/bash", "C:\\Nimbrell\\VOK.EXE"} << true;
        QTest::newRow("other letter case") << QStringList{"/games/Vok.exe"} << true;
        QTest::newRow("two spellings") << QStringList{"D:\\vok.exe", "C:\\VOK.EXE"} << true;
        // The whole file name after the last slash or backslash has to match, ignoring case, so
        // vok.exe.bak does not count as the game.
        QTest::newRow("no game") << QStringList{"/bin/bash", "/usr/bin/vok.exe.bak"} << false;
    }
    void endsWhenTheGameRuns() {
        QFETCH(QStringList, paths);
        QFETCH(bool, quits);
        FormFixture f;
        f.processes.paths = paths;
        TForm1& form = f.open();
        QCOMPARE(f.quit.pending(), quits);
        QVERIFY(form.ui.ListBox4->count() > 0);
    }

    void processListIsSortedIgnoringCase() {
        FormFixture f;
        f.processes.paths = {"/usr/bin/zsh", "/usr/bin/Bash", "C:\\A.EXE", "/bin/bash"};
        TForm1& form = f.open();
        QStringList items;
        for (int i = 0; i < form.ui.ListBox4->count(); ++i)
            items << form.ui.ListBox4->item(i)->text();
        // Four paths give three items: each is cut to its file name, and Bash and bash count as
        // one, kept in the spelling that came first.
        QCOMPARE(items, (QStringList{"A.EXE", "Bash", "zsh"}));
        QVERIFY(!form.ui.ListBox4->isVisible());
    }

    void checksAgainOnFirstActivationOnly() {
        QEvent activate(QEvent::WindowActivate);
        FormFixture started;
        // With create() instead of open() the event sent below is the first activation the form
        // gets. The game appears only after the form was made, so this check is the one that has
        // to find it.
        TForm1& first = started.create();
        started.processes.paths = {"C:\\VOK.EXE"};
        QApplication::sendEvent(&first, &activate);
        QVERIFY(started.quit.pending());

        FormFixture running;
        TForm1& later = running.create();
        // Here the first activation finds no game and uses up the check, so a game started later
        // goes unnoticed.
        QApplication::sendEvent(&later, &activate);
        running.processes.paths = {"C:\\VOK.EXE"};
        QApplication::sendEvent(&later, &activate);
        QVERIFY(!running.quit.pending());
    }

    void cancelClosesTheInstaller() {
        FormFixture f;
        TForm1& form = f.open();
        QTest::mouseClick(form.ui.Button1, Qt::LeftButton);
        QVERIFY(f.quit.pending());
    }

    // The game starts through --play, as the menu entry starts it; the installer gives way once
    // that has started.
    void startsTheGameThroughPlayAndQuits() {
        FormFixture f;
        f.setInstalledFolder("C:\\Nimbrell");
        TForm1& form = f.open();
        QTest::mouseClick(form.ui.Button5, Qt::LeftButton);
        const QList<QStringList> expected{{QCoreApplication::applicationFilePath(), "--play"}};
        // Comparing the whole list also proves that exactly one program was started.
        QCOMPARE(f.starter.calls, expected);
        QVERIFY(f.launcher.calls.isEmpty());
        QVERIFY(f.quit.pending());
        QVERIFY(f.errors.shown.isEmpty());
    }

    void failedPlayStartIsReportedAndStays() {
        FormFixture f;
        f.setInstalledFolder("C:\\Nimbrell");
        f.starter.failure = "無法啟動程式 /usr/games/orvek-setup";
        TForm1& form = f.open();
        QTest::mouseClick(form.ui.Button5, Qt::LeftButton);
        QCOMPARE(f.errors.shown, QStringList{"無法啟動程式 /usr/games/orvek-setup"});
        QVERIFY(!f.quit.pending());
    }

    void badRecordIsShownWithTheApplicationTitle() {
        FormFixture f;
        f.registry.setNonString("Software/Nimbrell/Vok/RootDir");
        MessageBoxCatcher catcher;
        // The box comes up inside open() and holds it there until closed, so the catcher has to be
        // armed before.
        catcher.arm();
        TForm1& form = f.open();
        QCOMPARE(catcher.caption, QString("Orvek Windows 95安裝程式"));
        QCOMPARE(catcher.text, QString("Invalid data type for 'RootDir'."));
        // A record that cannot be read leaves the form with the buttons for no install.
        QVERIFY(form.ui.Button2->isVisible());
        QVERIFY(!form.ui.Button5->isVisible());
    }

    void errorBoxClosesAtOnceWhileQuitting() {
        FlagQuitRequest quit;
        MessageErrorBox box(quit);
        MessageBoxCatcher catcher;
        catcher.arm();
        box.show("shown while running");
        QCOMPARE(catcher.caption, QString("Error"));
        QCOMPARE(catcher.text, QString("shown while running"));
        // The box was made with this quit object and looks at it when show() is called, so a
        // request posted later still counts.
        quit.post();
        box.show("never waits"); // would block here if the box were shown
    }
};

QTEST_MAIN(TestWelcomeScreen)
#include "test_welcome_screen.moc"
