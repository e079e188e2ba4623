#pragma once

#include <QString>
#include <QtGlobal>
#include <optional>

// A folder (or file) as the file system knows it, whatever path leads there: its device and
// inode. Two paths name the same folder exactly when their identities are equal.
struct FolderIdentity {
    quint64 device = 0;
    quint64 inode = 0;
    bool operator==(const FolderIdentity& other) const {
        return device == other.device && inode == other.inode;
    }
    bool operator!=(const FolderIdentity& other) const { return !(*this == other); }
};

// The identity of the open descriptor fd; nothing when fstat fails.
std::optional<FolderIdentity> Identity_Of(int fd);

// The identity of what path names, following links; nothing when stat fails.
std::optional<FolderIdentity> Identity_Of_Path(const QString& path);
