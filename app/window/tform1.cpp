#include "app/window/tform1.h"

#include "app/window/background_job.h"
#include "app/window/caption_fit.h"
#include "app/window/chinese_file_list.h"
#include "app/window/input_blocker.h"
#include "app/window/message_box.h"
#include "install/medium/medium_choice.h"
#include "platform/program_starter.h"
#include "platform/quit_request.h"
#include "system/install_record.h"
#include "system/running_game.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QScreen>

// The window's flags come with it: set once the controls exist, they would re-parent the window,
// styling every control once more and laying out every row of the hidden file lists again.
TForm1::TForm1(const Services& services, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      m_services(services) {
    // The artwork lives in this static library; without this the linker drops it.
    Q_INIT_RESOURCE(resources);
    // Qt's dialogs and the MIME types' names speak the window's language too.
    QLocale::setDefault(Window_Locale());
    ui.Ui::TForm1::setupUi(this);
    connectHandlers();
    handle(&TForm1::FormCreate);
}

void TForm1::buildScreens() {
    if (m_screensBuilt)
        return;
    m_screensBuilt = true;
    ui.Ui::OptionsScreen::setupUi(ui.Panel2);
    ui.Ui::KeyboardScreen::setupUi(ui.Panel3);
    ui.Ui::DirectXScreen::setupUi(ui.Panel4);
    // Built in this order, their controls follow the window's in the tab order, one screen
    // after the other, as in one form.
    connectScreenHandlers();
}

TForm1::~TForm1() = default;

void TForm1::growLabelsToTheirText(QWidget* panel) {
    // Once per screen, as it is first laid out: measuring a text loads its font, and the screens
    // not shown yet need none of that before the welcome screen is painted.
    const char* const Grown = "labelsGrown";
    if (panel->property(Grown).toBool())
        return;
    panel->setProperty(Grown, true);
    // The designed label widths were measured with the original Ming face; ours runs wider, so
    // a label grows to its text (as the original labels sized themselves) and never shrinks.
    for (QLabel* label : panel->findChildren<QLabel*>()) {
        label->ensurePolished();
        const int needed = label->sizeHint().width() + (label->font().italic() ? 4 : 0);
        if (needed > label->width())
            label->resize(needed, label->height());
    }
}

void TForm1::onClick(QAbstractButton* button, void (TForm1::*handler)()) {
    connect(button, &QAbstractButton::clicked, this, [this, handler] { handle(handler); });
}

void TForm1::connectHandlers() {
    onClick(ui.Button1, &TForm1::Button1Click);
    onClick(ui.Button2, &TForm1::Button2Click);
    onClick(ui.Button5, &TForm1::Button5Click);
    onClick(ui.Button6, &TForm1::Button6Click);
    onClick(ui.Button11, &TForm1::Button11Click);
}

void TForm1::connectScreenHandlers() {
    onClick(ui.Button3, &TForm1::Button3Click);
    onClick(ui.Button4, &TForm1::Button4Click);
    onClick(ui.Button7, &TForm1::Button7Click);
    onClick(ui.Button8, &TForm1::Button8Click);
    onClick(ui.Button9, &TForm1::Button9Click);
    onClick(ui.Button10, &TForm1::Button10Click);
    onClick(ui.RadioButton2, &TForm1::RadioButton2Click);
    // The panels' handlers lay out their screens' controls: watched only once those exist.
    for (QWidget* watched :
         {static_cast<QWidget*>(ui.Panel2), static_cast<QWidget*>(ui.Panel3),
          static_cast<QWidget*>(ui.Panel4), static_cast<QWidget*>(ui.RadioButton1),
          static_cast<QWidget*>(ui.RadioButton2)})
        watched->installEventFilter(this);
}

void TForm1::handle(void (TForm1::*handler)()) {
    Run_Handler(m_services.quit, [this, handler] { (this->*handler)(); });
}

void TForm1::fitToAvailableArea() {
    // On Wayland a window cannot place itself, and the available area Qt reports is the whole
    // output, panels included: only the compositor knows its work area. So the window stays
    // maximized (event()) and takes whatever size the compositor gives. A fixed size is no
    // hold there: the work area changes when a panel comes up after us, and a compositor
    // ends a client whose maximized window keeps another size.
    if (QGuiApplication::platformName().startsWith("wayland")) {
        m_staysMaximized = true;
        setWindowState(windowState() | Qt::WindowMaximized);
        return;
    }
    m_fitsScreen = true;
    const QScreen* screen = this->screen();
    if (!screen)
        return;
    const QRect area = screen->availableGeometry();
    // Under a window manager the frame is outside our size; without one there is none. Either
    // way the outer frame ends up covering exactly the available area.
    const QMargins frame = frameGeometry().isValid() && isVisible()
                               ? QMargins(geometry().left() - frameGeometry().left(),
                                          geometry().top() - frameGeometry().top(),
                                          frameGeometry().right() - geometry().right(),
                                          frameGeometry().bottom() - geometry().bottom())
                               : QMargins();
    const QSize client = area.size().shrunkBy(frame);
    setFixedSize(client);
    move(area.topLeft());
}

bool TForm1::event(QEvent* event) {
    // Queued behind the paint, so the welcome screen reaches the display first.
    if (event->type() == QEvent::Paint && !m_screensBuilt)
        QMetaObject::invokeMethod(this, &TForm1::buildScreens, Qt::QueuedConnection);
    if (event->type() == QEvent::WindowActivate && !m_activated) {
        m_activated = true;
        handle(&TForm1::FormActivate);
    }
    // Restoring the window (its title bar's button) would shrink it to the designed size.
    if (m_staysMaximized && event->type() == QEvent::WindowStateChange && isVisible() &&
        windowState() == Qt::WindowNoState)
        QMetaObject::invokeMethod(
            this, [this] { setWindowState(Qt::WindowMaximized); }, Qt::QueuedConnection);
    // A window manager tells us its frame only after the first show; refit once it is known.
    if (m_fitsScreen && (event->type() == QEvent::Move || event->type() == QEvent::Show) &&
        screen() && frameGeometry().size() != size() &&
        frameGeometry().size() != screen()->availableGeometry().size())
        fitToAvailableArea();
    return QWidget::event(event);
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Resize) {
        if (watched == ui.Panel2)
            handle(&TForm1::Panel2Resize);
        else if (watched == ui.Panel3)
            handle(&TForm1::Panel3Resize);
        else if (watched == ui.Panel4)
            handle(&TForm1::Panel4Resize);
    } else if (event->type() == QEvent::MouseMove) {
        // Moves over the options, labels and edit box travel on to the panel; only a move over
        // the bare panel counts as leaving the options.
        const auto* move = static_cast<QMouseEvent*>(event);
        if (watched == ui.RadioButton1)
            handle(&TForm1::RadioButton1MouseMove);
        else if (watched == ui.RadioButton2)
            handle(&TForm1::RadioButton2MouseMove);
        else if (watched == ui.Panel2 && !ui.Panel2->childAt(move->position().toPoint()))
            handle(&TForm1::Panel2MouseMove);
    }
    return QWidget::eventFilter(watched, event);
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    handle(&TForm1::FormResize);
}

