#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// What the command line asks for. Each option is one row of the table in command_line.cpp and
// one member here.
struct CommandLine {
    // What the program does once the arguments are read; the five mode options choose one at
    // most.
    enum class Mode {
        Window,    // no mode option: the window, with the medium argument if one is given
        Install,   // --install: install without a window, with the options below
        Repair,    // --repair: copy again what the check finds missing or changed
        Verify,    // --verify: check the installed files against the install log
        Uninstall, // --uninstall: remove the installation instead of showing the window
        Play,      // --play: play the installed game, with the medium as its disc if given
    };
    bool help = false;
    bool version = false;
    Mode mode = Mode::Window;
    bool yes = false;  // with --uninstall: no confirmation box, so no display needed
    bool full = false; // --size=full: the full install (typical otherwise)
    QString folder;    // --folder: the install folder as the options screen takes it
    QList<int> keys;   // --keys: the four direction keys as indexes into KeyChoices
    QString medium;    // the one argument: the medium's folder; empty when none is given
    QString refusal;   // not empty: the arguments were refused, and this says why
};

// Reads the arguments (the program's name left out). An option with a value takes it after "="
// or as the next argument (--size=full, --size full); -h is --help. Refused: an unknown option,
// a value for an option that takes none or none for one that needs it, a size other than typical
// or full, keys other than four names of the key list, an empty argument, a second argument, any
// argument after --help or --version, two modes at once (--install, --repair, --verify,
// --uninstall, --play), --yes without --uninstall, the install options without --install, and a
// medium with --uninstall or --verify. "--" ends the options, so a folder may begin with "-".
// The refusals are in the language of the locale (CommandLineTranslator) once it is installed.
CommandLine Parse_Command_Line(const QStringList& arguments);

// The arguments of main(), in the system's file-name encoding, the program's name left out.
QStringList Command_Line_Arguments(int argc, char** argv);

// Answers what needs no window: a refusal (the reason and the usage on stderr, status 2),
// --help (usage and what the program does on stdout, every line within 80 columns, 0),
// --version (the name and version, the copyright and the licence, 0); 1 when stdout cannot
// be written, said on stderr. Nothing when the program goes on to a mode or its window.
std::optional<int> Answer_Command_Line(const CommandLine& commandLine);
