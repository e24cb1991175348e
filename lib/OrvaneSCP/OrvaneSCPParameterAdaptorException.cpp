/*
 * Answers reads of addresses whose value follows from the channel index alone, without reading a
 * parameter store. The base class gives neutral answers; the fixed layer above it checks the
 * channel range, asks the concrete class for its value and hands it out as a KVariant, a text or
 * an attribute record. Concrete classes supply the channel count, the value and the attribute
 * limits through virtual methods, and some replace the ratio read. No write changes any state
 * here, so calls may come in any order.
 */
#include "OrvaneSCP/OrvaneSCPParameterAdaptorException.h"

#include <string.h>

#include "OrvaneSCP/OrvaneSCPShared_p.h"

namespace ORVANE {

using namespace scpshared;

namespace {

// The length is passed without the terminating zero, so "VARI" goes in as 4 characters. text must
// not be null, because strlen reads it.
void exceptionSetString(KVariant& value, const char* text) { (void)value.setString(text, (unsigned)strlen(text)); }

}  // namespace

// ------------------------------------------------------------------- base

int32_t OrvaneSCPParameterAdaptorException::setValue(uint8_t, const char*, uint32_t, uint32_t, const KVariant&) {
    // Nothing is stored, yet the caller gets a plain 1. The fixed layer overrides the four write
    // methods to answer kScpReadOnly instead.
    return 1;
}
int32_t OrvaneSCPParameterAdaptorException::setRatio(uint8_t, const char*, uint32_t, uint32_t, uint32_t, uint32_t) {
    return 1;
}
int32_t OrvaneSCPParameterAdaptorException::incDec(uint8_t, const char*, uint32_t, uint32_t, int32_t, uint32_t,
                                                   uint32_t) {
    return 1;
}
int32_t OrvaneSCPParameterAdaptorException::setText(uint8_t, const char*, uint32_t, uint32_t,
                                                    const SCP::ScpString&) {
    return 1;
}
int32_t OrvaneSCPParameterAdaptorException::setAttrib(SCP::ScpAddressAttrib&, const char*) { return kScpUnsupported; }
int32_t OrvaneSCPParameterAdaptorException::getValue(KVariant& value, const char*, uint32_t, uint32_t) {
    (void)value.invalid();
    return kScpUnsupported;
}
// Succeeds with ratio 0 and makes no range check; a subclass that wants one overrides the method,
// as the pan mode classes do.
int32_t OrvaneSCPParameterAdaptorException::getRatio(uint32_t& ratio, uint32_t, const char*, uint32_t, uint32_t) {
    ratio = 0;
    return 0;
}
int32_t OrvaneSCPParameterAdaptorException::getText(SCP::ScpString&, const char*, uint32_t, uint32_t) {
    return kScpUnsupported;
}
int32_t OrvaneSCPParameterAdaptorException::getAttrib(SCP::ScpAddressAttrib& attrib, const char*) {
    (void)attrib.clear();
    return kScpUnsupported;
}
bool OrvaneSCPParameterAdaptorException::isChangedParam(uint8_t& factor, uint32_t& x, uint32_t& y, const char*) {
    // The outputs are zeroed along with the false result, so no leftover position can be taken for
    // a change.
    factor = 0;
    x = 0;
    y = 0;
    return false;
}

// ------------------------------------------------------------ fixed values

int32_t OrvaneSCPParameterAdaptorExceptionFixed::setValue(uint8_t, const char*, uint32_t, uint32_t,
                                                          const KVariant&) {
    return kScpReadOnly;
}
int32_t OrvaneSCPParameterAdaptorExceptionFixed::setRatio(uint8_t, const char*, uint32_t, uint32_t, uint32_t,
                                                          uint32_t) {
    return kScpReadOnly;
}
int32_t OrvaneSCPParameterAdaptorExceptionFixed::incDec(uint8_t, const char*, uint32_t, uint32_t, int32_t, uint32_t,
                                                        uint32_t) {
    return kScpReadOnly;
}
int32_t OrvaneSCPParameterAdaptorExceptionFixed::setText(uint8_t, const char*, uint32_t, uint32_t,
                                                         const SCP::ScpString&) {
    return kScpReadOnly;
}

int32_t OrvaneSCPParameterAdaptorExceptionFixed::getValue(KVariant& value, const char*, uint32_t x, uint32_t y) {
    // The test comes before the value is made, so a refused channel leaves the caller's value
    // untouched. With 8 channels, x = 7 and y = 0 pass, while x = 8 or y = 1 gives kScpInvalid.
    if (!inRange(x, y)) return kScpInvalid;
    fixedValue(value, x);
    return 0;
}

int32_t OrvaneSCPParameterAdaptorExceptionFixed::getText(SCP::ScpString& text, const char*, uint32_t x, uint32_t y) {
    // Cleared before the range test, so a refused channel yields an empty text rather than the
    // previous one.
    text.clear();
    if (!inRange(x, y)) return kScpInvalid;
    KVariant value;
    fixedValue(value, x);
    // Names such as "VARI" are strings and go through textOfValue; the numeric pan modes are left
    // over and need a word. A new subclass with another numeric value would read "Balance" for
    // anything but 0.
    if (isStringValue(value)) return textOfValue(text, value);
    // The pan modes: 0 pans, 1 balances.
    (void)text.assignAscii(value.toInt32() == 0 ? "Pan" : "Balance");
    return 0;
}

int32_t OrvaneSCPParameterAdaptorExceptionFixed::getAttrib(SCP::ScpAddressAttrib& attrib, const char* address) {
    // The address is copied into the record, so a null one is refused before attrib is touched.
    if (address == nullptr) return kScpInternal;
    (void)attrib.address.assignAscii(address);
    // One row per channel column matches inRange, which accepts y == 0 alone. The lower limit and
    // the default are 0 for the whole family.
    setFixedAttrib(attrib, (int32_t)channelNum(), 1, 0, attribMax(), KVariant(0), attribType(),
                   SCP::ScpAddressAttrib::ACCESS_R);
    return 0;
}

uint32_t OrvaneSCPParameterAdaptorException_BusTypeVari::channelNum() const { return mixBusNum(); }
void OrvaneSCPParameterAdaptorException_BusTypeVari::fixedValue(KVariant& value, uint32_t) const {
    exceptionSetString(value, "VARI");
}

uint32_t OrvaneSCPParameterAdaptorException_PanModeInputChannel::channelNum() const { return inputAllNum(); }
void OrvaneSCPParameterAdaptorException_PanModeInputChannel::fixedValue(KVariant& value, uint32_t) const {
    value = 0;
}
int32_t OrvaneSCPParameterAdaptorException_PanModeInputChannel::getRatio(uint32_t& ratio, uint32_t, const char*,
                                                                         uint32_t x, uint32_t y) {
    // Written before the range test, so ratio is 0 even when the result is kScpInvalid.
    ratio = 0;
    return inRange(x, y) ? 0 : kScpInvalid;
}

void OrvaneSCPParameterAdaptorException_PanModeBalance::fixedValue(KVariant& value, uint32_t) const { value = 1; }
int32_t OrvaneSCPParameterAdaptorException_PanModeBalance::getRatio(uint32_t& ratio, uint32_t, const char*,
                                                                    uint32_t x, uint32_t y) {
    ratio = 0;
    return inRange(x, y) ? 0 : kScpInvalid;
}

void OrvaneSCPParameterAdaptorException_RoleStereoChannel::fixedValue(KVariant& value, uint32_t x) const {
    // The lowest bit of x picks the side: 0 and 2 give "StereoL", 1 and 3 give "StereoR". This
    // relies on pairs that start at an even index.
    exceptionSetString(value, (x & 1) ? "StereoR" : "StereoL");
}
int32_t OrvaneSCPParameterAdaptorException_RoleStereoChannel::getRatio(uint32_t&, uint32_t, const char*, uint32_t,
                                                                       uint32_t) {
    // A role name has no position within a range, so the base answer of 0 with success is replaced
    // and ratio stays untouched.
    return kScpUnsupported;
}

uint32_t OrvaneSCPParameterAdaptorException_RoleMonoChannel::channelNum() const { return fxBusNum(); }
void OrvaneSCPParameterAdaptorException_RoleMonoChannel::fixedValue(KVariant& value, uint32_t) const {
    exceptionSetString(value, "Mono");
}
int32_t OrvaneSCPParameterAdaptorException_RoleMonoChannel::getRatio(uint32_t&, uint32_t, const char*, uint32_t,
                                                                     uint32_t) {
    return kScpUnsupported;
}

uint32_t OrvaneSCPParameterAdaptorException_CategoryFxRtnChannel::channelNum() const { return fxRtnNum(); }
void OrvaneSCPParameterAdaptorException_CategoryFxRtnChannel::fixedValue(KVariant& value, uint32_t) const {
    exceptionSetString(value, "FX RTN");
}
int32_t OrvaneSCPParameterAdaptorException_CategoryFxRtnChannel::getRatio(uint32_t&, uint32_t, const char*,
                                                                          uint32_t, uint32_t) {
    return kScpUnsupported;
}

}  // namespace ORVANE
