// The DirectX screen: the last screen of an installation, or reached from the welcome screen.
#include "app/window/caption_fit.h"
#include "app/window/tform1.h"
#include "install/medium/medium.h"
#include "platform/error_box.h"
#include "platform/launcher.h"
#include "platform/quit_request.h"
#include "system/shortcuts.h"

void TForm1::Button11Click() {
    buildScreens();
    if (!mediumAtHand())
        return;
    ui.Panel4->setGeometry(0, 0, state.FormWidth, state.FormHeight);
    ui.Panel3->setEnabled(false);
    ui.Panel3->hide();
    ui.Panel4->show();
    ui.Panel4->setEnabled(true);
    ui.Button11->hide();
    ui.Button11->setEnabled(false);
}

void TForm1::showDirectXScreen() {
    ui.Panel4->setGeometry(0, 0, state.FormWidth, state.FormHeight);
    ui.Panel3->setEnabled(false);
    ui.Panel4->show();
    ui.Panel4->setEnabled(true);
}

void TForm1::Panel4Resize() {
    growLabelsToTheirText(ui.Panel4);
    placeBottomButtons(ui.Button9, ui.Button10);
    Fit_Caption(ui.Button9);
    Fit_Caption(ui.Button10);
    // The lines wrap inside the panel rather than run past the window's edge; the second keeps
    // its designed distance below the first, however many lines the first takes.
    constexpr int LineGap = 7;
    Wrap_Label_Within(ui.Label10, ui.Panel4);
    const int firstLineBottom = Wrap_Label_Within(ui.Label11, ui.Panel4);
    ui.Label12->move(ui.Label12->x(), firstLineBottom + 1 + LineGap);
    Wrap_Label_Within(ui.Label12, ui.Panel4);
}

void TForm1::Button9Click() {
    if (state.InstallDone == 1)
        Run_Shortcut_Sequence(m_services.shortcuts, m_services.errors, state, m_services.installLog,
                              [this] { m_services.quit.post(); });
    close();
}

void TForm1::Button10Click() {
    // Before an install run SourceRoot is empty and the folder is taken relative to the start
    // directory, which is the medium; the medium may spell it in any letter case.
    const QString medium = state.SourceRoot.isEmpty() ? state.SourceDir : state.SourceRoot;
    QString error;
    const std::optional<QString> folder = Open_Medium(medium)->runnableFolder("Directx", &error);
    if (!folder) {
        m_services.errors.show(error);
        close();
        return;
    }
    if (!m_services.launcher.open("Dxsetup.exe", *folder, &error))
        m_services.errors.show(error);
    close();
}
