#pragma once

#include <QByteArray>
#include <QString>

// Replaces the file at path with exactly these bytes, or leaves it as it was: the bytes go to a
// temporary file in the same folder that is renamed over path only when complete. False on any
// failure (folder missing or read-only, full disk); no temporary file is left behind then.
bool Write_File_Atomically(const QString& path, const QByteArray& bytes);
