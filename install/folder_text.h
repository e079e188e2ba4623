#pragma once

#include "platform/drive_map.h"

#include <QString>

// Why the typed install folder cannot be used, as a sentence for the error box; empty when it
// can. Refused: an empty text, a character that Windows forbids in file names (" * ? < > | and
// control characters, which would also change what a menu macro says), a text that is not a
// full path ("Games", "C:Games", "~user"), a ".." component (the kernel resolves it through
// the links on the way, text rules do not, so it could name two folders), a "\" in a folder
// typed as a Linux path (Wine reads it as a separator, Linux as part of a name), and a drive
// letter with no mapping on this machine. "~" and "~/…" are full paths: the user's home.
QString Folder_Text_Error(const QString& folderText, const DriveMap& drives);

// The install folder of an accepted folder text, resolved once for everything the install
// writes, records and later removes.
struct ResolvedFolder {
    // What is recorded and shown: the text as typed, with a leading "~" replaced by the home
    // folder (a record must not depend on who reads it).
    QString text;
    // The absolute host folder the text names (DriveMap::toHost), without "." components or
    // doubled "/"; with no ".." in the text, the kernel resolves it to the same folder.
    QString host;
};
ResolvedFolder Resolve_Folder_Text(const QString& folderText, const DriveMap& drives);
