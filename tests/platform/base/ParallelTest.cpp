/*
 * Tests ParallelFor, which splits a count of indices into ranges of at least one grain and hands
 * each range to a body, possibly on kept worker threads. The tests check full coverage for edge
 * counts, and that small or nested loops stay on their calling thread. They check that
 * RunOnThisThread keeps every loop on the caller, and that concurrent callers each get their own
 * range covered. They also check that a body's exception reaches the caller, and that a library
 * whose workers started stays loaded when freed.
 */
#include "platform/base/Parallel.h"

#include "platform/base/Module.h"

#include <atomic>
#include <dlfcn.h>
#include <gtest/gtest.h>
#include <ostream>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

// One parameter set: the index count, the grain, and a name used for the test's label and its
// printed output.
struct CoverCase {
    const char* name;
    std::int64_t count;
    std::int64_t grain;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const CoverCase& c, std::ostream* os) {
    *os << c.name;
}

class ParallelCoverTest : public ::testing::TestWithParam<CoverCase> {};

TEST_P(ParallelCoverTest, VisitsEveryIndexExactlyOnce) {
    const CoverCase& c = GetParam();
    // A negative count gets an empty vector. The body must then never be called, since any call
    // would fail the bounds checks below.
    std::vector<std::atomic<int>> visits(static_cast<std::size_t>(std::max<std::int64_t>(c.count, 0)));
    ParallelFor(c.count, c.grain, [&](std::int64_t begin, std::int64_t end) {
        // Every range must be nonempty and lie inside [0, count).
        ASSERT_LE(0, begin);
        ASSERT_LT(begin, end);
        ASSERT_LE(end, c.count);
        for (std::int64_t i = begin; i < end; ++i)
            visits[static_cast<std::size_t>(i)]++;
    });
    for (std::size_t i = 0; i < visits.size(); ++i)
        ASSERT_EQ(1, visits[i].load()) << "index " << i;
}

// Covers zero and negative counts, a grain above the count, and grain 0 taken as 1. It also covers
// many one-index ranges, and 1001 with grain 64, where ranges of 64 cannot divide the count evenly
// (1001 = 15 * 64 + 41).
INSTANTIATE_TEST_SUITE_P(
    Ranges, ParallelCoverTest,
    ::testing::Values(CoverCase{"Empty", 0, 1}, CoverCase{"Negative", -5, 1}, CoverCase{"SingleIndex", 1, 1},
                      CoverCase{"GrainLargerThanCount", 10, 100}, CoverCase{"ZeroGrainTreatedAsOne", 37, 0},
                      CoverCase{"ManySmallRanges", 10007, 1}, CoverCase{"UnevenSplit", 1001, 64}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ParallelTest, SmallWorkRunsOnTheCallingThread) {
    const auto caller = std::this_thread::get_id();
    bool sameThread = false;
    // When the count equals the grain, the work is small and runs on the calling thread.
    ParallelFor(8, 8, [&](std::int64_t, std::int64_t) { sameThread = std::this_thread::get_id() == caller; });
    EXPECT_TRUE(sameThread);
}

TEST(ParallelTest, NestedLoopRunsInlineInItsBody) {
    std::atomic<int> nestedOnOtherThread{0};
    // Each nested loop must run on the thread of the outer body that started it, whichever thread
    // that is; any call seen elsewhere is counted.
    ParallelFor(64, 1, [&](std::int64_t, std::int64_t) {
        const auto outer = std::this_thread::get_id();
        ParallelFor(64, 1, [&](std::int64_t, std::int64_t) {
            if (std::this_thread::get_id() != outer)
                nestedOnOtherThread++;
        });
    });
    EXPECT_EQ(0, nestedOnOtherThread.load());
}

TEST(ParallelTest, RunOnThisThreadKeepsEveryLoopOnTheCaller) {
    const auto caller = std::this_thread::get_id();
    std::atomic<int> elsewhere{0};
    // RunOnThisThread returns its callable's value. While it runs, even a loop of 65536 one-index
    // ranges stays on the caller.
    const int result = RunOnThisThread([&] {
        ParallelFor(1 << 16, 1, [&](std::int64_t, std::int64_t) {
            if (std::this_thread::get_id() != caller)
                ++elsewhere;
        });
        return 7;
    });
    EXPECT_EQ(7, result);
    EXPECT_EQ(0, elsewhere.load());
}

// Loops started on several threads at once: one has the kept threads, the others run their loops
// themselves, and each loop covers its range once, every time.
TEST(ParallelTest, LoopsOfSeveralThreadsAtOnceEachCoverTheirRange) {
    // Four threads each run 40 loops over 5000 indices with counters of their own, so every
    // counter must end at exactly 40.
    constexpr int kCallers = 4, kRounds = 40;
    constexpr std::int64_t kCount = 5000;
    std::vector<std::vector<std::atomic<int>>> visits(kCallers);
    for (auto& perCaller : visits)
        perCaller = std::vector<std::atomic<int>>(kCount);
    std::vector<std::thread> callers;
    for (int c = 0; c < kCallers; ++c)
        callers.emplace_back([&visits, c] {
            for (int round = 0; round < kRounds; ++round)
                ParallelFor(kCount, 1, [&](std::int64_t begin, std::int64_t end) {
                    for (std::int64_t i = begin; i < end; ++i)
                        visits[c][static_cast<std::size_t>(i)]++;
                });
        });
    for (auto& caller : callers)
        caller.join();
    for (int c = 0; c < kCallers; ++c)
        for (std::int64_t i = 0; i < kCount; ++i)
            ASSERT_EQ(kRounds, visits[c][static_cast<std::size_t>(i)].load())
                << "caller " << c << ", index " << i;
}

TEST(ParallelTest, RethrowsTheExceptionOfABody) {
    // Only the range holding index 500 throws, and ParallelFor must pass that exception on to the
    // caller with its type intact.
    EXPECT_THROW(ParallelFor(1000, 1,
                             [](std::int64_t begin, std::int64_t end) {
                                 if (begin <= 500 && 500 < end)
                                     throw std::runtime_error("row 500");
                             }),
                 std::runtime_error);
}

// A library loaded at run time has its own kept threads, waiting in its code: freeing the library must
// not unload that code under them (they would run on in unmapped pages).
TEST(ParallelTest, ALibraryWhoseKeptThreadsStartedStaysLoadedWhenFreed) {
    // With fewer than two threads no workers are kept, so nothing could hold the library.
    if (ParallelThreadCount() < 2)
        GTEST_SKIP() << "one core: no threads are kept";
    const char* path = VC_TEST_BINARY_DIR "/TestModule.so";
    HMODULE module = LoadLibrary(path);
    ASSERT_NE(module, nullptr);
    using SumFn = std::int64_t (*)(std::int64_t);
    auto sum = reinterpret_cast<SumFn>(GetProcAddress(module, "ParallelSum"));
    ASSERT_NE(sum, nullptr);
    // The result is checked against 0 + 1 + ... + (n - 1) = n(n - 1) / 2 for n = 100000.
    EXPECT_EQ(sum(100000), std::int64_t{100000} * 99999 / 2);
    FreeLibrary(module);
    // RTLD_NOLOAD returns a handle only while the library is still mapped, so a non-null result
    // shows FreeLibrary left it loaded. The extra reference this takes is released again.
    void* still = dlopen(path, RTLD_LAZY | RTLD_NOLOAD);
    EXPECT_NE(still, nullptr);
    if (still)
        dlclose(still);
}

} // namespace
