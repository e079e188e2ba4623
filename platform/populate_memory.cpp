/*
 * Rounds a range out to whole pages and asks the kernel to fault them in.
 */
#include "platform/populate_memory.h"

#include <cstdint>
#include <sys/mman.h>
#include <unistd.h>

bool Populate_For_Writing(const void* address, std::size_t bytes) {
    if (bytes == 0)
        return true;
    const auto page = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    // madvise needs a page-aligned start: with 4096-byte pages, 0x12345 becomes 0x12000.
    const auto begin = reinterpret_cast<std::uintptr_t>(address) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(address) + bytes;
    return ::madvise(reinterpret_cast<void*>(begin), end - begin, MADV_POPULATE_WRITE) == 0;
}
