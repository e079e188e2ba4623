#include "platform/linux/statvfs_volume.h"

#include <QFile>
#include <cerrno>
#include <limits>
#include <sys/statvfs.h>

namespace {

// The parent of a host path: "/a/b" → "/a", "/a" → "/", "a" → "."; empty above a root.
QString parentOf(const QString& path) {
    QString trimmed = path;
    while (trimmed.size() > 1 && trimmed.endsWith('/'))
        trimmed.chop(1);
    const qsizetype slash = trimmed.lastIndexOf('/');
    if (slash < 0)
        return trimmed == "." ? QString() : QStringLiteral(".");
    if (slash == 0)
        return trimmed == "/" ? QString() : QStringLiteral("/");
    return trimmed.left(slash);
}

std::optional<qint64> measure(const QString& path, bool* missing) {
    struct statvfs info;
    int rc;
    do
        rc = statvfs(QFile::encodeName(path).constData(), &info);
    while (rc != 0 && errno == EINTR);
    *missing = rc != 0 && (errno == ENOENT || errno == ENOTDIR);
    if (rc != 0)
        return std::nullopt;
    // 128 bits: the product of two 64-bit fields cannot overflow.
    const unsigned __int128 mib = (unsigned __int128)info.f_bavail * info.f_frsize / 1048576;
    const qint64 cap = std::numeric_limits<qint64>::max();
    return mib > (unsigned __int128)cap ? cap : qint64(mib);
}

} // namespace

std::optional<qint64> StatvfsVolume::freeMiB(const QString& hostPath) const {
    for (QString path = hostPath; !path.isEmpty(); path = parentOf(path)) {
        bool missing = false;
        if (const auto mib = measure(path, &missing))
            return mib;
        if (!missing)
            return std::nullopt;
    }
    return std::nullopt;
}
