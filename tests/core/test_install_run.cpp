#include "install/folder_text.h"
#include "install/install_run.h"
#include "install/log/install_log.h"
#include "install/medium_overlap.h"
#include "platform/linux/statvfs_volume.h"
#include "support/file_contents.h"
#include "support/fiu_control.h"
#include "support/fixed_volume.h"
#include "support/install_medium.h"
#include "support/install_run_fixture.h"
#include "support/test_support.h"

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <functional>
#include <optional>
#include <unistd.h>
#include <utility>

namespace {

// Rows for a folder that refuses new files: the install folder itself, or only its music
// folder, which the summary names on its own.
void unwritableFolderRows() {
    QTest::addColumn<QString>("folder");    // below the install folder
    QTest::addColumn<QString>("shown");     // the folder the summary names
    QTest::addColumn<QString>("stoppedAt"); // the one file with a box
    QTest::addColumn<int>("copied");        // files installed before it
    const QString firstMusic = manifestLists().music.first();
    QTest::newRow("install folder") << ""
                                    << "C:\\Nimbrell"
                                    << "ABC.MKF" << 0;
    QTest::newRow("music folder") << "/Musics"
                                  << "C:\\Nimbrell\\Musics" << firstMusic << 21;
}

// Writes the medium and creates the row's folder; that folder, or "" when it failed.
QString writeMediumAndFolder(RunFixture& f) {
    QFETCH(QString, folder);
    return f.writeSmallMedium() && QDir().mkpath(f.target() + folder) ? f.target() + folder
                                                                      : QString();
}

// Runs the current row again in a child of this program as nobody; passes when it passed there.
void runRowAsNobody() {
    if (QStandardPaths::findExecutable("setpriv").isEmpty())
        QSKIP("setpriv (util-linux) is needed to run the row as nobody");
    const QString row =
        QString("%1(%2)").arg(QTest::currentTestFunction(), QTest::currentDataTag());
    QProcess child;
    child.setProcessChannelMode(QProcess::MergedChannels);
    child.start("setpriv",
                {"--reuid=nobody", "--regid=nogroup", "--clear-groups",
                 QCoreApplication::applicationFilePath(),
                 QString("%1:%2").arg(QTest::currentTestFunction(), QTest::currentDataTag())});
    QVERIFY(child.waitForFinished(120000));
    const QString out = QString::fromUtf8(child.readAll());
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(out));
    QVERIFY2(out.contains("PASS   : TestInstallRun::" + row), qPrintable(out));
}

// Runs a typical install into the row's folder, where stoppedAt was installed before and which
// refuses new files: one box for that file, one summary naming the folder as typed, the earlier
// copy kept, nothing recorded and the places as they were; once makeWritable has fixed it, the
// same press installs.
void expectStopAtUnwritableFolder(RunFixture& f, const std::function<bool()>& makeWritable) {
    QFETCH(QString, folder);
    QFETCH(QString, shown);
    QFETCH(QString, stoppedAt);
    QFETCH(int, copied);

    QCOMPARE(f.run(false), InstallOutcome::Stopped);

    QCOMPARE(f.errors.shown,
             (QStringList{"copy error " + stoppedAt,
                          InstallRunMessages::folderUnwritable(shown, 107 - copied)}));
    QCOMPARE(f.view.fileNames.size(), copied + 1);
    QCOMPARE(f.view.fileNames.last(), stoppedAt);
    QCOMPARE(contentsOf(f.target() + folder + "/" + stoppedAt), QByteArray("installed before"));
    QCOMPARE(leftoverTemporaries(f.target()), QStringList());
    QVERIFY(!QFileInfo::exists(f.logPath()));
    QCOMPARE(f.view.confirmStates.last(), true);
    QCOMPARE(f.state.SourceDir, f.medium() + "/");
    QCOMPARE(f.state.TargetDir, "C:\\Nimbrell");

    QVERIFY(makeWritable());
    f.errors.shown.clear();
    QCOMPARE(f.run(false), InstallOutcome::Copied);
    QCOMPARE(f.errors.shown, QStringList());
    QCOMPARE(filesNotMatching(f.medium(), f.target(), f.lists, false), QStringList());
    QVERIFY(QFileInfo::exists(f.logPath()));
}

