#pragma once

#include <csignal>

// While one lives, SIGINT, SIGTERM and SIGHUP no longer end the program at once: they are
// noted, so that a run in progress stops where nothing is left half done and the program then
// ends with the status a shell expects of that signal. A signal given before or after is
// handled as it was.
class StopSignals {
public:
    StopSignals();
    ~StopSignals();
    StopSignals(const StopSignals&) = delete;
    StopSignals& operator=(const StopSignals&) = delete;

    // The first of the three signals that came while this lived, or 0.
    int caught() const;

private:
    struct sigaction m_previous[3] = {};
};
