// Session data of one OSC client slot: setters and their ranges, keep-alive,
// the reset of a released slot and the meter subscriptions on the test clock.
#include <gtest/gtest.h>

#include "OSCServer/OscCore/OscSessionData.h"
#include "oswrap/oswrap.h"

using namespace KOSC;

namespace {

// Every test starts with a new session holding a pool of four meters and with the test clock
// stopped, so time passes only where a test advances it and the limits can be checked to the
// millisecond.
class OscSessionTest : public ::testing::Test {
protected:
    void SetUp() override {
        oswrap_test_Freeze1ms(1);
        // A fatal failure in SetUp makes gtest skip the test body, so no test runs on a session
        // without its pool.
        ASSERT_EQ(0, session.initialize(4));
    }
    void TearDown() override { oswrap_test_Freeze1ms(0); }

    struct Pop {
        int32_t rc;
        unsigned index;
        unsigned interval;
        bool due;
    };
    // The result starts zeroed, and 0 is also a valid meter index, so rc is what tells an entry
    // from the end of the list.
    Pop pop() {
        Pop p{};
        p.rc = session.popMeterStatus(p.index, p.interval, p.due);
        return p;
    }

    OscSessionData session;
};

TEST_F(OscSessionTest, KeepAliveIntervalIsCutIntoItsRange) {
    const struct {
        unsigned in, stored;
    } cases[] = {{0, 2000}, {150000, 100000}, {2500, 2500}, {1999, 2000}, {100001, 100000}, {100000, 100000},
                 {60000, 60000}};
    // Both limits are kept as they are; 0 and 1999 rise to 2000, while 100001 and 150000 fall to
    // 100000.
    for (const auto& c : cases) {
        session.setKeepAliveInterval(c.in);
        EXPECT_EQ(c.stored, session.getKeepAliveInterval()) << c.in;
    }
}

TEST_F(OscSessionTest, SettersRefuseOutOfRangeAndKeepTheField) {
    EXPECT_EQ(OSC_E_INVALID_ARGUMENT, session.setResolution(99));
    EXPECT_EQ(1000u, session.getResolution());
    EXPECT_EQ(0, session.setResolution(100));
    EXPECT_EQ(100u, session.getResolution());
    EXPECT_EQ(OSC_E_INVALID_ARGUMENT, session.setValueType((OscValueType)2));
    EXPECT_EQ(OSC_E_INVALID_ARGUMENT, session.setSnapshotType((OscSnapshotType)2));
    EXPECT_EQ(OSC_E_INVALID_ARGUMENT, session.setEncoding((OscEncoding)2));
    // Refused even though the requested format is the one already in force.
    EXPECT_EQ(OSC_E_UNSUPPORTED_COMMAND, session.changeOscFormat(OSC_FORMAT_DEFAULT));
    EXPECT_EQ(OSC_FORMAT_DEFAULT, session.getOscFormat());
}

TEST_F(OscSessionTest, InitializeRefusesZeroTooManyAndASecondPool) {
    OscSessionData fresh;
    EXPECT_EQ((int32_t)0x80000000, fresh.initialize(0));
    // The same count succeeded in SetUp; it fails here because the session already owns a pool.
    EXPECT_EQ((int32_t)0x80000000, session.initialize(4));
    OscSessionData none;  // no pool: every meter index is unknown
    EXPECT_EQ(OSC_E_UNKNOWN_ADDRESS, none.setMeterStart(0, 100));
}

TEST_F(OscSessionTest, KeepAliveEndsWhenItsPeriodPasses) {
    session.setKeepAliveInterval(3000);
    session.startKeepAlive();
    EXPECT_TRUE(session.isKeepAliveActive());
    // The limit is inclusive: at 2999 of 3000 ms the session still lives, one millisecond later it
    // has timed out.
    oswrap_test_Advance1ms(2999);
    EXPECT_FALSE(session.isKeepAliveTimeout());
    oswrap_test_Advance1ms(1);
    EXPECT_TRUE(session.isKeepAliveTimeout());
    session.stopKeepAlive();
    EXPECT_FALSE(session.isKeepAliveActive());
    // Stopping clears the timeout as well, although the period has passed, and a stopped timer
    // can't be reset.
    EXPECT_FALSE(session.isKeepAliveTimeout());
    EXPECT_EQ((int32_t)0x80000000, session.setKeepAliveTimerReset());
}

TEST_F(OscSessionTest, StopResetsModesButKeepsMetersAndPort) {
    session.setValueType(OSC_VALUE_NORMALIZED);
    session.setResolution(100);
    session.setTxPort(9000);
    session.setKeepAliveInterval(5000);
    session.startKeepAlive();
    session.start();
    session.setMeterStart(2, 100);
    session.stop();
    EXPECT_FALSE(session.isEnabled());
    EXPECT_EQ(1000u, session.getResolution());
    EXPECT_EQ(OSC_VALUE_RAW, session.getValueType());
    EXPECT_FALSE(session.isKeepAliveActive());
    // Only stop() leads to 0 here; the setter would turn a 0 into 2000.
    EXPECT_EQ(0u, session.getKeepAliveInterval());
    EXPECT_EQ(9000, session.getTxPort());
    EXPECT_TRUE(session.isMeterEnable());
}

// Counted from the first request: the renewal at 60 ms changes the interval to 200, yet the meter
// falls due at 100 ms. The new interval counts from that report, so the meter isn't due at 299 ms
// and is due at 300 ms.
TEST_F(OscSessionTest, RepeatedStartKeepsOneSubscriptionAndItsPacing) {
    ASSERT_EQ(0, session.setMeterStart(1, 100));
    oswrap_test_Advance1ms(60);
    ASSERT_EQ(0, session.setMeterStart(1, 200));  // renews the life, not the pacing
    EXPECT_EQ(1u, session.meterCount());
    oswrap_test_Advance1ms(40);
    // Each pass over the subscriptions begins with this rewind; without it the next pop would go
    // on from where the last pass ended.
    session.resetMeterStatusIterator();
    Pop p = pop();
    EXPECT_EQ(0, p.rc);
    EXPECT_EQ(1u, p.index);
    EXPECT_EQ(200u, p.interval);
    EXPECT_TRUE(p.due);  // still the first 100 ms period
    EXPECT_EQ((int32_t)0x80000000, pop().rc);
    oswrap_test_Advance1ms(199);
    session.resetMeterStatusIterator();
    EXPECT_FALSE(pop().due);
    oswrap_test_Advance1ms(1);
    session.resetMeterStatusIterator();
    EXPECT_TRUE(pop().due);
}

// A subscription lives 10000 ms from its last request. Meter 0 starts at 0 ms and meter 3 at 5000
// ms, so both are reported at 9999 ms, only meter 3 at 10000 ms, and none at 15000 ms.
TEST_F(OscSessionTest, UnrenewedSubscriptionIsDroppedAtTheFirstPollAfterItsLife) {
    session.setMeterStart(0, 100);
    oswrap_test_Advance1ms(5000);
    session.setMeterStart(3, 100);
    oswrap_test_Advance1ms(4999);
    session.resetMeterStatusIterator();
    EXPECT_EQ(0u, pop().index);
    EXPECT_EQ(3u, pop().index);
    oswrap_test_Advance1ms(1);  // 10000 ms since meter 0's request
    session.resetMeterStatusIterator();
    Pop p = pop();
    EXPECT_EQ(0, p.rc);
    EXPECT_EQ(3u, p.index);  // reported in the call that dropped meter 0
    EXPECT_EQ((int32_t)0x80000000, pop().rc);
    EXPECT_EQ(1u, session.meterCount());
    oswrap_test_Advance1ms(5000);
    session.resetMeterStatusIterator();
    EXPECT_EQ((int32_t)0x80000000, pop().rc);
    EXPECT_FALSE(session.isMeterEnable());
}

TEST_F(OscSessionTest, StopOfMetersAndAFullPool) {
    // Stopping a valid meter without a subscription succeeds, whereas index 4 is the first one
    // outside the pool of four and is refused.
    EXPECT_EQ(0, session.setMeterStop(1));  // never subscribed
    EXPECT_EQ(OSC_E_UNKNOWN_ADDRESS, session.setMeterStop(4));
    EXPECT_EQ(OSC_E_UNKNOWN_ADDRESS, session.setMeterStart(4, 100));
    for (unsigned i = 0; i < 4; ++i) session.setMeterStart(i, 100);
    EXPECT_EQ(4u, session.meterCount());
    EXPECT_EQ(0, session.setMeterStop(1));
    EXPECT_EQ(3u, session.meterCount());
    session.setMeterStart(1, 50);  // reuses the freed node, appended last
    session.resetMeterStatusIterator();
    unsigned order[4] = {};
    // Pops follow the order of subscription, not of index, so the renewed meter 1 comes after 3.
    for (unsigned& o : order) o = pop().index;
    EXPECT_EQ(0u, order[0]);
    EXPECT_EQ(2u, order[1]);
    EXPECT_EQ(3u, order[2]);
    EXPECT_EQ(1u, order[3]);
}

}  // namespace
