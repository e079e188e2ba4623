#include "app/application.h"
#include "app/cli/command_line.h"
#include "app/cli/console_boxes.h"
#include "app/cli/console_text.h"
#include "app/cli/install_command.h"
#include "app/cli/play_command.h"
#include "app/cli/repair_command.h"
#include "app/cli/uninstall_command.h"
#include "app/cli/verify_command.h"
#include "app/qimage_icon_converter.h"
#include "app/window/dialog_medium_asker.h"
#include "app/window/graphical_session.h"
#include "app/window/message_box.h"
#include "app/window/preparing_wine_window.h"
#include "app/window/tform1.h"
#include "install/log/install_log.h"
#include "platform/linux/detached_starter.h"
#include "platform/linux/flock_instance_lock.h"
#include "platform/linux/fuse/fuse_tree_mount.h"
#include "platform/linux/ini_registry.h"
#include "platform/linux/menu/xdg_menu_service.h"
#include "platform/linux/proc_snapshot.h"
#include "platform/linux/qprocess_runner.h"
#include "platform/linux/shell_launcher.h"
#include "platform/linux/statvfs_volume.h"
#include "platform/linux/wine/wine_game_host.h"
#include "platform/linux/wine/wine_or_ini_registry.h"
#include "platform/program_lookup.h"

#include <QFileInfo>
#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <memory>

namespace {

// The program the menu's removal action starts: the installed installer when there is one,
// since the program running now may be on a disc that will be gone.
QString setupProgram() {
    const QString installed =
        Find_Program_On_Absolute_Path(QStringLiteral("orvek-setup"), qEnvironmentVariable("PATH"));
    return installed.isEmpty() ? QCoreApplication::applicationFilePath() : installed;
}

// The lock guards the install log and what it names, so it lies beside the log: a run from
// cron, su or sudo -u, with another runtime folder or none, still meets the same lock.
QString instanceLockPath() {
    return QFileInfo(Install_Log_Default_Path()).path() + QStringLiteral("/installer.lock");
}

// The install record's stores and the menu service, as the window and the removal both reach
// them.
struct SystemRecords {
    DriveMap drives = DriveMap::fromEnvironment();
    QProcessRunner runner;
    WineRegistry prefixRegistry{drives.prefix(), runner};
    IniRegistry iniRegistry{IniRegistry::defaultPath()};
    WineOrIniRegistry registry{prefixRegistry, iniRegistry};
    QImageIconConverter icons;
    XdgMenuService shortcuts = XdgMenuService::fromEnvironment(icons, setupProgram());
    QString installLog = Install_Log_Default_Path();
    WineGameHost host{drives.prefix(), runner, qEnvironmentVariable("PATH")};
    FuseTreeMount mounts{runner, qEnvironmentVariable("PATH")};

    UninstallServices uninstallServices(const ProcessSnapshot& processes) {
        return {registry, drives, shortcuts, processes, installLog};
    }
};

// A mode that changes the installation without a window: no box, so no display is needed, but
// the one-installer lock all the same. mode gets the records and the running processes.
template <typename Mode> int changeWithoutWindow(char** argv, Mode mode) {
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    FlockInstanceLock instanceLock(instanceLockPath());
    if (QString error; !instanceLock.take(&error)) {
        (void)Print_Line(stderr, error);
        return 1;
    }
    SystemRecords records;
    const ProcSnapshot processes;
    return mode(records, processes);
}

// Takes away the disc mount and drive that a killed --play left, unless a --play runs now (it
// holds its lock until it has taken its own away). What stays is said, but keeps no removal
// from going on.
void clearPlayLeftovers(SystemRecords& records, FlockInstanceLock& playLock, ErrorBox& errors) {
    if (!playLock.take(nullptr))
        return;
    if (QString error;
        !Clear_Play_Leftovers(records.host, records.mounts, Play_Disc_Folder(), &error))
        errors.show(PlayMessages::leftoversStay(error));
}

// An unattended removal.
int uninstallWithoutAsking(char** argv) {
    return changeWithoutWindow(argv, [](SystemRecords& records, const ProcSnapshot& processes) {
        FlockInstanceLock playLock(Play_Lock_Path());
        ConsoleErrorBox errors;
        clearPlayLeftovers(records, playLock, errors);
        return Run_Uninstall_Command(records.uninstallServices(processes), nullptr);
    });
}

// An install or repair that asks nothing: command gets what it reaches, the medium searched
// from the one given, if any.
template <typename Command>
int copyWithoutWindow(const QString& medium, char** argv, Command command) {
    return changeWithoutWindow(argv, [&](SystemRecords& records, const ProcSnapshot& processes) {
        const StatvfsVolume volume;
        const InstallCommandServices services{
            processes,         records.registry,
            records.shortcuts, volume,
            records.drives,    MediumPlaces::fromEnvironment(medium),
            records.installLog};
        return command(services);
    });
}

// A check of the installed files only reads them: no window, no lock, no display needed.
int verifyInstall(char** argv) {
    int qtArgc = 1;
    QCoreApplication app(qtArgc, argv);
    return Run_Verify_Command(Install_Log_Default_Path());
}

// Qt's own dialogs and buttons (the folder chooser, "OK", "Cancel") in Chinese like the rest of
// the window, whatever the locale. Without the translation they stay in English, which is said
// but does not stop the installer.
void loadQtTexts(QTranslator& translator) {
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!translator.load(QStringLiteral("qtbase_zh_TW"), folder)) {
        (void)Print_Line(
            stderr, "orvek-setup: Qt's Chinese texts (qtbase_zh_TW.qm) are missing in " + folder +
                        "; its dialogs stay in English (install qt6-translations-l10n)");
        return;
    }
    QCoreApplication::installTranslator(&translator);
}

