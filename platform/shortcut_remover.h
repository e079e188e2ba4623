#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// What one removal of menu shortcuts did, for the report the user reads. Paths are absolute;
// a folder ends with "/". The removal is complete when `failed` is empty: what is kept then is
// kept on purpose.
struct ShortcutRemoval {
    struct Note {
        QString path;
        QString reason;
    };
    QStringList removed; // files, links and the folders they left empty
    QList<Note> kept;    // ours but left on purpose; reason says why, in the user's words
    QList<Note> failed;  // could not be removed or edited; reason is the system's or ours
};

// Takes away what a ShortcutService made for one group and item, and nothing else.
class ShortcutRemover {
public:
    virtual ~ShortcutRemover() = default;
    // group and itemTitle as the CreateGroup and AddItem macros named them. Removes the item's
    // shortcut and icons and takes the item out of the group; removes the group itself only when
    // no other item is left in it (else the group is named in `kept`). A file already gone is no
    // error and is not listed; removing twice is harmless. Files that were not made for this
    // group and item are never touched, whoever made them. Works without connect().
    virtual ShortcutRemoval removeShortcuts(const QString& group, const QString& itemTitle) = 0;
    // For a removal that went by the install log, which names files and folders only: takes away
    // what the service made besides them, once nothing needs it any more (the menu's link for
    // older readers). Called after the logged files are gone and before the logged folders.
    virtual ShortcutRemoval removeLeftovers() = 0;
};
