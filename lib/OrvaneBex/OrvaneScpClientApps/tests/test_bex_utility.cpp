/*
 * Checks the shared helpers for version texts, value clamping, text splitting and elapsed time,
 * along with the base meter list and the negotiate sequence. Version texts are parsed into a list
 * whose reserved capacity sets how many entries are kept, and the parsed entries are compared by
 * name first and numbers second. Much of the checking concerns the edges: malformed or oversized
 * input, reversed ranges, wrapped time and steps past the end. The helpers are called directly,
 * and warnings are read back from the fixture's log.
 */
#include <gtest/gtest.h>

#include <string.h>

#include "OrvaneBex/OrvaneScpClientApps/ScpClientMeterList.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpClientUtility.h"
#include "OrvaneBex/OrvaneScpClientApps/ScpNegotiateSequence.h"
#include "bex_test_util.h"

namespace {

using ORVANE::ParamSetVer;
using ORVANE::ParamSetVerList;

class BexUtility : public bextest::BexTest {};

struct VersionCase {
    const char* text;
    // Capacity reserved before parsing. The parser does not grow the list beyond it; further
    // entries are dropped with a warning.
    size_t room;
    int32_t result;
    std::vector<std::string> expected;  // "NAME major.minor.sub"
    int overflowLogs;
};

std::string describe(const ParamSetVer& v) {
    return bextest::textOf(v.name) + " " + std::to_string(v.major) + "." + std::to_string(v.minor) + "." +
           std::to_string(v.sub);
}

TEST_F(BexUtility, ParamSetVerTextsKeepWhatFitsTheRoom) {
    // A malformed entry is dropped and the rest kept, so "A:1.x.3,IO:1.1.0" succeeds with IO
    // alone; the text is refused when no entry is left. Names are cut to 15 characters, blanks,
    // tabs and line breaks are ignored, and a number too large for 32 bits makes its entry
    // malformed.
    const VersionCase cases[] = {
        {"A:1.2.3,B:4.5.6", 2, 0, {"A 1.2.3", "B 4.5.6"}, 0},
        {"A:1.2.3,B:4.5.6", 1, 0, {"A 1.2.3"}, 1},
        {"A:1.x.3", 2, (int32_t)0x80000000, {}, 0},
        {"A:1.x.3,IO:1.1.0", 2, 0, {"IO 1.1.0"}, 0},
        {"ABCDEFGHIJKLMNOP:1.0.0", 2, 0, {"ABCDEFGHIJKLMNO 1.0.0"}, 0},
        {"A : 1 . 2 . 3", 2, 0, {"A 1.2.3"}, 0},
        {"\tIO:\n1.1.0 ,MIXER:1.3.0", 2, 0, {"IO 1.1.0", "MIXER 1.3.0"}, 0},
        {"A:1.2.99999999999", 2, (int32_t)0x80000000, {}, 0},
        {"A:1.2", 2, (int32_t)0x80000000, {}, 0},
        {"A", 2, (int32_t)0x80000000, {}, 0},
    };
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.text);
        // Cleared so that the overflow count belongs to this case alone.
        m_log.clear();
        ParamSetVerList versions;
        versions.reserve(c.room);
        EXPECT_EQ(c.result, ScpCltUtil::parseParamSetVer(versions, c.text, (uint32_t)strlen(c.text)));
        std::vector<std::string> got;
        for (const ParamSetVer& v : versions) got.push_back(describe(v));
        EXPECT_EQ(c.expected, got);
        EXPECT_EQ(c.overflowLogs, m_log.count("parseParamSetVer: overflow"));
    }
    // The log is not cleared here, so the count of one also needs the last case above to have
    // logged nothing.
    ParamSetVerList versions;
    versions.reserve(1);
    (void)ScpCltUtil::parseParamSetVer(versions, "A:1.2.3,B:4.5.6", 15);
    ASSERT_EQ(1u, m_log.texts().size());
    EXPECT_EQ("[W] parseParamSetVer: overflow : [B    ] [4].[5].[6].\n", m_log.texts()[0]);
}

