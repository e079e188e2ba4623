#pragma once

#include "install/file_progress.h"
#include "install/log/install_log.h"
#include "platform/drive_map.h"
#include "platform/registry.h"
#include "platform/shortcut_remover.h"

#include <QString>
#include <QStringList>

// Everything one removal of the installation did, told for the user.
struct UninstallOutcome {
    enum class Status {
        NothingInstalled, // no record: nothing was looked at or removed
        Done,             // files, shortcuts and record are gone; what stays was kept on purpose
        Incomplete,       // something could not be removed; `report` names each one
    };
    Status status = Status::NothingInstalled;
    QString folder; // the install folder as recorded; empty when nothing is installed
    QString report; // a short report in the user's words, one item a line
};

// The sentences of the removal, asked and told in the program's language.
namespace UninstallMessages {
QString confirm(const QString& folder);
QString nothingInstalled();
QString unmappedFolder(const QString& folder);
QString noFilesToRemove(const QString& folder);
QString nothingRemoved(const QString& reason);
QString cannotRemoveLog(const QString& logPath);
QString recordKeptForRetry();
QString folderGone(const QString& hostFolder, const QString& logPath);
QString unreadableLog(const QString& reason);
} // namespace UninstallMessages

// What a removal goes by, found from the install record and the install log at logPath.
struct InstalledFolder {
    QString recorded;    // RootDir; empty when nothing is installed
    QString host;        // the host folder it names; empty when it names none
    bool logged = false; // the log at logPath is this install's, and the removal goes by it
    QString logError;    // why the log at logPath cannot be read; empty when it can or is absent
    InstallLog log;      // when logged

    // The folder as the user is told of it: the recorded text, followed by the host folder in
    // full-width parentheses when they differ ("C:\Nimbrell（/home/me/.wine/drive_c/Nimbrell）");
    // a folder on Z:, Wine's drive of "/", as the Linux path it is ("Z:\home\me\G" ->
    // "/home/me/G").
    QString shown() const;
};

// Reads the record (SetupError when it cannot be read, as Read_Root_Dir) and the log. The log
// belongs to the record when its folder text is the recorded one, or when the recorded folder
// (mapped through drives) is the folder the log names (in the Wine prefix a folder typed as a
// Linux path is recorded as its Windows path); the host folder is then the log's. Without such
// a log the host folder is the recorded one mapped, for a full path ("/…", "X:\…").
InstalledFolder Find_Installed_Folder(const Registry& registry, const DriveMap& drives,
                                      const QString& logPath);

// Removes the installation named by the install record, then the record from every store that
// holds it (Remove_Install_Record). The report names the folder as InstalledFolder::shown,
// counts files and folders apart, and names every file kept and why.
//
// With the install's log (Find_Installed_Folder): first the install folder's identity is
// checked; when the folder is no longer where the log has it (moved away: its files would be
// forgotten), cannot be opened or is another one now, nothing at all is removed (Incomplete,
// the record and the log stay; UninstallMessages::folderGone names where the log expected it). Else
// the logged files that are still as written, in the folder and outside it (menu entries, icons:
// Remove_Logged_Files), what the menu made besides them (ShortcutRemover::removeLeftovers), then
// the folders the install made, when empty (Remove_Logged_Folders). A file changed since the
// install is kept and named: Done. The log goes last, with the record; when anything failed both
// stay, so that a later try can finish the job (Incomplete).
//
// Without a log (an install made before logs were kept): the listed files of the recorded
// folder and the settings files the caller names, such as the key file (Remove_Install), the
// menu group and item (Remove_Shortcuts); the record goes even when some file is kept or could
// not be removed, so that the game stops counting as installed. A recorded folder that is not a
// full path names no files: only the record goes (Done). A drive letter that cannot be mapped
// removes nothing and is Incomplete, so the record stays for a later try.
//
// An unreadable log removes nothing (Incomplete; UninstallMessages::unreadableLog tells the way
// out). Throws SetupError when the record cannot be
// read. progress, when set, is told of each logged file as it is dealt with.
UninstallOutcome Remove_Installation(Registry& registry, const DriveMap& drives,
                                     ShortcutRemover& shortcuts, const QStringList& settingsFiles,
                                     const QString& logPath, const FileProgress& progress = {});
