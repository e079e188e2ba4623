#include "install/medium/track_file.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

namespace {

// Raw frames are read this many at a time (some 1.2 MB): two parts each, within the parts one
// vectored read may take (IOV_MAX, 1,024 on Linux).
constexpr quint32 FramesPerRead = 512;

// How far ahead of the reads the file is read: some 16 ms of this disk's reading, enough to keep
// it busy while the copy catches up. Wider windows measured no faster, and a typical install,
// which skips the videos, would have them read for nothing.
constexpr qint64 ReadAheadWindow = 32 * 1024 * 1024;

constexpr char Sync[12] = {0, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 0};

} // namespace

std::unique_ptr<TrackFile> TrackFile::open(const QString& path, const TrackLayout& layout) {
    // O_NONBLOCK: a FIFO named as the image would otherwise wait for a writer for ever.
    Descriptor fd(Open_Retrying(QFile::encodeName(path), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    struct stat info {};
    if (!fd.isOpen() || ::fstat(fd.get(), &info) != 0 || !S_ISREG(info.st_mode) ||
        ::fcntl(fd.get(), F_SETFL, 0) != 0)
        return nullptr;
    // Files lie one after another in an image, so an install reads it mostly in order: only a
    // hint for a larger read-ahead.
    (void)::posix_fadvise(fd.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    auto file = std::unique_ptr<TrackFile>(new TrackFile(std::move(fd), qint64(info.st_size)));
    file->m_layout = layout;
    file->m_ahead = std::make_unique<ReadAhead>(file->m_fd.get(), file->m_bytes, ReadAheadWindow);
    return file;
}

std::optional<TrackLayout> TrackFile::rawLayout() const {
    constexpr qint64 VolumeSector = 16;
    if (m_bytes % RawFrameSize != 0 || m_bytes < (VolumeSector + 1) * RawFrameSize)
        return std::nullopt;
    std::optional<TrackLayout> layout;
    for (const qint64 sector : {qint64(0), VolumeSector}) {
        char header[24];
        if (!readBytes(header, sector * RawFrameSize, sizeof header) ||
            std::memcmp(header, Sync, sizeof Sync) != 0)
            return std::nullopt;
        // A MODE2 sector is read as form 1: its sub-header's form bit (0x20) must be clear.
        const char mode = header[15];
        if (mode != 1 && (mode != 2 || (header[18] & 0x20) != 0))
            return std::nullopt;
        const qint64 dataOffset = mode == 1 ? 16 : 24;
        if (layout && layout->dataOffset != dataOffset)
            return std::nullopt;
        layout = TrackLayout{0, RawFrameSize, dataOffset};
    }
    return layout;
}

quint32 TrackFile::sectors() const {
    const qint64 whole =
        m_bytes > m_layout.start ? (m_bytes - m_layout.start) / m_layout.frameSize : 0;
    return quint32(std::min<qint64>(whole, std::numeric_limits<quint32>::max()));
}

bool TrackFile::holds(quint32 sector, qint64 size) const {
    const qint64 count = (size + TrackSectorSize - 1) / TrackSectorSize;
    return size >= 0 && qint64(sector) + count <= qint64(sectors());
}

bool TrackFile::readBytes(char* buffer, qint64 offset, qint64 size) const {
    iovec whole{buffer, size_t(size)};
    return size == 0 || readVector(&whole, 1, offset);
}

bool TrackFile::readVector(iovec* parts, int count, qint64 offset) const {
    while (count > 0) {
        const ssize_t n = ::preadv(m_fd.get(), parts, count, off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        offset += n;
        // A short read: go on from the first part not filled whole.
        for (size_t left = size_t(n); left > 0;) {
            const size_t taken = std::min(left, parts->iov_len);
            parts->iov_base = static_cast<char*>(parts->iov_base) + taken;
            parts->iov_len -= taken;
            left -= taken;
            if (parts->iov_len == 0) {
                ++parts;
                --count;
            }
        }
    }
    return true;
}

bool TrackFile::read(char* buffer, quint32 sector, quint32 count) const {
    if (!holds(sector, qint64(count) * TrackSectorSize))
        return false;
    const qint64 first = m_layout.start + qint64(sector) * m_layout.frameSize;
    if (m_layout.frameSize == TrackSectorSize)
        return readBytes(buffer, first, qint64(count) * TrackSectorSize);
    // Raw frames: one vectored read puts each frame's 2,048 bytes straight into the buffer and
    // the header and error correction between them into one scratch area, so the data crosses
    // into user space once and is not copied again.
    char between[RawFrameSize - TrackSectorSize];
    const size_t gap = size_t(m_layout.frameSize - TrackSectorSize);
    for (quint32 done = 0; done < count;) {
        const quint32 now = std::min<quint32>(count - done, FramesPerRead);
        iovec parts[2 * FramesPerRead - 1];
        int used = 0;
        for (quint32 i = 0; i < now; ++i) {
            if (i > 0)
                parts[used++] = {between, gap};
            parts[used++] = {buffer + qint64(done + i) * TrackSectorSize, size_t(TrackSectorSize)};
        }
        if (!readVector(parts, used,
                        first + qint64(done) * m_layout.frameSize + m_layout.dataOffset))
            return false;
        done += now;
    }
    return true;
}

void TrackFile::readingAt(quint32 sector) const {
    m_ahead->readingAt(m_layout.start + qint64(sector) * m_layout.frameSize);
}
