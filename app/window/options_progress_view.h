#pragma once

#include "install/install_view.h"

namespace Ui {
class OptionsScreen;
}
class InputBlocker;

// Shows the install run's progress on the options screen's gauges and labels. Its repaints
// go through the blocker that keeps the user's input away from the window during the run.
class OptionsProgressView : public InstallView {
public:
    OptionsProgressView(Ui::OptionsScreen& form, InputBlocker& blocker)
        : m_form(form), m_blocker(blocker) {}

    void showGauges() override;
    void setOverallMaximum(qint64 maximum) override;
    void setOverallPosition(qint64 position) override;
    void setFileMaximum(qint64 maximum) override;
    void setFilePosition(qint64 position) override;
    void setFileName(const QString& name) override;
    void setConfirmEnabled(bool enabled) override;
    void repaint() override;

private:
    Ui::OptionsScreen& m_form;
    InputBlocker& m_blocker;
};
