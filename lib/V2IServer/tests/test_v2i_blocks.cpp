// One parameter's values: allocation, typed writes, the held plane behind a
// reported change, and row copies to and from flat buffers.
#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

#include "v2i_fixture.h"

using V2I::V2iParameterDataBlock;
using v2itest::kFail;

namespace {

// Uses EXPECT because the fatal ASSERT macros need a function returning void; after a failed get
// the helper still returns a number.
int32_t blockInt(const V2iParameterDataBlock& b, uint32_t r, uint32_t c, uint8_t* factor = nullptr) {
    uint8_t f = 0;
    KVariant v;
    EXPECT_EQ(0, b.get(r, c, f, v));
    if (factor) *factor = f;
    return v.toInt32();
}

std::string blockText(const V2iParameterDataBlock& b, uint32_t r, uint32_t c) {
    uint8_t f = 0;
    KVariant v;
    EXPECT_EQ(0, b.get(r, c, f, v));
    // A null text becomes an empty one, as std::string must not be built from a null pointer.
    return v.toString() ? v.toString() : "";
}

}  // namespace

TEST(V2iDataBlock, RefusesAZeroDimensionOrAnUnknownType) {
    struct Case {
        // The first four cases each have a zero among rows, columns and length; the last two have
        // good dimensions and fail on the type alone.
        uint32_t type, rows, columns, length;
    } cases[] = {{0, 0, 1, 4}, {0, 1, 0, 4}, {0, 1, 1, 0}, {2, 0, 3, 10}, {3, 1, 1, 4}, {7, 2, 2, 4}};
    for (const Case& c : cases) {
        V2iParameterDataBlock b;
        EXPECT_EQ(kFail, b.allocate((V2iParameterDataBlock::EType)c.type, c.rows, c.columns, c.length));
        EXPECT_FALSE(b.isValid());
        EXPECT_EQ(V2iParameterDataBlock::TYPE_NONE, b.getType());
        uint8_t f = 0;
        KVariant v;
        // A refused allocation leaves no storage behind, so even cell 0, 0 can be neither read nor
        // written.
        EXPECT_EQ(kFail, b.get(0, 0, f, v));
        EXPECT_EQ(kFail, b.set(1, 0, 0, KVariant(1)));
    }
}

TEST(V2iDataBlock, AWriteOfTheWrongKindFailsAndChangesNothing) {
    V2iParameterDataBlock integers, texts;
    ASSERT_EQ(0, integers.allocate(V2iParameterDataBlock::TYPE_INT32, 2, 2, 4));
    ASSERT_EQ(0, texts.allocate(V2iParameterDataBlock::TYPE_STRING, 1, 1, 8));
    ASSERT_EQ(0, integers.set(9, 1, 1, KVariant(42)));
    // The marks are cleared first, so a mark found at the end could only come from one of the
    // refused writes.
    ASSERT_EQ(0, integers.clearDirty(1, 1));
    ASSERT_EQ(0, texts.set(9, 0, 0, KVariant("abc", 10)));
    ASSERT_EQ(0, texts.clearDirty(0, 0));

    EXPECT_EQ(kFail, integers.set(3, 1, 1, KVariant(1.5f)));
    EXPECT_EQ(kFail, integers.set(3, 1, 1, KVariant("7", 10)));
    EXPECT_EQ(kFail, integers.set(3, 1, 1, KVariant()));
    // Indices run from 0 to 1 in a 2 by 2 block, so row 2 and column 2 are the first ones outside.
    EXPECT_EQ(kFail, integers.set(3, 2, 0, KVariant(1)));
    EXPECT_EQ(kFail, integers.set(3, 0, 2, KVariant(1)));
    EXPECT_EQ(kFail, texts.set(3, 0, 0, KVariant(5)));
    uint8_t factor = 0;
    EXPECT_EQ(42, blockInt(integers, 1, 1, &factor));
    // The refused writes carried factor 3; finding 9 shows that the factor is left alone together
    // with the value.
    EXPECT_EQ(9, factor);
    EXPECT_FALSE(integers.isChanged(1, 1));
    EXPECT_EQ("abc", blockText(texts, 0, 0));
    EXPECT_FALSE(texts.isChanged(0, 0));
}

