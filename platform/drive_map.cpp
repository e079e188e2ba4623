/*
 * Translates between Windows folder texts and host paths by way of the links in a Wine prefix's
 * dosdevices folder. Towards the host, a letter's link is used by name and left unresolved;
 * towards Windows, the links are resolved and compared with the ancestors of the path.
 */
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
    // Only a backslash or the end may follow the colon, so "C:/Games" gives nothing, just as
    // "C:Games" does.
    if (!rest.isEmpty() && rest[0] != '\\')
        return std::nullopt;
    rest.replace('\\', '/');

    const QString letter = folderText.left(1).toLower();
    QString root = m_prefix + "/dosdevices/" + letter + ":";
    // exists() follows links, so a dangling link counts as no mapping, and for "c" it leads to the
    // drive_c fallback.
    if (!QFileInfo::exists(root)) {
        if (letter != "c")
            return std::nullopt;
        root = m_prefix + "/drive_c";
    }
    return root + rest;
}

QString DriveMap::toWindows(const QString& hostPath) const {
    const QStringList parts = QDir::cleanPath(hostPath).split('/', Qt::SkipEmptyParts);
    QList<QPair<QChar, QString>> roots; // letter, canonical folder the link leads to
    const QDir devices(m_prefix + "/dosdevices");
    for (const QString& entry : devices.entryList(QDir::AllEntries | QDir::System, QDir::Name)) {
        if (entry.size() != 2 || entry[1] != ':' || !Starts_With_Drive_Letter(entry))
            continue;
        const QString target = QFileInfo(devices.filePath(entry)).canonicalFilePath();
        if (!target.isEmpty())
            roots.append({entry[0].toUpper(), target});
    }
    // Goes from the full path up to "/", so the deepest match wins. With d: leading to /media/cd,
    // "/media/cd/a/b" finds nothing at depths 4 and 3, matches at 2 and gives "D:\a\b".
    for (qsizetype depth = parts.size(); depth >= 0; --depth) {
        const QString folder = QFileInfo('/' + parts.mid(0, depth).join('/')).canonicalFilePath();
        // A path that does not exist has no canonical form; the search moves on to its parent.
        if (folder.isEmpty())
            continue;
        for (const auto& [letter, target] : roots) {
            if (target == folder)
                return QString(letter) + ":\\" + parts.mid(depth).join('\\');
        }
    }
    return "Z:\\" + parts.join('\\');
}
