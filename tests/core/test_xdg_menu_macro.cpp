/*
 * Feeds Parse_Progman_Macro the macros that Group_Macro and Item_Macro build, and hand-written
 * byte strings, without touching a menu or a file. A well-formed macro is one bracketed command,
 * read into a name and a list of arguments; the malformed ones tested here must give an empty
 * result. The folder goes into an item's macro as it is, so several cases use it to upset the
 * syntax.
 */
#include "platform/linux/menu/progman_macro.h"
#include "system/shortcuts.h"

#include <QtTest>

class TestXdgMenuMacro : public QObject {
    Q_OBJECT
private slots:
    void readsTheGroupMacro() {
        const auto command = Parse_Progman_Macro(Group_Macro());
        // The lines below dereference the result; QVERIFY leaves the test when it is empty.
        QVERIFY(command);
        QCOMPARE(command->name, QString("CreateGroup"));
        QCOMPARE(command->args, QStringList{"Corvath"});
    }

    void readsTheItemMacro_data() {
        QTest::addColumn<QString>("folder");
        QTest::newRow("plain") << "C:\\Nimbrell";
        // Between quotes, a comma, parenthesis or bracket is plain text and must not split or end
        // the list.
        QTest::newRow("comma and brackets") << "C:\\a,b)]";
        QTest::newRow("chinese") << "C:\\遊戲\\Nimbrell";
        QTest::newRow("linux folder with backslash") << "/opt/a\\b";
    }
    void readsTheItemMacro() {
        QFETCH(QString, folder);
        const auto command = Parse_Progman_Macro(Item_Macro(folder, "OrvantheWindows 95"));
        QVERIFY(command);
        QCOMPARE(command->name, QString("AddItem"));
        // Empty arguments hold their places, and the ninth is a single blank, not an empty string.
        QCOMPARE(command->args,
                 (QStringList{folder + "\\Vok.exe", "OrvantheWindows 95", folder + "\\LOGO.ICO", "",
                              "20", "20", folder, "", " "}));
    }

    void refusesMalformedMacros_data() {
        QTest::addColumn<QByteArray>("macro");
        QTest::newRow("double quote in folder") << Item_Macro("C:\\a\"b", "OrvantheWindows 95");
        // The first copy of the folder ends the item's command and opens a second one.
        QTest::newRow("folder closing the command")
            << Item_Macro("C:\\x\")][CreateGroup(\"y", "OrvantheWindows 95");
        QTest::newRow("two commands") << QByteArray("[CreateGroup(\"a\")][CreateGroup(\"b\")]");
        QTest::newRow("text after the command") << QByteArray("[CreateGroup(\"a\")] ");
        QTest::newRow("unquoted argument") << QByteArray("[CreateGroup(Corvath)]");
        QTest::newRow("unclosed quote") << QByteArray("[CreateGroup(\"Corvath)]");
        QTest::newRow("no brackets") << QByteArray("CreateGroup(\"Corvath\")");
        QTest::newRow("no parentheses") << QByteArray("[CreateGroup]");
        QTest::newRow("no name") << QByteArray("[(\"Corvath\")]");
        QTest::newRow("blank before argument") << QByteArray("[CreateGroup( \"Corvath\")]");
        QTest::newRow("newline in argument") << QByteArray("[CreateGroup(\"Cor\nvath\")]");
        QTest::newRow("zero byte") << QByteArray("[CreateGroup(\"Cor\0vath\")]", 24);
        QTest::newRow("invalid utf-8") << QByteArray("[CreateGroup(\"\xff\xfe\")]");
        QTest::newRow("empty") << QByteArray();
    }
    void refusesMalformedMacros() {
        QFETCH(QByteArray, macro);
        QVERIFY(!Parse_Progman_Macro(macro));
    }

    // A quote in the folder that happens to leave a well-formed list still cannot pass for the
    // nine arguments of an item: each of the three copies of the folder adds one.
    void injectedArgumentsShowInTheCount() {
        const auto command = Parse_Progman_Macro(Item_Macro("C:\\x\",\"", "OrvantheWindows 95"));
        QVERIFY(command);
        // The first copy reads as "C:\x","\Vok.exe", two arguments for one, so 9 + 3 = 12.
        QCOMPARE(command->args.size(), 12);
    }

    void emptyArgumentsAreKept() {
        const auto command = Parse_Progman_Macro("[X(,\"a\",)]");
        QVERIFY(command);
        // Two commas make three arguments; nothing between them counts as empty, while unquoted
        // text is refused.
        QCOMPARE(command->args, (QStringList{"", "a", ""}));
    }
};

QTEST_GUILESS_MAIN(TestXdgMenuMacro)
#include "test_xdg_menu_macro.moc"
