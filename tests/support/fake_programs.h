#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// Writes an executable /bin/sh script: "#!/bin/sh", then body. False on any failure.
bool writeScript(const QString& path, const QByteArray& body);

// Writes the smallest file whose PE header names `machine` (0x14c for a 32-bit Windows
// program, 0x8664 for a 64-bit one); not a program that runs. False on any failure.
bool writePeHeader(const QString& path, quint16 machine);

// Writes an executable file with a 32-bit ELF header and nothing behind it: no kernel runs it,
// as a kernel without i386 support refuses Wine's 32-bit loader. False on any failure.
bool writeUnrunnableElf32(const QString& path);

// The non-empty lines of a text file (UTF-8); {} when it cannot be read.
QStringList linesOf(const QString& path);

// Sets an environment variable (or with std::nullopt unsets it) for the life of the object.
class EnvironmentOverride {
public:
    EnvironmentOverride(const char* name, const std::optional<QByteArray>& value);
    EnvironmentOverride(const EnvironmentOverride&) = delete;
    EnvironmentOverride& operator=(const EnvironmentOverride&) = delete;
    ~EnvironmentOverride();

private:
    QByteArray m_name;
    std::optional<QByteArray> m_saved;
};
