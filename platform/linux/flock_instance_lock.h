#pragma once

#include "platform/instance_lock.h"

// The sentences the lock gives back when this installer may not run.
namespace InstanceLockMessages {
QString alreadyRunning();
QString unusable(const QString& path, const QString& reason);
} // namespace InstanceLockMessages

// An exclusive flock(2) on a file of the user's. The kernel drops it with the last descriptor,
// so it dies with the process; the descriptor is close-on-exec. The file lies beside what it
// guards, whatever the environment says of runtime folders, so every run of the user takes the
// same one.
class FlockInstanceLock : public InstanceLock {
public:
    explicit FlockInstanceLock(QString filePath);
    FlockInstanceLock(const FlockInstanceLock&) = delete;
    FlockInstanceLock& operator=(const FlockInstanceLock&) = delete;
    ~FlockInstanceLock() override;

    // Creates the file, and its folder when missing. A link at the file's name is not followed:
    // the lock is refused then. False with InstanceLockMessages::alreadyRunning() when another
    // open of the file holds the lock, with InstanceLockMessages::unusable() when the folder or
    // the file cannot be made or opened, or a link stands at its name.
    bool take(QString* error) override;

private:
    QString m_filePath;
    int m_fd = -1;
};
