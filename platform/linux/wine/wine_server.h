#pragma once

#include <QString>

// Whether a wineserver runs for the prefix at this moment.
//
// While one runs it holds the prefix's registry in memory and saves system.reg only every 30 s
// and as it ends, after its last client, so the file may be behind what Wine's programs see.
// Once it has ended the file holds all it had. A server holds an fcntl lock on the file "lock"
// in its folder from its start until its exit, which comes after that last save. The folder is
// server-<dev>-<ino> (the prefix folder's device and inode, in hex) below:
//  - in Debian's Wine: $TMPDIR (else /tmp), then the name kept in <prefix>/wineserver;
//  - in upstream Wine: /tmp/.wine-<uid>.
// Both are looked at, neither created, and no server is ever connected to.
//
// True when a server holds one of these locks, and also when a lock file is there but cannot be
// tested, since asking the server is right either way. False when the prefix folder does not
// exist.
bool Wine_Server_Running(const QString& prefix);
