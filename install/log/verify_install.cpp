/*
 * Sorts the files of an install log into unchanged, unchecked and findings by comparing them with
 * the disk. Verify_Install reads the log, opens the install folder once and hands that descriptor
 * to checkFile for each file in turn. checkFile has the file compared through checkEntry, or
 * answers from the state of the folder alone when the folder is not open.
 */
#include "install/log/verify_install.h"

#include "install/log/install_log.h"
#include "platform/posix_io.h"

#include <QFile>
#include <cerrno>
#include <fcntl.h>
#include <optional>

namespace {

struct Check {
    LoggedFileState state;
    int error = 0; // Unreadable: errno
};

Check checkEntry(const LoggedEntry& opened, const InstallLog::File& file) {
    const LoggedFileState state = Check_Logged_Entry(opened, file);
    // errno is copied at once, before later calls can overwrite it; in the other states it may be
    // left over from something else, so 0 is stored.
    return {state, state == LoggedFileState::Unreadable ? errno : 0};
}

// Nothing when the file lies in an install folder that is there but cannot be used.
std::optional<Check> checkFile(const InstallLog& log, const InstallLog::File& file,
                               const Descriptor& folder, bool folderMissing) {
    // A file outside the install folder has no relative path and is checked even when folder is
    // not open.
    if (!log.relativeToFolder(file.path) || folder.isOpen())
        return checkEntry(Open_Logged_File(folder.get(), log, file), file);
    if (folderMissing)
        return Check{LoggedFileState::Missing};
    return std::nullopt;
}

} // namespace

VerifyResult Verify_Install(const QString& logPath, const FileProgress& progress) {
    VerifyResult result;
    result.logPath = logPath;
    const InstallLogRead read = Read_Install_Log(logPath);
    // The status stays at its default, NothingInstalled.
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

    // Told once before the first file: a log of 2 files gives 0, 1 and 2 of 2.
    progress(0, result.total);
    qsizetype done = 0;
    for (const InstallLog::File& file : log.files) {
        const std::optional<Check> check = checkFile(log, file, folder, folderMissing);
        if (!check)
            ++result.unchecked;
        else if (check->state == LoggedFileState::Unchanged)
            ++result.unchanged;
        else
            result.findings.append({log.hostPath(file), check->state,
                                    check->error ? qt_error_string(check->error) : QString()});
        progress(++done, result.total);
    }
    // These entries are not part of total; the 0 and {} only fill up the file hostPath asks for.
    for (const InstallLog::Missing& missing : log.missing)
        result.notInstalled.append({log.hostPath({missing.path, 0, {}}), missing.reason});
    return result;
}
