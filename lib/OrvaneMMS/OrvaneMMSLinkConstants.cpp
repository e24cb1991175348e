/*
 * Keeps the fixed link values in one table, built on the first request and handed out by
 * reference. The position in the table is the LINK_MMSVAL number, so the enum and the constructor
 * have to change together.
 */
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"

namespace ORVANE {

namespace {

struct ConstantTable {
    KVariant values[LINK_MMSVAL_NUM];
    KVariant invalid;
    ConstantTable() {
        values[0] = KVariant(128u);
        values[1] = KVariant(1u);
        values[2] = KVariant(0u);
        values[3] = KVariant((int32_t)0);
        values[4] = KVariant((int32_t)-63);
        values[5] = KVariant((int32_t)63);
        values[6] = KVariant((int32_t)0);
        values[7] = KVariant(1u);
        values[8] = KVariant(0u);
        values[9] = KVariant((int32_t)0);
        values[10] = KVariant("Intensity", 16);
        values[11] = KVariant("Vocal", 16);
        values[12] = KVariant("Loudness", 16);
        values[13] = KVariant(2u);
        values[14] = KVariant(2u);
        values[15] = KVariant("VARI", 16);
        values[16] = KVariant("FIXED", 16);
    }
};

}  // namespace

const KVariant& OrvaneMMSLinkConstants::get(LINK_MMSVAL which) {
    // Built once, kept until exit, only read afterwards.
    static const ConstantTable* table = new ConstantTable();
    // The unsigned comparison sends 17 and above to the default-built invalid value, so no index
    // reads past the array.
    return (uint32_t)which < LINK_MMSVAL_NUM ? table->values[which] : table->invalid;
}

}  // namespace ORVANE
