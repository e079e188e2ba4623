#pragma once

#include "platform/drive_map.h"

class QuitRequest;
class Registry;
class ShortcutRemover;

// `orvek-setup --uninstall [--yes]`: removes the installation named by the install record
// (Remove_Installation) and prints its report on standard output. With boxes (no --yes) it
// first asks in a box naming the folder, and shows the report in a box as well; without (--yes)
// it asks nothing and needs no display. Returns the exit status: 0 when the removal is done;
// 1 when nothing is installed, the user said no, the record could not be read, or something
// could not be removed (the report names each such file).
int Run_Uninstall_Command(Registry& registry, const DriveMap& drives, ShortcutRemover& shortcuts,
                          const QuitRequest* boxes);
