// One channel strip of the top panel: SEL, CUE and ON keys, a motor fader
// and optionally an encoder and a level indicator, bound to whatever
// channel the owning section gives it (setChInfo). The strip lights its
// keys from the parameter store and turns presses and fader moves into
// parameter writes (with the strip's change factor), selection requests to
// its owner or DAW remote events to the thread "MIDI".
//
// The ON key combines the channel's own ON, mute groups, mute safe, the
// temporary release from group muting and the DCAs it is assigned to; with
// sends on fader the fader and the ON key work the send to the chosen bus;
// while a scene fade runs the fader follows the fade level, guarded.
//
// Threads: the panel thread only.
#ifndef ORVANEHUI_HUIVIEWSECTION_ORVANEHUICHSTRIP_H
#define ORVANEHUI_HUIVIEWSECTION_ORVANEHUICHSTRIP_H

#include <string>
#include <vector>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/FaderBank/KindOfFaderBank.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUISystem/gui_HUIEventSender.h"
#include "UI/HUIEntity/HUIEncoder.h"
#include "UI/HUIEntity/HUIFader.h"
#include "UI/HUIEntity/HUILed.h"
#include "UI/HUIEntity/HUISwitch.h"
#include "UI/HUISystem/System/HUIListeners.h"
#include "UI/HUISystem/System/HUIObject.h"

namespace ORVANE {

// A forward declaration is enough because the strip stores just a pointer to this class; code that
// calls through that pointer needs the full definition.
class OrvaneMMSLinkControl;

// Implemented by the owner of the strip, which gets the strip number with both calls and so can
// serve several strips with one object. The virtual destructor allows deletion through this
// interface.
class IOrvaneHUIChStripSelChEventListener {
public:
    // The channel arrives by reference, so there is always one to look at; pressed separates the
    // two edges of the key.
    virtual kerr_t selSWStateChanged(const OrvaneChInfo& channel, unsigned int stripNo, bool pressed) = 0;
    // Unlike selSWStateChanged, this takes the channel as a pointer, so an implementation has to
    // allow for null.
    virtual kerr_t selChMemoryChange(const OrvaneChInfo* channel, unsigned int stripNo) = 0;
    virtual ~IOrvaneHUIChStripSelChEventListener() {}
};

// The strip is itself the listener for the keys, fader and encoder it holds as members. The
// entityChanged overloads are told apart by the type of the control, and within one type the
// handler has to compare the reference with its own members, since SEL, CUE and ON are all
// HUISwitch.
class OrvaneHUIChStrip : public HUISYSTEM::HUIObject,
                         public HUISYSTEM::IHUISwitchEventListener,
                         public HUISYSTEM::IHUIFaderEventListener,
                         public HUISYSTEM::IHUIEncoderEventListener,
                         public HUISYSTEM::IHUISwitchModelValueChangedObserver {
public:
    // The fixed underlying type makes these constants unsigned int, matching the parameters and
    // fields they are compared with.
    enum : unsigned int { KIND_CHANNEL_STRIP = 1, KIND_MASTER_STRIP = 2, MASTER_FACTOR = 149 };
    // The strip's own parameter slots.
    enum : unsigned int {
        SLOT_AUTOSEL_INPUT = 0,
        SLOT_AUTOSEL_OUTPUT = 1,
        SLOT_AUTOSEL_CUE = 2,
        SLOT_RECALL_SAFE = 3,
        SLOT_RELATION = 5,
        SLOT_FADING_ON = 6,
        // Sixteen slots, 7 to 22, directly followed by the next block at 23. The link blocks
        // touch, so enlarging one means moving those after it.
        SLOT_LINK_INPUT = 7,   // 7 to 22
        SLOT_LINK_STIN = 23,   // 23, 24
        SLOT_LINK_FXRTN = 25,  // 25 to 28
        // Slots 4 and 29 have no name in this enum. The numbers are written out, so a new entry
        // does not shift the others.
        SLOT_DAW_FUNCTION = 30,
        // The slot is the base plus the mix index: mix 0 uses 31 and mix 5 uses 31 + 5 = 36.
        SLOT_BUS_TYPE = 31,  // 31 to 36, mix 0 to 5
    };
    // The ON key's slots.
    enum : unsigned int { ON_SLOT_ON = 1, ON_SLOT_SAFE = 2, ON_SLOT_TEMP_OFF = 3, ON_SLOT_DCA = 4, ON_SLOT_GROUP = 12 };
    // Status flags of the ON key.
    enum : unsigned int { FLAG_ON = 1, FLAG_GROUP_MUTED = 2, FLAG_SAFE = 4, FLAG_RELEASED = 8 };
    // Plain values to compare with ==, unlike the FLAG_ bits above. ON_STATUS_SWITCHING_ON is 3,
    // so a bit test against ON_STATUS_ON would match it as well.
    enum : unsigned int { ON_STATUS_ON = 1, ON_STATUS_OFF = 2, ON_STATUS_SWITCHING_ON = 3 };
    // Three distinct states, not a yes or no: LED_BLINK is nonzero too, so a bare truth test
    // cannot tell it from LED_LIT.
    enum : unsigned int { LED_DARK = 0, LED_LIT = 1, LED_BLINK = 2 };
    // Unrelated constants sharing one enum: a bit for timer ids, a period in milliseconds and a
    // fader position. At 100 ms the period allows about ten re-reads of the DCA assignment per
    // second, however fast changes arrive.
    enum : unsigned int { DCA_TIMER_BIT = 0x1000, DCA_TIMER_MS = 100, FIXED_DEFAULT_POSITION = 823 };

    OrvaneHUIChStrip();
    ~OrvaneHUIChStrip() override;

    // HUIObject
    kerr_t update(bool full, bool skipSEL, UpdateFactor factor) override;
    // The slot counts in the strip's own numbering (SLOT_), whereas modelChanged also receives the
    // key, because slot numbers repeat between objects.
    kerr_t modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) override;
    // Declaring this override hides the other dataChanged overloads of the base, which the using
    // declaration after it brings back. The address is a pointer with a separate length, so it
    // must not be read beyond size elements.
    void dataChanged(const ModelFramework::IModelDataCollection& collection, const unsigned int* address,
                     unsigned long size, unsigned int reason) override;
    using HUISYSTEM::HUIObject::dataChanged;
    kerr_t onTimer(unsigned int id, unsigned int count) override;
    // Listeners
    kerr_t entityChanged(const HUISYSTEM::HUISwitch& key, SwitchReason reason) override;
    kerr_t entityChanged(const HUISYSTEM::HUIFader& fader, FaderReason reason) override;
    kerr_t entityChanged(const HUISYSTEM::HUIEncoder& encoder, EncoderReason reason) override;
    // useNominal is a reference, so the handler can change the caller's flag as well as return an
    // error code.
    kerr_t faderMoved(const HUISYSTEM::HUIFader& fader, bool& useNominal) override;
    // Slot 1 is ON_SLOT_ON for the ON key but SLOT_AUTOSEL_OUTPUT for the strip, so the key has to
    // be checked before the slot is interpreted.
    kerr_t modelChanged(HUISYSTEM::HUISwitch* key, unsigned int slot, const ModelFramework::IModelData& data) override;

