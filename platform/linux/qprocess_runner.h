#pragma once

#include "platform/process_runner.h"

// The sentences a run gives back when the program did not succeed. `command` names what ran:
// the program's file name and its first argument ("wine reg").
namespace ProcessMessages {
QString notFound(const QString& program);
QString failedToStart(const QString& command);
QString timedOut(const QString& command, int seconds);
QString crashed(const QString& command);
// detail: the last line the program wrote to its error output, or "".
QString exitedWithError(const QString& command, int exitCode, const QString& detail);
} // namespace ProcessMessages

// ProcessRunner on Linux through QProcess. The program runs in a process group of its own, so
// that a kill at the time limit also ends what it started and left in that group; its
// standard input is /dev/null.
//
// Called on the application's thread, it keeps handling the events queued there for the window
// system (expose, paint, the window manager's ping) and posted events until the program has
// ended; user input stays queued and timers wait until it returns.
class QProcessRunner : public ProcessRunner {
public:
    Result run(const Request& request) override;

private:
    static Result runAndWait(const Request& request);
};
