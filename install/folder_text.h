#pragma once

#include "platform/drive_map.h"

#include <QString>

// Why the typed install folder cannot be used, as a sentence for the error box; empty when it
// can. Refused: an empty text, a character that Windows forbids in file names (" * ? < > | and
// control characters, which would also change what a menu macro says), a text that is not a
// full path ("Games", "C:Games"), and a drive letter with no mapping on this machine.
QString Folder_Text_Error(const QString& folderText, const DriveMap& drives);
