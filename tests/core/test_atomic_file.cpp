#include "platform/atomic_file.h"
#include "support/file_contents.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QtTest>
#include <cerrno>
#include <dlfcn.h>
#include <unistd.h>

class TestAtomicFile : public QObject {
    Q_OBJECT
private slots:
    // tests/scripts/test_atomic_file_syncs_folder.sh traces these rows: each rename is followed
    // by an fsync of the folder that holds the new name. A link at the name is replaced by the
    // file itself and never written through: what it leads to stays as it was.
    void replacesTheFile_data() {
        QTest::addColumn<QByteArray>("before"); // Unreadable: no file yet
        QTest::addColumn<bool>("throughLink");
        QTest::newRow("new file") << Unreadable << false;
        QTest::newRow("longer file replaced") << QByteArray("an older, longer file") << false;
        QTest::newRow("link to a file in another folder") << QByteArray("old") << true;
        QTest::newRow("link to a missing file") << Unreadable << true;
    }
    void replacesTheFile() {
        QFETCH(QByteArray, before);
        QFETCH(bool, throughLink);
        QTemporaryDir root;
        const QString target = root.path() + "/Elsewhere/Vok.ini";
        const QString path = throughLink ? root.path() + "/Nimbrell/Vok.ini" : target;
        QVERIFY(QDir().mkpath(root.path() + "/Nimbrell") &&
                QDir().mkpath(root.path() + "/Elsewhere"));
        if (before != Unreadable)
            QVERIFY(writeText(target, before));
        if (throughLink)
            QVERIFY(QFile::link(target, path));

        QVERIFY(Write_File_Atomically(path, "\x48\x50\x4B\x4D"));
        QCOMPARE(contentsOf(path), QByteArray("\x48\x50\x4B\x4D"));
        QVERIFY(!QFileInfo(path).isSymLink());
        if (throughLink)
            QCOMPARE(contentsOf(target), before);
        QCOMPARE(QDir(QFileInfo(path).path()).entryList(QDir::Files | QDir::Hidden),
                 QStringList{"Vok.ini"});
    }

    // What the name may not be replaced with, or where nothing may be written: the folder and
    // what stands at the name stay as they were, with no temporary file beside them.
    void refusalLeavesTheFolderAsItWas_data() {
        QTest::addColumn<QString>("situation");
        QTest::newRow("folder at the name") << "folder";
        QTest::newRow("file the user may not write") << "read-only file";
        QTest::newRow("read-only folder") << "read-only folder";
    }
    void refusalLeavesTheFolderAsItWas() {
        QFETCH(QString, situation);
        if (::geteuid() == 0 && situation.startsWith("read-only"))
            QSKIP("root writes whatever the permissions say");
        QTemporaryDir root;
        const QString folder = root.path() + "/Nimbrell";
        const QString path = folder + "/Vok.ini";
        QVERIFY(QDir().mkpath(situation == "folder" ? path : folder));
        if (situation != "folder")
            QVERIFY(writeText(path, "old"));
        if (situation == "read-only file")
            QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
        if (situation == "read-only folder")
            QVERIFY(QFile::setPermissions(folder, QFile::ReadOwner | QFile::ExeOwner));
        const QMap<QString, QByteArray> before = treeOf(root.path());

        QVERIFY(!Write_File_Atomically(path, "new"));
        QCOMPARE(treeOf(root.path()), before);
        QVERIFY(
            QFile::setPermissions(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    }

    void permissionsOfTheReplacedFileAreKept() {
        QTemporaryDir root;
        const QString path = root.path() + "/Vok.ini";
        QVERIFY(writeText(path, "old"));
        const QFile::Permissions mine = QFile::ReadOwner | QFile::WriteOwner;
        QVERIFY(QFile::setPermissions(path, mine));
        QVERIFY(Write_File_Atomically(path, "new"));
        QCOMPARE(QFile::permissions(path) & ~(QFile::ReadUser | QFile::WriteUser | QFile::ExeUser),
                 mine);
    }

    // Run by tests/scripts/test_atomic_file_syncs_folder.sh under `fiu-run -x`, which lets the
    // test make the next fsync fail.
    void folderThatCannotBeFlushedIsAFailure() {
        using FiuEnable = int (*)(const char* name, int failnum, void* failinfo, unsigned flags);
        const auto fiuEnable = reinterpret_cast<FiuEnable>(dlsym(RTLD_DEFAULT, "fiu_enable"));
        if (!fiuEnable)
            QSKIP("runs under fiu-run -x (tests/scripts/test_atomic_file_syncs_folder.sh)");
        QTemporaryDir root;
        const QString path = root.path() + "/Vok.ini";
        QVERIFY(writeText(path, "old"));
        const unsigned OneTime = 1; // FIU_ONETIME: only the next fsync fails
        QCOMPARE(
            fiuEnable("posix/io/sync/fsync", 1, reinterpret_cast<void*>(qintptr(EIO)), OneTime), 0);
        QVERIFY(!Write_File_Atomically(path, "new"));
        // The rename had happened; only its survival of a crash is in doubt.
        QCOMPARE(contentsOf(path), QByteArray("new"));
    }
};

QTEST_GUILESS_MAIN(TestAtomicFile)
#include "test_atomic_file.moc"
