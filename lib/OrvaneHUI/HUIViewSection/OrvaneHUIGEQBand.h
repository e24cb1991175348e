// One panel channel strip standing for one GEQ band: the fader edits the
// band's gain, the ON key is lit while the band is boosted or cut and asks
// for it to be set flat, SEL and CUE stay dark. A fader may not raise a
// flat band while the GEQ has no free band left, and the section can pin
// the faders of flat bands.
//
// Threads: the panel thread only.
#ifndef ORVANEHUI_HUIVIEWSECTION_ORVANEHUIGEQBAND_H
#define ORVANEHUI_HUIVIEWSECTION_ORVANEHUIGEQBAND_H

#include <string>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneHUI/HUIViewSection/OrvaneGEQBandInfo.h"
#include "UI/HUIEntity/HUIFader.h"
#include "UI/HUIEntity/HUILed.h"
#include "UI/HUIEntity/HUISwitch.h"
#include "UI/HUISystem/System/HUIListeners.h"
#include "UI/HUISystem/System/HUIObject.h"

namespace ORVANE {

class OrvaneMMSLinkControl;

class IOrvaneHUIGEQBandEventListener {
public:
    // The ON key of the strip showing that band was pressed.
    virtual kerr_t notifyNominalFunction(const OrvaneGEQBandInfo* info) = 0;
    // The gain of a shown band changed.
    virtual kerr_t geinChanged() = 0;
    virtual ~IOrvaneHUIGEQBandEventListener() {}
};

class OrvaneHUIGEQBand : public HUISYSTEM::HUIObject,
                         public HUISYSTEM::IHUISwitchEventListener,
                         public HUISYSTEM::IHUIFaderEventListener {
public:
    // The time-out timers take ids of their own, clear of the panel
    // system's and the channel strips' timers.
    enum : unsigned int { TIMEOUT_TIMER_BASE = 0x7000, TIMEOUT_TIMER_MS = 100, PANEL_FACTOR = 97 };

    OrvaneHUIGEQBand();
    OrvaneHUIGEQBand(OrvaneGEQBandInfo* info, HUISYSTEM::HUIObject* parent);
    ~OrvaneHUIGEQBand() override;

    kerr_t setStripNo(unsigned int strip);
    kerr_t setSheetID(unsigned int sheet);
    kerr_t setIndexInSheet(unsigned int index);
    kerr_t setEventListener(IOrvaneHUIGEQBandEventListener* listener);
    kerr_t initialize();
    kerr_t finalize();
    kerr_t setBandInfo(OrvaneGEQBandInfo* info, bool refresh);
    OrvaneGEQBandInfo* getGEQBandInfo() const { return m_Info; }
    // The store's status of the write (0x8000000e when the user level
    // refuses it).
    kerr_t setGain(int gain);
    kerr_t updateFaderLockStatus(bool hold);

    kerr_t update(bool full, bool onlyModel, UpdateFactor factor) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t entityChanged(const HUISYSTEM::HUISwitch& entity, SwitchReason reason) override;
    kerr_t entityChanged(const HUISYSTEM::HUIFader& entity, FaderReason reason) override;
    kerr_t faderMoved(const HUISYSTEM::HUIFader& entity, bool& refuse) override;
    kerr_t onTimer(unsigned int id, unsigned int count) override;
    kerr_t startTimeoutTimer();
    kerr_t stopTimeoutTimer();

    // The band's gain parameter, empty without a band.
    std::string gainAddress() const;
    unsigned int stripNo() const { return m_StripNo; }
    unsigned int sheetID() const { return m_SheetID; }
    unsigned int indexInSheet() const { return m_IndexInSheet; }
    unsigned int timeoutTimerId() const { return m_TimeoutTimerId; }
    bool isFaderHeld() const { return m_FaderHeld; }
    bool isInitialized() const { return m_Initialized; }
    const HUISYSTEM::HUISwitch& selKey() const { return m_Sel; }
    const HUISYSTEM::HUISwitch& cueKey() const { return m_Cue; }
    const HUISYSTEM::HUISwitch& onKey() const { return m_On; }
    const HUISYSTEM::HUIFader& fader() const { return m_Fader; }

private:
    void setupKey(HUISYSTEM::HUISwitch& key, const char* prefix);
    void setupOnKey();
    void setupFader();
    void addOnStates();
    kerr_t updateObserveTarget();
    void gainFromFader();
    void releaseFader();

    OrvaneGEQBandInfo* m_Info = nullptr;
    unsigned int m_StripNo = 0;
    unsigned int m_SheetID = 0;
    unsigned int m_IndexInSheet = 0;
    HUISYSTEM::HUISwitch m_Sel;
    HUISYSTEM::HUISwitch m_Cue;
    HUISYSTEM::HUIIndicator m_Indicator;
    HUISYSTEM::HUISwitch m_On;
    HUISYSTEM::HUILed m_Led;
    HUISYSTEM::HUIFader m_Fader;
    bool m_FaderHeld = false;
    unsigned int m_TimeoutTimerId;
    bool m_TimeoutRunning = false;
    IOrvaneHUIGEQBandEventListener* m_Listener = nullptr;
    MMSFUNC::FieldCollectionForKR m_Fields;
    OrvaneMMSLinkControl* m_LinkControl = nullptr;
    bool m_Initialized = false;
};

}  // namespace ORVANE

#endif
