// The health SCP parameter object: addresses, read-only values, ratio and
// text conversions, attributes, snapshots, and the three periodic jobs with
// the application callbacks they make.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "SCP/ScpHeap.h"
#include "SCP/ScpTypes.h"
#include "V2IServer/module/V2iParameter.h"
#include "v2i_fixture.h"

namespace {

using namespace v2itest;

struct RecordingApp : V2I::V2iAbstractParameterApp {
    std::vector<std::string> calls;
    std::vector<std::tuple<unsigned, unsigned, unsigned>> headers;
    std::vector<std::tuple<unsigned, unsigned, int>> sensor;
    std::vector<std::pair<unsigned, unsigned>> faults;  // id, code
    unsigned exported = 0;
    int32_t onStartSavingSensorHistory() override { return calls.push_back("startSensor"), 0; }
    int32_t onSaveSensorHistoryHeaderInfo(unsigned id, unsigned i1, unsigned i2) override {
        headers.emplace_back(id, i1, i2);
        return 0;
    }
    int32_t onSaveSensorHistory(unsigned id, unsigned column, const KVariant& v) override {
        sensor.emplace_back(id, column, v.toInt32());
        return 0;
    }
    int32_t onFinishSavingSensorHistory() override { return calls.push_back("finishSensor"), 0; }
    int32_t onStartSavingFaultStatusHistory() override { return calls.push_back("startFault"), 0; }
    int32_t onSaveFaultStatusHistory(unsigned id, unsigned code, unsigned, unsigned, unsigned,
                                     V2I::AdditionalInfo&) override {
        faults.emplace_back(id, code);
        return 0;
    }
    int32_t onFinishSavingFaultStatusHistory() override { return calls.push_back("finishFault"), 0; }
    int32_t onExportStatisticsData(const uint8_t*, unsigned size) override { return exported = size, 0; }
};

struct CountingCallback : SCP::IScpParameterCallback {
    int changes = 0;
    int32_t onParameterChanged(uint8_t, uint32_t, uint32_t, uint32_t) override { return ++changes, 0; }
    int32_t onFoundDirty(uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t onFoundDirtyWithTarget(uint8_t, uint32_t, uint32_t, uint32_t) override { return 0; }
    int32_t onSnapshotChanged(uint8_t, const SCP::ScpString&, uint32_t, const SCP::ScpString&,
                              SSChangeReason) override {
        return 0;
    }
};

class V2iParameterObject : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(0, parameter.initialize(&callback)); }
    uint32_t numberOf(const char* address) {
        uint32_t n = 0;
        EXPECT_EQ(0, parameter.getIndexFromAddress(n, Wide(address))) << address;
        return n;
    }
    uint32_t storedId(uint32_t row) { return (uint32_t)readInt(parameter.store(), 255, row); }

    RecordingApp app;
    CountingCallback callback;
    V2I::V2iParameter parameter{app};
};

TEST_F(V2iParameterObject, NamesTheFiftyEightSupportedRowsIgnoringCase) {
    ASSERT_EQ(58u, parameter.getAddressNum());
    Wide address("untouched");
    EXPECT_EQ(SCP::SCP_E_UNKNOWN_ADDRESS, parameter.getAddress(address, 58));
    EXPECT_EQ(0, parameter.getAddress(address, 0));
    EXPECT_EQ("V2I:Profile/Manufacturer", narrow(address));
    const uint32_t n = numberOf("v2i:mon/inttemp");
    ASSERT_EQ(0, parameter.getAddress(address, n));
    EXPECT_EQ("V2I:Mon/IntTemp", narrow(address));
    uint32_t m = 0;
    EXPECT_EQ(SCP::SCP_E_UNKNOWN_ADDRESS, parameter.getIndexFromAddress(m, Wide("V2I:Mon/Int")));
    EXPECT_EQ(58u, m);
    EXPECT_EQ(SCP::SCP_E_UNKNOWN_ADDRESS, parameter.getIndexFromAddress(m, Wide("V2I:Mon/IntTemp/X")));
}

TEST_F(V2iParameterObject, EveryWriteIsReadOnlyAndTellsNobody) {
    for (uint32_t n = 0; n < parameter.getAddressNum(); ++n) {
        EXPECT_EQ(SCP::SCP_E_READ_ONLY, parameter.setValue(0, n, 0, 0, KVariant(1))) << n;
    }
    EXPECT_EQ(SCP::SCP_E_UNKNOWN_ADDRESS, parameter.setValue(0, 58, 0, 0, KVariant(1)));
    EXPECT_EQ(0, callback.changes);
    EXPECT_EQ(2500, readInt(parameter.store(), 255, kIntTemp));
}

