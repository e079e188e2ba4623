/*
 * Mounts a tmpfs for an object's lifetime and fills a file system until a write falls short.
 */
#include "support/tmpfs_mount.h"

#include <QFile>
#include <sys/mount.h>

TmpfsMount::TmpfsMount(const QString& folder, const QString& options) : m_folder(folder) {
    m_mounted = ::mount("tmpfs", QFile::encodeName(folder).constData(), "tmpfs", 0,
                        options.toUtf8().constData()) == 0;
}

TmpfsMount::~TmpfsMount() {
    // MNT_DETACH takes the mount out of the tree even while files on it are still open.
    if (m_mounted)
        ::umount2(QFile::encodeName(m_folder).constData(), MNT_DETACH);
}

bool TmpfsMount::remount(const QString& options) {
    unsigned long flags = MS_REMOUNT;
    QString rest = options;
    if (options == "ro") {
        // Read-only is passed as a mount flag, so no option text remains.
        flags |= MS_RDONLY;
        rest.clear();
    }
    return ::mount("tmpfs", QFile::encodeName(m_folder).constData(), "tmpfs", flags,
                   rest.toUtf8().constData()) == 0;
}

bool fillFileSystem(const QString& path) {
    QFile filler(path);
    // Unbuffered, so each write reaches the file system and a full one shows at once as a short or
    // failed write.
    if (!filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return false;
    const QByteArray block(4096, 'x');
    while (filler.write(block) == block.size()) {
    }
    return true;
}
