// The six fader-bank keys: a key held for the bank timer's 30 ms selects
// its bank (both custom keys together the remote bank, for the
// administrator only) by writing the selected-bank parameter, which the
// keys' LEDs follow. The console lock and the guest's panel access to
// fader banks refuse presses; a guest switched in is moved to a bank he
// may see.
//
// Threads: the panel thread only.
#ifndef ORVANEHUI_HUIVIEWSECTION_ORVANEHUIVIEWSECTIONFADERBANK_H
#define ORVANEHUI_HUIVIEWSECTION_ORVANEHUIVIEWSECTIONFADERBANK_H

#include "OrvaneHUI/IHUIViewSection.h"
#include "UI/HUIEntity/HUISwitch.h"

namespace ORVANE {

class OrvaneHUIViewSectionFaderBank : public IHUIViewSection {
public:
    enum : unsigned int { BANK_KEYS = 6, BANK_TIMER_ID = 0x30000, BANK_TIMER_MS = 30 };

    explicit OrvaneHUIViewSectionFaderBank(HUISYSTEM::HUIObject* parent);
    ~OrvaneHUIViewSectionFaderBank() override {}

    kerr_t initialize() override;
    kerr_t finalize() override;
    kerr_t entityChanged(const HUISYSTEM::HUISwitch& entity, SwitchReason reason) override;
    kerr_t entityChanged(const HUISYSTEM::HUIFader&, FaderReason) override { return 0; }
    kerr_t entityChanged(const HUISYSTEM::HUIEncoder&, EncoderReason) override { return 0; }
    kerr_t faderBankChanged(FaderBank::KindOfFaderBank, bool) override { return 0; }
    kerr_t setTapTempoObject(OrvaneHUITapTempo*) override { return 0; }
    kerr_t setPowerSave(unsigned int) override { return 0; }
    kerr_t faderMoved(const HUISYSTEM::HUIFader&, bool& handled) override {
        handled = false;
        return 0;
    }
    kerr_t update(bool, bool, UpdateFactor) override { return 0; }
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t onTimer(unsigned int id, unsigned int count) override;

    kerr_t setFaderBankMode(unsigned int bank);
    unsigned int heldKeys() const { return m_Held; }

private:
    // The seventh key is never bound.
    HUISYSTEM::HUISwitch m_Keys[BANK_KEYS + 1];
    unsigned int m_TimerId = BANK_TIMER_ID;
    unsigned int m_Held = 0;
    unsigned char m_CurrentUser = 0;
};

}  // namespace ORVANE

#endif
