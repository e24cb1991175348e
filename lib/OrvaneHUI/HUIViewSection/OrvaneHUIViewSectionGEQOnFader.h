// GEQ on faders: the eight faders edit neighbouring bands of a mix or
// stereo GEQ from the target's start band on. The section owns the band
// records of the ten GEQs and one band strip per fader, resets a band to
// flat on its ON key and pins the faders of flat bands while the GEQ has
// no free band left.
//
// Threads: the panel thread only.
#ifndef ORVANEHUI_HUIVIEWSECTION_ORVANEHUIVIEWSECTIONGEQONFADER_H
#define ORVANEHUI_HUIVIEWSECTION_ORVANEHUIVIEWSECTIONGEQONFADER_H

#include <list>
#include <map>
#include <vector>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneHUI/HUIViewSection/OrvaneGEQBandInfo.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIGEQBand.h"
#include "OrvaneHUI/IHUIViewSection.h"

namespace ORVANE {

class OrvaneMMSLinkControl;

class OrvaneHUIViewSectionGEQOnFader : public IHUIViewSection, public IOrvaneHUIGEQBandEventListener {
public:
    enum : unsigned int { SLOT_START_BAND = 2, GEQ_COUNT = 10 };

    OrvaneHUIViewSectionGEQOnFader(HUISYSTEM::HUIObject* parent, unsigned int faderCount);
    ~OrvaneHUIViewSectionGEQOnFader() override;

    kerr_t initialize() override;
    kerr_t finalize() override;
    kerr_t setTargetChannel(unsigned int target);
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t notifyNominalFunction(const OrvaneGEQBandInfo* info) override;
    kerr_t geinChanged() override;
    kerr_t updateAllBand(bool refresh);
    kerr_t updateFaderLockStatus();

    kerr_t update(bool, bool, UpdateFactor) override { return 0; }
    kerr_t entityChanged(const HUISYSTEM::HUISwitch&, SwitchReason) override { return 0; }
    kerr_t entityChanged(const HUISYSTEM::HUIFader&, FaderReason) override { return 0; }
    kerr_t entityChanged(const HUISYSTEM::HUIEncoder&, EncoderReason) override { return 0; }
    kerr_t faderBankChanged(FaderBank::KindOfFaderBank, bool) override { return 0; }
    kerr_t setTapTempoObject(OrvaneHUITapTempo*) override { return 0; }
    kerr_t setPowerSave(unsigned int) override { return 0; }
    kerr_t faderMoved(const HUISYSTEM::HUIFader&, bool& handled) override {
        handled = false;
        return 0;
    }
    kerr_t onTimer(unsigned int, unsigned int) override { return 0; }

    unsigned int targetChannel() const { return (unsigned int)m_Target; }
    unsigned int startBand() const { return m_StartBand; }
    unsigned int stripCount() const { return m_FaderCount; }
    bool isFaderHeld() const { return m_FadersHeld; }
    OrvaneHUIGEQBand* strip(unsigned int i) const;
    OrvaneGEQBandCollection* collection(unsigned int channel) const;

private:
    GEQBandChannel m_Target = GEQ_BAND_CHANNEL_NONE;
    std::map<GEQBandChannel, OrvaneGEQBandCollection*> m_Collections;
    // Every record of the collections, owned here.
    std::vector<OrvaneGEQBandInfo*> m_Records;
    unsigned int m_StartBand = 0;
    unsigned int m_FaderCount;
    unsigned int m_BandStripCount;
    unsigned int m_DummyStripCount;
    std::map<unsigned int, OrvaneHUIGEQBand*> m_Strips;
    std::list<OrvaneGEQBandInfo*> m_DummyInfos;
    bool m_FadersHeld = false;
    MMSFUNC::FieldCollectionForKR m_Fields;
    OrvaneMMSLinkControl* m_LinkControl = nullptr;
};

}  // namespace ORVANE

#endif
