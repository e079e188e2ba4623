#pragma once

#include "platform/icon_converter.h"

// Reads Windows icon files (Read_Ico_Pictures) without a graphics library, so that a program
// on Qt Core alone makes the menu's icons: bitmap pictures are written as PNG files
// (Png_File_Bytes), PNG pictures kept as the icon holds them. Among pictures of one size, a
// PNG picture (the full-colour one of a later icon) wins over bitmaps. A file larger than any
// icon (16 MiB) is not read.
class IcoIconConverter : public IconConverter {
public:
    QMap<int, QByteArray> pngImages(const QString& iconFile) const override;
};
