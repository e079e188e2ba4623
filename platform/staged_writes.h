#pragma once

#include "platform/posix_io.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>
#include <sys/types.h>
#include <vector>

// Small files replaced together, with one flush for all of them instead of one per file. Each
// file is written whole at once under a temporary name beside its final one (Create_Temporary),
// in its folder opened once by its path (links on the way to it are followed; everything after
// happens inside it, by descriptor, so nothing is ever written through a link at the final name).
// Nothing is in place before commit, which flushes the data of every file (one syncfs per file
// system, or fdatasync for a file system that holds a single file), then renames each temporary
// over its name, then flushes each folder that got a new name once (fsync). A crash at any moment
// leaves each file old (or absent) or new, whole; never a temporary under a final name. An
// existing regular file keeps its permissions, and one the user may not write is not replaced.
class StagedWrites {
public:
    StagedWrites() = default;
    StagedWrites(const StagedWrites&) = delete;
    StagedWrites& operator=(const StagedWrites&) = delete;
    // Removes the temporaries of every file not committed.
    ~StagedWrites();

    // Writes bytes under a temporary name beside path; the file at path stays as it is until
    // commit. Staging a path again replaces what was staged for it. False on any failure (folder
    // missing or read-only, an existing file the user may not write, a folder at the name, full
    // disk), with nothing of this call left behind and an earlier staging of path kept.
    bool stage(const QString& path, const QByteArray& bytes);

    // The bytes staged for path; nothing when none are.
    std::optional<QByteArray> staged(const QString& path) const;

    // Drops what was staged for path, removing its temporary.
    void unstage(const QString& path);

    // Puts every staged file in place, in the order staged, and empties the set. Gives the paths
    // that are not safely on the disk, empty when all are: every path when the data cannot be
    // flushed (nothing renamed then); the path whose rename fails and every one staged after it
    // (not renamed: the old files stay); the paths in a folder that cannot be flushed (the new
    // file is in place, but a crash may bring back the old one). No temporary is left.
    QStringList commit();

private:
    struct File {
        QString path;
        QByteArray bytes;
        Descriptor folder;
        Descriptor file;
        QByteArray temporaryName;
        QByteArray finalName;
        dev_t fileSystem = 0; // the one that holds the folder
        ino_t folderNode = 0; // the folder within it
    };

    bool flushData();
    static void removeTemporary(const File& file);

    std::vector<File> m_files;
};
