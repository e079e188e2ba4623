#pragma once

#include "app/window_entry.h"

#include <QString>

// Where the window's module is loaded from, for a program in programFolder: beside it when the
// folder is a CMake build tree (CMakeCache.txt lies in it; an absolute folder only), otherwise
// installedModule, the absolute path fixed when the program was built. A program merely copied
// elsewhere does not load a module that lies beside it. The build tree is told by what lies in
// it, not by its path: a path built in would make two builds of one source differ.
QString Window_Module_Path(const QString& programFolder, const QString& installedModule);

// The module path for this program (Window_Module_Path with its own folder).
QString Own_Window_Module_Path();

// Loads the module at path (once per process; it stays loaded) and gives its entry point.
// Nothing when it cannot be loaded or has no entry point; *error says why, naming the path.
WindowEntry Load_Window_Entry(const QString& path, QString* error);
