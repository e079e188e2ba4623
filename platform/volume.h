#pragma once

#include <QString>
#include <optional>

// Free space of the file system that holds (or would hold) a folder.
class Volume {
public:
    virtual ~Volume() = default;
    // Free bytes available to the user, in whole MiB (rounded down), measured on the nearest
    // existing ancestor of hostPath. Empty when no ancestor can be measured.
    virtual std::optional<qint64> freeMiB(const QString& hostPath) const = 0;
};
