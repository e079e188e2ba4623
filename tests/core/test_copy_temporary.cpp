#include "install/copy_temporary.h"
#include "platform/posix_io.h"
#include "support/file_contents.h"
#include "support/test_support.h"
#include "support/tmpfs_mount.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <fcntl.h>
#include <unistd.h>

namespace {

// The folder as a run opens it.
Descriptor openFolder(const QString& folder) {
    return Descriptor(
        ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Clears the temporaries of the folder itself, as a run clears its install folder.
bool clearFolder(const QString& folder, QString* leftover) {
    const Descriptor opened = openFolder(folder);
    return Clear_Stale_Temporaries(opened.get(), ".", folder, leftover);
}

QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

class TestCopyTemporary : public QObject {
    Q_OBJECT
private slots:
    // Each copy gets a new file under a name of this process; a second copy of the same name
    // never takes the first one's file.
    void namesAreNewAndOfThisProcess() {
        QTemporaryDir dir;
        const Descriptor folder = openFolder(dir.path());
        QByteArray first, second;
        const int a = Create_Temporary(folder.get(), "3.AVI", &first);
        const int b = Create_Temporary(folder.get(), "3.AVI", &second);
        QVERIFY(a >= 0 && b >= 0);
        ::close(a);
        ::close(b);
        QVERIFY(first != second);
        const QRegularExpression form(
            QString("^\\.3\\.AVI\\.%1-[0-9a-f]{8}\\.orvek-tmp$").arg(::getpid()));
        QVERIFY2(form.match(QFile::decodeName(first)).hasMatch(), first.constData());
        QVERIFY2(form.match(QFile::decodeName(second)).hasMatch(), second.constData());
        QCOMPARE(entriesOf(dir.path()).size(), 2);
    }

    // What an earlier run may have left in an install folder, and whether it is cleared.
    // "@ended" stands for a process that has ended, "@self" for this one.
    void clearsOnlyStaleTemporaries_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("kind"); // file, folder or link
        QTest::addColumn<bool>("cleared");
        QTest::newRow("copy of a killed run") << ".3.AVI.@ended-0123abcd.orvek-tmp"
                                              << "file" << true;
        QTest::newRow("copy of an earlier run of this process")
            << ".ABC.MKF.@self-89abcdef.orvek-tmp"
            << "file" << true;
        QTest::newRow("older version's copy") << ".3.AVI.orvek-tmp"
                                              << "file" << true;
        QTest::newRow("older version's numbered copy") << ".3.AVI.orvek-tmp7"
                                                       << "file" << true;
        // Process 1 always runs.
        QTest::newRow("copy of a running process") << ".3.AVI.1-0123abcd.orvek-tmp"
                                                   << "file" << false;
        QTest::newRow("folder under our name") << ".3.AVI.orvek-tmp"
                                               << "folder" << false;
        QTest::newRow("link under our name") << ".3.AVI.orvek-tmp"
                                             << "link" << false;
        QTest::newRow("user's file of a like name") << "notes.orvek-tmp"
                                                    << "file" << false;
        QTest::newRow("installed file") << "3.AVI"
                                        << "file" << false;
    }
    void clearsOnlyStaleTemporaries() {
        QFETCH(QString, entry);
        QFETCH(QString, kind);
        QFETCH(bool, cleared);
        QTemporaryDir dir;
        QVERIFY(writeText(dir.path() + "/kept.txt", "a file the link leads to"));
        const QString name = QString(entry)
                                 .replace("@ended", QString::number(endedProcessId()))
                                 .replace("@self", QString::number(::getpid()));
        const QString path = dir.path() + "/" + name;
        if (kind == "folder")
            QVERIFY(QDir().mkdir(path));
        else if (kind == "link")
            QVERIFY(QFile::link(dir.path() + "/kept.txt", path));
        else
            QVERIFY(writeText(path, "half a copy"));

        QString leftover;
        QVERIFY(clearFolder(dir.path(), &leftover));

        const QStringList expected =
            cleared ? QStringList{"kept.txt"} : QStringList{name, "kept.txt"};
        QStringList sorted = expected;
        sorted.sort();
        QCOMPARE(entriesOf(dir.path()), sorted);
    }

    void missingFolderHasNothingToClear() {
        QTemporaryDir dir;
        const Descriptor folder = openFolder(dir.path());
        QString leftover;
        QVERIFY(Clear_Stale_Temporaries(folder.get(), "Musics", dir.path() + "/Musics", &leftover));
        QVERIFY(writeText(dir.path() + "/file", "a file where a folder could be"));
        QVERIFY(Clear_Stale_Temporaries(folder.get(), "file", dir.path() + "/file", &leftover));
    }

    // A link where the music folder would be is not followed: what it leads to is not ours,
    // even a leftover of our own name there.
    void linkedFolderIsNotCleared() {
        QTemporaryDir dir;
        QVERIFY(QDir().mkpath(dir.path() + "/elsewhere"));
        const QString stale = dir.path() + "/elsewhere/.3.AVI.orvek-tmp";
        QVERIFY(writeText(stale, "someone's file of our name"));
        QVERIFY(QFile::link(dir.path() + "/elsewhere", dir.path() + "/Musics"));
        const Descriptor folder = openFolder(dir.path());
        QString leftover;
        QVERIFY(Clear_Stale_Temporaries(folder.get(), "Musics", dir.path() + "/Musics", &leftover));
        QCOMPARE(contentsOf(stale), QByteArray("someone's file of our name"));
    }

    // A stale copy that cannot be removed is named, and stays.
    void namesWhatItCannotRemove() {
        QTemporaryDir dir;
        TmpfsMount tmpfs(dir.path(), "size=1m");
        if (!tmpfs.mounted())
            QSKIP("mounting a tmpfs needs root");
        QVERIFY(writeText(dir.path() + "/.3.AVI.orvek-tmp", "half a copy"));
        QVERIFY(tmpfs.remount("ro"));
        QString leftover;
        QVERIFY(!clearFolder(dir.path(), &leftover));
        QCOMPARE(leftover, dir.path() + "/.3.AVI.orvek-tmp");
        QCOMPARE(contentsOf(dir.path() + "/.3.AVI.orvek-tmp"), QByteArray("half a copy"));
    }

    // Another user's leftover is not ours to remove, even when its process has ended.
    void leavesAnotherUsersCopy() {
        if (::geteuid() != 0)
            QSKIP("giving a file to another user needs root");
        QTemporaryDir dir;
        const QString path =
            dir.path() + QString("/.3.AVI.%1-0123abcd.orvek-tmp").arg(endedProcessId());
        QVERIFY(writeText(path, "someone else's copy"));
        QCOMPARE(::chown(QFile::encodeName(path).constData(), 65534, 65534), 0);
        QString leftover;
        QVERIFY(clearFolder(dir.path(), &leftover));
        QCOMPARE(contentsOf(path), QByteArray("someone else's copy"));
    }
};

QTEST_GUILESS_MAIN(TestCopyTemporary)
#include "test_copy_temporary.moc"
