#pragma once

#include "platform/drive_map.h"

class ProcessSnapshot;
class Registry;
class ShortcutRemover;
class UninstallBoxes;

// What a removal reaches: the record's stores, the menu, the running processes and the install
// log's path.
struct UninstallServices {
    Registry& registry;
    const DriveMap& drives;
    ShortcutRemover& shortcuts;
    const ProcessSnapshot& processes;
    QString installLog;
};

// `orvek-setup --uninstall [--yes]`: removes the installation named by the install record
// (Remove_Installation, by the install log at services.installLog when it is the install's) and
// prints its report on standard output. With boxes (no --yes) it first asks in them, naming the
// folder (InstalledFolder::shown), and shows the report in them as well; without (--yes)
// it asks nothing and needs no display. While the game runs (the start's running-game check)
// nothing is removed: the reason goes to a box, or to standard error with --yes. Returns the
// exit status: 0 when the removal is done; 1 when the game runs, nothing is installed, the user
// said no, the record could not be read, or something could not be removed (the report names
// each such file). A report that standard output does not take goes to standard error, with
// the reason; the status still tells the removal. While files go, progress shows on standard error
// as for --verify (FileListProgress): on a terminal only.
int Run_Uninstall_Command(const UninstallServices& services, UninstallBoxes* boxes);

namespace UninstallCommandMessages {
// Said on standard error, in the language of the locale (CommandLineTranslator).
QString reportNotWritten(const QString& reason);
QString progress(qsizetype done, qsizetype total);
// Said on standard error and, with boxes, in the window's box too.
QString gameRunning();
} // namespace UninstallCommandMessages
