// A port's level, direction and observers.
#include <gtest/gtest.h>

#include "OrvaneDIO/OrvaneGPIOPort.h"
#include "dio_test_util.h"

using ORVANE::OrvaneGPIOPort;
using ORVANE::OrvaneGPIOPortImpl;
using diotest::NamedObserver;

namespace {

typedef std::vector<std::string> Calls;

class GPIOPortTest : public ::testing::Test {
protected:
    // calls is declared before the observers, so it exists when they are handed it and is
    // destroyed after them.
    GPIOPortTest() : port(9), a("a", calls), b("b", calls), c("c", calls) {}
    OrvaneGPIOPort port;
    Calls calls;
    NamedObserver a, b, c;
};

TEST_F(GPIOPortTest, ANewPortReadsLowAsAnInput) {
    // Both start as true, the opposite of what is expected, so a getter that answers 0 without
    // writing its output fails the test.
    bool level = true, direction = true;
    EXPECT_EQ(port.getValue(level), 0);
    EXPECT_EQ(port.getDirection(direction), 0);
    EXPECT_FALSE(level);
    EXPECT_FALSE(direction);
    EXPECT_EQ(port.id(), 9u);
}

TEST_F(GPIOPortTest, OnlyAChangedLevelOfADrivenPortIsTold) {
    // Only a driven port whose level really changes tells its observers. The four other rows
    // expect silence: two set the level it already has, two change the level of an input.
    const struct {
        bool direction;
        bool from;
        bool to;
        Calls told;
    } cases[] = {
        {true, false, false, {}},
        {true, true, true, {}},
        {true, false, true, {"a 9 1", "b 9 1"}},
        {true, true, false, {"a 9 0", "b 9 0"}},
        {false, false, true, {}},
        {false, true, false, {}},
    };
    ASSERT_EQ(port.addObserver(&a), 0);
    ASSERT_EQ(port.addObserver(&b), 0);
    for (const auto& t : cases) {
        // Names a failing row by its three flags: "101" is a driven port going from low to high.
        const std::string name = std::to_string(t.direction) + std::to_string(t.from) + std::to_string(t.to);
        ASSERT_EQ(port.setDirection(false), 0);
        ASSERT_EQ(port.setValue(t.from), 0);
        ASSERT_EQ(port.setDirection(t.direction), 0);
        // Drops whatever the three setup calls told, so calls holds only what the setValue under
        // test causes.
        calls.clear();
        EXPECT_EQ(port.setValue(t.to), 0) << name;
        EXPECT_EQ(calls, t.told) << name;
        // Starts as the opposite of the expected level, so the read has to write it.
        bool level = !t.to;
        EXPECT_EQ(port.getValue(level), 0);
        EXPECT_EQ(level, t.to) << name << ": stored whatever the direction";
    }
}

TEST_F(GPIOPortTest, OnChangedTellsEveryObserverTheCurrentLevel) {
    ASSERT_EQ(port.addObserver(&a), 0);
    ASSERT_EQ(port.addObserver(&b), 0);
    // Unlike setValue, onChanged tells inputs as well as driven ports and needs no change of
    // level, so all four combinations expect both calls.
    for (bool direction : {false, true}) {
        for (bool level : {false, true}) {
            ASSERT_EQ(port.setDirection(direction), 0);
            ASSERT_EQ(port.setValue(level), 0);
            calls.clear();
            EXPECT_EQ(port.onChanged(), 0);
            const std::string l = level ? "1" : "0";
            EXPECT_EQ(calls, (Calls{"a 9 " + l, "b 9 " + l})) << direction;
        }
    }
}

TEST_F(GPIOPortTest, ObserversAreKeptOnceAndInOrder) {
    EXPECT_EQ(port.delObserver(&a), (kerr_t)0x80000000) << "not registered";
    EXPECT_EQ(port.addObserver(&a), 0);
    // A duplicate and a null are refused with the same code as an unknown observer, and the list
    // checked below shows that neither left an entry.
    EXPECT_EQ(port.addObserver(&a), (kerr_t)0x80000000);
    EXPECT_EQ(port.addObserver(nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(port.addObserver(&b), 0);
    EXPECT_EQ(port.addObserver(&c), 0);
    EXPECT_EQ(port.delObserver(&b), 0);
    EXPECT_EQ(port.delObserver(&b), (kerr_t)0x80000000);
    (void)port.onChanged();
    // The level was never set, so each line ends in the 0 of a new port.
    EXPECT_EQ(calls, (Calls{"a 9 0", "c 9 0"})) << "told once each, in order, b gone";
    EXPECT_EQ(port.addObserver(&b), 0);
    calls.clear();
    (void)port.onChanged();
    // An observer that is removed and added again goes to the end of the list, not back to its old
    // place between a and c.
    EXPECT_EQ(calls, (Calls{"a 9 0", "c 9 0", "b 9 0"}));
}

TEST(GPIOPortImpl, TakesDirectionAndLevelFromItsLine) {
    for (bool direction : {false, true}) {
        for (bool level : {false, true}) {
            OrvaneGPIOPortImpl port(21, 2, 0, direction, level);
            // Inverted on purpose, so that both getters must write the constructor's values for
            // the test to pass.
            bool d = !direction, l = !level;
            EXPECT_EQ(port.getDirection(d), 0);
            EXPECT_EQ(port.getValue(l), 0);
            EXPECT_EQ(d, direction);
            EXPECT_EQ(l, level);
            EXPECT_EQ(port.id(), 21u);
        }
    }
}

}  // namespace
