/*
 * Turns the environment's base folders and the names of groups and items into ids and paths by
 * joining text. Ids build on one another: a group's id begins the ids of its items, and these name
 * the entry files. The paths do the same, so changing one folder moves what lies below it.
 */
#include "platform/linux/menu/xdg_menu_layout.h"

#include "platform/linux/menu/desktop_entry.h"

#include <QDir>

namespace {

// Begins each group id, and through it each item id: with another value here, a removal would no
// longer find the files written before.
const QString Vendor = QStringLiteral("orvek");

QString baseDirFromEnvironment(const char* variable, const QString& fallback) {
    // An unset variable reads as empty text, which is not absolute, so unset, empty and relative
    // values all take the fallback under the home folder.
    const QString value = qEnvironmentVariable(variable);
    // cleanPath takes off a trailing slash: with /data/ the applications folder is
    // /data/applications, not /data//applications.
    return QDir::cleanPath(QDir::isAbsolutePath(value) ? value : QDir::homePath() + fallback);
}

QStringList configDirsFromEnvironment() {
    QStringList dirs;
    // Keeps the order of the variable and skips empty and relative entries: "/a:b::/c/" gives /a
    // and /c. An unset variable splits into one empty entry, so it ends at the default below.
    for (const QString& dir : qEnvironmentVariable("XDG_CONFIG_DIRS").split(':')) {
        if (QDir::isAbsolutePath(dir))
            dirs << QDir::cleanPath(dir);
    }
    return dirs.isEmpty() ? QStringList{QStringLiteral("/etc/xdg")} : dirs;
}

} // namespace

XdgFolders XdgFolders::fromEnvironment() {
    return {baseDirFromEnvironment("XDG_DATA_HOME", QStringLiteral("/.local/share")),
            baseDirFromEnvironment("XDG_CONFIG_HOME", QStringLiteral("/.config")),
            configDirsFromEnvironment()};
}

XdgMenuLayout::XdgMenuLayout(XdgFolders folders) : m_folders(std::move(folders)) {}

QString XdgMenuLayout::groupId(const QString& group) {
    // Names for which Desktop_Id_Part gives the same text share one id, and so the same files.
    return Vendor + '-' + Desktop_Id_Part(group);
}

QString XdgMenuLayout::itemId(const QString& groupId, const QString& title) {
    return groupId + '-' + Desktop_Id_Part(title);
}

QString XdgMenuLayout::desktopFileName(const QString& itemId) {
    return itemId + QStringLiteral(".desktop");
}

QString XdgMenuLayout::directoryFileName(const QString& groupId) {
    return groupId + QStringLiteral(".directory");
}

QString XdgMenuLayout::applicationsDir() const {
    return m_folders.dataHome + QStringLiteral("/applications");
}

QString XdgMenuLayout::directoriesDir() const {
    return m_folders.dataHome + QStringLiteral("/desktop-directories");
}

QString XdgMenuLayout::menusDir() const {
    return m_folders.configHome + QStringLiteral("/menus");
}

QString XdgMenuLayout::mergedMenusDir() const {
    return menusDir() + QStringLiteral("/applications-merged");
}

QString XdgMenuLayout::gnomeMergedMenusLink() const {
    return menusDir() + QStringLiteral("/gnome-applications-merged");
}

QString XdgMenuLayout::iconThemeDir() const {
    return m_folders.dataHome + QStringLiteral("/icons/hicolor");
}

QString XdgMenuLayout::desktopEntry(const QString& itemId) const {
    return applicationsDir() + '/' + desktopFileName(itemId);
}

QString XdgMenuLayout::directoryEntry(const QString& groupId) const {
    return directoriesDir() + '/' + directoryFileName(groupId);
}

QString XdgMenuLayout::mergeFile(const QString& groupId) const {
    return mergedMenusDir() + QStringLiteral("/user-") + groupId + QStringLiteral(".menu");
}

QString XdgMenuLayout::iconFolder(int size) const {
    // One arg fills both places: 48 gives /48x48/apps.
    return iconThemeDir() + QStringLiteral("/%1x%1/apps").arg(size);
}

QString XdgMenuLayout::iconFile(int size, const QString& iconName) const {
    return iconFolder(size) + '/' + iconName + QStringLiteral(".png");
}
