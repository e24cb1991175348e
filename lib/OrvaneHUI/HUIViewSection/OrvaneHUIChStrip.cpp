/*
 * Drives one fader strip of the panel: its SEL, CUE and ON keys, the fader, and an encoder with
 * level indicator once those are set up. setChInfo points all of them at a channel by building
 * parameter addresses from the channel and the sends-on-fader mode; after that, model callbacks
 * update cached flags and the LEDs, and key or fader events write parameters or ask the listener
 * to select the channel. The ON key runs a small state machine over four flag bits, mute-group
 * masks and DCA masks. initialize has to bind the strip's own slots before the link, auto-select
 * and bus-type reads can give anything. m_Channel is the channel on show, and setChInfo replaces
 * it last.
 */
#include "OrvaneHUI/HUIViewSection/OrvaneHUIChStrip.h"

#include <stdio.h>
#include <string.h>

#include <new>

#include "OrvaneCore/OrvaneChStripCollection.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneHUI/OrvaneHUIFaderPositionLib.h"
#include "TMS/AbstractMessage.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "UI/HUISystem/System/ParameterAccessor.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

// The order of these numbers matters, because the code tests ranges as well as single values:
// INPUT to FXRTN (3 to 6) can have parent DCAs and temporary mute release, INPUT to DCA (3 to 7)
// follow the input auto-select, and SUB to FXBUS (12 to 15) follow the output one. A category
// inserted or renumbered inside a range silently joins these rules.
enum : int {
    STRIP_CAT_NONE = 0,
    STRIP_CAT_INPUT = 3,
    STRIP_CAT_INPUT_EXT = 4,
    STRIP_CAT_STIN = 5,
    STRIP_CAT_FXRTN = 6,
    STRIP_CAT_DCA = 7,
    STRIP_CAT_DAW = 8,
    STRIP_CAT_AUX = 9,
    STRIP_CAT_AUX_EXT = 10,
    STRIP_CAT_MONITOR = 11,
    STRIP_CAT_SUB = 12,
    STRIP_CAT_STEREO = 13,
    STRIP_CAT_MATRIX = 14,
    STRIP_CAT_FXBUS = 15,
};

enum : unsigned int { STRIP_FIELD_MIXING = 0, STRIP_FIELD_CONSOLE_STATUS = 17, STRIP_STEREO_MODULE_BIT = 0x80000 };
// These counts size the slot blocks that initialize binds and the loops that read them back, so
// they have to fit the slot numbering of the class. STRIP_DCA_COUNT and STRIP_GROUP_COUNT are also
// the number of bits used in the DCA and mute-group masks.
enum : unsigned int {
    STRIP_INPUT_LINK_COUNT = 16,
    STRIP_STIN_LINK_COUNT = 2,
    STRIP_FXRTN_LINK_COUNT = 4,
    STRIP_DCA_COUNT = 8,
    STRIP_GROUP_COUNT = 6
};

const Expression::ColorFormat kStripLit = 0xFFFFFFFFu;
const Expression::ColorFormat kStripDark = 0;
const char kStripSelectedCH[] = "/ConsoleSetup/Common:0/SelectedCH:0";
const char kStripConsoleLock[] = "/Volatile/ConsoleLock:0/Lock:0";
const char kStripCurrentUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
const char kStripONKeysPermission[] = "/Security/UserAccount:0/RV8:0/UserLevel:1/PanelAccess:0/ONKeys:0";
// Node paths without channel or DCA numbers: registerDCAWatch observes the nodes, so one
// registration covers the assignments of a whole channel kind instead of one per channel and DCA.
const char* const kStripDCAAssignNodes[] = {"/Mixing/InputChannel/DCAGroup/Assign",
                                            "/Mixing/FxRtnChannel/DCAGroup/Assign",
                                            "/Mixing/StInChannel/DCAGroup/Assign"};

// LED and ON status of the ON key by status flags, sends on fader off.
const unsigned char kStripOnLED[16] = {0, 1, 0, 2, 0, 1, 0, 1, 0, 1, 1, 1, 0, 1, 0, 1};
// Indexed by the low four bits of m_OnFlags, like the LED table above. The result is an ON_STATUS
// value, which decides whether the next press or the next release does the writing.
const unsigned char kStripOnStatus[16] = {2, 1, 2, 2, 2, 1, 2, 1, 2, 1, 1, 1, 2, 1, 2, 1};

// Strips constructed in the process, for their DCA timer ids.
unsigned int g_OrvaneHUIChStripsConstructed = 0;

bool stripInList(int category, std::initializer_list<int> list) {
    for (int c : list)
        if (c == category) return true;
    return false;
}

// The pattern's "%d" replaced by the value, cut to limit characters.
std::string stripFormat(const char* pattern, int value, size_t limit) {
    // Only the first "%d" is replaced, and a pattern without one comes back unchanged apart from
    // the cut. With "/Mixing/DCA:%d/Fader:0/On:0" and 7 the result is
    // "/Mixing/DCA:7/Fader:0/On:0". The limit applies to the finished text, so a pattern that is
    // too long loses its tail without any error.
    const char* at = strstr(pattern, "%d");
    if (!at) return std::string(pattern).substr(0, limit);
    char number[16];
    const int digits = snprintf(number, sizeof number, "%d", value);
    std::string out;
    out.reserve(strlen(pattern) + (size_t)digits);
    out.append(pattern, (size_t)(at - pattern)).append(number, (size_t)digits).append(at + 2);
    if (out.size() > limit) out.resize(limit);
    return out;
}

HUISYSTEM::LEDStateInfo stripLook(Expression::ColorFormat colour, HUISYSTEM::ILEDElement::LedBlinkType blink = 0) {
    HUISYSTEM::LEDStateInfo info;
    info.colour = colour;
    info.exactMatch = true;
    info.blinkType = blink;
    return info;
}

}  // namespace

// The timer id is the running number of the strip combined with DCA_TIMER_BIT. The counter only
// goes up, so a strip built after another was destroyed does not take over its id, and onTimer can
// recognise its own timer by comparing ids.
OrvaneHUIChStrip::OrvaneHUIChStrip()
    : HUISYSTEM::HUIObject(nullptr),
      m_Channel(-1, -1, false),
      m_Sel(nullptr),
      m_Cue(nullptr),
      m_On(nullptr),
      m_Fader(nullptr),
      m_Encoder(nullptr),
      m_Indicator(nullptr),
      m_DCATimerId((++g_OrvaneHUIChStripsConstructed) | DCA_TIMER_BIT) {
    // The allocation may give null, which is why each use of m_LinkControl is preceded by a null
    // test; the strip then works without showing stereo partners.
    m_LinkControl = new (std::nothrow) OrvaneMMSLinkControl();
    if (m_LinkControl) (void)m_LinkControl->initialize(m_Fields);
    (void)m_BusTypeAddress.setAddress(&m_Fields, STRIP_FIELD_MIXING, "Mixing", "Mix/BusType");
    (void)m_Fader.setFaderPositionLib(OrvaneHUIFaderPositionLib::getInstance());
}

OrvaneHUIChStrip::~OrvaneHUIChStrip() {
    // The node observers were registered with this object, so they have to go before it does;
    // otherwise the collection could call dataChanged on a destroyed strip. m_WatchNodes holds
    // just the nodes whose registration succeeded.
    if (m_WatchCollection)
        for (std::vector<unsigned int>& node : m_WatchNodes)
            (void)m_WatchCollection->unregisterNodeObserver(*this, node.data(), node.size());
    if (m_DCATimerAdded) (void)deleteTimer(m_DCATimerId, false);
    delete m_LinkControl;
}

// ------------------------------------------------------------------ helpers

ModelFramework::IModelDataCollection* OrvaneHUIChStrip::collection() const {
    // A local collection takes precedence over the general one. Both may be null, so callers test
    // the result.
    ModelFramework::IModelDataCollection* local = localModelDataCollection();
    return local ? local : modelDataCollection();
}

// Reads a parameter by address without binding a slot, for values looked up on demand such as the
// DCA assignments. ok becomes true only if the address resolves, the status is not negative and
// the value is valid. The model data obtained here is released again before returning.
KVariant OrvaneHUIChStrip::readAddress(const char* address, size_t length, bool* ok) const {
    if (ok) *ok = false;
    ModelFramework::IModelDataCollection* models = collection();
    ModelFramework::IModelData* data = nullptr;
    if (!models || models->getModelData(data, address, length) < 0 || !data) return KVariant();
    unsigned int status = 0;
    const KVariant v = data->value(false, nullptr, &status);
    (void)data->release();
    if (ok) *ok = (kerr_t)status >= 0 && v.isValid();
    return v;
}

// Here ok only says that the slot has model data; it does not check the value as readAddress does.
// Without data the result is an empty KVariant.
KVariant OrvaneHUIChStrip::readSlot(const HUISYSTEM::HUIObject& object, unsigned int slot, bool* ok) {
    ModelFramework::IModelData* data = object.modelData(slot);
    if (ok) *ok = data != nullptr;
    return data ? HUISYSTEM::ParameterAccessor::value(data, nullptr) : KVariant();
}

// A slot without model data counts as success and returns 0, so callers that test for a negative
// result carry on as if the value had been written. m_Factor goes along with the write as its
// origin argument.
kerr_t OrvaneHUIChStrip::writeSlot(HUISYSTEM::HUIObject& object, unsigned int slot, const KVariant& value) {
    ModelFramework::IModelData* data = object.modelData(slot);
    return data ? data->setValue(value, m_Factor) : 0;
}

