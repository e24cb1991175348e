/*
 * Rewrites a field in place through resolved addresses: the relation of at most 16 input channels
 * is zeroed, then each effect bus takes its name, icon and color from an effect-return channel.
 * convertMixing runs both steps, and a failure of the first does not stop the second.
 */
#include "MMSFunc/config/MixingDataConverterForDRAV.h"

#include <string>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFuncStatus.h"
#include "klib/klib_cfg.h"

namespace MMSFUNC {

bool MixingDataConverterForDRAV::m_initialized = false;

namespace {
const unsigned int kConvertedInputs = 16;
const char* const kDravLabelParts[] = {"Name", "Icon", "Color"};
}  // namespace

kerr_t MixingDataConverterForDRAV::convertMixing(MMS::IField* field) {
    if (field == nullptr) return MMSFUNC_E_GENERAL;
    m_initialized = true;
    const kerr_t a = convertRelation(field);
    const kerr_t b = convertLabel(field);
    // Keeps just the failure bit, so two different codes cannot merge into a third one.
    return (kerr_t)(((unsigned int)a | (unsigned int)b) & 0x80000000u);
}

kerr_t MixingDataConverterForDRAV::convertRelation(MMS::IField* field) {
    if (field == nullptr) return MMSFUNC_E_GENERAL;
    MMSAddress relation(field, nullptr, "InputChannel/Signal/Relation");
    if (!relation.isResolved()) return MMSFUNC_E_GENERAL;
    relation.ignoreUserLevelRestriction();
    relation.setAnyCh(0);
    unsigned int count = relation.getChMax(0) - relation.getChMin(0) + 1;
    // With channels 0 to 39 the count of 40 is cut to 16, so 16 zeros are written.
    if (count > kConvertedInputs) count = kConvertedInputs;
    const std::vector<KVariant> zeros(count, KVariant(0u));
    return relation.setValues(zeros, 0, 1, 0, 0, 0) < 0 ? MMSFUNC_E_GENERAL : 0;
}

kerr_t MixingDataConverterForDRAV::convertLabel(MMS::IField* field) {
    if (field == nullptr) return MMSFUNC_E_GENERAL;
    MMSAddress busName(field, nullptr, "FxBus/Label/Name");
    if (!busName.isResolved()) return 0;
    const unsigned int buses = busName.getChMax(0) - busName.getChMin(0) + 1;
    for (unsigned int i = 0; i < buses; ++i) {
        for (const char* part : kDravLabelParts) {
            const std::string to = std::string("FxBus/Label/") + part;
            const std::string from = std::string("FxRtnChannel/Label/") + part;
            MMSAddress target(field, nullptr, to.c_str());
            MMSAddress source(field, nullptr, from.c_str());
            target.ignoreUserLevelRestriction();
            // Bus 0 reads return 0, bus 1 reads return 2. An index that cannot be set ends the
            // whole label conversion, but still as success.
            if (target.setCh(0, i) < 0 || source.setCh(0, 2 * i) < 0) {
                K_DBGBRK();
                return 0;
            }
            KVariant value;
            // An unreadable part is skipped, so the bus keeps its own value for it.
            if (source.getValue(value) < 0) continue;
            (void)target.setValue(value, 0, 1, 0, 0, 0);
        }
    }
    return 0;
}

}  // namespace MMSFUNC
