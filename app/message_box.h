#pragma once

#include "platform/error_box.h"

#include <functional>

class QuitRequest;
class QString;

// Shows a modal message box with the error icon and one OK button, unless a quit is pending:
// then it returns at once, as if the box had been cancelled.
void Show_Message_Box(const QuitRequest& quit, const QString& caption, const QString& text);

// Runs one event handler; a SetupError it raises ends the handler and is shown with the
// application title as caption and its message followed by ".". The program goes on.
void Run_Handler(const QuitRequest& quit, const std::function<void()>& handler);

// The error box every message of the installer goes through (caption "Error").
class MessageErrorBox : public ErrorBox {
public:
    explicit MessageErrorBox(const QuitRequest& quit) : m_quit(quit) {}
    void show(const QString& message) override;

private:
    const QuitRequest& m_quit;
};
