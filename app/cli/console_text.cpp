#include "app/cli/console_text.h"

namespace {
// East Asian Wide and Fullwidth characters, as terminals draw them (Unicode's
// EastAsianWidth.txt, its large blocks).
int columnsOf(char32_t c) {
    const bool wide = (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0x303E) ||
                      (c >= 0x3041 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
                      (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) ||
                      (c >= 0xFF00 && c <= 0xFF60) || (c >= 0xFFE0 && c <= 0xFFE6) ||
                      (c >= 0x20000 && c <= 0x3FFFD);
    return wide ? 2 : 1;
}

struct Measure {
    int columns = 0;      // what the characters counted take
    qsizetype length = 0; // their UTF-16 units
};

// The columns of text's characters, counted while they fit `limit` (no limit when negative).
Measure characterColumns(const QString& text, int limit) {
    Measure measure;
    while (measure.length < text.size()) {
        const qsizetype i = measure.length;
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const int width =
            columnsOf(pair ? QChar::surrogateToUcs4(text[i], text[i + 1]) : text[i].unicode());
        if (limit >= 0 && measure.columns + width > limit)
            break;
        measure.columns += width;
        measure.length += pair ? 2 : 1;
    }
    return measure;
}
} // namespace

int Text_Columns(const QString& text) {
    return characterColumns(text, -1).columns;
}

QString Cut_To_Columns(const QString& text, int columns) {
    return text.left(characterColumns(text, columns).length);
}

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
