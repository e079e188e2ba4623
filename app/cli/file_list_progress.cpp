/*
 * One terminal test, made at construction, decides between drawing progress and ignoring it.
 */
#include "app/cli/file_list_progress.h"

FileListProgress::FileListProgress(QString (*line)(qsizetype done, qsizetype total))
    : m_line(line), m_terminal(Is_Terminal(stderr)), m_progress(stderr, m_terminal) {}

FileProgress FileListProgress::reporter() {
    if (!m_terminal)
        return [](qsizetype, qsizetype) {};
    // Captures this, so the object must outlive the callback it hands out.
    return [this](qsizetype done, qsizetype total) { m_progress.show(m_line(done, total)); };
}

void FileListProgress::finish() {
    m_progress.clear();
}
