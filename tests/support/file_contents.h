#pragma once

#include <QByteArray>
#include <QString>

// What contentsOf gives for a file that cannot be read, so a missing file never compares equal
// to an empty one.
inline const QByteArray Unreadable = "<unreadable>";
// The whole file, or Unreadable.
QByteArray contentsOf(const QString& path);
// Writes text as the whole file; false on any failure.
bool writeText(const QString& path, const QByteArray& text);
