// A health store allocated and initialised as its owner does, optionally
// over a table of its own, with short readers and writers.
#ifndef V2ISERVER_TESTS_V2I_FIXTURE_H
#define V2ISERVER_TESTS_V2I_FIXTURE_H

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <string>

#include "SCP/ScpAttrib.h"
#include "V2IServer/module/V2iParameterInfo.h"

namespace v2itest {

constexpr kerr_t kFail = (kerr_t)0x80000000;
constexpr kerr_t kNotAllocated = (kerr_t)0x80000001;

// Address indices the tests name.
enum : uint32_t {
    kProductName = 1,
    kDevFault = 20,
    kWCMasterSync = 22,
    kIntTemp = 27,
    kEnvTemp = 28,
    kBattery = 35,
    kClockMute = 53,
    kFreqOffset = 54,
    kInterruptFault = 69,
    kBatteryFault = 75,
    kWCMasterSyncFault = 86,
    kOnCount = 121,
    kUpTimeLatest = 123,
    kUpTimeLongest = 124,
    kUpTimeUnnamed = 125,
    kUpTimeFreqDist = 126,
    kIntTempFreqDist = 128,
    kFaderOdometer = 148,
    kSwitchOdometer = 151,
    kDanteMuted = 153,
    kDanteFreqOffset = 154,
};

inline std::unique_ptr<V2I::V2iParameterInfo> makeStore(const V2I::ParameterItem* table = nullptr) {
    auto store = table ? std::make_unique<V2I::V2iParameterInfo>(table) : std::make_unique<V2I::V2iParameterInfo>();
    EXPECT_EQ(0, store->allocateDataArea());
    EXPECT_EQ(0, store->initializeCacheData());
    return store;
}

// The product's table with rows changed for rules no row of it uses:
// "V2I:Mon/Env/Temp" averages into a sensor history, and the momentary
// "V2I:Fault/PS/In/Volt/Interrupt" keeps a fault history.
inline const std::vector<V2I::ParameterItem>& fixtureTable() {
    static const std::vector<V2I::ParameterItem> table = [] {
        std::vector<V2I::ParameterItem> t(V2I::V2iParameterInfo::V2I_PARAM_SPEC_TABLE,
                                          V2I::V2iParameterInfo::V2I_PARAM_SPEC_TABLE + 161);
        t[kEnvTemp].functionFlags = V2I::FUNCTION_MONITOR | V2I::FUNCTION_SENSOR_HISTORY;
        t[kEnvTemp].holdMethod = V2I::HOLD_AVERAGE;
        t[kInterruptFault].functionFlags = V2I::FUNCTION_FAULT | V2I::FUNCTION_FAULT_HISTORY;
        return t;
    }();
    return table;
}

inline int32_t readInt(const V2I::V2iParameterInfo& store, uint8_t factor, uint32_t index, uint32_t i1 = 0,
                       uint32_t i2 = 0) {
    KVariant v;
    EXPECT_EQ(0, store.getV2iParameter(factor, index, i1, i2, v)) << "row " << index;
    return v.toInt32();
}

// The current value of a block without ending its hold period.
inline int32_t blockValue(const V2I::V2iParameterDataBlock* block, uint32_t i1 = 0, uint32_t i2 = 0) {
    uint8_t f = 0;
    KVariant v;
    EXPECT_NE(nullptr, block);
    if (!block) return 0;
    EXPECT_EQ(0, block->get(i1, i2, f, v));
    return v.toInt32();
}

inline V2I::AdditionalInfo eventInfo(const char* text = "") {
    V2I::AdditionalInfo info{};
    info.time.valid = 1;
    info.time.powerOnCount = 3;
    info.time.relativeSeconds = 77;
    snprintf(info.text, sizeof(info.text), "%s", text);
    info.length = (uint32_t)strlen(info.text);
    return info;
}

// An SCP text made from ASCII, and back.
struct Wide : SCP::ScpString {
    explicit Wide(const char* text, uint32_t capacity = 256) : SCP::ScpString(capacity, "v2itest") {
        (void)assignLatin1(text);
    }
};

inline std::string narrow(const SCP::ScpString& s) {
    std::string out;
    for (uint32_t i = 0; i < s.size(); ++i) out += (char)s[i].get();
    return out;
}

}  // namespace v2itest

#endif
