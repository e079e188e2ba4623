#include "app/window/message_box.h"

#include "app/application.h"
#include "app/window/text_wrap.h"
#include "platform/quit_request.h"
#include "platform/setup_error.h"

#include <QAbstractButton>
#include <QLabel>
#include <QMessageBox>
#include <QScreen>

namespace {
// Qt wraps a box's text at half the screen's width, wherever a line then falls. The box is made
// as wide as its longest line instead, up to what the screen leaves beside the icon and the
// margins, and a text that must still wrap is wrapped into even lines.
int execFitted(QMessageBox& box) {
    constexpr int WidestText = 600;
    constexpr int RoomBesideText = 160;
    if (auto* text = box.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))) {
        text->ensurePolished();
        const int limit =
            std::min(WidestText, box.screen()->availableGeometry().width() - RoomBesideText);
        text->setMinimumWidth(Balanced_Text_Width(text->fontMetrics(), text->text(), limit));
    }
    return box.exec();
}
} // namespace

void Show_Message_Box(const QuitRequest& quit, const QString& caption, const QString& text) {
    if (quit.pending())
        return;
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    // The error box's button says "OK" in every language; Qt's translation would change it.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    execFitted(box);
}

bool Ask_Yes_No(const QuitRequest& quit, const QString& caption, const QString& text) {
    if (quit.pending())
        return false;
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
    box.setDefaultButton(QMessageBox::No);
    return execFitted(box) == QMessageBox::Yes;
}

void Show_Outcome_Box(const QuitRequest& quit, const QString& caption, const QString& text,
                      bool succeeded) {
    if (quit.pending())
        return;
    QMessageBox box(succeeded ? QMessageBox::Information : QMessageBox::Warning, caption, text,
                    QMessageBox::Ok);
    execFitted(box);
}

void Run_Handler(const QuitRequest& quit, const std::function<void()>& handler) {
    try {
        handler();
    } catch (const SetupError& error) {
        Show_Message_Box(quit, ApplicationTitle, error.sentence());
    }
}

void MessageErrorBox::show(const QString& message) {
    Show_Message_Box(m_quit, "Error", message);
}
