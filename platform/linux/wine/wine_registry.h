#pragma once

#include "platform/drive_map.h"
#include "platform/linux/wine/wine_registry_file.h"
#include "platform/process_runner.h"
#include "platform/registry.h"

#include <QMap>

// What the user is told when Wine's registry cannot be written.
namespace WineRegistryMessages {
// reason: the runner's sentence.
QString cannotWrite(const QString& prefix, const QString& reason);
QString noRegistry();
QString noDriveTo(const QString& prefix, const QString& hostPath);
} // namespace WineRegistryMessages

// HKEY_LOCAL_MACHINE of a Wine prefix, in the view a 32-bit Windows program sees: in a 64-bit
// prefix "Software/X" is Software\Wow6432Node\X, in a 32-bit one Software\X.
//
// Reads see what the prefix's programs see at that moment, this object's own changes at once.
// When no wineserver runs for the prefix (Wine_Server_Running), the last one saved system.reg
// as it ended, and reads come from that file at no Wine start. While one runs, it holds the
// registry in memory and saves the file only every 30 s and as it ends (a moment after its last
// client, unless a program of the user's keeps it up), so reads then go through it: one
// `reg export` of the key read (about 0.4 s) into a temporary file named by its host path
// (\\?\unix\...), which no drive mapping can send elsewhere. So a command run right after the
// one that changed the record sees the change, and no command waits for a server to end, nor
// for the programs that keep it up.
//
// Writes go through Wine's own `reg import` (the file is never edited while a wineserver may
// hold it), run by the ProcessRunner with WINEPREFIX set, Wine's menu builder switched off
// (WINEDLLOVERRIDES=winemenubuilder.exe=d) and its debug output silenced but for the line of a
// failed start (WineDebugQuiet), within the time limit; a start that failed is run once more
// (Run_Wine_Call). The keys are named with their view spelled out (Wow6432Node):
// Wine 8's `reg import /reg:32` writes values into the 32-bit view but deletes keys in the
// 64-bit one.
class WineRegistry : public Registry {
public:
    // A first Wine call starts a wineserver (about 3 s) and may have to update a prefix made
    // by another Wine version (much longer).
    static constexpr int DefaultTimeLimitMs = 60000;

    WineRegistry(QString prefix, ProcessRunner& runner, int timeLimitMs = DefaultTimeLimitMs);

    // True when `wine` is found in the absolute entries of PATH and the prefix has a registry
    // (system.reg). Only then is Wine ever called: a call into a prefix without one would make
    // a new prefix.
    bool usable() const;

    // See WineRegistryFile::readString; keys given with "/". Read as the class comment says;
    // when a running server cannot be asked (Wine does not start, or runs out of time),
    // system.reg is read, the best left. `reg export` ends with status 1 when the key is not
    // there: Missing.
    Value readString(const QString& key, const QString& name) const override;

    // One `reg import` of a "Windows Registry Editor Version 5.00" file (UTF-16LE with a BOM,
    // so any text survives) naming the values in the given order. Paths are written as the
    // Windows paths Wine maps them to: a host path through DriveMap::toWindows, a drive-letter
    // text as it is. False, with *error set to a WineRegistryMessages sentence, when the prefix
    // is not usable or the import did not succeed (not found, not started, killed at the time
    // limit, crashed, non-zero exit); Wine may then have stored a leading part of the values.
    bool writeStrings(const QList<Entry>& entries, QString* error) override;

    // WineRegistryMessages::noDriveTo when no drive letter of the prefix leads to a host path
    // among the entries (a path typed as "/…"; the nearest folder of it that exists decides) or
    // to the folder the import file is written into (Wine reaches it through its drive mapping,
    // and the import fails without one); the path named first is the one told. Runs no Wine.
    QString writeObstacle(const QList<Entry>& entries) const override;

    // One `reg import` deleting the keys in the given order; a key that is not there is no
    // failure. Not usable, or a failed import: false with *error set as for writeStrings.
    bool removeKeys(const QStringList& keys, QString* error) override;

    // Reads the key and what lies below it, as readString reads, to see whether it holds a
    // value or a subkey, not counting what this process removed; only an empty key that is
    // there costs a `reg import`, which deletes it (Wine's import can delete whole keys only).
    // Not usable, or a failed import: false as writeStrings.
    bool removeKeyIfEmpty(const QString& key, QString* error) override;

    // Always false: the prefix is the home itself.
    bool keptInStandIn(const QString& key) const override;

    const QString& prefix() const { return m_prefix; }

private:
    // The key as named in Wine's registry, "\"-separated, in the 32-bit view.
    QString viewPath(const QString& key, bool is64Bit) const;
    bool import(const QString& regText, QString* error);
    // The registry at path ("\"-separated, in the view) and below, as the prefix's programs
    // see it now: system.reg, or a `reg export` through the running server.
    WineRegistryFile currentAt(const QString& path) const;
    // A Wine call into the prefix as the class comment says.
    ProcessRunner::Request wineRequest(const QStringList& arguments,
                                       const QString& workingDir) const;
    // True when `key` holds a value or subkey, in this process's changes or in `now`.
    bool holdsAnything(const QString& key, bool is64Bit, const WineRegistryFile& now) const;
    // Notes that the keys were removed, with all they held.
    void noteRemoved(const QStringList& keys);

    // This process's own changes, by key in lower case: values written, and whether the key
    // was removed (so that what the file still holds does not count).
    struct KeyChanges {
        bool removed = false;
        QMap<QString, QString> values; // by name in lower case
    };

    QString m_prefix;
    ProcessRunner& m_runner;
    int m_timeLimitMs;
    WineRegistryFile m_file;
    QMap<QString, KeyChanges> m_changes;
};
