#include "system/uninstall.h"

#include "install/install_lists.h"
#include "install/remove_install.h"
#include "system/install_record.h"
#include "system/shortcuts.h"

#include <QStringList>

QString UninstallMessages::confirm(const QString& folder) {
    return QStringLiteral("確定要移除安裝在「%1」的遊戲嗎？\n\n"
                          "遊戲檔案、鍵盤設定檔、選單項目和安裝記錄都會移除；"
                          "您自己放進去的檔案（例如遊戲存檔）會保留。")
        .arg(folder);
}

QString UninstallMessages::nothingInstalled() {
    return QStringLiteral("沒有找到安裝記錄：遊戲沒有安裝，沒有移除任何東西。");
}

QString UninstallMessages::unmappedFolder(const QString& folder) {
    return QStringLiteral("找不到安裝目錄「%1」所在的磁碟機，沒有移除任何東西。"
                          "請檢查 Wine 的磁碟機設定後再試一次。")
        .arg(folder);
}

namespace {

struct ReportLines {
    QStringList kept;
    QStringList failed;

    void keep(const QString& path, const QString& reason) { kept << path + "（" + reason + "）"; }
    void fail(const QString& path, const QString& reason) { failed << path + "（" + reason + "）"; }
};

QString reportText(const QString& folder, const RemovalReport& files,
                   const ShortcutRemoval& shortcuts, bool recordRemoved, const ReportLines& lines) {
    QStringList text;
    text << QStringLiteral("已從「%1」移除 %2 個遊戲檔案和資料夾。")
                .arg(folder)
                .arg(files.removed.size());
    if (!shortcuts.removed.isEmpty())
        text << QStringLiteral("已移除 %1 個選單檔案和圖示。").arg(shortcuts.removed.size());
    if (recordRemoved)
        text << QStringLiteral("已移除安裝記錄。");
    if (!lines.kept.isEmpty()) {
        text << QStringLiteral("保留：");
        for (const QString& line : lines.kept)
            text << "  " + line;
    }
    if (!lines.failed.isEmpty()) {
        text << QStringLiteral("無法移除：");
        for (const QString& line : lines.failed)
            text << "  " + line;
    }
    return text.join('\n');
}

} // namespace

UninstallOutcome Remove_Installation(Registry& registry, const DriveMap& drives,
                                     ShortcutRemover& shortcuts, const QStringList& settingsFiles) {
    using Status = UninstallOutcome::Status;
    UninstallOutcome outcome;
    outcome.folder = Read_Root_Dir(registry);
    if (outcome.folder.isEmpty()) {
        outcome.report = UninstallMessages::nothingInstalled();
        return outcome;
    }
    const std::optional<QString> hostFolder = drives.toHost(outcome.folder);
    if (!hostFolder) {
        outcome.status = Status::Incomplete;
        outcome.report = UninstallMessages::unmappedFolder(outcome.folder);
        return outcome;
    }

    const RemovalReport files = Remove_Install(*hostFolder, Install_Lists(), settingsFiles);
    const ShortcutRemoval menu = Remove_Shortcuts(shortcuts);
    QString recordError;
    const bool recordRemoved = Remove_Install_Record(registry, &recordError);

    ReportLines lines;
    for (const RemovalReport::Kept& kept : files.kept)
        lines.keep(kept.path, RemovalMessages::keptBecause(kept.reason));
    for (const ShortcutRemoval::Note& kept : menu.kept)
        lines.keep(kept.path, kept.reason);
    for (const RemovalReport::Failed& failed : files.failed)
        lines.fail(failed.path, failed.reason);
    for (const ShortcutRemoval::Note& failed : menu.failed)
        lines.fail(failed.path, failed.reason);
    if (!recordRemoved)
        lines.failed << recordError;

    const bool complete = files.complete() && menu.failed.isEmpty() && recordRemoved;
    outcome.status = complete ? Status::Done : Status::Incomplete;
    outcome.report = reportText(outcome.folder, files, menu, recordRemoved, lines);
    return outcome;
}
