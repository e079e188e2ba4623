#pragma once

#include "app/cli/uninstall_command.h"
#include "install/log/install_log.h"
#include "platform/drive_map.h"
#include "platform/linux/ini_registry.h"
#include "platform/linux/menu/ico_icon_converter.h"
#include "platform/linux/menu/xdg_menu_service.h"
#include "platform/linux/qprocess_runner.h"
#include "platform/linux/wine/wine_or_ini_registry.h"

#include <QString>

// The program the menu's removal action starts: the installed installer when there is one,
// since the program running now may be on a disc that will be gone.
QString Setup_Program();

// The one-installer lock's path. It guards the install log and what it names, so it lies
// beside the log: a run from cron, su or sudo -u, with another runtime folder or none, still
// meets the same lock.
QString Instance_Lock_Path();

// The install record's stores and the menu service, as every mode that changes the
// installation reaches them, with a window or without.
struct SystemRecords {
    DriveMap drives = DriveMap::fromEnvironment();
    QProcessRunner runner;
    WineRegistry prefixRegistry{drives.prefix(), runner};
    IniRegistry iniRegistry{IniRegistry::defaultPath()};
    WineOrIniRegistry registry{prefixRegistry, iniRegistry};
    IcoIconConverter icons;
    XdgMenuService shortcuts = XdgMenuService::fromEnvironment(icons, Setup_Program());
    QString installLog = Install_Log_Default_Path();

    UninstallServices uninstallServices(const ProcessSnapshot& processes) {
        return {registry, drives, shortcuts, processes, installLog};
    }
};
