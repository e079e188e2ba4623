#include "platform/linux/ini_registry.h"

#include "platform/atomic_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryFile>
#include <algorithm>
#include <memory>

namespace {

// QSettings saves its file through QSaveFile, which writes into whatever a link standing at the
// file's name leads to. So the store itself is never handed to QSettings: its text is read into
// a private copy, QSettings works on the copy, and a changed copy replaces the store through
// Write_File_Atomically, which replaces a link at the name instead of following it. A fresh copy
// each time also keeps QSettings' per-process cache away from the store: a change that could
// not be saved is never read back as if it had been.
class StoreCopy {
public:
    explicit StoreCopy(const QString& storePath) {
        QByteArray text;
        if (QFileInfo(storePath).isFile()) {
            QFile store(storePath);
            if (!store.open(QIODevice::ReadOnly))
                return;
            text = store.readAll();
            if (store.error() != QFileDevice::NoError)
                return;
        } else if (QFileInfo::exists(storePath)) {
            return; // a folder or a device where the store should be: not ours to read or replace
        }
        if (!m_copy.open() || m_copy.write(text) != text.size() || !m_copy.flush())
            return;
        m_copy.close();
        m_settings = std::make_unique<QSettings>(m_copy.fileName(), QSettings::IniFormat);
    }

    // False when the store exists but cannot be read as a file, or no copy could be made.
    bool isOpen() const { return m_settings != nullptr; }
    QSettings& settings() { return *m_settings; }

    // Replaces the store with the copy's text, making the store's folder when needed.
    bool saveTo(const QString& storePath) {
        m_settings->sync();
        if (m_settings->status() != QSettings::NoError)
            return false;
        QFile copy(m_copy.fileName());
        if (!copy.open(QIODevice::ReadOnly))
            return false;
        const QByteArray text = copy.readAll();
        return copy.error() == QFileDevice::NoError &&
               QDir().mkpath(QFileInfo(storePath).absolutePath()) &&
               Write_File_Atomically(storePath, text);
    }

private:
    QTemporaryFile m_copy;
    std::unique_ptr<QSettings> m_settings;
};

} // namespace

IniRegistry::IniRegistry(QString filePath) : m_filePath(std::move(filePath)) {}

QString IniRegistry::defaultPath() {
    QString configHome = qEnvironmentVariable("XDG_CONFIG_HOME");
    if (configHome.isEmpty() || !QDir::isAbsolutePath(configHome))
        configHome = QDir::homePath() + "/.config";
    return configHome + "/orvek-setup/HKEY_LOCAL_MACHINE.ini";
}

Registry::Value IniRegistry::readString(const QString& key, const QString& name) const {
    StoreCopy store(m_filePath);
    if (!store.isOpen())
        return {};
    const QVariant value = store.settings().value(key + '/' + name);
    if (!value.isValid())
        return {};
    if (value.metaType().id() != QMetaType::QString)
        return {ReadStatus::NotAString, {}};
    return {ReadStatus::Found, value.toString()};
}

bool IniRegistry::writeStrings(const QList<Entry>& entries, QString*) {
    StoreCopy store(m_filePath);
    if (!store.isOpen())
        return false;
    for (const Entry& entry : entries)
        store.settings().setValue(entry.key + '/' + entry.name, entry.text);
    return store.saveTo(m_filePath);
}

bool IniRegistry::removeKeys(const QStringList& keys, QString*) {
    StoreCopy store(m_filePath);
    if (!store.isOpen())
        return false;
    QSettings& settings = store.settings();
    const bool holdsAny = std::any_of(keys.begin(), keys.end(), [&](const QString& key) {
        settings.beginGroup(key);
        const bool held = !settings.allKeys().isEmpty();
        settings.endGroup();
        return held;
    });
    if (!holdsAny)
        return true;
    for (const QString& key : keys)
        settings.remove(key);
    if (settings.allKeys().isEmpty())
        return removeEmptyFile();
    return store.saveTo(m_filePath);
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
    StoreCopy store(m_filePath);
    if (!store.isOpen())
        return false;
    store.settings().beginGroup(key);
    return !store.settings().allKeys().isEmpty();
}
