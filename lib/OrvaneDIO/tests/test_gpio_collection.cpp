// The process-wide collection as this platform leaves it (empty), and a
// private console collection filled from the board's table.
#include <gtest/gtest.h>

#include <thread>

#include "OrvaneDIO/OrvaneGPIOCollection.h"
#include "dio_test_util.h"

using namespace ORVANE;
using diotest::NamedObserver;

namespace {

// The exact answer expected for a refused call; comparing with it catches a call that fails with
// some other code.
const kerr_t kRefused = (kerr_t)0x80000000;

// A port of another kind than OrvaneGPIOPort; counts its deletion.
class PlainPort : public IGPIOPort {
public:
    // The counter is optional and belongs to the test; it must outlive the port, whose destructor
    // writes to it.
    explicit PlainPort(int* deleted = nullptr) : m_Deleted(deleted) {}
    ~PlainPort() override {
        if (m_Deleted) ++*m_Deleted;
    }
    // The comma expression stores the level first and then yields 0 as the answer.
    kerr_t getValue(bool& level) const override { return level = m_Level, 0; }
    kerr_t setValue(bool level) override { return m_Level = level, 0; }
    // Reports false whatever setDirection was given, as that call is accepted and ignored.
    kerr_t getDirection(bool& direction) const override { return direction = false, 0; }
    kerr_t setDirection(bool) override { return 0; }

private:
    int* m_Deleted;
    bool m_Level = false;
};

// Asks for ids that the console's own table does contain, such as 21 to 23, so the refusals come
// from the empty collection and not from unknown ids.
TEST(GPIOProcessCollection, IsEmptySoEveryAccessFails) {
    OrvaneGPIOCollection* gpio = OrvaneGPIOCollection::getInstance();
    ASSERT_NE(gpio, nullptr);
    EXPECT_TRUE(gpio->getPortMap().empty());
    bool value = true, direction = true;
    EXPECT_EQ(gpio->getValue(22, value), kRefused);
    EXPECT_TRUE(value) << "the caller's preset stays";
    EXPECT_EQ(gpio->getDirection(22, direction), kRefused);
    EXPECT_TRUE(direction);
    EXPECT_EQ(gpio->setValue(21, true), kRefused);
    EXPECT_EQ(gpio->setDirection(21, true), kRefused);
    std::vector<std::string> calls;
    NamedObserver reset("reset", calls);
    EXPECT_EQ(gpio->addInputObserver(23, &reset), kRefused);
    EXPECT_EQ(gpio->delInputObserver(23, &reset), kRefused);
    EXPECT_EQ(gpio->delGPIOPort(23), kRefused);
}

// Each thread writes its own array slot, and both are joined before the slots are read, so the
// test itself adds no data race. The third call checks that later callers get the same object too.
TEST(GPIOProcessCollection, OneObjectWhenTwoThreadsAskAtOnce) {
    OrvaneGPIOCollection* seen[2] = {};
    std::thread first([&seen] { seen[0] = OrvaneGPIOCollection::getInstance(); });
    std::thread second([&seen] { seen[1] = OrvaneGPIOCollection::getInstance(); });
    first.join();
    second.join();
    ASSERT_NE(seen[0], nullptr);
    EXPECT_EQ(seen[0], seen[1]);
    EXPECT_EQ(seen[0], OrvaneGPIOCollection::getInstance());
}

// Gives each test its own filled collection, so changes to ports and observers do not carry over
// to the next test.
class ConsoleCollection : public ::testing::Test {
protected:
    void SetUp() override {
        // The board's lines are made here; Initialize then brings the count from 32 to 35 with the
        // revision inputs.
        ASSERT_EQ(gpio.InitializeModelInfo(), 0);
        ASSERT_EQ(gpio.Initialize(), 0);
    }
    // Finalize must answer 0 even when the test has already called it, as the deletion test does.
    void TearDown() override { EXPECT_EQ(gpio.Finalize(), 0); }

