// Cue, channel-link and channel-EQ adaptors, on descriptors whose ranges are
// widened so that the store can hold values SCP has no word for.
#include <gtest/gtest.h>

#include "MMSFunc/tests/ranged_descriptors.h"
#include "orvanescp_fixture.h"

namespace orvanescptest {
namespace {

using namespace ORVANE::scpobjects;

// Maps a few SCP addresses to store paths and drives them through set, get and attribute calls, to
// show how the adaptors turn words and link groups into stored values and back. A row without an
// address is a further path of the address above it, tried as the next candidate of the converter.
// The fixture widens some value ranges and starts the mapping on this table. The tests then
// compare what a client sees with what store.read finds, and use store.write to plant values that
// a client could not send.
const ParameterItem kCueLinkRows[] = {
    {"MIXER:Current/Cue/CueMode", "Cue/Mode", 0, kNoLevel, 3, kRv8Both, &adaptor_CueMode, &converter_Default, nullptr},
    {"MIXER:Current/Cue/InCh/Point", "Cue/Input/Point", 0, kNoLevel, 3, kRv8Both, &adaptor_CuePointInput,
     &converter_Default, nullptr},
    {"MIXER:Current/Cue/OutCh/Point", "Cue/Output/Point", 0, kNoLevel, 3, kRv8Both, &adaptor_CuePointOutput,
     &converter_Default, nullptr},
    {"MIXER:Current/Cue/ActiveCue", "Cue/ActiveCategory", 0, kNoLevel, 6, kRv8Both, &adaptor_ActiveCue,
     &converter_Default, nullptr},
    {"MIXER:Current/InputChLink/LinkParams/EQ", "ChannelLink/Input/EQ", 1, kNoLevel, 0, kRv8Both, &adaptor_ChLink,
     &converter_InputChLink, nullptr},
    {"MIXER:Current/InputChLink/SendParams/ToMix", "ChannelLink/Input/ToMix/On", 1, 2, 0, kRv8Both, &adaptor_ChLink,
     &converter_InputChLinkToMix, nullptr},
    {"MIXER:Current/Mix/PEQ/Band/Type", "Mix/PEQ/Bank/BandL/Type", 0, 3, 0, kRv8Both, &adaptor_ChannelPEQBandTypeMix,
     &converter_PEQBandParamMix, nullptr},
    {nullptr, "Mix/PEQ/Bank/Band/Type", 0, 3, 0, kRv8Both, &adaptor_ChannelPEQBandTypeMix, &converter_PEQBandParamMix,
     nullptr},
    {nullptr, "Mix/PEQ/Bank/BandH/Type", 0, 3, 0, kRv8Both, &adaptor_ChannelPEQBandTypeMix,
     &converter_PEQBandParamMix, nullptr},
    {"MIXER:Current/Mtrx/PEQ/On", "Matrix/PEQ/On", 0, kNoLevel, 0, kRv8Both, &adaptor_ChannelPEQParamMatrix,
     &converter_Matrix, nullptr},
    {"MIXER:Current/Mtrx/PEQ/Band/Gain", "Matrix/PEQ/Bank/BandL/Gain", 0, 3, 0, kRv8Both,
     &adaptor_ChannelPEQBandParamMatrix, &converter_PEQBandParamMatrix, nullptr},
    {nullptr, "Matrix/PEQ/Bank/Band/Gain", 0, 3, 0, kRv8Both, &adaptor_ChannelPEQBandParamMatrix,
     &converter_PEQBandParamMatrix, nullptr},
    {nullptr, "Matrix/PEQ/Bank/BandH/Gain", 0, 3, 0, kRv8Both, &adaptor_ChannelPEQBandParamMatrix,
     &converter_PEQBandParamMatrix, nullptr},
};

class CueLink : public MappingTest {
protected:
    // ranges() runs before the base class is built, which works because it is static and touches
    // no member.
    CueLink() : MappingTest(ranges().folder()) {}
    static const mmsfunctest::RangedDescriptors& ranges() {
        // Built on first use and kept until the program ends, so the folder stays there for all
        // tests of the fixture. The entries raise three maxima: Mode from 1 to 3, ActiveCategory
        // from 9 to 12 and Type from 2 to 3.
        static const mmsfunctest::RangedDescriptors r({
            {"Setup", "<parameter name=\"Mode\" type=\"uint8_t\"><minimum>0</minimum><maximum>1</maximum>",
             "<parameter name=\"Mode\" type=\"uint8_t\"><minimum>0</minimum><maximum>3</maximum>"},
            {"Volatile", "<parameter name=\"ActiveCategory\" type=\"int32_t\"><minimum>0</minimum><maximum>9</maximum>",
             "<parameter name=\"ActiveCategory\" type=\"int32_t\"><minimum>0</minimum><maximum>12</maximum>"},
            {"Mixing",
             "<parameter name=\"Type\" type=\"uint8_t\"><minimum>0</minimum><maximum>2</maximum><default>0</default>"
             "</parameter>",
             "<parameter name=\"Type\" type=\"uint8_t\"><minimum>0</minimum><maximum>3</maximum><default>0</default>"
             "</parameter>"},
        });
        return r;
    }
    void SetUp() override {
        MappingTest::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so it has to be
        // asked for here before the mapping starts.
        if (HasFatalFailure()) return;
        start(kCueLinkRows, sizeof kCueLinkRows / sizeof kCueLinkRows[0]);
    }
    // Reads the stored number past the adaptor, to tell a refused set from one that was stored.
    int cueMode() { return store.read(3, "Cue/Mode", {}).toInt32(); }
};

TEST_F(CueLink, CueModeTakesExactlyItsWords) {
    EXPECT_EQ(set("MIXER:Current/Cue/CueMode", 0, 0, KVariant("LAST", 4)), 0);
    EXPECT_EQ(cueMode(), 1);
    // Other spellings are refused, and so is the number 1, although 1 is what LAST is stored as.
    const KVariant refused[] = {KVariant("last", 4), KVariant("Last", 4), KVariant(1), KVariant("", 0)};
    for (const KVariant& v : refused) EXPECT_EQ(set("MIXER:Current/Cue/CueMode", 0, 0, v), SCP::SCP_E_INVALID_ARGUMENT);
    // Still 1 from LAST: a refused value leaves the store alone.
    EXPECT_EQ(cueMode(), 1);
    KVariant v;
    ASSERT_EQ(get(v, "MIXER:Current/Cue/CueMode"), 0);
    EXPECT_EQ(textOf(v), "LAST");
    // A text goes through the word table, as a client would type it.
    EXPECT_EQ(setText("MIXER:Current/Cue/CueMode", 0, 0, "MIX"), 0);
    EXPECT_EQ(cueMode(), 0);
    EXPECT_EQ(setText("MIXER:Current/Cue/CueMode", 0, 0, "SOLO"), SCP::SCP_E_INVALID_ARGUMENT);
    // 2 fits the widened range but has no word.
    ASSERT_GE(store.write(3, "Cue/Mode", {}, KVariant(2)), 0);
    // The address and the call are in order and the stored value is not, hence the internal error
    // instead of the invalid argument that a bad word gets.
    EXPECT_EQ(get(v, "MIXER:Current/Cue/CueMode"), SCP::SCP_E_INTERNAL);
    std::string text;
    EXPECT_EQ(getText(text, "MIXER:Current/Cue/CueMode"), SCP::SCP_E_INTERNAL);
    SCP::ScpAddressAttrib a;
    // The attributes still answer while the store holds 2, because the default is turned into its
    // word independently of the current value.
    ASSERT_EQ(attrib(a, "MIXER:Current/Cue/CueMode"), 0);
    EXPECT_EQ(textOf(a.defaultValue), "MIX");
    EXPECT_EQ(a.type, SCP::ScpAddressAttrib::TYPE_STRING);
}

TEST_F(CueLink, CuePointsHaveTheWordsOfTheirSide) {
    EXPECT_EQ(set("MIXER:Current/Cue/OutCh/Point", 0, 0, KVariant("AFL", 3)), 0);
    EXPECT_EQ(store.read(3, "Cue/Output/Point", {}).toInt32(), 1);
    // AFL is a word of the output side alone. The input side stores its own second word, PostPan,
    // as the same number 1, so the two tables must not be mixed up.
    EXPECT_EQ(set("MIXER:Current/Cue/InCh/Point", 0, 0, KVariant("AFL", 3)), SCP::SCP_E_INVALID_ARGUMENT);
    EXPECT_EQ(set("MIXER:Current/Cue/InCh/Point", 0, 0, KVariant("PostPan", 7)), 0);
    EXPECT_EQ(store.read(3, "Cue/Input/Point", {}).toInt32(), 1);
    std::string text;
    ASSERT_EQ(getText(text, "MIXER:Current/Cue/InCh/Point"), 0);
    EXPECT_EQ(text, "PostPan");
    SCP::ScpAddressAttrib a;
    ASSERT_EQ(attrib(a, "MIXER:Current/Cue/InCh/Point"), 0);
    EXPECT_EQ(textOf(a.defaultValue), "PFL");
    EXPECT_EQ(a.max, 8);
}

// The values are written straight to the store, since the address itself takes no set.
TEST_F(CueLink, ActiveCueIsReadOnlyAndOnlyItsTenCategoriesRead) {
    const struct {
        int stored;
        int32_t result;
        const char* word;
    } cases[] = {{0, 0, "NONE"}, {3, 0, "OTHERS"}, {6, 0, "INPUT"}, {8, 0, "DCA"}, {9, 0, "OUTPUT"},
                 {10, SCP::SCP_E_INTERNAL, ""}};
    for (const auto& c : cases) {
        ASSERT_GE(store.write(6, "Cue/ActiveCategory", {}, KVariant(c.stored)), 0);
        // Fresh in each round, so the empty text expected for 10 cannot be left over from the
        // round before.
        std::string text;
        EXPECT_EQ(getText(text, "MIXER:Current/Cue/ActiveCue"), c.result) << c.stored;
        EXPECT_EQ(text, c.word) << c.stored;
    }
    EXPECT_EQ(set("MIXER:Current/Cue/ActiveCue", 0, 0, KVariant("NONE", 4)), SCP::SCP_E_READ_ONLY);
    EXPECT_EQ(setText("MIXER:Current/Cue/ActiveCue", 0, 0, "NONE"), SCP::SCP_E_READ_ONLY);
    // 10 is the last value of the loop above, so neither refused set reached the store.
    EXPECT_EQ(store.read(6, "Cue/ActiveCategory", {}).toInt32(), 10);
}

// SCP group n lives in store group n + 1: groups 0 to 8 are store groups 1 to 9.
TEST_F(CueLink, LinkGroupsSkipStoreGroupZero) {
    // Clears the first and the last group SCP can see. SCP group 1 reads store group 2, which
    // keeps its 1 and shows that the reads are not off by one.
    ASSERT_GE(store.write(0, "ChannelLink/Input/EQ", {0, 1}, KVariant(0)), 0);
    ASSERT_GE(store.write(0, "ChannelLink/Input/EQ", {0, 9}, KVariant(0)), 0);
    KVariant v;
    ASSERT_EQ(get(v, "MIXER:Current/InputChLink/LinkParams/EQ", 0), 0);
    EXPECT_EQ(v.toInt32(), 0);
    ASSERT_EQ(get(v, "MIXER:Current/InputChLink/LinkParams/EQ", 1), 0);
    EXPECT_EQ(v.toInt32(), 1);
    ASSERT_EQ(get(v, "MIXER:Current/InputChLink/LinkParams/EQ", 8), 0);
    EXPECT_EQ(v.toInt32(), 0);
    // Index 9 would be store group 10, past the nine groups.
    EXPECT_EQ(get(v, "MIXER:Current/InputChLink/LinkParams/EQ", 9), SCP::SCP_E_INVALID_ARGUMENT);
    EXPECT_EQ(set("MIXER:Current/InputChLink/LinkParams/EQ", 3, 0, KVariant(0)), 0);
    // 3 + 1 = 4. Store group 3 keeps its 1, which it would lose if the index went through
    // unshifted.
    EXPECT_EQ(store.read(0, "ChannelLink/Input/EQ", {0, 4}).toInt32(), 0);
    EXPECT_EQ(store.read(0, "ChannelLink/Input/EQ", {0, 3}).toInt32(), 1);
    SCP::ScpAddressAttrib a;
    ASSERT_EQ(attrib(a, "MIXER:Current/InputChLink/LinkParams/EQ"), 0);
    EXPECT_EQ(a.xnum, 9);
    EXPECT_EQ(a.max, 1);
}

TEST_F(CueLink, AChangeOfStoreGroupZeroIsNotReportedAndHidesNoOther) {
    (void)pass();
    // The pass before this collects what start-up left behind, and its reports are dropped so that
    // the comparison below sees the two writes alone.
    callback.dirty.clear();
    // Both writes come before the same pass. Group 0 has no SCP index and must be skipped without
    // ending the search, or the change of group 5 would be lost.
    ASSERT_GE(store.write(0, "ChannelLink/Input/EQ", {0, 0}, KVariant(0)), 0);
    ASSERT_GE(store.write(0, "ChannelLink/Input/EQ", {0, 5}, KVariant(0)), 0);
    (void)pass();
    // The whole list is compared, so an extra report for group 0 would fail as well. Store group 5
    // arrives as SCP index 5 - 1 = 4.
    EXPECT_EQ(callback.dirty,
              (std::vector<Report>{{239, indexOf("MIXER:Current/InputChLink/LinkParams/EQ"), 4, 0}}));
}

TEST_F(CueLink, BandTypesAreExactWordsAndBandCountsAreFour) {
    EXPECT_EQ(set("MIXER:Current/Mix/PEQ/Band/Type", 1, 2, KVariant("Shelf", 5)), 0);
    // Band 2 goes to the middle path as its second band, so the last index is 2 - 1 = 1. The
    // levels between mix and band stay 0.
    EXPECT_EQ(store.read(0, "Mix/PEQ/Bank/Band/Type", {1, 0, 0, 1}).toInt32(), 1);
    EXPECT_EQ(set("MIXER:Current/Mix/PEQ/Band/Type", 1, 2, KVariant("shelf", 5)), SCP::SCP_E_INVALID_ARGUMENT);
    EXPECT_EQ(set("MIXER:Current/Mix/PEQ/Band/Type", 1, 3, KVariant("Pass", 4)), 0);
    // Band 3 has a path of its own and needs no band index there, just the mix.
    EXPECT_EQ(store.read(0, "Mix/PEQ/Bank/BandH/Type", {1}).toInt32(), 2);
    std::string text;
    ASSERT_EQ(getText(text, "MIXER:Current/Mix/PEQ/Band/Type", 1, 3), 0);
    EXPECT_EQ(text, "Pass");
    // 3 is allowed by the widened range but lies past the last word, Pass, which is 2.
    ASSERT_GE(store.write(0, "Mix/PEQ/Bank/BandL/Type", {1}, KVariant(3)), 0);
    KVariant v;
    EXPECT_EQ(get(v, "MIXER:Current/Mix/PEQ/Band/Type", 1, 0), SCP::SCP_E_INTERNAL);
    SCP::ScpAddressAttrib a;
    ASSERT_EQ(attrib(a, "MIXER:Current/Mix/PEQ/Band/Type"), 0);
    EXPECT_EQ(a.xnum, 6);
    // Four bands over all three paths, although the row that carries the address holds just band
    // 0.
    EXPECT_EQ(a.ynum, 4);
    ASSERT_EQ(attrib(a, "MIXER:Current/Mtrx/PEQ/Band/Gain"), 0);
    EXPECT_EQ(a.xnum, 2);
    EXPECT_EQ(a.ynum, 4);
    ASSERT_EQ(attrib(a, "MIXER:Current/Mtrx/PEQ/On"), 0);
    EXPECT_EQ(a.xnum, 2);
    // An address without bands has a Y count of 1, not 0.
    EXPECT_EQ(a.ynum, 1);
}

}  // namespace
}  // namespace orvanescptest
