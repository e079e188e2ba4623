/*
 * Checks how the start menu entry is made, logged and removed, with doubles in place of the real
 * menu service. The macro builders are compared byte for byte, and the later tests reuse them for
 * their expected values. The full sequence connects, sends the group macro, then the item macro,
 * and last collects what the service wrote for the install log. A failed step does not stop the
 * ones after it, but each failure posts a quit and makes the result false. A log that cannot be
 * written is only reported.
 */
#include "system/shortcuts.h"

#include "install/log/install_log.h"
#include "support/file_contents.h"
#include "support/test_support.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Answers connect and each macro as told and remembers what it was asked, in order.
class ScriptedShortcutService : public ShortcutService {
public:
    bool connect() override {
        calls << "connect";
        return connectResult;
    }
    // The macro's opening text decides which result is given: one that starts with [CreateGroup
    // gets groupResult, anything else itemResult. The macro is recorded either way, so failed
    // requests can be checked too.
    bool execute(const QByteArray& macro) override {
        calls << "execute";
        macros << macro;
        return macro.startsWith("[CreateGroup") ? groupResult : itemResult;
    }
    // Hands out whatever the test put in `written`, whether or not the macros succeeded, and does
    // not empty it.
    WrittenFiles takeWritten() override {
        calls << "takeWritten";
        return written;
    }
    // All three answers default to success, so a test sets only the step it wants to fail.
    bool connectResult = true;
    bool groupResult = true;
    bool itemResult = true;
    QStringList calls;
    QList<QByteArray> macros;
    WrittenFiles written; // what takeWritten gives
};

// Remembers what it was asked to remove and answers with a set report.
class RecordingShortcutRemover : public ShortcutRemover {
public:
    // Each call adds one pair of group and title, so the list shows both the names and the number
    // of calls.
    ShortcutRemoval removeShortcuts(const QString& group, const QString& itemTitle) override {
        asked << QStringList{group, itemTitle};
        return answer;
    }
    // Gives an empty report and leaves no trace in `asked`.
    ShortcutRemoval removeLeftovers() override { return {}; }
    QList<QStringList> asked;
    ShortcutRemoval answer;
};

} // namespace

class TestShortcuts : public QObject {
    Q_OBJECT
private slots:
    void groupMacro() { QCOMPARE(Group_Macro(), QByteArray("[CreateGroup(\"Corvath\")]")); }

    void itemMacro_data() {
        // The folder appears three times in the macro: before \Vok.exe, before \LOGO.ICO and alone
        // as a field of its own.
        QTest::addColumn<QString>("targetDir");
        QTest::addColumn<QByteArray>("expected");
        QTest::newRow("plain")
            << QString("C:\\Nimbrell")
            << QByteArray(
                   R"m([AddItem("C:\Nimbrell\Vok.exe","OrvantheWindows 95","C:\Nimbrell\LOGO.ICO",,"20","20","C:\Nimbrell",," ")])m");
        QTest::newRow("blanks")
            << QString("C:\\Program Files\\Nimbrell")
            << QByteArray(
                   R"m([AddItem("C:\Program Files\Nimbrell\Vok.exe","OrvantheWindows 95","C:\Program Files\Nimbrell\LOGO.ICO",,"20","20","C:\Program Files\Nimbrell",," ")])m");
        // The Chinese folder name spelled as its UTF-8 bytes, so that the check does not lean
        // on how this source file is read.
        QTest::newRow("chinese")
            << QString::fromUtf8("C:\\\xe9\x81\x8a\xe6\x88\xb2\\Nimbrell")
            << QByteArray("[AddItem(\"C:\\\xe9\x81\x8a\xe6\x88\xb2\\Nimbrell\\Vok.exe\","
                          "\"OrvantheWindows 95\","
                          "\"C:\\\xe9\x81\x8a\xe6\x88\xb2\\Nimbrell\\LOGO.ICO\",,\"20\",\"20\","
                          "\"C:\\\xe9\x81\x8a\xe6\x88\xb2\\Nimbrell\",,\" \")]");
        QTest::newRow("trailing backslash kept")
            << QString("D:\\Games\\")
            << QByteArray(
                   R"m([AddItem("D:\Games\\Vok.exe","OrvantheWindows 95","D:\Games\\LOGO.ICO",,"20","20","D:\Games\",," ")])m");
    }
    void itemMacro() {
        QFETCH(QString, targetDir);
        QFETCH(QByteArray, expected);
        QCOMPARE(Item_Macro(targetDir, "OrvantheWindows 95"), expected);
    }