    // Set-up, in this order.
    kerr_t setEventListerner(IOrvaneHUIChStripSelChEventListener* listener);
    kerr_t setChStripNo(unsigned int kind, unsigned int number);
    kerr_t initialize();
    // Does nothing and reports 0, so any release of resources has to happen elsewhere.
    kerr_t finalize() { return 0; }
    kerr_t setChInfo(const OrvaneChInfo& channel, bool ownerFlag, bool force);
    kerr_t setSELInfo(const OrvaneChInfo& channel, const char* elementName);
    kerr_t setCueInfo(const OrvaneChInfo& channel, const char* elementName);
    kerr_t setOnInfo(const OrvaneChInfo& channel, const char* elementName);
    kerr_t setFaderInfo(const OrvaneChInfo& channel, const char* elementName);
    kerr_t setEncoderInfo(const OrvaneChInfo& channel, const char* elementName);
    kerr_t setLevelIndicatorInfo(const OrvaneChInfo& channel, const char* elementName);

    kerr_t setBankSelect(FaderBank::KindOfFaderBank kind);
    kerr_t setSELDisable(bool lit);
    kerr_t setCUEDisable(bool lit);
    kerr_t setupSelSWEventHook(bool on, const UIWidgets::PanelId& id, const HUISYSTEM::HUIString& ledAddress);

    // Selection and channel links.
    OrvaneChInfo getSelectedChannel() const;
    kerr_t setSelectedChannel();
    unsigned char getChLinkId(const OrvaneChInfo& channel) const;
    // Returns the remembered id without a lookup; the overload with a channel answers for any
    // channel, not just the bound one.
    unsigned char getChLinkId() const { return m_ChLinkId; }
    kerr_t setChLinkId(const OrvaneChInfo& channel, const KVariant& value);

    // Reads the three auto-select preferences again; the owning section
    // calls it on every bank load.
    void updateAutoSelInfo();
    static bool isTemporaryRecallSafe(int category);
    // Being const, the auto-select queries cannot refresh the remembered preferences, so
    // updateAutoSelInfo has to have run for a changed preference to count.
    bool isAutoSelInput(int category) const;
    bool isAutoSelInput(const OrvaneChInfo& channel) const { return isAutoSelInput(channel.getCategory()); }
    bool isAutoSelOutput(int category, bool notMatrixSends) const;
    bool isAutoSelOutput(const OrvaneChInfo& channel, bool notMatrixSends) const {
        return isAutoSelOutput(channel.getCategory(), notMatrixSends);
    }
    bool cueStateChangeEvent(int category) const;
    kerr_t sendMIDIEventSwitch(const char* operation, int channel, int state);

