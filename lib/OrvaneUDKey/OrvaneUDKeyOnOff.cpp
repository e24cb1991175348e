/*
 * Switches console parameters from a key and shows their state on its LED. OrvaneUDKeyLatch
 * carries the shared behaviour: initialize asks the subclass for an address and observes it, press
 * and release act through isOn and setOn, and dataChanged repaints the LED. Subclasses supply the
 * address and replace isOn or setOn where a plain flag does not fit. Automixer and monitor source
 * keys invert their parameter on press and the brightness key on release, while a set-by-SEL key
 * sets its mode on press and ends it on release. initialize must come first, since without an
 * observed parameter nothing is written.
 */
#include "OrvaneUDKey/OrvaneUDKeyOnOff.h"

#include <string.h>

#include "MMSFunc/config/FieldCollectionForKR.h"

namespace ORVANE {

namespace {

const kerr_t kUdOnOffFail = (kerr_t)0x80000000;
const unsigned int kUdOnOffConsoleSetup = 15;
const unsigned int kUdOnOffVolatile = 6;

// Groups count from 0 here, so "GROUP 1" with sub id 0 is /Setup/MuteMaster:0/On:0.
std::string udOnOffMuteGroup(unsigned int group) { return "/Setup/MuteMaster:" + std::to_string(group) + "/On:0"; }

// Inverts a parameter: 1 when it read 0, else 0; nothing for an invalid value.
kerr_t udOnOffInvert(ModelFramework::IModelData* model) {
    if (model == nullptr) return 0;
    const KVariant value = model->value(false, nullptr, nullptr);
    if (!value.isValid()) return 0;
    // Any value but 0 counts as on, so 5 becomes 0.
    const kerr_t written = model->setValue(KVariant(value.toUInt32() == 0 ? 1 : 0), 0);
    return written < 0 ? written : 0;
}

// A missing model and an invalid value both read as 0, that is, off.
uint32_t udOnOffValue(const ModelFramework::IModelData* model) {
    if (model == nullptr) return 0;
    const KVariant value = model->value(false, nullptr, nullptr);
    return value.isValid() ? value.toUInt32() : 0u;
}

struct UdOnOffSource {
    const char* name;
    const char* address;
};
// Matched by exact text with the key's Parameter2. Names count from 1 and addresses from 0, so
// "MIX 4" is Mix:3.
const UdOnOffSource kUdOnOffSources[] = {
    {"STEREO", "/Setup/Monitor:0/Source:0/Stereo:0/On:0"}, {"PLAYBACK", "/Setup/Monitor:0/Source:0/Playback:0/On:0"},
    {"USB 17/18", "/Setup/Monitor:0/Source:0/UsbIn:0/On:0"}, {"MIX 1", "/Setup/Monitor:0/Source:0/Mix:0/On:0"},
    {"MIX 2", "/Setup/Monitor:0/Source:0/Mix:1/On:0"},       {"MIX 3", "/Setup/Monitor:0/Source:0/Mix:2/On:0"},
    {"MIX 4", "/Setup/Monitor:0/Source:0/Mix:3/On:0"},       {"MIX 5", "/Setup/Monitor:0/Source:0/Mix:4/On:0"},
    {"MIX 6", "/Setup/Monitor:0/Source:0/Mix:5/On:0"},       {"MATRIX 1", "/Setup/Monitor:0/Source:0/Matrix:0/On:0"},
    {"MATRIX 2", "/Setup/Monitor:0/Source:0/Matrix:1/On:0"},
};

}  // namespace

kerr_t OrvaneUDKeyLatch::initialize() {
    const std::string address = observedAddress();
    // With an empty address nothing is observed, and the update below shows the LED off.
    if (!address.empty()) (void)setObservedAddress(address);
    (void)updateLED();
    return 0;
}

void OrvaneUDKeyLatch::dataChanged(const ModelFramework::IModelData& data, unsigned int) {
    if (&data == m_Observed) (void)updateLED();
}

kerr_t OrvaneUDKeyLatch::updateLED() { return setLED(isOn() ? LED_ON : LED_OFF); }

bool OrvaneUDKeyLatch::isOn() const {
    if (m_Observed == nullptr) return false;
    const KVariant value = m_Observed->value(false, nullptr, nullptr);
    return value.isValid() && value.toUInt32() != 0;
}

kerr_t OrvaneUDKeyLatch::setOn(bool on) {
    if (m_Observed == nullptr) return 0;
    const kerr_t written = m_Observed->setValue(KVariant(on ? 1 : 0), 0);
    return written < 0 ? written : 0;
}

// With the parameter off, press turns it on and sets m_Latch, so the release that follows leaves
// it on. With it on, press does nothing, and the release finds m_Latch clear and turns it off. Two
// full strokes thus give on, then off, the off falling on the second release.
kerr_t OrvaneUDKeyLatch::press() {
    if (isOn()) return 0;
    (void)setOn(true);
    m_Latch = true;
    return 0;
}

kerr_t OrvaneUDKeyLatch::release() {
    if (isOn() && !m_Latch) (void)setOn(false);
    // Cleared on each release, so one stroke's mark cannot keep the next stroke from turning off.
    m_Latch = false;
    return 0;
}

OrvaneChInfo OrvaneUDKeyLatch::parameter2Channel() const {
    uint32_t packed = 0;
    // Text that does not parse gives a default-constructed channel, so callers test isValid before
    // using it.
    if (!parseChannelText(parameter2Text(), packed)) return OrvaneChInfo();
    return OrvaneChInfo(packed);
}

// OrvaneUDKeyFactory::build asks this before initialize and deletes the key on false.
bool OrvaneUDKeyChOn::isValid() const {
    const OrvaneChInfo channel = parameter2Channel();
    return channel.isValid() && channel.isValidForProduct();
}

std::string OrvaneUDKeyChOn::observedAddress() const {
    const OrvaneChInfo channel = parameter2Channel();
    return channel.isValid() ? channel.toString(0) + "/Fader:0/On:0" : std::string();
}

bool OrvaneUDKeyCue::isValid() const {
    const OrvaneChInfo channel = parameter2Channel();
    return channel.isValid() && channel.isValidForProduct();
}

std::string OrvaneUDKeyCue::observedAddress() const {
    const OrvaneChInfo channel = parameter2Channel();
    if (!channel.isValid()) return std::string();
    std::string address = channel.toString(0) + "/On:0";
    const size_t at = address.find("/Mixing");
    // 7 is the length of "/Mixing". Only that part is swapped: /Mixing/InputChannel:3/On:0 becomes
    // /Volatile/Cue:0/InputChannel:3/On:0.
    if (at != std::string::npos) address.replace(at, 7, "/Volatile/Cue:0");
    return address;
}

kerr_t OrvaneUDKeyCue::initialize() {
    MMSFUNC::FieldCollectionForKR fields;
    (void)m_AutoSelectAddress.setAddress(&fields, kUdOnOffConsoleSetup, "ConsoleSetup", "Preference/AutoSelect/Cue");
    (void)m_SelectedChannelAddress.setAddress(&fields, kUdOnOffConsoleSetup, "ConsoleSetup", "Common/SelectedCH");
    return OrvaneUDKeyLatch::initialize();
}

kerr_t OrvaneUDKeyCue::setOn(bool on) {
    const kerr_t written = OrvaneUDKeyLatch::setOn(on);
    if (!on || m_Observed == nullptr) return written;
    // The preference is read at each cue, so a change applies without rebuilding the key. The
    // channel is selected only when the cue goes on, and a failure to select it is not reported:
    // the answer is about the cue.
    if (m_AutoSelectAddress.isResolved() && m_AutoSelectAddress.getValue().toUInt32() != 0 &&
        m_SelectedChannelAddress.isResolved())
        (void)m_SelectedChannelAddress.setValue(KVariant(parameter2Channel().toData()), 0, 0, 0, 0, 0);
    return written;
}

// ---- effect

OrvaneUDKeyEffect::OrvaneUDKeyEffect(const UIWidgets::PanelId& id, unsigned int subId) : OrvaneUDKeyLatch(id, subId) {
    // Names count from 1 and indexes from 0: "INS FX 6" leads to /FX/InsFX:5/Bypass:0. As the
    // parameter is a bypass, the LED is lit while the effect is bypassed.
    for (int i = 0; i < 2; ++i)
        m_BypassAddresses["FX " + std::to_string(i + 1)] = "/FX/FX:" + std::to_string(i) + "/Bypass:0";
    for (int i = 0; i < 6; ++i)
        m_BypassAddresses["INS FX " + std::to_string(i + 1)] = "/FX/InsFX:" + std::to_string(i) + "/Bypass:0";
}

std::string OrvaneUDKeyEffect::observedAddress() const {
    const auto found = m_BypassAddresses.find(parameter2Text().toStdString());
    return found != m_BypassAddresses.end() ? found->second : std::string();
}

kerr_t OrvaneUDKeyEffect::initialize() {
    if (observedAddress().empty()) {
        (void)setLED(LED_OFF);
        return kUdOnOffFail;
    }
    return OrvaneUDKeyLatch::initialize();
}

// ---- oscillator

std::string OrvaneUDKeyOscillator::observedAddress() const {
    if (m_SubId == 0) return "/Volatile/Oscillator:0/On:0";
    if (m_SubId != 1) return std::string();
    const OrvaneChInfo channel = parameter2Channel();
    if (!channel.isValid()) return std::string();
    const char* node = nullptr;
    // The category picks the node and the channel id its index, with no leaf after it: id 1 of
    // CH_CAT_MATRIX gives /Setup/Oscillator:0/SendAssign:0/Matrix:1. An unlisted category has no
    // address, so the key stays dark.
    switch (channel.getCategory()) {
    case OrvaneChInfo::CH_CAT_INPUT: node = "InputChannel"; break;
    case OrvaneChInfo::CH_CAT_STIN: node = "StInChannel"; break;
    case OrvaneChInfo::CH_CAT_FX_RTN: node = "FxRtnChannel"; break;
    case OrvaneChInfo::CH_CAT_AUX: node = "Mix"; break;
    case OrvaneChInfo::CH_CAT_AUX_EXT: node = "StMix"; break;
    case OrvaneChInfo::CH_CAT_SUB: node = "Mono"; break;
    case OrvaneChInfo::CH_CAT_STEREO: node = "Stereo"; break;
    case OrvaneChInfo::CH_CAT_MATRIX: node = "Matrix"; break;
    case OrvaneChInfo::CH_CAT_FX_BUS: node = "FxBus"; break;
    default: return std::string();
    }
    return std::string("/Setup/Oscillator:0/SendAssign:0/") + node + ":" + std::to_string(channel.getId());
}

// Sub ids above 1 have no parameter and are refused here and in the three methods below before any
// latch code runs.
kerr_t OrvaneUDKeyOscillator::initialize() { return m_SubId > 1 ? kUdOnOffFail : OrvaneUDKeyLatch::initialize(); }

kerr_t OrvaneUDKeyOscillator::updateLED() { return m_SubId > 1 ? kUdOnOffFail : OrvaneUDKeyLatch::updateLED(); }

kerr_t OrvaneUDKeyOscillator::press() { return m_SubId > 1 ? kUdOnOffFail : OrvaneUDKeyLatch::press(); }

kerr_t OrvaneUDKeyOscillator::release() { return m_SubId > 1 ? kUdOnOffFail : OrvaneUDKeyLatch::release(); }

// ---- mute masters

OrvaneUDKeyMuteMaster::~OrvaneUDKeyMuteMaster() { releaseGroups(); }

void OrvaneUDKeyMuteMaster::releaseGroups() {
    for (ModelFramework::IModelData*& g : m_Groups) {
        if (g == nullptr) continue;
        (void)g->unregisterObserver(*this);
        (void)g->release();
        g = nullptr;
    }
}

// Empty for the all-mute key, which follows the models in m_Groups instead of m_Observed.
std::string OrvaneUDKeyMuteMaster::observedAddress() const {
    return m_SubId < kGroupCount ? udOnOffMuteGroup(m_SubId) : std::string();
}

kerr_t OrvaneUDKeyMuteMaster::initialize() {
    if (m_SubId > kAllMute) return kUdOnOffFail;
    if (m_SubId < kAllMute) return OrvaneUDKeyLatch::initialize();
    if (m_Collection == nullptr) return kUdOnOffFail;
    // Initialised again: the groups are observed once.
    releaseGroups();
    // A group that cannot be fetched or observed leaves its slot null; isOn and setOn pass over it
    // and work with the rest.
    for (unsigned int g = 0; g < kGroupCount; ++g) {
        const std::string address = udOnOffMuteGroup(g);
        ModelFramework::IModelData* model = nullptr;
        if (m_Collection->getModelData(model, address.c_str(), (unsigned long)address.size() + 1) < 0 ||
            model == nullptr)
            continue;
        if (model->registerObserver(*this) < 0) {
            (void)model->release();
            continue;
        }
        m_Groups[g] = model;
    }
    (void)updateLED();
    return 0;
}

// The sender is not checked, because the all-mute key is registered with several models and a
// change of any of them can alter its LED.
void OrvaneUDKeyMuteMaster::dataChanged(const ModelFramework::IModelData&, unsigned int) { (void)updateLED(); }

bool OrvaneUDKeyMuteMaster::isOn() const {
    if (m_SubId != kAllMute) return OrvaneUDKeyLatch::isOn();
    bool any = false;
    // On means that no observed group is off. With five of six groups muted the key is dark and a
    // press mutes the sixth too; the next full stroke unmutes them all. The flag keeps the key off
    // when no group is observed.
    for (const ModelFramework::IModelData* g : m_Groups) {
        if (g == nullptr) continue;
        if (udOnOffValue(g) == 0) return false;
        any = true;
    }
    return any;
}

kerr_t OrvaneUDKeyMuteMaster::setOn(bool on) {
    if (m_SubId > kAllMute) return kUdOnOffFail;
    if (m_SubId != kAllMute) return OrvaneUDKeyLatch::setOn(on);
    kerr_t result = 0;
    // A failing group does not stop the loop; the others are still written and the failure shows
    // in the result.
    for (ModelFramework::IModelData* g : m_Groups)
        if (g != nullptr) result |= g->setValue(KVariant(on ? 1u : 0u), 0) < 0 ? kUdOnOffFail : 0;
    return result;
}

// ---- sends on fader

kerr_t OrvaneUDKeySendsOnFader::initialize() {
    const char* path = nullptr;
    unsigned int index = 0;
    // Undoes the numbering of the factory's bus rows: sub id 18 is matrix index 18 - 17 = 1. An id
    // outside the three ranges leaves the key without a cue address.
    if (m_SubId >= 1 && m_SubId <= 6) {
        path = "Cue/Mix/On";
        index = m_SubId - 1;
    } else if (m_SubId >= 17 && m_SubId <= 20) {
        path = "Cue/Matrix/On";
        index = m_SubId - 17;
    } else if (m_SubId == 15 || m_SubId == 16) {
        path = "Cue/FxBus/On";
        index = m_SubId - 15;
    }
    if (path != nullptr) {
        MMSFUNC::FieldCollectionForKR fields;
        (void)m_CueAddress.setAddress(&fields, kUdOnOffVolatile, "Volatile", path);
        // Clearing makes isResolved false, so setOn skips the cue instead of writing to an address
        // whose bus index was not set.
        if (m_CueAddress.isResolved() && m_CueAddress.setChVector(0, index, 0, 0, 0) < 0) m_CueAddress.clear();
    }
    return OrvaneUDKeyLatch::initialize();
}

// The parameter holds a sub id, not a flag. A key with sub id 3 is off while it reads 4, and a
// press then writes 3 over it. As release checks isOn first, a key clears only its own number.
bool OrvaneUDKeySendsOnFader::isOn() const { return m_Observed != nullptr && udOnOffValue(m_Observed) == m_SubId; }

kerr_t OrvaneUDKeySendsOnFader::setOn(bool on) {
    if (m_Observed == nullptr) return 0;
    const kerr_t written = m_Observed->setValue(KVariant(on ? m_SubId : 0u), 0);
    if (parameter2Text() == QLatin1String("With Cue") && m_CueAddress.isResolved())
        (void)m_CueAddress.setValue(KVariant(on ? 1 : 0), 0, 0, 0, 0, 0);
    return written < 0 ? written : 0;
}

// ---- monitor

std::string OrvaneUDKeyMonitor::sourceAddress() const {
    const QString name = parameter2Text();
    for (const UdOnOffSource& s : kUdOnOffSources)
        if (name == QLatin1String(s.name)) return s.address;
    return std::string();
}

std::string OrvaneUDKeyMonitor::observedAddress() const {
    if (m_SubId == 0) return "/Setup/Monitor:0/Out:0/On:0";
    if (m_SubId == 1) return sourceAddress();
    return std::string();
}

bool OrvaneUDKeyMonitor::isValid() const { return m_SubId != 1 || !sourceAddress().empty(); }

kerr_t OrvaneUDKeyMonitor::initialize() { return m_SubId > 1 ? kUdOnOffFail : OrvaneUDKeyLatch::initialize(); }

kerr_t OrvaneUDKeyMonitor::updateLED() {
    if (m_SubId > 1) return kUdOnOffFail;
    if (m_SubId == 0) return OrvaneUDKeyLatch::updateLED();
    // Only 1 lights a source key, whereas the latch test takes any non-zero value.
    return setLED(udOnOffValue(m_Observed) == 1 ? LED_ON : LED_OFF);
}

kerr_t OrvaneUDKeyMonitor::press() {
    if (m_SubId > 1) return kUdOnOffFail;
    if (m_SubId == 0) return OrvaneUDKeyLatch::press();
    // A source key switches fully on press, so its release has nothing left to do.
    return udOnOffInvert(m_Observed);
}

kerr_t OrvaneUDKeyMonitor::release() {
    if (m_SubId > 1) return kUdOnOffFail;
    return m_SubId == 0 ? OrvaneUDKeyLatch::release() : 0;
}

// ---- brightness

kerr_t OrvaneUDKeyBrightness::initialize() {
    (void)setObservedAddress("/StaticSetup/Brightness:0/Select:0");
    (void)setLED(LED_OFF);
    return 0;
}

kerr_t OrvaneUDKeyBrightness::release() { return udOnOffInvert(m_Observed); }

// ---- automixer

kerr_t OrvaneUDKeyAutomixer::initialize() {
    // Exactly "Group a" picks master 0; any other text picks master 1.
    if (m_SubId == 0) {
        (void)setObservedAddress(parameter2Text() == QLatin1String("Group a") ? "/Setup/Automixer:0/Master:0/Bypass:0"
                                                                              : "/Setup/Automixer:0/Master:1/Bypass:0");
    } else if (m_SubId == 1) {
        uint32_t packed = 0;
        if (parseChannelText(parameter2Text(), packed)) {
            const OrvaneChInfo channel(packed);
            // Only inputs 0 to 7 get an address. For another channel nothing is observed, the LED
            // shows off and a press does nothing.
            if (channel.getCategory() == OrvaneChInfo::CH_CAT_INPUT && channel.getId() >= 0 && channel.getId() <= 7)
                (void)setObservedAddress("/Mixing/InputChannel:" + std::to_string(channel.getId()) +
                                         "/AutoMixer:0/On:0");
        }
    }
    (void)updateLED();
    return 0;
}

void OrvaneUDKeyAutomixer::dataChanged(const ModelFramework::IModelData& data, unsigned int) {
    if (&data == m_Observed) (void)updateLED();
}

kerr_t OrvaneUDKeyAutomixer::updateLED() { return setLED(getModelValue() != 0 ? LED_ON : LED_OFF); }

// The LED is not touched here; dataChanged repaints it when the model reports the new value.
kerr_t OrvaneUDKeyAutomixer::press() { return udOnOffInvert(m_Observed); }

unsigned int OrvaneUDKeyAutomixer::getModelValue() const { return udOnOffValue(m_Observed); }

kerr_t OrvaneUDKeyAutomixer::setModelValue(unsigned int value) {
    const kerr_t written = m_Observed != nullptr ? m_Observed->setValue(KVariant(value), 0) : 0;
    return written < 0 ? written : 0;
}

// ---- clear cue

kerr_t OrvaneUDKeyClearCue::initialize() {
    (void)setObservedAddress("/Volatile/Cue:0/ActiveCategory:0");
    return 0;
}

// Writes 0 whatever the parameter holds, without reading it first.
kerr_t OrvaneUDKeyClearCue::clearCue() {
    if (m_Observed == nullptr) return 0;
    const kerr_t written = m_Observed->setValue(KVariant(0), 0);
    return written < 0 ? written : 0;
}

// ---- set by SEL

const char* const funcStringTable[4] = {"+48V", "Phase", "PreSend", "ToST"};

kerr_t OrvaneUDKeySetBySel::initialize() {
    // The sub id indexes funcStringTable, so it must stay below kModeCount here and wherever the
    // table is read.
    if (m_SubId >= kModeCount) return kUdOnOffFail;
    (void)setObservedAddress("/Volatile/PanelSEL:0/Mode:0");
    (void)setLED(LED_OFF);
    return 0;
}

bool OrvaneUDKeySetBySel::isSetBySelMode() const {
    if (m_Observed == nullptr || m_SubId >= kModeCount) return false;
    const KVariant mode = m_Observed->value(false, nullptr, nullptr);
    // strcmp must not get a null, hence the test before it. The match is exact: sub id 1 is in its
    // mode only while the parameter reads "Phase".
    return mode.isValid() && mode.toString() != nullptr && strcmp(mode.toString(), funcStringTable[m_SubId]) == 0;
}

kerr_t OrvaneUDKeySetBySel::setSetBySelMode(bool on) {
    if (m_SubId >= kModeCount) return kUdOnOffFail;
    if (m_Observed == nullptr) return 0;
    const char* text = on ? funcStringTable[m_SubId] : "";
    const kerr_t written = m_Observed->setValue(KVariant(text, (unsigned int)strlen(text)), 0);
    return written < 0 ? written : 0;
}

kerr_t OrvaneUDKeySetBySel::press() {
    const kerr_t written = setSetBySelMode(true);
    // The LED follows only a write that did not fail, so after a failure it stays as it was.
    // release works the same way with the mode switched off.
    if (written < 0) return written;
    return setLED(LED_ON);
}

kerr_t OrvaneUDKeySetBySel::release() {
    const kerr_t written = setSetBySelMode(false);
    if (written < 0) return written;
    return setLED(LED_OFF);
}

}  // namespace ORVANE
