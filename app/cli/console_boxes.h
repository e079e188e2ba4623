#pragma once

#include "app/cli/console_text.h"
#include "platform/error_box.h"

#include <QString>

// The error box of a run without a window: each message is a line on standard error
// (Print_Message_Line), however many come one after another: nothing waits on a line.
class ConsoleErrorBox : public ErrorBox {
public:
    void show(const QString& message) override { Print_Message_Line(message); }
};
