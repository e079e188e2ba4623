#pragma once

#include <QString>

// Starts an outside program the way a shell "Open" does.
class Launcher {
public:
    virtual ~Launcher() = default;
    // Looks the program name up in workingDir only (host path; letter case ignored, never
    // PATH) and starts it detached with no arguments in that folder. Returns false and sets
    // *error (when given) to a sentence for the user when the file is missing or cannot be
    // started.
    virtual bool open(const QString& program, const QString& workingDir, QString* error) = 0;
};
