#include "form_fixture.h"

#include "app/cli/install_command.h"
#include "install/log/install_log.h"
#include "support/install_medium.h"
#include "system/install_record.h"

#include <QtTest>

// `--install` through the window's own services: what it installs is what the window then
// shows as installed, and each refusal leaves everything as it was.
class TestInstallCommand : public QObject {
    Q_OBJECT

    struct Fixture : FormFixture {
        QTemporaryDir target;
        QTemporaryDir emptyWorkingDir;
        DriveMap drives{winePrefix.path()};
        Fixture() {
            QVERIFY(writeMedium(mountedMedium(), manifestLists(), smallFileSize));
            media.workingDir = emptyWorkingDir.path();
        }
        QString game() const { return target.path() + "/game"; }
        int install(const QList<int>& keys = {}) {
            const InstallCommandServices services{processes, registry, shortcuts, volume,
                                                  drives,    media,    installLog};
            return Run_Install_Command(services, {false, game(), keys});
        }
    };

private slots:
    void installedByTheCommandTheWindowShowsInstalled() {
        Fixture f;
        QCOMPARE(f.install({7, 1, 3, 5}), 0);

        QCOMPARE(filesNotMatching(f.mountedMedium(), f.game(), manifestLists(), false),
                 QStringList());
        QCOMPARE(Read_Root_Dir(f.registry), f.game());
        QCOMPARE(f.shortcuts.macros.size(), 2); // the group and the item
        QFile keys(f.game() + "/Vok.ini");
        QVERIFY(keys.open(QIODevice::ReadOnly));
        QCOMPARE(keys.readAll(), QByteArray("\x48\x50\x4b\x4d"));
        QVERIFY(QFileInfo::exists(f.installLog));

        TForm1& form = f.open();
        QVERIFY(form.ui.Button2->isHidden());
        for (QPushButton* button : {form.ui.Button5, form.ui.Button6, form.ui.Button11})
            QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(button->objectName()));
    }

    // Files the medium cannot give are skipped as in the window: the install is recorded and
    // made whole (menu, keys), the log names them, and the status says files are missing.
    void missingFilesGiveAStatusOfTheirOwn() {
        Fixture f;
        for (const QString& file : QStringList{"WORD.DAT", "Musics/001.MID"})
            QVERIFY(QFile::remove(f.mountedMedium() + "/" + file));

        QCOMPARE(f.install({7, 1, 3, 5}), 23);

        QCOMPARE(filesNotMatching(f.mountedMedium(), f.game(), manifestLists(), false),
                 (QStringList{"WORD.DAT", "Musics/001.MID"}));
        QCOMPARE(Read_Root_Dir(f.registry), f.game());
        QCOMPARE(f.shortcuts.macros.size(), 2);
        QVERIFY(QFileInfo::exists(f.game() + "/Vok.ini"));
        const InstallLogRead read = Read_Install_Log(f.installLog);
        QCOMPARE(read.status, InstallLogRead::Status::Found);
        QCOMPARE(read.log.missing.size(), 2);
        QCOMPARE(read.log.missing.last().path, "Musics/001.MID");
        QCOMPARE(read.log.missing.last().reason, "unable to install file001.MID");
    }

    void withoutKeysNoKeyFile() {
        Fixture f;
        QCOMPARE(f.install(), 0);
        QVERIFY(!QFileInfo::exists(f.game() + "/Vok.ini"));
    }

    void refusalsCopyNothing_data() {
        QTest::addColumn<QString>("situation");
        QTest::newRow("the game runs") << "running";
        QTest::newRow("installed already") << "installed";
        QTest::newRow("no medium") << "none";
        QTest::newRow("two media") << "two";
        QTest::newRow("an argument without the game") << "argument";
        QTest::newRow("a record that cannot be written") << "unrecordable";
    }
    void refusalsCopyNothing() {
        QFETCH(QString, situation);
        Fixture f;
        if (situation == "running")
            f.processes.paths = {"/home/me/.wine/drive_c/Nimbrell/VOK.EXE"};
        else if (situation == "installed")
            f.setInstalledFolder("C:\\Nimbrell");
        else if (situation == "none")
            f.media.mountTable.clear();
        else if (situation == "two") {
            const QString second = f.mounts.path() + "/cdrom1";
            QVERIFY(makeGameFolder(second));
            QVERIFY(writeMountTable(f.media.mountTable, {f.mountedMedium(), second}));
        } else if (situation == "unrecordable")
            f.registry.obstacle = "no drive leads there";
        else
            f.media.argument = f.emptyWorkingDir.path();

        QCOMPARE(f.install(), 1);

        QVERIFY(!QFileInfo::exists(f.game()));
        QVERIFY(!QFileInfo::exists(f.installLog));
        QCOMPARE(f.shortcuts.macros.size(), 0);
        QCOMPARE(Read_Root_Dir(f.registry), situation == "installed" ? "C:\\Nimbrell" : "");
    }

    // A record that fails after the copy takes the copy and its log back: no log tells of an
    // install that nothing records, and neither menu nor key file is made.
    void aFailedRecordTakesTheCopyBack() {
        Fixture f;
        f.registry.failWrites = true;

        QCOMPARE(f.install({7, 1, 3, 5}), 1);

        QVERIFY(!QFileInfo::exists(f.game()));
        QVERIFY(!QFileInfo::exists(f.installLog));
        QCOMPARE(f.shortcuts.macros.size(), 0);
        QCOMPARE(Read_Root_Dir(f.registry), QString());
    }
};

QTEST_MAIN(TestInstallCommand)
#include "test_install_command.moc"
