// The install log: the hash it keeps, what an install run logs, which logs are refused, and that
// a run killed at any moment never leaves a log that names a file it did not finish.
#include "install/log/content_hash.h"
#include "install/log/folder_mark.h"
#include "install/log/install_log.h"
#include "install/log/logged_files.h"
#include "support/fake_programs.h"
#include "support/file_contents.h"
#include "support/install_run_fixture.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <cpuid.h>
#endif

namespace {

#if defined(__x86_64__)
// Whether the processor says which parts of its vector state are in use (XGETBV with ECX = 1).
bool reportsStateInUse() {
    unsigned a = 0, b = 0, c = 0, d = 0;
    return __builtin_cpu_supports("avx") && __get_cpuid_count(0xd, 1, &a, &b, &c, &d) &&
           (a & 4) != 0;
}

bool upperHalvesInUse() {
    unsigned low = 0, high = 0;
    __asm__ volatile("xgetbv" : "=a"(low), "=d"(high) : "c"(1));
    return (low & 4) != 0;
}

// Returns with the upper halves of the vector registers marked in use, as code built for AVX
// that forgets to clear them does. Not built for AVX itself: the compiler would clear them.
void leaveUpperHalvesInUse() {
    __asm__ volatile("vpcmpeqd %%ymm1, %%ymm1, %%ymm1" ::: "xmm1");
}
#endif

// Every logged file as it is on the disk now; empty when all are as written.
QStringList filesNotAsLogged(const InstallLog& log) {
    QStringList differ;
    bool missing = false;
    QString error;
    Descriptor folder(Open_Logged_Folder(log, &missing, &error));
    if (!folder.isOpen())
        return {"install folder: " + error};
    for (const InstallLog::File& file : log.files) {
        const LoggedEntry entry = Open_Logged_Entry(folder.get(), file.path);
        if (!entry.parent.isOpen() ||
            Check_Logged_File(entry.parent.get(), entry.name, file) != LoggedFileState::Unchanged)
            differ << file.path;
    }
    return differ;
}

InstallLog sampleLog() {
    InstallLog log;
    log.folderText = "C:\\Nimbrell";
    log.hostFolder = "/home/me/.wine/drive_c/Nimbrell";
    log.identity = {2049, 18446744073709551557ull}; // beyond what a JSON double holds exactly
    log.folders = {{"/home/me/.wine/drive_c/Nimbrell", {2049, 7}}};
    log.files = {{"VOK.EXE", 1234, "d46df26f8a5205f96f7acc455fe151ae"},
                 {"Musics/001.mid", 0, "99aa06d3014798d86001c324468d497f"},
                 {"/home/me/.local/share/applications/orvek-corvath.desktop", 10,
                  "00000000000000000000000000000000"}};
    log.folderMark = "0123456789abcdef0123456789abcdef";
    log.missing = {{"Musics/002.mid", "copy error Musics/002.mid"}};
    log.image = InstallLog::Image{"/home/me/discs/vok.iso", "VOK", "1996071512000000", 241592320};
    return log;
}

} // namespace

