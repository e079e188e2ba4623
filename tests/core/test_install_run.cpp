#include "install/folder_text.h"
#include "install/install_run.h"
#include "support/file_contents.h"
#include "support/fixed_volume.h"
#include "support/install_medium.h"
#include "support/recording_install_view.h"
#include "support/test_support.h"
#include "support/tmpfs_mount.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString TypicalShort = "你的硬碟空間不夠，請移除一些程式或安裝至其它硬碟";
const QString FullShort = "你的硬碟空間不夠，請試試一般安裝！";

QString filesFailed(int count) {
    return QString("有 %1 個檔案無法安裝，安裝沒有完成。請騰出磁碟空間或檢查光碟後，"
                   "再按「確定」重新安裝。")
        .arg(count);
}

QString folderFailed(const QString& folderText) {
    return QString("無法建立目錄「%1」，請檢查目錄名稱或安裝至其它目錄。").arg(folderText);
}

// A Wine prefix whose C: is <root>/prefix/drive_c, a medium at <root>/medium started from as
// the working directory, and recording doubles for everything the run shows. As root it all
// lives on its own tmpfs, so the flush at the end of a run does not wait for the shared disk.
struct RunFixture {
    RunFixture() : drives(root.path() + "/prefix") {
        QDir(root.path()).mkpath("prefix/dosdevices");
        QDir(root.path()).mkpath("prefix/drive_c");
        QFile::link("../drive_c", root.path() + "/prefix/dosdevices/c:");
        state.SourceDir = medium() + "/";
    }
    QString medium() const { return root.path() + "/medium"; }
    QString driveC() const { return root.path() + "/prefix/drive_c"; }
    bool writeSmallMedium(bool lowerCase = false) {
        return writeMedium(medium(), lists, smallFileSize, lowerCase);
    }
    InstallOutcome run(bool full, const QString& folderText = "C:\\Nimbrell") {
        const InstallRequest request{folderText, full, lists.core, lists.video, lists.music};
        return Run_Install(state, request, view, errors, volume, drives);
    }

    QTemporaryDir root;
    TmpfsMount ownFileSystem{root.path(), "size=256m"};
    InstallLists lists = manifestLists();
    SharedState state;
    RecordingInstallView view;
    RecordingErrorBox errors;
    FixedVolume volume{1000};
    DriveMap drives;
};

// For every file copied, the overall gauge's position when its name was shown.
QList<qint64> positionsAtEachFile(const QStringList& log) {
    QList<qint64> positions;
    qint64 overall = -1;
    for (const QString& line : log) {
        if (line.startsWith("overall ") && !line.startsWith("overall max"))
            overall = line.mid(8).toLongLong();
        else if (line.startsWith("name "))
            positions << overall;
    }
    return positions;
}

} // namespace

class TestInstallRun : public QObject {
    Q_OBJECT
private slots:
    void refusesBadFolderBeforeAnything_data() {
        QTest::addColumn<QString>("folderText");
        QTest::newRow("empty") << "";
        QTest::newRow("relative") << "Games";
        QTest::newRow("unmapped drive") << "Q:\\Nimbrell";
        QTest::newRow("quote") << "C:\\Vok\"x";
    }
    void refusesBadFolderBeforeAnything() {
        QFETCH(QString, folderText);
        RunFixture f;
        QCOMPARE(f.run(false, folderText), InstallOutcome::NotStarted);
        QCOMPARE(f.errors.shown, QStringList{Folder_Text_Error(folderText, f.drives)});
        QCOMPARE(f.view.log, QStringList());
        QCOMPARE(f.volume.asked, QStringList());
        QCOMPARE(f.state.SourceRoot, QString());
        QCOMPARE(f.state.TargetDir, QString());
    }

