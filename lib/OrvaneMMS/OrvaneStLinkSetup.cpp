/*
 * Lets the mute safes, recall safes and monitor sources of a stereo pair follow each other. The
 * slot table names the parameters, and the address set hands it to the shared base class.
 * initialize() then adds the map that tells which slots belong to which channel category.
 */
#include "OrvaneMMS/OrvaneStLinkSetup.h"

#include <new>

namespace ORVANE {

namespace {

// The row index is the slot number, used by the STLINK_SETUP_ADDR values and by the literal
// numbers in initialize(), so inserting or moving a row means changing both. The fourth column is
// the index level that holds the channel: 1 in MuteSafe/InputChannel/On, 2 in
// RecallSafe/KR/InputChannel/SafeOn.
const OrvaneStLinkSlotDesc kSetupSlots[STLINK_SETUP_ADDR_NUM] = {
    {"MuteSafe/InputChannel/On", STLINK_OTHER_MUTESAFE, STLINK_CH_INPUT, 1, true},
    {"MuteSafe/StInChannel/On", STLINK_OTHER_MUTESAFE, STLINK_CH_STIN, 1, true},
    {"MuteSafe/FxRtnChannel/On", STLINK_OTHER_MUTESAFE, STLINK_CH_FXRTN, 1, true},
    {"RecallSafe/KR/InputChannel/SafeOn", STLINK_OTHER_RECALLSAFE, STLINK_CH_INPUT, 2, true},
    {"RecallSafe/KR/InputChannel/Target", STLINK_OTHER_RECALLSAFE, STLINK_CH_INPUT, 2, true},
    {"RecallSafe/KR/StInChannel/SafeOn", STLINK_OTHER_RECALLSAFE, STLINK_CH_STIN, 2, true},
    {"RecallSafe/KR/StInChannel/Target", STLINK_OTHER_RECALLSAFE, STLINK_CH_STIN, 2, true},
    {"RecallSafe/KR/FxRtnChannel/SafeOn", STLINK_OTHER_RECALLSAFE, STLINK_CH_FXRTN, 2, true},
    {"RecallSafe/KR/FxRtnChannel/Target", STLINK_OTHER_RECALLSAFE, STLINK_CH_FXRTN, 2, true},
    {"RecallSafe/KR/FxRtnChannel/WithSend", STLINK_OTHER_RECALLSAFE, STLINK_CH_FXRTN, 2, true},
    {"RecallSafe/KR/Group/SafeOn", STLINK_OTHER_RECALLSAFE, STLINK_CH_GROUP, 2, true},
    {"RecallSafe/KR/Group/Target", STLINK_OTHER_RECALLSAFE, STLINK_CH_GROUP, 2, true},
    {"RecallSafe/KR/Mix/SafeOn", STLINK_OTHER_RECALLSAFE, STLINK_CH_MIX, 2, true},
    {"RecallSafe/KR/Mix/Target", STLINK_OTHER_RECALLSAFE, STLINK_CH_MIX, 2, true},
    {"RecallSafe/KR/Mix/WithSend", STLINK_OTHER_RECALLSAFE, STLINK_CH_MIX, 2, true},
    {"RecallSafe/KR/StMix/SafeOn", STLINK_OTHER_RECALLSAFE, STLINK_CH_STMIX, 2, true},
    {"RecallSafe/KR/StMix/Target", STLINK_OTHER_RECALLSAFE, STLINK_CH_STMIX, 2, true},
    {"RecallSafe/KR/StMix/WithSend", STLINK_OTHER_RECALLSAFE, STLINK_CH_STMIX, 2, true},
    {"RecallSafe/KR/Matrix/SafeOn", STLINK_OTHER_RECALLSAFE, STLINK_CH_MATRIX, 2, true},
    {"RecallSafe/KR/Matrix/Target", STLINK_OTHER_RECALLSAFE, STLINK_CH_MATRIX, 2, true},
    {"RecallSafe/KR/Matrix/WithSend", STLINK_OTHER_RECALLSAFE, STLINK_CH_MATRIX, 2, true},
    {"RecallSafe/KR/Stereo/SafeOn", STLINK_OTHER_RECALLSAFE, STLINK_CH_STEREO, 2, true},
    {"RecallSafe/KR/Stereo/Target", STLINK_OTHER_RECALLSAFE, STLINK_CH_STEREO, 2, true},
    {"Monitor/Source/Mix/On", STLINK_OTHER_MONITOR, STLINK_CH_MIX, 2, true},
    {"Monitor/Source/Matrix/On", STLINK_OTHER_MONITOR, STLINK_CH_MATRIX, 2, true},
    {"Monitor/Source/Stereo/On", STLINK_OTHER_MONITOR, STLINK_CH_STEREO, 2, true},
};

}  // namespace

OrvaneStLinkAddressSetSetup::OrvaneStLinkAddressSetSetup()
    : OrvaneStLinkOtherAddressSet(MMS_CATEGORY_STLINK_SETUP, "Setup", kSetupSlots, STLINK_SETUP_ADDR_NUM) {}

OrvaneStLinkSetup::OrvaneStLinkSetup(MMS::IField* setupField, OrvaneMMSStLinkInfo* info)
    : OrvaneStLinkOtherRoot(setupField, info, "Setup", false) {}

// Returns null when memory runs out, as the allocation does not throw.
OrvaneStLinkOtherAddressSet* OrvaneStLinkSetup::createAddressSet() {
    return new (std::nothrow) OrvaneStLinkAddressSetSetup();
}

// Has to agree with the fourth column of kSetupSlots for the same type.
int32_t OrvaneStLinkSetup::getDepthIndex(int32_t type) {
    switch (type) {
    case STLINK_OTHER_MUTESAFE: return 1;
    case STLINK_OTHER_RECALLSAFE:
    case STLINK_OTHER_MONITOR: return 2;
    default: return -1;
    }
}

kerr_t OrvaneStLinkSetup::initialize() {
    const kerr_t r = OrvaneStLinkOtherRoot::initialize();
    if (KLIB_FAILED(r)) return r;
    // Each of the 26 slots appears once, under the category of its row. Mix, for example, has its
    // three recall safe slots 12 to 14 and its monitor source 23. The map is assigned whole, so a
    // repeated call does not pile up entries.
    m_CategoryMap = {
        {MMS_CATEGORY_INPUT, {0, 3, 4}},      {MMS_CATEGORY_STIN, {1, 5, 6}},
        {MMS_CATEGORY_FXRTN, {2, 7, 8, 9}},   {MMS_CATEGORY_GROUP, {10, 11}},
        {MMS_CATEGORY_MIX, {12, 13, 14, 23}}, {MMS_CATEGORY_STMIX, {15, 16, 17}},
        {MMS_CATEGORY_MATRIX, {18, 19, 20, 24}}, {MMS_CATEGORY_STEREO, {21, 22, 25}},
    };
    return 0;
}

}  // namespace ORVANE
