#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

// Reads a Windows icon file for a desktop icon theme, which holds PNG files in one folder per
// size.
class IconConverter {
public:
    virtual ~IconConverter() = default;
    // The square pictures that iconFile holds, as the bytes of PNG files keyed by their edge in
    // pixels, transparency kept. Where the file holds several pictures of one size (an icon's
    // 16-colour and 256-colour versions), the one showing the most colours. Empty when the file
    // is missing or unreadable, is no picture, or holds no square one. Never writes anything.
    virtual QMap<int, QByteArray> pngImages(const QString& iconFile) const = 0;
};
