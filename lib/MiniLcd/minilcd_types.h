// Statuses and small enumerations of the mini-LCD object model: time lines,
// frame buffers, regions, the controller model and its front ends.
#ifndef MINILCD_MINILCD_TYPES_H
#define MINILCD_MINILCD_TYPES_H

#include <stdint.h>

namespace MINILCD {

// 0 success, top bit set for failures.
enum : int32_t {
    MINILCD_OK = 0,
    MINILCD_E_FAIL = (int32_t)0x80000000,           // a CPU mode that does not exist
    MINILCD_E_RANGE = (int32_t)0x80000001,          // an argument out of range, a null pointer
    MINILCD_E_UNSUPPORTED = (int32_t)0x80000002,    // the object does not do this
    MINILCD_E_NO_MEMORY = (int32_t)0x80000003,      // no memory
    MINILCD_E_SHORT = (int32_t)0x80000003,          // a packet too short or full; an unknown command
    MINILCD_E_NEVER_STARTED = (int32_t)0x80000003,  // a time line that never ran
    MINILCD_E_NOT_FOUND = (int32_t)0x80000004,      // no such target; a field value or command refused
    MINILCD_E_NOT_READY = (int32_t)0x80000005,      // not initialised, not made, not attached
    MINILCD_E_TWICE = (int32_t)0x80000006,          // initialised twice
    MINILCD_E_BASE_LAYER = (int32_t)0x80000007,     // an LCD's base layer could not be made
    MINILCD_E_SOME_FAILED = (int32_t)0x80000008,    // at least one target of a range failed
    MINILCD_E_SEND = (int32_t)0x80000009,           // a packet refused by the send hook or too long
};

// Ids of LCDs, LEDs and CPUs: 255 addresses all of them.
enum : uint8_t { MINILCD_ALL = 255 };

// The ids an id addresses, as a range with first and end (exclusive):
// (id, id + 1) below the count, (0, count) for 255; (0, 0) and 0x80000001
// for any other id.
template <class Range>
int32_t makeIdRange(Range& range, uint8_t id, uint8_t count) {
    if (id == MINILCD_ALL || id < count) {
        range.first = id == MINILCD_ALL ? 0 : id;
        range.end = id == MINILCD_ALL ? count : (uint8_t)(id + 1);
        return MINILCD_OK;
    }
    range.first = range.end = 0;
    return MINILCD_E_RANGE;
}

// Calls f for each object of the range in id order, every one whatever the
// others answer; 0x80000008 when any failed.
template <class Range, class T, class F>
int32_t forEachOfRange(const Range& range, T* objects, F f) {
    bool failed = false;
    for (uint32_t i = range.first; i < range.end; ++i)
        if (f(objects[i]) != MINILCD_OK) failed = true;
    return failed ? MINILCD_E_SOME_FAILED : MINILCD_OK;
}

enum COLORPAT : uint8_t { COLORPAT_WHITE_ON_BLACK = 0, COLORPAT_BLACK_ON_WHITE = 1 };

// Blink periods 2000, 1000 and 500 ms; other values blink at 1000 ms.
enum BLINKSPEED : uint8_t { BLINKSPEED_SLOW = 0, BLINKSPEED_NORMAL = 1, BLINKSPEED_FAST = 2 };

enum REGIONTYPE : uint8_t { REGIONTYPE_TEXT = 0, REGIONTYPE_BITMAP = 1, REGIONTYPE_BAR = 2 };

// Stored in 4 bits; drawing refuses values above 3.
enum BARTYPE : uint8_t { BARTYPE_PLAIN = 0, BARTYPE_FRAMED = 1, BARTYPE_ROUNDED = 2, BARTYPE_MARKER = 3 };

enum BARDIR : uint8_t { BARDIR_DOWN = 0, BARDIR_UP = 1, BARDIR_RIGHT = 2, BARDIR_LEFT = 3 };

// 3 counts as centre.
enum XALIGNMODE : uint8_t { XALIGN_LEFT = 0, XALIGN_CENTER = 1, XALIGN_RIGHT = 2 };
enum YALIGNMODE : uint8_t { YALIGN_TOP = 0, YALIGN_CENTER = 1, YALIGN_BOTTOM = 2 };

// The string encodings of the text decoders.
enum ENCTYPE : uint32_t {
    ENCTYPE_SINGLE_BYTE = 0,
    ENCTYPE_SHIFT_JIS = 1,
    ENCTYPE_UTF8 = 2,
    ENCTYPE_UTF16BE = 3,
    ENCTYPE_UTF16LE = 4,
};

enum CPUMODE : uint32_t { CPUMODE_NORMAL = 0, CPUMODE_DIAGNOSIS = 1, CPUMODE_FIRMWARE_UPDATE = 2 };

// How an LED blinks between its base and its blink brightness.
enum LIGHTBLINK_TYPE : int32_t {
    LIGHTBLINK_OFF = 0,
    LIGHTBLINK_SLOW = 1,        // 500 ms on, 500 off
    LIGHTBLINK_LONG_ON = 2,     // 800 ms on, 200 off
    LIGHTBLINK_FAST = 3,        // 100 ms on, 100 off
    LIGHTBLINK_FADE_UP = 4,     // up in 1 s, then back at once
    LIGHTBLINK_FADE_UP_DOWN = 5,
    LIGHTBLINK_TWO_FLASHES = 6, // two flashes once, then the base brightness
};

}  // namespace MINILCD

#endif
