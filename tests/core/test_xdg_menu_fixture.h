#pragma once

#include "platform/linux/xdg_menu_service.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

// Temporary XDG base folders and a Wine prefix whose C: drive is linked the way a new prefix
// has it (dosdevices/c: -> ../drive_c).
class XdgMenuFixture {
public:
    XdgMenuFixture() {
        m_ready = m_root.isValid() && QDir(base()).mkpath("prefix/drive_c") &&
                  QDir(base()).mkpath("prefix/dosdevices") &&
                  QFile::link("../drive_c", prefix() + "/dosdevices/c:");
    }
    bool ready() const { return m_ready; }

    QString base() const { return m_root.path(); }
    QString dataHome() const { return base() + "/data"; }
    QString configHome() const { return base() + "/config"; }
    QString prefix() const { return base() + "/prefix"; }

    XdgMenuService service() const {
        return XdgMenuService(dataHome(), configHome(), DriveMap(prefix()));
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

private:
    QTemporaryDir m_root;
    bool m_ready = false;
};

inline QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

inline bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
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
