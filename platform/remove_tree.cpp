/*
 * Deletes depth first through two helpers that call each other: removeAt examines one entry and
 * unlinks it, but has emptyFolder clear a folder beforehand, which calls removeAt for each child.
 * The device number of the starting folder is passed down unchanged as the limit of the walk. The
 * first failure stops it.
 */
#include "platform/remove_tree.h"

#include "platform/posix_io.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

namespace {

using FolderStream = std::unique_ptr<DIR, int (*)(DIR*)>;

bool removeAt(int folder, const char* name, dev_t device);

// Removes every entry of the folder `name` of `parent`, which must be on `device`.
bool emptyFolder(int parent, const char* name, dev_t device) {
    Descriptor fd(::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat status;
    if (!fd.isOpen() || ::fstat(fd.get(), &status) != 0)
        return false;
    if (status.st_dev != device) {
        errno = EXDEV;
        return false;
    }
    // fdopendir takes the descriptor over only on success; until then fd still closes it.
    FolderStream stream(::fdopendir(fd.get()), ::closedir);
    if (!stream)
        return false;
    fd.release(); // the stream closes it now
    for (;;) {
        // readdir returns null both at the end and on an error, and leaves errno alone at the end,
        // so it must be cleared before each call.
        errno = 0;
        const dirent* entry = ::readdir(stream.get());
        if (!entry)
            return errno == 0;
        if (std::strcmp(entry->d_name, ".") == 0 || std::strcmp(entry->d_name, "..") == 0)
            continue;
        if (!removeAt(::dirfd(stream.get()), entry->d_name, device))
            return false;
    }
}

bool removeAt(int folder, const char* name, dev_t device) {
    struct stat status;
    // An entry that vanished meanwhile counts as removed, here and at the unlink.
    if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (S_ISDIR(status.st_mode) && !emptyFolder(folder, name, device))
        return false;
    // A folder swapped for a link since the look fails here (ENOTDIR), not followed.
    if (::unlinkat(folder, name, S_ISDIR(status.st_mode) ? AT_REMOVEDIR : 0) == 0)
        return true;
    return errno == ENOENT;
}

} // namespace

bool Remove_Tree_At(int folder, const QString& name) {
    struct stat status;
    if (::fstat(folder, &status) != 0)
        return false;
    return removeAt(folder, QFile::encodeName(name).constData(), status.st_dev);
}
