/*
 * Checks two functions on literal text, with no real process involved: Build_Process_List, which
 * turns program paths into a sorted list of bare names, and Contains_Game_Process, which looks for
 * the game in such a list. Each has its own table of rows, and the last test chains them, since
 * the spelling kept by the first decides what the second sees.
 */
#include "platform/proc_list.h"

#include <QtTest>

class TestProcList : public QObject {
    Q_OBJECT
private slots:
    void buildsTheList_data() {
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("empty") << QStringList{} << QStringList{};
        QTest::newRow("sorted ignoring case")
            << QStringList{"/usr/bin/zsh", "/bin/Bash", "/opt/apple", "/x/BEE"}
            << QStringList{"apple", "Bash", "BEE", "zsh"};
        // Duplicates are matched without letter case and the earliest stays, so input order
        // decides: Vok.exe here, VOK.EXE in the next row.
        QTest::newRow("first spelling wins")
            << QStringList{"C:\\a\\Vok.exe", "C:\\b\\VOK.EXE", "/c/vok.exe"}
            << QStringList{"Vok.exe"};
        QTest::newRow("first spelling wins, other order")
            << QStringList{"C:\\b\\VOK.EXE", "C:\\a\\Vok.exe"} << QStringList{"VOK.EXE"};
        QTest::newRow("exact duplicates")
            << QStringList{"/bin/sh", "/usr/bin/sh", "sh"} << QStringList{"sh"};
        QTest::newRow("windows path")
            << QStringList{"C:\\Nimbrell\\VOK.EXE"} << QStringList{"VOK.EXE"};
        // Nothing follows the colon, so the name is empty, yet it stays in the list as an entry.
        QTest::newRow("drive only") << QStringList{"Z:"} << QStringList{""};
        QTest::newRow("drive-relative") << QStringList{"Z:game.exe"} << QStringList{"game.exe"};
        // The name starts after whichever slash, backslash or colon comes last: in "x/y:f.exe"
        // that is the colon, which leaves "f.exe".
        QTest::newRow("last of mixed separators")
            << QStringList{"/home/a\\b:c/d.exe", "C:\\dir/sub\\e.exe", "x/y:f.exe"}
            << QStringList{"d.exe", "e.exe", "f.exe"};
        QTest::newRow("bare name") << QStringList{"init"} << QStringList{"init"};
        // A colon cuts even text that is no path, and the space after it is kept.
        QTest::newRow("blanks kept")
            << QStringList{"sshd: user [priv]", "/a/b c"} << QStringList{" user [priv]", "b c"};
    }
    void buildsTheList() {
        QFETCH(QStringList, paths);
        QFETCH(QStringList, expected);
        QCOMPARE(Build_Process_List(paths), expected);
    }

    void findsTheGameInAnyLetterCase_data() {
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<bool>("found");
        QTest::newRow("none") << QStringList{} << false;
        QTest::newRow("upper") << QStringList{"bash", "VOK.EXE"} << true;
        QTest::newRow("lower") << QStringList{"vok.exe"} << true;
        QTest::newRow("mixed") << QStringList{"Vok.exe", "zsh"} << true;
        // The whole name has to match; extra text before or after it does not count.
        QTest::newRow("longer name") << QStringList{"XVOK.EXE", "VOK.EXE.bak"} << false;
        QTest::newRow("without extension") << QStringList{"VOK"} << false;
    }
    void findsTheGameInAnyLetterCase() {
        QFETCH(QStringList, list);
        QFETCH(bool, found);
        QCOMPARE(Contains_Game_Process(list), found);
    }

    // The list keeps the first process's spelling, so a game started after another "Vok.exe"
    // is still found only because the check ignores letter case.
    void gameBehindAnotherSpellingIsFound() {
        const QStringList list = Build_Process_List({"/usr/bin/Vok.exe", "C:\\Nimbrell\\VOK.EXE"});
        QCOMPARE(list, QStringList{"Vok.exe"});
        QVERIFY(Contains_Game_Process(list));
    }
};

QTEST_GUILESS_MAIN(TestProcList)
#include "test_proc_list.moc"
