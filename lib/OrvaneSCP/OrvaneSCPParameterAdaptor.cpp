/*
 * Implements the parameters whose SCP reads and writes differ from the general ones: label colour,
 * icon, category and name, channel roles, bus types, pan modes, and the dimensions reported for
 * mix and matrix channels. A method works through the shared store helpers, hands over to
 * SCPMMS::ParameterAdaptor, or answers a fixed status. Several text forms run through the value
 * forms: setText() builds a string value for setValue(), and getText() formats what getValue()
 * delivers, so a rule placed in the value form covers both. The methods write no members, so a
 * call does not depend on an earlier one.
 */
#include "OrvaneSCP/OrvaneSCPParameterAdaptor.h"

#include <string.h>

#include "OrvaneSCP/OrvaneSCPShared_p.h"
#include "OrvaneSCP/OrvaneSCPAdaptorArgs_p.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

using namespace scpshared;

namespace {

// Clients read and write this word for a label without a colour, while the store holds a
// zero-length text. The colour methods translate in both directions, so the word must not reach
// the store itself.
const char kLabelColorOff[] = "Off";

// A prefix test in which case counts: with "Vocal" in the table, "Vocal 2" passes and "vocal" does
// not. A null text matches nothing.
bool labelStartsWithName(const char* text, const char* const* names, uint32_t count) {
    if (text == nullptr) return false;
    for (uint32_t i = 0; i < count; ++i) {
        const char* name = names[i];
        // An empty name is a prefix of any text and would let every category through, so it is
        // skipped.
        if (name == nullptr || name[0] == '\0') continue;
        // At most CATEGORYSTR_MAXLEN characters of a name take part; a longer name would match on
        // that beginning alone.
        const size_t n = strnlen(name, OrvaneSCPParameterAdaptor_LabelCategory::CATEGORYSTR_MAXLEN);
        if (strncmp(text, name, n) == 0) return true;
    }
    return false;
}

// A category written through the names of its table; the text is kept whole.
int32_t labelCategoryWrite(DeviceControl::IFacade* facade, const SCPMMS::MMSAddrInfo& address, uint8_t factor,
                           const KVariant& value, const char* const* names, uint32_t count) {
    // The two statuses separate the causes: kScpInternal when the call cannot reach the store,
    // kScpInvalid when the client's value is at fault. Nothing is written unless all checks pass.
    if (facade == nullptr || !addressComplete(address)) return kScpInternal;
    if (!isStringValue(value)) return kScpInvalid;
    if (!labelStartsWithName(value.toString(nullptr), names, count)) return kScpInvalid;
    return storeWrite(facade, address, factor, value);
}

// A client's text as a string value, for the writes that take text as SET
// takes a string.
bool labelTextValue(KVariant& out, const SCP::ScpString& text, uint32_t maxChars) {
    // Holds the 255 characters that the callers allow plus a terminator. When the text cannot be
    // converted, out stays untouched and the callers answer kScpInvalid.
    char ascii[260];
    if (!asciiOfText(ascii, sizeof ascii, maxChars, text)) return false;
    (void)out.setString(ascii, (unsigned)strnlen(ascii, sizeof ascii - 1));
    return true;
}

// Longest label text a client may give as text: the store cuts what it
// cannot hold and says so.
constexpr uint32_t kLabelTextChars = 255;

const char* roleOfRelation(uint32_t relation) {
    switch (relation) {
    case 0: return "Mono";
    case 0x80: return "StereoL";
    case 1: return "StereoR";
    default: return "";
    }
}

}  // namespace

// ------------------------------------------------------------------- base

int32_t OrvaneSCPParameterAdaptor::setValue(SCPA_SET_UNUSED, const KVariant&) { return 1; }
// These default setters write nothing and return 1, which is not one of the negative error
// statuses. LabelName::setValue() returns the same 1 when the stored name differs from the one
// sent.
int32_t OrvaneSCPParameterAdaptor::setRatio(SCPA_SET_UNUSED, uint32_t, uint32_t) { return 1; }
int32_t OrvaneSCPParameterAdaptor::incDec(SCPA_SET_UNUSED, int32_t, uint32_t, uint32_t) { return 1; }
int32_t OrvaneSCPParameterAdaptor::setText(SCPA_SET_UNUSED, const SCP::ScpString&) { return 1; }

