/*
 * Controls access to head amp gains and 48V switches, and also serves a device status, mute
 * masters and mute master names. The port-to-port adaptors first read the patch source of an
 * output port and go on only if an input of the same number feeds it; the availability adaptor
 * reports the same condition as 1 or 0. Gains are multiplied by the parameter's scaling on the way
 * to the store and divided by it on the way back. Names are cut to a fixed length, and the caller
 * is told when the stored name differs from the one given.
 */
#include "OrvaneSCP/OrvaneSCPParameterAdaptor_HeadAmp.h"

#include <string.h>

#include <utility>

#include "MMS/Parameter.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneSCP/OrvaneSCPShared_p.h"
#include "OrvaneSCP/OrvaneSCPAdaptorArgs_p.h"
#include "devctrl/IFacade.h"

namespace ORVANE {

using namespace scpshared;

namespace {

// Must stay one below kHeadAmpPortNum: ports run from 0 to 15, and the attributes report 16 of
// them.
constexpr uint32_t kHeadAmpLastPort = 15;
constexpr uint32_t kHeadAmpPortNum = 16;

// True only for a direct path: the output port must be assigned, its source must be an input, and
// the input's channel number must equal the port. For port 3 a source of input channel 3 passes,
// while input channel 4 or a source of another category does not.
bool headAmpPatchCarries(const KVariant& source, uint32_t port) {
    const PatchValue patch(source.toUInt32());
    return !patch.isNoAssign() && patch.getCategory() == PATCH_CAT_INPUT && patch.getChannelNo() == port;
}

// The SCP value times the scaling, taken wide so that no product wraps back
// into the range, then held to the parameter's range. 1 when it was held.
int32_t headAmpScaledWrite(DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& address, uint8_t factor,
                           const Expression::PrmAttribute& attribute, const KVariant& value) {
    // A text or a float has no gain to scale.
    if (!isIntegerValue(value)) return kScpInvalid;
    // A scale of 0 is taken as 1, so the value is written as it is.
    const int64_t scaling = attribute.scale == 0 ? 1 : (int64_t)attribute.scale;
    // With a scale of 100 and a maximum of 6400, a value of 70 gives 7000, is held to 6400 and
    // returns 1; a value of 20 gives 2000 and returns 0. The limits are in store units, so they
    // apply after the multiplication.
    int64_t stored = (int64_t)value.toInt32() * scaling;
    const int64_t lo = attribute.minimum.toInt32();
    const int64_t hi = attribute.maximum.toInt32();
    bool clamped = false;
    if (stored < lo) {
        stored = lo;
        clamped = true;
    } else if (stored > hi) {
        stored = hi;
        clamped = true;
    }
    if (storeWriteRaw(facade, address, factor, KVariant((int)stored)) < 0) return kScpInternal;
    return clamped ? 1 : 0;
}

// The stored gain in steps of the scaling; gains below 0 stay negative.
int32_t headAmpScaledRead(KVariant& value, DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& address) {
    KVariant stored;
    if (storeRead(stored, facade, address) < 0 || !stored.isValid()) return kScpInternal;
    MMS::T_PRM_ATTRIB attrib{};
    if (facade->getPrmAttribFast(&attrib, nullptr, address.fastAddress, address.levels) < 0) return kScpInternal;
    // Guards the division below against a scaling of 0. The signed 64-bit type matters too:
    // dividing by an unsigned scaling could turn a negative gain into a large positive number.
    const int64_t scaling = attrib.scaling == 0 ? 1 : (int64_t)attrib.scaling;
    // The division drops the remainder toward zero: with a scaling of 100, a stored 250 reads as 2
    // and a stored -250 as -2.
    value = (int)((int64_t)stored.toInt32() / scaling);
    return 0;
}

// The port is the second index of the address. The address is checked first because that index is
// read from it.
int32_t headAmpPortCheck(SCPMMS::FacadeCollection* collection, const SCPMMS::MMSAddrInfo& address,
                         const SCPMMS::AddressItem* table) {
    if (collection == nullptr || !addressComplete(address)) return kScpInternal;
    return checkPortToPortPatch(collection, address.indexVector[1], table, 1);
}

}  // namespace

// Returns 0 when the output port is fed by the input of the same number and kScpAccessDenied when
// it is not. A port above 15 gives kScpInvalid, and a source that cannot be found or read gives
// kScpInternal, so a caller can tell a refused port from a failed lookup.
int32_t checkPortToPortPatch(SCPMMS::FacadeCollection* collection, uint32_t port, const SCPMMS::AddressItem* table,
                             uint32_t count) {
    if (port > kHeadAmpLastPort || table == nullptr) return kScpInvalid;
    std::pair<uint32_t, SCPMMS::T_FAST_ADDR_CACHE> pair;
    // The table names the patch parameter by path; this finds its fast address, and the table
    // entry then tells which facade holds it.
    if (!SCPMMS::ParameterAdaptor::findAddressPair(collection, pair, table, count, 0)) return kScpInternal;
    const SCPMMS::AddressItem& item = SCPMMS::ParameterAdaptor::getAddressItem(0, table, count);
    DeviceControl::IFacade* facade = collection->getFacade(item.facadeIndex);
    if (facade == nullptr) return kScpInternal;
    // Only the second index varies. It selects the output port whose source is read.
    const uint32_t at[5] = {0, port, 0, 0, 0};
    const SCPMMS::MMSAddrInfo source{pair.second.fastAddress, at, pair.second.levels};
    KVariant value;
    if (storeRead(value, facade, source) < 0 || !value.isValid()) return kScpInternal;
    return headAmpPatchCarries(value, port) ? 0 : kScpAccessDenied;
}

// ------------------------------------------------------------ availability

int32_t OrvaneSCPParameterAdaptor_PortToPort_HAAvailable::setValue(SCPA_SET_UNUSED, const KVariant&) {
    return kScpReadOnly;
}
int32_t OrvaneSCPParameterAdaptor_PortToPort_HAAvailable::setRatio(SCPA_SET_UNUSED, uint32_t, uint32_t) {
    return kScpReadOnly;
}
int32_t OrvaneSCPParameterAdaptor_PortToPort_HAAvailable::incDec(SCPA_SET_UNUSED, int32_t, uint32_t, uint32_t) {
    return kScpReadOnly;
}
int32_t OrvaneSCPParameterAdaptor_PortToPort_HAAvailable::setText(SCPA_SET_UNUSED, const SCP::ScpString&) {
    return kScpReadOnly;
}

// Here the address itself names the patch source, so it is read directly, without the table lookup
// of checkPortToPortPatch. A mismatch is an answer of 0 and not an error, which lets a client ask
// before it tries the gain or 48V.
int32_t OrvaneSCPParameterAdaptor_PortToPort_HAAvailable::getValue(KVariant& value, DeviceControl::IFacade* facade,
                                                                   const SCPMMS::MMSAddrInfo& address) {
    if (!addressComplete(address)) return kScpInternal;
    const uint32_t port = address.indexVector[1];
    if (port > kHeadAmpLastPort) return kScpInvalid;
    KVariant source;
    if (storeRead(source, facade, address) < 0 || !source.isValid()) return kScpInternal;
    value = headAmpPatchCarries(source, port) ? 1u : 0u;
    return 0;
}

// The expressions take a PrmAttribute, so the limits that getAttrib reports are copied into one.
// The scale of 1 leaves the 0 and 1 unscaled.
static Expression::PrmAttribute haAvailableRange(const SCP::ScpAddressAttrib& attrib) {
    Expression::PrmAttribute range;
    range.minimum = attrib.min;
    range.maximum = attrib.max;
    range.defaultValue = attrib.defaultValue;
    range.scale = 1;
    return range;
}

int32_t OrvaneSCPParameterAdaptor_PortToPort_HAAvailable::getRatio(uint32_t& ratio, uint32_t resolution,
                                                                   DeviceControl::IFacade* facade,
                                                                   const SCPMMS::MMSAddrInfo& address,
                                                                   const Expression::IExpression* expression,
                                                                   const Expression::PrmAttribute&) {
    // The expression passed in is only tested for null; the conversion itself uses m_OnOff.
    if (expression == nullptr) return kScpInternal;
    KVariant value;
    const int32_t r = getValue(value, facade, address);
    if (r < 0) return r;
    SCP::ScpAddressAttrib attrib;
    (void)getAttrib(attrib, facade, address.fastAddress, address.levels);
    return m_OnOff.toRatio(ratio, resolution, value, haAvailableRange(attrib)) < 0 ? kScpInternal : 0;
}

int32_t OrvaneSCPParameterAdaptor_PortToPort_HAAvailable::getText(SCP::ScpString& text,
                                                                  DeviceControl::IFacade* facade,
                                                                  const SCPMMS::MMSAddrInfo& address,
                                                                  const Expression::IExpression*,
                                                                  const Expression::PrmAttribute&) {
    text.clear();
    KVariant value;
    const int32_t r = getValue(value, facade, address);
    if (r < 0) return r;
    SCP::ScpAddressAttrib attrib;
    (void)getAttrib(attrib, facade, address.fastAddress, address.levels);
    char shown[kScpExprTextChars + 1] = {};
    uint32_t length = 0;
    // A value that cannot be shown still counts as a successful read, with the text left empty.
    if (m_OnOff.toText(shown, length, sizeof shown, value, haAvailableRange(attrib), Expression::TEXT_LONG) < 0)
        return 0;
    (void)SCP::scpTextFromUtf8(text, shown, kScpExprTextChars);
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_PortToPort_HAAvailable::getAttrib(SCP::ScpAddressAttrib& attrib,
                                                                    DeviceControl::IFacade*, const uint32_t*,
                                                                    uint32_t) {
    setFixedAttrib(attrib, (int32_t)kHeadAmpPortNum, 1, 0, 1, KVariant(1), SCP::ScpAddressAttrib::TYPE_INTEGER,
                   SCP::ScpAddressAttrib::ACCESS_R);
    return 0;
}

// ---------------------------------------------------------- port-to-port 48V

const SCPMMS::AddressItem OrvaneSCPParameterAdaptor_PortToPort_48V::ADDRESS_TABLE[1] = {
    {0, 1, "Dante/OutputPort/Patch/Source"}};

// Runs the patch check and returns its result unless it is 0; only then is CALL evaluated, so a
// refused port never reaches the parameter. It uses the address argument and the ADDRESS_TABLE of
// the method it stands in, and it always returns, so nothing after it in a method would run.
#define HEADAMP_CHECKED(CALL)                                                          \
    do {                                                                               \
        const int32_t checked = headAmpPortCheck(s_Collection, address, ADDRESS_TABLE); \
        if (checked != 0) return checked;                                              \
        return CALL;                                                                   \
    } while (0)

// The check is made anew on each call, because the patch may change between two accesses. The
// default adaptor does the actual write.
int32_t OrvaneSCPParameterAdaptor_PortToPort_48V::setValue(SCPA_SET_ARGS, const KVariant& value) {
    HEADAMP_CHECKED(SCPMMS::ParameterAdaptor::setValue(SCPA_PASS_SET, value));
}
int32_t OrvaneSCPParameterAdaptor_PortToPort_48V::setRatio(SCPA_SET_ARGS, uint32_t ratio, uint32_t resolution) {
    HEADAMP_CHECKED(SCPMMS::ParameterAdaptor::setRatio(SCPA_PASS_SET, ratio, resolution));
}
int32_t OrvaneSCPParameterAdaptor_PortToPort_48V::incDec(SCPA_SET_ARGS, int32_t steps, uint32_t fineness,
                                                         uint32_t option) {
    HEADAMP_CHECKED(SCPMMS::ParameterAdaptor::incDec(SCPA_PASS_SET, steps, fineness, option));
}
int32_t OrvaneSCPParameterAdaptor_PortToPort_48V::setText(SCPA_SET_UNUSED, const SCP::ScpString&) {
    return kScpUnsupported;
}
// Reads are held to the same check as writes: if the port's patch does not match, the client gets
// kScpAccessDenied and no value.
int32_t OrvaneSCPParameterAdaptor_PortToPort_48V::getValue(KVariant& value, DeviceControl::IFacade* facade,
                                                           const SCPMMS::MMSAddrInfo& address) {
    HEADAMP_CHECKED(SCPMMS::ParameterAdaptor::getValue(value, facade, address));
}
int32_t OrvaneSCPParameterAdaptor_PortToPort_48V::getRatio(uint32_t& ratio, uint32_t resolution, SCPA_READ_ARGS) {
    HEADAMP_CHECKED(SCPMMS::ParameterAdaptor::getRatio(ratio, resolution, SCPA_PASS_READ));
}
int32_t OrvaneSCPParameterAdaptor_PortToPort_48V::getText(SCP::ScpString& text, SCPA_READ_ARGS) {
    HEADAMP_CHECKED(SCPMMS::ParameterAdaptor::getText(text, SCPA_PASS_READ));
}
// Makes no patch check, so a client can learn the number of ports and the range even while the
// value itself is refused.
int32_t OrvaneSCPParameterAdaptor_PortToPort_48V::getAttrib(SCP::ScpAddressAttrib& attrib, DeviceControl::IFacade*,
                                                            const uint32_t*, uint32_t) {
    setFixedAttrib(attrib, (int32_t)kHeadAmpPortNum, 1, 0, 1, KVariant(0), SCP::ScpAddressAttrib::TYPE_INTEGER,
                   SCP::ScpAddressAttrib::ACCESS_RW);
    return 0;
}

// -------------------------------------------------------- port-to-port gain

const SCPMMS::AddressItem OrvaneSCPParameterAdaptor_PortToPort_HAGain::ADDRESS_TABLE[1] = {
    {0, 1, "Dante/OutputPort/Patch/Source"}};

// The facade is tested here because headAmpScaledWrite does not test it. Through the macro a
// result of 1, meaning the gain was held to its range, reaches the caller unchanged.
int32_t OrvaneSCPParameterAdaptor_PortToPort_HAGain::setValue(SCPA_SET_ARGS, const KVariant& value) {
    if (expression == nullptr || facade == nullptr) return kScpInternal;
    HEADAMP_CHECKED(headAmpScaledWrite(facade, address, factor, attribute, value));
}
int32_t OrvaneSCPParameterAdaptor_PortToPort_HAGain::setRatio(SCPA_SET_ARGS, uint32_t ratio, uint32_t resolution) {
    HEADAMP_CHECKED(SCPMMS::ParameterAdaptor::setRatio(SCPA_PASS_SET, ratio, resolution));
}
int32_t OrvaneSCPParameterAdaptor_PortToPort_HAGain::incDec(SCPA_SET_ARGS, int32_t steps, uint32_t fineness,
                                                            uint32_t option) {
    HEADAMP_CHECKED(SCPMMS::ParameterAdaptor::incDec(SCPA_PASS_SET, steps, fineness, option));
}
int32_t OrvaneSCPParameterAdaptor_PortToPort_HAGain::setText(SCPA_SET_UNUSED, const SCP::ScpString&) {
    return kScpUnsupported;
}
// Gives the gain in SCP units, as setValue takes it: headAmpScaledRead divides by the scaling that
// the facade reports for this address.
int32_t OrvaneSCPParameterAdaptor_PortToPort_HAGain::getValue(KVariant& value, DeviceControl::IFacade* facade,
                                                              const SCPMMS::MMSAddrInfo& address) {
    if (facade == nullptr) return kScpInternal;
    HEADAMP_CHECKED(headAmpScaledRead(value, facade, address));
}
int32_t OrvaneSCPParameterAdaptor_PortToPort_HAGain::getRatio(uint32_t& ratio, uint32_t resolution,
                                                              SCPA_READ_ARGS) {
    HEADAMP_CHECKED(SCPMMS::ParameterAdaptor::getRatio(ratio, resolution, SCPA_PASS_READ));
}
int32_t OrvaneSCPParameterAdaptor_PortToPort_HAGain::getText(SCP::ScpString& text, SCPA_READ_ARGS) {
    HEADAMP_CHECKED(SCPMMS::ParameterAdaptor::getText(text, SCPA_PASS_READ));
}
// Independent of the patch, like the 48V attributes. The 0 and 64 only describe the gain to the
// client; a write is held to the minimum and maximum of the attribute passed to setValue.
int32_t OrvaneSCPParameterAdaptor_PortToPort_HAGain::getAttrib(SCP::ScpAddressAttrib& attrib,
                                                               DeviceControl::IFacade*, const uint32_t*, uint32_t) {
    setFixedAttrib(attrib, (int32_t)kHeadAmpPortNum, 1, 0, 64, KVariant(0), SCP::ScpAddressAttrib::TYPE_INTEGER,
                   SCP::ScpAddressAttrib::ACCESS_RW);
    return 0;
}

#undef HEADAMP_CHECKED

// -------------------------------------------------------------- input gain

int32_t OrvaneSCPParameterAdaptor_HAGain::setValue(SCPA_SET_ARGS, const KVariant& value) {
    // No patch is involved for an input's own gain, so the address check that the port-to-port
    // adaptors get from headAmpPortCheck has to be made here.
    if (facade == nullptr || expression == nullptr || !addressComplete(address)) return kScpInternal;
    return headAmpScaledWrite(facade, address, factor, attribute, value);
}

int32_t OrvaneSCPParameterAdaptor_HAGain::setText(SCPA_SET_ARGS, const SCP::ScpString& text) {
    if (facade == nullptr || expression == nullptr || !addressComplete(address)) return kScpInternal;
    char ascii[kScpAsciiTextChars + 1];
    if (!asciiOfText(ascii, sizeof ascii, kScpAsciiTextChars, text)) return kScpInternal;
    KVariant parsed;
    if (expression->fromText(parsed, ascii, (uint32_t)strlen(ascii) + 1, attribute) < 0) return kScpInvalid;
    // The parsed value goes to the store without the multiplication in headAmpScaledWrite. The
    // attribute was handed to fromText above, and the result of storeWrite is returned as it is.
    return storeWrite(facade, address, factor, parsed);
}

int32_t OrvaneSCPParameterAdaptor_HAGain::getValue(KVariant& value, DeviceControl::IFacade* facade,
                                                   const SCPMMS::MMSAddrInfo& address) {
    if (facade == nullptr || !addressComplete(address)) return kScpInternal;
    // The second index is the input, bounded by the same inputAllNum() that getAttrib reports as
    // the number of inputs.
    if (address.indexVector[1] >= inputAllNum()) return kScpInvalid;
    return headAmpScaledRead(value, facade, address);
}

int32_t OrvaneSCPParameterAdaptor_HAGain::getAttrib(SCP::ScpAddressAttrib& attrib, DeviceControl::IFacade*,
                                                    const uint32_t*, uint32_t) {
    setFixedAttrib(attrib, (int32_t)inputAllNum(), 1, 0, 64, KVariant(0), SCP::ScpAddressAttrib::TYPE_INTEGER,
                   SCP::ScpAddressAttrib::ACCESS_RW);
    return 0;
}

// ---------------------------------------------------------- device status

int32_t OrvaneSCPParameterAdaptor_DeviceStatus::setValue(SCPA_SET_UNUSED, const KVariant&) { return kScpUnsupported; }
int32_t OrvaneSCPParameterAdaptor_DeviceStatus::setRatio(SCPA_SET_UNUSED, uint32_t, uint32_t) {
    return kScpUnsupported;
}
int32_t OrvaneSCPParameterAdaptor_DeviceStatus::incDec(SCPA_SET_UNUSED, int32_t, uint32_t, uint32_t) {
    return kScpUnsupported;
}
int32_t OrvaneSCPParameterAdaptor_DeviceStatus::setText(SCPA_SET_UNUSED, const SCP::ScpString&) {
    return kScpUnsupported;
}
int32_t OrvaneSCPParameterAdaptor_DeviceStatus::getAttrib(SCP::ScpAddressAttrib& attrib, DeviceControl::IFacade*,
                                                          const uint32_t*, uint32_t) {
    // The upper limit belongs to the instance: m_Max lets one class describe statuses with
    // different numbers of states.
    setFixedAttrib(attrib, 1, 1, 0, m_Max, KVariant(0), SCP::ScpAddressAttrib::TYPE_INTEGER,
                   SCP::ScpAddressAttrib::ACCESS_R);
    return 0;
}

// ------------------------------------------------------------ mute groups

int32_t OrvaneSCPParameterAdaptor_MuteMaster::getAttrib(SCP::ScpAddressAttrib& attrib, DeviceControl::IFacade*,
                                                        const uint32_t*, uint32_t) {
    // Written through the default operations, so a client may set it.
    setFixedAttrib(attrib, (int32_t)MUTEGROUP_NUM, 1, 0, 1, KVariant(0), SCP::ScpAddressAttrib::TYPE_INTEGER,
                   SCP::ScpAddressAttrib::ACCESS_RW);
    return 0;
}

// Converts the name through the expression, which limits it to MUTEMASTERNAME_MAXLEN, and writes
// the result. Returns 0 if the name went in as given, 1 if it was changed on the way, and an error
// otherwise.
int32_t OrvaneSCPParameterAdaptor_MuteMasterName::setValue(SCPA_SET_ARGS, const KVariant& value) {
    if (facade == nullptr || !value.isValid() || !addressComplete(address)) return kScpInternal;
    // The mute group is the first index, unlike the ports and inputs above, which use the second.
    if (address.indexVector[0] >= MUTEGROUP_NUM) return kScpInvalid;
    if (!isStringValue(value)) return kScpInvalid;
    KVariant stored;
    const int32_t c =
        convertThroughExpression(stored, value, expression, attribute, Expression::TEXT_LONG, MUTEMASTERNAME_MAXLEN);
    if (c < 0) return c;
    const kerr_t r = storeWriteRaw(facade, address, factor, stored);
    if (r < 0) return kScpInternal;
    // The store reports its own change as a flag in a result that is not negative, so errors must
    // be sorted out before the bit is tested.
    if (r & kScpStoreAdjusted) return 1;
    // Catches a change made by the conversion before the write, such as a name that was cut short.
    return stored != value ? 1 : 0;
}
int32_t OrvaneSCPParameterAdaptor_MuteMasterName::setRatio(SCPA_SET_UNUSED, uint32_t, uint32_t) {
    return kScpUnsupported;
}
int32_t OrvaneSCPParameterAdaptor_MuteMasterName::incDec(SCPA_SET_UNUSED, int32_t, uint32_t, uint32_t) {
    return kScpUnsupported;
}
int32_t OrvaneSCPParameterAdaptor_MuteMasterName::setText(SCPA_SET_ARGS, const SCP::ScpString& text) {
    // Up to the first zero character, and what fits a name.
    char ascii[MUTEMASTERNAME_MAXLEN];
    uint32_t n = 0;
    // Stops one short of the buffer size to keep room for the terminating zero.
    for (uint32_t i = 0; i < text.size() && n < MUTEMASTERNAME_MAXLEN - 1; ++i) {
        const unsigned int c = text[i].get();
        if (c == 0) break;
        ascii[n++] = c < 0x80 ? (char)c : ' ';
    }
    ascii[n] = '\0';
    // setValue compares against this reduced name, so characters replaced or cut in the loop do
    // not by themselves make it return 1. It also does the checks of facade and address.
    return setValue(SCPA_PASS_SET, KVariant(ascii, n));
}
int32_t OrvaneSCPParameterAdaptor_MuteMasterName::getValue(KVariant& value, DeviceControl::IFacade* facade,
                                                           const SCPMMS::MMSAddrInfo& address) {
    if (facade == nullptr || !addressComplete(address)) return kScpInternal;
    if (address.indexVector[0] >= MUTEGROUP_NUM) return kScpInvalid;
    // The stored name is handed over as it is, with no expression and no scaling.
    return storeRead(value, facade, address);
}
int32_t OrvaneSCPParameterAdaptor_MuteMasterName::getRatio(uint32_t&, uint32_t, SCPA_READ_UNUSED) {
    return kScpUnsupported;
}
int32_t OrvaneSCPParameterAdaptor_MuteMasterName::getText(SCP::ScpString& text, DeviceControl::IFacade* facade,
                                                          const SCPMMS::MMSAddrInfo& address,
                                                          const Expression::IExpression*,
                                                          const Expression::PrmAttribute&) {
    text.clear();
    KVariant value;
    const int32_t r = getValue(value, facade, address);
    if (r < 0) return r;
    return textOfValue(text, value);
}
int32_t OrvaneSCPParameterAdaptor_MuteMasterName::getAttrib(SCP::ScpAddressAttrib& attrib,
                                                            DeviceControl::IFacade* facade,
                                                            const uint32_t* fastAddress, uint32_t) {
    // The facade and the address are only tested for null; nothing is read from the store, and the
    // attributes sent are fixed.
    if (facade == nullptr || fastAddress == nullptr) return kScpInternal;
    setFixedAttrib(attrib, (int32_t)MUTEGROUP_NUM, 1, 0, (int32_t)MUTEMASTERNAME_MAXLEN, KVariant(0),
                   SCP::ScpAddressAttrib::TYPE_STRING, SCP::ScpAddressAttrib::ACCESS_RW);
    return 0;
}

}  // namespace ORVANE

#include "OrvaneSCP/OrvaneSCPAdaptorUndef_p.h"
