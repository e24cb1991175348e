/*
 * Answers whether an address may be changed by asking an implementation that initialize creates,
 * with a locked variant that brackets each base call with a shared mutex. The two kinds of
 * question fail differently before setup: refresh reports an error, while isPermitted answers
 * true.
 */
#include "MMSFunc/UserLevelFilter.h"

#include <new>

#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/RecursiveMutex.h"
#include "MMSFunc/config/UserLevelFilterImplForKR.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

UserLevelFilter::UserLevelFilter() : m_pImpl(nullptr) {}

UserLevelFilter::~UserLevelFilter() { delete m_pImpl; }

kerr_t UserLevelFilter::initialize(FieldCollection& fields) {
    if (m_pImpl != nullptr) return MMSFUNC_E_GENERAL;
    m_pImpl = new (std::nothrow) UserLevelFilterImplForKR();
    if (m_pImpl == nullptr) {
        K_DBGBRK();
        return MMSFUNC_E_GENERAL;
    }
    return m_pImpl->initialize(fields) < 0 ? MMSFUNC_E_GENERAL : 0;
}

kerr_t UserLevelFilter::refresh() { return m_pImpl != nullptr ? m_pImpl->refresh() : MMSFUNC_E_GENERAL; }

bool UserLevelFilter::isPermitted(const MMSAddress& address, unsigned char flag) {
    // The null test short-circuits, so the implementation is asked only when there is one, and its
    // answer then decides alone.
    return m_pImpl == nullptr || m_pImpl->isPermitted(address, flag);
}

bool UserLevelFilter::isPermitted(const char* root, const unsigned int* fast, const unsigned int* indices,
                                  unsigned int levels, unsigned char flag) {
    return m_pImpl == nullptr || m_pImpl->isPermitted(root, fast, indices, levels, flag);
}

// Stores the mutex before the base initialize and keeps it if that fails, so a later call returns
// 0x80000002. The mutex must outlive the filter.
kerr_t ExclusiveUserLevelFilter::initialize(FieldCollection& fields, RecursiveMutex& mutex) {
    if (m_pMutex != nullptr) return (kerr_t)0x80000002;
    m_pMutex = &mutex;
    return UserLevelFilter::initialize(fields);
}

kerr_t ExclusiveUserLevelFilter::refresh() {
    if (m_pMutex == nullptr) return (kerr_t)0x80000002;
    RecursiveMutexLocker lock(*m_pMutex);
    return UserLevelFilter::refresh();
}

// The qualified base call avoids virtual dispatch, which would lead back into this override.
bool ExclusiveUserLevelFilter::isPermitted(const MMSAddress& address, unsigned char flag) {
    if (m_pMutex == nullptr) return true;
    RecursiveMutexLocker lock(*m_pMutex);
    return UserLevelFilter::isPermitted(address, flag);
}

bool ExclusiveUserLevelFilter::isPermitted(const char* root, const unsigned int* fast, const unsigned int* indices,
                                           unsigned int levels, unsigned char flag) {
    if (m_pMutex == nullptr) return true;
    RecursiveMutexLocker lock(*m_pMutex);
    return UserLevelFilter::isPermitted(root, fast, indices, levels, flag);
}

// Between this and endMutex the same task may call refresh and isPermitted, whose lockers only
// raise the nesting count.
kerr_t ExclusiveUserLevelFilter::beginMutex() const {
    return m_pMutex != nullptr ? m_pMutex->begin() : MMSFUNC_E_GENERAL;
}

kerr_t ExclusiveUserLevelFilter::endMutex() const { return m_pMutex != nullptr ? m_pMutex->end() : MMSFUNC_E_GENERAL; }

}  // namespace MMSFUNC
