#include "platform/drive_map.h"

#include <QDir>
#include <QFileInfo>

bool Starts_With_Drive_Letter(const QString& text) {
    return text.size() >= 2 && text[0].unicode() < 128 && text[0].isLetter() && text[1] == ':';
}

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
    if (!Starts_With_Drive_Letter(folderText))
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