kerr_t OrvaneHUIChStrip::bind(HUISYSTEM::HUIObject& object, const std::string& address, unsigned int slot) {
    // A bank change mostly keeps addresses; resolving them again costs a
    // lookup and an observer round trip each.
    const HUISYSTEM::HUIString& bound = object.parameterName(slot);
    if (bound.size() == address.size() && memcmp(bound.c_str(), address.data(), address.size()) == 0) return 0;
    return object.setParameterName(address, slot, false);
}

// Maps a channel to the slot holding its link group id: input 5 gives SLOT_LINK_INPUT + 5, while
// input 16 is out of range and gives -1. Categories other than input, stereo input and FX return
// have no such slot, and callers have to check for -1 before using the result as an unsigned slot.
int OrvaneHUIChStrip::linkSlot(const OrvaneChInfo& channel) {
    const int id = channel.getId();
    if (id < 0) return -1;
    switch (channel.getCategory()) {
    case STRIP_CAT_INPUT: return id < (int)STRIP_INPUT_LINK_COUNT ? (int)SLOT_LINK_INPUT + id : -1;
    case STRIP_CAT_STIN: return id < (int)STRIP_STIN_LINK_COUNT ? (int)SLOT_LINK_STIN + id : -1;
    case STRIP_CAT_FXRTN: return id < (int)STRIP_FXRTN_LINK_COUNT ? (int)SLOT_LINK_FXRTN + id : -1;
    default: return -1;
    }
}

bool OrvaneHUIChStrip::isStereoHalf(const OrvaneChInfo& channel) const {
    if (!channel.isValid()) return false;
    const int module = channel.getModuleParam();
    // The test for -1 has to come with the bit test: -1 has all bits set, so a channel without a
    // module parameter would otherwise pass as half of a stereo module.
    return module != -1 && (module & STRIP_STEREO_MODULE_BIT) != 0;
}

void OrvaneHUIChStrip::askSelection() {
    if (m_Listener) (void)m_Listener->selChMemoryChange(&m_Channel, m_StripNo);
}

// ------------------------------------------------------------------ set-up

kerr_t OrvaneHUIChStrip::setEventListerner(IOrvaneHUIChStripSelChEventListener* listener) {
    m_Listener = listener;
    return 0;
}

// Sets the factor that later writes carry. An unknown kind still stores the number but keeps the
// old factor and does not reach the fader.
kerr_t OrvaneHUIChStrip::setChStripNo(unsigned int kind, unsigned int number) {
    m_StripNo = number;
    if (kind == KIND_CHANNEL_STRIP) {
        m_Factor = (unsigned char)OrvaneChStripCollection::getChStripFactor((int)number);
    } else if (kind == KIND_MASTER_STRIP) {
        m_Factor = MASTER_FACTOR;
    } else {
        return 0;
    }
    return m_Fader.setChStripNo(number, m_Factor);
}

kerr_t OrvaneHUIChStrip::initialize() {
    (void)setParameterName("/ConsoleSetup/Preference:0/AutoSelect:0/Input:0", SLOT_AUTOSEL_INPUT, false);
    (void)setParameterName("/ConsoleSetup/Preference:0/AutoSelect:0/Output:0", SLOT_AUTOSEL_OUTPUT, false);
    (void)setParameterName("/ConsoleSetup/Preference:0/AutoSelect:0/Cue:0", SLOT_AUTOSEL_CUE, false);
    for (unsigned int n = 0; n < STRIP_INPUT_LINK_COUNT; ++n)
        (void)setParameterName(stripFormat("/Mixing/InputChannel:%d/ChannelLink:0/GroupId:0", (int)n, 64),
                               SLOT_LINK_INPUT + n, false);
    for (unsigned int n = 0; n < STRIP_STIN_LINK_COUNT; ++n)
        (void)setParameterName(stripFormat("/Mixing/StInChannel:%d/ChannelLink:0/GroupId:0", (int)n, 64),
                               SLOT_LINK_STIN + n, false);
    for (unsigned int n = 0; n < STRIP_FXRTN_LINK_COUNT; ++n)
        (void)setParameterName(stripFormat("/Mixing/FxRtnChannel:%d/ChannelLink:0/GroupId:0", (int)n, 64),
                               SLOT_LINK_FXRTN + n, false);
    (void)setParameterName("/ConsoleSetup/DAWRemote:0/SelectedFunction:0", SLOT_DAW_FUNCTION, false);
    // Slot SLOT_BUS_TYPE + n belongs to Mix n, which is sends-on-fader mode n + 1;
    // modelValueChanged depends on this pairing.
    for (unsigned int n = 0; n < 6; ++n)
        (void)setParameterName(stripFormat("/Mixing/Mix:%d/BusType:0", (int)n, 64), SLOT_BUS_TYPE + n, false);
    // Has to follow the bindings above, since it reads the three auto-select slots just bound.
    updateAutoSelInfo();
    registerDCAWatch();
    return 0;
}

void OrvaneHUIChStrip::registerDCAWatch() {
    ModelFramework::IModelDataCollection* models = collection();
    // The stored collection doubles as the "already done" mark, so a second initialize does not
    // register the observers twice. Without a collection nothing is marked, and a later call can
    // still register.
    if (!models || m_WatchCollection) return;
    const unsigned int size = models->numberAddressSize();
    for (const char* node : kStripDCAAssignNodes) {
        std::vector<unsigned int> number(size ? size : 1, 0);
        // A node whose path cannot be turned into a number, or whose registration fails, is passed
        // over and the others are still tried. An address size of zero skips them all; the
        // one-element vector is then just a placeholder.
        if (!size || models->stringToNumber(number.data(), number.size(), node, strlen(node)) < 0) continue;
        if (models->registerNodeObserver(*this, number.data(), number.size()) < 0) continue;
        m_WatchNodes.push_back(number);
    }
    m_WatchCollection = models;
}

void OrvaneHUIChStrip::updateAutoSelInfo() {
    m_AutoSelInput = readSlot(*this, SLOT_AUTOSEL_INPUT, nullptr).toUInt32() != 0;
    m_AutoSelOutput = readSlot(*this, SLOT_AUTOSEL_OUTPUT, nullptr).toUInt32() != 0;
    m_AutoSelCue = readSlot(*this, SLOT_AUTOSEL_CUE, nullptr).toUInt32() != 0;
}

// For the categories listed, which have no sends, showing the same channel again only needs the
// SEL and ON keys refreshed; the addresses of the fader and the CUE key would not change. Other
// categories go through the full rebinding even for an equal channel, because the sends-on-fader
// mode may have changed their addresses. force skips the shortcut. The fading slot is bound before
// the fader and encoder, since their addresses depend on what isFadingOn reads from it.
kerr_t OrvaneHUIChStrip::setChInfo(const OrvaneChInfo& channel, bool ownerFlag, bool force) {
    if (!force && channel == m_Channel &&
        stripInList(channel.getCategory(),
                    {STRIP_CAT_NONE, STRIP_CAT_DCA, STRIP_CAT_SUB, STRIP_CAT_MATRIX, STRIP_CAT_FXBUS})) {
        (void)setSELInfo(channel, nullptr);
        (void)setOnInfo(channel, nullptr);
        return 0;
    }
    (void)setAddressForFadingOff(channel);
    (void)setFadingOnParameterName(channel);
    (void)setSELInfo(channel, nullptr);
    (void)setCueInfo(channel, nullptr);
    (void)setOnInfo(channel, nullptr);
    (void)setFaderInfo(channel, nullptr);
    if (m_EncoderPresent) {
        (void)setEncoderInfo(channel, nullptr);
        (void)setLevelIndicatorInfo(channel, nullptr);
    }
    // Assigned last: setSELInfo and setCueInfo compare the new channel with m_Channel to find out
    // what changed, and setSELInfo still needs the old channel to clear its recall-safe flag.
    m_Channel = channel;
    m_OwnerFlag = ownerFlag;
    return 0;
}

// Gives a key its parent, its console-lock address and its user-account addresses. The ON key
// passes function 4 and is the one that gets the ON-keys permission address; SEL and CUE pass 5.
void OrvaneHUIChStrip::setupKeyCommon(HUISYSTEM::HUISwitch& key, const char* elementName, int function) {
    (void)key.initialize(elementName, 0);
    (void)key.setParent(this);
    HUISYSTEM::HUIString lock(kStripConsoleLock);
    (void)key.setInputLockFlagAddress(lock, 0);
    HUISYSTEM::HUIString user(kStripCurrentUser);
    HUISYSTEM::HUIString permission(function == 4 ? kStripONKeysPermission : "");
    (void)key.setUserAccountAddress(function, user, permission);
}

// ------------------------------------------------------------------ SEL key

