// The executors that switch one parameter on and off from a key and light
// the key while it is on: a press switches an off parameter on, the release
// switches an on parameter off unless that press did the switching. The
// state lives in the store; the LED follows it through the observer. GUI
// thread only.
#ifndef ORVANEUDKEY_ORVANEUDKEYONOFF_H
#define ORVANEUDKEY_ORVANEUDKEYONOFF_H

#include <map>
#include <string>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneUDKey/OrvaneUDKey.h"

namespace ORVANE {

// The latching toggle shared by the on/off executors.
class OrvaneUDKeyLatch : public OrvaneUDKey {
public:
    OrvaneUDKeyLatch(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKey(id, subId) {}

    kerr_t initialize() override;
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;
    kerr_t updateLED() override;
    kerr_t press() override;
    kerr_t release() override;

    // Off without an observed parameter.
    virtual bool isOn() const;
    // Nothing (and 0) without an observed parameter.
    virtual kerr_t setOn(bool on);
    bool latched() const { return m_Latch; }

protected:
    // The parameter the executor switches ("" for none).
    virtual std::string observedAddress() const = 0;
    // The Parameter2 channel; invalid when the text names none.
    OrvaneChInfo parameter2Channel() const;

    bool m_Latch = false;
};

class OrvaneUDKeyChOn : public OrvaneUDKeyLatch {
public:
    OrvaneUDKeyChOn(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKeyLatch(id, subId) {}
    // The channel exists on the product.
    bool isValid() const override;
    bool isChOn() const { return isOn(); }
    kerr_t setChOn(bool on) { return setOn(on); }

protected:
    std::string observedAddress() const override;
};

class OrvaneUDKeyCue : public OrvaneUDKeyLatch {
public:
    OrvaneUDKeyCue(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKeyLatch(id, subId) {}
    bool isValid() const override;
    kerr_t initialize() override;
    bool isCueOn() const { return isOn(); }
    // On also selects the channel while the cue's auto select is set.
    kerr_t setCueOn(bool on) { return setOn(on); }
    kerr_t setOn(bool on) override;

protected:
    std::string observedAddress() const override;

private:
    MMSFUNC::MMSAddress m_SelectedChannelAddress;
    MMSFUNC::MMSAddress m_AutoSelectAddress;
};

class OrvaneUDKeyMeter : public OrvaneUDKeyLatch {
public:
    OrvaneUDKeyMeter(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKeyLatch(id, subId) {}
    bool isPeakHoldOn() const { return isOn(); }
    kerr_t setPeakHoldOn(bool on) { return setOn(on); }

protected:
    std::string observedAddress() const override { return "/Setup/Meter:0/PeakHold:0/On:0"; }
};

// An effect's bypass, by the slot name in Parameter2 ("FX 1", "FX 2",
// "INS FX 1" to "INS FX 6"); another name observes nothing.
class OrvaneUDKeyEffect : public OrvaneUDKeyLatch {
public:
    OrvaneUDKeyEffect(const UIWidgets::PanelId& id, unsigned int subId);
    // 0x80000000 for a name the slots lack.
    kerr_t initialize() override;
    bool isBypassOn() const { return isOn(); }
    kerr_t setBypassOn(bool on) { return setOn(on); }

protected:
    std::string observedAddress() const override;

private:
    std::map<std::string, std::string> m_BypassAddresses;
};

// The oscillator (sub id 0) or its send to the Parameter2 channel (sub id
// 1); other sub ids refuse every operation.
class OrvaneUDKeyOscillator : public OrvaneUDKeyLatch {
public:
    OrvaneUDKeyOscillator(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKeyLatch(id, subId) {}
    kerr_t initialize() override;
    kerr_t updateLED() override;
    kerr_t press() override;
    kerr_t release() override;
    bool isOscillatorOn() const { return isOn(); }
    kerr_t setOscillatorOn(bool on) { return setOn(on); }
    bool isSendAssginOn() const { return isOn(); }
    kerr_t setSendAssginOn(bool on) { return setOn(on); }

protected:
    std::string observedAddress() const override;
};

// A mute group master (sub ids 0 to 5), or all six at once (sub id 6: on
// while every group found is on, a write goes to each).
class OrvaneUDKeyMuteMaster : public OrvaneUDKeyLatch {
public:
    static constexpr unsigned int kGroupCount = 6;
    static constexpr unsigned int kAllMute = 6;
    OrvaneUDKeyMuteMaster(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKeyLatch(id, subId) {}
    ~OrvaneUDKeyMuteMaster() override;
    kerr_t initialize() override;
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;
    bool isOn() const override;
    kerr_t setOn(bool on) override;
    bool isMuteMaster() const { return isOn(); }
    kerr_t setMuteMaster(bool on) { return setOn(on); }

protected:
    std::string observedAddress() const override;

private:
    void releaseGroups();

    ModelFramework::IModelData* m_Groups[kGroupCount] = {};
};

// The sends-on-fader target bus: on while it is this key's bus; "With Cue"
// in Parameter2 switches the bus's cue along.
class OrvaneUDKeySendsOnFader : public OrvaneUDKeyLatch {
public:
    OrvaneUDKeySendsOnFader(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKeyLatch(id, subId) {}
    kerr_t initialize() override;
    bool isOn() const override;
    kerr_t setOn(bool on) override;
    bool isSendsOnFaderOn() const { return isOn(); }
    kerr_t setSendsOnFaderOn(bool on) { return setOn(on); }

protected:
    std::string observedAddress() const override { return "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0"; }

private:
    MMSFUNC::MMSAddress m_CueAddress;
};

// Monitor output (sub id 0, a latching toggle) or one monitor source (sub
// id 1: each press inverts it, lit only at 1).
class OrvaneUDKeyMonitor : public OrvaneUDKeyLatch {
public:
    OrvaneUDKeyMonitor(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKeyLatch(id, subId) {}
    bool isValid() const override;
    kerr_t initialize() override;
    kerr_t updateLED() override;
    kerr_t press() override;
    kerr_t release() override;
    bool isOutOn() const { return isOn(); }
    kerr_t setOutOn(bool on) { return setOn(on); }

protected:
    std::string observedAddress() const override;

private:
    std::string sourceAddress() const;
};

// The brightness bank: each release switches between the two banks; the
// key stays dark.
class OrvaneUDKeyBrightness : public OrvaneUDKey {
public:
    OrvaneUDKeyBrightness(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKey(id, subId) {}
    kerr_t initialize() override;
    kerr_t release() override;
};

// The automixer: a master's bypass (sub id 0) or one of inputs 1 to 8 (sub
// id 1); each press inverts it, lit while non-zero.
class OrvaneUDKeyAutomixer : public OrvaneUDKey {
public:
    OrvaneUDKeyAutomixer(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKey(id, subId) {}
    kerr_t initialize() override;
    void dataChanged(const ModelFramework::IModelData& data, unsigned int reason) override;
    kerr_t updateLED() override;
    kerr_t press() override;
    unsigned int getModelValue() const;
    kerr_t setModelValue(unsigned int value);
};

// Clears every cue at the press; the key stays dark.
class OrvaneUDKeyClearCue : public OrvaneUDKey {
public:
    OrvaneUDKeyClearCue(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKey(id, subId) {}
    kerr_t initialize() override;
    kerr_t press() override { return clearCue(); }
    kerr_t clearCue();
};

// The panel SEL keys' function modes, by the set-by-SEL sub id.
extern const char* const funcStringTable[4];

// Holds the panel SEL keys in one function mode (sub ids 0 to 3) while the
// key is down, lit meanwhile.
class OrvaneUDKeySetBySel : public OrvaneUDKey {
public:
    static constexpr unsigned int kModeCount = 4;
    OrvaneUDKeySetBySel(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKey(id, subId) {}
    // 0x80000000 for a sub id above 3.
    kerr_t initialize() override;
    kerr_t press() override;
    kerr_t release() override;
    bool isSetBySelMode() const;
    kerr_t setSetBySelMode(bool on);
};

}  // namespace ORVANE

#endif
