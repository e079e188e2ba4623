#pragma once

#include "platform/temporary_file.h"
#include <QByteArray>
#include <QString>

// The copy writes each file under a temporary name beside the final one (Create_Temporary in
// platform/temporary_file.h). Every temporary file is made and removed through the open folder
// that holds it, never by a path: a folder swapped for a link meanwhile cannot send a write
// elsewhere.

namespace CopyTemporaryMessages {
QString leftover(const QString& hostPath);
}

// Removes the temporary files of ours that earlier runs left in the folder `name` of the open
// folder `parent` ("." for parent itself), opened without following a link: plain files of this
// user named by a process that is no longer running (or by this very process), and those of
// older versions, whose names carry no process. Another user's file, a folder, and the file of
// a process still running are left alone. A missing folder, and a link or file where it would
// be, has nothing to clear: no copy goes through it. False when a leftover cannot be removed or
// the folder cannot be read; *leftover then names it, under hostFolder (the folder's host path).
bool Clear_Stale_Temporaries(int parent, const QString& name, const QString& hostFolder,
                             QString* leftover);
