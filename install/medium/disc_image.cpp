#include "install/medium/disc_image.h"

#include "install/medium/cue_sheet.h"
#include "install/medium/track_file.h"
#include "platform/posix_io.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QQueue>
#include <QSet>
#include <cdio/cdio.h>
#include <cdio/iso9660.h>
#include <cdio/logging.h>
#include <cdio/memory.h>
#include <limits>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

struct DiscImage::Handles {
    std::unique_ptr<TrackFile> track; // the sectors, read in large reads
    // libcdio never reads the image itself: it reads a sparse file in memory, the size of the
    // image as a plain ISO, that holds only the sectors copied into it from the track, each
    // once it was checked: the volume descriptors, then every folder before it is listed. So
    // whatever libcdio does with a damaged entry, it reads nothing beyond them, and a raw
    // track (which libcdio would read as if its sectors were 2,048 bytes apart) reads as an ISO.
    Descriptor view{-1};
    iso9660_t* iso = nullptr;                // libcdio's file system on the view
    QHash<QByteArray, QList<Entry>> folders; // every folder's entries, by discPath
};

namespace {

// A folder of a real disc takes a few KiB, the whole directory of a full CD well under a MiB.
// Larger ones come from a damaged size field; reading them would only cost time and memory.
constexpr qint64 LargestFolder = 1024 * 1024;
constexpr qint64 LargestDirectory = 4 * 1024 * 1024;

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

qint64 sectorBytes(qint64 size) {
    return (size + DiscSectorSize - 1) / DiscSectorSize * DiscSectorSize;
}

// Copies count sectors from sector on out of the track into the view, at their places.
bool copyToView(const DiscImage::Handles& handles, quint32 sector, quint32 count) {
    QByteArray sectors(qint64(count) * DiscSectorSize, Qt::Uninitialized);
    return handles.track->read(sectors.data(), sector, count) &&
           ::pwrite(handles.view.get(), sectors.constData(), size_t(sectors.size()),
                    off_t(sector) * DiscSectorSize) == sectors.size();
}

// The view, holding the volume descriptors from sector 16 up to their terminator.
bool makeView(DiscImage::Handles& handles) {
    constexpr quint32 FirstDescriptor = 16;
    constexpr quint32 MostDescriptors = 16;
    handles.view = Descriptor(::memfd_create("orvek-disc-directory", MFD_CLOEXEC));
    if (!handles.view.isOpen() ||
        ::ftruncate(handles.view.get(), off_t(handles.track->sectors()) * DiscSectorSize) != 0)
        return false;
    for (quint32 sector = FirstDescriptor; sector < FirstDescriptor + MostDescriptors; ++sector) {
        char type = 0;
        if (!copyToView(handles, sector, 1) ||
            ::pread(handles.view.get(), &type, 1, off_t(sector) * DiscSectorSize) != 1)
            return false;
        if (quint8(type) == ISO_VD_END)
            return true;
    }
    return true;
}

// (Re)opens libcdio on the view. It reads through a stdio buffer that goes on showing the view
// as it was when first read, so a folder copied in later is seen by a new open only.
bool openOnView(DiscImage::Handles& handles, iso_extension_mask_t extensions) {
    if (handles.iso)
        (void)iso9660_close(handles.iso);
    const QByteArray view = "/proc/self/fd/" + QByteArray::number(handles.view.get());
    handles.iso = iso9660_open_ext(view.constData(), extensions);
    return handles.iso != nullptr;
}

bool isRockRidge(const iso9660_stat_t& stat) {
    return stat.rr.b3_rock == yep;
}

// Lists every folder of the image once, from the root down, each only after its place and
// size were checked against the image. libcdio reaches a folder by its path, reading every
// folder above it again: those reads count towards the budget too.
class TreeReader {
public:
    TreeReader(DiscImage::Handles& handles, iso_extension_mask_t extensions, QString* error)
        : m_handles(handles), m_extensions(extensions), m_error(error),
          m_budget(qint64(handles.track->sectors()) * DiscSectorSize) {}

