#pragma once

#include <QList>
#include <QString>

// One line of a mount table in the format of /proc/self/mountinfo for a file system of `type`
// mounted at `point` (blank, tab, newline and backslash escaped as the kernel writes them).
QByteArray mountInfoLine(const QString& point, const QByteArray& type = "iso9660");

// Writes a mount table listing each folder of `points` as a mounted file system of `type`;
// false on any failure.
bool writeMountTable(const QString& path, const QStringList& points,
                     const QByteArray& type = "iso9660");

// Makes `folder` (and its parents) and puts the game's program in it under `name`; false on any
// failure.
bool makeGameFolder(const QString& folder, const QString& name = "VOK.EXE");
