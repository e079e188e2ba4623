#pragma once

#include "platform/launcher.h"

#include <QString>

// The sentences the launcher gives back when a program cannot be started.
namespace LauncherMessages {
QString missingFolder(const QString& folder);
QString missingProgram(const QString& program, const QString& folder);
QString missingWine(const QString& program);
QString startFailed(const QString& path);
} // namespace LauncherMessages

// The shell "Open" on Linux: the program is looked up in the working folder only, its name
// matched ignoring letter case (an exact spelling wins over others). A Windows program (".exe"
// in any case) is handed by its absolute path to the `wine` found on PATH; any other file is
// started directly. The start is detached, with no arguments, in the working folder.
class ShellLauncher : public Launcher {
public:
    // False, with *error (when given) set to one of LauncherMessages, when the folder or the
    // program is missing (a name holding "/" is never found), Wine is needed but not on PATH,
    // or the start itself fails (for example a native file that is not executable).
    bool open(const QString& program, const QString& workingDir, QString* error) override;
};
