/*
 * Two small state machines turn key events into selections and links. selSWStateChanged stores the
 * strip's channel, then hands the event to chLinkEvent for categories 3 to 6 and to
 * stereoLinkEvent for the rest. Both share one link timer, and its expiry in linkTimerExpired
 * looks at the channel-link state first. Strip i's channel sits in m_Channels[i + 1]; entry 0
 * keeps the last selected DCA, which faderBankChanged compares with the bank's channels to mark a
 * strip as rolled out. Group ids are not cached here: the helpers read and write them through the
 * model data collection.
 */
#include "OrvaneHUI/HUIViewSection/OrvaneHUIViewSectionChStrip.h"

#include <stdio.h>
#include <string.h>

#include <new>

#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "UI/HUISystem/System/HUISystem.h"
#include "UI/HUISystem/System/ParameterAccessor.h"
#include "klib/klib_cfg.h"
#include "klib/klib_printf.h"

namespace ORVANE {

namespace {

// Holds a channel in packed form: written from toData() and read back through the OrvaneChInfo
// constructor that takes one unsigned number.
const char kSectionSelectedCH[] = "/ConsoleSetup/Common:0/SelectedCH:0";
const char kSectionSelKeyMode[] = "/Volatile/HUI:0/SelKey:0/Mode:0";
// setChLinkTempOff fills the %d with a link group id, not with an input number, although the path
// element reads Input.
const char kLinkTempOff[] = "/Volatile/ChannelLink:0/Input:%d/TemporaryOff:0";
// The channels that can carry a channel-link group: inputs 0 to 15,
// stereo input 0, FX returns 0 and 2.
const unsigned int kLinkCapableCount = 19;
// Group ids run from 1 to 9 and 0 stands for no group, so an array indexed by id needs kLinkGroups
// + 1 entries.
const unsigned char kLinkGroups = 9;

enum : int { SCAT_NONE = 0, SCAT_INPUT = 3, SCAT_DCA = 7 };

// Category 0 marks an empty strip; -1 is refused too, so neither is ever written as the selected
// channel by setSelCHMemory.
bool hasChannel(const OrvaneChInfo& ch) { return ch.getCategory() != SCAT_NONE && ch.getCategory() != -1; }

}  // namespace

OrvaneHUIViewSectionChStrip::OrvaneHUIViewSectionChStrip(HUISYSTEM::HUIObject* parent) : IHUIViewSection(parent) {
    for (OrvaneChInfo& ch : m_Channels) (void)ch.set(0, 0, 0);
    (void)m_LastPressed.set(0, 0, 0);
    (void)m_StereoFirst.set(0, 0, 0);
    (void)m_StereoSecond.set(0, 0, 0);
    (void)m_SelGuarded.set(0, 0, 0);
    // The allocation may yield null, and construction goes on without it; linkTimerExpired
    // therefore tests the pointer before it touches a stereo link.
    m_LinkControl = new (std::nothrow) OrvaneMMSLinkControl();
    if (m_LinkControl) (void)m_LinkControl->initialize(m_Fields);
    (void)hide();
}

OrvaneHUIViewSectionChStrip::~OrvaneHUIViewSectionChStrip() {
    for (OrvaneHUIChStrip& s : m_Strips) (void)s.finalize();
    // Deleted in the body because m_Fields, which the object was initialised with, is a member and
    // is destroyed only after the body ends.
    delete m_LinkControl;
    m_LinkControl = nullptr;
}

// Succeeds on product types 5 and 6 alone, and returns 0 at once when it has already run. The
// strips start on input channels until faderBankChanged or setChannelStrip gives them others.
kerr_t OrvaneHUIViewSectionChStrip::initialize() {
    if (m_Initialized) return 0;
    const int type = (int)OrvaneProductInfo::getInstance()->productType();
    if (type != 5 && type != 6) return HUISYSTEM::ERR;
    m_StripCount = STRIPS;
    for (unsigned int n = 1; n <= STRIPS; ++n) {
        // n counts from 1 to suit the element names and m_Channels, while strips and channel ids
        // count from 0: n = 8 gives m_Strips[7], input 7, m_Channels[8] and "PNFD/Sel8".
        OrvaneHUIChStrip& s = m_Strips[n - 1];
        const OrvaneChInfo ch(SCAT_INPUT, (int)n - 1, false);
        m_Channels[n] = ch;
        (void)s.setParent(this);
        (void)s.setEventListerner(this);
        (void)s.setChStripNo(OrvaneHUIChStrip::KIND_CHANNEL_STRIP, n - 1);
        (void)s.setLocalCollections(modelDataCollection(), expressionCollection());
        (void)s.initialize();
        char name[32];
        (void)klib_snprintf(name, sizeof name, nullptr, "PNFD/%s%d", "Sel", (int)n);
        (void)s.setSELInfo(ch, name);
        (void)klib_snprintf(name, sizeof name, nullptr, "PNFD/%s%d", "Cue", (int)n);
        (void)s.setCueInfo(ch, name);
        (void)klib_snprintf(name, sizeof name, nullptr, "PNFD/%s%d", "On", (int)n);
        (void)s.setOnInfo(ch, name);
        (void)s.update(true, false, 0);
        (void)klib_snprintf(name, sizeof name, nullptr, "PNFD/%s%d", "Fader", (int)n);
        (void)s.setFaderInfo(ch, name);
    }
    m_Initialized = true;
    return 0;
}

kerr_t OrvaneHUIViewSectionChStrip::finalize() {
    for (unsigned int n = 0; n < m_StripCount; ++n) (void)m_Strips[n].finalize();
    return 0;
}

kerr_t OrvaneHUIViewSectionChStrip::setChStripCollection(OrvaneChStripCollection* collection) {
    m_Collection = collection;
    return 0;
}

// The comparison with m_Kind guards only the parameter registration, so a call with the same kind
// still reloads the strips. Any link gesture of the stereo kind is dropped on a reload, since its
// stored channels may no longer be on the strips.
kerr_t OrvaneHUIViewSectionChStrip::faderBankChanged(FaderBank::KindOfFaderBank kind, bool) {
    if (kind != m_Kind) {
        m_Kind = kind;
        if (kind == FaderBank::FADERBANK_GROUP || kind == FaderBank::FADERBANK_CUSTOM)
            (void)setParameterName(HUISYSTEM::HUIString(kSectionSelectedCH), SLOT_SELECTED_CH, false);
        if (kind != FaderBank::FADERBANK_OUTPUT) {
            (void)setParameterName(HUISYSTEM::HUIString(kSectionSelKeyMode), SLOT_SEL_KEY_MODE, false);
            // Read straight away so that the next key press sees the current mode; later changes
            // arrive through modelValueChanged.
            m_SelKeyMode =
                (unsigned char)HUISYSTEM::ParameterAccessor::value(modelData(SLOT_SEL_KEY_MODE), nullptr).toUInt32();
        }
    }
    // The first load goes through even while hidden, so the strips get their channels once. After
    // that a hidden section only remembers the kind, and a later call while shown does the
    // loading.
    if (!isShown() && m_Loaded) return 0;
    (void)update(false, false, 0);
    // A missing collection gives 0, which also keeps the loading loop below from using the null
    // pointer.
    const unsigned int n = m_Collection ? m_Collection->getChStripNum(kind) : 0;
    if (kind == FaderBank::FADERBANK_GROUP || kind == FaderBank::FADERBANK_CUSTOM) {
        const OrvaneChInfo selected(
            HUISYSTEM::ParameterAccessor::value(modelData(SLOT_SELECTED_CH), nullptr).toUInt32());
        // A selection that is not a DCA leaves entry 0 alone, so the last selected DCA stays
        // rolled out while other channels are selected.
        if (selected.getCategory() == SCAT_DCA) m_Channels[0] = selected;
    }
    for (unsigned int i = 0; i < m_StripCount; ++i) m_Strips[i].updateAutoSelInfo();
    if (m_StereoLinkState != 0) stopTimer(m_LinkTimerId);
    clearStereoLink();
    // The loop stops one short of the collection's count: a count of 9 loads strips 0 to 7, a
    // count of 5 loads strips 0 to 3. The second test keeps larger counts inside the strip array.
    for (unsigned int i = 0; i + 1 < n && i < STRIPS; ++i) {
        bool rollOut = false;
        const OrvaneChInfo ch = m_Collection->getChInfo(kind, i, rollOut);
        // The test for an empty category matters because entry 0 is itself empty until a DCA has
        // been selected; without it, empty strips would match and be marked as rolled out.
        if (ch.getCategory() != SCAT_NONE && ch == m_Channels[0]) rollOut = true;
        (void)m_Strips[i].setBankSelect(kind);
        (void)m_Strips[i].setChInfo(ch, rollOut, false);
        m_Channels[i + 1] = ch;
    }
    m_Loaded = true;
    return 0;
}

kerr_t OrvaneHUIViewSectionChStrip::setSendsOnFaderMode(bool on, unsigned int bus) {
    if (on == m_SendsOn && bus == m_SendsTarget) return HUISYSTEM::ERR;
    const unsigned int n = m_Collection ? m_Collection->getChStripNum(m_Kind) : 0;
    // The strips are told only the bus; the on flag is kept here, where it serves to detect an
    // unchanged pair.
    for (unsigned int i = 0; i + 1 < n && i < m_StripCount; ++i) (void)m_Strips[i].setSendsOnFaderMode(bus);
    m_SendsOn = on;
    m_SendsTarget = bus;
    return 0;
}

kerr_t OrvaneHUIViewSectionChStrip::setMuteGroupMaster(unsigned int mask) {
    m_MuteMask = mask;
    for (unsigned int i = 0; i < m_StripCount; ++i) (void)m_Strips[i].setMuteGroupMaster(mask);
    return 0;
}

kerr_t OrvaneHUIViewSectionChStrip::setChannelStrip(const OrvaneChInfo& channel, unsigned int index,
                                                    unsigned int count, bool rollOut) {
    if (index >= count || index >= STRIPS) return 0;
    (void)m_Strips[index].setBankSelect(m_Kind);
    (void)m_Strips[index].setChInfo(channel, rollOut, false);
    m_Channels[index + 1] = channel;
    return 0;
}

kerr_t OrvaneHUIViewSectionChStrip::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const KVariant v = HUISYSTEM::ParameterAccessor::value(&data, nullptr);
    if (slot == SLOT_SEL_KEY_MODE) m_SelKeyMode = (unsigned char)v.toUInt32();
    if (slot == SLOT_SELECTED_CH) {
        const OrvaneChInfo selected(v.toUInt32());
        if (selected.getCategory() == SCAT_DCA) m_Channels[0] = selected;
    }
    return 0;
}

