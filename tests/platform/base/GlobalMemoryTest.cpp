/*
 * Checks global memory blocks: a handle from GlobalAlloc is locked to get a data pointer, then
 * unlocked and freed, and GlobalHandle turns that pointer back into the handle. The tests cover
 * each flag's zeroing and lock counting, refusal of null and interior pointers, oversized
 * requests, and reallocation that keeps data and zeroes new bytes. They also cover pinned blocks,
 * the scoped lock and owner, and blocks passed to and from a separately loaded module on the same
 * heap.
 */
#include "platform/base/GlobalMemory.h"

#include "platform/base/Module.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <gtest/gtest.h>
#include <limits>
#include <string>
#include <vector>

namespace {

// flags is what GlobalAlloc gets; zeroed says new bytes must read 0, and countsLocks whether
// GlobalFlags shows the lock just taken.
struct AllocCase {
    const char* name;
    UINT flags;
    bool zeroed;
    bool countsLocks;
};

class GlobalAllocTest : public testing::TestWithParam<AllocCase> {};

TEST_P(GlobalAllocTest, AllocatesAlignedBlocksWithTheirKindOfLocking) {
    const AllocCase& c = GetParam();
    // Even size 0 gives a handle and a lockable, 16-byte aligned pointer, and GlobalSize reports
    // the exact size asked for.
    for (const SIZE_T size : {SIZE_T{0}, SIZE_T{1}, SIZE_T{17}, SIZE_T{4096}}) {
        HGLOBAL block = GlobalAlloc(c.flags, size);
        ASSERT_NE(block, nullptr);
        EXPECT_EQ(GlobalSize(block), size);
        auto* data = static_cast<BYTE*>(GlobalLock(block));
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(reinterpret_cast<std::uintptr_t>(data) % 16, 0u);
        if (c.zeroed) {
            EXPECT_EQ(std::vector<BYTE>(data, data + size), std::vector<BYTE>(size, 0));
        }
        // Only moveable blocks count locks: GMEM_FIXED and GPTR report 0 while locked, the others
        // 1.
        EXPECT_EQ(GlobalFlags(block) & GMEM_LOCKCOUNT, c.countsLocks ? 1u : 0u);
        EXPECT_EQ(GlobalHandle(data), block);
        GlobalUnlock(block);
        EXPECT_EQ(GlobalFree(block), nullptr);
    }
}

INSTANTIATE_TEST_SUITE_P(Flags, GlobalAllocTest,
                         testing::Values(AllocCase{"Fixed", GMEM_FIXED, false, false},
                                         AllocCase{"Moveable", GMEM_MOVEABLE, false, true},
                                         AllocCase{"Ghnd", GHND, true, true},
                                         AllocCase{"Gptr", GPTR, true, false},
                                         AllocCase{"DdeShare", GMEM_MOVEABLE | GMEM_DDESHARE, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GlobalMemoryTest, CountsLocksOfMoveableBlocks) {
    HGLOBAL block = GlobalAlloc(GHND, 64);
    void* first = GlobalLock(block);
    void* second = GlobalLock(block);
    EXPECT_EQ(first, second);
    // Two locks on one block return the same pointer, and GlobalFlags then holds the count 2.
    EXPECT_EQ(GlobalFlags(block), 2u);
    EXPECT_TRUE(GlobalUnlock(block));  // still locked once
    EXPECT_FALSE(GlobalUnlock(block)); // now unlocked
    EXPECT_FALSE(GlobalUnlock(block)); // was not locked
    EXPECT_EQ(GlobalFlags(block), 0u);
    GlobalFree(block);
}

TEST(GlobalMemoryTest, RefusesWhatIsNoBlock) {
    EXPECT_EQ(GlobalFree(nullptr), nullptr);
    EXPECT_EQ(GlobalLock(nullptr), nullptr);
    EXPECT_FALSE(GlobalUnlock(nullptr));
    EXPECT_EQ(GlobalSize(nullptr), 0u);
    // Every call refuses a null handle with its failure value; GlobalFlags needs the distinct
    // GMEM_INVALID_HANDLE because 0 is the flag word of an unlocked block.
    EXPECT_EQ(GlobalFlags(nullptr), GMEM_INVALID_HANDLE);
    EXPECT_EQ(GlobalHandle(nullptr), nullptr);
    EXPECT_EQ(GlobalReAlloc(nullptr, 10, GMEM_MOVEABLE), nullptr);

    // A pointer into the middle of a block is not the start of its data.
    HGLOBAL block = GlobalAlloc(GMEM_FIXED, 256);
    auto* data = static_cast<BYTE*>(GlobalLock(block));
    std::memset(data, 0, 256);
    // GlobalHandle accepts only the exact start of a block's data, so 64 bytes in gives null.
    EXPECT_EQ(GlobalHandle(data + 64), nullptr);
    GlobalFree(block);
}

TEST(GlobalMemoryTest, FailsOnSizesThatOverflow) {
    constexpr SIZE_T kMax = std::numeric_limits<SIZE_T>::max();
    for (const SIZE_T size : {kMax, kMax - 8, kMax / 2 + 1, SIZE_T{1} << 32}) {
        EXPECT_EQ(GlobalAlloc(GHND, size), nullptr) << size;
    }
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 8);
    std::memcpy(GlobalLock(block), "keepme!", 8);
    GlobalUnlock(block);
    // A failed reallocation returns null but leaves the old handle, its size of 8 and its bytes in
    // place.
    EXPECT_EQ(GlobalReAlloc(block, kMax - 4, GMEM_MOVEABLE), nullptr);
    EXPECT_EQ(GlobalSize(block), 8u);
    EXPECT_STREQ(static_cast<const char*>(GlobalLock(block)), "keepme!");
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST(GlobalMemoryTest, ReallocationKeepsDataAndZeroesTheNewTail) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 5);
    std::memcpy(GlobalLock(block), "abcde", 5);
    GlobalUnlock(block);

    // GMEM_ZEROINIT zeroes the bytes the growth adds: the first 5 keep abcde, and the other 1 MiB
    // minus 5 read 0.
    block = GlobalReAlloc(block, 1 << 20, GMEM_MOVEABLE | GMEM_ZEROINIT);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(GlobalSize(block), SIZE_T{1} << 20);
    const auto* data = static_cast<const BYTE*>(GlobalLock(block));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), 5), "abcde");
    EXPECT_EQ(std::vector<BYTE>(data + 5, data + (1 << 20)), std::vector<BYTE>((1 << 20) - 5, 0));
    GlobalUnlock(block);

    // Flags 0 on an unlocked block shrinks it to 3 and keeps the prefix abc.
    block = GlobalReAlloc(block, 3, 0);
    EXPECT_EQ(GlobalSize(block), 3u);
    EXPECT_EQ(std::string(static_cast<const char*>(GlobalLock(block)), 3), "abc");
    GlobalUnlock(block);
    GlobalFree(block);
}

