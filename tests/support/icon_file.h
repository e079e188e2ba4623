#pragma once

#include <QByteArray>
#include <QList>
#include <QVector>

// One picture of a Windows icon file: size × size pixels, rows from the top, each 0xAARRGGBB.
// A 1-, 4-, 8- or 24-bit picture holds at most 2, 16, 256 or any number of opaque colours; its
// pixels with alpha 0 become transparent through the AND mask, as in the icons of Windows 95. A
// 32-bit picture keeps every alpha value. A picture with png bytes is stored as they are.
struct IconPicture {
    int size = 0;
    int bitCount = 32; // 1, 4, 8, 24 or 32
    QVector<quint32> pixels;
    QByteArray png; // not empty: the picture is this PNG file, pixels unused
};

// The bytes of an .ico file holding these pictures in this order.
QByteArray Icon_File_Bytes(const QList<IconPicture>& pictures);

// A picture of one opaque colour with a transparent first row, so that a reader that drops the
// mask or mixes up the rows shows it.
IconPicture Plain_Icon_Picture(int size, int bitCount, quint32 colour);
