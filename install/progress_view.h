#pragma once

#include <QString>

// What the install run shows while it copies: the overall gauge (files), the per-file gauge
// (bytes) and the name of the file being copied. Positions are clamped by the view.
class ProgressView {
public:
    virtual ~ProgressView() = default;
    virtual void showGauges() = 0;
    virtual void setOverallMaximum(qint64 maximum) = 0;
    virtual void setOverallPosition(qint64 position) = 0;
    virtual void setFileMaximum(qint64 maximum) = 0;
    virtual void setFilePosition(qint64 position) = 0;
    virtual void setFileName(const QString& name) = 0;
    // Paints what changed now, without processing user input.
    virtual void repaint() = 0;
};
