#include "install/copy_file.h"
#include "support/file_contents.h"
#include "support/install_medium.h"
#include "support/recording_install_view.h"
#include "support/test_support.h"
#include "support/tmpfs_mount.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <dlfcn.h>
#include <limits>

namespace {

// A medium folder and an install folder with a recording view, box and pacer around them.
struct CopyFixture {
    explicit CopyFixture(int repaintIntervalMs = 0)
        : pacer(view, repaintIntervalMs), ctx{root.path() + "/medium", root.path() + "/target",
                                              view, errors, pacer} {
        QDir(root.path()).mkpath("medium");
        QDir(root.path()).mkpath("target");
    }
    QString source(const QString& name) const { return ctx.sourceDir + "/" + name; }
    QString target(const QString& name) const { return ctx.targetDir + "/" + name; }
    QStringList targetEntries() const {
        return QDir(ctx.targetDir)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }

    QTemporaryDir root;
    RecordingInstallView view;
    RecordingErrorBox errors;
    RepaintPacer pacer;
    CopyContext ctx;
};

// libfiu's control calls, present only when the test runs under `fiu-run -x`.
struct Fiu {
    using Enable = int (*)(const char* name, int failnum, void* failinfo, unsigned flags);
    using Disable = int (*)(const char* name);
    bool available() const { return enable && disable; }
    Enable enable = reinterpret_cast<Enable>(dlsym(RTLD_DEFAULT, "fiu_enable"));
    Disable disable = reinterpret_cast<Disable>(dlsym(RTLD_DEFAULT, "fiu_disable"));
};

} // namespace

class TestCopyFile : public QObject {
    Q_OBJECT
private slots:
    // Every chunk moves the gauge (and, with no pacing, paints); the last position is the size.
    void copiesInChunks_data() {
        QTest::addColumn<qint64>("size");
        QTest::addColumn<QList<qint64>>("positions");
        QTest::newRow("0") << qint64(0) << QList<qint64>{0};
        QTest::newRow("1") << qint64(1) << QList<qint64>{1, 1};
        QTest::newRow("32767") << qint64(32767) << QList<qint64>{32767, 32767};
        QTest::newRow("32768") << qint64(32768) << QList<qint64>{32768, 32768};
        QTest::newRow("65536") << qint64(65536) << QList<qint64>{32768, 65536, 65536};
        QTest::newRow("100000") << qint64(100000)
                                << QList<qint64>{32768, 65536, 98304, 100000, 100000};
    }
    void copiesInChunks() {
        QFETCH(qint64, size);
        QFETCH(QList<qint64>, positions);
        CopyFixture f;
        const QString name = QString("F%1.BIN").arg(size);
        QVERIFY(writePatternFile(f.source(name), size));

        QVERIFY(Copy_File(name, f.ctx));

        QCOMPARE(f.errors.shown, QStringList());
        QCOMPARE(contentsOf(f.target(name)), contentsOf(f.source(name)));
        QCOMPARE(f.targetEntries(), QStringList{name});
        QCOMPARE(f.view.fileNames, QStringList{name});
        QCOMPARE(f.view.fileMaximums, QList<qint64>{size});
        QCOMPARE(f.view.filePositions, positions);
        QCOMPARE(f.view.log.first(), "name " + name);
        QCOMPARE(f.view.log.last(), "repaint");
        QCOMPARE(f.view.repaints, positions.size()); // each chunk, and the end of the file
    }

    // Painting every chunk would set the pace; paced out, only the end of a file paints.
    void pacedRepaintsStillPaintEachFileEnd() {
        CopyFixture f(std::numeric_limits<int>::max());
        QVERIFY(writePatternFile(f.source("A.BIN"), 10 * 32768));
        QVERIFY(writePatternFile(f.source("B.BIN"), 3 * 32768 + 5));
        QVERIFY(Copy_File("A.BIN", f.ctx) && Copy_File("B.BIN", f.ctx));
        QCOMPARE(f.view.repaints, 2);
        QCOMPARE(f.view.filePositions.size(), 11 + 5);
        QCOMPARE(f.view.log.last(), "repaint");
    }

