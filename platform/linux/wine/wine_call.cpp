#include "platform/linux/wine/wine_call.h"

bool Wine_Lost_Its_Server(const ProcessRunner::Result& result) {
    return result.outcome == ProcessRunner::Outcome::ExitedWithError && result.exitCode == 1 &&
           result.standardError.contains(WineLostServerSignature);
}

ProcessRunner::Result Run_Wine_Call(ProcessRunner& runner, const ProcessRunner::Request& request) {
    ProcessRunner::Result result = runner.run(request);
    if (Wine_Lost_Its_Server(result))
        result = runner.run(request);
    return result;
}
