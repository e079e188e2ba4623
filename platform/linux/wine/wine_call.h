#pragma once

#include "platform/process_runner.h"

// What a Wine client prints when the prefix's wineserver closed the connection under it: a
// program started just as the server ends after its last client (about 2 s after the previous
// Wine program) meets the dying server and ends with status 1 before doing anything.
inline const QByteArray WineLostServerSignature = QByteArrayLiteral("wine client error:");

// True when the result is that failure: exit status 1 with the signature on standard error.
bool Wine_Lost_Its_Server(const ProcessRunner::Result& result);

// Runs a Wine program (wine, winepath, wineserver, or a program through wine) through the
// runner, and runs it once more when the first run lost its server (Wine_Lost_Its_Server): by
// then that server is gone and the call starts a new one. A call that failed so did nothing,
// so running it again is safe. Any other outcome is returned as it is.
ProcessRunner::Result Run_Wine_Call(ProcessRunner& runner, const ProcessRunner::Request& request);
