#include "app/cli/install_command.h"

#include "app/cli/console_boxes.h"
#include "app/cli/console_install_view.h"
#include "app/cli/console_text.h"
#include "app/cli/unattended_checks.h"
#include "install/folder_text.h"
#include "install/install_lists.h"
#include "install/install_run.h"
#include "install/listed_bytes.h"
#include "keys/key_file.h"
#include "platform/game_host.h"
#include "platform/setup_error.h"
#include "platform/stop_signals.h"
#include "system/install_record.h"
#include "system/record_install.h"
#include "system/running_game.h"
#include "system/shortcuts.h"
#include "system/uninstall.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
struct Words {
    Q_DECLARE_TR_FUNCTIONS(InstallCommand)
};
} // namespace

QString InstallCommandMessages::alreadyInstalled(const QString& shownFolder) {
    return Words::tr("The game is installed already in %1; nothing was copied. To install it "
                     "again, remove it first (orvek-setup --uninstall).")
        .arg(shownFolder);
}

QString InstallCommandMessages::installInterrupted(int signal) {
    return Words::tr("Interrupted by signal %1: the install is not complete, and nothing was "
                     "recorded.")
        .arg(signal);
}

QString InstallCommandMessages::finishedBeforeStop(int signal) {
    return Words::tr("Signal %1 came once every game file was copied, so the install's last "
                     "steps were done before stopping: the game is installed.")
        .arg(signal);
}

QString InstallCommandMessages::unreadableLog(const QString& reason) {
    return Words::tr("%1. Put a good install log back; where that cannot be done, move it away "
                     "and run orvek-setup --uninstall: without a log, the removal goes by the "
                     "game's file list.")
        .arg(reason);
}

QString InstallCommandMessages::installed(const QString& shownFolder) {
    return Words::tr("The game is installed in %1.\n"
                     "Start it from the applications menu, or with: orvek-setup --play")
        .arg(shownFolder);
}

namespace {

// How far the steps after the copy got.
enum class Recorded { No, WithFailures, Fully };

// After the copy: the record, the menu and the keys, as the window makes them after its run.
// A record that cannot be written takes the copy back (Record_Copied_Install); a failed menu or
// key step is told on standard error and leaves the install recorded.
Recorded recordInstall(const InstallCommandServices& services, const InstallOptions& options,
                       SharedState& state, ErrorBox& errors) {
    state.InstallDone = 1;
    if (const QString failure =
            Record_Copied_Install(services.registry, state, services.installLog);
        !failure.isEmpty()) {
        Print_Message_Line(failure);
        return Recorded::No;
    }
    try {
        const bool menuMade =
            Run_Shortcut_Sequence(services.shortcuts, errors, state, services.installLog);
        const QList<int>& keys = options.keys;
        const bool keysSaved = keys.isEmpty() || Write_Key_File(services.registry, services.drives,
                                                                services.installLog, errors,
                                                                keys[0], keys[1], keys[2], keys[3]);
        return menuMade && keysSaved ? Recorded::Fully : Recorded::WithFailures;
    } catch (const SetupError& error) {
        Print_Message_Line(error.sentence());
        return Recorded::WithFailures;
    }
}

// The last words of an install: where the game is, how to start it, and what starting it still
// needs (Wine, its 32-bit part), as --play would refuse for it.
void tellInstalled(const InstallCommandServices& services, const QString& folderText) {
    const ResolvedFolder folder = Resolve_Folder_Text(folderText, services.drives);
    InstalledFolder shown;
    shown.recorded = folder.text;
    shown.host = folder.host;
    (void)Print_Line(stdout, InstallCommandMessages::installed(shown.shown())); // a note only
    if (!services.host)
        return;
    if (const QString obstacle = services.host->runObstacle(folder.host, GameProgram);
        !obstacle.isEmpty())
        Print_Message_Line(obstacle);
}

} // namespace

int Run_Install_Command(const InstallCommandServices& services, const InstallOptions& options) {
    if (Refuse_While_Game_Runs(services.processes))
        return 1;
    try {
        const InstalledFolder installed =
            Find_Installed_Folder(services.registry, services.drives, services.installLog);
        if (!installed.recorded.isEmpty()) {
            Print_Message_Line(InstallCommandMessages::alreadyInstalled(installed.shown()));
            if (!installed.logError.isEmpty())
                Print_Message_Line(InstallCommandMessages::unreadableLog(installed.logError));
            return 1;
        }
    } catch (const SetupError& error) {
        Print_Message_Line(error.sentence());
        return 1;
    }
    const std::optional<QString> medium = Found_Medium(services.media);
    if (!medium)
        return 1;

    const InstallLists& lists = Install_Lists();
    InstallRequest request{options.folder.isEmpty() ? lists.defaultFolder : options.folder,
                           options.full,
                           lists.core,
                           lists.video,
                           lists.music,
                           services.installLog,
                           {}};
    if (const QString obstacle =
            Install_Record_Obstacle(services.registry, services.drives, request.folderText);
        !obstacle.isEmpty()) {
        Print_Message_Line(obstacle);
        return 1;
    }
    SharedState state;
    state.SourceDir = *medium;
    ConsoleErrorBox errors;
    ConsoleProgress progress(stdout, Is_Terminal(stdout));
    ConsoleInstallView view(progress, Listed_Bytes(*medium, request));
    // Held until the end: once every file is copied, the steps after it (the log, the record,
    // the menu, the keys) are short and run to their end, so that no signal leaves an install
    // that some commands see and others do not. A signal is honoured after them.
    const StopSignals stopSignals;
    request.interrupted = [&stopSignals] { return stopSignals.caught() != 0; };
    const InstallOutcome outcome =
        Run_Install(state, request, view, errors, services.volume, services.drives);
    if (outcome == InstallOutcome::NotStarted)
        return 1;
    if (outcome != InstallOutcome::Copied && outcome != InstallOutcome::PartlyCopied) {
        view.finishUnfinished();
        const int signal = stopSignals.caught();
        if (signal == 0)
            return 1;
        Print_Message_Line(InstallCommandMessages::installInterrupted(signal));
        return 128 + signal;
    }
    const qint64 missing = state.MissingFiles.size();
    view.finish(missing);
    const Recorded recorded = recordInstall(services, options, state, errors);
    if (const int signal = stopSignals.caught(); signal != 0) {
        Print_Message_Line(recorded == Recorded::No
                               ? InstallCommandMessages::installInterrupted(signal)
                               : InstallCommandMessages::finishedBeforeStop(signal));
        return 128 + signal;
    }
    if (recorded == Recorded::No)
        return 1;
    // The closing count, as the window's box before its keyboard screen.
    if (missing > 0)
        Print_Message_Line(InstallRunMessages::filesMissing(missing));
    tellInstalled(services, request.folderText);
    if (recorded == Recorded::WithFailures)
        return 1;
    return missing > 0 ? InstallCommandStatus::FilesMissing : 0;
}
