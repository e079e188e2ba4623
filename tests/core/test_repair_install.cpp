#include "install/log/verify_install.h"
#include "install/medium_overlap.h"
#include "install/repair_install.h"
#include "support/file_contents.h"
#include "support/install_medium.h"
#include "support/logged_install.h"
#include "support/recording_install_view.h"
#include "support/test_support.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// A repair against an install made the installer's way (LoggedInstall): what the medium gave is
// copied again and logged, what it did not give is named, and nothing is written through a link.
class TestRepairInstall : public QObject {
    Q_OBJECT

    struct Fixture {
        LoggedInstall home;
        RecordingInstallView view;
        RecordingErrorBox errors;
        QString game() const { return home.path("games/Nimbrell"); }
        RepairResult repair() { return repairFrom(home.m_dir.path() + "/medium/"); }
        RepairResult repairFrom(const QString& mediumDir) {
            return Repair_Install(home.logPath(), mediumDir, view, errors, {});
        }
        bool allMatch() const {
            return Verify_Install(home.logPath(), [](qsizetype, qsizetype) {}).allMatch();
        }
    };

private slots:
    void copiesAgainWhatTheMediumGave_data() {
        QTest::addColumn<QString>("damage"); // a shell-free description of what is done
        QTest::addColumn<int>("repaired");
        QTest::newRow("a core file deleted") << "delete VOK.EXE" << 1;
        QTest::newRow("a core file changed") << "change VOK.EXE" << 1;
        QTest::newRow("a music file deleted") << "delete Musics/001.MID" << 1;
        QTest::newRow("the music folder deleted") << "delete Musics" << 86;
    }
    void copiesAgainWhatTheMediumGave() {
        QFETCH(QString, damage);
        QFETCH(int, repaired);
        Fixture f;
        QVERIFY(f.home.ready());
        const QString installed = f.home.install(f.game());
        QVERIFY2(installed.isEmpty(), qPrintable(installed));
        const QString path = f.game() + "/" + damage.section(' ', 1);
        if (damage.startsWith("change")) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::Append));
            QVERIFY(file.write("changed") == 7);
        } else if (QFileInfo(path).isDir()) {
            QVERIFY(QDir(path).removeRecursively());
        } else {
            QVERIFY(QFile::remove(path));
        }
        QVERIFY(!f.allMatch());

        const RepairResult result = f.repair();

        QCOMPARE(result.status, RepairResult::Status::Repaired);
        QCOMPARE(result.repaired.size(), repaired);
        QCOMPARE(result.notRepairable, QStringList());
        QCOMPARE(f.errors.shown, QStringList());
        QVERIFY(f.allMatch());
    }

    // Run from inside the install folder, the working folder is taken for the medium: each
    // changed file would be "repaired" from itself and its changed hash logged. Refused, with
    // nothing copied and the log as it was.
    void refusesAMediumOverlappingTheInstallFolder_data() {
        QTest::addColumn<QString>("medium"); // relative to the install folder's parent
        QTest::newRow("the install folder") << "Nimbrell/";
        QTest::newRow("the install folder through a link") << "cd/";
        QTest::newRow("its music folder") << "Nimbrell/Musics/";
        QTest::newRow("a folder holding it") << "";
    }
    void refusesAMediumOverlappingTheInstallFolder() {
        QFETCH(QString, medium);
        Fixture f;
        QVERIFY(f.home.ready());
        QVERIFY(f.home.install(f.game()).isEmpty());
        QVERIFY(QFile::link(f.game(), f.home.path("games/cd")));
        QVERIFY(writeText(f.game() + "/VOK.EXE", "changed by the user"));
        const QByteArray log = contentsOf(f.home.logPath());
        const QString mediumDir = f.home.path("games/") + medium;

        const RepairResult result = f.repairFrom(mediumDir);

        QCOMPARE(result.status, RepairResult::Status::Unusable);
        QCOMPARE(result.error, MediumOverlapMessages::repair(mediumDir, f.game()));
        QCOMPARE(result.repaired, QStringList());
        QCOMPARE(contentsOf(f.game() + "/VOK.EXE"), QByteArray("changed by the user"));
        QCOMPARE(contentsOf(f.home.logPath()), log);
        QVERIFY(!f.allMatch());
    }

    // A killed repair leaves its copy in progress; the next repair clears it, in the install
    // folder and in its music folder, as an install clears what a killed install left.
    void clearsWhatAKilledRunLeft() {
        Fixture f;
        QVERIFY(f.home.ready());
        QVERIFY(f.home.install(f.game()).isEmpty());
        const QString stale = QString("/.VOK.EXE.%1-0123abcd.orvek-tmp").arg(endedProcessId());
        QVERIFY(writeText(f.game() + stale, "half a copy"));
        QVERIFY(writeText(f.game() + "/Musics" + stale, "half a copy"));

        const RepairResult result = f.repair();

        QCOMPARE(result.status, RepairResult::Status::Repaired);
        QVERIFY(!QFile::exists(f.game() + stale));
        QVERIFY(!QFile::exists(f.game() + "/Musics" + stale));
        QVERIFY(f.allMatch());
    }

    void namesWhatTheMediumDidNotGive() {
        Fixture f;
        QVERIFY(f.home.ready());
        QVERIFY(f.home.install(f.game()).isEmpty());
        const QStringList entries =
            QDir(f.home.path("data/applications")).entryList({"*.desktop"}, QDir::Files);
        QCOMPARE(entries.size(), 1);
        const QString menuEntry = f.home.path("data/applications/") + entries.first();
        QVERIFY(QFile::remove(f.game() + "/Vok.ini"));
        QVERIFY(QFile::remove(menuEntry));

        const RepairResult result = f.repair();

        QCOMPARE(result.status, RepairResult::Status::Repaired);
        QCOMPARE(result.repaired, QStringList());
        QCOMPARE(QSet<QString>(result.notRepairable.begin(), result.notRepairable.end()),
                 (QSet<QString>{f.game() + "/Vok.ini", menuEntry}));
    }

    // A link standing where the install made its music folder leads somewhere that is not the
    // install's: nothing is written there.
    void nothingIsWrittenThroughALink() {
        Fixture f;
        QVERIFY(f.home.ready());
        QVERIFY(f.home.install(f.game()).isEmpty());
        const QString outside = f.home.path("outside");
        QVERIFY(QDir().mkpath(outside));
        QVERIFY(QDir(f.game() + "/Musics").removeRecursively());
        QVERIFY(QFile::link(outside, f.game() + "/Musics"));

        const RepairResult result = f.repair();

        QCOMPARE(result.repaired, QStringList());
        QCOMPARE(result.notRepairable.size(), 86);
        QCOMPARE(QDir(outside).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList());
    }

    // What the install went on without (the medium could not give it) is named by the check
    // apart from what changed since, and a good copy of the medium installs it: the log then
    // names it as installed and no longer as missing.
    void installsWhatTheInstallWentOnWithout() {
        Fixture f;
        QVERIFY(f.home.ready());
        for (const QString& file : QStringList{"VOK.EXE", "Musics/087.MID"})
            QVERIFY(QFile::rename(f.home.medium() + "/" + file,
                                  f.home.path(QFileInfo(file).fileName())));
        QVERIFY2(f.home.install(f.game()).isEmpty(), qPrintable(f.home.skippedBoxes.join('\n')));
        QCOMPARE(f.home.skippedBoxes,
                 (QStringList{"unable to install fileVOK.EXE", "unable to install file087.MID"}));
        QVERIFY(QFile::remove(f.game() + "/ABC.MKF")); // and one lost since
        const VerifyResult before = Verify_Install(f.home.logPath(), [](qsizetype, qsizetype) {});
        QCOMPARE(before.findings.size(), 1);
        QCOMPARE(before.findings.first().path, f.game() + "/ABC.MKF");
        QCOMPARE(before.notInstalled.size(), 2);
        QCOMPARE(before.notInstalled.first().path, f.game() + "/VOK.EXE");
        QCOMPARE(before.notInstalled.first().reason, "unable to install fileVOK.EXE");
        QCOMPARE(before.notInstalled.last().path, f.game() + "/Musics/087.MID");
        QVERIFY(!before.allMatch());

        // The same medium still lacks them: skipped again, the other file repaired all the same.
        RepairResult result = f.repair();
        QCOMPARE(result.status, RepairResult::Status::Failed);
        QCOMPARE(result.repaired, QStringList{f.game() + "/ABC.MKF"});
        QCOMPARE(f.errors.shown,
                 (QStringList{"unable to install fileVOK.EXE", "unable to install file087.MID"}));
        QCOMPARE(Read_Install_Log(f.home.logPath()).log.missing.size(), 2);

        for (const QString& file : QStringList{"VOK.EXE", "Musics/087.MID"})
            QVERIFY(QFile::rename(f.home.path(QFileInfo(file).fileName()),
                                  f.home.medium() + "/" + file));
        f.errors.shown.clear();
        result = f.repair();
        QCOMPARE(result.status, RepairResult::Status::Repaired);
        QCOMPARE(result.repaired,
                 (QStringList{f.game() + "/VOK.EXE", f.game() + "/Musics/087.MID"}));
        QCOMPARE(f.errors.shown, QStringList());
        QVERIFY(f.allMatch());
        QCOMPARE(filesNotMatching(f.home.medium(), f.game(), manifestLists(), false),
                 QStringList());
        const InstallLog log = Read_Install_Log(f.home.logPath()).log;
        QCOMPARE(log.missing.size(), 0);
        QStringList logged;
        for (const InstallLog::File& file : log.files)
            logged << file.path;
        QVERIFY(logged.contains("VOK.EXE") && logged.contains("Musics/087.MID"));
    }

    void nothingInstalledIsSaid() {
        Fixture f;
        QCOMPARE(f.repair().status, RepairResult::Status::NothingInstalled);
    }
};

QTEST_GUILESS_MAIN(TestRepairInstall)
#include "test_repair_install.moc"
