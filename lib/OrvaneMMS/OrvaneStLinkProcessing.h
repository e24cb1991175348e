// The older family's stereo link of the Processing root: the analog gains of
// the input ports (built-in and slot) that feed a stereo pair of inputs move
// together, and each pair's gain difference is kept in its gain-offset
// parameters of the Mixing root. Told by the stereo link when a pair is made.
#ifndef ORVANEMMS_ORVANESTLINKPROCESSING_H
#define ORVANEMMS_ORVANESTLINKPROCESSING_H

#include <map>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "OrvaneMMS/OrvaneMMSPluginAddressSet.h"
#include "OrvaneMMS/OrvaneMMSStLinkInfo.h"
#include "OrvaneMMS/OrvaneStLink.h"

namespace MMS {
class IField;
}

namespace ORVANE {

class OrvaneStLinkAddressSetProcessing : public OrvaneMMSPluginAddressSet {
public:
    enum { SLOT_BUILTIN_GAIN = 0, SLOT_SLOT_GAIN = 1, SLOT_NUM = 2 };
    OrvaneStLinkAddressSetProcessing();
    // Refused: these slots resolve against the Processing field.
    kerr_t initialize(MMS::CollectionWrapper* wrapper) override;
    kerr_t initialize(MMS::IField* field) override;

private:
    MMS::PLUGIN_ADDR_INFO m_Entries[SLOT_NUM];
    MMS::PLUGIN_ADDR_INFO* m_Slots[SLOT_NUM];
};

class OrvaneStLinkProcessing : public OrvaneStLinkOtherField {
public:
    OrvaneStLinkProcessing(MMSFUNC::FieldCollection* fields, MMS::IField* processing, OrvaneMMSStLinkInfo* info);
    ~OrvaneStLinkProcessing() override;

    kerr_t initialize() override;
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call) override;
    kerr_t onMakePair(MMS_CATEGORY category, unsigned int ch, unsigned int pairCh, unsigned int* changes) override;
    kerr_t onBreakPair(MMS_CATEGORY category, unsigned int ch, unsigned int* changes) override;

    // Product figures.
    static unsigned int getMaxInputChannelNum();
    static unsigned int builtIn_getMaxPortNum();
    static unsigned int slot_getMaxPortNum() { return 64; }
    static unsigned int builtIn_getPortId(unsigned int ch);
    static std::vector<unsigned int> builtIn_getInputChannels(unsigned int port);
    static unsigned int slot_getPortId(STLINK_CHANNEL_CATEGORY category, unsigned int ch);
    // 0x80000000 for a port that feeds no channel.
    static kerr_t slot_getChannelInfo(unsigned int port, STLINK_CHANNEL_CATEGORY* category, unsigned int* ch);

    unsigned int getPatchSelect(unsigned int ch);
    // Sorted, without repeats.
    std::vector<unsigned int> builtIn_getChainedInputChannels(unsigned int x);
    kerr_t getInputPortIdGroup(unsigned int port, std::vector<unsigned int>* group);
    kerr_t updateBuiltInAnalogGain(const KVariant& value, unsigned int port, MMS::MMS_PLUGIN_STRUCT* call,
                                   unsigned int* changes);
    kerr_t updateSlotAnalogGain(const KVariant& value, unsigned int port, MMS::MMS_PLUGIN_STRUCT* call,
                                unsigned int* changes);
    kerr_t updateGainOffset(unsigned int ch, unsigned int pair, unsigned int portA, unsigned int portB, int slot,
                            MMS::MMS_PLUGIN_STRUCT* call, const MMSFUNC::MMSAddress& offsetAddress,
                            STLINK_CHANNEL_CATEGORY category, unsigned int* changes);
    bool isActive() const { return m_Active; }

private:
    bool readGain(int slot, unsigned int port, MMS::MMS_PLUGIN_STRUCT* call, KVariant* out);
    bool writeGain(int slot, unsigned int port, MMS::MMS_PLUGIN_STRUCT* call, const KVariant& value,
                   kerr_t* status = nullptr);
    bool isPaired(unsigned int ch) { return m_Info->isLink(STLINK_CH_INPUT, ch); }

    MMSFUNC::FieldCollection* m_Fields;
    MMS::IField* m_Processing;
    OrvaneMMSStLinkInfo* m_Info;
    OrvaneStLinkAddressSetProcessing* m_Set;
    MMSFUNC::MMSAddress m_InputGainUnlink;
    MMSFUNC::MMSAddress m_InputBuiltInOffset;
    MMSFUNC::MMSAddress m_InputSlotOffset;
    MMSFUNC::MMSAddress m_StInGainUnlink;
    MMSFUNC::MMSAddress m_StInSlotOffset;
    MMSFUNC::MMSAddress m_FxRtnGainUnlink;
    MMSFUNC::MMSAddress m_PatchSelect;
    MMSFUNC::MMSAddress m_HAControl;
    bool m_Active;
};

}  // namespace ORVANE

#endif
