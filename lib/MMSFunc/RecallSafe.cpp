/*
 * Forwards filter work to one installed implementation, which is either created here by type or
 * handed in by the caller. Both forms of initialize install it and then refresh it; the later
 * calls only pass through. Installation happens once per object, since nothing here takes an
 * implementation out again before destruction.
 */
#include "MMSFunc/RecallSafe.h"

#include <new>

#include "MMSFunc/AbstractFilter.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/config/RecallSafeImplForKR.h"
#include "MMSFunc/config/mmsf_LibraryFilterImplForKR.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

namespace {

// Answered by filter() while no implementation is installed.
AbstractFilter g_EmptyRecallSafeFilter;

kerr_t reduced(kerr_t rc) { return rc < 0 ? MMSFUNC_E_GENERAL : 0; }

}  // namespace

RecallSafe::RecallSafe() : m_Impl(nullptr), m_Owner(false) {}

RecallSafe::~RecallSafe() {
    if (m_Owner) delete m_Impl;
}

kerr_t RecallSafe::initialize(RecallFilterType type, FieldCollection& collection, MMS::IField* source,
                              MMS::IField* settings) {
    if (m_Impl != nullptr) return MMSFUNC_E_GENERAL;
    ISceneFilterImpl* impl = nullptr;
    if (type == RECALL_FILTER_SCENE) impl = new (std::nothrow) RecallSafeImplForKR();
    else if (type == RECALL_FILTER_LIBRARY) impl = new (std::nothrow) LibraryFilterImplForKR();
    // An unknown type and a failed allocation both arrive here as null.
    if (impl == nullptr) {
        K_DBGBRK();
        return MMSFUNC_E_GENERAL;
    }
    // Installed before it is initialised, so the destructor frees it even when that fails; a
    // second initialize is then still refused.
    m_Impl = impl;
    m_Owner = true;
    if (m_Impl->initialize(collection, source, settings) < 0) return MMSFUNC_E_GENERAL;
    return reduced(m_Impl->refresh(nullptr));
}

kerr_t RecallSafe::initialize(ISceneFilterImpl* impl) {
    if (m_Impl != nullptr) return MMSFUNC_E_GENERAL;
    if (impl == nullptr) {
        K_DBGBRK();
        return MMSFUNC_E_GENERAL;
    }
    m_Impl = impl;
    m_Owner = false;
    return reduced(m_Impl->refresh(nullptr));
}

// Passes the implementation's status through as it is, while initialize reduces it to 0 or the
// general error.
kerr_t RecallSafe::refresh() { return m_Impl != nullptr ? m_Impl->refresh(nullptr) : MMSFUNC_E_GENERAL; }

kerr_t RecallSafe::preRecall(unsigned int fieldIndex) {
    return m_Impl != nullptr ? m_Impl->preRecall(fieldIndex) : MMSFUNC_E_GENERAL;
}

kerr_t RecallSafe::import(unsigned int fieldIndex, const void* data, unsigned int size) {
    return m_Impl != nullptr ? m_Impl->import(fieldIndex, data, size) : MMSFUNC_E_GENERAL;
}

kerr_t RecallSafe::uncache() { return m_Impl != nullptr ? m_Impl->uncache() : MMSFUNC_E_GENERAL; }

bool RecallSafe::isUsed() const { return m_Impl != nullptr && m_Impl->isUsed(); }

bool RecallSafe::isUsedFor(unsigned int fieldIndex) const {
    return m_Impl != nullptr && m_Impl->isUsedFor(fieldIndex);
}

const AbstractFilter& RecallSafe::filter(unsigned int fieldIndex) const {
    // m_Impl points to a non-const object even in this const method, so the cast is what selects
    // the const overload.
    return m_Impl != nullptr ? static_cast<const ISceneFilterImpl*>(m_Impl)->filter(fieldIndex) : g_EmptyRecallSafeFilter;
}

AbstractFilter& RecallSafe::filter(unsigned int fieldIndex) {
    return m_Impl != nullptr ? m_Impl->filter(fieldIndex) : g_EmptyRecallSafeFilter;
}

}  // namespace MMSFUNC
