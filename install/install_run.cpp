#include "install/install_run.h"

#include "install/copy_file.h"
#include "install/flush_to_disk.h"
#include "install/folder_text.h"
#include "install/free_space.h"
#include "install/make_dir.h"
#include "platform/file_lookup.h"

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

QString filesError(int failed) {
    return QStringLiteral("有 %1 個檔案無法安裝，安裝沒有完成。請騰出磁碟空間或檢查光碟後，"
                          "再按「確定」重新安裝。")
        .arg(failed);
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

// Copies one list, advancing the overall counter k; returns how many files failed.
int copyList(const QStringList& names, const CopyContext& ctx, qint64* k, Count count) {
    int failed = 0;
    for (const QString& name : names) {
        if (count == Count::BeforeEachFile)
            ++*k;
        ctx.view.setOverallPosition(*k);
        if (!Copy_File(name, ctx))
            ++failed;
        if (count == Count::AfterEachFile)
            ++*k;
    }
    return failed;
}

} // namespace

InstallOutcome Run_Install(SharedState& state, const InstallRequest& request, InstallView& view,
                           ErrorBox& errors, const Volume& volume, const DriveMap& drives) {
    const QString& folderText = request.folderText;
    if (const QString error = Folder_Text_Error(folderText, drives); !error.isEmpty()) {
        errors.show(error);
        return InstallOutcome::NotStarted;
    }
    const QString targetHost = *drives.toHost(folderText);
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
    if (!Make_Dir(targetHost)) {
        errors.show(folderError(folderText));
        view.setConfirmEnabled(true);
        return InstallOutcome::NotStarted;
    }

    view.showGauges();
    const qint64 maximum =
        request.core.size() + request.music.size() + (request.full ? request.video.size() : 0);
    view.setOverallMaximum(maximum);
    RepaintPacer pacer(view);
    qint64 k = 0;
    const CopyContext top{sourceHost, targetHost, view, errors, pacer};
    int failed = copyList(request.core, top, &k, Count::BeforeEachFile);
    if (request.full)
        failed += copyList(request.video, top, &k, Count::AfterEachFile);

    state.TargetDir = folderText + "\\Musics";
    state.SourceDir = sourceHost + "Musics/";
    const QString musicTarget = targetHost + "/Musics";
    if (Make_Dir(musicTarget)) {
        const CopyContext music{Find_Entry_Ignoring_Case(sourceHost, "Musics"), musicTarget, view,
                                errors, pacer};
        failed += copyList(request.music, music, &k, Count::AfterEachFile);
    } else {
        errors.show(folderError(state.TargetDir));
        failed += request.music.size();
    }
    view.setOverallPosition(maximum);
    pacer.settled();

    // Nothing is recorded unless every file is installed and on the disk.
    // The music folder may be a mount or link of its own, so both are flushed.
    const bool flushed = failed == 0 && Flush_To_Disk(targetHost) && Flush_To_Disk(musicTarget);
    const QString error = failed > 0 ? filesError(failed) : !flushed ? flushError() : QString();
    if (error.isEmpty())
        return InstallOutcome::Copied;
    errors.show(error);
    state.SourceDir = startDir;
    state.TargetDir = folderText;
    view.setConfirmEnabled(true);
    return InstallOutcome::FilesFailed;
}
