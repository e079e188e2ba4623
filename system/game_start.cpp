/*
 * Moves the install record home, reads the game's folder from it and has the launcher start the
 * program there, showing a box when a step after the read fails.
 */
#include "system/game_start.h"

#include "system/install_record.h"

QString GameStartMessages::noInstallFolder(const QString& folderText) {
    return QStringLiteral("無法啟動遊戲：找不到安裝目錄 ") + folderText;
}

bool Start_Game(Registry& registry, const DriveMap& drives, Launcher& launcher, ErrorBox& errors) {
    Move_Install_Record(registry);
    const QString folder = Read_Root_Dir(registry);
    // An absent record gives empty text, which is put to the drive map like any other.
    const auto hostFolder = drives.toHost(folder);
    if (!hostFolder) {
        errors.show(GameStartMessages::noInstallFolder(folder));
        return false;
    }
    QString error;
    if (!launcher.open(QStringLiteral("Vok.exe"), *hostFolder, &error)) {
        errors.show(error);
        return false;
    }
    return true;
}
