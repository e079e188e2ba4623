#pragma once

#include <QStringList>

// The running processes of the user the installer runs for.
class ProcessSnapshot {
public:
    virtual ~ProcessSnapshot() = default;
    // The executable path of every running process of this user, in the order the system
    // lists them; other users' processes are never included.
    // Processes that cannot be read or vanish while the snapshot is taken are left out; an
    // unreadable process table gives an empty list.
    virtual QStringList executablePaths() const = 0;
};
