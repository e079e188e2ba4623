#pragma once

#include "platform/icon_converter.h"

#include <QStringList>

// Gives the same pictures for every icon file (none: the file cannot be read as a picture) and
// remembers which files it was asked for.
class FixedIconConverter : public IconConverter {
public:
    QMap<int, QByteArray> pngImages(const QString& iconFile) const override {
        asked << iconFile;
        return images;
    }
    QMap<int, QByteArray> images;
    mutable QStringList asked;
};
