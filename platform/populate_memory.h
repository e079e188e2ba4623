#pragma once

#include <cstddef>

// Has the system give memory to every page of [address, address + bytes) as a write would,
// without writing a byte: MADV_POPULATE_WRITE, in one call instead of a fault per page. True
// when it did; false when the system cannot (older than Linux 5.14) or the range is not
// mapped writable, which only leaves the pages to the first writes.
bool Populate_For_Writing(const void* address, std::size_t bytes);
