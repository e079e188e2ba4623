#pragma once

#include <QString>

struct InstallCommandServices;

// `orvek-setup --repair`: copies again, from the medium and through the install's own copy,
// every file of the install log that the check (Verify_Install) finds missing or changed, and
// those the install went on without because its medium could not give them, and updates the
// log; with nothing to repair it says so. The progress counts the bytes to copy again, and a
// line with the total ends it. Refuses while the game runs and when nothing is installed. Files
// that did not come from the medium (the key file, the menu's) are named, not repaired. Returns 0
// when every logged file matches afterwards, 1 otherwise, 128 + the signal when interrupted.
int Run_Repair_Command(const InstallCommandServices& services);

namespace RepairCommandMessages {
QString repairInterrupted(int signal);
QString notInstalled();
QString nothingToRepair();
QString notRepairable(const QString& path);
} // namespace RepairCommandMessages
