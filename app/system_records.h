#pragma once

#include "app/cli/uninstall_command.h"
#include "install/log/install_log.h"
#include "platform/drive_map.h"
#include "platform/error_box.h"
#include "platform/linux/flock_instance_lock.h"
#include "platform/linux/fuse/fuse_tree_mount.h"
#include "platform/linux/ini_registry.h"
#include "platform/linux/menu/ico_icon_converter.h"
#include "platform/linux/menu/xdg_menu_service.h"
#include "platform/linux/qprocess_runner.h"
#include "platform/linux/wine/wine_game_host.h"
#include "platform/linux/wine/wine_or_ini_registry.h"
#include "system/play_game.h"

#include <QString>

// The program the menu's removal action starts: the installed installer when there is one,
// since the program running now may be on a disc that will be gone.
QString Setup_Program();

// The one-installer lock's path. It guards the install log and what it names, so it lies
// beside the log: a run from cron, su or sudo -u, with another runtime folder or none, still
// meets the same lock.
QString Instance_Lock_Path();

// The install record's stores, the menu service and what plays the game, as every mode that
// changes the installation or plays reaches them, with a window or without.
struct SystemRecords {
    DriveMap drives = DriveMap::fromEnvironment();
    QProcessRunner runner;
    WineRegistry prefixRegistry{drives.prefix(), runner};
    IniRegistry iniRegistry{IniRegistry::defaultPath()};
    WineOrIniRegistry registry{prefixRegistry, iniRegistry};
    IcoIconConverter icons;
    XdgMenuService shortcuts = XdgMenuService::fromEnvironment(icons, Setup_Program());
    QString installLog = Install_Log_Default_Path();
    WineGameHost host{drives.prefix(), runner, qEnvironmentVariable("PATH")};
    FuseTreeMount mounts{runner, qEnvironmentVariable("PATH")};

    UninstallServices uninstallServices(const ProcessSnapshot& processes) {
        return {registry, drives, shortcuts, processes, installLog};
    }
    // Takes away the disc mount and drive that a killed --play left (Clear_Killed_Play). What
    // stays is said, but keeps no removal from going on.
    void clearPlayLeftovers(const ProcessSnapshot& processes, FlockInstanceLock& playLock,
                            ErrorBox& errors);
};

// The game, until it ends, with its disc while it plays (Run_Play_Command): messages go to
// errors, the wait while Wine is prepared to view. It takes a lock of its own, not the
// installer's: the window that starts it still holds that one as it ends. Gives the exit status.
int Play_Installed_Game(const QString& medium, ErrorBox& errors, PlayView& view);