    bool readAll() {
        iso9660_stat_t* root = iso9660_ifs_stat(m_handles.iso, "/");
        if (!root)
            return fail(DiscImageMessages::noFileSystem());
        const DiscImage::Entry top{{}, "/", true, quint32(root->lsn), qint64(root->size)};
        const bool rootBelowZero = root->lsn < 0;
        iso9660_stat_free(root);
        if (rootBelowZero)
            return fail(DiscImageMessages::damagedFolder("/", DiscImageMessages::outsideImage()));
        QQueue<Pending> pending;
        pending.enqueue({top, 0});
        while (!pending.isEmpty()) {
            const Pending next = pending.dequeue();
            if (!listFolder(next, &pending))
                return false;
        }
        return true;
    }

    // True when some entry of the root carries Rock Ridge fields.
    bool rootHasRockRidge() const { return m_rockRidge; }

private:
    struct Pending {
        DiscImage::Entry folder;
        qint64 above; // the bytes of the folders above it, read again to reach it
    };

    bool fail(const QString& text) {
        *m_error = text;
        return false;
    }

    bool listFolder(const Pending& at, QQueue<Pending>* pending) {
        using namespace DiscImageMessages;
        const DiscImage::Entry& folder = at.folder;
        const qint64 bytes = sectorBytes(folder.size);
        if (folder.size <= 0 || !m_handles.track->holds(folder.sector, folder.size))
            return fail(damagedFolder(folder.discPath, outsideImage()));
        if (folder.size > LargestFolder || m_listed + bytes > LargestDirectory)
            return fail(damagedFolder(folder.discPath, tooLarge()));
        if (m_seen.contains(folder.sector))
            return fail(damagedFolder(folder.discPath, metTwice()));
        m_seen.insert(folder.sector);
        m_listed += bytes;
        m_read += at.above + bytes;
        if (m_read > m_budget)
            return fail(tooMuch());
        if (!copyToView(m_handles, folder.sector, quint32(bytes / DiscSectorSize)) ||
            !openOnView(m_handles, m_extensions))
            return fail(damagedFolder(folder.discPath, cannotList()));

        CdioISO9660FileList_t* found =
            iso9660_ifs_readdir(m_handles.iso, folder.discPath.constData());
        if (!found)
            return fail(damagedFolder(folder.discPath, cannotList()));
        QList<DiscImage::Entry> entries;
        QSet<QByteArray> names;
        CdioListNode_t* node;
        _CDIO_LIST_FOREACH(node, found) {
            const auto* stat = static_cast<const iso9660_stat_t*>(_cdio_list_node_data(node));
            const QByteArray filename(stat->filename);
            if (folder.discPath == "/" && isRockRidge(*stat))
                m_rockRidge = true;
            // libcdio finds a path's parts by name, the first of a name in a folder: a name it
            // cannot find, or finds as another entry, is left out.
            if (filename.isEmpty() || filename == "." || filename == ".." ||
                filename.contains('/') || names.contains(filename))
                continue;
            names.insert(filename);
            const mode_t mode = isRockRidge(*stat) ? mode_t(stat->rr.st_mode) : 0;
            const bool special = isRockRidge(*stat) && !S_ISREG(mode) && !S_ISDIR(mode);
            const QByteArray base =
                folder.discPath.endsWith('/') ? folder.discPath : folder.discPath + '/';
            DiscImage::Entry entry{shownName(stat->filename),
                                   base + filename,
                                   !special && stat->type == iso9660_stat_t::_STAT_DIR,
                                   quint32(stat->lsn),
                                   qint64(stat->size),
                                   special};
            if (stat->lsn < 0) // no sector of the image
                entry.sector = std::numeric_limits<quint32>::max();
            if (entry.isFolder)
                pending->enqueue({entry, at.above + bytes});
            entries.append(entry);
        }
        iso9660_filelist_free(found);
        m_handles.folders.insert(folder.discPath, entries);
        return true;
    }