// Blocks that grow into the sizes that lie on huge pages move there whole, and keep growing from there.
TEST(GlobalMemoryTest, ReallocationAcrossTheHugeBlockSizesKeepsEveryByte) {
    const SIZE_T sizes[] = {SIZE_T{3} << 20, SIZE_T{9} << 20, SIZE_T{21} << 20, 3};
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, 5);
    std::memcpy(GlobalLock(block), "abcde", 5);
    GlobalUnlock(block);
    SIZE_T filled = 5;
    for (const SIZE_T size : sizes) {
        SCOPED_TRACE(size);
        block = GlobalReAlloc(block, size, GMEM_MOVEABLE | GMEM_ZEROINIT);
        ASSERT_NE(block, nullptr);
        ASSERT_EQ(GlobalSize(block), size);
        auto* data = static_cast<BYTE*>(GlobalLock(block));
        EXPECT_EQ(std::string(reinterpret_cast<const char*>(data), 3), "abc");
        // filled counts the bytes written before this step. Bytes below both it and the new size
        // must still hold i % 251, and those from filled up to size must read 0. The step of 4099
        // samples bytes spread over the block, and the final shrink to 3 checks only the abc
        // prefix.
        for (SIZE_T i = 5; i < std::min(filled, size); i += 4099)
            ASSERT_EQ(data[i], static_cast<BYTE>(i % 251)) << i;
        for (SIZE_T i = filled; i < size; i += 4099)
            ASSERT_EQ(data[i], 0) << i;
        for (SIZE_T i = 5; i < size; ++i)
            data[i] = static_cast<BYTE>(i % 251);
        filled = size;
        GlobalUnlock(block);
    }
    GlobalFree(block);
}

