#pragma once

#include <QStringList>

// The running processes of the machine.
class ProcessSnapshot {
public:
    virtual ~ProcessSnapshot() = default;
    // The executable path of every running process, in the order the system lists them.
    // Processes that cannot be read or vanish while the snapshot is taken are left out; an
    // unreadable process table gives an empty list.
    virtual QStringList executablePaths() const = 0;
};
