#include "platform/linux/proc_snapshot.h"

#include <QDir>
#include <QFile>
#include <algorithm>
#include <optional>
#include <unistd.h>

namespace {
bool allDigits(const QString& name) {
    return !name.isEmpty() &&
           std::all_of(name.begin(), name.end(), [](QChar c) { return c >= '0' && c <= '9'; });
}

// The numbered folders, in ascending numeric order.
QStringList processFolders(const QString& procRoot) {
    QStringList folders = QDir(procRoot).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    folders.removeIf([](const QString& name) { return !allDigits(name); });
    std::sort(folders.begin(), folders.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    return folders;
}

// The real user of the process: who started it. The owner of the process's folder would be its
// effective user, which the kernel shows as root for a process that made itself non-dumpable,
// as copy protections and sandboxes do. Empty when status cannot be read.
std::optional<uid_t> realUser(const QString& statusPath) {
    QFile file(statusPath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    for (const QByteArray& line : file.readAll().split('\n')) {
        if (!line.startsWith("Uid:"))
            continue;
        bool ok = false;
        const uint uid = line.mid(4).simplified().split(' ').value(0).toUInt(&ok);
        return ok ? std::optional<uid_t>(uid) : std::nullopt;
    }
    return {};
}

// Empty when the file cannot be read or holds no first argument.
QString firstArgument(const QString& cmdlinePath) {
    QFile file(cmdlinePath);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray all = file.readAll();
    // A process that rewrote its title may leave no terminating zero.
    const qsizetype end = all.indexOf('\0');
    return QFile::decodeName(end < 0 ? all : all.first(end));
}
} // namespace

ProcSnapshot::ProcSnapshot(QString procRoot) : m_procRoot(std::move(procRoot)) {}

QStringList ProcSnapshot::executablePaths() const {
    QStringList paths;
    const uid_t user = ::getuid();
    for (const QString& folder : processFolders(m_procRoot)) {
        const QString process = m_procRoot + '/' + folder;
        if (realUser(process + "/status") != user)
            continue;
        const QString path = firstArgument(process + "/cmdline");
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}
