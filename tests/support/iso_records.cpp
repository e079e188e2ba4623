/*
 * Walks the directories of an ISO 9660 image down from its root record, and overwrites a record's
 * extent and size in place. A lookup returns the record's byte offset in the image file, which is
 * what writeIsoRecord takes. Nothing is kept between calls, so the next lookup follows a changed
 * record.
 */
#include "support/iso_records.h"

#include <QFile>
#include <QtEndian>

namespace {

constexpr qint64 Sector = 2048;

// Both numbers are stored little-endian, then big-endian; only the first copy is read.
IsoRecord recordAt(const QByteArray& bytes, qint64 at, qint64 offset) {
    return {offset, qFromLittleEndian<quint32>(bytes.constData() + at + 2),
            qFromLittleEndian<quint32>(bytes.constData() + at + 10)};
}

std::optional<IsoRecord> findIn(QFile& image, const IsoRecord& folder, const QByteArray& name) {
    if (!image.seek(qint64(folder.extent) * Sector))
        return std::nullopt;
    const QByteArray bytes = image.read(folder.size);
    // The name's length is at byte 32 and its text starts at 33, so both must lie within the bytes
    // read.
    for (qint64 at = 0; at + 33 < bytes.size();) {
        const int length = quint8(bytes[at]);
        if (length == 0) { // the rest of the sector is padding
            // Records do not cross sectors: from 2000 the search goes on at 2048.
            at = (at / Sector + 1) * Sector;
            continue;
        }
        const QByteArray recorded = bytes.mid(at + 33, quint8(bytes[at + 32]));
        if (recorded.split(';').first() == name)
            return recordAt(bytes, at, qint64(folder.extent) * Sector + at);
        at += length;
    }
    return std::nullopt;
}

} // namespace

std::optional<IsoRecord> isoRoot(const QString& path) {
    QFile image(path);
    if (!image.open(QIODevice::ReadOnly) || !image.seek(16 * Sector))
        return std::nullopt;
    const QByteArray descriptor = image.read(Sector);
    if (descriptor.size() != Sector)
        return std::nullopt;
    // In the file the root's record is at 16 * 2048 + 156 = 32924.
    return recordAt(descriptor, 156, 16 * Sector + 156);
}

std::optional<IsoRecord> findIsoRecord(const QString& path, const QByteArray& folder,
                                       const QByteArray& name) {
    std::optional<IsoRecord> at = isoRoot(path);
    QFile image(path);
    if (!at || !image.open(QIODevice::ReadOnly))
        return std::nullopt;
    // An empty folder splits into one empty part, which is skipped, so the search stays in the
    // root.
    for (const QByteArray& part : folder.split('/')) {
        if (!part.isEmpty() && !(at = findIn(image, *at, part)))
            return std::nullopt;
    }
    return findIn(image, *at, name);
}

bool writeIsoRecord(const QString& path, qint64 offset, quint32 extent, quint32 size) {
    QFile image(path);
    char fields[16];
    qToLittleEndian(extent, fields);
    qToBigEndian(extent, fields + 4);
    qToLittleEndian(size, fields + 8);
    qToBigEndian(size, fields + 12);
    return image.open(QIODevice::ReadWrite) && image.seek(offset + 2) &&
           image.write(fields, sizeof fields) == sizeof fields && image.flush();
}
