/*
 * Turns the enum values of the address, meter and snapshot descriptions into their wire words and
 * back, and resets those descriptions. Both directions share one word table per enum, read by
 * attribWordOf and searched by attribLookUpWord. The classes' string methods only pick the table
 * and its length.
 */
#include "SCP/ScpAttrib.h"

#include "SCP/ScpHeap.h"
#include "klib/klib_string.h"

namespace SCP {

namespace {

// A word's place in its table is its enum value, so the order must follow the enums in the header,
// and a new word also needs the counts passed below raised.
const char* const kAddressTypeWords[] = {"integer", "freq", "binary", "string"};
const char* const kUiTypeWords[] = {"any", "fader", "latchsw", "unlatchsw", "list", "knob"};
const char* const kAccessWords[] = {"rw", "r", "w"};
const char* const kMeterTypeWords[] = {"level", "hold", "gr", "vu", "raw"};
const char* const kSnapshotAttribWords[] = {"empty", "user", "preinst", "reserve"};

// A value past the table gives "?" and not a null pointer, so the result can be printed directly.
const char* attribWordOf(const char* const* words, uint32_t count, uint32_t value) {
    return value < count ? words[value] : "?";
}

// Whole-text, case-sensitive lookup; the output is 0 unless a word matched.
template <class E>
int32_t attribLookUpWord(E& out, const char* const* words, uint32_t count, const char* text) {
    // Zero is also the first valid enum value, so a caller must check the return code to tell a
    // failed lookup from a match on the first word.
    out = (E)0;
    if (text == nullptr) return (int32_t)0x80000000;
    for (uint32_t i = 0; i < count; ++i) {
        // The huge limit makes the comparison cover the whole text: "r" does not match "rw" but
        // goes on to its own entry, value 1.
        if (klib_strncmp(words[i], text, 0xFFFFFFFFu) == 0) {
            out = (E)i;
            return 0;
        }
    }
    return (int32_t)0x80000000;
}

}  // namespace

ScpAddressAttrib::ScpAddressAttrib() : address(201, "UnicodeString", getScpHeapId()) {}

int32_t ScpAddressAttrib::clear() {
    address.clear();
    xnum = ynum = min = max = 0;
    // An invalid variant marks "no default given", which a plain 0 could not express.
    defaultValue.invalid();
    unit = nullptr;
    type = TYPE_INTEGER;
    uiType = UI_ANY;
    access = ACCESS_RW;
    scaling = 0;
    return 0;
}

const char* ScpAddressAttrib::typeToString() const { return attribWordOf(kAddressTypeWords, 4, type); }
const char* ScpAddressAttrib::uiTypeToString() const { return attribWordOf(kUiTypeWords, 6, uiType); }
const char* ScpAddressAttrib::accessToString() const { return attribWordOf(kAccessWords, 3, access); }
int32_t ScpAddressAttrib::stringToType(Type& t, const char* text) { return attribLookUpWord(t, kAddressTypeWords, 4, text); }
int32_t ScpAddressAttrib::stringToUiType(UiType& t, const char* text) { return attribLookUpWord(t, kUiTypeWords, 6, text); }
int32_t ScpAddressAttrib::stringToAccess(Access& a, const char* text) { return attribLookUpWord(a, kAccessWords, 3, text); }

int32_t ScpMeterAttrib::clear() {
    // Drops the pointer only; the text belongs to someone else.
    address = nullptr;
    num = 0;
    type = TYPE_LEVEL;
    return 0;
}

const char* ScpMeterAttrib::typeToString() const { return attribWordOf(kMeterTypeWords, 5, type); }
int32_t ScpMeterAttrib::stringToType(Type& t, const char* text) { return attribLookUpWord(t, kMeterTypeWords, 5, text); }

ScpSnapshotAttrib::ScpSnapshotAttrib()
    : numberText(11, "UnicodeString", getScpHeapId()),
      title(65, "UnicodeString", getScpHeapId()),
      comment(201, "UnicodeString", getScpHeapId()) {}

int32_t ScpSnapshotAttrib::clear() {
    numberText.clear();
    title.clear();
    comment.clear();
    attrib = ATTRIB_EMPTY;
    return 0;
}

const char* ScpSnapshotAttrib::attribToString() const { return attribWordOf(kSnapshotAttribWords, 4, attrib); }
int32_t ScpSnapshotAttrib::stringToAttrib(Attrib& a, const char* text) {
    return attribLookUpWord(a, kSnapshotAttribWords, 4, text);
}

}  // namespace SCP