kerr_t OrvaneHUIViewSectionChStrip::update(bool reload, bool whole, UpdateFactor factor) {
    if (!isShown() || whole) return 0;
    for (OrvaneHUIChStrip& s : m_Strips) (void)s.update(reload, false, factor);
    return 0;
}

// The ids must be neighbours in one category, in either order. For categories 9 and 14 the lower
// id must also be even: 2 and 3 pair up, 3 and 4 do not.
bool OrvaneHUIViewSectionChStrip::stereoLinkCapable(const OrvaneChInfo& a, const OrvaneChInfo& b) {
    if (a.getCategory() != b.getCategory()) return false;
    const int low = a.getId() < b.getId() ? a.getId() : b.getId();
    const int high = a.getId() < b.getId() ? b.getId() : a.getId();
    if (high - low != 1) return false;
    if (stereoLinkCapable(a.getCategory()) && (low & 1) != 0) return false;
    return true;
}

// Without a HUI system no timer is started, and stopTimer makes the same test before it looks one
// up.
void OrvaneHUIViewSectionChStrip::startTimer(unsigned int id, unsigned int ms) {
    if (!getHUISystem()) return;
    (void)addTimer(id, ms, true);
    (void)getTimer(id)->start();
}

void OrvaneHUIViewSectionChStrip::stopTimer(unsigned int id) {
    if (getHUISystem()) (void)getTimer(id)->stop();
}

