#pragma once

#include "platform/written_files.h"

#include <QByteArray>
#include <QString>

// The menu's writes, each noted in a WrittenFiles (when one is given) so that the install log
// can name what the menu service put on the disk.

// Write_File_Atomically; on success notes the file with its bytes, replacing an earlier note of
// the same path (a file written again holds only its last bytes).
bool Write_Menu_File(const QString& path, const QByteArray& bytes, WrittenFiles* written);

// Removes the note of path, for a file this service took away again.
void Forget_Menu_File(const QString& path, WrittenFiles* written);

// Make_Path, noting each folder it made.
bool Make_Menu_Folder(const QString& folder, WrittenFiles* written);
