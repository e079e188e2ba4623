/*
 * Finds the files an install log names and tells whether they are still what the install wrote. A
 * caller first gets the install folder from Open_Logged_Folder, passes that descriptor to
 * Open_Logged_File for an entry, and gives the entry to Check_Logged_Entry. From there on work
 * goes through open descriptors, so a path swapped in between does not change which folder is
 * looked at. Failures travel as errno, kept in the entry until the check turns them into a state.
 */
#include "install/log/logged_files.h"

#include "install/log/content_hash.h"
#include "install/log/folder_mark.h"

#include <QCoreApplication>
#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
QString reasonFor(int error) {
    return qt_error_string(error);
}
} // namespace

int Open_Logged_Folder(const InstallLog& log, bool* missing, QString* error) {
    *missing = false;
    // Closes the folder by itself on the refusals below; only release at the end hands it to the
    // caller, who must then close it.
    Descriptor folder(
        Open_Retrying(QFile::encodeName(log.hostFolder), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (!folder.isOpen()) {
        if (errno == ENOENT)
            *missing = true;
        else
            *error = QCoreApplication::translate("InstallLog", "無法開啟安裝目錄 %1：%2")
                         .arg(log.hostFolder, reasonFor(errno));
        return -1;
    }
    // The check is made on the open descriptor, so the folder checked is the very one returned.
    if (!Is_Logged_Folder(folder.get(), log)) {
        *error = QCoreApplication::translate(
                     "InstallLog", "%1 已經不是安裝時的那個目錄（它被換成了別的目錄或連結）")
                     .arg(log.hostFolder);
        return -1;
    }
    return folder.release();
}

LoggedEntry Open_Logged_Entry(int installFolder, const QString& relativePath) {
    // "Musics/001.mid" gives the name "001.mid" and one folder to open, "Musics"; a bare "001.mid"
    // leaves the loop nothing to do.
    QStringList parts = relativePath.split('/');
    LoggedEntry entry;
    entry.name = parts.takeLast();
    // A duplicate, because the loop closes each folder it leaves and the entry closes its parent,
    // while the caller's descriptor must stay open.
    int current = ::fcntl(installFolder, F_DUPFD_CLOEXEC, 0);
    for (const QString& part : parts) {
        if (current < 0)
            break;
        // O_NOFOLLOW guards only the last component of a path, which is why the folders are opened
        // one at a time.
        const int next = ::openat(current, QFile::encodeName(part).constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        // close may overwrite errno, which the entry still has to report.
        const int openError = errno;
        ::close(current);
        errno = openError;
        current = next;
    }
    entry.error = current < 0 ? errno : 0;
    entry.parent = Descriptor(current);
    return entry;
}

LoggedEntry Open_Logged_File(int installFolder, const InstallLog& log,
                             const InstallLog::File& file) {
    if (const std::optional<QString> inside = log.relativeToFolder(file.path))
        return Open_Logged_Entry(installFolder, *inside);
    const qsizetype slash = file.path.lastIndexOf('/');
    LoggedEntry entry;
    entry.name = file.path.mid(slash + 1);
    // For "/a.txt" the part before the slash is empty and would name no folder.
    const QString folder = slash == 0 ? QStringLiteral("/") : file.path.left(slash);
    entry.parent =
        Descriptor(Open_Retrying(QFile::encodeName(folder), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    entry.error = entry.parent.isOpen() ? 0 : errno;
    return entry;
}

LoggedFileState Check_Logged_Entry(const LoggedEntry& entry, const InstallLog::File& file) {
    if (entry.parent.isOpen())
        return Check_Logged_File(entry.parent.get(), entry.name, file);
    // Restores the reason kept since the open, as calls made in between may have changed errno.
    errno = entry.error;
    if (entry.error == ENOENT)
        return LoggedFileState::Missing;
    return entry.error == ELOOP || entry.error == ENOTDIR ? LoggedFileState::Changed
                                                          : LoggedFileState::Unreadable;
}

LoggedFileState Check_Logged_File(int parent, const QString& name, const InstallLog::File& file) {
    const QByteArray encoded = QFile::encodeName(name);
    // O_NONBLOCK keeps the open from waiting for a writer when a named pipe stands where the file
    // was.
    Descriptor opened(
        ::openat(parent, encoded.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
    if (!opened.isOpen()) {
        if (errno == ENOENT)
            return LoggedFileState::Missing;
        // A link (ELOOP) or something that cannot be opened for reading as a file.
        struct stat status;
        // fstatat needs no read permission on the file, so it tells a socket, which is Changed,
        // from a regular file that may not be read, which is Unreadable.
        if (errno == ELOOP ||
            (::fstatat(parent, encoded.constData(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
             !S_ISREG(status.st_mode)))
            return LoggedFileState::Changed;
        return LoggedFileState::Unreadable;
    }
    struct stat status;
    if (::fstat(opened.get(), &status) != 0)
        return LoggedFileState::Unreadable;
    if (!S_ISREG(status.st_mode) || status.st_size != file.size)
        return LoggedFileState::Changed;
    // Only a hint for a larger read-ahead; the check is the same without it.
    (void)::posix_fadvise(opened.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    qint64 size = 0;
    const QByteArray hash = Hash_Open_File(opened.get(), &size);
    // Has to come before the comparison, where an empty hash would pass for a changed file.
    if (hash.isEmpty())
        return LoggedFileState::Unreadable;
    // The size is compared again because the file may have grown or shrunk since fstat.
    return size == file.size && hash == file.hash ? LoggedFileState::Unchanged
                                                  : LoggedFileState::Changed;
}
