#pragma once

#include <QString>
#include <QStringList>

// The freedesktop base folders the menu is written to and read from.
struct XdgFolders {
    QString dataHome;       // the user's; desktop entries, directory entries, icons
    QString configHome;     // the user's; menu merge files
    QStringList configDirs; // the system's; where the desktop's own menu files are
    // $XDG_DATA_HOME (default ~/.local/share), $XDG_CONFIG_HOME (default ~/.config) and the
    // entries of $XDG_CONFIG_DIRS (default /etc/xdg), each taken only when absolute.
    static XdgFolders fromEnvironment();
};

// Where each file of a menu group and item lives, in the layout that
// "xdg-desktop-menu install --mode user" produces. Writing and removal both take every name from
// here, so that a removal finds exactly what was written. A group "Corvath" has the id
// "orvek-corvath"; its item "OrvantheWindows 95" the id "orvek-corvath-orvanthewindows-95".
class XdgMenuLayout {
public:
    explicit XdgMenuLayout(XdgFolders folders);

    static QString groupId(const QString& group);
    static QString itemId(const QString& groupId, const QString& title);
    static QString desktopFileName(const QString& itemId);    // "<itemId>.desktop"
    static QString directoryFileName(const QString& groupId); // "<groupId>.directory"

    const XdgFolders& folders() const { return m_folders; }
    QString applicationsDir() const;      // <dataHome>/applications
    QString directoriesDir() const;       // <dataHome>/desktop-directories
    QString menusDir() const;             // <configHome>/menus
    QString mergedMenusDir() const;       // <configHome>/menus/applications-merged
    QString gnomeMergedMenusLink() const; // <configHome>/menus/gnome-applications-merged
    QString iconThemeDir() const;         // <dataHome>/icons/hicolor

    QString desktopEntry(const QString& itemId) const;         // in applicationsDir()
    QString directoryEntry(const QString& groupId) const;      // in directoriesDir()
    QString mergeFile(const QString& groupId) const;           // user-<groupId>.menu
    QString iconFolder(int size) const;                        // <iconThemeDir>/<size>x<size>/apps
    QString iconFile(int size, const QString& iconName) const; // <iconFolder>/<iconName>.png

private:
    XdgFolders m_folders;
};
