/*
 * Reads and writes whole files and takes a snapshot of a folder tree as a map that tests can
 * compare. The snapshot reads files through contentsOf, so an unreadable one appears with its
 * marker.
 */
#include "support/file_contents.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

QByteArray contentsOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : Unreadable;
}

bool writeText(const QString& path, const QByteArray& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size() && file.flush();
}

QMap<QString, QByteArray> treeOf(const QString& root) {
    QMap<QString, QByteArray> tree;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo info(it.next());
        const QString name = QDir(root).relativeFilePath(info.filePath());
        // Tested before isDir(), which follows links and would record a link to a folder as a
        // folder.
        if (info.isSymLink()) {
            char target[4096];
            const ssize_t length =
                ::readlink(QFile::encodeName(info.filePath()).constData(), target, sizeof target);
            // readlink adds no terminating zero, so its length sets the end; a failure (-1) is
            // recorded as an empty target.
            tree[name] = "<link to " + QByteArray(target, qMax<ssize_t>(length, 0)) + ">";
        } else if (info.isDir()) {
            tree[name] = "<folder>";
        } else {
            tree[name] = contentsOf(info.filePath());
        }
    }
    return tree;
}
