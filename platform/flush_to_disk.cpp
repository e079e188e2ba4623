#include "platform/flush_to_disk.h"

#include "platform/posix_io.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Opens the folder, runs sync on it, and closes it; false when any of the three fails.
bool syncOpenFolder(const QString& hostFolder, int (*sync)(int fd)) {
    Descriptor folder(
        Open_Retrying(QFile::encodeName(hostFolder), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return false;
    const bool synced = sync(folder.get()) == 0;
    return folder.close() && synced;
}

} // namespace

bool Flush_To_Disk(const QString& hostFolder) {
    return syncOpenFolder(hostFolder, ::syncfs);
}

bool Flush_To_Disk(int folder) {
    return ::syncfs(folder) == 0;
}

bool Sync_Folder(const QString& hostFolder) {
    return syncOpenFolder(hostFolder, ::fsync);
}
