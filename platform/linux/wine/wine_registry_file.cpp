/*
 * Parses registry text in the form of Wine's system.reg, read from disk at each call or held in
 * memory when it came from an export. fromExport rewrites the key lines of "reg export" output so
 * that one parser serves both. readString and sectionsWithin walk the text line by line and use
 * readEscaped to undo escapes in names, and parseData turns what follows "=" into a string, a mark
 * for other data, or nothing. The file's text is not cached, so a later call sees what was saved
 * in between.
 */
#include "platform/linux/wine/wine_registry_file.h"

#include <QFile>
#include <QFileInfo>

namespace {
using Value = Registry::Value;
using ReadStatus = Registry::ReadStatus;

constexpr int RegSz = 1;
constexpr int RegExpandSz = 2;
constexpr int RegBinary = 3;

int hexDigit(QChar c) {
    const ushort u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    // A value no digit has, which lets callers use this as a test as well as a conversion.
    return -1;
}

// Reads escaped text from line[pos] up to the unescaped `end` character, undoing Wine's
// escapes: \a \b \e \f \n \r \t \v, \x with up to four hex digits, \ with up to three octal
// digits, and \ before any other character for that character. pos ends past `end`; false
// when the line ends first.
bool readEscaped(const QString& line, qsizetype& pos, QChar end, QString& text) {
    while (pos < line.size()) {
        const QChar c = line[pos++];
        if (c == end)
            return true;
        // A backslash that ends the line has nothing to escape and is kept as text.
        if (c != '\\' || pos == line.size()) {
            text += c;
            continue;
        }
        const QChar e = line[pos++];
        switch (e.unicode()) {
        case 'a':
            text += QChar(7);
            break;
        case 'b':
            text += QChar(8);
            break;
        case 'e':
            text += QChar(27);
            break;
        case 'f':
            text += QChar(12);
            break;
        case 'n':
            text += QChar(10);
            break;
        case 'r':
            text += QChar(13);
            break;
        case 't':
            text += QChar(9);
            break;
        case 'v':
            text += QChar(11);
            break;
        case 'x': {
            ushort code = 0;
            int digits = 0;
            // Stops at the first character that is no hex digit, or after four: \x41 gives "A",
            // and \x00412 gives "A" followed by "2". Without any digit the "x" stands for itself.
            for (; digits < 4 && pos < line.size() && hexDigit(line[pos]) >= 0; ++digits)
                code = ushort(code * 16 + hexDigit(line[pos++]));
            text += digits ? QChar(code) : QChar('x');
            break;
        }
        default:
            if (e >= '0' && e <= '7') {
                // The first digit is already read, so at most two more follow: \101 is 1*64 + 0*8
                // + 1 = 65, "A". The largest, \777, is 511 and fits.
                ushort code = ushort(e.unicode() - '0');
                for (int digits = 1;
                     digits < 3 && pos < line.size() && line[pos] >= '0' && line[pos] <= '7';
                     ++digits)
                    code = ushort(code * 8 + (line[pos++].unicode() - '0'));
                text += QChar(code);
            } else {
                text += e;
            }
        }
    }
    return false;
}

// Registry strings may carry their closing NUL, and bytes after it, as data; the text ends at the
// first one.
QString upToNul(const QString& text) {
    const qsizetype nul = text.indexOf(QChar(0));
    return nul < 0 ? text : text.left(nul);
}

// The value whose data starts at line[pos] (after "=").
Value parseData(const QString& line, qsizetype pos) {
    const QString data = line.mid(pos);
    if (data.startsWith('"')) {
        QString text;
        qsizetype at = 1;
        // Starts at 1, past the opening quote. A string without a closing quote counts as no
        // value.
        return readEscaped(data, at, '"', text) ? Value{ReadStatus::Found, upToNul(text)} : Value{};
    }
    if (data.startsWith(QLatin1String("str("))) {
        const qsizetype close = data.indexOf(QLatin1String("):\""));
        if (close < 0)
            return {};
        const int type = data.mid(4, close - 4).toInt();
        QString text;
        // Skips the three characters ):" to the text. In str(2):"x" close is 5, so the type is the
        // one character at 4 and the text starts at 8.
        qsizetype at = close + 3;
        if (!readEscaped(data, at, '"', text))
            return {};
        if (type == RegSz || type == RegExpandSz)
            return {ReadStatus::Found, upToNul(text)};
        // Another string-like type is reported as data that is no string, unless it is empty,
        // which counts as no value.
        return text.isEmpty() ? Value{} : Value{ReadStatus::NotAString, {}};
    }
    // Plain "hex:" names no type and means binary; "hex(" carries its type in hexadecimal, unlike
    // "str(", which is read as decimal.
    int type = RegBinary;
    QString bytesText;
    if (data.startsWith(QLatin1String("hex:"))) {
        bytesText = data.mid(4);
    } else if (data.startsWith(QLatin1String("hex("))) {
        const qsizetype close = data.indexOf(QLatin1String("):"));
        if (close < 0)
            return {};
        type = data.mid(4, close - 4).toInt(nullptr, 16);
        bytesText = data.mid(close + 2);
    } else {
        // dword: and anything else Wine may write one day: data, but no string.
        return {ReadStatus::NotAString, {}};
    }
    QByteArray bytes;
    for (const QString& byte : bytesText.split(',', Qt::SkipEmptyParts))
        bytes.append(char(byte.trimmed().toInt(nullptr, 16)));
    // Comes before the type check, so data without bytes counts as no value whatever its type.
    if (bytes.isEmpty())
        return {};
    if (type != RegSz && type != RegExpandSz)
        return {ReadStatus::NotAString, {}};
    // Two bytes make one UTF-16 unit, so an odd last byte is ignored: 41,00,42 gives "A".
    const QString text =
        QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData()), bytes.size() / 2);
    return {ReadStatus::Found, upToNul(text)};
}
} // namespace

