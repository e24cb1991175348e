/*
 * Gives the link nodes shared helpers: finding out whether a channel is paired and with which
 * partner, keeping fader levels on a fixed scale, and reading or writing one parameter by address.
 * The pairing helpers read the relation through the collection wrapper and the running plug-in
 * call, while getValue and setValue go straight to the field of the address.
 */
#include "OrvaneMMS/OrvaneMMSLinkUtility.h"

#include "MMS/CollectionWrapper.h"
#include "MMS/IField.h"
#include "MMSFunc/MMSAddress.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "OrvaneMMS/OrvaneMMSPluginAddressSet.h"
#include "OrvaneMMS/OrvaneMMSShared_p.h"
#include "ParameterProc/Utilities.h"

namespace ORVANE {

namespace {

constexpr int32_t kLowestLevel = -13800;

// Index 0 is minus infinity and index 1 the lowest finite level. From there 14 steps of 300 lead
// from -13800 to -9600 at index 15, and the next runs reach -7800 at 33, -4000 at 223, -2000 at
// 423 and 1000 at 1023.
struct FaderTable {
    int32_t levels[OrvaneMMSLinkUtility::FADER_LEVEL_NUM];
    FaderTable() {
        // Runs of equal steps: (last index of the run, step).
        static const struct {
            unsigned int last;
            int32_t step;
        } runs[] = {{15, 300}, {33, 100}, {223, 20}, {423, 10}, {1023, 5}};
        levels[0] = kMinusInfinity;
        levels[1] = kLowestLevel;
        unsigned int i = 1;
        for (const auto& run : runs)
            for (; i < run.last; ++i) levels[i + 1] = levels[i] + run.step;
    }
};

}  // namespace

const int32_t* OrvaneMMSLinkUtility::faderLevelTable() {
    static const FaderTable* table = new FaderTable();
    return table->levels;
}

bool OrvaneMMSLinkUtility::isStereo(const OrvaneMMSPluginAddressSet* set, int slot, unsigned int ch,
                                    MMS::CollectionWrapper* wrapper, MMS::MMS_PLUGIN_STRUCT* call) {
    if (set == nullptr) return false;
    // These categories count as stereo without reading a relation, so wrapper and call may be null
    // for them.
    switch (set->getCategory()) {
    case MMS_CATEGORY_STIN:
    case MMS_CATEGORY_FXRTN:
    case MMS_CATEGORY_GROUP:
    case MMS_CATEGORY_STMIX:
    case MMS_CATEGORY_STEREO: return true;
    default: break;
    }
    const MMS::PLUGIN_ADDR_INFO* relation = set->getAddr(slot);
    if (wrapper == nullptr || call == nullptr || relation == nullptr) return false;
    const unsigned int at[5] = {ch, 0, 0, 0, 0};
    KVariant value;
    if (KLIB_FAILED(wrapper->getPrm(&value, 0, relation->nodeIndices, at, relation->levels, call))) return false;
    return value == OrvaneMMSLinkConstants::get(LINK_RELATION_FIRST) ||
           value == OrvaneMMSLinkConstants::get(LINK_RELATION_SECOND);
}

unsigned int OrvaneMMSLinkUtility::getPairChannelId(const OrvaneMMSPluginAddressSet* set, int slot, unsigned int ch,
                                                    MMS::CollectionWrapper* wrapper, MMS::MMS_PLUGIN_STRUCT* call) {
    // Getting ch itself back means there is no partner, or that the relation could not be read.
    if (set == nullptr || wrapper == nullptr || call == nullptr) return ch;
    const MMS::PLUGIN_ADDR_INFO* relation = set->getAddr(slot);
    // Without a relation address channels pair by number: 4 gives 5, and 5 gives 4.
    if (relation == nullptr) return (ch & 1u) == 0 ? ch + 1 : ch - 1;
    const unsigned int at[5] = {ch, 0, 0, 0, 0};
    KVariant value;
    if (KLIB_FAILED(wrapper->getPrm(&value, 0, relation->nodeIndices, at, relation->levels, call))) return ch;
    if (value == OrvaneMMSLinkConstants::get(LINK_RELATION_SECOND)) return ch - 1;
    if (value == OrvaneMMSLinkConstants::get(LINK_RELATION_FIRST)) return ch + 1;
    return ch;
}

int32_t OrvaneMMSLinkUtility::roundFaderLevel(int32_t level, int32_t offset) {
    if (level == kMinusInfinity) level = kMinusInfinityAsLevel;
    // Added in 64 bits so that the sum cannot overflow. Sums beyond the table are settled first:
    // -13000 with -1000 gives minus infinity, and 900 with 300 gives the top level 1000. The rest
    // fits int32_t for the rounding.
    const int64_t sum = (int64_t)level + offset;
    if (sum < kLowestLevel) return kMinusInfinity;
    const int32_t* table = faderLevelTable();
    if (sum >= table[FADER_LEVEL_NUM - 1]) return table[FADER_LEVEL_NUM - 1];
    return ParameterProc::Utilities::roundSInt(table, FADER_LEVEL_NUM, (int32_t)sum);
}

KVariant OrvaneMMSLinkUtility::adjestOffsetAtSatulation(int32_t offset, int32_t level, int32_t min, int32_t max) {
    int64_t excess = 0;
    if (level > max)
        excess = (int64_t)level - max;
    else if (level < min)
        excess = (int64_t)min - level;
    else
        return KVariant();
    // Takes the overshoot back out of the offset: offset 500 with level 1200 and max 1000 gives
    // 300, and offset -500 with level -200 and min 0 gives -300. A level within the range has
    // already returned a default KVariant.
    const int64_t moved = offset > 0 ? (int64_t)offset - excess : (int64_t)offset + excess;
    return KVariant((int32_t)moved);
}

kerr_t OrvaneMMSLinkUtility::setValue(const KVariant& value, const MMSFUNC::MMSAddress& address, unsigned int level,
                                      unsigned int index, unsigned char tag) {
    MMS::IField* field = address.field();
    if (field == nullptr) return MMSLINK_E_GENERAL;
    unsigned int at[5] = {0, 0, 0, 0, 0};
    // A level above 4 selects nothing, so the write then goes to index 0 throughout.
    if (level <= 4) at[level] = index;
    return field->setPrmFast(value, address.root(), address.fastAddress(), at, address.levelNum(), tag, 1, 0, 0, 0,
                             nullptr);
}

KVariant OrvaneMMSLinkUtility::getValue(const MMSFUNC::MMSAddress& address, unsigned int level, unsigned int index) {
    MMS::IField* field = address.field();
    if (field == nullptr) return KVariant();
    unsigned int at[5] = {0, 0, 0, 0, 0};
    if (level <= 4) at[level] = index;
    KVariant value;
    // A failed read gives the same default KVariant as an address without a field.
    if (KLIB_FAILED(field->getPrmFast(&value, nullptr, address.root(), address.fastAddress(), at,
                                      address.levelNum(), 0, 0)))
        return KVariant();
    return value;
}

}  // namespace ORVANE
