#pragma once

#include <QString>

// The executable file `name` in the first absolute entry of pathVariable (a PATH value) that
// holds one; empty when none does. Relative and empty entries are skipped: they name whatever
// folder the program happens to run in, which may be the medium.
QString Find_Program_On_Absolute_Path(const QString& name, const QString& pathVariable);
