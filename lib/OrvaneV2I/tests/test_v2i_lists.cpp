// The sensor and fault history lists and the device controller's handler:
// counts and UUID ranges, the write position after a reload, item texts,
// the changed flag, list names, and the delayed requests.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "OrvaneCore/tests/device_control_fixture.h"
#include "OrvaneV2I/ModelEventHandler.h"
#include "OrvaneV2I/ModelHistoryDataList.h"
#include "OrvaneV2I/V2iDataAccessor.h"

namespace {

// The answer to a refused request: an unknown list or UUID, a column out of range, a delay too
// long, or a tick with nothing to do.
constexpr kerr_t kListFail = (kerr_t)0x80000000;

// 512 leaves room for the longest name used here, 22 + 300 characters, so that name is refused for
// what it is and not because it was cut on the way.
struct Name : SCP::ScpString {
    explicit Name(const std::string& text) : SCP::ScpString(512, "test") { (void)assignLatin1(text.c_str()); }
};

const char kSensorList[] = "V2I:/dev/history/sensor";
const char kFaultList[] = "V2I:/dev/history/fault";

V2I::AdditionalInfo stamped(const char* supplement = "") {
    V2I::AdditionalInfo info{};
    // Appears in the texts as "20240102T030405,3+120": 3 and 120 form the relative time, the year
    // counts from 1900 (124 is 2024) and the month from 0.
    info.time = V2I::DateTime{1, 3, 120, 124, 0, 2, 3, 4, 5};
    snprintf(info.text, sizeof info.text, "%s", supplement);
    // Taken after the copy, so the length fits the text even when snprintf had to cut it.
    info.length = (uint32_t)strlen(info.text);
    return info;
}

class V2iHistoryLists : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(0, store.allocateDataArea());
        ASSERT_EQ(0, store.initializeCacheData());
        // Has to come before the list is made and initialized, because the list takes its sensor
        // columns from the installed store.
        accessor.install();
        list.reset(new V2I::ModelHistoryDataList());
        ASSERT_EQ(0, list->initialize());
        ASSERT_EQ(0, handler.setModelHistoryDataList(list.get()));
    }
    void addFault(unsigned uuid, unsigned status = 1, const char* supplement = "") {
        ASSERT_EQ(0, list->updateFaultDataStart());
        ASSERT_EQ(0, list->addFaultData(uuid, 0x80030001u, 2, 1, status, stamped(supplement)));
    }
    // Reads one item as text; UUID 0 is the header. A read also uses up the changed flag, so the
    // order of calls matters in cases that check it.
    std::string item(const char* name, unsigned uuid, bool* changedOut = nullptr, kerr_t expected = 0) {
        // Both start values are ones a handler that does nothing would leave behind: the text
        // shows an item not written, and true shows a flag not set.
        KVariant value("untouched", 10);
        bool changed = true;
        EXPECT_EQ(expected, handler.onListItemEvent(Name(name), uuid, value, changed)) << name << " " << uuid;
        if (changedOut != nullptr) *changedOut = changed;
        // A std::string must not be built from a null pointer.
        return value.toString() != nullptr ? value.toString() : "";
    }
    void counts(const std::string& name, unsigned count, unsigned first, unsigned last) {
        unsigned c = 99, f = 99, l = 99;
        EXPECT_EQ(0, handler.onListItemNumEvent(Name(name), c, f, l)) << name;
        EXPECT_EQ(count, c) << name;
        EXPECT_EQ(first, f) << name;
        EXPECT_EQ(last, l) << name;
    }

    // The sensor columns and tags come from the installed store.
    V2I::V2iParameterInfo store;
    // Holds a plain pointer to the store, so it is declared after it and destroyed before it. The
    // handler below stands in the same relation to the list.
    V2I::V2iDataAccessor accessor{nullptr, &store, nullptr};
    std::unique_ptr<V2I::ModelHistoryDataList> list;
    V2I::ModelEventHandler handler;
};

