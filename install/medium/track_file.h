#pragma once

#include "platform/posix_io.h"
#include "platform/read_ahead.h"

#include <QString>
#include <QtGlobal>
#include <memory>
#include <optional>

// Where the 2,048-byte sectors of a disc's data track lie in the file that holds them: one
// contiguous run for an ISO or a MODE1/2048 track; for a raw rip the same run with the sync,
// header and error correction of each sector around its 2,048 bytes.
struct TrackLayout {
    qint64 start = 0;        // the byte offset of sector 0 in the file
    qint64 frameSize = 2048; // the bytes one sector takes in the file: 2,048, or 2,352 raw
    qint64 dataOffset = 0;   // where its 2,048 bytes begin: 16 (MODE1/2352), 24 (MODE2/2352)
};

inline constexpr qint64 RawFrameSize = 2352;

// The sectors of a data track, read straight from its file: a run of sectors in one large
// pread(2), or, for raw sectors, in large vectored reads that put each sector's data in place.
// Reads of several threads at once are safe.
class TrackFile {
public:
    // Opens path for reading (refusing anything but a regular file) and takes its size now;
    // nothing when that fails.
    static std::unique_ptr<TrackFile> open(const QString& path, const TrackLayout& layout);

    // The layout of a raw data track starting at the file's first byte, when the file's size
    // is a whole number of 2,352-byte frames and sectors 0 and 16 (the volume descriptor) begin
    // with the sync pattern and a MODE1, or MODE2 form 1, header; else nothing.
    std::optional<TrackLayout> rawLayout() const;
    void setLayout(const TrackLayout& layout) { m_layout = layout; }

    // The whole sectors the file holds from the track's start on, when it was opened.
    quint32 sectors() const;
    // True when `size` bytes from `sector` on lie within those sectors.
    bool holds(quint32 sector, qint64 size) const;
    // Reads count sectors from sector on into buffer (count × 2,048 bytes). False when any of
    // them lies past the file's end (an image cut short) or cannot be read.
    bool read(char* buffer, quint32 sector, quint32 count) const;
    // Tells that reading goes on from `sector`: a thread keeps reading a window of the file ahead
    // of it (platform/read_ahead.h), across the ends of the files the image holds, since they
    // lie one after the other and are installed mostly in that order. Only a help.
    void readingAt(quint32 sector) const;

private:
    TrackFile(Descriptor fd, qint64 bytes) : m_fd(std::move(fd)), m_bytes(bytes) {}
    bool readBytes(char* buffer, qint64 offset, qint64 size) const;
    // Fills the parts in order from offset on; false when the file ends first or a read fails.
    bool readVector(struct iovec* parts, int count, qint64 offset) const;

    Descriptor m_fd;
    qint64 m_bytes; // the file's size when opened
    TrackLayout m_layout;
    std::unique_ptr<ReadAhead> m_ahead;
};

inline constexpr qint64 TrackSectorSize = 2048;
