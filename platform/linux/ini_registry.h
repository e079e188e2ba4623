#pragma once

#include "platform/registry.h"

// The install record's store on Linux: one INI file read and written through QSettings. Key
// paths keep their "/" separators, so "Software/Nimbrell/Vok" + "RootDir" is the QSettings key
// "Software/Nimbrell/Vok/RootDir".
class IniRegistry : public Registry {
public:
    explicit IniRegistry(QString filePath);

    // $XDG_CONFIG_HOME/orvek-setup/HKEY_LOCAL_MACHINE.ini, or ~/.config/... when the variable is
    // unset or not absolute (as the XDG Base Directory rules say).
    static QString defaultPath();

    // Found for a value stored as text (the empty text included); NotAString for a value that
    // reads back as anything else (a list, a map, raw bytes); Missing when the file, the key or
    // the value is absent, the value holds no data, or the file cannot be read.
    Value readString(const QString& key, const QString& name) const override;

    // Stores the value and flushes the file (QSettings replaces it atomically, creating its
    // folder when needed). False when the flush fails; the file then keeps its old contents and
    // reads in this process still return the old value.
    bool writeString(const QString& key, const QString& name, const QString& text) override;

    const QString& filePath() const { return m_filePath; }

private:
    QString m_filePath;
};
