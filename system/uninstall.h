#pragma once

#include "platform/drive_map.h"
#include "platform/registry.h"
#include "platform/shortcut_remover.h"

#include <QString>
#include <QStringList>

// Everything one removal of the installation did, told for the user.
struct UninstallOutcome {
    enum class Status {
        NothingInstalled, // no record: nothing was looked at or removed
        Done,             // files, shortcuts and record are gone; what stays was kept on purpose
        Incomplete,       // something could not be removed; `report` names each one
    };
    Status status = Status::NothingInstalled;
    QString folder; // the install folder as recorded; empty when nothing is installed
    QString report; // a short report in the user's words, one item a line
};

// The sentences of the removal, asked and told in the program's language.
namespace UninstallMessages {
QString confirm(const QString& folder);
QString nothingInstalled();
QString unmappedFolder(const QString& folder);
} // namespace UninstallMessages

// Removes the installation named by the install record: the listed files of the recorded
// folder and the settings files the caller names, such as the key file (Remove_Install), the menu
// group and item (Remove_Shortcuts), then the record from every store that holds it
// (Remove_Install_Record). Only names the install wrote are ever touched, whatever the record says.
// The record goes even when some file is kept, so that the game stops counting as installed; the
// report names every file left and why. A recorded folder that cannot be mapped to a host folder
// removes nothing and is Incomplete, so the record stays for a later try. Throws SetupError when
// the record cannot be read.
UninstallOutcome Remove_Installation(Registry& registry, const DriveMap& drives,
                                     ShortcutRemover& shortcuts, const QStringList& settingsFiles);
