#include "platform/linux/menu/xdg_menu_icons.h"

#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

std::optional<QString> Install_Menu_Icon(const IconConverter& icons, const XdgMenuLayout& layout,
                                         const QString& iconFile, const QString& iconName) {
    const QMap<int, QByteArray> pngs = icons.pngImages(iconFile);
    QStringList written;
    for (auto it = pngs.constBegin(); it != pngs.constEnd(); ++it) {
        const QString path = layout.iconFile(it.key(), iconName);
        if (!QDir().mkpath(layout.iconFolder(it.key())) ||
            !Write_File_Atomically(path, it.value())) {
            for (const QString& done : written)
                (void)QFile::remove(done); // best effort: the failure is reported either way
            return std::nullopt;
        }
        written << path;
    }
    for (const QString& stale : Installed_Menu_Icons(layout, iconName)) {
        if (!written.contains(stale) && !QFile::remove(stale))
            return std::nullopt;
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
