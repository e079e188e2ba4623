#pragma once

#include "install/medium/medium.h"
#include "install/shared_state.h"
#include "platform/drive_map.h"
#include "platform/registry.h"

#include <QString>

// Where the install record lives in the registry and what it holds.
namespace InstallRecord {
inline const QString VendorKey = QStringLiteral("Software/Nimbrell");
inline const QString GameKey = VendorKey + QStringLiteral("/Vok");
inline const QString UninstallKey =
    QStringLiteral("Software/Microsoft/Windows/CurrentVersion/Uninstall/Vok");
inline const QString RootDirName = QStringLiteral("RootDir");
inline const QString DisplayNameName = QStringLiteral("DisplayName");
inline const QString UninstallStringName = QStringLiteral("UninstallString");
inline const QString DisplayName = QStringLiteral("Orvanthefor Windows 95");
inline const QString UninstallerFile = MediumUninstaller;
} // namespace InstallRecord

// What the user is told when the record cannot be taken away.
namespace InstallRecordMessages {
// reason: the store's own sentence, or "" when it gave none.
QString cannotRemove(const QString& reason);
} // namespace InstallRecordMessages

// The install folder on record, as typed at install time (in the Wine prefix, a folder typed as
// a Linux path reads back as the Windows path Wine maps it to); "" when there is no record or
// the value is absent or empty. Throws SetupError("Invalid data type for 'RootDir'") when the
// stored value is not text.
QString Read_Root_Dir(const Registry& registry);

// Records the installation: RootDir <- state.TargetDir; DisplayName <- "Orvanthefor Windows 95";
// UninstallString <- state.SourceRoot + "Uninstall.EXE" (state.UninstallerPath instead, when an
// install from a disc image copied the uninstaller out of it), the two as paths the store maps
// for its readers. The three values are one unit, and the uninstall entry goes first, so
// that no failure leaves a RootDir without its uninstall entry. Throws SetupError on failure:
// the store's sentence when it gave one (a Wine call that failed or ran out of time), else
// "Failed to set data for 'RootDir'"; the installation is then not recorded.
void Write_Install_Record(Registry& registry, const SharedState& state);

// Why the record of an install into folderText (as typed; resolved through drives as the run
// resolves it) could not be written, in the store's words (Registry::writeObstacle), followed
// by a line saying that nothing was copied; empty when nothing is seen against it, and for a
// folder text the run refuses (it says why). Asked before the copy, so that a record bound to
// fail wastes no copy.
QString Install_Record_Obstacle(const Registry& registry, const DriveMap& drives,
                                const QString& folderText);

// Moves a record kept in the registry's stand-in (made while the Wine prefix had no registry)
// into its home, so that the game finds it; nothing to do, and no outside call, when there is
// no such record. Throws SetupError as Write_Install_Record; the record then stays where it
// was.
void Move_Install_Record(Registry& registry);

// Takes the record away: the key holding RootDir first, then the uninstall key, each with all
// its values, from every store that holds them; then the vendor key above the first, when
// nothing else is left in it (another game of the vendor keeps it). A record that is not there
// is nothing to do. False on failure, with *error (when given) set to an InstallRecordMessages
// sentence; the keys not yet removed then stay.
bool Remove_Install_Record(Registry& registry, QString* error);