TEST(GlobalMemoryTest, PinnedBlocksOnlyShrinkUnlessAllowedToMove) {
    // A locked movable block and a fixed block both have pointers out that must stay valid.
    for (const UINT flags : {GMEM_MOVEABLE, GMEM_FIXED}) {
        HGLOBAL block = GlobalAlloc(flags, 16);
        auto* data = static_cast<char*>(GlobalLock(block));
        std::memcpy(data, "pinned", 7);

        // With flags 0 a pinned block may not move: growing to 4096 fails and keeps size 16, while
        // shrinking to 8 returns the same handle with the bytes where data points.
        EXPECT_EQ(GlobalReAlloc(block, 4096, 0), nullptr);
        EXPECT_EQ(GlobalSize(block), 16u);
        EXPECT_EQ(GlobalReAlloc(block, 8, 0), block);
        EXPECT_EQ(GlobalSize(block), 8u);
        EXPECT_STREQ(data, "pinned");

        HGLOBAL moved = GlobalReAlloc(block, 4096, GMEM_MOVEABLE);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(GlobalSize(moved), 4096u);
        EXPECT_STREQ(static_cast<const char*>(GlobalLock(moved)), "pinned");
        GlobalFree(moved);
    }
}

TEST(GlobalMemoryTest, ModifyMakesAFixedBlockMoveable) {
    HGLOBAL block = GlobalAlloc(GPTR, 32);
    // GMEM_MODIFY with size 0 changes only the block's kind: the handle and its 32 bytes stay, and
    // a lock now counts 1 as for moveable blocks.
    EXPECT_EQ(GlobalReAlloc(block, 0, GMEM_MODIFY | GMEM_MOVEABLE), block);
    EXPECT_EQ(GlobalSize(block), 32u);
    GlobalLock(block);
    EXPECT_EQ(GlobalFlags(block), 1u);
    GlobalUnlock(block);
    GlobalFree(block);
}

TEST(GlobalMemoryTest, ScopedLockAndOwnerReleaseTheBlock) {
    UniqueGlobal owned(GlobalAlloc(GHND, 10));
    {
        // CGlobalLock holds a lock for its scope, so the count goes 1 then 0 after it.
        // UniqueGlobal frees the block when owned goes out of scope, and a null handle gives a
        // lock with null Bytes.
        CGlobalLock lock(owned.get());
        ASSERT_NE(lock.Bytes(), nullptr);
        EXPECT_EQ(lock.Size(), 10u);
        EXPECT_EQ(GlobalFlags(owned.get()), 1u);
    }
    EXPECT_EQ(GlobalFlags(owned.get()), 0u);
    CGlobalLock none(nullptr);
    EXPECT_EQ(none.Bytes(), nullptr);
}

// The effect and resampling libraries hand back locked blocks that the program frees, and the program
// hands blocks to plug-ins that may free them: both sides must agree on one heap and one layout.
TEST(GlobalMemoryTest, BlocksCrossModuleBoundariesBothWays) {
    HMODULE module = LoadLibrary(VC_TEST_BINARY_DIR "/TestModule.so");
    ASSERT_NE(module, nullptr);
    using AllocateFn = void* (*)(SIZE_T, BYTE);
    using FreeFn = HGLOBAL (*)(HGLOBAL);
    auto allocate = reinterpret_cast<AllocateFn>(GetProcAddress(module, "AllocateLockedBlock"));
    auto freeBlock = reinterpret_cast<FreeFn>(GetProcAddress(module, "FreeBlock"));
    ASSERT_NE(allocate, nullptr);
    ASSERT_NE(freeBlock, nullptr);

    // The module returns a pointer to a locked 3000-byte block set to 0xA5. GlobalHandle here must
    // find its handle, unlocking it leaves no lock, and freeing it here returns null for success.
    const auto* data = static_cast<const BYTE*>(allocate(3000, 0xA5));
    HGLOBAL theirs = GlobalHandle(data);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(GlobalSize(theirs), 3000u);
    EXPECT_EQ(std::vector<BYTE>(data, data + 3000), std::vector<BYTE>(3000, 0xA5));
    EXPECT_FALSE(GlobalUnlock(theirs));
    EXPECT_EQ(GlobalFree(theirs), nullptr);

    HGLOBAL ours = GlobalAlloc(GHND, 100);
    GlobalLock(ours);
    // The other way round, the module frees a locked block made here and returns null as
    // GlobalFree does on success.
    EXPECT_EQ(freeBlock(ours), nullptr);
    EXPECT_TRUE(FreeLibrary(module));
}

} // namespace
