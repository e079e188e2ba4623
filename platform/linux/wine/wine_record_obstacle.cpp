#include "platform/linux/wine/wine_or_ini_registry.h"
#include "platform/linux/wine/wine_registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString WineRegistryMessages::noDriveTo(const QString& prefix, const QString& hostPath) {
    return QCoreApplication::translate(
               "WineRecord",
               "Wine 資料夾 %1 沒有通往「%2」的磁碟機，安裝記錄無法寫入 Wine 的登錄"
               "資料。請用 winecfg 在「磁碟機」頁加上通往這個目錄的磁碟機（例如指向 / "
               "的 Z:）後再試一次。")
        .arg(prefix, hostPath);
}

namespace {

// Whether the Windows path Wine gives hostPath leads back to it. DriveMap::toWindows falls back
// to Z: when no letter leads there, so the way back is checked: both paths end in the same
// parts below the drive's root, and at the nearest folder of hostPath that exists they must be
// the same folder.
bool driveLeadsTo(const DriveMap& drives, const QString& hostPath) {
    const std::optional<QString> back = drives.toHost(drives.toWindows(hostPath));
    if (!back)
        return false;
    QString here = QDir::cleanPath(hostPath);
    QString there = QDir::cleanPath(*back);
    while (!QFileInfo::exists(here) && here != QFileInfo(here).path()) {
        here = QFileInfo(here).path();
        there = QFileInfo(there).path();
    }
    const QString reached = QFileInfo(there).canonicalFilePath();
    return !reached.isEmpty() && reached == QFileInfo(here).canonicalFilePath();
}

} // namespace

QString WineRegistry::writeObstacle(const QList<Entry>& entries) const {
    const DriveMap drives(m_prefix);
    QStringList places;
    for (const Entry& entry : entries) {
        if (entry.isPath && entry.text.startsWith('/'))
            places << entry.text;
    }
    for (const QString& place : places) {
        if (!driveLeadsTo(drives, place))
            return WineRegistryMessages::noDriveTo(m_prefix, place);
    }
    return {};
}

QString WineOrIniRegistry::writeObstacle(const QList<Entry>& entries) const {
    return m_prefix.usable() ? m_prefix.writeObstacle(entries) : m_ini.writeObstacle(entries);
}
