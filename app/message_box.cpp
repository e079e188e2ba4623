/*
 * Puts up the error boxes; MessageErrorBox and Run_Handler both go through Show_Message_Box, so
 * its check for a pending quit holds for them too.
 */
#include "app/message_box.h"

#include "app/application.h"
#include "platform/quit_request.h"
#include "platform/setup_error.h"

#include <QMessageBox>

void Show_Message_Box(const QuitRequest& quit, const QString& caption, const QString& text) {
    if (quit.pending())
        return;
    QMessageBox box(QMessageBox::Critical, caption, text, QMessageBox::Ok);
    box.exec();
}

void Run_Handler(const QuitRequest& quit, const std::function<void()>& handler) {
    // Only a SetupError is caught; any other exception passes on to the caller.
    try {
        handler();
    } catch (const SetupError& error) {
        Show_Message_Box(quit, ApplicationTitle, error.message() + ".");
    }
}

void MessageErrorBox::show(const QString& message) {
    Show_Message_Box(m_quit, "Error", message);
}
