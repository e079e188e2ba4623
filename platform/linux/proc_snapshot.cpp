#include "platform/linux/proc_snapshot.h"

#include "platform/posix_io.h"

#include <QFile>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <unistd.h>
#include <vector>

// The walk runs as the window starts and again as it is first activated, over every process of
// the machine, before the window is painted: plain system calls into one buffer take some 60 %
// of the time a QFile per file takes.
namespace {

// The process ids under the proc root, ascending; empty when it cannot be listed.
std::vector<unsigned long> processIds(const QByteArray& procRoot) {
    std::vector<unsigned long> ids;
    const std::unique_ptr<DIR, int (*)(DIR*)> dir(::opendir(procRoot.constData()), ::closedir);
    if (!dir)
        return ids;
    while (const dirent* entry = ::readdir(dir.get())) {
        const char* name = entry->d_name;
        if (*name == '\0' || std::strspn(name, "0123456789") != std::strlen(name))
            continue;
        ids.push_back(std::strtoul(name, nullptr, 10));
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

// The whole of a small file of the proc file system, or nothing when it cannot be read. Such
// files have no size to ask for beforehand: read until the end.
std::optional<QByteArray> readAll(const QByteArray& path) {
    const Descriptor file(Open_Retrying(path, O_RDONLY | O_CLOEXEC));
    if (!file.isOpen())
        return std::nullopt;
    QByteArray all;
    char buffer[4096];
    for (;;) {
        const ssize_t got = Read_Retrying(file.get(), buffer, sizeof buffer);
        if (got < 0)
            return std::nullopt;
        if (got == 0)
            return all;
        all.append(buffer, got);
    }
}

// The real user of the process: who started it. The owner of the process's folder would be its
// effective user, which the kernel shows as root for a process that made itself non-dumpable,
// as copy protections and sandboxes do. Empty when status cannot be read.
std::optional<uid_t> realUser(const QByteArray& statusPath) {
    const std::optional<QByteArray> status = readAll(statusPath);
    if (!status)
        return {};
    for (const QByteArray& line : status->split('\n')) {
        if (!line.startsWith("Uid:"))
            continue;
        bool ok = false;
        const uint uid = line.mid(4).simplified().split(' ').value(0).toUInt(&ok);
        return ok ? std::optional<uid_t>(uid) : std::nullopt;
    }
    return {};
}

// Empty when the file cannot be read or holds no first argument.
QString firstArgument(const QByteArray& cmdlinePath) {
    const std::optional<QByteArray> all = readAll(cmdlinePath);
    if (!all)
        return {};
    // A process that rewrote its title may leave no terminating zero.
    const qsizetype end = all->indexOf('\0');
    return QFile::decodeName(end < 0 ? *all : all->first(end));
}
} // namespace

ProcSnapshot::ProcSnapshot(QString procRoot) : m_procRoot(std::move(procRoot)) {}

QStringList ProcSnapshot::executablePaths() const {
    QStringList paths;
    const uid_t user = ::getuid();
    const QByteArray root = QFile::encodeName(m_procRoot);
    for (const unsigned long id : processIds(root)) {
        const QByteArray process = root + '/' + QByteArray::number(id);
        if (realUser(process + "/status") != user)
            continue;
        const QString path = firstArgument(process + "/cmdline");
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}