// ----------------------------------------------------------------- colour

int32_t OrvaneSCPParameterAdaptor_LabelColor::setValue(SCPA_SET_ARGS, const KVariant& value) {
    // The type test comes first because strcmp needs a text. Only the exact word is caught here;
    // "off" takes the general path below.
    if (isStringValue(value) && strcmp(value.toString(nullptr), kLabelColorOff) == 0) {
        if (facade == nullptr || !addressComplete(address)) return kScpInternal;
        // The store's detailed status is reduced to failure or 0, so an adjustment flag in it is
        // not passed on.
        return storeWriteRaw(facade, address, factor, KVariant("", 0)) < 0 ? kScpInternal : 0;
    }
    // Goes straight to the SCPMMS setter; OrvaneSCPParameterAdaptor::setValue() above would return
    // 1 and write nothing.
    return SCPMMS::ParameterAdaptor::setValue(SCPA_PASS_SET, value);
}

// A label colour is a text here, with no range on which a ratio or a step could work.
int32_t OrvaneSCPParameterAdaptor_LabelColor::setRatio(SCPA_SET_UNUSED, uint32_t, uint32_t) { return kScpUnsupported; }
int32_t OrvaneSCPParameterAdaptor_LabelColor::incDec(SCPA_SET_UNUSED, int32_t, uint32_t, uint32_t) {
    return kScpUnsupported;
}

int32_t OrvaneSCPParameterAdaptor_LabelColor::setText(SCPA_SET_ARGS, const SCP::ScpString& text) {
    char ascii[8];
    // The length test keeps longer texts away from the small buffer, which needs four bytes for
    // "Off" and its terminator. Any other text, including one of three letters such as "Red", goes
    // on to the general setter.
    if (text.size() == 3 && asciiOfText(ascii, sizeof ascii, 3, text) && strcmp(ascii, kLabelColorOff) == 0) {
        if (facade == nullptr || !addressComplete(address)) return kScpInternal;
        return storeWriteRaw(facade, address, factor, KVariant("", 0)) < 0 ? kScpInternal : 0;
    }
    return SCPMMS::ParameterAdaptor::setText(SCPA_PASS_SET, text);
}

