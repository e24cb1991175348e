/*
 * Converts between an item index and the knob angles, fader positions, steps and texts of a value
 * that picks one entry from a fixed list. The conversions of the base class work from the Data
 * description alone, and the tables further down supply one description per subclass. Angles and
 * positions are first scaled to an item number and then passed through snapItem, which keeps an
 * item that is a stop at the wanted fineness and otherwise looks for the nearest one. The two
 * Dante classes replace the text methods because their texts belong to parameter values that
 * differ from the item index.
 */
#include "V2IServer/UIExpressions/EnumerateExpression.h"

#include <string.h>

#include "V2IServer/UIExpressions/UIExpressionsShared_p.h"

namespace UIExpressions {

namespace {

constexpr unsigned kEnumStyleAlternative = 4;
constexpr unsigned kEnumOptionLimit = 0xFFFFu;

// Cuts a text that doesn't fit and always terminates the result: five characters into a buffer of
// 4 leave three and the terminator. The length must be at least 1, because length - 1 would wrap
// at 0.
void copyBounded(char* buffer, unsigned long length, const char* text) {
    const size_t n = strlen(text);
    const size_t kept = n < length ? n : length - 1;
    memcpy(buffer, text, kept);
    buffer[kept] = '\0';
}

// The index of text among count texts (exact comparison), or count.
// The Dante classes' text checks: a fixed length whatever the handle, and
// no text kind but the value's.
kerr_t fixedLength(unsigned long& length, unsigned long fixed, unsigned option) {
    // An option with a bit set above the low 16 is refused; the low 16 bits have no influence on
    // the result.
    if (option > kEnumOptionLimit) return kUnsupported;
    length = fixed;
    return 0;
}

kerr_t valueTextAllowed(const char* buffer, unsigned long length, unsigned long fixed, unsigned option) {
    if (buffer == nullptr || length < fixed) return kBadArgument;
    return option > kEnumOptionLimit ? kUnsupported : 0;
}

// The value count stands for "not found". A null list gives it too, so an absent alternative list
// needs no check by the caller, and null entries are skipped before strcmp could read them.
uint64_t textIndex(const char* text, const char* const* texts, uint64_t count) {
    if (texts == nullptr) return count;
    for (uint64_t i = 0; i < count; ++i)
        if (texts[i] != nullptr && strcmp(text, texts[i]) == 0) return i;
    return count;
}

}  // namespace

EnumerateExpression::EnumerateExpression(const Data& data, IExpressionDestroyObserver* observer)
    : AbstractExpression(observer), m_Data(data) {}

IExpression* EnumerateExpression::queryInterfaceEvent(const char* name) {
    // Each cast selects the base that belongs to the name. An interface missing from this list
    // can't be obtained by name, even though the class implements it.
    return interfaceNamed(name, {{kParameterInterface, static_cast<IParameterExpression_v0*>(this)},
                                 {kPositionInterface, static_cast<IPositionExpression_v0*>(this)},
                                 {kDegreeInterface, static_cast<IDegreeExpression_v0*>(this)},
                                 {kTextInterface, static_cast<ITextExpression_v0*>(this)},
                                 {kIncDecInterface, static_cast<IIncDecExpression_v0*>(this)}});
}

kerr_t EnumerateExpression::getHandle(unsigned& handle, unsigned kind) const {
    return readBoundHandle(*this, handle, kind);
}

kerr_t EnumerateExpression::setHandle(unsigned handle, unsigned kind) { return writeBoundHandle(*this, handle, kind); }

// The bounds check comes first, so any number may be asked about. An item with fineness 2 is a
// stop at 0, 1 and 2 but not at 3.
bool EnumerateExpression::isStop(uint64_t item, unsigned fineness) const {
    return item < m_Data.size && m_Data.fineness[item] >= fineness;
}

// Searches outward from an item that is itself not tested. The two ends serve as fallbacks
// whatever their fineness: below starts at 0, and above starts one past the last item and is
// brought back at the end. A tie goes up: with stops at 2 and 4, item 3 becomes 4; with stops at 2
// and 5 it becomes 2.
uint64_t EnumerateExpression::nearestStop(uint64_t item, unsigned fineness) const {
    uint64_t below = 0;
    for (uint64_t j = item; j-- > 1;)
        if (isStop(j, fineness)) {
            below = j;
            break;
        }
    uint64_t above = m_Data.size;
    for (uint64_t j = item + 1; j < m_Data.size; ++j)
        if (isStop(j, fineness)) {
            above = j;
            break;
        }
    const uint64_t chosen = item - below < above - item ? below : above;
    return chosen >= m_Data.size ? m_Data.size - 1 : chosen;
}

// The exact code is returned only when the item is a stop. A caller that has already limited its
// input passes kAdjusted here, so that the limiting is still reported.
kerr_t EnumerateExpression::snapItem(unsigned& handle, uint64_t item, unsigned fineness, kerr_t exact) const {
    if (isStop(item, fineness)) {
        handle = (unsigned)item;
        return exact;
    }
    handle = (unsigned)nearestStop(item, fineness);
    return kAdjusted;
}

kerr_t EnumerateExpression::positionToHandle(unsigned& handle, unsigned position, unsigned resolution,
                                             unsigned fineness) const {
    // The scale divides by resolution - 1, so at least two positions are needed. A position beyond
    // the end counts as the last one. With 4 items and a resolution of 101, position 50 gives 50 *
    // 3 / 100 + 0.5 = 2, and position 49 gives 1.97, which is item 1.
    if (resolution < 2) return kBadArgument;
    if (position > resolution - 1) position = resolution - 1;
    const uint64_t item = (uint64_t)((double)position * (double)(m_Data.size - 1) / (resolution - 1) + 0.5);
    return snapItem(handle, item, fineness, 0);
}

kerr_t EnumerateExpression::handleToPosition(unsigned& position, unsigned handle, unsigned resolution) const {
    if (handle >= m_Data.size) return kBadArgument;
    // Adding 0.5 before the cast rounds to the nearest position: item 2 of 4 at a resolution of
    // 101 gives 66.67 + 0.5, so 67.
    position = (unsigned)((double)(resolution - 1) * handle / (double)(m_Data.size - 1) + 0.5);
    return 0;
}

kerr_t EnumerateExpression::degreeToHandle(unsigned& handle, int degree, unsigned fineness) const {
    // The remainder of a negative angle is negative in C++, hence the correction: -10 becomes 350.
    // The knob travels from 30 to 330 degrees, and angles in the gap below go to the first or last
    // item, whichever side they lie on.
    int d = degree % 360;
    if (d < 0) d += 360;
    double fraction;
    kerr_t code = 0;
    if (d < 30) {
        fraction = 0.0;
        code = kAdjusted;
    } else if (d > 330) {
        fraction = 1.0;
        code = kAdjusted;
    } else {
        fraction = (d - 30) / 300.0;
    }
    // Halfway round, at 180 degrees, the fraction is 0.5; with 5 items that is 0.5 * 4 + 0.5 =
    // 2.5, so item 2.
    const uint64_t item = (uint64_t)(fraction * (double)(m_Data.size - 1) + 0.5);
    return snapItem(handle, item, fineness, code);
}

kerr_t EnumerateExpression::handleToDegree(int& degree, unsigned handle) const {
    if (handle >= m_Data.size) return kBadArgument;
    // The 300 degrees of travel are divided evenly between the items: item 1 of 4 lies at 100 + 30
    // = 130 degrees.
    degree = (int)((double)handle / (double)(m_Data.size - 1) * 300.0 + 0.5) + 30;
    return 0;
}

// Moves by delta stops, not by delta items, and ignores the speed. A delta of 0 leaves even an
// invalid handle alone, while an invalid handle with a direction goes to the end that direction
// points to.
kerr_t EnumerateExpression::escalate(unsigned& handle, int delta, unsigned fineness, unsigned) const {
    if (delta == 0) return 0;
    if (handle >= m_Data.size) {
        handle = delta > 0 ? (unsigned)(m_Data.size - 1) : 0;
        return 0;
    }
    // Widened before the sign changes, since the smallest int has no positive counterpart in 32
    // bits.
    int64_t steps = delta > 0 ? delta : -(int64_t)delta;
    if (delta > 0) {
        for (uint64_t j = (uint64_t)handle + 1; j < m_Data.size; ++j)
            if (isStop(j, fineness) && --steps == 0) {
                handle = (unsigned)j;
                return 0;
            }
        // Too few stops were left in this direction, so the handle goes to the very end, whether
        // or not that item is a stop at this fineness.
        handle = (unsigned)(m_Data.size - 1);
    } else {
        for (uint64_t j = handle; j-- > 0;)
            if (isStop(j, fineness) && --steps == 0) {
                handle = (unsigned)j;
                return 0;
            }
        handle = 0;
    }
    return 0;
}

bool EnumerateExpression::rounding(unsigned& handle, unsigned fineness) const {
    if (isStop(handle, fineness)) return false;
    // An index past the list starts from the last item and also ends there, because the tie rule
    // of nearestStop prefers the upper side.
    handle = (unsigned)nearestStop(handle < m_Data.size ? handle : m_Data.size - 1, fineness);
    return true;
}

kerr_t EnumerateExpression::stringToHandle(unsigned& handle, const char* text, unsigned long, unsigned) const {
    if (text == nullptr) return kNoText;
    // The normal texts are searched first, so a text found in both lists takes its index from
    // them. The length argument is unused; the text must be terminated.
    uint64_t i = textIndex(text, m_Data.normalText, m_Data.size);
    if (i == m_Data.size) i = textIndex(text, m_Data.altText, m_Data.size);
    if (i == m_Data.size) return kBadArgument;
    handle = (unsigned)i;
    return 0;
}

kerr_t EnumerateExpression::getLength(unsigned long& length, unsigned handle, unsigned option) const {
    if (handle >= m_Data.size) return kBadArgument;
    const unsigned kind = textKind(option);
    // A title is offered only when the description has one. The descriptions built by
    // RV8_ENUM_DATA set it to null, so with them only the value text is available.
    if (kind != TEXT_VALUE && !(kind == TEXT_TITLE && m_Data.title != nullptr)) return kUnsupported;
    length = (unsigned long)m_Data.maxTextLength;
    return 0;
}

kerr_t EnumerateExpression::handleToString(char* buffer, unsigned long length, unsigned handle,
                                           unsigned option) const {
    // The buffer must hold the longest text of the list, even when the text of this handle is
    // shorter. This is the size getLength reports.
    if (buffer == nullptr || length < m_Data.maxTextLength || handle >= m_Data.size) return kBadArgument;
    const char* text;
    if (textKind(option) == TEXT_VALUE)
        text = textStyle(option) == kEnumStyleAlternative && m_Data.altText != nullptr ? m_Data.altText[handle]
                                                                                      : m_Data.normalText[handle];
    else if (textKind(option) == TEXT_TITLE && m_Data.title != nullptr)
        text = m_Data.title;
    else
        return kUnsupported;
    copyBounded(buffer, length, text != nullptr ? text : "");
    return 0;
}

// ---- the descriptions ---------------------------------------------------------

#define RV8_ENUM_DATA(Class) \
    const EnumerateExpression::Data Class::Enumerate = {size, maxTextLength, fineness, normalText, nullptr, nullptr}

// A fineness of 1 throughout makes every item a stop at 0 and 1 and none at 2 or above. There only
// the two ends remain: with four items, item 1 goes to 0 and item 2 goes to 3.
const unsigned OnOffEnumExpression::fineness[size] = {1, 1};
const char* const OnOffEnumExpression::normalText[size] = {"OFF", "ON"};
RV8_ENUM_DATA(OnOffEnumExpression);

const unsigned FaultStatusEnumExpression::fineness[size] = {1, 1, 1, 1};
const char* const FaultStatusEnumExpression::normalText[size] = {"none", "warning", "error", "fault"};
RV8_ENUM_DATA(FaultStatusEnumExpression);

// Seventeen entries, because 0 counts as well; the index equals the number shown.
const unsigned ExtensionCountEnumExpression::fineness[size] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
const char* const ExtensionCountEnumExpression::normalText[size] = {"0",  "1",  "2",  "3",  "4",  "5",
                                                                    "6",  "7",  "8",  "9",  "10", "11",
                                                                    "12", "13", "14", "15", "16"};
RV8_ENUM_DATA(ExtensionCountEnumExpression);

const unsigned LinkSpeedEnumExpression::fineness[size] = {1, 1, 1, 1, 1, 1};
const char* const LinkSpeedEnumExpression::normalText[size] = {"", "10", "100", "1,000(G)", "10,000(10G)",
                                                               "100,000(100G)"};
RV8_ENUM_DATA(LinkSpeedEnumExpression);

const unsigned WCMasterSyncEnumExpression::fineness[size] = {1, 1, 1};
const char* const WCMasterSyncEnumExpression::normalText[size] = {"Unlock", "Trying to lock", "Locked"};
RV8_ENUM_DATA(WCMasterSyncEnumExpression);

const unsigned WCDIOSyncEnumExpression::fineness[size] = {1, 1, 1, 1, 1};
const char* const WCDIOSyncEnumExpression::normalText[size] = {"Unknown (No clock)", "Unlock", "Lock but not sync'ed",
                                                               "SRC ON", "Sync'ed"};
RV8_ENUM_DATA(WCDIOSyncEnumExpression);

const unsigned DanteClockSyncEnumExpression::fineness[size] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
const char* const DanteClockSyncEnumExpression::normalText[size] = {
    "Starting up",          "Initializing", "Faulty",        "Disabled",
    "Listening",            "Leader prepairing", "Running as Leader", "Passive",
    "Uncalibrated",         "Running as Follower", "Passive listening", "Invalid"};
RV8_ENUM_DATA(DanteClockSyncEnumExpression);

// Row by row the values for the texts below, so both must keep the same order. The inherited knob,
// position and step methods use the row index: row 3 there is the value 4 here.
const unsigned DanteClockMuteEnumExpression::DanteClockMuteValueTable[size] = {0, 1, 2, 4, 8, 16};
const unsigned DanteClockMuteEnumExpression::fineness[size] = {1, 1, 1, 1, 1, 1};
const char* const DanteClockMuteEnumExpression::normalText[size] = {
    "Not muted", "Muted: Clock sync", "Muted: External clock", "Muted: Internal clock", "Muted: PTP",
    "Muted: User operation"};
RV8_ENUM_DATA(DanteClockMuteEnumExpression);

#undef RV8_ENUM_DATA

// ---- the Dante text operations --------------------------------------------------

kerr_t DanteClockSyncEnumExpression::stringToHandle(unsigned& handle, const char* text, unsigned long,
                                                    unsigned) const {
    if (text == nullptr) return kNoText;
    const uint64_t i = textIndex(text, normalText, size);
    if (i == size) return kBadArgument;
    // The last row is the one text whose value isn't its index: row 11 becomes 255.
    handle = i == size - 1 ? InvalidStatus_Value : (unsigned)i;
    return 0;
}

// The handle is ignored on purpose: the base method would reject 255 as lying beyond the 12 items.
kerr_t DanteClockSyncEnumExpression::getLength(unsigned long& length, unsigned, unsigned option) const {
    return fixedLength(length, maxTextLength, option);
}

kerr_t DanteClockSyncEnumExpression::handleToString(char* buffer, unsigned long length, unsigned handle,
                                                    unsigned option) const {
    const kerr_t allowed = valueTextAllowed(buffer, length, maxTextLength, option);
    if (allowed != 0) return allowed;
    // Must come before the range check, which would refuse 255.
    if (handle == InvalidStatus_Value) handle = size - 1;
    if (handle >= size) return kBadArgument;
    copyBounded(buffer, length, normalText[handle]);
    return 0;
}

kerr_t DanteClockMuteEnumExpression::stringToHandle(unsigned& handle, const char* text, unsigned long,
                                                    unsigned) const {
    if (text == nullptr) return kNoText;
    const uint64_t i = textIndex(text, normalText, size);
    if (i == size) return kBadArgument;
    handle = DanteClockMuteValueTable[i];
    return 0;
}

kerr_t DanteClockMuteEnumExpression::getLength(unsigned long& length, unsigned, unsigned option) const {
    return fixedLength(length, maxTextLength, option);
}

kerr_t DanteClockMuteEnumExpression::handleToString(char* buffer, unsigned long length, unsigned handle,
                                                    unsigned option) const {
    const kerr_t allowed = valueTextAllowed(buffer, length, maxTextLength, option);
    if (allowed != 0) return allowed;
    // Only an exact match counts. A combined value such as 3 (1 and 2 together) has no row and is
    // refused.
    for (uint64_t i = 0; i < size; ++i)
        if (DanteClockMuteValueTable[i] == handle) {
            copyBounded(buffer, length, normalText[i]);
            return 0;
        }
    return kBadArgument;
}

}  // namespace UIExpressions