kerr_t OrvaneHUIChStrip::setSELInfo(const OrvaneChInfo& channel, const char* elementName) {
    if (elementName) {
        setupKeyCommon(m_Sel, elementName, 5);
        if (!m_SelHook) (void)m_Sel.setParameterName(kStripSelectedCH, 0, false);
        (void)m_Sel.setButtonType(1);
        (void)m_Sel.setEventListener(this);
        (void)m_Sel.setKindOfLED(1);
    }
    const int category = channel.getCategory();
    // Relation, link id and recall-safe slot are moved only on a real channel change. The link id
    // starts again from 0, so a channel without a link slot does not keep the group of the one
    // shown before.
    if (channel != m_Channel) {
        m_ChLinkId = 0;
        if (category == STRIP_CAT_AUX || category == STRIP_CAT_MATRIX) {
            const char* pattern = category == STRIP_CAT_AUX ? "/Mixing/Mix:%d/Signal:0/Relation:0"
                                                            : "/Mixing/Matrix:%d/Signal:0/Relation:0";
            (void)setParameterName(stripFormat(pattern, channel.getId(), 64), SLOT_RELATION, false);
            m_StereoRelationBound = true;
            m_StereoRelation = (unsigned char)readSlot(*this, SLOT_RELATION, nullptr).toUInt32();
        } else if (!stripInList(category, {STRIP_CAT_INPUT, STRIP_CAT_STIN, STRIP_CAT_FXRTN})) {
            if (m_StereoRelationBound) (void)setParameterName("/Mixing/dummy:0", SLOT_RELATION, false);
            m_StereoRelationBound = false;
        }
        const int link = linkSlot(channel);
        if (link >= 0) m_ChLinkId = (unsigned char)readSlot(*this, (unsigned int)link, nullptr).toUInt32();
        // Clears the flag of the channel being left while the slot still points at it. Once the
        // slot is rebound below, a held SEL key could no longer take its old channel's flag back.
        if (isTemporaryRecallSafe(m_Channel.getCategory())) (void)writeSlot(*this, SLOT_RECALL_SAFE, KVariant(0u));
        if (isTemporaryRecallSafe(category))
            (void)setParameterName("/Volatile/TemporaryRecallSafe:0/" + text(channel) + "/On:0", SLOT_RECALL_SAFE,
                                   false);
        else
            (void)setParameterName("/Volatile/dummy:0", SLOT_RECALL_SAFE, false);
    }
    // The monitor strip gets a single dark state, so its SEL key never follows the selected
    // channel. rebuildSelLED leaves early for the same reason.
    if (category == STRIP_CAT_MONITOR) {
        (void)m_Sel.clearStates();
        (void)m_Sel.addState(KVariant(0u), stripLook(kStripDark));
    } else {
        setSelectedChannelLED(channel, false);
    }
    (void)m_Sel.setEnabled(true);
    return m_Sel.update(true, false, 0);
}

void OrvaneHUIChStrip::rebuildSelLED() {
    if (m_Channel.getCategory() == STRIP_CAT_MONITOR) return;
    setSelectedChannelLED(m_Channel, false);
    (void)m_Sel.update(true, false, 0);
}

// Builds the states for a key that shows a status value instead of a channel number: 0 is dark and
// 1 is lit. With flag set, 2 and 3 are lit steadily; without it, 2 to 11 blink with type value -
// 1, so 2 uses blink type 1 and 11 uses type 10. The address is set only if it differs from the
// bound one.
void OrvaneHUIChStrip::setupGUIEventSwitch(HUISYSTEM::HUISwitch& key, const HUISYSTEM::HUIString& address,
                                           unsigned int slot, bool flag) {
    (void)key.setButtonType(1);
    (void)key.clearStates();
    (void)key.addState(KVariant(0u), stripLook(kStripDark));
    (void)key.addState(KVariant(1u), stripLook(kStripLit));
    if (flag) {
        (void)key.addState(KVariant(2u), stripLook(kStripLit));
        (void)key.addState(KVariant(3u), stripLook(kStripLit));
    } else {
        for (unsigned int v = 2; v <= 11; ++v)
            (void)key.addState(KVariant(v), stripLook(kStripLit, (HUISYSTEM::ILEDElement::LedBlinkType)(v - 1)));
    }
    if (!address.isEmpty() && key.parameterName(slot) != address) (void)key.setParameterName(address, slot, false);
}

// The SEL key of a DAW track shows what the DAW function parameter picks: 0 the selection, 1
// touch, anything higher the automation state. For track 5 and function 1 the address ends in
// "/Track:5/Touch:0". The caller has to update the key afterwards, as here only states and address
// are changed.
void OrvaneHUIChStrip::setDAWSelLED(const OrvaneChInfo& channel) {
    const unsigned int function = readSlot(*this, SLOT_DAW_FUNCTION, nullptr).toUInt32();
    const char* leaf = function == 0 ? "/Selected:0" : function == 1 ? "/Touch:0" : "/Auto:0";
    const std::string address = stripFormat("/ConsoleStatus/DAWRemote:0/Track:%d", channel.getId(), 64) + leaf;
    setupGUIEventSwitch(m_Sel, HUISYSTEM::HUIString(address.substr(0, 64)), 0, function > 1);
}

// Slot 0 of the key holds the selected channel as a packed number, so each state added here is
// keyed by a channel's toData() and state 0 stands for the rest. The key thus lights for its own
// channel and for partners without further code when the selection moves. An installed hook
// replaces all of this with the hook's own LED address, and a DAW track uses its status address.
void OrvaneHUIChStrip::setSelectedChannelLED(const OrvaneChInfo& channel, bool flag) {
    if (m_SelHook) {
        setupGUIEventSwitch(m_Sel, m_HookLedAddress, 0, flag);
        return;
    }
    const int category = channel.getCategory();
    if (category == STRIP_CAT_DAW) {
        setDAWSelLED(channel);
        return;
    }
    // Leaving a DAW track: selection again.
    if (m_Sel.parameterName(0) != HUISYSTEM::HUIString(kStripSelectedCH))
        (void)m_Sel.setParameterName(kStripSelectedCH, 0, false);
    (void)m_Sel.setButtonType(1);
    const HUISYSTEM::ILEDElement::LedBlinkType kBlink = 3;
    HUISYSTEM::LEDStateInfo others = stripLook(kStripDark), own = stripLook(kStripLit), half = stripLook(kStripLit),
                            linked = stripLook(kStripLit, kBlink);
    bool addHalf = true, addLinked = true;
    // With sends on fader the lit states turn into blinking ones, and strips whose fader shows a
    // send get a lit state for other selections. Mix and stereo strips do so only in modes 17 and
    // 18, the matrix sends.
    if (sendsOn()) {
        own = half = stripLook(kStripLit, kBlink);
        if (stripInList(category, {STRIP_CAT_AUX, STRIP_CAT_AUX_EXT, STRIP_CAT_STEREO})) {
            if (m_SendsOnFaderMode == 17 || m_SendsOnFaderMode == 18) others = stripLook(kStripLit);
        } else if (category == STRIP_CAT_MONITOR) {
            own = stripLook(kStripLit);
            addHalf = addLinked = false;
        } else if (!stripInList(category,
                                {STRIP_CAT_NONE, STRIP_CAT_DCA, STRIP_CAT_SUB, STRIP_CAT_MATRIX, STRIP_CAT_FXBUS})) {
            others = stripLook(kStripLit);
        }
    }
    (void)m_Sel.clearStates();
    (void)m_Sel.addState(KVariant(0u), others);
    (void)m_Sel.addState(KVariant(channel.toData()), own);
    bool partnerAdded = false;
    OrvaneChInfo pair;
    // A channel that is one half of a stereo module lights together with its other half, in the
    // same look as its own state. A pair made by linking blinks instead. Either one ends the
    // search, so link groups are looked at only when no partner was found.
    if (addHalf && isStereoHalf(channel) && m_LinkControl && m_LinkControl->getStereoLinkPair(channel, pair) == 0) {
        (void)m_Sel.addState(KVariant(pair.toData()), half);
        partnerAdded = true;
    } else if (addLinked && m_StereoRelationBound && m_LinkControl && m_LinkControl->isStereoLink(channel) &&
               m_LinkControl->getStereoLinkPair(channel, pair) == 0) {
        (void)m_Sel.addState(KVariant(pair.toData()), linked);
        partnerAdded = true;
    }
    if (partnerAdded || !addLinked || m_ChLinkId == 0) return;
    struct Family {
        int category;
        unsigned int count;
    };
    // Link groups can span all three families, so up to 22 channels are compared by group id. Each
    // one found adds a state, which makes this key blink while any other member of its group is
    // selected.
    const Family families[] = {{STRIP_CAT_INPUT, STRIP_INPUT_LINK_COUNT},
                               {STRIP_CAT_STIN, STRIP_STIN_LINK_COUNT},
                               {STRIP_CAT_FXRTN, STRIP_FXRTN_LINK_COUNT}};
    for (const Family& f : families) {
        for (unsigned int id = 0; id < f.count; ++id) {
            const OrvaneChInfo other(f.category, (int)id, false);
            if (other == channel) continue;
            if (category == STRIP_CAT_STIN && f.category == STRIP_CAT_STIN) continue;
            // Integer division puts FX returns 0 and 1 in one pair and 2 and 3 in the next, so a
            // return does not list its own pair partner: for channel 2, id 3 is skipped because 3
            // / 2 and 2 / 2 are both 1.
            if (category == STRIP_CAT_FXRTN && f.category == STRIP_CAT_FXRTN && (int)id / 2 == channel.getId() / 2)
                continue;
            if (getChLinkId(other) != m_ChLinkId) continue;
            (void)m_Sel.addState(KVariant(other.toData()), linked);
        }
    }
}

// Reads the selection from the model at each call. If there is no collection or the read fails,
// the result is the channel built from -1, -1, the same value m_Channel starts with.
OrvaneChInfo OrvaneHUIChStrip::getSelectedChannel() const {
    if (!collection()) {
        K_LOG("[E] OrvaneHUIChStrip::getSelectedChannel() - no valid model data collection !!!!!\n");
        return OrvaneChInfo(-1, -1, false);
    }
    bool ok = false;
    const KVariant v = readAddress(kStripSelectedCH, &ok);
    return ok ? OrvaneChInfo(v.toUInt32()) : OrvaneChInfo(-1, -1, false);
}

