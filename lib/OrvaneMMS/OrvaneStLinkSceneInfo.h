// Stereo pairing in the SceneInfo root: the scene-fade switches follow a pair.
#ifndef ORVANEMMS_ORVANESTLINKSCENEINFO_H
#define ORVANEMMS_ORVANESTLINKSCENEINFO_H

#include "OrvaneMMS/OrvaneStLinkOtherRoot.h"

namespace ORVANE {

enum STLINK_SCENEINFO_ADDR : int {
    STLINK_SCENEINFO_FADING_INPUT = 0,
    STLINK_SCENEINFO_FADING_MATRIX = 6,
    STLINK_SCENEINFO_FADING_STEREO = 7,
    STLINK_SCENEINFO_ADDR_NUM = 8,
};

class OrvaneStLinkAddressSetSceneInfo : public OrvaneStLinkOtherAddressSet {
public:
    OrvaneStLinkAddressSetSceneInfo();
};

class OrvaneStLinkSceneInfo : public OrvaneStLinkOtherRoot {
public:
    OrvaneStLinkSceneInfo(MMS::IField* sceneInfoField, OrvaneMMSStLinkInfo* info);
    kerr_t initialize() override;
    // 1 for the fading switches, -1 for any other type.
    static int32_t getDepthIndex(int32_t type) { return type == STLINK_OTHER_FADING ? 1 : -1; }

protected:
    OrvaneStLinkOtherAddressSet* createAddressSet() override;
};

}  // namespace ORVANE

#endif
