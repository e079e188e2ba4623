#include "system/shortcuts.h"

#include "support/test_support.h"

#include <QtTest>

namespace {

// Answers connect and each macro as told and remembers what it was asked, in order.
class ScriptedShortcutService : public ShortcutService {
public:
    bool connect() override {
        calls << "connect";
        return connectResult;
    }
    bool execute(const QByteArray& macro) override {
        calls << "execute";
        macros << macro;
        return macro.startsWith("[CreateGroup") ? groupResult : itemResult;
    }
    bool connectResult = true;
    bool groupResult = true;
    bool itemResult = true;
    QStringList calls;
    QList<QByteArray> macros;
};

// Remembers what it was asked to remove and answers with a set report.
class RecordingShortcutRemover : public ShortcutRemover {
public:
    ShortcutRemoval removeShortcuts(const QString& group, const QString& itemTitle) override {
        asked << QStringList{group, itemTitle};
        return answer;
    }
    QList<QStringList> asked;
    ShortcutRemoval answer;
};

} // namespace

class TestShortcuts : public QObject {
    Q_OBJECT
private slots:
    void groupMacro() { QCOMPARE(Group_Macro(), QByteArray("[CreateGroup(\"Corvath\")]")); }

    void itemMacro_data() {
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
        QCOMPARE(remover.asked, (QList<QStringList>{{"Corvath", "OrvantheWindows 95"}}));
        QCOMPARE(report.removed, remover.answer.removed);
    }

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
        QTest::addColumn<QStringList>("dismissed");
        QTest::addColumn<int>("quitPosts");
        const QString noLink = "無法與程式管理員連線";
        const QString noGroup = "無法開啟程式集 Corvath";
        const QString noItem = "無法製作檔案";
        QTest::newRow("all work") << true << true << true << QStringList() << QStringList() << 0;
        QTest::newRow("no connection: later boxes close by themselves")
            << false << false << false << QStringList{noLink} << QStringList{noGroup, noItem} << 3;
        QTest::newRow("group fails")
            << true << false << true << QStringList{noGroup} << QStringList() << 1;
        QTest::newRow("item fails")
            << true << true << false << QStringList{noItem} << QStringList() << 1;
        QTest::newRow("group and item fail")
            << true << false << false << QStringList{noGroup} << QStringList{noItem} << 2;
    }
    void sequence() {
        QFETCH(bool, connects);
        QFETCH(bool, groupWorks);
        QFETCH(bool, itemWorks);
        QFETCH(QStringList, shown);
        QFETCH(QStringList, dismissed);
        QFETCH(int, quitPosts);

        ScriptedShortcutService service;
        service.connectResult = connects;
        service.groupResult = groupWorks;
        service.itemResult = itemWorks;
        FlagQuitRequest quit;
        RecordingErrorBox errors(&quit);
        SharedState state;
        state.TargetDir = "C:\\Nimbrell";

        Run_Shortcut_Sequence(service, errors, quit, state);

        QCOMPARE(service.calls, (QStringList{"connect", "execute", "execute"}));
        QCOMPARE(
            service.macros,
            (QList<QByteArray>{Group_Macro(), Item_Macro("C:\\Nimbrell", "OrvantheWindows 95")}));
        QCOMPARE(errors.shown, shown);
        QCOMPARE(errors.dismissed, dismissed);
        QCOMPARE(quit.posts, quitPosts);
        QCOMPARE(state.ItemTitle, QString("OrvantheWindows 95"));
    }
};

QTEST_GUILESS_MAIN(TestShortcuts)
#include "test_shortcuts.moc"
