#pragma once

#include "platform/drive_map.h"
#include "platform/shortcut_service.h"

#include <QString>
#include <QStringList>
#include <optional>

struct ProgmanCommand;

// Program Manager stand-in that writes the freedesktop menu of the user, in the layout that
// "xdg-desktop-menu install --mode user" produces, so that "xdg-desktop-menu uninstall" can
// remove it again. A group "Corvath" becomes the directory entry
// <dataHome>/desktop-directories/orvek-corvath.directory and the merge file
// <configHome>/menus/applications-merged/user-orvek-corvath.menu; an item titled
// "OrvantheWindows 95" becomes <dataHome>/applications/orvek-corvath-orvanthewindows-95.desktop,
// listed in that merge file. Every file is replaced atomically; nothing is left half-written
// under its final name.
class XdgMenuService : public ShortcutService {
public:
    // dataHome and configHome are the user's XDG base folders; drives maps the folder texts of
    // the macros to host paths; wineProgram starts a Windows program (looked up on PATH by the
    // desktop when it is not absolute).
    XdgMenuService(QString dataHome, QString configHome, DriveMap drives,
                   QString wineProgram = QStringLiteral("wine"));
    // $XDG_DATA_HOME (default ~/.local/share) and $XDG_CONFIG_HOME (default ~/.config), each
    // taken only when absolute, and DriveMap::fromEnvironment().
    static XdgMenuService fromEnvironment();

    // Creates the three menu folders when missing and checks that a file can be created in each.
    // False when a folder cannot be created or written; execute then refuses every macro.
    bool connect() override;

    // [CreateGroup("name")]: writes the group's directory entry and its merge file (keeping the
    // items already listed there) and makes it the group that AddItem adds to.
    // [AddItem("cmd","title","icon",,x,y,"folder",,m)] (exactly nine arguments): cmd and icon are
    // Windows-style texts "<folder>\<file>" split at the last "\"; their folders and the working
    // folder are mapped with the DriveMap. Writes the item's desktop entry, replacing an item of
    // the same title, and lists it once in the current group's merge file.
    // False without a successful connect, for a macro that cannot be read, for AddItem before a
    // successful CreateGroup, for a folder that cannot be mapped, and when a file cannot be read
    // or written.
    bool execute(const QByteArray& macro) override;

private:
    bool createGroup(const ProgmanCommand& command);
    bool addItem(const ProgmanCommand& command);
    std::optional<QString> hostFile(const QString& windowsPath) const;
    QStringList execArguments(const QString& program) const;
    bool listInMergeFile(const QString& groupId, const QString& desktopFileName) const;

    QString applicationsDir() const;
    QString directoriesDir() const;
    QString mergedMenusDir() const;

    QString m_dataHome;
    QString m_configHome;
    DriveMap m_drives;
    QString m_wineProgram;
    bool m_connected = false;
    std::optional<QString> m_groupId; // "orvek-corvath" after CreateGroup("Corvath")
};
