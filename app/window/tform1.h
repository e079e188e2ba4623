#pragma once

#include "app/services.h"
#include "app/window/form_controls.h"
#include "install/shared_state.h"

#include <QWidget>
// moc may read this header before or after uic has written the forms' headers, and it names in
// its output what the Qt headers it reaches ask for (qtextdocument.h, through QLabel, asks for
// qtextcursor.h). Reaching that header here keeps moc's output, and so the package, the same
// either way.
#include <QtGui/qtextdocument.h>

class InstallView;

// The installer's one window. Every screen is a panel of it; each handler is named after its
// control and event and hands the work to the plain routines of the core library.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    // Builds the window from its form definition and runs the start-up checks; may leave a quit
    // pending (the game is running).
    explicit TForm1(const Services& services, QWidget* parent = nullptr);
    ~TForm1() override;

    // Places the window over the screen's available area at a size the user cannot change; on
    // Wayland the compositor maximizes it to its work area, and it stays maximized.
    void fitToAvailableArea();

    // Builds the three screens the welcome screen opens (options, keyboard, DirectX) into their
    // panels, once. The window does it right after its first paint, so that the welcome screen
    // is painted without waiting for them; whatever opens a screen before that builds them
    // first.
    void buildScreens();

    FormControls ui{};
    SharedState state;

public slots:
    // The window and the welcome screen (tform1.cpp): start-up, the running-game check,
    // "放    棄" and "進行遊戲".
    void FormCreate();
    void FormActivate();
    void FormResize();
    void Check_Process();
    void Button1Click();
    void Button5Click();

    // The options screen (options_screen.cpp), opened by the welcome screen's "開始安裝"
    // (Button2); "確     定" (Button4) runs the install.
    void Button2Click();
    void Panel2Resize();
    void RadioButton1MouseMove();
    void RadioButton2MouseMove();
    void Panel2MouseMove();
    void RadioButton2Click();
    void Button3Click();
    void Button4Click();

    // The keyboard screen (keyboard_screen.cpp), opened by "鍵盤設定" (Button6) or after the
    // install run.
    void Button6Click();
    void Panel3Resize();
    void Button7Click();
    void Button8Click();

    // The DirectX screen (directx_screen.cpp), opened by "安裝DirectX" (Button11) or from the
    // keyboard screen after an install.
    void Button11Click();
    void Panel4Resize();
    void Button9Click();
    void Button10Click();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void connectHandlers();
    void connectScreenHandlers();
    void onClick(QAbstractButton* button, void (TForm1::*handler)());
    // Grows the labels of a screen's panel to their texts, the first time it is asked.
    void growLabelsToTheirText(QWidget* panel);
    // Runs a handler the way the event loop would: an error it raises is shown and ends it.
    void handle(void (TForm1::*handler)());
    // True when SourceDir names a medium, found now or named by the user; false when the user
    // cancelled (nothing has changed then).
    bool mediumAtHand();
    // After a copy that installed every file: the record (Record_Copied_Install). True when
    // written; else the copy was taken back, a box said so and the confirm button is enabled
    // again for another try.
    bool recordCopiedInstall(InstallView& view);
    // The keyboard screen's four boxes get their key choices (Attach_Key_Choices).
    void giveKeyChoices();
    void showDirectXScreen();
    void returnToWelcome();
    // Moves a screen's left and right buttons to the two bottom spots that every screen shares.
    // The spots are measured on the options screen's buttons (Button3, Button4), not on the ones
    // moved: the keyboard and DirectX screens' buttons differ in size yet stand where those do.
    void placeBottomButtons(QWidget* left, QWidget* right);
    void setRadioColour(QWidget* radio, Qt::GlobalColor colour);

    Services m_services;
    bool m_activated = false;
    bool m_screensBuilt = false;
    bool m_fitsScreen = false;
    bool m_staysMaximized = false; // Wayland: the compositor sizes the window
};
