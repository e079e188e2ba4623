#pragma once

#include <QProcess>

// A process started by a test, ended when the test leaves, whatever way it leaves.
struct RunningProcess {
    QProcess process;
    ~RunningProcess() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished();
        }
    }
};
