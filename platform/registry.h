#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The machine-wide key/value store holding the install record. Keys are paths with "/"
// separators ("Software/Nimbrell/Vok"), value names are plain names.
class Registry {
public:
    enum class ReadStatus { Found, Missing, NotAString };
    struct Value {
        ReadStatus status = ReadStatus::Missing;
        QString text;
    };
    // A string value to store. A path (isPath) is a folder or file as the installer knows it,
    // a host path ("/media/cd/Uninstall.EXE") or a drive-letter text ("C:\Nimbrell"); the store
    // writes it the way the programs reading that store address files.
    struct Entry {
        QString key;
        QString name;
        QString text;
        bool isPath = false;
    };

    virtual ~Registry() = default;

    // Missing when the key or the value does not exist or the store cannot be read.
    virtual Value readString(const QString& key, const QString& name) const = 0;

    // Stores every entry, creating keys when needed, as one unit, in the given order: on
    // failure no entry is stored, or (where the store cannot undo) only a leading part of them.
    // Other values under the keys are left alone. False when the store cannot be written; then
    // *error (when given) holds a sentence for the user if the failure has a cause worth
    // telling (an outside program that failed), else it is left empty.
    virtual bool writeStrings(const QList<Entry>& entries, QString* error) = 0;

    // Why writeStrings(entries) would fail for a cause that can be seen without writing (a path
    // the programs reading the store cannot address, a folder where the store cannot be made),
    // as a sentence for the user; empty when none is seen. Changes nothing and runs nothing, so
    // it can be asked before work that a failed write would waste.
    virtual QString writeObstacle(const QList<Entry>& entries) const = 0;

    // Deletes each key with all its values and subkeys, in the given order, from every place
    // the store keeps it; a key that is not there is nothing to do. False as writeStrings.
    virtual bool removeKeys(const QStringList& keys, QString* error) = 0;

    // Deletes `key` from every place the store keeps it when it holds no value and no subkey
    // (a parent left empty by removeKeys); a key that holds anything, or is not there, is
    // nothing to do. False as writeStrings.
    virtual bool removeKeyIfEmpty(const QString& key, QString* error) = 0;

    // True when values under `key` are kept in a stand-in because the store's real home could
    // not be written when they were stored, and the home can be written now. Writing them again
    // moves them home: a write always goes home and takes the stand-in's copy away. False where
    // the store has no stand-in.
    virtual bool keptInStandIn(const QString& key) const = 0;
};
