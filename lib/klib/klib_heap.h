// Heap ids and heap managers of the base library.
//
// Variable memory is taken from a heap chosen by a small number, the heap id,
// and every block goes back to the heap it came from. Id 0 is the global heap
// on the C library's allocator and is always present; ids 1 to 31 are filled
// by subscription during start-up and never emptied.
#ifndef KLIB_KLIB_HEAP_H
#define KLIB_KLIB_HEAP_H

#include <stdint.h>

#include "klib/klib_cfg.h"
#include "klib/klib_status.h"

namespace KLIB {

typedef uint8_t HeapId;

enum : unsigned int { HEAP_ID_COUNT = 32 };

class IHeapManager {
public:
    virtual const char* getName() const = 0;
    // Largest block the heap hands out; 0xFFFFFFFF when unlimited.
    virtual unsigned int getMaxBlock() const = 0;
    // A block of size bytes or null; label names the use in traces.
    virtual void* allocateMemory(unsigned int size, bool trace, const char* label) = 0;
    virtual kerr_t freeMemory(void* block, bool trace) = 0;
    virtual ~IHeapManager() = default;
};

// The global heap (id 0) on malloc/free. The trace output does nothing here;
// a derived class may send the trace lines somewhere.
class GlobalHeapManagerBase : public IHeapManager {
public:
    const char* getName() const override;
    unsigned int getMaxBlock() const override;
    void* allocateMemory(unsigned int size, bool trace, const char* label) override;
    kerr_t freeMemory(void* block, bool trace) override;
    ~GlobalHeapManagerBase() override = default;
    virtual int traceOutput(const char* format, ...) KLIB_PRINTF_LIKE(2, 3);
};

// 0; 0x80000000 for an id above 31; 0x80000001 when the id already has a manager.
// The manager must live as long as the process.
kerr_t SubscribeHeapId(HeapId id, IHeapManager& manager);
// The manager of the id, or null (id above 31 or none).
IHeapManager* GetHeapManager(HeapId id);
IHeapManager* GetGlobalHeapManager();
// 0; 0x80000000 for an id above 31 or without a manager.
kerr_t SetHeapDebugOutput(HeapId id, bool on);
// True when the id is valid, has a manager and its trace flag is on.
bool GetHeapDebugOutputMode(HeapId id);
// Tests: the id (not the global heap's) has no manager and its trace flag is
// off again, as at the start of the process; the manager stays its owner's.
void test_ForgetHeapId(HeapId id);

// Storage blocks: an 8-byte header in front of the payload, so that a block can
// always be returned to the heap it came from.
//   byte 0     heap id
//   bytes 1-3  payload size, 24-bit big-endian
//   bytes 4-7  zero
enum : unsigned int {
    STORAGE_HEADER_SIZE = 8,
    STORAGE_MAX_PAYLOAD = 0xFFFFFF,
};

// A zero-filled payload of payloadSize bytes from heap id, behind its header;
// null when the heap has no manager, the payload exceeds 0xFFFFFF bytes or the
// heap is out of memory.
void* AllocateStorage(HeapId id, unsigned int payloadSize, const char* label);
// Returns a payload from AllocateStorage to the heap named in its header;
// 0 for null, 0x80000000 when that heap has no manager (the block is kept).
kerr_t ReleaseStorage(void* payload);
// The header fields of a payload from AllocateStorage.
HeapId GetStorageHeapId(const void* payload);
unsigned int GetStoragePayloadSize(const void* payload);

}  // namespace KLIB

#endif
