/*
 * Assembles the bytes of an icon file from pixel arrays or ready PNG data. Icon_File_Bytes has
 * pictureBytes encode each picture and then writes its directory entry, which needs the encoded
 * length. Directory and picture data grow side by side and are joined at the end.
 */
#include "support/icon_file.h"

#include <QtEndian>

#include <cstring>

namespace {

void appendLe16(QByteArray& out, quint16 value) {
    const quint16 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void appendLe32(QByteArray& out, quint32 value) {
    const quint32 le = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

int paddedRowBytes(int bits) {
    // Rounds a row up to whole 32-bit words: 48 pixels at 1 bit give 79 / 32 = 2 words, so 8
    // bytes.
    return (bits + 31) / 32 * 4;
}

bool isTransparent(quint32 pixel) {
    return (pixel >> 24) == 0;
}

// BITMAPINFOHEADER, palette, colour rows and AND mask rows, both bottom-up.
QByteArray pictureBytes(const IconPicture& picture) {
    const int size = picture.size;
    if (!picture.png.isEmpty())
        return picture.png;
    QVector<quint32> palette;
    if (picture.bitCount <= 8) {
        palette.resize(1 << picture.bitCount);
        int used = 0;
        for (quint32 pixel : picture.pixels) {
            const quint32 rgb = pixel & 0xffffff;
            // Colours get their index in order of first appearance. Only the used part is
            // searched, or black would match the zeros that fill the rest. The picture must not
            // have more opaque colours than the palette has entries.
            if (!isTransparent(pixel) && !palette.mid(0, used).contains(rgb))
                palette[used++] = rgb;
        }
    }
    const int colourRow = paddedRowBytes(size * picture.bitCount);
    const int maskRow = paddedRowBytes(size);

    QByteArray out;
    appendLe32(out, 40);
    appendLe32(out, size);
    // The height covers the colour rows and the mask rows together, so a 32-pixel picture states
    // 64.
    appendLe32(out, size * 2);
    appendLe16(out, 1);
    appendLe16(out, picture.bitCount);
    appendLe32(out, 0);
    appendLe32(out, (colourRow + maskRow) * size);
    appendLe32(out, 0);
    appendLe32(out, 0);
    appendLe32(out, 0);
    appendLe32(out, 0);
    for (quint32 rgb : palette)
        appendLe32(out, rgb);

    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(colourRow, '\0');
        for (int x = 0; x < size; ++x) {
            const quint32 pixel = picture.pixels[y * size + x];
            if (picture.bitCount == 32) {
                const quint32 le = qToLittleEndian(pixel);
                memcpy(row.data() + x * 4, &le, 4);
                continue;
            }
            if (picture.bitCount == 24) {
                // Where the mask bit is set the colour is XORed with the background, so a
                // transparent pixel must be black. The copy takes the low three bytes, blue, green
                // and red, and drops alpha.
                const quint32 le = qToLittleEndian(isTransparent(pixel) ? 0 : pixel);
                memcpy(row.data() + x * 3, &le, 3);
                continue;
            }
            const int index = isTransparent(pixel) ? 0 : palette.indexOf(pixel & 0xffffff);
            if (picture.bitCount == 8)
                row[x] = char(index);
            else if (picture.bitCount == 4)
                row[x / 2] = char(row[x / 2] | (x % 2 ? index : index << 4));
            else
                row[x / 8] = char(row[x / 8] | index << (7 - x % 8));
        }
        out += row;
    }
    for (int y = size - 1; y >= 0; --y) {
        QByteArray row(maskRow, '\0');
        for (int x = 0; x < size; ++x) {
            // A 32-bit picture keeps an all-zero mask, as its alpha values already carry the
            // transparency.
            if (picture.bitCount < 32 && isTransparent(picture.pixels[y * size + x]))
                row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
        }
        out += row;
    }
    return out;
}

} // namespace

QByteArray Icon_File_Bytes(const QList<IconPicture>& pictures) {
    QByteArray header;
    appendLe16(header, 0);
    appendLe16(header, 1);
    appendLe16(header, quint16(pictures.size()));
    QByteArray images;
    // Picture data starts behind the 6-byte header and 16 bytes per entry, at 38 for two pictures.
    // Each offset adds the images gathered so far, so it is written before the picture is
    // appended.
    const int firstOffset = 6 + 16 * int(pictures.size());
    for (const IconPicture& picture : pictures) {
        const QByteArray bytes = pictureBytes(picture);
        // Width and height have one byte each, in which 0 stands for 256.
        header.append(char(picture.size >= 256 ? 0 : picture.size));
        header.append(char(picture.size >= 256 ? 0 : picture.size));
        header.append(char(picture.bitCount == 4 ? 16 : picture.bitCount == 1 ? 2 : 0));
        header.append('\0');
        appendLe16(header, 1);
        appendLe16(header, quint16(picture.bitCount));
        appendLe32(header, quint32(bytes.size()));
        appendLe32(header, quint32(firstOffset + images.size()));
        images += bytes;
    }
    return header + images;
}

IconPicture Plain_Icon_Picture(int size, int bitCount, quint32 colour) {
    IconPicture picture{size, bitCount, QVector<quint32>(size * size, colour | 0xff000000)};
    for (int x = 0; x < size; ++x)
        picture.pixels[x] = 0;
    return picture;
}
