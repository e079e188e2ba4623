#pragma once

#include <QString>

// Writes everything cached for the file system that holds hostFolder to the disk, with one
// syncfs(2). False when the folder cannot be opened or the system reports a write error for
// that file system, in which case copied files may not be on the disk.
bool Flush_To_Disk(const QString& hostFolder);
// The same for a folder already open: the file system that holds that very folder, wherever its
// path leads by now.
bool Flush_To_Disk(int folder);

// Writes the entries of hostFolder itself (names created, renamed or removed in it) to the disk,
// with fsync(2) on the folder. False when the folder cannot be opened or the system reports a
// write error, in which case a name changed in it may not survive a crash of the system.
bool Sync_Folder(const QString& hostFolder);
