/*
 * Checks Verify_Install against games put on disk by a real Run_Install and then altered in known
 * ways. Each test that needs a game builds its own InstalledGame, calls install() first, changes
 * files below its root, and then compares the counts and the finding lines that findings() makes
 * from the result. Other tests give Verify_Install a log path with nothing there, a malformed log
 * or one without read permission. Where a missing permission matters, WithoutReadOverride has to
 * be in force while the verification runs, or root would read the file anyway.
 */
#include "install/install_run.h"
#include "install/log/install_log.h"
#include "install/log/verify_install.h"
#include "support/fake_programs.h"
#include "support/file_contents.h"
#include "support/fixed_volume.h"
#include "support/install_medium.h"
#include "support/recording_install_view.h"
#include "support/test_support.h"
#include "support/tmpfs_mount.h"

#include <QDir>
#include <QDirIterator>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// A typical install of a small medium into <root>/games/Nimbrell by a real install run, its
// log in <root>/state, and a menu entry outside the folder added to the log as the menu
// service adds its files. As root it all lives on its own tmpfs, so the install's flush does
// not wait for the shared disk.
struct InstalledGame {
    // root is declared first and drives last, so the temporary directory exists by the time its
    // path is read here.
    InstalledGame() : drives(root.path() + "/prefix") {}
    QString medium() const { return root.path() + "/medium"; }
    QString folder() const { return root.path() + "/games/Nimbrell"; }
    QString logPath() const { return root.path() + "/state/orvek-setup/install-log.json"; }
    QString menuEntry() const { return root.path() + "/data/applications/orvek-nimbrell.desktop"; }

    // Stops with false at the first step that fails, so a test must check the result before it
    // changes or verifies anything.
    bool install() {
        if (!writeMedium(medium(), lists, smallFileSize))
            return false;
        SharedState state;
        state.SourceDir = medium() + "/";
        RecordingInstallView view;
        RecordingErrorBox errors;
        const FixedVolume volume{1000};
        const InstallRequest request{folder(),    false,     lists.core, lists.video,
                                     lists.music, logPath(), {}};
        if (Run_Install(state, request, view, errors, volume, drives) != InstallOutcome::Copied)
            return false;
        const QByteArray entry = "[Desktop Entry]\nType=Application\nName=Nimbrell\n";
        StagedWrites batch;
        // The same bytes go to the disk and into the log addition, so the entry counts as
        // unchanged until a test rewrites it. An empty result from commit() is taken as success.
        return QDir().mkpath(QFileInfo(menuEntry()).path()) && writeText(menuEntry(), entry) &&
               Stage_Install_Log_Additions(logPath(), WrittenFiles{{{menuEntry(), entry}}, {}},
                                           batch) &&
               batch.commit().isEmpty();
    }

    VerifyResult verify() const {
        return Verify_Install(logPath(), [](qsizetype, qsizetype) {});
    }

    // Each finding as "<state> <path below root>", in the result's order.
    QStringList findings(const VerifyResult& result) const {
        QStringList lines;
        for (const VerifyResult::Finding& finding : result.findings) {
            // Relative paths keep the expected lines free of the random directory name:
            // <root>/games/Nimbrell/VOK.EXE becomes games/Nimbrell/VOK.EXE.
            const QString path = QDir(root.path()).relativeFilePath(finding.path);
            switch (finding.state) {
            case LoggedFileState::Changed:
                lines << "changed " + path;
                break;
            case LoggedFileState::Missing:
                lines << "missing " + path;
                break;
            case LoggedFileState::Unreadable:
                lines << "unreadable " + path + " (" + finding.reason + ")";
                break;
            case LoggedFileState::Unchanged:
                // No test expects an unchanged file among the findings, so this label makes the
                // comparison fail with a line that shows which file it was.
                lines << "unchanged?? " + path;
                break;
            }
        }
        return lines;
    }

    // The order of these members matters. The mount needs the directory to exist, and destruction
    // runs in reverse, so the mount object goes before the directory it covers.
    QTemporaryDir root;
    TmpfsMount ownFileSystem{root.path(), "size=64m"};
    // Where a log may name the menu entry.
    EnvironmentOverride dataHome{"XDG_DATA_HOME", QFile::encodeName(root.path() + "/data")};
    InstallLists lists = manifestLists();
    DriveMap drives;
};

// What a row does to the installed game, under the game's root folder.
using Change = std::function<bool(const QString& root)>;