void OrvaneHUIViewSectionChStrip::clearStereoLink() {
    (void)m_StereoFirst.set(0, 0, 0);
    (void)m_StereoSecond.set(0, 0, 0);
    m_StereoLinkState = 0;
}

bool OrvaneHUIViewSectionChStrip::groupIdAddress(unsigned int index, char* out, unsigned int size) const {
    // klib_snprintf's result of 0 is taken as success; otherwise the caller skips this index.
    if (index < 16) return klib_snprintf(out, size, nullptr, "/Mixing/InputChannel:%d/ChannelLink:0/GroupId:0", (int)index) == 0;
    if (index == 16) return klib_snprintf(out, size, nullptr, "/Mixing/StInChannel:%d/ChannelLink:0/GroupId:0", 0) == 0;
    if (index < kLinkCapableCount)
        return klib_snprintf(out, size, nullptr, "/Mixing/FxRtnChannel:%d/ChannelLink:0/GroupId:0",
                             index == 17 ? 0 : 2) == 0;
    return false;
}

// A result of 0 can be a real value or a failed read, so callers must look at found to tell them
// apart. The datum is released once its value has been copied out.
unsigned int OrvaneHUIViewSectionChStrip::readUInt(const char* address, bool* found) {
    *found = false;
    ModelFramework::IModelDataCollection* models = modelDataCollection();
    if (!models) return 0;
    ModelFramework::IModelData* d = nullptr;
    if (models->getModelData(d, address, strlen(address)) < 0 || !d) return 0;
    const unsigned int v = HUISYSTEM::ParameterAccessor::value(d, nullptr).toUInt32();
    (void)d->release();
    *found = true;
    return v;
}

