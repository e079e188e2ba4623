#include "platform/atomic_file.h"

#include "platform/posix_io.h"
#include "platform/temporary_file.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// What the replaced file allowed is kept: a file the user may not write is not replaced (as
// an editor would not save over it), and the new one gets the old one's permissions. A link
// or a new name gives nothing to keep.
bool keepPermissions(int folder, const QByteArray& name, int temporary) {
    struct stat old;
    if (::fstatat(folder, name.constData(), &old, AT_SYMLINK_NOFOLLOW) != 0)
        return errno == ENOENT;
    if (!S_ISREG(old.st_mode))
        return true;
    return ::faccessat(folder, name.constData(), W_OK, AT_EACCESS) == 0 &&
           ::fchmod(temporary, old.st_mode & 07777) == 0;
}

bool writeAndRename(int folder, const QString& name, const QByteArray& bytes) {
    const QByteArray finalName = QFile::encodeName(name);
    QByteArray temporary;
    Descriptor file(Create_Temporary(folder, name, &temporary));
    if (!file.isOpen())
        return false;
    // The data must be on the disk before the name points at it, or a crash could leave the
    // new name on an empty file.
    const bool written = keepPermissions(folder, finalName, file.get()) &&
                         Write_All(file.get(), bytes.constData(), size_t(bytes.size())) &&
                         ::fdatasync(file.get()) == 0;
    // renameat replaces a link at the final name, it never follows it.
    if (file.close() && written &&
        ::renameat(folder, temporary.constData(), folder, finalName.constData()) == 0)
        return true;
    const int reason = errno;
    (void)::unlinkat(folder, temporary.constData(), 0); // the failure to tell is the one before
    errno = reason;
    return false;
}

} // namespace

bool Write_File_Atomically(const QString& path, const QByteArray& bytes) {
    const QFileInfo info(path);
    const QString name = info.fileName();
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    Descriptor folder(
        Open_Retrying(QFile::encodeName(info.absolutePath()), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen() || !writeAndRename(folder.get(), name, bytes))
        return false;
    // The new name lives in the folder's entries, which reach the disk only when the folder
    // itself is flushed.
    const bool synced = ::fsync(folder.get()) == 0;
    return folder.close() && synced;
}
