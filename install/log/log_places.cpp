#include "install/log/log_places.h"

#include "platform/folder_identity.h"
#include "platform/linux/menu/xdg_menu_layout.h"
#include "platform/posix_io.h"

#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Deeper than any real folder; only a file system that loops stops there.
constexpr int MaxDepth = 4096;

// Where a path lies: the identities of the nearest folder on it that exists and of every
// folder above that one up to "/", and the names below it that do not exist.
struct Location {
    bool known = false; // false when a folder on the way could not be opened
    QList<FolderIdentity> chain;
    QStringList missing;
};

// Walks up from the open folder through "..", collecting identities, until ".." is the folder
// itself ("/"). Takes over `folder`.
bool walkUp(int folder, QList<FolderIdentity>* chain) {
    Descriptor current(folder);
    for (int depth = 0; depth < MaxDepth; ++depth) {
        const std::optional<FolderIdentity> identity = Identity_Of(current.get());
        if (!identity)
            return false;
        if (!chain->isEmpty() && chain->last() == *identity)
            return true;
        chain->append(*identity);
        current = Descriptor(::openat(current.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
        if (!current.isOpen())
            return false;
    }
    return false;
}

Location locate(const QString& path) {
    Location where;
    QStringList parts = path.split('/', Qt::SkipEmptyParts);
    for (;;) {
        const QByteArray folder = QFile::encodeName('/' + parts.join('/'));
        const int opened = Open_Retrying(folder, O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (opened >= 0) {
            where.known = walkUp(opened, &where.chain);
            return where;
        }
        if (errno != ENOENT || parts.isEmpty())
            return where;
        where.missing.prepend(parts.takeLast());
    }
}

// True when the path located as `inner` is the one located as `outer` or lies below it.
bool within(const Location& inner, const Location& outer) {
    if (!inner.known || !outer.known)
        return false;
    if (outer.missing.isEmpty())
        return inner.chain.contains(outer.chain.first());
    return inner.chain.first() == outer.chain.first() &&
           inner.missing.mid(0, outer.missing.size()) == outer.missing;
}

QString folderOf(const QString& path) {
    const qsizetype slash = path.lastIndexOf('/');
    return slash <= 0 ? QStringLiteral("/") : path.left(slash);
}

} // namespace

QStringList Install_Log_Places(const QString& logPath) {
    const XdgMenuLayout menu(XdgFolders::fromEnvironment());
    return {menu.applicationsDir(), menu.directoriesDir(), menu.mergedMenusDir(),
            menu.iconThemeDir(), QFileInfo(logPath).absolutePath()};
}

QString First_Path_Outside(const InstallLog& log, const QStringList& places) {
    QList<Location> located;
    for (const QString& place : places)
        located.append(locate(place));
    const auto inAPlace = [&](const Location& where) {
        return std::any_of(located.begin(), located.end(),
                           [&](const Location& place) { return within(where, place); });
    };
    for (const InstallLog::File& file : log.files) {
        if (!log.relativeToFolder(file.path) && !inAPlace(locate(folderOf(file.path))))
            return file.path;
    }
    const Location installFolder = locate(log.hostFolder);
    for (const InstallLog::Folder& made : log.folders) {
        if (log.relativeToFolder(made.path))
            continue;
        const Location where = locate(made.path);
        const bool onTheWay =
            within(installFolder, where) ||
            std::any_of(located.begin(), located.end(),
                        [&](const Location& place) { return within(place, where); });
        if (!onTheWay && !inAPlace(where))
            return made.path;
    }
    return {};
}