kerr_t OrvaneHUIViewSectionChStrip::writeValue(const char* address, const KVariant& value, unsigned char factor) {
    ModelFramework::IModelDataCollection* models = modelDataCollection();
    if (!models) return HUISYSTEM::ERR;
    ModelFramework::IModelData* d = nullptr;
    if (models->getModelData(d, address, strlen(address)) < 0 || !d) return HUISYSTEM::ERR;
    const kerr_t written = HUISYSTEM::ParameterAccessor::setValue(d, value, factor);
    (void)d->release();
    return written < 0 ? HUISYSTEM::ERR : 0;
}

// Marks the ids in use by all link-capable channels and returns the lowest free one: with 1, 2 and
// 4 taken it returns 3. The result is 0, the same as no group, when all nine are taken or there is
// no model collection.
unsigned char OrvaneHUIViewSectionChStrip::getEmptyChLinkId() {
    if (!modelDataCollection()) return 0;
    bool used[kLinkGroups + 1] = {false};
    for (unsigned int i = 0; i < kLinkCapableCount; ++i) {
        char address[80];
        bool found = false;
        if (!groupIdAddress(i, address, sizeof address)) continue;
        const unsigned int id = readUInt(address, &found) & 0xFF;
        // The range test keeps the index inside used, since the masked value can be as high as
        // 255.
        if (found && id >= 1 && id <= kLinkGroups) used[id] = true;
    }
    for (unsigned char id = 1; id <= kLinkGroups; ++id)
        if (!used[id]) return id;
    return 0;
}

unsigned int OrvaneHUIViewSectionChStrip::getChLinkCount(unsigned char id) {
    // Id 0 is refused because it would count the channels that belong to no group.
    if (id == 0 || !modelDataCollection()) return 0;
    unsigned int count = 0;
    for (unsigned int i = 0; i < kLinkCapableCount; ++i) {
        char address[80];
        bool found = false;
        if (!groupIdAddress(i, address, sizeof address)) continue;
        if ((readUInt(address, &found) & 0xFF) == id && found) ++count;
    }
    return count;
}

kerr_t OrvaneHUIViewSectionChStrip::clearChLinkId(unsigned char id) {
    if (id == 0) return HUISYSTEM::ERR;
    if (!modelDataCollection()) return 0;
    for (unsigned int i = 0; i < kLinkCapableCount; ++i) {
        char address[80];
        bool found = false;
        if (!groupIdAddress(i, address, sizeof address)) continue;
        if ((readUInt(address, &found) & 0xFF) == id && found) (void)writeValue(address, KVariant((unsigned char)0), 0);
    }
    return 0;
}

kerr_t OrvaneHUIViewSectionChStrip::setChLinkTempOff(unsigned char id, bool off) {
    if (!modelDataCollection()) return HUISYSTEM::ERR;
    char address[80];
    (void)klib_snprintf(address, sizeof address, nullptr, kLinkTempOff, (int)id);
    (void)writeValue(address, KVariant((int32_t)(off ? 1 : 0)), 0);
    return 0;
}

// Writes what m_Channels holds, so selSWStateChanged must store the event's channel before the
// handlers call this. The strip number goes along as the change's factor.
kerr_t OrvaneHUIViewSectionChStrip::setSelCHMemory(unsigned int strip) {
    if (strip >= STRIPS || !hasChannel(m_Channels[strip + 1])) return 0;
    (void)writeValue(kSectionSelectedCH, KVariant(m_Channels[strip + 1].toData()),
                     (unsigned char)OrvaneChStripCollection::getChStripFactor((int)strip));
    return 0;
}

kerr_t OrvaneHUIViewSectionChStrip::selSWStateChanged(const OrvaneChInfo& channel, unsigned int strip, bool pressed) {
    if (strip > 7 || !isShown()) return 0;
    m_Channels[strip + 1] = channel;
    if (chLinkCapable(channel.getCategory())) return chLinkEvent(channel, strip, pressed);
    return stereoLinkEvent(channel, strip, pressed);
}

