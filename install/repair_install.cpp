#include "install/repair_install.h"

#include "install/copy_file.h"
#include "install/copy_temporary.h"
#include "install/install_lists.h"
#include "install/install_run.h"
#include "install/listed_bytes.h"
#include "install/log/logged_files.h"
#include "install/log/verify_install.h"
#include "install/medium/medium.h"
#include "install/medium_overlap.h"
#include "install/target_subfolder.h"
#include "platform/flush_to_disk.h"

#include <QCoreApplication>
#include <algorithm>
#include <cerrno>

namespace {
// Sentences in the window's Chinese, which the command line shows in English under a locale that
// is not Chinese (translations/orvek-setup_en.ts); the window never loads that translation.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(Repair)
};
} // namespace

QString RepairMessages::folderGone(const QString& hostFolder) {
    return Words::tr("安裝目錄 %1 已不存在，沒有可以修復的檔案，請重新安裝。").arg(hostFolder);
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

// Sorts the file logged at path (shown as hostPath) into what can be copied again, or what
// cannot when it is not repairable. A file is copied again only when the folder that holds it
// opens without a link on the way (or, in the music folder, when that folder is gone and is
// made again): a copy through a link would land outside the install.
void sortFile(const QString& path, const QString& hostPath, bool repairable, int folder,
              Repairs* repairs, RepairResult* result) {
    QString name;
    bool music = false;
    repairable = repairable && fromMedium(path, &name, &music);
    const LoggedEntry entry = repairable ? Open_Logged_Entry(folder, path) : LoggedEntry{};
    const bool musicGone = music && entry.error == ENOENT;
    if (!repairable || (!entry.parent.isOpen() && !musicGone)) {
        result->notRepairable << hostPath;
        return;
    }
    (music ? repairs->music : repairs->top) << name;
    repairs->musicFolderGone = repairs->musicFolderGone || musicGone;
}

// What the check found changed or missing since the install, then what the install went on
// without.
Repairs sortFindings(const VerifyResult& verified, const InstallLog& log, int folder,
                     RepairResult* result) {
    Repairs repairs;
    for (const VerifyResult::Finding& finding : verified.findings) {
        const auto file = std::find_if(log.files.begin(), log.files.end(), [&](const auto& f) {
            return log.hostPath(f) == finding.path;
        });
        const bool known = file != log.files.end();
        sortFile(known ? file->path : QString(), finding.path,
                 known && finding.state != LoggedFileState::Unreadable, folder, &repairs, result);
    }
    for (const InstallLog::Missing& missing : log.missing)
        sortFile(missing.path, log.hostPath({missing.path, 0, {}}), true, folder, &repairs, result);
    return repairs;
}

// Copies names again into ctx's folder; false when one of them was not copied. A file the
// medium cannot give is skipped, as the install skips it, so that a second, differently
// scratched disc still gives what it can; any other failure (a full disk, a folder that refuses
// files, the medium gone, a stop asked) sets *ended, and no later file is tried.
bool copyAgain(const QStringList& names, const CopyContext& ctx, RepairResult* result,
               bool* ended) {
    bool all = true;
    for (const QString& name : names) {
        *ended = *ended || (ctx.interrupted && ctx.interrupted());
        if (*ended)
            return false;
        const CopyResult copied = Copy_File(name, ctx);
        if (copied == CopyResult::Copied) {
            result->repaired << ctx.targetDir + "/" + name;
            continue;
        }
        all = false;
        *ended = !Is_Medium_Failure(copied) || ctx.medium.isGone();
    }
    return all;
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
    const std::unique_ptr<Medium> medium = Open_Medium(mediumDir);
    view.setOverallBytes(Medium_Bytes(*medium, mediumDir, repairs.top) +
                         Medium_Bytes(*medium, medium->folder(MusicFolder), repairs.music));
    RepaintPacer pacer(view);
    // Every copy goes in through the folder opened and checked above: the install folder
    // swapped for a link while the medium is read gets nothing.
    const CopyContext top{mediumDir, log.hostFolder, folder.get(), *medium, view,
                          errors,    pacer,          log,          {},      interrupted};
    bool ended = false;
    bool copied = copyAgain(repairs.top, top, &result, &ended);
    Descriptor musicFolder(-1);
    if (!ended && !repairs.music.isEmpty()) {
        QList<MadeFolder> made;
        musicFolder =
            Descriptor(Open_Target_Subfolder(folder.get(), log.hostFolder, MusicFolder, &made));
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
        copied = musicFolder.isOpen() && copyAgain(repairs.music, music, &result, &ended) && copied;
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
