/*
 * Round-trips the values that messages are built from. A test feeds one token to an element's
 * decode, checks the typed value, and encodes it again as RAW or JSON text in ASCII or UTF-8. The
 * fixture's 1000-byte stream is emptied before each encode through its helper, so an expected
 * string holds that one value and nothing earlier. Refusals are compared as exact negative codes,
 * and several tests also check what a refused call leaves behind: an unset element, or a stream
 * with nothing half written. The last test covers the list that groups elements by name and type
 * bits.
 */
#include <gtest/gtest.h>

#include <string>

#include "SCP/ScpElement.h"
#include "SCP/ScpText.h"
#include "scp_test_util.h"

using namespace SCP;
using scptest::OneToken;
using scptest::streamText;

namespace {

class ScpElements : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_EQ(out.initialize(0, 1000), 0); }
    // Returns the written text and keeps the status in last, so a test can tell an empty value
    // that encoded well from a call that failed. Clearing first matters because the tests call
    // this many times on the one stream.
    std::string encoded(ScpElement& e, ScpFormat f = SCP_FORMAT_RAW, ScpEncoding enc = SCP_ENCODING_UTF8) {
        out.clear();
        last = e.encode(f, enc, out);
        return streamText(out);
    }
    ScpOutputStream out;
    int32_t last = 0;
};

}  // namespace

TEST_F(ScpElements, StringUnquotesAndEscapes) {
    // The rows fix the quoting rules. A bare token is accepted but comes back quoted; \/ decodes
    // to a plain slash and is not escaped again; the unknown escape \q vanishes whole; and
    // characters before the opening quote are dropped, so lost"kept" yields kept.
    struct Case {
        std::string token;
        std::string value;
        std::string raw;
    } cases[] = {
        {"\"ab\\\"c\"", "ab\"c", "\"ab\\\"c\""},
        {"MIXER:Current/InCh/Fader/Level", "MIXER:Current/InCh/Fader/Level", "\"MIXER:Current/InCh/Fader/Level\""},
        {"\"a\\nb\\tc\\/\\q\"", "a\nb\tc/", "\"a\\nb\\tc/\""},
        {"lost\"kept\"", "kept", "\"kept\""},
    };
    for (const Case& c : cases) {
        OneToken t(c.token);
        ScpElementString s("path");
        ASSERT_EQ(s.decode(t.table), 0) << c.token;
        EXPECT_TRUE(s.isSet());
        EXPECT_EQ(scptest::text(s.get()), c.value) << c.token;
        EXPECT_EQ(encoded(s), c.raw) << c.token;
    }
    ScpElementString made("p", "x");
    EXPECT_TRUE(made.isSet());
    EXPECT_EQ(encoded(made), "\"x\"");
}

TEST_F(ScpElements, StringControlCharactersNeverReachTheWire) {
    ScpElementString s("text");
    // The literal is split after \x01 because c is a hex digit and would otherwise be read as part
    // of the escape. Newline and carriage return leave as two-character escapes, the 0x01 byte as
    // a space, and the backslash doubled.
    ASSERT_EQ(s.set("a\nb\r\x01" "c\\"), 0);
    const std::string raw = encoded(s);
    EXPECT_EQ(raw, "\"a\\nb\\r c\\\\\"");
    EXPECT_EQ(raw.find('\n'), std::string::npos);
    // Non-ASCII: "?" in ASCII, UTF-8 bytes otherwise.
    ScpElementString u("text");
    // This is one character, so ASCII gives one question mark, while UTF-8 gives the two bytes C3
    // A9.
    ASSERT_EQ(u.set(L"\u00e9"), 0);
    EXPECT_EQ(encoded(u, SCP_FORMAT_RAW, SCP_ENCODING_ASCII), "\"?\"");
    EXPECT_EQ(encoded(u, SCP_FORMAT_RAW, SCP_ENCODING_UTF8), "\"\xC3\xA9\"");
    // Longer than 64: refused, the first 64 kept.
    EXPECT_EQ(u.set(std::string(65, 'a').c_str()), (int32_t)0x80000004);
    // The kept characters do not count as a value: after a refused set the element reports itself
    // unset. A null text is refused with the same code.
    EXPECT_FALSE(u.isSet());
    EXPECT_EQ(u.set(static_cast<const char*>(nullptr)), (int32_t)0x80000004);
}

