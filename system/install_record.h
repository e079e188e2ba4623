#pragma once

#include "install/shared_state.h"
#include "platform/registry.h"

#include <QString>

// Where the install record lives in the registry and what it holds.
namespace InstallRecord {
inline const QString GameKey = QStringLiteral("Software/Nimbrell/Vok");
inline const QString UninstallKey =
    QStringLiteral("Software/Microsoft/Windows/CurrentVersion/Uninstall/Vok");
inline const QString RootDirName = QStringLiteral("RootDir");
inline const QString DisplayNameName = QStringLiteral("DisplayName");
inline const QString UninstallStringName = QStringLiteral("UninstallString");
inline const QString DisplayName = QStringLiteral("Orvanthefor Windows 95");
inline const QString UninstallerFile = QStringLiteral("Uninstall.EXE");
} // namespace InstallRecord

// The install folder on record, as typed at install time; "" when there is no record or the
// value is absent or empty. Throws SetupError("Invalid data type for 'RootDir'") when the
// stored value is not text.
QString Read_Root_Dir(const Registry& registry);

// Records the installation: RootDir <- state.TargetDir; DisplayName <- "Orvanthefor Windows 95";
// UninstallString <- state.SourceRoot + "Uninstall.EXE", in that order. Throws
// SetupError("Failed to set data for '<name>'") at the first value that cannot be stored; the
// values after it are then not written.
void Write_Install_Record(Registry& registry, const SharedState& state);