    DiscImage::Handles& m_handles;
    const iso_extension_mask_t m_extensions;
    QString* m_error;
    const qint64 m_budget; // the image's size: the directory is read within a read of it
    qint64 m_listed = 0;   // the bytes of the folders listed
    qint64 m_read = 0;     // the bytes libcdio reads to list them
    QSet<quint32> m_seen;  // the first sectors of the folders listed
    bool m_rockRidge = false;
};

// Opens libcdio on the view and reads the directory, preferring the Rock Ridge names and
// types of the primary tree (as Linux mounts a disc) to the Joliet tree, which has no types.
bool readDirectory(DiscImage::Handles& handles, QString* error) {
    if (!makeView(handles)) {
        *error = DiscImageMessages::noFileSystem();
        return false;
    }
    constexpr auto WithoutJoliet = iso_extension_mask_t(ISO_EXTENSION_ALL & ~ISO_EXTENSION_JOLIET);
    for (const auto extensions : {WithoutJoliet, iso_extension_mask_t(ISO_EXTENSION_ALL)}) {
        handles.folders.clear();
        if (!openOnView(handles, extensions)) {
            *error = DiscImageMessages::noFileSystem();
            return false;
        }
        TreeReader reader(handles, extensions, error);
        if (!reader.readAll())
            return false;
        if (reader.rootHasRockRidge() || extensions == ISO_EXTENSION_ALL)
            return true;
    }
    return false;
}

} // namespace

namespace {
// Sentences in the window's Chinese, which the command line shows in English under a locale that
// is not Chinese (translations/orvek-setup_en.ts); the window never loads that translation.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(DiscImage)
};
} // namespace

QString DiscImageMessages::unreadable() {
    return Words::tr("無法讀取這個檔案。");
}

QString DiscImageMessages::noFileSystem() {
    return Words::tr("這個檔案中沒有可以讀取的 ISO 9660 檔案系統。");
}

QString DiscImageMessages::outsideImage() {
    return Words::tr("超出映像檔的範圍。");
}

QString DiscImageMessages::metTwice() {
    return Words::tr("出現不只一次（目錄迴圈）。");
}

QString DiscImageMessages::tooLarge() {
    return Words::tr("大得不像光碟上的目錄。");
}

QString DiscImageMessages::cannotList() {
    return Words::tr("無法讀取。");
}

QString DiscImageMessages::tooMuch() {
    return Words::tr(
        "光碟映像檔已損壞：目錄多得不像一片光碟，讀取目錄所需的時間超過讀取整個映像檔。");
}

QString DiscImageMessages::damagedFolder(const QByteArray& discPath, const QString& problem) {
    return Words::tr("光碟映像檔已損壞：目錄 %1 ").arg(QString::fromUtf8(discPath)) + problem;
}

DiscImage::DiscImage(std::unique_ptr<Handles> handles) : m_handles(std::move(handles)) {}

DiscImage::~DiscImage() {
    if (m_handles->iso)
        (void)iso9660_close(m_handles->iso);
}

std::unique_ptr<DiscImage> DiscImage::open(const QString& path, QString* error) {
    cdio_log_set_handler(quietLog);
    QString ignored;
    if (!error)
        error = &ignored;
    QString file = path;
    TrackLayout layout;
    const bool sheet = path.endsWith(".cue", Qt::CaseInsensitive);
    if (sheet) {
        const std::optional<CueDataTrack> track = Read_Cue_Sheet(path, error);
        if (!track)
            return nullptr;
        file = track->file;
        layout = track->layout;
    }
    auto handles = std::make_unique<Handles>();
    handles->track = TrackFile::open(file, layout);
    if (!handles->track) {
        *error = DiscImageMessages::unreadable();
        return nullptr;
    }
    if (!sheet) {
        if (const std::optional<TrackLayout> raw = handles->track->rawLayout())
            handles->track->setLayout(*raw);
    }
    // Closed by the destructor whatever happens from here.
    auto image = std::unique_ptr<DiscImage>(new DiscImage(std::move(handles)));
    if (!readDirectory(*image->m_handles, error))
        return nullptr;
    return image;
}

QList<DiscImage::Entry> DiscImage::list(const Entry& folder) const {
    return folder.isFolder ? m_handles->folders.value(folder.discPath) : QList<Entry>();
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

bool DiscImage::holds(const Entry& entry) const {
    return m_handles->track->holds(entry.sector, entry.size);
}

bool DiscImage::read(char* buffer, quint32 sector, quint32 count) const {
    return m_handles->track->read(buffer, sector, count);
}

DiscImage::Volume DiscImage::volume() const {
    iso9660_pvd_t pvd{};
    if (!iso9660_ifs_read_pvd(m_handles->iso, &pvd))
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

void DiscImage::readingAt(quint32 sector) const {
    m_handles->track->readingAt(sector);
}
