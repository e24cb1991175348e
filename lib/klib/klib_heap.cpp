/*
 * Routes allocations to one of 32 heap managers and tags each storage block with the id of its
 * heap. The table is built on first use with the malloc heap in slot 0; other slots must be
 * subscribed before storage is requested from them. AllocateStorage writes the id and size in
 * front of the payload, and ReleaseStorage reads the id back to find the manager that must free
 * the block. The slots and trace flags are the shared state, held in atomics instead of under a
 * lock.
 */
#include "klib/klib_heap.h"

#include <stdlib.h>
#include <string.h>

#include <atomic>
#include <new>

namespace KLIB {

namespace {

// Slots are written during start-up only, but every thread reads them on each
// allocation, so they are atomics: the readers then never race with a late
// subscription or a trace switch.
struct HeapTable {
    std::atomic<IHeapManager*> managers[HEAP_ID_COUNT];
    std::atomic<bool> trace[HEAP_ID_COUNT];

    HeapTable() {
        for (unsigned int i = 0; i < HEAP_ID_COUNT; ++i) {
            managers[i].store(nullptr, std::memory_order_relaxed);
            trace[i].store(false, std::memory_order_relaxed);
        }
        // Filled before the table can be seen, so id 0 works from the first call and a
        // subscription to it is refused as already taken.
        managers[0].store(GlobalInstance(), std::memory_order_release);
    }

    // Never destroyed: values with static storage free their blocks after
    // every other static object is gone.
    static GlobalHeapManagerBase* GlobalInstance() {
        alignas(GlobalHeapManagerBase) static unsigned char storage[sizeof(GlobalHeapManagerBase)];
        // Placement new into static bytes registers no destructor to run at exit, which a plain
        // static object would do. Table() uses the same means.
        static GlobalHeapManagerBase* instance = new (storage) GlobalHeapManagerBase();
        return instance;
    }
};

HeapTable& Table() {
    alignas(HeapTable) static unsigned char storage[sizeof(HeapTable)];
    static HeapTable* table = new (storage) HeapTable();
    return *table;
}

// The payload must come from AllocateStorage: nothing here can tell a foreign pointer, and null is
// not caught.
unsigned char* HeaderOf(const void* payload) {
    return static_cast<unsigned char*>(const_cast<void*>(payload)) - STORAGE_HEADER_SIZE;
}

}  // namespace

const char* GlobalHeapManagerBase::getName() const { return "GlobalHeapManager"; }

unsigned int GlobalHeapManagerBase::getMaxBlock() const { return 0xFFFFFFFFu; }

void* GlobalHeapManagerBase::allocateMemory(unsigned int size, bool trace, const char* label) {
    void* block = malloc(size);
    if (trace) {
        const char* use = label ? label : "????";
        if (block) {
            traceOutput("     %s::new    > 0x%08X (%12d) = %s\n", getName(),
                        (unsigned int)(uintptr_t)block, (int)size, use);
        } else {
            traceOutput("[NG] %s::new    > NULL       (%12d) = %s\n", getName(), (int)size, use);
        }
    }
    return block;
}

kerr_t GlobalHeapManagerBase::freeMemory(void* block, bool trace) {
    if (!block) return KERR_FAIL;
    // The name comes from a virtual call, and only the low 32 bits of the address are shown.
    if (trace) traceOutput("     %s::delete > 0x%08X\n", getName(), (unsigned int)(uintptr_t)block);
    free(block);
    return KERR_OK;
}

int GlobalHeapManagerBase::traceOutput(const char* /*format*/, ...) { return 0; }

kerr_t SubscribeHeapId(HeapId id, IHeapManager& manager) {
    if (id >= HEAP_ID_COUNT) return KERR_FAIL;
    IHeapManager* expected = nullptr;
    // The exchange succeeds only on an empty slot, so of two threads subscribing one id, one gets
    // KERR_INVALID_ARG. Its release half pairs with the acquire load in GetHeapManager, so a
    // reader that sees the pointer also sees the constructed manager.
    if (!Table().managers[id].compare_exchange_strong(expected, &manager, std::memory_order_acq_rel)) {
        return KERR_INVALID_ARG;
    }
    return KERR_OK;
}

IHeapManager* GetHeapManager(HeapId id) {
    if (id >= HEAP_ID_COUNT) return nullptr;
    return Table().managers[id].load(std::memory_order_acquire);
}

IHeapManager* GetGlobalHeapManager() { return GetHeapManager(0); }

kerr_t SetHeapDebugOutput(HeapId id, bool on) {
    if (!GetHeapManager(id)) return KERR_FAIL;
    Table().trace[id].store(on, std::memory_order_relaxed);
    return KERR_OK;
}

bool GetHeapDebugOutputMode(HeapId id) {
    if (!GetHeapManager(id)) return false;
    return Table().trace[id].load(std::memory_order_relaxed);
}

void test_ForgetHeapId(HeapId id) {
    if (id == 0 || id >= HEAP_ID_COUNT) return;
    // Blocks still out from this heap cannot be released until the id is subscribed again.
    Table().managers[id].store(nullptr, std::memory_order_release);
    Table().trace[id].store(false, std::memory_order_relaxed);
}

void* AllocateStorage(HeapId id, unsigned int payloadSize, const char* label) {
    // The limit is what the three size bytes can hold, and it also keeps the sum with the header
    // size from wrapping.
    if (payloadSize > STORAGE_MAX_PAYLOAD) return nullptr;
    IHeapManager* manager = GetHeapManager(id);
    if (!manager) return nullptr;
    unsigned char* block = static_cast<unsigned char*>(
        manager->allocateMemory(STORAGE_HEADER_SIZE + payloadSize, GetHeapDebugOutputMode(id), label));
    if (!block) return nullptr;
    block[0] = id;
    block[1] = (unsigned char)(payloadSize >> 16);
    block[2] = (unsigned char)(payloadSize >> 8);
    block[3] = (unsigned char)payloadSize;
    // Clears the last 4 header bytes and the payload in one go: 14 bytes for a payload of 10.
    memset(block + 4, 0, 4 + payloadSize);
    return block + STORAGE_HEADER_SIZE;
}

kerr_t ReleaseStorage(void* payload) {
    if (!payload) return KERR_OK;
    unsigned char* block = HeaderOf(payload);
    const HeapId id = block[0];
    IHeapManager* manager = GetHeapManager(id);
    if (!manager) {
        // Freeing through another heap would corrupt it; keeping the block only leaks.
        K_LOG("[E] KLIB::ReleaseStorage - no heap manager for heap id %u, block kept\n", (unsigned int)id);
        return KERR_FAIL;
    }
    // The manager gets the start of the block, the address its allocateMemory returned, not the
    // payload.
    return manager->freeMemory(block, GetHeapDebugOutputMode(id));
}

HeapId GetStorageHeapId(const void* payload) { return HeaderOf(payload)[0]; }

unsigned int GetStoragePayloadSize(const void* payload) {
    const unsigned char* h = HeaderOf(payload);
    return ((unsigned int)h[1] << 16) | ((unsigned int)h[2] << 8) | h[3];
}

}  // namespace KLIB
