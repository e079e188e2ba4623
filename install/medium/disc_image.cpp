#include "install/medium/disc_image.h"

#include "platform/posix_io.h"

#include <QFile>
#include <cdio/cdio.h>
#include <cdio/iso9660.h>
#include <cdio/logging.h>
#include <cdio/memory.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

struct DiscImage::Handles {
    iso9660_t* iso = nullptr; // an ISO image
    CdIo_t* cue = nullptr;    // a CUE sheet and its BIN
    // The file holding the sectors (the ISO, or the BIN), opened once more only to ask the
    // system to read a file's sectors ahead: libcdio reads through stdio, a seek and a read
    // per call, so a cold image would otherwise be read in small steps. The page cache it
    // fills is the file's, whichever descriptor asks.
    Descriptor data{-1};
    qint64 frameSize = DiscSectorSize; // bytes per sector in that file
};

namespace {

// What libcdio would print about an image it cannot read is told by the installer's own box.
void quietLog(cdio_log_level_t, const char*) {}

// A primary name without its version (";1") and the "." that ends a name with no extension.
QString shownName(const char* filename) {
    QString name = QString::fromUtf8(filename);
    if (const qsizetype version = name.lastIndexOf(';'); version > 0)
        name.truncate(version);
    if (name.endsWith('.') && name.size() > 1)
        name.chop(1);
    return name;
}

CdioISO9660FileList_t* readFolder(const DiscImage::Handles& handles, const QByteArray& discPath) {
    return handles.iso ? iso9660_ifs_readdir(handles.iso, discPath.constData())
                       : iso9660_fs_readdir(handles.cue, discPath.constData());
}

// The BIN behind a CUE sheet and its bytes per sector: 2,352 for a raw rip, 2,048 for a
// MODE1/2048 track, told apart by the file's size.
void openRawData(DiscImage::Handles& handles) {
    const char* bin = cdio_get_arg(handles.cue, "source");
    const lsn_t sectors = cdio_get_disc_last_lsn(handles.cue);
    if (!bin || sectors <= 0)
        return;
    handles.data = Descriptor(Open_Retrying(QByteArray(bin), O_RDONLY | O_CLOEXEC));
    struct stat info {};
    if (handles.data.isOpen() && ::fstat(handles.data.get(), &info) == 0 &&
        info.st_size >= qint64(sectors) * 2352)
        handles.frameSize = 2352;
}

} // namespace

DiscImage::DiscImage(std::unique_ptr<Handles> handles) : m_handles(std::move(handles)) {}

DiscImage::~DiscImage() {
    if (m_handles->iso)
        (void)iso9660_close(m_handles->iso);
    if (m_handles->cue)
        cdio_destroy(m_handles->cue);
}

std::unique_ptr<DiscImage> DiscImage::open(const QString& path) {
    cdio_log_set_handler(quietLog);
    auto handles = std::make_unique<Handles>();
    const QByteArray encoded = QFile::encodeName(path);
    if (path.endsWith(".cue", Qt::CaseInsensitive)) {
        handles->cue = cdio_open_cue(encoded.constData());
        if (!handles->cue || !iso9660_fs_read_superblock(handles->cue, ISO_EXTENSION_ALL)) {
            if (handles->cue)
                cdio_destroy(handles->cue);
            return nullptr;
        }
    } else {
        handles->iso = iso9660_open_ext(encoded.constData(), ISO_EXTENSION_ALL);
        if (!handles->iso)
            return nullptr;
        handles->data = Descriptor(Open_Retrying(encoded, O_RDONLY | O_CLOEXEC));
    }
    if (handles->cue)
        openRawData(*handles);
    auto image = std::unique_ptr<DiscImage>(new DiscImage(std::move(handles)));
    // An image whose root cannot be listed holds nothing a run could use.
    if (image->list(Entry{{}, "/", true, 0, 0}).isEmpty())
        return nullptr;
    return image;
}

QList<DiscImage::Entry> DiscImage::list(const Entry& folder) const {
    QList<Entry> entries;
    if (!folder.isFolder)
        return entries;
    CdioISO9660FileList_t* found = readFolder(*m_handles, folder.discPath);
    if (!found)
        return entries;
    CdioListNode_t* node;
    _CDIO_LIST_FOREACH(node, found) {
        const auto* stat = static_cast<const iso9660_stat_t*>(_cdio_list_node_data(node));
        const QByteArray filename(stat->filename);
        if (filename == "." || filename == "..")
            continue;
        const QByteArray base =
            folder.discPath.endsWith('/') ? folder.discPath : folder.discPath + '/';
        entries.append({shownName(stat->filename), base + filename,
                        stat->type == iso9660_stat_t::_STAT_DIR, quint32(stat->lsn),
                        qint64(stat->size)});
    }
    iso9660_filelist_free(found);
    return entries;
}

std::optional<DiscImage::Entry> DiscImage::find(const QString& path) const {
    Entry at{{}, "/", true, 0, 0};
    for (const QString& part : path.split('/', Qt::SkipEmptyParts)) {
        const QList<Entry> entries = list(at);
        const auto exact = std::find_if(entries.begin(), entries.end(),
                                        [&](const Entry& e) { return e.name == part; });
        const auto anyCase = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) {
            return e.name.compare(part, Qt::CaseInsensitive) == 0;
        });
        if (anyCase == entries.end())
            return std::nullopt;
        at = exact != entries.end() ? *exact : *anyCase;
    }
    return at;
}

bool DiscImage::read(char* buffer, quint32 sector, quint32 count) const {
    if (m_handles->iso)
        return iso9660_iso_seek_read(m_handles->iso, buffer, lsn_t(sector), long(count)) ==
               long(count) * DiscSectorSize;
    return cdio_read_data_sectors(m_handles->cue, buffer, lsn_t(sector), ISO_BLOCKSIZE, count) ==
           DRIVER_OP_SUCCESS;
}

DiscImage::Volume DiscImage::volume() const {
    iso9660_pvd_t pvd{};
    const bool read = m_handles->iso ? iso9660_ifs_read_pvd(m_handles->iso, &pvd)
                                     : iso9660_fs_read_pvd(m_handles->cue, &pvd);
    if (!read)
        return {};
    Volume volume;
    if (char* label = iso9660_get_volume_id(&pvd)) {
        volume.label = QString::fromLatin1(label).trimmed();
        cdio_free(label);
    }
    volume.created = QByteArray(reinterpret_cast<const char*>(&pvd.creation_date),
                                int(sizeof pvd.creation_date - 1));
    volume.bytes = qint64(iso9660_get_pvd_space_size(&pvd)) * DiscSectorSize;
    return volume;
}

void DiscImage::willRead(quint32 sector, qint64 size) const {
    // Only a hint: the reads are the same without it.
    if (m_handles->data.isOpen())
        (void)::posix_fadvise(m_handles->data.get(), off_t(sector) * m_handles->frameSize,
                              off_t((size + DiscSectorSize - 1) / DiscSectorSize) *
                                  m_handles->frameSize,
                              POSIX_FADV_WILLNEED);
}
