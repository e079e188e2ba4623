#include "install/repair_install.h"

#include "install/copy_file.h"
#include "install/copy_temporary.h"
#include "install/install_lists.h"
#include "install/log/logged_files.h"
#include "install/log/verify_install.h"
#include "install/medium/medium.h"
#include "install/medium_overlap.h"
#include "install/target_subfolder.h"
#include "platform/flush_to_disk.h"

#include <algorithm>
#include <cerrno>

QString RepairMessages::folderGone(const QString& hostFolder) {
    return QStringLiteral("安裝目錄 %1 已不存在，沒有可以修復的檔案，請重新安裝。").arg(hostFolder);
}

namespace {

// The logged files to copy again, by the folder they go to.
struct Repairs {
    QStringList top;   // names in the install folder
    QStringList music; // names in its music folder
    bool musicFolderGone = false;
};

// Where the logged file at path came from: true with its list's name in *name and *music set
// when the medium gave it.
bool fromMedium(const QString& path, QString* name, bool* music) {
    const InstallLists& lists = Install_Lists();
    const QString musicPrefix = MusicFolder + "/";
    *music = path.startsWith(musicPrefix);
    *name = *music ? path.mid(musicPrefix.size()) : path;
    return *music ? lists.music.contains(*name)
                  : lists.core.contains(*name) || lists.video.contains(*name);
}

// Sorts the findings into what can be copied again and what cannot. A file is copied again
// only when the folder that holds it opens without a link on the way (or, in the music
// folder, when that folder is gone and is made again): a copy through a link would land
// outside the install.
Repairs sortFindings(const VerifyResult& verified, const InstallLog& log, int folder,
                     RepairResult* result) {
    Repairs repairs;
    for (const VerifyResult::Finding& finding : verified.findings) {
        const auto file = std::find_if(log.files.begin(), log.files.end(), [&](const auto& f) {
            return log.hostPath(f) == finding.path;
        });
        QString name;
        bool music = false;
        const bool repairable = file != log.files.end() &&
                                finding.state != LoggedFileState::Unreadable &&
                                fromMedium(file->path, &name, &music);
        const LoggedEntry entry =
            repairable ? Open_Logged_Entry(folder, file->path) : LoggedEntry{};
        const bool musicGone = music && entry.error == ENOENT;
        if (!repairable || (!entry.parent.isOpen() && !musicGone)) {
            result->notRepairable << finding.path;
            continue;
        }
        (music ? repairs.music : repairs.top) << name;
        repairs.musicFolderGone = repairs.musicFolderGone || musicGone;
    }
    return repairs;
}

// Copies names again into target; false when one of them was not copied.
bool copyAgain(const QStringList& names, const CopyContext& ctx, RepairResult* result) {
    for (const QString& name : names) {
        if (ctx.interrupted && ctx.interrupted())
            return false;
        const CopyResult copied = Copy_File(name, ctx);
        if (copied != CopyResult::Copied)
            return false;
        result->repaired << ctx.targetDir + "/" + name;
    }
    return true;
}

} // namespace

RepairResult Repair_Install(const QString& logPath, const QString& mediumDir, InstallView& view,
                            ErrorBox& errors, const std::function<bool()>& interrupted) {
    RepairResult result;
    InstallLogRead read = Read_Install_Log(logPath);
    if (read.status != InstallLogRead::Status::Found) {
        result.status = read.status == InstallLogRead::Status::Missing
                            ? RepairResult::Status::NothingInstalled
                            : RepairResult::Status::Unusable;
        result.error = read.error;
        return result;
    }
    InstallLog& log = read.log;
    const VerifyResult verified = Verify_Install(logPath, [](qsizetype, qsizetype) {});
    bool folderMissing = false;
    const Descriptor folder(Open_Logged_Folder(log, &folderMissing, &result.error));
    if (!folder.isOpen()) {
        // A folder that is gone altogether is a removed install, not one to mend.
        if (folderMissing)
            result.error = RepairMessages::folderGone(log.hostFolder);
        result.status = RepairResult::Status::Unusable;
        return result;
    }
    // From inside the install folder, its own files would be taken for the medium's, and their
    // hashes logged as the medium's.
    if (Medium_Overlaps_Folder(mediumDir, folder.get())) {
        result.error = MediumOverlapMessages::repair(mediumDir, log.hostFolder);
        result.status = RepairResult::Status::Unusable;
        return result;
    }
    // A repair that was killed leaves its copy in progress behind, as an install does.
    const QString musicTarget = log.hostFolder + "/" + MusicFolder;
    if (QString leftover;
        !Clear_Stale_Temporaries(folder.get(), ".", log.hostFolder, &leftover) ||
        !Clear_Stale_Temporaries(folder.get(), MusicFolder, musicTarget, &leftover)) {
        result.error = CopyTemporaryMessages::leftover(leftover);
        result.status = RepairResult::Status::Unusable;
        return result;
    }
    const Repairs repairs = sortFindings(verified, log, folder.get(), &result);
    result.status = RepairResult::Status::Repaired;
    if (repairs.top.isEmpty() && repairs.music.isEmpty())
        return result;

    view.showGauges();
    view.setOverallMaximum(repairs.top.size() + repairs.music.size());
    RepaintPacer pacer(view);
    const std::unique_ptr<Medium> medium = Open_Medium(mediumDir);
    // Every copy goes in through the folder opened and checked above: the install folder
    // swapped for a link while the medium is read gets nothing.
    const CopyContext top{mediumDir, log.hostFolder, folder.get(), *medium, view,
                          errors,    pacer,          log,          {},      interrupted};
    bool copied = copyAgain(repairs.top, top, &result);
    Descriptor musicFolder(-1);
    if (copied && !repairs.music.isEmpty()) {
        QList<MadeFolder> made;
        musicFolder =
            Descriptor(Open_Target_Subfolder(folder.get(), log.hostFolder, MusicFolder, &made));
        copied = musicFolder.isOpen();
        for (const MadeFolder& folderMade : made)
            log.addFolder({folderMade.path, folderMade.identity});
        const CopyContext music{medium->folder(MusicFolder),
                                musicTarget,
                                musicFolder.get(),
                                *medium,
                                view,
                                errors,
                                pacer,
                                log,
                                MusicFolder + "/",
                                interrupted};
        copied = copied && copyAgain(repairs.music, music, &result);
    }
    pacer.settled();
    // The files copied again are logged, also when a later one failed, but only once they are
    // on the disk, as after an install.
    const bool flushed =
        Flush_To_Disk(folder.get()) && (!musicFolder.isOpen() || Flush_To_Disk(musicFolder.get()));
    const bool logged = flushed && Write_Install_Log(logPath, log);
    if (interrupted && interrupted())
        result.status = RepairResult::Status::Interrupted;
    else if (!copied || !logged)
        result.status = RepairResult::Status::Failed;
    return result;
}
