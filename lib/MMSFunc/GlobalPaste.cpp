/*
 * Forwards global paste calls to one owned implementation, created by initialize; until then
 * refresh and paste fail.
 */
#include "MMSFunc/GlobalPaste.h"

#include <new>

#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/config/GlobalPasteImplForKR.h"

namespace MMSFUNC {

GlobalPaste::GlobalPaste() : m_Impl(nullptr) {}

GlobalPaste::~GlobalPaste() { delete m_Impl; }

kerr_t GlobalPaste::initialize(FieldCollection& collection, MMS::IField* source, MMS::IField* settings) {
    IGlobalPasteImpl* impl = new (std::nothrow) GlobalPasteImplForKR();
    if (impl == nullptr) return MMSFUNC_E_GENERAL;
    // A repeated initialize replaces the implementation, but only after the new one is allocated.
    // If binding then fails, the new one stays in place.
    delete m_Impl;
    m_Impl = impl;
    return m_Impl->initialize(collection, source, settings) < 0 ? MMSFUNC_E_GENERAL : 0;
}

kerr_t GlobalPaste::refresh(bool all) { return m_Impl != nullptr ? m_Impl->refresh(all) : MMSFUNC_E_GENERAL; }

kerr_t GlobalPaste::paste(const char* sceneFileName) {
    return m_Impl != nullptr ? m_Impl->paste(sceneFileName) : MMSFUNC_E_GENERAL;
}

kerr_t GlobalPaste::uncache() { return 0; }

}  // namespace MMSFUNC
