/*
 * Hands argument lists to Parse_Command_Line and checks the CommandLine that comes back: its
 * fields when the list is accepted, its refusal sentence when it is not. Two tables feed two test
 * slots, one row at a time, so a new case is a new row and needs no new code. An empty refusal
 * means the list was accepted. Expected values start from a default CommandLine, so a field that a
 * row does not set has to stay at its default.
 */
#include "app/cli/command_line.h"
#include "keys/key_map.h"

#include <QtTest>

// Lets a CommandLine be stored in a test table's column and fetched back; it has to stand at file
// scope, before the class that uses it.
Q_DECLARE_METATYPE(CommandLine)

// The arguments as the parser reads them: what each accepted command line asks for, and the
// exact sentence of each refusal (the usage and status 2 around it are the shell test's).
class TestCommandLineParse : public QObject {
    Q_OBJECT

    using Mode = CommandLine::Mode;

    static CommandLine asking(Mode mode, const QString& medium = QString()) {
        CommandLine commandLine;
        commandLine.mode = mode;
        commandLine.medium = medium;
        return commandLine;
    }

    // Turns key names into their places in KeyChoices, the form in which a CommandLine holds them.
    // A name that is not there gives -1.
    static QList<int> keys(const QStringList& names) {
        QList<int> indexes;
        for (const QString& name : names)
            indexes << KeyChoices.indexOf(name);
        return indexes;
    }

private slots:
    void asksForItsModeAndFields_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<CommandLine>("expected");

        QTest::newRow("nothing: the window") << QStringList() << asking(Mode::Window);
        QTest::newRow("a medium: the window on it")
            << QStringList{"/media/cdrom"} << asking(Mode::Window, "/media/cdrom");
        QTest::newRow("a medium after -- that begins with a dash")
            << QStringList{"--", "--help"} << asking(Mode::Window, "--help");
        QTest::newRow("a lone dash is a medium") << QStringList{"-"} << asking(Mode::Window, "-");

        CommandLine full = asking(Mode::Install, "/media/cdrom");
        full.full = true;
        full.folder = "D:\\Games";
        // In the order up, down, left, right, so 8 is up and 6 is right.
        full.keys = keys({"8", "2", "4", "6"});
        QTest::newRow("--install, its values after '='")
            << QStringList{"--install", "--size=full", "--folder=D:\\Games", "--keys=8,2,4,6",
                           "/media/cdrom"}
            << full;
        // The full field stays false for the typical size. A dash at the start of a value does not
        // make it an option once --folder has asked for one, and w,s,a,d is matched without regard
        // to case.
        CommandLine typical = asking(Mode::Install);
        typical.folder = "-dashed";
        typical.keys = keys({"W", "S", "A", "D"});
        QTest::newRow("--install last, values as next arguments, keys in small letters")
            << QStringList{"--size", "typical", "--folder", "-dashed",
                           "--keys", "w,s,a,d", "--install"}
            << typical;
        QTest::newRow("--install twice is one mode")
            << QStringList{"--install", "--install"} << asking(Mode::Install);

        QTest::newRow("--repair on a medium")
            << QStringList{"--repair", "/media/cdrom"} << asking(Mode::Repair, "/media/cdrom");
        QTest::newRow("--verify") << QStringList{"--verify"} << asking(Mode::Verify);
        QTest::newRow("--uninstall, asking")
            << QStringList{"--uninstall"} << asking(Mode::Uninstall);
        CommandLine unattended = asking(Mode::Uninstall);
        unattended.yes = true;
        QTest::newRow("--yes before --uninstall")
            << QStringList{"--yes", "--uninstall"} << unattended;
        QTest::newRow("--play") << QStringList{"--play"} << asking(Mode::Play);
        QTest::newRow("--play with an image")
            << QStringList{"--play", "/home/me/vok.iso"} << asking(Mode::Play, "/home/me/vok.iso");

