#include "install/log/remove_logged_install.h"

#include "install/log/folder_mark.h"
#include "install/log/logged_files.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Removes the logged file when it is still as the install wrote it.
void removeLoggedFile(int installFolder, const InstallLog& log, const InstallLog::File& file,
                      RemovalReport& report) {
    const QString shown = log.hostPath(file);
    const LoggedEntry entry = Open_Logged_File(installFolder, log, file);
    switch (Check_Logged_Entry(entry, file)) {
    case LoggedFileState::Missing:
        return;
    case LoggedFileState::Changed:
        report.kept.append({shown, KeptReason::Changed});
        return;
    case LoggedFileState::Unreadable:
        report.failed.append({shown, qt_error_string(errno)});
        return;
    case LoggedFileState::Unchanged:
        break;
    }
    if (::unlinkat(entry.parent.get(), QFile::encodeName(entry.name).constData(), 0) == 0)
        report.removed.append(shown);
    else if (errno != ENOENT)
        report.failed.append({shown, qt_error_string(errno)});
}

// The identity a folder the install made must still have to be removed. The install folder is
// the one opened and known by its mark. A folder below it, reached from there without following
// a link, is on a file system that numbers inodes afresh on each mount whatever plain folder
// stands under its name now; everywhere else it is the one of the log.
FolderIdentity identityToRemove(const InstallLog& log, const InstallLog::Folder& made,
                                int installFolder) {
    const std::optional<QString> inside = log.relativeToFolder(made.path);
    if (!inside || installFolder < 0)
        return made.identity;
    if (inside->isEmpty())
        return Identity_Of(installFolder).value_or(made.identity);
    if (Keeps_Inode_Numbers(installFolder))
        return made.identity;
    const LoggedEntry entry = Open_Logged_Entry(installFolder, *inside);
    struct stat status;
    if (!entry.parent.isOpen() ||
        ::fstatat(entry.parent.get(), QFile::encodeName(entry.name).constData(), &status,
                  AT_SYMLINK_NOFOLLOW) != 0 ||
        !S_ISDIR(status.st_mode))
        return made.identity;
    return {quint64(status.st_dev), quint64(status.st_ino)};
}

} // namespace

RemovalReport Remove_Logged_Files(const InstallLog& log, bool* refused,
                                  const FileProgress& progress) {
    RemovalReport report;
    *refused = false;
    bool missing = false;
    QString error;
    const Descriptor folder(Open_Logged_Folder(log, &missing, &error));
    if (!folder.isOpen() && !missing) {
        *refused = true;
        report.failed.append({log.hostFolder, error});
        return report;
    }
    const auto tell = [&](qsizetype done) {
        if (progress)
            progress(done, log.files.size());
    };
    tell(0);
    qsizetype done = 0;
    // A folder that is gone took its files with it; those outside it are still looked at.
    for (const InstallLog::File& file : log.files) {
        if (!log.relativeToFolder(file.path) || folder.isOpen())
            removeLoggedFile(folder.get(), log, file, report);
        tell(++done);
    }
    return report;
}

void Remove_Logged_Folders(const InstallLog& log, RemovalReport& report) {
    bool missing = false;
    QString error;
    const Descriptor folder(Open_Logged_Folder(log, &missing, &error));
    // Once every folder below the install folder is dealt with, and before the folder itself.
    bool markLooked = !folder.isOpen();
    const auto removeMark = [&] {
        if (!markLooked && !Remove_Lone_Folder_Mark(folder.get(), log))
            report.failed.append({log.hostFolder + '/' + QFile::decodeName(Folder_Mark_Name),
                                  qt_error_string(errno)});
        markLooked = true;
    };
    for (auto made = log.folders.crbegin(); made != log.folders.crend(); ++made) {
        if (log.relativeToFolder(made->path) == QString())
            removeMark();
        Remove_Folder_If_Same(made->path, identityToRemove(log, *made, folder.get()), report);
    }
    removeMark();
}
