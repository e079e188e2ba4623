#pragma once

#include "app/cli/console_progress.h"
#include "install/install_view.h"

#include <QElapsedTimer>

// The install run's gauges as a progress line: the percentage of the bytes to copy, the file
// being copied, MiB copied of the total, the speed and the time left.
class ConsoleInstallView : public InstallView {
public:
    // totalBytes: what the run is to copy (Listed_Bytes), for the percentage and time left; 0
    // when not known until the run tells it (setOverallBytes), the percentage counting files
    // until then.
    ConsoleInstallView(ConsoleProgress& progress, qint64 totalBytes);

    void showGauges() override {}
    void setOverallMaximum(qint64 maximum) override { m_files.maximum = maximum; }
    void setOverallPosition(qint64 position) override { m_files.position = position; }
    void setOverallBytes(qint64 bytes) override { m_totalBytes = bytes; }
    void setFileMaximum(qint64) override {}
    void setFilePosition(qint64 position) override { m_filePosition = position; }
    void setFileName(const QString& name) override;
    void setConfirmEnabled(bool) override {}
    void repaint() override;

    // The total line of a run that installed every file, or every one but the `missing` it went
    // on without: files copied, bytes, time taken.
    void finish(qint64 missing = 0);
    // The last line of a run that did not: files tried and bytes written, which the run's
    // messages tell the fate of; it claims no file as installed.
    void finishUnfinished();

private:
    qint64 doneBytes() const { return m_bytesBefore + m_filePosition; }
    int percent() const;

    ConsoleProgress& m_progress;
    qint64 m_totalBytes;
    struct {
        qint64 maximum = 0;
        qint64 position = 0;
    } m_files; // the overall gauge
    qint64 m_filesBegun = 0;
    qint64 m_bytesBefore = 0; // of the files before the one being copied
    qint64 m_filePosition = 0;
    QString m_fileName;
    QElapsedTimer m_elapsed;
};
