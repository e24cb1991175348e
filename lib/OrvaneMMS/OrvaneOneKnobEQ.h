// The one-knob EQ: while a channel's "OneKnob/On" is on, its knob drives the
// channel's parametric EQ. "Intensity" scales the band gains of the user's
// EQ kept in the one-knob backup; "Vocal" and "Loudness" morph the whole bank
// along fixed tables over the knob. Each reaction is repeated on the stereo
// partner.
#ifndef ORVANEMMS_ORVANEONEKNOBEQ_H
#define ORVANEMMS_ORVANEONEKNOBEQ_H

#include <vector>

#include "OrvaneMMS/OrvaneMMSPluginNode.h"
#include "OrvaneMMS/OrvaneMMSTableAddressSet.h"
#include "OrvaneMMS/OrvaneOneKnobMode.h"

namespace ORVANE {

enum ONEKNOB_EQ_ADDR : int {
    ONEKNOB_EQ_ADDR_COLLECTION = 0,
    ONEKNOB_EQ_ADDR_RELATION = 1,
    ONEKNOB_EQ_ADDR_PEQ_ON = 2,
    ONEKNOB_EQ_ADDR_BANK_TYPE = 3,
    ONEKNOB_EQ_ADDR_ONEKNOB_ON = 4,
    ONEKNOB_EQ_ADDR_ONEKNOB_MODE = 5,
    ONEKNOB_EQ_ADDR_ONEKNOB_DEPTH = 6,
    ONEKNOB_EQ_ADDR_HPF_ON = 7,
    ONEKNOB_EQ_ADDR_HPF_FREQ = 8,
    ONEKNOB_EQ_ADDR_LOW_TYPE = 9,
    ONEKNOB_EQ_ADDR_LOW_HPFON = 10,
    ONEKNOB_EQ_ADDR_LOW_FREQ = 11,
    ONEKNOB_EQ_ADDR_LOW_GAIN = 12,
    ONEKNOB_EQ_ADDR_LOW_Q = 13,
    ONEKNOB_EQ_ADDR_MID_TYPE = 14,
    ONEKNOB_EQ_ADDR_MID_FREQ = 15,
    ONEKNOB_EQ_ADDR_MID_GAIN = 16,
    ONEKNOB_EQ_ADDR_MID_Q = 17,
    ONEKNOB_EQ_ADDR_HIGH_TYPE = 18,
    ONEKNOB_EQ_ADDR_HIGH_LPFON = 19,
    ONEKNOB_EQ_ADDR_HIGH_FREQ = 20,
    ONEKNOB_EQ_ADDR_HIGH_GAIN = 21,
    ONEKNOB_EQ_ADDR_HIGH_Q = 22,
    ONEKNOB_EQ_ADDR_BACKUP_FIRST = 23,  // 23 to 38: the bank slots 7 to 22 in the backup
    ONEKNOB_EQ_ADDR_NUM = 39,
};

class OrvaneOneKnobEQAddressSet : public OrvaneMMSTableAddressSet {
public:
    OrvaneOneKnobEQAddressSet(MMS_CATEGORY category, const char* const* paths);
};

class OrvaneOneKnobEQAddressSetFactory {
public:
    // Categories 0 to 7; on this platform not Group (3) or StMix (5).
    static OrvaneMMSPluginAddressSet* create(MMS_CATEGORY category);
};

class OrvaneOneKnobEQCalcStrategy {
public:
    virtual ~OrvaneOneKnobEQCalcStrategy() {}
    // Base: an invalid value.
    virtual KVariant calc(const KVariant& a, const KVariant& b) const;
};

class OrvaneOneKnobEQCalcStrategyIntensity : public OrvaneOneKnobEQCalcStrategy {
public:
    // backup gain * knob / 50, truncated toward zero.
    KVariant calc(const KVariant& backupGain, const KVariant& knob) const override;
};

class OrvaneOneKnobEQMode : public OrvaneOneKnobMode {
public:
    struct BankAddrPair {
        uint64_t elements;
        int32_t band;       // 0 HPF, 1 BandL, 2 Band, 3 BandH
        int32_t parameter;  // 0 type, 1 On/HPFOn, 2 LPFOn, 3 frequency, 4 gain, 5 Q
        int32_t bankSlot;
        int32_t backupSlot;
    };
    enum { BAND_HPF = 0, BAND_LOW = 1, BAND_MID = 2, BAND_HIGH = 3 };
    enum { PRM_TYPE = 0, PRM_SWITCH = 1, PRM_LPF_SWITCH = 2, PRM_FREQ = 3, PRM_GAIN = 4, PRM_Q = 5 };

