#pragma once

#include "platform/linux/menu/xdg_menu_service.h"
#include "support/file_contents.h"
#include "support/fixed_icon_converter.h"
#include "system/shortcuts.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// Temporary XDG base folders and a Wine prefix whose C: drive is linked the way a new prefix
// has it (dosdevices/c: -> ../drive_c). The icon reader gives a 16 and a 32 pixel picture.
class XdgMenuFixture {
public:
    XdgMenuFixture() {
        m_ready = m_root.isValid() && QDir(base()).mkpath("prefix/drive_c") &&
                  QDir(base()).mkpath("prefix/dosdevices") &&
                  QFile::link("../drive_c", prefix() + "/dosdevices/c:");
        icons.images = {{16, "png of 16"}, {32, "png of 32"}};
        setupProgram = base() + "/bin/orvek-setup";
    }
    bool ready() const { return m_ready; }

    QString base() const { return m_root.path(); }
    QString dataHome() const { return base() + "/data"; }
    QString configHome() const { return base() + "/config"; }
    QString prefix() const { return base() + "/prefix"; }

    // configDirs are the system's menu folders; none by default, so no GNOME menu is seen.
    XdgMenuService service(const QStringList& configDirs = {}) const {
        return XdgMenuService({dataHome(), configHome(), configDirs}, DriveMap(prefix()), icons,
                              setupProgram);
    }

    QString directoryFile() const {
        return dataHome() + "/desktop-directories/orvek-corvath.directory";
    }
    QString mergeFile() const {
        return configHome() + "/menus/applications-merged/user-orvek-corvath.menu";
    }
    QString itemFile() const {
        return dataHome() + "/applications/orvek-corvath-orvanthewindows-95.desktop";
    }
    QString itemIcon(int size) const {
        return dataHome() + QString("/icons/hicolor/%1x%1/apps/").arg(size) +
               "orvek-corvath-orvanthewindows-95.png";
    }
    QString gnomeMergeLink() const { return configHome() + "/menus/gnome-applications-merged"; }
    // A system config folder that holds GNOME's menu file (an empty one: only its name counts).
    QString gnomeSystemConfig() const {
        const QString dir = base() + "/etc-xdg";
        const bool made = QDir().mkpath(dir + "/menus") &&
                          writeText(dir + "/menus/gnome-applications.menu", "<Menu/>");
        return made ? dir : QString();
    }

    FixedIconConverter icons;
    QString setupProgram; // what the entry's removal action starts

private:
    QTemporaryDir m_root;
    bool m_ready = false;
};

// The group's merge file as xdg-desktop-menu lays it out, listing these desktop files; the
// marker line is what that tool writes and its uninstall looks for.
inline QByteArray groupMenu(const QStringList& filenames, bool marker = true) {
    QByteArray text = "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
                      "    \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n";
    if (marker)
        text += "<!-- Do not edit manually - generated and managed by xdg-desktop-menu -->\n";
    text += "<Menu>\n"
            "    <Name>Applications</Name>\n"
            "<Menu>\n"
            "    <Name>orvek-corvath</Name>\n"
            "    <Directory>orvek-corvath.directory</Directory>\n"
            "    <Include>\n";
    for (const QString& name : filenames)
        text += "        <Filename>" + name.toUtf8() + "</Filename>\n";
    text += "    </Include>\n"
            "</Menu>\n"
            "</Menu>\n";
    return text;
}

// Makes the group and the game's item the way the installer does, for the folder C:\Nimbrell.
inline bool installShortcuts(XdgMenuService& service) {
    return service.connect() && service.execute(Group_Macro()) &&
           service.execute(Item_Macro("C:\\Nimbrell", "OrvantheWindows 95"));
}

struct ToolRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray output; // standard output and error together
};

inline ToolRun runTool(const QString& program, const QStringList& args,
                       const QProcessEnvironment& env = QProcessEnvironment::systemEnvironment()) {
    QProcess process;
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, args);
    ToolRun run;
    run.finished = process.waitForFinished(120000) && process.exitStatus() == QProcess::NormalExit;
    run.exitCode = process.exitCode();
    run.output = process.readAll();
    return run;
}
