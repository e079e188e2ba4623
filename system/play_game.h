#pragma once

#include "platform/drive_map.h"
#include "platform/error_box.h"
#include "platform/game_host.h"
#include "platform/instance_lock.h"
#include "platform/process_snapshot.h"
#include "platform/registry.h"
#include "platform/tree_mount.h"

#include <QString>
#include <QStringList>
#include <functional>

// What the user is told when the game cannot be started, as 進行遊戲 told it.
namespace GameStartMessages {
QString noInstallFolder(const QString& folderText);
} // namespace GameStartMessages

// What the user is told when playing cannot go as asked.
namespace PlayMessages {
QString preparingWine();
QString alreadyRunning();
QString notInstalled();
// image: the image's path; the game then starts without its disc.
QString imageMissing(const QString& image);
QString imageNotTheDisc(const QString& image);
// missing: the system parts FUSE lacks (TreeMount::missingParts).
QString noFuse(const QStringList& missing);
// reason: the mount's or the drive's own sentence.
QString noDisc(const QString& reason);
QString leftoversStay(const QString& reason);
} // namespace PlayMessages

// Shows what the player waits for.
class PlayView {
public:
    virtual ~PlayView() = default;
    // Shown while Wine makes the prefix (the first start takes some seconds), hidden after.
    virtual void preparingWine(bool shown) = 0;
};

// Where a run keeps the disc mounted while the game plays: <$XDG_RUNTIME_DIR>/orvek-setup/disc
// when XDG_RUNTIME_DIR is absolute, else "disc" beside the install log (a folder of the user's
// own either way).
QString Play_Disc_Folder();
// The lock that one run of Play_Game per user holds: "play.lock" beside the install log, where
// every run of the user meets it whatever its environment says of runtime folders.
QString Play_Lock_Path();

// What playing reaches.
struct PlayServices {
    const ProcessSnapshot& processes;
    Registry& registry;
    const DriveMap& drives;
    GameHost& host;
    TreeMount& mounts;
    ErrorBox& errors;
    PlayView& view;
    QString installLog; // the install log's path (Install_Log_Default_Path)
    QString discFolder; // the user's own folder where the disc image is mounted while it plays
};

// Takes away what a run of Play_Game that was killed left: every disc mount of the user's
// (TreeMount::clearLeftovers), and the drive links leading to them or to discFolder with their
// drive types. Only while no Play_Game runs for the user (the caller holds its lock). False,
// with the reasons in *error, when anything stays.
bool Clear_Play_Leftovers(GameHost& host, TreeMount& mounts, const QString& discFolder,
                          QString* error);

// Clear_Play_Leftovers for a program that is not playing (a removal), unless a run of Play_Game
// holds playLock (the lock at Play_Lock_Path; it takes its own disc away as it ends) or the game
// runs (the running-game check: it may still read its disc). playLock, once taken, is kept, so
// that no run starts meanwhile. What stays is said in errors, once.
void Clear_Killed_Play(const ProcessSnapshot& processes, InstanceLock& playLock, GameHost& host,
                       TreeMount& mounts, const QString& discFolder, ErrorBox& errors);

// Plays the installed game, "Vok.exe" in the folder on record, and returns once it has ended.
// medium: an image to serve as the game's disc instead of the logged one, or a folder (a mounted
// disc, left to Wine's own drive mapping); empty for the install's own image, when the install
// log names one.
//
// Refused with one message, and status 1, when the game runs already (the running-game check),
// nothing is installed, the folder on record cannot be mapped or is missing, Vok.exe is missing,
// or the host cannot run it (GameHost::runObstacle: no Wine, a 32-bit program and no 32-bit
// Wine). Leftovers of a killed run are cleared first (Clear_Play_Leftovers). A prefix without
// its registry is made, with PlayView::preparingWine shown meanwhile; then a record kept in the
// registry's stand-in moves into it (Move_Install_Record), so that the game finds it.
//
// The disc: an image is opened with the install's own reader, mounted read-only at discFolder
// (DiscImageTree: with its volume label in WineLabelFile) and given the first free drive letter
// from D: as a CD-ROM drive. When the logged image is gone or is another disc now, when FUSE is
// missing, or when the mount or the drive cannot be made, one message says so and the game
// starts without its disc. Once the game and the prefix's programs have ended, the drive and the
// mount are taken away.
//
// stopped (when set) says true once the run is to stop (a signal came). Stopped before the disc
// is served, nothing is served and the game is not started; stopped later, the game is not
// started or no longer waited for (it goes on without its disc), and the drive and the mount
// are taken away at once (TreeMount::InUse::DetachAtOnce).
//
// Returns 0 when the game ran and nothing of its disc stays; 1 when it was refused, could not
// start, was stopped, or its disc could not be taken away (said in a message). Throws
// SetupError when the record cannot be read or moved.
int Play_Game(const PlayServices& services, const QString& medium,
              const std::function<bool()>& stopped = {});
