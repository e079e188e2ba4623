#include "install/log/content_hash.h"

#include "platform/posix_io.h"

#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>

#include <memory>
#include <new>

namespace {
// Large enough that the reads cost little beside the hashing, small enough to stay in the cache.
constexpr size_t HashChunkSize = 128 * 1024;
}

ContentHash::ContentHash() : m_state(XXH3_createState()) {
    if (!m_state)
        throw std::bad_alloc();
    XXH3_128bits_reset(m_state.get());
}

ContentHash::~ContentHash() = default;

void ContentHash::Free::operator()(XXH3_state_s* state) const {
    XXH3_freeState(state);
}

void ContentHash::update(const char* data, size_t size) {
    // Fails only for a null state, which the constructor rules out.
    (void)XXH3_128bits_update(m_state.get(), data, size);
}

QByteArray ContentHash::hex() const {
    XXH128_canonical_t canonical;
    XXH128_canonicalFromHash(&canonical, XXH3_128bits_digest(m_state.get()));
    return QByteArray(reinterpret_cast<const char*>(canonical.digest), sizeof canonical.digest)
        .toHex();
}

QByteArray Hash_Open_File(int fd, qint64* size) {
    // Not zero-filled: every byte hashed is read into it first.
    const std::unique_ptr<char[]> buffer(new char[HashChunkSize]);
    ContentHash hash;
    qint64 total = 0;
    for (;;) {
        const ssize_t n = Read_Retrying(fd, buffer.get(), HashChunkSize);
        if (n < 0)
            return {};
        if (n == 0)
            break;
        hash.update(buffer.get(), size_t(n));
        total += n;
    }
    *size = total;
    return hash.hex();
}
