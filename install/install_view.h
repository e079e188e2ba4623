#pragma once

#include <QString>

// What the install run drives on the options screen while it copies: the overall gauge
// (Gauge1, files), the per-file gauge (Gauge2, bytes), the file name (Label4), the progress
// caption (Label1) and the confirm button (Button4). Setting a value only records it; nothing
// is painted until repaint(). Positions are clamped into 0 … maximum by the view.
class InstallView {
public:
    virtual ~InstallView() = default;
    // Makes Gauge1, Gauge2 and Label1 visible.
    virtual void showGauges() = 0;
    virtual void setOverallMaximum(qint64 maximum) = 0;
    // The bytes the run is to copy, where the run itself counts them (a repair, whose files are
    // known only once checked); the window's gauges count files and need them not.
    virtual void setOverallBytes(qint64) {}
    virtual void setOverallPosition(qint64 position) = 0;
    virtual void setFileMaximum(qint64 maximum) = 0;
    virtual void setFilePosition(qint64 position) = 0;
    virtual void setFileName(const QString& name) = 0;
    virtual void setConfirmEnabled(bool enabled) = 0;
    // Paints the window now, without processing user input.
    virtual void repaint() = 0;
};