// Changes one byte and leaves the size alone. XOR with 0x40 gives a different value for any byte,
// for example 0x41 becomes 0x01. An offset at or past the end makes getChar fail, so the result is
// false and nothing is written.
bool flipByte(const QString& path, qint64 offset) {
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite) || !file.seek(offset))
        return false;
    char byte = 0;
    // Reading moves the position on by one, so the second seek is needed: with offset 7 the write
    // would otherwise land on byte 8.
    if (!file.getChar(&byte) || !file.seek(offset) || !file.putChar(char(byte ^ 0x40)))
        return false;
    // Writes are buffered, so a failure to reach the file may show only here.
    return file.flush();
}

// Copies files, hidden ones included, and makes the folders they need; an empty folder is not
// recreated. QFile::copy does not overwrite, so a target that exists already ends the copy with
// false.
bool copyTree(const QString& from, const QString& to) {
    QDirIterator it(from, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // The path below from is kept: <from>/Musics/002.MID goes to <to>/Musics/002.MID.
        const QString target = to + "/" + QDir(from).relativeFilePath(path);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(path, target))
            return false;
    }
    return true;
}

// Root reads a file whatever its mode, through two capabilities. Without them in this thread, a
// file's mode stops root as it stops its owner; for any other user they are not there to drop.
class WithoutReadOverride {
public:
    // Only the effective bits are cleared. The permitted set stays as it was, which is what lets
    // the destructor raise them again. Clearing bits that are not set also succeeds, so active()
    // is true for an ordinary user too.
    WithoutReadOverride() {
        if (::syscall(SYS_capget, &m_header, m_saved) != 0)
            return;
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        // Both capabilities have numbers below 32, so their bits are in the first of the two
        // words; the second is passed back as it was read.
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        m_dropped = ::syscall(SYS_capset, &m_header, lowered) == 0;
    }
    ~WithoutReadOverride() {
        if (m_dropped)
            (void)::syscall(SYS_capset, &m_header, m_saved); // back within what is permitted
    }
    bool active() const { return m_dropped; }

private:
    // Process id 0 means the calling thread. Version 3 of this interface carries each set as two
    // 32-bit words, hence the arrays of two.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[2] = {};
    bool m_dropped = false;
};

// The finding lines for each of names in the install folder's subfolder `folder`.
QStringList every(const QString& state, const QString& folder, const QStringList& names,
                  const QString& reason = QString()) {
    // The reason is appended as given, so the caller supplies its leading blank. "missing",
    // "Musics/" and the name 002.MID give "missing games/Nimbrell/Musics/002.MID".
    QStringList lines;
    for (const QString& name : names)
        lines << state + " games/Nimbrell/" + folder + name + reason;
    return lines;
}

} // namespace

// Lets addColumn and QFETCH carry the std::function in a test row. The macro specialises a Qt
// template, so it has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Change)

