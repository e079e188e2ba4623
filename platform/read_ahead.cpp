#include "platform/read_ahead.h"

#include "platform/posix_io.h"

#include <QByteArray>
#include <condition_variable>
#include <fcntl.h>
#include <mutex>
#include <sys/sendfile.h>
#include <system_error>
#include <thread>
#include <unistd.h>

namespace {
// One sendfile(2) brings this much: large enough for the system to read in large requests
// (smaller steps made a raw track's install slower), small enough to notice soon a reader that
// went elsewhere.
constexpr qint64 Step = 8 * 1024 * 1024;
} // namespace

// Shared by the reader and the worker; whichever lets go last frees it, so a worker stuck in a
// read outlives the reader safely.
struct ReadAhead::Shared {
    std::mutex mutex;
    std::condition_variable wake;
    Descriptor file{-1}; // a duplicate of the reader's, until the worker opens its own
    qint64 readTo = 0;   // the worker has brought the file up to here
    qint64 wantedTo = 0; // and is to bring it up to here
    bool stop = false;
    bool started = false;
};

namespace {
// A description of the file of its own, not the reader's: the system follows how each open file
// is read to size its read-ahead, and two readers at two places would confuse it. Reopened
// through /proc, it is the same file whatever its path names now. Opened here, on the worker's
// thread, since opening a file of a disk that stopped answering may never return.
Descriptor Open_Own(const Descriptor& duplicate) {
    const QByteArray same = "/proc/self/fd/" + QByteArray::number(duplicate.get());
    Descriptor own(::open(same.constData(), O_RDONLY | O_CLOEXEC));
    if (own.isOpen())
        (void)::posix_fadvise(own.get(), 0, 0, POSIX_FADV_SEQUENTIAL);
    return own;
}

void Work(const std::shared_ptr<ReadAhead::Shared>& shared) {
    Descriptor own = Open_Own(shared->file);
    // /dev/null takes what sendfile(2) hands it without copying a byte.
    const Descriptor sink(::open("/dev/null", O_WRONLY | O_CLOEXEC));
    const int file = own.isOpen() ? own.get() : shared->file.get();
    std::unique_lock<std::mutex> lock(shared->mutex);
    while (sink.isOpen()) {
        shared->wake.wait(lock, [&] { return shared->stop || shared->readTo < shared->wantedTo; });
        if (shared->stop)
            return;
        const qint64 from = shared->readTo;
        off_t at = off_t(from);
        const size_t now = size_t(std::min(Step, shared->wantedTo - from));
        lock.unlock();
        const ssize_t n = ::sendfile(sink.get(), file, &at, now);
        const bool interrupted = n < 0 && errno == EINTR;
        lock.lock();
        // Unless the reader went elsewhere meanwhile. An end of the file or a part that cannot
        // be read ends this window: only a help, the reader reads it and reports what fails.
        if (!interrupted && shared->readTo == from)
            shared->readTo = n > 0 ? from + n : shared->wantedTo;
    }
}
} // namespace

ReadAhead::ReadAhead(int fd, qint64 bytes, qint64 window)
    : m_shared(std::make_shared<Shared>()), m_reader(fd), m_bytes(bytes), m_window(window) {
    m_shared->file = Descriptor(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
}

ReadAhead::~ReadAhead() {
    const std::lock_guard<std::mutex> lock(m_shared->mutex);
    m_shared->stop = true;
    m_shared->wake.notify_all();
}

void ReadAhead::readingAt(qint64 offset) {
    Shared& shared = *m_shared;
    const std::lock_guard<std::mutex> lock(shared.mutex);
    if (!shared.file.isOpen())
        return;
    // A reader far behind what was brought, or beyond it, starts the worker over from its place.
    const bool moved = offset < shared.readTo - m_window || offset > shared.readTo;
    if (moved)
        shared.readTo = offset;
    // Asked on once half the window is read, so that the worker reads in large steps and is
    // woken only then.
    if (!moved && shared.wantedTo - offset > m_window / 2)
        return;
    shared.wantedTo = std::min(offset + m_window, m_bytes);
    if (!shared.started) {
        shared.started = true;
        try {
            std::thread(Work, m_shared).detach();
        } catch (const std::system_error&) {
            return; // no worker: the reads go on at the system's own pace
        }
        // The reader's own read-ahead, from its place, would ask the disk for the parts the
        // worker is reading again.
        (void)::posix_fadvise(m_reader, 0, 0, POSIX_FADV_RANDOM);
    }
    shared.wake.notify_all();
}
