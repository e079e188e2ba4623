#include "app/cli/console_boxes.h"

#include "app/cli/console_text.h"

#include <cstdio>

void Print_Message_Line(const QString& message) {
    QString line = message.trimmed();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Standard error is the last place left to tell; the status tells the outcome too.
    (void)Print_Text(stderr, "orvek-setup: " + line + '\n');
}
