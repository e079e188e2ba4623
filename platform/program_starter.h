#pragma once

#include <QString>
#include <QStringList>

// Starts a program of this system, not one of the medium's: detached, with arguments.
class ProgramStarter {
public:
    virtual ~ProgramStarter() = default;
    // Starts program (an absolute host path) with the arguments, as they are (no shell reads
    // them), detached, in the current folder. False, with *error (when given) set to a sentence
    // for the user, when it could not be started.
    virtual bool startDetached(const QString& program, const QStringList& arguments,
                               QString* error) = 0;
};
