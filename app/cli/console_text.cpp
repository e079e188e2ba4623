#include "app/cli/console_text.h"

bool Print_Text(FILE* stream, const QString& text) {
    return std::fputs(text.toLocal8Bit().constData(), stream) >= 0 && std::fflush(stream) == 0;
}

bool Print_Line(FILE* stream, const QString& text) {
    return Print_Text(stream, text + '\n');
}

void Print_Message_Line(const QString& message) {
    QString line = message.trimmed();
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // Standard error is the last place left to tell; the status tells the outcome too.
    (void)Print_Line(stderr, "orvek-setup: " + line);
}