TEST_F(V2iParameterObject, RatioAndTextFollowTheRowsExpression) {
    const uint32_t clockMute = numberOf("V2I.DANTE:Mon/ClockMute");
    const uint32_t intTemp = numberOf("V2I:Mon/IntTemp");
    // An enumeration row looks at the resolution; a default row has no
    // position interface at all.
    EXPECT_EQ(SCP::SCP_E_INVALID_ARGUMENT, parameter.setRatio(0, clockMute, 0, 0, 5, 0));
    EXPECT_EQ(SCP::SCP_E_INTERNAL, parameter.setRatio(0, intTemp, 0, 0, 5, 0));
    EXPECT_EQ(SCP::SCP_E_READ_ONLY, parameter.setRatio(0, clockMute, 0, 0, 1, 2));
    uint32_t position = 7;
    EXPECT_EQ(SCP::SCP_E_INTERNAL, parameter.getRatio(position, 100, 0, intTemp, 0, 0));
    EXPECT_EQ(0u, position);
    EXPECT_EQ(0, parameter.getRatio(position, 100, 0, clockMute, 0, 0));

    SCP::ScpString text(64, "test");
    ASSERT_EQ(0, parameter.store().setV2iParameter(255, kIntTemp, 0, 0, KVariant(2345)));
    EXPECT_EQ(0, parameter.getText(text, 255, intTemp, 0, 0));
    EXPECT_EQ("23.45", narrow(text));
    ASSERT_EQ(0, parameter.store().setV2iParameter(255, kIntTemp, 0, 0, KVariant(-150)));
    EXPECT_EQ(0, parameter.getText(text, 255, intTemp, 0, 0));
    EXPECT_EQ("-1.50", narrow(text));
    EXPECT_EQ(0, parameter.getText(text, 255, numberOf("V2I:Profile/ProductName"), 0, 0));
    EXPECT_EQ("RV8", narrow(text));
    EXPECT_EQ(0, parameter.getText(text, 255, clockMute, 0, 0));
    EXPECT_EQ("Not muted", narrow(text));
    EXPECT_EQ(SCP::SCP_E_UNKNOWN_ADDRESS, parameter.getText(text, 255, 58, 0, 0));
    EXPECT_TRUE(text.empty());
}

TEST_F(V2iParameterObject, DescribesARowWithItsRange) {
    SCP::ScpAddressAttrib attrib;
    ASSERT_EQ(0, parameter.getAttrib(attrib, numberOf("V2I:DevStatus/WC/Master/Fs")));
    EXPECT_EQ("V2I:DevStatus/WC/Master/Fs", narrow(attrib.address));
    EXPECT_EQ(20900, attrib.min);
    EXPECT_EQ(4032000, attrib.max);
    EXPECT_EQ(96000, attrib.defaultValue.toInt32());
    EXPECT_STREQ("Hz", attrib.unit);
    EXPECT_STREQ("r", attrib.accessToString());
    EXPECT_EQ(1, attrib.xnum);
    EXPECT_EQ(1, attrib.ynum);
    attrib.min = 5;
    EXPECT_EQ(SCP::SCP_E_UNKNOWN_ADDRESS, parameter.getAttrib(attrib, 58));
    EXPECT_EQ(5, attrib.min);  // out of the count: left as it was
}

TEST_F(V2iParameterObject, SnapshotsDoNotExist) {
    Wide list("");
    SCP::ScpSnapshotAttrib attrib;
    uint32_t number = 3;
    bool edited = true;
    EXPECT_EQ(0u, parameter.getSnapshotNum(list));
    EXPECT_EQ(SCP::SCP_E_INVALID_ARGUMENT, parameter.setSnapshotNum(list, 1));
    EXPECT_EQ(SCP::SCP_E_INVALID_ARGUMENT, parameter.getSnapshotAttrib(attrib, list, 0));
    EXPECT_EQ(SCP::SCP_E_INVALID_ARGUMENT, parameter.setSnapshotAttrib(attrib, list, 0, 0));
    EXPECT_EQ(SCP::SCP_E_INVALID_ARGUMENT, parameter.getCurrentSnapshot(number, edited, list));
    EXPECT_EQ(SCP::SCP_E_INVALID_ARGUMENT, parameter.setCurrentSnapshot(number, false, 0, list));
    EXPECT_EQ(SCP::SCP_E_INVALID_ARGUMENT, parameter.recallSnapshot(0, list, 0));
    EXPECT_EQ(SCP::SCP_E_INVALID_ARGUMENT, parameter.updateSnapshot(0, list, 0));
    EXPECT_EQ(3u, number);
    uint32_t dirty = 9;
    EXPECT_EQ(0, parameter.checkDirty(dirty));
    EXPECT_EQ(0u, dirty);
}

