/*
 * Joins two stores of one record, asking at each call whether the Wine prefix is usable. Reads
 * fall back to the INI file when the prefix is unusable or lacks the value; a write goes to one
 * store, and once it is in the prefix the INI copy is dropped; removals address both. The stores
 * are held by reference and must outlive this object.
 */
#include "platform/linux/wine/wine_or_ini_registry.h"

#include <QCoreApplication>

QString WineOrIniMessages::oldRecordKept(const QString& iniPath) {
    return QCoreApplication::translate("WineOrIniRegistry",
                                       "安裝記錄已寫入 Wine，但無法從 %1 刪除舊的記錄")
        .arg(iniPath);
}

QString WineOrIniMessages::cannotWrite(const QString& iniPath) {
    return QCoreApplication::translate("WineOrIniRegistry", "無法寫入 %1").arg(iniPath);
}

WineOrIniRegistry::WineOrIniRegistry(WineRegistry& prefix, IniRegistry& ini)
    : m_prefix(prefix), m_ini(ini) {}

Registry::Value WineOrIniRegistry::readString(const QString& key, const QString& name) const {
    if (m_prefix.usable()) {
        const Value value = m_prefix.readString(key, name);
        if (value.status != ReadStatus::Missing)
            return value;
    }
    return m_ini.readString(key, name);
}

bool WineOrIniRegistry::writeStrings(const QList<Entry>& entries, QString* error) {
    if (!m_prefix.usable())
        return m_ini.writeStrings(entries, error);
    if (!m_prefix.writeStrings(entries, error))
        return false;
    // The prefix holds the values by now; had its write failed, the INI copy would still be
    // untouched. Each key is listed once, and with none listed the INI file is not asked to remove
    // anything.
    QStringList keys;
    for (const Entry& entry : entries) {
        if (!keys.contains(entry.key) && m_ini.holdsKey(entry.key))
            keys << entry.key;
    }
    if (keys.isEmpty() || m_ini.removeKeys(keys, nullptr))
        return true;
    if (error)
        *error = WineOrIniMessages::oldRecordKept(m_ini.filePath());
    return false;
}

bool WineOrIniRegistry::removeKeys(const QStringList& keys, QString* error) {
    QString prefixError;
    const bool fromPrefix = !m_prefix.usable() || m_prefix.removeKeys(keys, &prefixError);
    // A separate call, since joining the two with && would skip the INI file after a failed prefix
    // removal.
    const bool fromIni = m_ini.removeKeys(keys, nullptr);
    if (error)
        *error = fromPrefix ? WineOrIniMessages::cannotWrite(m_ini.filePath()) : prefixError;
    return fromPrefix && fromIni;
}

bool WineOrIniRegistry::removeKeyIfEmpty(const QString& key, QString* error) {
    return (!m_prefix.usable() || m_prefix.removeKeyIfEmpty(key, error)) &&
           m_ini.removeKeyIfEmpty(key, error);
}

bool WineOrIniRegistry::keptInStandIn(const QString& key) const {
    return m_prefix.usable() && m_ini.holdsKey(key);
}
