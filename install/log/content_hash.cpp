#include "install/log/content_hash.h"

#include "platform/posix_io.h"

#define XXH_STATIC_LINKING_ONLY
#include <xxhash.h>

#include <memory>
#include <new>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {
// Large enough that the reads cost little beside the hashing, small enough to stay in the cache.
constexpr size_t HashChunkSize = 128 * 1024;

#if defined(__x86_64__) || defined(__i386__)
__attribute__((target("avx"))) void clearUpperHalves() {
    _mm256_zeroupper();
}

// libxxhash hashes with SSE2 instructions, and on x86 these run several times slower while the
// upper halves of the vector registers are marked in use. Code built for AVX marks them and should
// clear them when it returns, but not all does: a QHash lookup of a short string key (Qt 6.4, on a
// processor with VAES) leaves them marked, and 256 KiB then took 74 µs to hash instead of 19.
// Clearing them costs a few cycles.
void clearUpperVectorState() {
    static const bool hasAvx = __builtin_cpu_supports("avx");
    if (hasAvx)
        clearUpperHalves();
}
#else
void clearUpperVectorState() {}
#endif
} // namespace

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
    clearUpperVectorState();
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