kerr_t OrvaneHUIChStrip::setSelectedChannel() {
    askSelection();
    return 0;
}

// Returns 0 both for "not linked" and for a channel without a link slot. setSelectedChannelLED
// treats 0 as no group, so unlinked channels are never matched with one another.
unsigned char OrvaneHUIChStrip::getChLinkId(const OrvaneChInfo& channel) const {
    if (!collection()) {
        K_LOG("[E] OrvaneHUIChStrip::getChLinkId() - no valid model data collection !!!!!\n");
        return 0;
    }
    const int slot = linkSlot(channel);
    if (slot < 0) return 0;
    bool ok = false;
    const KVariant v = readSlot(*this, (unsigned int)slot, &ok);
    return ok ? (unsigned char)(v.toUInt32() & 0xFF) : 0;
}

kerr_t OrvaneHUIChStrip::setChLinkId(const OrvaneChInfo& channel, const KVariant& value) {
    if (!collection()) {
        K_LOG("[E] OrvaneHUIChStrip::setChLinkId() - no valid model data collection !!!!!\n");
        return (kerr_t)0x80000000;
    }
    const int slot = linkSlot(channel);
    // A channel without a link slot is ignored and reported as success, while a missing collection
    // is an error.
    return slot < 0 ? 0 : writeSlot(*this, (unsigned int)slot, value);
}

bool OrvaneHUIChStrip::isTemporaryRecallSafe(int category) {
    return stripInList(category, {STRIP_CAT_INPUT, STRIP_CAT_STIN, STRIP_CAT_FXRTN, STRIP_CAT_AUX, STRIP_CAT_STEREO,
                                  STRIP_CAT_MATRIX, STRIP_CAT_FXBUS});
}

bool OrvaneHUIChStrip::isAutoSelInput(int category) const {
    return m_AutoSelInput && category >= STRIP_CAT_INPUT && category <= STRIP_CAT_DCA;
}

// With notMatrixSends, mix strips are left out in modes 17 and 18, where their controls set the
// send to a matrix instead of the mix level. The categories from SUB to FXBUS are not affected by
// the mode.
bool OrvaneHUIChStrip::isAutoSelOutput(int category, bool notMatrixSends) const {
    if (!m_AutoSelOutput) return false;
    if (category >= STRIP_CAT_SUB && category <= STRIP_CAT_FXBUS) return true;
    if (category != STRIP_CAT_AUX && category != STRIP_CAT_AUX_EXT) return false;
    return !(notMatrixSends && (m_SendsOnFaderMode == 17 || m_SendsOnFaderMode == 18));
}

bool OrvaneHUIChStrip::cueStateChangeEvent(int category) const {
    return m_AutoSelCue && !m_Cue.isOnState() && category != STRIP_CAT_NONE && category != STRIP_CAT_MONITOR;
}

// Hands a DAW key event to the thread registered under the name "MIDI", which is looked up at each
// call. Without that thread the event is dropped and the call fails; the key handlers ignore the
// result.
kerr_t OrvaneHUIChStrip::sendMIDIEventSwitch(const char* operation, int channel, int state) {
    TMS::AbstractMessage message;
    (void)message.initialize(TMS::MSG_TYPE_USER, 0);
    (void)message.addData("CommandName", "DAW_EVENT");
    (void)message.addData("Operation", operation);
    (void)message.addData("Channel", channel);
    (void)message.addData("State", state);
    TMS::AbstractThread* midi = TMS::getThreadByName("MIDI");
    return midi ? midi->sendMessage(message) : (kerr_t)0x80000000;
}

kerr_t OrvaneHUIChStrip::setBankSelect(FaderBank::KindOfFaderBank kind) {
    m_BankKind = kind;
    return 0;
}

// Leaves the key with one state, so it stays lit or dark until setSelectedChannelLED builds the
// full set again.
kerr_t OrvaneHUIChStrip::setSELDisable(bool lit) {
    (void)m_Sel.clearStates();
    (void)m_Sel.addState(KVariant(0u), stripLook(lit ? kStripLit : kStripDark));
    return m_Sel.update(true, false, 0);
}

// As with SEL, a single state remains. setCueInfo brings both back only when it binds a different
// channel or is given an element name, because it returns early for the channel already shown.
kerr_t OrvaneHUIChStrip::setCUEDisable(bool lit) {
    (void)m_Cue.clearStates();
    (void)m_Cue.addState(KVariant(0u), stripLook(lit ? kStripLit : kStripDark));
    return m_Cue.update(true, false, 0);
}

// Only stores the hook; the LED address takes effect the next time setSelectedChannelLED runs. It
// should be called before the first setSELInfo if the key is not to be bound to the selected
// channel at set-up.
kerr_t OrvaneHUIChStrip::setupSelSWEventHook(bool on, const UIWidgets::PanelId& id,
                                             const HUISYSTEM::HUIString& ledAddress) {
    m_SelHook = on;
    m_HookId = id;
    m_HookLedAddress = ledAddress;
    return 0;
}

// ------------------------------------------------------------------ CUE key

kerr_t OrvaneHUIChStrip::setCueInfo(const OrvaneChInfo& channel, const char* elementName) {
    // The cue address depends on the channel alone and not on the sends-on-fader mode, so an
    // unchanged channel needs no rebinding.
    if (!elementName && channel == m_Channel) return 0;
    const bool daw = channel.getCategory() == STRIP_CAT_DAW;
    const std::string address = daw ? stripFormat("/ConsoleStatus/DAWRemote:0/Track:%d/Solo:0", channel.getId(), 64)
                                    : "/Volatile/Cue:0/" + text(channel) + "/On:0";
    if (elementName) {
        setupKeyCommon(m_Cue, elementName, 5);
        (void)m_Cue.setEventListener(this);
        (void)m_Cue.setKindOfLED(1);
    }
    // A DAW track's key only sends events; every other channel's toggles
    // its cue itself, also after a DAW track was shown.
    (void)m_Cue.setButtonType(daw ? 1 : 0);
    (void)m_Cue.clearStates();
    (void)m_Cue.addState(KVariant(0u), stripLook(kStripDark));
    (void)m_Cue.addState(KVariant(1u), stripLook(kStripLit));
    (void)bind(m_Cue, address, 0);
    (void)m_Cue.setEnabled(true);
    return m_Cue.update(true, false, 0);
}

// ------------------------------------------------------------------ refresh and changes

kerr_t OrvaneHUIChStrip::update(bool full, bool skipSEL, UpdateFactor) {
    if (!isVisible()) return 0;
    if (!skipSEL) (void)m_Sel.update(full, false, 0);
    if (full) updateAutoSelInfo();
    refreshOnState(full);
    m_ChLinkId = getChLinkId(m_Channel);
    if (m_Channel.getCategory() == STRIP_CAT_DAW) {
        setDAWSelLED(m_Channel);
        (void)m_Sel.update(true, false, 0);
    }
    return 0;
}

// Called for the strip's own slots; those of the ON key arrive in modelChanged. A change of the
// fading flag rebinds the fader and, where present, the encoder and indicator, since all of them
// switch between the fading level and the mixing level.
kerr_t OrvaneHUIChStrip::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const KVariant v = HUISYSTEM::ParameterAccessor::value(&data, nullptr);
    switch (slot) {
    case SLOT_AUTOSEL_INPUT: m_AutoSelInput = v.toUInt32() != 0; return 0;
    case SLOT_AUTOSEL_OUTPUT: m_AutoSelOutput = v.toUInt32() != 0; return 0;
    case SLOT_AUTOSEL_CUE: m_AutoSelCue = v.toUInt32() != 0; return 0;
    case SLOT_RELATION:
        m_StereoRelation = (unsigned char)v.toUInt32();
        rebuildSelLED();
        return 0;
    case SLOT_FADING_ON: rebindLevelElements(); return 0;
    case SLOT_DAW_FUNCTION:
        if (m_Channel.getCategory() == STRIP_CAT_DAW) {
            setDAWSelLED(m_Channel);
            (void)m_Sel.update(true, false, 0);
        }
        return 0;
    default: break;
    }
    // Any link slot triggers a rebuild, not just that of the shown channel, because another
    // channel joining or leaving the group changes the states the SEL key needs. The cached id is
    // replaced only if the slot is the shown channel's own.
    if (slot >= SLOT_LINK_INPUT && slot <= SLOT_LINK_FXRTN + STRIP_FXRTN_LINK_COUNT - 1) {
        if (linkSlot(m_Channel) == (int)slot) m_ChLinkId = (unsigned char)(v.toUInt32() & 0xFF);
        // Only the bus that the faders send to now is of interest: mode 1 is Mix 0, mode 6 is Mix
        // 5. The constant 30 expresses that pairing only while SLOT_BUS_TYPE is 31, so slot
        // numbers and this line have to change together.
        rebuildSelLED();
    } else if (slot >= SLOT_BUS_TYPE && slot < SLOT_BUS_TYPE + 6 && slot == m_SendsOnFaderMode + 30) {
        bool text = false;
        const char* type = v.toString(&text);
        m_Fixed = text && type && strcmp(type, "FIXED") == 0;
        (void)setFaderInfo(m_Channel, nullptr);
    }
    return 0;
}

