#pragma once

#include "platform/volume.h"

// Free space through statvfs(3): f_bavail × f_frsize of the nearest existing ancestor of the
// folder (the folder itself usually does not exist yet before an install), in whole MiB.
class StatvfsVolume : public Volume {
public:
    // Empty when hostPath is empty or the nearest existing ancestor cannot be measured (for
    // instance a folder that cannot be searched); a result too large for qint64 is capped.
    std::optional<qint64> freeMiB(const QString& hostPath) const override;
};
