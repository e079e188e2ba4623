#pragma once

#include "platform/staged_writes.h"
#include "platform/written_files.h"

#include <QByteArray>
#include <QString>

// Where the menu's writes go: each noted in written (when given) so that the install log can
// name what the menu service put on the disk, and staged in batch when one is given (put in
// place by its commit, with the other files of the batch), else put in place at once.
struct MenuWrites {
    WrittenFiles* written = nullptr;
    StagedWrites* batch = nullptr;
};

// Stages the file in writes.batch, or else Write_File_Atomically; on success notes the file with
// its bytes, replacing an earlier note of the same path (a file written again holds only its
// last bytes).
bool Write_Menu_File(const QString& path, const QByteArray& bytes, const MenuWrites& writes);

// Takes back a file that Write_Menu_File wrote: drops it from the batch, or else removes it
// (best effort: the failure that calls for this is reported either way), and forgets its note.
void Unwrite_Menu_File(const QString& path, const MenuWrites& writes);

// Removes the note of path, for a file this service took away again.
void Forget_Menu_File(const QString& path, WrittenFiles* written);

// Make_Path, noting each folder it made.
bool Make_Menu_Folder(const QString& folder, WrittenFiles* written);
