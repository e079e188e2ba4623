/*
 * Checks the functions that build text for a desktop entry, on strings alone and without touching
 * files. An Exec value passes through two layers: its arguments are quoted, then the text is
 * escaped like other string values, with percent signs doubled as well. Tables test the two layers
 * apart, the Exec_Value tests show them together, and a last table covers the id parts made from
 * titles.
 */
#include "platform/linux/menu/desktop_entry.h"

#include <QtTest>

class TestDesktopEntry : public QObject {
    Q_OBJECT
private slots:
    // The worked example of the Desktop Entry Specification's rules, as desktop-file-validate
    // accepts it and gio launch runs it.
    void execExampleOfTheRules() {
        // Quoting turns a double quote into \" and a backslash into \\; string escaping then
        // doubles each backslash, giving \\" and \\\\. The percent sign is doubled since a single
        // one starts a field code. mid(5) cuts off the five characters Exec= so that the value
        // alone is compared.
        QCOMPARE(Exec_Value({R"(/games/My "Game" \dir$x/game.sh)", "--arg", "100%"}),
                 QString(R"(Exec="/games/My \\"Game\\" \\\\dir\\$x/game.sh" --arg 100%%)").mid(5));
    }

    void quoteExecArgument_data() {
        QTest::addColumn<QString>("argument");
        QTest::addColumn<QString>("expected");
        // Plain literals where the text holds an apostrophe or a lone double quote: moc misreads
        // such raw strings.
        QTest::newRow("plain") << "/opt/vok/Vok.exe"
                               << "/opt/vok/Vok.exe";
        // Without the pair of quotes an empty argument would vanish from the command.
        QTest::newRow("empty") << ""
                               << R"("")";
        QTest::newRow("blank") << "a b"
                               << R"("a b")";
        QTest::newRow("apostrophe") << "it's"
                                    << "\"it's\"";
        QTest::newRow("dollar") << "a$b"
                                << R"("a\$b")";
        QTest::newRow("backtick") << "a`b"
                                  << R"("a\`b")";
        QTest::newRow("double quote") << "a\"b"
                                      << "\"a\\\"b\"";
        QTest::newRow("backslash") << R"(a\b)"
                                   << R"("a\\b")";
        QTest::newRow("tilde") << "~/x"
                               << R"("~/x")";
        // These characters call for quotes but get no backslash, unlike the double quote,
        // backtick, dollar and backslash.
        QTest::newRow("shell characters") << "a>b<c|d&e;f*g?h#i(j)"
                                          << "\"a>b<c|d&e;f*g?h#i(j)\"";
        QTest::newRow("percent is not reserved") << "100%"
                                                 << "100%";
        QTest::newRow("equals and colon") << "WINEPREFIX=/p/c:"
                                          << "WINEPREFIX=/p/c:";
        QTest::newRow("non-ascii") << "/遊戲/Vok.exe"
                                   << "/遊戲/Vok.exe";
        QTest::newRow("tab") << "a\tb"
                             << "\"a\tb\"";
        QTest::newRow("newline") << "a\nb"
                                 << "\"a\nb\"";
    }
    void quoteExecArgument() {
        QFETCH(QString, argument);
        QFETCH(QString, expected);
        QCOMPARE(Quote_Exec_Argument(argument), expected);
    }

    void execValueEscapesControlCharactersAtStringLevel() {
        // The order matters: quoting leaves the tab raw and escaping then makes it \t. Escaped
        // first, its backslash would be doubled by the quoting.
        QCOMPARE(Exec_Value({"wine", "/a\tb\nc"}), QString(R"(wine "/a\tb\nc")"));
    }

    void escapeString_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("plain") << "OrvantheWindows 95"
                               << "OrvantheWindows 95";
        QTest::newRow("backslash") << R"(/a\b)"
                                   << R"(/a\\b)";
        QTest::newRow("quotes and dollar stay") << R"(/My "Game" $x)"
                                                << R"(/My "Game" $x)";
        QTest::newRow("percent stays") << "/100%"
                                       << "/100%";
        QTest::newRow("control characters") << "a\nb\tc\rd"
                                            << R"(a\nb\tc\rd)";
        // Only the first blank becomes \s, as readers drop blanks right after the equals sign; the
        // later ones are shielded by it.
        QTest::newRow("leading blank") << "  x "
                                       << R"(\s x )";
    }
    void escapeString() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Escape_Desktop_String(text), expected);
    }

    void desktopIdPart_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("title") << "OrvantheWindows 95"
                               << "orvanthewindows-95";
        QTest::newRow("group") << "Corvath"
                               << "corvath";
        QTest::newRow("runs and ends") << " --Big  Game!! 2 "
                                       << "big-game-2";
        QTest::newRow("mixed scripts") << "遊戲 Vok"
                                       << "vok";
        // With no ASCII letters or digits to keep, the id is x and the UTF-8 bytes in hex: 遊 is
        // e9818a, 戲 is e688b2. So the part does not end up empty.
        QTest::newRow("no ascii at all") << "遊戲"
                                         << "xe9818ae688b2";
    }
    void desktopIdPart() {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(Desktop_Id_Part(text), expected);
    }
};

QTEST_GUILESS_MAIN(TestDesktopEntry)
#include "test_desktop_entry.moc"
