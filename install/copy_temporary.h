#pragma once

#include <QByteArray>
#include <QString>

// The copy writes each file under a temporary name beside the final one,
// ".<name>.<pid>-<8 hex digits>.orvek-tmp". The process id and the random part make the name
// unique to the run that made it, so no run ever renames, reuses or removes a file that another
// living run is still writing.

// Creates a new, empty temporary file for the listed name in targetDir, never taking over an
// existing one (O_EXCL). The descriptor, opened for writing, with its path in *path; -1 with
// errno set when the file cannot be created.
int Create_Temporary(const QString& targetDir, const QString& name, QByteArray* path);

// Removes the temporary files of ours that earlier runs left in hostFolder: plain files of this
// user named by a process that is no longer running (or by this very process), and those of
// older versions, whose names carry no process. Another user's file, a folder, and the file of
// a process still running are left alone. A missing folder has nothing to clear. False when a
// leftover cannot be removed or the folder cannot be read; *leftover then names it.
bool Clear_Stale_Temporaries(const QString& hostFolder, QString* leftover);
