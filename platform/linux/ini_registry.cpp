#include "platform/linux/ini_registry.h"

#include <QDir>
#include <QSettings>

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

bool IniRegistry::writeString(const QString& key, const QString& name, const QString& text) {
    QSettings settings(m_filePath, QSettings::IniFormat);
    const QString path = key + '/' + name;
    const QVariant previous = settings.value(path);
    settings.setValue(path, text);
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    // QSettings keeps a change it could not save in its per-process cache of the file, where a
    // later read would find it as if it had been stored: put back what the file still holds.
    if (previous.isValid())
        settings.setValue(path, previous);
    else
        settings.remove(path);
    return false;
}
