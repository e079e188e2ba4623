#include "install/remove_install.h"

#include "platform/posix_io.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// Sentences in the window's Chinese, which the command line shows in English under a locale that
// is not Chinese (translations/orvek-setup_en.ts); the window never loads that translation.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(RemoveInstall)
};
} // namespace

namespace {

// Removes one listed name from the folder open as `folder`, shown as `shown` in the report.
// Works on the name inside the open folder, so no link on the way is followed.
void removeListedFile(int folder, const QString& name, const QString& shown,
                      RemovalReport& report) {
    const QByteArray encoded = QFile::encodeName(name);
    struct stat status;
    if (::fstatat(folder, encoded.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            report.failed.append({shown, qt_error_string(errno)});
        return;
    }
    if (S_ISDIR(status.st_mode)) {
        report.kept.append({shown, KeptReason::NotAFile});
        return;
    }
    // Unlinking needs no write permission on the file itself; a file made read-only was
    // protected by the user on purpose, so it stays.
    if (S_ISREG(status.st_mode) && !(status.st_mode & S_IWUSR)) {
        report.kept.append({shown, KeptReason::ReadOnly});
        return;
    }
    if (::unlinkat(folder, encoded.constData(), 0) == 0)
        report.removed.append(shown);
    else if (errno != ENOENT)
        report.failed.append({shown, qt_error_string(errno)});
}

// Removes the empty folder `name` inside the folder open as `parent`.
void removeEmptyFolder(int parent, const QString& name, const QString& shown,
                       RemovalReport& report) {
    if (::unlinkat(parent, QFile::encodeName(name).constData(), AT_REMOVEDIR) == 0)
        report.removedFolders.append(shown);
    else if (errno == ENOTEMPTY || errno == EEXIST)
        report.kept.append({shown, KeptReason::NotEmpty});
    else if (errno != ENOENT)
        report.failed.append({shown, qt_error_string(errno)});
}

// folder + '/' + name, without doubling the slash of "/".
QString inFolder(const QString& folder, const QString& name) {
    return folder.endsWith('/') ? folder + name : folder + '/' + name;
}

void removeMusic(int installFolder, const QString& shownFolder, const QStringList& names,
                 RemovalReport& report) {
    const QString shown = inFolder(shownFolder, MusicFolder);
    Descriptor music(::openat(installFolder, QFile::encodeName(MusicFolder).constData(),
                              O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!music.isOpen()) {
        const int openError = errno;
        struct stat status;
        // Linux answers ENOTDIR for a link as well, so the name is looked at again.
        if (openError == ENOTDIR &&
            ::fstatat(installFolder, QFile::encodeName(MusicFolder).constData(), &status,
                      AT_SYMLINK_NOFOLLOW) == 0)
            report.kept.append(
                {shown, S_ISLNK(status.st_mode) ? KeptReason::Link : KeptReason::NotAFolder});
        else if (openError != ENOENT)
            report.failed.append({shown, qt_error_string(openError)});
        return;
    }
    for (const QString& name : names)
        removeListedFile(music.get(), name, shown + '/' + name, report);
    removeEmptyFolder(installFolder, MusicFolder, shown, report);
}

// The home folder and every folder above it hold far more than a game; even empty, they stay.
bool isHomeOrAbove(const QString& canonicalFolder) {
    const QString home = QFileInfo(QDir::homePath()).canonicalFilePath();
    return canonicalFolder == QLatin1String("/") || canonicalFolder == home ||
           home.startsWith(canonicalFolder + '/');
}

void removeSameFolder(const QString& hostPath, const FolderIdentity& identity, const QString& shown,
                      RemovalReport& report) {
    const QFileInfo info(hostPath);
    Descriptor parent(
        Open_Retrying(QFile::encodeName(info.path()), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!parent.isOpen()) {
        if (errno != ENOENT)
            report.failed.append({shown, qt_error_string(errno)});
        return;
    }
    const QByteArray name = QFile::encodeName(info.fileName());
    struct stat status;
    if (::fstatat(parent.get(), name.constData(), &status, AT_SYMLINK_NOFOLLOW) != 0) {
        if (errno != ENOENT)
            report.failed.append({shown, qt_error_string(errno)});
        return;
    }
    if (!S_ISDIR(status.st_mode) ||
        FolderIdentity{quint64(status.st_dev), quint64(status.st_ino)} != identity) {
        report.kept.append({shown, KeptReason::Changed});
        return;
    }
    removeEmptyFolder(parent.get(), info.fileName(), shown, report);
}

// The install folder, through its parent and only while it is still the folder opened at the
// start: one swapped for a link meanwhile must not make us remove where the link leads.
void removeInstallFolder(int folder, const QString& hostFolder, RemovalReport& report) {
    // Through the links on the way to it, as the install wrote through them.
    const QString canonical = QFileInfo(hostFolder).canonicalFilePath();
    const std::optional<FolderIdentity> identity = Identity_Of(folder);
    if (canonical.isEmpty() || !identity)
        return;
    if (isHomeOrAbove(canonical)) {
        report.kept.append({hostFolder, KeptReason::HomeFolder});
        return;
    }
    // Named as the record names it, not as the links resolve it.
    removeSameFolder(canonical, *identity, hostFolder, report);
}

} // namespace

bool RemovalReport::complete() const {
    return failed.isEmpty() && std::none_of(kept.begin(), kept.end(), [](const Kept& k) {
               return k.reason == KeptReason::ReadOnly || k.reason == KeptReason::Link;
           });
}

QString RemovalMessages::notAbsolute() {
    return Words::tr("安裝目錄不是絕對路徑");
}

QString RemovalMessages::keptBecause(KeptReason reason) {
    switch (reason) {
    case KeptReason::ReadOnly:
        return Words::tr("唯讀檔案：使用者已將它設為防寫，所以保留");
    case KeptReason::NotAFile:
        return Words::tr("這個名稱現在是資料夾，不是安裝的檔案，所以保留");
    case KeptReason::NotAFolder:
        return Words::tr("這個名稱現在是檔案，不是安裝的資料夾，所以保留");
    case KeptReason::Link:
        return Words::tr("這是連結，不會跟隨；它所指向的檔案都保留");
    case KeptReason::NotEmpty:
        return Words::tr("資料夾裡還有不是安裝程式放入的東西，所以保留");
    case KeptReason::HomeFolder:
        return Words::tr("這是使用者的主資料夾或其上層資料夾，永不移除");
    case KeptReason::Changed:
        return Words::tr("安裝之後已被更改，所以保留");
    }
    return {};
}

RemovalReport Remove_Install(const QString& hostFolder, const InstallLists& lists,
                             const QStringList& settingsFiles) {
    RemovalReport report;
    if (!QDir::isAbsolutePath(hostFolder)) {
        report.failed.append({hostFolder, RemovalMessages::notAbsolute()});
        return report;
    }
    const QString shown = QDir::cleanPath(hostFolder);
    Descriptor folder(Open_Retrying(QFile::encodeName(shown), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) {
        if (errno != ENOENT)
            report.failed.append({shown, qt_error_string(errno)});
        return report;
    }
    removeMusic(folder.get(), shown, lists.music, report);
    for (const QString& name : lists.core + lists.video + settingsFiles)
        removeListedFile(folder.get(), name, inFolder(shown, name), report);
    removeInstallFolder(folder.get(), shown, report);
    return report;
}

void Remove_Folder_If_Same(const QString& hostPath, const FolderIdentity& identity,
                           RemovalReport& report) {
    removeSameFolder(hostPath, identity, hostPath, report);
}
