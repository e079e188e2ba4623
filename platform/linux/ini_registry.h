#pragma once

#include "platform/registry.h"

// What the user is told when the INI file cannot be written.
namespace IniRegistryMessages {
QString cannotMake(const QString& filePath, const QString& reason);
}

// The install record's store on Linux when no Wine prefix can hold it: one INI file in QSettings'
// format, read and edited through QSettings in a private copy. Key paths keep their "/" separators,
// so "Software/Nimbrell/Vok" + "RootDir" is the QSettings key "Software/Nimbrell/Vok/RootDir".
// Paths are stored as given.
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

    // Stores the values and replaces the file once, atomically (Write_File_Atomically, making
    // its folder when needed; a link standing at the file's name is replaced, never written
    // through). False when the file exists but cannot be read, or cannot be replaced: it then
    // keeps its old contents, and so do later reads. False as well when only the folder sync
    // fails; the new values are in place then. *error is never set.
    bool writeStrings(const QList<Entry>& entries, QString* error) override;

    // IniRegistryMessages::cannotMake when the file cannot be written where it lies: its nearest
    // folder that exists is not a folder this process may write in (the write makes the missing
    // ones, and replaces the file by a new one in its folder).
    QString writeObstacle(const QList<Entry>& entries) const override;

    // Takes the keys out and flushes as writeStrings does; the file is not touched when it holds
    // none of them. On failure the keys stay, in the file and in later reads. A file left with
    // no value is removed, and then its folder when that is empty: both exist only for the
    // record. False when either cannot be removed.
    bool removeKeys(const QStringList& keys, QString* error) override;

    // Always true: the file keeps no key without a value, so an empty key is never there.
    bool removeKeyIfEmpty(const QString& key, QString* error) override;

    // Always false: this file is nobody's stand-in by itself.
    bool keptInStandIn(const QString& key) const override;

    // True when the file holds a value or a subkey under key.
    bool holdsKey(const QString& key) const;

    const QString& filePath() const { return m_filePath; }

private:
    // Removes the file, which holds no value, and its folder when that is empty.
    bool removeEmptyFile() const;

    QString m_filePath;
};