TEST_F(BexUtility, ParamSetVerRefusesNoTextAndReservesOneEntry) {
    ParamSetVerList versions;
    EXPECT_EQ((int32_t)0x80000000, ScpCltUtil::parseParamSetVer(versions, nullptr, 10));
    EXPECT_EQ((int32_t)0x80000000, ScpCltUtil::parseParamSetVer(versions, "A", 1));
    // The list started without capacity. Room for one entry is reserved even though the text was
    // refused.
    EXPECT_GE(versions.capacity(), 1u);
    // A NUL inside the length ends the text.
    EXPECT_EQ(0, ScpCltUtil::parseParamSetVer(versions, "A:1.2.3\0B:4.5.6", 15));
    EXPECT_EQ(1u, versions.size());
}

TEST_F(BexUtility, VersionsCompareByNameThenNumbers) {
    const ParamSetVer io123("IO", 1, 2, 3);
    // Numbers, not text, are compared: 2 is less than 10, so 1.2.3 is older than 1.10.0. The
    // answer describes the first argument relative to the second.
    EXPECT_EQ(ORVANE::PSV_OLDER, ScpCltUtil::compareParamSetVer(io123, ParamSetVer("IO", 1, 10, 0)));
    EXPECT_EQ(ORVANE::PSV_OTHER_NAME, ScpCltUtil::compareParamSetVer(io123, ParamSetVer("DSP", 1, 2, 3)));
    EXPECT_EQ(ORVANE::PSV_EQUAL, ScpCltUtil::compareParamSetVer(io123, ParamSetVer("IO", 1, 2, 3)));
    EXPECT_EQ(ORVANE::PSV_NEWER, ScpCltUtil::compareParamSetVer(io123, ParamSetVer("IO", 1, 2, 2)));
    ParamSetVer noName;
    (void)noName.name.invalid();
    // An invalid name on either side gives the same answer, ahead of any comparison of numbers.
    EXPECT_EQ(ORVANE::PSV_NOT_TEXT, ScpCltUtil::compareParamSetVer(io123, noName));
    EXPECT_EQ(ORVANE::PSV_NOT_TEXT, ScpCltUtil::compareParamSetVer(noName, io123));
}

TEST_F(BexUtility, RoundClampsByKind) {
    struct Case {
        KVariant value, min, max;
        int32_t result;
        KVariant out;
    };
    // The result is 1 when the value was clamped and 0 when it was not. With the range reversed, 9
    // still becomes 4 and -2 becomes 0. The float 1.03 comes out as 1.0 yet counts as not clamped,
    // while 1.5 does count.
    const Case cases[] = {
        {KVariant(5), KVariant(0), KVariant(4), 1, KVariant(4)},
        {KVariant(-1), KVariant(0), KVariant(4), 1, KVariant(0)},
        {KVariant(3), KVariant(0), KVariant(4), 0, KVariant(3)},
        {KVariant(9), KVariant(4), KVariant(0), 1, KVariant(4)},   // reversed range
        {KVariant(-2), KVariant(4), KVariant(0), 1, KVariant(0)},
        {KVariant(7u), KVariant(1u), KVariant(5u), 1, KVariant(5u)},
        {KVariant(1.03f), KVariant(0.0f), KVariant(1.0f), 0, KVariant(1.0f)},
        {KVariant(1.5f), KVariant(0.0f), KVariant(1.0f), 1, KVariant(1.0f)},
    };
    for (const Case& c : cases) {
        KVariant out(c.value);
        EXPECT_EQ(c.result, ScpCltUtil::round(out, c.value, c.min, c.max));
        EXPECT_TRUE(out == c.out) << c.value.toDouble();
    }
    const float nan = __builtin_nanf("");
    KVariant notANumber(nan);
    KVariant clamped(notANumber);
    // Not-a-number compares false with both limits, yet it must not pass through: it becomes the
    // minimum and counts as clamped.
    EXPECT_EQ(1, ScpCltUtil::round(clamped, notANumber, KVariant(2.0f), KVariant(4.0f)));
    EXPECT_EQ(2.0f, clamped.toFloat());
    KVariant text("abc", 3);
    KVariant out(text);
    // Text has no range, so it is left as it is and the call succeeds.
    EXPECT_EQ(0, ScpCltUtil::round(out, text, KVariant(0), KVariant(1)));
    EXPECT_EQ("abc", bextest::textOf(out));
    KVariant invalid;
    EXPECT_EQ((int32_t)0x80000000, ScpCltUtil::round(out, invalid, KVariant(0), KVariant(1)));
}

