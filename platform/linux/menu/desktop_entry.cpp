/*
 * Encodes texts for desktop entry files. An Exec line passes through two layers, argument quoting
 * and then string escaping, which a reader undoes in the opposite order; ids are derived
 * separately and cannot be turned back into their text.
 */
#include "platform/linux/menu/desktop_entry.h"

QString Escape_Desktop_String(const QString& text) {
    QString out;
    out.reserve(text.size() + 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c == '\\')
            out += QLatin1String("\\\\");
        else if (c == '\n')
            out += QLatin1String("\\n");
        else if (c == '\t')
            out += QLatin1String("\\t");
        else if (c == '\r')
            out += QLatin1String("\\r");
        else if (c == ' ' && i == 0)
            out += QLatin1String("\\s");
        else
            out += c;
    }
    return out;
}

QString Quote_Exec_Argument(const QString& argument) {
    static const QString reserved = QStringLiteral(" \t\n\"'\\><~|&;$*?#()`");
    bool needsQuotes = argument.isEmpty();
    for (const QChar c : argument)
        needsQuotes = needsQuotes || reserved.contains(c);
    if (!needsQuotes)
        return argument;

    QString out = QStringLiteral("\"");
    for (const QChar c : argument) {
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            out += '\\';
        out += c;
    }
    out += '"';
    return out;
}

QString Exec_Value(const QStringList& argv) {
    QStringList quoted;
    for (const QString& argument : argv)
        quoted << Quote_Exec_Argument(argument);
    // Escaping must follow quoting: the single backslash in a\b is doubled inside the quotes, then
    // each of the two is doubled again, giving four.
    return Escape_Desktop_String(quoted.join(' ')).replace('%', QLatin1String("%%"));
}

QString Desktop_Id_Part(const QString& text) {
    QString id;
    bool pendingDash = false;
    for (const QChar c : text) {
        const QChar lower = c.toLower();
        const bool kept = lower.unicode() < 128 && (lower.isLower() || lower.isDigit());
        if (!kept) {
            pendingDash = true;
            continue;
        }
        // The dash waits for the next kept character, so a trailing run adds none, and the
        // isEmpty() test drops a leading one: "--A  b!" gives "a-b".
        if (pendingDash && !id.isEmpty())
            id += '-';
        pendingDash = false;
        id += lower;
    }
    // For example, "é" gives "xc3a9", and an empty text gives just "x".
    if (id.isEmpty())
        return QStringLiteral("x") + QString::fromLatin1(text.toUtf8().toHex());
    return id;
}