TEST(V2iDataBlock, SignedAndUnsignedElementsTakeTheOtherKindsBits) {
    V2iParameterDataBlock u, s;
    ASSERT_EQ(0, u.allocate(V2iParameterDataBlock::TYPE_UINT32, 1, 1, 4));
    ASSERT_EQ(0, s.allocate(V2iParameterDataBlock::TYPE_INT32, 1, 1, 4));
    // The bits are kept and the element type decides how they read: -1 comes back as 0xFFFFFFFF,
    // and 0xFFFFFFFE as -2. The variant returned has the kind of the block, not that of the value
    // written.
    ASSERT_EQ(0, u.set(0, 0, 0, KVariant(-1)));
    ASSERT_EQ(0, s.set(0, 0, 0, KVariant(0xFFFFFFFEu)));
    uint8_t f = 0;
    KVariant v;
    ASSERT_EQ(0, u.get(0, 0, f, v));
    EXPECT_EQ(1, v.getType());
    EXPECT_EQ(0xFFFFFFFFu, v.toUInt32());
    ASSERT_EQ(0, s.get(0, 0, f, v));
    EXPECT_EQ(0, v.getType());
    EXPECT_EQ(-2, v.toInt32());
}

TEST(V2iDataBlock, WritingTheSameValueReplacesTheFactorWithoutAMark) {
    V2iParameterDataBlock b;
    ASSERT_EQ(0, b.allocate(V2iParameterDataBlock::TYPE_INT32, 1, 1, 4));
    ASSERT_EQ(0, b.init(1, 0, 0, KVariant(5)));
    EXPECT_FALSE(b.isChanged(0, 0));  // init leaves the mark clear though the value changed
    // Only the value decides about the mark: 5 over 5 sets none, though the factor goes from 1 to
    // 2.
    ASSERT_EQ(0, b.set(2, 0, 0, KVariant(5)));
    uint8_t factor = 0;
    EXPECT_EQ(5, blockInt(b, 0, 0, &factor));
    EXPECT_EQ(2, factor);
    EXPECT_FALSE(b.isChanged(0, 0));
}

TEST(V2iDataBlock, ATextLongerThanTheFieldIsCutAndCountsAsAChangeAgain) {
    V2iParameterDataBlock b;
    // A field of 6 bytes holds five characters and the terminating zero.
    ASSERT_EQ(0, b.allocate(V2iParameterDataBlock::TYPE_STRING, 1, 2, 6));
    ASSERT_EQ(0, b.set(0, 0, 0, KVariant("abcde", 100)));  // length - 1 characters: whole
    EXPECT_EQ("abcde", blockText(b, 0, 0));
    ASSERT_EQ(0, b.clearDirty(0, 0));
    ASSERT_EQ(0, b.set(0, 0, 0, KVariant("abcde", 100)));
    EXPECT_FALSE(b.isChanged(0, 0));

    ASSERT_EQ(0, b.set(0, 0, 1, KVariant("abcdefgh", 100)));
    EXPECT_EQ("abcde", blockText(b, 0, 1));
    ASSERT_EQ(0, b.clearDirty(0, 1));
    // The incoming text is not cut before it is compared: "abcdefgh" differs from the stored
    // "abcde", so each repeat of an overlong text marks the cell again. The fitting text above
    // compares equal and does not.
    ASSERT_EQ(0, b.set(0, 0, 1, KVariant("abcdefgh", 100)));
    EXPECT_TRUE(b.isChanged(0, 1));
    EXPECT_EQ("abcde", blockText(b, 0, 1));
    // The neighbouring field is untouched by the cut copy.
    EXPECT_EQ("abcde", blockText(b, 0, 0));
}

