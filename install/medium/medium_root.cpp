/*
 * Records a folder's real path, device and inode once at construction, then compares open
 * descriptors with the path and the folder's present state with the two numbers.
 */
#include "install/medium/medium_root.h"

#include <QFile>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

bool Means_Medium_Gone(int error) {
    return error == ENOENT || error == ENOTDIR || error == EIO || error == ENXIO ||
           error == ENODEV || error == ENOMEDIUM || error == ESTALE;
}

MediumRoot::MediumRoot(const QString& hostDir) : m_path(QFile::encodeName(hostDir)) {
    struct stat info {};
    char resolved[PATH_MAX];
    m_known = ::stat(m_path.constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
              ::realpath(m_path.constData(), resolved);
    if (!m_known)
        return;
    m_device = info.st_dev;
    m_inode = info.st_ino;
    m_prefix = resolved;
    // The closing "/" keeps a neighbour out: /mnt/cd2/x does not start with /mnt/cd/.
    if (!m_prefix.endsWith('/'))
        m_prefix += '/';
}

bool MediumRoot::holds(int fd) const {
    if (!m_known)
        return false;
    char target[PATH_MAX];
    const QByteArray link = "/proc/self/fd/" + QByteArray::number(fd);
    // readlink adds no end mark and cuts a long target without an error, so a result that fills
    // the buffer is refused below.
    const ssize_t n = ::readlink(link.constData(), target, sizeof target);
    if (n <= 0 || size_t(n) >= sizeof target)
        return false;
    return QByteArray(target, int(n)).startsWith(m_prefix);
}

bool MediumRoot::isGone() const {
    if (!m_known)
        return true;
    struct stat info {};
    if (::stat(m_path.constData(), &info) != 0)
        return Means_Medium_Gone(errno);
    // Both numbers are compared because inode numbers repeat from one file system to another.
    return info.st_dev != m_device || info.st_ino != m_inode;
}
