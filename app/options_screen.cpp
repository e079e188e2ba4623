// The install options screen: size, folder, and the install run with its two gauges.
#include "app/options_progress_view.h"
#include "app/tform1.h"
#include "install/install_run.h"
#include "system/install_record.h"

namespace {
QStringList itemsOf(const QListWidget* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i)
        items << list->item(i)->text();
    return items;
}
} // namespace

// Lays the options panel over the whole form. Button4Click hides and disables it again once the
// files are copied.
void TForm1::Button2Click() {
    ui.Panel2->setGeometry(0, 0, state.FormWidth, state.FormHeight);
    ui.Panel2->show();
    ui.Panel2->setEnabled(true);
}

void TForm1::Panel2Resize() {
    placeBottomButtons(ui.Button3, ui.Button4);
    // Puts the label's right edge at the middle of the form: at a width of 640 and a label of 100,
    // x is 220. It has to move first, as the controls below take their x from it.
    ui.Label3->move(state.FormWidth / 2 - ui.Label3->width(), ui.Label3->y());
    for (QWidget* control : {static_cast<QWidget*>(ui.Edit1), static_cast<QWidget*>(ui.Gauge1),
                             static_cast<QWidget*>(ui.Gauge2), static_cast<QWidget*>(ui.Label1),
                             static_cast<QWidget*>(ui.Label4)})
        control->move(ui.Label3->x(), control->y());
    ui.RadioButton1->move(ui.Label3->x() - 50, ui.RadioButton1->y());
    ui.RadioButton2->move(ui.Label3->x() - 50, ui.RadioButton2->y());
}

// Only "red" turns the highlight on; any other colour turns it off. The name itself is never
// painted: the style sheet goes by the "hover" property.
void TForm1::setRadioColour(QWidget* radio, const char* colour) {
    const bool hover = qstrcmp(colour, "red") == 0;
    // Mouse moves come in quick succession; without this test each one would polish the button
    // again.
    if (radio->property("hover").toBool() == hover)
        return;
    radio->setProperty("hover", hover);
    // The colours live in the form's style sheet; a changed property needs a fresh polish.
    radio->style()->unpolish(radio);
    radio->style()->polish(radio);
    radio->update();
}

void TForm1::RadioButton1MouseMove() {
    setRadioColour(ui.RadioButton1, "red");
}

void TForm1::RadioButton2MouseMove() {
    setRadioColour(ui.RadioButton2, "red");
}

// The buttons' own handlers only switch the highlight on, so it is cleared here, when the mouse
// moves over the panel.
void TForm1::Panel2MouseMove() {
    setRadioColour(ui.RadioButton1, "white");
    setRadioColour(ui.RadioButton2, "white");
}

void TForm1::RadioButton2Click() {
    ui.RadioButton1->setChecked(false);
    ui.RadioButton2->setChecked(true);
}

void TForm1::Button3Click() {
    close();
}

void TForm1::Button4Click() {
    // The form is read once, before the run, so the folder kept in state below is the one the
    // install was given.
    const InstallRequest request{ui.Edit1->text(), ui.RadioButton2->isChecked(),
                                 itemsOf(ui.ListBox1), itemsOf(ui.ListBox3), itemsOf(ui.ListBox2)};
    const InstallOutcome outcome = Run_Install(state, request, *m_progressView, m_services.errors,
                                               m_services.volume, m_services.drives);
    // After any other outcome nothing is recorded and the panel stays open.
    if (outcome != InstallOutcome::Copied)
        return;
    // Both fields are set before Write_Install_Record, which is handed state.
    state.InstallDone = 1;
    state.TargetDir = request.folderText;
    Write_Install_Record(m_services.registry, state);
    ui.Panel2->hide();
    ui.Panel2->setEnabled(false);
    Button6Click();
    repaint();
}