    // The first EQ mode built fills the process-wide bank list.
    OrvaneOneKnobEQMode();
    static const std::vector<BankAddrPair>& getBankAddressList();
    // The bank into the backup, element by element; each write counts.
    kerr_t updateBackupAll(const Arguments& arguments, unsigned int* changes);
    bool isBackupAddr(const Arguments& arguments) const;
    kerr_t getPrm(KVariant* out, int slot, const unsigned int* indices, const Arguments& arguments) const;
    kerr_t clearDepth(const Arguments& arguments, unsigned int value) {
        return OrvaneOneKnobMode::clearDepth(arguments, ONEKNOB_EQ_ADDR_ONEKNOB_DEPTH, value);
    }
    bool isOneKnobEQOn(const Arguments& arguments) const {
        return isOneKnobOn(arguments, ONEKNOB_EQ_ADDR_ONEKNOB_ON);
    }
};

class OrvaneOneKnobEQModeIntensity : public OrvaneOneKnobEQMode {
public:
    OrvaneOneKnobEQModeIntensity();
    kerr_t onModeChange(const Arguments& arguments, unsigned int* changes) override;
    kerr_t onOneKnobOn(const Arguments& arguments, unsigned int* changes) override;
    kerr_t onOneKnobOff(const Arguments& arguments, unsigned int* changes) override;
    kerr_t onExecute(const Arguments& arguments, unsigned int* changes) override;
    // Every bank gain from its backup gain at the knob (bands whose type
    // is the pass filter are left out).
    kerr_t updateCurrentAll(const KVariant& knob, const Arguments& arguments, unsigned int* changes);

private:
    const OrvaneOneKnobEQCalcStrategy* m_Strategy;
};

class OrvaneOneKnobEQMorphing : public OrvaneOneKnobMorphing {
public:
    enum { KEY_TYPE = 0, KEY_SWITCH = 1, KEY_FREQ = 2, KEY_GAIN = 3, KEY_Q = 4 };
    kerr_t getValue(KVariant* out, int32_t parameterKey, const ONE_KNOB::Table& table,
                    const KVariant& knob) override;
};

class OrvaneOneKnobEQModeMorphingBase : public OrvaneOneKnobEQMode {
public:
    kerr_t onModeChange(const Arguments& arguments, unsigned int* changes) override;
    kerr_t onOneKnobOn(const Arguments& arguments, unsigned int* changes) override;
    kerr_t onOneKnobOff(const Arguments& arguments, unsigned int* changes) override;
    kerr_t onExecute(const Arguments& arguments, unsigned int* changes) override;
    // Every tabled bank parameter at the knob.
    virtual kerr_t updateCurrentAll(const KVariant& knob, const Arguments& arguments, unsigned int* changes);

protected:
    OrvaneOneKnobEQMorphing m_Morphing;
};

class OrvaneOneKnobEQModeVocal : public OrvaneOneKnobEQModeMorphingBase {
public:
    OrvaneOneKnobEQModeVocal();
    // Above knob 0 the high-pass switch follows "PEQ/On".
    kerr_t onExecute(const Arguments& arguments, unsigned int* changes) override;
};

class OrvaneOneKnobEQModeLoudness : public OrvaneOneKnobEQModeMorphingBase {
public:
    OrvaneOneKnobEQModeLoudness();
};

class OrvaneOneKnobEQ : public OrvaneMMSPluginNode {
public:
    enum MODE : int32_t { MODE_INTENSITY = 0, MODE_VOCAL = 1, MODE_LOUDNESS = 2, MODE_NONE = 3 };
    enum KIND : int32_t { KIND_EXECUTE = 0, KIND_MODE_CHANGE = 1, KIND_ON = 2, KIND_OFF = 3 };

    OrvaneOneKnobEQ();
    ~OrvaneOneKnobEQ() override {}

    kerr_t initialize() override;
    // The number of parameters written, or 0x80000000 for a wrong call.
    kerr_t execute(const KVariant& value, const KVariant& previous, unsigned int level, const MMS_FAST_ADDR& address,
                   MMS::MMS_PLUGIN_STRUCT* call) override;

    // Process-wide; any other value a mode that does nothing.
    static OrvaneOneKnobEQMode* getModeInstance(int32_t mode);

    const OrvaneMMSPluginAddressSet* getAddressSet(const MMS_FAST_ADDR& address) const;
    static unsigned int getChannelId(const MMS_FAST_ADDR& address) { return address.indices[0]; }
    MMS_CATEGORY getCategory(const OrvaneMMSPluginAddressSet* set) const { return set->getCategory(); }
    // Whether the mode serves that channel of that category.
    static bool isValid(int32_t mode, MMS_CATEGORY category, unsigned int channel);
    static KIND isStateChange(const OrvaneMMSPluginAddressSet* set, const KVariant& value,
                              const MMS_FAST_ADDR& address);
    // One reaction of the chosen mode on the channel of the bundle.
    static kerr_t executeCore(OrvaneOneKnobEQMode* mode, KIND kind, const OrvaneOneKnobMode::Arguments& arguments,
                              unsigned int* changes);
    bool isStereo(const OrvaneMMSPluginAddressSet* set, unsigned int ch, MMS::MMS_PLUGIN_STRUCT* call);
    unsigned int getPairChannelId(const OrvaneMMSPluginAddressSet* set, unsigned int ch,
                                  MMS::MMS_PLUGIN_STRUCT* call);

private:
    OrvaneMMSAddressSetTable m_Sets;
    // The partner's address while a reaction repeats on it.
    MMS_FAST_ADDR m_PairAddr;
    unsigned int m_PairIndices[5];
};

}  // namespace ORVANE

#endif
