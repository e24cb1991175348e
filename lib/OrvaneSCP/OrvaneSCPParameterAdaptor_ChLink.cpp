/*
 * Connects SCP reads and writes of channel link and channel EQ parameters to the store behind the
 * facade. Ratio, step and text writes are first turned into a value by the expression and then go
 * through setValue; ratio and text reads start from getValue. The link adaptor shifts the group
 * index by one inside its own setValue and getValue, so the methods built on them must pass the
 * SCP address on unshifted. The EQ adaptors use the address as it is and add channel and band
 * counts, and the band type adaptor swaps numbers for names through a table.
 */
#include "OrvaneSCP/OrvaneSCPParameterAdaptor_ChLink.h"

#include <string.h>

#include "MMS/Parameter.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneSCP/OrvaneSCPShared_p.h"
#include "OrvaneSCP/OrvaneSCPAdaptorArgs_p.h"
#include "devctrl/IFacade.h"

namespace ORVANE {

using namespace scpshared;

namespace {

// Highest group SCP may name. It becomes store group 9, the last of the ChannelLinkNum = 10 store
// groups 0 to 9.
constexpr uint32_t kChLinkLastGroup = 8;
// Depth of the index arrays used here, both for a translated address and for a reported change.
constexpr uint32_t kChLinkMaxLevels = 5;
// Changes of store group 0 read past in one call, at most.
constexpr uint32_t kChLinkSkipLimit = 1024;

// SCP group g is store group g + 1 at level 1.
int32_t chLinkTranslate(uint32_t (&out)[kChLinkMaxLevels], const SCPMMS::MMSAddrInfo& address) {
    // Works on a copy, so the caller's index vector keeps its SCP group. Five entries are copied
    // whatever the address depth is, so indexVector must hold at least that many.
    for (uint32_t i = 0; i < kChLinkMaxLevels; ++i) out[i] = address.indexVector[i];
    // Tested before the increment: 8 passes and becomes 9, 9 is refused, and a group of 0xFFFFFFFF
    // cannot wrap round to the hidden store group 0.
    if (out[1] > kChLinkLastGroup) return kScpInvalid;
    out[1] += 1;
    return 0;
}

// The store's write for the link and EQ adaptors: adjusted, or the value
// changed on the way, reads as modified.
int32_t chLinkWrite(DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& address, uint8_t factor,
                    const KVariant& stored, const KVariant& requested, bool stringCountsAdjustedOnly) {
    const kerr_t r = storeWriteRaw(facade, address, factor, stored);
    // Errors must be sorted out first, because a negative result has high bits set and could pass
    // the flag test below by accident.
    if (r < 0) return kScpInternal;
    if (r & kScpStoreAdjusted) return 1;
    // For the link adaptor a string request is not compared with its converted form, which may
    // well differ from the text without the store having altered anything. The adjusted flag alone
    // decides there.
    if (stringCountsAdjustedOnly && isStringValue(requested)) return 0;
    // 0 means stored as asked, 1 means stored with a different value. A requested 5 that was
    // converted to 4 gives 1.
    return stored != requested ? 1 : 0;
}

// Text of a read value through the expression; the empty text stays empty.
void chLinkTextOf(SCP::ScpString& text, const KVariant& value, const Expression::IExpression* expression,
                  const Expression::PrmAttribute& attribute) {
    // Cleared first, so a value the expression cannot format leaves an empty text; the callers
    // still report success then. They must also have checked that expression is not null.
    text.clear();
    if (isStringValue(value) && value.toString(nullptr)[0] == '\0') return;
    // One byte more than the text limit, for the terminating zero.
    char shown[kScpExprTextChars + 1] = {};
    uint32_t length = 0;
    if (expression->toText(shown, length, sizeof shown, value, attribute, Expression::TEXT_LONG) < 0) return;
    (void)SCP::scpTextFromUtf8(text, shown, kScpExprTextChars);
}

// Needs just the fast address, with no channel index, so the getAttrib methods can call it without
// a complete address.
bool chLinkAttributes(DeviceControl::IFacade* facade, const uint32_t* fastAddress, uint32_t levels,
                      MMS::T_PRM_ATTRIB& attrib) {
    return facade->getPrmAttribFast(&attrib, nullptr, fastAddress, levels) >= 0;
}

}  // namespace

// -------------------------------------------------------------- link

int32_t OrvaneSCPParameterAdaptor_ChLink::setValue(SCPA_SET_ARGS, const KVariant& value) {
    if (facade == nullptr || !value.isValid() || !addressComplete(address)) return kScpInternal;
    uint32_t at[kChLinkMaxLevels];
    // Done before the conversion, so a group beyond 8 ends in kScpInvalid without the expression
    // being used.
    const int32_t t = chLinkTranslate(at, address);
    if (t < 0) return t;
    KVariant stored;
    const int32_t c =
        convertThroughExpression(stored, value, expression, attribute, Expression::TEXT_SHORT, kScpExprTextChars);
    if (c < 0) return c;
    // Fast address and depth stay as they were; the shifted index is the one difference from the
    // SCP address.
    const SCPMMS::MMSAddrInfo translated{address.fastAddress, at, address.levels};
    return chLinkWrite(facade, translated, factor, stored, value, true);
}

int32_t OrvaneSCPParameterAdaptor_ChLink::setRatio(SCPA_SET_ARGS, uint32_t ratio, uint32_t resolution) {
    if (!addressComplete(address) || expression == nullptr) return kScpInternal;
    KVariant value;
    if (expression->fromRatio(value, ratio, resolution, attribute) < 0) return kScpInternal;
    // The address goes on with its SCP group, because setValue does the shift. Shifting here as
    // well would write to the next group.
    return setValue(SCPA_PASS_SET, value);
}

int32_t OrvaneSCPParameterAdaptor_ChLink::incDec(SCPA_SET_ARGS, int32_t steps, uint32_t fineness, uint32_t option) {
    // fineness may be 0, 1 or 2. The facade is not tested here, because getValue does that before
    // anything is read.
    if (!addressComplete(address) || expression == nullptr || fineness > 2) return kScpInternal;
    KVariant current;
    // A read, a step and a write in turn. Both ends shift the group in the same way, so the step
    // lands on the parameter that was read, and a failed read ends the call before any write.
    const int32_t r = getValue(current, SCPA_PASS_READ);
    if (r < 0) return r;
    KVariant next;
    if (expression->incDec(next, current, attribute, steps, option, fineness) < 0) return kScpInternal;
    return setValue(SCPA_PASS_SET, next);
}

int32_t OrvaneSCPParameterAdaptor_ChLink::setText(SCPA_SET_ARGS, const SCP::ScpString& text) {
    if (!addressComplete(address) || expression == nullptr) return kScpInternal;
    char ascii[kScpAsciiTextChars + 1];
    // A text that cannot be turned into ASCII within the limit is an internal error, whereas one
    // the expression does not understand is reported as kScpInvalid below.
    if (!asciiOfText(ascii, sizeof ascii, kScpAsciiTextChars, text)) return kScpInternal;
    KVariant value;
    // The length includes the terminating zero, so "On" is passed with length 3.
    if (expression->fromText(value, ascii, (uint32_t)strlen(ascii) + 1, attribute) < 0) return kScpInvalid;
    return setValue(SCPA_PASS_SET, value);
}

int32_t OrvaneSCPParameterAdaptor_ChLink::getValue(KVariant& value, SCPA_READ_ARGS) {
    (void)value.invalid();
    if (facade == nullptr || !addressComplete(address)) return kScpInternal;
    uint32_t at[kChLinkMaxLevels];
    const int32_t t = chLinkTranslate(at, address);
    if (t < 0) return t;
    const SCPMMS::MMSAddrInfo translated{address.fastAddress, at, address.levels};
    if (storeRead(value, facade, translated) < 0) return kScpInternal;
    // A stored string is replaced by the long text the expression gives for it, while numbers are
    // returned as read. A null expression is allowed here and leaves the string unchanged.
    if (expression != nullptr && isStringValue(value)) {
        char shown[kScpExprTextChars + 1] = {};
        uint32_t length = 0;
        if (expression->toText(shown, length, sizeof shown, value, attribute, Expression::TEXT_LONG) < 0)
            return kScpInvalid;
        (void)value.setString(shown, (unsigned)strnlen(shown, kScpExprTextChars));
    }
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_ChLink::getRatio(uint32_t& ratio, uint32_t resolution, SCPA_READ_ARGS) {
    if (!addressComplete(address) || expression == nullptr) return kScpInternal;
    KVariant value;
    // Reading through getValue brings the group shift and its range check along, so neither is
    // repeated here.
    const int32_t r = getValue(value, SCPA_PASS_READ);
    if (r < 0) return r;
    return expression->toRatio(ratio, resolution, value, attribute) < 0 ? kScpInternal : 0;
}

int32_t OrvaneSCPParameterAdaptor_ChLink::getText(SCP::ScpString& text, SCPA_READ_ARGS) {
    text.clear();
    if (!addressComplete(address) || expression == nullptr) return kScpInternal;
    KVariant value;
    const int32_t r = getValue(value, SCPA_PASS_READ);
    if (r < 0) return r;
    chLinkTextOf(text, value, expression, attribute);
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_ChLink::getAttrib(SCP::ScpAddressAttrib& attrib, DeviceControl::IFacade* facade,
                                                    const uint32_t* fastAddress, uint32_t levels) {
    if (facade == nullptr || fastAddress == nullptr) return kScpInternal;
    MMS::T_PRM_ATTRIB stored{};
    if (!chLinkAttributes(facade, fastAddress, levels, stored)) return kScpInvalid;
    // 10 store groups less the hidden group 0 give 9, which matches the SCP groups 0 to 8 that
    // chLinkTranslate accepts. The limits and the default come from the store.
    setFixedAttrib(attrib, (int32_t)(ChannelLinkNum - 1), 1, stored.minimum.toInt32(), stored.maximum.toInt32(),
                   stored.def, SCP::ScpAddressAttrib::TYPE_INTEGER, SCP::ScpAddressAttrib::ACCESS_RW);
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_ChLink::getChangedPrmChFast(DeviceControl::IFacade* facade, uint8_t& factor,
                                                              std::vector<SCPMMS::MMSChVecInfo>& changedChannels,
                                                              const uint32_t* fastAddress,
                                                              const uint32_t* startIndex, uint32_t levelCount,
                                                              uint8_t flag) {
    // Emptied first, so the list holds nothing unless this call finds a change; at most one is
    // added per call.
    changedChannels.clear();
    changedChannels.reserve(1);
    // A change of store group 0 is read past, so that the changes behind it
    // are still reported in this pass.
    for (uint32_t skipped = 0; skipped < kChLinkSkipLimit; ++skipped) {
        SCPMMS::MMSChVecInfo info{};
        // The position arguments stay the same on each turn, so progress depends on the base call
        // handing out another change every time. If it repeated a change of group 0, the loop
        // would run to its limit.
        const int32_t r = SCPMMS::ParameterAdaptor::getChangedPrmChFast(
            facade, factor, info.index, &info.levels, kChLinkMaxLevels, fastAddress, startIndex, levelCount, flag);
        // A negative result ends the scan and is passed up with the list still empty.
        if (r < 0) return r;
        // Checked before index is used, because a depth above 5 would not fit the array.
        if (info.levels == 0 || info.levels > kChLinkMaxLevels) return kScpInternal;
        // A change without a group level cannot be mapped to an SCP group and is passed over like
        // one of group 0. If the store reports groups 0, 0 and 3, the third turn delivers SCP
        // group 2.
        if (info.levels < 2 || info.index[1] == 0) continue;
        // The reverse of chLinkTranslate. Group 0 has been skipped above, so the subtraction
        // cannot wrap.
        info.index[1] -= 1;
        changedChannels.push_back(info);
        return r;
    }
    // Reached when 1024 changes in a row were passed over; the bound keeps one call from looping
    // without end.
    return kScpInternal;
}

// ---------------------------------------------------------------- EQ

int32_t OrvaneSCPParameterAdaptor_ChannelPEQParam::channelNum(uint32_t& count) const {
    // Set before the switch, so count is 0 for a type without channels. m_Type is a plain number
    // that the constructor does not check, hence the default case.
    count = 0;
    switch (m_Type) {
    case CH_INPUT: count = inputAllNum(); break;
    case CH_MIX: count = mixBusNum(); break;
    case CH_MATRIX: count = matrixNum(); break;
    default: return kScpInternal;
    }
    // A count of 0 is an error as well. Success therefore means that m_Type is 0, 1 or 2, which
    // the band tables rely on for their index.
    return count == 0 ? kScpInternal : 0;
}

int32_t OrvaneSCPParameterAdaptor_ChannelPEQParam::setValue(SCPA_SET_ARGS, const KVariant& value) {
    if (facade == nullptr || !value.isValid() || !addressComplete(address)) return kScpInternal;
    KVariant stored;
    const int32_t c =
        convertThroughExpression(stored, value, expression, attribute, Expression::TEXT_SHORT, kScpExprTextChars);
    if (c < 0) return c;
    // With false, a string request is compared with its converted form too, unlike in the link
    // adaptor, so a text the expression rewrote is reported as 1.
    return chLinkWrite(facade, address, factor, stored, value, false);
}

int32_t OrvaneSCPParameterAdaptor_ChannelPEQParam::setRatio(SCPA_SET_ARGS, uint32_t ratio, uint32_t resolution) {
    if (!addressComplete(address) || expression == nullptr) return kScpInternal;
    KVariant value;
    if (expression->fromRatio(value, ratio, resolution, attribute) < 0) return kScpInternal;
    // A value made from a ratio takes the same conversion and comparison in setValue as one sent
    // directly.
    return setValue(SCPA_PASS_SET, value);
}

int32_t OrvaneSCPParameterAdaptor_ChannelPEQParam::incDec(SCPA_SET_ARGS, int32_t steps, uint32_t fineness,
                                                          uint32_t option) {
    if (!addressComplete(address) || expression == nullptr || fineness > 2) return kScpInternal;
    KVariant current;
    // The step starts from the value in the store, so a failed read returns here and nothing is
    // written.
    const int32_t r = getValue(current, SCPA_PASS_READ);
    if (r < 0) return r;
    KVariant next;
    if (expression->incDec(next, current, attribute, steps, option, fineness) < 0) return kScpInternal;
    return setValue(SCPA_PASS_SET, next);
}

int32_t OrvaneSCPParameterAdaptor_ChannelPEQParam::setText(SCPA_SET_ARGS, const SCP::ScpString& text) {
    if (!addressComplete(address) || expression == nullptr) return kScpInternal;
    char ascii[kScpAsciiTextChars + 1];
    if (!asciiOfText(ascii, sizeof ascii, kScpAsciiTextChars, text)) return kScpInternal;
    KVariant value;
    if (expression->fromText(value, ascii, (uint32_t)strlen(ascii) + 1, attribute) < 0) return kScpInvalid;
    // A text the expression parsed into a number is formatted back to its short form, so setValue
    // receives a string and compares what is stored with that form, not with the caller's
    // spelling.
    if (!isStringValue(value)) {
        char shown[kScpExprTextChars + 1] = {};
        uint32_t length = 0;
        if (expression->toText(shown, length, sizeof shown, value, attribute, Expression::TEXT_SHORT) < 0)
            return kScpInvalid;
        (void)value.setString(shown, (unsigned)strnlen(shown, kScpExprTextChars));
    }
    return setValue(SCPA_PASS_SET, value);
}

int32_t OrvaneSCPParameterAdaptor_ChannelPEQParam::getValue(KVariant& value, DeviceControl::IFacade* facade,
                                                            const SCPMMS::MMSAddrInfo& address,
                                                            const Expression::IExpression*,
                                                            const Expression::PrmAttribute&) {
    if (facade == nullptr || !addressComplete(address)) return kScpInternal;
    MMS::T_PRM_ATTRIB stored{};
    // The attributes are fetched as a check and then dropped: a value counts as read only if its
    // address also has attributes. The validity test stands last because value is filled by the
    // read. Unlike the link adaptor, no text is formatted here.
    if (storeRead(value, facade, address) < 0 ||
        !chLinkAttributes(facade, address.fastAddress, address.levels, stored) || !value.isValid())
        return kScpInternal;
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_ChannelPEQParam::getRatio(uint32_t& ratio, uint32_t resolution, SCPA_READ_ARGS) {
    if (!addressComplete(address) || expression == nullptr) return kScpInternal;
    KVariant value;
    // getValue returns the value as stored, so the expression is applied once, in toRatio.
    const int32_t r = getValue(value, SCPA_PASS_READ);
    if (r < 0) return r;
    return expression->toRatio(ratio, resolution, value, attribute) < 0 ? kScpInternal : 0;
}

int32_t OrvaneSCPParameterAdaptor_ChannelPEQParam::getText(SCP::ScpString& text, SCPA_READ_ARGS) {
    text.clear();
    if (!addressComplete(address) || expression == nullptr) return kScpInternal;
    KVariant value;
    const int32_t r = getValue(value, SCPA_PASS_READ);
    if (r < 0) return r;
    // An empty stored string stays empty here instead of being formatted by the expression.
    chLinkTextOf(text, value, expression, attribute);
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_ChannelPEQParam::getAttrib(SCP::ScpAddressAttrib& attrib,
                                                             DeviceControl::IFacade* facade,
                                                             const uint32_t* fastAddress, uint32_t levels) {
    if (facade == nullptr || fastAddress == nullptr) return kScpInternal;
    MMS::T_PRM_ATTRIB stored{};
    // An address the store has no attributes for gives kScpInvalid, while a type without channels
    // gives the kScpInternal of channelNum below.
    if (!chLinkAttributes(facade, fastAddress, levels, stored)) return kScpInvalid;
    uint32_t count = 0;
    const int32_t c = channelNum(count);
    if (c < 0) return c;
    // One row per channel. The band adaptor calls this method and then replaces the row count.
    setFixedAttrib(attrib, (int32_t)count, 1, stored.minimum.toInt32(), stored.maximum.toInt32(), stored.def,
                   SCP::ScpAddressAttrib::TYPE_INTEGER, SCP::ScpAddressAttrib::ACCESS_RW);
    return 0;
}

// Indexed by ChannelType in the order input, mix, matrix. CH_NONE is 3 and lies past the end, so
// the type must be checked before the lookup.
const uint32_t OrvaneSCPParameterAdaptor_ChannelPEQBandParam::CHPEQBANDNUM_TABLE[3] = {4, 4, 4};

int32_t OrvaneSCPParameterAdaptor_ChannelPEQBandParam::getAttrib(SCP::ScpAddressAttrib& attrib,
                                                                 DeviceControl::IFacade* facade,
                                                                 const uint32_t* fastAddress, uint32_t levels) {
    // Must come before the lookup: it fails through channelNum for any type outside 0 to 2, which
    // keeps the index inside the table.
    const int32_t r = OrvaneSCPParameterAdaptor_ChannelPEQParam::getAttrib(attrib, facade, fastAddress, levels);
    if (r < 0) return r;
    // Replaces the single row set by the parent with 4 bands, so SCP sees channels by bands.
    attrib.ynum = (int32_t)CHPEQBANDNUM_TABLE[m_Type];
    return 0;
}

// A table of its own, apart from the one in the band parameter class; a changed band count has to
// be entered in both.
const uint32_t OrvaneSCPParameterAdaptor_ChannelPEQBandType::CHPEQBANDNUM_TABLE[3] = {4, 4, 4};
// Row order matters: getValue uses the stored number as the row index, while setValue searches by
// name and writes the value of that row. "Shelf" is written as 1, and 1 reads back row 1, "Shelf".
// A row whose value differs from its position would break this.
const OrvaneSCPParameterAdaptor_ChannelPEQBandType::BandTypeItem
    OrvaneSCPParameterAdaptor_ChannelPEQBandType::CHPEQBANDTYPE_TABLE[3] = {
        {0, 0, "Bell"}, {1, 1, "Shelf"}, {2, 2, "Pass"}};

int32_t OrvaneSCPParameterAdaptor_ChannelPEQBandType::setValue(DeviceControl::IFacade* facade,
                                                               const SCPMMS::MMSAddrInfo& address, uint8_t factor,
                                                               const Expression::IExpression*,
                                                               const Expression::PrmAttribute&,
                                                               const KVariant& value) {
    // Band types are accepted by name alone; a number is refused with kScpInternal, even one that
    // the table holds.
    if (facade == nullptr || !isStringValue(value) || !addressComplete(address)) return kScpInternal;
    const char* text = value.toString(nullptr);
    for (const BandTypeItem& item : CHPEQBANDTYPE_TABLE)
        if (strcmp(text, item.name) == 0) return storeWrite(facade, address, factor, KVariant(item.value));
    return kScpInvalid;
}

int32_t OrvaneSCPParameterAdaptor_ChannelPEQBandType::setText(SCPA_SET_ARGS, const SCP::ScpString& text) {
    if (!addressComplete(address)) return kScpInternal;
    char ascii[kScpAsciiTextChars + 1];
    if (!asciiOfText(ascii, sizeof ascii, kScpAsciiTextChars, text)) return kScpInternal;
    // The text goes to setValue without the expression, so a null expression does not matter on
    // this path.
    return setValue(SCPA_PASS_SET, KVariant(ascii, kScpAsciiTextChars));
}

int32_t OrvaneSCPParameterAdaptor_ChannelPEQBandType::getValue(KVariant& value, DeviceControl::IFacade* facade,
                                                               const SCPMMS::MMSAddrInfo& address,
                                                               const Expression::IExpression*,
                                                               const Expression::PrmAttribute&) {
    if (facade == nullptr || !addressComplete(address)) return kScpInternal;
    KVariant stored;
    MMS::T_PRM_ATTRIB attrib{};
    if (storeRead(stored, facade, address) < 0 ||
        !chLinkAttributes(facade, address.fastAddress, address.levels, attrib))
        return kScpInternal;
    // Guards the lookup below, since the table has rows 0 to 2. A stored 2 reads "Pass"; a 3 or a
    // value that is not an integer is refused before the caller's value is written.
    if (!isIntegerValue(stored) || stored.toUInt32() >= 3) return kScpInternal;
    const char* name = CHPEQBANDTYPE_TABLE[stored.toUInt32()].name;
    (void)value.setString(name, (unsigned)strlen(name));
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_ChannelPEQBandType::getText(SCP::ScpString& text, SCPA_READ_ARGS) {
    text.clear();
    if (!addressComplete(address) || expression == nullptr) return kScpInternal;
    KVariant value;
    const int32_t r = getValue(value, SCPA_PASS_READ);
    if (r < 0) return r;
    // getValue already delivers the name from the table, so it is copied as it stands and not
    // formatted by chLinkTextOf.
    if (!isStringValue(value)) return kScpInternal;
    (void)SCP::scpTextFromUtf8(text, value.toString(nullptr), kScpExprTextChars);
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_ChannelPEQBandType::getAttrib(SCP::ScpAddressAttrib& attrib,
                                                                DeviceControl::IFacade* facade,
                                                                const uint32_t* fastAddress, uint32_t levels) {
    if (facade == nullptr || fastAddress == nullptr) return kScpInternal;
    MMS::T_PRM_ATTRIB stored{};
    if (!chLinkAttributes(facade, fastAddress, levels, stored)) return kScpInvalid;
    uint32_t count = 0;
    // Besides the count, this confirms that m_Type is a valid index for the band table used below.
    const int32_t c = channelNum(count);
    if (c < 0) return c;
    // The store's own limits and default are not passed on, because they describe the number and
    // SCP sees a name. Fixed ones stand in, with "Bell", the name of value 0, as the default.
    setFixedAttrib(attrib, (int32_t)count, (int32_t)CHPEQBANDNUM_TABLE[m_Type], 0, 6, KVariant("Bell", 4),
                   SCP::ScpAddressAttrib::TYPE_STRING, SCP::ScpAddressAttrib::ACCESS_RW);
    return 0;
}

}  // namespace ORVANE

#include "OrvaneSCP/OrvaneSCPAdaptorUndef_p.h"
