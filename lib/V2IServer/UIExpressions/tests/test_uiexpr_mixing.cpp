// Gain, pan and send level: the step tables, the knob and fader laws, text
// input and output, and round trips through every fine entry.
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "V2IServer/UIExpressions/MixingExpressions.h"
#include "fake_model_data.h"

using namespace UIExpressions;

namespace {

// Written as a subtraction because 2147483648 does not fit an int, so the smallest int cannot be
// spelled as one negated int literal. The send level tables use this value as their minus-infinity
// entry.
constexpr int kMinusInf = -2147483647 - 1;

// N is deduced from the array, so one helper serves tables of different sizes. The comparison is
// strict: a repeated entry fails just as a falling one does, and each bad index is reported
// without stopping the test.
template <size_t N>
void expectRuns(const std::array<int, N>& t, const char* what) {
    for (size_t i = 1; i < N; ++i) EXPECT_LT(t[i - 1], t[i]) << what << " ascending at " << i;
}

TEST(UIExprMixing, StepTablesFollowTheirRanges) {
    expectRuns(PEQGainExpression::FineTable, "gain fine");
    EXPECT_EQ(PEQGainExpression::FineTable.front(), -1800);
    EXPECT_EQ(PEQGainExpression::FineTable.back(), 1800);
    EXPECT_EQ(PEQGainExpression::FineTable[1] - PEQGainExpression::FineTable[0], 10);
    // With steps of 100 from -1800, zero lies at index 18, so index 19 is the entry an upward step
    // from 0 must reach; GainLawAndTexts takes that step.
    EXPECT_EQ(PEQGainExpression::NormalTable[19], 100);
    EXPECT_EQ(PEQGainExpression::ScaledTable, (std::array<int, 5>{-1800, -1000, 0, 1000, 1800}));

    expectRuns(PanExpression::FineTable, "pan fine");
    EXPECT_EQ(PanExpression::FineTable.front(), -63);
    // Together with the ascending check and -63 in front, this fixes the lower half: 63 strictly
    // rising steps from -63 to 0 leave room only for steps of one.
    EXPECT_EQ(PanExpression::FineTable[63], 0);
    EXPECT_EQ(PanExpression::NormalTable[0], -63);
    // The first step is 3, from the end stop to a multiple of five; after that the steps are 5. So
    // -60 to 60 fill indexes 1 to 25 and the other end stop lands on 26.
    EXPECT_EQ(PanExpression::NormalTable[1], -60);
    EXPECT_EQ(PanExpression::NormalTable[2], -55);
    EXPECT_EQ(PanExpression::NormalTable[26], 63);
    EXPECT_EQ(PanExpression::ScaledTable[2], -50);
    EXPECT_EQ(PanExpression::ListedTable, (std::array<int, 5>{-63, -30, 0, 30, 63}));

    const auto& fine = SendLevelExpression::FineTable;
    expectRuns(fine, "send fine");
    expectRuns(SendLevelExpression::NormalTable, "send normal");
    expectRuns(SendLevelExpression::ScaledTable, "send scaled");
    EXPECT_EQ(fine[0], kMinusInf);
    EXPECT_EQ(fine[1], -14100);
    // Where each step size starts and ends.
    const struct {
        // stepAfter is the distance from value to the entry behind it. The last row uses 995 and
        // not 1000, because the final entry has no successor to read.
        int value, stepAfter;
    } kSteps[] = {{-14100, 300}, {-9600, 100}, {-7800, 20}, {-4000, 10}, {-2000, 5}, {995, 5}};
    for (const auto& s : kSteps) {
        const auto at = std::find(fine.begin(), fine.end(), s.value);
        // Has to be an ASSERT: a missing value would leave the iterator at the end, and the next
        // line dereferences it.
        ASSERT_NE(at, fine.end()) << s.value;
        EXPECT_EQ(*(at + 1) - *at, s.stepAfter) << s.value;
    }
    EXPECT_EQ(fine.back(), 1000);
    EXPECT_EQ(SendLevelExpression::NormalTable[1], -9000);
    EXPECT_EQ(SendLevelExpression::NormalTable[4], -5500);
    EXPECT_EQ(SendLevelExpression::NormalTable.back(), 1000);
    EXPECT_EQ(SendLevelExpression::ScaledTable,
              (std::array<int, 22>{kMinusInf, -6000, -5000, -4000, -3500, -3000, -2500, -2000, -1500, -1000, -500,
                                   -400, -300, -200, -100, 0, 100, 200, 300, 400, 500, 1000}));
    EXPECT_EQ(SendLevelExpression::ListedTable,
              (std::array<int, 9>{kMinusInf, -6000, -5000, -4000, -3000, -2000, -1000, 0, 1000}));
}

// The knob turns from 30 to 330 degrees with 180 as 0 dB, so one degree is worth 3600 / 300 = 12
// hundredths of a dB. For example 100 degrees gives -80 * 12 = -960, and 255 gives 75 * 12 = 900.
TEST(UIExprMixing, GainLawAndTexts) {
    PEQGainExpression gain(nullptr);
    const struct {
        int degree;
        unsigned fineness;
        int handle;
        // Fineness picks the table: 1 fine, 2 normal, 3 scaled. 900 is no scaled entry and moves
        // to 1000, which is reported as kAdjusted. 10 degrees would be -2040 and is held at -1800,
        // also as kAdjusted.
        kerr_t result;
    } kAngles[] = {{180, 1, 0, 0}, {330, 1, 1800, 0}, {255, 2, 900, 0}, {255, 3, 1000, kAdjusted},
                   {100, 1, -960, 0}, {10, 1, -1800, kAdjusted}};
    for (const auto& c : kAngles) {
        unsigned h = 0;
        EXPECT_EQ(gain.degreeToHandle(h, c.degree, c.fineness), c.result) << c.degree;
        EXPECT_EQ((int)h, c.handle) << c.degree;
    }
    unsigned h = 0;
    EXPECT_EQ(gain.degreeToHandle(h, 180, 5), kUnsupported);
    int degree = 0;
    ASSERT_EQ(gain.handleToDegree(degree, (unsigned)-1800), 0);
    EXPECT_EQ(degree, 30);
    ASSERT_EQ(gain.handleToDegree(degree, 900), 0);
    EXPECT_EQ(degree, 255);

    char buffer[16];
    // The handle counts hundredths, so -350 reads "-3.50". The upper half of the last argument
    // picks the text: 0 the value, 1 the name, 2 the unit.
    ASSERT_EQ(gain.handleToString(buffer, 13, (unsigned)-350, 0), 0);
    EXPECT_STREQ(buffer, "-3.50");
    ASSERT_EQ(gain.handleToString(buffer, 13, 0, 1u << 16), 0);
    EXPECT_STREQ(buffer, "LEVEL");
    ASSERT_EQ(gain.handleToString(buffer, 13, 0, 2u << 16), 0);
    EXPECT_STREQ(buffer, "dB");
    EXPECT_EQ(gain.handleToString(buffer, 13, 0, 3u << 16), kUnsupported);
    // The minimum of 13 bytes holds whatever the text needs; "0.00" would fit into 12 but is
    // refused all the same.
    EXPECT_EQ(gain.handleToString(buffer, 12, 0, 0), kBufferTooSmall);
    EXPECT_EQ(gain.handleToString(nullptr, 13, 0, 0), kNoText);

    h = 0;
    EXPECT_EQ(gain.escalate(h, 1, 2, 0), 0);
    EXPECT_EQ(h, 100u);
    // At the top entry a further step up stays where it is and still counts as success.
    h = 1800;
    EXPECT_EQ(gain.escalate(h, 1, 1, 0), 0);
    EXPECT_EQ(h, 1800u);
    EXPECT_EQ(gain.stringToHandle(h, "-3.5", 5, 1), 0);
    EXPECT_EQ((int)h, -350);
    // 5 dB is 500, exactly halfway between the scaled entries 0 and 1000; the tie goes to the
    // lower one. Unlike degreeToHandle, this path does not answer kAdjusted.
    EXPECT_EQ(gain.stringToHandle(h, "5", 2, 3), 0) << "snapped, yet 0";
    EXPECT_EQ((int)h, 0);
    // The unit that handleToString hands out is not accepted back as part of a number.
    EXPECT_EQ(gain.stringToHandle(h, "2dB", 4, 1), kBadArgument);
    EXPECT_EQ(gain.stringToHandle(h, "1e300", 6, 1), 0) << "beyond the range: its end";
    EXPECT_EQ((int)h, 1800);
}

TEST(UIExprMixing, PanTextsAndRing) {
    uiexprtest::FakeModelData data;  // outlives the expression bound to it
    PanExpression pan(nullptr);
    const struct {
        int handle;
        const char* text;
    } kOut[] = {{-20, "L20"}, {0, "CENTER"}, {63, "R63"}};
    char buffer[16];
    for (const auto& c : kOut) {
        // Seven bytes are just enough for "CENTER" and its terminator; six are refused below even
        // for a shorter text.
        ASSERT_EQ(pan.handleToString(buffer, 7, (unsigned)c.handle, 0), 0);
        EXPECT_STREQ(buffer, c.text);
    }
    ASSERT_EQ(pan.handleToString(buffer, 7, 0, 1u << 16), 0);
    EXPECT_STREQ(buffer, "Pan");
    // Pan has a name but no unit, so the selector that gives "dB" for gain is refused here.
    EXPECT_EQ(pan.handleToString(buffer, 7, 0, 2u << 16), kUnsupported);
    EXPECT_EQ(pan.handleToString(buffer, 6, 0, 0), kBufferTooSmall);
    EXPECT_EQ(pan.handleToString(buffer, 16, 99999, 0), kBadArgument);

    // A side letter in either case or a sign gives the direction, and values past the ends are
    // held at -63 or 63, even with more digits than an int can take. At fineness 4 "L20" goes to
    // -30, which is 10 away, and not to 0, which is 20 away.
    const struct {
        const char* text;
        unsigned fineness;
        int handle;
        kerr_t result;
    } kIn[] = {{"L30", 1, -30, 0},   {"r 15", 1, 15, 0},         {"center", 1, 0, 0}, {"-7", 1, -7, 0},
               {"+70", 1, 63, 0},    {"X5", 1, 0, kBadArgument}, {"L20", 4, -30, 0},  {"15", 2, 15, 0},
               {"Lx", 1, 0, kBadArgument}, {"L99999999999999999999", 1, -63, 0}};
    for (const auto& c : kIn) {
        unsigned h = 0;
        EXPECT_EQ(pan.stringToHandle(h, c.text, strlen(c.text) + 1, c.fineness), c.result) << c.text;
        // The handle is compared on success only, so the rows that fail make no promise about what
        // it holds afterwards.
        if (c.result == 0) EXPECT_EQ((int)h, c.handle) << c.text;
    }
    // Blanks only: the bound value stays.
    data.current = KVariant(12);
    UIComponents::IModelData* models[] = {&data};
    ASSERT_EQ(pan.setModel(models, 1), 0);
    // Starts at 0, so the 12 expected below can only have come from the bound model.
    unsigned h = 0;
    EXPECT_EQ(pan.stringToHandle(h, "   ", 4, 1), 0);
    EXPECT_EQ(h, 12u);
    // A refused fineness leaves the handle alone: it still holds the 12 from the call before, not
    // -1.
    EXPECT_EQ(pan.stringToHandle(h, "L1", 3, 5), kUnsupported);
    EXPECT_EQ(h, 12u);

    h = 0;
    EXPECT_EQ(pan.escalate(h, 1, 2, 0), 0);
    EXPECT_EQ(h, 5u);
    // One degree past the centre is too little for a whole pan step. The handle holds 5 from the
    // step above, so the 0 shows that the centre was really written.
    ASSERT_EQ(pan.degreeToHandle(h, 181, 1), 0);
    EXPECT_EQ(h, 0u);

    // The ring is lit from its middle, position 4, out to the side of the value, both ends
    // included; at centre only position 4 is lit.
    const struct {
        int value;
        unsigned first, last;
    } kRings[] = {{-63, 0, 4}, {63, 4, 8}, {0, 4, 4}};
    for (const auto& c : kRings) {
        // Left uninitialised on purpose of the check: handleToPattern has to write the dark
        // positions as well as the lit ones.
        unsigned ring[9];
        ASSERT_EQ(pan.handleToPattern(ring, (unsigned)c.value, 9), 0);
        for (unsigned p = 0; p < 9; ++p)
            EXPECT_EQ(ring[p], p >= c.first && p <= c.last ? PanExpression::Color : 0u) << c.value << " " << p;
    }
}

TEST(UIExprMixing, SendFaderAndKnobLaws) {
    SendLevelExpression send(nullptr);
    // Fineness 0 returns the bare fader law, even past the last position: 300 gives 1752. Fineness
    // 1 moves to the fine table and answers kAdjusted when that changes the value: -13015 lies
    // between -13200 and -12900 and goes to the nearer -12900, while 1752 ends at 1000.
    const struct {
        unsigned position, fineness;
        int handle;
        kerr_t result;
    } kPositions[] = {{0, 0, kMinusInf, 0},  {1, 0, kMinusInf, 0},     {2, 1, kMinusInf, 0}, {3, 0, -13015, 0},
                      {3, 1, -12900, kAdjusted}, {128, 0, -1250, 0}, {255, 0, 1000, 0},      {300, 0, 1752, 0},
                      {300, 1, 1000, kAdjusted}};
    for (const auto& c : kPositions) {
        unsigned h = 0;
        EXPECT_EQ(send.positionToHandle(h, c.position, 256, c.fineness), c.result) << c.position;
        EXPECT_EQ((int)h, c.handle) << c.position << "/" << c.fineness;
    }
    unsigned h = 0;
    // Position 3 would exist among 18, so it is the count of positions that is refused.
    EXPECT_EQ(send.positionToHandle(h, 3, 18, 0), kBadArgument);
    // The way back is not a full mirror: -14100 gives position 1, yet position 1 gives minus
    // infinity. Only the true sentinel goes to position 0.
    const struct {
        int handle;
        unsigned position;
    } kBack[] = {{-14100, 1}, {1000, 255}, {kMinusInf, 0}, {-1250, 128}};
    for (const auto& c : kBack) {
        // 7 is no expected position, so a call that leaves the output unwritten fails in every
        // row.
        unsigned p = 7;
        ASSERT_EQ(send.handleToPosition(p, (unsigned)c.handle, 256), 0);
        EXPECT_EQ(p, c.position) << c.handle;
    }

    // From 150 to 330 degrees the level rises 3000 over 180 degrees, about 16.67 per degree: 151
    // gives -1983.3, kept as -1983. By the same slope level 0 lies 120 degrees above 150, at 270.
    const struct {
        int degree, handle;
    } kAngles[] = {{30, kMinusInf}, {31, -14100}, {90, -4000}, {150, -2000}, {151, -1983}, {330, 1000}};
    for (const auto& c : kAngles) {
        ASSERT_EQ(send.degreeToHandle(h, c.degree, 0), 0) << c.degree;
        EXPECT_EQ((int)h, c.handle) << c.degree;
    }
    int degree = 0;
    ASSERT_EQ(send.handleToDegree(degree, (unsigned)-1983), 0);
    EXPECT_EQ(degree, 151);
    ASSERT_EQ(send.handleToDegree(degree, 0), 0);
    EXPECT_EQ(degree, 270);
    ASSERT_EQ(send.handleToDegree(degree, (unsigned)kMinusInf), 0);
    EXPECT_EQ(degree, 30);
}

TEST(UIExprMixing, SendTextsAndSteps) {
    SendLevelExpression send(nullptr);
    // Unlike gain, send reports kAdjusted for texts. "-10.5" at fineness 0 gives -1049, which fits
    // adding a half to -1050 and cutting toward zero; the fine table then brings it to -1050.
    // "-200" is -20000, below the lowest finite entry, and becomes minus infinity.
    const struct {
        const char* text;
        unsigned fineness;
        int handle;
        kerr_t result;
    } kIn[] = {{"-10.5", 0, -1049, 0}, {"-10.5", 1, -1050, kAdjusted}, {"-200", 1, kMinusInf, kAdjusted},
               {"3k", 1, 1000, kAdjusted}, {"3k", 0, 300000, 0}};
    for (const auto& c : kIn) {
        unsigned h = 0;
        EXPECT_EQ(send.stringToHandle(h, c.text, strlen(c.text) + 1, c.fineness), c.result) << c.text;
        EXPECT_EQ((int)h, c.handle) << c.text << "/" << c.fineness;
    }
    unsigned h = 0;
    EXPECT_EQ(send.stringToHandle(h, "nan", 4, 1), kBadArgument);
    EXPECT_EQ(send.stringToHandle(h, "", 0, 1), kBadArgument);

    // The step goes by table entry, not by arithmetic on the handle: the listed entry after the
    // sentinel is -6000.
    h = (unsigned)kMinusInf;
    EXPECT_EQ(send.escalate(h, 1, 4, 0), 0);
    EXPECT_EQ((int)h, -6000);
    h = 1000;
    EXPECT_EQ(send.escalate(h, 1, 0, 0), 0);
    EXPECT_EQ(h, 1000u);

    char buffer[16];
    ASSERT_EQ(send.handleToString(buffer, 13, (unsigned)kMinusInf, 0), 0);
    EXPECT_EQ(std::string("-\xE2\x88\x9E"), buffer);
    ASSERT_EQ(send.handleToString(buffer, 13, 0, 0), 0);
    EXPECT_STREQ(buffer, "0.00");
    // The length reported is the same 13 bytes that handleToString is given above, enough for
    // value texts and not the length of this one.
    unsigned long length = 0;
    ASSERT_EQ(send.getLength(length, 0, 0), 0);
    EXPECT_EQ(length, 13u);
}

TEST(UIExprMixing, FineEntriesComeBackThroughTheirTexts) {
    PEQGainExpression gain(nullptr);
    // Two decimals carry the hundredths in full, so nothing is lost on the way: -350 becomes
    // "-3.50" and reads back as -350.
    for (int entry : PEQGainExpression::FineTable) {
        char buffer[16];
        ASSERT_EQ(gain.handleToString(buffer, sizeof buffer, (unsigned)entry, 0), 0);
        unsigned h = 0;
        ASSERT_EQ(gain.stringToHandle(h, buffer, sizeof buffer, 1), 0) << buffer;
        EXPECT_EQ((int)h, entry) << buffer;
    }
    PanExpression pan(nullptr);
    for (int entry : PanExpression::FineTable) {
        char buffer[16];
        ASSERT_EQ(pan.handleToString(buffer, sizeof buffer, (unsigned)entry, 0), 0);
        // 99 lies outside the pan range, so even the centre entry, whose handle is 0, passes only
        // if it was written.
        unsigned h = 99;
        ASSERT_EQ(pan.stringToHandle(h, buffer, sizeof buffer, 1), 0) << buffer;
        EXPECT_EQ((int)h, entry) << buffer;
    }
}

}  // namespace