int32_t OrvaneSCPParameterAdaptor_LabelColor::getValue(KVariant& value, DeviceControl::IFacade* facade,
                                                       const SCPMMS::MMSAddrInfo& address) {
    const int32_t r = storeRead(value, facade, address);
    if (r < 0) return r;
    // Reverses what the setters do with "Off", so a client can send back exactly what it has read.
    // A value that is not a text passes unchanged.
    if (isStringValue(value) && value.toString(nullptr)[0] == '\0') (void)value.setString(kLabelColorOff, 3);
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_LabelColor::getRatio(uint32_t&, uint32_t, SCPA_READ_UNUSED) { return kScpUnsupported; }

int32_t OrvaneSCPParameterAdaptor_LabelColor::getText(SCP::ScpString& text, DeviceControl::IFacade* facade,
                                                      const SCPMMS::MMSAddrInfo& address,
                                                      const Expression::IExpression*,
                                                      const Expression::PrmAttribute&) {
    KVariant value;
    // Reading through getValue() gives the text form the same "Off" as the value form.
    const int32_t r = getValue(value, facade, address);
    if (r < 0) return r;
    return textOfValue(text, value);
}

// ------------------------------------------------------------------- icon

int32_t OrvaneSCPParameterAdaptor_LabelIcon::setValue(SCPA_SET_ARGS, const KVariant& value) {
    // As with the colour, this names the SCPMMS setter because the default one above writes
    // nothing.
    return SCPMMS::ParameterAdaptor::setValue(SCPA_PASS_SET, value);
}
int32_t OrvaneSCPParameterAdaptor_LabelIcon::setRatio(SCPA_SET_UNUSED, uint32_t, uint32_t) { return kScpUnsupported; }
int32_t OrvaneSCPParameterAdaptor_LabelIcon::incDec(SCPA_SET_UNUSED, int32_t, uint32_t, uint32_t) {
    return kScpUnsupported;
}
int32_t OrvaneSCPParameterAdaptor_LabelIcon::setText(SCPA_SET_ARGS, const SCP::ScpString& text) {
    return SCPMMS::ParameterAdaptor::setText(SCPA_PASS_SET, text);
}
int32_t OrvaneSCPParameterAdaptor_LabelIcon::getRatio(uint32_t&, uint32_t, SCPA_READ_UNUSED) { return kScpUnsupported; }

int32_t OrvaneSCPParameterAdaptor_LabelIcon::getText(SCP::ScpString& text, SCPA_READ_ARGS) {
    KVariant value;
    // A failed read and a value that is no text both end as kScpInternal; the read's own status is
    // not passed on, unlike in the colour's getText().
    if (getValue(value, facade, address) < 0 || !isStringValue(value)) return kScpInternal;
    const char* stored = value.toString(nullptr);
    // These two names go out exactly as stored, without the expression. Other icons take the
    // general path, which receives the expression and the attribute.
    if (strcmp(stored, "Effect") == 0 || strcmp(stored, "SubWoofer") == 0) return textOfValue(text, value);
    return SCPMMS::ParameterAdaptor::getText(text, SCPA_PASS_READ);
}

// --------------------------------------------------------------- category

const char* const OrvaneSCPParameterAdaptor_LabelCategory::CATEGORYSTR_TABLE[CATEGORYTABLE_NUM] = {
    "----", "Vocal", "Drums", "Guitars", "Keys", "Horns", "Strings", "Spoken", "Others", "",
};

int32_t OrvaneSCPParameterAdaptor_LabelCategory::setValue(DeviceControl::IFacade* facade,
                                                          const SCPMMS::MMSAddrInfo& address, uint8_t factor,
                                                          const Expression::IExpression*,
                                                          const Expression::PrmAttribute&, const KVariant& value) {
    // Expression and attribute play no part; the name table alone decides what may be written.
    return labelCategoryWrite(facade, address, factor, value, CATEGORYSTR_TABLE, CATEGORYTABLE_NUM);
}
int32_t OrvaneSCPParameterAdaptor_LabelCategory::setRatio(SCPA_SET_UNUSED, uint32_t, uint32_t) {
    return kScpUnsupported;
}
int32_t OrvaneSCPParameterAdaptor_LabelCategory::incDec(SCPA_SET_UNUSED, int32_t, uint32_t, uint32_t) {
    return kScpUnsupported;
}
// A text is written as a string of the same content would be.
int32_t OrvaneSCPParameterAdaptor_LabelCategory::setText(SCPA_SET_ARGS, const SCP::ScpString& text) {
    KVariant value;
    if (!labelTextValue(value, text, kLabelTextChars)) return kScpInvalid;
    // Passing through setValue() applies the name check to texts as well, so both forms accept the
    // same categories.
    return setValue(SCPA_PASS_SET, value);
}
int32_t OrvaneSCPParameterAdaptor_LabelCategory::getRatio(uint32_t&, uint32_t, SCPA_READ_UNUSED) {
    return kScpUnsupported;
}

const char* const OrvaneSCPParameterAdaptor_LabelCategoryOutput::CATEGORYSTR_TABLE_DEF[CATEGORYTABLE_NUM_DEF] = {
    "----", "Output", "Others"};
const char* const OrvaneSCPParameterAdaptor_LabelCategoryOutput::CATEGORYSTR_TABLE_FXBUS[CATEGORYTABLE_NUM_FXBUS] = {
    "----", "FX", "Output", "Others"};

// Selects the names valid for this adaptor's m_Category: 0 has no "FX", 1 has it. For other
// numbers the table is null and count is 0; callers have to test the pointer and answer
// kScpInternal.
const char* const* OrvaneSCPParameterAdaptor_LabelCategoryOutput::getTable(uint32_t& count) const {
    switch (m_Category) {
    case 0: count = CATEGORYTABLE_NUM_DEF; return CATEGORYSTR_TABLE_DEF;
    case 1: count = CATEGORYTABLE_NUM_FXBUS; return CATEGORYSTR_TABLE_FXBUS;
    default: count = 0; return nullptr;
    }
}

int32_t OrvaneSCPParameterAdaptor_LabelCategoryOutput::setValue(DeviceControl::IFacade* facade,
                                                                const SCPMMS::MMSAddrInfo& address, uint8_t factor,
                                                                const Expression::IExpression*,
                                                                const Expression::PrmAttribute&,
                                                                const KVariant& value) {
    uint32_t count = 0;
    const char* const* names = getTable(count);
    if (names == nullptr) return kScpInternal;
    return labelCategoryWrite(facade, address, factor, value, names, count);
}
int32_t OrvaneSCPParameterAdaptor_LabelCategoryOutput::setRatio(SCPA_SET_UNUSED, uint32_t, uint32_t) {
    return kScpUnsupported;
}
int32_t OrvaneSCPParameterAdaptor_LabelCategoryOutput::incDec(SCPA_SET_UNUSED, int32_t, uint32_t, uint32_t) {
    return kScpUnsupported;
}
int32_t OrvaneSCPParameterAdaptor_LabelCategoryOutput::setText(SCPA_SET_ARGS, const SCP::ScpString& text) {
    KVariant value;
    if (!labelTextValue(value, text, kLabelTextChars)) return kScpInvalid;
    return setValue(SCPA_PASS_SET, value);
}

// Checks on reading too: a stored category outside the table is reported as kScpInternal. With
// m_Category 0 a stored "FX" fails, with 1 it passes. On that failure value already holds the
// stored text, so callers have to look at the status first.
int32_t OrvaneSCPParameterAdaptor_LabelCategoryOutput::getValue(KVariant& value, DeviceControl::IFacade* facade,
                                                                const SCPMMS::MMSAddrInfo& address) {
    const int32_t r = storeRead(value, facade, address);
    if (r < 0) return r;
    uint32_t count = 0;
    const char* const* names = getTable(count);
    if (names == nullptr || !isStringValue(value)) return kScpInternal;
    return labelStartsWithName(value.toString(nullptr), names, count) ? 0 : kScpInternal;
}
int32_t OrvaneSCPParameterAdaptor_LabelCategoryOutput::getRatio(uint32_t&, uint32_t, SCPA_READ_UNUSED) {
    return kScpUnsupported;
}
int32_t OrvaneSCPParameterAdaptor_LabelCategoryOutput::getText(SCP::ScpString& text, DeviceControl::IFacade* facade,
                                                               const SCPMMS::MMSAddrInfo& address,
                                                               const Expression::IExpression*,
                                                               const Expression::PrmAttribute&) {
    KVariant value;
    // Cleared before the read, so a failed one leaves no text from an earlier use.
    text.clear();
    const int32_t r = getValue(value, facade, address);
    if (r < 0) return r;
    return textOfValue(text, value);
}

// ------------------------------------------------------------------- name

int32_t OrvaneSCPParameterAdaptor_LabelName::setValue(SCPA_SET_ARGS, const KVariant& value) {
    // Converts the name to its stored form, writes it, and reports whether the client's name
    // survived unchanged: 0 when it did, 1 when the store holds something else.
    if (facade == nullptr || !addressComplete(address)) return kScpInternal;
    KVariant stored;
    const int32_t c =
        convertThroughExpression(stored, value, expression, attribute, Expression::TEXT_LONG, LABELNAME_MAXLEN);
    if (c < 0) return c;
    // The raw write is used because its status carries the kScpStoreAdjusted bit, which is needed
    // below.
    const kerr_t r = storeWriteRaw(facade, address, factor, stored);
    // Has to come before the bit test: a negative number can have that bit set as well, and an
    // error would then look like an adjusted write.
    if (r < 0) return kScpInternal;
    if (r & kScpStoreAdjusted) return 1;
    // The store only knows of its own adjustments. A change made earlier by the conversion shows
    // up in this comparison of the converted value with the one sent.
    return stored != value ? 1 : 0;
}
int32_t OrvaneSCPParameterAdaptor_LabelName::setRatio(SCPA_SET_UNUSED, uint32_t, uint32_t) { return kScpUnsupported; }
int32_t OrvaneSCPParameterAdaptor_LabelName::incDec(SCPA_SET_UNUSED, int32_t, uint32_t, uint32_t) {
    return kScpUnsupported;
}
int32_t OrvaneSCPParameterAdaptor_LabelName::setText(SCPA_SET_ARGS, const SCP::ScpString& text) {
    KVariant value;
    // Limits the text to 255 characters only; the name's own limit, LABELNAME_MAXLEN, is applied
    // by the conversion in setValue().
    if (!labelTextValue(value, text, kLabelTextChars)) return kScpInvalid;
    return setValue(SCPA_PASS_SET, value);
}
int32_t OrvaneSCPParameterAdaptor_LabelName::getRatio(uint32_t&, uint32_t, SCPA_READ_UNUSED) { return kScpUnsupported; }

// ------------------------------------------------------------------- role

int32_t OrvaneSCPParameterAdaptor_RoleRelation::setValue(SCPA_SET_UNUSED, const KVariant&) { return kScpReadOnly; }
// Ratio and step are unsupported because a role has no numeric form for clients, and getRatio()
// answers alike. Value and text can be read, so writing those is refused as read only instead.
int32_t OrvaneSCPParameterAdaptor_RoleRelation::setRatio(SCPA_SET_UNUSED, uint32_t, uint32_t) {
    return kScpUnsupported;
}
int32_t OrvaneSCPParameterAdaptor_RoleRelation::incDec(SCPA_SET_UNUSED, int32_t, uint32_t, uint32_t) {
    return kScpUnsupported;
}
int32_t OrvaneSCPParameterAdaptor_RoleRelation::setText(SCPA_SET_UNUSED, const SCP::ScpString&) { return kScpReadOnly; }

int32_t OrvaneSCPParameterAdaptor_RoleRelation::getValue(KVariant& value, DeviceControl::IFacade* facade,
                                                         const SCPMMS::MMSAddrInfo& address) {
    if (address.indexVector == nullptr) return kScpInternal;
    // lastIndex() is still a valid index; the one after it is refused before the store is read.
    if (address.indexVector[0] > lastIndex()) return kScpInvalid;
    KVariant stored;
    const int32_t r = storeRead(stored, facade, address);
    if (r < 0) return r;
    // Stored 0 reads as "Mono", 0x80 as "StereoL" and 1 as "StereoR". Any other number, or a value
    // that is no integer, takes the fallback text and still returns 0, so an unknown relation does
    // not make the read fail.
    const char* role = isIntegerValue(stored) ? roleOfRelation(stored.toUInt32()) : "";
    (void)value.setString(role, (unsigned)strlen(role));
    return 0;
}
int32_t OrvaneSCPParameterAdaptor_RoleRelation::getRatio(uint32_t&, uint32_t, SCPA_READ_UNUSED) {
    return kScpUnsupported;
}
int32_t OrvaneSCPParameterAdaptor_RoleRelation::getText(SCP::ScpString& text, DeviceControl::IFacade* facade,
                                                        const SCPMMS::MMSAddrInfo& address,
                                                        const Expression::IExpression*,
                                                        const Expression::PrmAttribute&) {
    KVariant value;
    text.clear();
    const int32_t r = getValue(value, facade, address);
    if (r < 0) return r;
    return textOfValue(text, value);
}

int32_t OrvaneSCPParameterAdaptor_RoleMixChannel::getAttrib(SCP::ScpAddressAttrib& attrib, DeviceControl::IFacade*,
                                                            const uint32_t*, uint32_t) {
    // The role names are produced by getValue() and are not what the store holds, so the
    // attributes are stated here and neither the facade nor the address is consulted.
    setFixedAttrib(attrib, (int32_t)mixBusNum(), 1, 0, 255, KVariant(0), SCP::ScpAddressAttrib::TYPE_BINARY,
                   SCP::ScpAddressAttrib::ACCESS_R);
    return 0;
}

// Reads nothing from the store: the role follows from the position alone. Even indexes are left
// and odd ones right, so 0 gives "StereoL", 11 gives "StereoR", and 12 is refused with
// kScpInvalid.
int32_t OrvaneSCPParameterAdaptor_RoleStMixChannel::getValue(KVariant& value, DeviceControl::IFacade*,
                                                             const SCPMMS::MMSAddrInfo& address) {
    if (address.indexVector == nullptr) return kScpInternal;
    const uint32_t index = address.indexVector[0];
    if (index > 11) return kScpInvalid;
    const char* role = (index & 1) ? "StereoR" : "StereoL";
    (void)value.setString(role, (unsigned)strlen(role));
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_RoleStMixChannel::getAttrib(SCP::ScpAddressAttrib& attrib,
                                                              DeviceControl::IFacade*, const uint32_t*, uint32_t) {
    // Sets the listed fields one by one; access is not among them and keeps what the caller had
    // put into attrib.
    attrib.xnum = (int32_t)mixBusNum();
    attrib.ynum = 1;
    attrib.min = 0;
    attrib.max = 255;
    attrib.defaultValue = KVariant(0);
    attrib.type = SCP::ScpAddressAttrib::TYPE_BINARY;
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_RoleMatrixChannel::getAttrib(SCP::ScpAddressAttrib& attrib,
                                                               DeviceControl::IFacade*, const uint32_t*, uint32_t) {
    // Same attributes as the mix role, counted by matrices instead of mix buses.
    setFixedAttrib(attrib, (int32_t)matrixNum(), 1, 0, 255, KVariant(0), SCP::ScpAddressAttrib::TYPE_BINARY,
                   SCP::ScpAddressAttrib::ACCESS_R);
    return 0;
}

// --------------------------------------------------------------- bus type

int32_t OrvaneSCPParameterAdaptor_MixBusType::setValue(SCPA_SET_UNUSED, const KVariant&) { return kScpReadOnly; }
// All four ways of writing a bus type answer read only, ratio and step included, which differs
// from the roles above. Reading a ratio is unsupported all the same.
int32_t OrvaneSCPParameterAdaptor_MixBusType::setRatio(SCPA_SET_UNUSED, uint32_t, uint32_t) { return kScpReadOnly; }
int32_t OrvaneSCPParameterAdaptor_MixBusType::incDec(SCPA_SET_UNUSED, int32_t, uint32_t, uint32_t) {
    return kScpReadOnly;
}
int32_t OrvaneSCPParameterAdaptor_MixBusType::setText(SCPA_SET_UNUSED, const SCP::ScpString&) { return kScpReadOnly; }
int32_t OrvaneSCPParameterAdaptor_MixBusType::getRatio(uint32_t&, uint32_t, SCPA_READ_UNUSED) { return kScpUnsupported; }
int32_t OrvaneSCPParameterAdaptor_MixBusType::getText(SCP::ScpString& text, DeviceControl::IFacade* facade,
                                                      const SCPMMS::MMSAddrInfo& address,
                                                      const Expression::IExpression*,
                                                      const Expression::PrmAttribute&) {
    KVariant value;
    text.clear();
    const int32_t r = getValue(value, facade, address);
    if (r < 0) return r;
    return textOfValue(text, value);
}
int32_t OrvaneSCPParameterAdaptor_MixBusType::getAttrib(SCP::ScpAddressAttrib& attrib, DeviceControl::IFacade*,
                                                        const uint32_t*, uint32_t) {
    // Counts aux buses, where the roles and pan modes count with mixBusNum().
    attrib.xnum = (int32_t)auxNum();
    attrib.ynum = 1;
    attrib.min = 0;
    attrib.max = 8;
    // The second argument is the length of the word and has to change together with it.
    attrib.defaultValue = KVariant("VARI", 4);
    attrib.type = SCP::ScpAddressAttrib::TYPE_STRING;
    return 0;
}

// --------------------------------------------------------------- read only

int32_t OrvaneSCPParameterAdaptor_ReadOnly::setValue(SCPA_SET_UNUSED, const KVariant&) { return kScpReadOnly; }
// Replaces the setters and the access flag and leaves reading alone, so a parameter keeps its
// usual value and text forms while each write is refused.
int32_t OrvaneSCPParameterAdaptor_ReadOnly::setRatio(SCPA_SET_UNUSED, uint32_t, uint32_t) { return kScpReadOnly; }
int32_t OrvaneSCPParameterAdaptor_ReadOnly::incDec(SCPA_SET_UNUSED, int32_t, uint32_t, uint32_t) {
    return kScpReadOnly;
}
int32_t OrvaneSCPParameterAdaptor_ReadOnly::setText(SCPA_SET_UNUSED, const SCP::ScpString&) { return kScpReadOnly; }
int32_t OrvaneSCPParameterAdaptor_ReadOnly::getAttrib(SCP::ScpAddressAttrib& attrib, DeviceControl::IFacade*,
                                                      const uint32_t*, uint32_t) {
    // Touches this one field; type, range and dimensions stay as the caller supplied them.
    attrib.access = SCP::ScpAddressAttrib::ACCESS_R;
    return 0;
}

// --------------------------------------------------------------- pan mode

int32_t OrvaneSCPParameterAdaptor_PanModeMixChannel::setValue(SCPA_SET_UNUSED, const KVariant&) {
    return kScpReadOnly;
}
int32_t OrvaneSCPParameterAdaptor_PanModeMixChannel::setRatio(SCPA_SET_UNUSED, uint32_t, uint32_t) {
    return kScpReadOnly;
}
int32_t OrvaneSCPParameterAdaptor_PanModeMixChannel::incDec(SCPA_SET_UNUSED, int32_t, uint32_t, uint32_t) {
    return kScpReadOnly;
}
int32_t OrvaneSCPParameterAdaptor_PanModeMixChannel::setText(SCPA_SET_UNUSED, const SCP::ScpString&) {
    return kScpReadOnly;
}

int32_t OrvaneSCPParameterAdaptor_PanModeMixChannel::getValue(KVariant& value, DeviceControl::IFacade* facade,
                                                              const SCPMMS::MMSAddrInfo& address) {
    // The valid indexes depend on the product's mix bus count. One beyond it ends as kScpInternal
    // here, whereas RoleRelation answers kScpInvalid to a bad index.
    if (address.indexVector == nullptr || address.indexVector[0] >= mixBusNum()) return kScpInternal;
    KVariant stored;
    const int32_t r = storeRead(stored, facade, address);
    if (r < 0) return r;
    // Reduces the stored mode to two states: only an integer 0 gives 0. A stored 5 gives 1, and so
    // does a value that is no integer. getRatio(), getText() and the range in getAttrib() rely on
    // there being just these two results.
    value = stored.toUInt32() == 0 && isIntegerValue(stored) ? 0 : 1;
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_PanModeMixChannel::getRatio(uint32_t& ratio, uint32_t resolution,
                                                              SCPA_READ_ARGS) {
    if (expression == nullptr) return kScpInternal;
    KVariant value;
    const int32_t r = getValue(value, facade, address);
    if (r < 0) return r;
    // Works on a copy because attribute is const. getValue() yields only 0 or 1, so the range is
    // narrowed to these ends; with a wider one, a 1 would not count as the maximum.
    Expression::PrmAttribute range = attribute;
    range.minimum = 0;
    range.maximum = 1;
    return expression->toRatio(ratio, resolution, value, range) < 0 ? kScpInternal : 0;
}

// Puts the two states into words: a stored 0 reads as "Pan", while a stored 5 is first reduced to
// 1 and then reads as "Balance".
int32_t OrvaneSCPParameterAdaptor_PanModeMixChannel::getText(SCP::ScpString& text, DeviceControl::IFacade* facade,
                                                             const SCPMMS::MMSAddrInfo& address,
                                                             const Expression::IExpression*,
                                                             const Expression::PrmAttribute&) {
    KVariant value;
    text.clear();
    const int32_t r = getValue(value, facade, address);
    if (r < 0) return r;
    (void)text.assignAscii(value.toInt32() == 0 ? "Pan" : "Balance");
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_PanModeMixChannel::getAttrib(SCP::ScpAddressAttrib& attrib,
                                                               DeviceControl::IFacade*, const uint32_t*, uint32_t) {
    attrib.xnum = (int32_t)mixBusNum();
    attrib.ynum = 1;
    attrib.min = 0;
    // Matches the 0 or 1 that getValue() delivers, not the range of the stored number. Type and
    // access are left as the caller set them.
    attrib.max = 1;
    attrib.defaultValue = KVariant(0);
    return 0;
}

// ---------------------------------------------------------- mix attribute

#define ORVANESCP_MIX_XNUM(CLASS)                                                                          \
    int32_t CLASS::getAttrib(SCP::ScpAddressAttrib& attrib, DeviceControl::IFacade*, const uint32_t*, uint32_t) { \
        attrib.xnum = (int32_t)mixBusNum();                                                                \
        return 0;                                                                                          \
    }
// These classes share one body: the first dimension becomes the number of mix buses and the other
// fields keep what the caller filled in. A class added here must declare this getAttrib().
ORVANESCP_MIX_XNUM(OrvaneSCPParameterAdaptor_MixChannelAttribute)
ORVANESCP_MIX_XNUM(OrvaneSCPParameterAdaptor_MixChannelAttributeLabelColor)
ORVANESCP_MIX_XNUM(OrvaneSCPParameterAdaptor_MixChannelAttributeLabelIcon)
ORVANESCP_MIX_XNUM(OrvaneSCPParameterAdaptor_MixChannelAttributeLabelCategory)
ORVANESCP_MIX_XNUM(OrvaneSCPParameterAdaptor_MixChannelAttributeLabelName)
#undef ORVANESCP_MIX_XNUM

#define ORVANESCP_MIX_UNSUPPORTED(CLASS)                                                                   \
    int32_t CLASS::setRatio(SCPA_SET_UNUSED, uint32_t, uint32_t) { return kScpUnsupported; }               \
    int32_t CLASS::incDec(SCPA_SET_UNUSED, int32_t, uint32_t, uint32_t) { return kScpUnsupported; }        \
    int32_t CLASS::getRatio(uint32_t&, uint32_t, SCPA_READ_UNUSED) { return kScpUnsupported; }
ORVANESCP_MIX_UNSUPPORTED(OrvaneSCPParameterAdaptor_MixChannelAttributeLabelCategory)
ORVANESCP_MIX_UNSUPPORTED(OrvaneSCPParameterAdaptor_MixChannelAttributeLabelName)
#undef ORVANESCP_MIX_UNSUPPORTED

int32_t OrvaneSCPParameterAdaptor_ToMixAttribute::getAttrib(SCP::ScpAddressAttrib& attrib, DeviceControl::IFacade*,
                                                            const uint32_t*, uint32_t) {
    // Here the mix buses are the second dimension, the destinations of a channel, so ynum is
    // replaced and xnum keeps the caller's count.
    attrib.ynum = (int32_t)mixBusNum();
    return 0;
}

}  // namespace ORVANE

#include "OrvaneSCP/OrvaneSCPAdaptorUndef_p.h"