class TestInstallLog : public QObject {
    Q_OBJECT
private slots:
    // Reference values from xxhsum -H2 (Debian's xxhash), which prints XXH3-128 canonically.
    void hashMatchesTheReferenceTool_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("pieceSize");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("empty") << QByteArray() << 1
                               << QByteArray("99aa06d3014798d86001c324468d497f");
        QTest::newRow("one piece")
            << QByteArray("Nimbrell\n") << 9 << QByteArray("d46df26f8a5205f96f7acc455fe151ae");
        QTest::newRow("byte by byte")
            << QByteArray("Nimbrell\n") << 1 << QByteArray("d46df26f8a5205f96f7acc455fe151ae");
    }
    void hashMatchesTheReferenceTool() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, pieceSize);
        QFETCH(QByteArray, expected);
        ContentHash hash;
        for (qsizetype at = 0; at < bytes.size(); at += pieceSize)
            hash.update(bytes.constData() + at,
                        size_t(qMin<qsizetype>(pieceSize, bytes.size() - at)));
        QCOMPARE(hash.hex(), expected);
    }

    // libxxhash's SSE2 code runs several times slower while the upper halves of the vector
    // registers are marked in use, and some of Qt's code returns with them marked.
    void hashingClearsTheUpperVectorState() {
#if defined(__x86_64__)
        if (!reportsStateInUse())
            QSKIP("this processor does not say which vector state is in use");
        const QByteArray bytes(4096, 'x');
        ContentHash hash;
        leaveUpperHalvesInUse();
        if (!upperHalvesInUse())
            QSKIP("this processor does not mark the upper halves");
        hash.update(bytes.constData(), size_t(bytes.size()));
        QVERIFY(!upperHalvesInUse());
#else
        QSKIP("x86 only");
#endif
    }

    void readsBackWhatItWrote() {
        // The menu entry's folder is one the log may name.
        const EnvironmentOverride dataHome("XDG_DATA_HOME", "/home/me/.local/share");
        QTemporaryDir dir;
        const QString path = dir.path() + "/state/orvek-setup/install-log.json";
        QVERIFY(Write_Install_Log(path, sampleLog()));
        const InstallLogRead read = Read_Install_Log(path);
        QCOMPARE(read.status, InstallLogRead::Status::Found);
        const InstallLog expected = sampleLog();
        QCOMPARE(read.log.folderText, expected.folderText);
        QCOMPARE(read.log.hostFolder, expected.hostFolder);
        QVERIFY(read.log.identity == expected.identity);
        QCOMPARE(read.log.folderMark, expected.folderMark);
        QCOMPARE(read.log.folders.size(), 1);
        QCOMPARE(read.log.folders[0].path, expected.folders[0].path);
        QCOMPARE(read.log.files.size(), 3);
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(read.log.files[i].path, expected.files[i].path);
            QCOMPARE(read.log.files[i].size, expected.files[i].size);
            QCOMPARE(read.log.files[i].hash, expected.files[i].hash);
        }
        QCOMPARE(read.log.missing.size(), 1);
        QCOMPARE(read.log.missing[0].path, expected.missing[0].path);
        QCOMPARE(read.log.missing[0].reason, expected.missing[0].reason);
        QVERIFY(read.log.image);
        QCOMPARE(read.log.image->path, expected.image->path);
        QCOMPARE(read.log.image->label, expected.image->label);
        QCOMPARE(read.log.image->created, expected.image->created);
        QCOMPARE(read.log.image->bytes, expected.image->bytes);
        QCOMPARE(Read_Install_Log(dir.path() + "/none.json").status,
                 InstallLogRead::Status::Missing);
    }

    // A file installed later (a repair) is no longer missing.
    void fileAddedIsNoLongerMissing() {
        InstallLog log = sampleLog();
        log.addMissing({"Musics/002.mid", "unable to install file Musics/002.mid"});
        QCOMPARE(log.missing.size(), 1);
        QCOMPARE(log.missing[0].reason, QString("unable to install file Musics/002.mid"));
        log.addFile({"Musics/002.mid", 5, "99aa06d3014798d86001c324468d497f"});
        QVERIFY(log.missing.isEmpty());
    }

    // A log is what decides which files a removal deletes: anything we would not have written
    // is refused as a whole.
    void refusesLogsItWouldNotHaveWritten_data() {
        QTest::addColumn<QByteArray>("from");
        QTest::addColumn<QByteArray>("to");
        QTest::newRow("not json") << QByteArray("{") << QByteArray("[");
        QTest::newRow("other version")
            << QByteArray("\"version\": 1") << QByteArray("\"version\": 2");
        QTest::newRow("relative install folder")
            << QByteArray("\"hostFolder\": \"/home") << QByteArray("\"hostFolder\": \"home");
        QTest::newRow("parent in a file path")
            << QByteArray("\"VOK.EXE\"") << QByteArray("\"../.bashrc\"");
        QTest::newRow("parent in an absolute path")
            << QByteArray("\"/home/me/.local") << QByteArray("\"/home/me/../x/.local");
        QTest::newRow("empty component")
            << QByteArray("\"Musics/001.mid\"") << QByteArray("\"Musics//001.mid\"");
        QTest::newRow("short hash")
            << QByteArray("d46df26f8a5205f96f7acc455fe151ae") << QByteArray("d46df26f");
        QTest::newRow("negative size") << QByteArray("1234") << QByteArray("-1234");
        QTest::newRow("no identity") << QByteArray("\"inode\"") << QByteArray("\"inodes\"");
        QTest::newRow("parent in a missing path")
            << QByteArray("\"Musics/002.mid\"") << QByteArray("\"../002.mid\"");
        QTest::newRow("relative image path")
            << QByteArray("\"/home/me/discs") << QByteArray("\"home/me/discs");
        QTest::newRow("short folder mark")
            << QByteArray("0123456789abcdef0123456789abcdef") << QByteArray("0123");
    }
    void refusesLogsItWouldNotHaveWritten() {
        QFETCH(QByteArray, from);
        QFETCH(QByteArray, to);
        QTemporaryDir dir;
        const QString path = dir.path() + "/install-log.json";
        QVERIFY(Write_Install_Log(path, sampleLog()));
        QByteArray text = contentsOf(path);
        QVERIFY2(text.contains(from), text.constData());
        QVERIFY(writeText(path, text.replace(from, to)));
        const InstallLogRead read = Read_Install_Log(path);
        QCOMPARE(read.status, InstallLogRead::Status::Unreadable);
        QVERIFY(read.error.contains(path));
    }

    // Every copied file with its size and hash, every folder the run made (parents first),
    // the folder as recorded and resolved, and its identity.
    void logsWhatTheInstallWrote() {
        RunFixture f;
        QVERIFY(f.writeSmallMedium());
        QCOMPARE(f.run(true, "C:\\Games\\Nimbrell"), InstallOutcome::Copied);

        const InstallLogRead read = Read_Install_Log(f.logPath());
        QCOMPARE(read.status, InstallLogRead::Status::Found);
        const InstallLog& log = read.log;
        const QString host = f.root.path() + "/prefix/dosdevices/c:/Games/Nimbrell";
        QCOMPARE(log.folderText, "C:\\Games\\Nimbrell");
        QCOMPARE(log.hostFolder, host);
        QVERIFY(log.identity == *Identity_Of_Path(f.driveC() + "/Games/Nimbrell"));
        QStringList folders;
        for (const InstallLog::Folder& folder : log.folders) {
            folders << folder.path;
            QVERIFY(folder.identity == *Identity_Of_Path(folder.path));
        }
        QCOMPARE(folders, (QStringList{f.root.path() + "/prefix/dosdevices/c:/Games", host,
                                       host + "/Musics"}));
        QStringList paths;
        for (const InstallLog::File& file : log.files)
            paths << file.path;
        QStringList expected = f.lists.core + f.lists.video;
        for (const QString& name : f.lists.music)
            expected << "Musics/" + name;
        QCOMPARE(paths, expected);
        QCOMPARE(filesNotAsLogged(log), QStringList());
        // The folder's mark holds the logged id: it is not a logged file.
        QCOMPARE(log.folderMark.size(), 32);
        QCOMPARE(contentsOf(host + "/" + QFile::decodeName(Folder_Mark_Name)),
                 log.folderMark + "\n");
    }

    // A run that fails logs nothing; the retry's log still names the folders the failed run made.
    void failedRunLogsNothingAndItsRetryLogsItsFolders() {
        RunFixture f;
        QVERIFY(f.writeSmallMedium());
        // A file where the log's folder would be: every file is copied, but no log is written.
        const QString blocker = f.root.path() + "/state";
        QVERIFY(writeText(blocker, "not a folder"));
        QCOMPARE(f.run(false, "C:\\Games\\Nimbrell"), InstallOutcome::FilesFailed);
        QVERIFY(!QFile::exists(f.logPath()));

        QVERIFY(QFile::remove(blocker));
        QCOMPARE(f.run(false, "C:\\Games\\Nimbrell"), InstallOutcome::Copied);
        const InstallLogRead read = Read_Install_Log(f.logPath());
        QCOMPARE(read.status, InstallLogRead::Status::Found);
        QCOMPARE(read.log.folders.size(), 3);
        QCOMPARE(read.log.files.size(), f.lists.core.size() + f.lists.music.size());
    }

    void logThatCannotBeWrittenFailsTheRun() {
        RunFixture f;
        QVERIFY(f.writeSmallMedium());
        // A file where the log's folder would be.
        QVERIFY(writeText(f.root.path() + "/state", "not a folder"));
        QCOMPARE(f.run(false), InstallOutcome::FilesFailed);
        QCOMPARE(f.errors.shown, QStringList{InstallRunMessages::logUnwritable(f.logPath())});
        QCOMPARE(f.state.TargetDir, "C:\\Nimbrell");
    }

    // Killed after any number of files, a first install or a second one over it: either there is
    // no log, or every file it names is whole and as logged.
    void killedRunNeverLogsAnUnfinishedFile_data() {
        QTest::addColumn<bool>("installedBefore");
        QTest::addColumn<int>("killAtFile");
        for (const bool before : {false, true}) {
            for (const int at : {1, 2, 20, 27, 60, 113}) {
                QTest::addRow("%s, killed at file %d", before ? "over an install" : "first install",
                              at)
                    << before << at;
            }
        }
    }
    void killedRunNeverLogsAnUnfinishedFile() {
        QFETCH(bool, installedBefore);
        QFETCH(int, killAtFile);
        RunFixture f;
        QVERIFY(writeMedium(f.medium(), f.lists, [](int index) { return qint64(70000 + index); }));
        if (installedBefore)
            QCOMPARE(f.run(true), InstallOutcome::Copied);

        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            int shown = 0;
            f.view.onFilePosition = [&](qint64 position) {
                if (position == 32768 && ++shown == killAtFile)
                    ::raise(SIGKILL);
            };
            ::_exit(f.run(true) == InstallOutcome::Copied ? 0 : 1);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);

        const InstallLogRead read = Read_Install_Log(f.logPath());
        QVERIFY2(read.status != InstallLogRead::Status::Unreadable, qPrintable(read.error));
        if (read.status == InstallLogRead::Status::Found)
            QCOMPARE(filesNotAsLogged(read.log), QStringList());
        QCOMPARE(read.status == InstallLogRead::Status::Found,
                 installedBefore || (WIFEXITED(status) && WEXITSTATUS(status) == 0));
    }
};

QTEST_GUILESS_MAIN(TestInstallLog)
#include "test_install_log.moc"
