#pragma once

#include "install/install_lists.h"

#include <QStringList>
#include <functional>

// The install's own lists (Install_Lists), as a copy a test may shorten or change.
InstallLists manifestLists();

// Size of the index-th file written to a medium (counted over core, video, music).
using SizeOfFile = std::function<qint64(int index)>;
// A few hundred bytes each, some empty, so whole installs stay quick.
qint64 smallFileSize(int index);

// Writes a medium: core and video files at its top, music files in "Musics" (every name and
// the folder in lower case with lowerCase), each with its own pattern. False on any failure.
bool writeMedium(const QString& dir, const InstallLists& lists, const SizeOfFile& sizeOf,
                 bool lowerCase = false);

// The listed files under target (music in "Musics") that are missing or differ from the
// medium; video files only for a full install.
QStringList filesNotMatching(const QString& medium, const QString& target,
                             const InstallLists& lists, bool full);

// Every file below dir whose name marks a copy still in progress.
QStringList leftoverTemporaries(const QString& dir);
