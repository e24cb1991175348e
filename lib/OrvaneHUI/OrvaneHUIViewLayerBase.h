// The panel's one view, "baseLayer", and its holder. The layer owns no
// element itself: it owns the view sections (one channel-strip section per
// fader-bank kind 0 to 6, display, user-defined keys, fader banks, master,
// GEQ on fader) and the tap tempo, shows the current bank's strips or the
// GEQ on the faders, and hands sends on fader, the mute-group masters and
// power save to the sections. Only the product types 5 and 6 have strips;
// elsewhere the layer answers every event with 0.
//
// Threads: the panel thread only (fader-bank changes arrive from the DCA
// list's update inside the layer's own timer).
#ifndef ORVANEHUI_ORVANEHUIVIEWLAYERBASE_H
#define ORVANEHUI_ORVANEHUIVIEWLAYERBASE_H

#include <map>

#include "OrvaneCore/FaderBank/DCAChList.h"
#include "OrvaneCore/FaderBank/KindOfFaderBank.h"
#include "UI/HUISystem/System/HUIView.h"

namespace ORVANE {

class OrvaneChStripCollection;
class OrvaneHUITapTempo;
class OrvaneHUIViewSectionChStrip;
class OrvaneHUIViewSectionDISPLAY;
class OrvaneHUIViewSectionFaderBank;
class OrvaneHUIViewSectionGEQOnFader;
class OrvaneHUIViewSectionMaster;
class OrvaneHUIViewSectionUserDefinedKey;

class OrvaneHUIViewLayerBase : public HUISYSTEM::HUIView, public FaderBank::DCAChList::IFaderBankChangedCallback {
public:
    enum : unsigned int { LAYER_TIMER_ID = 0x50000, LAYER_TIMER_MS = 30, NO_BANK_YET = 9 };
    enum : unsigned int { SLOT_SENDS_ON_FADER = 0, SLOT_MUTE_MASTER = 1, SLOT_GEQ_ON_FADER = 7 };

    OrvaneHUIViewLayerBase(HUISYSTEM::ViewInfo& info, HUISYSTEM::HUIObject* parent);
    ~OrvaneHUIViewLayerBase() override;

    kerr_t eventOpen(const HUISYSTEM::HUIOptions& options) override;
    kerr_t eventOpened() override;
    kerr_t eventRefresh() override;
    kerr_t eventNotification(const HUISYSTEM::HUIOptions& options) override;
    bool evaluateParameterAddress(const HUISYSTEM::HUIObject&, HUISYSTEM::HUIString&) const override { return true; }
    kerr_t update(bool reload, bool whole, UpdateFactor factor) override;
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t onTimer(unsigned int id, unsigned int count) override;

    kerr_t faderMoved(const HUISYSTEM::HUIFader&, bool& handled) override {
        handled = false;
        return 0;
    }
    // The DCA list's notice; the change itself is changeFaderBank.
    void faderBankChanged(FaderBank::KindOfFaderBank kind) override { (void)changeFaderBank(kind); }
    // 0x80000000 for a kind without a channel-strip section.
    virtual kerr_t changeFaderBank(FaderBank::KindOfFaderBank kind);

    kerr_t setPowerSave(unsigned int mode);
    kerr_t updateSendsOnFader();

    bool isOpened() const { return m_Opened; }
    unsigned int refreshCount() const { return m_Refreshes; }
    // "PowerSaveMode" of the last notice: 0 off, else the power-save kind.
    unsigned int powerSaveMode() const { return m_PowerSaveMode; }
    unsigned int stripCount() const { return m_StripCount; }
    FaderBank::KindOfFaderBank currentBank() const { return m_Current; }
    unsigned int muteMasterMask() const { return m_MuteMask; }
    bool sendsOnFader() const { return m_SendsOn; }
    unsigned int sendsOnFaderTarget() const { return m_SendsTarget; }
    unsigned int geqOnFaderTarget() const { return m_GEQTarget; }
    OrvaneHUIViewSectionChStrip* chStripSection(FaderBank::KindOfFaderBank kind) const;
    OrvaneHUIViewSectionDISPLAY* displaySection() const { return m_Display; }
    OrvaneHUIViewSectionUserDefinedKey* userDefinedKeySection() const { return m_UserKeys; }
    OrvaneHUIViewSectionFaderBank* faderBankSection() const { return m_FaderBank; }
    OrvaneHUIViewSectionMaster* masterSection() const { return m_Master; }
    OrvaneHUIViewSectionGEQOnFader* geqOnFaderSection() const { return m_GEQ; }
    OrvaneHUITapTempo* tapTempo() const { return m_TapTempo; }
    OrvaneChStripCollection* stripCollection() const { return m_Collection; }

private:
    void recomputeMuteMask();
    void showStrips(FaderBank::KindOfFaderBank kind, bool shown);

    unsigned int m_MuteMask = 0;
    OrvaneChStripCollection* m_Collection = nullptr;
    std::map<FaderBank::KindOfFaderBank, OrvaneHUIViewSectionChStrip*> m_Strips;
    OrvaneHUIViewSectionDISPLAY* m_Display = nullptr;
    OrvaneHUIViewSectionUserDefinedKey* m_UserKeys = nullptr;
    OrvaneHUIViewSectionFaderBank* m_FaderBank = nullptr;
    OrvaneHUIViewSectionMaster* m_Master = nullptr;
    OrvaneHUIViewSectionGEQOnFader* m_GEQ = nullptr;
    bool m_BankChanged = false;
    FaderBank::KindOfFaderBank m_Current = FaderBank::FADERBANK_INPUT1;
    FaderBank::KindOfFaderBank m_Previous = (FaderBank::KindOfFaderBank)NO_BANK_YET;
    bool m_SendsOn = false;
    unsigned int m_SendsTarget = 0;
    unsigned int m_GEQTarget = 0;
    OrvaneHUITapTempo* m_TapTempo = nullptr;
    unsigned int m_StripCount = 0;
    bool m_Registered = false;
    bool m_Opened = false;
    unsigned int m_Refreshes = 0;
    unsigned int m_PowerSaveMode = 0;
};

class OrvaneHUIViewLayerHolder : public HUISYSTEM::DefaultViewHolder<OrvaneHUIViewLayerBase> {
public:
    OrvaneHUIViewLayerHolder() : DefaultViewHolder("baseLayer", true) {}
};

}  // namespace ORVANE

#endif