class TestVerifyInstall : public QObject {
    Q_OBJECT
private slots:
    // Only what the install wrote is compared: a file of the user's beside it is no finding.
    void findsEachFileNotAsWritten_data() {
        QTest::addColumn<Change>("change");
        QTest::addColumn<QStringList>("expected");
        // The fixture takes its lists from the same function, so the names expected here are the
        // ones that get installed.
        const InstallLists lists = manifestLists();
        const QString game = "/games/Nimbrell/";

        QTest::newRow("as installed")
            << Change([](const QString&) { return true; }) << QStringList();
        QTest::newRow("a saved game beside the files") << Change([=](const QString& root) {
            return writeText(root + game + "SAVE1.SAV", "mine");
        }) << QStringList();
        // The size still matches the log, so only the contents can give this change away.
        QTest::newRow("one byte changed, same size")
            << Change([=](const QString& root) { return flipByte(root + game + "VOK.EXE", 7); })
            << QStringList{"changed games/Nimbrell/VOK.EXE"};
        QTest::newRow("a music file cut short") << Change([=](const QString& root) {
            return QFile::resize(root + game + "Musics/002.MID", 10);
        }) << QStringList{"changed games/Nimbrell/Musics/002.MID"};
        QTest::newRow("emptied") << Change([=](const QString& root) {
            return QFile::resize(root + game + "DATA.MKF", 0);
        }) << QStringList{"changed games/Nimbrell/DATA.MKF"};
        QTest::newRow("deleted") << Change([=](const QString& root) {
            return QFile::remove(root + game + "DATA.MKF");
        }) << QStringList{"missing games/Nimbrell/DATA.MKF"};
        // Reading through the link would give equal bytes, yet the file is expected as changed:
        // what stands at the path counts as well as its contents.
        QTest::newRow("replaced by a link to an equal copy") << Change([=](const QString& root) {
            const QString file = root + game + "VOK.EXE";
            return QFile::copy(file, root + "/VOK.EXE") && QFile::remove(file) &&
                   QFile::link(root + "/VOK.EXE", file);
        }) << QStringList{"changed games/Nimbrell/VOK.EXE"};
        // Something still exists at the path, so this is a change and not a missing file.
        QTest::newRow("replaced by a folder") << Change([=](const QString& root) {
            return QFile::remove(root + game + "VOK.EXE") && QDir().mkdir(root + game + "VOK.EXE");
        }) << QStringList{"changed games/Nimbrell/VOK.EXE"};
        // The link is in the parent folder here, and the files behind it are the very ones
        // installed. Each of them is still expected as changed.
        QTest::newRow("music folder replaced by a link to its equal")
            << Change([=](const QString& root) {
                   return QDir().rename(root + game + "Musics", root + "/Musics") &&
                          QFile::link(root + "/Musics", root + game + "Musics");
               })
            << every("changed", "Musics/", lists.music);
        QTest::newRow("music folder removed") << Change([=](const QString& root) {
            return QDir(root + game + "Musics").removeRecursively();
        }) << every("missing", "Musics/", lists.music);
        // The comparison is sensitive to order: core files come first, then music. The menu entry
        // lies outside the folder and is the one file left unchanged.
        QTest::newRow("install folder removed")
            << Change([=](const QString& root) { return QDir(root + game).removeRecursively(); })
            << every("missing", "", lists.core) + every("missing", "Musics/", lists.music);
        QTest::newRow("menu entry changed") << Change([](const QString& root) {
            return writeText(root + "/data/applications/orvek-nimbrell.desktop",
                             "[Desktop Entry]\nType=Application\nName=Other\n");
        }) << QStringList{"changed data/applications/orvek-nimbrell.desktop"};
        QTest::newRow("menu folder removed") << Change([](const QString& root) {
            return QDir(root + "/data/applications").removeRecursively();
        }) << QStringList{"missing data/applications/orvek-nimbrell.desktop"};
    }
    void findsEachFileNotAsWritten() {
        QFETCH(Change, change);
        QFETCH(QStringList, expected);
        InstalledGame game;
        // Each row starts from a fresh install, so no change carries over to the next row.
        QVERIFY(game.install());
        QVERIFY(change(game.root.path()));

        const VerifyResult result = game.verify();
        QCOMPARE(result.status, VerifyResult::Status::Checked);
        QCOMPARE(game.findings(result), expected);
        // Every core and music file of a typical install, and the menu entry.
        const qsizetype logged = game.lists.core.size() + game.lists.music.size() + 1;
        QCOMPARE(result.total, logged);
        // Each expected line stands for one file: with one finding, all but one of the logged
        // files must count as unchanged.
        QCOMPARE(result.unchanged, logged - expected.size());
        QCOMPARE(result.unchecked, 0);
        QCOMPARE(result.folderError, QString());
        QCOMPARE(result.allMatch(), expected.isEmpty());
    }

    // A log that does not exist is a status of its own and not a read error. The progress callback
    // is not called, and allMatch() stays false, so an empty result cannot pass for a good
    // install.
    void findsNothingInstalledWithoutALog() {
        QTemporaryDir root;
        int calls = 0;
        const QString logPath = root.path() + "/state/orvek-setup/install-log.json";
        const VerifyResult result = Verify_Install(logPath, [&](qsizetype, qsizetype) { ++calls; });
        QCOMPARE(result.status, VerifyResult::Status::NothingInstalled);
        QCOMPARE(result.logPath, logPath);
        QCOMPARE(result.total, 0);
        QCOMPARE(calls, 0);
        QVERIFY(!result.allMatch());
    }

