// The FUSE mount when it cannot be taken away: the tree it served may be gone once unmount()
// has returned, so a mount that stays must answer with errors, never read freed memory, and the
// object must still end cleanly.
#include "platform/linux/fuse/fuse_tree_mount.h"
#include "platform/linux/qprocess_runner.h"
#include "support/fake_programs.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

namespace {

// One file, "A.TXT", of 8 MiB: far more than the kernel reads ahead of a read at its start.
class OneFileTree : public ServedTree {
public:
    Entry root() const override { return {QString(), true, 0, 1}; }
    std::optional<QList<Entry>> list(const Entry& folder) const override {
        if (folder.id != 1)
            return std::nullopt;
        return QList<Entry>{{QStringLiteral("A.TXT"), false, m_bytes.size(), 2}};
    }
    bool read(const Entry& file, qint64 offset, qint64 size, char* buffer) const override {
        if (file.id != 2)
            return false;
        std::memcpy(buffer, m_bytes.constData() + offset, size_t(size));
        return true;
    }

private:
    QByteArray m_bytes = QByteArray(8 << 20, 'x');
};

// The 4 KiB at offset of the file at path; empty when they cannot be read.
QByteArray readAt(const QString& path, qint64 offset) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !file.seek(offset))
        return {};
    return file.read(4096);
}

} // namespace

class TestFuseTreeMount : public QObject {
    Q_OBJECT
private slots:
    void mountThatStaysReadsNothingOfAGoneTree() {
        if (!QFile::exists("/dev/fuse") || QStandardPaths::findExecutable("fusermount3").isEmpty())
            QSKIP("needs /dev/fuse and fusermount3");
        QTemporaryDir dir;
        const QString folder = dir.filePath("disc");
        QVERIFY(QDir().mkpath(folder));
        // A fusermount3 that takes nothing away stands for a mount that will not go.
        QVERIFY(QDir().mkpath(dir.filePath("bin")));
        QVERIFY(writeScript(dir.filePath("bin/fusermount3"), "exit 1\n"));

        QProcessRunner runner;
        {
            FuseTreeMount mount(runner, dir.filePath("bin"));
            auto tree = std::make_unique<OneFileTree>();
            QString error;
            QVERIFY2(mount.mount(*tree, folder, &error), qPrintable(error));
            QCOMPARE(readAt(folder + "/A.TXT", 0), QByteArray(4096, 'x'));

            QVERIFY(!mount.unmount(TreeMount::InUse::DetachAtOnce, &error));
            QVERIFY2(error.contains(folder), qPrintable(error));
            tree.reset();
            // Far past what the first read brought into the page cache.
            QCOMPARE(readAt(folder + "/A.TXT", 6 << 20), QByteArray());
        } // the object ends although its mount stays
        QCOMPARE(QProcess::execute("fusermount3", {"-u", "-z", folder}), 0);
    }
};

QTEST_GUILESS_MAIN(TestFuseTreeMount)
#include "test_fuse_tree_mount.moc"
