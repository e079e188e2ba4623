#include "install/install_run.h"

#include "install/copy_file.h"
#include "install/copy_temporary.h"
#include "install/folder_text.h"
#include "install/free_space.h"
#include "install/install_lists.h"
#include "install/log/folder_mark.h"
#include "install/make_dir.h"
#include "install/medium/disc_image.h"
#include "install/medium/medium.h"
#include "install/medium_overlap.h"
#include "install/target_subfolder.h"
#include "platform/flush_to_disk.h"
#include "platform/folder_identity.h"
#include "platform/make_path.h"
#include "platform/posix_io.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <fcntl.h>
#include <utility>

namespace {
// Sentences in the window's Chinese, which the command line shows in English under a locale that
// is not Chinese (translations/orvek-setup_en.ts); the window never loads that translation.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(InstallRun)
};
} // namespace

QString InstallRunMessages::fullNeedsMoreSpace() {
    return Words::tr("你的硬碟空間不夠，請試試一般安裝！");
}

QString InstallRunMessages::typicalNeedsMoreSpace() {
    return Words::tr("你的硬碟空間不夠，請移除一些程式或安裝至其它硬碟");
}

QString InstallRunMessages::spaceUnknown(const QString& folderText) {
    return Words::tr("無法取得「%1」所在磁碟的可用空間，請檢查目錄名稱或安裝至其它磁碟機。")
        .arg(folderText);
}

QString InstallRunMessages::folderNotMade(const QString& folderText, int error) {
    switch (error) {
    case EROFS:
        return Words::tr("無法建立目錄「%1」：磁碟是唯讀的。請安裝至其它磁碟機。").arg(folderText);
    case EACCES:
    case EPERM:
        return Words::tr("無法建立目錄「%1」：沒有寫入權限。請檢查目錄的權限或安裝至其它目錄。")
            .arg(folderText);
    case ENOSPC:
    case EDQUOT:
        return Words::tr("無法建立目錄「%1」：磁碟空間不夠。請騰出磁碟空間或安裝至其它磁碟機。")
            .arg(folderText);
    case ENOTDIR:
    case EEXIST:
        return Words::tr("無法建立目錄「%1」：路徑中有同名的檔案。請安裝至其它目錄。")
            .arg(folderText);
    default:
        return Words::tr("無法建立目錄「%1」，請檢查目錄名稱或安裝至其它目錄。").arg(folderText);
    }
}

QString InstallRunMessages::filesFailed(qint64 failed) {
    return Words::tr("有 %n 個檔案無法安裝，安裝沒有完成。請騰出磁碟空間或檢查光碟後，"
                     "再按「確     定」重新安裝。",
                     nullptr, int(failed));
}

QString InstallRunMessages::diskFull(qint64 missing) {
    return Words::tr("磁碟空間不夠，還有 %n 個檔案沒有安裝，安裝沒有完成。請騰出磁碟空間後，"
                     "再按「確     定」重新安裝。",
                     nullptr, int(missing));
}

QString InstallRunMessages::folderUnwritable(const QString& folderText, qint64 missing) {
    return Words::tr("無法寫入目錄「%1」，還有 %n 個檔案沒有安裝，安裝沒有完成。請檢查目錄的"
                     "寫入權限或安裝至其它目錄後，再按「確     定」重新安裝。",
                     nullptr, int(missing))
        .arg(folderText);
}

QString InstallRunMessages::mediumGone(qint64 missing) {
    return Words::tr("讀不到光碟，還有 %n 個檔案沒有安裝，安裝沒有完成。請檢查光碟後，"
                     "再按「確     定」重新安裝。",
                     nullptr, int(missing));
}

QString InstallRunMessages::logUnwritable(const QString& logPath) {
    return Words::tr("無法寫入安裝紀錄檔「%1」，安裝沒有完成。請檢查磁碟後再試一次。").arg(logPath);
}

QString InstallRunMessages::notFlushed() {
    return Words::tr("無法將安裝的檔案寫入磁碟，安裝沒有完成。請檢查磁碟後再試一次。");
}

QString InstallRunMessages::filesMissing(qint64 missing) {
    return Words::tr("有 %n 個檔案無法從光碟讀取，沒有安裝，遊戲可能缺少這些檔案。請準備一份"
                     "完好的遊戲光碟（另一片光碟或光碟映像檔），執行 orvek-setup --repair "
                     "安裝這些檔案。",
                     nullptr, int(missing));
}

bool Is_Medium_Failure(CopyResult result) {
    return result == CopyResult::Refused || result == CopyResult::Failed;
}

