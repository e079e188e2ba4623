#pragma once

#include "platform/linux/menu/xdg_menu_layout.h"
#include "platform/shortcut_remover.h"

#include <QString>

// The sentences a removal gives as its own reasons (the system gives the others).
namespace XdgMenuMessages {
QString groupHoldsOtherItems(const QString& group);
QString unreadableMenuFile();
QString menuFileNotRewritten();
QString itemNotRemoved(const QString& group);
} // namespace XdgMenuMessages

// Removes the item's desktop entry and its icons, and its <Filename> from the group's merge
// file. When the merge file then lists no other item, removes it and the group's directory
// entry; else both stay (in `kept`). An entry that cannot be removed (in `failed`) stays
// listed, so the group stays whole (in `kept`). A merge file that cannot be read or rewritten
// is left as it was (in `failed`), the directory entry too (in `kept`). Then removes the
// folders these removals left empty, up to the data and config homes (which stay), never a
// folder reached through a link, and the gnome-applications-merged link when it would lead
// nowhere. A folder stays unless this removal emptied it. Only the names of layout for this
// group and item are ever removed: another application's entries and merge files stay.
ShortcutRemoval Remove_Menu_Item(const XdgMenuLayout& layout, const QString& group,
                                 const QString& itemTitle);
