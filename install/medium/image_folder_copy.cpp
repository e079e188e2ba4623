#include "install/medium/image_folder_copy.h"

#include "install/medium/image_medium.h"
#include "platform/posix_io.h"
#include "platform/remove_tree.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Sentences in the window's Chinese, which the command line shows in English under a locale that
// is not Chinese (translations/orvek-setup_en.ts); the window never loads that translation.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(ImageFolderCopy)
};
} // namespace

namespace {

constexpr qint64 ChunkSize = 32768;

// The entries below are made from the descriptor of the folder that holds them, never through
// a link (O_EXCL and O_NOFOLLOW), so a link planted in the cache leads nowhere.
bool copyFile(const DiscImage& image, const DiscImage::Entry& entry, int folder,
              const QByteArray& name) {
    Descriptor out(::openat(folder, name.constData(),
                            O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (!out.isOpen())
        return false;
    ImageFile in(image, entry);
    QByteArray buffer(ChunkSize, Qt::Uninitialized);
    qint64 copied = 0;
    while (copied < entry.size) {
        const qint64 n = in.read(buffer.data(), ChunkSize);
        if (n <= 0 || !Write_All(out.get(), buffer.constData(), size_t(n)))
            return false;
        copied += n;
    }
    return out.close();
}

bool copyFolder(const DiscImage& image, const DiscImage::Entry& folder, int parent,
                const QByteArray& name) {
    if (::mkdirat(parent, name.constData(), 0700) != 0)
        return false;
    const Descriptor target(
        ::openat(parent, name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!target.isOpen())
        return false;
    for (const DiscImage::Entry& entry : image.list(folder)) {
        // A name from the image is outside input: it may only name an entry of this folder.
        // A link, FIFO or device of the image is refused, as a folder medium refuses it.
        if (entry.name.isEmpty() || entry.name == "." || entry.name == ".." ||
            entry.name.contains('/') || entry.isSpecial)
            return false;
        const QByteArray entryName = QFile::encodeName(entry.name);
        if (!(entry.isFolder ? copyFolder(image, entry, target.get(), entryName)
                             : copyFile(image, entry, target.get(), entryName)))
            return false;
    }
    return true;
}

// The installer's own folder holding the copies, made readable by its owner only when it is
// made here. The folders above it are taken as they are (the cache home may well be a link);
// the installer's folder itself is not followed when it is a link, since everything in it is
// replaced and removed at will.
Descriptor openPrivateParent(const QString& parent) {
    const QFileInfo info(parent);
    if (!QDir().mkpath(info.path()))
        return Descriptor(-1);
    const Descriptor above(
        Open_Retrying(QFile::encodeName(info.path()), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    const QByteArray name = QFile::encodeName(info.fileName());
    if (!above.isOpen() || (::mkdirat(above.get(), name.constData(), 0700) != 0 && errno != EEXIST))
        return Descriptor(-1);
    return Descriptor(
        ::openat(above.get(), name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
}

} // namespace

QString ImageFolderMessages::cannotCopy(const QString& name, const QString& target) {
    return Words::tr("無法把光碟映像檔中的 %1 目錄複製到「%2」，請檢查光碟映像檔及磁碟後再試一次。")
        .arg(name, target);
}

QString Image_Folder_Copy_Path(const QString& name) {
    QString cacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
    if (!QDir::isAbsolutePath(cacheHome))
        cacheHome = QDir::homePath() + QStringLiteral("/.cache");
    return QDir::cleanPath(cacheHome) + QStringLiteral("/orvek-setup/") + name;
}

bool Copy_Image_Folder(const QString& sourceDir, const QString& name, const QString& target,
                       QString* error) {
    const ImageMedium medium(Image_Path(sourceDir));
    const std::optional<DiscImage::Entry> folder = medium.find(name);
    const QFileInfo info(target);
    const Descriptor parent =
        folder && folder->isFolder ? openPrivateParent(info.path()) : Descriptor(-1);
    const QString finalName = info.fileName();
    const QString partial = finalName + QStringLiteral(".partial-%1").arg(::getpid());
    bool copied = parent.isOpen() && Remove_Tree_At(parent.get(), partial) &&
                  copyFolder(*medium.image(), *folder, parent.get(), QFile::encodeName(partial));
    // The earlier copy goes only once the new one is whole. Whatever stands at the name is
    // taken away as it is: a link as a link, never emptying the folder it leads to.
    if (copied)
        copied = Remove_Tree_At(parent.get(), finalName) &&
                 ::renameat(parent.get(), QFile::encodeName(partial).constData(), parent.get(),
                            QFile::encodeName(finalName).constData()) == 0;
    if (!copied) {
        if (parent.isOpen()) // a failure is told already; nothing to add
            (void)Remove_Tree_At(parent.get(), partial);
        *error = ImageFolderMessages::cannotCopy(name, target);
    }
    return copied;
}