// A front end with boxes, the window's or the removal's: it needs a display (noDisplayHint is
// added to the line that says there is none), Qt's Chinese texts and the one-installer lock.
// front gets the application, the records and the running processes.
template <typename Front> int withBoxes(char** argv, const QString& noDisplayHint, Front front) {
    const QString noDisplay = Missing_Graphical_Session(QProcessEnvironment::systemEnvironment());
    if (!noDisplay.isEmpty()) {
        (void)Print_Line(stderr, noDisplay + noDisplayHint);
        return 1;
    }

    // Qt sees the program's name only: the medium argument is ours, not a Qt option.
    int qtArgc = 1;
    Application app(qtArgc, argv);
    QTranslator qtTexts;
    loadQtTexts(qtTexts);
    FlockInstanceLock instanceLock(instanceLockPath());
    if (QString error; !instanceLock.take(&error)) {
        MessageErrorBox(app).show(error);
        return 1;
    }

    SystemRecords records;
    ProcSnapshot processes;
    return front(app, records, processes);
}

// The installer's window, on the medium given, if any, until it is closed.
int showWindow(const QString& medium, char** argv) {
    const auto window = [&](Application& app, SystemRecords& records, ProcSnapshot& processes) {
        ShellLauncher launcher(records.drives.prefix(), records.runner);
        StatvfsVolume volume;
        MessageErrorBox errors(app);
        DialogMediumAsker mediumAsker(app);
        DetachedStarter starter;
        const Services services{processes,
                                records.registry,
                                launcher,
                                records.shortcuts,
                                volume,
                                records.drives,
                                errors,
                                app,
                                MediumPlaces::fromEnvironment(medium),
                                mediumAsker,
                                records.installLog,
                                starter};

        TForm1 form(services);
        form.fitToAvailableArea();
        form.show();
        form.activateWindow();
        return app.exec();
    };
    return withBoxes(argv, QString(), window);
}

// A removal that asks in a box and shows its report in one.
int uninstallInBoxes(char** argv) {
    return withBoxes(argv, QStringLiteral("; --uninstall --yes needs none"),
                     [](Application& app, SystemRecords& records, ProcSnapshot& processes) {
                         FlockInstanceLock playLock(Play_Lock_Path());
                         MessageErrorBox errors(app);
                         clearPlayLeftovers(records, playLock, errors);
                         return Run_Uninstall_Command(records.uninstallServices(processes), &app);
                     });
}

// The game, until it ends, with its disc while it plays. With a display the messages are boxes
// and the first start's wait a small window; without, lines. It takes a lock of its own, not
// the installer's: the window that starts it still holds that one as it ends.
int play(const QString& medium, char** argv) {
    int qtArgc = 1;
    const bool boxes =
        Missing_Graphical_Session(QProcessEnvironment::systemEnvironment()).isEmpty();
    std::unique_ptr<QCoreApplication> app;
    std::unique_ptr<ErrorBox> errors;
    std::unique_ptr<PlayView> view;
    if (boxes) {
        auto application = std::make_unique<Application>(qtArgc, argv);
        errors = std::make_unique<MessageErrorBox>(*application);
        view = std::make_unique<PreparingWineWindow>();
        app = std::move(application);
    } else {
        app = std::make_unique<QCoreApplication>(qtArgc, argv);
        errors = std::make_unique<ConsoleErrorBox>();
        view = std::make_unique<ConsolePlayView>();
    }
    FlockInstanceLock playLock(Play_Lock_Path());
    if (QString error; !playLock.take(&error)) {
        errors->show(error == InstanceLockMessages::alreadyRunning()
                         ? PlayMessages::alreadyRunning()
                         : error);
        return 1;
    }
    SystemRecords records;
    const ProcSnapshot processes;
    const PlayServices services{processes,    records.registry,   records.drives,
                                records.host, records.mounts,     *errors,
                                *view,        records.installLog, Play_Disc_Folder()};
    const int status = Run_Play_Command(services, medium);
    // The window is gone before the application object that it needs.
    view.reset();
    return status;
}

} // namespace

int main(int argc, char** argv) {
    const CommandLine commandLine = Parse_Command_Line(Command_Line_Arguments(argc, argv));
    if (const std::optional<int> status = Answer_Command_Line(commandLine))
        return *status;
    switch (commandLine.mode) {
    case CommandLine::Mode::Window:
        return showWindow(commandLine.medium, argv);
    case CommandLine::Mode::Install:
        return copyWithoutWindow(
            commandLine.medium, argv, [&](const InstallCommandServices& services) {
                return Run_Install_Command(
                    services, {commandLine.full, commandLine.folder, commandLine.keys});
            });
    case CommandLine::Mode::Repair:
        return copyWithoutWindow(commandLine.medium, argv, Run_Repair_Command);
    case CommandLine::Mode::Verify:
        return verifyInstall(argv);
    case CommandLine::Mode::Uninstall:
        return commandLine.yes ? uninstallWithoutAsking(argv) : uninstallInBoxes(argv);
    case CommandLine::Mode::Play:
        return play(commandLine.medium, argv);
    }
    // Every mode returned above; the switch names one that is added and not handled here.
    Q_UNREACHABLE();
}
