// The six user-defined keys: presses, holds, repeats and releases go to
// the GUI's key manager as panel button events; a key assigned "TAP TEMPO"
// is a tap key; while the keys serve as DAW remote keys two keys of a pair
// pressed together are one pair key. Tap interval changes reach the
// "Tempo" parameter of the effects in the two effect slots.
//
// Threads: the panel thread only.
#ifndef ORVANEHUI_HUIVIEWSECTION_ORVANEHUIVIEWSECTIONUSERDEFINEDKEY_H
#define ORVANEHUI_HUIVIEWSECTION_ORVANEHUIVIEWSECTIONUSERDEFINEDKEY_H

#include <map>
#include <vector>

#include "OrvaneHUI/IHUIViewSection.h"
#include "UI/GUISystem/gui_HUIEventSender.h"
#include "UI/HUIEntity/HUISwitch.h"

namespace FXAPI {
class FxModelAccess;
}

namespace ORVANE {

class OrvaneHUITapTempo;

class OrvaneHUIViewSectionUserDefinedKey : public IHUIViewSection, public HUISYSTEM::IHUISwitchTimerObserver {
public:
    enum : unsigned int { KEYS = 6, PANEL_ID_GROUP = 11, PAIR_TIMER_ID = 0xA0000, PAIR_TIMER_MS = 30 };
    enum : unsigned int { HOLD_TIMER_MS = 100, HOLD_COUNT = 20, REPEAT_AFTER = 6 };
    enum : unsigned int { SLOT_INTERVAL = 6, SLOT_SELECTED_BANK = 7, SLOT_DAW_KEYS = 8 };

    struct SW_INFO {
        HUISYSTEM::HUISwitch* key = nullptr;
        unsigned int panelIdGroup = PANEL_ID_GROUP;
        unsigned int keyIndex = 0;
        unsigned int holdCount = 0;
    };

    explicit OrvaneHUIViewSectionUserDefinedKey(HUISYSTEM::HUIObject* parent = nullptr);
    ~OrvaneHUIViewSectionUserDefinedKey() override;

    kerr_t setTapTempoObject(OrvaneHUITapTempo* tapTempo) override;
    kerr_t initialize() override;
    kerr_t finalize() override;
    kerr_t entityChanged(const HUISYSTEM::HUISwitch& entity, SwitchReason reason) override;
    kerr_t entityChanged(const HUISYSTEM::HUIFader&, FaderReason) override { return 0; }
    kerr_t entityChanged(const HUISYSTEM::HUIEncoder&, EncoderReason) override { return 0; }
    kerr_t onTimerOfSwitch(HUISYSTEM::HUISwitch* entity) override;
    kerr_t onTimer(unsigned int id, unsigned int count) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t update(bool full, bool, UpdateFactor) override;
    kerr_t faderBankChanged(FaderBank::KindOfFaderBank, bool) override { return 0; }
    kerr_t setPowerSave(unsigned int) override { return 0; }
    kerr_t faderMoved(const HUISYSTEM::HUIFader&, bool& handled) override {
        handled = false;
        return 0;
    }

    kerr_t updateTapTempo();
    kerr_t refreshFxType();
    bool getDAWModeEnable() const;
    kerr_t sendSwitchEvent(unsigned int group, unsigned int index, UIWidgets::HUIEventSenderCore::ButtonEventType type);

    HUISYSTEM::HUISwitch* key(unsigned int index) const;
    HUISYSTEM::HUISwitch& tapKey() { return m_TapKey; }
    unsigned int pendingKeys() const { return m_Pending; }
    unsigned int activePairs() const { return m_ActivePairs; }

private:
    SW_INFO* recordOf(const HUISYSTEM::HUISwitch& entity) const;
    void setupKey(SW_INFO& record);
    void applyTapKeyRule(unsigned int index);
    void restartPairTimer();
    void pairWindowEnded();
    void releaseInDAWMode(unsigned int index);

    UIWidgets::HUIEventSender m_Sender;
    HUISYSTEM::HUISwitch m_TapKey;
    OrvaneHUITapTempo* m_TapTempo = nullptr;
    std::map<unsigned int, SW_INFO*> m_Keys;
    unsigned char m_KeyBank = 0;
    unsigned char m_SelectedBank = 9;
    bool m_DAWKeys = false;
    std::vector<FXAPI::FxModelAccess*> m_Effects;
    unsigned int m_PairTimerId = PAIR_TIMER_ID;
    unsigned int m_Pending = 0;
    unsigned int m_ActivePairs = 0;
    bool m_PairTimerAdded = false;
};

}  // namespace ORVANE

#endif
