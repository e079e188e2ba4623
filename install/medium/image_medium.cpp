#include "install/medium/image_medium.h"

#include "install/medium/image_folder_copy.h"
#include "install/medium/medium_root.h"

#include <QFile>
#include <cerrno>
#include <cstring>
#include <sys/stat.h>

ImageMedium::ImageMedium(const QString& imagePath)
    : m_path(imagePath.endsWith('/') ? imagePath.chopped(1) : imagePath) {
    struct stat info {};
    if (::stat(QFile::encodeName(m_path).constData(), &info) != 0 || !S_ISREG(info.st_mode))
        return;
    m_device = info.st_dev;
    m_inode = info.st_ino;
    m_image = DiscImage::open(m_path);
}

std::optional<DiscImage::Entry> ImageMedium::find(const QString& path) const {
    return m_image ? m_image->find(path) : std::nullopt;
}

std::unique_ptr<MediumFile> ImageMedium::open(const QString& dir, const QString& name) const {
    // Only folders of this image: anything else would be a path outside the medium. An image
    // still open here may have been deleted or replaced: its files are refused then, as a
    // folder's are once the disc is out, so that the run stops at once.
    if ((dir != m_path && !dir.startsWith(m_path + '/')) || isGone())
        return nullptr;
    const std::optional<DiscImage::Entry> entry = find(dir.mid(m_path.size()) + '/' + name);
    // What a folder medium refuses is refused here too: a folder, a link, a FIFO, a device.
    if (!entry || entry->isFolder || entry->isSpecial)
        return nullptr;
    return std::make_unique<ImageFile>(*m_image, *entry);
}

bool ImageMedium::isGone() const {
    if (!m_image)
        return true;
    struct stat info {};
    if (::stat(QFile::encodeName(m_path).constData(), &info) != 0)
        return Means_Medium_Gone(errno);
    return info.st_dev != m_device || info.st_ino != m_inode;
}

namespace {
// One read of the image takes up to this much of a file: a large read, from a buffer that
// stays small.
constexpr qint64 BlockSize = 1024 * 1024;
} // namespace

bool ImageFile::fill() {
    const qint64 start = m_position - m_position % DiscSectorSize;
    const qint64 end = std::min(start + BlockSize, m_entry.size);
    const qint64 count = (end - start + DiscSectorSize - 1) / DiscSectorSize;
    m_block.resize(count * DiscSectorSize);
    if (!m_image.read(m_block.data(), m_entry.sector + quint32(start / DiscSectorSize),
                      quint32(count))) {
        m_block.clear();
        return false;
    }
    m_blockStart = start;
    return true;
}

qint64 ImageFile::read(char* buffer, qint64 maximum) {
    if (m_entry.isSpecial || !m_image.holds(m_entry))
        return -1;
    const qint64 wanted = std::min(maximum, m_entry.size - m_position);
    if (wanted <= 0)
        return 0;
    m_image.readingAt(m_entry.sector + quint32(m_position / DiscSectorSize));
    const qint64 at = m_position;
    qint64 given = 0;
    while (given < wanted) {
        // Whole sectors from a sector's start go straight into the caller's buffer: the copy
        // then moves each byte once, as from a folder. Only a file's last part sector, or a read
        // that starts inside a sector, goes through the block.
        const qint64 direct = (wanted - given) - (wanted - given) % DiscSectorSize;
        if (m_position % DiscSectorSize == 0 && direct > 0) {
            if (!m_image.read(buffer + given, m_entry.sector + quint32(m_position / DiscSectorSize),
                              quint32(direct / DiscSectorSize))) {
                m_position = at; // a retry reads the same bytes again
                return -1;
            }
            given += direct;
            m_position += direct;
            continue;
        }
        const qint64 inBlock = m_position - m_blockStart;
        if (m_block.isEmpty() || inBlock < 0 || inBlock >= m_block.size()) {
            if (!fill()) {
                m_position = at; // a retry reads the same bytes again
                return -1;
            }
            continue;
        }
        const qint64 now = std::min(wanted - given, qint64(m_block.size()) - inBlock);
        std::memcpy(buffer + given, m_block.constData() + inBlock, size_t(now));
        given += now;
        m_position += now;
    }
    return wanted;
}

QString ImageMedium::folder(const QString& name) const {
    return m_path + '/' + name;
}

std::optional<QString> ImageMedium::runnableFolder(const QString& name, QString* error) const {
    const QString copy = Image_Folder_Copy_Path(name);
    if (!Copy_Image_Folder(m_path, name, copy, error))
        return std::nullopt;
    return copy;
}