// A stored text read once into characters, then written in each encoding
// and form a session may have.
TEST_F(ScpElements, StoredUtf8TextsReachEverySessionAsTheirCharacters) {
    struct Case {
        std::string stored;
        // The most bytes to read from the stored text; 0xFFFFFFFF leaves the end to the
        // terminator. With 4, "Caf" plus the first half of the two-byte character is in range, and
        // that half is dropped.
        uint32_t bytes;
        std::string ascii;
        std::string utf8;
        std::string json;
    } cases[] = {
        {"Caf\xC3\xA9", 0xFFFFFFFFu, "\"Caf?\"", "\"Caf\xC3\xA9\"", "\"Caf\xC3\xA9\""},
        {"\xE6\x97\xA5\xE6\x9C\xAC", 0xFFFFFFFFu, "\"??\"", "\"\xE6\x97\xA5\xE6\x9C\xAC\"",
         "\"\xE6\x97\xA5\xE6\x9C\xAC\""},
        // Cut to a byte count inside a character: the part is left out.
        {"Caf\xC3\xA9", 4, "\"Caf\"", "\"Caf\"", "\"Caf\""},
        {"ab\xE2\x82", 0xFFFFFFFFu, "\"ab\"", "\"ab\"", "\"ab\""},
        // A byte that begins no character stands for one unknown character.
        {"a\x80" "b", 0xFFFFFFFFu, "\"a?b\"", "\"a\xEF\xBF\xBD" "b\"", "\"a\xEF\xBF\xBD" "b\""},
        {"", 0xFFFFFFFFu, "\"\"", "\"\"", "\"\""},
    };
    for (const Case& c : cases) {
        ScpString text(64, "test");
        ASSERT_EQ(scpTextFromUtf8(text, c.stored.c_str(), c.bytes), 0) << c.stored;
        ScpElementString s("text");
        ASSERT_EQ(s.set(text), 0);
        EXPECT_EQ(encoded(s, SCP_FORMAT_RAW, SCP_ENCODING_ASCII), c.ascii) << c.stored;
        EXPECT_EQ(encoded(s, SCP_FORMAT_RAW, SCP_ENCODING_UTF8), c.utf8) << c.stored;
        EXPECT_EQ(encoded(s, SCP_FORMAT_JSON, SCP_ENCODING_UTF8), c.json) << c.stored;
    }
    ScpString small(3, "test");
    // Four characters do not fit a capacity of three, so the call fails but leaves the three that
    // fit. A null source behaves differently: it also fails, but empties the text that was there.
    EXPECT_EQ(scpTextFromUtf8(small, "Caf\xC3\xA9"), (int32_t)0x80000002);
    EXPECT_EQ(scptest::text(small), "Caf");
    EXPECT_EQ(scpTextFromUtf8(small, nullptr), (int32_t)0x80000005);
    EXPECT_TRUE(small.empty());
}

TEST_F(ScpElements, AlNumIsBareInRawAndQuotedInJson) {
    OneToken t("\"set\"");
    ScpElementAlNum a("command");
    ASSERT_EQ(a.decode(t.table), 0);
    EXPECT_EQ(scptest::text(a.get()), "set");
    EXPECT_EQ(encoded(a), "set");
    EXPECT_EQ(encoded(a, SCP_FORMAT_JSON), "\"set\"");
    char buffer[3];
    // The three bytes take "se" and a terminator, so the copy is cut rather than left
    // unterminated. The returned 3 equals both the buffer size and the length of "set", so this
    // case does not tell which of them is reported.
    EXPECT_EQ(a.get(buffer, sizeof buffer), 3);
    EXPECT_STREQ(buffer, "se");
    EXPECT_EQ(a.get(nullptr, 3), (int32_t)0x80000004);
    a.toUpper();
    EXPECT_EQ(encoded(a), "SET");
}

TEST_F(ScpElements, IntegerTokens) {
    // A leading plus and a trailing newline are tolerated, but a stray letter or quotes are not.
    // Values outside 32 bits are held at the nearest limit instead of being refused, and an empty
    // token counts as 0.
    struct Case {
        std::string token;
        int32_t result;
        int32_t value;
    } cases[] = {{"+12", 0, 12},
                 {"12\n", 0, 12},
                 {"12x", (int32_t)0x80000002, 0},
                 {"99999999999", 0, 2147483647},
                 {"-99999999999", 0, (int32_t)0x80000000},
                 {"", 0, 0},
                 {"\"12\"", (int32_t)0x80000002, 0},
                 {"-1000", 0, -1000}};
    for (const Case& c : cases) {
        OneToken t(c.token);
        ScpElementInteger i("x");
        EXPECT_EQ(i.decode(t.table), c.result) << c.token;
        EXPECT_EQ(i.isSet(), c.result == 0) << c.token;
        if (c.result == 0) EXPECT_EQ(i.get(), c.value) << c.token;
    }
    ScpElementInteger n("x", -5);
    EXPECT_EQ(encoded(n), "-5");
    // No token at all.
    ScpDataTable empty(8, "test");
    uint32_t offsets[64] = {};
    empty.setOffsetTable(offsets, 64);
    ScpElementInteger none("x");
    // A missing token is not the same as an empty one: the empty token above decodes to 0, while a
    // table without tokens gives its own error code.
    EXPECT_EQ(none.decode(empty), (int32_t)0x80000005);
}

