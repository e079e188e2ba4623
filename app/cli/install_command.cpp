#include "app/cli/install_command.h"

#include "app/cli/console_boxes.h"
#include "app/cli/console_install_view.h"
#include "app/cli/unattended_checks.h"
#include "install/install_lists.h"
#include "install/install_run.h"
#include "install/listed_bytes.h"
#include "keys/key_file.h"
#include "platform/setup_error.h"
#include "platform/stop_signals.h"
#include "system/install_record.h"
#include "system/record_install.h"
#include "system/running_game.h"
#include "system/shortcuts.h"
#include "system/uninstall.h"

QString InstallCommandMessages::alreadyInstalled(const QString& shownFolder) {
    return QStringLiteral("遊戲已經安裝在 %1，沒有複製任何檔案。要重新安裝，請先移除"
                          "（orvek-setup --uninstall）。")
        .arg(shownFolder);
}

QString InstallCommandMessages::installInterrupted(int signal) {
    return QStringLiteral("被訊號 %1 中斷，安裝沒有完成，沒有寫入安裝紀錄。").arg(signal);
}

QString InstallCommandMessages::finishedBeforeStop(int signal) {
    return QStringLiteral("收到訊號 %1 時遊戲檔案已經全部複製，安裝的最後步驟做完才停止：遊戲已經"
                          "安裝。")
        .arg(signal);
}

QString InstallCommandMessages::unreadableLog(const QString& reason) {
    return reason +
           QStringLiteral("。請換回完好的安裝紀錄檔；無法換回時，把它移到別處後再執行 "
                          "orvek-setup --uninstall：沒有紀錄檔時，移除依遊戲的檔案清單進行。");
}

namespace {

// How far the steps after the copy got.
enum class Recorded { No, WithFailures, Fully };

// After the copy: the record, the menu and the keys, as the window makes them after its run.
// A record that cannot be written takes the copy back (Record_Copied_Install); a failed menu or
// key step is told on standard error and leaves the install recorded.
Recorded recordInstall(const InstallCommandServices& services, const InstallOptions& options,
                       SharedState& state, ErrorBox& errors) {
    state.InstallDone = 1;
    if (const QString failure =
            Record_Copied_Install(services.registry, state, services.installLog);
        !failure.isEmpty()) {
        Print_Message_Line(failure);
        return Recorded::No;
    }
    try {
        const bool menuMade =
            Run_Shortcut_Sequence(services.shortcuts, errors, state, services.installLog);
        const QList<int>& keys = options.keys;
        const bool keysSaved = keys.isEmpty() || Write_Key_File(services.registry, services.drives,
                                                                services.installLog, errors,
                                                                keys[0], keys[1], keys[2], keys[3]);
        return menuMade && keysSaved ? Recorded::Fully : Recorded::WithFailures;
    } catch (const SetupError& error) {
        Print_Message_Line(error.sentence());
        return Recorded::WithFailures;
    }
}

} // namespace

int Run_Install_Command(const InstallCommandServices& services, const InstallOptions& options) {
    if (Refuse_While_Game_Runs(services.processes))
        return 1;
    try {
        const InstalledFolder installed =
            Find_Installed_Folder(services.registry, services.drives, services.installLog);
        if (!installed.recorded.isEmpty()) {
            Print_Message_Line(InstallCommandMessages::alreadyInstalled(installed.shown()));
            if (!installed.logError.isEmpty())
                Print_Message_Line(InstallCommandMessages::unreadableLog(installed.logError));
            return 1;
        }
    } catch (const SetupError& error) {
        Print_Message_Line(error.sentence());
        return 1;
    }
    const std::optional<QString> medium = Found_Medium(services.media);
    if (!medium)
        return 1;

    const InstallLists& lists = Install_Lists();
    InstallRequest request{options.folder.isEmpty() ? lists.defaultFolder : options.folder,
                           options.full,
                           lists.core,
                           lists.video,
                           lists.music,
                           services.installLog,
                           {}};
    if (const QString obstacle =
            Install_Record_Obstacle(services.registry, services.drives, request.folderText);
        !obstacle.isEmpty()) {
        Print_Message_Line(obstacle);
        return 1;
    }
    SharedState state;
    state.SourceDir = *medium;
    ConsoleErrorBox errors;
    ConsoleProgress progress(stdout, Is_Terminal(stdout));
    ConsoleInstallView view(progress, Listed_Bytes(*medium, request));
    // Held until the end: once every file is copied, the steps after it (the log, the record,
    // the menu, the keys) are short and run to their end, so that no signal leaves an install
    // that some commands see and others do not. A signal is honoured after them.
    const StopSignals stopSignals;
    request.interrupted = [&stopSignals] { return stopSignals.caught() != 0; };
    const InstallOutcome outcome =
        Run_Install(state, request, view, errors, services.volume, services.drives);
    if (outcome == InstallOutcome::NotStarted)
        return 1;
    if (outcome != InstallOutcome::Copied && outcome != InstallOutcome::PartlyCopied) {
        view.finishUnfinished();
        const int signal = stopSignals.caught();
        if (signal == 0)
            return 1;
        Print_Message_Line(InstallCommandMessages::installInterrupted(signal));
        return 128 + signal;
    }
    const qint64 missing = state.MissingFiles.size();
    view.finish(missing);
    const Recorded recorded = recordInstall(services, options, state, errors);
    if (const int signal = stopSignals.caught(); signal != 0) {
        Print_Message_Line(recorded == Recorded::No
                               ? InstallCommandMessages::installInterrupted(signal)
                               : InstallCommandMessages::finishedBeforeStop(signal));
        return 128 + signal;
    }
    if (recorded == Recorded::No)
        return 1;
    // The closing count, as the window's box before its keyboard screen.
    if (missing > 0)
        Print_Message_Line(InstallRunMessages::filesMissing(missing));
    if (recorded == Recorded::WithFailures)
        return 1;
    return missing > 0 ? InstallCommandStatus::FilesMissing : 0;
}
