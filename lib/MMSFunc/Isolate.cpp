/*
 * Puts one interface in front of two filter implementations, one for scenes and one for libraries.
 * initialize picks and owns the implementation, and the other methods pass their call on to it.
 * Before a successful pick the status calls return MMSFUNC_E_GENERAL, the two bool queries answer
 * false, and filter returns an empty filter kept in this file.
 */
#include "MMSFunc/Isolate.h"

#include <new>

#include "MMSFunc/AbstractFilter.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/config/IsolateImplForKR.h"
#include "MMSFunc/config/mmsf_LibraryFilterImplForKR.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

namespace {

// Shared by the Isolate objects that have no implementation, so that filter can return a reference
// in that state too.
AbstractFilter g_EmptyIsolateFilter;

}  // namespace

Isolate::Isolate() : m_Impl(nullptr) {}

Isolate::~Isolate() { delete m_Impl; }

kerr_t Isolate::initialize(IsolateFilterType type, FieldCollection& collection, MMS::IField* source,
                           MMS::IField* settings) {
    ISceneFilterImpl* impl = nullptr;
    if (type == ISOLATE_FILTER_SCENE) impl = new (std::nothrow) IsolateImplForKR();
    else if (type == ISOLATE_FILTER_LIBRARY) impl = new (std::nothrow) LibraryFilterImplForKR();
    // An unknown type ends here just like a failed allocation, and an implementation from an
    // earlier call stays in use.
    if (impl == nullptr) {
        K_DBGBRK();
        return MMSFUNC_E_GENERAL;
    }
    // From here on the old implementation is gone: if the new one then fails to initialize or
    // refresh, it stays in place although the call reports failure.
    delete m_Impl;
    m_Impl = impl;
    if (m_Impl->initialize(collection, source, settings) < 0) return MMSFUNC_E_GENERAL;
    return m_Impl->refresh(nullptr) < 0 ? MMSFUNC_E_GENERAL : 0;
}

kerr_t Isolate::refresh(const ExternalInput* input) {
    return m_Impl != nullptr ? m_Impl->refresh(input) : MMSFUNC_E_GENERAL;
}

kerr_t Isolate::import(unsigned int fieldIndex, const void* data, unsigned int size) {
    return m_Impl != nullptr ? m_Impl->import(fieldIndex, data, size) : MMSFUNC_E_GENERAL;
}

kerr_t Isolate::uncache() { return m_Impl != nullptr ? m_Impl->uncache() : MMSFUNC_E_GENERAL; }

bool Isolate::isUsed() const { return m_Impl != nullptr && m_Impl->isUsed(); }

bool Isolate::isUsedFor(unsigned int fieldIndex) const { return m_Impl != nullptr && m_Impl->isUsedFor(fieldIndex); }

const AbstractFilter& Isolate::filter(unsigned int fieldIndex) const {
    // The cast makes the pointee const, so that the const overload of filter is called; a const
    // method alone makes only the pointer const.
    return m_Impl != nullptr ? static_cast<const ISceneFilterImpl*>(m_Impl)->filter(fieldIndex) : g_EmptyIsolateFilter;
}

AbstractFilter& Isolate::filter(unsigned int fieldIndex) {
    return m_Impl != nullptr ? m_Impl->filter(fieldIndex) : g_EmptyIsolateFilter;
}

}  // namespace MMSFUNC