    OrvaneGPIOCollectionImpl gpio;
};

TEST_F(ConsoleCollection, HoldsTheBoardLinesAndTheRevisionInputs) {
    // id, direction, level: the board's lines, then the three revision inputs.
    const struct {
        GPIOPortId id;
        bool direction;
        bool level;
    } ports[] = {
        {38, true, false},  {0, false, false},  {1, true, true},    {2, true, true},    {3, true, true},
        {4, true, true},    {5, false, false},  {6, false, false},  {7, false, false},  {8, false, false},
        {9, false, false},  {10, false, false}, {11, true, false},  {16, true, true},   {17, false, false},
        {18, false, false}, {19, true, true},   {20, false, false}, {21, true, true},   {22, false, false},
        {23, false, false}, {24, true, true},   {25, true, false},  {26, true, false},  {27, false, false},
        {28, true, false},  {29, false, false}, {30, true, false},  {31, false, false}, {32, true, false},
        {33, true, true},   {34, true, true},   {35, false, false}, {36, false, false}, {37, false, false},
    };
    // Ids 0 to 38 are 39 numbers, less the gap 12 to 15, which leaves 35.
    EXPECT_EQ(gpio.getPortMap().size(), 35u);
    for (const auto& p : ports) {
        // Starts from the opposite of what is expected, so a getter that answers 0 without writing
        // is caught. For id 38 the expected pair is true and false, and the variables begin as
        // false and true.
        bool direction = !p.direction, level = !p.level;
        ASSERT_EQ(gpio.getDirection(p.id, direction), 0) << p.id;
        ASSERT_EQ(gpio.getValue(p.id, level), 0) << p.id;
        EXPECT_EQ(direction, p.direction) << p.id;
        EXPECT_EQ(level, p.level) << p.id;
    }
    // Covers the gap in the numbering and 39, the first id after the highest one.
    for (GPIOPortId absent : {12u, 13u, 14u, 15u, 39u}) {
        bool level = true;
        EXPECT_EQ(gpio.getValue(absent, level), kRefused) << absent;
    }
}

// Id 23 is refused because it is taken, while id 40 is free and is refused only for the null port.
// The local port is never adopted, so it can go out of scope without being removed.
TEST_F(ConsoleCollection, AnIdIsTakenOnce) {
    PlainPort again;
    EXPECT_EQ(gpio.addGPIOPort(23, &again), kRefused);
    EXPECT_EQ(gpio.addGPIOPort(40, nullptr), kRefused);
    bool level = true;
    EXPECT_EQ(gpio.getValue(23, level), 0);
    EXPECT_FALSE(level) << "still the board's port";
    EXPECT_EQ(gpio.Initialize(), 0) << "a second call leaves the ports as they are";
    EXPECT_EQ(gpio.getPortMap().size(), 35u);
}

// Observers need the collection's own kind of port; levels go through the general port interface
// and work for a foreign port as well.
TEST_F(ConsoleCollection, ObserversOnlyOnItsOwnPorts) {
    std::vector<std::string> calls;
    NamedObserver fpga("fpga", calls), other("other", calls);
    PlainPort plain;
    ASSERT_EQ(gpio.addGPIOPort(40, &plain), 0);
    EXPECT_EQ(gpio.addInputObserver(40, &fpga), kRefused);
    EXPECT_EQ(gpio.delInputObserver(40, &fpga), kRefused);
    EXPECT_EQ(gpio.setValue(40, true), 0) << "get and set still reach it";
    bool level = false;
    EXPECT_EQ(gpio.getValue(40, level), 0);
    EXPECT_TRUE(level);
    // The foreign port lives on this test's stack and would be gone before TearDown finalizes the
    // collection, so it is taken out here.
    ASSERT_EQ(gpio.delGPIOPort(40), 0);

    // A driven port tells its observers through the collection.
    ASSERT_EQ(gpio.addInputObserver(21, &fpga), 0);
    ASSERT_EQ(gpio.addInputObserver(21, &other), 0);
    // A duplicate is refused and leaves no second entry; otherwise the list below would hold "fpga
    // 21 0" twice.
    EXPECT_EQ(gpio.addInputObserver(21, &fpga), kRefused);
    EXPECT_EQ(gpio.setValue(21, false), 0);
    EXPECT_EQ(gpio.delInputObserver(21, &fpga), 0);
    EXPECT_EQ(gpio.delInputObserver(21, &fpga), kRefused);
    EXPECT_EQ(gpio.setValue(21, true), 0);
    // Port 21 starts high. Setting it low tells both observers in the order they were added; with
    // the first one removed, setting it high tells only the second.
    EXPECT_EQ(calls, (std::vector<std::string>{"fpga 21 0", "other 21 0", "other 21 1"}));
}

// Ownership follows who made the port: the collection frees those from its table and merely
// forgets one handed in by the caller, both on deletion and on Finalize.
TEST_F(ConsoleCollection, DeletingAPortFreesOnlyWhatTheCollectionMade) {
    int deleted = 0;
    PlainPort mine(&deleted);
    ASSERT_EQ(gpio.addGPIOPort(40, &mine), 0);
    EXPECT_EQ(gpio.delGPIOPort(23), 0);  // made here: freed (ASan would see a leak)
    EXPECT_EQ(gpio.delGPIOPort(23), kRefused);
    bool level = true;
    EXPECT_EQ(gpio.getValue(23, level), kRefused);
    EXPECT_EQ(gpio.delGPIOPort(40), 0);
    EXPECT_EQ(deleted, 0) << "the caller's port stays the caller's";
    // 35 ports plus the caller's one, less the two deleted, gives 34.
    EXPECT_EQ(gpio.getPortMap().size(), 34u);

    // Added again so that Finalize meets a port it does not own: the map must become empty while
    // the deletion counter stays 0.
    ASSERT_EQ(gpio.addGPIOPort(40, &mine), 0);
    EXPECT_EQ(gpio.Finalize(), 0);
    EXPECT_TRUE(gpio.getPortMap().empty());
    EXPECT_EQ(deleted, 0);
    EXPECT_EQ(gpio.getValue(21, level), kRefused);
}

// Runs out of memory for one line of the board.
class ShortOfMemory : public OrvaneGPIOCollectionImpl {
public:
    explicit ShortOfMemory(GPIOPortId failing) : m_Failing(failing) {}

protected:
    // A null return for the chosen id stands in for a failed allocation, and other ids get their
    // real port. The override takes effect because ports are made in InitializeModelInfo; a call
    // from the base constructor would not reach it.
    IGPIOPort* createPort(GPIOPortId id, unsigned int bank, unsigned int bit, bool direction, bool level) override {
        if (id == m_Failing) return nullptr;
        return OrvaneGPIOCollectionImpl::createPort(id, bank, bit, direction, level);
    }

private:
    GPIOPortId m_Failing;
};

// Only InitializeModelInfo is called, so the revision inputs are absent: 32 table rows less the
// failed one make 31. The failure is logged but does not change the answer 0.
TEST(GPIOConsoleCollection, APortThatCannotBeMadeIsLeftOut) {
    // Declared before the collection, so it is destroyed after it and keeps catching log lines
    // until the collection is gone.
    diotest::DeviceLogLines log;
    ShortOfMemory gpio(22);
    EXPECT_EQ(gpio.InitializeModelInfo(), 0);
    EXPECT_EQ(gpio.getPortMap().size(), 31u);
    EXPECT_EQ(gpio.getPortMap().count(22), 0u);
    bool level = true;
    EXPECT_EQ(gpio.getValue(22, level), kRefused);
    EXPECT_TRUE(level);
    EXPECT_EQ(gpio.setValue(22, true), kRefused);
    EXPECT_EQ(gpio.getValue(23, level), 0) << "the rows after it are made";
    // Compares the whole list, so one failed row must give exactly one line.
    EXPECT_EQ(log.lines, std::vector<std::string>{
                             "[E] OrvaneGPIOCollectionImpl::InitializeModelInfo - cannot make port 22\n"});
    // Destroyed without Finalize: its ports go with it.
}

}  // namespace
