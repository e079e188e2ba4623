#include "platform/staged_writes.h"
#include "support/file_contents.h"
#include "support/tmpfs_mount.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <unistd.h>

namespace {

// The files a batch replaces in the rows below, in the order staged: two folders, one file in
// each there before ("old"), each new file holding "new <its name>" (the kill rows of
// tests/scripts/test_staged_writes_faults.sh tell the two apart by that).
const QStringList Staged = {"Nimbrell/Vok.ini", "Nimbrell/Keys.ini", "Menus/entry.desktop",
                            "Menus/group.menu"};
const QStringList Before = {"Nimbrell/Vok.ini", "Menus/group.menu"};

QByteArray newBytes(const QString& path) {
    return "new " + QFileInfo(path).fileName().toUtf8();
}

using Tree = QMap<QString, QByteArray>;

// The tree below root without the entries whose path has that ending or beginning.
Tree treeWithout(const QString& root, const QString& ending, const QString& beginning = {}) {
    Tree tree = treeOf(root);
    tree.removeIf([&](Tree::iterator entry) {
        return entry.key().endsWith(ending) ||
               (!beginning.isEmpty() && entry.key().startsWith(beginning));
    });
    return tree;
}

// A tree without the temporaries a batch leaves beside the files while it is open.
Tree finalFilesOf(const QString& root) {
    return treeWithout(root, ".orvek-tmp");
}

struct BatchFixture {
    QTemporaryDir root;

    QString path(const QString& relative) const { return root.path() + '/' + relative; }

    bool prepare() const {
        return QDir().mkpath(path("Nimbrell")) && QDir().mkpath(path("Menus")) &&
               std::all_of(Before.begin(), Before.end(),
                           [&](const QString& file) { return writeText(path(file), "old"); });
    }

    bool stageAll(StagedWrites& batch) const {
        return std::all_of(Staged.begin(), Staged.end(), [&](const QString& file) {
            return batch.stage(path(file), newBytes(file));
        });
    }

    // The tree as it was before the batch, or after it: every staged file replaced.
    Tree expected(const QStringList& replaced) const {
        Tree tree{{"Nimbrell", "<folder>"}, {"Menus", "<folder>"}};
        for (const QString& file : Before)
            tree[file] = "old";
        for (const QString& file : replaced)
            tree[file] = newBytes(file);
        return tree;
    }
};

} // namespace

class TestStagedWrites : public QObject {
    Q_OBJECT
private slots:
    // Nothing is in place before the commit, everything after it, and no temporary is left.
    // tests/scripts/test_staged_writes_faults.sh kills this row at each step of its commit.
    void commitReplacesEveryFile() {
        BatchFixture f;
        QVERIFY(f.prepare());
        StagedWrites batch;
        QVERIFY(f.stageAll(batch));
        QCOMPARE(finalFilesOf(f.root.path()), f.expected({}));
        QCOMPARE(treeOf(f.root.path()).size(), f.expected({}).size() + Staged.size());

        QCOMPARE(batch.commit(), QStringList());
        QCOMPARE(treeOf(f.root.path()), f.expected(Staged));
    }

    // Files on two file systems: each is flushed before any name points at it.
    void commitAcrossFileSystems() {
        BatchFixture f;
        QVERIFY(f.prepare());
        const TmpfsMount mount(f.path("Menus"), "size=1m");
        if (!mount.mounted())
            QSKIP("mounting a tmpfs needs root");
        QVERIFY(writeText(f.path("Menus/group.menu"), "old"));
        StagedWrites batch;
        QVERIFY(f.stageAll(batch));
        QCOMPARE(batch.commit(), QStringList());
        QCOMPARE(treeOf(f.root.path()), f.expected(Staged));
    }

    // A file staged again is written once, with its last bytes, which staged() reads back.
    void stagingAgainKeepsTheLastBytes() {
        BatchFixture f;
        QVERIFY(f.prepare());
        StagedWrites batch;
        const QString menu = f.path("Menus/group.menu");
        QVERIFY(batch.stage(menu, "first"));
        QVERIFY(batch.stage(menu, "new group.menu"));
        QCOMPARE(batch.staged(menu).value_or(Unreadable), QByteArray("new group.menu"));
        QVERIFY(!batch.staged(f.path("Menus/entry.desktop")));
        QCOMPARE(treeOf(f.root.path()).size(), f.expected({}).size() + 1);
        QCOMPARE(batch.commit(), QStringList());
        QCOMPARE(treeOf(f.root.path()), f.expected({"Menus/group.menu"}));
    }

