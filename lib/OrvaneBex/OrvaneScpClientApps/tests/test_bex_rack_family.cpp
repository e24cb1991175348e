/*
 * Drives a rack's device reporter, observer, parameter object and meter classes by direct calls,
 * with no device or network behind them. Text given to the device reporter is cached there and
 * also reaches the observer and the parameter list, which picks its tables from it, so one case
 * follows that path from report to chosen table. The others cover events, refused stores, and the
 * meter list before and after it is attached to its reporter. A result of 0 means accepted; a code
 * with the top bit set is a refusal.
 */
#include <gtest/gtest.h>

#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpDeviceReporter_Bex.h"
#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpMeterReporter_Bex.h"
#include "OrvaneBex/OrvaneScpClientApps/Bex/ScpSynchronizeObserver_Bex.h"
#include "bex_test_util.h"

namespace {

using namespace ORVANE;
using bextest::Text;

// One rack's family set, wired as the client manager wires it.
class BexRackFamily : public bextest::BexTest {
protected:
    // The reporter takes the observer in its constructor, so the observer has to exist first; the
    // parameter object is attached to the observer afterwards.
    void SetUp() override {
        BexTest::SetUp();
        observer = new ScpSynchronizeObserver_Bex(32);
        device = new ScpDeviceReporter_Bex(observer);
        parameter = new ScpParameter_Bex(new ScpParameterList_Bex());
        observer->SetParameterBex(parameter);
    }
    void TearDown() override {
        delete parameter;
        delete device;
        delete observer;
        BexTest::TearDown();
    }
    // Passing false leaves the changed mark alone. A failed lookup is recorded but does not end
    // the calling test.
    KVariant cached(uint32_t id, bool* changed = nullptr) {
        KVariant v;
        bool c = false;
        EXPECT_EQ(0, device->getCacheValue(v, c, id, false));
        if (changed) *changed = c;
        return v;
    }

