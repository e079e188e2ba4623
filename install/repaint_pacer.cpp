/*
 * Throttles repaints by one timer; restarting it after the paint keeps painting time out of the
 * interval.
 */
#include "install/repaint_pacer.h"

RepaintPacer::RepaintPacer(InstallView& view, int intervalMs)
    : m_view(view), m_intervalMs(intervalMs) {
    m_sinceRepaint.start();
}

void RepaintPacer::progressed() {
    if (m_sinceRepaint.elapsed() >= m_intervalMs)
        settled();
}

void RepaintPacer::settled() {
    m_view.repaint();
    m_sinceRepaint.restart();
}
