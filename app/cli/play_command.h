#pragma once

#include "system/play_game.h"

// What playing prints while Wine is prepared, without a window: one line on standard output.
class ConsolePlayView : public PlayView {
public:
    void preparingWine(bool shown) override;
};

// `orvek-setup --play [MEDIUM]`: plays the game (Play_Game) and returns the exit status: 0 when
// it ran and its disc was taken away, 1 otherwise. Each message goes through services.errors (a
// box with a display, a line on standard error without); a record that cannot be read or moved
// is said so as well (SetupError's sentence) and gives 1. SIGINT, SIGTERM or SIGHUP stops the
// run (StopSignals): the disc is taken away at once, the game is left to itself, and the status
// is 128 + the signal.
int Run_Play_Command(const PlayServices& services, const QString& medium);