// A change of DCA assignment only starts a timer; reading the eight assignments is left to
// onTimer. Once added, the timer counts as added even if a later addTimer fails, so that the
// destructor still deletes it.
void OrvaneHUIChStrip::dataChanged(const ModelFramework::IModelDataCollection&, const unsigned int*, unsigned long,
                                   unsigned int) {
    m_DCATimerAdded = addTimer(m_DCATimerId, DCA_TIMER_MS, true) >= 0 || m_DCATimerAdded;
    (void)getTimer(m_DCATimerId)->start();
}

// The order matters: the assignment mask is read first, the parent mute is derived from it, and
// the LED is driven from that result.
kerr_t OrvaneHUIChStrip::onTimer(unsigned int id, unsigned int) {
    if (!(id & DCA_TIMER_BIT) || id != m_DCATimerId) return 0;
    ++m_DCARefreshes;
    (void)updateDACAssignCache(m_Channel);
    (void)updateParentDCAMuteStatus();
    return updateOnLED();
}

kerr_t OrvaneHUIChStrip::entityChanged(const HUISYSTEM::HUISwitch& key, SwitchReason reason) {
    const int category = m_Channel.getCategory();
    if (&key == &m_Sel) {
        if (reason == HUISYSTEM::IHUISwitchEventListener::REASON_STATE) return 0;
        const bool pressed = reason == HUISYSTEM::IHUISwitchEventListener::REASON_PRESSED;
        // The DAW test comes before the hook, so a DAW track's key reaches the MIDI thread even
        // while a hook is installed. The comma form drops the send result and returns 0.
        if (category == STRIP_CAT_DAW) return (void)sendMIDIEventSwitch("SEL", m_Channel.getId(), pressed ? 1 : 0), 0;
        if (m_SelHook) return (void)m_Sender.sendButtonEvent(m_HookId, pressed ? 0 : 3), 0;
        if (category == STRIP_CAT_NONE || category == STRIP_CAT_MONITOR) return 0;
        // Pressing SEL on a stereo half that is already selected flips the strip to the other
        // half. setChInfo replaces m_Channel, so the listener and the recall-safe write below work
        // on the new half, which is why the category is read again there instead of using the
        // local copy.
        if (pressed) {
            const OrvaneChInfo selected(readSlot(m_Sel, 0, nullptr).toUInt32());
            OrvaneChInfo pair;
            if (selected == m_Channel && isStereoHalf(m_Channel) && m_LinkControl &&
                m_LinkControl->getStereoLinkPair(m_Channel, pair) == 0)
                (void)setChInfo(pair, m_OwnerFlag, false);
        }
        if (m_Listener) (void)m_Listener->selSWStateChanged(m_Channel, m_StripNo, pressed);
        if (isTemporaryRecallSafe(m_Channel.getCategory()))
            (void)writeSlot(*this, SLOT_RECALL_SAFE, KVariant(pressed ? 1u : 0u));
        return 0;
    }
    if (&key == &m_Cue) {
        if (category == STRIP_CAT_DAW) {
            if (reason != HUISYSTEM::IHUISwitchEventListener::REASON_STATE)
                (void)sendMIDIEventSwitch("SOLO", m_Channel.getId(),
                                          reason == HUISYSTEM::IHUISwitchEventListener::REASON_PRESSED);
            return 0;
        }
        if (reason == HUISYSTEM::IHUISwitchEventListener::REASON_STATE && !m_Cue.isOnState() && m_AutoSelCue &&
            !stripInList(category, {STRIP_CAT_NONE, STRIP_CAT_DAW, STRIP_CAT_MONITOR}))
            askSelection();
        return 0;
    }
    if (&key == &m_On) {
        if (reason == HUISYSTEM::IHUISwitchEventListener::REASON_PRESSED) return onOnSwitchPressed(category);
        if (reason == HUISYSTEM::IHUISwitchEventListener::REASON_RELEASED) return onOnSwitchReleased(category);
    }
    return 0;
}

// ------------------------------------------------------------------ ON key

std::string OrvaneHUIChStrip::onAddress(const OrvaneChInfo& channel) const {
    const int category = channel.getCategory();
    switch (category) {
    case STRIP_CAT_DAW: return stripFormat("/ConsoleStatus/DAWRemote:0/Track:%d/Mute:0", channel.getId(), 64);
    case STRIP_CAT_MONITOR: return "/Setup/Monitor:0/Out:0/On:0";
    case STRIP_CAT_DCA: return std::string();
    case STRIP_CAT_NONE:
    case STRIP_CAT_SUB:
    case STRIP_CAT_MATRIX:
    case STRIP_CAT_FXBUS: return "/Mixing/" + text(channel) + "/Fader:0/On:0";
    case STRIP_CAT_AUX:
    case STRIP_CAT_AUX_EXT:
    case STRIP_CAT_STEREO:
        return "/Mixing/" + text(channel) +
               getMMSElement2String(3, m_SendsOnFaderMode == 17 || m_SendsOnFaderMode == 18);
    default: return "/Mixing/" + text(channel) + getMMSElement2String(3, sendsOn());
    }
}

unsigned int OrvaneHUIChStrip::onParameterSlot() const {
    if (m_Channel.getCategory() == STRIP_CAT_DCA && m_Channel.getId() >= 0 && m_Channel.getId() < (int)STRIP_DCA_COUNT)
        return ON_SLOT_DCA + (unsigned int)m_Channel.getId();
    return ON_SLOT_ON;
}

// Binds the ON key to a channel and works out its flags and status from scratch. It also sets
// m_OnObserving again, which ends the state left by setONDisable. For a DCA, ON_SLOT_ON keeps its
// former address, and modelChanged ignores that slot while a DCA is shown.
kerr_t OrvaneHUIChStrip::setOnInfo(const OrvaneChInfo& channel, const char* elementName) {
    m_OnObserving = true;
    const bool dca = channel.getCategory() == STRIP_CAT_DCA;
    const std::string on = onAddress(channel);
    const std::string name = text(channel);
    const std::string safe = "/Setup/MuteSafe:0/" + name + "/On:0";
    const std::string tempOff = "/Volatile/MuteTemporaryOff:0/" + name + "/On:0";
    if (elementName) {
        (void)m_On.clearStates();
        setupKeyCommon(m_On, elementName, 4);
        for (unsigned int n = 0; n < STRIP_DCA_COUNT; ++n)
            (void)m_On.setParameterName(stripFormat("/Mixing/DCA:%d/Fader:0/On:0", (int)n, 64), ON_SLOT_DCA + n, false);
        (void)m_On.setButtonType(1);
        (void)m_On.setEnabled(true);
        (void)m_On.setKindOfLED(1);
        (void)m_On.setEventListener(this);
        (void)m_On.registerModelChangedObserver(this);
    }
    if (!dca && !on.empty()) (void)bind(m_On, on, ON_SLOT_ON);
    (void)bind(m_On, safe, ON_SLOT_SAFE);
    (void)bind(m_On, tempOff, ON_SLOT_TEMP_OFF);
    for (unsigned int g = 0; g < STRIP_GROUP_COUNT; ++g)
        (void)bind(m_On, "/Mixing/" + name + stripFormat("/MuteGroup:%d/Assign:0", (int)g, 32), ON_SLOT_GROUP + g);

    // The state belongs to the channel being bound, which the strip shows
    // only once setChInfo is through.
    const OrvaneChInfo previous = m_Channel;
    // onParameterSlot looks at m_Channel to choose between the ON slot and a DCA slot, so without
    // this temporary change the flags would be read from the slot of the previous channel. The old
    // value is put back at the end, as setChInfo does the real replacement.
    m_Channel = channel;
    m_OnFlags = 0;
    m_OnStatus = ON_STATUS_OFF;
    bool ok = false;
    if (readSlot(m_On, onParameterSlot(), &ok).toUInt32() != 0 && ok) m_OnFlags |= FLAG_ON;
    if (readSlot(m_On, ON_SLOT_SAFE, &ok).toUInt32() != 0 && ok) m_OnFlags |= FLAG_SAFE;
    if (readSlot(m_On, ON_SLOT_TEMP_OFF, &ok).toUInt32() != 0 && ok) m_OnFlags |= FLAG_RELEASED;
    m_MuteGroupMask = 0;
    for (unsigned int g = 0; g < STRIP_GROUP_COUNT; ++g)
        if (readSlot(m_On, ON_SLOT_GROUP + g, nullptr).toUInt32() != 0) m_MuteGroupMask |= 1u << g;
    // Two masks with one bit per group: those the channel is assigned to and those whose master is
    // active. Assigned 0b0110 and active 0b0100 share bit 2, so the channel is muted by group 2.
    if (m_MuteGroupMask & m_MuteMasterMask) m_OnFlags |= FLAG_GROUP_MUTED;
    (void)updateOnLED();
    (void)updateAllDCAOnCache(channel);
    (void)updateDACAssignCache(channel);
    // A DCA mutes the channel if it is assigned but not on. Assigned 0b101 with on 0b001 leaves
    // 0b100, so DCA 2 mutes it. Both caches have to be filled before this line.
    m_ParentDCAMuted = (m_DCAAssignMask & ~m_DCAOnMask) != 0;
    m_OnStatus = getONSwitchStatus(m_OnFlags);
    (void)updateOnLED();
    m_Channel = previous;
    return 0;
}

