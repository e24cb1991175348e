// The values the link nodes write and compare (relations, pans, switches,
// the flat graphic-EQ band, the one-knob EQ modes, the bus types).
#ifndef ORVANEMMS_ORVANEMMSLINKCONSTANTS_H
#define ORVANEMMS_ORVANEMMSLINKCONSTANTS_H

#include "OrvaneMMS/OrvaneMMSLinkTypes.h"
#include "klib/KVariant.h"

namespace ORVANE {

class OrvaneMMSLinkConstants {
public:
    // An invalid value for an index above 16.
    static const KVariant& get(LINK_MMSVAL which);
};

}  // namespace ORVANE

#endif
