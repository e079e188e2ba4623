#pragma once

#include <QByteArray>
#include <QString>

// Every file the installer writes goes first under a temporary name beside the final one,
// ".<name>.<pid>-<8 hex digits>.orvek-tmp", and is renamed over the final name only once whole.
// The process id and the random part make the name unique to the run that made it, so no run
// ever renames, reuses or removes a file that another living run is still writing, and a
// leftover of a killed run is recognised as ours by its name.

// Creates a new, empty temporary file for `name` in the open folder `folder`, never taking over
// an existing entry (O_EXCL, and no link followed). The descriptor, opened for writing, with the
// temporary file's name in that folder in *temporaryName; -1 with errno set when the file cannot
// be created.
int Create_Temporary(int folder, const QString& name, QByteArray* temporaryName);
