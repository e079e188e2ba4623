#include "app/cli/command_line.h"

#include "app/cli/console_text.h"
#include "install/medium/medium.h"
#include "keys/key_map.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstdio>

#ifndef ORVEK_SETUP_VERSION
#error "ORVEK_SETUP_VERSION comes from project(VERSION) in CMakeLists.txt"
#endif

namespace {
// How an option's value, given after "=" or as the next argument, lands in the command line;
// empty when it is taken. Null for an option without a value.
using ValueReader = QString (*)(const QString& value, CommandLine* commandLine);

using Mode = CommandLine::Mode;

struct Option {
    const char* name;
    Mode mode;               // the mode the option chooses; Window for one that chooses none
    bool CommandLine::*flag; // set when the option is given; null for a mode or a value
    ValueReader value;       // null for an option without a value
    const char* help;
};

QString readSize(const QString& value, CommandLine* commandLine) {
    if (value != "typical" && value != "full")
        return "--size is typical or full, not '" + value + "'";
    commandLine->full = value == "full";
    return QString();
}

QString readFolder(const QString& value, CommandLine* commandLine) {
    if (value.isEmpty())
        return "the install folder is empty";
    commandLine->folder = value;
    return QString();
}

QString readKeys(const QString& value, CommandLine* commandLine) {
    const QStringList names = value.split(',');
    QList<int> keys;
    for (const QString& name : names) {
        const int index = KeyChoices.indexOf(name.toUpper());
        if (index < 0)
            return "--keys takes four keys out of 1-9 and A-Z, not '" + name + "'";
        keys << index;
    }
    if (keys.size() != 4)
        return "--keys takes four keys (up, down, left, right), not " +
               QString::number(keys.size());
    commandLine->keys = keys;
    return QString();
}

// Adding an option: a row here, a member in CommandLine (or a Mode), and its line in Synopsis.
// The table is read here rather than by QCommandLineParser, whose answers are not this command
// line's: it forgets where an option stood among the arguments, so it can neither refuse what
// follows --help or --version while taking what comes before them, nor tell the first of several
// faults; and its refusals are sentences of its own ("Unknown option 'bogus'.", "Missing value
// after '--size'.") where the usage and the scripts that call the installer expect these.
const Option Options[] = {
    {"--help", Mode::Window, &CommandLine::help, nullptr, "show this help and exit"},
    {"--version", Mode::Window, &CommandLine::version, nullptr, "show the version and exit"},
    {"--install", Mode::Install, nullptr, nullptr,
     "install without a window or questions (needs no display)"},
    {"--size", Mode::Window, nullptr, readSize, "with --install: typical (the default) or full"},
    {"--folder", Mode::Window, nullptr, readFolder,
     "with --install: the install folder (default C:\\Nimbrell)"},
    {"--keys", Mode::Window, nullptr, readKeys,
     "with --install: the keys for up, down, left and right, e.g. 8,2,4,6"},
    {"--repair", Mode::Repair, nullptr, nullptr,
     "copy again from the medium every installed file --verify finds missing or changed"},
    {"--verify", Mode::Verify, nullptr, nullptr,
     "check the installed files against the install log (needs no display)"},
    {"--uninstall", Mode::Uninstall, nullptr, nullptr,
     "remove the installed game, its menu entry and record"},
    {"--yes", Mode::Window, &CommandLine::yes, nullptr,
     "with --uninstall: remove without asking (needs no display)"},
    {"--play", Mode::Play, nullptr, nullptr,
     "play the installed game, its disc image (or MEDIUM) a CD drive while it runs"},
};

const char* const Synopsis =
    "Usage: orvek-setup [MEDIUM]\n"
    "       orvek-setup --install [--size=typical|full] [--folder=FOLDER]\n"
    "                   [--keys=UP,DOWN,LEFT,RIGHT] [MEDIUM]\n"
    "       orvek-setup --repair [MEDIUM]\n"
    "       orvek-setup --verify\n"
    "       orvek-setup --uninstall [--yes]\n"
    "       orvek-setup --play [MEDIUM]\n"
    "       orvek-setup --help | --version\n";

const char* const Description =
    "\n"
    "Installs the Windows 95 game from its distribution medium, to be run with Wine: copies\n"
    "the game into the folder you type, records the installation, saves your four direction\n"
    "keys and adds the game to the applications menu. Where the game is installed already, it\n"
    "starts the game, changes the key settings or runs the DirectX setup of the medium.\n"
    "\n"
    "The game runs under Wine and, being a 32-bit program, needs Wine's 32-bit part, which\n"
    "the wine package does not bring on amd64:\n"
    "  dpkg --add-architecture i386 && apt update && apt install wine32:i386\n"
    "\n"
    "MEDIUM is the folder of the medium (for example /media/me/NIMBRELL), or a disc image of\n"
    "it read in place: a %1 file (a .cue sheet names the .bin of a raw rip). Without\n"
    "it, the working folder is the medium when it holds VOK.EXE, else a mounted disc that\n"
    "holds it; when none or several are found, the installer asks once an action needs the\n"
    "medium.\n"
    "\n"
    "--install makes the same install as the window, asking nothing: the folder's rules, the\n"
    "free-space check, the copy, the record and the menu entry are the window's, and a message\n"
    "the window would show in a box is one line on standard error. Without --keys no key file\n"
    "is written. Progress goes to standard output: one line redrawn on a terminal, else a line\n"
    "a second. --repair copies again, from the medium, every logged file that --verify finds\n"
    "missing or changed.\n"
    "\n"
    "--verify compares every file the install wrote with the size and XXH3-128 hash kept in\n"
    "the install log ($XDG_STATE_HOME/orvek-setup/install-log.json, default ~/.local/state),\n"
    "prints a line for each file changed, missing or unreadable, then a summary, and exits\n"
    "with 0 when all match, 1 when any differs or nothing is installed.\n"
    "\n"
    "--play starts the installed game, as the menu entry and the window's button do. When the\n"
    "game was installed from a disc image, the image is served read-only as a CD drive of Wine\n"
    "(FUSE, from the fuse3 package) while the game runs; MEDIUM names another image to serve,\n"
    "or a mounted disc's folder, which Wine reaches by itself.\n"
    "\n"
    "Exit status: 0 done; 1 refused or failed (an install that fails records nothing);\n"
    "2 bad usage; 128 + the signal's number when interrupted (130 for Ctrl+C).\n"
    "\n"
    "Options:\n";

QString usageText() {
    return QString(Synopsis) + "Try 'orvek-setup --help' for more information.\n";
}

// --help and --version answer and end, so what follows them was meant for something else.
QString followsAnswer(const CommandLine& commandLine, const QString& argument) {
    if (!commandLine.help && !commandLine.version)
        return QString();
    return QString(commandLine.help ? "--help" : "--version") + " takes no argument, but '" +
           argument + "' follows it";
}

// The image files a medium may be, as the chooser offers them: ".iso or .cue".
QString imageKinds() {
    QStringList kinds;
    for (const QString& suffix : ImageSuffixes)
        kinds << '.' + suffix;
    return kinds.join(QStringLiteral(" or "));
}

QString helpText() {
    QString text = QString(Synopsis) + QString(Description).arg(imageKinds());
    for (const Option& option : Options)
        text += QString("  %1  %2\n").arg(QString(option.name), -12).arg(option.help);
    return text;
}

// --help or --version: 0 when the text reached stdout, else 1 with the reason on stderr.
int answer(const QString& text) {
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
    for (int i = 1; i < argc; ++i)
        arguments << QFile::decodeName(argv[i]);
    return arguments;
}

namespace {
// What was given besides the command line's own members, for the refusals of what does not go
// together.
struct Given {
    bool secondMode = false; // a mode other than the one chosen first
    bool installOptions = false;
    bool medium = false;
};

// Chooses the mode of a mode option; a second, different mode is noted, to be refused once every
// argument has been read.
void chooseMode(Mode mode, CommandLine& commandLine, Given& given) {
    if (commandLine.mode != Mode::Window && commandLine.mode != mode)
        given.secondMode = true;
    else
        commandLine.mode = mode;
}

// The refusal of a combination of options that each stood alone; empty when they go together.
QString combinationRefusal(const CommandLine& c, const Given& given) {
    if (given.secondMode)
        return "--install, --repair, --verify, --uninstall and --play cannot be combined";
    if (c.yes && c.mode != Mode::Uninstall)
        return "--yes is only for --uninstall";
    if (given.installOptions && c.mode != Mode::Install)
        return "--size, --folder and --keys are only for --install";
    if (c.mode == Mode::Uninstall && given.medium)
        return "--uninstall takes no medium folder";
    if (c.mode == Mode::Verify && given.medium)
        return "--verify takes no medium folder";
    return QString();
}
} // namespace

CommandLine Parse_Command_Line(const QStringList& arguments) {
    CommandLine commandLine;
    bool optionsEnded = false;
    Given given;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (!optionsEnded && argument == "--") {
            optionsEnded = true;
            continue;
        }
        if (!optionsEnded && argument.startsWith('-') && argument != "-") {
            const qsizetype equals = argument.indexOf('=');
            const QString name = equals < 0 ? argument : argument.left(equals);
            const Option* option = std::find_if(std::begin(Options), std::end(Options),
                                                [&](const Option& o) { return name == o.name; });
            if (option == std::end(Options)) {
                commandLine.refusal = "unknown option '" + name + "'";
                return commandLine;
            }
            commandLine.refusal = followsAnswer(commandLine, argument);
            if (!commandLine.refusal.isEmpty())
                return commandLine;
            if (!option->value) {
                if (equals >= 0) {
                    commandLine.refusal = name + " takes no value";
                    return commandLine;
                }
                if (option->flag)
                    commandLine.*(option->flag) = true;
                else
                    chooseMode(option->mode, commandLine, given);
                continue;
            }
            if (equals < 0 && i + 1 == arguments.size()) {
                commandLine.refusal = name + " needs a value";
                return commandLine;
            }
            const QString value = equals >= 0 ? argument.mid(equals + 1) : arguments[++i];
            commandLine.refusal = option->value(value, &commandLine);
            if (!commandLine.refusal.isEmpty())
                return commandLine;
            given.installOptions = true;
            continue;
        }
        commandLine.refusal = followsAnswer(commandLine, argument);
        if (!commandLine.refusal.isEmpty())
            return commandLine;
        if (given.medium) {
            commandLine.refusal =
                "only one medium folder can be given; '" + argument + "' is one too many";
            return commandLine;
        }
        if (argument.isEmpty()) {
            commandLine.refusal = "the medium folder is empty";
            return commandLine;
        }
        given.medium = true;
        commandLine.medium = argument;
    }
    commandLine.refusal = combinationRefusal(commandLine, given);
    return commandLine;
}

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