        // The medium read before --help is kept. Turned round, --help with a medium after it is
        // refused in the other table.
        CommandLine help = asking(Mode::Window, "/media/cdrom");
        help.help = true;
        QTest::newRow("--help after a medium") << QStringList{"/media/cdrom", "--help"} << help;
        QTest::newRow("-h after a medium") << QStringList{"/media/cdrom", "-h"} << help;
        CommandLine version = asking(Mode::Install);
        version.version = true;
        QTest::newRow("--version after a mode") << QStringList{"--install", "--version"} << version;
    }

    void asksForItsModeAndFields() {
        QFETCH(QStringList, arguments);
        QFETCH(CommandLine, expected);

        const CommandLine actual = Parse_Command_Line(arguments);
        QCOMPARE(actual.refusal, QString());
        // The mode is compared as a number, which QCOMPARE can print when the test fails.
        QCOMPARE(int(actual.mode), int(expected.mode));
        QCOMPARE(actual.help, expected.help);
        QCOMPARE(actual.version, expected.version);
        QCOMPARE(actual.yes, expected.yes);
        QCOMPARE(actual.full, expected.full);
        QCOMPARE(actual.folder, expected.folder);
        QCOMPARE(actual.keys, expected.keys);
        QCOMPARE(actual.medium, expected.medium);
    }

    void refusesWithItsSentence_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("refusal");

        const QString modes =
            "--install, --repair, --verify, --uninstall and --play cannot be combined";
        QTest::newRow("two modes") << QStringList{"--install", "--repair"} << modes;
        QTest::newRow("two modes and --yes")
            << QStringList{"--verify", "--uninstall", "--yes"} << modes;
        QTest::newRow("--play and --install") << QStringList{"--play", "--install"} << modes;
        // The last mode equals the first, so comparing those two alone would miss the --verify
        // between them.
        QTest::newRow("a mode between a repeated one")
            << QStringList{"--uninstall", "--verify", "--uninstall"} << modes;
        // The clash of modes is told only once the arguments have been read through. The unknown
        // --bogus is refused while reading, so its sentence wins although the two modes stand
        // before it; the second medium in the next row does the same.
        QTest::newRow("two modes, then an unknown option: the first fault told")
            << QStringList{"--install", "--repair", "--bogus"} << "unknown option '--bogus'";
        QTest::newRow("two modes, then a second medium: the first fault told")
            << QStringList{"--install", "--repair", "/a", "/b"}
            << "only one medium folder can be given; '/b' is one too many";

        QTest::newRow("an unknown option") << QStringList{"--bogus"} << "unknown option '--bogus'";
        // The sentence quotes the name up to the equals sign, without the value.
        QTest::newRow("an unknown option with a value")
            << QStringList{"--bogus=1"} << "unknown option '--bogus'";
        QTest::newRow("a single dash before a name")
            << QStringList{"-help"} << "unknown option '-help'";
        QTest::newRow("a value for a mode")
            << QStringList{"--install=yes"} << "--install takes no value";
        QTest::newRow("no value at the end")
            << QStringList{"--install", "--folder"} << "--folder needs a value";
        QTest::newRow("a size neither typical nor full")
            << QStringList{"--install", "--size=huge"} << "--size is typical or full, not 'huge'";
        QTest::newRow("an empty folder")
            << QStringList{"--install", "--folder="} << "the install folder is empty";
        QTest::newRow("three keys") << QStringList{"--install", "--keys=8,2,4"}
                                    << "--keys takes four keys (up, down, left, right), not 3";
        // The count is right here, so the refusal names the key that is not on the list instead of
        // the number.
        QTest::newRow("a key not on the list")
            << QStringList{"--install", "--keys=8,2,4,!"}
            << "--keys takes four keys out of 1-9 and A-Z, not '!'";

        // Nothing may follow --help, not even what would be accepted before it; -h is told under
        // the long name.
        QTest::newRow("a medium after --help")
            << QStringList{"--help", "/media/cdrom"}
            << "--help takes no argument, but '/media/cdrom' follows it";
        QTest::newRow("a medium after -h")
            << QStringList{"-h", "/media/cdrom"}
            << "--help takes no argument, but '/media/cdrom' follows it";
        QTest::newRow("another single-letter option") << QStringList{"-v"} << "unknown option '-v'";
        QTest::newRow("a mode after --version")
            << QStringList{"--version", "--install"}
            << "--version takes no argument, but '--install' follows it";
        QTest::newRow("two media") << QStringList{"/a", "/b"}
                                   << "only one medium folder can be given; '/b' is one too many";
        // An empty argument is refused and not taken as no medium given, which would open the
        // window.
        QTest::newRow("an empty medium") << QStringList{""} << "the medium folder is empty";

        QTest::newRow("--yes alone") << QStringList{"--yes"} << "--yes is only for --uninstall";
        QTest::newRow("--yes with --install")
            << QStringList{"--install", "--yes"} << "--yes is only for --uninstall";
        QTest::newRow("an install option alone")
            << QStringList{"--size=full"} << "--size, --folder and --keys are only for --install";
        QTest::newRow("an install option with --repair")
            << QStringList{"--repair", "--folder=C:\\X"}
            << "--size, --folder and --keys are only for --install";
        QTest::newRow("--uninstall on a medium")
            << QStringList{"--uninstall", "/media/cdrom"} << "--uninstall takes no medium folder";
        // The medium comes before the mode that refuses it, so this cannot be settled until the
        // mode is known.
        QTest::newRow("--verify on a medium")
            << QStringList{"/media/cdrom", "--verify"} << "--verify takes no medium folder";
    }

    void refusesWithItsSentence() {
        QFETCH(QStringList, arguments);
        QFETCH(QString, refusal);

        // An accepted list has an empty refusal, so a row whose arguments were let through fails
        // here too.
        QCOMPARE(Parse_Command_Line(arguments).refusal, refusal);
    }
};

// No application object is made, so the parser has to do without one.
QTEST_APPLESS_MAIN(TestCommandLineParse)
#include "test_command_line_parse.moc"
