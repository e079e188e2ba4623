#pragma once

#include <QString>

// Makes the entries of the folder (a file just renamed into it) durable with fsync(2) on the
// folder itself. False when the folder cannot be opened or the system reports an error.
bool Sync_Folder(const QString& hostFolder);
