#include "app/window/options_progress_view.h"

#include "app/window/input_blocker.h"
#include "ui_options_screen.h"

void OptionsProgressView::showGauges() {
    m_form.Gauge1->show();
    m_form.Gauge2->show();
    m_form.Label1->show();
}

void OptionsProgressView::setOverallMaximum(qint64 maximum) {
    m_form.Gauge1->setMaximum(maximum);
}

void OptionsProgressView::setOverallPosition(qint64 position) {
    m_form.Gauge1->setPosition(position);
}

void OptionsProgressView::setFileMaximum(qint64 maximum) {
    m_form.Gauge2->setMaximum(maximum);
}

void OptionsProgressView::setFilePosition(qint64 position) {
    m_form.Gauge2->setPosition(position);
}

void OptionsProgressView::setFileName(const QString& name) {
    m_form.Label4->setText(name);
    m_form.Label4->adjustSize();
}

void OptionsProgressView::setConfirmEnabled(bool enabled) {
    m_form.Button4->setEnabled(enabled);
    // The folder being copied into stays marked while the run works. The disabled button hands
    // its focus on to the folder's box, which then marks its text, but only in the active
    // window: the mark is set here whichever window has the focus.
    if (!enabled)
        m_form.Edit1->selectAll();
}

void OptionsProgressView::repaint() {
    // Besides painting the gauges, this is where the window answers the window manager while
    // the run holds the user-interface thread.
    m_blocker.answerWindowSystem();
}
