#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

// Runs an outside program to its end, within a time limit, and tells how it ended. The one
// way the installer waits for another program; starts that it does not wait for are the
// Launcher's.
class ProcessRunner {
public:
    struct Request {
        // A name without "/" is looked up in the absolute entries of PATH only; otherwise an
        // absolute host path.
        QString program;
        // Handed to the program one by one as they are: no shell ever reads them.
        QStringList arguments;
        // Host path of an existing folder the program starts in.
        QString workingDir;
        // Set on top of the installer's own environment.
        QMap<QString, QString> environment;
        // Milliseconds from the start; a program still running then is killed.
        int timeLimitMs = 30000;
    };

    enum class Outcome {
        Succeeded,       // ended by itself with exit status 0
        NotFound,        // no such program (not on PATH, or the path names no file)
        FailedToStart,   // found, but the system could not start it (not executable, no folder)
        TimedOut,        // still running at the time limit: it was killed
        Crashed,         // ended by a signal it did not ask for
        ExitedWithError, // ended by itself with a non-zero exit status
    };

    struct Result {
        Outcome outcome = Outcome::NotFound;
        int exitCode = -1; // the exit status for Succeeded and ExitedWithError, else -1
        QByteArray standardOutput;
        QByteArray standardError;
        // A sentence for the error box naming the program and what went wrong; empty when it
        // Succeeded.
        QString message;
        bool succeeded() const { return outcome == Outcome::Succeeded; }
    };

    virtual ~ProcessRunner() = default;

    // Runs the request and returns when the program has ended, or has been killed at the time
    // limit together with every process it started that stayed in its process group (a
    // daemon that left the group, such as a wineserver, is not touched). Never waits longer
    // than the time limit plus the moment a kill takes. Output is kept whole in the result.
    // Meanwhile the caller's thread may go on handling what the window system and Qt queued
    // for it, but never user input nor timers, so no click or timer starts a handler meanwhile.
    virtual Result run(const Request& request) = 0;
};
