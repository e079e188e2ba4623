#pragma once

#include "platform/game_host.h"
#include "platform/linux/wine/wine_support.h"
#include "platform/process_runner.h"

#include <QString>
#include <QStringList>

// The sentences of the Wine host's own failures.
namespace WineGameHostMessages {
QString cannotMakePrefix(const QString& prefix, const QString& reason);
QString noFreeDrive();
QString cannotLinkDrive(const QString& link, const QString& reason);
QString cannotSetDriveType(QChar letter, const QString& reason);
QString cannotUnlinkDrive(const QString& link, const QString& reason);
QString cannotStart(const QString& program, const QString& reason);
} // namespace WineGameHostMessages

// GameHost through Wine on Linux, in one prefix.
//  - runObstacle: the sentences of the shell's start (LauncherMessages): the folder or the
//    program missing; no `wine` in the absolute entries of PATH; a 32-bit PE program where
//    Check_Wine_32_Bit finds no way to run it.
//  - makePrefix: `wineboot --init`, then `wineserver -w`, after which system.reg is on disk.
//  - A CD drive: the link <prefix>/dosdevices/<x>: to the folder, made only where neither
//    "<x>:" nor the device link "<x>::" exists, and HKLM\Software\Wine\Drives "<x>:"="cdrom"
//    in the prefix's own view (`wine reg add`), which Wine's mount manager reads as the
//    prefix's server starts: so attaching waits (`wineserver -w`, within a minute) for the
//    server of that call and of the prefix's running programs to end. Letters D: to Y: are
//    tried (Z: is Wine's own link to "/").
//  - runToEnd: `wine <program>` as a child of this process, in its process group and with its
//    standard streams, with WINEPREFIX set; when wine ends with status 1 within eight seconds
//    (a start that met a dying server, see Run_Wine_Call) it is run once more after the server
//    has ended. Then `wineserver -w`, within a minute: a program of the user's that keeps the
//    prefix up longer is not waited for.
// Every Wine call but the game's is quiet (WineDebugQuiet) and keeps Wine's menu builder off.
class WineGameHost : public GameHost {
public:
    WineGameHost(QString prefix, ProcessRunner& runner, QString pathVariable,
                 QStringList wine32Loaders = DebianWine32Loaders);

    QString runObstacle(const QString& workingDir, const QString& program) override;
    bool hasPrefix() const override;
    bool makePrefix(QString* error) override;
    std::optional<QChar> attachCdDrive(const QString& hostFolder, QString* error) override;
    bool detachCdDrive(QChar letter, const QString& hostFolder, QString* error) override;
    bool detachCdDrivesTo(const QStringList& hostFolders, QString* error) override;
    std::optional<int> runToEnd(const QString& workingDir, const QString& program,
                                QString* error) override;

private:
    ProcessRunner::Result wine(const QString& program, const QStringList& arguments,
                               int timeLimitMs);
    void waitForServer();
    QString driveLink(QChar letter, bool device = false) const;
    // The program's host path in workingDir, or empty (see Launcher::open).
    static QString programIn(const QString& workingDir, const QString& program);
    // The exit status of one run of `wine <program>`, or nothing with errno set.
    std::optional<int> spawnAndWait(const QString& programPath, const QString& workingDir);

    QString m_prefix;
    ProcessRunner& m_runner;
    QString m_wine;
    QStringList m_wine32Loaders;
};
