// The library contents codec: its text lines, the decoding corner cases,
// the quote and line-end handling of texts, and a capture from one channel
// written back onto another through the pattern map.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MMSFunc/mmsf_LibraryItemContents.h"
#include "console_fixture.h"

using MMSFUNC::LibraryContentsMap;
using MMSFUNC::LibraryItemContents;
using MMSFUNC::LibraryPatternMap;
using mmsfunctest::Console;
using mmsfunctest::Descriptors;

namespace {

// A key that still has its wildcard and its patterns in it: the codec treats it as plain text and
// does not resolve it.
const char kSendLevel[] = "/Mixing/InputChannel:*/To#SEND:#SNDCH/Level:0";

std::vector<int> intsOf(const std::vector<KVariant>& values) { return mmsfunctest::ints(values); }

TEST(LibraryContentsText, TheSendLevelLine) {
    LibraryContentsMap map;
    map[kSendLevel] = {KVariant(-138), KVariant(-32768), KVariant(0)};
    std::string text;
    EXPECT_EQ(LibraryItemContents::encodeData(text, map), 0);
    EXPECT_EQ(text, "/Mixing/InputChannel:*/To#SEND:#SNDCH/Level:0=INT:-138,-32768,0\n");
    LibraryContentsMap back;
    EXPECT_EQ(LibraryItemContents::decodeData(back, text), 0);
    ASSERT_EQ(back.count(kSendLevel), 1u);
    EXPECT_EQ(intsOf(back[kSendLevel]), (std::vector<int>{-138, -32768, 0}));
}

TEST(LibraryContentsText, TextsRoundTripWithQuotesBackslashesAndLineEnds) {
    // Each text holds something the format itself uses: a quote, a backslash, a line end, a comma,
    // or nothing at all. The empty one comes last, where it could be lost as a trailing separator.
    const std::vector<std::string> texts = {"say \"hi\"", "back\\slash", "two\nlines", "a,b", ""};
    LibraryContentsMap map;
    for (const std::string& t : texts) map["/Mixing/InputChannel:0/Label/Name"].push_back(KVariant(t.c_str(), 64));
    // A second entry shows that the line end inside a quoted text neither ends its line early nor
    // swallows another one.
    map["/Mixing/Z"] = {KVariant(5u)};
    std::string text;
    ASSERT_EQ(LibraryItemContents::encodeData(text, map), 0);
    LibraryContentsMap back;
    ASSERT_EQ(LibraryItemContents::decodeData(back, text), 0);
    ASSERT_EQ(back.size(), 2u);
    const std::vector<KVariant>& values = back["/Mixing/InputChannel:0/Label/Name"];
    ASSERT_EQ(values.size(), texts.size());
    for (size_t i = 0; i < texts.size(); ++i) EXPECT_EQ(values[i].toString(), texts[i]);
    EXPECT_EQ(back["/Mixing/Z"][0].toUInt32(), 5u);
}

TEST(LibraryContentsText, DecodingCornerCases) {
    struct Case {
        const char* text;
        const char* key;
        std::vector<int> values;
        bool valid;
    };
    // In order: no value at all still gives one 0; a trailing comma gives a further 0, so "1,2,"
    // has three values; blanks and tabs around key and type are dropped, and the last line needs
    // no line end; an unknown type keeps the number of values, but each is invalid and reads as 0;
    // of two lines with the same key the first wins.
    const Case cases[] = {
        {"/A/B=INT:\n", "/A/B", {0}, true},
        {"/A/B=UINT:1,2,\n", "/A/B", {1, 2, 0}, true},
        {" /A/B \t= INT :-5,7", "/A/B", {-5, 7}, true},
        {"/A/B=FLOAT:1,2\n", "/A/B", {0, 0}, false},
        {"/A/B=INT:1\n/A/B=INT:2\n", "/A/B", {1}, true},
    };
    for (const Case& c : cases) {
        LibraryContentsMap out;
        EXPECT_EQ(LibraryItemContents::decodeData(out, c.text), 0);
        // Checked before out[c.key], which would quietly add a missing key.
        ASSERT_EQ(out.count(c.key), 1u) << c.text;
        EXPECT_EQ(intsOf(out[c.key]), c.values) << c.text;
        for (const KVariant& v : out[c.key]) EXPECT_EQ(v.isValid(), c.valid) << c.text;
    }
    // A quote outside the values of a "STR" line does not hold the line open.
    LibraryContentsMap stray;
    EXPECT_EQ(LibraryItemContents::decodeData(stray, "/A\"B=INT:1\n/C=UINT:\"2\n/D=INT:3\n"), 0);
    // Three entries: neither the quote in the key nor the one in the "UINT" value joined its line
    // to the next.
    EXPECT_EQ(stray.size(), 3u);
    EXPECT_EQ(intsOf(stray["/D"]), std::vector<int>{3});
    // Lines without "=" or without ":" after it are skipped.
    LibraryContentsMap none;
    // Skipping is not an error: the result is 0, so callers see unusable text only by the empty
    // map.
    EXPECT_EQ(LibraryItemContents::decodeData(none, "no equals\n/A=INT\n"), 0);
    EXPECT_TRUE(none.empty());
}

TEST(LibraryContentsText, EmptyAndUnsupportedValuesAreNotEncoded) {
    std::string text;
    // Both an empty value list and a float are refused, and the text is left untouched, without a
    // half-written line.
    EXPECT_EQ(LibraryItemContents::encodeStringData(text, "/A/B", {}), (kerr_t)0x80000000);
    EXPECT_EQ(LibraryItemContents::encodeStringData(text, "/A/B", {KVariant(1.5f)}), (kerr_t)0x80000000);
    EXPECT_TRUE(text.empty());
}

TEST(LibraryContentsHelpers, TrimSplitAndPatterns) {
    // Only the ends are trimmed; the blank between the letters stays.
    EXPECT_EQ(MMSFUNC::trimString(" \ta b\t ", " \t"), "a b");
    EXPECT_EQ(MMSFUNC::trimString(" \t\t", " \t"), "");
    std::vector<std::string> skip, keep;
    // The flag decides about empty pieces. Four separators cut "/a//b/" into five pieces, three of
    // them empty: true keeps "a" and "b", false keeps all five.
    MMSFUNC::splitString(skip, "/a//b/", "/", true);
    MMSFUNC::splitString(keep, "/a//b/", "/", false);
    EXPECT_EQ(skip, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(keep, (std::vector<std::string>{"", "a", "", "b", ""}));
    std::string twice = "#CH-#CH";
    // Only the first match of a pattern is replaced, so a template that uses one twice keeps the
    // second.
    LibraryItemContents::replaceStringByPatterns(twice, {{"#CH", "3"}});
    EXPECT_EQ(twice, "3-#CH");
}

class LibraryContentsOnMixing : public ::testing::Test {
protected:
    LibraryContentsOnMixing() {
        EXPECT_EQ(contents.initialize(console.collection, "ALL", kTable, 3), 0);
    }
    // Addresses one send level directly, so that the tests can set and check a value without going
    // through the templates.
    MMSFUNC::MMSAddress level(unsigned int ch, unsigned int mix) {
        MMSFUNC::MMSAddress a(console.field("Mixing"), nullptr, "InputChannel/ToMix/Level");
        EXPECT_EQ(a.setCh(0, ch), 0);
        EXPECT_EQ(a.setCh(1, mix), 0);
        return a;
    }
    // One template that can be bound, one with a single piece, and one whose root the console does
    // not have. The last two let the tests see how a bad template affects the others.
    static constexpr const char* kTable[3] = {"/Mixing/InputChannel:#CH/To#SEND:#SNDCH/Level", "/Mixing",
                                               "/Nowhere/InputChannel:0/Label/Name"};
    Console console{Descriptors::Installed, {"Mixing"}};
    LibraryItemContents contents;
};
// Before C++17 a static constexpr member that is passed by address, as in the constructor, also
// needs this definition outside the class.
constexpr const char* LibraryContentsOnMixing::kTable[3];

TEST_F(LibraryContentsOnMixing, CaptureFromOneChannelRecallOntoAnother) {
    // The patterns below turn the first template into channel 2, mix 4, the address written here.
    ASSERT_EQ(level(2, 4).setValue(KVariant(-138), 0, 1, 0, 0, 0), 0);
    std::string text;
    // The one-piece template reports 0x80000000; the others are still captured.
    EXPECT_EQ(contents.store(text, {{"#CH", "2"}, {"#SEND", "Mix"}, {"#SNDCH", "4"}}), (kerr_t)0x80000000);
    // The key is stored with its patterns unreplaced. That is what lets the same text be recalled
    // onto another channel.
    EXPECT_NE(text.find("/Mixing/InputChannel:#CH/To#SEND:#SNDCH/Level=INT:-138\n"), std::string::npos) << text;
    // The new patterns bind the template to channel 9, mix 1, so -138 lands there.
    EXPECT_EQ(contents.recall(text, {{"#CH", "9"}, {"#SEND", "Mix"}, {"#SNDCH", "1"}}), 0);
    EXPECT_EQ(level(9, 1).getValue().toInt32(), -138);
    // Keys matching no template change nothing.
    LibraryContentsMap stray;
    stray["/Mixing/Other"] = {KVariant(1)};
    EXPECT_EQ(contents.recall(stray, {}), 0);
}

TEST_F(LibraryContentsOnMixing, AFailedWriteOfABoundAddressIsReported) {
    LibraryContentsMap map;
    // The template binds, but a text cannot be written to a level, so the failure comes from the
    // write and is passed on.
    map[kTable[0]] = {KVariant("not a number", 16)};
    EXPECT_EQ(contents.recall(map, {{"#CH", "1"}, {"#SEND", "Mix"}, {"#SNDCH", "0"}}), (kerr_t)0x80000000);
    // A template that does not bind writes nothing and stays silent.
    map.clear();
    map[kTable[2]] = {KVariant("x", 4)};
    EXPECT_EQ(contents.recall(map, {}), 0);
}

}  // namespace
