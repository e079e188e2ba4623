/*
 * Runs a removal and reports it on the standard streams, and in boxes too when boxes is not null.
 * A running game stops it first, then comes the question, then Remove_Installation. The status is
 * 0 only when the outcome is Done.
 */
#include "app/uninstall_command.h"

#include "app/application.h"
#include "app/message_box.h"
#include "keys/key_file.h"
#include "platform/proc_list.h"
#include "platform/process_snapshot.h"
#include "platform/setup_error.h"
#include "system/uninstall.h"

#include <cstdio>

namespace {
void print(FILE* stream, const QString& text) {
    // The encoded bytes are a temporary that lives until the statement ends, long enough for
    // fputs.
    std::fputs((text + "\n").toLocal8Bit().constData(), stream);
}
} // namespace

int Run_Uninstall_Command(const UninstallServices& services, const QuitRequest* boxes) {
    Registry& registry = services.registry;
    if (Contains_Game_Process(Build_Process_List(services.processes.executablePaths()))) {
        print(stderr, UninstallCommandMessages::GameRunning);
        if (boxes)
            Show_Message_Box(*boxes, ApplicationTitle, UninstallCommandMessages::GameRunning);
        return 1;
    }
    try {
        if (boxes) {
            // Asked before anything is touched; with nothing installed there is nothing to ask.
            const InstalledFolder found =
                Find_Installed_Folder(registry, services.drives, services.installLog);
            // With no recorded folder the question is skipped, but Remove_Installation still runs
            // and its report is shown. A "no" gives status 1 and prints nothing.
            if (!found.recorded.isEmpty() &&
                !Ask_Yes_No(*boxes, ApplicationTitle, UninstallMessages::confirm(found.shown())))
                return 1;
        }
        const UninstallOutcome outcome = Remove_Installation(
            registry, services.drives, services.shortcuts, {KeyFileName}, services.installLog);
        const bool done = outcome.status == UninstallOutcome::Status::Done;
        print(stdout, outcome.report);
        if (boxes)
            Show_Outcome_Box(*boxes, ApplicationTitle, outcome.report, done);
        return done ? 0 : 1;
    } catch (const SetupError& error) {
        // Reached from the folder search as well as from the removal; the full stop is added here.
        print(stderr, error.message() + ".");
        if (boxes)
            Show_Message_Box(*boxes, ApplicationTitle, error.message() + ".");
        return 1;
    }
}
