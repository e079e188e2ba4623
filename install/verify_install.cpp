#include "install/verify_install.h"

#include "install/install_log.h"
#include "platform/posix_io.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <optional>

namespace {

// A file outside the install folder was written through its folder's path, links on the way
// followed, so it is reached the same way.
LoggedEntry openOutsideEntry(const QString& path) {
    const qsizetype slash = path.lastIndexOf('/');
    LoggedEntry entry;
    entry.name = path.mid(slash + 1);
    const QByteArray parent =
        QFile::encodeName(slash == 0 ? QStringLiteral("/") : path.left(slash));
    entry.parent = Descriptor(Open_Retrying(parent, O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return entry;
}

struct Check {
    LoggedFileState state;
    int error = 0; // Unreadable: errno
};

// `opened` is the entry just opened, with errno still telling why its folder did not open.
Check checkEntry(const LoggedEntry& opened, const InstallLog::File& file) {
    if (!opened.parent.isOpen()) {
        const int error = errno;
        if (error == ENOENT)
            return {LoggedFileState::Missing};
        // A link, or a file, stands where the install made a folder: what it wrote is not there.
        if (error == ELOOP || error == ENOTDIR)
            return {LoggedFileState::Changed};
        return {LoggedFileState::Unreadable, error};
    }
    const LoggedFileState state = Check_Logged_File(opened.parent.get(), opened.name, file);
    return {state, state == LoggedFileState::Unreadable ? errno : 0};
}

// Nothing when the file lies in an install folder that is there but cannot be used.
std::optional<Check> checkFile(const InstallLog::File& file, const Descriptor& folder,
                               bool folderMissing) {
    if (file.path.startsWith('/'))
        return checkEntry(openOutsideEntry(file.path), file);
    if (folder.isOpen())
        return checkEntry(Open_Logged_Entry(folder.get(), file.path), file);
    if (folderMissing)
        return Check{LoggedFileState::Missing};
    return std::nullopt;
}

} // namespace

VerifyResult Verify_Install(const QString& logPath, const VerifyProgress& progress) {
    VerifyResult result;
    result.logPath = logPath;
    const InstallLogRead read = Read_Install_Log(logPath);
    if (read.status == InstallLogRead::Status::Missing)
        return result;
    if (read.status == InstallLogRead::Status::Unreadable) {
        result.status = VerifyResult::Status::LogUnreadable;
        result.error = read.error;
        return result;
    }
    result.status = VerifyResult::Status::Checked;
    const InstallLog& log = read.log;
    result.total = log.files.size();

    bool folderMissing = false;
    const Descriptor folder(Open_Logged_Folder(log, &folderMissing, &result.folderError));

    progress(0, result.total);
    qsizetype done = 0;
    for (const InstallLog::File& file : log.files) {
        const std::optional<Check> check = checkFile(file, folder, folderMissing);
        if (!check)
            ++result.unchecked;
        else if (check->state == LoggedFileState::Unchanged)
            ++result.unchanged;
        else
            result.findings.append({log.hostPath(file), check->state,
                                    check->error ? qt_error_string(check->error) : QString()});
        progress(++done, result.total);
    }
    return result;
}
