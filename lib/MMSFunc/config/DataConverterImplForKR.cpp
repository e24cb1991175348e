/*
 * Rewrites the recall-safe target masks of older setup data in place. The convert overloads test
 * the data version, then go through prevToV400, which runs convertRecallSafeRow on each path in
 * the row table. The container route merely looks up the setup field and joins the field route.
 * The object keeps no state, so the outcome depends on the arguments and on the masks found in the
 * field.
 */
#include "MMSFunc/config/DataConverterImplForKR.h"

#include <vector>

#include "MMSFunc/DataContainer.h"
#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/MMSFuncStatus.h"

namespace MMSFUNC {

namespace {

const unsigned int kSetupField = 3;

// The target rows of the older data versions (root "Setup").
const char* const kPrevV400Rows[] = {
    "RecallSafe/KR/InputChannel/Target", "RecallSafe/KR/StInChannel/Target", "RecallSafe/KR/FxRtnChannel/Target",
    "RecallSafe/KR/Group/Target",        "RecallSafe/KR/Mix/Target",         "RecallSafe/KR/StMix/Target",
    "RecallSafe/KR/Matrix/Target",       "RecallSafe/KR/Stereo/Target",      "RecallSafe/KR/Mono/Target",
    "RecallSafe/KR/DCA/Target",
};

}  // namespace

// Reads the whole row, applies the mask rule in memory and writes back once. A mask of 0x47 has
// bit 6 set and becomes 0x307; 0x07 stays as it is. Since a converted mask no longer carries bit
// 6, a second run over the same data changes nothing.
kerr_t DataConverterImplForKR::convertRecallSafeRow(MMS::IField* field, const char* path) {
    MMSAddress row(field, nullptr, path);
    // A row this field's layout does not have holds nothing to convert.
    if (!row.isResolved()) return 0;
    row.ignoreUserLevelRestriction();
    // Every index of the channel level (the third).
    if (row.levelNum() >= 4) row.setAnyCh(2);
    std::vector<KVariant> values;
    if (row.getValues(MMSAddress::OPE_VALUE, values) < 0 || values.empty()) return MMSFUNC_E_GENERAL;
    bool changed = false;
    for (KVariant& v : values) {
        const unsigned int old = v.toUInt32();
        const unsigned int now = convertRecallSafeTarget(old);
        if (now != old) {
            v = KVariant(now);
            changed = true;
        }
    }
    if (!changed) return 0;
    return row.setValues(values, 0, 1, 0, 0, 0) < 0 ? MMSFUNC_E_GENERAL : 1;
}

// Version 0 counts as older and is converted too. A negative result of prevToV400 becomes 0 here,
// so a caller that needs the error code has to call prevToV400 itself.
kerr_t DataConverterImplForKR::convert(unsigned int flags, IDataContainer* container, unsigned int version,
                                       const char*, IDataContainer* source) const {
    if (version != 0 && !isOlderVersion(version)) return 0;
    return prevToV400(flags, container, source) > 0 ? 1 : 0;
}

kerr_t DataConverterImplForKR::convert(unsigned int flags, unsigned int fieldIndex, MMS::IField* field,
                                       unsigned int version, const char*, IDataContainer* source) const {
    if (version != 0 && !isOlderVersion(version)) return 0;
    return prevToV400(flags, fieldIndex, field, source) > 0 ? 1 : 0;
}

kerr_t DataConverterImplForKR::convert(unsigned int flags, IDataContainer* container, unsigned int fieldIndex,
                                       MMS::IField* field, unsigned int version, const char* name,
                                       IDataContainer* source) const {
    if (container != nullptr) return convert(flags, container, version, name, source);
    return convert(flags, fieldIndex, field, version, name, source);
}

kerr_t DataConverterImplForKR::prevToV400(unsigned int flags, IDataContainer* container,
                                          IDataContainer* source) const {
    if (container == nullptr) return (kerr_t)0x80000001;
    MMS::IField* setup = container->field(kSetupField);
    if (setup == nullptr) return MMSFUNC_E_GENERAL;
    const kerr_t rc = prevToV400(flags, kSetupField, setup, source);
    if (rc < 0) return rc;
    return rc > 0 ? 1 : 0;
}

// Without the flag, or for another field index, this returns 0 before it looks at the field
// pointer, so null is an error only when a conversion was really asked for.
kerr_t DataConverterImplForKR::prevToV400(unsigned int flags, unsigned int fieldIndex, MMS::IField* field,
                                          IDataContainer*) const {
    if ((flags & DATACONVERT_RECALLSAFE_PREV_V400) == 0 || fieldIndex != kSetupField) return 0;
    if (field == nullptr) return MMSFUNC_E_GENERAL;
    // A failing row does not stop the loop. Failure outranks a write in the result, so an error
    // can come back although some rows have been changed.
    bool failed = false;
    bool written = false;
    for (const char* row : kPrevV400Rows) {
        const kerr_t rc = convertRecallSafeRow(field, row);
        if (rc < 0) failed = true;
        else if (rc > 0) written = true;
    }
    if (failed) return MMSFUNC_E_GENERAL;
    return written ? 1 : 0;
}

kerr_t DataConverterImplForKR::commonAllConverter(unsigned int flags, IDataContainer* container,
                                                  IDataContainer* source, const unsigned int* fieldIndices,
                                                  unsigned int count, FieldConversion conversion) const {
    if (container == nullptr) return (kerr_t)0x80000001;
    if (fieldIndices == nullptr || count == 0 || conversion == nullptr) return 0;
    kerr_t last = 0;
    bool any = false;
    for (unsigned int i = 0; i < count; ++i) {
        // The field pointer is handed on unchecked, so a conversion passed in must cope with null
        // itself, as the field overload of prevToV400 does.
        last = (this->*conversion)(flags, fieldIndices[i], container->field(fieldIndices[i]), source);
        if (last > 0) any = true;
    }
    if (last < 0) return last;
    return any ? 1 : 0;
}

}  // namespace MMSFUNC
