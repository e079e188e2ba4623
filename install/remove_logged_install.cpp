/*
 * Removes what an install log records, in two passes that fill one report. The file pass goes in
 * log order, checks each file against its entry and unlinks it only when unchanged. The folder
 * pass has to come after it, because a folder that still holds a file is kept as NotEmpty.
 */
#include "install/remove_logged_install.h"

#include "install/logged_files.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Removes the logged file when it is still as the install wrote it.
void removeLoggedFile(int installFolder, const InstallLog& log, const InstallLog::File& file,
                      RemovalReport& report) {
    const QString shown = log.hostPath(file);
    const LoggedEntry entry = Open_Logged_File(installFolder, file);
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
    // Goes through the parent folder opened for the check, so the path is not walked a second
    // time.
    if (::unlinkat(entry.parent.get(), QFile::encodeName(entry.name).constData(), 0) == 0)
        report.removed.append(shown);
    else if (errno != ENOENT)
        report.failed.append({shown, qt_error_string(errno)});
}

} // namespace

RemovalReport Remove_Logged_Files(const InstallLog& log, bool* refused,
                                  const FileProgress& progress) {
    RemovalReport report;
    *refused = false;
    bool missing = false;
    QString error;
    const Descriptor folder(Open_Logged_Folder(log, &missing, &error));
    // A missing folder is no refusal; the loop below still runs for files logged by absolute path.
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
        if (file.path.startsWith('/') || folder.isOpen())
            removeLoggedFile(folder.get(), log, file, report);
        // Kept and failed files count too, so the last call has done equal to the total.
        tell(++done);
    }
    return report;
}

void Remove_Logged_Folders(const InstallLog& log, RemovalReport& report) {
    // Backwards, so with "a" logged before "a/b", "a/b" goes first and "a" can then be empty.
    for (auto made = log.folders.crbegin(); made != log.folders.crend(); ++made)
        Remove_Folder_If_Same(made->path, made->identity, report);
}