void TForm1::closeEvent(QCloseEvent* event) {
    m_services.quit.post();
    event->accept();
}

void TForm1::FormCreate() {
    Check_Process();
    // Nobody is asked at start: a user who only plays or sets keys needs no disc. Without one
    // medium SourceDir stays empty until an action needs it (mediumAtHand). The search goes
    // to a thread of its own: a mount whose server is gone would keep the window from ever
    // appearing, and even a bounded look would hold it back.
    auto* startSearch = new QFutureWatcher<MediumSearch>(this);
    connect(startSearch, &QFutureWatcherBase::finished, this, [this, startSearch] {
        const MediumSearch search = startSearch->result();
        startSearch->deleteLater();
        // An action that needed the medium meanwhile has found it or been given it.
        if (state.SourceDir.isEmpty() && search.media.size() == 1)
            state.SourceDir = search.media.first();
    });
    const MediumPlaces places = m_services.media;
    startSearch->setFuture(
        Start_In_Background<MediumSearch>([places] { return Find_Medium(places); }));
    if (!Read_Root_Dir(m_services.registry).isEmpty()) {
        ui.Button2->setEnabled(false);
        ui.Button2->hide();
        for (QWidget* button : {ui.Button5, ui.Button6, ui.Button11}) {
            button->setEnabled(true);
            button->show();
        }
    }
}

