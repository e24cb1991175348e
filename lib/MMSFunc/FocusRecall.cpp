/*
 * Forwards a scene's focus operations to one owned implementation, which initialize creates and
 * then refreshes so that its filters are built at once. Before that, operations with a status
 * fail, the queries answer false and filter() hands out an empty filter shared by all fronts.
 */
#include "MMSFunc/FocusRecall.h"

#include <new>

#include "MMSFunc/AbstractFilter.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/config/FocusRecallImplForKR.h"

namespace MMSFUNC {

namespace {

AbstractFilter g_EmptyFocusFilter;

}  // namespace

FocusRecall::FocusRecall() : m_Impl(nullptr) {}

FocusRecall::~FocusRecall() { delete m_Impl; }

kerr_t FocusRecall::initialize(FieldCollection& collection, MMS::IField* source, MMS::IField* settings) {
    ISceneFilterImpl* impl = new (std::nothrow) FocusRecallImplForKR();
    if (impl == nullptr) return MMSFUNC_E_GENERAL;
    // The old implementation is given up only once the new one is allocated, so running out of
    // memory leaves the previous state intact.
    delete m_Impl;
    m_Impl = impl;
    if (m_Impl->initialize(collection, source, settings) < 0) return MMSFUNC_E_GENERAL;
    return m_Impl->refresh(nullptr) < 0 ? MMSFUNC_E_GENERAL : 0;
}

kerr_t FocusRecall::refresh() { return m_Impl != nullptr ? m_Impl->refresh(nullptr) : MMSFUNC_E_GENERAL; }

kerr_t FocusRecall::import(unsigned int fieldIndex, const void* data, unsigned int size) {
    return m_Impl != nullptr ? m_Impl->import(fieldIndex, data, size) : MMSFUNC_E_GENERAL;
}

kerr_t FocusRecall::uncache() { return m_Impl != nullptr ? m_Impl->uncache() : MMSFUNC_E_GENERAL; }

bool FocusRecall::isUsed() const { return m_Impl != nullptr && m_Impl->isUsed(); }

bool FocusRecall::isUsedFor(unsigned int fieldIndex) const {
    return m_Impl != nullptr && m_Impl->isUsedFor(fieldIndex);
}

const AbstractFilter& FocusRecall::filter(unsigned int fieldIndex) const {
    // The cast picks the const overload; m_Impl points to a non-const object even inside a const
    // method.
    return m_Impl != nullptr ? static_cast<const ISceneFilterImpl*>(m_Impl)->filter(fieldIndex) : g_EmptyFocusFilter;
}

AbstractFilter& FocusRecall::filter(unsigned int fieldIndex) {
    return m_Impl != nullptr ? m_Impl->filter(fieldIndex) : g_EmptyFocusFilter;
}

}  // namespace MMSFUNC
