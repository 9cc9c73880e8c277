#include "platform/base/Parallel.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <dlfcn.h>
#include <exception>
#include <mutex>
#include <sched.h>
#include <system_error>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

thread_local bool t_insideParallelBody = false;

// Ranges per thread: several, so that a thread that gets slow rows does not hold up the others.
constexpr std::int64_t kRangesPerThread = 4;

// One loop: its ranges go to whoever asks next.
struct Loop {
    detail::ParallelBody body;
    void* context;
    std::int64_t count;
    std::int64_t step;
    std::atomic<std::int64_t> next{0};
    std::exception_ptr failure;
    std::mutex failureLock;

    void Work() {
        for (;;) {
            const std::int64_t begin = next.fetch_add(step);
            if (begin >= count)
                return;
            try {
                body(context, begin, std::min(count, begin + step));
            } catch (...) {
                std::lock_guard lock(failureLock);
                if (!failure)
                    failure = std::current_exception();
                next.store(count);
            }
        }
    }
};

// The kept threads wait in this code, also in a library loaded at run time with its own copy of it: the
// library that holds it must not be unloaded under them. Marks it as never unloaded (nothing for the
// program itself).
void KeepThisCodeLoaded() {
    static const char here = 0;
    Dl_info info;
    if (dladdr(&here, &info) != 0 && info.dli_fname)
        dlopen(info.dli_fname, RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

// Threads kept waiting for loops: a loop of a few milliseconds, as a preview step is, would otherwise
// spend a good part of them starting and ending threads. One loop runs at a time; a caller that finds
// the pool busy runs its loop itself.
class WorkerPool {
public:
    // Made once and never destroyed: its threads wait until the process ends, and a process forked from
    // this one, which has none of them, has nothing to join at its exit.
    static WorkerPool& Instance() {
        static WorkerPool& pool = *new WorkerPool;
        return pool;
    }

    // Runs the loop on the caller and up to helpers of the pool's threads; false when the pool is busy
    // or belongs to the process this one was forked from, and nothing ran.
    bool TryRun(Loop& loop, std::int64_t helpers) {
        std::unique_lock use(m_use, std::try_to_lock);
        if (!use.owns_lock() || getpid() != m_owner)
            return false;
        StartThreads();
        {
            std::lock_guard lock(m_lock);
            m_loop = &loop;
            m_seats = std::min<std::int64_t>(helpers, static_cast<std::int64_t>(m_threads.size()));
        }
        m_wake.notify_all();
        loop.Work();
        std::unique_lock lock(m_lock);
        m_seats = 0;
        m_done.wait(lock, [this] { return m_busy == 0; });
        m_loop = nullptr;
        return true;
    }

private:
    WorkerPool() : m_owner(getpid()) {}

    void StartThreads() {
        if (m_started)
            return;
        m_started = true;
        KeepThisCodeLoaded();
        for (int i = 1; i < ParallelThreadCount(); ++i) {
            try {
                m_threads.emplace_back([this] { Serve(); });
            } catch (const std::system_error&) {
                break; // no more threads to be had: the ones running share the loops
            }
        }
    }

    void Serve() {
        t_insideParallelBody = true;
        std::unique_lock lock(m_lock);
        for (;;) {
            m_wake.wait(lock, [this] { return m_seats > 0; });
            --m_seats;
            ++m_busy;
            Loop* loop = m_loop;
            lock.unlock();
            loop->Work();
            lock.lock();
            if (--m_busy == 0)
                m_done.notify_one();
        }
    }

    const pid_t m_owner;
    std::mutex m_use; // held by the caller whose loop runs
    std::mutex m_lock;
    std::condition_variable m_wake;
    std::condition_variable m_done;
    Loop* m_loop = nullptr;
    std::int64_t m_seats = 0; // threads still wanted by the running loop
    std::int64_t m_busy = 0;  // threads working on it
    bool m_started = false;
    std::vector<std::thread> m_threads;
};

// The cores this process may run on, at least one.
int AllowedCores() {
    cpu_set_t allowed;
    if (sched_getaffinity(0, sizeof allowed, &allowed) == 0 && CPU_COUNT(&allowed) > 0)
        return CPU_COUNT(&allowed);
    return static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
}

} // namespace

int ParallelThreadCount() {
    static const int count = AllowedCores();
    return count;
}

namespace detail {

InlineScope::InlineScope() : m_wasInline(t_insideParallelBody) {
    t_insideParallelBody = true;
}

InlineScope::~InlineScope() {
    t_insideParallelBody = m_wasInline;
}

void RunParallel(std::int64_t count, std::int64_t grain, ParallelBody body, void* context) {
    if (count <= 0)
        return;
    grain = std::max<std::int64_t>(grain, 1);
    const std::int64_t threads =
        t_insideParallelBody ? 1 : std::min<std::int64_t>(ParallelThreadCount(), (count + grain - 1) / grain);
    if (threads <= 1) {
        body(context, 0, count);
        return;
    }
    Loop loop{body, context, count, std::max(grain, count / (threads * kRangesPerThread))};
    {
        const InlineScope inside; // the caller's share runs its nested loops inline, as the threads do
        if (!WorkerPool::Instance().TryRun(loop, threads - 1))
            loop.Work();
    }
    if (loop.failure)
        std::rethrow_exception(loop.failure);
}

} // namespace detail
