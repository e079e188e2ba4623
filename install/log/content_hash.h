#pragma once

#include <QByteArray>
#include <memory>

struct XXH3_state_s;

// XXH3-128 of a stream of bytes, fed in pieces as they pass by, so that a file is hashed while it
// is copied and never read a second time for it.
class ContentHash {
public:
    ContentHash();
    ~ContentHash();
    ContentHash(const ContentHash&) = delete;
    ContentHash& operator=(const ContentHash&) = delete;

    void update(const char* data, size_t size);
    // The hash of every byte fed so far, in XXH3's canonical (big-endian) order, as 32 lower-case
    // hex digits: the form the install log keeps.
    QByteArray hex() const;

private:
    struct Free {
        void operator()(XXH3_state_s* state) const;
    };
    std::unique_ptr<XXH3_state_s, Free> m_state;
};

// Reads the open file fd from its current offset to its end in chunks and hashes it; its size in
// bytes in *size. Empty (with errno set) when a read fails.
QByteArray Hash_Open_File(int fd, qint64* size);
