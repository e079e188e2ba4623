/*
 * Turns the install run's gauge calls into console text: the setters only store counts, and
 * repaint() or one of the two finishing calls formats them.
 */
#include "app/cli/console_install_view.h"

ConsoleInstallView::ConsoleInstallView(ConsoleProgress& progress, qint64 totalBytes)
    : m_progress(progress), m_totalBytes(totalBytes) {
    m_elapsed.start();
}

void ConsoleInstallView::setFileName(const QString& name) {
    // A file that failed counts with the bytes it got: the line shows work done, not success.
    m_bytesBefore += m_filePosition;
    // Reset only after the sum above, or doneBytes() would count the previous file twice.
    m_filePosition = 0;
    m_fileName = name;
    ++m_filesBegun;
}

void ConsoleInstallView::repaint() {
    m_progress.show(Install_Progress_Line(percent(), m_fileName, doneBytes(), m_totalBytes,
                                          m_elapsed.elapsed(), m_progress.columns()));
}

int ConsoleInstallView::percent() const {
    const auto share = [](qint64 part, qint64 whole) {
        // Multiplied before dividing, since integer 3 / 8 is 0 while 300 / 8 gives 37.
        return whole > 0 ? int(qBound(qint64(0), part * 100 / whole, qint64(100))) : 0;
    };
    return m_totalBytes > 0 ? share(doneBytes(), m_totalBytes)
                            : share(m_files.position, m_files.maximum);
}

void ConsoleInstallView::finish(qint64 missing) {
    // Failed files were begun too: 10 begun with 2 missing reports 8.
    m_progress.finish(
        Install_Total_Line(m_filesBegun - missing, doneBytes(), m_elapsed.elapsed(), missing));
}

void ConsoleInstallView::finishUnfinished() {
    // doneBytes() still includes the last file's m_filePosition.
    m_progress.finish(Install_Unfinished_Line(m_filesBegun, doneBytes(), m_elapsed.elapsed()));
}