    // ON key and mute logic.
    kerr_t setMuteGroupMaster(unsigned int mask);
    // Applies the remembered mask once more, for when something other than the mask has changed.
    // This relies on setMuteGroupMaster doing its work even if the mask equals the stored one; an
    // early return there would turn this call into a no-op.
    kerr_t updateMuteGroupStatus() { return setMuteGroupMaster(m_MuteMasterMask); }
    kerr_t setONDisable(bool on);
    kerr_t updateOnLED();
    unsigned int determineOnLEDLightStatus() const;
    // Takes the flags as an argument, so a combination can be evaluated without first storing it
    // in m_OnFlags. The flags add up as bits: on and group muted is 1 + 2 = 3, and with a
    // temporary release 3 + 8 = 11.
    unsigned int getONSwitchStatus(unsigned int flags) const;
    // bits may name several FLAG_ values at once, and set chooses whether they are switched on or
    // off.
    kerr_t updateOnLEDStatus(unsigned int bits, bool set);
    kerr_t updateParentDCAMuteStatus();
    kerr_t refreshMuteTemporaryOffInfo();
    kerr_t updateDCAOnCache(unsigned int n);
    kerr_t updateAllDCAOnCache(const OrvaneChInfo& channel);
    kerr_t updateDACAssignCache(const OrvaneChInfo& channel);
    static bool isInputMuteGroup(const OrvaneChInfo& channel);
    static bool isFXMuteGroup(const OrvaneChInfo& channel);
    kerr_t onOnSwitchPressed(int category);
    kerr_t onOnSwitchReleased(int category);
    kerr_t onStateChangeEvent(int category, bool on);
    kerr_t setOnSWMemory(bool on);
    kerr_t setMuteTemporaryOff(bool on);

    // Fader, sends on fader and fading.
    kerr_t setSendsOnFaderMode(unsigned int mode);
    std::string getMMSElement2String(int kind, bool send) const;
    kerr_t setAddressForFadingOff(const OrvaneChInfo& channel);
    kerr_t setFadingOnParameterName(const OrvaneChInfo& channel);
    kerr_t setDefaultFaderPosi(unsigned int position);
    kerr_t setDefaultMMSFaderPosi(const KVariant& value);
    kerr_t fadingOff();
    bool isFadingOn() const;
    // The send level takes precedence: while the fader works a send, this is false even if a fade
    // is running, and isFadingOn is not asked. Use isFadingOn to learn about the fade itself.
    bool isFading() const { return !isSendLevel() && isFadingOn(); }
    bool isSendLevel() const { return isSendLevel(m_Channel); }

    const OrvaneChInfo& channel() const { return m_Channel; }
    unsigned int stripNo() const { return m_StripNo; }
    unsigned char changeFactor() const { return m_Factor; }
    unsigned int sendsOnFaderMode() const { return m_SendsOnFaderMode; }
    bool isFixed() const { return m_Fixed; }
    unsigned int onFlags() const { return m_OnFlags; }
    unsigned int onStatus() const { return m_OnStatus; }
    bool isParentDCAMuted() const { return m_ParentDCAMuted; }
    unsigned int dcaTimerId() const { return m_DCATimerId; }
    // How often the DCA timer re-read the assignment (a series of changes
    // within its period costs one).
    unsigned int dcaRefreshCount() const { return m_DCARefreshes; }
    bool isFaderGuarded() const { return m_FaderGuarded; }
    // These accessors hand out the strip's own members for modification; the references are valid
    // no longer than the strip.
    HUISYSTEM::HUISwitch& selKey() { return m_Sel; }
    HUISYSTEM::HUISwitch& cueKey() { return m_Cue; }
    HUISYSTEM::HUISwitch& onKey() { return m_On; }
    HUISYSTEM::HUIFader& fader() { return m_Fader; }

private:
    ModelFramework::IModelDataCollection* collection() const;
    // Passes the length along, so the other overload does not have to search for a terminator.
    KVariant readAddress(const std::string& address, bool* ok) const {
        return readAddress(address.c_str(), address.size(), ok);
    }
    KVariant readAddress(const char* address, size_t length, bool* ok) const;
    // The object is a parameter because a slot number means something only together with the
    // object it was bound on. ok reports whether the read worked, which the returned value alone
    // cannot show.
    static KVariant readSlot(const HUISYSTEM::HUIObject& object, unsigned int slot, bool* ok);
    kerr_t writeSlot(HUISYSTEM::HUIObject& object, unsigned int slot, const KVariant& value);
    static kerr_t bind(HUISYSTEM::HUIObject& object, const std::string& address, unsigned int slot);
    static std::string text(const OrvaneChInfo& channel) { return channel.toString(1); }
    static int linkSlot(const OrvaneChInfo& channel);
    bool isSendLevel(const OrvaneChInfo& channel) const;
    // Any nonzero mode counts as on. This looks at the mode alone, whereas isSendLevel also takes
    // the channel into account, so the two are not interchangeable.
    bool sendsOn() const { return m_SendsOnFaderMode != 0; }
    bool isStereoHalf(const OrvaneChInfo& channel) const;
    void askSelection();
    void setupKeyCommon(HUISYSTEM::HUISwitch& key, const char* elementName, int function);
    void setSelectedChannelLED(const OrvaneChInfo& channel, bool flag);
    void setupGUIEventSwitch(HUISYSTEM::HUISwitch& key, const HUISYSTEM::HUIString& address, unsigned int slot,
                             bool flag);
    void setDAWSelLED(const OrvaneChInfo& channel);
    void rebuildSelLED();
    std::string onAddress(const OrvaneChInfo& channel) const;
    unsigned int onParameterSlot() const;
    void applyStatusRule();
    void refreshOnState(bool full);
    void rebindLevelElements();
    // A const method cannot set m_FaderGuarded, so the guard state goes out through the reference
    // and the caller has to store it.
    std::string levelAddress(const OrvaneChInfo& channel, bool& guarded) const;
    std::string encoderAddress(const OrvaneChInfo& channel) const;
    bool levelSendFlag(int category) const;
    void registerDCAWatch();

