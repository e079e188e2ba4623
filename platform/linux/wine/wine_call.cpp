#include "platform/linux/wine/wine_call.h"

#include <algorithm>

namespace {
constexpr int ServerEndLimitMs = 10000;
}

bool Wine_Failed_To_Start(const ProcessRunner::Result& result) {
    return result.outcome == ProcessRunner::Outcome::ExitedWithError && result.exitCode == 1 &&
           std::any_of(WineStartFailures.begin(), WineStartFailures.end(),
                       [&](const QByteArray& line) { return result.standardError.contains(line); });
}

ProcessRunner::Result Run_Wine_Call(ProcessRunner& runner, const ProcessRunner::Request& request) {
    ProcessRunner::Result result = runner.run(request);
    if (!Wine_Failed_To_Start(result))
        return result;
    ProcessRunner::Request waitForServer = request;
    waitForServer.program = QStringLiteral("wineserver");
    waitForServer.arguments = QStringList{QStringLiteral("-w")};
    waitForServer.timeLimitMs = ServerEndLimitMs;
    (void)runner.run(waitForServer); // a server still running only makes the retry meet it
    return runner.run(request);
}