    // The removal names the group and item exactly as the two macros do.
    void removeShortcutsNamesWhatTheMacrosMade() {
        RecordingShortcutRemover remover;
        remover.answer.removed = QStringList{"/home/me/.local/share/applications/x.desktop"};
        const ShortcutRemoval report = Remove_Shortcuts(remover);
        // One pair in the list means one request, and its texts must equal those in the macros or
        // the removal would look for another entry.
        QCOMPARE(remover.asked, (QList<QStringList>{{"Corvath", "OrvantheWindows 95"}}));
        QCOMPARE(report.removed, remover.answer.removed);
    }

    // Add_Item sets the title in the shared state itself and sends just the item macro; the group
    // is not its concern.
    void addItemSetsTitleAndUsesTargetDir() {
        ScriptedShortcutService service;
        RecordingErrorBox errors;
        SharedState state;
        state.TargetDir = "C:\\Nimbrell";
        QVERIFY(Add_Item(service, errors, state));
        QCOMPARE(state.ItemTitle, QString("OrvantheWindows 95"));
        QCOMPARE(service.macros,
                 QList<QByteArray>{Item_Macro("C:\\Nimbrell", "OrvantheWindows 95")});
        QVERIFY(errors.shown.isEmpty());
    }

    void sequence_data() {
        QTest::addColumn<bool>("connects");
        QTest::addColumn<bool>("groupWorks");
        QTest::addColumn<bool>("itemWorks");
        QTest::addColumn<QStringList>("shown");
        // Boxes that come up after a quit was already posted are listed here instead of under
        // shown, so at most the first failure stays on screen.
        QTest::addColumn<QStringList>("dismissed");
        // One post for each failed step, whether its box was shown or dismissed: without a
        // connection that is 1 shown and 2 dismissed, hence 3.
        QTest::addColumn<int>("quitPosts");
        QTest::addColumn<bool>("worked");
        const QString noLink = "無法與程式管理員連線";
        const QString noGroup = "無法開啟程式集 Corvath";
        const QString noItem = "無法製作檔案";
        QTest::newRow("all work") << true << true << true << QStringList() << QStringList() << 0
                                  << true;
        QTest::newRow("no connection: later boxes close by themselves")
            << false << false << false << QStringList{noLink} << QStringList{noGroup, noItem} << 3
            << false;
        // The item is still tried and succeeds, yet the whole counts as failed.
        QTest::newRow("group fails")
            << true << false << true << QStringList{noGroup} << QStringList() << 1 << false;
        QTest::newRow("item fails")
            << true << true << false << QStringList{noItem} << QStringList() << 1 << false;
        QTest::newRow("group and item fail")
            << true << false << false << QStringList{noGroup} << QStringList{noItem} << 2 << false;
    }
    void sequence() {
        QFETCH(bool, connects);
        QFETCH(bool, groupWorks);
        QFETCH(bool, itemWorks);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, dismissed);
        QFETCH(int, quitPosts);
        QFETCH(bool, worked);

        ScriptedShortcutService service;
        service.connectResult = connects;
        service.groupResult = groupWorks;
        service.itemResult = itemWorks;
        FlagQuitRequest quit;
        // The box is given the same quit flag that the callback posts to, which lets it tell shown
        // boxes from dismissed ones.
        RecordingErrorBox errors(&quit);
        SharedState state;
        state.TargetDir = "C:\\Nimbrell";

        const bool result =
            Run_Shortcut_Sequence(service, errors, state, QString(), [&quit] { quit.post(); });

