/*
 * Runs work in a forked child under a processor-time limit, and the child sends its result and
 * peak growth back through a pipe as one fixed-size Report. The parent reads that Report, reaps
 * the child, and counts it finished only if it read a whole Report and the child exited with
 * status 0.
 */
#include "LimitedChild.h"

#include "tests/support/PeakMemory.h"

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The child's report: its result, and its peak's growth in megabytes.
struct Report {
    int result;
    long grownMegabytes;
};

} // namespace

ChildOutcome RunInLimitedChild(const std::function<bool()>& work, int cpuSeconds) {
    int channel[2];
    if (pipe(channel) != 0)
        return {};
    const pid_t child = fork();
    if (child == 0) {
        close(channel[0]);
        const rlimit limit{rlim_t(cpuSeconds), rlim_t(cpuSeconds)};
        setrlimit(RLIMIT_CPU, &limit);
        bool result = false;
        const std::optional<long> grown = PeakGrowthMegabytes([&] { result = work(); });
        const Report report{result ? 1 : 0, grown.value_or(0)};
        const bool written = write(channel[1], &report, sizeof report) == ssize_t(sizeof report);
        _exit(grown && written ? 0 : 1);
    }
    // Closing the parent's copy of the write end lets the read below see end-of-file when the
    // child dies before it writes. If fork failed, child is negative, so the read and the wait are
    // skipped and the outcome stays unfinished.
    close(channel[1]);
    Report report{};
    const bool read = child > 0 && ::read(channel[0], &report, sizeof report) == ssize_t(sizeof report);
    close(channel[0]);
    int status = 0;
    if (child > 0)
        waitpid(child, &status, 0);
    ChildOutcome outcome;
    outcome.finished = read && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    outcome.result = report.result != 0;
    outcome.peakMegabytes = report.grownMegabytes;
    return outcome;
}
