#include "install/copy_file.h"
#include "install/medium/folder_medium.h"
#include "platform/posix_io.h"
#include "support/file_contents.h"
#include "support/fiu_control.h"
#include "support/install_medium.h"
#include "support/recording_install_view.h"
#include "support/test_support.h"
#include "support/tmpfs_mount.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <poll.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A medium folder and an install folder with a recording view, box and pacer around them.
struct CopyFixture {
    explicit CopyFixture(int repaintIntervalMs = 0)
        : pacer(view, repaintIntervalMs), ctx{root.path() + "/medium",
                                              root.path() + "/target",
                                              -1,
                                              medium,
                                              view,
                                              errors,
                                              pacer,
                                              log,
                                              {}} {
        openTarget();
    }
    // Opens the install folder that targetDir names now, as a run opens it once: again after
    // a test mounts a file system over it or points targetDir elsewhere.
    void openTarget() {
        targetFolder = Descriptor(::open(QFile::encodeName(ctx.targetDir).constData(),
                                         O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        ctx.targetFolder = targetFolder.get();
    }
    QString source(const QString& name) const { return ctx.sourceDir + "/" + name; }
    QString target(const QString& name) const { return ctx.targetDir + "/" + name; }
    QStringList targetEntries() const {
        return QDir(ctx.targetDir)
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    }
    // Replaces "@root" in a link target by the test's own folder.
    QString placed(QString linkTarget) const { return linkTarget.replace("@root", root.path()); }

    QTemporaryDir root;
    bool foldersMade = QDir(root.path()).mkpath("medium") && QDir(root.path()).mkpath("target");
    FolderMedium medium{root.path() + "/medium"};
    RecordingInstallView view;
    RecordingErrorBox errors;
    RepaintPacer pacer;
    InstallLog log;
    CopyContext ctx;
    Descriptor targetFolder{-1};
};

// What a copy run in a child process gave; finished is false when it blocked or crashed.
struct ChildCopy {
    bool finished = false;
    CopyResult result = CopyResult::Copied;
    QStringList boxes;
};

// Runs Copy_File in a child process, so that a copy that blocks cannot hang the test: a
// watchdog ends the child when it has not answered within a generous time.
ChildCopy copyInChild(const QString& name, CopyFixture& f) {
    constexpr int WatchdogMs = 20000;
    int ends[2];
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return {};
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ends[0]);
        const CopyResult result = Copy_File(name, f.ctx);
        const QByteArray report =
            QByteArray::number(int(result)) + "\n" + f.errors.shown.join("\n").toUtf8();
        ::_exit(::write(ends[1], report.constData(), report.size()) == report.size() ? 0 : 1);
    }
    ::close(ends[1]);
    QByteArray report;
    bool ended = false;
    pollfd watch{ends[0], POLLIN, 0};
    while (child > 0 && ::poll(&watch, 1, WatchdogMs) == 1) {
        char buffer[4096];
        const ssize_t n = ::read(ends[0], buffer, sizeof buffer);
        if (n <= 0) {
            ended = n == 0;
            break;
        }
        report.append(buffer, n);
    }
    ::close(ends[0]);
    if (child <= 0)
        return {};
    if (!ended)
        ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    if (!ended || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return {};
    QList<QByteArray> lines = report.split('\n');
    ChildCopy copy{true, CopyResult(lines.takeFirst().toInt()), {}};
    for (const QByteArray& line : lines) {
        if (!line.isEmpty())
            copy.boxes << QString::fromUtf8(line);
    }
    return copy;
}

// The per-file gauge's positions for a whole copy of `size` bytes: every chunk, then the end.
QList<qint64> chunkPositions(qint64 size) {
    QList<qint64> positions;
    for (qint64 position = CopyChunkSize; position < size; position += CopyChunkSize)
        positions << position;
    if (size > 0)
        positions << size;
    return positions << size;
}

// A medium of one file (whatever name is asked) whose reads fail when they reach past byte
// `failAt`, a given number of times in all; a failed read leaves the file where it was, as the
// interface promises.
class FlakyMedium : public Medium {
public:
    FlakyMedium(QByteArray data, qint64 failAt, int failures)
        : m_data(std::move(data)), m_failAt(failAt), m_failures(failures) {}
    std::unique_ptr<MediumFile> open(const QString&, const QString&) const override {
        return std::make_unique<File>(*this);
    }
    bool isGone() const override { return false; }
    bool readInPlace() const override { return false; }
    QString folder(const QString& name) const override { return name; }
    std::optional<QString> runnableFolder(const QString& name, QString*) const override {
        return name;
    }
    mutable int reads = 0; // every read asked, failed ones included

private:
    class File : public MediumFile {
    public:
        explicit File(const FlakyMedium& medium) : m_medium(medium) {}
        qint64 size() const override { return m_medium.m_data.size(); }
        qint64 read(char* buffer, qint64 maximum) override {
            ++m_medium.reads;
            if (m_position + maximum > m_medium.m_failAt && m_medium.m_failures > 0) {
                --m_medium.m_failures;
                return -1;
            }
            const qint64 n = qMin(maximum, m_medium.m_data.size() - m_position);
            std::memcpy(buffer, m_medium.m_data.constData() + m_position, size_t(n));
            m_position += n;
            return n;
        }

