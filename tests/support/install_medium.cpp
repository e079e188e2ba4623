/*
 * Writes an install medium of patterned files, compares an installed folder with it and finds
 * temporary files left behind. A file's place in the lists sets its size and its pattern.
 */
#include "support/install_medium.h"

#include "platform/file_lookup.h"
#include "support/file_contents.h"
#include "support/test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>

InstallLists manifestLists() {
    return Install_Lists();
}

qint64 smallFileSize(int index) {
    // Every tenth file, from index 0 on, is empty; the others stay below 900 bytes, such as index
    // 7 with 917 % 900 = 17.
    return index % 10 == 0 ? 0 : (index * 131) % 900;
}

bool writeMedium(const QString& dir, const InstallLists& lists, const SizeOfFile& sizeOf,
                 bool lowerCase) {
    const auto spelled = [lowerCase](const QString& name) {
        return lowerCase ? name.toLower() : name;
    };
    const QString musicDir = dir + "/" + spelled("Musics");
    if (!QDir().mkpath(musicDir))
        return false;
    // The index runs on through core, video and music without restarting, so each file is written
    // with a number of its own.
    int index = 0;
    for (const QString& name : lists.core + lists.video) {
        if (!writePatternFile(dir + "/" + spelled(name), sizeOf(index), index))
            return false;
        ++index;
    }
    for (const QString& name : lists.music) {
        if (!writePatternFile(musicDir + "/" + spelled(name), sizeOf(index), index))
            return false;
        ++index;
    }
    return true;
}

namespace {

bool sameContents(const QString& a, const QString& b) {
    const QByteArray left = contentsOf(a);
    // Two unreadable files would compare equal by their marker, so the medium's file must be
    // readable first.
    return left != Unreadable && contentsOf(b) == left;
}

} // namespace

QStringList filesNotMatching(const QString& medium, const QString& target,
                             const InstallLists& lists, bool full) {
    QStringList differing;
    // Video files are compared only for a full install, music in both cases. Names on the medium
    // are found in any case, but the target must have the spelling of the lists.
    for (const QString& name : full ? lists.core + lists.video : lists.core) {
        if (!sameContents(Find_Entry_Ignoring_Case(medium, name), target + "/" + name))
            differing << name;
    }
    const QString musicSource = Find_Entry_Ignoring_Case(medium, "Musics");
    for (const QString& name : lists.music) {
        if (!sameContents(Find_Entry_Ignoring_Case(musicSource, name), target + "/Musics/" + name))
            differing << "Musics/" + name;
    }
    return differing;
}

QStringList leftoverTemporaries(const QString& dir) {
    QStringList found;
    QDirIterator it(dir, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        // Looks at the whole path, so files inside a folder with such a name are found too.
        if (path.contains(".orvek-tmp"))
            found << path;
    }
    return found;
}