    void findsLowerCaseMediumNames() {
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("abc.mkf"), 40000));
        QVERIFY(Copy_File("ABC.MKF", f.ctx));
        QCOMPARE(f.targetEntries(), QStringList{"ABC.MKF"});
        QCOMPARE(contentsOf(f.target("ABC.MKF")), contentsOf(f.source("abc.mkf")));
    }

    void exactSpellingWinsOverOtherCase() {
        CopyFixture f;
        QVERIFY(writeText(f.source("abc.mkf"), "lower"));
        QVERIFY(writeText(f.source("ABC.MKF"), "exact"));
        QVERIFY(Copy_File("ABC.MKF", f.ctx));
        QCOMPARE(contentsOf(f.target("ABC.MKF")), QByteArray("exact"));
    }

    void missingSourceIsReportedAndSkipped() {
        CopyFixture f;
        QVERIFY(!Copy_File("ABC.MKF", f.ctx));
        QCOMPARE(f.errors.shown, QStringList{"unable to install fileABC.MKF"});
        QCOMPARE(f.view.fileMaximums, QList<qint64>{0});
        QCOMPARE(f.targetEntries(), QStringList());
    }

    void folderAsSourceIsReportedAndSkipped() {
        CopyFixture f;
        QVERIFY(QDir(f.ctx.sourceDir).mkdir("VOK.EXE"));
        QVERIFY(!Copy_File("VOK.EXE", f.ctx));
        QCOMPARE(f.errors.shown, QStringList{"unable to install fileVOK.EXE"});
        QCOMPARE(f.targetEntries(), QStringList());
    }

    // /proc/self/mem opens as a regular file but reading its start fails with EIO.
    void readErrorLeavesNothingBehind() {
        CopyFixture f;
        QVERIFY(QFile::link("/proc/self/mem", f.source("DATA.MKF")));
        QVERIFY(!Copy_File("DATA.MKF", f.ctx));
        QCOMPARE(f.errors.shown, QStringList{"copy error DATA.MKF"});
        QCOMPARE(f.targetEntries(), QStringList());
    }

    void missingTargetFolderIsACopyError() {
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("ABC.MKF"), 10));
        f.ctx.targetDir += "/missing";
        QVERIFY(!Copy_File("ABC.MKF", f.ctx));
        QCOMPARE(f.errors.shown, QStringList{"copy error ABC.MKF"});
    }

    void replacesAnInstalledFile() {
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("ABC.MKF"), 70000, 7));
        QVERIFY(writeText(f.target("ABC.MKF"), "older version, longer than nothing"));
        QVERIFY(Copy_File("ABC.MKF", f.ctx));
        QCOMPARE(contentsOf(f.target("ABC.MKF")), contentsOf(f.source("ABC.MKF")));
        QCOMPARE(f.targetEntries(), QStringList{"ABC.MKF"});
    }

    // A leftover of an interrupted run is cleared away, so retries do not pile them up.
    void clearsTheLeftoverOfAnInterruptedCopy() {
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("ABC.MKF"), 100));
        QVERIFY(writeText(f.target(".ABC.MKF.orvek-tmp"), "half a file"));
        QVERIFY(Copy_File("ABC.MKF", f.ctx));
        QCOMPARE(contentsOf(f.target("ABC.MKF")), contentsOf(f.source("ABC.MKF")));
        QCOMPARE(f.targetEntries(), QStringList{"ABC.MKF"});
    }

    // A folder under the temporary name is not ours to remove; another name is used.
    void neverReusesATemporaryNameThatIsStillTaken() {
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("ABC.MKF"), 100));
        QVERIFY(QDir().mkpath(f.target(".ABC.MKF.orvek-tmp")));
        QVERIFY(Copy_File("ABC.MKF", f.ctx));
        QCOMPARE(contentsOf(f.target("ABC.MKF")), contentsOf(f.source("ABC.MKF")));
        QCOMPARE(f.targetEntries(), (QStringList{".ABC.MKF.orvek-tmp", "ABC.MKF"}));
    }

    void folderUnderTheFinalNameSurvives() {
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("ABC.MKF"), 100));
        QVERIFY(QDir(f.ctx.targetDir).mkpath("ABC.MKF/inside"));
        QVERIFY(!Copy_File("ABC.MKF", f.ctx));
        QCOMPARE(f.errors.shown, QStringList{"copy error ABC.MKF"});
        QCOMPARE(f.targetEntries(), QStringList{"ABC.MKF"});
        QVERIFY(QFileInfo(f.target("ABC.MKF/inside")).isDir());
    }

    // A real full file system: the failing write is reported, the partial copy removed and
    // the installed file kept.
    void fullDiskKeepsTheInstalledFile() {
        CopyFixture f;
        TmpfsMount tmpfs(f.ctx.targetDir, "size=1m");
        if (!tmpfs.mounted())
            QSKIP("mounting a tmpfs needs root");
        QVERIFY(writePatternFile(f.source("SOUNDS.MKF"), 3 * 1024 * 1024));
        QVERIFY(writeText(f.target("SOUNDS.MKF"), "installed before"));
        QVERIFY(!Copy_File("SOUNDS.MKF", f.ctx));
        QCOMPARE(f.errors.shown, QStringList{"copy error SOUNDS.MKF"});
        QCOMPARE(contentsOf(f.target("SOUNDS.MKF")), QByteArray("installed before"));
        QCOMPARE(f.targetEntries(), QStringList{"SOUNDS.MKF"});
        QCOMPARE(f.view.filePositions.last(), 3 * 1024 * 1024);

        QVERIFY(tmpfs.remount("size=8m"));
        QVERIFY(Copy_File("SOUNDS.MKF", f.ctx));
        QCOMPARE(contentsOf(f.target("SOUNDS.MKF")), contentsOf(f.source("SOUNDS.MKF")));
    }

    void readOnlyTargetKeepsTheInstalledFile() {
        CopyFixture f;
        TmpfsMount tmpfs(f.ctx.targetDir, "size=1m");
        if (!tmpfs.mounted())
            QSKIP("mounting a tmpfs needs root");
        QVERIFY(writePatternFile(f.source("ABC.MKF"), 100));
        QVERIFY(writeText(f.target("ABC.MKF"), "installed before"));
        QVERIFY(tmpfs.remount("ro"));
        QVERIFY(!Copy_File("ABC.MKF", f.ctx));
        QCOMPARE(f.errors.shown, QStringList{"copy error ABC.MKF"});
        QCOMPARE(contentsOf(f.target("ABC.MKF")), QByteArray("installed before"));
    }

    // Run by tests/scripts/test_copy_injected_faults.sh under `fiu-run -x`, which lets the
    // test make chosen calls fail only while Copy_File runs.
    void injectedFailures_data() {
        QTest::addColumn<QString>("failPoint");
        QTest::addColumn<int>("error");
        QTest::newRow("write ENOSPC") << "posix/io/rw/write" << ENOSPC;
        QTest::newRow("read EIO") << "posix/io/rw/read" << EIO;
        QTest::newRow("close EIO") << "posix/io/oc/close" << EIO;
        QTest::newRow("rename EIO") << "posix/io/dir/rename" << EIO;
        // A read cut short before the end of the file must not install a truncated copy.
        QTest::newRow("short read") << "posix/io/rw/read/reduce" << 0;
    }
    void injectedFailures() {
        QFETCH(QString, failPoint);
        QFETCH(int, error);
        const Fiu fiu;
        if (!fiu.available())
            QSKIP("runs under fiu-run -x (tests/scripts/test_copy_injected_faults.sh)");
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("MAP.MKF"), 100000));
        QVERIFY(writeText(f.target("MAP.MKF"), "installed before"));
        const QByteArray point = failPoint.toLatin1();
        QCOMPARE(fiu.enable(point.constData(), 1, reinterpret_cast<void*>(qintptr(error)), 0), 0);
        const bool copied = Copy_File("MAP.MKF", f.ctx);
        fiu.disable(point.constData());
        QVERIFY(!copied);
        QCOMPARE(f.errors.shown, QStringList{"copy error MAP.MKF"});
        QCOMPARE(contentsOf(f.target("MAP.MKF")), QByteArray("installed before"));
        QCOMPARE(f.targetEntries(), QStringList{"MAP.MKF"});
    }

    // Writes that take only part of a chunk are finished, not lost.
    void injectedShortWritesStillCopyEverything() {
        const Fiu fiu;
        if (!fiu.available())
            QSKIP("runs under fiu-run -x (tests/scripts/test_copy_injected_faults.sh)");
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("MAP.MKF"), 100000));
        QCOMPARE(fiu.enable("posix/io/rw/write/reduce", 1, nullptr, 0), 0);
        const bool copied = Copy_File("MAP.MKF", f.ctx);
        fiu.disable("posix/io/rw/write/reduce");
        QVERIFY(copied);
        QCOMPARE(contentsOf(f.target("MAP.MKF")), contentsOf(f.source("MAP.MKF")));
    }
};

QTEST_GUILESS_MAIN(TestCopyFile)
#include "test_copy_file.moc"
