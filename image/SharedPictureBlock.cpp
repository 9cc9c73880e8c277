#include "image/SharedPictureBlock.h"

#include "platform/base/HugePages.h"
#include "platform/base/SideThread.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <map>
#include <mutex>
#include <new>
#include <sys/mman.h>

struct CSharedPictureBlock::Record {
    BYTE* begin;
    std::size_t size;
    std::size_t holds; // the maker's and one per slice
};

namespace {

using Block = CSharedPictureBlock::Record;

constexpr std::size_t kAlignment = 16;

constexpr std::size_t Aligned(std::size_t bytes) {
    return (bytes + kAlignment - 1) & ~(kAlignment - 1);
}

// The live blocks by their end, so that the first one ending after an address is the only one that may
// hold it. Pictures are freed on any thread, and some at exit: the registry is never destroyed.
struct Registry {
    std::mutex lock;
    std::map<const BYTE*, Block*> blocks;

    Block* Find(const BYTE* address) {
        const auto found = blocks.upper_bound(address);
        return found != blocks.end() && found->second->begin <= address ? found->second : nullptr;
    }

    void DropHold(Block* block) {
        if (--block->holds != 0)
            return;
        blocks.erase(block->begin + block->size);
        FreeHugePageBlock(block->begin);
        delete block;
    }
};

// In the module's own static storage rather than on the heap: a codec plug-in holds a copy of this code, and
// its unloading would take the only pointer to a heap registry with it.
Registry& TheRegistry() {
    alignas(Registry) static std::byte storage[sizeof(Registry)];
    static Registry* registry = new (storage) Registry;
    return *registry;
}

} // namespace

CSharedPictureBlock::CSharedPictureBlock(std::size_t bytes) {
    if (bytes == 0)
        return;
    auto* memory = static_cast<BYTE*>(AllocateHugePageBlock(bytes));
    if (memory == nullptr)
        return;
    m_block = new Record{memory, bytes, 1};
    {
        Registry& registry = TheRegistry();
        const std::lock_guard hold(registry.lock);
        registry.blocks.emplace(memory + bytes, m_block);
    }
    if (bytes < kHugePageBlockBytes)
        return;
    // Without a helper the taker's own writes make the pages.
    m_preparer =
        StartBeside([memory, bytes](const std::stop_token& stop) { PreparePages(memory, bytes, stop); });
}

void CSharedPictureBlock::PreparePages(BYTE* memory, std::size_t bytes, const std::stop_token& stop) {
    // Writable pages without a write: bytes the taker has written already stay as they are.
    for (std::size_t at = 0; at < bytes && !stop.stop_requested(); at += kHugePageBytes) {
        if (madvise(memory + at, std::min(kHugePageBytes, bytes - at), MADV_POPULATE_WRITE) != 0)
            return;
    }
}

CSharedPictureBlock::~CSharedPictureBlock() {
    if (m_preparer.joinable()) {
        m_preparer.request_stop();
        m_preparer.join();
    }
    if (m_block == nullptr)
        return;
    Registry& registry = TheRegistry();
    const std::lock_guard hold(registry.lock);
    registry.DropHold(m_block);
}

// An empty slice takes room too, so that every slice lies inside its block.
std::size_t CSharedPictureBlock::SliceBytes(std::size_t bytes) {
    constexpr std::size_t kLargest = SIZE_MAX - Aligned(kSliceLead) - (kAlignment - 1);
    if (bytes > kLargest)
        return SIZE_MAX;
    return Aligned(kSliceLead) + Aligned(std::max<std::size_t>(bytes, 1));
}

BYTE* CSharedPictureBlock::TakeSlice(std::size_t bytes) {
    // A block is never SIZE_MAX bytes: a slice that fits no size_t does not fit.
    if (m_block == nullptr || SliceBytes(bytes) > m_block->size - m_used)
        return nullptr;
    BYTE* slice = m_block->begin + m_used + Aligned(kSliceLead);
    m_used += SliceBytes(bytes);
    Registry& registry = TheRegistry();
    const std::lock_guard hold(registry.lock);
    ++m_block->holds;
    return slice;
}

void FreePictureBlock(BYTE* block) {
    if (block == nullptr)
        return;
    Registry& registry = TheRegistry();
    {
        const std::lock_guard hold(registry.lock);
        if (Block* shared = registry.Find(block)) {
            registry.DropHold(shared);
            return;
        }
    }
    delete[] block;
}

bool IsSharedPictureSlice(const BYTE* block) {
    Registry& registry = TheRegistry();
    const std::lock_guard hold(registry.lock);
    return block != nullptr && registry.Find(block) != nullptr;
}