WineRegistryFile::WineRegistryFile(QString filePath) : m_filePath(std::move(filePath)) {}

WineRegistryFile::WineRegistryFile(QString filePath, std::optional<QByteArray> contents)
    : m_filePath(std::move(filePath)), m_contents(std::move(contents)) {}

// The result holds its text in memory and has no file path. Empty input gives a registry without
// sections, yet exists() is true for it.
WineRegistryFile WineRegistryFile::fromExport(const QString& exportText) {
    static const QString Root = QStringLiteral("[HKEY_LOCAL_MACHINE\\");
    QString saved;
    // Lines that are no key under HKEY_LOCAL_MACHINE, values among them, pass through unchanged
    // apart from the carriage return, as the parser reads their escapes and continued lines as
    // they are.
    for (QString line : exportText.split('\n')) {
        if (line.endsWith('\r'))
            line.chop(1);
        // The export names keys as they are; system.reg escapes them.
        if (line.startsWith(Root, Qt::CaseInsensitive) && line.endsWith(']')) {
            QString path = line.mid(Root.size(), line.size() - Root.size() - 1);
            // [HKEY_LOCAL_MACHINE\Software\A] becomes [Software\\A]. Backslashes are doubled
            // before "]" is escaped, or the one added there would be doubled too and the bracket
            // would end the path early.
            path.replace('\\', QLatin1String("\\\\"));
            path.replace(']', QLatin1String("\\]"));
            line = '[' + path + ']';
        }
        saved += line + '\n';
    }
    return WineRegistryFile(QString(), saved.toUtf8());
}

std::optional<QByteArray> WineRegistryFile::contents() const {
    if (m_contents)
        return m_contents;
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    return file.readAll();
}

bool WineRegistryFile::exists() const {
    return m_contents || QFileInfo(m_filePath).isFile();
}

bool WineRegistryFile::is64Bit() const {
    if (m_contents)
        return false; // an export names no arch
    QFile file(m_filePath);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The arch line comes before the first key.
    while (!file.atEnd()) {
        const QByteArray line = file.readLine().trimmed();
        if (line.startsWith("#arch="))
            return line == "#arch=win64";
        // Reaching a key means there is no arch line, and the rest of a possibly large file need
        // not be read.
        if (line.startsWith('['))
            break;
    }
    return false;
}

// keyPath is "\"-separated without the root's name, and case is ignored for key and value names
// alike. An unreadable file, an absent key and an absent value all give the same default Value.
Registry::Value WineRegistryFile::readString(const QString& keyPath, const QString& name) const {
    const std::optional<QByteArray> text = contents();
    if (!text)
        return {};
    const QByteArray& contents = *text;
    bool inKey = false;
    qsizetype start = 0;
    while (start < contents.size()) {
        qsizetype end = contents.indexOf('\n', start);
        if (end < 0)
            end = contents.size();
        const char first = contents[start];
        if (first == '[') {
            if (inKey)
                return {}; // each key has one section
            QString line = QString::fromUtf8(contents.constData() + start, end - start);
            QString path;
            qsizetype pos = 1;
            // Text after the closing bracket is ignored. An escaped "\]" belongs to the name and
            // does not end it.
            inKey = readEscaped(line, pos, ']', path) &&
                    path.compare(keyPath, Qt::CaseInsensitive) == 0;
        } else if (inKey && (first == '"' || first == '@')) {
            // A value's data may go on over lines that end with "\".
            QString line = QString::fromUtf8(contents.constData() + start, end - start);
            // Each further line replaces the backslash before it, without its indentation:
            // "hex:41,\" and "  00" join to "hex:41,00". Moving end along makes the outer loop go
            // on after the last joined line.
            while (line.endsWith('\\') && end < contents.size()) {
                const qsizetype next = end + 1;
                end = contents.indexOf('\n', next);
                if (end < 0)
                    end = contents.size();
                line.chop(1);
                line += QString::fromUtf8(contents.constData() + next, end - next).trimmed();
            }
            QString valueName;
            qsizetype pos = 1;
            if (first == '"' && !readEscaped(line, pos, '"', valueName))
                return {};
            // For "@", the key's default value, valueName stays empty and pos is 1, right at the
            // "=", so an empty name finds it.
            if (pos < line.size() && line[pos] == '=' &&
                valueName.compare(name, Qt::CaseInsensitive) == 0)
                return parseData(line, pos + 1);
        }
        start = end + 1;
    }
    return {};
}

// Sections come in the order of the text, with paths unescaped. An unreadable file gives an empty
// list, just as an absent key does.
QList<WineRegistryFile::Section> WineRegistryFile::sectionsWithin(const QString& keyPath) const {
    QList<Section> sections;
    const std::optional<QByteArray> text = contents();
    if (!text)
        return sections;
    bool within = false;
    for (const QByteArray& bytes : text->split('\n')) {
        const QString line = QString::fromUtf8(bytes);
        if (line.startsWith('[')) {
            QString path;
            qsizetype pos = 1;
            // The added backslash keeps Software\AB out when Software\A is asked for.
            within = readEscaped(line, pos, ']', path) &&
                     (path.compare(keyPath, Qt::CaseInsensitive) == 0 ||
                      path.startsWith(keyPath + '\\', Qt::CaseInsensitive));
            if (within)
                sections.append({path, false});
        } else if (within && (line.startsWith('"') || line.startsWith('@'))) {
            // A section was appended whenever within is true, so last() exists.
            sections.last().hasValues = true;
        }
    }
    return sections;
}
