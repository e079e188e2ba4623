#pragma once

#include "platform/game_host.h"
#include "platform/linux/wine/wine_support.h"
#include "platform/process_runner.h"

#include <QDeadlineTimer>
#include <QString>
#include <QStringList>

// The sentences of the Wine host's own failures.
namespace WineGameHostMessages {
QString cannotMakePrefix(const QString& prefix, const QString& reason);
QString noFreeDrive();
QString cannotLinkDrive(const QString& link, const QString& reason);
QString cannotSetDriveType(QChar letter, const QString& reason);
QString cannotReadDriveTypes(const QString& reason);
QString cannotUnlinkDrive(const QString& link, const QString& reason);
QString cannotStart(const QString& program, const QString& reason);
} // namespace WineGameHostMessages

// GameHost through Wine on Linux, in one prefix.
//  - runObstacle: the sentences of the shell's start (LauncherMessages): the folder or the
//    program missing; no `wine` in the absolute entries of PATH; a 32-bit PE program where
//    Check_Wine_32_Bit finds no way to run it.
//  - makePrefix: `wineboot --init`, then `wineserver -w`, after which system.reg is on disk.
//  - A CD drive: the link <prefix>/dosdevices/<x>: to the folder, made only where neither
//    "<x>:" nor the device link "<x>::" exists and HKLM\Software\Wine\Drives holds no value
//    "<x>:" (`wine reg query`), then that value, "cdrom", in the prefix's own view
//    (`wine reg add`), which Wine's mount manager reads as the prefix's server starts: so
//    attaching waits (`wineserver -w`, within a minute) for the server of that call and of the
//    prefix's running programs to end. Letters D: to Y: are tried (Z: is Wine's own link to
//    "/"). Taking a drive away deletes the value of a letter whose link was made so.
//  - runToEnd: `wine <program>` as a child of this process, in its process group and with its
//    standard streams, with WINEPREFIX set; when wine ends with status 1 within eight seconds
//    (a start that met a dying server, see Run_Wine_Call) it is run once more after the server
//    has ended. Then `wineserver -w`, within a minute: a program of the user's that keeps the
//    prefix up longer is not waited for. Both waits poll, so that a stop is seen at once.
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
                                const std::function<bool()>& stopped, QString* error) override;

private:
    ProcessRunner::Result wine(const QString& program, const QStringList& arguments,
                               int timeLimitMs);
    // How a program started by spawnAndWait ended, or why it was left.
    struct Waited {
        enum class End {
            Exited,     // status is its exit status, 128 + the signal that ended it
            NotStarted, // it could not be started or waited for: error is the errno
            Stopped,    // stopped said true: it goes on by itself
            OutOfTime,  // the deadline passed: it goes on by itself
        };
        End end;
        int status;
        int error;
    };
    // `wineserver -w` through the runner (which keeps a window painted meanwhile), within a
    // minute.
    void waitForServer();
    // The same as a child of this process, spawnAndWait: false when stopped said true meanwhile.
    bool waitForServerUnless(const std::function<bool()>& stopped);
    QString driveLink(QChar letter, bool device = false) const;
    // The letters, in lower case, that HKLM\Software\Wine\Drives holds a value for (`wine reg
    // query`); nothing, with *error set, when the key cannot be read.
    std::optional<QString> typedDrives(QString* error);
    // The program's host path in workingDir, or empty (see Launcher::open).
    static QString programIn(const QString& workingDir, const QString& program);
    // Runs command (its program as an absolute path) in workingDir with WINEPREFIX set, as a
    // child of this process, in its process group and with its standard streams, and waits
    // for it until the deadline, asking stopped (when set) ten times a second.
    Waited spawnAndWait(const QStringList& command, const QString& workingDir,
                        const std::function<bool()>& stopped, QDeadlineTimer deadline);

    QString m_prefix;
    ProcessRunner& m_runner;
    QString m_wine;
    QString m_wineserver;
    QStringList m_wine32Loaders;
};
