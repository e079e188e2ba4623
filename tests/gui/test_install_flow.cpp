#include "form_fixture.h"

#include <QDir>
#include <QtTest>

namespace {
QString recorded(const FormFixture& f, const QString& path) {
    return f.registry.values.value(path).first;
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

    void failedRunRecordsNothingAndCanBeRetried() {
        QTemporaryDir medium, target;
        FormFixture f;
        makeMediumFromForm(medium.path(), f.create(), "WORD.DAT");
        QDir::setCurrent(medium.path());
        TForm1& form = f.open();
        form.Button2Click();
        form.ui.Edit1->setText(target.path());
        QTest::mouseClick(form.ui.Button4, Qt::LeftButton);

        QCOMPARE(f.errors.shown.first(), QString("unable to install fileWORD.DAT"));
        QCOMPARE(f.errors.shown.size(), 2); // and the summary
        QVERIFY(f.registry.values.isEmpty());
        QCOMPARE(form.state.InstallDone, 0);
        QVERIFY(form.ui.Panel2->isVisible() && form.ui.Button4->isEnabled());
        QVERIFY(!form.ui.Panel3->isVisible());

        QVERIFY(writePatternFile(medium.path() + "/WORD.DAT", 10));
        f.errors.shown.clear();
        QTest::mouseClick(form.ui.Button4, Qt::LeftButton);
        QVERIFY2(f.errors.shown.isEmpty(), qPrintable(f.errors.shown.join('\n')));
        QCOMPARE(form.state.InstallDone, 1);
        QVERIFY(QFile::exists(target.path() + "/Musics/001.MID"));
        QCOMPARE(recorded(f, "Software/Nimbrell/Vok/RootDir"), target.path());
    }

    void unwritableRecordEndsTheRunOnTheOptionsScreen() {
        QTemporaryDir medium, target;
        FormFixture f;
        makeMediumFromForm(medium.path(), f.create());
        QDir::setCurrent(medium.path());
        f.registry.failWrites = true;
        TForm1& form = f.open();
        form.Button2Click();
        form.ui.Edit1->setText(target.path());
        MessageBoxCatcher catcher;
        catcher.arm();
        QTest::mouseClick(form.ui.Button4, Qt::LeftButton);
        QCOMPARE(catcher.caption, QString("Orvek Windows 95安裝程式"));
        QCOMPARE(catcher.text, QString("Failed to set data for 'RootDir'."));
        QCOMPARE(form.state.InstallDone, 1);
        QVERIFY(form.ui.Panel2->isVisible() && !form.ui.Button4->isEnabled());
        QVERIFY(!form.ui.Panel3->isVisible());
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
