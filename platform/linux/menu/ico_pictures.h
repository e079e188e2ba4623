#pragma once

#include <QByteArray>
#include <QList>

// One picture of a Windows icon file.
struct IcoPicture {
    int width = 0;
    int height = 0;
    // A bitmap picture: width × height pixels, rows from the top, each 0xAARRGGBB with straight
    // alpha; the mask's transparent pixels are 0. Empty for a picture stored as PNG.
    QList<quint32> pixels;
    // A picture stored as PNG (the large pictures of later icons): its bytes as the file holds
    // them. Empty for a bitmap picture.
    QByteArray png;
};

// The pictures of the icon (or cursor) file whose bytes these are, in the file's order. Bitmap
// pictures of 1, 4, 8, 24 or 32 bits per pixel, uncompressed, at most 256 pixels a side, are
// read with their AND mask; a 32-bit picture whose alpha is not all 0 keeps its alpha instead.
// A picture that reaches past its place in the file or past the file's end, is compressed, has
// another depth, or a PNG picture without its header, is left out. No pictures when the bytes
// are no icon file.
QList<IcoPicture> Read_Ico_Pictures(const QByteArray& bytes);
