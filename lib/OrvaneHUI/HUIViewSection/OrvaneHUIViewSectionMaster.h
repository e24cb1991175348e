// The master strip of the top panel: shows the last strip of the current
// fader bank, or with sends on fader and a placeholder there the target
// bus; the stereo bus it falls back to is kept per bank kind by the master
// SEL key.
//
// Threads: the panel thread only.
#ifndef ORVANEHUI_HUIVIEWSECTION_ORVANEHUIVIEWSECTIONMASTER_H
#define ORVANEHUI_HUIVIEWSECTION_ORVANEHUIVIEWSECTIONMASTER_H

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIChStrip.h"
#include "OrvaneHUI/IHUIViewSection.h"

namespace ORVANE {

// A forward declaration is enough for the pointer member; the destructor in the source file sees
// the full type.
class OrvaneMMSLinkControl;

class OrvaneHUIViewSectionMaster : public IHUIViewSection, public IOrvaneHUIChStripSelChEventListener {
public:
    // BANK_KINDS is both the size of m_MasterChannels and the limit that kinds are checked against
    // before indexing it.
    enum : unsigned int { BANK_KINDS = 10, MASTER_STRIP = 8, PARKED_POSITION = 823 };

    explicit OrvaneHUIViewSectionMaster(HUISYSTEM::HUIObject* parent);
    ~OrvaneHUIViewSectionMaster() override;

    kerr_t initialize() override;
    kerr_t finalize() override { return 0; }
    kerr_t entityChanged(const HUISYSTEM::HUISwitch&, SwitchReason) override { return 0; }
    kerr_t entityChanged(const HUISYSTEM::HUIFader&, FaderReason) override { return 0; }
    kerr_t entityChanged(const HUISYSTEM::HUIEncoder&, EncoderReason) override { return 0; }
    // The reload flag is ignored; the strip is set again on each call.
    kerr_t faderBankChanged(FaderBank::KindOfFaderBank kind, bool reload) override;
    kerr_t setTapTempoObject(OrvaneHUITapTempo*) override { return 0; }
    kerr_t setPowerSave(unsigned int) override { return 0; }
    kerr_t faderMoved(const HUISYSTEM::HUIFader&, bool& handled) override {
        handled = false;
        return 0;
    }
    kerr_t onTimer(unsigned int, unsigned int) override { return 0; }
    kerr_t selSWStateChanged(const OrvaneChInfo& channel, unsigned int strip, bool pressed) override;
    kerr_t selChMemoryChange(const OrvaneChInfo* channel, unsigned int strip) override;

    // Stores the pointer without refreshing the strip; the next faderBankChanged uses it.
    kerr_t setChStripCollection(OrvaneChStripCollection* collection);
    kerr_t setSendsOnFaderMode(bool on, unsigned int bus);
    kerr_t setMuteGroupMaster(unsigned int mask);
    kerr_t setChannelStrip(const OrvaneChInfo& channel, unsigned int index, unsigned int last);

    FaderBank::KindOfFaderBank bankKind() const { return m_Kind; }
    // The index is not checked: kind must be below BANK_KINDS, which the initial bankKind() is
    // not.
    const OrvaneChInfo& masterChannel(unsigned int kind) const { return m_MasterChannels[kind]; }
    OrvaneHUIChStrip& strip() { return m_Strip; }
    bool sendsOnFader() const { return m_SendsOn; }
    unsigned int sendsOnFaderTarget() const { return m_SendsTarget; }

private:
    kerr_t writeSelected(const OrvaneChInfo& channel);

    // Borrowed, not deleted here. While it is null, bank changes are recorded but the strip stays
    // as it is.
    OrvaneChStripCollection* m_Collection = nullptr;
    // Starts one past the last valid kind, so no remembered bus is read or stored before a bank
    // change.
    FaderBank::KindOfFaderBank m_Kind = (FaderBank::KindOfFaderBank)10;
    // Kept for sendsOnFader() only; the choice of channel goes by m_SendsTarget.
    bool m_SendsOn = false;
    // 0 means no target; 1 to 20 name a bus.
    unsigned int m_SendsTarget = 0;
    // Indexed by bank kind and changed when a stereo channel is selected.
    OrvaneChInfo m_MasterChannels[BANK_KINDS];
    OrvaneHUIChStrip m_Strip;
    MMSFUNC::FieldCollectionForKR m_Fields;
    OrvaneMMSLinkControl* m_LinkControl = nullptr;
};

}  // namespace ORVANE

#endif
