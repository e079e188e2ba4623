/*
 * Takes a repair from its checks to an exit status. The two checks print their own reasons, so a
 * refusal just returns 1. Repair_Install then does the work with the view, the error box and a
 * stop test passed to it, and the RepairResult it returns decides what is said and which status is
 * given.
 */
#include "app/cli/repair_command.h"

#include "app/cli/console_boxes.h"
#include "app/cli/console_install_view.h"
#include "app/cli/console_text.h"
#include "app/cli/install_command.h"
#include "app/cli/unattended_checks.h"
#include "install/repair_install.h"
#include "platform/stop_signals.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
// The context RepairCommand is the key translations are looked up by; renaming it loses them.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(RepairCommand)
};
} // namespace

QString RepairCommandMessages::repairInterrupted(int signal) {
    return Words::tr("Interrupted by signal %1: the repair is not complete.").arg(signal);
}

QString RepairCommandMessages::notInstalled() {
    return Words::tr("No install log was found: the game is not installed, and there are no "
                     "files to repair.");
}

QString RepairCommandMessages::nothingToRepair() {
    return Words::tr("Nothing to repair: every installed file is as it was installed.");
}

QString RepairCommandMessages::notRepairable(const QString& path) {
    return Words::tr("%1 did not come from the game's disc and cannot be repaired.").arg(path);
}

int Run_Repair_Command(const InstallCommandServices& services) {
    if (Refuse_While_Game_Runs(services.processes))
        return 1;
    const std::optional<QString> medium = Found_Medium(services.media);
    if (!medium)
        return 1;
    ConsoleErrorBox errors;
    ConsoleProgress progress(stdout, Is_Terminal(stdout));
    ConsoleInstallView view(progress, 0);
    RepairResult result;
    int signal = 0;
    {
        const StopSignals stopSignals;
        result = Repair_Install(services.installLog, *medium, view, errors,
                                [&stopSignals] { return stopSignals.caught() != 0; });
        // Read before the block ends: stopSignals is gone by the time the switch needs the number.
        signal = stopSignals.caught();
    }
    for (const QString& path : result.notRepairable)
        Print_Message_Line(RepairCommandMessages::notRepairable(path));
    switch (result.status) {
    case RepairResult::Status::NothingInstalled:
        Print_Message_Line(RepairCommandMessages::notInstalled());
        return 1;
    case RepairResult::Status::Unusable:
        Print_Message_Line(result.error);
        return 1;
    case RepairResult::Status::Interrupted:
        Print_Message_Line(RepairCommandMessages::repairInterrupted(signal));
        // SIGINT, number 2, gives 130.
        return 128 + signal;
    case RepairResult::Status::Failed:
        return 1;
    case RepairResult::Status::Repaired:
        break;
    }
    // When the only findings are files that cannot be repaired, neither line is printed, since the
    // loop above has named them already.
    if (!result.repaired.isEmpty())
        view.finish();
    else if (result.notRepairable.isEmpty())
        (void)Print_Line(stdout, RepairCommandMessages::nothingToRepair()); // a note only
    // One file that cannot be repaired is enough for 1, even when others were copied again.
    return result.notRepairable.isEmpty() ? 0 : 1;
}
