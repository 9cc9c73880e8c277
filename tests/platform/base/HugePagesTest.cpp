#include "platform/base/HugePages.h"

#include <cerrno>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <set>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <vector>

namespace {

constexpr std::uintptr_t kHugePage = std::uintptr_t{2} << 20;

// Makes every later madvise(MADV_HUGEPAGE) of this process fail with EINVAL, as on a system without huge
// pages. Irreversible: only for a child process.
bool RefuseHugePageAdvice() {
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_madvise, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, MADV_HUGEPAGE, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EINVAL),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{.len = std::size(filter), .filter = filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) == 0;
}

bool AdviceIsRefused() {
    void* probe = std::aligned_alloc(kHugePage, kHugePage);
    const bool refused = madvise(probe, kHugePage, MADV_HUGEPAGE) != 0 && errno == EINVAL;
    std::free(probe);
    return refused;
}

// Each block holds what is written into it, to its last byte; one from its threshold on starts on a huge
// page.
bool BlocksWork() {
    const struct {
        std::size_t bytes;
        std::size_t hugeFrom;
    } cases[] = {
        {1, kHugePageBlockBytes},
        {4096, kHugePageBlockBytes},
        {kHugePageBlockBytes - 1, kHugePageBlockBytes},
        {kHugePageBlockBytes, kHugePageBlockBytes},
        {kHugePageBlockBytes + 4097, kHugePageBlockBytes},
        {kHugePageBytes - 1, kHugePageBytes},
        {kHugePageBytes + 4097, kHugePageBytes},
    };
    for (const auto& [bytes, hugeFrom] : cases) {
        auto* block = static_cast<unsigned char*>(AllocateHugePageBlock(bytes, hugeFrom));
        if (block == nullptr)
            return false;
        if (bytes >= hugeFrom && reinterpret_cast<std::uintptr_t>(block) % kHugePage != 0)
            return false;
        for (std::size_t i = 0; i < bytes; ++i)
            block[i] = static_cast<unsigned char>(i * 7 + 3);
        for (std::size_t i = 0; i < bytes; ++i)
            if (block[i] != static_cast<unsigned char>(i * 7 + 3))
                return false;
        FreeHugePageBlock(block);
    }
    return true;
}

TEST(HugePageBlock, HoldsItsBytesWithTheAdvice) {
    EXPECT_TRUE(BlocksWork());
}

TEST(HugePageBlock, HoldsItsBytesTheSameWhenTheAdviceIsRefused) {
    EXPECT_EXIT(
        {
            const bool refused = RefuseHugePageAdvice() && AdviceIsRefused();
            std::exit(refused && BlocksWork() ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

// Sizes that would wrap when rounded up to whole huge pages, and others no object may have.
TEST(HugePageBlock, RefusesSizesNoBlockCanHave) {
    for (const std::size_t bytes :
         {SIZE_MAX, SIZE_MAX - (std::size_t{1} << 20), SIZE_MAX - kHugePage, std::size_t{PTRDIFF_MAX}})
        EXPECT_EQ(AllocateHugePageBlock(bytes), nullptr) << bytes;
}

// Whether the memory mapping that holds address carries the huge-page advice.
bool IsAdvised(const void* address) {
    std::ifstream smaps("/proc/self/smaps");
    const auto at = reinterpret_cast<std::uintptr_t>(address);
    bool inside = false;
    for (std::string line; std::getline(smaps, line);) {
        std::uintptr_t begin = 0;
        std::uintptr_t end = 0;
        if (std::sscanf(line.c_str(), "%" SCNxPTR "-%" SCNxPTR " ", &begin, &end) == 2 &&
            line.find(':') > line.find(' '))
            inside = begin <= at && at < end;
        else if (inside && line.starts_with("VmFlags:"))
            return line.find(" hg") != std::string::npos;
    }
    return false;
}

TEST(HugePageBlock, AdvisesOnlyTheWholeHugePagesInsideABlock) {
    auto* memory = static_cast<unsigned char*>(std::aligned_alloc(kHugePage, 4 * kHugePage));
    ASSERT_NE(memory, nullptr);
    // Starts and ends 4 KB past a huge-page boundary: the advice covers the two whole pages between.
    AdviseHugePages(memory + 4096, 3 * kHugePage);
    EXPECT_FALSE(IsAdvised(memory + kHugePage - 1));
    EXPECT_TRUE(IsAdvised(memory + kHugePage));
    EXPECT_TRUE(IsAdvised(memory + 3 * kHugePage - 1));
    EXPECT_FALSE(IsAdvised(memory + 3 * kHugePage));
    std::free(memory);
}

// Pixel blocks of every size class hold their bytes while others are made and freed around them, and a
// freed block's pages serve later blocks without disturbing the ones still held.
TEST(PixelBlock, BlocksKeepTheirBytesWhileOthersComeAndGo) {
    const std::size_t sizes[] = {1,
                                 kPooledBlockBytes - 1,
                                 kPooledBlockBytes,
                                 kPooledBlockBytes + 1,
                                 168000,
                                 614400,
                                 1920000,
                                 kHugePageBytes - 1,
                                 kHugePageBytes,
                                 2560000};
    struct Held {
        unsigned char* bytes;
        std::size_t size;
        unsigned char mark;
    };
    std::vector<Held> held;
    const auto fill = [&](std::size_t size, unsigned char mark) {
        auto* bytes = static_cast<unsigned char*>(AllocatePixelBlock(size));
        ASSERT_NE(bytes, nullptr) << size;
        std::memset(bytes, mark, size);
        held.push_back({bytes, size, mark});
    };
    const auto intact = [&](const Held& block) {
        for (std::size_t i = 0; i < block.size; ++i)
            if (block.bytes[i] != block.mark)
                return false;
        return true;
    };
    for (int round = 0; round < 3; ++round)
        for (const std::size_t size : sizes)
            fill(size, static_cast<unsigned char>(held.size() + 1));
    // Every second block goes; blocks made now fill the gaps.
    for (std::size_t i = 0; i < held.size(); i += 2) {
        FreeHugePageBlock(held[i].bytes);
        held[i].bytes = nullptr;
    }
    std::erase_if(held, [](const Held& block) { return block.bytes == nullptr; });
    for (const std::size_t size : sizes)
        fill(size, static_cast<unsigned char>(0x80 + held.size()));
    for (const Held& block : held)
        EXPECT_TRUE(intact(block)) << block.size;
    for (const Held& block : held)
        FreeHugePageBlock(block.bytes);
}

// Blocks of a middling size share huge pages: many of them lie within a few 2 MB-aligned pages.
TEST(PixelBlock, MiddlingBlocksShareHugePages) {
    std::vector<void*> blocks;
    std::set<std::uintptr_t> hugePages;
    for (int i = 0; i < 24; ++i) {
        blocks.push_back(AllocatePixelBlock(168000));
        ASSERT_NE(blocks.back(), nullptr);
        hugePages.insert(reinterpret_cast<std::uintptr_t>(blocks.back()) & ~(kHugePage - 1));
    }
    // 24 blocks of 164 KB fill two huge pages and part of a third, with at most one begun before.
    EXPECT_LE(hugePages.size(), 4u);
    EXPECT_TRUE(IsAdvised(blocks.front()));
    for (void* block : blocks)
        FreeHugePageBlock(block);
}

} // namespace
