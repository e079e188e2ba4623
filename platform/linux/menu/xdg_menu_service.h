#pragma once

#include "platform/drive_map.h"
#include "platform/icon_converter.h"
#include "platform/linux/menu/menu_file_writes.h"
#include "platform/linux/menu/xdg_menu_layout.h"
#include "platform/linux/menu/xdg_menu_removal.h"
#include "platform/shortcut_remover.h"
#include "platform/shortcut_service.h"

#include <QString>
#include <QStringList>
#include <optional>

struct ProgmanCommand;

// Program Manager stand-in that writes the freedesktop menu of the user, in the layout that
// "xdg-desktop-menu install --mode user" produces, so that "xdg-desktop-menu uninstall" can
// remove it again. A group "Corvath" becomes the directory entry
// <dataHome>/desktop-directories/orvek-corvath.directory and the merge file
// <configHome>/menus/applications-merged/user-orvek-corvath.menu; where the system has GNOME's
// menu (menus/gnome-applications.menu in a config dir) the link
// <configHome>/menus/gnome-applications-merged -> applications-merged is made when missing, as
// that tool does, for readers that look for merge files under the prefixed name. An item titled
// "OrvantheWindows 95" becomes <dataHome>/applications/orvek-corvath-orvanthewindows-95.desktop,
// listed in that merge file, with its icon as
// <dataHome>/icons/hicolor/<size>x<size>/apps/orvek-corvath-orvanthewindows-95.png. Every file
// is replaced atomically, at once or in the caller's batch (stageWritesIn); nothing is left
// half-written under its final name.
//
// The entry has no category, so that the desktop's category menus ("Games") do not show it a
// second time: it appears only in its group, as in Program Manager. It offers the action "移除",
// which starts the installer with --uninstall in the same Wine prefix as the game.
class XdgMenuService : public ShortcutService, public ShortcutRemover {
public:
    // drives maps the folder texts of the macros to host paths, and its prefix is the Wine prefix
    // every entry names; icons reads the item's icon file; setupProgram is the installer that the
    // entry's removal action starts (an absolute path); wineProgram starts a Windows program
    // (looked up on PATH by the desktop when it is not absolute). icons must outlive the service.
    XdgMenuService(XdgFolders folders, DriveMap drives, const IconConverter& icons,
                   QString setupProgram, QString wineProgram = QStringLiteral("wine"));
    // XdgFolders::fromEnvironment() and DriveMap::fromEnvironment().
    static XdgMenuService fromEnvironment(const IconConverter& icons, QString setupProgram);

    // Creates the three menu folders when missing and checks that a file can be created in each.
    // False when a folder cannot be created or written; execute then refuses every macro.
    bool connect() override;

    // [CreateGroup("name")]: writes the group's directory entry and its merge file (keeping the
    // items already listed there) and makes it the group that AddItem adds to.
    // [AddItem("cmd","title","icon",,x,y,"folder",,m)] (exactly nine arguments): cmd and icon are
    // Windows-style texts "<folder>\<file>" split at the last "\"; their folders and the working
    // folder are mapped with the DriveMap. Writes the item's icon in every size the icon file
    // holds (replacing those of an earlier item of the same title) and its desktop entry, which
    // starts a ".exe" as "env WINEPREFIX=<prefix> /bin/sh -c <script> orvek-setup wine
    // <program>", the script running "orvek-setup --play" when the desktop's PATH has it and
    // "wine <program>" otherwise, and any other file directly,
    // replacing an item of the same title, and lists it once in the current group's merge file.
    // An icon file that cannot be read as a picture leaves the entry naming it by its path.
    // False without a successful connect, for a macro that cannot be read, for AddItem before a
    // successful CreateGroup, for a folder that cannot be mapped, and when a file cannot be read
    // or written.
    bool execute(const QByteArray& macro) override;

    // Later writes are staged in batch and read back from it (the merge file, which CreateGroup
    // and AddItem both write), and put in place by its commit; nullptr puts each in place at once.
    void stageWritesIn(StagedWrites* batch) override;

    // Every file written and folder made by connect and execute since the last call: the
    // directory entry, the merge file, the desktop entry and the icons, each with the bytes it
    // holds now. The gnome-applications-merged link is no file and is not named.
    WrittenFiles takeWritten() override;

    // Remove_Menu_Item in this service's layout.
    ShortcutRemoval removeShortcuts(const QString& group, const QString& itemTitle) override;

    // Remove_Unneeded_Gnome_Link in this service's layout.
    ShortcutRemoval removeLeftovers() override;

private:
    bool createGroup(const ProgmanCommand& command);
    bool addItem(const ProgmanCommand& command);
    std::optional<QString> hostFile(const QString& windowsPath) const;
    MenuWrites writes() { return {&m_written, m_batch}; }
    QStringList execArguments(const QString& program) const;

    XdgMenuLayout m_layout;
    DriveMap m_drives;
    const IconConverter& m_icons;
    QString m_setupProgram;
    QString m_wineProgram;
    WrittenFiles m_written;
    StagedWrites* m_batch = nullptr;
    bool m_connected = false;
    std::optional<QString> m_groupId; // "orvek-corvath" after CreateGroup("Corvath")
};
