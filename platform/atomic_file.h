#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with exactly these bytes, or leaves it as it was: a StagedWrites of
// this one file, committed at once. The bytes go to a new temporary file
// ".<name>.<pid>-<8 hex digits>.orvek-tmp" in the same folder, flushed (fdatasync) and renamed
// over the name only when complete, and the folder is then flushed (fsync), so the new name
// survives a crash of the system. Nothing is ever written through a link at the final name: a
// link standing there is replaced by the file itself, and what it led to stays as it was. An
// existing regular file keeps its permissions. Files written together go through one
// StagedWrites instead, which flushes them all at once. False on any
// failure (folder missing or read-only, an existing file the user may not write, a folder at the
// name, full disk); no temporary file is left behind then. False after the rename only when the
// folder cannot be flushed: the new file is in place, but a crash may still bring back the old
// one.
bool Write_File_Atomically(const QString& path, const QByteArray& bytes);
