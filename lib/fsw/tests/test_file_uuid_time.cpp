// File UUIDs and the conversion between UTC and local time.
#include <string.h>

#include "fsw/file_uuid.h"
#include "fsw/oswrap_localtime.h"
#include "fsw_test_util.h"

using namespace fswtest;

namespace {

// The buffers are filled with 0xAA so that bytes left unwritten can be told from bytes set to 0.
TEST(FileUuid, RandomVersionFourInRfcOrder) {
    unsigned char a[20], b[20];
    memset(a, 0xAA, sizeof a);
    memset(b, 0xAA, sizeof b);
    EXPECT_EQ(file_getUuid(a, 16), 0);
    // The high half of byte 6 holds the version, 4, and the top two bits of byte 8 the variant,
    // binary 10.
    EXPECT_EQ(a[6] >> 4, 4);
    EXPECT_EQ(a[8] >> 6, 2);
    EXPECT_EQ(a[16], 0xAA);    // nothing past the length
    EXPECT_EQ(file_getUuid(b, 20), 0);
    // A length above 16 is filled up with zeros after the UUID.
    for (int i = 16; i < 20; ++i) EXPECT_EQ(b[i], 0) << i;
    EXPECT_NE(memcmp(a, b, 16), 0);

    unsigned char c[8];
    memset(c, 0xAA, sizeof c);
    // A shorter length cuts the UUID off; zero and negative lengths succeed too but write nothing.
    EXPECT_EQ(file_getUuid(c, 4), 0);
    EXPECT_EQ(c[4], 0xAA);
    memset(c, 0xAA, sizeof c);
    EXPECT_EQ(file_getUuid(c, 0), 0);
    EXPECT_EQ(file_getUuid(c, -3), 0);
    for (unsigned char x : c) EXPECT_EQ(x, 0xAA);
}

// The return value tells whether the comparison could be made; equality comes back only through
// the flag, 1 or 0, and the flag pointer may be null.
TEST(FileUuid, CompareReportsEquality) {
    unsigned char a[16], b[16];
    file_getUuid(a, 16);
    memcpy(b, a, 16);
    int flag = -1;
    EXPECT_EQ(file_compareData(a, b, 16, &flag), 0);
    EXPECT_EQ(flag, 1);
    // Changes one bit of the last byte, so lengths 16 and 15 must give different answers.
    b[15] ^= 1;
    EXPECT_EQ(file_compareData(a, b, 16, &flag), 0);
    EXPECT_EQ(flag, 0);
    EXPECT_EQ(file_compareData(a, b, 15, &flag), 0);    // only the first 15 bytes count
    EXPECT_EQ(flag, 1);
    EXPECT_EQ(file_compareData(a, b, 16, nullptr), 0);
    EXPECT_EQ(file_compareData(nullptr, b, 16, &flag), (kerr_t)0x80000000);
}

std::string text(const fsw_DateTime& t) {
    char buf[32];
    snprintf(buf, sizeof buf, "%04u-%02u-%02u %02u:%02u:%02u", t.year, t.month, t.day, t.hour,
             t.minute, t.second);
    return buf;
}

TEST(LocalTime, ConvertsBothWaysInZonesWithAndWithoutSummerTime) {
    struct Row { const char* tz; fsw_DateTime utc; const char* local; };
    // In these zone strings the sign is reversed: JST-9 is nine hours ahead of UTC, so 23:30 on 30
    // June becomes 08:30 on 1 July.
    const Row rows[] = {
        {"JST-9", dt(2020, 6, 30, 23, 30, 0), "2020-07-01 08:30:00"},
        {"JST-9", dt(2020, 12, 31, 15, 0, 0), "2021-01-01 00:00:00"},
        // Central Europe in rule form, so the test needs no zone files.
        {"CET-1CEST,M3.5.0,M10.5.0/3", dt(2020, 7, 1, 10, 0, 0), "2020-07-01 12:00:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", dt(2020, 1, 15, 10, 0, 0), "2020-01-15 11:00:00"},
        // Just after and just before the change to summer time (01:00 UTC).
        {"CET-1CEST,M3.5.0,M10.5.0/3", dt(2021, 3, 28, 1, 0, 0), "2021-03-28 03:00:00"},
        {"CET-1CEST,M3.5.0,M10.5.0/3", dt(2021, 3, 28, 0, 59, 59), "2021-03-28 01:59:59"},
        {"UTC0", dt(2020, 2, 29, 12, 0, 0), "2020-02-29 12:00:00"},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(testing::Message() << r.tz << " " << text(r.utc));
        // Built inside the loop, so each row's zone is undone before the next row sets its own.
        ScopedTz tz(r.tz);
        fsw_DateTime local{}, back{};
        ASSERT_EQ(oswrap_UTCtoLocalTime(&local, &r.utc), 0);
        EXPECT_EQ(text(local), r.local);
        // The way back is unambiguous for these rows, as none falls in the autumn hour that local
        // clocks pass through twice.
        ASSERT_EQ(oswrap_LocalTimetoUTC(&back, &local), 0);
        EXPECT_EQ(text(back), text(r.utc));
    }
}

TEST(LocalTime, NormalisesAndRefusesMissingRecords) {
    ScopedTz tz("JST-9");
    // 32 December is read as 1 January 2021, 00:00. Taken as UTC it gives 09:00 local the same
    // day; taken as local time it gives 15:00 UTC the day before.
    const fsw_DateTime odd = dt(2020, 12, 32, 0, 0, 0);    // day 32 rolls over
    fsw_DateTime out{};
    ASSERT_EQ(oswrap_UTCtoLocalTime(&out, &odd), 0);
    EXPECT_EQ(text(out), "2021-01-01 09:00:00");
    ASSERT_EQ(oswrap_LocalTimetoUTC(&out, &odd), 0);
    EXPECT_EQ(text(out), "2020-12-31 15:00:00");

    EXPECT_EQ(oswrap_UTCtoLocalTime(nullptr, &odd), (kerr_t)0x80000000);
    EXPECT_EQ(oswrap_UTCtoLocalTime(&out, nullptr), (kerr_t)0x80000000);
    EXPECT_EQ(oswrap_LocalTimetoUTC(nullptr, &odd), (kerr_t)0x80000000);
    EXPECT_EQ(oswrap_LocalTimetoUTC(&out, nullptr), (kerr_t)0x80000000);
}

}  // namespace
