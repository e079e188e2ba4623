#include "app/cli/play_command.h"

#include "app/cli/console_text.h"
#include "platform/setup_error.h"

#include <cstdio>

void ConsolePlayView::preparingWine(bool shown) {
    if (shown)
        (void)Print_Line(stdout, PlayMessages::preparingWine()); // only a progress note
}

int Run_Play_Command(const PlayServices& services, const QString& medium) {
    try {
        return Play_Game(services, medium);
    } catch (const SetupError& error) {
        services.errors.show(error.sentence());
        return 1;
    }
}