TEST_F(V2iParameterObject, SensorSavingNumbersAfterTheStoredIdAndSendsHeadersOnce) {
    ASSERT_EQ(0, parameter.store().setV2iParameter(255, 26, 0, 0, KVariant(0xFFFFFFFFu)));
    ASSERT_EQ(0, parameter.store().setV2iParameter(255, kIntTemp, 0, 0, KVariant(3100)));
    ASSERT_EQ(0, parameter.runSavingSensorHistoryEvent(30));
    using Header = std::tuple<unsigned, unsigned, unsigned>;
    EXPECT_EQ((std::vector<Header>{Header(20001, 0, 0), Header(20028, 0, 0)}), app.headers);
    ASSERT_FALSE(app.sensor.empty());
    EXPECT_EQ(std::make_tuple(1u, 0u, 3100), app.sensor[0]);
    EXPECT_EQ(1u, storedId(26));
    uint32_t since = 0;
    ASSERT_EQ(0, parameter.store().getSensorHistorySettingTime(since, kIntTemp, 0, 0));
    EXPECT_EQ(30u, since);
    // The next saving takes the next id; the headers went out once.
    app.sensor.clear();
    ASSERT_EQ(0, parameter.runSavingSensorHistoryEvent(60));
    EXPECT_EQ(2u, app.headers.size());
    ASSERT_EQ(2u, app.sensor.size());
    EXPECT_EQ(std::make_tuple(2u, 1u, 0), app.sensor[1]);
    EXPECT_EQ(2u, storedId(26));
    EXPECT_EQ((std::vector<std::string>{"startSensor", "finishSensor", "startSensor", "finishSensor"}), app.calls);
}

TEST_F(V2iParameterObject, EachFaultRecordGetsTheNextId) {
    ASSERT_EQ(0, parameter.store().setV2iParameter(255, 25, 0, 0, KVariant(41u)));
    ASSERT_EQ(0, parameter.store().addV2iFaultStatusHistory(255, kBatteryFault, 0, 0, KVariant(2u), eventInfo("a")));
    ASSERT_EQ(0, parameter.store().addV2iFaultStatusHistory(255, kBatteryFault, 0, 0, KVariant(0u), eventInfo("b")));
    ASSERT_EQ(0, parameter.runSavingFaultStatusHistoryEvent());
    ASSERT_EQ(2u, app.faults.size());
    EXPECT_EQ(42u, app.faults[0].first);
    EXPECT_EQ(43u, app.faults[1].first);
    EXPECT_EQ(43u, storedId(25));
    EXPECT_EQ((std::vector<std::string>{"startFault", "finishFault"}), app.calls);
    // The history was handed over: the next saving finds none.
    ASSERT_EQ(0, parameter.runSavingFaultStatusHistoryEvent());
    EXPECT_EQ(2u, app.faults.size());
}

TEST_F(V2iParameterObject, ExportsOnlyWhileCollecting) {
    EXPECT_EQ(0, parameter.runExportStatisticsDataEvent());
    EXPECT_EQ(nullptr, parameter.exportBuffer());
    EXPECT_EQ(0u, app.exported);
    ASSERT_EQ(0, parameter.store().startStatistics());
    ASSERT_EQ(0, parameter.runExportStatisticsDataEvent());
    ASSERT_NE(nullptr, parameter.exportBuffer());
    EXPECT_EQ(parameter.store().getExportDataSize(), app.exported);
    const uint8_t* buffer = parameter.exportBuffer();
    ASSERT_EQ(0, parameter.runExportStatisticsDataEvent());
    EXPECT_EQ(buffer, parameter.exportBuffer());  // allocated once
}

}  // namespace
