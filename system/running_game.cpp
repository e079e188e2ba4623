/*
 * Turns a process snapshot into a name list and a game-running flag.
 */
#include "system/running_game.h"

#include "platform/proc_list.h"
#include "platform/process_snapshot.h"

RunningProcesses Check_Running_Game(const ProcessSnapshot& processes) {
    RunningProcesses running;
    running.names = Build_Process_List(processes.executablePaths());
    // Tested on the list just built, so flag and names agree.
    running.gameRuns = Contains_Game_Process(running.names);
    return running;
}
