// The eight channel strips of the top panel for one fader-bank kind: loads
// the bank's channels onto the strips and turns SEL-key gestures into
// channel selection (guarded for 150 ms against auto select), channel links
// (temporarily off while held, the link settings view, or link making) and
// stereo links of mix buses and matrices (hold one, then its partner).
//
// Threads: the panel thread only.
#ifndef ORVANEHUI_HUIVIEWSECTION_ORVANEHUIVIEWSECTIONCHSTRIP_H
#define ORVANEHUI_HUIVIEWSECTION_ORVANEHUIVIEWSECTIONCHSTRIP_H

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneHUI/HUIViewSection/OrvaneHUIChStrip.h"
#include "OrvaneHUI/IHUIViewSection.h"
#include "UI/GUISystem/gui_HUIEventSender.h"

namespace ORVANE {

class OrvaneMMSLinkControl;

// Strip numbers in this interface count from 0 to 7. The class listens to its own strips for key
// events and takes its fader bank, collection and modes from outside through the setters.
class OrvaneHUIViewSectionChStrip : public IHUIViewSection, public IOrvaneHUIChStripSelChEventListener {
public:
    enum : unsigned int { STRIPS = 8, SEL_TIMER_ID = 0x10000, LINK_TIMER_ID = 0x10001 };
    // STEREO_HOLD_MS times the first key of a stereo gesture; LINK_HOLD_MS times the second key in
    // both kinds of gesture.
    enum : unsigned int { SEL_GUARD_MS = 150, STEREO_HOLD_MS = 180, LINK_HOLD_MS = 300 };
    // The slots tie a registered parameter to its modelData lookup and to the slot number
    // modelValueChanged receives.
    enum : unsigned int { SLOT_SELECTED_CH = 7, SLOT_SEL_KEY_MODE = 8 };

    explicit OrvaneHUIViewSectionChStrip(HUISYSTEM::HUIObject* parent);
    ~OrvaneHUIViewSectionChStrip() override;

    kerr_t initialize() override;
    kerr_t finalize() override;
    bool isInitializeView() const { return m_Initialized; }
    kerr_t entityChanged(const HUISYSTEM::HUISwitch&, SwitchReason) override { return 0; }
    kerr_t entityChanged(const HUISYSTEM::HUIFader&, FaderReason) override { return 0; }
    kerr_t entityChanged(const HUISYSTEM::HUIEncoder&, EncoderReason) override { return 0; }
    // The reload flag has no effect here: whether the strips are loaded depends on visibility and
    // on an earlier load.
    kerr_t faderBankChanged(FaderBank::KindOfFaderBank kind, bool reload) override;
    kerr_t setTapTempoObject(OrvaneHUITapTempo*) override { return 0; }
    kerr_t setPowerSave(unsigned int) override { return 0; }
    kerr_t faderMoved(const HUISYSTEM::HUIFader&, bool& handled) override {
        // Reports the move as not handled, since this section does nothing with it itself.
        handled = false;
        return 0;
    }
    kerr_t selSWStateChanged(const OrvaneChInfo& channel, unsigned int strip, bool pressed) override;
    kerr_t selChMemoryChange(const OrvaneChInfo* channel, unsigned int strip) override;

    // Keeps the pointer without taking ownership, so the collection must outlive its use here.
    kerr_t setChStripCollection(OrvaneChStripCollection* collection);
    // 0x80000000 when the pair is unchanged.
    kerr_t setSendsOnFaderMode(bool on, unsigned int bus);
    kerr_t setMuteGroupMaster(unsigned int mask);
    kerr_t setChannelStrip(const OrvaneChInfo& channel, unsigned int index, unsigned int count, bool rollOut);
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    kerr_t update(bool reload, bool whole, UpdateFactor factor) override;
    kerr_t onTimer(unsigned int id, unsigned int count) override;

    // The range is inclusive and decides which of the two gesture handlers gets a key event.
    static bool chLinkCapable(int category) { return category >= 3 && category <= 6; }
    static bool stereoLinkCapable(int category) { return category == 9 || category == 14; }
    static bool stereoLinkCapable(const OrvaneChInfo& a, const OrvaneChInfo& b);

