/*
 * Resolves a bare program name to a host path by probing the folders of a search path in order, by
 * default the process's PATH.
 */
#include "platform/linux/program_lookup.h"

#include <QDir>
#include <QFileInfo>

QString Find_Program(const QString& name, const QString& searchPath) {
    if (name.isEmpty() || name.contains('/'))
        return {};
    for (const QString& entry : searchPath.split(':', Qt::SkipEmptyParts)) {
        if (!QDir::isAbsolutePath(entry))
            continue;
        const QFileInfo candidate(QDir(entry).filePath(name));
        // Folders can carry the execute bit too, hence isFile; both tests follow symbolic links,
        // but the path returned is the link's own.
        if (candidate.isFile() && candidate.isExecutable())
            return candidate.absoluteFilePath();
    }
    return {};
}

QString Find_Program(const QString& name) {
    // An unset PATH reads as an empty string, which has no entries, so the result is "".
    return Find_Program(name, qEnvironmentVariable("PATH"));
}
