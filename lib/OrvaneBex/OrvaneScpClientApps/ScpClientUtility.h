// Helpers shared by every device family of the SCP clients: field splitting,
// range clamping, the parameter-set version text of a device and its
// comparison, and elapsed time on the wrapping millisecond counter.
#ifndef ORVANEBEX_SCPCLIENTUTILITY_H
#define ORVANEBEX_SCPCLIENTUTILITY_H

#include <stdint.h>

#include <vector>

#include "klib/KVariant.h"

namespace ORVANE {

// One named parameter-set version a device reports ("IO:1.1.0").
struct ParamSetVer {
    KVariant name;  // text of at most 15 characters
    uint32_t major = 0;
    uint32_t minor = 0;
    uint32_t sub = 0;

    ParamSetVer() : name("", 16) {}
    ParamSetVer(const char* text, uint32_t ma, uint32_t mi, uint32_t su)
        : name(text, 16), major(ma), minor(mi), sub(su) {}
};

// A list of versions; its reserved capacity is the most entries a parse keeps.
typedef std::vector<ParamSetVer> ParamSetVerList;

// The ordering names of compareParamSetVer.
enum : int32_t {
    PSV_EQUAL = 0,
    PSV_OLDER = 1,
    PSV_NEWER = 2,
    PSV_NOT_TEXT = 3,
    PSV_OTHER_NAME = 4,
};

}  // namespace ORVANE

namespace ScpCltUtil {

enum : uint32_t { PARAMSETVER_FIELD_BYTES = 16 };

// Splits the source into fieldCount slots of slotSize bytes, each field ended
// by its own delimiter; blanks, tabs and line feeds are dropped, a field is
// cut to slotSize - 1 characters. consumed grows by the characters examined.
// 0; 0x80000000 for a null argument, a slot below 2 bytes or a count or
// length of 0.
int32_t splitToSubStrings(char* buffer, uint32_t slotSize, uint32_t fieldCount, const char* source,
                          uint32_t sourceLength, const char* delimiters, uint32_t& consumed);

// Clamps value into [minimum, maximum] (a reversed range clamps into
// [maximum, minimum]) by the value's kind; out is set by the caller first.
// 1 when clamped (a float only when it moved by more than 0.05), 0 when not,
// 0x80000000 for a kind that has no range.
int32_t round(KVariant& out, const KVariant& value, const KVariant& minimum, const KVariant& maximum);

// The real associate table is the client manager's: this one does nothing.
int32_t entryAssociateTable(uint32_t session, uint32_t modelGroup);

// "NAME:major.minor.sub[,...]" into versions (cleared first), keeping at most
// its reserved capacity and logging the rest: 0 when one was stored.
int32_t parseParamSetVer(ORVANE::ParamSetVerList& versions, const char* text, uint32_t length);

// PSV_EQUAL, PSV_OLDER (left older), PSV_NEWER, PSV_NOT_TEXT, PSV_OTHER_NAME.
int32_t compareParamSetVer(const ORVANE::ParamSetVer& left, const ORVANE::ParamSetVer& right);
// The same with the left side given as a constant table version (a null name
// is not text).
int32_t compareParamSetVer(const char* leftName, uint32_t major, uint32_t minor, uint32_t sub,
                           const ORVANE::ParamSetVer& right);

// now - then on the wrapping 32-bit millisecond counter.
uint32_t calcElapsedTime(uint32_t now, uint32_t then);

// Wide text to narrow ASCII in out (size bytes, terminated), stopping at a NUL;
// a character outside ASCII becomes a blank. The characters written.
uint32_t toNarrow(char* out, uint32_t size, const wchar_t* text);

// Whether the two narrow texts are equal ignoring ASCII letter case.
bool equalsIgnoreCase(const char* left, const char* right);

}  // namespace ScpCltUtil

#endif
