#pragma once

#include "platform/error_box.h"

#include <functional>

class QuitRequest;
class QString;

// Shows a modal message box with the error icon and one OK button, unless a quit is pending:
// then it returns at once, as if the box had been cancelled.
void Show_Message_Box(const QuitRequest& quit, const QString& caption, const QString& text);

// Asks a yes-or-no question in a modal box (question icon, "Yes" and "No", "No" the default);
// true only for "Yes". False at once, without asking, while a quit is pending.
bool Ask_Yes_No(const QuitRequest& quit, const QString& caption, const QString& text);

// Tells the outcome of an action in a modal box with one OK button: the information icon when
// it went well, the warning icon when it did not. Returns at once while a quit is pending.
void Show_Outcome_Box(const QuitRequest& quit, const QString& caption, const QString& text,
                      bool succeeded);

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
