// The keyboard setup screen: four direction keys, saved into the key file.
#include "app/window/caption_fit.h"
#include "app/window/key_selector.h"
#include "app/window/tform1.h"
#include "keys/key_file.h"
#include "platform/quit_request.h"
#include "system/shortcuts.h"

void TForm1::giveKeyChoices() {
    // Once, as the screen first opens: holding their rows from the start, the boxes would lay
    // them out in their own font as the window is first styled, before the welcome screen is
    // painted.
    if (ui.ComboBox1->count() > 0)
        return;
    for (QComboBox* box : {ui.ComboBox1, ui.ComboBox2, ui.ComboBox3, ui.ComboBox4})
        Attach_Key_Choices(box);
}

void TForm1::Button6Click() {
    buildScreens();
    giveKeyChoices();
    ui.Panel3->setGeometry(0, 0, state.FormWidth, state.FormHeight);
    ui.Panel2->setEnabled(false);
    ui.Panel3->show();
    ui.Panel3->setEnabled(true);
    ui.ComboBox1->setCurrentIndex(7);
    ui.ComboBox2->setCurrentIndex(1);
    ui.ComboBox3->setCurrentIndex(3);
    ui.ComboBox4->setCurrentIndex(5);
    ui.Button11->hide();
    ui.Button11->setEnabled(false);
}

void TForm1::Panel3Resize() {
    growLabelsToTheirText(ui.Panel3);
    placeBottomButtons(ui.Button7, ui.Button8);
    Fit_Caption(ui.Button7);
    Fit_Caption(ui.Button8);
    Wrap_Label_Within(ui.Label5, ui.Panel3);
    // The designed tops put 上, 左 and 右 several pixels above their boxes, 下 level with its
    // own; each direction's text is centred on its box instead.
    const std::pair<QLabel*, QComboBox*> directions[] = {{ui.Label6, ui.ComboBox1},
                                                         {ui.Label7, ui.ComboBox2},
                                                         {ui.Label8, ui.ComboBox3},
                                                         {ui.Label9, ui.ComboBox4}};
    for (const auto& [label, box] : directions)
        label->move(label->x(), box->y() + (box->height() - label->height()) / 2);
}

void TForm1::Button7Click() {
    if (state.InstallDone == 1) {
        showDirectXScreen();
        return;
    }
    returnToWelcome();
}

void TForm1::Button8Click() {
    if (state.InstallDone == 1) {
        showDirectXScreen();
        Run_Shortcut_Sequence(m_services.shortcuts, m_services.errors, state, m_services.installLog,
                              [this] { m_services.quit.post(); });
    }
    Write_Key_File(m_services.registry, m_services.drives, m_services.installLog, m_services.errors,
                   ui.ComboBox1->currentIndex(), ui.ComboBox2->currentIndex(),
                   ui.ComboBox3->currentIndex(), ui.ComboBox4->currentIndex());
    if (state.InstallDone != 1)
        returnToWelcome();
}

void TForm1::returnToWelcome() {
    ui.Panel3->hide();
    ui.Panel3->setEnabled(false);
    ui.Button11->setEnabled(true);
    ui.Button11->show();
}