namespace {

constexpr qint64 TypicalMiB = 40;
constexpr qint64 FullMiB = 230;

// Why the folder's drive is too small for the chosen size; empty when it is large enough.
QString spaceError(qint64 freeMiB, bool full) {
    if (full && freeMiB < FullMiB)
        return InstallRunMessages::fullNeedsMoreSpace();
    if (!full && freeMiB < TypicalMiB)
        return InstallRunMessages::typicalNeedsMoreSpace();
    return QString();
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
    QStringList skipped; // as logged: the files the medium could not give
    Stop stop = Stop::None;
    QString unwritable; // the folder as shown to the user, on Stop::Unwritable

    // Every listed file was tried, each is installed or was skipped, and at least one is
    // installed: nothing installed at all is no install to record, whatever the medium did.
    bool complete(qint64 maximum) const {
        return stop == Stop::None && installed > 0 && installed + skipped.size() == maximum;
    }
};

// Passes every box on and keeps the last one, so that a file the run goes on without is logged
// with the very sentence its box showed.
class LastBox : public ErrorBox {
public:
    explicit LastBox(ErrorBox& shown) : m_shown(shown) {}
    void show(const QString& message) override {
        m_last = message;
        m_shown.show(message);
    }
    QString take() { return std::exchange(m_last, QString()); }

private:
    ErrorBox& m_shown;
    QString m_last;
};

// Copies one list into the folder the user knows as shownFolder, advancing the overall counter.
// A full disk, a folder that refuses new files or a medium that went away stops the run: no
// later file could be copied, and a box for each would only bury the reason. boxes is the box of
// ctx (Run_Install hands in the same one).
void copyList(const QStringList& names, const CopyContext& ctx, LastBox& boxes,
              const QString& shownFolder, Count count, Progress* progress) {
    for (const QString& name : names) {
        if (progress->stop == Stop::None && ctx.interrupted && ctx.interrupted())
            progress->stop = Stop::Interrupted;
        if (progress->stop != Stop::None)
            return;
        if (count == Count::BeforeEachFile)
            ++progress->k;
        ctx.view.setOverallPosition(progress->k);
        (void)boxes.take(); // a box of an earlier file is not this one's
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
        } else if (ctx.medium.isGone()) {
            progress->stop = Stop::MediumGone;
        } else if (Is_Medium_Failure(result)) {
            // A scratched disc often fails one file of many: the game may run without it, and a
            // repair from a good copy installs it.
            progress->skipped << ctx.logPrefix + name;
            ctx.log.addMissing({ctx.logPrefix + name, boxes.take()});
        }
    }
}

// The box that ends an unfinished run; empty when the run is complete and on the disk.
QString summaryError(const Progress& progress, qint64 maximum, bool flushed) {
    if (progress.complete(maximum))
        return flushed ? QString() : InstallRunMessages::notFlushed();
    const qint64 missing = maximum - progress.installed;
    switch (progress.stop) {
    case Stop::DiskFull:
        return InstallRunMessages::diskFull(missing);
    case Stop::Unwritable:
        return InstallRunMessages::folderUnwritable(progress.unwritable, missing);
    case Stop::MediumGone:
        return InstallRunMessages::mediumGone(missing);
    case Stop::Interrupted: // whoever asked to stop tells why
        return QString();
    case Stop::None:
        break;
    }
    return InstallRunMessages::filesFailed(missing);
}

