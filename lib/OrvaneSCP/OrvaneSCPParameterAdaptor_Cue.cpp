/*
 * Translates three cue parameters between the integers kept in the store and the words sent over
 * SCP. A write by ratio, step or text is turned into a table row, then into that row's word, and
 * ends in setValue, which looks the word up and writes its integer. Reads run the other way:
 * getValue turns the stored integer into a word, and the text and ratio reads build on it. Cue
 * mode and cue point can be written, while the active cue refuses writes. The adaptors keep no
 * copy of a value, so each read goes to the store through the facade.
 */
#include "OrvaneSCP/OrvaneSCPParameterAdaptor_Cue.h"

#include <string.h>

#include "MMS/Parameter.h"
#include "OrvaneSCP/OrvaneSCPShared_p.h"
#include "OrvaneSCP/OrvaneSCPAdaptorArgs_p.h"
#include "devctrl/IFacade.h"

namespace ORVANE {

using namespace scpshared;

namespace {

// The row index is the integer in the store, so the order of the rows is part of the stored
// format. getMode repeats the same pairs by hand and kCueModeNum holds the row count; a new row
// needs all three changed together.
const Expression::StringTableExpression::TableForm CUEMODE_TABLE[] = {
    {"MIX", nullptr, nullptr},
    {"LAST", nullptr, nullptr},
};
// Pairs by index with INCHPOINTVAL_TABLE. Both arrays and the counts of 4 passed by
// InChPointExpression must change together.
const Expression::StringTableExpression::TableForm INCHPOINT_TABLE[] = {
    {"PFL", nullptr, nullptr},
    {"PostPan", nullptr, nullptr},
    {"", nullptr, nullptr},
    {"", nullptr, nullptr},
};
const Expression::StringTableExpression::TableForm OUTCHPOINT_TABLE[] = {
    {"PFL", nullptr, nullptr},
    {"AFL", nullptr, nullptr},
};
// The category is the row index, but several rows share a word: 1 to 5 and 7 all read as OTHERS.
// The way back is therefore lossy; a stored 4 reads as OTHERS, and getCategory makes 1 of that.
const Expression::StringTableExpression::TableForm CUECATEGORY_TABLE[] = {
    {"NONE", nullptr, nullptr},   {"OTHERS", nullptr, nullptr}, {"OTHERS", nullptr, nullptr},
    {"OTHERS", nullptr, nullptr}, {"OTHERS", nullptr, nullptr}, {"OTHERS", nullptr, nullptr},
    {"INPUT", nullptr, nullptr},  {"OTHERS", nullptr, nullptr}, {"DCA", nullptr, nullptr},
    {"OUTPUT", nullptr, nullptr},
};
// Value 0 stands at positions 0, 2 and 3. getPointName stops at the first match, so a stored 0
// reads as PFL, and a stored 1 as PostPan.
const uint32_t INCHPOINTVAL_TABLE[] = {0, 1, 0, 0};
const uint32_t OUTCHPOINTVAL_TABLE[] = {0, 1};

// Both the row count and getMode's answer for an unknown word, so one test against it catches
// unknown words and integers beyond the table alike.
constexpr uint32_t kCueModeNum = 2;
constexpr uint32_t kCueCategoryNum = 10;

void cueSetWord(KVariant& value, const std::string& word) {
    (void)value.setString(word.c_str(), (unsigned)word.size());
}

// The table expressions give a row number for a text or a ratio; the cue
// writes take the row's word.
void cueWordOfRow(KVariant& value, const Expression::StringTableExpression& expression) {
    // A value that is already a word passes through unchanged.
    if (!isIntegerValue(value)) return;
    const char* word = nullptr;
    // If the row has no word, value stays an integer. The setValue that follows takes words only
    // and refuses it with kScpInvalid, so nothing is written.
    if (expression.get_String(word, value.toUInt32(), Expression::TEXT_LONG) == 0 && word != nullptr)
        (void)value.setString(word, (unsigned)strlen(word));
}

// Called before any attributes are reported, so that an address the facade cannot describe gives
// an error instead of a fixed description. Of the three adaptors only the cue point goes on to use
// attrib, for its default.
bool cueAttributesReadable(DeviceControl::IFacade* facade, const uint32_t* fastAddress, uint32_t levels,
                           MMS::T_PRM_ATTRIB& attrib) {
    return facade->getPrmAttribFast(&attrib, nullptr, fastAddress, levels) >= 0;
}

// A word value as text (at most 32 characters), another through the
// expression; a failed conversion leaves the text empty.
void cueTextOf(SCP::ScpString& text, const KVariant& value, const Expression::IExpression& expression,
               const Expression::PrmAttribute& attribute) {
    text.clear();
    if (isStringValue(value)) {
        (void)SCP::scpTextFromUtf8(text, value.toString(nullptr), kScpExprTextChars);
        return;
    }
    // One more than the text limit, for the terminating zero.
    char shown[kScpExprTextChars + 1] = {};
    uint32_t length = 0;
    // The failure is not passed on: the getText methods return 0 after this call, and the client
    // receives an empty text.
    if (expression.toText(shown, length, sizeof shown, value, attribute, Expression::TEXT_LONG) < 0) return;
    (void)SCP::scpTextFromUtf8(text, shown, kScpExprTextChars);
}

// The limit is kScpAsciiTextChars, so callers pass a buffer one character larger to leave room for
// the terminating zero that their strlen relies on.
bool cueTextAscii(char* out, uint32_t capacity, const SCP::ScpString& text) {
    return asciiOfText(out, capacity, kScpAsciiTextChars, text);
}

}  // namespace

// --------------------------------------------------------------- cue mode

OrvaneSCPParameterAdaptor_CueMode::CueModeExpression::CueModeExpression()
    : Expression::StringTableExpression(CUEMODE_TABLE, kCueModeNum, 30, 330) {}

// The match is exact, case included: "mix" gives 2, which setValue refuses.
uint32_t OrvaneSCPParameterAdaptor_CueMode::CueModeExpression::getMode(const std::string& text) const {
    if (text == "MIX") return 0;
    if (text == "LAST") return 1;
    return 2;
}

int32_t OrvaneSCPParameterAdaptor_CueMode::CueModeExpression::getModeName(std::string& name, uint32_t mode) const {
    // Emptied before the range check, so that no old word remains in name after a failure.
    name.clear();
    if (mode >= kCueModeNum) return kScpInternal;
    name = CUEMODE_TABLE[mode].longName;
    return 0;
}

// All writes of the mode end here, those of setRatio, incDec and setText included. It takes the
// word, not the number: "LAST" is stored as 1, while the integer 1 is refused with kScpInvalid.
int32_t OrvaneSCPParameterAdaptor_CueMode::setValue(DeviceControl::IFacade* facade,
                                                    const SCPMMS::MMSAddrInfo& address, uint8_t factor,
                                                    const Expression::IExpression*, const Expression::PrmAttribute&,
                                                    const KVariant& value) {
    if (facade == nullptr || !addressComplete(address) || !value.isValid()) return kScpInternal;
    if (!isStringValue(value)) return kScpInvalid;
    const uint32_t mode = m_Expression.getMode(value.toString(nullptr));
    if (mode >= kCueModeNum) return kScpInvalid;
    // Any store result that is not negative becomes 0, so the caller learns of success or failure
    // and nothing finer.
    return storeWriteRaw(facade, address, factor, KVariant((int)mode)) < 0 ? kScpInternal : 0;
}

// The ratio selects a row, the row gives its word, and setValue turns the word back into the
// integer: row 1 becomes "LAST" and then a stored 1. The detour is needed because setValue accepts
// no integers.
int32_t OrvaneSCPParameterAdaptor_CueMode::setRatio(SCPA_SET_ARGS, uint32_t ratio, uint32_t resolution) {
    if (facade == nullptr || !addressComplete(address)) return kScpInternal;
    KVariant value;
    if (m_Expression.fromRatio(value, ratio, resolution, attribute) < 0) return kScpInternal;
    cueWordOfRow(value, m_Expression);
    return setValue(SCPA_PASS_SET, value);
}

// Steps from the word now in the store, so a failed read or a stored integer without a word ends
// the call before anything is written. What happens at the ends of the table is left to the
// expression's incDec, as no limit is applied here.
int32_t OrvaneSCPParameterAdaptor_CueMode::incDec(SCPA_SET_ARGS, int32_t steps, uint32_t fineness, uint32_t option) {
    if (facade == nullptr || !addressComplete(address) || fineness > 2) return kScpInternal;
    KVariant current;
    const int32_t r = getValue(current, facade, address, expression, attribute);
    if (r < 0) return r;
    KVariant next;
    if (m_Expression.incDec(next, current, attribute, steps, option, fineness) < 0) return kScpInternal;
    cueWordOfRow(next, m_Expression);
    return setValue(SCPA_PASS_SET, next);
}

int32_t OrvaneSCPParameterAdaptor_CueMode::setText(SCPA_SET_ARGS, const SCP::ScpString& text) {
    if (facade == nullptr || !addressComplete(address)) return kScpInternal;
    char ascii[kScpAsciiTextChars + 1];
    if (!cueTextAscii(ascii, sizeof ascii, text)) return kScpInternal;
    KVariant value;
    // The length counts the terminating zero, hence the + 1. A text that the table cannot convert
    // gives kScpInvalid, whereas one that fails the ASCII step above gives kScpInternal.
    if (m_Expression.fromText(value, ascii, (uint32_t)strlen(ascii) + 1, attribute) < 0) return kScpInvalid;
    cueWordOfRow(value, m_Expression);
    return setValue(SCPA_PASS_SET, value);
}

int32_t OrvaneSCPParameterAdaptor_CueMode::getValue(KVariant& value, DeviceControl::IFacade* facade,
                                                    const SCPMMS::MMSAddrInfo& address,
                                                    const Expression::IExpression*,
                                                    const Expression::PrmAttribute&) {
    KVariant stored;
    const int32_t r = storeRead(stored, facade, address);
    if (r < 0) return r;
    std::string word;
    // A stored integer outside the table has no word: 2 or more fails here, and value is left as
    // the caller passed it.
    if (!isIntegerValue(stored) || m_Expression.getModeName(word, stored.toUInt32()) < 0) return kScpInternal;
    cueSetWord(value, word);
    return 0;
}

// Starts from getValue so that its range check applies here too. A stored 1 becomes "LAST",
// getMode gives 1 again, and toRatio places row 1 within the table.
int32_t OrvaneSCPParameterAdaptor_CueMode::getRatio(uint32_t& ratio, uint32_t resolution, SCPA_READ_ARGS) {
    KVariant word;
    const int32_t r = getValue(word, SCPA_PASS_READ);
    if (r < 0) return r;
    // The ratio of the row: the mode is its row number.
    const KVariant row((unsigned int)m_Expression.getMode(word.toString(nullptr)));
    return m_Expression.toRatio(ratio, resolution, row, attribute) < 0 ? kScpInternal : 0;
}

int32_t OrvaneSCPParameterAdaptor_CueMode::getText(SCP::ScpString& text, SCPA_READ_ARGS) {
    text.clear();
    KVariant value;
    const int32_t r = getValue(value, SCPA_PASS_READ);
    if (r < 0) return r;
    cueTextOf(text, value, m_Expression, attribute);
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_CueMode::getAttrib(SCP::ScpAddressAttrib& attrib, DeviceControl::IFacade* facade,
                                                     const uint32_t* fastAddress, uint32_t levels) {
    if (facade == nullptr || fastAddress == nullptr) return kScpInternal;
    // Read only to learn whether the address can be described. Its content is not used; the
    // attributes sent are fixed, with MIX as the default.
    MMS::T_PRM_ATTRIB stored{};
    if (!cueAttributesReadable(facade, fastAddress, levels, stored)) return kScpInvalid;
    setFixedAttrib(attrib, 1, 1, 0, 5, KVariant("MIX", 3), SCP::ScpAddressAttrib::TYPE_STRING,
                   SCP::ScpAddressAttrib::ACCESS_RW);
    return 0;
}

// -------------------------------------------------------------- cue point

OrvaneSCPParameterAdaptor_CuePoint::CuePointExpression::CuePointExpression(const TableForm* rows, uint32_t count,
                                                                           const uint32_t* values,
                                                                           uint32_t valueCount)
    : Expression::StringTableExpression(rows, count, 30, 330), m_Values(values), m_ValueCount(valueCount) {}

// Finds the position of the word among the rows and returns the value at the same position, so a
// stored value need not equal its row number. The output value is set only on success.
int32_t OrvaneSCPParameterAdaptor_CuePoint::CuePointExpression::getPoint(const std::string& text,
                                                                         uint32_t& value) const {
    if (text.empty() || m_Values == nullptr) return kScpInternal;
    uint32_t position = 0;
    if (searchStrings(text.c_str(), (uint32_t)text.size() + 1, position) < 0) return kScpInternal;
    // A position beyond the value table, or a value with its top bit set, counts as having no
    // value. Neither of the two tables above holds such a value.
    if (position >= m_ValueCount || (int32_t)m_Values[position] < 0) return kScpInternal;
    value = m_Values[position];
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_CuePoint::CuePointExpression::getPointName(std::string& name,
                                                                             uint32_t value) const {
    name.clear();
    if (m_Values == nullptr) return kScpInternal;
    // Bounded by both counts, so that tables of unequal length are read no further than the
    // shorter one.
    for (uint32_t i = 0; i < m_ValueCount && i < m_Count; ++i) {
        if (m_Values[i] != value) continue;
        name = m_Rows[i].longName;
        return 0;
    }
    return kScpInternal;
}

OrvaneSCPParameterAdaptor_CuePoint::InChPointExpression::InChPointExpression()
    : CuePointExpression(INCHPOINT_TABLE, 4, INCHPOINTVAL_TABLE, 4) {}

OrvaneSCPParameterAdaptor_CuePoint::OutChPointExpression::OutChPointExpression()
    : CuePointExpression(OUTCHPOINT_TABLE, 2, OUTCHPOINTVAL_TABLE, 2) {}

// Callers must test for null, as all the adaptor's methods below do before using the result. The
// pointer refers to a member and is valid only as long as the adaptor. Both expressions exist
// whichever point was chosen.
const OrvaneSCPParameterAdaptor_CuePoint::CuePointExpression*
OrvaneSCPParameterAdaptor_CuePoint::getCuePointExpression() const {
    switch (m_Point) {
    case 0: return &m_InCh;
    case 1: return &m_OutCh;
    default: return nullptr;
    }
}

// Other setters of the cue point end here as well. The word is replaced by the paired value, not
// by its row number, before the write; a word without a value gives kScpInvalid and leaves the
// store alone.
int32_t OrvaneSCPParameterAdaptor_CuePoint::setValue(DeviceControl::IFacade* facade,
                                                     const SCPMMS::MMSAddrInfo& address, uint8_t factor,
                                                     const Expression::IExpression*, const Expression::PrmAttribute&,
                                                     const KVariant& value) {
    const CuePointExpression* point = getCuePointExpression();
    if (point == nullptr || facade == nullptr || !addressComplete(address) || !value.isValid()) return kScpInternal;
    if (!isStringValue(value)) return kScpInvalid;
    uint32_t stored = 0;
    if (point->getPoint(value.toString(nullptr), stored) < 0) return kScpInvalid;
    return storeWriteRaw(facade, address, factor, KVariant((int)stored)) < 0 ? kScpInternal : 0;
}

int32_t OrvaneSCPParameterAdaptor_CuePoint::setRatio(SCPA_SET_ARGS, uint32_t ratio, uint32_t resolution) {
    const CuePointExpression* point = getCuePointExpression();
    if (point == nullptr || facade == nullptr || !addressComplete(address)) return kScpInternal;
    KVariant value;
    if (point->fromRatio(value, ratio, resolution, attribute) < 0) return kScpInternal;
    cueWordOfRow(value, *point);
    return setValue(SCPA_PASS_SET, value);
}

// Works like the cue mode's incDec, with the table picked by m_Point: the step is taken between
// rows, and setValue then finds the value paired with the new row's word.
int32_t OrvaneSCPParameterAdaptor_CuePoint::incDec(SCPA_SET_ARGS, int32_t steps, uint32_t fineness,
                                                   uint32_t option) {
    const CuePointExpression* point = getCuePointExpression();
    if (point == nullptr || facade == nullptr || !addressComplete(address) || fineness > 2) return kScpInternal;
    KVariant current;
    const int32_t r = getValue(current, facade, address, expression, attribute);
    if (r < 0) return r;
    KVariant next;
    if (point->incDec(next, current, attribute, steps, option, fineness) < 0) return kScpInternal;
    cueWordOfRow(next, *point);
    return setValue(SCPA_PASS_SET, next);
}

int32_t OrvaneSCPParameterAdaptor_CuePoint::setText(SCPA_SET_ARGS, const SCP::ScpString& text) {
    const CuePointExpression* point = getCuePointExpression();
    if (point == nullptr || facade == nullptr || !addressComplete(address)) return kScpInternal;
    char ascii[kScpAsciiTextChars + 1];
    if (!cueTextAscii(ascii, sizeof ascii, text)) return kScpInternal;
    KVariant value;
    if (point->fromText(value, ascii, (uint32_t)strlen(ascii) + 1, attribute) < 0) return kScpInvalid;
    cueWordOfRow(value, *point);
    return setValue(SCPA_PASS_SET, value);
}

int32_t OrvaneSCPParameterAdaptor_CuePoint::getValue(KVariant& value, DeviceControl::IFacade* facade,
                                                     const SCPMMS::MMSAddrInfo& address,
                                                     const Expression::IExpression*,
                                                     const Expression::PrmAttribute&) {
    const CuePointExpression* point = getCuePointExpression();
    if (point == nullptr) return kScpInternal;
    KVariant stored;
    const int32_t r = storeRead(stored, facade, address);
    if (r < 0) return r;
    std::string word;
    if (!isIntegerValue(stored) || point->getPointName(word, stored.toUInt32()) < 0) return kScpInternal;
    cueSetWord(value, word);
    return 0;
}

// The ratio is taken over rows, not over stored values, which may repeat or differ from the row
// number. The word from getValue is therefore searched again to find its row.
int32_t OrvaneSCPParameterAdaptor_CuePoint::getRatio(uint32_t& ratio, uint32_t resolution, SCPA_READ_ARGS) {
    const CuePointExpression* point = getCuePointExpression();
    if (point == nullptr) return kScpInternal;
    KVariant word;
    const int32_t r = getValue(word, SCPA_PASS_READ);
    if (r < 0) return r;
    uint32_t row = 0;
    const char* text = word.toString(nullptr);
    if (point->searchStrings(text, (uint32_t)strlen(text) + 1, row) < 0) return kScpInternal;
    return point->toRatio(ratio, resolution, KVariant(row), attribute) < 0 ? kScpInternal : 0;
}

int32_t OrvaneSCPParameterAdaptor_CuePoint::getText(SCP::ScpString& text, SCPA_READ_ARGS) {
    text.clear();
    const CuePointExpression* point = getCuePointExpression();
    if (point == nullptr) return kScpInternal;
    KVariant value;
    const int32_t r = getValue(value, SCPA_PASS_READ);
    if (r < 0) return r;
    cueTextOf(text, value, *point, attribute);
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_CuePoint::getAttrib(SCP::ScpAddressAttrib& attrib, DeviceControl::IFacade* facade,
                                                      const uint32_t* fastAddress, uint32_t levels) {
    const CuePointExpression* point = getCuePointExpression();
    if (point == nullptr || facade == nullptr || fastAddress == nullptr) return kScpInternal;
    MMS::T_PRM_ATTRIB stored{};
    if (!cueAttributesReadable(facade, fastAddress, levels, stored)) return kScpInvalid;
    std::string word;
    // The default is the facade's own, sent as a word. If it has none, the call fails before
    // attrib is touched.
    if (point->getPointName(word, stored.def.toUInt32()) < 0) return kScpInvalid;
    setFixedAttrib(attrib, 1, 1, 0, 8, KVariant(word.c_str(), (unsigned)word.size()),
                   SCP::ScpAddressAttrib::TYPE_STRING, SCP::ScpAddressAttrib::ACCESS_RW);
    return 0;
}

// ------------------------------------------------------------- active cue

OrvaneSCPParameterAdaptor_ActiveCue::CueCategoryExpression::CueCategoryExpression()
    : Expression::StringTableExpression(CUECATEGORY_TABLE, kCueCategoryNum, 30, 330) {}

// Gives the first row for a shared word, so OTHERS is 1 whichever row it was read from. An unknown
// word gives 10, which getCategoryName refuses.
uint32_t OrvaneSCPParameterAdaptor_ActiveCue::CueCategoryExpression::getCategory(const std::string& text) const {
    if (text == "NONE") return 0;
    if (text == "OTHERS") return 1;
    if (text == "INPUT") return 6;
    if (text == "DCA") return 8;
    if (text == "OUTPUT") return 9;
    return 10;
}

int32_t OrvaneSCPParameterAdaptor_ActiveCue::CueCategoryExpression::getCategoryName(std::string& name,
                                                                                    uint32_t category) const {
    name.clear();
    if (category >= kCueCategoryNum) return kScpInternal;
    name = CUECATEGORY_TABLE[category].longName;
    return 0;
}

// The four setters refuse without looking at their arguments, in line with the ACCESS_R that
// getAttrib reports.
int32_t OrvaneSCPParameterAdaptor_ActiveCue::setValue(SCPA_SET_UNUSED, const KVariant&) { return kScpReadOnly; }
int32_t OrvaneSCPParameterAdaptor_ActiveCue::setRatio(SCPA_SET_UNUSED, uint32_t, uint32_t) { return kScpReadOnly; }
int32_t OrvaneSCPParameterAdaptor_ActiveCue::incDec(SCPA_SET_UNUSED, int32_t, uint32_t, uint32_t) {
    return kScpReadOnly;
}
int32_t OrvaneSCPParameterAdaptor_ActiveCue::setText(SCPA_SET_UNUSED, const SCP::ScpString&) { return kScpReadOnly; }

int32_t OrvaneSCPParameterAdaptor_ActiveCue::getValue(KVariant& value, DeviceControl::IFacade* facade,
                                                      const SCPMMS::MMSAddrInfo& address,
                                                      const Expression::IExpression*,
                                                      const Expression::PrmAttribute&) {
    KVariant stored;
    const int32_t r = storeRead(stored, facade, address);
    if (r < 0) return r;
    std::string word;
    if (!isIntegerValue(stored) || m_Expression.getCategoryName(word, stored.toUInt32()) < 0) return kScpInternal;
    cueSetWord(value, word);
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_ActiveCue::getRatio(uint32_t& ratio, uint32_t resolution, SCPA_READ_ARGS) {
    KVariant word;
    const int32_t r = getValue(word, SCPA_PASS_READ);
    if (r < 0) return r;
    // The stored category is its row.
    KVariant stored;
    // The first read, through getValue, has checked that the category has a word. The integer is
    // fetched again because the word cannot give it back: a stored 7 reads as OTHERS, which
    // getCategory would place at row 1.
    if (storeRead(stored, facade, address) < 0) return kScpInternal;
    return m_Expression.toRatio(ratio, resolution, KVariant(stored.toUInt32()), attribute) < 0 ? kScpInternal : 0;
}

int32_t OrvaneSCPParameterAdaptor_ActiveCue::getText(SCP::ScpString& text, SCPA_READ_ARGS) {
    text.clear();
    KVariant value;
    const int32_t r = getValue(value, SCPA_PASS_READ);
    if (r < 0) return r;
    cueTextOf(text, value, m_Expression, attribute);
    return 0;
}

int32_t OrvaneSCPParameterAdaptor_ActiveCue::getAttrib(SCP::ScpAddressAttrib& attrib,
                                                       DeviceControl::IFacade* facade, const uint32_t* fastAddress,
                                                       uint32_t levels) {
    if (facade == nullptr || fastAddress == nullptr) return kScpInternal;
    MMS::T_PRM_ATTRIB stored{};
    if (!cueAttributesReadable(facade, fastAddress, levels, stored)) return kScpInvalid;
    setFixedAttrib(attrib, 1, 1, 0, 7, KVariant("NONE", 4), SCP::ScpAddressAttrib::TYPE_STRING,
                   SCP::ScpAddressAttrib::ACCESS_R);
    return 0;
}

}  // namespace ORVANE

#include "OrvaneSCP/OrvaneSCPAdaptorUndef_p.h"
