#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <optional>

// A directory record of an ISO image's primary tree (the one Rock Ridge extends), for a test
// to damage an image in place.
struct IsoRecord {
    qint64 offset = 0;  // of the record in the image file
    quint32 extent = 0; // its first sector
    quint32 size = 0;   // in bytes
};

// The record of `name` (its primary name without ";1", "MUSICS", "001.MID") in the folder at
// `folder` (primary names separated by "/", "" for the root) of the ISO at path; nothing when
// not found.
std::optional<IsoRecord> findIsoRecord(const QString& path, const QByteArray& folder,
                                       const QByteArray& name);
// The root folder's record, as the primary volume descriptor holds it.
std::optional<IsoRecord> isoRoot(const QString& path);

// Writes extent and size into the record at `record.offset`, both byte orders, as the
// standard keeps them.
bool writeIsoRecord(const QString& path, qint64 offset, quint32 extent, quint32 size);
