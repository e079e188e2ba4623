#include "platform/stop_signals.h"

#include <cstdio>

namespace {

constexpr int Caught[] = {SIGINT, SIGTERM, SIGHUP};

volatile std::sig_atomic_t firstCaught = 0;

extern "C" void noteSignal(int signal) {
    if (firstCaught == 0)
        firstCaught = signal;
}

} // namespace

StopSignals::StopSignals() {
    firstCaught = 0;
    struct sigaction noting {};
    noting.sa_handler = noteSignal;
    sigemptyset(&noting.sa_mask);
    // No SA_RESTART: a call that waits (a slow medium) returns, so the signal is seen sooner.
    for (int i = 0; i < 3; ++i)
        if (::sigaction(Caught[i], &noting, &m_previous[i]) != 0)
            std::perror("orvek-setup: sigaction"); // the signal then ends the run as before
}

StopSignals::~StopSignals() {
    for (int i = 0; i < 3; ++i)
        (void)::sigaction(Caught[i], &m_previous[i], nullptr); // the same call succeeded before
}

int StopSignals::caught() const {
    return firstCaught;
}
