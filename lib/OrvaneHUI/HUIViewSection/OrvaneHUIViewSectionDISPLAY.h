// The panel around the touch screen: the HOME key and the touch-and-turn
// knob go to the GUI as panel events (the HOME LED shows the state other
// parts publish through the LED accessor), and the main LCD follows the
// selected brightness bank and the panel's power saving.
//
// Threads: the panel thread only.
#ifndef ORVANEHUI_HUIVIEWSECTION_ORVANEHUIVIEWSECTIONDISPLAY_H
#define ORVANEHUI_HUIVIEWSECTION_ORVANEHUIVIEWSECTIONDISPLAY_H

#include "OrvaneHUI/IHUIViewSection.h"
#include "UI/GUISystem/gui_HUIEventSender.h"
#include "UI/HUIEntity/HUIEncoder.h"
#include "UI/HUIEntity/HUILcdCtrl.h"
#include "UI/HUIEntity/HUISwitch.h"

namespace ORVANE {

class OrvaneHUIViewSectionDISPLAY : public IHUIViewSection {
public:
    enum : unsigned int { HOME_PANEL_ID = 0x40000, TOUCH_AND_TURN_PANEL_ID = 0x20080000 };

    explicit OrvaneHUIViewSectionDISPLAY(HUISYSTEM::HUIObject* parent);
    ~OrvaneHUIViewSectionDISPLAY() override {}

    kerr_t initialize() override;
    kerr_t finalize() override { return 0; }
    kerr_t entityChanged(const HUISYSTEM::HUISwitch& entity, SwitchReason reason) override;
    kerr_t entityChanged(const HUISYSTEM::HUIFader&, FaderReason) override { return 0; }
    kerr_t entityChanged(const HUISYSTEM::HUIEncoder& entity, EncoderReason reason) override;
    kerr_t faderBankChanged(FaderBank::KindOfFaderBank, bool) override { return 0; }
    kerr_t setTapTempoObject(OrvaneHUITapTempo*) override { return 0; }
    kerr_t setPowerSave(unsigned int mode) override;
    kerr_t faderMoved(const HUISYSTEM::HUIFader&, bool& handled) override {
        handled = false;
        return 0;
    }
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t update(bool reload, bool whole, UpdateFactor factor) override;

    const HUISYSTEM::HUISwitch& homeKey() const { return m_Home; }
    const HUISYSTEM::HUILcdCtrl& mainLcd() const { return m_Lcd; }

private:
    void followBrightnessBank();

    UIWidgets::HUIEventSender m_Sender;
    HUISYSTEM::HUISwitch m_Home;
    HUISYSTEM::HUIEncoder m_TouchAndTurn;
    HUISYSTEM::HUILcdCtrl m_Lcd;
};

}  // namespace ORVANE

#endif