    void refusesALogItCannotRead_data() {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QString>("reason");
        // This row names no reason, so only the start of the message is checked for it.
        QTest::newRow("not JSON") << QByteArray("{ files") << true << QString();
        // Well-formed JSON that is refused because its file entry has a path and a size but no
        // hash.
        QTest::newRow("a file list without hashes")
            << QByteArray(R"({"version": 1, "files": [{"path": "VOK.EXE", "size": 1}]})") << true
            << QString("內容不完整或不正確");
        QTest::newRow("no permission") << QByteArray("{}") << false << QString("Permission denied");
    }
    void refusesALogItCannotRead() {
        QFETCH(QByteArray, contents);
        QFETCH(bool, readable);
        QFETCH(QString, reason);
        QTemporaryDir root;
        const QString logPath = root.path() + "/install-log.json";
        QVERIFY(writeText(logPath, contents));
        if (!readable)
            QVERIFY(QFile::setPermissions(logPath, {}));

        // Must come after the log is written and its mode is cleared. It is destroyed before root,
        // so the capabilities are back when the temporary directory is removed.
        const WithoutReadOverride asOwner;
        QVERIFY(asOwner.active());
        const VerifyResult result = Verify_Install(logPath, [](qsizetype, qsizetype) {});
        QCOMPARE(result.status, VerifyResult::Status::LogUnreadable);
        QVERIFY2(result.error.startsWith("安裝紀錄檔 " + logPath + " 無法讀取："),
                 qPrintable(result.error));
        if (!reason.isEmpty())
            QVERIFY2(result.error.endsWith(reason), qPrintable(result.error));
        QCOMPARE(result.total, 0);
        QVERIFY(!result.allMatch());
    }

    // Reported with the system's reason, and the other files are still checked.
    void reportsAFileItCannotRead() {
        InstalledGame game;
        QVERIFY(game.install());
        QVERIFY(QFile::setPermissions(game.folder() + "/VOK.EXE", {}));
        // Read without search permission: the folder's names can be listed, but no file in it can
        // be opened, so each music file becomes a finding.
        QVERIFY(QFile::setPermissions(game.folder() + "/Musics", QFile::ReadOwner));

        // Declared after game, so the capabilities return before the fixture cleans up its
        // folders.
        const WithoutReadOverride asOwner;
        QVERIFY(asOwner.active());
        const VerifyResult result = game.verify();
        QCOMPARE(result.status, VerifyResult::Status::Checked);
        QCOMPARE(game.findings(result),
                 QStringList{"unreadable games/Nimbrell/VOK.EXE (Permission denied)"} +
                     every("unreadable", "Musics/", game.lists.music, " (Permission denied)"));
        // The 1 is VOK.EXE. The other core files and the menu entry must still be compared and
        // found unchanged.
        QCOMPARE(result.unchanged, result.total - 1 - game.lists.music.size());
    }

    // The folder's path leads to another folder now, even one holding equal files: nothing
    // in it is taken for the install's, and the files outside it are still checked.
    void refusesAnotherFolderAtTheInstallPath() {
        InstalledGame game;
        QVERIFY(game.install());
        const QString moved = game.root.path() + "/games/Nimbrell.old";
        // The original is renamed and not deleted, so it still exists beside the copy, and the
        // copy is certain to be a different directory.
        QVERIFY(QDir().rename(game.folder(), moved));
        QVERIFY(copyTree(moved, game.folder()));

        const VerifyResult result = game.verify();
        QCOMPARE(result.status, VerifyResult::Status::Checked);
        QCOMPARE(result.folderError,
                 game.folder() + " 已經不是安裝時的那個目錄（它被換成了別的目錄或連結）");
        // Files in the replaced folder are counted as unchecked and give no findings, so a caller
        // has to look at folderError or allMatch() as well as the list. The one unchanged file is
        // the menu entry.
        QCOMPARE(result.unchecked, game.lists.core.size() + game.lists.music.size());
        QCOMPARE(result.unchanged, 1);
        QCOMPARE(game.findings(result), QStringList());
        QVERIFY(!result.allMatch());
    }

    void reportsProgressFileByFile() {
        InstalledGame game;
        QVERIFY(game.install());
        QList<QPair<qsizetype, qsizetype>> calls;
        const VerifyResult result =
            Verify_Install(game.logPath(), [&](qsizetype done, qsizetype total) {
                calls.append({done, total});
            });
        QVERIFY(result.allMatch());
        // One call comes before any file is done and one after each file. Three files would give
        // (0,3), (1,3), (2,3) and (3,3).
        QCOMPARE(calls.size(), result.total + 1);
        for (qsizetype i = 0; i < calls.size(); ++i)
            QCOMPARE(calls[i], qMakePair(i, result.total));
    }
};

// Runs the tests with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestVerifyInstall)
#include "test_verify_install.moc"
