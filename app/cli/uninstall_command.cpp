#include "app/cli/uninstall_command.h"

#include "app/cli/console_text.h"
#include "app/cli/file_list_progress.h"
#include "app/cli/uninstall_boxes.h"
#include "keys/key_file.h"
#include "platform/setup_error.h"
#include "system/running_game.h"
#include "system/uninstall.h"

#include <QCoreApplication>
#include <cstdio>

namespace {
struct Words {
    Q_DECLARE_TR_FUNCTIONS(UninstallCommand)
};
} // namespace

QString UninstallCommandMessages::progress(qsizetype done, qsizetype total) {
    return Words::tr("Removing %1/%2…").arg(done).arg(total);
}

QString UninstallCommandMessages::reportNotWritten(const QString& reason) {
    return Words::tr("orvek-setup: cannot write the removal's report: %1").arg(reason);
}

QString UninstallCommandMessages::gameRunning() {
    return Words::tr("遊戲正在執行，沒有移除任何東西。請先結束遊戲，再移除一次。");
}

int Run_Uninstall_Command(const UninstallServices& services, UninstallBoxes* boxes) {
    Registry& registry = services.registry;
    if (Check_Running_Game(services.processes).gameRuns) {
        (void)Print_Line(stderr, UninstallCommandMessages::gameRunning()); // the status tells too
        if (boxes)
            boxes->tellFailure(UninstallCommandMessages::gameRunning());
        return 1;
    }
    try {
        if (boxes) {
            // Asked before anything is touched; with nothing installed there is nothing to ask.
            const InstalledFolder found =
                Find_Installed_Folder(registry, services.drives, services.installLog);
            if (!found.recorded.isEmpty() &&
                !boxes->confirm(UninstallMessages::confirm(found.shown())))
                return 1;
        }
        FileListProgress progress(UninstallCommandMessages::progress);
        const UninstallOutcome outcome =
            Remove_Installation(registry, services.drives, services.shortcuts, {KeyFileName},
                                services.installLog, progress.reporter());
        progress.finish();
        const bool done = outcome.status == UninstallOutcome::Status::Done;
        // The status tells what was removed, as --install's tells what was installed; a report
        // that standard output refused goes to standard error instead, the last place to tell.
        if (!Print_Line(stdout, outcome.report)) {
            (void)Print_Line(stderr,
                             UninstallCommandMessages::reportNotWritten(qt_error_string(errno)));
            (void)Print_Line(stderr, outcome.report);
        }
        if (boxes)
            boxes->tellOutcome(outcome.report, done);
        return done ? 0 : 1;
    } catch (const SetupError& error) {
        (void)Print_Line(stderr, error.sentence()); // the status tells it too
        if (boxes)
            boxes->tellFailure(error.sentence());
        return 1;
    }
}
