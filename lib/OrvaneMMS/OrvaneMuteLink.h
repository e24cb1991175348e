// The mute links: a channel's temporary-off flag ("MuteTemporaryOff" in the
// Volatile root) lifts a mute group or DCA mute for that one channel. When a
// new mute reaches the channel the flag is cleared, so that the mute applies
// again; when its last mute goes away the flag is cleared and the channel's
// on switch set, so that it stays on. The Mixing node watches the group and
// DCA assignments and the DCA switches, the Setup node the group masters and
// the mute safes. Both write through the fields, so the writes run the
// plug-ins of their roots.
#ifndef ORVANEMMS_ORVANEMUTELINK_H
#define ORVANEMMS_ORVANEMUTELINK_H

#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "OrvaneMMS/OrvaneMMSPluginNode.h"
#include "OrvaneMMS/OrvaneMMSTableAddressSet.h"

namespace MMSFUNC {
class FieldCollection;
}

namespace ORVANE {

// The sets by which the mute nodes route a write: the channel kinds' group
// and DCA assignments (categories 0 to 2), the DCA switches (9), the group
// masters (22) and the mute safes (21). No address maps.
class OrvaneMuteLinkMixingAddressSetCh : public OrvaneMMSTableAddressSet {
public:
    explicit OrvaneMuteLinkMixingAddressSetCh(MMS_CATEGORY category);
    // Refuses a category above 2.
    kerr_t initialize(MMS::CollectionWrapper* wrapper) override;
    using OrvaneMMSPluginAddressSet::initialize;
};
class OrvaneMuteLinkMixingAddressSetDCA : public OrvaneMMSTableAddressSet {
public:
    OrvaneMuteLinkMixingAddressSetDCA();
};
class OrvaneMuteLinkSetupAddressSetMuteMaster : public OrvaneMMSTableAddressSet {
public:
    OrvaneMuteLinkSetupAddressSetMuteMaster();
};
class OrvaneMuteLinkSetupAddressSetMuteSafe : public OrvaneMMSTableAddressSet {
public:
    OrvaneMuteLinkSetupAddressSetMuteSafe();
};

class OrvaneMuteLinkAbstract : public OrvaneMMSPluginNode {
public:
    enum MUTELINK_ADDR : unsigned int {
        MUTELINK_CH_ON = 0,
        MUTELINK_MUTE_ASSIGN = 1,
        MUTELINK_DCA_ASSIGN = 2,
        MUTELINK_DCA_ON = 3,
        MUTELINK_MUTE_SAFE = 4,
        MUTELINK_MUTE_MASTER = 5,
        MUTELINK_TEMP_OFF = 6,
        MUTELINK_ADDR_NUM = 7,
    };
    static constexpr unsigned int KIND_NUM = 3;  // input, stereo input, effect return
    static constexpr unsigned int MUTE_GROUP_NUM = 6;

    explicit OrvaneMuteLinkAbstract(MMSFUNC::FieldCollection* fields) : m_Fields(fields) {}
    ~OrvaneMuteLinkAbstract() override {}

    // Sets the addresses (one that the tree lacks stays unresolved).
    kerr_t initialize() override;

    static bool isTargetAddressSet(const OrvaneMMSPluginAddressSet* set, const MMS_FAST_ADDR& address);

    kerr_t clearMuteTempOff(unsigned int kind, unsigned int ch);
    kerr_t muteTempOffToChannelOn(unsigned int kind, unsigned int ch, unsigned int written, unsigned int index,
                                  const KVariant& value);
    bool isMuteExistInMuteGroup(unsigned int kind, unsigned int ch, unsigned int written, unsigned int index,
                                const KVariant& value);
    bool isMuteExistInDCAGroup(unsigned int kind, unsigned int ch, unsigned int written, unsigned int index,
                               const KVariant& value);
    bool isMuteExist(unsigned int kind, unsigned int ch, unsigned int written, unsigned int index,
                     const KVariant& value) {
        return isMuteExistInMuteGroup(kind, ch, written, index, value) ||
               isMuteExistInDCAGroup(kind, ch, written, index, value);
    }

protected:
    // Reads the switch of (kind, row) at the indices; false when it fails.
    bool readSwitch(unsigned int kind, MUTELINK_ADDR row, unsigned int i0, unsigned int i1, bool* on);
    kerr_t writeSwitch(unsigned int kind, MUTELINK_ADDR row, unsigned int i0, unsigned int i1, int32_t value);
    // The channel's mute safe, read at its channel level.
    bool readSafe(unsigned int kind, unsigned int ch, bool* safe) {
        return readSwitch(kind, MUTELINK_MUTE_SAFE, 0, ch, safe);
    }
    // The six group masters and the channel's six assignments.
    bool readGroups(unsigned int kind, unsigned int ch, bool masters[MUTE_GROUP_NUM], bool assigned[MUTE_GROUP_NUM]);
    static unsigned int channelCount(unsigned int kind);
    static unsigned int dcaCount();

    MMSFUNC::FieldCollection* m_Fields;
    MMSFUNC::MMSAddress m_Addr[KIND_NUM][MUTELINK_ADDR_NUM];
};

class OrvaneMuteLinkMixing : public OrvaneMuteLinkAbstract {
public:
    explicit OrvaneMuteLinkMixing(MMSFUNC::FieldCollection* fields) : OrvaneMuteLinkAbstract(fields) {}
    ~OrvaneMuteLinkMixing() override;

    // The channel sets are built before the DCA set: where the product has no
    // DCAs the result is 0x80000000 and the channel sets still serve.
    kerr_t initialize() override;
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call) override;

    kerr_t executeDCA(const MMS_FAST_ADDR& address, const KVariant& value);
    kerr_t executeCh(unsigned int kind, const MMS_FAST_ADDR& address, const KVariant& value);
    bool isMuteCandidateForMuteAssign(unsigned int kind, unsigned int ch, unsigned int group);
    bool isMuteCandidateForDCAAssign(unsigned int kind, unsigned int dca);

private:
    OrvaneMMSTableAddressSet* m_ChSets[KIND_NUM] = {nullptr, nullptr, nullptr};
    OrvaneMMSTableAddressSet* m_DCASet = nullptr;
};

class OrvaneMuteLinkSetup : public OrvaneMuteLinkAbstract {
public:
    explicit OrvaneMuteLinkSetup(MMSFUNC::FieldCollection* fields) : OrvaneMuteLinkAbstract(fields) {}
    ~OrvaneMuteLinkSetup() override;

    kerr_t initialize() override;
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call) override;

    kerr_t executeMuteMaster(const MMS_FAST_ADDR& address, const KVariant& value);
    kerr_t executeMuteSafe(const MMS_FAST_ADDR& address, const KVariant& value);
    bool isMuteCandidateForMuteSafe(unsigned int kind, unsigned int ch);

private:
    OrvaneMMSTableAddressSet* m_MasterSet = nullptr;
    OrvaneMMSTableAddressSet* m_SafeSet = nullptr;
};

}  // namespace ORVANE

#endif