    // Equal to the threshold passes; the typical size needs 40 MiB although its caption says
    // 50MB. Space is measured for the mapped folder.
    void checksFreeSpace_data() {
        QTest::addColumn<bool>("full");
        QTest::addColumn<std::optional<qint64>>("freeMiB");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("typical 39") << false << std::optional<qint64>(39) << TypicalShort;
        QTest::newRow("typical 40") << false << std::optional<qint64>(40) << QString();
        QTest::newRow("full 229") << true << std::optional<qint64>(229) << FullShort;
        QTest::newRow("full 230") << true << std::optional<qint64>(230) << QString();
        QTest::newRow("full with typical room") << true << std::optional<qint64>(100) << FullShort;
        QTest::newRow("unmeasurable")
            << false << std::optional<qint64>()
            << QString("無法取得「C:"
                       "\\Nimbrell」所在磁碟的可用空間，請檢查目錄名稱或安裝至其它磁碟機。");
    }
    void checksFreeSpace() {
        QFETCH(bool, full);
        QFETCH(std::optional<qint64>, freeMiB);
        QFETCH(QString, refusal);
        RunFixture f;
        f.volume = FixedVolume(freeMiB);
        QVERIFY(f.writeSmallMedium());
        const InstallOutcome outcome = f.run(full);
        QCOMPARE(f.volume.asked, QStringList{*f.drives.toHost("C:\\Nimbrell")});
        if (refusal.isEmpty()) {
            QCOMPARE(outcome, InstallOutcome::Copied);
            QCOMPARE(f.errors.shown, QStringList());
            return;
        }
        QCOMPARE(outcome, InstallOutcome::NotStarted);
        QCOMPARE(f.errors.shown, QStringList{refusal});
        QCOMPARE(f.view.log, QStringList());
        QCOMPARE(f.state.SourceRoot, QString());
        QVERIFY(!QFileInfo::exists(f.driveC() + "/Nimbrell"));
    }

    // The core phase shows the number of the file being copied, the video and music phases
    // the number already done; the end shows the maximum.
    void overallGaugePhaseByPhase_data() {
        QTest::addColumn<bool>("full");
        QTest::addColumn<qint64>("maximum");
        QTest::addColumn<qint64>("musicStart");
        QTest::newRow("typical") << false << qint64(107) << qint64(21);
        QTest::newRow("full") << true << qint64(113) << qint64(27);
    }
    void overallGaugePhaseByPhase() {
        QFETCH(bool, full);
        QFETCH(qint64, maximum);
        QFETCH(qint64, musicStart);
        RunFixture f;
        QVERIFY(f.writeSmallMedium());
        QCOMPARE(f.run(full), InstallOutcome::Copied);

        QList<qint64> expected;
        for (qint64 k = 1; k <= 21; ++k)
            expected << k;
        for (qint64 k = 21; full && k < 27; ++k)
            expected << k;
        for (qint64 k = musicStart; k < maximum; ++k)
            expected << k;
        QCOMPARE(f.view.overallMaximum, maximum);
        QCOMPARE(positionsAtEachFile(f.view.log), expected);
        QCOMPARE(f.view.overallPositions.last(), maximum);
        QCOMPARE(f.view.fileNames.size(), qsizetype(maximum));
        QCOMPARE(f.view.fileNames.at(21), full ? "1.AVI" : "001.MID");
        QCOMPARE(f.view.log.last(), "repaint");
    }

    void wholeInstallIsByteIdentical_data() {
        QTest::addColumn<bool>("full");
        QTest::addColumn<bool>("lowerCase");
        QTest::addColumn<QString>("startDir"); // "-" drops the separator after the medium
        QTest::newRow("typical") << false << false << "";
        QTest::newRow("full") << true << false << "";
        QTest::newRow("lower-case medium") << true << true << "";
        QTest::newRow("start dir without separator") << false << false << "-";
    }
    void wholeInstallIsByteIdentical() {
        QFETCH(bool, full);
        QFETCH(bool, lowerCase);
        QFETCH(QString, startDir);
        RunFixture f;
        QVERIFY(f.writeSmallMedium(lowerCase));
        if (startDir == "-")
            f.state.SourceDir = f.medium();

        QCOMPARE(f.run(full), InstallOutcome::Copied);

        QCOMPARE(f.errors.shown, QStringList());
        const QString target = f.driveC() + "/Nimbrell";
        QCOMPARE(filesNotMatching(f.medium(), target, f.lists, full), QStringList());
        QCOMPARE(leftoverTemporaries(target), QStringList());
        QCOMPARE(QDir(target).entryList(QDir::Files).size(), 21 + (full ? 6 : 0));
        QCOMPARE(QDir(target + "/Musics").entryList(QDir::Files).size(), 86);
        QVERIFY(f.view.gaugesShown);
        QCOMPARE(f.view.confirmStates, QList<bool>{false});
        QCOMPARE(f.state.SourceRoot, f.medium() + "/");
        QCOMPARE(f.state.SourceDir, f.medium() + "/Musics/");
        QCOMPARE(f.state.TargetDir, "C:\\Nimbrell\\Musics");
    }

