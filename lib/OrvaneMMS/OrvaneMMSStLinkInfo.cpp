/*
 * Stores the stereo role of input, mix and matrix channels and tells which channel is the partner
 * of which. Each query takes the mutex and then either looks up the stored role through slot or,
 * for the other categories, answers from the category and the parity of the index.
 */
#include "OrvaneMMS/OrvaneMMSStLinkInfo.h"

namespace ORVANE {

namespace {
unsigned int fixedPartner(unsigned int index) { return (index & 1u) == 0 ? index + 1 : index - 1; }
}  // namespace

OrvaneMMSStLinkInfo::OrvaneMMSStLinkInfo() {
    for (STLINK_TYPE& t : m_Input) t = STLINK_NONE;
    for (STLINK_TYPE& t : m_Mix) t = STLINK_NONE;
    for (STLINK_TYPE& t : m_Matrix) t = STLINK_NONE;
}

// Takes no lock itself and returns a pointer into the shared arrays, so call it and use its result
// only while m_Mutex is held.
STLINK_TYPE* OrvaneMMSStLinkInfo::slot(STLINK_CHANNEL_CATEGORY category, unsigned int index) {
    switch (category) {
    case STLINK_CH_INPUT: return index < INPUT_NUM ? &m_Input[index] : nullptr;
    case STLINK_CH_MIX: return index < MIX_NUM ? &m_Mix[index] : nullptr;
    case STLINK_CH_MATRIX: return index < MATRIX_NUM ? &m_Matrix[index] : nullptr;
    default: return nullptr;
    }
}

kerr_t OrvaneMMSStLinkInfo::setType(STLINK_CHANNEL_CATEGORY category, unsigned int index, STLINK_TYPE type) {
    MMSLinkLocker lock(m_Mutex);
    STLINK_TYPE* s = slot(category, index);
    if (s == nullptr) return MMSLINK_E_GENERAL;
    *s = type;
    return 0;
}

STLINK_TYPE OrvaneMMSStLinkInfo::getType(STLINK_CHANNEL_CATEGORY category, unsigned int index) {
    MMSLinkLocker lock(m_Mutex);
    if (stored(category)) {
        STLINK_TYPE* s = slot(category, index);
        return s != nullptr ? *s : STLINK_NONE;
    }
    if (neverPaired(category)) return STLINK_NONE;
    // Roles given by rule have no range check: any even index is first, any odd one second.
    return (index & 1u) == 0 ? STLINK_FIRST : STLINK_SECOND;
}

bool OrvaneMMSStLinkInfo::isLink(STLINK_CHANNEL_CATEGORY category, unsigned int index) {
    MMSLinkLocker lock(m_Mutex);
    if (stored(category)) {
        STLINK_TYPE* s = slot(category, index);
        return s != nullptr && *s != STLINK_NONE;
    }
    return !neverPaired(category);
}

unsigned int OrvaneMMSStLinkInfo::getPairId(STLINK_CHANNEL_CATEGORY category, unsigned int index) {
    MMSLinkLocker lock(m_Mutex);
    if (category == STLINK_CH_INPUT) {
        STLINK_TYPE* s = slot(category, index);
        if (s == nullptr) return index;
        // An input's partner follows its stored role, not its parity: input 3 stored as
        // STLINK_FIRST gives 4, whereas a paired mix 3 gives 2.
        if (*s == STLINK_FIRST) return index + 1;
        if (*s == STLINK_SECOND) return index - 1;
        return index;
    }
    if (category == STLINK_CH_MIX || category == STLINK_CH_MATRIX) {
        STLINK_TYPE* s = slot(category, index);
        // An unpaired or out-of-range index comes back unchanged, so a result equal to index means
        // that there is no partner.
        return s != nullptr && *s != STLINK_NONE ? fixedPartner(index) : index;
    }
    if (neverPaired(category)) return index;
    return fixedPartner(index);
}

}  // namespace ORVANE
