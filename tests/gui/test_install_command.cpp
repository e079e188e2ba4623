/*
 * Runs the command line's install on top of the window's test fixture and checks the status it
 * returns and what it leaves on disk, in the registry, in the menu and in the log. Each install
 * test builds its own Fixture, sets up its case there and installs once; the first then opens the
 * window over the same registry to see the result from that side. The text tests need no fixture:
 * they install one locale's translator, ask for a line or sentence and look for parts of it. That
 * translator applies to the whole program, so it must be in place before the text is made.
 */
#include "form_fixture.h"

#include "app/cli/command_line_translator.h"
#include "app/cli/console_progress.h"
#include "app/cli/console_text.h"
#include "app/cli/install_command.h"
#include "install/install_run.h"
#include "install/log/install_log.h"
#include "support/install_medium.h"
#include "system/install_record.h"

#include <QtTest>

// `--install` through the window's own services: what it installs is what the window then
// shows as installed, and each refusal leaves everything as it was. Its lines, in both of the
// command line's languages: a progress line that fits a narrow terminal, and counts said as
// each language says them.
class TestInstallCommand : public QObject {
    Q_OBJECT

    struct Fixture : FormFixture {
        QTemporaryDir target;
        QTemporaryDir emptyWorkingDir;
        // The prefix belongs to the base fixture, which is built before this member, so its path
        // already exists here.
        DriveMap drives{winePrefix.path()};
        Fixture() {
            QVERIFY(writeMedium(mountedMedium(), manifestLists(), smallFileSize));
            // The empty working folder holds no game, which leaves the mount table to supply the
            // medium unless a test sets an argument.
            media.workingDir = emptyWorkingDir.path();
        }
        QString game() const { return target.path() + "/game"; }
        // Gives back the command's status: 0 for a whole install, 23 when files were missing, 1
        // when it was refused or taken back. With the default empty key list no key file is
        // written.
        int install(const QList<int>& keys = {}) {
            const InstallCommandServices services{processes, registry, shortcuts, volume,
                                                  drives,    media,    installLog};
            return Run_Install_Command(services, {false, game(), keys});
        }
    };

    // The command line's translation of a locale, built into the program, installed while it
    // lives.
    struct Language {
        QTranslator translator;
        explicit Language(const char* locale) {
            QVERIFY(translator.load(CommandLineTranslator::fileFor(QLocale(locale))));
            QVERIFY(QCoreApplication::installTranslator(&translator));
        }
        // Qt asks the translator installed last first, so one left behind would still answer in a
        // later row whose own translation lacks a text.
        ~Language() { QCoreApplication::removeTranslator(&translator); }
    };

private slots:
    void installedByTheCommandTheWindowShowsInstalled() {
        Fixture f;
        QCOMPARE(f.install({7, 1, 3, 5}), 0);

        // The helper lists the files that do not match, so an empty list is the pass.
        QCOMPARE(filesNotMatching(f.mountedMedium(), f.game(), manifestLists(), false),
                 QStringList());
        QCOMPARE(Read_Root_Dir(f.registry), f.game());
        QCOMPARE(f.shortcuts.macros.size(), 2); // the group and the item
        QFile keys(f.game() + "/Vok.ini");
        QVERIFY(keys.open(QIODevice::ReadOnly));
        // Four keys chosen give a file of exactly four bytes; a line end or any other extra byte
        // would fail the comparison.
        QCOMPARE(keys.readAll(), QByteArray("\x48\x50\x4b\x4d"));
        QVERIFY(QFileInfo::exists(f.installLog));

        TForm1& form = f.open();
        // Button2 leads to the options screen for a new install, so it must be gone once the
        // record is found.
        QVERIFY(form.ui.Button2->isHidden());
        for (QPushButton* button : {form.ui.Button5, form.ui.Button6, form.ui.Button11})
            QVERIFY2(button->isVisible() && button->isEnabled(), qPrintable(button->objectName()));
    }

    // Files the medium cannot give are skipped as in the window: the install is recorded and
    // made whole (menu, keys), the log names them, and the status says files are missing.
    void missingFilesGiveAStatusOfTheirOwn() {
        Fixture f;
        // The files go after the fixture has written the medium, so the manifest lists still name
        // them and the install has to notice that they are absent.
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
        // The reason joins its text and the bare file name without a space or folder; the folder
        // is found only in the path field.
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
            // Both folders hold a game and both are mounted, so neither is the obvious source and
            // the command must refuse instead of picking one.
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
        // The row with an earlier install must find its old record untouched; the others must find
        // none.
        QCOMPARE(Read_Root_Dir(f.registry), situation == "installed" ? "C:\\Nimbrell" : "");
    }

    // A record that fails after the copy takes the copy and its log back: no log tells of an
    // install that nothing records, and neither menu nor key file is made.
    void aFailedRecordTakesTheCopyBack() {
        Fixture f;
        // Unlike an obstacle, which is reported before the copy starts, this lets the run reach
        // the write itself and fail there.
        f.registry.failWrites = true;

        QCOMPARE(f.install({7, 1, 3, 5}), 1);

        QVERIFY(!QFileInfo::exists(f.game()));
        QVERIFY(!QFileInfo::exists(f.installLog));
        QCOMPARE(f.shortcuts.macros.size(), 0);
        QCOMPARE(Read_Root_Dir(f.registry), QString());
    }

    // The percentage and the time left stay longest; the file name goes first, then the speed,
    // then the amounts.
    void progressLineFitsTheTerminal_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<int>("columns");
        QTest::addColumn<QStringList>("shown");
        // Parts that must be absent from the line, not to be confused with the " left" that closes
        // the time.
        QTest::addColumn<QStringList>("left");

