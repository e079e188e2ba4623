#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with exactly these bytes, or leaves it as it was: the bytes go to a
// temporary file in the same folder that is renamed over path only when complete, and the folder
// is then flushed (fsync), so the new name survives a crash of the system. False on any failure
// (folder missing or read-only, full disk); no temporary file is left behind then. False after
// the rename only when the folder cannot be flushed: the new file is in place, but a crash may
// still bring back the old one.
bool Write_File_Atomically(const QString& path, const QByteArray& bytes);
