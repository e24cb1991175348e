/*
 * Forwards user-level operations to an implementation that UserLevel creates in initialize and
 * owns, and adds a locked variant on top. ExclusiveUserLevel stores a pointer to the caller's
 * mutex, and its overrides take that mutex for the length of one base call. Its initialize has to
 * come first, since it sets both the mutex and, through the base, the implementation.
 */
#include "MMSFunc/UserLevel.h"

#include <new>

#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/RecursiveMutex.h"
#include "MMSFunc/config/UserLevelImplForKR.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

UserLevel::UserLevel() : m_pImpl(nullptr) {}

// Deletes through the interface, whose virtual destructor reaches the concrete class; null is
// harmless.
UserLevel::~UserLevel() { delete m_pImpl; }

kerr_t UserLevel::initialize(FieldCollection& fields) {
    if (m_pImpl != nullptr) return MMSFUNC_E_GENERAL;
    m_pImpl = new (std::nothrow) UserLevelImplForKR();
    if (m_pImpl == nullptr) {
        K_DBGBRK();
        return MMSFUNC_E_GENERAL;
    }
    // Any negative result becomes 0x80000000 and anything else 0. m_pImpl stays set after a
    // failure, so initialize cannot be repeated on the same object.
    return m_pImpl->initialize(fields) < 0 ? MMSFUNC_E_GENERAL : 0;
}

kerr_t UserLevel::copy(unsigned int source, unsigned int target) {
    return m_pImpl != nullptr ? m_pImpl->copy(source, target) : MMSFUNC_E_GENERAL;
}

kerr_t UserLevel::importData(unsigned char* data, unsigned int size, unsigned int level) {
    return m_pImpl != nullptr ? m_pImpl->importData(data, size, level) : MMSFUNC_E_GENERAL;
}

kerr_t UserLevel::exportData(unsigned char* buffer, unsigned int size, unsigned int level) {
    return m_pImpl != nullptr ? m_pImpl->exportData(buffer, size, level) : MMSFUNC_E_GENERAL;
}

kerr_t UserLevel::getExportDataSize(unsigned int* size) const {
    return m_pImpl != nullptr ? m_pImpl->getExportDataSize(size) : MMSFUNC_E_GENERAL;
}

kerr_t UserLevel::importFromFile(const char* fileName, unsigned int mode, unsigned int source, unsigned int target) {
    return m_pImpl != nullptr ? m_pImpl->importFromFile(fileName, mode, source, target) : MMSFUNC_E_GENERAL;
}

kerr_t UserLevel::exportToFile(const char* fileName, unsigned int mode, unsigned int index) {
    return m_pImpl != nullptr ? m_pImpl->exportToFile(fileName, mode, index) : MMSFUNC_E_GENERAL;
}

// The mutex is tested before the base is reached, so a second call gives 0x80000002, not the
// base's 0x80000000. The mutex is not owned and must outlive this object.
kerr_t ExclusiveUserLevel::initialize(FieldCollection& fields, RecursiveMutex& mutex) {
    if (m_pMutex != nullptr) return (kerr_t)0x80000002;
    m_pMutex = &mutex;
    return UserLevel::initialize(fields);
}

// Must be the whole body of a method, as it declares a local and returns. The call is evaluated
// while the locker lives, and its destructor runs after the result is formed. Callers pass the
// base method with its class name; unqualified, the override would call itself without end.
#define UNDER_MUTEX(call)                                  \
    if (m_pMutex == nullptr) return (kerr_t)0x80000002;    \
    RecursiveMutexLocker lock(*m_pMutex);                  \
    return call

kerr_t ExclusiveUserLevel::copy(unsigned int source, unsigned int target) {
    UNDER_MUTEX(UserLevel::copy(source, target));
}

kerr_t ExclusiveUserLevel::importData(unsigned char* data, unsigned int size, unsigned int level) {
    UNDER_MUTEX(UserLevel::importData(data, size, level));
}

kerr_t ExclusiveUserLevel::exportData(unsigned char* buffer, unsigned int size, unsigned int level) {
    UNDER_MUTEX(UserLevel::exportData(buffer, size, level));
}

kerr_t ExclusiveUserLevel::getExportDataSize(unsigned int* size) const {
    UNDER_MUTEX(UserLevel::getExportDataSize(size));
}

kerr_t ExclusiveUserLevel::importFromFile(const char* fileName, unsigned int mode, unsigned int source,
                                          unsigned int target) {
    UNDER_MUTEX(UserLevel::importFromFile(fileName, mode, source, target));
}

kerr_t ExclusiveUserLevel::exportToFile(const char* fileName, unsigned int mode, unsigned int index) {
    UNDER_MUTEX(UserLevel::exportToFile(fileName, mode, index));
}

#undef UNDER_MUTEX

// Lets a caller span several operations: their own locking nests inside, as the mutex is
// recursive. Each successful begin needs one endMutex from the same task.
kerr_t ExclusiveUserLevel::beginMutex() const { return m_pMutex != nullptr ? m_pMutex->begin() : MMSFUNC_E_GENERAL; }

kerr_t ExclusiveUserLevel::endMutex() const { return m_pMutex != nullptr ? m_pMutex->end() : MMSFUNC_E_GENERAL; }

}  // namespace MMSFUNC
