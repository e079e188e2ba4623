#include "app/cli/command_line.h"
#include "app/cli/command_line_translator.h"
#include "app/cli/console_boxes.h"
#include "app/cli/console_text.h"
#include "app/cli/install_command.h"
#include "app/cli/play_command.h"
#include "app/cli/repair_command.h"
#include "app/cli/uninstall_command.h"
#include "app/cli/verify_command.h"
#include "app/system_records.h"
#include "app/window/graphical_session.h"
#include "app/window_module.h"
#include "install/log/install_log.h"
#include "platform/linux/flock_instance_lock.h"
#include "platform/linux/proc_snapshot.h"
#include "platform/linux/statvfs_volume.h"

#include <QCoreApplication>

#include <cstdio>

namespace {

// A mode that changes the installation without a window: no box, so no display is needed, but
// the one-installer lock all the same. mode gets the records and the running processes.
template <typename Mode> int changeWithoutWindow(Mode mode) {
    FlockInstanceLock instanceLock(Instance_Lock_Path());
    if (QString error; !instanceLock.take(&error)) {
        (void)Print_Line(stderr, error);
        return 1;
    }
    SystemRecords records;
    const ProcSnapshot processes;
    return mode(records, processes);
}

// An unattended removal.
int uninstallWithoutAsking() {
    return changeWithoutWindow([](SystemRecords& records, const ProcSnapshot& processes) {
        FlockInstanceLock playLock(Play_Lock_Path());
        ConsoleErrorBox errors;
        records.clearPlayLeftovers(processes, playLock, errors);
        return Run_Uninstall_Command(records.uninstallServices(processes), nullptr);
    });
}

// An install or repair that asks nothing: command gets what it reaches, the medium searched
// from the one given, if any.
template <typename Command> int copyWithoutWindow(const QString& medium, Command command) {
    return changeWithoutWindow([&](SystemRecords& records, const ProcSnapshot& processes) {
        const StatvfsVolume volume;
        const InstallCommandServices services{
            processes,          records.registry,
            records.shortcuts,  volume,
            records.drives,     MediumPlaces::fromEnvironment(medium),
            records.installLog, &records.host};
        return command(services);
    });
}

// A check of the installed files only reads them: no window, no lock, no display needed.
int verifyInstall() {
    return Run_Verify_Command(Install_Log_Default_Path());
}

// The game without a display: its messages are lines, and so is the first start's wait.
int playWithoutWindow(const QString& medium) {
    ConsoleErrorBox errors;
    ConsolePlayView view;
    return Play_Installed_Game(medium, errors, view);
}

// A mode with boxes, run by the window's module, which brings Qt's graphical libraries.
int withBoxes(const CommandLine& commandLine, char** argv) {
    QString error;
    const WindowEntry entry = Load_Window_Entry(Own_Window_Module_Path(), &error);
    if (!entry) {
        (void)Print_Line(stderr, error);
        return 1;
    }
    return entry(commandLine, argv);
}

// The modes without boxes, run under the command line's application object.
int withoutWindow(const CommandLine& commandLine) {
    switch (commandLine.mode) {
    case CommandLine::Mode::Install:
        return copyWithoutWindow(commandLine.medium, [&](const InstallCommandServices& services) {
            return Run_Install_Command(services,
                                       {commandLine.full, commandLine.folder, commandLine.keys});
        });
    case CommandLine::Mode::Repair:
        return copyWithoutWindow(commandLine.medium, Run_Repair_Command);
    case CommandLine::Mode::Verify:
        return verifyInstall();
    case CommandLine::Mode::Uninstall:
        return uninstallWithoutAsking();
    case CommandLine::Mode::Play:
        return playWithoutWindow(commandLine.medium);
    case CommandLine::Mode::Window:
        break;
    }
    // needsBoxes() sent the window to the module.
    Q_UNREACHABLE();
}

// The window, a removal that asks, and the game with a display (its messages are boxes, and the
// first start's wait a small window).
bool needsBoxes(const CommandLine& commandLine) {
    switch (commandLine.mode) {
    case CommandLine::Mode::Window:
        return true;
    case CommandLine::Mode::Uninstall:
        return !commandLine.yes;
    case CommandLine::Mode::Play:
        return Missing_Graphical_Session(QProcessEnvironment::systemEnvironment()).isEmpty();
    case CommandLine::Mode::Install:
    case CommandLine::Mode::Repair:
    case CommandLine::Mode::Verify:
        return false;
    }
    Q_UNREACHABLE();
}

} // namespace

int main(int argc, char** argv) {
    CommandLine commandLine;
    {
        // Qt sees the program's name only: the arguments are ours. The window's module makes
        // an application object of its own, so this one ends before it is loaded.
        int qtArgc = 1;
        QCoreApplication app(qtArgc, argv);
        const CommandLineTranslator words;
        commandLine = Parse_Command_Line(Command_Line_Arguments(argc, argv));
        if (const std::optional<int> status = Answer_Command_Line(commandLine))
            return *status;
        if (!needsBoxes(commandLine))
            return withoutWindow(commandLine);
    }
    return withBoxes(commandLine, argv);
}