TEST(V2iDataBlock, AHeldValueFollowsOnceTheCurrentChangeIsTaken) {
    V2iParameterDataBlock b;
    ASSERT_EQ(0, b.allocate(V2iParameterDataBlock::TYPE_INT32, 1, 1, 4));
    ASSERT_EQ(0, b.set(1, 0, 0, KVariant(5)));
    ASSERT_TRUE(b.isChanged(0, 0));
    // While a change is waiting to be taken, heldSet leaves the current value and its mark alone.
    ASSERT_EQ(0, b.heldSet(2, 0, 0, KVariant(7)));
    EXPECT_EQ(5, blockInt(b, 0, 0));
    // Taking the change 5 moves the held 7 with its factor 2 into the current plane and marks the
    // cell again, so a reader sees both values in turn. Only the second clearDirty finds nothing
    // held and leaves the cell unmarked.
    ASSERT_EQ(0, b.clearDirty(0, 0));
    uint8_t factor = 0;
    EXPECT_EQ(7, blockInt(b, 0, 0, &factor));
    EXPECT_EQ(2, factor);
    EXPECT_TRUE(b.isChanged(0, 0));
    ASSERT_EQ(0, b.clearDirty(0, 0));
    EXPECT_FALSE(b.isChanged(0, 0));
    EXPECT_EQ(7, blockInt(b, 0, 0));
}

TEST(V2iDataBlock, ClearDirtyWithoutACurrentMarkLeavesTheHeldValuePending) {
    V2iParameterDataBlock b;
    ASSERT_EQ(0, b.allocate(V2iParameterDataBlock::TYPE_INT32, 1, 1, 4));
    ASSERT_EQ(0, b.heldSet(0, 0, 0, KVariant(9)));
    // Without a current mark there is no change to take, so the call succeeds, moves nothing, and
    // the cell still reads 0.
    ASSERT_EQ(0, b.clearDirty(0, 0));
    EXPECT_EQ(0, blockInt(b, 0, 0));
    ASSERT_EQ(0, b.set(0, 0, 0, KVariant(4)));  // set writes the held plane too: 4 replaces 9
    ASSERT_EQ(0, b.clearDirty(0, 0));
    EXPECT_EQ(4, blockInt(b, 0, 0));
    EXPECT_EQ(kFail, b.clearDirty(1, 0));
}

TEST(V2iDataBlock, CopiesRowsIntoAShortBufferUpToTheLastWholeRow) {
    V2iParameterDataBlock b;
    ASSERT_EQ(0, b.allocate(V2iParameterDataBlock::TYPE_INT32, 6, 4, 4));
    // Each value spells its own place: row 4, column 3 holds 43.
    for (uint32_t r = 0; r < 6; ++r)
        for (uint32_t c = 0; c < 4; ++c) ASSERT_EQ(0, b.set(0, r, c, KVariant((int)(r * 10 + c))));

    std::vector<uint8_t> out(36, 0xEE);
    uint32_t written = 0;
    // The end row is exclusive: rows 2 to 4 with columns 1 to 3 make nine values of 4 bytes, 36 in
    // all.
    ASSERT_EQ(0, b.exportDataBlock(out.data(), 36, written, 2, 5, 1, 3, 4));
    EXPECT_EQ(36u, written);
    for (uint32_t k = 0; k < 9; ++k) {
        int32_t v = 0;
        memcpy(&v, out.data() + 4 * k, 4);
        // The values are packed row by row without gaps. For k = 5 the row is 2 + 5 / 3 = 3 and
        // the column 1 + 5 % 3 = 3, giving 33.
        EXPECT_EQ((int32_t)((2 + k / 3) * 10 + 1 + k % 3), v) << k;
    }

    std::vector<uint8_t> shortOut(30, 0xEE);
    // A row of this range takes 12 bytes, so 30 bytes hold two rows. The call fails but reports
    // the 24 bytes written, and byte 24 keeps its filling.
    EXPECT_EQ(kFail, b.exportDataBlock(shortOut.data(), 30, written, 2, 5, 1, 3, 4));
    EXPECT_EQ(24u, written);
    EXPECT_EQ(0xEE, shortOut[24]);

    // Into another block from the same records; a row past the end is refused.
    V2iParameterDataBlock c;
    ASSERT_EQ(0, c.allocate(V2iParameterDataBlock::TYPE_INT32, 6, 4, 4));
    uint32_t consumed = 0;
    ASSERT_EQ(0, c.importDataBlock(out.data(), 36, consumed, 2, 5, 1, 3, 4));
    EXPECT_EQ(36u, consumed);
    EXPECT_EQ(43, blockInt(c, 4, 3));
    // Column 0 lies outside the imported range and keeps its initial 0. The imported cells carry
    // no change mark either.
    EXPECT_EQ(0, blockInt(c, 4, 0));
    EXPECT_FALSE(c.isChanged(4, 3));
    // Row end 7 exceeds the six rows of the block. In the next call columns 2 to 4 would be needed
    // where the last one is 3.
    EXPECT_EQ(kFail, c.importDataBlock(out.data(), 36, consumed, 2, 7, 1, 3, 4));
    EXPECT_EQ(kFail, c.importDataBlock(out.data(), 36, consumed, 0, 1, 2, 3, 4));  // columns past the row
    EXPECT_EQ(kFail, c.importDataBlock(nullptr, 36, consumed, 0, 1, 0, 1, 4));
}

