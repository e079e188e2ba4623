#pragma once

#include <QElapsedTimer>
#include <QString>
#include <cstdio>

// A progress report as terminal users expect it. On a terminal: one line redrawn in place, at
// most ten times a second, cut to the terminal's width so that it never wraps. Elsewhere (a
// file, a pipe): plain lines, at most one a second, with no carriage return and no escape code.
class ConsoleProgress {
public:
    // terminal: whether stream is a terminal (Is_Terminal).
    ConsoleProgress(FILE* stream, bool terminal);

    // Shows text unless a line was shown less than the interval ago; the first is always shown.
    void show(const QString& text);
    // Takes the redrawn line away (on a terminal), so that what follows starts on a clean line;
    // the next show() is not held back.
    void clear();
    // Clears, then writes text as a line of its own.
    void finish(const QString& text);
    // The columns a redrawn line may take: the terminal's width but its last column; 0 when
    // not a terminal or its width cannot be told (no limit).
    int columns() const;

private:
    void write(const QString& text);

    FILE* m_stream;
    bool m_terminal;
    bool m_lineShown = false; // a redrawn line stands on the terminal
    bool m_writable = true;   // false once a write failed: progress is then given up
    QElapsedTimer m_sinceShown;
};

// Whether stream is a terminal.
bool Is_Terminal(FILE* stream);

// An install's progress line: " 42%  VOK.EXE  16.8 of 40.0 MiB  21.3 MiB/s  0:01 left". The
// speed and time left are left out until a tenth of a second has passed; with totalBytes 0 (not
// known) the total and the time left are left out. Wider than columns (when not 0), it leaves
// out the file name, then the speed, then the amounts: the percentage and the time left stay.
QString Install_Progress_Line(int percent, const QString& file, qint64 doneBytes, qint64 totalBytes,
                              qint64 elapsedMs, int columns = 0);

// The last line of an install: the files ("1 file", "2 files") and bytes copied, the time taken and
// the speed, and the files the install went on without when there are any.
QString Install_Total_Line(qint64 files, qint64 bytes, qint64 elapsedMs, qint64 missing = 0);

// The last line of an install that did not install every file: the files tried, the bytes
// written and the time taken, saying that the install is not complete.
QString Install_Unfinished_Line(qint64 files, qint64 bytes, qint64 elapsedMs);
