#pragma once

#include <QString>
#include <stdexcept>

// An error raised by a library routine and not caught by the handler that called it: the
// application's top-level handler shows it (title caption, message followed by ".") and the
// handler that raised it ends there.
class SetupError : public std::runtime_error {
public:
    explicit SetupError(const QString& message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString& message() const { return m_message; }
    // The message as the top-level handler shows it: followed by ".".
    QString sentence() const { return m_message + QLatin1Char('.'); }

private:
    QString m_message;
};