TEST(V2iDataBlock, AWholeBlockExportOneByteShortWritesNothing) {
    V2iParameterDataBlock b;
    ASSERT_EQ(0, b.allocate(V2iParameterDataBlock::TYPE_UINT32, 9, 1, 4));
    for (uint32_t r = 0; r < 9; ++r) ASSERT_EQ(0, b.set(0, r, 0, KVariant(r + 1)));
    std::vector<uint8_t> out(35, 0xEE);
    // Starts at 7 to prove that the failing call sets the count to 0. Unlike the partial range in
    // the test before, a range covering the whole block is written entirely or not at all: nine
    // rows need 36 bytes.
    uint32_t written = 7;
    EXPECT_EQ(kFail, b.exportDataBlock(out.data(), 35, written, 0, 9, 0, 1, 4));
    EXPECT_EQ(0u, written);
    EXPECT_EQ(std::vector<uint8_t>(35, 0xEE), out);
    std::vector<uint8_t> whole(36);
    ASSERT_EQ(0, b.exportDataBlock(whole.data(), 36, written, 0, 9, 0, 1, 4));
    EXPECT_EQ(36u, written);
    // Offset 32 is the low byte of the ninth value on a little-endian machine.
    EXPECT_EQ(9, whole[32]);
}

TEST(V2iDataBlock, ACopyKeepsValuesAndStartsWithoutMarks) {
    V2iParameterDataBlock b;
    ASSERT_EQ(0, b.allocate(V2iParameterDataBlock::TYPE_STRING, 2, 1, 12));
    ASSERT_EQ(0, b.set(4, 1, 0, KVariant("copied", 100)));
    V2iParameterDataBlock copy(b);
    ASSERT_TRUE(copy.isValid());
    EXPECT_EQ("copied", blockText(copy, 1, 0));
    // Starts at 9 so that the 0 must come from get: the copy takes the text but neither the factor
    // 4 nor the change mark.
    uint8_t factor = 9;
    KVariant v;
    ASSERT_EQ(0, copy.get(1, 0, factor, v));
    EXPECT_EQ(0, factor);
    EXPECT_FALSE(copy.isChanged(1, 0));
    V2iParameterDataBlock empty;
    // Copying a block that was never allocated is allowed and gives another invalid one.
    V2iParameterDataBlock emptyCopy(empty);
    EXPECT_FALSE(emptyCopy.isValid());
}
