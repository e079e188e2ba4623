// The window's module: the modes that show boxes (the window, a removal that asks, the game
// with a display), loaded by main() only for them.
#include "app/application.h"
#include "app/cli/console_text.h"
#include "app/cli/uninstall_command.h"
#include "app/services.h"
#include "app/system_records.h"
#include "app/window/dialog_medium_asker.h"
#include "app/window/exit_after_first_paint.h"
#include "app/window/font_config_warm_up.h"
#include "app/window/graphical_session.h"
#include "app/window/message_box.h"
#include "app/window/message_uninstall_boxes.h"
#include "app/window/preparing_wine_window.h"
#include "app/window/tform1.h"
#include "app/window/window_image_warm_up.h"
#include "app/window_entry.h"
#include "platform/linux/detached_starter.h"
#include "platform/linux/flock_instance_lock.h"
#include "platform/linux/proc_snapshot.h"
#include "platform/linux/shell_launcher.h"
#include "platform/linux/statvfs_volume.h"

#include <QLibraryInfo>
#include <QTranslator>

#include <cstdio>
#include <optional>
#include <type_traits>

namespace {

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

// Makes the application object in app, or ends the program with one line when Qt can start none
// of its platforms (noDisplayHint added to it). Qt sees the program's name only: the medium
// argument is ours, not a Qt option.
void startApplication(std::optional<Application>& app, char** argv, const QString& noDisplayHint) {
    static int qtArgc = 1; // Qt keeps a reference to it for the application's life
    const GraphicalSessionStart start(QProcessEnvironment::systemEnvironment(), noDisplayHint);
    app.emplace(qtArgc, argv);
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

    std::optional<Application> started;
    startApplication(started, argv, noDisplayHint);
    Application& app = *started;
    QTranslator qtTexts;
    loadQtTexts(qtTexts);
    FlockInstanceLock instanceLock(Instance_Lock_Path());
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
        const WindowImageWarmUp imageWarmUp(form); // ends before the form
        if (qEnvironmentVariableIsSet("ORVEK_SETUP_EXIT_AFTER_FIRST_PAINT"))
            new ExitAfterFirstPaint(&form); // the benchmark's stop, owned by the form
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
                         records.clearPlayLeftovers(processes, playLock, errors);
                         MessageUninstallBoxes boxes(app);
                         return Run_Uninstall_Command(records.uninstallServices(processes), &boxes);
                     });
}

// The game with a display (main() has found one set): its messages are boxes, and the first
// start's wait a small window, gone before the application object it needs.
int playInWindow(const QString& medium, char** argv) {
    std::optional<Application> started;
    startApplication(started, argv, QString());
    Application& app = *started;
    MessageErrorBox errors(app);
    PreparingWineWindow view;
    return Play_Installed_Game(medium, errors, view);
}

} // namespace

extern "C" __attribute__((visibility("default"))) int
orvek_setup_window_main(const CommandLine& commandLine, char** argv) {
    static_assert(std::is_same_v<decltype(&orvek_setup_window_main), WindowEntry>);
    Warm_Up_Font_Config(); // every mode here shows text
    switch (commandLine.mode) {
    case CommandLine::Mode::Window:
        return showWindow(commandLine.medium, argv);
    case CommandLine::Mode::Uninstall:
        return uninstallInBoxes(argv);
    case CommandLine::Mode::Play:
        return playInWindow(commandLine.medium, argv);
    case CommandLine::Mode::Install:
    case CommandLine::Mode::Repair:
    case CommandLine::Mode::Verify:
        break;
    }
    // main() runs the modes without boxes itself.
    Q_UNREACHABLE();
}
