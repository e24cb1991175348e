/*
 * Checks how the raw and JSON decoders turn bytes into tokens, and the bounds of the string table
 * that holds the JSON keys. feed returns 3 when a message is complete, 0 when more input is
 * needed, 4 when the input stops inside a character, and a negative code on an error. It also
 * tells how many bytes were used. After a message the caller reads the tokens, calls clearAll and
 * feeds the bytes that were left over. The too-long and malformed marks belong to one message and
 * go with clearAll.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SCP/ScpDecoder.h"
#include "scp_test_util.h"

using namespace SCP;
using scptest::feed;
using scptest::token;

namespace {

// Copies the tokens out as strings, so the result stays valid after the decoder is cleared.
std::vector<std::string> rawTokens(ScpDecoderRAW& d) {
    std::vector<std::string> out;
    for (uint32_t k = 0; k < d.getDataTable().count(); ++k) out.push_back(token(d.getDataTable(), k));
    return out;
}

}  // namespace

TEST(ScpDecoderRaw, SplitsLinesIntoTokens) {
    // Runs of spaces and tabs count as one separator, except between quotes, where the space
    // belongs to the token. Quotes and escapes are kept as written: \"x\\ny\" keeps its backslash
    // and n. A carriage return ends a line just as a line feed does, and a bare line end is a
    // message with no tokens.
    struct Case {
        std::string line;
        std::vector<std::string> tokens;
    } cases[] = {
        {"set  MIXER:Current/InCh/Fader/Level 0   0 \t-1000\n",
         {"set", "MIXER:Current/InCh/Fader/Level", "0", "0", "-1000"}},
        {"ab\"cd ef\"gh\n", {"ab\"cd ef\"gh"}},
        {"sett a 0 0 \"x\\ny\"\r", {"sett", "a", "0", "0", "\"x\\ny\""}},
        {"get \"open\n", {"get"}},  // a quote still open at the line end is dropped
        {"\n", {}},
    };
    for (const Case& c : cases) {
        ScpDecoderRAW d;
        uint32_t used = 0;
        EXPECT_EQ(feed(d, c.line, &used), 3) << c.line;
        // The line end itself counts as used.
        EXPECT_EQ(used, c.line.size());
        EXPECT_EQ(rawTokens(d), c.tokens) << c.line;
    }
}

TEST(ScpDecoderRaw, CrLfIsTwoMessagesAndTheRestIsLeftUntouched) {
    ScpDecoderRAW d;
    const std::string input = "get\r\nset x";
    uint32_t used = 0;
    ASSERT_EQ(feed(d, input, &used), 3);
    // "get" and the carriage return make 4 bytes. The line feed after them is left for the next
    // call, where it forms an empty message of 1 byte, so callers have to expect messages without
    // tokens.
    EXPECT_EQ(used, 4u);
    EXPECT_EQ(rawTokens(d), std::vector<std::string>{"get"});
    d.clearAll();
    uint32_t used2 = 0;
    ASSERT_EQ(feed(d, input.substr(used), &used2), 3);
    EXPECT_EQ(used2, 1u);
    EXPECT_TRUE(rawTokens(d).empty());
    d.clearAll();
    EXPECT_EQ(feed(d, input.substr(used + used2)), 0);  // "set x" waits for its line end
    EXPECT_EQ(feed(d, "\n"), 3);
    EXPECT_EQ(rawTokens(d), (std::vector<std::string>{"set", "x"}));
}

TEST(ScpDecoderRaw, KeepsAtMost63TokensAnd1564Characters) {
    ScpDecoderRAW d;
    std::string line;
    for (int i = 0; i < 70; ++i) line += "t" + std::to_string(i) + " ";
    ASSERT_EQ(feed(d, line + "\n"), 3);
    // Of the 70 tokens the first 63 stay, t0 to t62, and the rest are dropped. That does not count
    // as too long; the mark is for characters, which the 2004 of the next line exceed.
    EXPECT_EQ(d.getDataTable().count(), 63u);
    EXPECT_EQ(token(d.getDataTable(), 62), "t62");
    EXPECT_FALSE(d.isTooLong());
    d.clearAll();
    EXPECT_EQ(d.getDataTable().count(), 0u);
    ASSERT_EQ(feed(d, "set " + std::string(2000, 'a') + "\n"), 3);
    EXPECT_TRUE(d.isTooLong());
    EXPECT_LE(d.getDataTable().size(), 1564u);
    d.clearAll();
    EXPECT_FALSE(d.isTooLong());
}

TEST(ScpDecoderRaw, CharacterCutBetweenTwoInputsIsDecodedOnce) {
    ScpDecoderRAW d;
    const std::string euro = "\xE2\x82\xAC";
    // Starts at 9, a value no call here gives, so a count that was not written would show. The
    // first call then reports 1: the "a", without the cut character.
    uint32_t used = 9;
    EXPECT_EQ(feed(d, "a" + euro.substr(0, 1), &used), 4);
    EXPECT_EQ(used, 1u);
    EXPECT_EQ(feed(d, euro.substr(0, 1), &used), 4);  // alone: cut at 0
    d.clearAll();
    ScpDecoderRAW e;
    EXPECT_EQ(feed(e, euro.substr(0, 1), &used), 4);
    EXPECT_EQ(used, 0u);
    // Just the remaining bytes are fed. The decoder has kept the lead byte although it reported 0
    // bytes used, so sending that byte again would put it in twice. The 3 used are two
    // continuation bytes and the line feed.
    EXPECT_EQ(feed(e, euro.substr(1) + "\n", &used), 3);
    EXPECT_EQ(used, 3u);
    EXPECT_EQ(token(e.getDataTable(), 0), euro);
    EXPECT_FALSE(e.isMalformed());
}

TEST(ScpDecoderRaw, CarriedLeadByteThatTurnsOutBadKeepsTheBytesAfterIt) {
    // A hex escape in a literal runs on over any hex digits, so the character after \xF0 must not
    // be one; "}" ends it.
    const std::string line = "a \xF0} b\n";
    ScpDecoderRAW whole;
    ASSERT_EQ(feed(whole, line), 3);
    // Split 3 ends right after the lead byte, which may still become a character. Split 4 includes
    // the "}" that proves it bad. Either way the bad byte is dropped, "}" survives as a token, and
    // the result equals that of the undivided line.
    for (size_t split = 3; split <= 4; ++split) {
        ScpDecoderRAW d;
        EXPECT_EQ(feed(d, line.substr(0, split)), split == 3 ? 4 : 0);  // cut, then known bad
        EXPECT_EQ(feed(d, line.substr(split)), 3);
        EXPECT_TRUE(d.isMalformed());
        EXPECT_EQ(rawTokens(d), rawTokens(whole));
        EXPECT_EQ(rawTokens(d), (std::vector<std::string>{"a", "}", "b"}));
    }
}

TEST(ScpDecoderRaw, BadByteSpoilsOnlyItsLine) {
    ScpDecoderRAW d;
    const std::string input = "get \xFFx\nget y\n";
    uint32_t used = 0;
    ASSERT_EQ(feed(d, input, &used), 3);
    EXPECT_TRUE(d.isMalformed());
    // Without this the malformed mark of the first line would carry over to the good one.
    d.clearAll();
    ASSERT_EQ(feed(d, input.substr(used)), 3);
    EXPECT_FALSE(d.isMalformed());
    EXPECT_EQ(rawTokens(d), (std::vector<std::string>{"get", "y"}));
}

TEST(ScpDecoderJson, CollectsKeysAndValuesOfTheOuterObject) {
    ScpDecoderJSON d;
    ASSERT_EQ(feed(d, "{\"command\":\"set\",\"address\":\"MIXER:Current/InCh/Fader/Level\",\"x\":0}"), 3);
    const ScpUnicodeStringTable& keys = d.getKeyTable();
    ASSERT_EQ(keys.size(), 3u);
    // The table keeps the quotes around a key, while findPos is given the bare name.
    EXPECT_EQ(scptest::text(*keys.at(0)), "\"command\"");
    EXPECT_EQ(scptest::text(*keys.at(1)), "\"address\"");
    EXPECT_EQ(scptest::text(*keys.at(2)), "\"x\"");
    EXPECT_EQ(keys.findPos("address"), 1);
    EXPECT_EQ(keys.findPos("command"), 0);
    EXPECT_EQ(keys.findPos("x"), 2);
    EXPECT_EQ(keys.findPos("ad"), -1);  // exact, not by containment
    EXPECT_EQ(keys.findPos(""), -1);
    ASSERT_EQ(d.getDataTable().count(), 3u);
    EXPECT_EQ(token(d.getDataTable(), 0), "\"set\"");
    EXPECT_EQ(token(d.getDataTable(), 1), "\"MIXER:Current/InCh/Fader/Level\"");
    EXPECT_EQ(token(d.getDataTable(), 2), "0");
}

TEST(ScpDecoderJson, ArraysAndObjectsKeepLaterKeysAligned) {
    ScpDecoderJSON d;
    ASSERT_EQ(feed(d, "{\"a\":[1,[2,3]],\"b\":{\"c\":4},\"d\":5}"), 3);
    const ScpUnicodeStringTable& keys = d.getKeyTable();
    // A nested array or object takes one data entry, its opening bracket, and its inner key "c" is
    // left out. So both tables hold three entries and the position of "d" in the keys, 2, finds
    // its value 5 in the data.
    ASSERT_EQ(keys.size(), 3u);
    ASSERT_EQ(d.getDataTable().count(), 3u);
    EXPECT_EQ(keys.findPos("d"), 2);
    EXPECT_EQ(token(d.getDataTable(), 2), "5");
    EXPECT_EQ(token(d.getDataTable(), 0), "[");
    EXPECT_EQ(token(d.getDataTable(), 1), "{");
}

TEST(ScpDecoderJson, BracketErrorsAndLineEnds) {
    ScpDecoderJSON d;
    uint32_t used = 0;
    // A closing bracket outside an object stops the decoder at once, after 1 byte, and the object
    // behind it is not read.
    EXPECT_EQ(feed(d, "}{\"x\":1}", &used), (int32_t)0x80000002);
    EXPECT_EQ(used, 1u);
    d.clearAll();
    // Line ends before an object are skipped here, whereas the raw decoder makes a message of
    // each.
    EXPECT_EQ(feed(d, "\r\n{\"x\":1}"), 3);
    EXPECT_EQ(token(d.getDataTable(), 0), "1");
    d.clearAll();
    // A stray "]" spoils its object, which still ends at its "}"; outside
    // an object it is reported at once.
    EXPECT_EQ(feed(d, "{\"x\":1]"), 0);
    EXPECT_EQ(feed(d, "}"), 3);
    EXPECT_TRUE(d.isMalformed());
    d.clearAll();
    EXPECT_EQ(feed(d, "]", &used), (int32_t)0x80000002);
    EXPECT_EQ(used, 1u);
    d.clearAll();
    // A bad byte between objects spoils nothing; inside one it spoils that one.
    EXPECT_EQ(feed(d, "\xFF{\"x\":1}"), 3);
    EXPECT_FALSE(d.isMalformed());
    d.clearAll();
    EXPECT_EQ(feed(d, "{\"x\":\"\xFF\"}"), 3);
    EXPECT_TRUE(d.isMalformed());
}

TEST(ScpStringTable, BoundsAndCapacity) {
    ScpUnicodeStringTable t;
    // A table that has not been initialized holds no strings, and at and begin answer null.
    EXPECT_EQ(t.at(0), nullptr);
    EXPECT_EQ(t.begin(), nullptr);
    // A count of zero and one that is too large give different errors, and both leave the capacity
    // at 0, so the same table can still be initialized afterwards.
    EXPECT_EQ(t.initialize(0, 4), (int32_t)0x80000003);
    EXPECT_EQ(t.initialize(0x1000000, 4), (int32_t)0x80000001);
    EXPECT_EQ(t.capacity(), 0u);
    ASSERT_EQ(t.initialize(2, 3), 0);
    // The table has room for 2 strings of 3 characters. A longer string is cut to "abc" and still
    // answers 0, so the result does not tell of the loss; a third string is refused and the size
    // stays 2.
    EXPECT_EQ(t.append("abcdef"), 0);
    EXPECT_EQ(scptest::text(*t.at(0)), "abc");
    EXPECT_EQ(t.append("x"), 0);
    EXPECT_EQ(t.append("y"), (int32_t)0x80000002);
    EXPECT_EQ(t.size(), 2u);
    EXPECT_EQ(t.end() - t.begin(), 2);
    t.clear();
    EXPECT_EQ(t.at(0), nullptr);
}
