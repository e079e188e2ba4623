/*
 * Filters the PATH entries, then lets Qt search them.
 */
#include "platform/program_lookup.h"

#include <QDir>
#include <QStandardPaths>
#include <QStringList>

QString Find_Program_On_Absolute_Path(const QString& name, const QString& pathVariable) {
    QStringList folders;
    for (const QString& entry : pathVariable.split(':')) {
        if (QDir::isAbsolutePath(entry))
            folders << entry;
    }
    // Given an empty list, findExecutable would search the process's own PATH instead.
    return folders.isEmpty() ? QString() : QStandardPaths::findExecutable(name, folders);
}
