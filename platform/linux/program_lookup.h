#pragma once

#include <QString>

// Host path of the program `name` in the search path `searchPath` (PATH syntax, entries
// separated by ":"): the first entry holding an executable regular file of that name wins.
// Only absolute entries are searched; relative and empty ones are skipped, since they would
// make the answer depend on the working folder, which for the installer is the medium (a file
// named "wine" there must never run in place of the system's). "" when no entry holds it, and
// for a name that is empty or holds "/".
QString Find_Program(const QString& name, const QString& searchPath);

// The same over this process's PATH.
QString Find_Program(const QString& name);
