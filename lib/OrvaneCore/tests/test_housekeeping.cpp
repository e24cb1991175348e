// Device-control housekeeping over recording fakes of the drivers: the fan
// thresholds and filter, the diagnostic answers to a "Diag" probe, the clock
// test on the process clock and the battery report.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MMSFunc/tests/console_fixture.h"
#include "OrvaneCore/OrvaneDeviceHousekeeping.h"
#include "OrvaneCore/OrvaneTemperatureTable.h"
#include "OrvaneCore/OrvaneV2iAccessor.h"
#include "klib/OSSupportTime.h"
#include "services_fixture.h"

using namespace ORVANE;

namespace {

struct FakeHardware : IHousekeepingHardware {
    kerr_t write(unsigned int command) override {
        writes.push_back(command);
        return failWrites ? (kerr_t)0x80000000 : 0;
    }
    bool isLowBattery() override { return low; }
    uint16_t temperatureRaw() override { return raw; }
    kerr_t macAddress(uint8_t bytes[6]) override {
        for (int i = 0; i < 6; ++i) bytes[i] = mac[i];
        return macStatus;
    }
    std::vector<unsigned int> writes;
    bool failWrites = false;
    bool low = false;
    uint16_t raw = 0;
    uint8_t mac[6] = {0x02, 0x52, 0x56, 0x01, 0x02, 0x03};
    kerr_t macStatus = 0;
};

struct FakeHost : IHousekeepingHost {
    void startDiagTimer() override { timer = true; }
    void stopDiagTimer() override { timer = false; }
    bool timer = false;
};

struct RecordingV2i : V2I::IV2iDataAccessor {
    kerr_t setV2iParameter(unsigned int, unsigned int index, unsigned int, unsigned int, int32_t value) override {
        params.emplace_back(index, value);
        return 0;
    }
    kerr_t addFaultStatusHistory(unsigned int index, unsigned int, unsigned int, int32_t value,
                                 const unsigned int*) override {
        history.emplace_back(index, value);
        return 0;
    }
    std::vector<std::pair<unsigned int, int32_t>> params, history;
};

// Fields from the installed descriptors, bound to the family collection,
// for a test that runs the thread system (which owns the OS wrapper).
class Fields {
public:
    explicit Fields(const std::vector<std::string>& names) {
        const std::string folder = RV8_DESCRIPTOR_DIR;
        for (const std::string& name : names) {
            std::unique_ptr<MMS::Field> field(new MMS::Field(nullptr, &m_Mutex, nullptr, nullptr, nullptr));
            const std::string file = "mms_" + name + ".xml";
            EXPECT_EQ(field->startBuild(), 0);
            EXPECT_EQ(MMS::XmlParser::Parse(field.get(), name.c_str(), 24, name.c_str(), 24, folder.c_str(),
                                            (unsigned int)folder.size() + 1, file.c_str(),
                                            (unsigned int)file.size() + 1, MMS::BUILD_OPTION_NONE),
                      0);
            EXPECT_EQ(field->linkBuild(1), 0);
            EXPECT_EQ(field->finishBuild(1), 0);
            broker.add(name.c_str(), field.get());
            m_Fields[name] = std::move(field);
        }
        m_Previous = MMSFUNC::setFieldBroker(&broker);
        EXPECT_EQ(MMSFUNC::FieldCollectionForKR::initialize(), 0);
    }
    ~Fields() {
        (void)MMSFUNC::FieldCollectionForKR::finalize();
        (void)MMSFUNC::setFieldBroker(m_Previous);
    }
    MMS::IField* field(const char* name) { return m_Fields[name].get(); }
    mmsfunctest::TestBroker broker;
    MMSFUNC::FieldCollectionForKR collection;

private:
    DeviceControl::MMSMutex m_Mutex;
    std::map<std::string, std::unique_ptr<MMS::Field>> m_Fields;
    MMSFUNC::IFieldBroker* m_Previous = nullptr;
};

// The raw reading of a temperature in tenths.
uint16_t rawOf(int tenths) { return kTemperatureTable[tenths + TEMPERATURE_TABLE_ZERO]; }

TEST(TemperatureTable, AnchorsAndNonRising) {
    const std::pair<int, uint16_t> anchors[] = {{0, 4050}, {400, 3608}, {650, 2816},
                                                {900, 1807}, {1400, 545}, {1650, 300}};
    for (const auto& a : anchors) EXPECT_EQ(kTemperatureTable[a.first], a.second) << a.first;
    for (int i = 1; i < TEMPERATURE_TABLE_SIZE; ++i) ASSERT_LE(kTemperatureTable[i], kTemperatureTable[i - 1]) << i;
    EXPECT_EQ(temperatureOfRaw(4050), -400);
    EXPECT_EQ(temperatureOfRaw(5000), -400);
    EXPECT_EQ(temperatureOfRaw(1807), 500);
    EXPECT_EQ(temperatureOfRaw(0), 1251);  // below every entry
}

class HousekeepingTest : public servicestest::ServicesTest {
protected:
    void SetUp() override {
        servicestest::ServicesTest::SetUp();
        console.reset(new Fields({"StaticSetup", "Status", "ConsoleStatus"}));
        keeper.reset(new OrvaneDeviceHousekeeping(hw, host, &console->collection));
        keeper->setSheetVersion(1);
        previousV2i = V2I::setV2iDataAccessor(&v2i);
        startTree({"Diag"});
    }
    void TearDown() override {
        V2I::setV2iDataAccessor(previousV2i);
        m_Root.reset();
        keeper.reset();
        console.reset();
        servicestest::ServicesTest::TearDown();
    }
    unsigned int read(const char* field, const char* path, int ch = -1) {
        MMSFUNC::MMSAddress a(console->field(field), field, path);
        if (ch >= 0) a.setCh(0, (unsigned)ch);
        return a.getValue().toUInt32();
    }
    void writeSheet(int ch, unsigned int v) {
        MMSFUNC::MMSAddress a(console->field("ConsoleStatus"), "ConsoleStatus", "AIO/Sheet/Type");
        ASSERT_EQ(a.setCh(1, (unsigned)ch), 0);
        ASSERT_EQ(a.setValue(KVariant(v), 0, 1, 0, 0, 0) < 0, false);
    }
    void feed(const std::vector<int>& tenths) {
        for (int t : tenths) {
            hw.raw = rawOf(t);
            ASSERT_EQ(keeper->onFanTimer(0), 0);
        }
    }
    TMS::AbstractMessage request(const char* name, unsigned int seq = 0) {
        TMS::AbstractMessage m;
        m.initialize(TMS::MSG_TYPE_USER, 0x10000000);
        m.addData("CommandName", name);
        m.addData("SequenceNo", seq);
        return m;
    }
    // The replies "Diag" has received, as (name, result, text).
    std::vector<std::string> replies(size_t count) {
        EXPECT_TRUE(tmstest::waitFor([&] { return probe("Diag").messageCount() >= count; }));
        std::vector<std::string> out;
        for (const TMS::AbstractMessage& m : probe("Diag").messages()) {
            if (m.messageId() == 0x10000002)
                out.push_back(std::string(m.data("CommandName").toString()) + ":" +
                              std::to_string(m.data("Result").toInt32()) + ":" + m.data("Message").toString());
            else
                out.push_back(std::string("out:") + m.data("Message").toString());
        }
        return out;
    }

