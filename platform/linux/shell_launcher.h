#pragma once

#include "platform/launcher.h"
#include "platform/linux/wine/wine_support.h"
#include "platform/process_runner.h"

#include <QString>

// The sentences the launcher gives back when a program cannot be started.
namespace LauncherMessages {
QString missingFolder(const QString& folder);
QString missingProgram(const QString& program, const QString& folder);
QString missingWine(const QString& program);
QString missing32BitWine(const QString& program);
QString cannotRun32Bit(const QString& program);
QString startFailed(const QString& path);
} // namespace LauncherMessages

// The shell "Open" on Linux: the program is looked up in the working folder only, its name
// matched ignoring letter case (an exact spelling wins over others). A Windows program (".exe"
// in any case) is handed by its absolute path to the `wine` found in the absolute entries of
// PATH (Find_Program_On_Absolute_Path), with WINEPREFIX set to the prefix given here; any other
// file is started directly. The start is detached, with no arguments, in the working folder.
// Wine is started through /bin/sh with a fixed script, the program and wine as its arguments
// (no text of ours or the user's is ever read as shell code), which starts it once more, after
// waiting within 10 s for the prefix's server to end, when wine ended with status 1 within
// about eight seconds: what a Wine client does when its own start fails (see Run_Wine_Call), a
// failure a detached start could not otherwise see.
class ShellLauncher : public Launcher {
public:
    // runner: for trying Wine's 32-bit loader (Check_Wine_32_Bit) before a 32-bit program.
    ShellLauncher(QString winePrefix, ProcessRunner& runner,
                  QStringList wine32Loaders = DebianWine32Loaders);

    // False, with *error (when given) set to one of LauncherMessages, when the folder or the
    // program is missing (a name holding "/" is never found), Wine is needed but not installed,
    // the program is a 32-bit one (PE machine 0x14c) and this system's Wine cannot run 32-bit
    // programs (no wine32, or a kernel without i386 support), or the start itself fails (for
    // example a native file that is not executable). A 64-bit program, or a ".exe" that is no
    // PE program at all, is handed to Wine without that check.
    bool open(const QString& program, const QString& workingDir, QString* error) override;

private:
    QString m_winePrefix;
    ProcessRunner& m_runner;
    QStringList m_wine32Loaders;
};
