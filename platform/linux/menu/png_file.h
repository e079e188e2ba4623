#pragma once

#include <QByteArray>
#include <QList>

// The bytes of a PNG file of a picture width × height, pixels given row by row from the top,
// each 0xAARRGGBB with straight (not premultiplied) alpha. Stored as 8-bit RGBA, not
// interlaced, compressed with zlib. Empty when the sizes do not fit the pixels or zlib fails.
QByteArray Png_File_Bytes(int width, int height, const QList<quint32>& pixels);
