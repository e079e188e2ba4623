#pragma once

#include "platform/drive_map.h"
#include "platform/error_box.h"
#include "platform/registry.h"

#include <QString>

// The key file's name in the install folder; the removal takes it away by this name.
inline const QString KeyFileName = QStringLiteral("Vok.ini");

// What the user is told when the key file cannot be saved.
namespace KeyFileMessages {
QString noInstallFolder();
QString invalidChoice();
// keyFileText is the key file as the user knows it: the install folder text plus "\Vok.ini".
QString cannotWrite(const QString& keyFileText);
QString cannotLog(const QString& logPath);
} // namespace KeyFileMessages

// Saves the four chosen keys (indexes into KeyChoices, 0..34) as the 4-byte key file "Vok.ini"
// in the install folder on record: the scan codes of Up, Down, Left, Right, in that order. The
// file is replaced as a whole (written beside it, then renamed into place), so a failed save
// leaves the previous file as it was. On failure shows one KeyFileMessages text in `errors` and
// returns false: an index out of range, no install folder on record (nothing is written then),
// a folder text DriveMap cannot map, or any failed create, write, flush or rename. A saved file
// is added to the install log at installLog in the same batch (Stage_Install_Log_Additions), so
// that a removal takes it away;
// a log that cannot be updated is reported too (KeyFileMessages::cannotLog) and gives false,
// the key file staying saved. Throws SetupError when the record's RootDir is not text (see
// Read_Root_Dir).
bool Write_Key_File(const Registry& registry, const DriveMap& drives, const QString& installLog,
                    ErrorBox& errors, int up, int down, int left, int right);
