#include "app/cli/repair_command.h"

#include "app/cli/console_boxes.h"
#include "app/cli/console_install_view.h"
#include "app/cli/install_command.h"
#include "app/cli/unattended_checks.h"
#include "install/repair_install.h"
#include "platform/stop_signals.h"

QString RepairCommandMessages::repairInterrupted(int signal) {
    return QStringLiteral("被訊號 %1 中斷，修復沒有完成。").arg(signal);
}

QString RepairCommandMessages::nothingToRepair() {
    return QStringLiteral("沒有找到安裝紀錄檔，遊戲沒有安裝，沒有可以修復的檔案。");
}

QString RepairCommandMessages::notRepairable(const QString& path) {
    return QStringLiteral("%1 不是從遊戲光碟複製的，無法修復。").arg(path);
}

int Run_Repair_Command(const InstallCommandServices& services) {
    if (Refuse_While_Game_Runs(services.processes))
        return 1;
    const std::optional<QString> medium = Found_Medium(services.media);
    if (!medium)
        return 1;
    ConsoleErrorBox errors;
    ConsoleProgress progress(stdout, Is_Terminal(stdout));
    ConsoleInstallView view(progress, 0);
    RepairResult result;
    int signal = 0;
    {
        const StopSignals stopSignals;
        result = Repair_Install(services.installLog, *medium, view, errors,
                                [&stopSignals] { return stopSignals.caught() != 0; });
        signal = stopSignals.caught();
    }
    for (const QString& path : result.notRepairable)
        Print_Message_Line(RepairCommandMessages::notRepairable(path));
    switch (result.status) {
    case RepairResult::Status::NothingInstalled:
        Print_Message_Line(RepairCommandMessages::nothingToRepair());
        return 1;
    case RepairResult::Status::Unusable:
        Print_Message_Line(result.error);
        return 1;
    case RepairResult::Status::Interrupted:
        Print_Message_Line(RepairCommandMessages::repairInterrupted(signal));
        return 128 + signal;
    case RepairResult::Status::Failed:
        return 1;
    case RepairResult::Status::Repaired:
        break;
    }
    if (!result.repaired.isEmpty())
        view.finish();
    return result.notRepairable.isEmpty() ? 0 : 1;
}
