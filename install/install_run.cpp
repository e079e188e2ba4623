#include "install/install_run.h"

#include "install/copy_file.h"
#include "install/copy_temporary.h"
#include "install/folder_text.h"
#include "install/free_space.h"
#include "install/install_lists.h"
#include "install/log/folder_mark.h"
#include "install/make_dir.h"
#include "install/medium/medium.h"
#include "install/medium_overlap.h"
#include "install/target_subfolder.h"
#include "platform/file_lookup.h"
#include "platform/flush_to_disk.h"
#include "platform/folder_identity.h"
#include "platform/make_path.h"
#include "platform/posix_io.h"

#include <QFile>
#include <QFileInfo>
#include <fcntl.h>

namespace {

constexpr qint64 TypicalMiB = 40;
constexpr qint64 FullMiB = 230;

// Why the folder's drive is too small for the chosen size; empty when it is large enough.
QString spaceError(qint64 freeMiB, bool full) {
    if (full && freeMiB < FullMiB)
        return QStringLiteral("你的硬碟空間不夠，請試試一般安裝！");
    if (!full && freeMiB < TypicalMiB)
        return QStringLiteral("你的硬碟空間不夠，請移除一些程式或安裝至其它硬碟");
    return QString();
}

QString unmeasurableError(const QString& folderText) {
    return QStringLiteral("無法取得「%1」所在磁碟的可用空間，請檢查目錄名稱或安裝至其它磁碟機。")
        .arg(folderText);
}

QString folderError(const QString& folderText) {
    return QStringLiteral("無法建立目錄「%1」，請檢查目錄名稱或安裝至其它目錄。").arg(folderText);
}

QString filesError(qint64 failed) {
    return QStringLiteral("有 %1 個檔案無法安裝，安裝沒有完成。請騰出磁碟空間或檢查光碟後，"
                          "再按「確     定」重新安裝。")
        .arg(failed);
}

QString diskFullError(qint64 missing) {
    return QStringLiteral("磁碟空間不夠，還有 %1 個檔案沒有安裝，安裝沒有完成。請騰出磁碟空間後，"
                          "再按「確     定」重新安裝。")
        .arg(missing);
}

QString unwritableError(const QString& folderText, qint64 missing) {
    return QStringLiteral("無法寫入目錄「%1」，還有 %2 個檔案沒有安裝，安裝沒有完成。請檢查目錄的"
                          "寫入權限或安裝至其它目錄後，再按「確     定」重新安裝。")
        .arg(folderText)
        .arg(missing);
}

QString mediumGoneError(qint64 missing) {
    return QStringLiteral("讀不到光碟，還有 %1 個檔案沒有安裝，安裝沒有完成。請檢查光碟後，"
                          "再按「確     定」重新安裝。")
        .arg(missing);
}

QString logError(const QString& logPath) {
    return QStringLiteral("無法寫入安裝紀錄檔「%1」，安裝沒有完成。請檢查磁碟後再試一次。")
        .arg(logPath);
}

QString flushError() {
    return QStringLiteral("無法將安裝的檔案寫入磁碟，安裝沒有完成。請檢查磁碟後再試一次。");
}

QString withSeparator(const QString& folder) {
    return folder.endsWith('/') ? folder : folder + "/";
}

// The core phase shows the number of the file being copied, the later phases the number of
// files already done.
enum class Count { BeforeEachFile, AfterEachFile };

// Why a run ended before its last file.
enum class Stop { None, DiskFull, Unwritable, MediumGone, Interrupted };

struct Progress {
    qint64 k = 0; // the overall counter
    qint64 installed = 0;
    Stop stop = Stop::None;
    QString unwritable; // the folder as shown to the user, on Stop::Unwritable
};

// Copies one list into the folder the user knows as shownFolder, advancing the overall counter.
// A full disk, a folder that refuses new files or a medium that went away stops the run: no
// later file could be copied, and a box for each would only bury the reason.
void copyList(const QStringList& names, const CopyContext& ctx, const QString& shownFolder,
              Count count, Progress* progress) {
    for (const QString& name : names) {
        if (progress->stop == Stop::None && ctx.interrupted && ctx.interrupted())
            progress->stop = Stop::Interrupted;
        if (progress->stop != Stop::None)
            return;
        if (count == Count::BeforeEachFile)
            ++progress->k;
        ctx.view.setOverallPosition(progress->k);
        const CopyResult result = Copy_File(name, ctx);
        if (count == Count::AfterEachFile)
            ++progress->k;
        if (result == CopyResult::Copied)
            ++progress->installed;
        else if (result == CopyResult::Interrupted)
            progress->stop = Stop::Interrupted;
        else if (result == CopyResult::TargetFull)
            progress->stop = Stop::DiskFull;
        else if (result == CopyResult::TargetUnwritable) {
            progress->stop = Stop::Unwritable;
            progress->unwritable = shownFolder;
        } else if (ctx.medium.isGone())
            progress->stop = Stop::MediumGone;
    }
}

// The box that ends an unfinished run; empty when every file is installed and on the disk.
QString summaryError(const Progress& progress, qint64 maximum, bool flushed) {
    const qint64 missing = maximum - progress.installed;
    switch (progress.stop) {
    case Stop::DiskFull:
        return diskFullError(missing);
    case Stop::Unwritable:
        return unwritableError(progress.unwritable, missing);
    case Stop::MediumGone:
        return mediumGoneError(missing);
    case Stop::Interrupted: // whoever asked to stop tells why
        return QString();
    case Stop::None:
        break;
    }
    return missing > 0 ? filesError(missing) : !flushed ? flushError() : QString();
}

// A folder the run writes into, opened once by its path (links on the way followed, as the
// user chose it); every file then goes in through this descriptor.
Descriptor openFolder(const QString& hostFolder) {
    return Descriptor(
        Open_Retrying(QFile::encodeName(hostFolder), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

} // namespace

InstallOutcome Run_Install(SharedState& state, const InstallRequest& request, InstallView& view,
                           ErrorBox& errors, const Volume& volume, const DriveMap& drives) {
    if (const QString error = Folder_Text_Error(request.folderText, drives); !error.isEmpty()) {
        errors.show(error);
        return InstallOutcome::NotStarted;
    }
    // Resolved once: every file, the log and the record name this one folder.
    const ResolvedFolder folder = Resolve_Folder_Text(request.folderText, drives);
    const QString& folderText = folder.text;
    const QString& targetHost = folder.host;
    // Before anything is made: a folder made inside the medium would be the medium's.
    if (Medium_Overlaps_Folder_Path(state.SourceDir, targetHost)) {
        errors.show(MediumOverlapMessages::install(state.SourceDir, folderText));
        return InstallOutcome::NotStarted;
    }
    // A disk that cannot be measured is not a full one; sending the user to free space would
    // not help.
    const std::optional<qint64> freeMiB = Free_Space(volume, targetHost);
    if (const QString error =
            freeMiB ? spaceError(*freeMiB, request.full) : unmeasurableError(folderText);
        !error.isEmpty()) {
        errors.show(error);
        return InstallOutcome::NotStarted;
    }

    const QString startDir = state.SourceDir;
    const QString sourceHost = withSeparator(startDir);
    state.SourceRoot = sourceHost;
    view.setConfirmEnabled(false);
    state.TargetDir = folderText;
    // The identity is what the log holds, so that a removal can tell whether a path still leads
    // to this folder.
    const Descriptor target =
        Make_Dir(targetHost, &state.MadeFolders) ? openFolder(targetHost) : Descriptor(-1);
    const std::optional<FolderIdentity> identity =
        target.isOpen() ? Identity_Of(target.get()) : std::nullopt;
    if (!identity) {
        errors.show(folderError(folderText));
        view.setConfirmEnabled(true);
        return InstallOutcome::NotStarted;
    }
    InstallLog log{folderText, targetHost, *identity, {}, {}};

    // A run that was killed leaves its copies in progress behind; none may outlive this run,
    // whatever lists or size that run had.
    const QString musicTarget = targetHost + "/" + MusicFolder;
    if (QString leftover;
        !Clear_Stale_Temporaries(target.get(), ".", targetHost, &leftover) ||
        !Clear_Stale_Temporaries(target.get(), MusicFolder, musicTarget, &leftover)) {
        errors.show(CopyTemporaryMessages::leftover(leftover));
        view.setConfirmEnabled(true);
        return InstallOutcome::NotStarted;
    }
    // The mark tells this folder apart after a remount and from a copy of it. A folder that
    // takes no mark takes no file either, and then the copy says why; a log without one is
    // checked by device and inode alone.
    if (!request.logPath.isEmpty())
        (void)Mark_Install_Folder(target.get(), log);

    view.showGauges();
    const qint64 maximum =
        request.core.size() + request.music.size() + (request.full ? request.video.size() : 0);
    view.setOverallMaximum(maximum);
    RepaintPacer pacer(view);
    const std::unique_ptr<Medium> medium = Open_Medium(sourceHost);
    Progress progress;
    const CopyContext top{sourceHost, targetHost, target.get(), *medium, view,
                          errors,     pacer,      log,          {},      request.interrupted};
    copyList(request.core, top, folderText, Count::BeforeEachFile, &progress);
    if (request.full)
        copyList(request.video, top, folderText, Count::AfterEachFile, &progress);

    state.TargetDir = folderText + "\\" + MusicFolder;
    state.SourceDir = sourceHost + MusicFolder + "/";
    Descriptor musicFolder(-1);
    if (progress.stop == Stop::None) {
        const QString musicSource = Find_Entry_Ignoring_Case(sourceHost, MusicFolder);
        musicFolder = Descriptor(
            Open_Target_Subfolder(target.get(), targetHost, MusicFolder, &state.MadeFolders));
        const CopyContext music{
            musicSource, musicTarget,       musicFolder.get(),  *medium, view, errors, pacer,
            log,         MusicFolder + "/", request.interrupted};
        // A refusal here names the music folder, not the install folder: that one took the
        // earlier files, so the music folder (a mount or a folder of its own) is what to fix.
        if (musicFolder.isOpen())
            copyList(request.music, music, state.TargetDir, Count::AfterEachFile, &progress);
        else
            errors.show(folderError(state.TargetDir));
    }
    // No drive letter leads into an image, so the record's uninstall entry cannot name the
    // uninstaller in it: a copy beside the log is named instead.
    const bool fromImage = !Image_Path(sourceHost).isEmpty() && !request.logPath.isEmpty();
    const QString stateDir = QFileInfo(request.logPath).absolutePath();
    bool uninstallerCopied = true;
    Descriptor besideFolder(-1);
    if (fromImage && progress.installed == maximum) {
        QList<MadeFolder> made; // the state folder is ours, not the install's
        besideFolder = Make_Path(stateDir, &made) ? openFolder(stateDir) : Descriptor(-1);
        const CopyContext beside{sourceHost, stateDir, besideFolder.get(), *medium, view, errors,
                                 pacer,      log,      stateDir + "/"};
        uninstallerCopied = besideFolder.isOpen();
        if (!uninstallerCopied)
            errors.show(folderError(stateDir));
        else
            uninstallerCopied = Copy_File(MediumUninstaller, beside) == CopyResult::Copied;
    }
    // A stopped run leaves the gauge at the file that stopped it.
    if (progress.stop == Stop::None)
        view.setOverallPosition(maximum);
    pacer.settled();

    // Nothing is recorded unless every file is installed and on the disk.
    // The music folder may be a mount of its own, so both are flushed, each through the folder
    // the copies went into.
    const bool flushed = progress.installed == maximum && uninstallerCopied &&
                         Flush_To_Disk(target.get()) && Flush_To_Disk(musicFolder.get()) &&
                         (!fromImage || Flush_To_Disk(besideFolder.get()));
    QString error = uninstallerCopied ? summaryError(progress, maximum, flushed) : filesError(1);
    if (progress.stop != Stop::Interrupted && error.isEmpty()) {
        for (const MadeFolder& made : state.MadeFolders)
            log.addFolder({made.path, made.identity});
        // After the flush, so that every file the log names is whole on the disk.
        if (request.logPath.isEmpty() || Write_Install_Log(request.logPath, log)) {
            state.UninstallerPath = fromImage ? stateDir + "/" + MediumUninstaller : QString();
            return InstallOutcome::Copied;
        }
        error = logError(request.logPath);
    }
    if (!error.isEmpty())
        errors.show(error);
    state.SourceDir = startDir;
    state.TargetDir = folderText;
    view.setConfirmEnabled(true);
    if (progress.stop == Stop::Interrupted)
        return InstallOutcome::Interrupted;
    return progress.stop == Stop::None ? InstallOutcome::FilesFailed : InstallOutcome::Stopped;
}
