#include "form_fixture.h"

#include "install/install_run.h"
#include "install/log/install_log.h"

#include <QDir>
#include <QWindow>
#include <QtTest>
#include <cerrno>
#include <functional>

namespace {
QString recorded(const FormFixture& f, const QString& path) {
    return f.registry.values.value(path).first;
}

// The options screen over a medium that holds every listed file, with the folder typed in.
TForm1& openOptionsScreen(FormFixture& f, const QString& medium, const QString& folder) {
    makeMediumFromForm(medium, f.create());
    QDir::setCurrent(medium);
    TForm1& form = f.open(800, 600);
    form.Button2Click();
    form.ui.Edit1->setText(folder);
    return form;
}

// Acts once, when the file-name label first changes its size while the files are being copied:
// the moment a user sees the run going and goes on clicking.
struct DuringTheCopy : QObject {
    TForm1& form;
    std::function<void()> act;
    bool acted = false;
    DuringTheCopy(TForm1& watched, std::function<void()> action)
        : form(watched), act(std::move(action)) {
        form.ui.Label4->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize && !acted && form.ui.Gauge1->isVisible()) {
            acted = true;
            act();
        }
        return false;
    }
};

enum class Given { ConfirmClickedAgain, CancelClickedTwice, CloseButton };

// Queues what the window system would deliver for the user's action, at the spots of the
// options screen's controls (the keyboard screen's lie over them once the run is done).
void give(TForm1& form, Given given) {
    QWindow* window = form.windowHandle();
    const auto spotOf = [&](QWidget* control) {
        return QPointF(control->mapTo(&form, control->rect().center()));
    };
    const auto mouse = [&](QEvent::Type type, QPointF spot) {
        const Qt::MouseButtons held =
            type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QCoreApplication::postEvent(
            window, new QMouseEvent(type, spot, spot, Qt::LeftButton, held, Qt::NoModifier));
    };
    switch (given) {
    case Given::ConfirmClickedAgain:
        mouse(QEvent::MouseButtonPress, spotOf(form.ui.Button4));
        mouse(QEvent::MouseButtonRelease, spotOf(form.ui.Button4));
        break;
    case Given::CancelClickedTwice:
        for (int click = 0; click < 2; ++click) {
            mouse(QEvent::MouseButtonPress, spotOf(form.ui.Button3));
            mouse(QEvent::MouseButtonRelease, spotOf(form.ui.Button3));
        }
        break;
    case Given::CloseButton:
        QCoreApplication::postEvent(window, new QCloseEvent());
        break;
    }
}
} // namespace

class TestInstallFlow : public QObject {
    Q_OBJECT
    QString m_startDir = QDir::currentPath();

private slots:
    void cleanup() { QDir::setCurrent(m_startDir); }

    void completedRunIsRecordedAndOpensTheKeyboardScreen() {
        QTemporaryDir medium, target;
        FormFixture f;
        makeMediumFromForm(medium.path(), f.create());
        QDir::setCurrent(medium.path());
        TForm1& form = f.open(800, 600);
        QTest::mouseClick(form.ui.Button2, Qt::LeftButton);
        form.ui.Edit1->setText(target.path() + "/Nimbrell");
        form.ui.RadioButton2->setChecked(true);
        QTest::mouseClick(form.ui.Button4, Qt::LeftButton);

        QVERIFY2(f.errors.shown.isEmpty(), qPrintable(f.errors.shown.join('\n')));
        QCOMPARE(form.state.InstallDone, 1);
        QCOMPARE(form.state.TargetDir, target.path() + "/Nimbrell");
        QCOMPARE(recorded(f, "Software/Nimbrell/Vok/RootDir"), target.path() + "/Nimbrell");
        QCOMPARE(recorded(f, "Software/Microsoft/Windows/CurrentVersion/Uninstall/Vok/"
                             "UninstallString"),
                 medium.path() + "/Uninstall.EXE");
        QCOMPARE(form.ui.Gauge1->maximum(), qint64(113));
        QCOMPARE(form.ui.Gauge1->percent(), 100);
        QVERIFY(!form.ui.Panel2->isVisible() && !form.ui.Panel2->isEnabled());
        QVERIFY(form.ui.Panel3->isVisible() && form.ui.Panel3->isEnabled());
        QVERIFY(!form.ui.Button4->isEnabled());
        QVERIFY(QFile::exists(target.path() + "/Nimbrell/6.AVI"));
        QVERIFY(QFile::exists(target.path() + "/Nimbrell/Musics/087.MID"));

        // Save in install mode hands over to the DirectX screen and adds the menu item.
        QTest::mouseClick(form.ui.Button8, Qt::LeftButton);
        QVERIFY(form.ui.Panel4->isVisible());
        QCOMPARE(f.shortcuts.macros.size(), 2);
        QVERIFY(QFile::exists(target.path() + "/Nimbrell/Vok.ini"));
    }