// After a typical install that skipped `file` (as logged) with `box`: that box alone, the file
// neither installed nor left half-written, every other file installed, the run recordable and
// the log naming the file as missing with the box's sentence.
void expectSkipped(RunFixture& f, const QString& file, const QString& box) {
    QCOMPARE(f.errors.shown, QStringList{box});
    QCOMPARE(f.state.MissingFiles, QStringList{file});
    QCOMPARE(f.view.confirmStates, QList<bool>{false});
    QCOMPARE(f.view.overallPositions.last(), 107);
    QCOMPARE(f.state.SourceDir, f.medium() + "/Musics/");
    QCOMPARE(f.state.TargetDir, "C:\\Nimbrell");
    QCOMPARE(filesNotMatching(f.medium(), f.target(), f.lists, false), QStringList{file});
    QVERIFY(!QFileInfo::exists(f.target() + "/" + file));
    QCOMPARE(leftoverTemporaries(f.target()), QStringList());
    QCOMPARE(leftoverTemporaries(f.target() + "/Musics"), QStringList());
    const InstallLogRead read = Read_Install_Log(f.logPath());
    QCOMPARE(read.status, InstallLogRead::Status::Found);
    QCOMPARE(read.log.files.size(), 106);
    QCOMPARE(read.log.missing.size(), 1);
    QCOMPARE(read.log.missing.first().path, file);
    QCOMPARE(read.log.missing.first().reason, box);
}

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
    // Each sentence of the run, pinned once; the tests below name them.
    void messagesPinTheirText() {
        QCOMPARE(InstallRunMessages::typicalNeedsMoreSpace(),
                 "你的硬碟空間不夠，請移除一些程式或安裝至其它硬碟");
        QCOMPARE(InstallRunMessages::fullNeedsMoreSpace(), "你的硬碟空間不夠，請試試一般安裝！");
        QCOMPARE(InstallRunMessages::spaceUnknown("C:\\Nimbrell"),
                 "無法取得「C:\\Nimbrell」所在磁碟的可用空間，請檢查目錄名稱或安裝至其它磁碟機。");
        QCOMPARE(InstallRunMessages::folderNotMade("C:\\Games\\Nimbrell"),
                 "無法建立目錄「C:\\Games\\Nimbrell」，請檢查目錄名稱或安裝至其它目錄。");
        // The reason, where the user can act on it; any other failure keeps the plain sentence.
        const QList<QPair<int, QString>> reasons{
            {EROFS, "無法建立目錄「D:\\」：磁碟是唯讀的。請安裝至其它磁碟機。"},
            {EACCES, "無法建立目錄「D:\\」：沒有寫入權限。請檢查目錄的權限或安裝至其它目錄。"},
            {ENOSPC, "無法建立目錄「D:\\」：磁碟空間不夠。請騰出磁碟空間或安裝至其它磁碟機。"},
            {ENOTDIR, "無法建立目錄「D:\\」：路徑中有同名的檔案。請安裝至其它目錄。"},
            {EIO, "無法建立目錄「D:\\」，請檢查目錄名稱或安裝至其它目錄。"},
        };
        for (const auto& [error, sentence] : reasons)
            QCOMPARE(InstallRunMessages::folderNotMade("D:\\", error), sentence);
        QCOMPARE(InstallRunMessages::filesFailed(86),
                 "有 86 個檔案無法安裝，安裝沒有完成。請騰出磁碟空間或檢查光碟後，"
                 "再按「確     定」重新安裝。");
        QCOMPARE(InstallRunMessages::diskFull(106),
                 "磁碟空間不夠，還有 106 個檔案沒有安裝，安裝沒有完成。請騰出磁碟空間後，"
                 "再按「確     定」重新安裝。");
        QCOMPARE(InstallRunMessages::mediumGone(3),
                 "讀不到光碟，還有 3 個檔案沒有安裝，安裝沒有完成。請檢查光碟後，"
                 "再按「確     定」重新安裝。");
        QCOMPARE(InstallRunMessages::folderUnwritable("C:\\Nimbrell\\Musics", 86),
                 "無法寫入目錄「C:\\Nimbrell\\Musics」，還有 86 個檔案沒有安裝，安裝沒有完成。"
                 "請檢查目錄的寫入權限或安裝至其它目錄後，再按「確     定」重新安裝。");
        QCOMPARE(InstallRunMessages::logUnwritable("/var/lib/vok/install.log"),
                 "無法寫入安裝紀錄檔「/var/lib/vok/install.log」，安裝沒有完成。"
                 "請檢查磁碟後再試一次。");
        QCOMPARE(InstallRunMessages::notFlushed(),
                 "無法將安裝的檔案寫入磁碟，安裝沒有完成。請檢查磁碟後再試一次。");
        QCOMPARE(InstallRunMessages::filesMissing(2),
                 "有 2 個檔案無法從光碟讀取，沒有安裝，遊戲可能缺少這些檔案。請準備一份完好的"
                 "遊戲光碟（另一片光碟或光碟映像檔），執行 orvek-setup --repair 安裝這些檔案。");
    }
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

    // The medium and the install folder told apart by identity, through links, before anything
    // is made or measured: no file is copied onto itself, and no folder is made in the medium.
    void refusesAFolderOverlappingTheMedium_data() {
        QTest::addColumn<QString>("folderText");
        QTest::addColumn<QString>("mediumAt"); // relative to C:
        QTest::newRow("the medium's own folder") << "C:\\cd"
                                                 << "";
        QTest::newRow("a new folder inside the medium") << "C:\\cd\\Games\\Nimbrell"
                                                        << "";
        QTest::newRow("the medium inside the folder") << "C:\\Nimbrell"
                                                      << "Nimbrell/disc";
    }
    void refusesAFolderOverlappingTheMedium() {
        QFETCH(QString, folderText);
        QFETCH(QString, mediumAt);
        RunFixture f;
        if (!mediumAt.isEmpty())
            f.state.SourceDir = f.driveC() + "/" + mediumAt + "/";
        const QString medium = f.state.SourceDir.chopped(1);
        QVERIFY(writeMedium(medium, f.lists, smallFileSize, false));
        QVERIFY(QFile::link(medium, f.driveC() + "/cd"));
        const QMap<QString, QByteArray> before = treeOf(medium);

        QCOMPARE(f.run(false, folderText), InstallOutcome::NotStarted);

        QCOMPARE(f.errors.shown,
                 QStringList{MediumOverlapMessages::install(f.state.SourceDir, folderText)});
        QCOMPARE(f.view.log, QStringList());
        QCOMPARE(f.volume.asked, QStringList());
        QCOMPARE(treeOf(medium), before);
        QVERIFY(!QFile::exists(f.logPath()));
    }

    // Equal to the threshold passes; the typical size needs 40 MiB although its caption says
    // 50MB. Space is measured for the mapped folder.
    void checksFreeSpace_data() {
        QTest::addColumn<bool>("full");
        QTest::addColumn<std::optional<qint64>>("freeMiB");
        QTest::addColumn<QString>("refusal");
        QTest::newRow("typical 39")
            << false << std::optional<qint64>(39) << InstallRunMessages::typicalNeedsMoreSpace();
        QTest::newRow("typical 40") << false << std::optional<qint64>(40) << QString();
        QTest::newRow("full 229") << true << std::optional<qint64>(229)
                                  << InstallRunMessages::fullNeedsMoreSpace();
        QTest::newRow("full 230") << true << std::optional<qint64>(230) << QString();
        QTest::newRow("full with typical room")
            << true << std::optional<qint64>(100) << InstallRunMessages::fullNeedsMoreSpace();
        QTest::newRow("unmeasurable")
            << false << std::optional<qint64>() << InstallRunMessages::spaceUnknown("C:\\Nimbrell");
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
        QCOMPARE(f.state.TargetDir, "C:\\Nimbrell");
    }

    // A file the medium cannot give gets its box and is skipped; the run goes on, logs it as
    // missing with that box's sentence and ends as a run to record: no summary, the confirm
    // button left disabled, SourceDir in the music folder.
    void mediumFailureSkipsTheFile_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("file"); // as logged
        QTest::addColumn<QString>("box");
        QTest::newRow("core file missing") << "missing"
                                           << "VOK.EXE"
                                           << "unable to install fileVOK.EXE";
        QTest::newRow("core file is a folder") << "folder"
                                               << "VOK.EXE"
                                               << "unable to install fileVOK.EXE";
        QTest::newRow("music file missing") << "missing"
                                            << "Musics/001.MID"
                                            << "unable to install file001.MID";
        QTest::newRow("core file cut short while copied") << "cut short"
                                                          << "VOK.EXE"
                                                          << "copy error VOK.EXE";
        QTest::newRow("music file unreadable to the user") << "unreadable"
                                                           << "Musics/087.MID"
                                                           << "unable to install file087.MID";
    }
    void mediumFailureSkipsTheFile() {
        QFETCH(QString, damage);
        QFETCH(QString, file);
        // Root reads any file, so as root that row runs again as nobody.
        if (damage == "unreadable" && ::geteuid() == 0) {
            runRowAsNobody();
            return;
        }
        RunFixture f;
        QVERIFY(f.writeSmallMedium());
        const QString path = f.medium() + "/" + file;
        if (damage == "unreadable")
            QVERIFY(QFile::setPermissions(path, {}));
        else
            QVERIFY(QFile::remove(path));
        if (damage == "folder")
            QVERIFY(QDir().mkdir(path));
        if (damage == "cut short")
            QVERIFY(writePatternFile(path, 5000));
        bool cut = false; // once the file is open and measured, it loses its end
        f.view.onFileMaximum = [&](qint64) {
            if (damage == "cut short" && !cut && f.view.fileNames.last() == "VOK.EXE")
                cut = QFile::resize(path, 100);
        };

        QCOMPARE(f.run(false), InstallOutcome::PartlyCopied);

        QCOMPARE(cut, damage == "cut short");
        QFETCH(QString, box);
        expectSkipped(f, file, box);
    }

    // Run by tests/scripts/test_scratched_medium.sh under `fiu-run -x`: the reads of one file
    // fail with EIO, once (a scratch the drive reads past on the next try) or on every try.
    void injectedReadErrorSkipsTheFile_data() {
        QTest::addColumn<bool>("always");
        QTest::newRow("once: read again") << false;
        QTest::newRow("on every try: skipped") << true;
    }
    void injectedReadErrorSkipsTheFile() {
        QFETCH(bool, always);
        const Fiu fiu;
        if (!fiu.available())
            QSKIP("runs under fiu-run -x (tests/scripts/test_scratched_medium.sh)");
        RunFixture f;
        QVERIFY(f.writeSmallMedium());
        // From the open of MAP.MKF on the medium to the next file's name.
        const unsigned OneTime = 1; // FIU_ONETIME: only the next read fails
        bool failing = false;
        f.view.onFileMaximum = [&](qint64) {
            if (f.view.fileNames.last() == "MAP.MKF")
                failing = fiu.enable("posix/io/rw/read", 1, reinterpret_cast<void*>(qintptr(EIO)),
                                     always ? 0 : OneTime) == 0;
        };
        f.view.onFileName = [&](const QString&) {
            if (std::exchange(failing, false))
                fiu.disable("posix/io/rw/read");
        };

        QCOMPARE(f.run(false), always ? InstallOutcome::PartlyCopied : InstallOutcome::Copied);

        QVERIFY(f.view.fileNames.contains("MAP.MKF"));
        QVERIFY(!failing);
        if (always) {
            expectSkipped(f, "MAP.MKF", "copy error MAP.MKF");
        } else {
            QCOMPARE(f.errors.shown, QStringList());
            QCOMPARE(filesNotMatching(f.medium(), f.target(), f.lists, false), QStringList());
        }
    }

    // A medium that gives nothing at all is no install to record.
    void mediumThatGivesNothingFailsTheRun() {
        RunFixture f;
        QVERIFY(QDir().mkpath(f.medium() + "/Musics"));

        QCOMPARE(f.run(false), InstallOutcome::FilesFailed);

        QCOMPARE(f.errors.shown.size(), 108);
        QCOMPARE(f.errors.shown.first(), "unable to install fileABC.MKF");
        QCOMPARE(f.errors.shown.last(), InstallRunMessages::filesFailed(107));
        QVERIFY(!QFileInfo::exists(f.logPath()));
        QCOMPARE(f.state.MissingFiles, QStringList());
        QCOMPARE(f.state.SourceDir, f.medium() + "/");
        QCOMPARE(f.view.confirmStates.last(), true);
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
        QCOMPARE(f.errors.shown,
                 QStringList{InstallRunMessages::folderNotMade("C:\\Games\\Nimbrell", ENOTDIR)});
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
                 (QStringList{InstallRunMessages::folderNotMade("C:\\Nimbrell\\Musics", ENOTDIR),
                              InstallRunMessages::filesFailed(86)}));
        QCOMPARE(f.view.fileNames.size(), 21);
        QCOMPARE(f.view.overallPositions.last(), 107);
        QCOMPARE(f.view.confirmStates.last(), true);
    }

    // A real file system that fills during the run: the file that met the full disk gets its
    // box, then the run stops with one summary instead of a box for every later file; nothing
    // partial stays, and with room made the same button press installs.
    void fullDiskStopsTheRun_data() {
        QTest::addColumn<QString>("options");
        QTest::addColumn<qint64>("fileSize");
        QTest::addColumn<bool>("measured"); // the space check asks the real file system
        QTest::newRow("41 MiB passes the typical check")
            << "size=41m" << qint64(512 * 1024) << true;
        QTest::newRow("5 MiB for a 20 MiB medium") << "size=5m" << qint64(200 * 1024) << false;
        QTest::newRow("no inode for a new file")
            << "size=50m,nr_inodes=20" << qint64(1000) << false;
    }
    void fullDiskStopsTheRun() {
        QFETCH(QString, options);
        QFETCH(qint64, fileSize);
        QFETCH(bool, measured);
        RunFixture f;
        QVERIFY(writeMedium(f.medium(), f.lists, [fileSize](int) { return fileSize; }));
        const QString disk = f.driveC() + "/disk";
        QVERIFY(QDir().mkpath(disk));
        TmpfsMount tmpfs(disk, options);
        if (!tmpfs.mounted())
            QSKIP("mounting a tmpfs needs root");
        const QString target = disk + "/Nimbrell";
        const StatvfsVolume volume;

        QCOMPARE(f.run(false, "C:\\disk\\Nimbrell", measured ? &volume : nullptr),
                 InstallOutcome::Stopped);

        const QStringList failed = filesNotMatching(f.medium(), target, f.lists, false);
        QVERIFY(!failed.isEmpty());
        QCOMPARE(f.errors.shown, (QStringList{"copy error " + QFileInfo(failed.first()).fileName(),
                                              InstallRunMessages::diskFull(failed.size())}));
        QCOMPARE(f.view.fileNames.size(), 107 - failed.size() + 1);
        QVERIFY(f.view.overallPositions.last() < 107);
        QCOMPARE(leftoverTemporaries(target), QStringList());
        QCOMPARE(f.view.confirmStates.last(), true);
        QCOMPARE(f.state.SourceDir, f.medium() + "/");
        QCOMPARE(f.state.TargetDir, "C:\\disk\\Nimbrell");

        QVERIFY(tmpfs.remount("size=100m,nr_inodes=1000"));
        f.errors.shown.clear();
        QCOMPARE(f.run(false, "C:\\disk\\Nimbrell", measured ? &volume : nullptr),
                 InstallOutcome::Copied);
        QCOMPARE(f.errors.shown, QStringList());
        QCOMPARE(filesNotMatching(f.medium(), target, f.lists, false), QStringList());
        QCOMPARE(leftoverTemporaries(target), QStringList());
    }

    // Run by tests/scripts/test_copy_injected_faults.sh under `fiu-run -x`: every write fails
    // as on a full disk or an exhausted quota. The first file with data (BALL.MKF; ABC.MKF is
    // empty) gets its box, then the run stops.
    void injectedFullDiskStopsTheRun_data() {
        QTest::addColumn<int>("error");
        QTest::newRow("ENOSPC") << ENOSPC;
        QTest::newRow("EDQUOT") << EDQUOT;
    }
    void injectedFullDiskStopsTheRun() {
        QFETCH(int, error);
        const Fiu fiu;
        if (!fiu.available())
            QSKIP("runs under fiu-run -x (tests/scripts/test_copy_injected_faults.sh)");
        RunFixture f;
        QVERIFY(f.writeSmallMedium());
        QCOMPARE(fiu.enable("posix/io/rw/write", 1, reinterpret_cast<void*>(qintptr(error)), 0), 0);
        const InstallOutcome outcome = f.run(false);
        fiu.disable("posix/io/rw/write");

        QCOMPARE(outcome, InstallOutcome::Stopped);
        QCOMPARE(f.errors.shown,
                 (QStringList{"copy error BALL.MKF", InstallRunMessages::diskFull(106)}));
        QCOMPARE(f.view.fileNames, (QStringList{"ABC.MKF", "BALL.MKF"}));
        QCOMPARE(leftoverTemporaries(f.target()), QStringList());
        f.errors.shown.clear();
        QCOMPARE(f.run(false), InstallOutcome::Copied);
        QCOMPARE(f.errors.shown, QStringList());
    }

    // The disc taken out during the run: the file that could not be read gets its box, then
    // the run stops and asks to check the disc; with the disc back the same press installs.
    void mediumGoneStopsTheRun_data() {
        QTest::addColumn<QString>("how"); // "moved" or "unmounted"
        QTest::addColumn<QString>("at");  // the file whose copy finds the disc gone
        QTest::addColumn<int>("missing");
        QTest::newRow("moved away in the core phase") << "moved"
                                                      << "VOK.EXE" << 96;
        QTest::newRow("moved away in the music phase") << "moved"
                                                       << "050.MID" << 38;
        QTest::newRow("unmounted in the core phase") << "unmounted"
                                                     << "VOK.EXE" << 96;
    }
    void mediumGoneStopsTheRun() {
        QFETCH(QString, how);
        QFETCH(QString, at);
        QFETCH(int, missing);
        RunFixture f;
        std::optional<TmpfsMount> disc;
        if (how == "unmounted") {
            QVERIFY(QDir().mkpath(f.medium()));
            disc.emplace(f.medium(), "size=16m");
            if (!disc->mounted())
                QSKIP("mounting a tmpfs needs root");
        }
        QVERIFY(f.writeSmallMedium());
        const QString away = f.root.path() + "/away";
        f.view.onFileName = [&](const QString& name) {
            if (name != at)
                return;
            if (how == "moved")
                QDir().rename(f.medium(), away);
            else
                disc.reset();
        };

        QCOMPARE(f.run(false), InstallOutcome::Stopped);

        QCOMPARE(f.errors.shown, (QStringList{"unable to install file" + at,
                                              InstallRunMessages::mediumGone(missing)}));
        QCOMPARE(f.view.fileNames.last(), at);
        QCOMPARE(f.view.confirmStates.last(), true);
        QCOMPARE(f.state.SourceDir, f.medium() + "/");
        QCOMPARE(f.state.TargetDir, "C:\\Nimbrell");
        QCOMPARE(leftoverTemporaries(f.target()), QStringList());

        f.view.onFileName = nullptr;
        if (how == "moved")
            QVERIFY(QDir().rename(away, f.medium()));
        else
            QVERIFY(f.writeSmallMedium());
        f.errors.shown.clear();
        QCOMPARE(f.run(false), InstallOutcome::Copied);
        QCOMPARE(f.errors.shown, QStringList());
        QCOMPARE(filesNotMatching(f.medium(), f.target(), f.lists, false), QStringList());
    }

    // A signal stops the run after the chunk it came in: no box, the file being copied is not
    // installed and leaves no temporary copy, nothing is logged, and the same press later
    // installs everything.
    void interruptedRunStopsAfterTheChunk_data() {
        QTest::addColumn<QString>("at"); // the file whose first chunk is the last one copied
        QTest::newRow("in the core phase") << "VOK.EXE";
        QTest::newRow("in the music phase") << "050.MID";
    }
    void interruptedRunStopsAfterTheChunk() {
        QFETCH(QString, at);
        RunFixture f;
        QVERIFY(writeMedium(
            f.medium(), f.lists, [](int) { return qint64(100000); }, false));
        bool stop = false;
        f.interrupted = [&stop] { return stop; };
        f.view.onFilePosition = [&](qint64 position) {
            if (f.view.fileNames.last() == at && position > 0)
                stop = true;
        };

        QCOMPARE(f.run(false), InstallOutcome::Interrupted);

        QCOMPARE(f.errors.shown, QStringList());
        QCOMPARE(f.view.fileNames.last(), at);
        const QString folder = at.endsWith(".MID") ? f.target() + "/Musics" : f.target();
        QVERIFY(!QFileInfo::exists(folder + "/" + at));
        QVERIFY(QFileInfo::exists(f.target() + "/" + f.lists.core.first()));
        QCOMPARE(leftoverTemporaries(folder), QStringList());
        QVERIFY(!QFileInfo::exists(f.logPath()));
        QCOMPARE(f.state.SourceDir, f.medium() + "/");
        QCOMPARE(f.state.TargetDir, "C:\\Nimbrell");
        QCOMPARE(f.view.confirmStates.last(), true);

        stop = false;
        f.view.onFilePosition = nullptr;
        QCOMPARE(f.run(false), InstallOutcome::Copied);
        QCOMPARE(filesNotMatching(f.medium(), f.target(), f.lists, false), QStringList());
    }

    // The medium is outside input: a link that leads outside its top folder is refused like a
    // missing file, in the music phase too; links that stay on the medium are followed.
    void linksLeavingTheMediumAreRefused_data() {
        QTest::addColumn<QString>("link");    // the medium entry made a link
        QTest::addColumn<QString>("leadsTo"); // "@outside" is a folder beside the medium
        QTest::addColumn<QStringList>("refused");
        QStringList music;
        for (const QString& name : manifestLists().music)
            music << name;
        QTest::newRow("core file linked outside") << "VOK.EXE"
                                                  << "@outside/VOK.EXE" << QStringList{"VOK.EXE"};
        QTest::newRow("music file linked outside") << "Musics/001.MID"
                                                   << "@outside/001.MID" << QStringList{"001.MID"};
        QTest::newRow("music folder linked outside") << "Musics"
                                                     << "@outside" << music;
        QTest::newRow("core file linked inside") << "VOK.EXE"
                                                 << "Directx/VOK.EXE" << QStringList();
    }
    void linksLeavingTheMediumAreRefused() {
        QFETCH(QString, link);
        QFETCH(QString, leadsTo);
        QFETCH(QStringList, refused);
        RunFixture f;
        QVERIFY(f.writeSmallMedium());
        // The link leads to a copy of what it replaces, so only where it leads matters.
        const QString outside = f.root.path() + "/outside";
        const QString entry = f.medium() + "/" + link;
        const QString linkText = QString(leadsTo).replace("@outside", outside);
        const QString destination =
            QFileInfo(linkText).isAbsolute() ? linkText : QFileInfo(entry).path() + "/" + linkText;
        QVERIFY(QDir().mkpath(outside) && QDir().mkpath(f.medium() + "/Directx"));
        if (QFileInfo(entry).isDir()) {
            QVERIFY(QDir().rmdir(outside) && QDir().rename(entry, outside));
        } else {
            QVERIFY(QFile::rename(entry, destination));
        }
        QVERIFY(QFile::link(linkText, entry));

        QStringList boxes;
        for (const QString& name : refused)
            boxes << "unable to install file" + name;
        QCOMPARE(f.run(false),
                 refused.isEmpty() ? InstallOutcome::Copied : InstallOutcome::PartlyCopied);
        QCOMPARE(f.errors.shown, boxes);
        QStringList missing;
        for (const QString& name : filesNotMatching(f.medium(), f.target(), f.lists, false))
            missing << QFileInfo(name).fileName();
        QCOMPARE(missing, refused);
    }

    // A run that was killed leaves its copies in progress; the next run, with whatever lists
    // or size, leaves none of them, but never touches the copy of a run still going.
    void earlierRunsTemporariesAreCleared_data() {
        QTest::addColumn<QString>("leftover"); // below the install folder; "@ended": a dead pid
        QTest::addColumn<bool>("kept");
        QTest::newRow("video copy of a killed full run, typical rerun")
            << ".3.AVI.@ended-0123abcd.orvek-tmp" << false;
        QTest::newRow("older version's music copy") << "Musics/.001.MID.orvek-tmp" << false;
        // Process 1 always runs.
        QTest::newRow("copy of a running process") << ".3.AVI.1-0123abcd.orvek-tmp" << true;
    }
    void earlierRunsTemporariesAreCleared() {
        QFETCH(QString, leftover);
        QFETCH(bool, kept);
        RunFixture f;
        QVERIFY(f.writeSmallMedium());
        const QString path =
            f.target() + "/" + leftover.replace("@ended", QString::number(endedProcessId()));
        QVERIFY(QDir().mkpath(QFileInfo(path).path()));
        QVERIFY(writePatternFile(path, 100000));

        QCOMPARE(f.run(false), InstallOutcome::Copied);

        QCOMPARE(f.errors.shown, QStringList());
        QCOMPARE(leftoverTemporaries(f.target()), kept ? QStringList{path} : QStringList());
    }

    // A leftover that cannot be removed stops the run before it copies anything.
    void leftoverThatCannotBeRemovedStopsBeforeCopying() {
        RunFixture f;
        QVERIFY(f.writeSmallMedium());
        QVERIFY(QDir().mkpath(f.target()));
        TmpfsMount tmpfs(f.target(), "size=5m");
        if (!tmpfs.mounted())
            QSKIP("mounting a tmpfs needs root");
        const QString leftover = f.target() + "/.3.AVI.orvek-tmp";
        QVERIFY(writeText(leftover, "half a copy"));
        QVERIFY(tmpfs.remount("ro"));

        QCOMPARE(f.run(false), InstallOutcome::NotStarted);

        const QString shown = *f.drives.toHost("C:\\Nimbrell") + "/.3.AVI.orvek-tmp";
        QCOMPARE(
            f.errors.shown,
            QStringList{
                QString("無法刪除上次安裝留下的暫存檔「%1」，請檢查目錄後再試一次。").arg(shown)});
        QCOMPARE(f.view.log, (QStringList{"confirm 0", "confirm 1"}));
        QCOMPARE(contentsOf(leftover), QByteArray("half a copy"));
    }

    // A read-only file system refuses every file alike, so the run stops at the first.
    void readOnlyFolderStopsTheRun_data() { unwritableFolderRows(); }
    void readOnlyFolderStopsTheRun() {
        QFETCH(QString, stoppedAt);
        RunFixture f;
        const QString mountPoint = writeMediumAndFolder(f);
        QVERIFY(!mountPoint.isEmpty());
        TmpfsMount tmpfs(mountPoint, "size=5m");
        if (!tmpfs.mounted())
            QSKIP("mounting a tmpfs needs root");
        QVERIFY(writeText(mountPoint + "/" + stoppedAt, "installed before"));
        QVERIFY(tmpfs.remount("ro"));

        expectStopAtUnwritableFolder(f, [&] { return tmpfs.remount("size=5m"); });
    }

    // A folder without write permission refuses every file alike. Root writes there anyway, so
    // as root the row runs again in a child of this program as nobody (setpriv).
    void folderWithoutWritePermissionStopsTheRun_data() { unwritableFolderRows(); }
    void folderWithoutWritePermissionStopsTheRun() {
        if (::geteuid() == 0) {
            runRowAsNobody();
            return;
        }
        QFETCH(QString, stoppedAt);
        RunFixture f;
        const QString locked = writeMediumAndFolder(f);
        QVERIFY(!locked.isEmpty());
        QVERIFY(writeText(locked + "/" + stoppedAt, "installed before"));
        const QFile::Permissions readable = QFile::ReadOwner | QFile::ExeOwner | QFile::ReadGroup |
                                            QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
        QVERIFY(QFile::setPermissions(locked, readable));

        expectStopAtUnwritableFolder(
            f, [&] { return QFile::setPermissions(locked, readable | QFile::WriteOwner); });
    }
};

QTEST_GUILESS_MAIN(TestInstallRun)
#include "test_install_run.moc"
