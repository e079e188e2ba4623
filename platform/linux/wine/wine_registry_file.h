#pragma once

#include "platform/registry.h"

#include <QString>
#include <optional>

// Reads a Wine registry file as Wine's server writes it ("system.reg": "WINE REGISTRY
// Version 2", an "#arch=" line, then "[key path] time" sections of values, text escaped as
// Wine escapes it). The file is read from disk at each call, never written.
class WineRegistryFile {
public:
    explicit WineRegistryFile(QString filePath);

    // The keys of a `reg export` of keys below HKEY_LOCAL_MACHINE ("Windows Registry Editor
    // Version 5.00", already decoded from UTF-16), read as the same sections system.reg would
    // give: "[HKEY_LOCAL_MACHINE\Software\X]" is the key at "Software\X". An export holds no
    // "#arch=" line: is64Bit() is false.
    static WineRegistryFile fromExport(const QString& exportText);

    // True for the file on disk when it is there; always for an export.
    bool exists() const;

    // True for a 64-bit prefix ("#arch=win64"), whose 32-bit programs see
    // Software\Wow6432Node\... in place of Software\...
    bool is64Bit() const;

    // The value `name` of the key at keyPath ("\"-separated, relative to the file's root, as
    // in the file), both matched ignoring letter case as Windows does. Found for a string
    // (REG_SZ or REG_EXPAND_SZ, quoted or in hex form) with the text up to its first NUL;
    // NotAString for any other type that holds data; Missing when the file, the key or the
    // value is absent or the value holds no data.
    Registry::Value readString(const QString& keyPath, const QString& name) const;

    // A key's section in the file: Wine writes one for each key that holds values or has no
    // subkey, so a key that only holds subkeys shows through theirs.
    struct Section {
        QString path; // as in the file, "\"-separated
        bool hasValues = false;
    };
    // The sections at keyPath and below it, matched ignoring letter case; none when the file
    // cannot be read.
    QList<Section> sectionsWithin(const QString& keyPath) const;

private:
    WineRegistryFile(QString filePath, std::optional<QByteArray> contents);
    // The text in system.reg's form: the export's, or the file's as it is now; nullopt when the
    // file cannot be read.
    std::optional<QByteArray> contents() const;

    QString m_filePath;
    std::optional<QByteArray> m_contents;
};
