/*
 * Lets the scene-fade switches of a stereo pair follow each other, by giving the shared root node
 * a table of slots and a map from channel category to slot.
 */
#include "OrvaneMMS/OrvaneStLinkSceneInfo.h"

#include <new>

namespace ORVANE {

namespace {

// The row order matters: a row's index is its slot number, which the STLINK_SCENEINFO_ADDR values
// and the map built in initialize() depend on.
const OrvaneStLinkSlotDesc kSceneInfoSlots[STLINK_SCENEINFO_ADDR_NUM] = {
    {"Fading/InputChannel/On", STLINK_OTHER_FADING, STLINK_CH_INPUT, 1, true},
    {"Fading/StInChannel/On", STLINK_OTHER_FADING, STLINK_CH_STIN, 1, true},
    {"Fading/FxRtnChannel/On", STLINK_OTHER_FADING, STLINK_CH_FXRTN, 1, true},
    {"Fading/Group/On", STLINK_OTHER_FADING, STLINK_CH_GROUP, 1, true},
    {"Fading/Mix/On", STLINK_OTHER_FADING, STLINK_CH_MIX, 1, true},
    {"Fading/StMix/On", STLINK_OTHER_FADING, STLINK_CH_STMIX, 1, true},
    {"Fading/Matrix/On", STLINK_OTHER_FADING, STLINK_CH_MATRIX, 1, true},
    {"Fading/Stereo/On", STLINK_OTHER_FADING, STLINK_CH_STEREO, 1, true},
};

}  // namespace

OrvaneStLinkAddressSetSceneInfo::OrvaneStLinkAddressSetSceneInfo()
    : OrvaneStLinkOtherAddressSet(MMS_CATEGORY_STLINK_SCENEINFO, "SceneInfo", kSceneInfoSlots, STLINK_SCENEINFO_ADDR_NUM) {}

OrvaneStLinkSceneInfo::OrvaneStLinkSceneInfo(MMS::IField* sceneInfoField, OrvaneMMSStLinkInfo* info)
    : OrvaneStLinkOtherRoot(sceneInfoField, info, "SceneInfo", false) {}

OrvaneStLinkOtherAddressSet* OrvaneStLinkSceneInfo::createAddressSet() {
    return new (std::nothrow) OrvaneStLinkAddressSetSceneInfo();
}

kerr_t OrvaneStLinkSceneInfo::initialize() {
    const kerr_t r = OrvaneStLinkOtherRoot::initialize();
    if (KLIB_FAILED(r)) return r;
    // Filled once the base has initialised. Clearing first means a repeated call ends with the
    // same eight entries.
    m_CategoryMap.clear();
    // MMS_CATEGORY k copies slot k alone.
    for (int k = 0; k < STLINK_SCENEINFO_ADDR_NUM; ++k) m_CategoryMap[(MMS_CATEGORY)k] = {k};
    return 0;
}

}  // namespace ORVANE
