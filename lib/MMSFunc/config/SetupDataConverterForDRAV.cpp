/*
 * Carries older setup data over into a field's current parameters in two passes: recall-safe
 * target rows go through DataConverterImplForKR, then the mute masters are switched off and given
 * their default names. convertSetup runs both passes on one field and joins their status; each
 * pass checks for a null field itself, so it can also be called alone.
 */
#include "MMSFunc/config/SetupDataConverterForDRAV.h"

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "MMSFunc/config/DataConverterImplForKR.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

bool SetupDataConverterForDRAV::m_initialized = false;

namespace {
const char* const kPlatformRows[] = {
    "RecallSafe/KR/InputChannel/Target", "RecallSafe/KR/StInChannel/Target", "RecallSafe/KR/FxRtnChannel/Target",
    "RecallSafe/KR/Mix/Target",          "RecallSafe/KR/Matrix/Target",      "RecallSafe/KR/Stereo/Target",
};
}  // namespace

kerr_t SetupDataConverterForDRAV::convertSetup(MMS::IField* field) {
    if (field == nullptr) return MMSFUNC_E_GENERAL;
    m_initialized = true;
    const kerr_t a = convertRecallSafeForPrevKRv400(field);
    const kerr_t b = convertMute(field);
    // Masking with bit 31 reduces the joined status to 0 or 0x80000000, so a positive remark such
    // as 13 comes out as 0.
    return (kerr_t)(((unsigned int)a | (unsigned int)b) & 0x80000000u);
}

kerr_t SetupDataConverterForDRAV::convertRecallSafeForPrevKRv400(MMS::IField* field) {
    if (field == nullptr) return MMSFUNC_E_GENERAL;
    // A row that cannot be read or written is passed over.
    for (const char* row : kPlatformRows) (void)DataConverterImplForKR::convertRecallSafeRow(field, row);
    return 0;
}

kerr_t SetupDataConverterForDRAV::convertMute(MMS::IField* field) {
    if (field == nullptr) return MMSFUNC_E_GENERAL;
    MMSAddress on(field, nullptr, "MuteMaster/On");
    MMSAddress name(field, nullptr, "MuteMaster/Name");
    // A field without one of the two nodes counts as having nothing to convert, which is success.
    if (!on.isResolved() || !name.isResolved()) return 0;
    on.ignoreUserLevelRestriction();
    name.ignoreUserLevelRestriction();
    // The upper bound is inclusive, hence the + 1: a range of 0 to 7 gives 8 masters.
    const unsigned int masters = on.getChMax(0) - on.getChMin(0) + 1;
    for (unsigned int i = 0; i < masters; ++i) {
        if (on.setCh(0, i) < 0 || name.setCh(0, i) < 0) {
            K_DBGBRK();
            break;
        }
        (void)on.setValue(KVariant(0u), 0, 1, 0, 0, 0);
        KVariant def;
        if (name.getDefault(def) >= 0) (void)name.setValue(def, 0, 1, 0, 0, 0);
    }
    return 0;
}

}  // namespace MMSFUNC