    FakeHardware hw;
    FakeHost host;
    RecordingV2i v2i;
    V2I::IV2iDataAccessor* previousV2i = nullptr;
    std::unique_ptr<Fields> console;
    std::unique_ptr<OrvaneDeviceHousekeeping> keeper;
};

TEST_F(HousekeepingTest, SheetTypesChooseTheThresholds) {
    struct Case {
        unsigned int type0, type1, on, off;
    };
    for (const Case c : {Case{0, 0, 550, 500}, Case{0, 1, 490, 450}, Case{1, 0, 490, 450}}) {
        writeSheet(0, c.type0);
        writeSheet(1, c.type1);
        ASSERT_EQ(keeper->onChangeAIOSheet(), 0);
        EXPECT_EQ(keeper->fanOnThreshold(), c.on);
        EXPECT_EQ(keeper->fanOffThreshold(), c.off);
        EXPECT_EQ(read("StaticSetup", "Fan/Temperature/On"), c.on);
        EXPECT_EQ(read("StaticSetup", "Fan/Temperature/Off"), c.off);
    }
}

TEST_F(HousekeepingTest, TenSamplesSwitchTheFanThroughTheFilter) {
    keeper->setFanThresholds(490, 450);
    struct Case {
        std::vector<int> samples;
        std::vector<unsigned int> writes;
    };
    const Case cases[] = {
        {std::vector<int>(10, 500), {10}},
        {std::vector<int>(10, 470), {}},
        {std::vector<int>(10, 440), {11}},
        {{500, 500, 500, 500, 500, 500, 500, 500, 500, 560}, {}},
    };
    for (const Case& c : cases) {
        hw.writes.clear();
        v2i.params.clear();
        feed(c.samples);
        EXPECT_EQ(hw.writes, c.writes) << c.samples[0];
    }
    EXPECT_EQ(m_log.count("[E] invalid temperature:500 (avarage:506)\n"), 1);
    EXPECT_TRUE(v2i.params.empty());  // the refused ring reports nothing
    feed(std::vector<int>(10, 470));
    EXPECT_EQ(v2i.params, (std::vector<std::pair<unsigned int, int32_t>>{{27, 4700}}));

    hw.writes.clear();
    keeper->setSheetVersion(0);
    feed(std::vector<int>(10, 500));
    keeper->setSheetVersion(1);
    for (int i = 0; i < 10; ++i) keeper->onFanTimer(2);  // diagnosis: no fan control
    EXPECT_TRUE(hw.writes.empty());
}

TEST_F(HousekeepingTest, TemperatureLogWritesTheSample) {
    keeper->setTemperatureLog(true);
    feed({523});
    EXPECT_EQ((int)(int16_t)read("ConsoleStatus", "Fan/Temperature/Current"), 523);
}

TEST_F(HousekeepingTest, DiagnosticAnswers) {
    hw.low = true;
    ASSERT_EQ(keeper->onDiagRequest(request("FAN_ON")), 0);
    ASSERT_EQ(keeper->onDiagRequest(request("BATT", 0)), 0);
    ASSERT_EQ(keeper->onDiagRequest(request("MAC_ADDRESS")), 0);
    hw.mac[0] = 0x04;
    ASSERT_EQ(keeper->onDiagRequest(request("MAC_ADDRESS")), 0);
    hw.macStatus = (kerr_t)0x80000000;
    ASSERT_EQ(keeper->onDiagRequest(request("MAC_ADDRESS")), 0);
    ASSERT_EQ(keeper->onDiagRequest(request("TEMP_SENSOR")), 0);
    ASSERT_EQ(keeper->onDiagRequest(request("RTC")), 0);
    ASSERT_EQ(keeper->onDiagRequest(request("NOT_A_COMMAND")), 0);
    ASSERT_EQ(keeper->onDiagRequest(request("USB_VBUS_OFF", 0)), 0);
    EXPECT_EQ(keeper->pendingCommand(), 11);
    ASSERT_EQ(keeper->onDiagRequest(request("ABORT")), 0);
    EXPECT_EQ(keeper->pendingCommand(), -1);
    ASSERT_EQ(keeper->onDiagRequest(request("ABORT")), 0);  // nothing pending: no reply
    ASSERT_EQ(keeper->onDiagRequest(request("DIAG_START")), 0);
    EXPECT_TRUE(host.timer);
    ASSERT_EQ(keeper->onDiagRequest(request("DIAG_END")), 0);
    EXPECT_FALSE(host.timer);
    EXPECT_EQ(hw.writes, (std::vector<unsigned int>{10, 3, 2, 10, 0, 2, 1}));
    EXPECT_EQ(replies(10), (std::vector<std::string>{
                               "BATT:0:",
                               "MAC_ADDRESS:1:02:52:56:01:02:03",
                               "MAC_ADDRESS:0:04:52:56:01:02:03",
                               "MAC_ADDRESS:0:??:??:??:??:??:??",
                               "TEMP_SENSOR:0:",
                               "RTC:1:",
                               "NOT_A_COMMAND:0:",
                               "USB_VBUS_OFF:0:",
                               "DIAG_START:1:",
                               "DIAG_END:1:",
                           }));

    hw.failWrites = true;
    ASSERT_EQ(keeper->onDiagRequest(request("USB_VBUS_ON")), 0);
    EXPECT_EQ(keeper->pendingCommand(), -1);
}

TEST_F(HousekeepingTest, VersionAnswersCarryAnOutputLine) {
    ASSERT_EQ(keeper->onDiagRequest(request("PRODUCT_TYPE")), 0);
    const std::vector<std::string> r = replies(2);
    ASSERT_EQ(r.size(), 2u);
    EXPECT_EQ(r[0].rfind("PRODUCT_TYPE:1:", 0), 0u);
    EXPECT_EQ(r[1], "out:PRODUCT_TYPE " + r[0].substr(std::string("PRODUCT_TYPE:1:").size()));
}

TEST_F(HousekeepingTest, ClockTestRestoresTheProcessClock) {
    unsigned int y0, mo0, d0;
    ASSERT_EQ(OSSUPPORT::GetLocalDateTime(&y0, &mo0, &d0, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_TRUE(OrvaneDeviceHousekeeping::testClock());
    unsigned int y, mo, d;
    ASSERT_EQ(OSSUPPORT::GetLocalDateTime(&y, &mo, &d, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(y, y0);
    EXPECT_EQ(mo, mo0);
}

TEST_F(HousekeepingTest, BatteryReport) {
    hw.low = false;
    ASSERT_EQ(keeper->onInitializeBattery(), 0);
    hw.low = true;
    ASSERT_EQ(keeper->onStartupBattery(), 0);
    EXPECT_EQ(read("Status", "BatteryStatus/LowVoltage"), 1u);
    EXPECT_EQ(v2i.params, (std::vector<std::pair<unsigned int, int32_t>>{{35, 30}, {75, 2}}));
    EXPECT_EQ(v2i.history, (std::vector<std::pair<unsigned int, int32_t>>{{75, 2}}));
    ASSERT_EQ(keeper->onStartupBattery(), 0);  // unchanged: no new history entry
    EXPECT_EQ(v2i.history.size(), 1u);
}

}  // namespace
