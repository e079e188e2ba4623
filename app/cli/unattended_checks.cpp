#include "app/cli/unattended_checks.h"

#include "app/cli/console_text.h"
#include "install/medium/medium_choice.h"
#include "system/running_game.h"

QString UnattendedMessages::gameRunning() {
    return QStringLiteral("遊戲正在執行，沒有做任何事。請先結束遊戲，再試一次。");
}

QString UnattendedMessages::noMedium(const QString& whereLooked) {
    return whereLooked + QStringLiteral("請在命令列指定遊戲光碟所在的目錄。");
}

QString UnattendedMessages::severalMedia(const QStringList& media) {
    return QStringLiteral("找到不只一片遊戲光碟：%1。請在命令列指定要用的一片。")
        .arg(media.join(QStringLiteral("、")));
}

std::optional<QString> Found_Medium(const MediumPlaces& places) {
    const MediumSearch search = Find_Medium(places);
    if (search.media.size() == 1)
        return search.media.first();
    Print_Message_Line(search.media.isEmpty()
                           ? UnattendedMessages::noMedium(MediumMessages::whereLooked(search))
                           : UnattendedMessages::severalMedia(search.media));
    return std::nullopt;
}

bool Refuse_While_Game_Runs(const ProcessSnapshot& processes) {
    if (!Check_Running_Game(processes).gameRuns)
        return false;
    Print_Message_Line(UnattendedMessages::gameRunning());
    return true;
}
