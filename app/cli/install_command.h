#pragma once

#include "install/medium/medium_finder.h"
#include "platform/drive_map.h"

#include <QList>
#include <QString>

class GameHost;
class ProcessSnapshot;
class Registry;
class ShortcutService;
class Volume;

// What an install or repair without a window reaches (Run_Repair_Command: repair_command.h).
struct InstallCommandServices {
    const ProcessSnapshot& processes;
    Registry& registry;
    ShortcutService& shortcuts;
    const Volume& volume;
    const DriveMap& drives;
    MediumPlaces media;
    QString installLog;
    // What would run the game: after an install, what starting it still needs is said (no
    // Wine, no 32-bit Wine). Null: nothing is said.
    GameHost* host = nullptr;
};

// What `--install` asks for.
struct InstallOptions {
    bool full = false;
    QString folder;  // as the options screen takes it; empty: the screen's default
    QList<int> keys; // four indexes into KeyChoices; empty: no key file
};

// `orvek-setup --install`: the window's install without the window. Refuses, with one line on
// standard error and status 1, while the game runs, when the game is installed already (saying
// where, and the way out when its install log cannot be read), when the search does not find
// exactly one medium (saying where it looked, or which it found) and when the record could not
// be written (Install_Record_Obstacle); nothing is copied then. Otherwise runs the window's copy
// (Run_Install), each box a line on standard error and the gauges a progress line on standard
// output, then records the installation (a record that cannot be written takes the copy back:
// Record_Copied_Install), makes the menu group and item and, with keys, saves the key file.
// SIGINT, SIGTERM or SIGHUP during the copy stop it after the current chunk: the unfinished copy
// is removed and nothing is recorded. Once every file is copied, the steps after it run to their
// end first and the line says the game is installed. Progress that cannot be written changes
// no status. Files the medium cannot give are each a line and are skipped, as in the window
// (InstallOutcome::PartlyCopied); the install is recorded and a closing line counts them.
// Once installed, says on standard output where and how to start the game, and on standard
// error what starting it still needs (GameHost::runObstacle).
// Returns the exit status: 0 done; 1 refused or failed (a failed copy records nothing);
// InstallCommandStatus::FilesMissing installed and recorded, but without files the medium could
// not give; 128 + the signal when one came.
int Run_Install_Command(const InstallCommandServices& services, const InstallOptions& options);

namespace InstallCommandStatus {
// As rsync's "partial transfer": a script can tell it from a failure and from a whole install.
constexpr int FilesMissing = 23;
} // namespace InstallCommandStatus

namespace InstallCommandMessages {
QString alreadyInstalled(const QString& shownFolder);
QString installInterrupted(int signal);
QString finishedBeforeStop(int signal);
// reason: the log's own sentence (InstalledFolder::logError).
QString unreadableLog(const QString& reason);
QString installed(const QString& shownFolder);
} // namespace InstallCommandMessages