TEST_F(V2iHistoryLists, CountsRowsAndTheirUuidRange) {
    // A list without rows still reports one entry, the header, with the range 0 to 0.
    counts(kSensorList, 1, 0, 0);
    counts(kFaultList, 1, 0, 0);
    for (unsigned uuid : {5u, 6u, 7u}) addFault(uuid);
    // Once there are rows the header is left out: 3 entries, UUIDs 5 to 7. The list's own number
    // below still includes it, hence 4.
    counts(kFaultList, 3, 5, 7);
    EXPECT_EQ(4u, list->getFaultHistoryNum());
    // The empty name is the sensor list; a part of a list name is none.
    counts("", 1, 0, 0);
    unsigned c = 9, f = 9, l = 9;
    // List names must match in full and in case: a shorter name, one with extra letters and a
    // lower-case "v2i:" are all refused.
    for (const std::string& bad : {std::string("V2I:/dev/history"), std::string("V2I:/dev/history/faults"),
                                   std::string(kFaultList) + std::string(300, 'x'), std::string("v2i:/dev/history/fault")}) {
        EXPECT_EQ(kListFail, handler.onListItemNumEvent(Name(bad), c, f, l)) << bad;
        EXPECT_EQ(0u, c);
    }
    V2I::ModelEventHandler unbound;
    EXPECT_EQ(kListFail, unbound.onListItemNumEvent(Name(kFaultList), c, f, l));
}

// The ring has 256 rows. Cycle 257 goes back to row 0 and replaces UUID 1, while the history
// number stays at 256 rows plus the header.
TEST_F(V2iHistoryLists, SensorRingWrapsAndKeepsTheHistoryNumber) {
    const V2I::DateTime t{1, 1, 30, 124, 0, 1, 0, 0, 0};
    for (unsigned cycle = 1; cycle <= 257; ++cycle) {
        ASSERT_EQ(0, list->updateSensorDataStart());
        ASSERT_EQ(0, list->addSensorData(cycle, 0, KVariant(2500), t));
        ASSERT_EQ(0, list->addSensorData(cycle, 1, KVariant(3), t));
        ASSERT_EQ(0, list->updateSensorDataFinish());
        // After the last row the position rests at 256, one past the end; the wrap comes with the
        // next cycle.
        if (cycle == 256) EXPECT_EQ(256u, list->sensorRow);
    }
    EXPECT_EQ(1u, list->sensorRow);
    EXPECT_EQ(257u, list->getSensorHistoryNum());
    EXPECT_EQ(257u, list->sensorRows[0].items[0]->toUInt32());
    // 0xFFFFFFFE would wrap to 1 if the three fixed columns were added before the range check, so
    // the check must hold for the bare column number.
    for (unsigned column : {253u, 0xFFFFFFFEu}) EXPECT_EQ(kListFail, list->addSensorData(1, column, KVariant(1), t));
    EXPECT_EQ(kListFail, list->addSensorData(1, 0, KVariant(), t));
}

TEST_F(V2iHistoryLists, AReloadedRingContinuesAfterItsNewestRow) {
    // Builds a ring that has wrapped: rows 0 to 9 hold UUIDs 556 to 565, rows 10 to 255 hold 310
    // to 555. The numbers fall between rows 9 and 10, so 565 is the newest and row 10, the oldest,
    // is written next.
    for (unsigned row = 0; row < 256; ++row)
        ASSERT_EQ(0, list->sensorRows[row].setData(0, KVariant(row < 10 ? 556 + row : 300 + row)));
    unsigned last = 0;
    ASSERT_EQ(0, list->adjustSensorDataRow(last));
    EXPECT_EQ(10u, list->sensorRow);
    EXPECT_EQ(565u, last);

    V2I::ModelHistoryDataList wrapped;
    // A mark that shows whether the position is touched; last still holds 565 from above and must
    // be reset to 0.
    wrapped.faultRow = 77;
    // A first UUID of 0x7FFFFFFF or more ends the walk at once.
    ASSERT_EQ(0, wrapped.faultRows[0].setData(0, KVariant(0x7FFFFFFFu)));
    ASSERT_EQ(0, wrapped.adjustFaultDataRow(last));
    EXPECT_EQ(77u, wrapped.faultRow);
    EXPECT_EQ(0u, last);
}

