#pragma once

#include "platform/linux/menu/menu_file_writes.h"
#include "platform/linux/menu/xdg_menu_layout.h"
#include "platform/shortcut_remover.h"

#include <QString>
#include <QStringList>
#include <optional>

// A group's menu merge file (XdgMenuLayout::mergeFile), which lists the group's desktop files,
// and the gnome-applications-merged link that older readers need to find it.

// The desktop files the group's submenu in the merge file at path includes by name. Only a
// <Filename> directly inside its <Include> counts: one inside an <Exclude> or a <Not> says the
// opposite. An absent file lists none; nothing when the file cannot be read or is not
// well-formed. A file staged in batch (when given) is read as staged.
std::optional<QStringList> Read_Merge_File_Names(const QString& path, const QString& groupId,
                                                 const StagedWrites* batch = nullptr);

// Replaces the group's merge file (Write_Menu_File) with one listing exactly desktopFileNames, byte
// for byte as xdg-desktop-menu writes it so that its uninstall can edit the file; then makes the
// gnome-applications-merged link where the system has GNOME's menu
// (menus/gnome-applications.menu in a config dir) and nothing is there yet, as that tool does.
// False when the file cannot be written or the link cannot be made.
bool Write_Merge_File(const XdgMenuLayout& layout, const QString& groupId,
                      const QStringList& desktopFileNames, const MenuWrites& writes = {});

// Adds desktopFileName to the group's merge file (as staged in writes.batch, when it is) unless
// it is listed already. False when the file cannot be read or written; it is left as it was then.
bool List_In_Merge_File(const XdgMenuLayout& layout, const QString& groupId,
                        const QString& desktopFileName, const MenuWrites& writes);

// Removes the gnome-applications-merged link once no merge file needs it (the folder it leads to
// is gone or empty), and only the link as xdg-desktop-menu and Write_Merge_File make it; the
// removal or its failure goes to report.
void Remove_Unneeded_Gnome_Link(const XdgMenuLayout& layout, ShortcutRemoval& report);
