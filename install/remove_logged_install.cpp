#include "install/remove_logged_install.h"

#include "install/logged_files.h"

#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Removes `name` from the open folder `parent` when it is still the logged file.
void removeLoggedFile(int parent, const QString& name, const InstallLog::File& file,
                      const QString& shown, RemovalReport& report) {
    switch (Check_Logged_File(parent, name, file)) {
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
    if (::unlinkat(parent, QFile::encodeName(name).constData(), 0) == 0)
        report.removed.append(shown);
    else if (errno != ENOENT)
        report.failed.append({shown, qt_error_string(errno)});
}

void removeInside(int installFolder, const InstallLog& log, const InstallLog::File& file,
                  RemovalReport& report) {
    const QString shown = log.hostPath(file);
    const LoggedEntry entry = Open_Logged_Entry(installFolder, file.path);
    if (entry.parent.isOpen())
        removeLoggedFile(entry.parent.get(), entry.name, file, shown, report);
    else if (errno == ELOOP || errno == ENOTDIR)
        // A folder on the way was made a link or a file: what it leads to is not ours.
        report.kept.append({shown, KeptReason::Changed});
    else if (errno != ENOENT)
        report.failed.append({shown, qt_error_string(errno)});
}

void removeOutside(const InstallLog::File& file, RemovalReport& report) {
    const QFileInfo info(file.path);
    Descriptor parent(
        Open_Retrying(QFile::encodeName(info.path()), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (parent.isOpen())
        removeLoggedFile(parent.get(), info.fileName(), file, file.path, report);
    else if (errno != ENOENT)
        report.failed.append({file.path, qt_error_string(errno)});
}

} // namespace

RemovalReport Remove_Logged_Files(const InstallLog& log, bool* refused) {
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
    for (const InstallLog::File& file : log.files) {
        if (file.path.startsWith('/'))
            removeOutside(file, report);
        else if (folder.isOpen())
            removeInside(folder.get(), log, file, report);
    }
    return report;
}

void Remove_Logged_Folders(const InstallLog& log, RemovalReport& report) {
    for (auto made = log.folders.crbegin(); made != log.folders.crend(); ++made)
        Remove_Folder_If_Same(made->path, made->identity, report);
}