TEST_F(V2iHistoryLists, ItemsAreTheHeaderOrARowAsText) {
    EXPECT_EQ("UUID,AbsTime,RelTime,Type,Severity,Count,Status,Supplement", item(kFaultList, 0));
    EXPECT_EQ("UUID,AbsTime,RelTime,20001:0:0,20028:0:0", item(kSensorList, 0));
    addFault(7);
    addFault(8, 2, "battery low");
    // The type is shown in hexadecimal without a prefix. Status 1 reads SO, 2 reads SR and 3 reads
    // O. The comma at the end only precedes the empty supplement.
    EXPECT_EQ("7,20240102T030405,3+120,80030001,2,1,SO,", item(kFaultList, 7));
    EXPECT_EQ("8,20240102T030405,3+120,80030001,2,1,SR,battery low", item(kFaultList, 8));
    // An unknown UUID leaves the item as it was.
    EXPECT_EQ("untouched", item(kFaultList, 9, nullptr, kListFail));

    // With the leading 0 the absolute time is left empty and only the relative time 4+60 is shown.
    const V2I::DateTime t{0, 4, 60, 0, 0, 1, 0, 0, 0};
    ASSERT_EQ(0, list->addSensorData(1, 0, KVariant(-250), t));
    ASSERT_EQ(0, list->addSensorData(1, 1, KVariant(12u), t));
    EXPECT_EQ("1,,4+60,-250,12", item(kSensorList, 1));
}

// One flag serves the whole list: two adds are reported by the next read, whichever item it asks
// for, even the header, and the read after that reports nothing.
TEST_F(V2iHistoryLists, ChangedIsReportedOnceAfterAdds) {
    addFault(1);
    addFault(2);
    bool changed = false;
    (void)item(kFaultList, 1, &changed);
    EXPECT_TRUE(changed);
    (void)item(kFaultList, 2, &changed);
    EXPECT_FALSE(changed);
    addFault(3);
    (void)item(kFaultList, 0, &changed);
    EXPECT_TRUE(changed);
}

TEST_F(V2iHistoryLists, LongRowsAreCutToTheItemText) {
    // One character more than is kept: 127 come back.
    std::string supplement(128, 's');
    addFault(4, 3, supplement.c_str());
    const std::string text = item(kFaultList, 4);
    EXPECT_EQ("4,20240102T030405,3+120,80030001,2,1,O," + std::string(127, 's'), text);
    EXPECT_LE(text.size(), 1023u);
}

TEST_F(V2iHistoryLists, DelaysAreBoundedAndCountedInTicks) {
    // A refused delay leaves nothing pending, so the tick below has no work and fails too.
    EXPECT_EQ(kListFail, handler.onInitializeEvent(Name("COM:ALL"), 61));
    EXPECT_EQ(0u, handler.delayTicks());
    EXPECT_EQ(kListFail, handler.onInitializeEvent(Name("COM:SYSTEM"), 0));
    EXPECT_EQ(kListFail, handler.onCyclicEvent());
    EXPECT_EQ(0, handler.onRebootEvent(2));
    // Ten ticks to the second: 2 s become 20.
    EXPECT_EQ(20u, handler.delayTicks());
    // Unlike list names, this target is accepted in lower case. The new request replaces the
    // pending reboot.
    EXPECT_EQ(0, handler.onInitializeEvent(Name("com:current"), 1));
    EXPECT_EQ((uint32_t)V2I::ModelEventHandler::DELAY_INITIALIZE_CURRENT, handler.delayOperation());
    EXPECT_EQ(0, handler.setDelayOperation(9, 0));
    // A delay of 0 still waits for one tick; nothing runs inside the call that asks for it.
    EXPECT_EQ(1u, handler.delayTicks());
    EXPECT_EQ(kListFail, handler.onCyclicEvent());  // no such operation
    // The operation is cleared even when it fails, so it is not tried again on each tick.
    EXPECT_EQ(0u, handler.delayOperation());
    EXPECT_EQ(kListFail, handler.onDevModeChange(Name("update")));
    EXPECT_EQ(0, handler.onTimeSyncEvent(2026, 12, 19, 10, 0, 0));
}

