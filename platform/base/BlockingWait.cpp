/*
 * Keeps one process-wide service pointer in an atomic, so it can be installed and run from
 * different threads.
 */
#include "platform/base/BlockingWait.h"

#include <atomic>

namespace {

std::atomic<BlockingWaitService> g_service{nullptr};

} // namespace

BlockingWaitService SetBlockingWaitService(BlockingWaitService service) {
    return g_service.exchange(service);
}

void ServeBlockingWait() {
    if (const BlockingWaitService service = g_service.load())
        service();
}
