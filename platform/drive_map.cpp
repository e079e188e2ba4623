#include "platform/drive_map.h"

#include <QDir>
#include <QFileInfo>

DriveMap::DriveMap(QString winePrefix) : m_prefix(std::move(winePrefix)) {}

DriveMap DriveMap::fromEnvironment() {
    const QString fromEnv = qEnvironmentVariable("WINEPREFIX");
    if (!fromEnv.isEmpty() && QDir::isAbsolutePath(fromEnv))
        return DriveMap(fromEnv);
    return DriveMap(QDir::homePath() + "/.wine");
}

std::optional<QString> DriveMap::toHost(const QString& folderText) const {
    if (folderText.startsWith('/'))
        return folderText;
    const bool hasDrive = folderText.size() >= 2 && folderText[0].isLetter() &&
                          folderText[0].unicode() < 128 && folderText[1] == ':';
    if (!hasDrive)
        return std::nullopt;
    QString rest = folderText.mid(2);
    if (!rest.isEmpty() && rest[0] != '\\')
        return std::nullopt;
    rest.replace('\\', '/');

    const QString letter = folderText.left(1).toLower();
    QString root = m_prefix + "/dosdevices/" + letter + ":";
    if (!QFileInfo::exists(root)) {
        if (letter != "c")
            return std::nullopt;
        root = m_prefix + "/drive_c";
    }
    return root + rest;
}
