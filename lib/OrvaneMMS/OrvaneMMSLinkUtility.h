// Functions the link nodes share: the stereo test, the partner channel,
// fader-level rounding and ordinary field writes that re-run a root's
// plug-in.
#ifndef ORVANEMMS_ORVANEMMSLINKUTILITY_H
#define ORVANEMMS_ORVANEMMSLINKUTILITY_H

#include "OrvaneMMS/OrvaneMMSLinkTypes.h"
#include "klib/KVariant.h"

namespace MMS {
class CollectionWrapper;
struct MMS_PLUGIN_STRUCT;
}  // namespace MMS
namespace MMSFUNC {
class MMSAddress;
}

namespace ORVANE {

class OrvaneMMSPluginAddressSet;

class OrvaneMMSLinkUtility {
public:
    // The fader-level table: 1024 strictly increasing levels in 0.01 dB.
    static constexpr unsigned int FADER_LEVEL_NUM = 1024;
    static const int32_t* faderLevelTable();

    // Stereo inputs, effect returns, groups, stereo mixes and the stereo bus
    // always are; others read the relation in slot.
    static bool isStereo(const OrvaneMMSPluginAddressSet* set, int slot, unsigned int ch,
                         MMS::CollectionWrapper* wrapper, MMS::MMS_PLUGIN_STRUCT* call);
    static unsigned int getPairChannelId(const OrvaneMMSPluginAddressSet* set, int slot, unsigned int ch,
                                         MMS::CollectionWrapper* wrapper, MMS::MMS_PLUGIN_STRUCT* call);
    static int32_t roundFaderLevel(int32_t level, int32_t offset);
    // The offset moved toward 0 by what level lies beyond min..max; invalid
    // inside the range.
    static KVariant adjestOffsetAtSatulation(int32_t offset, int32_t level, int32_t min, int32_t max);
    // Ordinary field writes and reads at index at level (every other index
    // 0); the write runs the root's plug-in again, nested.
    static kerr_t setValue(const KVariant& value, const MMSFUNC::MMSAddress& address, unsigned int level,
                           unsigned int index, unsigned char tag);
    static KVariant getValue(const MMSFUNC::MMSAddress& address, unsigned int level, unsigned int index);
};

}  // namespace ORVANE

#endif
