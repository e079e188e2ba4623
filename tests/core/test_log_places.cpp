// A log names only the places an install writes to: a log edited to name anything else is
// refused whole, by --verify and by the removal alike, and nothing it names is touched.
#include "install/log/content_hash.h"
#include "install/log/install_log.h"
#include "install/log/verify_install.h"
#include "support/file_contents.h"
#include "support/logged_install.h"
#include "system/install_record.h"

#include <QDir>
#include <QFile>
#include <QtTest>
#include <functional>
#include <unistd.h>

namespace {

// Edits the log of a real install as an attacker or an unlucky tool might, making what it needs
// below the home; returns the sentence the log is then refused with, "" when it cannot be made.
using Forge = std::function<QString(const LoggedInstall&, InstallLog&)>;

// A file of the user's, logged with its real size and hash, by path relative to the install
// folder when `relative`.
InstallLog::File usersFile(const QString& path, const QString& logged) {
    const QByteArray bytes = "the user's own work\n";
    if (!QDir().mkpath(QFileInfo(path).path()) || !writeText(path, bytes))
        return {};
    ContentHash hash;
    hash.update(bytes.constData(), size_t(bytes.size()));
    return {logged, bytes.size(), hash.hex()};
}

QString outside(const LoggedInstall& home, const QString& path) {
    return InstallLogMessages::outsidePlaces(home.logPath(), path);
}

} // namespace

Q_DECLARE_METATYPE(Forge)

class TestLogPlaces : public QObject {
    Q_OBJECT

private slots:
    void forgedLogsTouchNothing_data() {
        QTest::addColumn<Forge>("forge");
        QTest::newRow("a file outside every place")
            << Forge([](const LoggedInstall& home, InstallLog& log) {
                   const QString thesis = home.path("Documents/thesis.txt");
                   log.files.append(usersFile(thesis, thesis));
                   return outside(home, thesis);
               });
        QTest::newRow("a file through a link out of a menu folder")
            << Forge([](const LoggedInstall& home, InstallLog& log) {
                   const QString named = home.path("data/applications/notes/thesis.txt");
                   log.files.append(usersFile(home.path("Documents/thesis.txt"), named));
                   if (!QFile::link(home.path("Documents"), home.path("data/applications/notes")))
                       return QString();
                   return outside(home, named);
               });
        QTest::newRow("a file beside the menu folders")
            << Forge([](const LoggedInstall& home, InstallLog& log) {
                   const QString named = home.path("data/mimeapps.list");
                   log.files.append(usersFile(named, named));
                   return outside(home, named);
               });
        QTest::newRow("a folder made outside")
            << Forge([](const LoggedInstall& home, InstallLog& log) {
                   const QString empty = home.path("Documents/empty");
                   if (!QDir().mkpath(empty))
                       return QString();
                   log.folders.append({empty, *Identity_Of_Path(empty)});
                   return outside(home, empty);
               });
        // With its real device and inode, but without the install's mark.
        QTest::newRow("an install folder that is not the one installed into")
            << Forge([](const LoggedInstall& home, InstallLog& log) {
                   log.hostFolder = home.path("Documents");
                   log.files = {usersFile(home.path("Documents/thesis.txt"), "thesis.txt")};
                   log.identity = *Identity_Of_Path(log.hostFolder);
                   log.folders = {{log.hostFolder, log.identity}};
                   return log.hostFolder + " 已經不是安裝時的那個目錄（它被換成了別的目錄或連結）";
               });
        // What a run as root with this user's environment (sudo -E) would read.
        QTest::newRow("the log of another user")
            << Forge([](const LoggedInstall& home, InstallLog&) {
                   if (::geteuid() != 0)
                       return QString();
                   return InstallLogMessages::notOwned(home.logPath());
               });
    }
    void forgedLogsTouchNothing() {
        QFETCH(Forge, forge);
        LoggedInstall home;
        QVERIFY(home.ready());
        const QString folder = home.path("games/Nimbrell");
        QVERIFY2(home.install(folder).isEmpty(), "install");
        InstallLogRead read = Read_Install_Log(home.logPath());
        QCOMPARE(read.status, InstallLogRead::Status::Found);
        const QString sentence = forge(home, read.log);
        if (sentence.isEmpty())
            QSKIP("the forged log cannot be made here");
        QVERIFY(Write_Install_Log(home.logPath(), read.log));
        if (QTest::currentDataTag() == QByteArray("the log of another user"))
            QCOMPARE(::chown(QFile::encodeName(home.logPath()).constData(), 4242, 4242), 0);
        const QMap<QString, QByteArray> before = treeOf(home.home());

        const VerifyResult verified = Verify_Install(home.logPath(), [](qsizetype, qsizetype) {});
        QVERIFY(!verified.allMatch());
        QVERIFY2((verified.error + verified.folderError).startsWith(sentence),
                 qPrintable(verified.error + verified.folderError));

        const UninstallOutcome outcome = home.uninstall();
        QCOMPARE(int(outcome.status), int(UninstallOutcome::Status::Incomplete));
        // A log refused whole also says how to get past it; a folder that is not ours says no more.
        QVERIFY2(outcome.report.startsWith(UninstallMessages::nothingRemoved(sentence)),
                 qPrintable(outcome.report));
        QCOMPARE(treeOf(home.home()), before);
        QCOMPARE(Read_Root_Dir(home.registry), folder);
    }

    // A log names the folders an install made on the way to its places: the parents of the
    // install folder, those of the menu folders. It is read, and they go when empty.
    void foldersMadeOnTheWayAreTheInstalls() {
        LoggedInstall home;
        QVERIFY(home.ready());
        QVERIFY(QDir(home.path("data")).removeRecursively());
        const QMap<QString, QByteArray> before = treeOf(home.home());
        QVERIFY2(home.install(home.path("games/new/Nimbrell")).isEmpty(), "install");
        const InstallLogRead read = Read_Install_Log(home.logPath());
        QVERIFY2(read.status == InstallLogRead::Status::Found, qPrintable(read.error));
        QStringList folders;
        for (const InstallLog::Folder& made : read.log.folders)
            folders << QDir(home.home()).relativeFilePath(made.path);
        QVERIFY2(folders.contains("games/new") && folders.contains("data"),
                 qPrintable(folders.join(' ')));

        const UninstallOutcome outcome = home.uninstall();
        QVERIFY2(outcome.status == UninstallOutcome::Status::Done, qPrintable(outcome.report));
        QCOMPARE(treeOf(home.home()), before);
    }
};

QTEST_GUILESS_MAIN(TestLogPlaces)
#include "test_log_places.moc"