TEST_F(ScpElements, MeterIsTwoHexDigits) {
    ScpElementMeter m("meter", 10);
    EXPECT_EQ(encoded(m), "0a");
    m.set(255);
    EXPECT_EQ(encoded(m), "ff");
    OneToken ff("ff");
    EXPECT_EQ(m.decode(ff.table), 0);
    EXPECT_EQ(m.get(), 255);
    // Input is bare hex digits, as in the output; a 0x prefix makes the token invalid.
    OneToken prefixed("0x1f");
    EXPECT_EQ(m.decode(prefixed.table), (int32_t)0x80000002);
    // Needs two free bytes.
    ScpOutputStream one;
    ASSERT_EQ(one.initialize(0, 1), 0);
    // With one byte free, the encoder writes neither digit, so a reader cannot meet half a value.
    EXPECT_EQ(m.encode(SCP_FORMAT_RAW, SCP_ENCODING_ASCII, one), (int32_t)0x80000006);
    EXPECT_EQ(one.count(), 0u);
}

TEST_F(ScpElements, SubAddressOriginAndAll) {
    ScpElementSubAddress x("x");
    // The origin shifts wire numbers against stored ones. With origin one, "1" is stored as 0 and
    // written as "1" again; with origin zero, the same token is stored as 1.
    x.setOriginMode(SCP_ORIGIN_ONE);
    OneToken one("1");
    ASSERT_EQ(x.decode(one.table), 0);
    EXPECT_EQ(x.get(), 0);
    EXPECT_EQ(encoded(x), "1");
    OneToken all("ALL");
    ASSERT_EQ(x.decode(all.table), 0);
    EXPECT_TRUE(x.isAll());
    // The index reads 0 while the element means all, which is also the index of the first item.
    // Callers have to ask isAll before they use get.
    EXPECT_EQ(x.get(), 0);
    EXPECT_EQ(encoded(x, SCP_FORMAT_RAW), "all");
    EXPECT_EQ(encoded(x, SCP_FORMAT_JSON), "\"all\"");
    OneToken quoted("\"All\"");
    // Clearing first makes sure the flag checked below comes from the quoted token and not from
    // the earlier ALL.
    x.clear();
    ASSERT_EQ(x.decode(quoted.table), 0);
    EXPECT_TRUE(x.isAll());
    x.clear();
    EXPECT_FALSE(x.isAll());
    x.setOriginMode(SCP_ORIGIN_ZERO);
    ASSERT_EQ(x.decode(one.table), 0);
    EXPECT_EQ(x.get(), 1);
}

TEST_F(ScpElements, DecimalCutToElevenCharacters) {
    ScpElementDecimal d("v", 1.5);
    EXPECT_EQ(encoded(d), "1.500000");
    d.set(123456789.25);
    // Six decimals would give 123456789.250000. The nine digits, the point and one decimal make
    // eleven characters, and the rest is cut off.
    EXPECT_EQ(encoded(d), "123456789.2");
    OneToken t("2.25");
    ASSERT_EQ(d.decode(t.table), 0);
    EXPECT_DOUBLE_EQ(d.get(), 2.25);
}

TEST_F(ScpElements, ParameterIntegerOrString) {
    ScpElementParameter p("param");
    OneToken s("\"abc\"");
    ASSERT_EQ(p.decode(s.table), 0);
    // The token's form picks the type: quotes give a string (type 2), a bare number gives an
    // integer (type 0). A token such as 5x is neither and is refused at the end of the test.
    EXPECT_EQ(p.get().getType(), 2);
    EXPECT_STREQ(p.get().toString(), "abc");
    EXPECT_EQ(encoded(p), "\"abc\"");
    OneToken five("5");
    ASSERT_EQ(p.decode(five.table), 0);
    EXPECT_EQ(p.get().getType(), 0);
    EXPECT_EQ(encoded(p), "5");
    // Stored UTF-8 goes out as it is, in ASCII too; an empty text is "".
    ASSERT_EQ(p.set(KVariant("\xC3\xA9\"\n", 8)), 0);
    EXPECT_EQ(encoded(p, SCP_FORMAT_RAW, SCP_ENCODING_ASCII), "\"\xC3\xA9\\\"\\n\"");
    ASSERT_EQ(p.set(KVariant("", 1)), 0);
    EXPECT_EQ(encoded(p), "\"\"");
    EXPECT_EQ(last, 0);
    // Setting a float reports success yet leaves the element without a value, so a caller has to
    // check isSet; reading it into a variant then fails.
    ASSERT_EQ(p.set(KVariant(1.5f)), 0);
    EXPECT_FALSE(p.isSet());
    KVariant v;
    EXPECT_EQ(p.get(v), (int32_t)0x80000000);
    OneToken bad("5x");
    EXPECT_EQ(p.decode(bad.table), (int32_t)0x80000002);
}