    // A file the medium cannot give is skipped: the install is recorded and goes on to the
    // keyboard screen and the menu, after one box, over the finished options screen, that
    // counts what is missing and names the repair.
    void missingFileIsRecordedAndTheInstallGoesOn() {
        QTemporaryDir medium, target;
        FormFixture f;
        makeMediumFromForm(medium.path(), f.create(), "WORD.DAT");
        QDir::setCurrent(medium.path());
        TForm1& form = f.open();
        form.Button2Click();
        form.ui.Edit1->setText(target.path());
        QStringList screensAtEachBox;
        f.errors.onShown = [&](const QString&) {
            screensAtEachBox << QString("options %1, keyboard %2")
                                    .arg(form.ui.Panel2->isVisible())
                                    .arg(form.ui.Panel3->isVisible());
        };
        QTest::mouseClick(form.ui.Button4, Qt::LeftButton);

        QCOMPARE(f.errors.shown, (QStringList{"unable to install fileWORD.DAT",
                                              InstallRunMessages::filesMissing(1)}));
        QCOMPARE(screensAtEachBox, (QStringList{"options 1, keyboard 0", "options 1, keyboard 0"}));
        QCOMPARE(form.state.InstallDone, 1);
        QCOMPARE(recorded(f, "Software/Nimbrell/Vok/RootDir"), target.path());
        QCOMPARE(form.ui.Gauge1->percent(), 100);
        QVERIFY(!form.ui.Panel2->isVisible() && !form.ui.Button4->isEnabled());
        QVERIFY(form.ui.Panel3->isVisible() && form.ui.Panel3->isEnabled());
        QVERIFY(QFile::exists(target.path() + "/Musics/001.MID"));
        QVERIFY(!QFile::exists(target.path() + "/WORD.DAT"));
        const InstallLogRead read = Read_Install_Log(f.installLog);
        QCOMPARE(read.status, InstallLogRead::Status::Found);
        QCOMPARE(read.log.missing.size(), 1);
        QCOMPARE(read.log.missing.first().path, "WORD.DAT");
        QCOMPARE(read.log.missing.first().reason, "unable to install fileWORD.DAT");

        QTest::mouseClick(form.ui.Button8, Qt::LeftButton);
        QVERIFY(form.ui.Panel4->isVisible());
        QCOMPARE(f.shortcuts.macros.size(), 2);
        QVERIFY(QFile::exists(target.path() + "/Vok.ini"));
        QCOMPARE(f.errors.shown.size(), 2);
    }

    // A failure of the install folder still records nothing, and the same button tries again.
    void failedRunRecordsNothingAndCanBeRetried() {
        QTemporaryDir medium, target;
        FormFixture f;
        makeMediumFromForm(medium.path(), f.create());
        QDir::setCurrent(medium.path());
        TForm1& form = f.open();
        form.Button2Click();
        form.ui.Edit1->setText(target.path());
        QVERIFY(writePatternFile(target.path() + "/Musics", 10)); // where the music folder goes
        QTest::mouseClick(form.ui.Button4, Qt::LeftButton);

        QCOMPARE(
            f.errors.shown,
            (QStringList{InstallRunMessages::folderNotMade(target.path() + "\\Musics", ENOTDIR),
                         InstallRunMessages::filesFailed(86)}));
        QVERIFY(f.registry.values.isEmpty());
        QVERIFY(!QFile::exists(f.installLog));
        QCOMPARE(form.state.InstallDone, 0);
        QVERIFY(form.ui.Panel2->isVisible() && form.ui.Button4->isEnabled());
        QVERIFY(!form.ui.Panel3->isVisible());

        QVERIFY(QFile::remove(target.path() + "/Musics"));
        f.errors.shown.clear();
        QTest::mouseClick(form.ui.Button4, Qt::LeftButton);
        QVERIFY2(f.errors.shown.isEmpty(), qPrintable(f.errors.shown.join('\n')));
        QCOMPARE(form.state.InstallDone, 1);
        QVERIFY(QFile::exists(target.path() + "/Musics/001.MID"));
        QCOMPARE(recorded(f, "Software/Nimbrell/Vok/RootDir"), target.path());
    }

