#include "app/uninstall_command.h"

#include "app/application.h"
#include "app/message_box.h"
#include "keys/key_file.h"
#include "platform/setup_error.h"
#include "system/install_record.h"
#include "system/uninstall.h"

#include <cstdio>

namespace {
void print(FILE* stream, const QString& text) {
    std::fputs((text + "\n").toLocal8Bit().constData(), stream);
}
} // namespace

int Run_Uninstall_Command(Registry& registry, const DriveMap& drives, ShortcutRemover& shortcuts,
                          const QuitRequest* boxes) {
    try {
        if (boxes) {
            // Asked before anything is touched; with nothing installed there is nothing to ask.
            const QString folder = Read_Root_Dir(registry);
            if (!folder.isEmpty() &&
                !Ask_Yes_No(*boxes, ApplicationTitle, UninstallMessages::confirm(folder)))
                return 1;
        }
        const UninstallOutcome outcome =
            Remove_Installation(registry, drives, shortcuts, {KeyFileName});
        const bool done = outcome.status == UninstallOutcome::Status::Done;
        print(stdout, outcome.report);
        if (boxes)
            Show_Outcome_Box(*boxes, ApplicationTitle, outcome.report, done);
        return done ? 0 : 1;
    } catch (const SetupError& error) {
        print(stderr, error.message() + ".");
        if (boxes)
            Show_Message_Box(*boxes, ApplicationTitle, error.message() + ".");
        return 1;
    }
}