TEST_F(ScpElements, BinaryIsA512ByteBlockAsBase64) {
    OneToken t("QUJD");
    ScpElementBinary b("datablock");
    ASSERT_EQ(b.decode(t.table), 0);
    // Decoding yields a full block whatever the input length: QUJD supplies the bytes 65, 66 and
    // 67, and the other 509 are zero. A block given through set keeps its own length instead, so
    // three bytes encode back to QUJD.
    ASSERT_EQ(b.length(), 512u);
    const uint8_t* data = nullptr;
    ASSERT_EQ(b.data(data), 0);
    EXPECT_EQ(data[0], 65);
    EXPECT_EQ(data[1], 66);
    EXPECT_EQ(data[2], 67);
    uint32_t nonZero = 0;
    for (uint32_t i = 3; i < 512; ++i) nonZero += data[i] != 0;
    EXPECT_EQ(nonZero, 0u);
    const uint8_t abc[] = {65, 66, 67};
    ASSERT_EQ(b.set(abc, 3), 0);
    EXPECT_EQ(encoded(b), "QUJD");
    // A zero length is refused and also discards the earlier block, so both ways of reading fail
    // until a new set succeeds.
    EXPECT_EQ(b.set(abc, 0), (int32_t)0x80000007);
    EXPECT_EQ(b.data(data), (int32_t)0x80000008);
    uint32_t copied = 0;
    uint8_t buffer[4];
    EXPECT_EQ(b.get(buffer, 4, copied), (int32_t)0x80000008);
    // Too long for the stream: nothing written.
    ASSERT_EQ(b.set(abc, 3), 0);
    ScpOutputStream small;
    ASSERT_EQ(small.initialize(0, 3), 0);
    // Three bytes become four base64 characters, one more than this stream holds.
    EXPECT_EQ(b.encode(SCP_FORMAT_RAW, SCP_ENCODING_ASCII, small), (int32_t)0x80000006);
    EXPECT_EQ(small.count(), 0u);
}

TEST_F(ScpElements, ArrayAppendsOneValuePerDecode) {
    ScpElementArray<ScpElementMeter> meters("meter", 3);
    EXPECT_EQ(meters.capacity(), 3u);
    EXPECT_FALSE(meters.isSet());
    OneToken t("1f");
    // Decoding does not use up the table's token, so one table can feed the array repeatedly. The
    // fourth decode exceeds the capacity of three and leaves the size unchanged.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(meters.decode(t.table), 0);
    EXPECT_EQ(meters.decode(t.table), (int32_t)0x80000001);
    EXPECT_EQ(meters.size(), 3u);
    EXPECT_EQ(encoded(meters), "1f 1f 1f");
    EXPECT_EQ(encoded(meters, SCP_FORMAT_JSON), "[1f,1f,1f]");
    meters.clear();
    EXPECT_FALSE(meters.isSet());
    // Hands out the new slot itself, to be filled in place; the value set through the pointer is
    // what the array encodes.
    ScpElementMeter* item = meters.appendItem();
    ASSERT_NE(item, nullptr);
    item->set(10);
    EXPECT_EQ(encoded(meters), "0a");
}

TEST(ScpElementList, AppendFindAndTypes) {
    ScpElementList list;
    ScpElementInteger a("x"), b("xy");
    // The second argument is a bit mask, and checkType asks whether it shares a bit with the given
    // one: 0x03 and 0x02 do, 0x04 and 0x02 do not. An index past the end shares nothing, even with
    // 0xFF.
    EXPECT_EQ(list.append(&a, 0x03), 0);
    EXPECT_EQ(list.append(&b, 0x04), 0);
    EXPECT_EQ(list.find("xy"), 1);
    EXPECT_EQ(list.find("y"), -1);
    EXPECT_TRUE(list.checkType(0, 0x02));
    EXPECT_FALSE(list.checkType(1, 0x02));
    EXPECT_FALSE(list.checkType(2, 0xFF));
    EXPECT_EQ(list.at(2), nullptr);
    // Two entries exist already, so 62 more fill the list to its limit of 64. The same element may
    // be appended repeatedly.
    for (int i = 2; i < 64; ++i) EXPECT_EQ(list.append(&a, 0x01), 0);
    EXPECT_EQ(list.append(&a, 0x01), (int32_t)0x80000001);
    EXPECT_EQ(list.size(), 64u);
    list.clear();
    EXPECT_FALSE(a.isSet());
}
