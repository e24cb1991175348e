// The stereo-link node of the Mixing root: writing a channel's
// "Signal/Relation" makes or breaks its pair, the partner's relation and the
// shared stereo-link info follow, and the nodes of other roots are told.
#ifndef ORVANEMMS_ORVANESTLINK_H
#define ORVANEMMS_ORVANESTLINK_H

#include <map>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "OrvaneMMS/OrvaneMMSPluginAddressSet.h"
#include "OrvaneMMS/OrvaneMMSPluginNode.h"
#include "OrvaneMMS/OrvaneMMSStLinkInfo.h"

namespace MMSFUNC {
class FieldCollection;
}

namespace ORVANE {

// A node of another root that follows pairing (told for inputs, mixes and
// matrices only); it writes through its own root.
class OrvaneStLinkOtherField : public OrvaneMMSPluginNode {
public:
    virtual kerr_t onMakePair(MMS_CATEGORY category, unsigned int ch, unsigned int pairCh, unsigned int* changes) = 0;
    virtual kerr_t onBreakPair(MMS_CATEGORY category, unsigned int ch, unsigned int* changes) = 0;
};

class OrvaneStLink : public OrvaneMMSPluginNode {
public:
    enum STLINK_STATE : int32_t { STATE_NONE = 0, STATE_MAKE = 1, STATE_BREAK = 2 };

    OrvaneStLink(MMSFUNC::FieldCollection* fields, OrvaneMMSStLinkInfo* info);
    ~OrvaneStLink() override;

    kerr_t initialize() override;
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call) override;

    kerr_t makePair(OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call,
                    unsigned int* changes);
    kerr_t breakPair(OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call,
                     unsigned int* changes);
    kerr_t updateStLinkInfo();
    // Writes a mirrored parameter at the partner, then again where written.
    kerr_t syncPairChannel(OrvaneMMSPluginAddressSet* set, const KVariant& value, const MMS_FAST_ADDR& address,
                           MMS::MMS_PLUGIN_STRUCT* call, unsigned int* changes);
    kerr_t addStLinkOtherField(OrvaneStLinkOtherField* node);

    OrvaneMMSPluginAddressSet* getLinkAddressSet(const MMS_FAST_ADDR& address) const;
    static unsigned int getChannelId(const MMS_FAST_ADDR& address);
    kerr_t isStateChange(const OrvaneMMSPluginAddressSet* set, const KVariant& value, const MMS_FAST_ADDR& address,
                         STLINK_STATE* out) const;
    bool isPair(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call) const;
    unsigned int getPairChannelId(const OrvaneMMSPluginAddressSet* set, unsigned int ch,
                                  MMS::MMS_PLUGIN_STRUCT* call) const;
    unsigned int getMaxChannel(const OrvaneMMSPluginAddressSet* set, MMS::MMS_PLUGIN_STRUCT* call) const;
    static STLINK_CHANNEL_CATEGORY categoryMMS2STLINK(MMS_CATEGORY category);

private:
    // Counts a successful wrapper write.
    void write(const KVariant& value, const MMS::PLUGIN_ADDR_INFO* at, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call,
               unsigned int* changes);

    std::map<unsigned int, OrvaneMMSPluginAddressSet*> m_SetByCollection;  // owning
    std::map<MMS_CATEGORY, OrvaneMMSPluginAddressSet*> m_SetByCategory;
    MMSFUNC::FieldCollection* m_Fields;
    OrvaneMMSStLinkInfo* m_Info;
    MMSFUNC::MMSAddress m_InputGainUnlink;
    MMSFUNC::MMSAddress m_StInGainUnlink;
    MMSFUNC::MMSAddress m_FxRtnGainUnlink;
    std::vector<OrvaneStLinkOtherField*> m_OtherFields;
};

}  // namespace ORVANE

#endif