    private:
        const FlakyMedium& m_medium;
        qint64 m_position = 0;
    };
    QByteArray m_data;
    qint64 m_failAt;
    mutable int m_failures;
};

} // namespace

class TestCopyFile : public QObject {
    Q_OBJECT
    static constexpr qint64 ChangingFileSize = 3 * CopyReadSize + 100;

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
        // The data goes in larger reads and writes; the gauge still moves every chunk.
        for (const qint64 size : {CopyReadSize, CopyReadSize + 1, 3 * CopyReadSize + 5})
            QTest::newRow(QByteArray::number(size)) << size << chunkPositions(size);
    }
    void copiesInChunks() {
        QFETCH(qint64, size);
        QFETCH(QList<qint64>, positions);
        CopyFixture f;
        const QString name = QString("F%1.BIN").arg(size);
        QVERIFY(writePatternFile(f.source(name), size));

        QCOMPARE(Copy_File(name, f.ctx), CopyResult::Copied);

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
        QCOMPARE(Copy_File("A.BIN", f.ctx), CopyResult::Copied);
        QCOMPARE(Copy_File("B.BIN", f.ctx), CopyResult::Copied);
        QCOMPARE(f.view.repaints, 2);
        QCOMPARE(f.view.filePositions.size(), 11 + 5);
        QCOMPARE(f.view.log.last(), "repaint");
    }

    void findsLowerCaseMediumNames() {
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("abc.mkf"), 40000));
        QCOMPARE(Copy_File("ABC.MKF", f.ctx), CopyResult::Copied);
        QCOMPARE(f.targetEntries(), QStringList{"ABC.MKF"});
        QCOMPARE(contentsOf(f.target("ABC.MKF")), contentsOf(f.source("abc.mkf")));
    }

    void exactSpellingWinsOverOtherCase() {
        CopyFixture f;
        QVERIFY(writeText(f.source("abc.mkf"), "lower"));
        QVERIFY(writeText(f.source("ABC.MKF"), "exact"));
        QCOMPARE(Copy_File("ABC.MKF", f.ctx), CopyResult::Copied);
        QCOMPARE(contentsOf(f.target("ABC.MKF")), QByteArray("exact"));
    }

    void missingSourceIsReportedAndSkipped() {
        CopyFixture f;
        QCOMPARE(Copy_File("ABC.MKF", f.ctx), CopyResult::Refused);
        QCOMPARE(f.errors.shown, QStringList{"unable to install fileABC.MKF"});
        QCOMPARE(f.view.fileMaximums, QList<qint64>{0});
        QCOMPARE(f.targetEntries(), QStringList());
    }

    void folderAsSourceIsReportedAndSkipped() {
        CopyFixture f;
        QVERIFY(QDir(f.ctx.sourceDir).mkdir("VOK.EXE"));
        QCOMPARE(Copy_File("VOK.EXE", f.ctx), CopyResult::Refused);
        QCOMPARE(f.errors.shown, QStringList{"unable to install fileVOK.EXE"});
        QCOMPARE(f.targetEntries(), QStringList());
    }

    // Only a regular file lying on the medium is copied; anything else is refused like a
    // missing file, before anything is written. A FIFO must not block the copy, so each row runs
    // in a child process under a watchdog.
    void refusesWhatIsNotAFileOfTheMedium_data() {
        QTest::addColumn<QString>("linkTarget"); // "fifo": a FIFO instead of a link
        QTest::newRow("FIFO") << "fifo";
        QTest::newRow("link to a device") << "/dev/zero";
        QTest::newRow("link to a private file outside") << "@root/home/id_rsa";
        QTest::newRow("link to the installer's environment") << "/proc/self/environ";
        QTest::newRow("relative link climbing out") << "../home/id_rsa";
        QTest::newRow("link through a linked folder leading out") << "home-link/id_rsa";
    }
    void refusesWhatIsNotAFileOfTheMedium() {
        QFETCH(QString, linkTarget);
        CopyFixture f;
        // An endless source on a small file system: a copy that ran would fill it, not the disk.
        TmpfsMount tmpfs(f.ctx.targetDir, "size=1m");
        if (!tmpfs.mounted() && linkTarget.startsWith("/dev/"))
            QSKIP("a device is only read into a small tmpfs, which needs root");
        f.openTarget();
        QVERIFY(QDir(f.root.path()).mkpath("home"));
        QVERIFY(writeText(f.root.path() + "/home/id_rsa", "private key"));
        QVERIFY(QFile::setPermissions(f.root.path() + "/home/id_rsa", QFile::ReadOwner));
        QVERIFY(QFile::link(f.root.path() + "/home", f.source("home-link")));
        if (linkTarget == "fifo")
            QCOMPARE(::mkfifo(QFile::encodeName(f.source("FIRE.MKF")).constData(), 0644), 0);
        else
            QVERIFY(QFile::link(f.placed(linkTarget), f.source("FIRE.MKF")));

        const ChildCopy copy = copyInChild("FIRE.MKF", f);

        QVERIFY2(copy.finished, "the copy blocked or crashed");
        QCOMPARE(copy.result, CopyResult::Refused);
        QCOMPARE(copy.boxes, QStringList{"unable to install fileFIRE.MKF"});
        QCOMPARE(f.targetEntries(), QStringList());
    }

    // Links that stay on the medium are followed, however they get there.
    void followsLinksInsideTheMedium_data() {
        QTest::addColumn<QString>("linkTarget");
        QTest::addColumn<bool>(
            "mediumThroughLink"); // the medium folder itself is reached by a link
        QTest::newRow("relative link") << "data/abc.bin" << false;
        QTest::newRow("absolute link") << "@root/medium/data/abc.bin" << false;
        QTest::newRow("out and back in") << "../medium/data/abc.bin" << false;
        QTest::newRow("medium reached through a link") << "data/abc.bin" << true;
    }
    void followsLinksInsideTheMedium() {
        QFETCH(QString, linkTarget);
        QFETCH(bool, mediumThroughLink);
        CopyFixture f;
        QVERIFY(QDir(f.ctx.sourceDir).mkpath("data"));
        QVERIFY(writePatternFile(f.source("data/abc.bin"), 70000));
        QVERIFY(QFile::link(f.placed(linkTarget), f.source("ABC.MKF")));
        const QString cdrom = f.root.path() + "/cdrom";
        QVERIFY(QFile::link(f.ctx.sourceDir, cdrom));
        const FolderMedium medium(mediumThroughLink ? cdrom : f.ctx.sourceDir);
        const CopyContext ctx{mediumThroughLink ? cdrom : f.ctx.sourceDir,
                              f.ctx.targetDir,
                              f.ctx.targetFolder,
                              medium,
                              f.view,
                              f.errors,
                              f.pacer,
                              f.log,
                              {}};

        QCOMPARE(Copy_File("ABC.MKF", ctx), CopyResult::Copied);

        QCOMPARE(f.errors.shown, QStringList());
        QCOMPARE(contentsOf(f.target("ABC.MKF")), contentsOf(f.source("data/abc.bin")));
    }

    // The size taken when the medium file is opened bounds the copy: a file that changes
    // meanwhile is a copy error, and nothing of it is left. The file spans several reads, so
    // that it changes between two of them.
    void mediumFileChangingWhileCopied_data() {
        QTest::addColumn<qint64>("newSize");
        QTest::newRow("cut short") << qint64(40000);
        QTest::newRow("cut to nothing") << qint64(0);
        QTest::newRow("grown by a byte") << ChangingFileSize + 1;
        QTest::newRow("grown by chunks") << ChangingFileSize + 4 * CopyReadSize;
    }
    void mediumFileChangingWhileCopied() {
        QFETCH(qint64, newSize);
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("DATA.MKF"), ChangingFileSize));
        bool changed = false;
        f.view.onFilePosition = [&](qint64 position) {
            if (position == 32768)
                changed = QFile::resize(f.source("DATA.MKF"), newSize);
        };

        QCOMPARE(Copy_File("DATA.MKF", f.ctx), CopyResult::Failed);

        QVERIFY(changed);
        QCOMPARE(f.errors.shown, QStringList{"copy error DATA.MKF"});
        QCOMPARE(f.targetEntries(), QStringList());
        QVERIFY(f.view.filePositions.size() <= chunkPositions(ChangingFileSize).size());
    }

    // Two copies of one file into one folder at once: the second, started while the first
    // copies, is killed half-way or finishes first. Each installs only its own copy, so the
    // first never installs the second's partial file.
    void secondCopyIntoTheSameFolder_data() {
        QTest::addColumn<bool>("secondKilled");
        QTest::newRow("second killed half-way") << true;
        QTest::newRow("second finishes first") << false;
    }
    void secondCopyIntoTheSameFolder() {
        QFETCH(bool, secondKilled);
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("BIG.MKF"), 10 * 32768 + 5));
        pid_t second = 0;
        int status = 0;
        f.view.onFilePosition = [&](qint64 position) {
            if (position != 32768 || second != 0)
                return;
            second = ::fork();
            if (second == 0) {
                RecordingInstallView view;
                view.onFilePosition = [secondKilled](qint64 position) {
                    if (secondKilled && position >= 65536)
                        ::raise(SIGKILL);
                };
                RecordingErrorBox errors;
                RepaintPacer pacer(view, 0);
                const CopyContext ctx{f.ctx.sourceDir,
                                      f.ctx.targetDir,
                                      f.ctx.targetFolder,
                                      f.medium,
                                      view,
                                      errors,
                                      pacer,
                                      f.log,
                                      {}};
                ::_exit(Copy_File("BIG.MKF", ctx) == CopyResult::Copied ? 0 : 1);
            }
            ::waitpid(second, &status, 0);
        };

        QCOMPARE(Copy_File("BIG.MKF", f.ctx), CopyResult::Copied);

        QVERIFY(second > 0);
        QCOMPARE(f.errors.shown, QStringList());
        QCOMPARE(contentsOf(f.target("BIG.MKF")), contentsOf(f.source("BIG.MKF")));
        if (secondKilled) {
            QVERIFY(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
            const QStringList left = leftoverTemporaries(f.ctx.targetDir);
            QCOMPARE(left.size(), 1);
            QVERIFY(left.first().contains(QString(".BIG.MKF.%1-").arg(second)));
            QCOMPARE(QFileInfo(left.first()).size(), CopyReadSize); // its first write
        } else {
            QVERIFY(WIFEXITED(status) && WEXITSTATUS(status) == 0);
            QCOMPARE(f.targetEntries(), QStringList{"BIG.MKF"});
        }
    }

    void missingTargetFolderIsACopyError() {
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("ABC.MKF"), 10));
        f.ctx.targetDir += "/missing";
        f.openTarget();
        QCOMPARE(Copy_File("ABC.MKF", f.ctx), CopyResult::Failed);
        QCOMPARE(f.errors.shown, QStringList{"copy error ABC.MKF"});
    }

    void replacesAnInstalledFile() {
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("ABC.MKF"), 70000, 7));
        QVERIFY(writeText(f.target("ABC.MKF"), "older version, longer than nothing"));
        QCOMPARE(Copy_File("ABC.MKF", f.ctx), CopyResult::Copied);
        QCOMPARE(contentsOf(f.target("ABC.MKF")), contentsOf(f.source("ABC.MKF")));
        QCOMPARE(f.targetEntries(), QStringList{"ABC.MKF"});
    }

    // A folder under the temporary name is not ours to remove; another name is used.
    void neverReusesATemporaryNameThatIsStillTaken() {
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("ABC.MKF"), 100));
        QVERIFY(QDir().mkpath(f.target(".ABC.MKF.orvek-tmp")));
        QCOMPARE(Copy_File("ABC.MKF", f.ctx), CopyResult::Copied);
        QCOMPARE(contentsOf(f.target("ABC.MKF")), contentsOf(f.source("ABC.MKF")));
        QCOMPARE(f.targetEntries(), (QStringList{".ABC.MKF.orvek-tmp", "ABC.MKF"}));
    }

    void folderUnderTheFinalNameSurvives() {
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("ABC.MKF"), 100));
        QVERIFY(QDir(f.ctx.targetDir).mkpath("ABC.MKF/inside"));
        QCOMPARE(Copy_File("ABC.MKF", f.ctx), CopyResult::Failed);
        QCOMPARE(f.errors.shown, QStringList{"copy error ABC.MKF"});
        QCOMPARE(f.targetEntries(), QStringList{"ABC.MKF"});
        QVERIFY(QFileInfo(f.target("ABC.MKF/inside")).isDir());
    }

    // A real full file system, out of room for the data or for the temporary file itself: the
    // failure is reported and told apart, the partial copy removed and the installed file kept.
    void fullDiskKeepsTheInstalledFile_data() {
        QTest::addColumn<QString>("full");
        QTest::addColumn<QString>("roomy");
        QTest::addColumn<QList<qint64>>("positions"); // the per-file gauge's last, if it moved
        QTest::newRow("no room for the data") << "size=1m"
                                              << "size=8m" << QList<qint64>{3 * 1024 * 1024};
        // The root folder and the installed file take both inodes; no copy is begun.
        QTest::newRow("no inode for the copy") << "size=8m,nr_inodes=2"
                                               << "nr_inodes=100" << QList<qint64>();
    }
    void fullDiskKeepsTheInstalledFile() {
        QFETCH(QString, full);
        QFETCH(QString, roomy);
        QFETCH(QList<qint64>, positions);
        CopyFixture f;
        TmpfsMount tmpfs(f.ctx.targetDir, full);
        if (!tmpfs.mounted())
            QSKIP("mounting a tmpfs needs root");
        f.openTarget();
        QVERIFY(writePatternFile(f.source("SOUNDS.MKF"), 3 * 1024 * 1024));
        QVERIFY(writeText(f.target("SOUNDS.MKF"), "installed before"));
        QCOMPARE(Copy_File("SOUNDS.MKF", f.ctx), CopyResult::TargetFull);
        QCOMPARE(f.errors.shown, QStringList{"copy error SOUNDS.MKF"});
        QCOMPARE(contentsOf(f.target("SOUNDS.MKF")), QByteArray("installed before"));
        QCOMPARE(f.targetEntries(), QStringList{"SOUNDS.MKF"});
        QCOMPARE(f.view.fileMaximums, QList<qint64>{3 * 1024 * 1024});
        QCOMPARE(f.view.filePositions.mid(qMax(0, f.view.filePositions.size() - 1)), positions);

        QVERIFY(tmpfs.remount(roomy));
        QCOMPARE(Copy_File("SOUNDS.MKF", f.ctx), CopyResult::Copied);
        QCOMPARE(contentsOf(f.target("SOUNDS.MKF")), contentsOf(f.source("SOUNDS.MKF")));
    }

    // Told apart from a per-file failure: a read-only folder refuses every later file too.
    void readOnlyTargetKeepsTheInstalledFile() {
        CopyFixture f;
        TmpfsMount tmpfs(f.ctx.targetDir, "size=1m");
        if (!tmpfs.mounted())
            QSKIP("mounting a tmpfs needs root");
        f.openTarget();
        QVERIFY(writePatternFile(f.source("ABC.MKF"), 100));
        QVERIFY(writeText(f.target("ABC.MKF"), "installed before"));
        QVERIFY(tmpfs.remount("ro"));
        QCOMPARE(Copy_File("ABC.MKF", f.ctx), CopyResult::TargetUnwritable);
        QCOMPARE(f.errors.shown, QStringList{"copy error ABC.MKF"});
        QCOMPARE(contentsOf(f.target("ABC.MKF")), QByteArray("installed before"));
    }

    // Run by tests/scripts/test_copy_injected_faults.sh under `fiu-run -x`, which lets the
    // test make chosen calls fail only while Copy_File runs. A full disk or quota on the
    // install folder's side is told apart: it stops the run. So is a folder that refuses the
    // rename; EPERM there comes from the installed file in the way and stays with that file.
    void injectedFailures_data() {
        QTest::addColumn<QString>("failPoint");
        QTest::addColumn<int>("error");
        QTest::addColumn<CopyResult>("result");
        QTest::newRow("write ENOSPC") << "posix/io/rw/write" << ENOSPC << CopyResult::TargetFull;
        QTest::newRow("write EDQUOT") << "posix/io/rw/write" << EDQUOT << CopyResult::TargetFull;
        QTest::newRow("read EIO") << "posix/io/rw/read" << EIO << CopyResult::Failed;
        QTest::newRow("close EIO") << "posix/io/oc/close" << EIO << CopyResult::Failed;
        QTest::newRow("close EDQUOT") << "posix/io/oc/close" << EDQUOT << CopyResult::TargetFull;
        // A read cut short before the end of the file must not install a truncated copy.
        QTest::newRow("short read") << "posix/io/rw/read/reduce" << 0 << CopyResult::Failed;
    }
    void injectedFailures() {
        QFETCH(QString, failPoint);
        QFETCH(int, error);
        QFETCH(CopyResult, result);
        const Fiu fiu;
        if (!fiu.available())
            QSKIP("runs under fiu-run -x (tests/scripts/test_copy_injected_faults.sh)");
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("MAP.MKF"), 100000));
        QVERIFY(writeText(f.target("MAP.MKF"), "installed before"));
        const QByteArray point = failPoint.toLatin1();
        QCOMPARE(fiu.enable(point.constData(), 1, reinterpret_cast<void*>(qintptr(error)), 0), 0);
        const CopyResult copied = Copy_File("MAP.MKF", f.ctx);
        fiu.disable(point.constData());
        QCOMPARE(copied, result);
        QCOMPARE(f.errors.shown, QStringList{"copy error MAP.MKF"});
        QCOMPARE(contentsOf(f.target("MAP.MKF")), QByteArray("installed before"));
        QCOMPARE(f.targetEntries(), QStringList{"MAP.MKF"});
    }

    // A read the medium fails is asked again at the same place a few times before the file
    // is a copy error; a read that then succeeds gives a whole copy.
    void failedReadsAreTriedAgain_data() {
        QTest::addColumn<qint64>("failAt");
        QTest::addColumn<int>("failures");
        QTest::addColumn<CopyResult>("result");
        QTest::addColumn<int>("reads"); // the three the data takes, plus the failed ones
        QTest::newRow("first read, once") << qint64(0) << 1 << CopyResult::Copied << 4;
        QTest::newRow("a later read, once") << CopyReadSize + 7 << 1 << CopyResult::Copied << 4;
        QTest::newRow("a later read, three times")
            << CopyReadSize + 7 << 3 << CopyResult::Copied << 6;
        QTest::newRow("a later read, every time")
            << CopyReadSize + 7 << 1000 << CopyResult::Failed << 1 + 4;
    }
    void failedReadsAreTriedAgain() {
        QFETCH(qint64, failAt);
        QFETCH(int, failures);
        QFETCH(CopyResult, result);
        QFETCH(int, reads);
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("MAP.MKF"), 2 * CopyReadSize + 100));
        const QByteArray data = contentsOf(f.source("MAP.MKF"));
        FlakyMedium medium(data, failAt, failures);
        const CopyContext ctx{f.ctx.sourceDir, f.ctx.targetDir, f.ctx.targetFolder,
                              medium,          f.view,          f.errors,
                              f.pacer,         f.log,           {}};

        QCOMPARE(Copy_File("MAP.MKF", ctx), result);

        QCOMPARE(medium.reads, reads);
        if (result == CopyResult::Copied) {
            QCOMPARE(f.errors.shown, QStringList());
            QCOMPARE(contentsOf(f.target("MAP.MKF")), data);
        } else {
            QCOMPARE(f.errors.shown, QStringList{"copy error MAP.MKF"});
            QCOMPARE(f.targetEntries(), QStringList());
        }
    }

    // Run by tests/scripts/test_copy_injected_faults.sh under `fiu-run -x`: one read of a
    // medium folder's file fails with EIO half-way through the copy; it is read again and the
    // copy is whole. (A read that fails every time is the "read EIO" row above.)
    void injectedReadErrorOnceIsReadAgain() {
        const Fiu fiu;
        if (!fiu.available())
            QSKIP("runs under fiu-run -x (tests/scripts/test_copy_injected_faults.sh)");
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("MAP.MKF"), 3 * CopyReadSize + 100));
        const unsigned OneTime = 1; // FIU_ONETIME: only the next read fails
        int enabled = -1;
        f.view.onFilePosition = [&](qint64 position) {
            if (position == CopyChunkSize)
                enabled = fiu.enable("posix/io/rw/read", 1, reinterpret_cast<void*>(EIO), OneTime);
        };
        const CopyResult copied = Copy_File("MAP.MKF", f.ctx);
        fiu.disable("posix/io/rw/read");
        QCOMPARE(enabled, 0);
        QCOMPARE(copied, CopyResult::Copied);
        QCOMPARE(f.errors.shown, QStringList());
        QCOMPARE(contentsOf(f.target("MAP.MKF")), contentsOf(f.source("MAP.MKF")));
    }

    // Run by tests/scripts/test_copy_injected_faults.sh under strace, which makes the rename
    // into place fail with the row's error (the rename is made in the open folder, which
    // libfiu does not reach). A folder that refuses the rename is told apart; EPERM there comes
    // from the installed file in the way and stays with that file.
    void injectedRenameFailures_data() {
        QTest::addColumn<CopyResult>("result");
        QTest::newRow("EIO") << CopyResult::Failed;
        QTest::newRow("ENOSPC") << CopyResult::TargetFull;
        QTest::newRow("EROFS") << CopyResult::TargetUnwritable;
        QTest::newRow("EACCES") << CopyResult::TargetUnwritable;
        QTest::newRow("EPERM") << CopyResult::Failed;
    }
    void injectedRenameFailures() {
        QFETCH(CopyResult, result);
        if (qgetenv("ORVEK_INJECTED_RENAME_ERROR") != QTest::currentDataTag())
            QSKIP(
                "runs under strace failing renameat (tests/scripts/test_copy_injected_faults.sh)");
        CopyFixture f;
        QVERIFY(writePatternFile(f.source("MAP.MKF"), 100000));
        QVERIFY(writeText(f.target("MAP.MKF"), "installed before"));
        QCOMPARE(Copy_File("MAP.MKF", f.ctx), result);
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
        const CopyResult copied = Copy_File("MAP.MKF", f.ctx);
        fiu.disable("posix/io/rw/write/reduce");
        QCOMPARE(copied, CopyResult::Copied);
        QCOMPARE(contentsOf(f.target("MAP.MKF")), contentsOf(f.source("MAP.MKF")));
    }
};

QTEST_GUILESS_MAIN(TestCopyFile)
#include "test_copy_file.moc"
