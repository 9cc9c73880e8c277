// The count of running transfer workers and what waits for them, kept for the whole process: a worker
// still reading when the program quits outlives every object that is destroyed at exit.

#include "platform/scan/TransferWorkers.h"

#include "platform/ui/PaintServing.h"
#include "platform/ui/WaitCursor.h"

#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// How long the user-interface thread sleeps between two looks while it serves paints.
constexpr auto kPaintSlice = std::chrono::milliseconds(20);

struct Workers {
    std::mutex lock;
    std::condition_variable ended;
    int running = 0;
    std::vector<std::function<void()>> waiting;
};

Workers& TheWorkers() {
    // Never destroyed: a worker may end after the exit handlers ran.
    static auto* workers = new Workers;
    return *workers;
}

} // namespace

void TransferWorkerStarted() {
    Workers& workers = TheWorkers();
    std::lock_guard guard(workers.lock);
    ++workers.running;
}

void TransferWorkerEnded() {
    Workers& workers = TheWorkers();
    std::lock_guard guard(workers.lock);
    if (--workers.running > 0)
        return;
    // Run under the lock: a waiter sees no worker only once they are done.
    for (const std::function<void()>& task : std::exchange(workers.waiting, {}))
        task();
    workers.ended.notify_all();
}

void WaitForTransferWorkers() {
    Workers& workers = TheWorkers();
    std::unique_lock guard(workers.lock);
    if (workers.running == 0)
        return;
    CWaitCursor wait;
    while (!workers.ended.wait_for(guard, kPaintSlice, [&] { return workers.running == 0; })) {
        guard.unlock();
        ServePaintMessages();
        guard.lock();
    }
}

void AfterTransferWorkers(std::function<void()> task) {
    Workers& workers = TheWorkers();
    std::lock_guard guard(workers.lock);
    if (workers.running > 0) {
        workers.waiting.push_back(std::move(task));
        return;
    }
    task();
}
