#pragma once

#include <QStringList>

// The executable file names of a process snapshot, as the running-game check lists them: the
// part of each path after its last "/", "\" or ":"; sorted ascending ignoring letter case; one
// entry per name ignoring letter case, spelled as the first process in the snapshot spells it.
QStringList Build_Process_List(const QStringList& executablePaths);

// True when an entry of the list is the game's executable "VOK.EXE", in any letter case.
bool Contains_Game_Process(const QStringList& processList);
