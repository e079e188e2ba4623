#pragma once

#include "platform/drive_map.h"
#include "platform/error_box.h"
#include "platform/launcher.h"
#include "platform/registry.h"

#include <QString>

// What the user is told when the game cannot be started.
namespace GameStartMessages {
QString noInstallFolder(const QString& folderText);
} // namespace GameStartMessages

// Starts the installed game, "Vok.exe" in the folder on record, through the launcher (which
// hands it to Wine and refuses when Wine cannot run it). A record still kept in the registry's
// stand-in is first moved home (Move_Install_Record), so that the game, reading the Wine
// prefix, finds it. True when the game was started. False, with one message shown in errors,
// when the folder on record cannot be mapped (GameStartMessages) or the launcher refuses (its
// own sentence). Throws SetupError when the record cannot be read (Read_Root_Dir) or moved
// (Move_Install_Record); nothing is started then.
bool Start_Game(Registry& registry, const DriveMap& drives, Launcher& launcher, ErrorBox& errors);
