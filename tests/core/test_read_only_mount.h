#pragma once

#include <QByteArray>
#include <QString>
#include <sys/mount.h>

// A small tmpfs mounted on a folder for the life of the object, which can be turned read-only
// so that every write below it fails for real, even for root. mounted() is false when the
// process may not mount (not root, no CAP_SYS_ADMIN): callers skip then.
class ReadOnlyMount {
public:
    explicit ReadOnlyMount(QString folder) : m_folder(std::move(folder)) {
        m_mounted = ::mount("tmpfs", path().constData(), "tmpfs", 0, "size=1m") == 0;
    }
    ~ReadOnlyMount() {
        if (m_mounted)
            ::umount2(path().constData(), MNT_DETACH);
    }
    ReadOnlyMount(const ReadOnlyMount&) = delete;
    ReadOnlyMount& operator=(const ReadOnlyMount&) = delete;

    bool mounted() const { return m_mounted; }
    // Fill the folder first, then freeze it.
    bool makeReadOnly() {
        return ::mount("tmpfs", path().constData(), "tmpfs", MS_REMOUNT | MS_RDONLY, nullptr) == 0;
    }

private:
    QByteArray path() const { return m_folder.toLocal8Bit(); }
    QString m_folder;
    bool m_mounted = false;
};
