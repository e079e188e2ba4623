#include "app/cli/play_command.h"

#include "app/cli/console_text.h"
#include "platform/setup_error.h"
#include "platform/stop_signals.h"

#include <cstdio>

void ConsolePlayView::preparingWine(bool shown) {
    if (shown)
        (void)Print_Line(stdout, PlayMessages::preparingWine()); // only a progress note
}

int Run_Play_Command(const PlayServices& services, const QString& medium) {
    // A Ctrl+C or a logout must not leave the disc mounted and its drive in the prefix.
    const StopSignals stopSignals;
    int status = 1;
    try {
        status = Play_Game(services, medium, [&stopSignals] { return stopSignals.caught() != 0; });
    } catch (const SetupError& error) {
        services.errors.show(error.sentence());
    }
    const int signal = stopSignals.caught();
    return signal == 0 ? status : 128 + signal;
}
