// Stereo pairing in the Volatile root: temporary switches and gain-unlink
// flags are mirrored within a pair; on pairing the cue, key-in cue,
// mute-temporary-off and temporary-recall-safe switches are copied. The cue
// switches themselves are mirrored by the cue stack, not here.
#ifndef ORVANEMMS_ORVANESTLINKVOLATILE_H
#define ORVANEMMS_ORVANESTLINKVOLATILE_H

#include "OrvaneMMS/OrvaneStLinkOtherRoot.h"

namespace ORVANE {

enum STLINK_VOLATILE_ADDR : int {
    STLINK_VOLATILE_CUE_INPUT = 0,
    STLINK_VOLATILE_MUTETEMPOFF_INPUT = 11,
    STLINK_VOLATILE_GAINUNLINK_INPUT = 14,
    STLINK_VOLATILE_TEMPRECALLSAFE_INPUT = 17,
    STLINK_VOLATILE_ADDR_NUM = 23,
};

class OrvaneStLinkAddressSetVolatile : public OrvaneStLinkOtherAddressSet {
public:
    OrvaneStLinkAddressSetVolatile();
};

class OrvaneStLinkVolatile : public OrvaneStLinkOtherRoot {
public:
    OrvaneStLinkVolatile(MMS::IField* volatileField, OrvaneMMSStLinkInfo* info);
    kerr_t initialize() override;
    // Every category has a list; one above 7 an empty one.
    const std::vector<int>* getAddressList(MMS_CATEGORY category) const override;

protected:
    OrvaneStLinkOtherAddressSet* createAddressSet() override;
};

}  // namespace ORVANE

#endif
