#pragma once

#include <QtGlobal>
#include <memory>

// Keeps the system reading a file ahead of the place a reader has reached, on a thread of its
// own, so that the disk stays busy while the reader works on what it read.
//
// The system's own hint (POSIX_FADV_WILLNEED) fills the page cache one 4 KiB page at a time,
// and every later read of such pages costs some three times the read of the large pages the
// system's own read-ahead makes; a file read in order by a plain read gets the large ones. So
// the worker reads: sendfile(2) to /dev/null, which brings the file into the page cache
// without copying a byte out of it.
class ReadAhead {
public:
    // For the file open as fd, of `bytes` bytes. Nothing here can wait for the disk: the
    // worker, started at the first readingAt(), opens the file again for itself. From then on
    // the system reads no more ahead of fd's own reads (POSIX_FADV_RANDOM), so fd must stay
    // open as long as this object lives.
    ReadAhead(int fd, qint64 bytes, qint64 window);
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;
    // Tells the worker to stop. It is not waited for: a read of a disk that stopped answering
    // may never return, and must not hold the caller. It ends on its own at the next answer.
    ~ReadAhead();

    // The reader has reached `offset`: the worker reads on until `window` bytes past it.
    void readingAt(qint64 offset);

    struct Shared;

private:
    std::shared_ptr<Shared> m_shared;
    int m_reader;
    qint64 m_bytes;
    qint64 m_window;
};