kerr_t OrvaneHUIChStrip::setMuteGroupMaster(unsigned int mask) {
    m_MuteMasterMask = mask;
    (void)updateOnLEDStatus(FLAG_GROUP_MUTED, (mask & m_MuteGroupMask) != 0);
    // The key acts on what it shows: a master that mutes the channel makes
    // the next press a release, as a mute-group assignment change does.
    if (!m_OnPressed) m_OnStatus = getONSwitchStatus(m_OnFlags);
    return updateOnLED();
}

// Detaches the key from the model: with m_OnObserving false, updateOnLED and modelChanged do
// nothing, so the forced LED stays until setOnInfo runs again.
kerr_t OrvaneHUIChStrip::setONDisable(bool on) {
    m_OnObserving = false;
    (void)m_On.forceLEDBlink(false, 0, false);
    return m_On.forceLEDOnOff(on);
}

// Three cases in order of precedence. With sends on fader only the ON flag of the send counts;
// under a muted parent DCA an ON channel blinks and an OFF one is dark; otherwise the table
// decides from all four flags.
unsigned int OrvaneHUIChStrip::determineOnLEDLightStatus() const {
    const bool on = (m_OnFlags & FLAG_ON) != 0;
    if (sendsOn()) return on ? LED_LIT : LED_DARK;
    if (m_ParentDCAMuted) return on ? LED_BLINK : LED_DARK;
    return kStripOnLED[m_OnFlags & 0xF];
}

unsigned int OrvaneHUIChStrip::getONSwitchStatus(unsigned int flags) const {
    if (sendsOn()) return (flags & FLAG_ON) ? ON_STATUS_ON : ON_STATUS_OFF;
    return kStripOnStatus[flags & 0xF];
}

// Blinking is switched off before a steady state is set, so a blink from an earlier state does not
// carry on over it.
kerr_t OrvaneHUIChStrip::updateOnLED() {
    if (!m_OnObserving) return 0;
    switch (determineOnLEDLightStatus()) {
    case LED_BLINK: return m_On.forceLEDBlink(true, 3, false);
    case LED_LIT: (void)m_On.forceLEDBlink(false, 0, false); return m_On.forceLEDOnOff(true);
    default: (void)m_On.forceLEDBlink(false, 0, false); return m_On.forceLEDOnOff(false);
    }
}

kerr_t OrvaneHUIChStrip::updateOnLEDStatus(unsigned int bits, bool set) {
    if (set)
        m_OnFlags |= bits;
    else
        m_OnFlags &= ~bits;
    // Keeps the flags within 0 to 15, the range of the two lookup tables.
    m_OnFlags &= 0xF;
    return 0;
}

kerr_t OrvaneHUIChStrip::updateParentDCAMuteStatus() {
    m_ParentDCAMuted = (m_DCAAssignMask & ~m_DCAOnMask & 0xFF) != 0;
    return 0;
}

kerr_t OrvaneHUIChStrip::refreshMuteTemporaryOffInfo() {
    bool ok = false;
    const KVariant v = readSlot(m_On, ON_SLOT_TEMP_OFF, &ok);
    if (!ok) return (kerr_t)0x80000000;
    return updateOnLEDStatus(FLAG_RELEASED, v.toUInt32() != 0);
}

// A failed read leaves the DCA's bit as it was, so the mask keeps the last known state.
kerr_t OrvaneHUIChStrip::updateDCAOnCache(unsigned int n) {
    if (n >= STRIP_DCA_COUNT) return (kerr_t)0x80000000;
    bool ok = false;
    const KVariant v = readSlot(m_On, ON_SLOT_DCA + n, &ok);
    if (!ok) return (kerr_t)0x80000000;
    if (v.toUInt32() != 0)
        m_DCAOnMask |= 1u << n;
    else
        m_DCAOnMask &= ~(1u << n);
    return 0;
}

kerr_t OrvaneHUIChStrip::updateAllDCAOnCache(const OrvaneChInfo& channel) {
    const int category = channel.getCategory();
    if (category < STRIP_CAT_INPUT || category > STRIP_CAT_FXRTN) return 0;
    for (unsigned int n = 0; n < STRIP_DCA_COUNT; ++n) (void)updateDCAOnCache(n);
    return 0;
}

// Clears the mask first, so a channel outside INPUT to FXRTN ends up with no parent DCA and cannot
// be shown as muted by one. DCAs whose address cannot be read count as not assigned.
kerr_t OrvaneHUIChStrip::updateDACAssignCache(const OrvaneChInfo& channel) {
    m_DCAAssignMask = 0;
    const int category = channel.getCategory();
    if (category < STRIP_CAT_INPUT || category > STRIP_CAT_FXRTN) return 0;
    const char* kind = category == STRIP_CAT_STIN    ? "StInChannel"
                       : category == STRIP_CAT_FXRTN ? "FxRtnChannel"
                                                     : "InputChannel";
    // Extended inputs share the InputChannel numbering and follow the normal inputs, so their id
    // is shifted by the number the product reports.
    const int index = channel.getId() + (category == STRIP_CAT_INPUT_EXT ? OrvaneChInfo::getInputChNum(false) : 0);
    // Every rebinding reads the eight: one buffer, no string building.
    char address[96];
    for (unsigned int n = 0; n < STRIP_DCA_COUNT; ++n) {
        const int length =
            snprintf(address, sizeof address, "/Mixing/%s:%d/DCAGroup:%u/Assign:0", kind, index, n);
        if (length <= 0 || (size_t)length >= sizeof address) continue;
        bool ok = false;
        const KVariant v = readAddress(address, (size_t)length, &ok);
        if (ok && v.toUInt32() != 0) m_DCAAssignMask |= 1u << n;
    }
    return 0;
}

bool OrvaneHUIChStrip::isInputMuteGroup(const OrvaneChInfo& channel) {
    return channel.getCategory() >= STRIP_CAT_INPUT && channel.getCategory() <= STRIP_CAT_STIN;
}

bool OrvaneHUIChStrip::isFXMuteGroup(const OrvaneChInfo& channel) {
    return channel.getCategory() == STRIP_CAT_FXRTN;
}

namespace {

// While the faders show the sends to an FX bus (modes 15 and 16), the ON key of an FX return does
// nothing, except on product types 0, 5 and 6.
bool stripFxReturnLocked(int category, unsigned int mode) {
    if (category != STRIP_CAT_FXRTN || (mode != 15 && mode != 16)) return false;
    const int product = ORVANE::OrvaneProductInfo::getInstance()->productType();
    return product != 0 && product != 5 && product != 6;
}

}  // namespace

// Together with onOnSwitchReleased this makes the key act on press when turning on and on release
// when turning off. From OFF, the press writes "on" and enters SWITCHING_ON, and the release only
// settles the status. From ON, the press just marks the key as held and the release writes "off".
// A second press without a release, and a press under a muted parent DCA outside sends on fader,
// are ignored.
kerr_t OrvaneHUIChStrip::onOnSwitchPressed(int category) {
    if (category == STRIP_CAT_DAW) return (void)sendMIDIEventSwitch("MUTE", m_Channel.getId(), 1), 0;
    if (category == STRIP_CAT_NONE || m_OnPressed || (!sendsOn() && m_ParentDCAMuted) ||
        stripFxReturnLocked(category, m_SendsOnFaderMode))
        return 0;
    if (m_OnStatus == ON_STATUS_OFF && onStateChangeEvent(category, true) == 0) m_OnStatus = ON_STATUS_SWITCHING_ON;
    m_OnPressed = true;
    return 0;
}

kerr_t OrvaneHUIChStrip::onOnSwitchReleased(int category) {
    if (category == STRIP_CAT_DAW) return (void)sendMIDIEventSwitch("MUTE", m_Channel.getId(), 0), 0;
    if (category == STRIP_CAT_NONE || !m_OnPressed || (!sendsOn() && m_ParentDCAMuted) ||
        stripFxReturnLocked(category, m_SendsOnFaderMode))
        return 0;
    // SWITCHING_ON means this press already turned the channel on, so the release must not write
    // again; without that state one stroke would switch on and straight off. If the "off" write
    // fails, the status stays ON and the next stroke can try again.
    if (m_OnStatus == ON_STATUS_SWITCHING_ON ||
        (m_OnStatus == ON_STATUS_ON && onStateChangeEvent(category, false) == 0))
        m_OnStatus = getONSwitchStatus(m_OnFlags);
    m_OnPressed = false;
    return 0;
}

// Chooses what the key changes. A channel muted by a group and not mute-safe gets its temporary
// release written, so its own ON parameter stays untouched; in the other cases the ON parameter is
// written. The cached flag follows only if the write did not fail, and a failure is passed on so
// that the callers keep the old status.
kerr_t OrvaneHUIChStrip::onStateChangeEvent(int category, bool on) {
    kerr_t written = 0;
    const bool groupMuted = (m_MuteGroupMask & m_MuteMasterMask) != 0;
    const bool mutedAndSafe = (m_OnFlags & (FLAG_GROUP_MUTED | FLAG_SAFE)) == (FLAG_GROUP_MUTED | FLAG_SAFE);
    if (!sendsOn() && groupMuted && !mutedAndSafe) {
        written = setMuteTemporaryOff(on);
        if (written >= 0) (void)updateOnLEDStatus(FLAG_RELEASED, on);
    } else {
        written = setOnSWMemory(on);
        if (written >= 0) (void)updateOnLEDStatus(FLAG_ON, on);
    }
    if (written < 0) return written;
    (void)updateOnLED();
    // The callers change m_OnStatus after this function returns, so OFF here means that the stroke
    // is turning the channel on. Turning off therefore does not ask for selection.
    if (m_OnStatus == ON_STATUS_OFF &&
        ((m_AutoSelOutput && stripInList(category, {STRIP_CAT_AUX, STRIP_CAT_AUX_EXT, STRIP_CAT_SUB, STRIP_CAT_STEREO,
                                                    STRIP_CAT_MATRIX, STRIP_CAT_FXBUS})) ||
         (m_AutoSelInput && category >= STRIP_CAT_INPUT && category <= STRIP_CAT_DCA)))
        askSelection();
    return 0;
}

