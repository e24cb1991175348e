// The base of every user-defined key executor: the object that carries out
// the function assigned to one key. It observes the one parameter its
// function works on, and shows that parameter's state on the key's LED
// (a parameter of "/ConsoleStatus/PanelLEDState"). GUI thread only.
#ifndef ORVANEUDKEY_ORVANEUDKEY_H
#define ORVANEUDKEY_ORVANEUDKEY_H

#include <stdint.h>

#include <string>

#include <QString>

#include "MMSFunc/MMSAddress.h"
#include "ModelFramework/IModelData.h"
#include "UI/GUISystem/gui_Events.h"

namespace ORVANE {

class OrvaneGUISystem;

class OrvaneUDKey : public ModelFramework::IModelDataObserver {
public:
    enum LedPattern : uint32_t { LED_OFF = 0, LED_ON = 1, LED_PATTERN2 = 2, LED_PATTERN3 = 3, LED_PATTERN4 = 4 };
    // Panel element kinds of the keys.
    static constexpr unsigned int kKindUserDefinedKey = 11;
    static constexpr unsigned int kKindFootSwitch = 15;
    static constexpr unsigned int kKeyCount = 6;
    // The fader bank of the DAW remote.
    static constexpr unsigned int kDAWFaderBank = 6;

    OrvaneUDKey(const UIWidgets::PanelId& id, unsigned int subId);
    // Switches the key's LED off (outside DAW mode) and stops observing.
    ~OrvaneUDKey() override;

    void dataChanged(const ModelFramework::IModelData&, unsigned int) override {}
    virtual kerr_t initialize() { return 0; }
    virtual kerr_t press() { return 0; }
    virtual kerr_t hold() { return 0; }
    virtual kerr_t repeat() { return 0; }
    virtual kerr_t release() { return 0; }
    virtual kerr_t updateLED() { return 0; }
    virtual bool isValid() const { return true; }
    virtual kerr_t setBankSelect(unsigned int) { return 0; }
    // 0x80000000 in DAW mode (fader bank 6 or the DAW keys on), for a key
    // that is no user-defined key A to F, or a pattern above 4.
    virtual kerr_t setLED(LedPattern pattern);

    kerr_t setModelDataCollection(ModelFramework::IModelDataCollection* collection);
    // 0x80000000 without a collection; 0 also when the collection does not
    // know the address (nothing is observed then).
    kerr_t setObservedAddress(const std::string& address);
    kerr_t unsetObservedAddress();

    // The selected fader bank of the store (0 when it cannot be read).
    static unsigned int getFaderBank();
    static bool isDAWKeysEnable();
    // The GUI root (the application's child "GUISystem"); null when none.
    static OrvaneGUISystem* findGUIRoot();
    // The guest account (1) is logged in.
    static bool isGuestUser();

    unsigned int subId() const { return m_SubId; }
    const UIWidgets::PanelId& panelId() const { return m_PanelId; }
    unsigned int bankSelect() const { return m_BankSelect; }
    ModelFramework::IModelDataCollection* modelDataCollection() const { return m_Collection; }
    ModelFramework::IModelData* observedModel() const { return m_Observed; }
    // The key's Parameter2 and Option texts ("" when unset).
    QString parameter2Text() const;
    QString optionText() const;
    // A channel stored as text: the whole text unsigned decimal digits, at
    // most 0x3FFFFFFF (the packed identity's bits); anything else (blanks,
    // signs, trailing text, overflow) names no channel and answers false.
    static bool parseChannelText(const QString& text, uint32_t& packed);

protected:
    unsigned int m_SubId;
    UIWidgets::PanelId m_PanelId;
    unsigned int m_BankSelect = 0;
    MMSFUNC::MMSAddress m_Parameter2Address;
    MMSFUNC::MMSAddress m_OptionAddress;
    ModelFramework::IModelDataCollection* m_Collection = nullptr;
    ModelFramework::IModelData* m_Observed = nullptr;
};

}  // namespace ORVANE

#endif