// A folder the run writes into, opened once by its path (links on the way followed, as the
// user chose it); every file then goes in through this descriptor.
Descriptor openFolder(const QString& hostFolder) {
    return Descriptor(
        Open_Retrying(QFile::encodeName(hostFolder), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
}

// Why the run must not start in folder: it is the medium's or holds it, or its drive is too
// small or cannot be measured; empty when nothing stands against it.
QString startRefusal(const QString& medium, const ResolvedFolder& folder, bool full,
                     const Volume& volume) {
    // Before anything is made: a folder made inside the medium would be the medium's.
    if (Medium_Overlaps_Folder_Path(medium, folder.host))
        return MediumOverlapMessages::install(medium, folder.text);
    // A disk that cannot be measured is not a full one; sending the user to free space would
    // not help.
    const std::optional<qint64> freeMiB = Free_Space(volume, folder.host);
    return freeMiB ? spaceError(*freeMiB, full) : InstallRunMessages::spaceUnknown(folder.text);
}

// The install folder, made and opened, and the log of what goes into it.
struct Target {
    Descriptor folder;
    InstallLog log;
};

// Makes and opens the folder and clears the temporary files an earlier run left in it and in
// its music folder. Nothing when that fails; the box is shown.
std::optional<Target> prepareTarget(const ResolvedFolder& folder, const InstallRequest& request,
                                    QList<MadeFolder>* madeFolders, ErrorBox& errors) {
    // The identity is what the log holds, so that a removal can tell whether a path still leads
    // to this folder.
    errno = 0; // what names the reason in the box, and nothing earlier
    Descriptor target =
        Make_Dir(folder.host, madeFolders) ? openFolder(folder.host) : Descriptor(-1);
    const std::optional<FolderIdentity> identity =
        target.isOpen() ? Identity_Of(target.get()) : std::nullopt;
    if (!identity) {
        errors.show(InstallRunMessages::folderNotMade(folder.text, errno));
        return std::nullopt;
    }
    InstallLog log;
    log.folderText = folder.text;
    log.hostFolder = folder.host;
    log.identity = *identity;
    // A run that was killed leaves its copies in progress behind; none may outlive this run,
    // whatever lists or size that run had.
    if (QString leftover; !Clear_Stale_Temporaries(target.get(), ".", folder.host, &leftover) ||
                          !Clear_Stale_Temporaries(target.get(), MusicFolder,
                                                   folder.host + "/" + MusicFolder, &leftover)) {
        errors.show(CopyTemporaryMessages::leftover(leftover));
        return std::nullopt;
    }
    // The mark tells this folder apart after a remount and from a copy of it. A folder that
    // takes no mark takes no file either, and then the copy says why; a log without one is
    // checked by device and inode alone.
    if (!request.logPath.isEmpty())
        (void)Mark_Install_Folder(target.get(), log);
    return Target{std::move(target), std::move(log)};
}

// The disc image a run reads, as the log keeps it so that the same disc is known again when the
// game asks for it; nothing for a folder medium.
std::optional<InstallLog::Image> loggedImage(const QString& sourceHost) {
    const QString path = Image_Path(sourceHost);
    const std::unique_ptr<DiscImage> image = path.isEmpty() ? nullptr : DiscImage::open(path);
    if (!image)
        return std::nullopt;
    const DiscImage::Volume volume = image->volume();
    return InstallLog::Image{QFileInfo(path).absoluteFilePath(), volume.label, volume.created,
                             volume.bytes};
}

// What the phases copied, and the music folder they copied into (open for the flush).
struct Phases {
    Progress progress;
    Descriptor musicFolder{-1};
};

// Copies the core, video (full install only) and music lists; the music folder is opened from
// the install folder without following a link.
Phases copyPhases(const InstallRequest& request, const ResolvedFolder& folder,
                  const CopyContext& top, LastBox& boxes, QList<MadeFolder>* madeFolders) {
    Phases phases;
    copyList(request.core, top, boxes, folder.text, Count::BeforeEachFile, &phases.progress);
    if (request.full)
        copyList(request.video, top, boxes, folder.text, Count::AfterEachFile, &phases.progress);
    if (phases.progress.stop != Stop::None)
        return phases;
    const QString musicShown = folder.text + "\\" + MusicFolder;
    errno = 0;
    phases.musicFolder =
        Descriptor(Open_Target_Subfolder(top.targetFolder, folder.host, MusicFolder, madeFolders));
    // A refusal here names the music folder, not the install folder: that one took the
    // earlier files, so the music folder (a mount or a folder of its own) is what to fix.
    if (!phases.musicFolder.isOpen()) {
        top.errors.show(InstallRunMessages::folderNotMade(musicShown, errno));
        return phases;
    }
    const CopyContext music{top.medium.folder(MusicFolder),
                            folder.host + "/" + MusicFolder,
                            phases.musicFolder.get(),
                            top.medium,
                            top.view,
                            top.errors,
                            top.pacer,
                            top.log,
                            MusicFolder + "/",
                            top.interrupted};
    copyList(request.music, music, boxes, musicShown, Count::AfterEachFile, &phases.progress);
    return phases;
}

// The image's uninstaller, copied beside the log, and the folder it went into (open for the
// flush).
struct Uninstaller {
    bool copied = false;
    Descriptor folder{-1};
    QString path;
};

// No drive letter leads into an image, so the record's uninstall entry cannot name the
// uninstaller in it: a copy beside the log is named instead. The copy is logged by its absolute
// path, so that the removal takes it away.
Uninstaller copyUninstaller(const QString& logPath, const CopyContext& top) {
    const QString stateDir = QFileInfo(logPath).absolutePath();
    Uninstaller uninstaller;
    QList<MadeFolder> made; // the state folder is ours, not the install's
    errno = 0;
    uninstaller.folder = Make_Path(stateDir, &made) ? openFolder(stateDir) : Descriptor(-1);
    if (!uninstaller.folder.isOpen()) {
        top.errors.show(InstallRunMessages::folderNotMade(stateDir, errno));
        return uninstaller;
    }
    const CopyContext beside{top.sourceDir, stateDir, uninstaller.folder.get(),
                             top.medium,    top.view, top.errors,
                             top.pacer,     top.log,  stateDir + "/"};
    uninstaller.copied = Copy_File(MediumUninstaller, beside) == CopyResult::Copied;
    uninstaller.path = stateDir + "/" + MediumUninstaller;
    return uninstaller;
}

// True when every listed file is installed or skipped, and the installed ones (and the
// uninstaller, when one was copied) are flushed to the disk. The music folder may be a mount of
// its own, so each folder is flushed through the descriptor the copies went into.
bool onDisk(const Target& target, const Phases& phases, const Uninstaller& uninstaller,
            qint64 maximum) {
    return phases.progress.complete(maximum) && uninstaller.copied &&
           Flush_To_Disk(target.folder.get()) && Flush_To_Disk(phases.musicFolder.get()) &&
           (!uninstaller.folder.isOpen() || Flush_To_Disk(uninstaller.folder.get()));
}

// Logs the folders the runs made and writes the log, once every file is on the disk. False
// when the log cannot be written; the box is shown.
bool writeLog(const InstallRequest& request, const QList<MadeFolder>& madeFolders, InstallLog& log,
              ErrorBox& errors) {
    for (const MadeFolder& made : madeFolders)
        log.addFolder({made.path, made.identity});
    if (request.logPath.isEmpty() || Write_Install_Log(request.logPath, log))
        return true;
    errors.show(InstallRunMessages::logUnwritable(request.logPath));
    return false;
}

// The outcome of a run that did not end in Copied or PartlyCopied.
InstallOutcome unfinished(const Progress& progress) {
    if (progress.stop == Stop::Interrupted)
        return InstallOutcome::Interrupted;
    return progress.stop == Stop::None ? InstallOutcome::FilesFailed : InstallOutcome::Stopped;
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
    if (const QString refusal = startRefusal(state.SourceDir, folder, request.full, volume);
        !refusal.isEmpty()) {
        errors.show(refusal);
        return InstallOutcome::NotStarted;
    }
    const QString sourceHost = withSeparator(state.SourceDir);
    state.SourceRoot = sourceHost;
    state.MissingFiles.clear();
    state.TargetDir = folder.text;
    view.setConfirmEnabled(false);
    std::optional<Target> target = prepareTarget(folder, request, &state.MadeFolders, errors);
    if (!target) {
        view.setConfirmEnabled(true);
        return InstallOutcome::NotStarted;
    }
    target->log.image = loggedImage(sourceHost);

    view.showGauges();
    const qint64 maximum =
        request.core.size() + request.music.size() + (request.full ? request.video.size() : 0);
    view.setOverallMaximum(maximum);
    RepaintPacer pacer(view);
    const std::unique_ptr<Medium> medium = Open_Medium(sourceHost);
    LastBox boxes(errors);
    const CopyContext top{
        sourceHost, folder.host, target->folder.get(), *medium, view,
        boxes,      pacer,       target->log,          {},      request.interrupted};
    const Phases phases = copyPhases(request, folder, top, boxes, &state.MadeFolders);
    const Progress& progress = phases.progress;
    const bool fromImage = medium->readInPlace() && !request.logPath.isEmpty();
    const Uninstaller uninstaller = fromImage && progress.complete(maximum)
                                        ? copyUninstaller(request.logPath, top)
                                        : Uninstaller{true, Descriptor(-1), {}};
    // A stopped run leaves the gauge at the file that stopped it.
    if (progress.stop == Stop::None)
        view.setOverallPosition(maximum);
    pacer.settled();

    // Nothing is recorded unless every file is installed or skipped, and on the disk.
    const bool flushed = onDisk(*target, phases, uninstaller, maximum);
    const QString error = uninstaller.copied ? summaryError(progress, maximum, flushed)
                                             : InstallRunMessages::filesFailed(1);
    if (progress.stop != Stop::Interrupted && error.isEmpty()) {
        // After the flush, so that every file the log names is whole on the disk.
        if (writeLog(request, state.MadeFolders, target->log, errors)) {
            state.SourceDir = sourceHost + MusicFolder + "/";
            state.UninstallerPath = uninstaller.path;
            state.MissingFiles = progress.skipped;
            return progress.skipped.isEmpty() ? InstallOutcome::Copied
                                              : InstallOutcome::PartlyCopied;
        }
    } else if (!error.isEmpty()) {
        errors.show(error);
    }
    view.setConfirmEnabled(true);
    return unfinished(progress);
}
