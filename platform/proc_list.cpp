/*
 * Reduces paths to file names and keeps them sorted and unique as it inserts, using one case-blind
 * order for both.
 */
#include "platform/proc_list.h"

#include <algorithm>

namespace {
const QString GameExecutable = QStringLiteral("VOK.EXE");

QString fileNamePart(const QString& path) {
    // With no separator all three searches give -1, so the cut at 0 keeps the whole text.
    const qsizetype cut =
        std::max({path.lastIndexOf('/'), path.lastIndexOf('\\'), path.lastIndexOf(':')});
    return path.mid(cut + 1);
}

bool lessIgnoringCase(const QString& a, const QString& b) {
    return a.compare(b, Qt::CaseInsensitive) < 0;
}
} // namespace

QStringList Build_Process_List(const QStringList& executablePaths) {
    QStringList names;
    for (const QString& path : executablePaths) {
        const QString name = fileNamePart(path);
        const auto spot = std::lower_bound(names.begin(), names.end(), name, lessIgnoringCase);
        // The spot holds the first entry not below name; unless name sorts before it, they are
        // equal: "B.EXE" after "b.exe" is dropped.
        if (spot == names.end() || lessIgnoringCase(name, *spot))
            names.insert(spot, name);
    }
    return names;
}

bool Contains_Game_Process(const QStringList& processList) {
    return processList.contains(GameExecutable, Qt::CaseInsensitive);
}
