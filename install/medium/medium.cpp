/*
 * Chooses the medium's class by a file test alone, so an unreadable image still becomes an
 * ImageMedium.
 */
#include "install/medium/medium.h"

#include "install/medium/folder_medium.h"
#include "install/medium/image_medium.h"

#include <QFileInfo>

QString Image_Path(const QString& path) {
    // "/media/cd/" becomes "/media/cd", but a lone "/" stays, as chopping it would leave nothing.
    const QString bare = path.size() > 1 && path.endsWith('/') ? path.chopped(1) : path;
    return !bare.isEmpty() && QFileInfo(bare).isFile() ? bare : QString();
}

std::unique_ptr<Medium> Open_Medium(const QString& path) {
    if (const QString image = Image_Path(path); !image.isEmpty())
        return std::make_unique<ImageMedium>(image);
    return std::make_unique<FolderMedium>(path);
}
