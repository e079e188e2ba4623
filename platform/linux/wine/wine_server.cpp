/*
 * Tells whether a prefix's wineserver is up by testing the lock on its lock file, without taking
 * that lock. The prefix folder's device and inode name the server folder, which is tried below
 * each possible root until a lock counts as held.
 */
#include "platform/linux/wine/wine_server.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
enum class LockState { Absent, Free, Held };

LockState lockState(const QString& path) {
    // O_NOFOLLOW makes a symbolic link fail to open, which counts as Held, as does a file that may
    // not be read.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? LockState::Absent : LockState::Held;
    struct flock lock = {};
    lock.l_type = F_WRLCK;
    lock.l_whence = SEEK_SET;
    lock.l_start = 0;
    lock.l_len = 1; // the byte a server locks
    // F_GETLK only asks: it sets l_type to F_UNLCK when nothing conflicts. Asking about a write
    // lock makes another process's read lock conflict too.
    const bool tested = ::fcntl(fd, F_GETLK, &lock) == 0;
    ::close(fd);
    return tested && lock.l_type == F_UNLCK ? LockState::Free : LockState::Held;
}

// Debian's folder name for the prefix's servers, "" when it has none (yet).
QString debianServerRoot(const QString& prefix) {
    QFile file(prefix + QStringLiteral("/wineserver"));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QString name = QFile::decodeName(file.read(256).trimmed());
    // A slash would make this a path instead of one folder's name.
    if (name.isEmpty() || name.contains('/'))
        return {};
    const QString tmp = qEnvironmentVariable("TMPDIR");
    return (tmp.isEmpty() ? QStringLiteral("/tmp") : tmp) + '/' + name;
}
} // namespace

bool Wine_Server_Running(const QString& prefix) {
    struct stat folder = {};
    if (::stat(QFile::encodeName(prefix).constData(), &folder) != 0)
        return false;
    const QString serverFolder =
        QString::asprintf("/server-%llx-%llx", static_cast<unsigned long long>(folder.st_dev),
                          static_cast<unsigned long long>(folder.st_ino));
    QStringList roots{QStringLiteral("/tmp/.wine-%1").arg(::getuid())};
    if (const QString debian = debianServerRoot(prefix); !debian.isEmpty())
        roots.prepend(debian);
    for (const QString& root : roots) {
        if (lockState(root + serverFolder + QStringLiteral("/lock")) == LockState::Held)
            return true;
    }
    return false;
}
