#pragma once

#include "platform/linux/xdg_menu_service.h"
#include "support/file_contents.h"
#include "support/fixed_icon_converter.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QMap>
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

    FixedIconConverter icons;
    QString setupProgram; // what the entry's removal action starts

private:
    QTemporaryDir m_root;
    bool m_ready = false;
};

// Every entry below root by its path relative to root: a folder as "<folder>", a link as
// "<link to TARGET>" (never followed), a file as its contents.
inline QMap<QString, QByteArray> treeOf(const QString& root) {
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(root).relativeFilePath(info.filePath());
        if (info.isSymLink())
            tree[name] = "<link to " + QFile::encodeName(info.symLinkTarget()) + ">";
        else if (info.isDir())
            tree[name] = "<folder>";
        else
            tree[name] = contentsOf(info.filePath());
    }
    return tree;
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