        const QStringList all{" 42%", "VOK.EXE", "16.8 of 40.0 MiB", "MiB/s", " left"};
        QTest::newRow("no limit") << QByteArray("en_US") << 0 << all << QStringList();
        // The limit is one column less than the terminal's width, here and in the narrower rows.
        QTest::newRow("80 columns") << QByteArray("en_US") << 79 << all << QStringList();
        QTest::newRow("40 columns: no file name")
            << QByteArray("en_US") << 39 << QStringList{" 42%", "16.8 of 40.0 MiB", " left"}
            << QStringList{"VOK.EXE", "MiB/s"};
        // A missing "of" shows that the amounts were dropped too.
        QTest::newRow("20 columns: the percentage and the time left")
            << QByteArray("en_US") << 19 << QStringList{" 42%", " left"}
            << QStringList{"VOK.EXE", "MiB/s", "of"};
        QTest::newRow("40 columns in Chinese")
            << QByteArray("zh_TW") << 39 << QStringList{" 42%", "16.8 / 40.0 MiB", "剩 0:"}
            << QStringList{"VOK.EXE"};
    }
    void progressLineFitsTheTerminal() {
        QFETCH(QByteArray, locale);
        QFETCH(int, columns);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, left);
        const Language language(locale.constData());
        constexpr qint64 MiB = 1024 * 1024;

        // The numbers agree with each other: 16.8 of 40 MiB is 42%. At 16.8 MiB in 25 seconds the
        // other 23.2 MiB need about 35 seconds, hence the "0:" that the Chinese row expects.
        const QString line =
            Install_Progress_Line(42, "VOK.EXE", qint64(16.8 * MiB), 40 * MiB, 25000, columns);

        // Zero stands for no limit, so there is no width to hold the line to.
        if (columns > 0)
            QVERIFY2(Text_Columns(line) <= columns, qPrintable(line));
        for (const QString& part : shown)
            QVERIFY2(line.contains(part), qPrintable(line + " lacks " + part));
        for (const QString& part : left)
            QVERIFY2(!line.contains(part), qPrintable(line + " has " + part));
    }

    void countsSaidInEachLanguage_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<qint64>("files");
        QTest::addColumn<qint64>("missing");
        QTest::addColumn<QString>("start");
        QTest::addColumn<QString>("end");

        QTest::newRow("1 file") << QByteArray("C") << qint64(1) << qint64(0)
                                << "1 file, 1.0 MiB copied in"
                                << "MiB/s)";
        // This row and the next mix one and two both ways round, because each count in the line
        // needs its own plural.
        QTest::newRow("2 files, 1 missing")
            << QByteArray("en_US") << qint64(2) << qint64(1) << "2 files, 1.0 MiB copied in"
            << ", 1 file missing";
        QTest::newRow("1 file, 2 missing")
            << QByteArray("C") << qint64(1) << qint64(2) << "1 file, "
            << ", 2 files missing";
        QTest::newRow("Chinese") << QByteArray("zh_TW") << qint64(1) << qint64(2)
                                 << "已複製 1 個檔案，1.0 MiB"
                                 << "，缺少 2 個檔案";
        // The locale of China gets the same traditional characters as Taiwan's. With nothing
        // missing, the line ends at the speed's bracket, here the full-width one.
        QTest::newRow("Chinese of China")
            << QByteArray("zh_CN") << qint64(3) << qint64(0) << "已複製 3 個檔案"
            << "MiB/s）";
    }
    void countsSaidInEachLanguage() {
        QFETCH(QByteArray, locale);
        QFETCH(qint64, files);
        QFETCH(qint64, missing);
        QFETCH(QString, start);
        QFETCH(QString, end);
        const Language language(locale.constData());

        const QString line = Install_Total_Line(files, 1024 * 1024, 2000, missing);

        QVERIFY2(line.startsWith(start), qPrintable(line));
        QVERIFY2(line.endsWith(end), qPrintable(line));
    }

    // The install run's sentences are the window's Chinese; the command line says them in the
    // locale's language, counts in English plurals.
    void missingFilesSaidInEachLanguage_data() {
        QTest::addColumn<QByteArray>("locale");
        QTest::addColumn<qint64>("missing");
        QTest::addColumn<QString>("start");

        QTest::newRow("1 file") << QByteArray("C") << qint64(1)
                                << "1 file could not be read from the disc and was not installed";
        // The verb changes with the count as well as the noun: "was" becomes "were".
        QTest::newRow("2 files") << QByteArray("en_US") << qint64(2)
                                 << "2 files could not be read from the disc and were not "
                                    "installed";
        QTest::newRow("Chinese") << QByteArray("zh_TW") << qint64(2)
                                 << "有 2 個檔案無法從光碟讀取，沒有安裝";
    }
    void missingFilesSaidInEachLanguage() {
        QFETCH(QByteArray, locale);
        QFETCH(qint64, missing);
        QFETCH(QString, start);
        const Language language(locale.constData());

        const QString sentence = InstallRunMessages::filesMissing(missing);

        // Only the start is compared, so the rest of the sentence can be reworded without touching
        // these rows.
        QVERIFY2(sentence.startsWith(start), qPrintable(sentence));
    }
};

// The window test needs a QApplication, which this main creates when the test is built with Qt
// Widgets.
QTEST_MAIN(TestInstallCommand)
#include "test_install_command.moc"
