#pragma once

#include "install/install_view.h"

#include <QElapsedTimer>

// Decides when the copy repaints the window. A repaint after every 32 KiB chunk would let
// painting set the pace of the whole install, so chunk progress is painted at most once per
// interval (about 60 times a second by default); the end of a file is always painted.
class RepaintPacer {
public:
    explicit RepaintPacer(InstallView& view, int intervalMs = 16);
    // After a chunk: repaints when the interval has passed since the last repaint.
    void progressed();
    // After a file, or before anything that may take a while: repaints now.
    void settled();

private:
    InstallView& m_view;
    int m_intervalMs;
    QElapsedTimer m_sinceRepaint;
};
