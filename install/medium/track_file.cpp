#include "install/medium/track_file.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Raw frames are read this many at a time (some 300 KB): large reads, and a buffer of a size
// that stays the same whatever a caller asks for.
constexpr qint64 FramesPerRead = 128;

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
    while (size > 0) {
        const ssize_t n = ::pread(m_fd.get(), buffer, size_t(size), off_t(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        buffer += n;
        offset += n;
        size -= n;
    }
    return true;
}

bool TrackFile::read(char* buffer, quint32 sector, quint32 count) const {
    if (!holds(sector, qint64(count) * TrackSectorSize))
        return false;
    const qint64 first = m_layout.start + qint64(sector) * m_layout.frameSize;
    if (m_layout.frameSize == TrackSectorSize)
        return readBytes(buffer, first, qint64(count) * TrackSectorSize);
    // One buffer per thread for as long as it runs: allocated per call, a buffer this large is
    // mapped and unmapped by malloc every time, and its pages faulted in again. Per thread,
    // since the disc served while the game plays may be read from several.
    thread_local const auto frames = std::make_unique<char[]>(size_t(FramesPerRead * RawFrameSize));
    for (qint64 done = 0; done < count;) {
        const qint64 now = std::min<qint64>(count - done, FramesPerRead);
        if (!readBytes(frames.get(), first + done * m_layout.frameSize, now * m_layout.frameSize))
            return false;
        for (qint64 i = 0; i < now; ++i)
            std::memcpy(buffer + (done + i) * TrackSectorSize,
                        frames.get() + i * m_layout.frameSize + m_layout.dataOffset,
                        size_t(TrackSectorSize));
        done += now;
    }
    return true;
}

void TrackFile::willRead(quint32 sector, qint64 size) const {
    const qint64 frames = (size + TrackSectorSize - 1) / TrackSectorSize;
    (void)::posix_fadvise(m_fd.get(), off_t(m_layout.start + qint64(sector) * m_layout.frameSize),
                          off_t(frames * m_layout.frameSize), POSIX_FADV_WILLNEED);
}
