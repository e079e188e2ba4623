#pragma once

#include "platform/instance_lock.h"

// The sentences the lock gives back when this installer may not run.
namespace InstanceLockMessages {
QString alreadyRunning();
QString unusable(const QString& path, const QString& reason);
} // namespace InstanceLockMessages

// An exclusive flock(2) on a file of the user's. The kernel drops it with the last descriptor,
// so it dies with the process; the descriptor is close-on-exec.
class FlockInstanceLock : public InstanceLock {
public:
    explicit FlockInstanceLock(QString filePath);
    FlockInstanceLock(const FlockInstanceLock&) = delete;
    FlockInstanceLock& operator=(const FlockInstanceLock&) = delete;
    ~FlockInstanceLock() override;

    // "orvek-setup.lock" in $XDG_RUNTIME_DIR when that names an existing folder; otherwise
    // "installer.lock" in the folder of the install record's file, $XDG_CONFIG_HOME/orvek-setup
    // (default ~/.config/orvek-setup).
    static QString defaultPath();

    // Creates the file, and its folder when missing. False with
    // InstanceLockMessages::alreadyRunning() when another open of the file holds the lock, with
    // InstanceLockMessages::unusable() when the folder or the file cannot be made or opened.
    bool take(QString* error) override;

private:
    QString m_filePath;
    int m_fd = -1;
};
