// The parameter tables of the 18 built-in effect types.
//
// An effect slot stores its parameters as 64 anonymous bank values; the
// table of the slot's type (found by its plug-in name) says what value n is:
// its name, value type, range, default, unit and expression kind, and for the
// tempo-synchronised parameters the change handler that runs before a write.
// All data is constant and nothing is allocated; any thread may read it.
#ifndef FXAPI_FXPARAMINFO_H
#define FXAPI_FXPARAMINFO_H

#include <stdint.h>

#include "klib/klib_status.h"

namespace FXAPI {

class FxModelAccess;

// Value types of a parameter; the store's type codes are 0x101, 0x102,
// 0x104, 0x001, 0x002 and 0x004 in this order.
enum FxValueType : uint32_t {
    FX_UINT8 = 0,
    FX_UINT16 = 1,
    FX_UINT32 = 2,
    FX_INT8 = 3,
    FX_INT16 = 4,
    FX_INT32 = 5,
};

constexpr uint32_t kFxNone = 0xFFFFFFFFu;
constexpr uint32_t kFxNameLength = 32;  // names are compared over this many characters
constexpr uint32_t kFxTypeCount = 18;

// Called before parameter id is written with value; false skips the write.
typedef bool (*FxChangeHandler)(FxModelAccess* access, uint32_t id, int32_t value, unsigned char level);

struct FxAddressInfo {
    uint32_t id;  // equals the record's position in its table
    const char* name;
    uint32_t valueType;  // FxValueType
    int32_t minimum;
    int32_t maximum;
    int32_t defaultValue;
    int32_t step;
    bool hasNominal;
    int32_t nominal;
    uint32_t scale;
    const char* unit;  // null: none
    uint32_t kind;     // key of the effect expression collection
    FxChangeHandler handler;
};

struct FxMeterInfo {
    uint32_t id;
    const char* name;
};

struct FxTypeInfo {
    const char* name;      // plug-in name
    const char* typeName;  // the same name
    const FxAddressInfo* parameters;
    uint32_t parameterCount;
    const FxMeterInfo* meters;
    uint32_t meterCount;
};

// The store type code of a value type, 0 for an unknown one.
uint32_t storeTypeOf(uint32_t valueType);

// Type index 0..17, or kFxNone; case-sensitive.
uint32_t getFxTypeIndex(const char* pluginName);
const FxTypeInfo* getFxTypeInfo(const char* pluginName);
const FxTypeInfo* getFxTypeInfo(uint32_t index);
// Null for an unknown type or an index not below the type's count.
const FxAddressInfo* getFxAddressInfo(const char* pluginName, uint32_t index);
// "PluginName/ParameterName" to the parameter index, or kFxNone.
uint32_t getFxAddressInfo(const char* address);

// The lookups of one current effect type (none after construction).
class FxAddressConverter {
public:
    FxAddressConverter() : m_Type(kFxNone) {}

    // 0, or 0x80000000 for a name not in the list (the converter then has no type).
    kerr_t changeFxType(const char* pluginName);
    const char* fxType() const;
    uint32_t paramNum() const;
    // "Name" or "Type/Name" to the index; a prefix naming another type is a
    // debug break and kFxNone.
    uint32_t paramId(const char* address) const;
    const FxAddressInfo* addressInfo(uint32_t index) const;
    const FxAddressInfo* addressInfo(const char* address) const;
    uint32_t meterNum() const;
    uint32_t meterId(const char* address) const;
    const FxMeterInfo* meterInfo(uint32_t index) const;
    const FxMeterInfo* meterInfo(const char* address) const;

    uint32_t typeIndex() const { return m_Type; }

private:
    const FxTypeInfo* current() const;

    uint32_t m_Type;
};

}  // namespace FXAPI

#endif
