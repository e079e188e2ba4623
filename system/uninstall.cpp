#include "system/uninstall.h"

#include "install/install_lists.h"
#include "install/log/folder_mark.h"
#include "install/log/remove_logged_install.h"
#include "install/remove_install.h"
#include "platform/posix_io.h"
#include "system/install_record.h"
#include "system/shortcuts.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStringList>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>

namespace {
// The window's sentences, which the command line shows in English under a locale that is not
// Chinese (its translation, translations/orvek-setup_en.ts); the window never loads that one.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(Uninstall)
};
} // namespace

QString UninstallMessages::confirm(const QString& folder) {
    return Words::tr("確定要移除安裝在「%1」的遊戲嗎？\n\n"
                     "遊戲檔案、鍵盤設定檔、選單項目和安裝記錄都會移除；"
                     "您自己放進去的檔案（例如遊戲存檔）會保留。")
        .arg(folder);
}

QString UninstallMessages::nothingInstalled() {
    return Words::tr("沒有找到安裝記錄：遊戲沒有安裝，沒有移除任何東西。");
}

QString UninstallMessages::unmappedFolder(const QString& folder) {
    return Words::tr("找不到安裝目錄「%1」所在的磁碟機，沒有移除任何東西。"
                     "請檢查 Wine 的磁碟機設定後再試一次。")
        .arg(folder);
}

QString UninstallMessages::noFilesToRemove(const QString& folder) {
    return Words::tr("安裝記錄中的目錄「%1」不是完整的路徑，沒有可移除的檔案。").arg(folder);
}

QString UninstallMessages::nothingRemoved(const QString& reason) {
    return reason + Words::tr("\n沒有移除任何東西，安裝記錄保留。");
}

QString UninstallMessages::cannotRemoveLog(const QString& logPath) {
    return Words::tr("無法刪除安裝紀錄檔 %1").arg(logPath);
}

QString UninstallMessages::recordKeptForRetry() {
    return Words::tr("安裝記錄保留，解決上述問題後可以再移除一次。");
}

QString UninstallMessages::folderGone(const QString& hostFolder, const QString& logPath) {
    return Words::tr("安裝紀錄檔記載的安裝目錄「%1」已經不在那裡，沒有移除任何東西，"
                     "安裝記錄和安裝紀錄檔都保留。\n如果搬走了遊戲目錄，請把它搬回「%1」後"
                     "再移除一次；如果已經刪除它，請把安裝紀錄檔 %2 移到別處後再移除一次"
                     "（移除就依遊戲的檔案清單進行）。")
        .arg(hostFolder, logPath);
}

QString UninstallMessages::unreadableLog(const QString& reason) {
    return nothingRemoved(reason) +
           Words::tr("\n請換回完好的安裝紀錄檔；無法換回時，把它移到別處後再移除一次"
                     "（移除就依遊戲的檔案清單進行）。");
}

QString InstalledFolder::shown() const {
    // In a Wine prefix a folder typed as a Linux path is recorded as Wine names it, on Z:, the
    // prefix's drive of "/"; the user knows it by the path typed, not by Wine's name and link.
    if (recorded.startsWith(QLatin1String("Z:\\"), Qt::CaseInsensitive))
        return QDir::cleanPath(QStringLiteral("/") + recorded.mid(3).replace('\\', '/'));
    if (host.isEmpty() || QDir::cleanPath(recorded) == host)
        return recorded;
    return recorded + QStringLiteral("（") + host + QStringLiteral("）");
}

