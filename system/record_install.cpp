#include "system/record_install.h"

#include "install/log/install_log.h"
#include "install/log/remove_logged_install.h"
#include "platform/setup_error.h"
#include "system/install_record.h"

#include <QCoreApplication>

namespace {
// Sentences in the window's Chinese, which the command line shows in English under a locale that
// is not Chinese (translations/orvek-setup_en.ts); the window never loads that translation.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(RecordInstall)
};
} // namespace

QString RecordInstallMessages::takenBack(const QString& reason, qsizetype files) {
    return Words::tr("無法寫入安裝記錄：%1。\n已移除這次複製的 %n 個檔案，遊戲沒有安裝。"
                     "解決上述問題後請再安裝一次。",
                     nullptr, int(files))
        .arg(reason);
}

QString RecordInstallMessages::notAllTakenBack(const QString& reason, const QStringList& left) {
    return Words::tr("無法寫入安裝記錄：%1。\n遊戲沒有安裝，但這次複製的下列檔案無法移除，"
                     "請自行刪除：%2")
        .arg(reason, left.join(Words::tr("、")));
}

QString RecordInstallMessages::filesKept(const QString& reason, const QString& folder) {
    return Words::tr("無法寫入安裝記錄：%1。\n遊戲沒有安裝，複製的檔案留在「%2」。")
        .arg(reason, folder);
}

namespace {

QString takeBack(const QString& reason, const SharedState& state, const QString& logPath) {
    const InstallLogRead read = logPath.isEmpty() ? InstallLogRead{} : Read_Install_Log(logPath);
    if (read.status != InstallLogRead::Status::Found)
        return RecordInstallMessages::filesKept(reason, state.TargetDir);
    bool refused = false;
    RemovalReport report = Remove_Logged_Files(read.log, &refused);
    if (!refused)
        Remove_Logged_Folders(read.log, report);
    QStringList left;
    for (const RemovalReport::Failed& failed : report.failed)
        left << failed.path + QStringLiteral("（") + failed.reason + QStringLiteral("）");
    // The log goes even when some file stays: those are named here, and a log left behind would
    // tell every command that the game is installed.
    if (!Remove_Install_Log(logPath))
        left << logPath;
    return left.isEmpty() ? RecordInstallMessages::takenBack(reason, report.removed.size())
                          : RecordInstallMessages::notAllTakenBack(reason, left);
}

} // namespace

QString Record_Copied_Install(Registry& registry, const SharedState& state,
                              const QString& logPath) {
    try {
        Write_Install_Record(registry, state);
        return {};
    } catch (const SetupError& error) {
        return takeBack(error.message(), state, logPath);
    }
}