// State 0 is idle, 2 means a first key is held, and 3 means a second key is held too with the
// timer running. In mode 0 the first key suspends its group and a second one held for 300 ms opens
// the settings view. In other modes the first key chooses a group, and each further press moves
// that channel in or out of it.
kerr_t OrvaneHUIViewSectionChStrip::chLinkEvent(const OrvaneChInfo& channel, unsigned int strip, bool pressed) {
    OrvaneHUIChStrip& s = m_Strips[strip];
    const unsigned char linkId = s.getChLinkId();
    const bool normal = m_SelKeyMode == 0;
    switch (m_ChLinkState) {
    case 0:
        // Also reached when state 3 ended before the keys came up: the late release then lifts the
        // suspension of that key's group.
        if (!pressed) {
            (void)setChLinkTempOff(linkId, false);
            break;
        }
        m_LastPressed = channel;
        (void)setSelCHMemory(strip);
        if (s.isFadingOn()) break;
        if (normal) {
            (void)setChLinkTempOff(linkId, true);
            m_ChosenLinkId = 0;
        } else {
            m_ChosenLinkId = linkId;
            if (linkId == 0) {
                // A channel without a group founds one under the lowest free id; it may stay alone
                // in it only until the key is released.
                m_ChosenLinkId = getEmptyChLinkId();
                (void)s.setChLinkId(channel, KVariant(m_ChosenLinkId));
            }
        }
        m_ChLinkState = 2;
        break;
    case 2:
        if (pressed) {
            if (s.isFadingOn()) {
                m_ChosenLinkId = 0;
                m_ChLinkState = 0;
                (void)setChLinkTempOff(linkId, false);
            } else if (normal) {
                m_ChLinkState = 3;
                startTimer(m_LinkTimerId, LINK_HOLD_MS);
            } else if (linkId == m_ChosenLinkId) {
                (void)s.setChLinkId(channel, KVariant((unsigned char)0));
            } else {
                (void)s.setChLinkId(channel, KVariant(m_ChosenLinkId));
                // A group left with one member or none no longer links anything, so its id is
                // cleared and becomes free for getEmptyChLinkId.
                if (linkId != 0 && getChLinkCount(linkId) <= 1) (void)clearChLinkId(linkId);
            }
        } else if (normal) {
            m_ChosenLinkId = 0;
            m_ChLinkState = 0;
            (void)setChLinkTempOff(linkId, false);
        } else if (channel == m_LastPressed) {
            // m_LastPressed is set in state 0 alone, so this is the release of the first key;
            // releases of the other keys change nothing in this mode. A group nobody joined is
            // given up again.
            if (getChLinkCount(linkId) <= 1) (void)s.setChLinkId(channel, KVariant((unsigned char)0));
            m_ChosenLinkId = 0;
            m_ChLinkState = 0;
        }
        break;
    case 3:
        // Any key event before the 300 ms are over, press or release, cancels the opening of the
        // view.
        stopTimer(m_LinkTimerId);
        m_ChLinkState = 0;
        (void)setChLinkTempOff(linkId, false);
        break;
    default:
        // The system's own text, brace and all.
        printf("[E} OrvaneHUIViewSectionChStrip::selChChanged() - invalid channel link state [%d]\n",
               (int)m_ChLinkState);
        stopTimer(m_LinkTimerId);
        m_ChLinkState = 0;
        break;
    }
    return 0;
}

// State 0 is idle, 1 times the first key for 180 ms, 2 means it was held long enough, and 3 times
// the partner for 300 ms. The timer moves 1 to 2 and completes 3; an event during either wait
// calls the gesture off.
kerr_t OrvaneHUIViewSectionChStrip::stereoLinkEvent(const OrvaneChInfo& channel, unsigned int strip, bool pressed) {
    OrvaneHUIChStrip& s = m_Strips[strip];
    switch (m_StereoLinkState) {
    case 0:
        if (!pressed) break;
        m_LastPressed = channel;
        (void)setSelCHMemory(strip);
        if (stereoLinkCapable(channel.getCategory()) && !s.isFadingOn()) {
            m_StereoFirst = channel;
            m_StereoLinkState = 1;
            startTimer(m_LinkTimerId, STEREO_HOLD_MS);
        }
        break;
    case 1:
        stopTimer(m_LinkTimerId);
        (void)m_StereoFirst.set(0, 0, 0);
        m_StereoLinkState = 0;
        break;
    case 2:
        // Since the first channel had to be of category 9 or 14, the pair test holds the partner
        // to the same category too.
        if (pressed && stereoLinkCapable(m_StereoFirst, channel) && !s.isFadingOn()) {
            m_StereoSecond = channel;
            m_StereoLinkState = 3;
            startTimer(m_LinkTimerId, LINK_HOLD_MS);
        } else {
            (void)m_StereoFirst.set(0, 0, 0);
            m_StereoLinkState = 0;
        }
        break;
    case 3:
        stopTimer(m_LinkTimerId);
        clearStereoLink();
        break;
    default:
        printf("[E} OrvaneHUIViewSectionChStrip::selChChanged() - invalid stereo link state [%d]\n",
               (int)m_StereoLinkState);
        stopTimer(m_LinkTimerId);
        clearStereoLink();
        break;
    }
    return 0;
}

