// Records of the device families' static tables: a device parameter, its
// replacement by a newer parameter set, and the rows of the associate tables.
#ifndef ORVANEBEX_SCPPARAMITEM_H
#define ORVANEBEX_SCPPARAMITEM_H

#include <stdint.h>
#include <wchar.h>

#include "SCP/ScpAttrib.h"
#include "klib/KVariant.h"

namespace ORVANE {

// Action-mask bits of a parameter.
enum : uint32_t { ACTION_WRITE = 1, ACTION_READ = 2, ACTION_EVENT = 4 };

struct ParamItem {
    const wchar_t* address;
    uint32_t id;
    uint32_t xnum;
    uint32_t ynum;
    uint8_t flagA;
    uint8_t flagB;
    KVariant min;
    KVariant max;
    KVariant defaultValue;
    const char* unit;
    SCP::ScpAddressAttrib::Type type;
    SCP::ScpAddressAttrib::UiType uitype;
    SCP::ScpAddressAttrib::Access access;
    uint32_t scaling;
    uint32_t actionMask;
};

struct ParamItemSubset {
    uint32_t index;
    const ParamItem* item;
};

// One row of an associate command table: a sequence kind and its step count.
struct T_ASSOCIATE_ITEMS {
    uint32_t kind;
    uint32_t count;
};

struct T_ASSOCIATE_PARAMS {
    const char* address;
    uint32_t xnum;
    uint32_t ynum;
};

// One meter a device offers: its address, element count, the interval asked
// with MTRSTART, its SCP::ScpMeterAttrib type and the family's meter id.
struct MeterItem {
    const wchar_t* address;
    uint32_t num;
    uint32_t interval;
    uint32_t type;
    uint32_t id;
};

// The snapshot category a device family follows.
struct SnapshotItem {
    const wchar_t* category;
};

// An SCP text as narrow ASCII (a character outside ASCII becomes a blank),
// at most size - 1 characters, terminated. The characters written.
uint32_t narrowAddress(char* out, uint32_t size, const SCP::ScpString& text);

// Whether the SCP text equals the wide address ignoring ASCII letter case.
bool isSameAddress(const SCP::ScpString& text, const wchar_t* address);

// Fills an SCP address attribute from the item (min and max only when they
// are signed 32-bit values): 0, or 0x80000000 when the address did not fit.
int32_t fillAddressAttrib(SCP::ScpAddressAttrib& attrib, const ParamItem& item);

}  // namespace ORVANE

#endif
