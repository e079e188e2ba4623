#include "platform/linux/ini_registry.h"

#include "platform/flush_to_disk.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
// Every value under the given keys, by full QSettings path; invalid for a path not yet stored.
using Snapshot = QList<QPair<QString, QVariant>>;

// Flushes the changes made on settings; on failure puts back what `before` held, since
// QSettings keeps a change it could not save in its per-process cache of the file, where a
// later read would find it as if it had been stored.
bool flush(QSettings& settings, const Snapshot& before, const QString& filePath) {
    settings.sync();
    if (settings.status() != QSettings::NoError) {
        for (const auto& [path, value] : before) {
            if (value.isValid())
                settings.setValue(path, value);
            else
                settings.remove(path);
        }
        return false;
    }
    return Sync_Folder(QFileInfo(filePath).absolutePath());
}
} // namespace

IniRegistry::IniRegistry(QString filePath) : m_filePath(std::move(filePath)) {}

QString IniRegistry::defaultPath() {
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty() || !QDir::isAbsolutePath(configHome))
        configHome = QDir::homePath() + "/.config";
    return configHome + "/orvek-setup/HKEY_LOCAL_MACHINE.ini";
}

Registry::Value IniRegistry::readString(const QString& key, const QString& name) const {
    // status() is not consulted: it also reports a failed flush of changes this process could
    // not save earlier, while the values read are still good; an unreadable file has none.
    const QSettings settings(m_filePath, QSettings::IniFormat);
    const QVariant value = settings.value(key + '/' + name);
    if (!value.isValid())
        return {};
    if (value.metaType().id() != QMetaType::QString)
        return {ReadStatus::NotAString, {}};
    return {ReadStatus::Found, value.toString()};
}

bool IniRegistry::writeStrings(const QList<Entry>& entries, QString*) {
    QSettings settings(m_filePath, QSettings::IniFormat);
    Snapshot before;
    for (const Entry& entry : entries) {
        const QString path = entry.key + '/' + entry.name;
        before.append({path, settings.value(path)});
        settings.setValue(path, entry.text);
    }
    return flush(settings, before, m_filePath);
}

bool IniRegistry::removeKeys(const QStringList& keys, QString*) {
    bool leftEmpty = false;
    {
        QSettings settings(m_filePath, QSettings::IniFormat);
        Snapshot before;
        for (const QString& key : keys) {
            settings.beginGroup(key);
            const QStringList names = settings.allKeys();
            settings.endGroup();
            for (const QString& name : names)
                before.append({key + '/' + name, settings.value(key + '/' + name)});
        }
        if (before.isEmpty())
            return true;
        for (const QString& key : keys)
            settings.remove(key);
        if (!flush(settings, before, m_filePath))
            return false;
        leftEmpty = settings.allKeys().isEmpty();
    }
    // Removed once no QSettings of ours is open on it, so that none writes it back.
    return !leftEmpty || removeEmptyFile();
}

bool IniRegistry::removeKeyIfEmpty(const QString&, QString*) {
    return true;
}

bool IniRegistry::removeEmptyFile() const {
    QFile file(m_filePath);
    if (!file.remove() && file.exists())
        return false;
    const QString folder = QFileInfo(m_filePath).absolutePath();
    // Only when empty: the folder may hold other state of ours, or the user's.
    return QDir().rmdir(folder) || !QDir(folder).isEmpty() || !QFileInfo::exists(folder);
}

bool IniRegistry::keptInStandIn(const QString&) const {
    return false;
}

bool IniRegistry::holdsKey(const QString& key) const {
    QSettings settings(m_filePath, QSettings::IniFormat);
    settings.beginGroup(key);
    return !settings.allKeys().isEmpty();
}