namespace {

// A text that names one folder wherever it is read: "/…", or a drive letter and its root.
bool isFullPath(const QString& text) {
    return text.startsWith('/') ||
           (Starts_With_Drive_Letter(text) && (text.size() == 2 || text[2] == '\\'));
}

// Whether the log is the one of the recorded install, which the record may name in another
// form (a Linux path recorded as its Windows path): the same text, the same place, or a folder
// there that the log knows as its own (by its mark where a remount renumbered it).
bool logBelongsTo(const InstallLog& log, const QString& recorded, const DriveMap& drives) {
    if (log.folderText == recorded)
        return true;
    const std::optional<QString> mapped = drives.toHost(recorded);
    if (!mapped)
        return false;
    if (QDir::cleanPath(*mapped) == log.hostFolder)
        return true;
    const Descriptor folder(
        Open_Retrying(QFile::encodeName(*mapped), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    return folder.isOpen() && Is_Logged_Folder(folder.get(), log);
}

// What one removal did, gathered from its parts for the report.
struct ReportLines {
    qint64 gameFiles = 0;
    qint64 menuFiles = 0;
    qint64 folders = 0;
    QStringList kept;
    QStringList failed;

    void keep(const QString& path, const QString& reason) { kept << because(path, reason); }
    void fail(const QString& path, const QString& reason) { failed << because(path, reason); }
    static QString because(const QString& path, const QString& reason) {
        return Words::tr("%1（%2）").arg(path, reason);
    }

    void add(const RemovalReport& files) {
        folders += files.removedFolders.size();
        for (const RemovalReport::Kept& k : files.kept)
            keep(k.path, RemovalMessages::keptBecause(k.reason));
        for (const RemovalReport::Failed& f : files.failed)
            fail(f.path, f.reason);
    }
    void add(const ShortcutRemoval& menu) {
        // The removal names a folder with a final "/".
        for (const QString& path : menu.removed)
            ++(path.endsWith('/') ? folders : menuFiles);
        for (const ShortcutRemoval::Note& note : menu.kept)
            keep(note.path, note.reason);
        for (const ShortcutRemoval::Note& note : menu.failed)
            fail(note.path, note.reason);
    }
};

QString reportText(const QString& folder, const ReportLines& lines, const QString& recordLine) {
    QStringList text;
    text << Words::tr("已從「%1」移除 %n 個遊戲檔案。", nullptr, int(lines.gameFiles)).arg(folder);
    if (lines.menuFiles > 0)
        text << Words::tr("已移除 %n 個選單檔案和圖示。", nullptr, int(lines.menuFiles));
    if (lines.folders > 0)
        text << Words::tr("已移除 %n 個資料夾。", nullptr, int(lines.folders));
    if (!recordLine.isEmpty())
        text << recordLine;
    if (!lines.kept.isEmpty()) {
        text << Words::tr("保留：");
        for (const QString& line : lines.kept)
            text << "  " + line;
    }
    if (!lines.failed.isEmpty()) {
        text << Words::tr("無法移除：");
        for (const QString& line : lines.failed)
            text << "  " + line;
    }
    return text.join('\n');
}

QString recordRemovedLine() {
    return Words::tr("已移除安裝記錄。");
}

// Takes the record away; its failure becomes a line of the report. True when it is gone.
bool removeRecord(Registry& registry, ReportLines& lines) {
    QString error;
    if (Remove_Install_Record(registry, &error))
        return true;
    lines.failed << error;
    return false;
}

void finish(UninstallOutcome& outcome, const QString& shown, const ReportLines& lines,
            const QString& recordLine) {
    using Status = UninstallOutcome::Status;
    outcome.status = lines.failed.isEmpty() ? Status::Done : Status::Incomplete;
    outcome.report = reportText(shown, lines, recordLine);
}

// True when nothing is at the folder's path any more, nor at some folder on the way to it.
bool folderGone(const QString& hostFolder) {
    struct stat status {};
    return ::lstat(QFile::encodeName(hostFolder).constData(), &status) != 0 &&
           (errno == ENOENT || errno == ENOTDIR);
}

void removeByLog(UninstallOutcome& outcome, const InstalledFolder& found, Registry& registry,
                 ShortcutRemover& shortcuts, const QString& logPath, const FileProgress& progress) {
    // Removing the menu's files and the record now would forget the moved files for good.
    if (folderGone(found.log.hostFolder)) {
        outcome.status = UninstallOutcome::Status::Incomplete;
        outcome.report = UninstallMessages::folderGone(found.log.hostFolder, logPath);
        return;
    }
    bool refused = false;
    RemovalReport files = Remove_Logged_Files(found.log, &refused, progress);
    if (refused) {
        outcome.status = UninstallOutcome::Status::Incomplete;
        outcome.report = UninstallMessages::nothingRemoved(files.failed.value(0).reason);
        return;
    }
    const ShortcutRemoval leftovers = shortcuts.removeLeftovers();
    Remove_Logged_Folders(found.log, files);

    ReportLines lines;
    const QString inside = found.log.hostFolder + '/';
    for (const QString& path : files.removed)
        ++(path.startsWith(inside) ? lines.gameFiles : lines.menuFiles);
    lines.add(files);
    lines.add(leftovers);
    QString recordLine = UninstallMessages::recordKeptForRetry();
    // Kept for a later try while anything failed: without the record, no removal would look.
    if (files.complete() && lines.failed.isEmpty() && removeRecord(registry, lines)) {
        recordLine = recordRemovedLine();
        if (!Remove_Install_Log(logPath))
            lines.failed << UninstallMessages::cannotRemoveLog(logPath);
    }
    finish(outcome, found.shown(), lines, recordLine);
}

void removeByNames(UninstallOutcome& outcome, const InstalledFolder& found, Registry& registry,
                   ShortcutRemover& shortcuts, const QStringList& settingsFiles) {
    const RemovalReport files = Remove_Install(found.host, Install_Lists(), settingsFiles);
    const ShortcutRemoval menu = Remove_Shortcuts(shortcuts);
    ReportLines lines;
    lines.gameFiles = files.removed.size();
    lines.add(files);
    lines.add(menu);
    const bool recordRemoved = removeRecord(registry, lines);
    finish(outcome, found.shown(), lines, recordRemoved ? recordRemovedLine() : QString());
    // A read-only file or a linked music folder kept stays a reason to look again.
    if (!files.complete())
        outcome.status = UninstallOutcome::Status::Incomplete;
}

} // namespace

InstalledFolder Find_Installed_Folder(const Registry& registry, const DriveMap& drives,
                                      const QString& logPath) {
    InstalledFolder found;
    found.recorded = Read_Root_Dir(registry);
    if (found.recorded.isEmpty())
        return found;
    const InstallLogRead read = Read_Install_Log(logPath);
    if (read.status == InstallLogRead::Status::Unreadable) {
        found.logError = read.error;
        return found;
    }
    if (read.status == InstallLogRead::Status::Found &&
        logBelongsTo(read.log, found.recorded, drives)) {
        found.logged = true;
        found.log = read.log;
        found.host = read.log.hostFolder;
    } else if (isFullPath(found.recorded)) {
        found.host = drives.toHost(found.recorded).value_or(QString());
    }
    return found;
}

UninstallOutcome Remove_Installation(Registry& registry, const DriveMap& drives,
                                     ShortcutRemover& shortcuts, const QStringList& settingsFiles,
                                     const QString& logPath, const FileProgress& progress) {
    using Status = UninstallOutcome::Status;
    UninstallOutcome outcome;
    const InstalledFolder found = Find_Installed_Folder(registry, drives, logPath);
    outcome.folder = found.recorded;
    if (found.recorded.isEmpty()) {
        outcome.report = UninstallMessages::nothingInstalled();
    } else if (!found.logError.isEmpty()) {
        outcome.status = Status::Incomplete;
        outcome.report = UninstallMessages::unreadableLog(found.logError);
    } else if (found.logged) {
        removeByLog(outcome, found, registry, shortcuts, logPath, progress);
    } else if (!isFullPath(found.recorded)) {
        // Only a hand-edited record looks so; it must not stay for ever.
        ReportLines lines;
        const bool recordRemoved = removeRecord(registry, lines);
        outcome.status = recordRemoved ? Status::Done : Status::Incomplete;
        outcome.report = UninstallMessages::noFilesToRemove(found.recorded) + '\n' +
                         (recordRemoved ? recordRemovedLine() : lines.failed.join('\n'));
    } else if (found.host.isEmpty()) {
        outcome.status = Status::Incomplete;
        outcome.report = UninstallMessages::unmappedFolder(found.recorded);
    } else {
        removeByNames(outcome, found, registry, shortcuts, settingsFiles);
    }
    return outcome;
}
