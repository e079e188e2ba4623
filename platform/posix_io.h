#pragma once

#include <QByteArray>
#include <sys/types.h>
#include <utility>

// Thin wrappers over the POSIX calls the file services use, each retried when a signal
// interrupts it.
// They return what the call returns (-1 with errno set on failure).
int Open_Retrying(const QByteArray& path, int flags, mode_t mode = 0);
ssize_t Read_Retrying(int fd, char* buffer, size_t size);
// Writes all of data; a short count is finished as part of the same write. False on any
// failure with errno set, EIO for a write that makes no progress.
bool Write_All(int fd, const char* data, size_t size);

// Owns an open descriptor and closes it when it goes out of scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    Descriptor(Descriptor&& other) noexcept : m_fd(other.release()) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor();
    int get() const { return m_fd; }
    bool isOpen() const { return m_fd >= 0; }
    // Closes now. False when the system reports an error, which for a file being written means
    // its data may not have reached the file system.
    bool close();
    // Gives the descriptor up without closing it.
    int release() { return std::exchange(m_fd, -1); }

private:
    int m_fd;
};
