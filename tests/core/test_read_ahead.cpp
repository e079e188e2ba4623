#include "platform/posix_io.h"
#include "platform/read_ahead.h"

#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

namespace {
constexpr qint64 MiB = 1024 * 1024;
constexpr qint64 FileSize = 24 * MiB;
constexpr qint64 Window = 8 * MiB;
// Long enough for a loaded machine's disk; only a test that goes wrong waits this long.
constexpr int Patience = 60000;

// Which of the file's 4 KiB pages are in the page cache, as the system tells for a mapping.
class Residency {
public:
    explicit Residency(int fd) {
        m_map = ::mmap(nullptr, size_t(FileSize), PROT_READ, MAP_SHARED, fd, 0);
        m_pages.resize(int(FileSize / ::sysconf(_SC_PAGESIZE)));
    }
    ~Residency() {
        if (m_map != MAP_FAILED)
            ::munmap(m_map, size_t(FileSize));
    }
    bool valid() const { return m_map != MAP_FAILED; }
    // True when every page of [from, to) is in the cache (`all`), or none is (`!all`).
    bool resident(qint64 from, qint64 to, bool all) {
        if (::mincore(m_map, size_t(FileSize), reinterpret_cast<unsigned char*>(m_pages.data())) !=
            0)
            return false;
        const qint64 page = ::sysconf(_SC_PAGESIZE);
        for (qint64 at = from / page; at < to / page; ++at)
            if (bool(m_pages[int(at)] & 1) != all)
                return false;
        return true;
    }

private:
    void* m_map = MAP_FAILED;
    QByteArray m_pages;
};
} // namespace

class TestReadAhead : public QObject {
    Q_OBJECT
private slots:
    void init() {
        // A file on a disk, not on a tmpfs: the system must be able to drop its pages.
        m_dir.reset(new QTemporaryDir(QDir::tempPath() + "/read-ahead-XXXXXX"));
        QVERIFY(m_dir->isValid());
        const QByteArray path = QFile::encodeName(m_dir->filePath("image"));
        Descriptor writing(::open(path.constData(), O_WRONLY | O_CREAT | O_CLOEXEC, 0600));
        QVERIFY(writing.isOpen());
        const QByteArray block(int(MiB), 'x');
        for (qint64 at = 0; at < FileSize; at += MiB)
            QVERIFY(Write_All(writing.get(), block.constData(), size_t(block.size())));
        QCOMPARE(::fdatasync(writing.get()), 0);
        m_file = Descriptor(::open(path.constData(), O_RDONLY | O_CLOEXEC));
        QVERIFY(m_file.isOpen());
        QCOMPARE(::posix_fadvise(m_file.get(), 0, 0, POSIX_FADV_DONTNEED), 0);
        m_residency.reset(new Residency(m_file.get()));
        QVERIFY(m_residency->valid());
        if (!m_residency->resident(0, FileSize, false))
            QSKIP("the temporary folder keeps its files in memory (a tmpfs): nothing to read");
    }

    // The worker brings the window past the reader's place into the cache, never what lies
    // before it; told of a place elsewhere, before or after, it goes there. (How far past the
    // window the system's own read-ahead then goes is its own affair.)
    void readsTheWindowAheadOfTheReader() {
        ReadAhead ahead(m_file.get(), FileSize, Window);
        ahead.readingAt(14 * MiB);
        QTRY_VERIFY_WITH_TIMEOUT(m_residency->resident(14 * MiB, 14 * MiB + Window, true),
                                 Patience);
        QVERIFY(m_residency->resident(0, 14 * MiB, false));

        ahead.readingAt(2 * MiB);
        QTRY_VERIFY_WITH_TIMEOUT(m_residency->resident(2 * MiB, 2 * MiB + Window, true), Patience);
        QVERIFY(m_residency->resident(0, 2 * MiB, false));

        // Near the end, the window ends with the file.
        ahead.readingAt(20 * MiB);
        QTRY_VERIFY_WITH_TIMEOUT(m_residency->resident(20 * MiB, FileSize, true), Patience);
    }

    // The reader's own descriptor is neither used nor moved: its reads go on where it left off.
    void leavesTheReadersDescriptorAlone() {
        QCOMPARE(::lseek(m_file.get(), 1000, SEEK_SET), off_t(1000));
        {
            ReadAhead ahead(m_file.get(), FileSize, Window);
            ahead.readingAt(0);
            QTRY_VERIFY_WITH_TIMEOUT(m_residency->resident(0, Window, true), Patience);
        }
        QCOMPARE(::lseek(m_file.get(), 0, SEEK_CUR), off_t(1000));
        char byte = 0;
        QCOMPARE(::read(m_file.get(), &byte, 1), ssize_t(1));
        QCOMPARE(byte, 'x');
    }

    // Ended while its worker reads, and with the file closed at once: nothing is waited for,
    // and the worker, which outlives both, uses nothing of theirs.
    void endsWhileItsWorkerReads() {
        {
            ReadAhead ahead(m_file.get(), FileSize, FileSize);
            ahead.readingAt(0);
        }
        m_file = Descriptor(-1);
        QTest::qWait(200);
    }

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    Descriptor m_file{-1};
    std::unique_ptr<Residency> m_residency;
};

QTEST_MAIN(TestReadAhead)
#include "test_read_ahead.moc"
