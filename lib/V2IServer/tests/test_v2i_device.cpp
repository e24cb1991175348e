// The health device object (information and status by key, device mode,
// events, the handler's answers) and the health meters.
#include <gtest/gtest.h>

#include <string>

#include "SCP/ScpDecoder.h"
#include "SCP/ScpTypes.h"
#include "V2IServer/module/V2iDeviceController.h"
#include "V2IServer/module/V2iMeter.h"
#include "oswrap/oswrap.h"
#include "v2i_fixture.h"

namespace {

using v2itest::narrow;
using v2itest::Wide;

// Answers every request with one status and counts the calls.
struct AnsweringHandler : V2I::V2iAbstractEventHandler {
    int32_t answer = 0;
    int calls = 0;
    int32_t count(int32_t r) { return ++calls, r; }
    int32_t onDevModeChange(const SCP::ScpString&) override { return count(answer); }
    int32_t onIdentifyEvent(unsigned char, unsigned char) override { return count(answer); }
    int32_t onListItemNumEvent(const SCP::ScpString&, unsigned& n, unsigned&, unsigned&) override {
        n = 9;
        return count(answer);
    }
    int32_t onListItemEvent(const SCP::ScpString&, unsigned, KVariant&, bool&) override { return count(answer); }
    int32_t onTimeSyncEvent(unsigned, unsigned, unsigned, unsigned, unsigned, unsigned) override {
        return count(answer);
    }
    int32_t onRebootEvent(unsigned) override { return count(answer); }
    int32_t onInitializeEvent(const SCP::ScpString&, unsigned) override { return count(answer); }
    int32_t onIdentifyEvent(unsigned) override { return count(answer); }
    int32_t onApplyUpdateEvent(const SCP::ScpString&, unsigned) override { return count(answer); }
};

class V2iDevice : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, device.initialize(nullptr)); }
    std::string status(const char* key, int32_t expected = 0) {
        Wide text("untouched");
        EXPECT_EQ(expected, device.getDeviceStatus(text, Wide(key))) << key;
        return narrow(text);
    }
    std::string info(const char* key, int32_t expected = 0) {
        Wide text("untouched");
        EXPECT_EQ(expected, device.getDeviceInfo(text, Wide(key))) << key;
        return narrow(text);
    }
    int32_t event(const char* name, std::initializer_list<const char*> arguments) {
        SCP::ScpUnicodeStringTable table;
        if (arguments.size() > 0) {
            EXPECT_EQ(0, table.initialize((uint32_t)arguments.size(), 32));
            for (const char* a : arguments) EXPECT_EQ(0, table.append(a));
        }
        return device.runEvent(0, Wide(name), table);
    }

    AnsweringHandler handler;
    V2I::V2iDeviceController device{handler};
};

TEST_F(V2iDevice, AnswersKeysExactlyAndLeavesTheTextForOthers) {
    EXPECT_EQ("RV8", info("productname"));
    EXPECT_EQ("Velmor Corporation", info("manufacturer"));
    EXPECT_EQ("1", info("hcslot"));
    EXPECT_EQ("", info("serialno"));
    EXPECT_EQ("untouched", info("Productname", SCP::SCP_E_INVALID_ARGUMENT));
    EXPECT_EQ("untouched", info("productname2", SCP::SCP_E_INVALID_ARGUMENT));
    EXPECT_EQ("down", status("power2"));
    EXPECT_EQ("normal", status("runmode"));
    EXPECT_EQ("untouched", status("productname", SCP::SCP_E_INVALID_ARGUMENT));
    // A writer's text replaces the default until the next initialisation.
    static const wchar_t kSerial[] = L"VM-0042";
    ASSERT_EQ(0, device.deviceInfo().setV2iDevInfo(11, kSerial));
    EXPECT_EQ("VM-0042", info("serialno"));
    EXPECT_EQ((kerr_t)0x80000000, device.deviceInfo().setV2iDevInfo(33, kSerial));
    const wchar_t* out = kSerial;
    EXPECT_EQ((kerr_t)0x80000000, device.deviceInfo().getV2iDevStatus(6, &out));
    EXPECT_EQ(kSerial, out);
    ASSERT_EQ(0, device.initialize(nullptr));
    EXPECT_EQ("", info("serialno"));
}

TEST_F(V2iDevice, DeviceModeChangesOnlyWhenTheHandlerAgrees) {
    EXPECT_EQ(0, device.changeDeviceMode(Wide("update")));
    EXPECT_EQ("update", status("runmode"));
    handler.answer = -1;
    EXPECT_EQ(SCP::SCP_E_ACCESS_DENIED, device.changeDeviceMode(Wide("diagnostic")));
    EXPECT_EQ("update", status("runmode"));
    const int calls = handler.calls;
    EXPECT_EQ(SCP::SCP_E_INVALID_ARGUMENT, device.changeDeviceMode(Wide("Normal")));
    EXPECT_EQ(calls, handler.calls);
    EXPECT_EQ("update", status("runmode"));
}

TEST_F(V2iDevice, RunsTransportAndIdentifyEvents) {
    EXPECT_EQ(0, event("transport", {"play"}));
    EXPECT_EQ(0, event("transport", {"stop", "extra"}));
    EXPECT_EQ(SCP::SCP_E_INVALID_ARGUMENT, event("transport", {"pause"}));
    EXPECT_EQ(SCP::SCP_E_INVALID_ARGUMENT, event("transport", {}));
    EXPECT_EQ(SCP::SCP_E_UNKNOWN_EVENT_ID, event("foo", {"play"}));
    EXPECT_EQ(0, event("identify", {}));
    handler.answer = -1;
    EXPECT_EQ(SCP::SCP_E_ACCESS_DENIED, event("identify", {}));
}

