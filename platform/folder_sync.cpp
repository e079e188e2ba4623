#include "platform/folder_sync.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

bool Sync_Folder(const QString& hostFolder) {
    int fd;
    do
        fd = ::open(QFile::encodeName(hostFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    // Never retried: Linux releases the descriptor even when close reports EINTR.
    return ::close(fd) == 0 && synced;
}
