/*
 * Builds a PNG file in memory: the pixels become rows, zlib packs the rows, and the result is
 * wrapped in chunks behind the PNG signature. The format requires IHDR first and IEND last.
 */
#include "platform/linux/menu/png_file.h"

#include <QtEndian>

#include <zlib.h>

namespace {

void appendBe32(QByteArray& out, quint32 value) {
    // PNG integers are big-endian: a width of 48 goes out as 00 00 00 30 on any host.
    const quint32 be = qToBigEndian(value);
    out.append(reinterpret_cast<const char*>(&be), 4);
}

// Length, type, data and the CRC of type and data.
void appendChunk(QByteArray& out, const char (&type)[5], const QByteArray& data) {
    appendBe32(out, quint32(data.size()));
    // Taken after the length is out, as the CRC leaves the length aside: for the 13 bytes of IHDR
    // it runs over 17.
    const qsizetype start = out.size();
    out.append(type, 4);
    out.append(data);
    // The pointer is taken only after the appends, which may move the buffer.
    const auto* checked = reinterpret_cast<const Bytef*>(out.constData() + start);
    appendBe32(out, quint32(crc32(crc32(0, nullptr, 0), checked, uInt(out.size() - start))));
}

// Each row behind its filter byte; filter 0 (none): an icon's few KiB gain little from better.
QByteArray scanlines(int width, int height, const QList<quint32>& pixels) {
    QByteArray rows;
    // A 2 × 2 picture takes 2 * (1 + 2 * 4) = 18 bytes.
    rows.reserve(qsizetype(height) * (1 + qsizetype(width) * 4));
    for (int y = 0; y < height; ++y) {
        rows.append('\0');
        for (int x = 0; x < width; ++x) {
            const quint32 pixel = pixels[qsizetype(y) * width + x];
            // Reorders 0xAARRGGBB into red, green, blue, alpha: 0x80FF2010 becomes FF 20 10 80.
            const char rgba[4] = {char(pixel >> 16), char(pixel >> 8), char(pixel),
                                  char(pixel >> 24)};
            rows.append(rgba, 4);
        }
    }
    return rows;
}

} // namespace

QByteArray Png_File_Bytes(int width, int height, const QList<quint32>& pixels) {
    // Multiplied as qsizetype, so that large sides do not overflow int. Past this check scanlines
    // finds a pixel for each index.
    if (width <= 0 || height <= 0 || pixels.size() != qsizetype(width) * height)
        return {};
    const QByteArray rows = scanlines(width, height, pixels);
    // Goes into compress2 as the room in the buffer and comes back as the length used, hence the
    // truncate.
    uLongf packedSize = compressBound(uLong(rows.size()));
    QByteArray packed(qsizetype(packedSize), Qt::Uninitialized);
    if (compress2(reinterpret_cast<Bytef*>(packed.data()), &packedSize,
                  reinterpret_cast<const Bytef*>(rows.constData()), uLong(rows.size()),
                  Z_BEST_COMPRESSION) != Z_OK)
        return {};
    packed.truncate(qsizetype(packedSize));

    QByteArray header;
    appendBe32(header, quint32(width));
    appendBe32(header, quint32(height));
    // The length must be given: read as a plain C string, the text would end at its first zero
    // byte.
    header.append("\x08\x06\x00\x00\x00", 5); // 8 bits, RGBA, deflate, filter set 0, no interlace

    QByteArray png("\x89PNG\r\n\x1a\n", 8);
    appendChunk(png, "IHDR", header);
    appendChunk(png, "IDAT", packed);
    appendChunk(png, "IEND", {});
    return png;
}
