#pragma once

#include "platform/linux/ini_registry.h"
#include "platform/linux/wine/wine_registry.h"

// What the user is told when the INI file cannot follow a change made in the prefix.
namespace WineOrIniMessages {
QString oldRecordKept(const QString& iniPath);
QString cannotWrite(const QString& iniPath);
} // namespace WineOrIniMessages

// The install record's store on Linux: the Wine prefix's registry, where the game and the
// medium's uninstaller read it, whenever the prefix can be used (WineRegistry::usable: Wine
// installed and the prefix has a registry); our own INI file, its stand-in, otherwise. Which
// one is asked at every call, so a prefix made while the installer runs counts at once.
//
// The record has one home at a time. A value in the INI file means it was stored while the
// prefix could not be used: it is read from there until it is written again, and a write, once
// in the prefix, takes the INI copy of its keys away. So a record removed from the prefix (by
// the medium's uninstaller, under Wine) never comes back from the INI file.
class WineOrIniRegistry : public Registry {
public:
    WineOrIniRegistry(WineRegistry& prefix, IniRegistry& ini);

    // The prefix's value when it can be used and holds one (Found or NotAString), else the INI
    // file's.
    Value readString(const QString& key, const QString& name) const override;

    // Into the prefix when it can be used, then the INI copy of the entries' keys is taken
    // away; into the INI file otherwise. False when either step fails, with the store's
    // sentence in *error; when only the INI copy could not be taken away the values are in
    // the prefix and *error says that the old record stays in the INI file.
    bool writeStrings(const QList<Entry>& entries, QString* error) override;

    // The prefix's obstacle when it can be used, else the INI file's.
    QString writeObstacle(const QList<Entry>& entries) const override;

    // From the prefix (when it can be used) and from the INI file. False when either fails,
    // with the prefix's sentence, or else WineOrIniMessages::cannotWrite, in *error; the other
    // store is still cleared. A prefix that cannot be used is not read for removal: without
    // Wine the record there is out of reach, and reads do not see it either.
    bool removeKeys(const QStringList& keys, QString* error) override;

    // From the prefix when it can be used (the INI file keeps no empty key). False with the
    // prefix's sentence in *error when that fails.
    bool removeKeyIfEmpty(const QString& key, QString* error) override;

    // True when the prefix can be used and the INI file still holds values under key.
    bool keptInStandIn(const QString& key) const override;

private:
    WineRegistry& m_prefix;
    IniRegistry& m_ini;
};
