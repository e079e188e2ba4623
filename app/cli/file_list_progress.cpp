#include "app/cli/file_list_progress.h"

FileListProgress::FileListProgress(QString (*line)(qsizetype, qsizetype),
                                   QString (*last)(qsizetype))
    : m_line(line), m_last(last), m_terminal(Is_Terminal(stderr)),
      m_progress(stderr, m_terminal) {}

FileProgress FileListProgress::reporter() {
    return [this](qsizetype done, qsizetype total) {
        m_total = total;
        m_progress.show(m_line(done, total));
    };
}

void FileListProgress::finish() {
    if (m_terminal)
        m_progress.clear();
    else if (m_total >= 0)
        m_progress.finish(m_last(m_total));
}
