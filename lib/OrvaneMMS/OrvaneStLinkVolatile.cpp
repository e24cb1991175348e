/*
 * Adapts the shared stereo-link base to the Volatile root by giving it a slot table and, for each
 * category from 0 to 7, a list of slots to copy on pairing. initialize builds those lists once the
 * base has initialised, and getAddressList hands them out. A slot number is a position in
 * kVolatileSlots, so that table, kCopy and the STLINK_VOLATILE_ADDR values of the header have to
 * keep one common order.
 */
#include "OrvaneMMS/OrvaneStLinkVolatile.h"

#include <new>

namespace ORVANE {

namespace {

// The row order is the slot numbering: the MuteTemporaryOff rows start at 11, the GainUnlink rows
// at 14 and the TemporaryRecallSafe rows at 17, as in the header's enum. A row put in the middle
// shifts those behind it and the numbers in kCopy. A row too few still compiles and leaves a
// zeroed entry at the end.
const OrvaneStLinkSlotDesc kVolatileSlots[STLINK_VOLATILE_ADDR_NUM] = {
    {"Cue/InputChannel/On", STLINK_OTHER_VOLATILE_CUE, STLINK_CH_INPUT, 1, false},
    {"Cue/InputChannel/Gate/KeyIn/On", STLINK_OTHER_VOLATILE_CUE, STLINK_CH_INPUT, 1, false},
    {"Cue/StInChannel/On", STLINK_OTHER_VOLATILE_CUE, STLINK_CH_STIN, 1, false},
    {"Cue/StInChannel/Gate/KeyIn/On", STLINK_OTHER_VOLATILE_CUE, STLINK_CH_STIN, 1, false},
    {"Cue/FxRtnChannel/On", STLINK_OTHER_VOLATILE_CUE, STLINK_CH_FXRTN, 1, false},
    {"Cue/FxRtnChannel/Gate/KeyIn/On", STLINK_OTHER_VOLATILE_CUE, STLINK_CH_FXRTN, 1, false},
    {"Cue/Group/On", STLINK_OTHER_VOLATILE_CUE, STLINK_CH_GROUP, 1, false},
    {"Cue/Mix/On", STLINK_OTHER_VOLATILE_CUE, STLINK_CH_MIX, 1, false},
    {"Cue/StMix/On", STLINK_OTHER_VOLATILE_CUE, STLINK_CH_STMIX, 1, false},
    {"Cue/Matrix/On", STLINK_OTHER_VOLATILE_CUE, STLINK_CH_MATRIX, 1, false},
    {"Cue/Stereo/On", STLINK_OTHER_VOLATILE_CUE, STLINK_CH_STEREO, 1, false},
    {"MuteTemporaryOff/InputChannel/On", STLINK_OTHER_VOLATILE_SWITCH, STLINK_CH_INPUT, 1, true},
    {"MuteTemporaryOff/StInChannel/On", STLINK_OTHER_VOLATILE_SWITCH, STLINK_CH_STIN, 1, true},
    {"MuteTemporaryOff/FxRtnChannel/On", STLINK_OTHER_VOLATILE_SWITCH, STLINK_CH_FXRTN, 1, true},
    {"InputChannel/GainUnlink", STLINK_OTHER_VOLATILE_GAINUNLINK, STLINK_CH_INPUT, 0, true},
    {"StInChannel/GainUnlink", STLINK_OTHER_VOLATILE_GAINUNLINK, STLINK_CH_STIN, 0, true},
    {"FxRtnChannel/GainUnlink", STLINK_OTHER_VOLATILE_GAINUNLINK, STLINK_CH_FXRTN, 0, true},
    {"TemporaryRecallSafe/InputChannel/On", STLINK_OTHER_VOLATILE_SWITCH, STLINK_CH_INPUT, 1, true},
    {"TemporaryRecallSafe/StInChannel/On", STLINK_OTHER_VOLATILE_SWITCH, STLINK_CH_STIN, 1, true},
    {"TemporaryRecallSafe/FxRtnChannel/On", STLINK_OTHER_VOLATILE_SWITCH, STLINK_CH_FXRTN, 1, true},
    {"TemporaryRecallSafe/Mix/On", STLINK_OTHER_VOLATILE_SWITCH, STLINK_CH_MIX, 1, true},
    {"TemporaryRecallSafe/Matrix/On", STLINK_OTHER_VOLATILE_SWITCH, STLINK_CH_MATRIX, 1, true},
    {"TemporaryRecallSafe/Stereo/On", STLINK_OTHER_VOLATILE_SWITCH, STLINK_CH_STEREO, 1, true},
};

// The four copy tables by MMS_CATEGORY 0 to 7 (-1: nothing), in this order.
const int kCopy[4][8] = {
    {0, 2, 4, 6, 7, 8, 9, 10},
    {1, 3, 5, -1, 20, -1, 21, 22},
    {11, 12, 13, -1, -1, -1, -1, -1},
    {17, 18, 19, -1, -1, -1, -1, -1},
};

}  // namespace

OrvaneStLinkAddressSetVolatile::OrvaneStLinkAddressSetVolatile()
    : OrvaneStLinkOtherAddressSet(MMS_CATEGORY_STLINK_VOLATILE, "Volatile", kVolatileSlots, STLINK_VOLATILE_ADDR_NUM) {}

// Written address first, then the partner.
OrvaneStLinkVolatile::OrvaneStLinkVolatile(MMS::IField* volatileField, OrvaneMMSStLinkInfo* info)
    : OrvaneStLinkOtherRoot(volatileField, info, "Volatile", true) {}

// Failed allocation gives null here instead of an exception.
OrvaneStLinkOtherAddressSet* OrvaneStLinkVolatile::createAddressSet() {
    return new (std::nothrow) OrvaneStLinkAddressSetVolatile();
}

// A base failure is returned unchanged, before the map is touched.
kerr_t OrvaneStLinkVolatile::initialize() {
    const kerr_t r = OrvaneStLinkOtherRoot::initialize();
    if (KLIB_FAILED(r)) return r;
    // Without the clear, a second initialize would append the same slots again.
    m_CategoryMap.clear();
    // A category above 7 copies nothing.
    for (int k = 0; k < 8; ++k) {
        // The subscript creates the entry. Category 0 gets slots 0, 1, 11 and 17, category 3 gets
        // just 6, and category 4 gets 7 and 20.
        std::vector<int>& list = m_CategoryMap[(MMS_CATEGORY)k];
        for (const auto& table : kCopy)
            if (table[k] >= 0) list.push_back(table[k]);
    }
    return 0;
}

// Turns the base's null for an unknown category into an empty list, so a caller can loop over the
// result without a null test.
const std::vector<int>* OrvaneStLinkVolatile::getAddressList(MMS_CATEGORY category) const {
    // Static because its address is returned and has to outlive the call.
    static const std::vector<int> none;
    const std::vector<int>* list = OrvaneStLinkOtherRoot::getAddressList(category);
    return list != nullptr ? list : &none;
}

}  // namespace ORVANE