TEST_F(BexUtility, SplitRefusesBadArgumentsAndCountsExamined) {
    char buffer[2][4];
    uint32_t consumed = 0;
    // A slot of one character would hold just the NUL, so it is refused, as are zero slots, a null
    // buffer and an empty text.
    EXPECT_EQ((int32_t)0x80000000, ScpCltUtil::splitToSubStrings(&buffer[0][0], 1, 2, "a:b", 3, ":,", consumed));
    EXPECT_EQ((int32_t)0x80000000, ScpCltUtil::splitToSubStrings(&buffer[0][0], 4, 0, "a:b", 3, ":,", consumed));
    EXPECT_EQ((int32_t)0x80000000, ScpCltUtil::splitToSubStrings(nullptr, 4, 2, "a:b", 3, ":,", consumed));
    EXPECT_EQ((int32_t)0x80000000, ScpCltUtil::splitToSubStrings(&buffer[0][0], 4, 2, "a:b", 0, ":,", consumed));
    EXPECT_EQ(0u, consumed);
    // Two slots of four characters lie one after the other. "abcdef" is cut to "abc" and its NUL,
    // and the rest of the field is skipped rather than spilling into the second slot.
    EXPECT_EQ(0, ScpCltUtil::splitToSubStrings(&buffer[0][0], 4, 2, "abcdef:gh,rest", 14, ":,", consumed));
    EXPECT_STREQ("abc", buffer[0]);
    EXPECT_STREQ("gh", buffer[1]);
    EXPECT_EQ(9u, consumed);  // the position of the last field's delimiter
}

TEST_F(BexUtility, TimeMeterIntervalsAndNegotiateSteps) {
    // The tick count has wrapped: from 0xFFFFFFFB it is 5 ticks to zero and 5 more to now, and
    // unsigned subtraction gives 10.
    EXPECT_EQ(10u, ScpCltUtil::calcElapsedTime(5, 0xFFFFFFFBu));
    EXPECT_EQ(0, ScpCltUtil::entryAssociateTable(1, 6));

    ORVANE::ScpClientMeterList meters(true);
    EXPECT_TRUE(meters.shouldStartMeter());
    EXPECT_EQ(0u, meters.getAddressNum());
    // The results fit 50 ms per unit with a floor of 40. Index 0 is accepted although this list
    // has no addresses.
    const std::pair<uint8_t, uint32_t> intervals[] = {{0, 40}, {1, 50}, {8, 400}};
    for (const auto& c : intervals) {
        uint32_t ms = 0;
        EXPECT_EQ(0, meters.getAdjustUpdateInterval(ms, 0, c.first));
        EXPECT_EQ(c.second, ms);
    }
    uint32_t ms = 0;
    EXPECT_EQ(0, meters.getDefaultUpdateInterval(ms, 3));
    EXPECT_EQ(40u, ms);

    ORVANE::ScpNegotiateSequence negotiate;
    EXPECT_EQ(14u, negotiate.getCommandNum());
    SCP::ScpSequenceItem item;
    // A marker value, to show that a refused step leaves the item untouched.
    item.firstNumber = 77;
    EXPECT_EQ((int32_t)0x80000000, negotiate.getCommand(item, 14));
    EXPECT_EQ(77u, item.firstNumber);
    const char* keys[14] = {"runmode",  "error",    "protocolver", "paramsetver", "version",
                            "productname", "manufacturer", "serialno", "category", "deviceid",
                            "devicename", "inputport", "outputport", "keepalive"};
    for (uint32_t i = 0; i < 14; ++i) {
        ASSERT_EQ(0, negotiate.getCommand(item, i));
        EXPECT_STREQ(keys[i], item.firstText);
        // Steps 0 and 1 ask for status, 2 to 12 for information, and 13 sets the keepalive, the
        // one step that carries a second text.
        const SCP::ScpSequenceCommand kind =
            i < 2 ? SCP::SCP_SEQ_DEVSTATUS : (i < 13 ? SCP::SCP_SEQ_DEVINFO : SCP::SCP_SEQ_SCPMODE);
        EXPECT_EQ(kind, item.command);
        if (i == 13) EXPECT_STREQ("10000", item.secondText);
        else EXPECT_EQ(nullptr, item.secondText);
    }
}

}  // namespace
