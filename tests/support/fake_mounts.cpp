/*
 * Builds mount table text, one line for each mount point after a fixed line for the root file
 * system, and makes folders holding a two-byte program file.
 */
#include "support/fake_mounts.h"

#include "support/file_contents.h"

#include <QDir>
#include <QFile>

QByteArray mountInfoLine(const QString& point, const QByteArray& type) {
    QByteArray escaped;
    for (const char c : QFile::encodeName(point)) {
        // Fields are split at blanks, so these characters become three-digit octal: a blank (32)
        // turns into \040, a tab (9) into \011.
        if (c == ' ' || c == '\t' || c == '\n' || c == '\\')
            escaped += '\\' + QByteArray::number(uchar(c), 8).rightJustified(3, '0');
        else
            escaped += c;
    }
    return "36 25 11:0 / " + escaped + " ro,nosuid,nodev shared:7 - " + type + " /dev/sr0 ro\n";
}

bool writeMountTable(const QString& path, const QStringList& points, const QByteArray& type) {
    QByteArray table = "22 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n";
    for (const QString& point : points)
        table += mountInfoLine(point, type);
    return writeText(path, table);
}

bool makeGameFolder(const QString& folder, const QString& name) {
    return QDir().mkpath(folder) && writeText(folder + "/" + name, "MZ");
}
