#pragma once

#include <QStringList>

class ProcessSnapshot;

// What the running-game check sees: the executable names of the running processes, as
// Build_Process_List gives them, and whether the game's "VOK.EXE" is one of them.
struct RunningProcesses {
    QStringList names;
    bool gameRuns = false;
};

// The check that every front end makes before it changes anything: the window quits when the
// game runs, the commands refuse.
RunningProcesses Check_Running_Game(const ProcessSnapshot& processes);
