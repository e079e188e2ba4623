/*
 * Writes small files that pass for programs, reads text back as lines and changes environment
 * variables for a scope. The writers flush before they report success, so a full disk shows as
 * false.
 */
#include "support/fake_programs.h"

#include <QFile>
#include <QtEndian>

bool writeScript(const QString& path, const QByteArray& body) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write("#!/bin/sh\n" + body) > 0 &&
           file.setPermissions(file.permissions() | QFile::ExeOwner) && file.flush();
}

bool writePeHeader(const QString& path, quint16 machine) {
    QByteArray bytes(0x40, '\0');
    bytes[0] = 'M';
    bytes[1] = 'Z';
    // The field at 0x3c points to the PE signature at 0x40. That takes four bytes, which puts the
    // machine field at 0x44; its two bytes are appended before they are set.
    qToLittleEndian<quint32>(0x40, bytes.data() + 0x3c);
    bytes.append("PE\0\0", 4);
    bytes.append(2, '\0');
    qToLittleEndian<quint16>(machine, bytes.data() + 0x44);
    bytes.append(QByteArray(64, '\0'));
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush();
}

bool writeUnrunnableElf32(const QString& path) {
    // The literal is split because the E of ELF is a hex digit and would be read as part of \x7f.
    const QByteArray bytes = QByteArray("\x7f"
                                        "ELF\x01\x01\x01") +
                             QByteArray(60, '\0');
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.flush() &&
           file.setPermissions(QFile::ReadOwner | QFile::ExeOwner);
}

QStringList linesOf(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

EnvironmentOverride::EnvironmentOverride(const char* name, const std::optional<QByteArray>& value)
    : m_name(name) {
    // Read before the change below. An unset variable leaves m_saved empty, so the destructor
    // unsets it again instead of setting it to an empty value.
    if (qEnvironmentVariableIsSet(name))
        m_saved = qgetenv(name);
    if (value)
        qputenv(name, *value);
    else
        qunsetenv(name);
}

EnvironmentOverride::~EnvironmentOverride() {
    if (m_saved)
        qputenv(m_name.constData(), *m_saved);
    else
        qunsetenv(m_name.constData());
}
