#include "platform/base/HugePages.h"

#include <cerrno>
#include <cinttypes>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <string>
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/syscall.h>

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

} // namespace