bool TForm1::mediumAtHand() {
    // Searched again, not only at start: the disc may have been put in (or taken out) since.
    // The search takes up to a few seconds when a mount does not answer; meanwhile the window
    // answers the window manager and the user's clicks are dropped, as during the copy.
    const QString current = state.SourceDir;
    const MediumPlaces places = m_services.media;
    MediumSearch search;
    {
        InputBlocker blocker(*this);
        search = Wait_Answering_Window(Start_In_Background<MediumSearch>(
            [current, places] { return Find_Medium_Again(current, places); }));
    }
    const std::optional<QString> medium =
        Choose_Medium(search, m_services.mediumAsker, m_services.errors);
    if (!medium)
        return false;
    state.SourceDir = *medium;
    return true;
}

void TForm1::FormActivate() {
    Check_Process();
}

void TForm1::Check_Process() {
    const RunningProcesses running = Check_Running_Game(m_services.processes);
    ui.ListBox4->clear();
    ui.ListBox4->addItems(running.names);
    if (running.gameRuns)
        m_services.quit.post();
}

void TForm1::FormResize() {
    // InstallDone is deliberately left alone: a window manager may resize the window at any
    // time, and that must not change where the keyboard and DirectX screens lead.
    state.FormWidth = frameGeometry().width();
    state.FormHeight = frameGeometry().height();
    ui.Panel1->setGeometry(rect());
    ui.Image1->setGeometry(ui.Panel1->rect().adjusted(1, 1, -1, -1));

    ui.Button1->move(160, state.FormHeight - 5 * ui.Button1->height());
    ui.Button2->move(state.FormWidth - ui.Button2->width() - 160,
                     state.FormHeight - 5 * ui.Button2->height());
    ui.Button5->move(state.FormWidth - ui.Button5->width() - 160, ui.Button2->y());
    ui.Button6->move(ui.Button1->x(), ui.Button1->y() - ui.Button6->height() - 10);
    ui.Button11->move(ui.Button5->x(), ui.Button5->y() - ui.Button5->height() - 10);
    for (QPushButton* button : {ui.Button1, ui.Button2, ui.Button5, ui.Button6, ui.Button11})
        Fit_Caption(button);
}

void TForm1::placeBottomButtons(QWidget* left, QWidget* right) {
    left->move(160, state.FormHeight - 5 * ui.Button3->height() - 30);
    right->move(state.FormWidth - ui.Button4->width() - 160,
                state.FormHeight - 5 * ui.Button4->height() - 30);
}

void TForm1::Button1Click() {
    close();
}

void TForm1::Button5Click() {
    // The game goes the way of the menu entry, through --play: its checks, its prefix, its disc
    // while it plays, each told in a box of its own. The installer gives way only once that
    // start worked; otherwise the user would be left with nothing on the screen and no word of
    // why.
    QString error;
    if (!m_services.starter.startDetached(QCoreApplication::applicationFilePath(),
                                          {QStringLiteral("--play")}, &error)) {
        m_services.errors.show(error);
        return;
    }
    m_services.quit.post();
}
