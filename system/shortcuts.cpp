#include "system/shortcuts.h"

#include "install/log/install_log.h"

#include <QCoreApplication>
#include <algorithm>

namespace {
// Sentences in the window's Chinese, which the command line shows in English under a locale that
// is not Chinese (translations/orvek-setup_en.ts); the window never loads that translation.
struct Words {
    Q_DECLARE_TR_FUNCTIONS(Shortcuts)
};

// The removal needs the names that the macros carry, so both take them from here.
const QString GroupName = QStringLiteral("Corvath");
const QString GameItemTitle = QStringLiteral("OrvantheWindows 95");

QString itemNotMade() {
    return Words::tr("無法製作檔案");
}

} // namespace

QByteArray Group_Macro() {
    return (QStringLiteral("[CreateGroup(\"") + GroupName + QStringLiteral("\")]")).toUtf8();
}

QByteArray Item_Macro(const QString& targetDir, const QString& itemTitle) {
    const QString pieces[] = {
        QStringLiteral("[AddItem(\""),
        targetDir,
        QStringLiteral("\\Vok.exe"),
        QStringLiteral("\",\""),
        itemTitle,
        QStringLiteral("\",\""),
        targetDir,
        QStringLiteral("\\LOGO.ICO"),
        QStringLiteral("\",,\""),
        QStringLiteral("20"),
        QStringLiteral("\",\""),
        QStringLiteral("20"),
        QStringLiteral("\",\""),
        targetDir,
        QStringLiteral("\",,\""),
        QStringLiteral(" "),
        QStringLiteral("\")]"),
    };
    QString macro;
    for (const QString& piece : pieces)
        macro += piece;
    return macro.toUtf8();
}

bool Connect_Progman(ShortcutService& service, ErrorBox& errors) {
    if (!service.connect()) {
        errors.show(Words::tr("無法與程式管理員連線"));
        return false;
    }
    return true;
}

bool Create_Group(ShortcutService& service, ErrorBox& errors) {
    if (!service.execute(Group_Macro())) {
        errors.show(Words::tr("無法開啟程式集 Corvath"));
        return false;
    }
    return true;
}

bool Add_Item(ShortcutService& service, ErrorBox& errors, SharedState& state) {
    state.ItemTitle = GameItemTitle;
    if (!service.execute(Item_Macro(state.TargetDir, state.ItemTitle))) {
        errors.show(itemNotMade());
        return false;
    }
    return true;
}

QString ShortcutMessages::cannotLog(const QString& logPath) {
    return Words::tr("選單項目已建立，但無法寫入安裝紀錄檔 %1，移除遊戲時可能會留下它")
        .arg(logPath);
}

bool Run_Shortcut_Sequence(ShortcutService& service, ErrorBox& errors, SharedState& state,
                           const QString& installLog, const std::function<void()>& stepFailed) {
    bool worked = true;
    const auto step = [&](bool stepWorked) {
        if (stepWorked)
            return;
        worked = false;
        if (stepFailed)
            stepFailed();
    };
    StagedWrites batch;
    service.stageWritesIn(&batch);
    step(Connect_Progman(service, errors));
    step(Create_Group(service, errors));
    step(Add_Item(service, errors, state));
    service.stageWritesIn(nullptr);
    const WrittenFiles written = service.takeWritten();
    const bool logStaged = Stage_Install_Log_Additions(installLog, written, batch);
    const QStringList failed = batch.commit();
    const bool menuInPlace =
        std::none_of(written.files.begin(), written.files.end(),
                     [&](const WrittenFiles::File& file) { return failed.contains(file.path); });
    // The steps put nothing in place: a menu file that does not reach the disk is an item not
    // made, told as the step that stages its last files tells it, unless a step told already.
    if (!menuInPlace && worked) {
        errors.show(itemNotMade());
        step(false);
    }
    if (!logStaged || (menuInPlace && failed.contains(installLog)))
        errors.show(ShortcutMessages::cannotLog(installLog));
    return worked;
}

ShortcutRemoval Remove_Shortcuts(ShortcutRemover& remover) {
    return remover.removeShortcuts(GroupName, GameItemTitle);
}