// The first call writes the channel and opens a 150 ms guard, during which further calls write
// nothing. With channel A guarded, a call for B is dropped, while another call for A starts the
// guard time again.
kerr_t OrvaneHUIViewSectionChStrip::selChMemoryChange(const OrvaneChInfo* channel, unsigned int strip) {
    if (!channel || channel->getCategory() == SCAT_NONE) return 0;
    if (m_SelGuard) {
        if (*channel == m_SelGuarded) startTimer(SEL_TIMER_ID, SEL_GUARD_MS);
        return 0;
    }
    startTimer(SEL_TIMER_ID, SEL_GUARD_MS);
    m_SelGuarded = *channel;
    m_SelGuard = true;
    if (!modelDataCollection()) {
        K_LOG("[E] OrvaneHUIViewSectionChStrip::selChMemoryChange() - no valid model collection data !!!\n");
        return 0;
    }
    (void)writeValue(kSectionSelectedCH, KVariant(channel->toData()),
                     (unsigned char)OrvaneChStripCollection::getChStripFactor((int)strip));
    return 0;
}

kerr_t OrvaneHUIViewSectionChStrip::onTimer(unsigned int id, unsigned int) {
    if (!isShown()) return 0;
    if (id == SEL_TIMER_ID) {
        m_SelGuard = false;
        return 0;
    }
    if (id == m_LinkTimerId) linkTimerExpired();
    return 0;
}

// The channel-link state must be 0 before the stereo states are considered, as both gestures use
// the same timer id.
void OrvaneHUIViewSectionChStrip::linkTimerExpired() {
    if (m_ChLinkState == 3) {
        (void)m_Sender.sendOpenViewEventRequest(QStringLiteral("View_SettingChLink"), UIWidgets::ViewOptions());
        m_ChLinkState = 0;
        return;
    }
    if (m_ChLinkState != 0) {
        printf("[E] OrvaneHUIViewSectionChStrip::onTimer() - invalid channel link state [%d]\n", (int)m_ChLinkState);
        m_ChLinkState = 0;
        return;
    }
    if (m_StereoLinkState == 1) {
        // The first key has been held for 180 ms; from here a partner's press is accepted.
        m_StereoLinkState = 2;
        return;
    }
    if (m_StereoLinkState == 3 && m_LinkControl) {
        const bool firstLinked = m_LinkControl->isStereoLink(m_StereoFirst);
        const bool secondLinked = m_LinkControl->isStereoLink(m_StereoSecond);
        if (firstLinked && secondLinked) {
            OrvaneChInfo partner;
            // Repeating the gesture on an existing pair undoes it. If the two are linked to other
            // partners, or the lookup fails, both links are broken first and the new one is made
            // afterwards.
            if (m_LinkControl->getStereoLinkPair(m_StereoFirst, partner) >= 0 && partner == m_StereoSecond) {
                (void)m_LinkControl->breakStereoLink(m_StereoFirst);
            } else {
                (void)m_LinkControl->breakStereoLink(m_StereoFirst);
                (void)m_LinkControl->breakStereoLink(m_StereoSecond);
                (void)m_LinkControl->makeStereoLink(m_StereoFirst, m_StereoSecond);
            }
        } else if (firstLinked || secondLinked) {
            (void)m_LinkControl->breakStereoLink(firstLinked ? m_StereoFirst : m_StereoSecond);
            (void)m_LinkControl->makeStereoLink(m_StereoFirst, m_StereoSecond);
        } else {
            (void)m_LinkControl->makeStereoLink(m_StereoFirst, m_StereoSecond);
        }
        clearStereoLink();
        return;
    }
    printf("[E] OrvaneHUIViewSectionChStrip::onTimer() - invalid stereo link state [%d]\n", (int)m_StereoLinkState);
    clearStereoLink();
}

}  // namespace ORVANE