    // One error box per failing file, one summary, nothing recorded as done; the retry reads
    // the same places and succeeds once the medium is sound.
    void failingMediumFileFailsTheRun_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("box");
        QTest::newRow("missing") << "missing"
                                 << "unable to install fileVOK.EXE";
        QTest::newRow("folder") << "folder"
                                << "unable to install fileVOK.EXE";
        QTest::newRow("read error") << "read error"
                                    << "copy error VOK.EXE";
    }
    void failingMediumFileFailsTheRun() {
        QFETCH(QString, damage);
        QFETCH(QString, box);
        RunFixture f;
        QVERIFY(f.writeSmallMedium());
        const QString vok = f.medium() + "/VOK.EXE";
        QVERIFY(QFile::remove(vok));
        if (damage == "folder")
            QVERIFY(QDir().mkdir(vok));
        if (damage == "read error") // reading its start fails with EIO
            QVERIFY(QFile::link("/proc/self/mem", vok));

        QCOMPARE(f.run(false), InstallOutcome::FilesFailed);

        QCOMPARE(f.errors.shown, (QStringList{box, filesFailed(1)}));
        QCOMPARE(f.view.confirmStates, (QList<bool>{false, true}));
        QCOMPARE(f.view.overallPositions.last(), 107);
        QCOMPARE(f.state.SourceDir, f.medium() + "/");
        QCOMPARE(f.state.TargetDir, "C:\\Nimbrell");
        const QString target = f.driveC() + "/Nimbrell";
        QCOMPARE(filesNotMatching(f.medium(), target, f.lists, false), QStringList{"VOK.EXE"});
        QVERIFY(!QFileInfo::exists(target + "/VOK.EXE"));
        QCOMPARE(leftoverTemporaries(target), QStringList());

        QFile::remove(vok);
        QDir().rmdir(vok);
        QVERIFY(writePatternFile(vok, 5000));
        f.errors.shown.clear();
        QCOMPARE(f.run(false), InstallOutcome::Copied);
        QCOMPARE(f.errors.shown, QStringList());
        QCOMPARE(filesNotMatching(f.medium(), target, f.lists, false), QStringList());
    }

    void reinstallReplacesListedFilesOnly() {
        RunFixture f;
        QVERIFY(f.writeSmallMedium());
        const QString target = f.driveC() + "/Nimbrell";
        QVERIFY(QDir().mkpath(target + "/Musics"));
        QVERIFY(writeText(target + "/ABC.MKF", "old"));
        QVERIFY(writeText(target + "/Musics/001.MID", "old"));
        QVERIFY(writeText(target + "/SAVE.DAT", "player's save"));
        QVERIFY(writeText(target + "/Musics/029.MID", "not listed"));

        QCOMPARE(f.run(false), InstallOutcome::Copied);

        QCOMPARE(filesNotMatching(f.medium(), target, f.lists, false), QStringList());
        QCOMPARE(contentsOf(target + "/SAVE.DAT"), QByteArray("player's save"));
        QCOMPARE(contentsOf(target + "/Musics/029.MID"), QByteArray("not listed"));
    }

    void createsMissingParents() {
        RunFixture f;
        QVERIFY(f.writeSmallMedium());
        QCOMPARE(f.run(false, "C:\\Games\\Orvek\\Nimbrell"), InstallOutcome::Copied);
        QCOMPARE(filesNotMatching(f.medium(), f.driveC() + "/Games/Orvek/Nimbrell", f.lists, false),
                 QStringList());
    }

    void folderThatCannotBeCreatedStopsBeforeCopying() {
        RunFixture f;
        QVERIFY(f.writeSmallMedium());
        QVERIFY(writeText(f.driveC() + "/Games", "a file where a folder should be"));
        QCOMPARE(f.run(false, "C:\\Games\\Nimbrell"), InstallOutcome::NotStarted);
        QCOMPARE(f.errors.shown, QStringList{folderFailed("C:\\Games\\Nimbrell")});
        QCOMPARE(f.view.log, (QStringList{"confirm 0", "confirm 1"}));
    }

    void musicFolderThatCannotBeCreatedFailsItsFiles() {
        RunFixture f;
        QVERIFY(f.writeSmallMedium());
        const QString target = f.driveC() + "/Nimbrell";
        QVERIFY(QDir().mkpath(target));
        QVERIFY(writeText(target + "/Musics", "a file where a folder should be"));
        QCOMPARE(f.run(false), InstallOutcome::FilesFailed);
        QCOMPARE(f.errors.shown,
                 (QStringList{folderFailed("C:\\Nimbrell\\Musics"), filesFailed(86)}));
        QCOMPARE(f.view.fileNames.size(), 21);
        QCOMPARE(f.view.overallPositions.last(), 107);
        QCOMPARE(f.view.confirmStates.last(), true);
    }

    // A real 5 MiB file system for a 20 MiB medium: every failing file is reported, nothing
    // partial stays under a final name, and with room made the same button press installs.
    void fullDiskThenRetry() {
        RunFixture f;
        QVERIFY(writeMedium(f.medium(), f.lists, [](int) { return 200 * 1024; }));
        const QString disk = f.driveC() + "/disk";
        QVERIFY(QDir().mkpath(disk));
        TmpfsMount tmpfs(disk, "size=5m");
        if (!tmpfs.mounted())
            QSKIP("mounting a tmpfs needs root");
        const QString target = disk + "/Nimbrell";

        QCOMPARE(f.run(false, "C:\\disk\\Nimbrell"), InstallOutcome::FilesFailed);

        const QStringList failed = filesNotMatching(f.medium(), target, f.lists, false);
        QVERIFY(failed.size() > 50);
        QCOMPARE(f.errors.shown.size(), failed.size() + 1);
        QCOMPARE(f.errors.shown.last(), filesFailed(failed.size()));
        for (const QString& name : failed) {
            QVERIFY(!QFileInfo::exists(target + "/" + name));
            QVERIFY(f.errors.shown.contains("copy error " + QFileInfo(name).fileName()));
        }
        QCOMPARE(leftoverTemporaries(target), QStringList());
        QCOMPARE(f.view.confirmStates.last(), true);

        QVERIFY(tmpfs.remount("size=50m"));
        f.errors.shown.clear();
        QCOMPARE(f.run(false, "C:\\disk\\Nimbrell"), InstallOutcome::Copied);
        QCOMPARE(f.errors.shown, QStringList());
        QCOMPARE(filesNotMatching(f.medium(), target, f.lists, false), QStringList());
        QCOMPARE(leftoverTemporaries(target), QStringList());
    }

    void readOnlyTargetKeepsThePreviousInstall() {
        RunFixture f;
        QVERIFY(f.writeSmallMedium());
        const QString target = f.driveC() + "/Nimbrell";
        QVERIFY(QDir().mkpath(target));
        TmpfsMount tmpfs(target, "size=5m");
        if (!tmpfs.mounted())
            QSKIP("mounting a tmpfs needs root");
        QVERIFY(QDir().mkpath(target + "/Musics"));
        QVERIFY(writeText(target + "/ABC.MKF", "installed before"));
        QVERIFY(tmpfs.remount("ro"));

        QCOMPARE(f.run(false), InstallOutcome::FilesFailed);

        QCOMPARE(f.errors.shown.size(), 107 + 1);
        QCOMPARE(f.errors.shown.first(), "copy error ABC.MKF");
        QCOMPARE(f.errors.shown.last(), filesFailed(107));
        QCOMPARE(contentsOf(target + "/ABC.MKF"), QByteArray("installed before"));
    }
};

QTEST_GUILESS_MAIN(TestInstallRun)
#include "test_install_run.moc"
