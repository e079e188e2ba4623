#pragma once

#include "platform/icon_converter.h"
#include "platform/linux/menu/menu_file_writes.h"
#include "platform/linux/menu/xdg_menu_layout.h"

#include <QString>
#include <QStringList>
#include <optional>

// A menu item's icon in the user's hicolor theme: one PNG file per size,
// XdgMenuLayout::iconFile(size, iconName).

// Writes every size the icon file holds (read through icons; Write_Menu_File), and removes the
// sizes an earlier icon of the same name had and this one lacks. Gives the name the entry's
// Icon= should carry: iconName, or the icon file's own path when it cannot be read as a picture
// (desktops that read .ico files still show it then; the others show their generic icon, and
// the item is made either way, as Program Manager made it). Nothing when a PNG file cannot be
// written or an old size cannot be removed; the PNG files of this call are taken away again
// then (Unwrite_Menu_File). Each PNG file written and each folder made is noted in
// writes.written (when given); a file taken away again loses its note.
std::optional<QString> Install_Menu_Icon(const IconConverter& icons, const XdgMenuLayout& layout,
                                         const QString& iconFile, const QString& iconName,
                                         const MenuWrites& writes);

// The PNG files of iconName in the theme, in any size folder.
QStringList Installed_Menu_Icons(const XdgMenuLayout& layout, const QString& iconName);
