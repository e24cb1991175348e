// What the stereo-pairing nodes of the Setup, Volatile and SceneInfo roots
// share: a table of slots resolved against the root's field, each with the
// channel's stereo-link category and the index level that holds the channel.
// As plug-in nodes they mirror a write of a slot to the partner channel; as
// other-field nodes of the stereo link they copy a channel's slots to its new
// partner through the field (so the root's plug-in runs on the copies).
#ifndef ORVANEMMS_ORVANESTLINKOTHERROOT_H
#define ORVANEMMS_ORVANESTLINKOTHERROOT_H

#include <map>
#include <vector>

#include "MMS/BasedPlugin.h"
#include "OrvaneMMS/OrvaneMMSPluginAddressSet.h"
#include "OrvaneMMS/OrvaneMMSStLinkInfo.h"
#include "OrvaneMMS/OrvaneStLink.h"

namespace MMS {
class IField;
}

namespace ORVANE {

// Address types of the slots.
enum STLINK_OTHER_ADDR_TYPE : int32_t {
    STLINK_OTHER_MUTESAFE = 0,
    STLINK_OTHER_RECALLSAFE = 1,
    STLINK_OTHER_MONITOR = 2,
    STLINK_OTHER_FADING = 3,
    STLINK_OTHER_VOLATILE_CUE = 4,
    STLINK_OTHER_VOLATILE_SWITCH = 5,
    STLINK_OTHER_VOLATILE_GAINUNLINK = 6,
};

struct OrvaneStLinkSlotDesc {
    const char* path;
    STLINK_OTHER_ADDR_TYPE type;
    STLINK_CHANNEL_CATEGORY category;
    unsigned int level;  // of the index vector that holds the channel
    bool mirrored;       // a write of the slot goes to the partner too
};

class OrvaneStLinkOtherAddressSet : public OrvaneMMSPluginAddressSet {
public:
    // The wrapper form is refused: these slots resolve against the field.
    kerr_t initialize(MMS::CollectionWrapper* wrapper) override;
    // Fails only when no slot resolves; every slot is registered.
    kerr_t initialize(MMS::IField* field) override;
    unsigned int slotNum() const { return m_SlotNum; }
    const OrvaneStLinkSlotDesc& desc(int slot) const { return m_Desc[slot]; }

protected:
    OrvaneStLinkOtherAddressSet(MMS_CATEGORY category, const char* root, const OrvaneStLinkSlotDesc* desc,
                                unsigned int count);

private:
    const char* m_Root;
    const OrvaneStLinkSlotDesc* m_Desc;
    unsigned int m_SlotNum;
    std::vector<MMS::PLUGIN_ADDR_INFO> m_Entries;
    std::vector<MMS::PLUGIN_ADDR_INFO*> m_Slots;
};

class OrvaneStLinkOtherRoot : public OrvaneStLinkOtherField {
public:
    ~OrvaneStLinkOtherRoot() override;

    kerr_t initialize() override;
    // The number of successful writes (0 to 2), or 0x80000000.
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call) override;
    // Adds 1 to the counter per copied value.
    kerr_t onMakePair(MMS_CATEGORY category, unsigned int ch, unsigned int pairCh, unsigned int* changes) override;
    // Breaking a pair changes nothing in these roots.
    kerr_t onBreakPair(MMS_CATEGORY category, unsigned int ch, unsigned int* changes) override;

    // STLINK_CH_NONE for a slot out of range.
    STLINK_CHANNEL_CATEGORY getChannelCategory(int slot) const;
    // -1 for a slot out of range.
    int32_t getAddrType(int slot) const;
    // The slots copied when a pair of that category is made; null when the
    // node has no list for it.
    virtual const std::vector<int>* getAddressList(MMS_CATEGORY category) const;
    const OrvaneStLinkOtherAddressSet* getAddressSet() const { return m_Set; }

protected:
    OrvaneStLinkOtherRoot(MMS::IField* field, OrvaneMMSStLinkInfo* info, const char* root, bool writtenFirst);
    virtual OrvaneStLinkOtherAddressSet* createAddressSet() = 0;
    // From MMS_CATEGORY to its slots, built after the set.
    std::map<MMS_CATEGORY, std::vector<int>> m_CategoryMap;

private:
    MMS::IField* m_Field;
    OrvaneMMSStLinkInfo* m_Info;
    const char* m_Root;
    const bool m_WrittenFirst;  // the written address before the partner
    OrvaneStLinkOtherAddressSet* m_Set;
};

}  // namespace ORVANE

#endif