    // The log and the record stand or fall together: a record that cannot be written takes
    // the copy and its log back, and the confirm button is there for another try.
    void unwritableRecordTakesTheCopyBack() {
        QTemporaryDir medium, target;
        FormFixture f;
        makeMediumFromForm(medium.path(), f.create());
        QDir::setCurrent(medium.path());
        f.registry.failWrites = true;
        TForm1& form = f.open();
        form.Button2Click();
        const QString folder = target.path() + "/game";
        form.ui.Edit1->setText(folder);
        QTest::mouseClick(form.ui.Button4, Qt::LeftButton);
        QCOMPARE(f.errors.shown.size(), 1);
        QVERIFY2(f.errors.shown.first().startsWith(
                     "無法寫入安裝記錄：Failed to set data for 'RootDir'。\n已移除這次複製的 "),
                 qPrintable(f.errors.shown.first()));
        QVERIFY(!QFileInfo::exists(folder));
        QVERIFY(!QFileInfo::exists(f.installLog));
        QCOMPARE(form.state.InstallDone, 0);
        QVERIFY(form.ui.Panel2->isVisible() && form.ui.Button4->isEnabled());
        QVERIFY(!form.ui.Panel3->isVisible());

        f.registry.failWrites = false;
        f.errors.shown.clear();
        QTest::mouseClick(form.ui.Button4, Qt::LeftButton);
        QVERIFY2(f.errors.shown.isEmpty(), qPrintable(f.errors.shown.join('\n')));
        QCOMPARE(recorded(f, "Software/Nimbrell/Vok/RootDir"), folder);
        QVERIFY(QFile::exists(folder + "/Musics/001.MID"));
    }

    // A record bound to fail is told before the copy: nothing is copied.
    void aRecordThatCannotBeWrittenCopiesNothing() {
        QTemporaryDir medium, target;
        FormFixture f;
        makeMediumFromForm(medium.path(), f.create());
        QDir::setCurrent(medium.path());
        f.registry.obstacle = "no drive leads there";
        TForm1& form = f.open();
        form.Button2Click();
        form.ui.Edit1->setText(target.path() + "/game");
        QTest::mouseClick(form.ui.Button4, Qt::LeftButton);
        QCOMPARE(f.errors.shown,
                 QStringList{"no drive leads there\n安裝沒有開始，沒有複製任何檔案。"});
        QVERIFY(!QFileInfo::exists(target.path() + "/game"));
        QVERIFY(!QFileInfo::exists(f.installLog));
        QVERIFY(form.ui.Panel2->isVisible() && form.ui.Button4->isEnabled());
    }

    // Clicks given during a slow copy used to land on the keyboard screen, whose buttons lie
    // where the options screen's were: "存  檔" saved the default keys unseen.
    void inputGivenDuringTheCopyIsDropped_data() {
        QTest::addColumn<Given>("given");
        QTest::newRow("confirm clicked again") << Given::ConfirmClickedAgain;
        QTest::newRow("close button of the window") << Given::CloseButton;
    }
    void inputGivenDuringTheCopyIsDropped() {
        QFETCH(Given, given);
        QTemporaryDir medium, target;
        FormFixture f;
        TForm1& form = openOptionsScreen(f, medium.path(), target.path());
        const DuringTheCopy user(form, [&] { give(form, given); });
        QTest::mouseClick(form.ui.Button4, Qt::LeftButton);
        QVERIFY(user.acted);
        QCoreApplication::processEvents();
        QVERIFY2(f.errors.shown.isEmpty(), qPrintable(f.errors.shown.join('\n')));
        QCOMPARE(form.state.InstallDone, 1);
        QVERIFY(form.isVisible());
        QCOMPARE(f.quit.posts, 0);
        QVERIFY(form.ui.Panel3->isVisible() && form.ui.Panel3->isEnabled());
        QVERIFY(!form.ui.Panel4->isVisible());
        QVERIFY(!QFile::exists(target.path() + "/Vok.ini"));
        QVERIFY(f.shortcuts.macros.isEmpty());
    }

