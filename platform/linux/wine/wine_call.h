#pragma once

#include "platform/process_runner.h"

#include <QByteArrayList>

// What a Wine client prints when it ends with status 1 before the program it was to run has
// started, each a failure of that one start:
//  - the prefix's wineserver closed the connection under it, or could not be reached: a client
//    started just as the server ends after its last client (Debian's wineserver ends about a
//    second after it) meets the dying server;
//  - the loader's randomized heap already covered the page Wine maps its shared data at (rare,
//    about one start in several thousand on recent kernels; printed only with err+virtual on).
inline const QByteArrayList WineStartFailures = {
    QByteArrayLiteral("wine client error:"),
    QByteArrayLiteral("wine: a wine server seems to be running"),
    QByteArrayLiteral("failed to map the shared user data"),
};

// WINEDEBUG for the installer's Wine calls: quiet, but for the line that tells the heap failure.
inline const QString WineDebugQuiet = QStringLiteral("-all,err+virtual");

// True when the result is such a failed start: exit status 1 with one of WineStartFailures on
// standard error.
bool Wine_Failed_To_Start(const ProcessRunner::Result& result);

// Runs a Wine program (wine, winepath, or a program through wine) through the runner. When
// that start failed (Wine_Failed_To_Start), waits within 10 s for the prefix's server to end
// (`wineserver -w` in the same environment; its result does not matter) and runs the request
// once more, which then meets a new server. A start that failed so did nothing, so running it
// again is safe. Any other outcome is returned as it is.
ProcessRunner::Result Run_Wine_Call(ProcessRunner& runner, const ProcessRunner::Request& request);
