// The cue-mode node of the Setup root: tells its observers (the cue stack)
// when "Cue/Mode" changes.
#ifndef ORVANEMMS_ORVANECUEMODE_H
#define ORVANEMMS_ORVANECUEMODE_H

#include "MMS/BasedPlugin.h"
#include "OrvaneMMS/OrvaneMMSPluginAddressSet.h"
#include "OrvaneMMS/OrvaneMMSPluginNode.h"
#include "OrvaneMMS/OrvaneMMSPluginNodeSubject.h"

namespace ORVANE {

class OrvaneCueModeAddressSet : public OrvaneMMSPluginAddressSet {
public:
    enum : int { SLOT_CUE = 0, SLOT_MODE = 1, SLOT_NUM = 2 };
    OrvaneCueModeAddressSet();
    // 0x80000000 for a null wrapper or when neither path converts.
    kerr_t initialize(MMS::CollectionWrapper* wrapper) override;
    using OrvaneMMSPluginAddressSet::initialize;

private:
    MMS::PLUGIN_ADDR_INFO m_Entries[SLOT_NUM];
    MMS::PLUGIN_ADDR_INFO* m_Slots[SLOT_NUM];
};

class OrvaneCueMode : public OrvaneMMSPluginNode, public OrvaneMMSPluginNodeSubject {
public:
    OrvaneCueMode() : m_Set(nullptr) {}
    ~OrvaneCueMode() override;

    kerr_t initialize() override;
    // The sum of the observers' results for a new "Cue/Mode", else 0.
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call) override;

private:
    OrvaneCueModeAddressSet* m_Set;
};

}  // namespace ORVANE

#endif
