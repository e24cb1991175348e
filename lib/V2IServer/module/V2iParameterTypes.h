// The shared vocabulary of the health model: address and statistics
// indices, one row of the health parameter table, fault history records and
// the circumstances of a fault event.
#ifndef V2ISERVER_MODULE_V2IPARAMETERTYPES_H
#define V2ISERVER_MODULE_V2IPARAMETERTYPES_H

#include <stdint.h>
#include <wchar.h>

#include "SCP/ScpAttrib.h"
#include "V2IServer/UIExpressions/UIExpressionInterfaces.h"
#include "V2IServer/module/V2iParameterDataBlock.h"
#include "klib/KVariant.h"

namespace V2I {

// The position 0 to 160 of a row in the health parameter table.
enum ER2dAddressIndex : uint32_t { R2D_ADDRESS_INDEX_NUM = 161 };
// A row of the statistics rule table, 0 to 37.
enum ER2dStatisticsIndex : uint32_t { R2D_STATISTICS_INDEX_NUM = 38 };

enum EHoldMethod : uint32_t {
    HOLD_NONE = 0,
    HOLD_MIN = 1,
    HOLD_MAX = 2,
    HOLD_AVERAGE = 3,  // sensor history only
    HOLD_ABS_MAX = 4,
    HOLD_TRIPLE = 5,   // column 0 minimum, 1 maximum, 2 latest (history: average)
    HOLD_TRIPLE_2 = 6,
};

enum ECategory : uint32_t {
    CATEGORY_PROFILE = 0,
    CATEGORY_DEVICE_STATUS = 1,
    CATEGORY_MONITOR = 2,
    CATEGORY_FAULT = 3,
    CATEGORY_STATISTICS = 4,
};

// functionFlags. No flag at all: the parameter is not provided here.
enum : uint32_t {
    FUNCTION_PROFILE = 0x01,
    FUNCTION_DEVICE_STATUS = 0x02,
    FUNCTION_MONITOR = 0x04,
    FUNCTION_FAULT = 0x08,
    FUNCTION_CURRENT_VALUE = 0x0F,  // any of these keeps a current value
    FUNCTION_SENSOR_HISTORY = 0x10,
    FUNCTION_FAULT_HISTORY = 0x20,
    FUNCTION_STATISTICS = 0x40,
    FUNCTION_DIRECT_WRITE = 0x80,
};

struct ParameterItem {
    const wchar_t* address;  // "" for the reserved rows
    uint32_t id;
    uint32_t rows;
    uint32_t columns;
    UIExpressions::IUnknownExpression* expression;
    EHoldMethod holdMethod;
    V2iParameterDataBlock::EType dataType;
    KVariant minimum;
    KVariant maximum;  // strings: the field size, terminator included
    KVariant defaultValue;
    const char* unit;
    SCP::ScpAddressAttrib::Type scpType;
    SCP::ScpAddressAttrib::UiType scpUiType;
    SCP::ScpAddressAttrib::Access scpAccess;
    uint32_t scale;  // stored units per shown unit: 1 or 100
    ER2dAddressIndex addressIndex;
    uint32_t category;
    uint32_t functionFlags;
    ER2dStatisticsIndex statisticsIndex;
    uint32_t sensorHistoryColumns;
};

struct DateTime {
    uint8_t valid;
    uint16_t powerOnCount;
    uint32_t relativeSeconds;
    uint8_t year;   // since 1900
    uint8_t month;  // 0 to 11
    uint8_t day;
    uint8_t hour;
    uint8_t minute;
    uint8_t second;
};

struct AdditionalInfo {
    DateTime time;
    char text[129];
    uint32_t length;
};

// One record of the fault status history.
struct FaultStatus {
    enum EKind : uint32_t { KIND_FREE = 0, KIND_APPEARED = 1, KIND_CLEARED = 2, KIND_MOMENTARY = 3 };
    bool inUse;
    uint32_t faultCode;
    uint32_t value;
    uint32_t count;  // at most 255
    uint32_t kind;
    AdditionalInfo info;
    // Free: not in use, code 0xFFFFFFFF, time stamp marked valid, all else 0.
    void reset();
};

// A stateful fault being tracked: its code and the last value reported.
struct StatefulFaultState {
    bool inUse;
    uint32_t faultCode;
    uint32_t lastValue;
};

struct SensorHistoryHeaderInfo {
    uint32_t addressIndex;
    uint32_t id;
    char address[201];  // ASCII, a space for a character without an ASCII form
    uint32_t addressLength;  // terminator included; 0 for an empty address
    uint32_t index1;
    uint32_t index2;
};

}  // namespace V2I

#endif
