#include "app/window/message_box.h"

#include "app/application.h"
#include "platform/quit_request.h"
#include "platform/setup_error.h"

#include <QAbstractButton>
#include <QMessageBox>

void Show_Message_Box(const QuitRequest& quit, const QString& caption, const QString& text) {
    if (quit.pending())
        return;
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    // The error box's button says "OK" in every language; Qt's translation would change it.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.exec();
}

bool Ask_Yes_No(const QuitRequest& quit, const QString& caption, const QString& text) {
    if (quit.pending())
        return false;
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No);
    box.button(QMessageBox::Yes)->setText(QStringLiteral("是(&Y)"));
    box.button(QMessageBox::No)->setText(QStringLiteral("否(&N)"));
    box.setDefaultButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

void Show_Outcome_Box(const QuitRequest& quit, const QString& caption, const QString& text,
                      bool succeeded) {
    if (quit.pending())
        return;
    QMessageBox box(succeeded ? QMessageBox::Information : QMessageBox::Warning, caption, text,
                    QMessageBox::Ok);
    box.exec();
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