TEST_F(V2iDevice, ForwardersPassTheHandlersRefusalOnAsAccessDenied) {
    Wide list("V2I:/dev/history/sensor");
    for (int32_t answer : {0, 5, -1, (int32_t)0x80000000}) {
        handler.answer = answer;
        const int32_t expected = answer < 0 ? SCP::SCP_E_ACCESS_DENIED : 0;
        uint32_t n = 0, first = 0, last = 0;
        KVariant item;
        bool changed = false;
        EXPECT_EQ(expected, device.getListItemNum(list, n, first, last)) << answer;
        EXPECT_EQ(9u, n);
        EXPECT_EQ(expected, device.getListItem(list, 1, item, changed));
        EXPECT_EQ(expected, device.runTimeSync(2024, 1, 2, 3, 4, 5));
        EXPECT_EQ(expected, device.runReboot(0));
        EXPECT_EQ(expected, device.runInitialize(list, 0));
        EXPECT_EQ(expected, device.runIdentify(3));
        EXPECT_EQ(expected, device.runApplyUpdate(list, 0));
    }
}

class V2iMeters : public ::testing::Test {
protected:
    void SetUp() override {
        oswrap_test_Freeze1ms(1);
        oswrap_test_Set1msCount(100000);
        ASSERT_EQ(0, meter.initialize());
    }
    void TearDown() override {
        oswrap_test_Freeze1ms(0);
        oswrap_test_Set1msOffset(0);
    }

    V2I::V2iAbstractMeterApp app;
    V2I::V2iMeter meter{app};
};

TEST_F(V2iMeters, NamesTwoMetersIgnoringCase) {
    EXPECT_EQ(2u, meter.getAddressNum());
    uint32_t index = 9;
    EXPECT_EQ(0, meter.getIndexFromAddress(index, Wide("v2i:meterlevel/b")));
    EXPECT_EQ(1u, index);
    EXPECT_EQ(SCP::SCP_E_UNKNOWN_ADDRESS, meter.getIndexFromAddress(index, Wide("V2I:MeterLevel")));
    EXPECT_EQ(2u, index);
    Wide address("untouched");
    EXPECT_EQ(SCP::SCP_E_UNKNOWN_ADDRESS, meter.getAddress(address, 2));
    EXPECT_EQ("untouched", narrow(address));
    EXPECT_EQ(0, meter.getAddress(address, 0));
    EXPECT_EQ("V2I:MeterLevel/A", narrow(address));
    SCP::ScpMeterAttrib attrib;
    ASSERT_EQ(0, meter.getAttrib(attrib, 1));
    EXPECT_EQ(150u, attrib.num);
    EXPECT_EQ(SCP::ScpMeterAttrib::TYPE_LEVEL, attrib.type);
    EXPECT_EQ(SCP::SCP_E_UNKNOWN_ADDRESS, meter.getAttrib(attrib, 2));
    EXPECT_EQ(nullptr, attrib.address);
    EXPECT_EQ(0u, attrib.num);
}

TEST_F(V2iMeters, FetchesARampThatMovesWithTheClock) {
    for (uint32_t index : {0u, 1u}) {
        const uint8_t* data = nullptr;
        uint32_t count = 0;
        uint32_t now = 0;
        ASSERT_EQ(0, oswrap_Get1msCount(&now));
        ASSERT_EQ(0, meter.getMeters(data, count, index));
        ASSERT_EQ(150u, count);
        std::vector<uint8_t> before(data, data + count);
        for (uint32_t i = 0; i < count; ++i) ASSERT_EQ((10 * i + now / 64) % 256, before[i]) << i;
        oswrap_test_Advance1ms(640);
        ASSERT_EQ(0, meter.getMeters(data, count, index));
        for (uint32_t i = 0; i < count; ++i) EXPECT_EQ((uint8_t)(before[i] + 10), data[i]) << i;
    }
    const uint8_t* data = reinterpret_cast<const uint8_t*>(1);
    uint32_t count = 7;
    EXPECT_EQ(SCP::SCP_E_UNKNOWN_ADDRESS, meter.getMeters(data, count, 2));
    EXPECT_EQ(nullptr, data);
    EXPECT_EQ(0u, count);
}

TEST_F(V2iMeters, LevelsWrittenWholeReadBackUntilTheNextFetch) {
    uint8_t levels[150], out[150] = {};
    for (int i = 0; i < 150; ++i) levels[i] = (uint8_t)(255 - i);
    ASSERT_EQ(0, meter.meterInfo().setV2iMeterLevels(0, levels));
    ASSERT_EQ(0, meter.meterInfo().getV2iMeterLevels(0, out));
    EXPECT_EQ(0, memcmp(levels, out, sizeof out));
    EXPECT_EQ((kerr_t)0x80000000, meter.meterInfo().getV2iMeterLevels(2, out));
    EXPECT_EQ((kerr_t)0x80000000, meter.meterInfo().setV2iMeterLevels(0, nullptr));
    const uint8_t* data = nullptr;
    uint32_t count = 0;
    ASSERT_EQ(0, meter.getMeters(data, count, 0));
    ASSERT_EQ(0, meter.meterInfo().getV2iMeterLevels(0, out));
    EXPECT_NE(0, memcmp(levels, out, sizeof out));
}

}  // namespace
