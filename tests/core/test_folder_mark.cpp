// The install folder's mark: it is written without following a link, and it keeps the folder
// known where device and inode do not last, so that --verify and the removal still work after a
// remount of a FUSE file system without use_ino (as sshfs is by default).
#include "install/log/folder_mark.h"
#include "install/log/install_log.h"
#include "install/log/verify_install.h"
#include "support/file_contents.h"
#include "support/logged_install.h"
#include "support/silent_mount.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <optional>

namespace {

VerifyResult verify(const LoggedInstall& home) {
    return Verify_Install(home.logPath(), [](qsizetype, qsizetype) {});
}

} // namespace

class TestFolderMark : public QObject {
    Q_OBJECT

private slots:
    // A link planted under the mark's name in a folder that exists is replaced by the mark;
    // what it leads to stays as it was.
    void aLinkAtTheMarkIsReplacedNotWrittenThrough() {
        LoggedInstall home;
        QVERIFY(home.ready());
        const QString folder = home.path("games/Nimbrell");
        const QString mark = folder + "/" + QFile::decodeName(Folder_Mark_Name);
        QVERIFY(QDir().mkpath(folder));
        QVERIFY(writeText(home.path("notes.txt"), "my notes\n"));
        QVERIFY(QFile::link(home.path("notes.txt"), mark));

        QVERIFY2(home.install(folder).isEmpty(), "install");

        QCOMPARE(contentsOf(home.path("notes.txt")), QByteArray("my notes\n"));
        QVERIFY(!QFileInfo(mark).isSymLink());
        const InstallLogRead read = Read_Install_Log(home.logPath());
        QCOMPARE(read.status, InstallLogRead::Status::Found);
        QCOMPARE(contentsOf(mark), read.log.folderMark + "\n");
        QVERIFY(verify(home).allMatch());
    }

    // Unmounted and mounted again, the folder has another device and inode; its mark still
    // tells it is the one installed into, also when the record names it by a drive letter (as
    // a Wine prefix records a Linux path) rather than as the log does.
    void aRemountedFuseFolderIsStillKnown_data() {
        QTest::addColumn<QString>("recorded"); // "" for the folder as typed
        QTest::newRow("recorded as typed") << "";
        QTest::newRow("recorded by a drive letter") << "G:\\Nimbrell";
    }
    void aRemountedFuseFolderIsStillKnown() {
        QFETCH(QString, recorded);
        LoggedInstall home;
        QVERIFY(home.ready());
        const QString backing = home.m_dir.path() + "/backing";
        const QString games = home.path("games");
        QVERIFY(QDir().mkpath(backing));
        std::optional<PassthroughMount> mount;
        mount.emplace(backing, games);
        if (!mount->skipReason().isEmpty())
            QSKIP(qPrintable(mount->skipReason()));
        QVERIFY(QDir().mkpath(home.path("wine/dosdevices")));
        QVERIFY(QFile::link(games, home.path("wine/dosdevices/g:")));
        const QMap<QString, QByteArray> before = treeOf(home.home());
        const QString folder = home.path("games/Nimbrell");
        const QString installed = home.install(folder);
        QVERIFY2(installed.isEmpty(), qPrintable(installed));
        QVERIFY(verify(home).allMatch());
        const InstallLogRead read = Read_Install_Log(home.logPath());
        QCOMPARE(read.status, InstallLogRead::Status::Found);
        if (!recorded.isEmpty())
            QVERIFY(home.registry.writeStrings({{"Software/Nimbrell/Vok", "RootDir", recorded}},
                                               nullptr));

        mount.reset();
        QVERIFY(!QFileInfo::exists(folder));
        // Takes the device number the first mount had, so that the remount has another one.
        const QString elsewhere = home.m_dir.path() + "/elsewhere";
        QVERIFY(QDir().mkpath(elsewhere));
        const PassthroughMount decoy(backing, elsewhere);
        QVERIFY2(decoy.skipReason().isEmpty(), qPrintable(decoy.skipReason()));
        mount.emplace(backing, games);
        QVERIFY2(mount->skipReason().isEmpty(), qPrintable(mount->skipReason()));
        QVERIFY(Identity_Of_Path(folder) != read.log.identity);

        const VerifyResult verified = verify(home);
        QVERIFY2(verified.allMatch(), qPrintable(verified.folderError));
        const UninstallOutcome outcome = home.uninstall();
        QVERIFY2(outcome.status == UninstallOutcome::Status::Done, qPrintable(outcome.report));
        QCOMPARE(treeOf(home.home()), before);
        QVERIFY(QDir(backing).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot));
    }
};

QTEST_GUILESS_MAIN(TestFolderMark)
#include "test_folder_mark.moc"
