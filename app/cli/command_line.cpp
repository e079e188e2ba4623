#include "app/cli/command_line.h"

#include "app/cli/console_text.h"
#include "keys/key_map.h"

#include <QCoreApplication>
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

// The command line's words, in the language of the locale (CommandLineTranslator).
struct Words {
    Q_DECLARE_TR_FUNCTIONS(CommandLine)
};

struct Option {
    const char* name;
    const char* shortName;   // null when the option has none
    Mode mode;               // the mode the option chooses; Window for one that chooses none
    bool CommandLine::*flag; // set when the option is given; null for a mode or a value
    ValueReader value;       // null for an option without a value
    const char* help;        // translated when shown
};

QString readSize(const QString& value, CommandLine* commandLine) {
    if (value != "typical" && value != "full")
        return Words::tr("--size is typical or full, not '%1'").arg(value);
    commandLine->full = value == "full";
    return QString();
}

QString readFolder(const QString& value, CommandLine* commandLine) {
    if (value.isEmpty())
        return Words::tr("the install folder is empty");
    commandLine->folder = value;
    return QString();
}

QString readKeys(const QString& value, CommandLine* commandLine) {
    const QStringList names = value.split(',');
    QList<int> keys;
    for (const QString& name : names) {
        const int index = KeyChoices.indexOf(name.toUpper());
        if (index < 0)
            return Words::tr("--keys takes four keys out of 1-9 and A-Z, not '%1'").arg(name);
        keys << index;
    }
    if (keys.size() != 4)
        return Words::tr("--keys takes four keys (up, down, left, right), not %1").arg(keys.size());
    commandLine->keys = keys;
    return QString();
}

// Adding an option: a row here, a member in CommandLine (or a Mode), and its line in synopsis().
// The table is read here rather than by QCommandLineParser, whose answers are not this command
// line's: it forgets where an option stood among the arguments, so it can neither refuse what
// follows --help or --version while taking what comes before them, nor tell the first of several
// faults; and its refusals are sentences of its own ("Unknown option 'bogus'.", "Missing value
// after '--size'.") where the usage and the scripts that call the installer expect these.
const Option Options[] = {
    {"--help", "-h", Mode::Window, &CommandLine::help, nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "show this help and exit")},
    {"--version", nullptr, Mode::Window, &CommandLine::version, nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "show the version and exit")},
    {"--install", nullptr, Mode::Install, nullptr, nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "install without a window or questions (needs no display)")},
    {"--size", nullptr, Mode::Window, nullptr, readSize,
     QT_TRANSLATE_NOOP("CommandLine", "with --install: typical (the default) or full")},
    {"--folder", nullptr, Mode::Window, nullptr, readFolder,
     QT_TRANSLATE_NOOP("CommandLine", "with --install: the install folder (default C:\\Nimbrell)")},
    {"--keys", nullptr, Mode::Window, nullptr, readKeys,
     QT_TRANSLATE_NOOP("CommandLine",
                       "with --install: keys for up, down, left, right, e.g. 8,2,4,6")},
    {"--repair", nullptr, Mode::Repair, nullptr, nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "copy again what --verify finds missing or changed")},
    {"--verify", nullptr, Mode::Verify, nullptr, nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "check the installed files against the install log")},
    {"--uninstall", nullptr, Mode::Uninstall, nullptr, nullptr,
     QT_TRANSLATE_NOOP("CommandLine", "remove the installed game, its menu entry and record")},
    {"--yes", nullptr, Mode::Window, &CommandLine::yes, nullptr,
     QT_TRANSLATE_NOOP("CommandLine",
                       "with --uninstall: remove without asking (needs no display)")},
    {"--play", nullptr, Mode::Play, nullptr, nullptr,
     QT_TRANSLATE_NOOP("CommandLine",
                       "play the game, its disc image (or MEDIUM) serving as its CD")},
};

// Every line fits 80 columns, in each language: a terminal's width, and what a man page or a
// mail keeps unwrapped.
QString synopsis() {
    return Words::tr("Usage: orvek-setup [MEDIUM]\n"
                     "       orvek-setup --install [--size=typical|full] [--folder=FOLDER]\n"
                     "                   [--keys=UP,DOWN,LEFT,RIGHT] [MEDIUM]\n"
                     "       orvek-setup --repair [MEDIUM]\n"
                     "       orvek-setup --verify\n"
                     "       orvek-setup --uninstall [--yes]\n"
                     "       orvek-setup --play [MEDIUM]\n"
                     "       orvek-setup -h | --help | --version\n");
}

