#pragma once

#include "platform/error_box.h"
#include "platform/quit_request.h"

#include <QString>

// A message as a line on standard error: "orvek-setup: " and the text with its line breaks
// made blanks, so that each message is one line of a log.
void Print_Message_Line(const QString& message);

// The error box of a run without a window: each message is a line on standard error
// (Print_Message_Line), also while a quit is pending, since nothing waits on a line.
class ConsoleErrorBox : public ErrorBox {
public:
    void show(const QString& message) override { Print_Message_Line(message); }
};

// The quit request of a run without a window: nothing to close, only remembered, so that the
// run can end with a failure status.
class ConsoleQuit : public QuitRequest {
public:
    void post() override { m_pending = true; }
    bool pending() const override { return m_pending; }

private:
    bool m_pending = false;
};
