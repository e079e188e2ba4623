#pragma once

#include <QString>

// A small tmpfs mounted on a folder for the life of the object, to meet real full and
// read-only file systems. Mounting needs root; check mounted() and skip otherwise.
class TmpfsMount {
public:
    TmpfsMount(const QString& folder, const QString& options);
    TmpfsMount(const TmpfsMount&) = delete;
    TmpfsMount& operator=(const TmpfsMount&) = delete;
    ~TmpfsMount();
    bool mounted() const { return m_mounted; }
    // Changes the size or makes it read-only ("size=50m", "ro"); false when refused.
    bool remount(const QString& options);

private:
    QString m_folder;
    bool m_mounted = false;
};

// Writes one file at path until the file system holding it is full; false if it cannot start.
bool fillFileSystem(const QString& path);
