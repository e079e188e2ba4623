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
    if (!entry || entry->isFolder)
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

qint64 ImageFile::read(char* buffer, qint64 maximum) {
    const qint64 wanted = std::min(maximum, m_entry.size - m_position);
    if (wanted <= 0)
        return 0;
    // As the system reads ahead of a file read in order: the next window is asked for while
    // the one before it is read, so reading the image and writing the copy overlap.
    constexpr qint64 Window = 2 * 1024 * 1024;
    if (m_position + Window / 2 >= m_hinted && m_hinted < m_entry.size) {
        const qint64 from = m_hinted - m_hinted % DiscSectorSize;
        m_hinted = std::min(m_entry.size, m_position + Window);
        m_image.willRead(m_entry.sector + quint32(from / DiscSectorSize), m_hinted - from);
    }
    const qint64 offset = m_position % DiscSectorSize;
    const qint64 count = (offset + wanted + DiscSectorSize - 1) / DiscSectorSize;
    if (m_sectors.size() < count * DiscSectorSize)
        m_sectors.resize(count * DiscSectorSize);
    if (!m_image.read(m_sectors.data(), m_entry.sector + quint32(m_position / DiscSectorSize),
                      quint32(count)))
        return -1;
    std::memcpy(buffer, m_sectors.constData() + offset, size_t(wanted));
    m_position += wanted;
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