QString description() {
    return Words::tr(
        "\n"
        "Installs the Windows 95 game from its distribution medium, to be run with Wine:\n"
        "copies the game into the folder you type, records the installation, saves your\n"
        "four direction keys and adds the game to the applications menu. Where the game\n"
        "is installed already, it starts the game, changes the key settings or runs the\n"
        "DirectX setup of the medium.\n"
        "\n"
        "The game runs under Wine and, being a 32-bit program, needs Wine's 32-bit part,\n"
        "which the wine package does not bring on amd64:\n"
        "  dpkg --add-architecture i386 && apt update && apt install wine32:i386\n"
        "\n"
        "MEDIUM is the folder of the medium (for example /media/me/NIMBRELL), or a disc\n"
        "image of it read in place: an ISO image (.iso), a BIN/CUE pair (give the .cue)\n"
        "or a lone .bin. Without it, the working folder is the medium when it holds\n"
        "VOK.EXE, else a mounted disc that holds it; when none or several are found, the\n"
        "installer asks once an action needs the medium.\n"
        "\n"
        "--install makes the same install as the window, asking nothing: a message the\n"
        "window would show in a box is one line on standard error. Without --keys no key\n"
        "file is written. Progress goes to standard output: one line redrawn on a\n"
        "terminal, else a line a second. --repair copies again, from the medium, every\n"
        "logged file that --verify finds missing or changed.\n"
        "\n"
        "--verify compares every file the install wrote with the size and XXH3-128 hash\n"
        "kept in the install log ($XDG_STATE_HOME/orvek-setup/install-log.json, default\n"
        "~/.local/state), prints a line for each file changed, missing or unreadable,\n"
        "then a summary. --verify and --uninstall show progress only on a terminal.\n"
        "\n"
        "--play starts the installed game, as the menu entry does. A game installed from\n"
        "a disc image gets the image as a CD drive of Wine while it runs (FUSE, from the\n"
        "fuse3 package); MEDIUM names another image, or a mounted disc's folder.\n"
        "\n"
        "Exit status: 0 done; 1 refused or failed (an install that fails records\n"
        "nothing); 2 bad usage; 23 installed, but files the medium could not give are\n"
        "missing; 128 + the signal's number when interrupted (130 for Ctrl+C).\n"
        "\n"
        "Options:\n");
}

QString usageText() {
    return synopsis() + Words::tr("Try 'orvek-setup --help' for more information.\n");
}

// --help and --version answer and end, so what follows them was meant for something else.
QString followsAnswer(const CommandLine& commandLine, const QString& argument) {
    if (!commandLine.help && !commandLine.version)
        return QString();
    return Words::tr("%1 takes no argument, but '%2' follows it")
        .arg(commandLine.help ? "--help" : "--version", argument);
}

QString helpText() {
    QString help = synopsis() + description();
    for (const Option& option : Options) {
        const QString names =
            option.shortName ? QString(option.shortName) + ", " + option.name : option.name;
        help += QString("  %1  %2\n").arg(names, -12).arg(Words::tr(option.help));
    }
    return help;
}

// As GNU programs say it: the name and version, then the copyright and the licence, which is
// debian/copyright's.
QString versionText() {
    return QString("orvek-setup ") + ORVEK_SETUP_VERSION + "\n" +
           Words::tr("Copyright (C) 2026 orvek-setup maintainers\n"
                     "License: all rights reserved. No licence has been granted yet: the program\n"
                     "may be installed and used, but not redistributed.\n");
}

// --help or --version: 0 when the text reached stdout, else 1 with the reason on stderr.
int answer(const QString& text) {
    if (Print_Text(stdout, text))
        return 0;
    // Told on stderr, which may still work where stdout did not (a full disk, a closed pipe).
    (void)Print_Text(stderr, Words::tr("orvek-setup: cannot write to standard output: %1\n")
                                 .arg(qt_error_string(errno)));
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
        return Words::tr(
            "--install, --repair, --verify, --uninstall and --play cannot be combined");
    if (c.yes && c.mode != Mode::Uninstall)
        return Words::tr("--yes is only for --uninstall");
    if (given.installOptions && c.mode != Mode::Install)
        return Words::tr("--size, --folder and --keys are only for --install");
    if (c.mode == Mode::Uninstall && given.medium)
        return Words::tr("--uninstall takes no medium folder");
    if (c.mode == Mode::Verify && given.medium)
        return Words::tr("--verify takes no medium folder");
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
            const Option* option =
                std::find_if(std::begin(Options), std::end(Options), [&](const Option& o) {
                    return name == o.name || (o.shortName && name == o.shortName);
                });
            if (option == std::end(Options)) {
                commandLine.refusal = Words::tr("unknown option '%1'").arg(name);
                return commandLine;
            }
            commandLine.refusal = followsAnswer(commandLine, argument);
            if (!commandLine.refusal.isEmpty())
                return commandLine;
            if (!option->value) {
                if (equals >= 0) {
                    commandLine.refusal = Words::tr("%1 takes no value").arg(name);
                    return commandLine;
                }
                if (option->flag)
                    commandLine.*(option->flag) = true;
                else
                    chooseMode(option->mode, commandLine, given);
                continue;
            }
            if (equals < 0 && i + 1 == arguments.size()) {
                commandLine.refusal = Words::tr("%1 needs a value").arg(name);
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
                Words::tr("only one medium folder can be given; '%1' is one too many")
                    .arg(argument);
            return commandLine;
        }
        if (argument.isEmpty()) {
            commandLine.refusal = Words::tr("the medium folder is empty");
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
        return answer(versionText());
    return std::nullopt;
}
