// Tap tempo: the presses of the registered tap keys measure an interval
// (the mean of the last four gaps, within the interval parameter's limits)
// that is written to the tap interval while a main key is registered, and
// every tap key flashes once per interval while the blink preference is on.
//
// Threads: the panel thread only.
#ifndef ORVANEHUI_HUIVIEWSECTION_ORVANEHUITAPTEMPO_H
#define ORVANEHUI_HUIVIEWSECTION_ORVANEHUITAPTEMPO_H

#include <map>

#include "UI/HUIEntity/HUISwitch.h"
#include "UI/HUISystem/System/HUIListeners.h"
#include "UI/HUISystem/System/HUIObject.h"

namespace ORVANE {

struct huiIntervalInfo_t {
    unsigned int interval = 0;
    // The key's last tap may begin a gap (forgotten once the interval's
    // maximum has passed), and its millisecond count.
    bool tapped = false;
    unsigned int lastTap = 0;
    unsigned int lastBeat = 0;
    bool flashOn = false;
    unsigned int flashStart = 0;
    bool main = false;
};

class OrvaneHUITapTempo : public HUISYSTEM::HUIObject, public HUISYSTEM::IHUISwitchEventListener {
public:
    enum : unsigned int { BLINK_TIMER_ID = 0x6000, BLINK_TIMER_MS = 10, RING = 4, FLASH_MS = 90 };
    enum : unsigned int { SLOT_INTERVAL = 0, SLOT_BLINK = 1 };

    explicit OrvaneHUITapTempo(HUISYSTEM::HUIObject* parent = nullptr);
    ~OrvaneHUITapTempo() override;

    kerr_t initialize();
    kerr_t registTapTempo(HUISYSTEM::HUISwitch* key, bool main);
    kerr_t unregistTapTempo(HUISYSTEM::HUISwitch* key);
    kerr_t refresh();
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t entityChanged(const HUISYSTEM::HUISwitch& key, SwitchReason reason) override;
    kerr_t onTimer(unsigned int id, unsigned int count) override;
    kerr_t tapTempoLedCtrl(HUISYSTEM::HUISwitch* key, huiIntervalInfo_t* record, unsigned int count);

    bool isRegistered(const HUISYSTEM::HUISwitch* key) const {
        return m_Keys.count(const_cast<HUISYSTEM::HUISwitch*>(key)) != 0;
    }
    const huiIntervalInfo_t* record(const HUISYSTEM::HUISwitch* key) const;
    HUISYSTEM::HUISwitch* mainKey() const { return m_MainKey; }
    bool blinkOn() const { return m_BlinkOn; }
    // How often the view layer asked for a refresh.
    unsigned int refreshCount() const { return m_Refreshes; }

private:
    // A tap the interval's maximum ago begins no gap: forgotten now, it
    // cannot read as a recent one when the counter comes round to it again.
    void forgetPausedTaps();

    std::map<HUISYSTEM::HUISwitch*, huiIntervalInfo_t*> m_Keys;
    huiIntervalInfo_t* m_MainRecord = nullptr;
    HUISYSTEM::HUISwitch* m_MainKey = nullptr;
    unsigned int m_RingIndex = 0;
    unsigned int m_Ring[RING] = {0, 0, 0, 0};
    unsigned int m_IntervalCount = 0;
    bool m_BlinkOn = true;
    unsigned int m_Refreshes = 0;
};

}  // namespace ORVANE

#endif
