#pragma once

#include "app/cli/console_progress.h"
#include "install/file_progress.h"

// The progress of a command that works through the files of the install log (--verify,
// --uninstall), on standard error, since standard output carries the report: on a terminal a
// line that goes again before the report; elsewhere (cron's mail, a log) nothing, so that only
// the report and real errors are kept.
class FileListProgress {
public:
    // line: the progress line for a count.
    explicit FileListProgress(QString (*line)(qsizetype done, qsizetype total));

    // What the routine tells its progress to.
    FileProgress reporter();
    // Before the report: takes the line away.
    void finish();

private:
    QString (*m_line)(qsizetype, qsizetype);
    bool m_terminal;
    ConsoleProgress m_progress;
};
