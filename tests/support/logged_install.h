#pragma once

#include "platform/drive_map.h"
#include "platform/linux/ini_registry.h"
#include "platform/linux/menu/xdg_menu_service.h"
#include "support/fake_programs.h"
#include "support/fixed_icon_converter.h"
#include "system/uninstall.h"

#include <QByteArray>
#include <QFile>
#include <QMap>
#include <QString>
#include <QTemporaryDir>

// A user's home where an install is made the way the installer makes it, log and all: the
// copy (Run_Install, from a medium beside the home), the record in the INI store, the key file
// and the menu, each adding to the install log. The home already has its XDG folders, so that a
// removal can be compared with the tree before: treeOf(home()). The environment names the same
// XDG folders as the menu service is given, so that the log's menu files lie where a log may name
// them (Install_Log_Places). Wine's prefix is home()/wine, which does not exist, so "C:\…" maps to
// home()/wine/drive_c.
class LoggedInstall {
public:
    LoggedInstall();
    bool ready() const { return m_ready; }

    QString home() const { return m_dir.path() + "/home"; }
    QString path(const QString& relative) const { return home() + '/' + relative; }
    QString logPath() const { return path("state/orvek-setup/install-log.json"); }

    // Installs into folderText (typical size) from medium(); "" when every step worked, else
    // what failed. A file the medium cannot give is skipped, as the installer skips it, and its
    // box kept in skippedBoxes.
    QString install(const QString& folderText);
    QString medium() const { return m_dir.path() + "/medium"; }
    // Removes the install as --uninstall --yes does (Remove_Installation).
    UninstallOutcome uninstall();

    QTemporaryDir m_dir; // first: everything below lives in it
    EnvironmentOverride dataHome{"XDG_DATA_HOME", QFile::encodeName(path("data"))};
    EnvironmentOverride configHome{"XDG_CONFIG_HOME", QFile::encodeName(path("config"))};
    FixedIconConverter icons;
    DriveMap drives{path("wine")};
    IniRegistry registry{path("config/orvek-setup/HKEY_LOCAL_MACHINE.ini")};
    XdgMenuService menu{XdgFolders{path("data"), path("config"), {}}, drives, icons,
                        "/usr/bin/orvek-setup"};
    QStringList skippedBoxes; // of the last install

private:
    bool m_ready = false;
};
