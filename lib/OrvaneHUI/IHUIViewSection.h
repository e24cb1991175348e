// What the panel view layer calls on each of its view sections (channel
// strips, display, fader banks, master, GEQ on fader, user-defined keys).
// A section owns one group of panel entities and listens to them.
//
// Threads: the panel thread only.
#ifndef ORVANEHUI_IHUIVIEWSECTION_H
#define ORVANEHUI_IHUIVIEWSECTION_H

#include "OrvaneCore/FaderBank/KindOfFaderBank.h"
#include "UI/HUISystem/System/HUIListeners.h"
#include "UI/HUISystem/System/HUIObject.h"

namespace ORVANE {

class OrvaneHUITapTempo;

class IHUIViewSection : public HUISYSTEM::HUIObject,
                        public HUISYSTEM::IHUISwitchEventListener,
                        public HUISYSTEM::IHUIFaderEventListener,
                        public HUISYSTEM::IHUIEncoderEventListener {
public:
    explicit IHUIViewSection(HUISYSTEM::HUIObject* parent) : HUIObject(parent) {}
    ~IHUIViewSection() override {}

    // Builds the section's entities and bindings: 0 or 0x80000000.
    virtual kerr_t initialize() = 0;
    virtual kerr_t finalize() = 0;
    kerr_t entityChanged(const HUISYSTEM::HUISwitch& entity, SwitchReason reason) override = 0;
    kerr_t entityChanged(const HUISYSTEM::HUIFader& entity, FaderReason reason) override = 0;
    kerr_t entityChanged(const HUISYSTEM::HUIEncoder& entity, EncoderReason reason) override = 0;
    // reload is false for the first load and true for a later one.
    virtual kerr_t faderBankChanged(FaderBank::KindOfFaderBank kind, bool reload) = 0;
    virtual kerr_t setTapTempoObject(OrvaneHUITapTempo* tapTempo) = 0;
    // 0 off, else the power-save kind.
    virtual kerr_t setPowerSave(unsigned int mode) = 0;
    kerr_t faderMoved(const HUISYSTEM::HUIFader& entity, bool& handled) override = 0;

    // A section owns no address rewriting of its own.
    bool evaluateParameterAddress(const HUISYSTEM::HUIObject&, HUISYSTEM::HUIString&) const override { return true; }
};

}  // namespace ORVANE

#endif