    ScpSynchronizeObserver_Bex* observer = nullptr;
    ScpDeviceReporter_Bex* device = nullptr;
    ScpParameter_Bex* parameter = nullptr;
};

TEST_F(BexRackFamily, DeviceInformationIsCachedAndPassedOn) {
    EXPECT_EQ(0, device->reportDeviceInfo(0, Text("Bex4840-C3"), Text("ProductName")));
    EXPECT_EQ(0, device->reportDeviceInfo(0, Text("IO:1.1.0"), Text("paramsetver")));
    EXPECT_EQ(0, device->reportDeviceInfo(0, Text("16"), Text("inputport")));
    // Not a number: the call still succeeds, but the cached value reads as 0 with type 0.
    EXPECT_EQ(0, device->reportDeviceInfo(0, Text("many"), Text("outputport")));
    EXPECT_EQ(0, device->reportDeviceInfo(0, Text("V2.1\xC3\xA9"), Text("version")));
    // Run mode is a status key and the product name below an information key. Sent through the
    // wrong call, both return 0 and change nothing: run mode stays invalid and the name stays
    // Bex4840-C3.
    EXPECT_EQ(0, device->reportDeviceInfo(0, Text("normal"), Text("runmode")));
    EXPECT_EQ(0, device->reportDeviceStatus(0, Text("Other"), Text("productname")));
    EXPECT_EQ(0, device->reportDeviceStatus(0, Text("none"), Text("error")));

    bool changed = false;
    EXPECT_EQ("Bex4840-C3", bextest::textOf(cached(ScpDeviceReporter_Bex::ID_PRODUCTNAME, &changed)));
    EXPECT_TRUE(changed);
    EXPECT_EQ(16, cached(ScpDeviceReporter_Bex::ID_INPUTPORT).toInt32());
    EXPECT_EQ(0, cached(ScpDeviceReporter_Bex::ID_OUTPUTPORT).toInt32());
    EXPECT_EQ(0, cached(ScpDeviceReporter_Bex::ID_OUTPUTPORT).getType());
    EXPECT_EQ("V2.1 ", bextest::textOf(cached(ScpDeviceReporter_Bex::ID_VERSION)));
    EXPECT_FALSE(cached(ScpDeviceReporter_Bex::ID_RUNMODE).isValid());
    EXPECT_EQ("none", bextest::textOf(cached(ScpDeviceReporter_Bex::ID_ERROR)));
    EXPECT_STREQ("Bex4840-C3", observer->productName());
    EXPECT_STREQ("IO:1.1.0", observer->parameterSetVer());

    // The list has chosen by what the rack said: its leader item and tables.
    EXPECT_EQ("IO:Current/Dev/48VLeaderOn", bextest::narrow(parameter->list()->getParameterItem(11)->address));
    EXPECT_EQ(243u, observer->associateSequence().getCommandNum());

    KVariant v;
    // Reading with true clears the changed mark, which the next line checks.
    EXPECT_EQ(0, device->getCacheValue(v, changed, ScpDeviceReporter_Bex::ID_INPUTPORT, true));
    EXPECT_FALSE(device->isCacheChanged(ScpDeviceReporter_Bex::ID_INPUTPORT));
    // Nine items are cached, so id 9 is one past the last. The value still holds 16 from the read
    // above and must come back invalid.
    EXPECT_EQ((int32_t)0x80000005, device->getCacheValue(v, changed, 9, false));
    EXPECT_FALSE(v.isValid());
    EXPECT_EQ(9u, device->getCacheNum());
}

TEST_F(BexRackFamily, EventsModesAndStoreRefusals) {
    // Unknown data and an unknown id give different codes, and data is matched by case: "PLAY" is
    // refused.
    const struct {
        const char* id;
        const char* data;
        int32_t result;
    } events[] = {{"transport", "play", 0},
                  {"transport", "stop", 0},
                  {"transport", "rewind", (int32_t)0x80000004},
                  {"transport", "PLAY", (int32_t)0x80000004},
                  {"other", "play", (int32_t)0x80000006}};
    for (const auto& e : events) EXPECT_EQ(e.result, device->runEvent(0, Text(e.id), Text(e.data))) << e.data;
    EXPECT_EQ((int32_t)0x80000002, device->changeDeviceMode(0, Text("normal")));
    EXPECT_EQ(0, observer->StoreScpParameterSetVer(nullptr, 4));
    EXPECT_EQ((int32_t)0x80000000, observer->StoreScpParameterProductName("RV8", 0));
    // Without a parameter object even a well-formed product name is refused, and the associate
    // sequence has no commands.
    ScpSynchronizeObserver_Bex alone(32);
    EXPECT_EQ((int32_t)0x80000000, alone.StoreScpParameterProductName("RV8", 4));
    alone.SetParameterBex(nullptr);
    EXPECT_EQ(0u, alone.associateSequence().getCommandNum());
}

TEST_F(BexRackFamily, MeterListAndReporter) {
    ScpClientMeterList_Bex meters(false);
    EXPECT_FALSE(meters.shouldStartMeter());
    uint32_t index = 7;
    EXPECT_EQ(0, meters.getIndexFromAddress(index, Text("io:current/dev/inputlevel")));
    EXPECT_EQ(0u, index);
    // An unknown address also sets the index, to 1, the number of meters in the list.
    EXPECT_EQ((int32_t)0x80000005, meters.getIndexFromAddress(index, Text("IO:Other")));
    EXPECT_EQ(1u, index);
    SCP::ScpMeterAttrib attrib;
    ASSERT_EQ(0, meters.getAttrib(attrib, 0));
    EXPECT_EQ(128u, attrib.num);
    EXPECT_EQ(SCP::ScpMeterAttrib::TYPE_LEVEL, attrib.type);
    EXPECT_EQ((int32_t)0x80000005, meters.getAttrib(attrib, 1));
    EXPECT_EQ(nullptr, attrib.address);
    // The results fit 50 ms per unit, rounded down to a multiple of 400 and never below 400: 31
    // gives 1550, so 1200.
    const std::pair<uint8_t, uint32_t> intervals[] = {{0, 400}, {15, 400}, {16, 800}, {31, 1200}};
    for (const auto& c : intervals) {
        uint32_t ms = 0;
        EXPECT_EQ(0, meters.getAdjustUpdateInterval(ms, 0, c.first));
        EXPECT_EQ(c.second, ms) << (int)c.first;
    }
    uint32_t ms = 0;
    EXPECT_EQ(0, meters.getAdjustUpdateInterval(ms, 1, 40));
    EXPECT_EQ(400u, ms);
    EXPECT_EQ(getMeterItem_Bex(0)->interval, 400u);
    EXPECT_EQ(nullptr, getMeterItem_Bex(1));

    ScpMeterReporter_Bex reporter;
    EXPECT_EQ(0u, reporter.getAddressNum());
    EXPECT_EQ((int32_t)0x80000005, reporter.getIndexFromAddress(index, Text("IO:Current/Dev/InputLevel")));
    const uint8_t values[2] = {1, 2};
    EXPECT_EQ((int32_t)0x80000005, reporter.reportMeters(0, values, 2, 0));
    reporter.setMeterList(&meters);
    EXPECT_EQ(1u, reporter.getAddressNum());
    // Two values are accepted although the meter has 128 elements.
    EXPECT_EQ(0, reporter.reportMeters(0, values, 2, 0));
    SCP::ScpString address(64, "test");
    EXPECT_EQ(0, reporter.getAddress(address, 0));
    EXPECT_EQ("IO:Current/Dev/InputLevel", bextest::narrow(address));
}

}  // namespace