    // A batch let go without a commit, or a file taken out of it, leaves the tree as it was.
    void uncommittedFilesLeaveNothing() {
        BatchFixture f;
        QVERIFY(f.prepare());
        {
            StagedWrites batch;
            QVERIFY(f.stageAll(batch));
            batch.unstage(f.path("Nimbrell/Vok.ini"));
            QCOMPARE(treeOf(f.root.path()).size(), f.expected({}).size() + Staged.size() - 1);
        }
        QCOMPARE(treeOf(f.root.path()), f.expected({}));
    }

    // A file that cannot be staged leaves nothing of its own, and the others still go in.
    void refusedFileLeavesTheOthersStaged_data() {
        QTest::addColumn<QString>("situation");
        QTest::newRow("folder at the name") << "folder";
        QTest::newRow("missing folder") << "missing";
        QTest::newRow("read-only folder") << "read-only folder";
    }
    void refusedFileLeavesTheOthersStaged() {
        QFETCH(QString, situation);
        if (::geteuid() == 0 && situation.startsWith("read-only"))
            QSKIP("root writes whatever the permissions say");
        BatchFixture f;
        QVERIFY(f.prepare());
        const QString refused = f.path("Refused/Vok.ini");
        if (situation == "folder")
            QVERIFY(QDir().mkpath(refused));
        if (situation == "read-only folder") {
            QVERIFY(QDir().mkpath(f.path("Refused")));
            QVERIFY(QFile::setPermissions(f.path("Refused"), QFile::ReadOwner | QFile::ExeOwner));
        }
        const Tree before = treeOf(f.root.path());
        StagedWrites batch;
        QVERIFY(!batch.stage(refused, "new"));
        QCOMPARE(treeOf(f.root.path()), before);

        QVERIFY(f.stageAll(batch));
        QCOMPARE(batch.commit(), QStringList());
        QCOMPARE(treeWithout(f.root.path(), ".orvek-tmp", "Refused"), f.expected(Staged));
        QCOMPARE(finalFilesOf(f.root.path()), treeOf(f.root.path()));
        (void)QFile::setPermissions(f.path("Refused"),
                                    QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Run by tests/scripts/test_staged_writes_faults.sh under strace, which makes one call of
    // the commit fail (ORVEK_INJECTED_COMMIT_FAULT names the row): a failed flush puts nothing
    // in place, a failed rename stops the renames there (the second file's: the first is in
    // place), a folder that cannot be flushed keeps its new files but reports them. No
    // temporary is ever left.
    void injectedCommitFaults_data() {
        QTest::addColumn<QStringList>("failed");
        QTest::addColumn<QStringList>("replaced");
        QTest::newRow("syncfs") << Staged << QStringList();
        QTest::newRow("renameat") << Staged.mid(1) << Staged.mid(0, 1);
        QTest::newRow("fsync") << Staged.mid(0, 2) << Staged;
    }
    void injectedCommitFaults() {
        QFETCH(QStringList, failed);
        QFETCH(QStringList, replaced);
        if (qgetenv("ORVEK_INJECTED_COMMIT_FAULT") != QTest::currentDataTag())
            QSKIP("runs under strace failing one call "
                  "(tests/scripts/test_staged_writes_faults.sh)");
        BatchFixture f;
        QVERIFY(f.prepare());
        StagedWrites batch;
        QVERIFY(f.stageAll(batch));
        QStringList failedPaths;
        for (const QString& file : failed)
            failedPaths << f.path(file);
        QCOMPARE(batch.commit(), failedPaths);
        QCOMPARE(treeOf(f.root.path()), f.expected(replaced));
    }
};

QTEST_GUILESS_MAIN(TestStagedWrites)
#include "test_staged_writes.moc"
