/*
 * Writes one PNG file per picture size of an item's icon, and finds such files again by looking
 * through the theme's size folders. The new sizes are written before the stale ones are looked
 * for.
 */
#include "platform/linux/menu/xdg_menu_icons.h"

#include "platform/linux/menu/menu_file_writes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::optional<QString> Install_Menu_Icon(const IconConverter& icons, const XdgMenuLayout& layout,
                                         const QString& iconFile, const QString& iconName,
                                         const MenuWrites& writes) {
    const QMap<int, QByteArray> pngs = icons.pngImages(iconFile);
    QStringList done;
    for (auto it = pngs.constBegin(); it != pngs.constEnd(); ++it) {
        const QString path = layout.iconFile(it.key(), iconName);
        if (!Make_Menu_Folder(layout.iconFolder(it.key()), writes.written) ||
            !Write_Menu_File(path, it.value(), writes)) {
            for (const QString& undone : done)
                Unwrite_Menu_File(undone, writes);
            return std::nullopt;
        }
        done << path;
    }
    for (const QString& stale : Installed_Menu_Icons(layout, iconName)) {
        // A size just written may be found as well and must be spared: with 32 and 48 written and
        // 16 and 32 found, only 16 goes.
        if (done.contains(stale))
            continue;
        if (!QFile::remove(stale))
            return std::nullopt;
        Forget_Menu_File(stale, writes.written);
    }
    // With no pictures nothing was written and the older sizes were removed above, so iconName
    // would lead to no file.
    return pngs.isEmpty() ? iconFile : iconName;
}

QStringList Installed_Menu_Icons(const XdgMenuLayout& layout, const QString& iconName) {
    QStringList found;
    const QDir theme(layout.iconThemeDir());
    // Lists the folders that exist instead of trying known sizes, so a size only an earlier icon
    // had is found too.
    for (const QString& size : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = theme.filePath(size + QStringLiteral("/apps/") + iconName + ".png");
        if (QFileInfo(path).isFile())
            found << path;
    }
    return found;
}
