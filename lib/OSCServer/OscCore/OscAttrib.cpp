/*
 * Converts the numeric codes in the attribute records to words and back. Each table's order
 * defines the codes, and two templates do the lookups for all tables, so the record methods only
 * choose a table. The clear() methods return a record to code 0, the first word of its table.
 */
#include "OSCServer/OscCore/OscAttrib.h"

namespace KOSC {

namespace {

const char* const kMeterTypeWords[] = {"level", "hold", "gr", "vu"};
// The positions of "binary" and "string" must stay equal to TYPE_BINARY and TYPE_STRING in the
// header.
const char* const kAddressTypeWords[] = {"integer", "freq", "binary", "string", "any"};
const char* const kUiTypeWords[] = {"any", "fader", "latchsw", "unlatchsw", "list", "knob"};
const char* const kAccessWords[] = {"rw", "r", "w"};
const char* const kSnapshotAttribWords[] = {"empty", "user", "preinst", "reserve"};

// N comes from the array itself, so a longer table needs no other change here. A code past the end
// gives "?", which is in no table and cannot be read back.
template <size_t N>
const char* attribWordOf(const char* const (&words)[N], uint32_t code) {
    return code < N ? words[code] : "?";
}

template <size_t N>
int32_t attribCodeOf(const char* const (&words)[N], uint32_t& out, const std::string& text) {
    // After a failure out holds 0, which is also the code of the first word, so callers must check
    // the return value.
    out = 0;
    for (uint32_t i = 0; i < N; ++i) {
        if (text == words[i]) {
            out = i;
            return 0;
        }
    }
    return (int32_t)0x80000000;
}

}  // namespace

const char* OscMeterAttrib::typeToString() const { return attribWordOf(kMeterTypeWords, type); }
int32_t OscMeterAttrib::stringToType(uint32_t& out, const std::string& text) {
    return attribCodeOf(kMeterTypeWords, out, text);
}
void OscMeterAttrib::clear() {
    address.clear();
    num = 0;
    type = 0;
}

const char* OscAddressAttrib::typeToString() const { return attribWordOf(kAddressTypeWords, type); }
const char* OscAddressAttrib::uiTypeToString() const { return attribWordOf(kUiTypeWords, uiType); }
const char* OscAddressAttrib::accessToString() const { return attribWordOf(kAccessWords, access); }
int32_t OscAddressAttrib::stringToType(uint32_t& out, const std::string& text) {
    return attribCodeOf(kAddressTypeWords, out, text);
}
int32_t OscAddressAttrib::stringToUiType(uint32_t& out, const std::string& text) {
    return attribCodeOf(kUiTypeWords, out, text);
}
int32_t OscAddressAttrib::stringToAccess(uint32_t& out, const std::string& text) {
    return attribCodeOf(kAccessWords, out, text);
}
void OscAddressAttrib::clear() {
    address.clear();
    xnum = ynum = 0;
    min = max = 0;
    defaultValue.invalid();
    // Only drops the pointer: the text belongs to the parameter provider and must not be freed
    // here.
    unit = nullptr;
    type = uiType = access = 0;
    scaling = 0;
}

const char* OscSnapshotAttrib::attribToString() const { return attribWordOf(kSnapshotAttribWords, attrib); }
int32_t OscSnapshotAttrib::stringToAttrib(uint32_t& out, const std::string& text) {
    return attribCodeOf(kSnapshotAttribWords, out, text);
}
void OscSnapshotAttrib::clear() {
    numberText.clear();
    title.clear();
    comment.clear();
    attrib = 0;
}

}  // namespace KOSC
