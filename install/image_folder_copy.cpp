/*
 * Copies one folder of a disc image, with its subfolders, to the host file system, replacing an
 * earlier copy. copyFolder and copyFile build the tree beside the target under a name with this
 * process's number, and a rename gives it the final name once it is whole. A failure at any step
 * removes the partial tree and fills *error, which success leaves untouched.
 */
#include "install/image_folder_copy.h"

#include "install/image_medium.h"
#include "platform/posix_io.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr qint64 ChunkSize = 32768;

bool copyFile(const DiscImage& image, const DiscImage::Entry& entry, const QString& target) {
    // O_EXCL: the name must be new, so an image folder that lists one file name twice fails the
    // copy.
    Descriptor out(
        Open_Retrying(QFile::encodeName(target), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600));
    if (!out.isOpen())
        return false;
    ImageFile in(image, entry);
    QByteArray buffer(ChunkSize, Qt::Uninitialized);
    qint64 copied = 0;
    while (copied < entry.size) {
        const qint64 n = in.read(buffer.data(), ChunkSize);
        // A read of 0 bytes before entry.size is reached fails too, so a cut-short image never
        // yields a short file that counts as whole.
        if (n <= 0 || !Write_All(out.get(), buffer.constData(), size_t(n)))
            return false;
        copied += n;
    }
    // Closing can still report a failed write, so its result counts.
    return out.close();
}

bool copyFolder(const DiscImage& image, const DiscImage::Entry& folder, const QString& target) {
    if (::mkdir(QFile::encodeName(target).constData(), 0700) != 0)
        return false;
    for (const DiscImage::Entry& entry : image.list(folder)) {
        // A name from the image is outside input: it may only name an entry of this folder.
        if (entry.name.isEmpty() || entry.name == "." || entry.name == ".." ||
            entry.name.contains('/'))
            return false;
        const QString path = target + "/" + entry.name;
        if (!(entry.isFolder ? copyFolder(image, entry, path) : copyFile(image, entry, path)))
            return false;
    }
    return true;
}

// The folder holding the copies, made readable by its owner only when it is made here.
bool makePrivateParent(const QString& parent) {
    if (QFileInfo(parent).isDir())
        return true;
    // mkpath makes the folders above with the default mode; only the last one gets 0700.
    return QDir().mkpath(QFileInfo(parent).path()) &&
           ::mkdir(QFile::encodeName(parent).constData(), 0700) == 0;
}

} // namespace

QString ImageFolderMessages::cannotCopy(const QString& name, const QString& target) {
    return QStringLiteral(
               "無法把光碟映像檔中的 %1 目錄複製到「%2」，請檢查光碟映像檔及磁碟後再試一次。")
        .arg(name, target);
}

QString Image_Folder_Copy_Path(const QString& name) {
    QString cacheHome = qEnvironmentVariable("XDG_CACHE_HOME");
    // An unset, empty or relative value falls back to ~/.cache.
    if (!QDir::isAbsolutePath(cacheHome))
        cacheHome = QDir::homePath() + QStringLiteral("/.cache");
    return QDir::cleanPath(cacheHome) + QStringLiteral("/orvek-setup/") + name;
}

bool Copy_Image_Folder(const QString& sourceDir, const QString& name, const QString& target,
                       QString* error) {
    const ImageMedium medium(Image_Path(sourceDir));
    const std::optional<DiscImage::Entry> folder = medium.find(name);
    const QString partial = target + QStringLiteral(".partial-%1").arg(::getpid());
    // The order matters: nothing is made until the image is known to have the folder, and a
    // leftover under a reused process number goes before copyFolder, whose mkdir fails on an
    // existing folder.
    bool copied = folder && folder->isFolder && makePrivateParent(QFileInfo(target).path()) &&
                  QDir(partial).removeRecursively() &&
                  copyFolder(*medium.image(), *folder, partial);
    // The earlier copy goes only once the new one is whole.
    if (copied)
        copied = QDir(target).removeRecursively() &&
                 ::rename(QFile::encodeName(partial).constData(),
                          QFile::encodeName(target).constData()) == 0;
    if (!copied) {
        (void)QDir(partial).removeRecursively(); // a failure is told already; nothing to add
        *error = ImageFolderMessages::cannotCopy(name, target);
    }
    return copied;
}
