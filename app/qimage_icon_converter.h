#pragma once

#include "platform/icon_converter.h"

// Reads the icon with Qt's image readers (".ico" included), so it needs Qt Gui.
class QImageIconConverter : public IconConverter {
public:
    QMap<int, QByteArray> pngImages(const QString& iconFile) const override;
};
