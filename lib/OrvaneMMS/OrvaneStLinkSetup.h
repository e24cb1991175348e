// Stereo pairing in the Setup root: mute safes, recall safes and monitor
// sources follow a pair.
#ifndef ORVANEMMS_ORVANESTLINKSETUP_H
#define ORVANEMMS_ORVANESTLINKSETUP_H

#include "OrvaneMMS/OrvaneStLinkOtherRoot.h"

namespace ORVANE {

enum STLINK_SETUP_ADDR : int {
    STLINK_SETUP_MUTESAFE_INPUT = 0,
    STLINK_SETUP_MUTESAFE_STIN = 1,
    STLINK_SETUP_MUTESAFE_FXRTN = 2,
    STLINK_SETUP_MONITOR_MIX = 23,
    STLINK_SETUP_MONITOR_MATRIX = 24,
    STLINK_SETUP_MONITOR_STEREO = 25,
    STLINK_SETUP_ADDR_NUM = 26,
};

class OrvaneStLinkAddressSetSetup : public OrvaneStLinkOtherAddressSet {
public:
    OrvaneStLinkAddressSetSetup();
};

class OrvaneStLinkSetup : public OrvaneStLinkOtherRoot {
public:
    OrvaneStLinkSetup(MMS::IField* setupField, OrvaneMMSStLinkInfo* info);
    kerr_t initialize() override;
    // The index level of an address type; -1 for a type of no Setup slot.
    static int32_t getDepthIndex(int32_t type);

protected:
    OrvaneStLinkOtherAddressSet* createAddressSet() override;
};

}  // namespace ORVANE

#endif
