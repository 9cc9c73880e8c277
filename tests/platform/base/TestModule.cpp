// Exports of the test module: global memory made and freed by a module's own copy of the base layer, and
// a parallel loop on its own kept threads.

#include "platform/base/GlobalMemory.h"
#include "platform/base/Parallel.h"

#include <atomic>
#include <cstdint>
#include <cstring>

#define TEST_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

// A new movable block of size bytes, each set to fill, returned locked as the effect exports do.
TEST_MODULE_EXPORT void* AllocateLockedBlock(SIZE_T size, BYTE fill) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    void* data = GlobalLock(block);
    if (data) {
        std::memset(data, fill, size);
    }
    return data;
}

// GlobalFree's answer for a block that the caller made.
TEST_MODULE_EXPORT HGLOBAL FreeBlock(HGLOBAL block) {
    return GlobalFree(block);
}

// The sum of 0 .. count-1 added up by a parallel loop of the module's own base layer.
TEST_MODULE_EXPORT std::int64_t ParallelSum(std::int64_t count) {
    std::atomic<std::int64_t> sum{0};
    ParallelFor(count, 1, [&](std::int64_t begin, std::int64_t end) {
        for (std::int64_t i = begin; i < end; ++i)
            sum += i;
    });
    return sum;
}

#undef TEST_MODULE_EXPORT
