/*
 * Parses a macro in one pass from left to right. The bytes are decoded and checked as a whole
 * first; then a position moves over the text, and each step either consumes what the grammar
 * expects or gives up.
 */
#include "platform/linux/menu/progman_macro.h"

#include <QStringDecoder>

namespace {

bool hasControlCharacter(const QString& text) {
    for (const QChar c : text) {
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return true;
    }
    return false;
}

bool isAsciiLetter(QChar c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

std::optional<ProgmanCommand> Parse_Progman_Macro(const QByteArray& macro) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = decoder.decode(macro);
    if (decoder.hasError() || hasControlCharacter(text))
        return std::nullopt;

    qsizetype pos = 0;
    // The bounds check lets the steps below ask past the end of the text and get no match.
    const auto at = [&](QChar c) { return pos < text.size() && text[pos] == c; };
    if (!at('['))
        return std::nullopt;
    ++pos;

    ProgmanCommand command;
    while (pos < text.size() && isAsciiLetter(text[pos]))
        command.name += text[pos++];
    if (command.name.isEmpty() || !at('('))
        return std::nullopt;
    ++pos;

    // One argument a round, so there is at least one: [A()] gives one empty argument,
    // [A("x",,"y")] gives x, an empty one and y.
    for (;;) {
        QString arg;
        if (at('"')) {
            // There is no escape: the next double quote closes the argument, and commas or
            // brackets before it are plain text.
            const qsizetype close = text.indexOf('"', pos + 1);
            if (close < 0)
                return std::nullopt;
            arg = text.mid(pos + 1, close - pos - 1);
            pos = close + 1;
        }
        command.args << arg;
        if (at(')'))
            break;
        if (!at(','))
            return std::nullopt;
        ++pos;
    }
    ++pos;
    if (!at(']') || pos + 1 != text.size())
        return std::nullopt;
    return command;
}
