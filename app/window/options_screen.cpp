// The install options screen: size, folder, and the install run with its two gauges.
#include "app/window/caption_fit.h"
#include "app/window/input_blocker.h"
#include "app/window/install_request.h"
#include "app/window/options_progress_view.h"
#include "app/window/tform1.h"
#include "platform/stop_signals.h"
#include "system/install_record.h"
#include "system/record_install.h"

#include <QCoreApplication>

void TForm1::Button2Click() {
    buildScreens();
    if (!mediumAtHand())
        return;
    ui.Panel2->setGeometry(0, 0, state.FormWidth, state.FormHeight);
    ui.Panel2->show();
    ui.Panel2->setEnabled(true);
}

void TForm1::Panel2Resize() {
    growLabelsToTheirText(ui.Panel2);
    placeBottomButtons(ui.Button3, ui.Button4);
    Fit_Caption(ui.Button3);
    Fit_Caption(ui.Button4);
    Wrap_Label_Within(ui.Label2, ui.Panel2);
    Fit_Caption(ui.RadioButton1);
    Fit_Caption(ui.RadioButton2);
    ui.Label3->move(state.FormWidth / 2 - ui.Label3->width(), ui.Label3->y());
    for (QWidget* control : {static_cast<QWidget*>(ui.Edit1), static_cast<QWidget*>(ui.Gauge1),
                             static_cast<QWidget*>(ui.Gauge2), static_cast<QWidget*>(ui.Label1),
                             static_cast<QWidget*>(ui.Label4)})
        control->move(ui.Label3->x(), control->y());
    ui.RadioButton1->move(ui.Label3->x() - 50, ui.RadioButton1->y());
    ui.RadioButton2->move(ui.Label3->x() - 50, ui.RadioButton2->y());
}

void TForm1::setRadioColour(QWidget* radio, Qt::GlobalColor colour) {
    // Only the caption changes colour; the check mark keeps the text colour of the box.
    QPalette palette = radio->palette();
    palette.setColor(QPalette::WindowText, colour);
    radio->setPalette(palette);
}

void TForm1::RadioButton1MouseMove() {
    setRadioColour(ui.RadioButton1, Qt::red);
}

void TForm1::RadioButton2MouseMove() {
    setRadioColour(ui.RadioButton2, Qt::red);
}

void TForm1::Panel2MouseMove() {
    setRadioColour(ui.RadioButton1, Qt::white);
    setRadioColour(ui.RadioButton2, Qt::white);
}

void TForm1::RadioButton2Click() {
    ui.RadioButton1->setChecked(false);
    ui.RadioButton2->setChecked(true);
}

void TForm1::Button3Click() {
    close();
}

void TForm1::Button4Click() {
    // Clicks given during the run would otherwise land on the keyboard screen, whose buttons
    // sit where this screen's were. Only 放棄 is heard, as a request to stop the copy.
    InputBlocker blocker(*this, ui.Button3);
    OptionsProgressView view(ui, blocker);
    InstallRequest request = Install_Request_From_Form(ui);
    request.logPath = m_services.installLog;
    if (const QString obstacle =
            Install_Record_Obstacle(m_services.registry, m_services.drives, request.folderText);
        !obstacle.isEmpty()) {
        m_services.errors.show(obstacle);
        return;
    }
    // From the copy to the record a signal stops the copy after its chunk, or waits for the
    // record once every file is copied, so that the log and the record stand together; the
    // window then ends with the signal's status. 放棄 stops the copy the same way, and then
    // closes the window as it does when no copy runs.
    const StopSignals stopSignals;
    request.interrupted = [&stopSignals, &blocker] {
        return stopSignals.caught() != 0 || blocker.cancelRequested();
    };
    const InstallOutcome outcome =
        Run_Install(state, request, view, m_services.errors, m_services.volume, m_services.drives);
    const bool copied =
        outcome == InstallOutcome::Copied || outcome == InstallOutcome::PartlyCopied;
    const bool recorded = copied && recordCopiedInstall(view);
    if (const int signal = stopSignals.caught(); signal != 0) {
        QCoreApplication::exit(128 + signal);
        return;
    }
    // A click that comes after the last file stopped nothing: the install goes on.
    if (outcome == InstallOutcome::Interrupted && blocker.cancelRequested()) {
        Button3Click();
        return;
    }
    if (!recorded)
        return;
    // Told once, over the finished gauges, before the installation goes on as any other.
    if (!state.MissingFiles.isEmpty())
        m_services.errors.show(InstallRunMessages::filesMissing(state.MissingFiles.size()));
    ui.Panel2->hide();
    ui.Panel2->setEnabled(false);
    Button6Click();
    repaint();
}

bool TForm1::recordCopiedInstall(InstallView& view) {
    state.InstallDone = 1;
    const QString failure =
        Record_Copied_Install(m_services.registry, state, m_services.installLog);
    if (failure.isEmpty())
        return true;
    state.InstallDone = 0;
    state.SourceDir = state.SourceRoot; // the copy ended in the music folder
    m_services.errors.show(failure);
    view.setConfirmEnabled(true);
    return false;
}
