#pragma once

#include "app/cli/console_progress.h"
#include "install/file_progress.h"

// The progress of a command that works through the files of the install log (--verify,
// --uninstall), on standard error, since standard output carries the report: on a terminal a
// line that goes again before the report; elsewhere a line a second and one with the total.
class FileListProgress {
public:
    // line: the progress line for a count; last: the closing line for the total.
    FileListProgress(QString (*line)(qsizetype done, qsizetype total),
                     QString (*last)(qsizetype total));

    // What the routine tells its progress to.
    FileProgress reporter();
    // Before the report: takes the line away on a terminal; elsewhere, when any file was
    // counted, writes the closing line.
    void finish();

private:
    QString (*m_line)(qsizetype, qsizetype);
    QString (*m_last)(qsizetype);
    bool m_terminal;
    ConsoleProgress m_progress;
    qsizetype m_total = -1; // not told yet
};
