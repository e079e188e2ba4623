#include "platform/linux/proc_snapshot.h"

#include <QDir>
#include <QFile>
#include <algorithm>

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
    for (const QString& folder : processFolders(m_procRoot)) {
        const QString path = firstArgument(m_procRoot + '/' + folder + "/cmdline");
        if (!path.isEmpty())
            paths << path;
    }
    return paths;
}
