#include "TMS/ThreadHeapManager.h"

#include <new>

#include "TMS/mspace/mspace.h"

namespace TMS {

ThreadHeapManagerImpl::ThreadHeapManagerImpl(const char* name, unsigned int size)
    : m_Name(name), m_Space(create_mspace(size, 0)) {}

ThreadHeapManagerImpl::~ThreadHeapManagerImpl() {
    if (m_Space != nullptr) (void)destroy_mspace(m_Space);
}

const char* ThreadHeapManagerImpl::getName() const { return m_Name != nullptr ? m_Name : "(Unknown)"; }

unsigned int ThreadHeapManagerImpl::getMaxBlock() const { return 0xFFFFFFFFu; }

void* ThreadHeapManagerImpl::allocateMemory(unsigned int size, bool, const char*) {
    if (m_Space == nullptr) return nullptr;
    return mspace_malloc(m_Space, size);
}

kerr_t ThreadHeapManagerImpl::freeMemory(void* block, bool) {
    if (m_Space == nullptr) return (kerr_t)0x80000000;
    // The block's footer names its own space.
    mspace_free(m_Space, block);
    return 0;
}

ThreadHeapManager::ThreadHeapManager() : m_Impl(nullptr) {}

ThreadHeapManager::~ThreadHeapManager() { delete m_Impl; }

kerr_t ThreadHeapManager::initialize(const char* name, unsigned int size) {
    delete m_Impl;
    m_Impl = new (std::nothrow) ThreadHeapManagerImpl(name, size);
    return m_Impl != nullptr ? 0 : (kerr_t)0x80000000;
}

kerr_t ThreadHeapManager::release() {
    delete m_Impl;
    m_Impl = nullptr;
    return 0;
}

const char* ThreadHeapManager::getName() const { return m_Impl != nullptr ? m_Impl->getName() : ""; }

unsigned int ThreadHeapManager::getMaxBlock() const {
    return m_Impl != nullptr ? m_Impl->getMaxBlock() : 0x80000000u;
}

void* ThreadHeapManager::allocateMemory(unsigned int size, bool trace, const char* label) {
    return m_Impl != nullptr ? m_Impl->allocateMemory(size, trace, label) : nullptr;
}

kerr_t ThreadHeapManager::freeMemory(void* block, bool trace) {
    return m_Impl != nullptr ? m_Impl->freeMemory(block, trace) : (kerr_t)0x80000000;
}

}  // namespace TMS
