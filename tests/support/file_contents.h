#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// What contentsOf gives for a file that cannot be read, so a missing file never compares equal
// to an empty one.
inline const QByteArray Unreadable = "<unreadable>";
// The whole file, or Unreadable.
QByteArray contentsOf(const QString& path);
// Writes text as the whole file; false on any failure.
bool writeText(const QString& path, const QByteArray& text);

// Every entry below root by its path relative to root: a folder as "<folder>", a link as
// "<link to TARGET>" with TARGET as the link holds it (never followed), a file as its contents.
// Two trees compare equal when a walk through them finds the same.
QMap<QString, QByteArray> treeOf(const QString& root);
