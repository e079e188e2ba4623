#include "platform/linux/menu/ico_pictures.h"

#include <QByteArrayView>
#include <QtEndian>

#include <optional>

namespace {

constexpr int DirectoryBytes = 6;
constexpr int EntryBytes = 16;
constexpr int BitmapHeaderBytes = 40; // BITMAPINFOHEADER; later headers only add fields
constexpr int LargestSide = 256;      // what an icon directory entry can state
const QByteArrayView PngSignature("\x89PNG\r\n\x1a\n", 8);

// The little-endian numbers of a block whose length the caller has checked.
quint16 le16(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint16>(bytes.data() + at);
}
quint32 le32(QByteArrayView bytes, qsizetype at) {
    return qFromLittleEndian<quint32>(bytes.data() + at);
}

// Bytes of one row, padded to four bytes as bitmaps store them.
qint64 rowBytes(qint64 width, int bitsPerPixel) {
    return (width * bitsPerPixel + 31) / 32 * 4;
}

bool bitSet(const char* row, int x) {
    return (uchar(row[x / 8]) >> (7 - x % 8)) & 1;
}

std::optional<IcoPicture> pngPicture(QByteArrayView resource) {
    // The signature, then IHDR's length and type, then its width and height.
    if (resource.size() < 24 || resource.sliced(12, 4) != QByteArrayView("IHDR"))
        return std::nullopt;
    const quint32 width = qFromBigEndian<quint32>(resource.data() + 16);
    const quint32 height = qFromBigEndian<quint32>(resource.data() + 20);
    if (width == 0 || height == 0 || width > 0x10000 || height > 0x10000)
        return std::nullopt;
    return IcoPicture{int(width), int(height), {}, resource.toByteArray()};
}

// The colour of pixel x of a colour row, 0xffRRGGBB (0xAARRGGBB for 32 bits).
quint32 colourAt(const char* row, int x, int bits, const QList<quint32>& palette) {
    const auto* bytes = reinterpret_cast<const uchar*>(row);
    switch (bits) {
    case 1:
        return palette[bitSet(row, x)];
    case 4:
        return palette[(bytes[x / 2] >> (x % 2 ? 0 : 4)) & 0xf];
    case 8:
        return palette[bytes[x]];
    case 24:
        return 0xff000000 | bytes[x * 3 + 2] << 16 | bytes[x * 3 + 1] << 8 | bytes[x * 3];
    default: // 32
        return qFromLittleEndian<quint32>(bytes + x * 4);
    }
}

std::optional<IcoPicture> bitmapPicture(QByteArrayView resource) {
    if (resource.size() < BitmapHeaderBytes)
        return std::nullopt;
    const quint32 headerBytes = le32(resource, 0);
    const qint32 width = qint32(le32(resource, 4));
    const qint32 doubleHeight = qint32(le32(resource, 8)); // the colour rows and the mask's
    const int bits = le16(resource, 14);
    const quint32 compression = le32(resource, 16);
    const quint32 coloursUsed = le32(resource, 32);
    const bool paletted = bits <= 8;
    if (headerBytes < BitmapHeaderBytes || headerBytes > quint64(resource.size()) || width <= 0 ||
        width > LargestSide || doubleHeight <= 0 || doubleHeight % 2 ||
        doubleHeight / 2 > LargestSide || compression != 0 ||
        (bits != 1 && bits != 4 && bits != 8 && bits != 24 && bits != 32) ||
        (paletted && coloursUsed > (1u << bits)))
        return std::nullopt;
    const int height = doubleHeight / 2;

    // A palette shorter than the depth allows leaves the other indexes black.
    QList<quint32> palette(paletted ? 1 << bits : 0, 0xff000000);
    const qint64 paletteEntries = !paletted ? 0 : coloursUsed ? coloursUsed : 1 << bits;
    const qint64 colourRow = rowBytes(width, bits);
    const qint64 maskRow = rowBytes(width, 1);
    const qint64 colourStart = headerBytes + paletteEntries * 4;
    const qint64 maskStart = colourStart + colourRow * height;
    if (maskStart + maskRow * height > resource.size())
        return std::nullopt;
    for (qint64 i = 0; i < paletteEntries; ++i)
        palette[i] = 0xff000000 | (le32(resource, headerBytes + i * 4) & 0xffffff);

    // Rows are stored from the bottom.
    IcoPicture picture{width, height, QList<quint32>(qsizetype(width) * height), {}};
    bool anyAlpha = false;
    for (int y = 0; y < height; ++y) {
        const char* row = resource.data() + colourStart + colourRow * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            const quint32 colour = colourAt(row, x, bits, palette);
            anyAlpha = anyAlpha || colour >> 24;
            picture.pixels[qsizetype(y) * width + x] = colour;
        }
    }
    // A 32-bit picture that uses its alpha needs no mask; one whose alpha is all 0 is drawn as
    // Windows drew it before alpha: opaque where the mask is clear.
    if (bits == 32 && anyAlpha)
        return picture;
    for (int y = 0; y < height; ++y) {
        const char* mask = resource.data() + maskStart + maskRow * (height - 1 - y);
        for (int x = 0; x < width; ++x) {
            quint32& pixel = picture.pixels[qsizetype(y) * width + x];
            pixel = bitSet(mask, x) ? 0 : pixel | 0xff000000;
        }
    }
    return picture;
}

} // namespace

QList<IcoPicture> Read_Ico_Pictures(const QByteArray& file) {
    const QByteArrayView bytes(file);
    // Reserved 0, then 1 for an icon (2 for a cursor), then the number of entries.
    if (bytes.size() < DirectoryBytes || le16(bytes, 0) != 0 ||
        (le16(bytes, 2) != 1 && le16(bytes, 2) != 2))
        return {};
    const int count = le16(bytes, 4);
    QList<IcoPicture> pictures;
    for (int i = 0; i < count; ++i) {
        const qsizetype entry = DirectoryBytes + qsizetype(i) * EntryBytes;
        if (entry + EntryBytes > bytes.size())
            break;
        const quint32 size = le32(bytes, entry + 8);
        const quint32 offset = le32(bytes, entry + 12);
        if (offset > quint64(bytes.size()) || size > quint64(bytes.size()) - offset)
            continue;
        const QByteArrayView resource = bytes.sliced(offset, size);
        const std::optional<IcoPicture> picture =
            resource.startsWith(PngSignature) ? pngPicture(resource) : bitmapPicture(resource);
        if (picture)
            pictures << *picture;
    }
    return pictures;
}