    // "放    棄" during the copy stops it at the next chunk as a signal would: no box, the
    // unfinished copy gone, nothing logged or recorded; then the window closes as the button
    // closes it when no copy runs. A second click changes nothing.
    void cancelGivenDuringTheCopyStopsItAndCloses() {
        QTemporaryDir medium, target;
        FormFixture f;
        TForm1& form = openOptionsScreen(f, medium.path(), target.path() + "/Nimbrell");
        const DuringTheCopy user(form, [&] { give(form, Given::CancelClickedTwice); });
        QTest::mouseClick(form.ui.Button4, Qt::LeftButton);
        QVERIFY(user.acted);
        QCoreApplication::processEvents();
        QVERIFY2(f.errors.shown.isEmpty(), qPrintable(f.errors.shown.join('\n')));
        QCOMPARE(form.state.InstallDone, 0);
        QVERIFY(!form.isVisible());
        QVERIFY(f.registry.values.isEmpty());
        QVERIFY(!QFileInfo::exists(f.installLog));
        QVERIFY(!QFile::exists(target.path() + "/Nimbrell/6.AVI"));
        const QStringList left =
            QDir(target.path() + "/Nimbrell").entryList(QDir::Files | QDir::Hidden);
        for (const QString& name : left)
            QVERIFY2(!name.endsWith(".orvek-tmp"), qPrintable(name));
        QVERIFY(f.shortcuts.macros.isEmpty());
    }

    // A desktop that pings its windows offers to force a silent one to quit: the window goes
    // on handling what is not user input (here a posted event) while the files are copied.
    void windowKeepsAnsweringDuringTheCopy() {
        QTemporaryDir medium, target;
        FormFixture f;
        TForm1& form = openOptionsScreen(f, medium.path(), target.path());
        struct Answer : QObject {
            TForm1& form;
            bool duringTheCopy = false;
            explicit Answer(TForm1& watched) : form(watched) {}
            bool event(QEvent* event) override {
                if (event->type() == QEvent::User)
                    duringTheCopy = form.ui.Panel2->isVisible() && form.state.InstallDone == 0;
                return QObject::event(event);
            }
        } answer(form);
        const DuringTheCopy ping(
            form, [&] { QCoreApplication::postEvent(&answer, new QEvent(QEvent::User)); });
        QTest::mouseClick(form.ui.Button4, Qt::LeftButton);
        QVERIFY(ping.acted);
        QVERIFY(answer.duringTheCopy);
        QCOMPARE(form.state.InstallDone, 1);
    }

    void refusedFolderChangesNothing_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("empty") << "";
        QTest::newRow("relative") << "Games\\Vok";
        QTest::newRow("double quote") << "C:\\My \"Games\"";
        QTest::newRow("unmapped drive") << "Q:\\Games";
    }
    void refusedFolderChangesNothing() {
        QFETCH(QString, folder);
        FormFixture f;
        TForm1& form = f.open();
        form.Button2Click();
        form.ui.Edit1->setText(folder);
        QTest::mouseClick(form.ui.Button4, Qt::LeftButton);
        QCOMPARE(f.errors.shown.size(), 1);
        QVERIFY(form.ui.Button4->isEnabled());
        QVERIFY(!form.ui.Gauge1->isVisible());
        QVERIFY(form.state.SourceRoot.isEmpty());
    }
};

QTEST_MAIN(TestInstallFlow)
#include "test_install_flow.moc"
