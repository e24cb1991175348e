// A thread's private heap: one mspace that starts at the thread's heap size and
// grows on demand, offered through the base library's heap-manager interface.
//
// It has no lock: the space is used by its own thread only.
#ifndef TMS_THREADHEAPMANAGER_H
#define TMS_THREADHEAPMANAGER_H

#include "klib/klib_heap.h"

namespace TMS {

class ThreadHeapManagerImpl : public KLIB::IHeapManager {
public:
    // A failed mspace creation leaves the heap without space: its allocations
    // then return null.
    ThreadHeapManagerImpl(const char* name, unsigned int size);
    ~ThreadHeapManagerImpl() override;
    ThreadHeapManagerImpl(const ThreadHeapManagerImpl&) = delete;
    ThreadHeapManagerImpl& operator=(const ThreadHeapManagerImpl&) = delete;

    const char* getName() const override;  // "(Unknown)" for a null name
    unsigned int getMaxBlock() const override;  // 0xFFFFFFFF
    void* allocateMemory(unsigned int size, bool trace, const char* label) override;
    kerr_t freeMemory(void* block, bool trace) override;

private:
    const char* m_Name;
    void* m_Space;
};

class ThreadHeapManager : public KLIB::IHeapManager {
public:
    ThreadHeapManager();
    ~ThreadHeapManager() override;
    ThreadHeapManager(const ThreadHeapManager&) = delete;
    ThreadHeapManager& operator=(const ThreadHeapManager&) = delete;

    // Replaces any previous heap. 0; 0x80000000 when no memory was available.
    kerr_t initialize(const char* name, unsigned int size);
    kerr_t release();

    // Without a heap: "", 0x80000000, null and 0x80000000.
    const char* getName() const override;
    unsigned int getMaxBlock() const override;
    void* allocateMemory(unsigned int size, bool trace, const char* label) override;
    kerr_t freeMemory(void* block, bool trace) override;

private:
    ThreadHeapManagerImpl* m_Impl;
};

}  // namespace TMS

#endif
