/*
 * Allocates zeroed blocks from the configured heap and frees them again. The caller gets a pointer
 * 8 bytes past the block's start, and freeing steps back to read the heap id stored there.
 * Changing the configured id therefore does not affect blocks already handed out.
 */
#include "OSCServer/OscCore/OscHeap.h"

#include <string.h>

#include <atomic>

namespace KOSC {

namespace {
std::atomic<unsigned> g_oscHeapId{0};
constexpr uint32_t kOscHeaderSize = 8;
}  // namespace

KLIB::HeapId getOscHeapId() { return (KLIB::HeapId)g_oscHeapId.load(std::memory_order_relaxed); }
void setOscHeapId(KLIB::HeapId id) { g_oscHeapId.store(id, std::memory_order_relaxed); }

void* oscAllocateBlock(uint32_t count, uint32_t size, const char* label) {
    if (count == 0 || count > 0xFFFFFF) return nullptr;
    const KLIB::HeapId id = getOscHeapId();
    KLIB::IHeapManager* manager = KLIB::GetHeapManager(id);
    if (manager == nullptr) return nullptr;
    // Computed in 64 bits so that a large count times size is refused instead of wrapping.
    const uint64_t bytes = (uint64_t)kOscHeaderSize + (uint64_t)count * size;
    if (bytes > 0xFFFFFFFFull) return nullptr;
    uint8_t* block = static_cast<uint8_t*>(
        manager->allocateMemory((unsigned int)bytes, KLIB::GetHeapDebugOutputMode(id), label));
    if (block == nullptr) return nullptr;
    memset(block, 0, (size_t)bytes);
    block[0] = id;
    // The count takes three bytes, high byte first: 0x012345 is stored as 01 23 45, hence the
    // 0xFFFFFF limit.
    block[1] = (uint8_t)(count >> 16);
    block[2] = (uint8_t)(count >> 8);
    block[3] = (uint8_t)count;
    return block + kOscHeaderSize;
}

int32_t oscFreeBlock(void* objects) {
    if (objects == nullptr) return 0;
    uint8_t* block = static_cast<uint8_t*>(objects) - kOscHeaderSize;
    KLIB::IHeapManager* manager = KLIB::GetHeapManager(block[0]);
    if (manager == nullptr) return (int32_t)0x80000000;
    return manager->freeMemory(block, KLIB::GetHeapDebugOutputMode(block[0])) < 0 ? (int32_t)0x80000000 : 0;
}

}  // namespace KOSC
