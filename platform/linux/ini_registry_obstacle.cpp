/*
 * Foretells whether the store could be written, by probing folder permissions without creating or
 * changing anything.
 */
#include "platform/linux/ini_registry.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <unistd.h>

QString IniRegistryMessages::cannotMake(const QString& filePath, const QString& reason) {
    return QCoreApplication::translate(
               "IniRegistry", "無法寫入安裝記錄檔 %1：%2。請檢查它所在目錄的寫入權限後再試一次。")
        .arg(filePath, reason);
}

QString IniRegistry::writeObstacle(const QList<Entry>&) const {
    QString folder = QFileInfo(m_filePath).absolutePath();
    // Climbs to the nearest existing ancestor. The second test ends the loop at the root, whose
    // path() is itself.
    while (!QFileInfo::exists(folder) && folder != QFileInfo(folder).path())
        folder = QFileInfo(folder).path();
    if (!QFileInfo(folder).isDir())
        return IniRegistryMessages::cannotMake(m_filePath, qt_error_string(ENOTDIR));
    // Adding or replacing a name in a folder needs search permission as well as write.
    if (::access(QFile::encodeName(folder).constData(), W_OK | X_OK) != 0)
        return IniRegistryMessages::cannotMake(m_filePath, qt_error_string(errno));
    return {};
}
