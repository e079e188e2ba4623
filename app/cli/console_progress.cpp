#include "app/cli/console_progress.h"

#include "app/cli/console_text.h"

#include <QCoreApplication>
#include <QStringList>

#include <sys/ioctl.h>
#include <unistd.h>

namespace {

constexpr qint64 TerminalIntervalMs = 100;
constexpr qint64 PlainIntervalMs = 1000;
constexpr double MiB = 1024.0 * 1024.0;

QString mebibytes(qint64 bytes) {
    return QString::number(bytes / MiB, 'f', 1);
}

QString minutesAndSeconds(qint64 seconds) {
    return QStringLiteral("%1:%2").arg(seconds / 60).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

// The terminal's width in columns; 0 when it cannot be told.
int columnsOf(FILE* stream) {
    winsize size{};
    return ::ioctl(::fileno(stream), TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

} // namespace

bool Is_Terminal(FILE* stream) {
    return ::isatty(::fileno(stream)) == 1;
}

ConsoleProgress::ConsoleProgress(FILE* stream, bool terminal)
    : m_stream(stream), m_terminal(terminal) {}

void ConsoleProgress::show(const QString& text) {
    const qint64 interval = m_terminal ? TerminalIntervalMs : PlainIntervalMs;
    if (m_sinceShown.isValid() && m_sinceShown.elapsed() < interval)
        return;
    m_sinceShown.start();
    if (!m_terminal) {
        write(text + '\n');
        return;
    }
    const int width = columns();
    write("\r" + (width > 0 ? Cut_To_Columns(text, width) : text) + "\033[K");
    m_lineShown = true;
}

int ConsoleProgress::columns() const {
    // The last column stays empty: a line that fills it wraps on some terminals.
    const int width = m_terminal ? columnsOf(m_stream) : 0;
    return width > 1 ? width - 1 : 0;
}

void ConsoleProgress::clear() {
    if (m_lineShown)
        write(QStringLiteral("\r\033[K"));
    m_lineShown = false;
    m_sinceShown.invalidate();
}

void ConsoleProgress::finish(const QString& text) {
    clear();
    write(text + '\n');
}

void ConsoleProgress::write(const QString& text) {
    // A progress line that cannot be written is given up: the status and the messages, not the
    // progress, tell the outcome.
    if (m_writable && !Print_Text(m_stream, text))
        m_writable = false;
}

namespace {
struct Words {
    Q_DECLARE_TR_FUNCTIONS(ConsoleProgress)
};
} // namespace

QString Install_Progress_Line(int percent, const QString& file, qint64 doneBytes, qint64 totalBytes,
                              qint64 elapsedMs, int columns) {
    // The parts of the line, in its order; a terminal too narrow for all of them loses some.
    const QString share = QStringLiteral("%1%").arg(percent, 3);
    const QString amount =
        totalBytes > 0 ? Words::tr("%1 of %2 MiB").arg(mebibytes(doneBytes), mebibytes(totalBytes))
                       : Words::tr("%1 MiB").arg(mebibytes(doneBytes));
    QString speed, left;
    if (elapsedMs >= 100 && doneBytes > 0) {
        const double bytesPerSecond = doneBytes * 1000.0 / double(elapsedMs);
        speed = Words::tr("%1 MiB/s").arg(QString::number(bytesPerSecond / MiB, 'f', 1));
        if (totalBytes > 0) {
            const double bytesLeft = double(qMax<qint64>(0, totalBytes - doneBytes));
            left = Words::tr("%1 left").arg(
                minutesAndSeconds(qint64(bytesLeft / bytesPerSecond + 0.5)));
        }
    }
    QString named = file, measured = amount;
    const auto line = [&] {
        QStringList parts{share};
        for (const QString& part : {named, measured, speed, left})
            if (!part.isEmpty())
                parts << part;
        return parts.join(QStringLiteral("  "));
    };
    // The file name goes first, then the speed, then the amounts: the percentage and the time
    // left stay longest.
    for (QString* dropped : {&named, &speed, &measured}) {
        if (columns <= 0 || Text_Columns(line()) <= columns)
            break;
        dropped->clear();
    }
    return line();
}

QString Install_Total_Line(qint64 files, qint64 bytes, qint64 elapsedMs, qint64 missing) {
    const double seconds = qMax<qint64>(1, elapsedMs) / 1000.0;
    const QString line =
        Words::tr("%n file(s), %1 MiB copied in %2 s (%3 MiB/s)", nullptr, int(files))
            .arg(mebibytes(bytes), QString::number(seconds, 'f', 1),
                 QString::number(bytes / MiB / seconds, 'f', 1));
    return missing > 0 ? line + Words::tr(", %n file(s) missing", nullptr, int(missing)) : line;
}

QString Install_Unfinished_Line(qint64 files, qint64 bytes, qint64 elapsedMs) {
    return Words::tr("install not complete: %n file(s) tried, %1 MiB written in %2 s", nullptr,
                     int(files))
        .arg(mebibytes(bytes), QString::number(qMax<qint64>(1, elapsedMs) / 1000.0, 'f', 1));
}
