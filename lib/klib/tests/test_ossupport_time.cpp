#include "klib/OSSupportTime.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <chrono>
#include <thread>

namespace {

struct Stamp {
    unsigned y = 0, mo = 0, d = 0, wd = 0, h = 0, mi = 0, s = 0;
};

time_t asUtc(const Stamp& t) {
    struct tm tm = {};
    tm.tm_year = (int)t.y - 1900;
    tm.tm_mon = (int)t.mo - 1;
    tm.tm_mday = (int)t.d;
    tm.tm_hour = (int)t.h;
    tm.tm_min = (int)t.mi;
    tm.tm_sec = (int)t.s;
    return timegm(&tm);
}

}  // namespace

TEST(OSSupportTime, LocalIsUtcShiftedByTheZone) {
    const char* old = getenv("TZ");
    const std::string saved = old ? old : "";
    setenv("TZ", "JST-9", 1);
    tzset();
    Stamp local, utc;
    const time_t before = time(nullptr);
    ASSERT_EQ(OSSUPPORT::GetLocalDateTime(&local.y, &local.mo, &local.d, &local.wd, &local.h, &local.mi, &local.s), 0);
    ASSERT_EQ(OSSUPPORT::GetUTCDateTime(&utc.y, &utc.mo, &utc.d, &utc.wd, &utc.h, &utc.mi, &utc.s), 0);
    const time_t after = time(nullptr);
    if (old) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
    tzset();

    const long shift = (long)(asUtc(local) - asUtc(utc));
    EXPECT_GE(shift, 9 * 3600 - 1 - (long)(after - before));
    EXPECT_LE(shift, 9 * 3600);
    EXPECT_GE(asUtc(utc), before);
    EXPECT_LE(asUtc(utc), after);
    EXPECT_GE(utc.y, 2024u);
    EXPECT_LE(utc.wd, 6u);
    // Weekday agrees with the date (1970-01-01 was a Thursday).
    EXPECT_EQ(utc.wd, (unsigned)(((asUtc(utc) / 86400) + 4) % 7));
}

TEST(OSSupportTime, WritesOnlyTheOutputsGiven) {
    unsigned year = 0;
    EXPECT_EQ(OSSUPPORT::GetLocalDateTime(&year, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_GE(year, 2024u);
    EXPECT_LE(year, 9999u);
    EXPECT_EQ(OSSUPPORT::GetUTCDateTime(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
}

TEST(OSSupportTime, ZoneHasNoEffect) {
    EXPECT_EQ(OSSUPPORT::GetTimeZone(), 540);
    EXPECT_EQ(OSSUPPORT::SetTimeZone(0), 0);
    EXPECT_EQ(OSSUPPORT::GetTimeZone(), 540);
}

// The clock moves for this process only and can be put back.
TEST(OSSupportTime, LocalClockIsSetForTheProcess) {
    unsigned y0, mo0, d0, h0, mi0, s0;
    ASSERT_EQ(OSSUPPORT::GetLocalDateTime(&y0, &mo0, &d0, nullptr, &h0, &mi0, &s0), 0);
    ASSERT_EQ(OSSUPPORT::SetLocalDateTime(2000, 1, 2, 3, 4, 5), 0);
    unsigned y, mo, d, wd, h, mi, s;
    ASSERT_EQ(OSSUPPORT::GetLocalDateTime(&y, &mo, &d, &wd, &h, &mi, &s), 0);
    EXPECT_EQ(y, 2000u);
    EXPECT_EQ(mo, 1u);
    EXPECT_EQ(d, 2u);
    EXPECT_EQ(wd, 0u);  // a Sunday
    EXPECT_EQ(h, 3u);
    EXPECT_EQ(mi, 4u);
    EXPECT_GE(s, 5u);
    EXPECT_LE(s, 10u);
    EXPECT_EQ(OSSUPPORT::SetLocalDateTime(2000, 13, 1, 0, 0, 0), (int32_t)0x80000000);
    ASSERT_EQ(OSSUPPORT::SetLocalDateTime(y0, mo0, d0, h0, mi0, s0), 0);
    ASSERT_EQ(OSSUPPORT::GetLocalDateTime(&y, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr), 0);
    EXPECT_EQ(y, y0);
}

// Held, the clock reads what it was set to however long the case takes, and
// let go it ticks on from there instead of jumping.
TEST(OSSupportTime, AHeldClockMovesOnlyWhenSet) {
    OSSUPPORT::test_HoldLocalDateTime(true);
    ASSERT_EQ(OSSUPPORT::SetLocalDateTime(2000, 1, 2, 3, 4, 5), 0);
    // Past two of the host's seconds: what is shown here is that nothing
    // moves (and below, that letting go does not jump by them).
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    Stamp held;
    ASSERT_EQ(OSSUPPORT::GetLocalDateTime(&held.y, &held.mo, &held.d, nullptr, &held.h, &held.mi, &held.s), 0);
    EXPECT_EQ(asUtc(held), asUtc(Stamp{2000, 1, 2, 0, 3, 4, 5}));
    OSSUPPORT::test_HoldLocalDateTime(true);
    ASSERT_EQ(OSSUPPORT::GetLocalDateTime(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, &held.s), 0);
    EXPECT_EQ(held.s, 5u) << "a second hold keeps the first";

    OSSUPPORT::test_HoldLocalDateTime(false);
    Stamp after;
    ASSERT_EQ(OSSUPPORT::GetLocalDateTime(&after.y, &after.mo, &after.d, nullptr, &after.h, &after.mi, &after.s), 0);
    EXPECT_GE(asUtc(after), asUtc(held));
    EXPECT_LE(asUtc(after), asUtc(held) + 1) << "on from the held reading";
    // The host's clock again: setting the reading from before the wait back
    // would leave the process's clock the wait's two seconds behind.
    OSSUPPORT::test_ForgetLocalDateTime();
}
