#include "klib/OSSupportTime.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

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

TEST(OSSupportTime, ZoneAndSettersHaveNoEffect) {
    EXPECT_EQ(OSSUPPORT::GetTimeZone(), 540);
    EXPECT_EQ(OSSUPPORT::SetTimeZone(0), 0);
    EXPECT_EQ(OSSUPPORT::GetTimeZone(), 540);
    EXPECT_EQ(OSSUPPORT::SetLocalDateTime(2000, 1, 1, 0, 0, 0), 0);
    unsigned year = 0;
    OSSUPPORT::GetLocalDateTime(&year, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_GE(year, 2024u);
}
