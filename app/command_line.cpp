/*
 * Turns the program's arguments into a CommandLine and answers the ones that need no further work.
 * Parse_Command_Line takes the decoded arguments and fills in flags and medium, or leaves a
 * refusal; it prints nothing itself. Answer_Command_Line then prints the refusal, the help or the
 * version and gives an exit status, or gives nullopt when the caller has to go on. The Options
 * table serves both the parser and the help list.
 */
#include "app/command_line.h"

#include "app/console_text.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#ifndef ORVEK_SETUP_VERSION
#error "ORVEK_SETUP_VERSION comes from project(VERSION) in CMakeLists.txt"
#endif

namespace {
struct Option {
    const char* name;
    // The CommandLine member that the option switches on; through it the parser needs no branch
    // for each option.
    bool CommandLine::*flag;
    const char* help;
};

// Adding an option: a row here, a member in CommandLine, and its line in Synopsis.
const Option Options[] = {
    {"--help", &CommandLine::help, "show this help and exit"},
    {"--version", &CommandLine::version, "show the version and exit"},
    {"--uninstall", &CommandLine::uninstall,
     "remove the installed game, its menu entry and record"},
    {"--yes", &CommandLine::yes, "with --uninstall: remove without asking (needs no display)"},
    {"--verify", &CommandLine::verify,
     "check the installed files against the install log (needs no display)"},
};

const char* const Synopsis = "Usage: orvek-setup [MEDIUM]\n"
                             "       orvek-setup --uninstall [--yes]\n"
                             "       orvek-setup --verify\n"
                             "       orvek-setup --help | --version\n";

const char* const Description =
    "\n"
    "Installs the Windows 95 game from its distribution medium, to be run with Wine: copies\n"
    "the game into the folder you type, records the installation, saves your four direction\n"
    "keys and adds the game to the applications menu. Where the game is installed already, it\n"
    "starts the game, changes the key settings or runs the DirectX setup of the medium.\n"
    "\n"
    "MEDIUM is the folder of the medium (for example /media/me/NIMBRELL), or a disc image of\n"
    "it read in place: an .iso file, or the .cue sheet of a .bin. Without it, the\n"
    "working folder is the medium when it holds VOK.EXE, else a mounted disc that holds it;\n"
    "when none or several are found, the installer asks once an action needs the medium.\n"
    "\n"
    "--verify compares every file the install wrote with the size and XXH3-128 hash kept in\n"
    "the install log ($XDG_STATE_HOME/orvek-setup/install-log.json, default ~/.local/state),\n"
    "prints a line for each file changed, missing or unreadable, then a summary, and exits\n"
    "with 0 when all match, 1 when any differs or nothing is installed.\n"
    "\n"
    "Options:\n";

QString usageText() {
    return QString(Synopsis) + "Try 'orvek-setup --help' for more information.\n";
}

QString helpText() {
    QString text = QString(Synopsis) + Description;
    // The width of -12 pads the name on the right, so the help texts line up. "--uninstall" has 11
    // characters and still fits; a name longer than 12 would push its text out of the column.
    for (const Option& option : Options)
        text += QString("  %1  %2\n").arg(QString(option.name), -12).arg(option.help);
    return text;
}

// --help or --version: 0 when the text reached stdout, else 1 with the reason on stderr.
int answer(const QString& text) {
    // The reason below is read from errno after this call fails, so nothing that may change errno
    // can go between the two.
    if (Print_Text(stdout, text))
        return 0;
    // Told on stderr, which may still work where stdout did not (a full disk, a closed pipe).
    (void)Print_Text(
        stderr, "orvek-setup: cannot write to standard output: " + qt_error_string(errno) + "\n");
    return 1;
}
} // namespace

QStringList Command_Line_Arguments(int argc, char** argv) {
    QStringList arguments;
    // Starts at 1 to leave out the program's name. decodeName is the inverse of the encoding QFile
    // uses to open a path.
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return arguments;
}

// The first bad argument ends the parse with its refusal. Combinations are checked only after the
// loop, since the order of options is free: "--yes --uninstall" is as good as "--uninstall --yes".
CommandLine Parse_Command_Line(const QStringList& arguments) {
    CommandLine commandLine;
    bool optionsEnded = false;
    bool mediumGiven = false;
    for (const QString& argument : arguments) {
        // After "--" everything is a medium, so a folder named "-disc" can be given as "-- -disc".
        // Only the first "--" is dropped; a second one is itself taken as the medium.
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        // A lone "-" is not an option here and goes on to be the medium.
        if (!optionsEnded && argument.startsWith('-') && argument != "-") {
            // The whole argument must match a name: a shortened "--ver" or a "--yes=1" is refused
            // as unknown.
            const Option* option =
                std::find_if(std::begin(Options), std::end(Options),
                             [&](const Option& o) { return argument == o.name; });
            if (option == std::end(Options)) {
                commandLine.refusal = "unknown option '" + argument + "'";
                return commandLine;
            }
            commandLine.*(option->flag) = true;
            continue;
        }
        if (mediumGiven) {
            commandLine.refusal =
                "only one medium folder can be given; '" + argument + "' is one too many";
            return commandLine;
        }
        // An empty argument, such as an unset shell variable in quotes, is refused, as it would
        // leave medium looking as if none had been given.
        if (argument.isEmpty()) {
            commandLine.refusal = "the medium folder is empty";
            return commandLine;
        }
        mediumGiven = true;
        commandLine.medium = argument;
    }
    // One refusal is kept, the first that fits: "--verify --yes" is told that --yes is only for
    // --uninstall.
    if (commandLine.yes && !commandLine.uninstall)
        commandLine.refusal = "--yes is only for --uninstall";
    else if (commandLine.verify && commandLine.uninstall)
        commandLine.refusal = "--verify and --uninstall cannot be combined";
    else if (commandLine.uninstall && mediumGiven)
        commandLine.refusal = "--uninstall takes no medium folder";
    else if (commandLine.verify && mediumGiven)
        commandLine.refusal = "--verify takes no medium folder";
    return commandLine;
}

// The refusal is tested first, so "--help --yes" gives status 2 and no help. With both --help and
// --version, the help is shown.
std::optional<int> Answer_Command_Line(const CommandLine& commandLine) {
    if (!commandLine.refusal.isEmpty()) {
        // Status 2 all the same: the arguments were refused, whether or not that could be said.
        (void)Print_Text(stderr, "orvek-setup: " + commandLine.refusal + "\n" + usageText());
        return 2;
    }
    if (commandLine.help)
        return answer(helpText());
    if (commandLine.version)
        return answer(QString("orvek-setup ") + ORVEK_SETUP_VERSION + "\n");
    return std::nullopt;
}
