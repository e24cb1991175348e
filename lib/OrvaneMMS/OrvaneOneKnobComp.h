// The one-knob compressor: while a channel's "Comp/Bank/OneKnob/On" is on,
// its knob sets threshold, ratio and gain from tables, attack, release and
// knee are held at fixed values, and editing threshold, ratio or gain by
// hand switches the one-knob compressor off. Repeated on the stereo partner.
#ifndef ORVANEMMS_ORVANEONEKNOBCOMP_H
#define ORVANEMMS_ORVANEONEKNOBCOMP_H

#include "OrvaneMMS/OrvaneMMSPluginNode.h"
#include "OrvaneMMS/OrvaneMMSTableAddressSet.h"
#include "OrvaneMMS/OrvaneOneKnobMode.h"

namespace ORVANE {

// The values run from 0 without gaps, so ONEKNOB_COMP_ADDR_NUM equals the number of slots before
// it; a new slot has to go in ahead of it.
enum ONEKNOB_COMP_ADDR : int {
    ONEKNOB_COMP_ADDR_COLLECTION = 0,
    ONEKNOB_COMP_ADDR_RELATION = 1,
    ONEKNOB_COMP_ADDR_TYPE = 2,
    ONEKNOB_COMP_ADDR_ONEKNOB_ON = 3,
    ONEKNOB_COMP_ADDR_ONEKNOB_DEPTH = 4,
    ONEKNOB_COMP_ADDR_THRESHOLD = 5,
    ONEKNOB_COMP_ADDR_RATIO = 6,
    ONEKNOB_COMP_ADDR_GAIN = 7,
    ONEKNOB_COMP_ADDR_ATTACK = 8,
    ONEKNOB_COMP_ADDR_RELEASE = 9,
    ONEKNOB_COMP_ADDR_KNEE = 10,
    ONEKNOB_COMP_ADDR_NUM = 11,
};

// The using declaration is needed because declaring one initialize here would otherwise hide any
// other overloads of the base.
class OrvaneOneKnobCompAddressSet : public OrvaneMMSTableAddressSet {
public:
    OrvaneOneKnobCompAddressSet(MMS_CATEGORY category, const char* const* paths);
    // Also builds address map 1: threshold, ratio and gain.
    kerr_t initialize(MMS::CollectionWrapper* wrapper) override;
    using OrvaneMMSTableAddressSet::initialize;
    bool isManualAddr(const MMS_FAST_ADDR& address) const;

private:
    // One entry each for threshold, ratio and gain, the parameters whose manual edit ends one-knob
    // operation.
    MMS_FAST_ADDR m_Manual[3];
    unsigned int m_ManualNum;
};

class OrvaneOneKnobCompAddressSetFactory {
public:
    // This platform: 0, 1, 2, 4, 6, 7; the older family: 0, 3, 4, 5, 7, 8.
    static OrvaneMMSPluginAddressSet* create(MMS_CATEGORY category);
};

class OrvaneOneKnobCompMorphing : public OrvaneOneKnobMorphing {
public:
    // Keys have their own numbering and are not slots: the threshold is key 0 but slot 5, so a
    // slot number must be converted before it is passed as parameterKey.
    enum { KEY_THRESHOLD = 0, KEY_RATIO = 1, KEY_GAIN = 2 };
    OrvaneOneKnobCompMorphing();
    kerr_t getValue(KVariant* out, int32_t parameterKey, const ONE_KNOB::Table& table,
                    const KVariant& knob) override;
};

class OrvaneOneKnobCompMode : public OrvaneOneKnobMode {
public:
    kerr_t onModeChange(const Arguments& arguments, unsigned int* changes) override;
    kerr_t onOneKnobOn(const Arguments& arguments, unsigned int* changes) override;
    kerr_t onOneKnobOff(const Arguments& arguments, unsigned int* changes) override;
    kerr_t onExecute(const Arguments& arguments, unsigned int* changes) override;
    kerr_t updateCurrentAll(const KVariant& knob, const Arguments& arguments, unsigned int* changes);
    // Attack, release and knee; invalid for any other slot.
    static KVariant getFixedValue(int slot);

private:
    OrvaneOneKnobCompMorphing m_Morphing;
};

class OrvaneOneKnobComp : public OrvaneMMSPluginNode {
public:
    // The compressor has no mode slot, so no kind stands for a mode change and 1 is left out.
    enum KIND : int32_t { KIND_EXECUTE = 0, KIND_ON = 2, KIND_OFF = 3 };

    OrvaneOneKnobComp();
    ~OrvaneOneKnobComp() override {}

    kerr_t initialize() override;
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call) override;

    const OrvaneMMSPluginAddressSet* getAddressSet(const MMS_FAST_ADDR& address) const;
    // The channel is the outermost index. Nothing is checked here, so the address must carry at
    // least one index.
    static unsigned int getChannelId(const MMS_FAST_ADDR& address) { return address.indices[0]; }
    // Dereferences the set directly; a null result of getAddressSet must be handled before this is
    // called.
    MMS_CATEGORY getCategory(const OrvaneMMSPluginAddressSet* set) const { return set->getCategory(); }
    static bool isValid(MMS_CATEGORY category, unsigned int channel);
    static KIND isStateChange(const OrvaneMMSPluginAddressSet* set, const KVariant& value,
                              const MMS_FAST_ADDR& address);
    kerr_t executeCore(KIND kind, const OrvaneOneKnobMode::Arguments& arguments, unsigned int* changes);
    bool isStereo(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call);
    unsigned int getPairChannelId(const OrvaneMMSPluginAddressSet* set, unsigned int ch,
                                  MMS::MMS_PLUGIN_STRUCT* call);

private:
    OrvaneMMSAddressSetTable m_Sets;
    OrvaneOneKnobCompMode m_Mode;
    // MMS_FAST_ADDR refers to its indices through a pointer, so an address kept here needs index
    // storage that lives as long as it does. m_PairIndices is a member for that reason and has
    // room for five levels.
    MMS_FAST_ADDR m_PairAddr;
    unsigned int m_PairIndices[5];
};

}  // namespace ORVANE

#endif