kerr_t OrvaneHUIChStrip::setOnSWMemory(bool on) {
    return writeSlot(m_On, onParameterSlot(), KVariant(on ? 1 : 0));
}

kerr_t OrvaneHUIChStrip::setMuteTemporaryOff(bool on) {
    const int category = m_Channel.getCategory();
    // Only inputs, stereo inputs and FX returns have a temporary release. For the rest the error
    // makes the key stroke leave status and flags alone.
    if (category < STRIP_CAT_INPUT || category > STRIP_CAT_FXRTN) return (kerr_t)0x80000000;
    return writeSlot(m_On, ON_SLOT_TEMP_OFF, KVariant(on ? 1u : 0u));
}

// Brings the status in line with flags changed through the model. While the key is held, the
// status is replaced only if the model has moved to the opposite state; m_OnPressed is then
// cleared, so the coming release is ignored and does not undo that change. With the key up the
// status simply follows the flags.
void OrvaneHUIChStrip::applyStatusRule() {
    const unsigned int c = getONSwitchStatus(m_OnFlags);
    if (m_OnPressed) {
        if (m_OnStatus == ON_STATUS_SWITCHING_ON && c == ON_STATUS_OFF) {
            m_OnStatus = ON_STATUS_OFF;
            m_OnPressed = false;
        } else if (m_OnStatus == ON_STATUS_OFF && c == ON_STATUS_ON) {
            m_OnStatus = ON_STATUS_ON;
            m_OnPressed = false;
        }
    } else {
        m_OnStatus = c;
    }
    (void)updateOnLED();
}

kerr_t OrvaneHUIChStrip::modelChanged(HUISYSTEM::HUISwitch* key, unsigned int slot,
                                      const ModelFramework::IModelData& data) {
    if (key != &m_On || !m_OnObserving) return 0;
    const bool set = HUISYSTEM::ParameterAccessor::value(&data, nullptr).toUInt32() != 0;
    const bool dca = m_Channel.getCategory() == STRIP_CAT_DCA;
    if (slot == ON_SLOT_ON) {
        if (dca) return 0;
        (void)updateOnLEDStatus(FLAG_ON, set);
        applyStatusRule();
    } else if (slot == ON_SLOT_SAFE || slot == ON_SLOT_TEMP_OFF) {
        (void)updateOnLEDStatus(slot == ON_SLOT_SAFE ? FLAG_SAFE : FLAG_RELEASED, set);
        applyStatusRule();
    } else if (slot >= ON_SLOT_DCA && slot < ON_SLOT_DCA + STRIP_DCA_COUNT) {
        const unsigned int n = slot - ON_SLOT_DCA;
        // On a strip that shows this DCA the slot is the key's own ON state. On other strips it
        // only updates the parent mask, and the LED is touched only if the channel is assigned to
        // that DCA.
        if (dca && m_Channel.getId() == (int)n) {
            (void)updateOnLEDStatus(FLAG_ON, set);
            applyStatusRule();
            return 0;
        }
        (void)updateDCAOnCache(n);
        if (m_DCAAssignMask & (1u << n)) {
            (void)updateParentDCAMuteStatus();
            (void)updateOnLED();
        }
    } else if (slot >= ON_SLOT_GROUP && slot < ON_SLOT_GROUP + STRIP_GROUP_COUNT) {
        const unsigned int g = slot - ON_SLOT_GROUP;
        if (set)
            m_MuteGroupMask |= 1u << g;
        else
            m_MuteGroupMask &= ~(1u << g);
        (void)updateOnLEDStatus(FLAG_GROUP_MUTED, (m_MuteGroupMask & m_MuteMasterMask) != 0);
        // A change of group assignment sets the status directly, even with the key held, unlike
        // the slots that go through applyStatusRule.
        m_OnStatus = getONSwitchStatus(m_OnFlags);
        (void)updateOnLED();
    }
    return 0;
}

// Reads the state again from the bound slots. If the ON parameter can be read, a press in progress
// is dropped and its release will be ignored; if it cannot, all four flags are cleared. The DCA
// masks are read only for a full refresh, as that takes eight lookups by address.
void OrvaneHUIChStrip::refreshOnState(bool full) {
    bool ok = false;
    (void)updateOnLEDStatus(FLAG_SAFE, readSlot(m_On, ON_SLOT_SAFE, &ok).toUInt32() != 0 && ok);
    (void)updateOnLEDStatus(FLAG_RELEASED, readSlot(m_On, ON_SLOT_TEMP_OFF, &ok).toUInt32() != 0 && ok);
    const KVariant on = readSlot(m_On, onParameterSlot(), &ok);
    if (ok) {
        (void)updateOnLEDStatus(FLAG_ON, on.toUInt32() != 0);
        m_OnStatus = getONSwitchStatus(m_OnFlags);
        m_OnPressed = false;
    } else {
        m_OnFlags = 0;
    }
    if (full) {
        (void)updateAllDCAOnCache(m_Channel);
        (void)updateDACAssignCache(m_Channel);
        (void)updateParentDCAMuteStatus();
    }
    (void)updateOnLED();
}

// ------------------------------------------------------------------ fader

kerr_t OrvaneHUIChStrip::setSendsOnFaderMode(unsigned int mode) {
    const bool changed = mode != m_SendsOnFaderMode;
    m_SendsOnFaderMode = mode;
    m_Fixed = false;
    if (mode >= 1 && mode <= 6) {
        (void)m_BusTypeAddress.setCh(0, mode - 1);
        kerr_t status = 0;
        const KVariant type = m_BusTypeAddress.getValue(&status);
        bool text = false;
        const char* name = type.toString(&text);
        m_Fixed = status >= 0 && text && name && strcmp(name, "FIXED") == 0;
    }
    if (changed) return setChInfo(m_Channel, m_OwnerFlag, false);
    return 0;
}

// Turns the mode into the address part after the channel name, for kind 3 the ON switch and for
// kind 5 the level. Mode 4 gives "/ToMix:3", mode 10 gives "/ToStMix:2" (2 * 10 - 18), mode 16
// gives "/ToFX:1" and mode 18 gives "/ToMatrix:1". Stereo mixes go in steps of two, since each
// takes two bus numbers. Mode 0, modes above 18 and send false give the channel's own fader.
std::string OrvaneHUIChStrip::getMMSElement2String(int kind, bool send) const {
    unsigned int mode = send ? m_SendsOnFaderMode : 0;
    if (mode > 18) mode = 0;
    switch (kind) {
    case 1: return "/On:0";
    case 2: return "/PostFader:0";
    case 4: return "/Label:0/Color:0";
    case 3:
    case 5: break;
    default: return std::string();
    }
    const bool level = kind == 5;
    const char* leaf = level ? "/Level:0" : "/On:0";
    if (mode == 0) return std::string("/Fader:0") + leaf;
    if (mode <= 8) {
        // A send to a fixed bus has no level to control, so the address becomes a dummy, which
        // setFaderInfo recognises by its ending. Its ON switch still exists and keeps the normal
        // address.
        if (level && m_Fixed) return "/dummy:0";
        return stripFormat("/ToMix:%d", (int)mode - 1, 29) + leaf;
    }
    if (mode <= 14) return stripFormat("/ToStMix:%d", 2 * (int)mode - 18, 29) + leaf;
    if (mode <= 16) return stripFormat("/ToFX:%d", (int)mode - 15, 29) + leaf;
    return stripFormat("/ToMatrix:%d", (int)mode - 17, 29) + leaf;
}

// True if the fader shows a send of this channel: inputs and returns in modes 1 to 18, mix and
// stereo channels only in the matrix modes. The fading level is used only when this is false.
bool OrvaneHUIChStrip::isSendLevel(const OrvaneChInfo& channel) const {
    if (m_SendsOnFaderMode < 1 || m_SendsOnFaderMode > 18) return false;
    const int category = channel.getCategory();
    if (category >= STRIP_CAT_INPUT && category <= STRIP_CAT_FXRTN) return true;
    return stripInList(category, {STRIP_CAT_AUX, STRIP_CAT_AUX_EXT, STRIP_CAT_STEREO}) &&
           (m_SendsOnFaderMode == 17 || m_SendsOnFaderMode == 18);
}

bool OrvaneHUIChStrip::isFadingOn() const {
    bool ok = false;
    const KVariant v = readSlot(*this, SLOT_FADING_ON, &ok);
    return ok && v.isValid() && v.toUInt32() != 0;
}

bool OrvaneHUIChStrip::levelSendFlag(int category) const {
    if (stripInList(category, {STRIP_CAT_NONE, STRIP_CAT_DCA, STRIP_CAT_SUB, STRIP_CAT_MATRIX, STRIP_CAT_FXBUS}))
        return false;
    if (stripInList(category, {STRIP_CAT_AUX, STRIP_CAT_AUX_EXT, STRIP_CAT_STEREO}))
        return m_SendsOnFaderMode == 17 || m_SendsOnFaderMode == 18;
    return sendsOn();
}

