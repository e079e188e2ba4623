#include "app/cli/console_progress.h"

#include "app/cli/console_text.h"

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
    // The last column stays empty: a line that fills it wraps on some terminals.
    const int columns = columnsOf(m_stream);
    write("\r" + (columns > 1 ? text.left(columns - 1) : text) + "\033[K");
    m_lineShown = true;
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

QString Install_Progress_Line(int percent, const QString& file, qint64 doneBytes, qint64 totalBytes,
                              qint64 elapsedMs) {
    QString line = QStringLiteral("%1%  %2  %3").arg(percent, 3).arg(file, mebibytes(doneBytes));
    line += totalBytes > 0 ? " of " + mebibytes(totalBytes) + " MiB" : QStringLiteral(" MiB");
    if (elapsedMs < 100 || doneBytes <= 0)
        return line;
    const double bytesPerSecond = doneBytes * 1000.0 / double(elapsedMs);
    line += "  " + QString::number(bytesPerSecond / MiB, 'f', 1) + " MiB/s";
    if (totalBytes > 0) {
        const double bytesLeft = double(qMax<qint64>(0, totalBytes - doneBytes));
        line += "  " + minutesAndSeconds(qint64(bytesLeft / bytesPerSecond + 0.5)) + " left";
    }
    return line;
}

QString Install_Total_Line(qint64 files, qint64 bytes, qint64 elapsedMs, qint64 missing) {
    const double seconds = qMax<qint64>(1, elapsedMs) / 1000.0;
    const QString line = QStringLiteral("%1 files, %2 MiB copied in %3 s (%4 MiB/s)")
                             .arg(files)
                             .arg(mebibytes(bytes), QString::number(seconds, 'f', 1),
                                  QString::number(bytes / MiB / seconds, 'f', 1));
    return missing > 0 ? line + QStringLiteral(", %1 files missing").arg(missing) : line;
}

QString Install_Unfinished_Line(qint64 files, qint64 bytes, qint64 elapsedMs) {
    return QStringLiteral("install not complete: %1 files tried, %2 MiB written in %3 s")
        .arg(files)
        .arg(mebibytes(bytes), QString::number(qMax<qint64>(1, elapsedMs) / 1000.0, 'f', 1));
}
