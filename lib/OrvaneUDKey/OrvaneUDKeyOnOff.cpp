#include "OrvaneUDKey/OrvaneUDKeyOnOff.h"

#include "MMSFunc/config/FieldCollectionForKR.h"

namespace ORVANE {

namespace {

const unsigned int kUdOnOffConsoleSetup = 15;

}  // namespace

kerr_t OrvaneUDKeyLatch::initialize() {
    const std::string address = observedAddress();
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
    return m_Observed->setValue(KVariant(on ? 1 : 0), 0);
}

kerr_t OrvaneUDKeyLatch::press() {
    if (isOn()) return 0;
    (void)setOn(true);
    m_Latch = true;
    return 0;
}

kerr_t OrvaneUDKeyLatch::release() {
    if (isOn() && !m_Latch) (void)setOn(false);
    m_Latch = false;
    return 0;
}

OrvaneChInfo OrvaneUDKeyLatch::parameter2Channel() const {
    uint32_t packed = 0;
    if (!parseChannelText(parameter2Text(), packed)) return OrvaneChInfo();
    return OrvaneChInfo(packed);
}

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
    if (m_AutoSelectAddress.isResolved() && m_AutoSelectAddress.getValue().toUInt32() != 0 &&
        m_SelectedChannelAddress.isResolved())
        (void)m_SelectedChannelAddress.setValue(KVariant(parameter2Channel().toData()), 0, 0, 0, 0, 0);
    return written;
}

}  // namespace ORVANE