        QCOMPARE(result, worked);
        // The same four calls are expected in every row: even a failed connect is followed by both
        // macros, and takeWritten comes once, at the end.
        QCOMPARE(service.calls, (QStringList{"connect", "execute", "execute", "takeWritten"}));
        QCOMPARE(
            service.macros,
            (QList<QByteArray>{Group_Macro(), Item_Macro("C:\\Nimbrell", "OrvantheWindows 95")}));
        QCOMPARE(errors.shown, shown);
        QCOMPARE(errors.dismissed, dismissed);
        QCOMPARE(quit.posts, quitPosts);
        // The title is set even in the rows where the item could not be made.
        QCOMPARE(state.ItemTitle, QString("OrvantheWindows 95"));
    }

    // What the menu wrote goes into the install log, even when a step failed: it is ours to
    // take away again.
    void sequenceLogsWhatTheServiceWrote() {
        QTemporaryDir dir;
        const QString logPath = dir.filePath("install-log.json");
        InstallLog log;
        log.folderText = "C:\\Nimbrell";
        log.hostFolder = dir.filePath("game");
        log.identity = {1, 2};
        // The sequence adds to a log that already exists, so one without files or folders is
        // written first.
        QVERIFY(Write_Install_Log(logPath, log));
        ScriptedShortcutService service;
        // The item step fails while the service still reports a written file, which is the case
        // where the entry could be forgotten.
        service.itemResult = false;
        service.written.files = {{dir.filePath("menu/orvek.desktop"), "menu entry"}};
        service.written.folders = {{dir.filePath("menu"), {1, 3}}};
        FlagQuitRequest quit;
        RecordingErrorBox errors(&quit);
        SharedState state;

        Run_Shortcut_Sequence(service, errors, state, logPath, [&quit] { quit.post(); });

        QCOMPARE(errors.shown, QStringList{"無法製作檔案"});
        const InstallLogRead read = Read_Install_Log(logPath);
        QCOMPARE(int(read.status), int(InstallLogRead::Status::Found));
        // The log started out empty, so this one file and the one folder below can only come from
        // what the service reported.
        QCOMPARE(read.log.files.size(), 1);
        // The menu folder lies beside the game folder, not inside it, and its paths are logged in
        // full.
        QCOMPARE(read.log.files[0].path, dir.filePath("menu/orvek.desktop"));
        // The size is that of the contents reported by the service: "menu entry" is 10 bytes long.
        QCOMPARE(read.log.files[0].size, qint64(10));
        QCOMPARE(read.log.files[0].hash, QByteArray("57caefb4e46cab08e892e19c5733c254"));
        QCOMPARE(read.log.folders.size(), 1);
        QCOMPARE(read.log.folders[0].path, dir.filePath("menu"));
    }

    // The menu works without the log, so a log that cannot be written is told but ends nothing.
    void aLogThatCannotBeWrittenIsToldWithoutQuitting() {
        QTemporaryDir dir;
        const QString logPath = dir.filePath("install-log.json");
        // A file that is no install log already stands at the path, so there is nothing the entry
        // could be added to.
        QVERIFY(writeText(logPath, "not a log"));
        ScriptedShortcutService service;
        FlagQuitRequest quit;
        RecordingErrorBox errors(&quit);
        SharedState state;

        // The result stays true because the connection and both macros worked; the log does not
        // count as a step.
        QVERIFY(Run_Shortcut_Sequence(service, errors, state, logPath, [&quit] { quit.post(); }));

        QCOMPARE(errors.shown, QStringList{"選單項目已建立，但無法寫入安裝紀錄檔 " + logPath +
                                           "，移除遊戲時可能會留下它"});
        // Unlike a failed step, the message about the log posts no quit.
        QCOMPARE(quit.posts, 0);
        // The file found at the path is left as it was rather than replaced by a new log.
        QCOMPARE(contentsOf(logPath), QByteArray("not a log"));
    }
};

QTEST_GUILESS_MAIN(TestShortcuts)
#include "test_shortcuts.moc"
