/*
 * Keeps one AbstractFilter per field and fills them either from a fixed table of parameter paths
 * (refresh) or from stored data (import). The constructor's flag picks the paste or the default
 * table for the object's whole use. initialize must come before refresh, which resolves paths
 * through the collection. m_Used gates isUsedFor for all fields at once.
 */
#include "MMSFunc/config/CopyPasteFilterImplForKR.h"

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

// Rows shared by both tables, kept in one macro so that the two cannot drift apart; a row added
// here changes both table sizes.
#define ALWAYS_COMMON                                                                                             \
    {0, "InputChannel/Signal/Relation"}, {0, "Mix/Signal/Relation"}, {0, "Matrix/Signal/Relation"},               \
        {0, "InputChannel/Gate/KeyIn"}, {0, "StInChannel/Gate/KeyIn"}, {0, "FxRtnChannel/Gate/KeyIn"},            \
        {0, "InputChannel/Comp/KeyIn"}, {0, "StInChannel/Comp/KeyIn"}, {0, "FxRtnChannel/Comp/KeyIn"},            \
        {0, "Mix/Comp/KeyIn"}, {0, "Stereo/Comp/KeyIn"}, {0, "Matrix/Comp/KeyIn"},                                \
        {0, "InputChannel/ChannelLink"}, {0, "StInChannel/ChannelLink"}, {0, "FxRtnChannel/ChannelLink"},         \
        {0, "Mix/BusType"}, {0, "Mix/Signal/PanLink"}, {0, "Matrix/Signal/PanLink"}, {0, "Mix/SendPoint/Pre"},    \
        {0, "Matrix/SendPoint/Pre"}, {0, "InputChannel/Patch/Source"}, {0, "StInChannel/Patch/Source"},           \
        {0, "FxRtnChannel/Patch/Source"}, {0, "InputChannel/Insert/Module/Patch/Source"},                         \
        {0, "Mix/Insert/Module/Patch/Source"}, {0, "Stereo/Insert/Module/Patch/Source"},                          \
        {0, "Matrix/Insert/Module/Patch/Source"}

// The 27 shared rows plus seven names make 34. The size constant has to match: too small does not
// compile, too large leaves zero-filled rows that refresh would still walk.
const CopyPasteFilterImplForKR::FilterSettingAddress
    CopyPasteFilterImplForKR::m_PasteFilterSettingAlways[PASTE_ROWS] = {
        ALWAYS_COMMON,
        {0, "InputChannel/Label/Name"},
        {0, "StInChannel/Label/Name"},
        {0, "FxRtnChannel/Label/Name"},
        {0, "Mix/Label/Name"},
        {0, "Stereo/Label/Name"},
        {0, "Matrix/Label/Name"},
        {0, "FxBus/Label/Name"},
};

const CopyPasteFilterImplForKR::FilterSettingAddress
    CopyPasteFilterImplForKR::m_DefaultFilterSettingAlways[DEFAULT_ROWS] = {
        ALWAYS_COMMON,
        {0, "Stereo/Fader/Level"},
        {0, "Stereo/Fader/On"},
};

#undef ALWAYS_COMMON

CopyPasteFilterImplForKR::CopyPasteFilterImplForKR(bool defaultVariant)
    : m_Default(defaultVariant), m_Collection(nullptr), m_Used(false) {}

kerr_t CopyPasteFilterImplForKR::initialize(FieldCollection& collection, MMS::IField*, MMS::IField*) {
    m_Collection = &collection;
    // Filter i is bound to field i, which is why a row's fieldIndex can later index m_Filter
    // directly.
    for (unsigned int i = 0; i < FILTER_NUM; ++i) (void)m_Filter[i].initialize(&collection, i, false);
    return 0;
}

kerr_t CopyPasteFilterImplForKR::refresh(const ExternalInput*) {
    if (m_Collection == nullptr) return MMSFUNC_E_GENERAL;
    // Clearing first keeps entries of an earlier refresh or import from mixing with the table's
    // rows.
    for (AbstractFilter& f : m_Filter) (void)f.clearAll();
    m_Used = false;
    const FilterSettingAddress* rows = m_Default ? m_DefaultFilterSettingAlways : m_PasteFilterSettingAlways;
    const unsigned int count = m_Default ? DEFAULT_ROWS : PASTE_ROWS;
    for (unsigned int i = 0; i < count; ++i) {
        // Checked here because the array is indexed directly below, without the range check of
        // filter().
        if (rows[i].fieldIndex >= FILTER_NUM) continue;
        MMSAddress address;
        // A path that does not resolve is skipped and the rest still apply, so refresh returns 0
        // even if no row took effect; m_Used then stays false.
        if (address.setAddress(m_Collection, rows[i].fieldIndex, nullptr, rows[i].path) < 0) continue;
        // Changes the address just resolved, so it has to stay between setAddress and the set that
        // passes it on.
        address.setAnyChAll();
        (void)m_Filter[rows[i].fieldIndex].set(address);
        m_Used = true;
    }
    return 0;
}

kerr_t CopyPasteFilterImplForKR::import(unsigned int fieldIndex, const void* data, unsigned int size) {
    const kerr_t rc = filter(fieldIndex).import(data, size);
    m_Used = rc >= 0;
    return rc < 0 ? MMSFUNC_E_GENERAL : 0;
}

bool CopyPasteFilterImplForKR::isUsedFor(unsigned int fieldIndex) const {
    // While m_Used is false the field index is not even looked at.
    return m_Used && filter(fieldIndex).isUsed();
}

// A reference has to refer to something, so an index of FILTER_NUM or more yields filter 0 after
// the debug break.
const AbstractFilter& CopyPasteFilterImplForKR::filter(unsigned int fieldIndex) const {
    if (fieldIndex >= FILTER_NUM) {
        K_DBGBRK();
        return m_Filter[0];
    }
    return m_Filter[fieldIndex];
}

AbstractFilter& CopyPasteFilterImplForKR::filter(unsigned int fieldIndex) {
    if (fieldIndex >= FILTER_NUM) {
        K_DBGBRK();
        return m_Filter[0];
    }
    return m_Filter[fieldIndex];
}

// Empties the filters as refresh does at its start, but keeps m_Collection, so a later refresh can
// fill them again without initialize.
kerr_t CopyPasteFilterImplForKR::uncache() {
    for (AbstractFilter& f : m_Filter) (void)f.clearAll();
    m_Used = false;
    return 0;
}

}  // namespace MMSFUNC
