/*
 * Supplies default behaviour for the three provider base classes, so that a product class
 * overrides just the calls it can serve. Every method returns 0, which reads as success in a
 * result code and as none in a count, so the result alone does not tell a default from an override
 * that had nothing to do. The one state kept is the callback pointer stored by initialize in the
 * device and parameter classes. Results passed back by reference are treated unevenly: some are
 * cleared or zeroed, others stay as the caller passed them.
 */
#include "OSCServer/OscCore/OscProviders.h"

namespace KOSC {

// Stores the pointer without taking ownership and accepts null; a later call replaces it.
int32_t OscDeviceController::initialize(IOscDeviceCallback* callback) {
    m_pCallback = callback;
    return 0;
}
// Leaves the string as the caller passed it, so earlier text in it survives next to a 0 result.
int32_t OscDeviceController::getDeviceInfo(std::string&, const std::string&) { return 0; }
int32_t OscDeviceController::getDeviceStatus(std::string&, const std::string&) { return 0; }
int32_t OscDeviceController::changeDeviceMode(const std::string&) { return 0; }
int32_t OscDeviceController::runEvent(uint8_t, const std::string&, const OscArgs&) { return 0; }
int32_t OscDeviceController::getListItemNum(const std::string&, uint32_t&, uint32_t&, uint32_t&) { return 0; }
int32_t OscDeviceController::getListItem(const std::string&, uint32_t, KVariant&, bool&) { return 0; }
int32_t OscDeviceController::runIdentify(uint32_t) { return 0; }

int32_t OscMeter::initialize() { return 0; }
int32_t OscMeter::getIndexFromAddress(uint32_t&, const std::string&) { return 0; }
int32_t OscMeter::getAddress(std::string&, uint32_t) { return 0; }
uint32_t OscMeter::getAddressNum() { return 0; }
// Writes neither data nor length, so both keep whatever the caller set before the call.
int32_t OscMeter::getMeters(const uint8_t*&, uint32_t&, uint32_t) { return 0; }
int32_t OscMeter::getAttrib(OscMeterAttrib&, uint32_t) { return 0; }

int32_t OscParameter::initialize(IOscParameterCallback* callback) {
    m_pCallback = callback;
    return 0;
}
// Any address resolves to index 0 with success; it is getAddressNum that shows there are no
// entries.
int32_t OscParameter::getIndexFromAddress(uint32_t& index, const std::string&) {
    index = 0;
    return 0;
}
int32_t OscParameter::getAddress(std::string& out, uint32_t) {
    out.clear();
    return 0;
}
uint32_t OscParameter::getAddressNum() { return 0; }
int32_t OscParameter::setAddressNum(uint32_t) { return 0; }
int32_t OscParameter::setValue(uint8_t, uint32_t, uint32_t, uint32_t, const OscArgs&) { return 0; }
int32_t OscParameter::setRatio(uint8_t, uint32_t, uint32_t, uint32_t, const OscArgs&, uint32_t) { return 0; }
int32_t OscParameter::incDec(uint8_t, uint32_t, uint32_t, uint32_t, const OscArgs&, uint32_t, uint32_t) { return 0; }
int32_t OscParameter::setText(uint8_t, uint32_t, uint32_t, uint32_t, const OscArgs&) { return 0; }
// Empties the caller's list although the call is a setter, since the list comes in by non-const
// reference.
int32_t OscParameter::setAttrib(std::vector<OscAddressAttrib>& attribs, uint32_t) {
    attribs.clear();
    return 0;
}
// Appends one zero and keeps what the list held, unlike getRatio and getText, which empty it: a
// list of one value comes back with two.
int32_t OscParameter::getValue(OscArgs& values, uint8_t, uint32_t, uint32_t, uint32_t) {
    values.push_back(KVariant(0));
    return 0;
}
int32_t OscParameter::getRatio(OscArgs& values, uint32_t, uint8_t, uint32_t, uint32_t, uint32_t) {
    values.clear();
    return 0;
}
int32_t OscParameter::getText(OscArgs& values, uint8_t, uint32_t, uint32_t, uint32_t) {
    values.clear();
    return 0;
}
int32_t OscParameter::getAttrib(std::vector<OscAddressAttrib>& attribs, uint32_t) {
    attribs.clear();
    return 0;
}
int32_t OscParameter::checkDirty(uint32_t& count) {
    count = 0;
    return 0;
}
uint32_t OscParameter::getSnapshotNum(const std::string&) { return 0; }
int32_t OscParameter::setSnapshotNum(const std::string&, uint32_t) { return 0; }
int32_t OscParameter::getSnapshotAttrib(OscSnapshotAttrib& attrib, const std::string&, uint32_t) {
    attrib.clear();
    return 0;
}
int32_t OscParameter::setSnapshotAttrib(const OscSnapshotAttrib&, const std::string&, uint32_t, uint8_t) { return 0; }
int32_t OscParameter::getCurrentSnapshot(uint32_t& number, bool& modified, const std::string&) {
    number = 0;
    modified = false;
    return 0;
}
// number goes in and out: a caller's 7 comes back as 0.
int32_t OscParameter::setCurrentSnapshot(uint32_t& number, bool, uint8_t, const std::string&) {
    number = 0;
    return 0;
}
int32_t OscParameter::recallSnapshot(uint8_t, const std::string&, uint32_t) { return 0; }
int32_t OscParameter::updateSnapshot(uint8_t, const std::string&, uint32_t) { return 0; }
int32_t OscParameter::getSnapshotAttrib(OscSnapshotAttrib& attrib, const std::string&, const std::string&) {
    attrib.clear();
    return 0;
}
int32_t OscParameter::setSnapshotAttrib(const OscSnapshotAttrib&, const std::string&, const std::string&) {
    return 0;
}
// Gives an empty name and false, the counterpart of number 0 and false in the numeric overload.
int32_t OscParameter::getCurrentSnapshot(std::string& name, bool& modified, const std::string&) {
    name.clear();
    modified = false;
    return 0;
}
int32_t OscParameter::setCurrentSnapshot(const std::string&, bool, uint8_t, const std::string&) { return 0; }
int32_t OscParameter::recallSnapshot(uint8_t, const std::string&, const std::string&) { return 0; }
int32_t OscParameter::updateSnapshot(uint8_t, const std::string&, const std::string&) { return 0; }

}  // namespace KOSC
