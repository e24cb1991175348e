/*
 * Allocation stamps a small header in front of each block and hands out the address just past it;
 * freeing and the two readers step back over that header, so they work only on pointers
 * scpAllocateBlock returned.
 */
#include "SCP/ScpHeap.h"

#include <atomic>

namespace SCP {

namespace {
std::atomic<unsigned> g_scpHeapId{0};
constexpr uint32_t kScpHeaderSize = 8;
}  // namespace

KLIB::HeapId getScpHeapId() { return (KLIB::HeapId)g_scpHeapId.load(std::memory_order_relaxed); }
void setScpHeapId(KLIB::HeapId id) { g_scpHeapId.store(id, std::memory_order_relaxed); }

void* scpAllocateBlock(uint32_t count, uint32_t size, const char* label) {
    // The header keeps the count in three bytes; a larger one would be cut, and scpDelete would
    // then destroy too few objects.
    if (count == 0 || count > 0xFFFFFF) return nullptr;
    const KLIB::HeapId id = getScpHeapId();
    KLIB::IHeapManager* manager = KLIB::GetHeapManager(id);
    if (manager == nullptr) return nullptr;
    // Summed in 64 bits so the limit check sees the true size: 0x10000 objects of 0x10000 bytes
    // give 0x100000008 and are refused, where 32 bits would wrap to 8.
    const uint64_t bytes = (uint64_t)kScpHeaderSize + (uint64_t)count * size;
    if (bytes > 0xFFFFFFFFull) return nullptr;
    uint8_t* block = static_cast<uint8_t*>(
        manager->allocateMemory((unsigned int)bytes, KLIB::GetHeapDebugOutputMode(id), label));
    if (block == nullptr) return nullptr;
    block[0] = id;
    block[1] = (uint8_t)(count >> 16);
    block[2] = (uint8_t)(count >> 8);
    block[3] = (uint8_t)count;
    memset(block + 4, 0, 4);
    return block + kScpHeaderSize;
}

int32_t scpFreeBlock(void* objects) {
    if (objects == nullptr) return 0;
    uint8_t* block = static_cast<uint8_t*>(objects) - kScpHeaderSize;
    KLIB::IHeapManager* manager = KLIB::GetHeapManager(block[0]);
    if (manager == nullptr) return (int32_t)0x80000000;
    return manager->freeMemory(block, KLIB::GetHeapDebugOutputMode(block[0])) < 0 ? (int32_t)0x80000000 : 0;
}

uint32_t scpBlockCount(const void* objects) {
    const uint8_t* block = static_cast<const uint8_t*>(objects) - kScpHeaderSize;
    return ((uint32_t)block[1] << 16) | ((uint32_t)block[2] << 8) | block[3];
}

KLIB::HeapId scpBlockHeapId(const void* objects) {
    return static_cast<const uint8_t*>(objects)[-(int)kScpHeaderSize];
}

}  // namespace SCP
