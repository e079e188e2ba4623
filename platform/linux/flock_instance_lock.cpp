#include "platform/linux/flock_instance_lock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

QString InstanceLockMessages::alreadyRunning() {
    return QCoreApplication::translate("InstanceLock", "安裝程式已經在執行中！");
}

QString InstanceLockMessages::unusable(const QString& path, const QString& reason) {
    return QCoreApplication::translate("InstanceLock",
                                       "無法建立安裝程式的鎖定檔 %1（%2），請檢查這個目錄的權限。")
        .arg(path, reason);
}

namespace {
bool fail(QString* error, const QString& message) {
    if (error)
        *error = message;
    return false;
}

QString systemReason(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}
} // namespace

FlockInstanceLock::FlockInstanceLock(QString filePath) : m_filePath(std::move(filePath)) {}

FlockInstanceLock::~FlockInstanceLock() {
    // Nothing was written to the file; closing only gives the lock back.
    if (m_fd >= 0)
        (void)::close(m_fd);
}

bool FlockInstanceLock::take(QString* error) {
    if (m_fd >= 0)
        return true;
    // A folder that cannot be made shows as the open's failure, with the system's reason.
    (void)QDir().mkpath(QFileInfo(m_filePath).path());
    int fd;
    do
        fd = ::open(QFile::encodeName(m_filePath).constData(),
                    O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    while (fd < 0 && errno == EINTR);
    if (fd < 0)
        return fail(error, InstanceLockMessages::unusable(m_filePath, systemReason(errno)));
    int locked;
    do
        locked = ::flock(fd, LOCK_EX | LOCK_NB);
    while (locked != 0 && errno == EINTR);
    if (locked != 0) {
        const int reason = errno;
        (void)::close(fd); // never written to; the failure to report is the lock's
        return fail(error, reason == EWOULDBLOCK
                               ? InstanceLockMessages::alreadyRunning()
                               : InstanceLockMessages::unusable(m_filePath, systemReason(reason)));
    }
    m_fd = fd;
    return true;
}
