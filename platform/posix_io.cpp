/*
 * Repeats calls that a signal cut short, and tracks descriptor ownership by leaving -1 behind once
 * a descriptor is closed or handed on.
 */
#include "platform/posix_io.h"

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

int Open_Retrying(const QByteArray& path, int flags, mode_t mode) {
    int fd;
    do
        fd = ::open(path.constData(), flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

ssize_t Read_Retrying(int fd, char* buffer, size_t size) {
    ssize_t n;
    do
        n = ::read(fd, buffer, size);
    while (n < 0 && errno == EINTR);
    return n;
}

bool Write_All(int fd, const char* data, size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0 && errno == EINTR)
            continue;
        if (n == 0)
            errno = EIO;
        if (n <= 0)
            return false;
        // If 4 of 10 bytes were taken, the next round writes the remaining 6.
        data += n;
        size -= size_t(n);
    }
    return true;
}

Descriptor::~Descriptor() {
    if (m_fd >= 0)
        ::close(m_fd);
}

// The member becomes -1 first, so the destructor cannot close a reused number.
bool Descriptor::close() {
    // Never retried: Linux releases the descriptor even when close reports EINTR.
    return ::close(std::exchange(m_fd, -1)) == 0;
}

Descriptor& Descriptor::operator=(Descriptor&& other) noexcept {
    // Without this check, self-assignment would keep a number just closed.
    if (this != &other) {
        if (m_fd >= 0)
            ::close(m_fd);
        m_fd = other.release();
    }
    return *this;
}
