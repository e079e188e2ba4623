/*
 * Finds a folder entry by name, trying the exact spelling first and listing the folder only when
 * that fails.
 */
#include "platform/file_lookup.h"

#include <QDir>
#include <QFileInfo>

QString Find_Entry_Ignoring_Case(const QString& hostDir, const QString& name) {
    const QString folder = hostDir.endsWith('/') ? hostDir : hostDir + "/";
    const QFileInfo asAsked(folder + name);
    // exists() is false for a dangling link, so isSymLink() is what lets such a link count as the
    // exact match.
    if (name.isEmpty() || asAsked.exists() || asAsked.isSymLink())
        return folder + name;
    const auto filter = QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot;
    for (const QString& entry : QDir(hostDir).entryList(filter, QDir::Name)) {
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder + entry;
    }
    return folder + name;
}
