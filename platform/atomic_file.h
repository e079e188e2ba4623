#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with exactly these bytes, or leaves it as it was: the bytes go to a
// new temporary file ".<name>.<pid>-<8 hex digits>.orvek-tmp" in the same folder that is renamed
// over the name only when complete, and the folder is then flushed (fsync), so the new name
// survives a crash of the system. The folder is opened once by its path (links on the way to it
// are followed) and everything after happens inside it, by descriptor, so nothing is ever written
// through a link at the final name: a link standing there is replaced by the file itself, and
// what it led to stays as it was. An existing regular file keeps its permissions. False on any
// failure (folder missing or read-only, an existing file the user may not write, a folder at the
// name, full disk); no temporary file is left behind then. False after the rename only when the
// folder cannot be flushed: the new file is in place, but a crash may still bring back the old
// one.
bool Write_File_Atomically(const QString& path, const QByteArray& bytes);