    MMSFUNC::FieldCollectionForKR m_Fields;
    MMSFUNC::MMSAddress m_FaderLevelAddress;
    MMSFUNC::MMSAddress m_FadeLevelAddress;
    MMSFUNC::MMSAddress m_BusTypeAddress;
    IOrvaneHUIChStripSelChEventListener* m_Listener = nullptr;
    unsigned int m_SendsOnFaderMode = 0;
    bool m_Fixed = false;
    FaderBank::KindOfFaderBank m_BankKind = (FaderBank::KindOfFaderBank)9;
    unsigned int m_StripNo = 0;
    // Kept so that updateMuteGroupStatus can apply the same master mask again.
    unsigned int m_MuteMasterMask = 0;
    unsigned int m_MuteGroupMask = 0;
    unsigned char m_ChLinkId = 0;
    unsigned char m_StereoRelation = 0;
    bool m_StereoRelationBound = false;
    OrvaneMMSLinkControl* m_LinkControl = nullptr;
    OrvaneChInfo m_Channel;
    HUISYSTEM::HUISwitch m_Sel;
    HUISYSTEM::HUISwitch m_Cue;
    HUISYSTEM::HUISwitch m_On;
    HUISYSTEM::HUIFader m_Fader;
    HUISYSTEM::HUIEncoder m_Encoder;
    HUISYSTEM::HUIIndicator m_Indicator;
    bool m_EncoderPresent = false;
    // Has no initializer here, unlike the plain fields around it, so the constructor has to set it
    // before dcaTimerId() or the timer handling uses it.
    unsigned int m_DCATimerId;
    unsigned char m_AutoSelInput = 0;
    unsigned char m_AutoSelOutput = 0;
    unsigned char m_AutoSelCue = 0;
    unsigned char m_Factor = 0;
    bool m_SelHook = false;
    UIWidgets::PanelId m_HookId;
    UIWidgets::HUIEventSender m_Sender;
    HUISYSTEM::HUIString m_HookLedAddress;
    unsigned int m_OnFlags = 0;
    // Starts as OFF to agree with m_OnFlags, which starts with FLAG_ON clear.
    unsigned int m_OnStatus = ON_STATUS_OFF;
    bool m_OnPressed = false;
    bool m_ParentDCAMuted = false;
    unsigned int m_DCAOnMask = 0;
    unsigned int m_DCAAssignMask = 0;
    bool m_OnObserving = false;
    bool m_OwnerFlag = false;
    bool m_FaderGuarded = false;
    unsigned int m_DCARefreshes = 0;
    bool m_DCATimerAdded = false;
    // The collection the DCA-assignment watch registered with.
    ModelFramework::IModelDataCollection* m_WatchCollection = nullptr;
    // One inner vector per watched node, in the same unsigned int elements that dataChanged
    // receives as an address. The nodes belong to m_WatchCollection, so the two have to change
    // together.
    std::vector<std::vector<unsigned int>> m_WatchNodes;
};

}  // namespace ORVANE

#endif
