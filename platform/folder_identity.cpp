/*
 * Reads the device and inode of an open descriptor or a path, so that two of them can be compared
 * by what they lead to; a failed system call gives nothing.
 */
#include "platform/folder_identity.h"

#include <QFile>
#include <sys/stat.h>

namespace {
FolderIdentity identityOf(const struct stat& status) {
    return {quint64(status.st_dev), quint64(status.st_ino)};
}
} // namespace

std::optional<FolderIdentity> Identity_Of(int fd) {
    struct stat status;
    if (::fstat(fd, &status) != 0)
        return std::nullopt;
    return identityOf(status);
}

std::optional<FolderIdentity> Identity_Of_Path(const QString& path) {
    struct stat status;
    if (::stat(QFile::encodeName(path).constData(), &status) != 0)
        return std::nullopt;
    return identityOf(status);
}