// "DeviceControl" and "Dante" record what they receive; the handler's tick
// runs in a third thread as the server task's would.
class Root : public TMS::SystemThread {
public:
    Root(dctest::Probe& dc, dctest::Probe& dante, dctest::Probe& server)
        : SystemThread(8), m_Dc(dc), m_Dante(dante), m_Server(server) {}
    // Released here because virtual calls made from the base destructor would no longer reach this
    // class.
    ~Root() override { (void)release(); }

protected:
    kerr_t onInitialize(const TMS::MessageDataMap& a) override {
        // The base result is returned at the end; trouble with a child thread shows up as a failed
        // expectation instead.
        const kerr_t r = SystemThread::onInitialize(a);
        EXPECT_EQ(ORVANE::registSystemInfo(*this), 0);
        const std::pair<const char*, dctest::Probe*> threads[] = {
            {"DeviceControl", &m_Dc}, {"Dante", &m_Dante}, {"V2IServer", &m_Server}};
        for (const auto& t : threads) {
            EXPECT_EQ(t.second->initialize(t.first, 0, 1, 20000, 20000, 100, 100, dctest::none()), 0);
            EXPECT_EQ(addThread(*t.second), 0);
        }
        return r;
    }

private:
    dctest::Probe& m_Dc;
    dctest::Probe& m_Dante;
    dctest::Probe& m_Server;
};

class V2iDelayedRequests : public tmstest::TmsTest {
protected:
    void SetUp() override {
        tmstest::TmsTest::SetUp();
        dc.reset(new dctest::Probe());
        dante.reset(new dctest::Probe());
        server.reset(new dctest::Probe());
        // Root keeps references to the three probes, so they are made before it, and TearDown
        // destroys it before them.
        root.reset(new Root(*dc, *dante, *server));
        ASSERT_EQ(root->initialize("System", 0, 0, 20000, 20000, 100, 100, dctest::none()), 0);
        // The root may be started only after its children have come up.
        ASSERT_TRUE(tmstest::waitFor([&] { return root->getChildState() == TMS::SystemThread::CHILDREN_STARTED; }));
        ASSERT_EQ(root->start(dctest::none()), 0);
    }
    void TearDown() override {
        root.reset();
        server.reset();
        dante.reset();
        dc.reset();
        tmstest::TmsTest::TearDown();
    }

    std::unique_ptr<dctest::Probe> dc, dante, server;
    std::unique_ptr<Root> root;
    V2I::ModelEventHandler handler;
};

TEST_F(V2iDelayedRequests, InitialiseAllGoesToBothThreadsOnTheNextTick) {
    ASSERT_EQ(0, handler.onInitializeEvent(Name("COM:ALL"), 0));
    EXPECT_TRUE(dc->received().empty());
    kerr_t result = 1;
    // The tick sends its messages from a running thread. The result is read right after, so the
    // call has to have finished by then.
    server->runInThread([&] { result = handler.onCyclicEvent(); });
    EXPECT_EQ(0, result);
    for (dctest::Probe* probe : {dc.get(), dante.get()}) {
        TMS::AbstractMessage m;
        ASSERT_TRUE(probe->waitMessage("Initialize", &m, 5000));
        EXPECT_STREQ("All", m.data("Target").toString());
        // Exactly one message each: the request is sent to both threads but not repeated.
        EXPECT_EQ(1u, probe->received().size());
    }
    // It ran once.
    server->runInThread([&] { result = handler.onCyclicEvent(); });
    EXPECT_EQ(kListFail, result);
}

}  // namespace
