/*
 * Shows a disc image as a tree of entries and answers reads from its sectors. Listing a folder
 * numbers its entries and remembers them, and a later list or read uses that number to find the
 * image's own entry, so a folder must be listed before what it holds can be used. The remembered
 * entries grow in const calls with no lock, so calls must come from one thread at a time.
 */
#include "system/play_disc.h"

#include "install/medium/disc_image.h"

#include <QFileInfo>
#include <cstring>
#include <limits>

namespace {
// The label file's id: no index into the entries gets this far.
constexpr quint64 LabelId = std::numeric_limits<quint64>::max();
} // namespace

struct DiscImageTree::Image {
    QString path;
    std::unique_ptr<DiscImage> disc;
    QByteArray label; // the label file's bytes
    // Every entry handed out, so that an id leads back to the image's own entry: id 0 is the
    // root, id n the entry at n - 1.
    mutable std::vector<DiscImage::Entry> entries;
};

DiscImageTree::DiscImageTree(std::unique_ptr<Image> image) : m_image(std::move(image)) {}

// Defined here because Image is complete only in this file, and unique_ptr needs the complete type
// to delete it.
DiscImageTree::~DiscImageTree() = default;

std::unique_ptr<DiscImageTree> DiscImageTree::open(const QString& path) {
    auto image = std::make_unique<Image>();
    image->disc = DiscImage::open(path);
    if (!image->disc)
        return nullptr;
    image->path = QFileInfo(path).absoluteFilePath();
    image->label = image->disc->volume().label.toLatin1() + '\n';
    return std::unique_ptr<DiscImageTree>(new DiscImageTree(std::move(image)));
}

InstallLog::Image DiscImageTree::identity() const {
    const DiscImage::Volume volume = m_image->disc->volume();
    return {m_image->path, volume.label, volume.created, volume.bytes};
}

ServedTree::Entry DiscImageTree::root() const {
    return {QString(), true, 0, 0};
}

std::optional<QList<ServedTree::Entry>> DiscImageTree::list(const Entry& folder) const {
    if (!folder.isFolder || folder.id == LabelId || folder.id > m_image->entries.size())
        return std::nullopt;
    const DiscImage::Entry discFolder = folder.id == 0
                                            ? DiscImage::Entry{QString(), "/", true, 0, 0}
                                            : m_image->entries[folder.id - 1];
    QList<Entry> listed;
    bool labelOnDisc = false;
    for (const DiscImage::Entry& entry : m_image->disc->list(discFolder)) {
        m_image->entries.push_back(entry);
        // The id is the count after the push: the third entry remembered gets id 3 and is found at
        // index 2.
        listed << Entry{entry.name, entry.isFolder, entry.size, m_image->entries.size()};
        labelOnDisc = labelOnDisc || entry.name == WineLabelFile;
    }
    if (folder.id == 0 && !labelOnDisc)
        listed << Entry{WineLabelFile, false, m_image->label.size(), LabelId};
    return listed;
}

bool DiscImageTree::read(const Entry& file, qint64 offset, qint64 size, char* buffer) const {
    if (offset < 0 || size < 0 || offset + size > file.size)
        return false;
    if (file.id == LabelId) {
        std::memcpy(buffer, m_image->label.constData() + offset, size_t(size));
        return true;
    }
    // A zero size must end here, since the last sector below is worked out from the last byte
    // wanted.
    if (file.id == 0 || file.id > m_image->entries.size() || size == 0)
        return size == 0;
    const DiscImage::Entry& entry = m_image->entries[file.id - 1];
    // Whole sectors are read and the wanted part is cut out. With sectors of 2048 bytes, offset
    // 2000 and size 100 span sectors 0 and 1 of the file, and the copy starts at byte 2000 of the
    // buffer.
    const qint64 first = offset / DiscSectorSize;
    const qint64 last = (offset + size - 1) / DiscSectorSize;
    QByteArray sectors(int((last - first + 1) * DiscSectorSize), Qt::Uninitialized);
    if (!m_image->disc->read(sectors.data(), quint32(entry.sector + first),
                             quint32(last - first + 1)))
        return false;
    std::memcpy(buffer, sectors.constData() + (offset - first * DiscSectorSize), size_t(size));
    return true;
}

bool Same_Disc(const InstallLog::Image& logged, const InstallLog::Image& found) {
    // The path is not compared, so an image moved or renamed since the install still matches.
    return logged.label == found.label && logged.created == found.created &&
           logged.bytes == found.bytes;
}