// Picks the parameter the fader moves. While the channel is fading, a fader that would show the
// channel's own level is bound to the fading level instead, and guarded reports this so that
// setFaderInfo can put the fader into guard mode. DAW and monitor strips return earlier and are
// never guarded.
std::string OrvaneHUIChStrip::levelAddress(const OrvaneChInfo& channel, bool& guarded) const {
    guarded = false;
    const int category = channel.getCategory();
    if (category == STRIP_CAT_DAW)
        return stripFormat("/ConsoleStatus/DAWRemote:0/Track:%d/Fader:0", channel.getId(), 64).substr(0, 64);
    if (category == STRIP_CAT_MONITOR) return "/Setup/Monitor:0/Level:0/Level:0";
    // The channel being bound decides, not the one shown so far.
    if (!isSendLevel(channel) && isFadingOn()) {
        guarded = true;
        return "/ConsoleStatus/Fading:0/" + text(channel) + "/Level:0";
    }
    return "/Mixing/" + text(channel) + getMMSElement2String(5, levelSendFlag(category));
}

// The default position is cleared first because it belongs to the dummy address of a fixed bus;
// left in place, it would carry over to the next channel. Without an element name the fader is
// rebound only if the address differs.
kerr_t OrvaneHUIChStrip::setFaderInfo(const OrvaneChInfo& channel, const char* elementName) {
    (void)m_Fader.clearDefaultPosition();
    m_Fader.setEvenPositionMode(channel.getCategory() == STRIP_CAT_DAW);
    bool guarded = false;
    const std::string address = levelAddress(channel, guarded);
    const HUISYSTEM::HUIString bound(address);
    if (elementName) {
        (void)m_Fader.setParameterName(bound, 0, false);
        (void)m_Fader.initialize(elementName, 0);
        (void)m_Fader.setParent(this);
        m_Fader.setEventListener(this);
        HUISYSTEM::HUIString lock(kStripConsoleLock);
        (void)m_Fader.setInputLockFlagAddress(lock);
        (void)m_Fader.setFaderOdometerAddress(elementName);
    } else if (m_Fader.parameterName(0) != bound) {
        (void)m_Fader.setParameterName(bound, 0, false);
    }
    // "/dummy:0" has 8 characters, and the size test keeps the start position of the comparison
    // from running below zero for shorter addresses.
    if (address.size() >= 8 && address.compare(address.size() - 8, 8, "/dummy:0") == 0)
        (void)m_Fader.setDefaultPosition(FIXED_DEFAULT_POSITION);
    m_FaderGuarded = guarded;
    m_Fader.setFaderGuardMode(guarded);
    m_Fader.setTimeOutCancel(true);
    return m_Fader.update(true, false, 0);
}

std::string OrvaneHUIChStrip::encoderAddress(const OrvaneChInfo& channel) const {
    if (!isSendLevel(channel) && isFadingOn()) return "/ConsoleStatus/Fading:0/" + text(channel) + "/Level:0";
    return "/Mixing/" + text(channel) + getMMSElement2String(5, sendsOn());
}

kerr_t OrvaneHUIChStrip::setEncoderInfo(const OrvaneChInfo& channel, const char* elementName) {
    const HUISYSTEM::HUIString address(encoderAddress(channel));
    if (elementName) {
        (void)m_Encoder.initialize(elementName, 0);
        (void)m_Encoder.setParent(this);
        (void)m_Encoder.setEventListener(this);
        HUISYSTEM::HUIString lock(kStripConsoleLock);
        (void)m_Encoder.setInputLockFlagAddress(lock);
        // From here on setChInfo and rebindLevelElements also keep the encoder and the indicator
        // up to date; strips that never get an encoder skip both.
        m_EncoderPresent = true;
    }
    return m_Encoder.setParameterName(address, 0, false);
}

kerr_t OrvaneHUIChStrip::setLevelIndicatorInfo(const OrvaneChInfo& channel, const char* elementName) {
    const HUISYSTEM::HUIString address(encoderAddress(channel));
    if (elementName) {
        (void)m_Indicator.initialize(elementName, 0);
        (void)m_Indicator.setParent(this);
        (void)m_Indicator.setEnabled(true);
        (void)m_Indicator.setKindOfLED(1);
    }
    return m_Indicator.setParameterName(address, 0, true);
}

void OrvaneHUIChStrip::rebindLevelElements() {
    (void)setFaderInfo(m_Channel, nullptr);
    if (m_EncoderPresent) {
        (void)setEncoderInfo(m_Channel, nullptr);
        (void)setLevelIndicatorInfo(m_Channel, nullptr);
    }
}

// Prepares the two addresses that fadingOff uses. The channel number goes to element 0 of the
// Mixing path but to element 1 of the ConsoleStatus path, where "Fading" comes first. Both are
// cleared beforehand, so a channel without an address does not leave those of its predecessor.
kerr_t OrvaneHUIChStrip::setAddressForFadingOff(const OrvaneChInfo& channel) {
    std::string prefix;
    unsigned int index = 0;
    m_FaderLevelAddress.clear();
    m_FadeLevelAddress.clear();
    if (channel.getStringAddressAndCh(prefix, index) < 0) return 0;
    if (m_FaderLevelAddress.setAddress(&m_Fields, STRIP_FIELD_MIXING, "Mixing", (prefix + "/Fader/Level").c_str()) >= 0)
        (void)m_FaderLevelAddress.setCh(0, index);
    if (m_FadeLevelAddress.setAddress(&m_Fields, STRIP_FIELD_CONSOLE_STATUS, "ConsoleStatus",
                                      ("Fading/" + prefix + "/Level").c_str()) >= 0)
        (void)m_FadeLevelAddress.setCh(1, index);
    return 0;
}

kerr_t OrvaneHUIChStrip::setFadingOnParameterName(const OrvaneChInfo& channel) {
    const std::string name = text(channel);
    return bind(*this,
                name.empty() ? std::string("/ConsoleStatus/Fading:0/InvalidParam:0")
                             : "/ConsoleStatus/Fading:0/" + name + "/On:0",
                SLOT_FADING_ON);
}

kerr_t OrvaneHUIChStrip::setDefaultFaderPosi(unsigned int position) {
    return m_Fader.setDefaultPosition(position);
}

kerr_t OrvaneHUIChStrip::setDefaultMMSFaderPosi(const KVariant& value) {
    return m_Fader.setDefaultMMSPosition(value);
}

// Ends a fade by writing a level to the channel's own fader parameter. The fader's current value
// is preferred; if that is not available the current fading level is used, and with neither
// nothing is written.
kerr_t OrvaneHUIChStrip::fadingOff() {
    KVariant value;
    if (m_Fader.getCurrentValue(value) < 0) {
        kerr_t status = 0;
        value = m_FadeLevelAddress.getValue(&status);
        if (status < 0 || !value.isValid()) return 0;
    }
    return m_FaderLevelAddress.setValue(value, m_Factor, 1, 0, 0, 0);
}

kerr_t OrvaneHUIChStrip::entityChanged(const HUISYSTEM::HUIFader& fader, FaderReason reason) {
    if (&fader != &m_Fader) return 0;
    const int category = m_Channel.getCategory();
    if (reason == HUISYSTEM::IHUIFaderEventListener::REASON_VALUE) {
        const bool matrixSends = m_SendsOnFaderMode == 17 || m_SendsOnFaderMode == 18;
        // Moving a mix fader asks for selection only outside modes 17 and 18, where the fader sets
        // a matrix send and not the mix level.
        if ((m_AutoSelOutput && ((category >= STRIP_CAT_SUB && category <= STRIP_CAT_FXBUS) ||
                                 ((category == STRIP_CAT_AUX || category == STRIP_CAT_AUX_EXT) && !matrixSends))) ||
            (m_AutoSelInput && category >= STRIP_CAT_INPUT && category <= STRIP_CAT_DCA))
            askSelection();
    } else if (reason == HUISYSTEM::IHUIFaderEventListener::REASON_GUARD) {
        // Touching a guarded fader alone changes nothing; holding SEL at the same time takes the
        // channel out of its fade. The send and fading tests are repeated because the state may
        // have changed since the fader was bound.
        if (m_Sel.isPressed() && !isSendLevel() && isFadingOn()) return fadingOff();
    }
    return 0;
}

// Follows the auto-select rules of the fader, except that mix channels ask for selection in the
// matrix modes as well.
kerr_t OrvaneHUIChStrip::entityChanged(const HUISYSTEM::HUIEncoder& encoder, EncoderReason reason) {
    if (&encoder != &m_Encoder || reason != HUISYSTEM::IHUIEncoderEventListener::REASON_TURNED) return 0;
    const int category = m_Channel.getCategory();
    if ((m_AutoSelOutput && stripInList(category, {STRIP_CAT_AUX, STRIP_CAT_AUX_EXT, STRIP_CAT_SUB, STRIP_CAT_STEREO,
                                                   STRIP_CAT_MATRIX, STRIP_CAT_FXBUS})) ||
        (m_AutoSelInput && category >= STRIP_CAT_INPUT && category <= STRIP_CAT_DCA))
        askSelection();
    return 0;
}

kerr_t OrvaneHUIChStrip::faderMoved(const HUISYSTEM::HUIFader&, bool& useNominal) {
    useNominal = false;
    return 0;
}

}  // namespace ORVANE
