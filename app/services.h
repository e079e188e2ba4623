#pragma once

#include "install/medium/medium_finder.h"
#include "platform/drive_map.h"

#include <QString>

class ErrorBox;
class Launcher;
class ProgramStarter;
class MediumAsker;
class ProcessSnapshot;
class QuitRequest;
class Registry;
class ShortcutService;
class Volume;

// The operating-system services the main window reaches through; main() hands in the Linux
// ones, tests hand in doubles. The window does not own them.
struct Services {
    ProcessSnapshot& processes;
    Registry& registry;
    Launcher& launcher;
    ShortcutService& shortcuts;
    Volume& volume;
    DriveMap drives;
    ErrorBox& errors;
    QuitRequest& quit;
    MediumPlaces media;       // where the medium is looked for
    MediumAsker& mediumAsker; // asks the user when the search does not find exactly one
    QString installLog;       // the install log's path (Install_Log_Default_Path)
    ProgramStarter& starter;  // starts the installer again, as --play, for 進行遊戲
};