    unsigned char getEmptyChLinkId();
    unsigned int getChLinkCount(unsigned char id);
    kerr_t clearChLinkId(unsigned char id);
    kerr_t setChLinkTempOff(unsigned char id, bool off);
    kerr_t setSelCHMemory(unsigned int strip);

    FaderBank::KindOfFaderBank bankKind() const { return m_Kind; }
    // The argument is not checked: 0 to 7 are valid and map to entries 1 to 8.
    const OrvaneChInfo& stripChannel(unsigned int strip) const { return m_Channels[strip + 1]; }
    // Has category 0 until a DCA has been selected, and keeps the last one afterwards.
    const OrvaneChInfo& rolledOutDCA() const { return m_Channels[0]; }
    OrvaneHUIChStrip& strip(unsigned int n) { return m_Strips[n]; }
    bool sendsOnFader() const { return m_SendsOn; }
    unsigned int sendsOnFaderTarget() const { return m_SendsTarget; }
    unsigned int muteGroupMaster() const { return m_MuteMask; }
    unsigned int chLinkState() const { return m_ChLinkState; }
    unsigned int stereoLinkState() const { return m_StereoLinkState; }

private:
    // The GroupId datum of a link-capable channel (index 0 to 18), or null.
    bool groupIdAddress(unsigned int index, char* out, unsigned int size) const;
    unsigned int readUInt(const char* address, bool* found);
    kerr_t writeValue(const char* address, const KVariant& value, unsigned char factor);
    void startTimer(unsigned int id, unsigned int ms);
    void stopTimer(unsigned int id);
    void clearStereoLink();
    kerr_t chLinkEvent(const OrvaneChInfo& channel, unsigned int strip, bool pressed);
    kerr_t stereoLinkEvent(const OrvaneChInfo& channel, unsigned int strip, bool pressed);
    void linkTimerExpired();

    // Stays 0 until initialize succeeds, so loops bounded by it touch no strip before then.
    unsigned char m_StripCount = 0;
    OrvaneChStripCollection* m_Collection = nullptr;
    // Starts at 10, so the first faderBankChanged with a different kind registers its parameters.
    FaderBank::KindOfFaderBank m_Kind = (FaderBank::KindOfFaderBank)10;
    bool m_SendsOn = false;
    unsigned int m_SendsTarget = 0;
    // One entry more than there are strips, because entry 0 is reserved for the selected DCA.
    OrvaneChInfo m_Channels[STRIPS + 1];
    // Set after the first load; from then on a hidden section skips loading.
    bool m_Loaded = false;
    OrvaneHUIChStrip m_Strips[STRIPS];
    // The key that opened the current gesture: written in the idle states only, and compared on
    // release to end link making.
    OrvaneChInfo m_LastPressed;
    // Takes the values 0 to 3; the timer runs in states 1 and 3.
    unsigned int m_StereoLinkState = 0;
    OrvaneChInfo m_StereoFirst;
    OrvaneChInfo m_StereoSecond;
    MMSFUNC::FieldCollectionForKR m_Fields;
    // Owned: created in the constructor, deleted in the destructor, and possibly null.
    OrvaneMMSLinkControl* m_LinkControl = nullptr;
    bool m_SelGuard = false;
    // Meaningful only while m_SelGuard is true.
    OrvaneChInfo m_SelGuarded;
    unsigned int m_LinkTimerId = LINK_TIMER_ID;
    bool m_Initialized = false;
    // Takes the values 0, 2 and 3; the timer runs in state 3 alone.
    unsigned int m_ChLinkState = 0;
    // 0 makes SEL keys suspend links or open the view; any other value makes them edit links.
    unsigned char m_SelKeyMode = 0;
    // The group being edited while the first key is held, 0 when there is none.
    unsigned char m_ChosenLinkId = 0;
    UIWidgets::HUIEventSender m_Sender;
    unsigned int m_MuteMask = 0;
};

}  // namespace ORVANE

#endif
