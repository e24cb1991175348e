// The user-defined-key section as far
// as the view layer drives them: it keeps what the layer last told it,
// and its panel behaviour is still to come.
//
// Threads: the panel thread only.
#ifndef ORVANEHUI_HUIVIEWSECTION_ORVANEHUIVIEWSECTIONSHELLS_H
#define ORVANEHUI_HUIVIEWSECTION_ORVANEHUIVIEWSECTIONSHELLS_H

#include "OrvaneHUI/HUIViewSection/OrvaneHUITapTempo.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionGEQOnFader.h"
#include "OrvaneHUI/IHUIViewSection.h"

namespace ORVANE {

// The shells answer the contract with 0 and do nothing else.
class OrvaneHUIViewSectionShell : public IHUIViewSection {
public:
    explicit OrvaneHUIViewSectionShell(HUISYSTEM::HUIObject* parent) : IHUIViewSection(parent) {}
    kerr_t initialize() override {
        ++m_Initializations;
        return 0;
    }
    kerr_t finalize() override { return 0; }
    kerr_t entityChanged(const HUISYSTEM::HUISwitch&, SwitchReason) override { return 0; }
    kerr_t entityChanged(const HUISYSTEM::HUIFader&, FaderReason) override { return 0; }
    kerr_t entityChanged(const HUISYSTEM::HUIEncoder&, EncoderReason) override { return 0; }
    kerr_t faderBankChanged(FaderBank::KindOfFaderBank, bool) override { return 0; }
    kerr_t setTapTempoObject(OrvaneHUITapTempo* tapTempo) override {
        m_TapTempo = tapTempo;
        return 0;
    }
    kerr_t setPowerSave(unsigned int) override { return 0; }
    kerr_t faderMoved(const HUISYSTEM::HUIFader&, bool& handled) override {
        handled = false;
        return 0;
    }
    unsigned int initializations() const { return m_Initializations; }
    OrvaneHUITapTempo* tapTempo() const { return m_TapTempo; }

private:
    unsigned int m_Initializations = 0;
    OrvaneHUITapTempo* m_TapTempo = nullptr;
};

class OrvaneHUIViewSectionUserDefinedKey : public OrvaneHUIViewSectionShell {
public:
    explicit OrvaneHUIViewSectionUserDefinedKey(HUISYSTEM::HUIObject* parent) : OrvaneHUIViewSectionShell(parent) {}
    kerr_t updateTapTempo() {
        ++m_TapTempoUpdates;
        return 0;
    }
    unsigned int tapTempoUpdates() const { return m_TapTempoUpdates; }

private:
    unsigned int m_TapTempoUpdates = 0;
};

}  // namespace ORVANE

#endif
