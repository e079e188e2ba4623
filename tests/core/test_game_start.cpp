#include "support/install_record_support.h"
#include "support/service_doubles.h"
#include "support/test_support.h"
#include "system/game_start.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
const QString RootDirPath = "Software/Nimbrell/Vok/RootDir";

// Notes how many record writes had been made when the game was started.
class OrderLauncher : public Launcher {
public:
    explicit OrderLauncher(const MemoryRegistry& registry) : m_registry(registry) {}
    bool open(const QString& program, const QString& workingDir, QString*) override {
        calls << QStringList{program, workingDir};
        // Counted at the moment of the start, since the total after Start_Game returns could not
        // tell whether the move came before or after.
        writesBeforeStart = m_registry.writes.size();
        return true;
    }
    QList<QStringList> calls;
    // -1 means open() was never called, which 0, a start before any write, must not be confused
    // with.
    qsizetype writesBeforeStart = -1;

private:
    // Held by reference so that open() sees the current count; the registry must therefore outlive
    // the launcher.
    const MemoryRegistry& m_registry;
};
} // namespace

class TestGameStart : public QObject {
    Q_OBJECT
private slots:
    void startsVokExeInTheFolderOnRecord_data() {
        QTest::addColumn<QString>("rootDir");
        QTest::addColumn<QString>("hostFolder"); // below the prefix, or "=" and an absolute path
        // The prefix is an empty folder without dosdevices, and C: still leads to its drive_c.
        QTest::newRow("drive letter") << "C:\\Nimbrell"
                                      << "/drive_c/Nimbrell";
        QTest::newRow("linux path") << "/home/me/Games/Nimbrell"
                                    << "=/home/me/Games/Nimbrell";
    }
    void startsVokExeInTheFolderOnRecord() {
        QFETCH(QString, rootDir);
        QFETCH(QString, hostFolder);
        QTemporaryDir prefix;
        MemoryRegistry registry;
        registry.values[RootDirPath] = {rootDir, true};
        RecordingLauncher launcher;
        RecordingErrorBox errors;
        QVERIFY(Start_Game(registry, DriveMap(prefix.path()), launcher, errors));
        const QString expected =
            hostFolder.startsWith('=') ? hostFolder.mid(1) : prefix.path() + hostFolder;
        // Comparing the whole list also proves that the game was started exactly once.
        QCOMPARE(launcher.calls, (QList<QStringList>{{"Vok.exe", expected}}));
        QVERIFY(errors.shown.isEmpty());
        QVERIFY(registry.writes.isEmpty());
    }

    void movesARecordKeptInTheStandInFirst() {
        QTemporaryDir prefix;
        MemoryRegistry registry;
        registry.values[RootDirPath] = {"/home/me/Vok", true};
        // This value lies under another key than the one listed in standIn below, yet it has to
        // move along with RootDir.
        registry.values["Software/Microsoft/Windows/CurrentVersion/Uninstall/Vok/UninstallString"] =
            {"/media/cd/Uninstall.EXE", true};
        registry.standIn = QStringList{"Software/Nimbrell/Vok"};
        OrderLauncher launcher(registry);
        RecordingErrorBox errors;
        QVERIFY(Start_Game(registry, DriveMap(prefix.path()), launcher, errors));
        // One write made before the start holds both values, so the record is not moved piece by
        // piece.
        QCOMPARE(launcher.writesBeforeStart, 1);
        const QList<Registry::Entry>& moved = registry.writes[0];
        QCOMPARE(moved.size(), 2); // no DisplayName was there to move
        QCOMPARE(moved[0].text, "/media/cd/Uninstall.EXE");
        QVERIFY(moved[0].isPath);
        QCOMPARE(moved[1].text, "/home/me/Vok");
        QVERIFY(moved[1].isPath);
    }

    void aRecordThatCannotMoveStartsNothing() {
        QTemporaryDir prefix;
        MemoryRegistry registry;
        registry.values[RootDirPath] = {"C:\\Nimbrell", true};
        registry.standIn = QStringList{"Software/Nimbrell/Vok"};
        registry.failWrites = true;
        registry.failure = "wine reg 意外中止";
        RecordingLauncher launcher;
        RecordingErrorBox errors;
        // The setup error carries the registry's own failure text unchanged. The folder on record
        // is usable, so the failed move is what keeps the launcher from being called.
        QCOMPARE(
            setupErrorOf([&] { Start_Game(registry, DriveMap(prefix.path()), launcher, errors); }),
            "wine reg 意外中止");
        QVERIFY(launcher.calls.isEmpty());
    }

    void saysWhyTheGameDidNotStart_data() {
        QTest::addColumn<QString>("rootDir");
        QTest::addColumn<QString>("launcherFailure");
        QTest::addColumn<QString>("message");
        QTest::newRow("unmapped drive letter") << "Q:\\Nimbrell"
                                               << ""
                                               << "無法啟動遊戲：找不到安裝目錄 Q:\\Nimbrell";
        // No folder is known here, so the sentence ends right after the colon and its blank.
        QTest::newRow("record gone") << ""
                                     << ""
                                     << "無法啟動遊戲：找不到安裝目錄 ";
        // The launcher's reason is shown as it is, without the opening words used for a missing
        // folder.
        QTest::newRow("launcher refuses") << "/games/vok"
                                          << "找不到 Wine"
                                          << "找不到 Wine";
    }
    void saysWhyTheGameDidNotStart() {
        QFETCH(QString, rootDir);
        QFETCH(QString, launcherFailure);
        QFETCH(QString, message);
        QTemporaryDir prefix;
        MemoryRegistry registry;
        // An empty rootDir leaves the value out altogether, so the row tests a missing record and
        // not an empty one.
        if (!rootDir.isEmpty())
            registry.values[RootDirPath] = {rootDir, true};
        RecordingLauncher launcher;
        launcher.failure = launcherFailure;
        RecordingErrorBox errors;
        QVERIFY(!Start_Game(registry, DriveMap(prefix.path()), launcher, errors));
        // Exactly one message is expected, so a failure must not be reported a second time on the
        // way out.
        QCOMPARE(errors.shown, QStringList{message});
    }
};

QTEST_GUILESS_MAIN(TestGameStart)
#include "test_game_start.moc"
