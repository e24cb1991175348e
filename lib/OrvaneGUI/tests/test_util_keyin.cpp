// The dynamics key-in source lists and the compressor type names: the
// lists' lengths, the reading and naming of stored values at the lists'
// edges, every written position reading back, the addresses and the
// compressor names both ways.
#include <gtest/gtest.h>

#include "OrvaneGUI/Setting/UtilCompType.h"
#include "OrvaneGUI/Setting/UtilKeyIn.h"

namespace {

using ORVANE::OrvaneChInfo;
using ORVANE::UtilKeyIn;
typedef OrvaneChInfo C;

// Packs a stored key-in value: kind in the top byte, tap in the next, then a byte the readers
// ignore, then the number. keyInValue(1, 5, 18) is 0x01050012. Only the ignored byte is masked, so
// a number above 255 would run into it; the callers stay at 255 or below.
uint32_t keyInValue(uint32_t kind, uint32_t tap, uint32_t number, uint32_t unused = 0) {
    return kind << 24 | tap << 16 | (unused & 0xFFu) << 8 | number;
}

// Checks the list lengths by type, then that a channel leads to its type, to the same length and
// to a name list of that length.
TEST(UtilKeyInTest, ListLengthsByTypeAndChannel) {
    // The position in this array is the type's number. The lengths follow from the entries: 18 is
    // two for the channel itself plus 16 inputs, 10 is two plus 8 AUX, and 13 is those 10 plus
    // STEREO L, STEREO R and SUB.
    const int lengths[] = {0, 18, 18, 41, 18, 10, 14, 13, 0, 0};
    for (int t = 0; t <= 9; ++t) EXPECT_EQ(UtilKeyIn::GetKeyInSourceNum((ORVANE::E_DYNA_CH_TYPE)t), lengths[t]) << t;
    // Input ids count from 0, so ids 15 and 16 lie on either side of the change of type, and id 32
    // is past the last input that has one. A monitor channel has a type of its own but a list of
    // length 0.
    const struct {
        OrvaneChInfo ch;
        ORVANE::E_DYNA_CH_TYPE type;
        int length;
    } channels[] = {
        {OrvaneChInfo(C::CH_CAT_INPUT, 15, 0), ORVANE::DYNA_CH_INPUT_1_16, 18},
        {OrvaneChInfo(C::CH_CAT_INPUT, 16, 0), ORVANE::DYNA_CH_INPUT_17_32, 18},
        {OrvaneChInfo(C::CH_CAT_INPUT, 32, 0), ORVANE::DYNA_CH_NONE, 0},
        {OrvaneChInfo(C::CH_CAT_STIN, 1, 0), ORVANE::DYNA_CH_STIN, 41},
        {OrvaneChInfo(C::CH_CAT_AUX, 0, 0), ORVANE::DYNA_CH_AUX_1_8, 10},
        {OrvaneChInfo(C::CH_CAT_AUX_EXT, 0, 0), ORVANE::DYNA_CH_AUX_9_20, 14},
        {OrvaneChInfo(C::CH_CAT_SUB, 0, 0), ORVANE::DYNA_CH_STEREO, 13},
        {OrvaneChInfo(C::CH_CAT_STEREO, 0, 0), ORVANE::DYNA_CH_STEREO, 13},
        {OrvaneChInfo(C::CH_CAT_MONITOR, 0, 0), ORVANE::DYNA_CH_MONITOR, 0},
        {OrvaneChInfo(C::CH_CAT_DCA, 0, 0), ORVANE::DYNA_CH_NONE, 0},
    };
    for (const auto& c : channels) {
        EXPECT_EQ(UtilKeyIn::GetDynaChType(c.ch), c.type) << c.ch.getCategory() << " " << c.ch.getId();
        EXPECT_EQ(UtilKeyIn::GetKeyInSourceNum(c.ch), c.length) << c.ch.getCategory();
        // The list may be nullptr for a channel without sources, which counts as length 0 here. A
        // caller has to test for it.
        const QStringList* names = UtilKeyIn::GetKeyInSourceStr(c.ch);
        EXPECT_EQ(names != nullptr ? names->size() : 0, c.length) << c.ch.getCategory();
    }
    const QStringList* input = UtilKeyIn::GetKeyInSourceStr(OrvaneChInfo(C::CH_CAT_INPUT, 0, 0));
    ASSERT_NE(input, nullptr);
    // The names are padded: CH1 has two spaces before POST EQ so that it lines up with CH16. Texts
    // compared with these must keep both spaces.
    EXPECT_EQ(input->at(2), "CH1  POST EQ");
    EXPECT_EQ(input->at(17), "CH16 POST EQ");
    const QStringList* stereo = UtilKeyIn::GetKeyInSourceStr(OrvaneChInfo(C::CH_CAT_STEREO, 0, 0));
    ASSERT_NE(stereo, nullptr);
    // Entry 9 is the last AUX, so the mid() call takes that one and the three that follow it.
    EXPECT_EQ(stereo->mid(9), (QStringList{"AUX8 POST EQ", "STEREO L", "STEREO R", "SUB"}));
    const QStringList* aux = UtilKeyIn::GetKeyInSourceStr(OrvaneChInfo(C::CH_CAT_AUX_EXT, 0, 0));
    ASSERT_NE(aux, nullptr);
    EXPECT_EQ(aux->at(2), "AUX9  POST EQ");
    EXPECT_EQ(UtilKeyIn::GetKeyInSourceNum(ORVANE::DYNA_CH_GROUP), 18);
}

// Reads single values through a channel, at the first and last entries and just outside them.
TEST(UtilKeyInTest, StoredValuesReadAndNamedAtTheListsEdges) {
    // For an input list the index is the number less the list's first channel, plus 2 for the two
    // own entries: number 18 on input id 20 gives 18 - 16 + 2 = 4, which is CH19. Tap 4 is before
    // the EQ and tap 5 after it. The ST IN list has no own entries, so number 2 is index 2. An
    // index can also lie past its list: AUX number 8 gives 2 + 8 = 10 in a list of 10, and the
    // name is then empty.
    const struct {
        OrvaneChInfo ch;
        uint32_t value;
        int index;
        const char* name;
    } cases[] = {
        {OrvaneChInfo(C::CH_CAT_INPUT, 20, 0), keyInValue(1, 5, 18), 4, "CH19 POST EQ"},
        {OrvaneChInfo(C::CH_CAT_INPUT, 20, 0), keyInValue(1, 5, 2), -1, ""},
        {OrvaneChInfo(C::CH_CAT_INPUT, 3, 0), 0x40000u, 0, "SELF PRE EQ"},
        {OrvaneChInfo(C::CH_CAT_INPUT, 3, 0), keyInValue(0, 5, 0, 1), 1, "SELF POST EQ"},
        {OrvaneChInfo(C::CH_CAT_INPUT, 3, 0), keyInValue(0, 5, 1), -1, ""},
        {OrvaneChInfo(C::CH_CAT_INPUT, 3, 0), keyInValue(1, 4, 1), -1, ""},  // other channels only after EQ
        {OrvaneChInfo(C::CH_CAT_INPUT, 3, 0), keyInValue(1, 5, 16), -1, ""},
        {OrvaneChInfo(C::CH_CAT_INPUT, 3, 0), keyInValue(2, 5, 1), -1, ""},
        {OrvaneChInfo(C::CH_CAT_AUX, 0, 0), keyInValue(1, 5, 7), 9, "AUX8 POST EQ"},
        {OrvaneChInfo(C::CH_CAT_AUX, 0, 0), keyInValue(1, 5, 8), 10, ""},
        {OrvaneChInfo(C::CH_CAT_AUX, 0, 0), keyInValue(1, 5, 16), -1, ""},
        {OrvaneChInfo(C::CH_CAT_STEREO, 0, 0), keyInValue(1, 5, 10), 12, "SUB"},
        {OrvaneChInfo(C::CH_CAT_STIN, 0, 0), keyInValue(1, 5, 2), 2, "CH3"},
        {OrvaneChInfo(C::CH_CAT_STIN, 0, 0), keyInValue(1, 5, 40), 40, "AUX8"},
        {OrvaneChInfo(C::CH_CAT_STIN, 0, 0), 0x50000u, -1, ""},  // no entry for itself
        {OrvaneChInfo(C::CH_CAT_MONITOR, 0, 0), keyInValue(1, 5, 3), 3, ""},
        {OrvaneChInfo(C::CH_CAT_MONITOR, 0, 0), 0x40000u, 0, ""},
        {OrvaneChInfo(C::CH_CAT_DCA, 0, 0), 0x40000u, -1, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ch.getCategory() << ":" << c.ch.getId() << " " << std::hex << c.value);
        // Index and name are compared separately because an index of 0 or more does not promise a
        // name, as the monitor rows show.
        EXPECT_EQ(UtilKeyIn::GetKeyInSourceToIndex(c.ch, c.value), c.index);
        EXPECT_EQ(UtilKeyIn::GetKeyInSourceToStr(c.ch, c.value), QString::fromLatin1(c.name));
    }
}

// Every value of kinds 0 to 5, every tap and number names an entry of its
// list or nothing; every written position reads back and names its entry.
TEST(UtilKeyInTest, EveryValueNamesAnEntryAndEveryPositionReadsBack) {
    using ORVANE::E_DYNA_CH_TYPE;
    // The loop and the split below rest on the order of the enum: the input types come first, up
    // to DYNA_CH_STIN, and the output types follow up to DYNA_CH_STEREO. A type added in between
    // is tested with the functions its place selects.
    for (int t = ORVANE::DYNA_CH_INPUT_1_16; t <= ORVANE::DYNA_CH_STEREO; ++t) {
        const E_DYNA_CH_TYPE type = (E_DYNA_CH_TYPE)t;
        const bool input = t <= ORVANE::DYNA_CH_STIN;
        const int length = UtilKeyIn::GetKeyInSourceNum(type);
        // 6 kinds, 7 taps and 256 numbers make 10752 values for each type. They reach past the
        // kinds and taps that are in use, so that refusals are covered too.
        for (uint32_t kind = 0; kind <= 5; ++kind)
            for (uint32_t tap = 0; tap <= 6; ++tap)
                for (uint32_t n = 0; n <= 255; ++n) {
                    const uint32_t v = keyInValue(kind, tap, n);
                    const int i = input ? UtilKeyIn::InputChKeyInSourceToIndex(type, v)
                                        : UtilKeyIn::OutputChKeyInSourceToIndex(type, v);
                    const QString name =
                        input ? UtilKeyIn::InputChKeyInSourceToStr(type, v) : UtilKeyIn::OutputChKeyInSourceToStr(type, v);
                    // ASSERT is used in this loop so that one wrong rule stops the test at its
                    // first value instead of reporting thousands. -1 is the one negative index
                    // allowed.
                    ASSERT_GE(i, -1) << t << " " << std::hex << v;
                    // An index at or past the length is treated like a refusal: there must be no
                    // name. Inside the list there must be one.
                    if (i < 0 || i >= length) {
                        ASSERT_TRUE(name.isEmpty()) << t << " " << std::hex << v;
                    } else {
                        ASSERT_FALSE(name.isEmpty()) << t << " " << std::hex << v;
                    }
                }
        // The way back starts from the position, since several values can stand for one position:
        // the ignored byte may hold anything.
        for (int p = 0; p < length; ++p) {
            const uint32_t v = input ? UtilKeyIn::InputChIndexToKeyInSource(type, p)
                                     : UtilKeyIn::OutputChIndexToKeyInSource(type, p);
            const int back =
                input ? UtilKeyIn::InputChKeyInSourceToIndex(type, v) : UtilKeyIn::OutputChKeyInSourceToIndex(type, v);
            EXPECT_EQ(back, p) << "type " << t << " position " << p << " wrote " << std::hex << v;
        }
        // Positions outside the list write 0x50000, which is kind 0, tap 5, number 0: the channel
        // itself after the EQ. In the ST IN list that value has no entry and reads back as -1, so
        // this fallback is left out of the round trip above.
        for (int p : {-1, length, 300})
            EXPECT_EQ(input ? UtilKeyIn::InputChIndexToKeyInSource(type, p) : UtilKeyIn::OutputChIndexToKeyInSource(type, p),
                      0x50000u)
                << t << " " << p;
    }
    EXPECT_EQ(UtilKeyIn::InputChIndexToKeyInSource(ORVANE::DYNA_CH_INPUT_1_16, 18), 0x50000u);
    // Position 2 is the first entry after the two own ones, so it holds the first input of the
    // list, number 16 or 0x10.
    EXPECT_EQ(UtilKeyIn::InputChIndexToKeyInSource(ORVANE::DYNA_CH_INPUT_17_32, 2), 0x01050010u);
    EXPECT_EQ(UtilKeyIn::InputChIndexToKeyInSource(ORVANE::DYNA_CH_INPUT_1_16, 0), 0x40000u);
    // The output side has the same offset: position 9 less 2 is AUX number 7, the eighth AUX.
    EXPECT_EQ(UtilKeyIn::OutputChIndexToKeyInSource(ORVANE::DYNA_CH_AUX_1_8, 9), 0x01050007u);
    // The monitor has no list, so any position is outside it and the fallback is written.
    EXPECT_EQ(UtilKeyIn::GetIndexToKeyInSource(OrvaneChInfo(C::CH_CAT_MONITOR, 0, 0), 2), 0x50000u);
    // The reverse of the first row of the edge cases: position 4 less 2 plus 16 is 18, or 0x12.
    EXPECT_EQ(UtilKeyIn::GetIndexToKeyInSource(OrvaneChInfo(C::CH_CAT_INPUT, 20, 0), 4), 0x01050012u);
    EXPECT_EQ(UtilKeyIn::InputChKeyInSourceToIndex(ORVANE::DYNA_CH_AUX_1_8, 0x40000u), -1) << "not an input type";
    // Asked through a monitor channel, GetKeyInSourceToIndex() gives 0 for this same value. Asked
    // by type, the answer is -1, so the two ways in are not interchangeable.
    EXPECT_EQ(UtilKeyIn::OutputChKeyInSourceToIndex(ORVANE::DYNA_CH_MONITOR, 0x40000u), -1) << "only from a channel";
}

// The category and the kind of dynamics together pick the path, and the channel's id becomes the
// number after its first element.
TEST(UtilKeyInTest, KeyInSourceAddresses) {
    using ORVANE::DYNA_TYPE_COMP;
    using ORVANE::DYNA_TYPE_DUCKER;
    using ORVANE::DYNA_TYPE_GATE;
    // The ducker's path has no Bank element, unlike those of the gate and the compressor. A pair
    // without an address gives an empty string, as for a ducker on an input, a gate on an AUX or a
    // kind number outside the enum; a caller must check for it before using the address.
    const struct {
        ORVANE::E_DYNA_TYPE dyna;
        OrvaneChInfo ch;
        const char* address;
    } cases[] = {
        {DYNA_TYPE_GATE, OrvaneChInfo(C::CH_CAT_INPUT, 12, 0), "/Mixing/InputChannel:12/Gate:0/Bank:0/KeyIn_KR:0/Source:0"},
        {DYNA_TYPE_COMP, OrvaneChInfo(C::CH_CAT_INPUT, 0, 0), "/Mixing/InputChannel:0/Comp:0/Bank:0/KeyIn_KR:0/Source:0"},
        {DYNA_TYPE_COMP, OrvaneChInfo(C::CH_CAT_AUX, 3, 0), "/Mixing/Mix:3/Comp:0/Bank:0/KeyIn_KR:0/Source:0"},
        {DYNA_TYPE_COMP, OrvaneChInfo(C::CH_CAT_AUX_EXT, 1, 0), "/Mixing/StMix:1/Comp:0/Bank:0/KeyIn_KR:0/Source:0"},
        {DYNA_TYPE_COMP, OrvaneChInfo(C::CH_CAT_STEREO, 0, 0), "/Mixing/Stereo:0/Comp:0/Bank:0/KeyIn_KR:0/Source:0"},
        {DYNA_TYPE_DUCKER, OrvaneChInfo(C::CH_CAT_STIN, 2, 0), "/Mixing/StInChannel:2/Ducker:0/KeyIn_KR:0/Source:0"},
        {DYNA_TYPE_DUCKER, OrvaneChInfo(C::CH_CAT_INPUT, 2, 0), ""},
        {DYNA_TYPE_GATE, OrvaneChInfo(C::CH_CAT_AUX, 2, 0), ""},
        {DYNA_TYPE_COMP, OrvaneChInfo(C::CH_CAT_SUB, 0, 0), ""},
        {(ORVANE::E_DYNA_TYPE)3, OrvaneChInfo(C::CH_CAT_INPUT, 2, 0), ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(UtilKeyIn::GetKeyInSourceAddress(c.dyna, c.ch), QString::fromLatin1(c.address))
            << c.dyna << " " << c.ch.getCategory();
}

// The two directions treat unknown input differently: a name falls back to a type, while a type
// number gives an empty name.
TEST(UtilCompTypeTest, NamesBothWays) {
    // The object is const, so both conversions must stay const methods.
    const ORVANE::UtilCompType types;
    const struct {
        const char* name;
        int type;
    } names[] = {{"COMP", 0}, {"EXPANDER", 1}, {"DE-ESSER", 2}, {"expander", 0}, {"", 0}, {"GATE", 0}};
    // The match is exact, so "expander" in lower case is unknown. Unknown names give 0, the number
    // COMP has as well, and the result cannot tell the two apart.
    for (const auto& n : names) EXPECT_EQ(types.compTypeStrToType(QString::fromLatin1(n.name)), n.type) << n.name;
    EXPECT_EQ(types.compTypeToStr(ORVANE::COMP_TYPE_EXPANDER), "EXPANDER");
    EXPECT_EQ(types.compTypeToStr(ORVANE::COMP_TYPE_DEESSER), "DE-ESSER");
    // One number above the known types and one below them, so both ends of the range are checked.
    EXPECT_EQ(types.compTypeToStr((ORVANE::E_COMP_TYPE)3), "");
    EXPECT_EQ(types.compTypeToStr((ORVANE::E_COMP_TYPE)-1), "");
}

}  // namespace
