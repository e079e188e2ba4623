#include "platform/linux/menu/xdg_menu_icons.h"

#include "platform/linux/menu/menu_file_writes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::optional<QString> Install_Menu_Icon(const IconConverter& icons, const XdgMenuLayout& layout,
                                         const QString& iconFile, const QString& iconName,
                                         WrittenFiles* written) {
    const QMap<int, QByteArray> pngs = icons.pngImages(iconFile);
    QStringList done;
    for (auto it = pngs.constBegin(); it != pngs.constEnd(); ++it) {
        const QString path = layout.iconFile(it.key(), iconName);
        if (!Make_Menu_Folder(layout.iconFolder(it.key()), written) ||
            !Write_Menu_File(path, it.value(), written)) {
            for (const QString& undone : done) {
                (void)QFile::remove(undone); // best effort: the failure is reported either way
                Forget_Menu_File(undone, written);
            }
            return std::nullopt;
        }
        done << path;
    }
    for (const QString& stale : Installed_Menu_Icons(layout, iconName)) {
        if (done.contains(stale))
            continue;
        if (!QFile::remove(stale))
            return std::nullopt;
        Forget_Menu_File(stale, written);
    }
    return pngs.isEmpty() ? iconFile : iconName;
}

QStringList Installed_Menu_Icons(const XdgMenuLayout& layout, const QString& iconName) {
    QStringList found;
    const QDir theme(layout.iconThemeDir());
    for (const QString& size : theme.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = theme.filePath(size + QStringLiteral("/apps/") + iconName + ".png");
        if (QFileInfo(path).isFile())
            found << path;
    }
    return found;
}
