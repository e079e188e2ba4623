/*
 * Asks the kernel to write out the whole file system holding the folder; a failed open, sync or
 * close gives false.
 */
#include "install/flush_to_disk.h"

#include "install/posix_io.h"

#include <QFile>
#include <fcntl.h>
#include <unistd.h>

bool Flush_To_Disk(const QString& hostFolder) {
    Descriptor folder(
        Open_Retrying(QFile::encodeName(hostFolder), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen())
        return false;
    const bool flushed = ::syncfs(folder.get()) == 0;
    return folder.close() && flushed;
}
