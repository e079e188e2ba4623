#include "install/medium_overlap.h"

#include "platform/folder_identity.h"
#include "platform/posix_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <cerrno>
#include <fcntl.h>

namespace {
// Sentences in the window's Chinese, which the command line shows in English under a locale that
// is not Chinese (translations/orvek-setup_en.ts); the window never loads that translation.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(MediumOverlap)
};
} // namespace

QString MediumOverlapMessages::install(const QString& mediumFolder, const QString& targetFolder) {
    return Words::tr("遊戲光碟所在的目錄「%1」和安裝目錄「%2」是同一個目錄，或一個在另一個裡面，"
                     "不能把遊戲安裝到光碟裡，請安裝至其它目錄。")
        .arg(mediumFolder, targetFolder);
}

QString MediumOverlapMessages::repair(const QString& mediumFolder, const QString& targetFolder) {
    return Words::tr(
               "遊戲光碟所在的目錄「%1」和安裝目錄「%2」是同一個目錄，或一個在另一個裡面，"
               "不能從安裝的檔案修復它們自己，沒有修復任何檔案。請在命令列指定遊戲光碟所在的目錄。")
        .arg(mediumFolder, targetFolder);
}

namespace {

// The identities of the open folder and of every folder above it, up to the root, walking up
// by "..", which crosses mount points as a path would. O_PATH needs no permission to read
// a folder, only to pass through it. The walk ends early where a parent cannot be opened.
QList<FolderIdentity> identitiesUpward(int folder) {
    QList<FolderIdentity> chain;
    Descriptor current(::fcntl(folder, F_DUPFD_CLOEXEC, 0));
    while (current.isOpen()) {
        const std::optional<FolderIdentity> identity = Identity_Of(current.get());
        if (!identity || chain.contains(*identity)) // the root is its own parent
            break;
        chain << *identity;
        current = Descriptor(::openat(current.get(), "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    }
    return chain;
}

Descriptor openFolder(const QString& path) {
    return Descriptor(Open_Retrying(QFile::encodeName(path), O_PATH | O_DIRECTORY | O_CLOEXEC));
}

// Whether the medium lies in (or is) the folder `nearest`, when that is the install folder, or
// the install folder lies in (or is) the medium, being `nearest` or inside it.
bool overlaps(const QString& mediumPath, int nearest, bool nearestIsTarget) {
    // A disc image is no folder: it holds no folder of the disk, and opening it as one fails.
    const Descriptor medium = openFolder(mediumPath);
    if (!medium.isOpen())
        return false;
    const QList<FolderIdentity> mediumChain = identitiesUpward(medium.get());
    const QList<FolderIdentity> targetChain = identitiesUpward(nearest);
    if (mediumChain.isEmpty() || targetChain.isEmpty())
        return false;
    return targetChain.contains(mediumChain.first()) ||
           (nearestIsTarget && mediumChain.contains(targetChain.first()));
}

} // namespace

bool Medium_Overlaps_Folder_Path(const QString& mediumPath, const QString& hostFolder) {
    QString path = QDir::cleanPath(hostFolder);
    for (bool isTarget = true;; isTarget = false) {
        const Descriptor nearest = openFolder(path);
        if (nearest.isOpen())
            return overlaps(mediumPath, nearest.get(), isTarget);
        // Only a missing level is climbed over: anything else there stops the install anyway.
        if (errno != ENOENT || path == "/" || path.isEmpty())
            return false;
        path = QFileInfo(path).path();
    }
}

bool Medium_Overlaps_Folder(const QString& mediumPath, int folder) {
    return overlaps(mediumPath, folder, true);
}
