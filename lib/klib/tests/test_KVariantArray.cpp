/*
 * Checks a typed array of fixed-size elements that either owns its storage or works as a view on a
 * caller's buffer. Values travel as KVariant: setValue turns one into the bytes of an element and
 * getValue builds one from those bytes. Kinds are plain numbers here: 0 signed integer, 1 unsigned
 * integer, 2 text, 3 float, 4 byte block, 5 invalid. Tests on a raw buffer compare its bytes
 * directly, so the stored layout is fixed as well as the values read back. Refused constructions
 * and assignments share one definition of the invalid state, held by expectInvalid.
 */
#include "klib/KVariantArray.h"

#include <gtest/gtest.h>

#include <string.h>

#include <string>
#include <vector>

namespace {

// Position 0 exists in any non-empty array, so both accesses can fail only because the array
// itself is invalid. The const_cast allows temporaries to be passed although setValue is not
// const.
void expectInvalid(const KVariantArray& a) {
    EXPECT_EQ(a.getType(), 5);
    EXPECT_EQ(a.getSize(), 0u);
    EXPECT_EQ(a.getLength(), 0u);
    KVariant out(1);
    EXPECT_EQ(const_cast<KVariantArray&>(a).setValue(0, KVariant(1)), KVAR_E_ARG);
    EXPECT_EQ(a.getValue(&out, 0), KVAR_E_ARG);
}

}  // namespace

TEST(KVariantArray, KindSizeAndLengthChecks) {
    struct Row {
        int kind;
        unsigned int size;
        bool ok;
    };
    // The rows sit on both sides of the limits: integers take 1, 2 or 4 bytes, floats exactly 4,
    // texts 1 to 1024, and blocks 1 to 0xFFFFFFFB.
    const Row rows[] = {
        {0, 1, true},    {0, 2, true},     {0, 3, false},   {0, 4, true},  {0, 8, false},
        {1, 1, true},    {1, 4, true},     {1, 0, false},   {2, 0, false}, {2, 1, true},
        {2, 1024, true}, {2, 1025, false}, {3, 4, true},    {3, 2, false}, {3, 8, false},
        {4, 1, true},    {4, 0xFFFFFFFBu, true}, {4, 0xFFFFFFFCu, false}, {4, 0, false},
        {5, 4, false},   {-1, 4, false},
    };
    for (const Row& r : rows) {
        EXPECT_EQ(KVariantArray::chkVariantType(r.kind, r.size), r.ok ? KVAR_OK : KVAR_E_ARG)
            << r.kind << "/" << r.size;
    }
    EXPECT_EQ(KVariantArray::chkVariantLength(0), KVAR_E_ARG);
    EXPECT_EQ(KVariantArray::chkVariantLength(1), KVAR_OK);
    EXPECT_EQ(KVariantArray::chkVariantLength(1024), KVAR_OK);
    EXPECT_EQ(KVariantArray::chkVariantLength(1025), KVAR_E_ARG);
}

TEST(KVariantArray, BadConstructionsGiveInvalidArrays) {
    struct Row {
        const char* what;
        int kind;
        unsigned int size, length;
    };
    // The payload row has a size and a length that are each valid; only their product, 0x10000 *
    // 256 = 0x1000000, is one too large.
    const Row rows[] = {
        {"signed 3-byte", 0, 3, 10},
        {"2-byte float", 3, 2, 10},
        {"1025 texts", 2, 16, 1025},
        {"no elements", 0, 4, 0},
        {"invalid kind", 5, 4, 1},
        {"payload above 0xFFFFFF", 4, 0x10000, 256},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        expectInvalid(KVariantArray(r.kind, r.size, r.length));
    }
    unsigned char buffer[16];
    expectInvalid(KVariantArray(nullptr, 0, 4, 1));
    expectInvalid(KVariantArray(buffer, 0, 3, 1));
    expectInvalid(KVariantArray(buffer, 1, 4, 0));

    // The largest owning payload is accepted.
    KVariantArray largest(4, 0x3FFF, 1024);
    // 0x3FFF * 1024 is 0xFFFC00. One more byte per element would reach the refused 0x1000000.
    EXPECT_EQ(largest.getType(), 4);
    EXPECT_EQ(largest.getLength(), 1024u);
}

TEST(KVariantArray, IntegerElements) {
    KVariantArray u16(1, 2, 4);
    ASSERT_EQ(u16.getType(), 1);
    KVariant out;
    for (unsigned int i = 0; i < 4; ++i) {
        ASSERT_EQ(u16.getValue(&out, i), KVAR_OK);
        EXPECT_EQ(out.getType(), 1);
        EXPECT_EQ(out.toUInt32(), 0u) << "owning arrays start zero-filled";
    }
    // A value too wide for the element keeps its low bits: 70000 - 65536 = 4464. The negative and
    // the float value also report KVAR_OK, but their elements read as 0.
    EXPECT_EQ(u16.setValue(0, KVariant(70000u)), KVAR_OK);
    EXPECT_EQ(u16.setValue(1, KVariant(-5)), KVAR_OK);
    EXPECT_EQ(u16.setValue(2, KVariant(1.5f)), KVAR_OK);
    EXPECT_EQ(u16.setValue(3, KVariant(12)), KVAR_OK);  // non-negative signed is stored
    const unsigned int expected[] = {4464, 0, 0, 12};
    for (unsigned int i = 0; i < 4; ++i) {
        ASSERT_EQ(u16.getValue(&out, i), KVAR_OK);
        EXPECT_EQ(out.toUInt32(), expected[i]) << i;
    }
    EXPECT_EQ(u16.setValue(0, KVariant("7", 2)), KVAR_OK);  // ignored
    u16.getValue(&out, 0);
    EXPECT_EQ(out.toUInt32(), 4464u);

    // Signed elements sign-extend on reading; unsigned ones zero-extend.
    struct Row {
        int kind;
        unsigned int size;
        KVariant stored;
        int type;
        unsigned int bits;
    };
    // For example, -300 is stored in two bytes as 0xFED4 and read back as 0xFFFFFED4. The sign
    // depends on the array's kind, not on the stored value: an unsigned 0xFF in a signed byte
    // comes back as all ones.
    const Row rows[] = {
        {0, 1, KVariant(-2), 0, 0xFFFFFFFEu},     {0, 1, KVariant(0xFFu), 0, 0xFFFFFFFFu},
        {0, 2, KVariant(-300), 0, 0xFFFFFED4u},   {0, 4, KVariant(0x80000000u), 0, 0x80000000u},
        {1, 1, KVariant(0x1FFu), 1, 0xFFu},       {1, 2, KVariant(0xFFFFu), 1, 0xFFFFu},
        {1, 4, KVariant(0xFFFFFFFFu), 1, 0xFFFFFFFFu},
    };
    for (const Row& r : rows) {
        // Using the second element makes the result depend on the offset computed from the element
        // size.
        KVariantArray a(r.kind, r.size, 2);
        ASSERT_EQ(a.setValue(1, r.stored), KVAR_OK);
        ASSERT_EQ(a.getValue(&out, 1), KVAR_OK);
        EXPECT_EQ(out.getType(), r.type) << r.kind << "/" << r.size;
        EXPECT_EQ(out.toUInt32(), r.bits) << r.kind << "/" << r.size;
    }
}

TEST(KVariantArray, TextSlots) {
    unsigned char buffer[8];
    // The filler makes zero padding visible: "ab" must clear the rest of its slot, while "abcdef"
    // is cut to four characters and leaves no terminator. Reading therefore has to stop at the
    // slot's end.
    memset(buffer, 0xEE, sizeof buffer);
    KVariantArray view(buffer, 2, 4, 2);
    EXPECT_EQ(view.setValue(0, KVariant("ab", 10)), KVAR_OK);
    EXPECT_EQ(view.setValue(1, KVariant("abcdef", 10)), KVAR_OK);
    const unsigned char expected[8] = {'a', 'b', 0, 0, 'a', 'b', 'c', 'd'};
    EXPECT_EQ(memcmp(buffer, expected, 8), 0);
    KVariant out;
    ASSERT_EQ(view.getValue(&out, 0), KVAR_OK);
    EXPECT_STREQ(out.toString(), "ab");
    ASSERT_EQ(view.getValue(&out, 1), KVAR_OK);
    EXPECT_STREQ(out.toString(), "abcd");
    // A value of another kind is an error for text, whereas integer and float arrays report
    // KVAR_OK and keep the element.
    EXPECT_EQ(view.setValue(0, KVariant(3)), KVAR_E_ARG);
    EXPECT_EQ(memcmp(buffer, expected, 8), 0);

    // A full 1024-byte slot is longer than any value text.
    KVariantArray wide(2, 1024, 1);
    const std::string full(1024, 'q');
    KVariant longText;
    longText.setString(full.c_str(), 1023);
    ASSERT_EQ(wide.setValue(0, longText), KVAR_OK);
    EXPECT_EQ(wide.getValue(&out, 0), KVAR_OK);
    EXPECT_EQ(out.getStringLength(), 1024u);
    // With no zero in the slot the text would need all 1024 characters. The failed read still
    // overwrites the output with an error text, unlike a read at a bad position, which leaves it
    // alone.
    std::vector<char> slot(1024, 'q');
    KVariantArray fullView(slot.data(), 2, 1024, 1);
    EXPECT_EQ(fullView.getValue(&out, 0), KVAR_E_ARG);
    EXPECT_STREQ(out.toString(), "ERROR:");
}

TEST(KVariantArray, FloatAndBlockSlots) {
    KVariantArray floats(3, 4, 2);
    EXPECT_EQ(floats.setValue(0, KVariant(1.5f)), KVAR_OK);
    EXPECT_EQ(floats.setValue(1, KVariant(3)), KVAR_OK);  // ignored
    KVariant out;
    floats.getValue(&out, 0);
    EXPECT_EQ(out.getType(), 3);
    EXPECT_EQ(out.toFloat(), 1.5f);
    floats.getValue(&out, 1);
    EXPECT_EQ(out.toFloat(), 0.0f);

    unsigned char buffer[10];
    memset(buffer, 0xEE, sizeof buffer);
    KVariantArray blocks(buffer, 4, 5, 2);
    const unsigned char three[] = {1, 2, 3};
    const unsigned char seven[] = {1, 2, 3, 4, 5, 6, 7};
    EXPECT_EQ(blocks.setValue(0, KVariant(three, 3)), KVAR_OK);
    EXPECT_EQ(blocks.setValue(1, KVariant(seven, 7)), KVAR_OK);
    // A short block is padded with zeros and a long one is cut, so neither spills into its
    // neighbour.
    const unsigned char expected[10] = {1, 2, 3, 0, 0, 1, 2, 3, 4, 5};
    EXPECT_EQ(memcmp(buffer, expected, 10), 0);
    EXPECT_EQ(blocks.setValue(0, KVariant("x", 2)), KVAR_E_ARG);
    ASSERT_EQ(blocks.getValue(&out, 0), KVAR_OK);
    EXPECT_EQ(out.getType(), 4);
    // The original length of 3 is not kept; a block always comes back with the full element size.
    ASSERT_EQ(out.getBinaryLength(), 5u);
    EXPECT_EQ(memcmp(out.toBinary(), expected, 5), 0);
}

TEST(KVariantArray, PositionsAndOutputAreChecked) {
    KVariantArray a(0, 4, 3);
    // 42 is a marker that shows whether a refused read touched the output. With three elements,
    // position 3 is the first invalid one.
    KVariant out(42);
    EXPECT_EQ(a.setValue(3, KVariant(1)), KVAR_E_ARG);
    EXPECT_EQ(a.getValue(&out, 3), KVAR_E_ARG);
    EXPECT_EQ(out.toInt32(), 42);
    EXPECT_EQ(a.getValue(nullptr, 0), KVAR_E_ARG);
    EXPECT_EQ(a.setValue(2, KVariant(-1)), KVAR_OK);
    EXPECT_EQ(a.getValue(&out, 2), KVAR_OK);
    EXPECT_EQ(out.toInt32(), -1);
}

TEST(KVariantArray, ViewsAndCopies) {
    uint32_t buffer[3] = {10, 20, 30};
    KVariant out;
    {
        KVariantArray view(buffer, 1, 4, 3);
        buffer[1] = 21;  // a view sees the caller's changes
        view.getValue(&out, 1);
        EXPECT_EQ(out.toUInt32(), 21u);

        KVariantArray copy(view);
        EXPECT_EQ(copy.getType(), 1);
        EXPECT_EQ(copy.getLength(), 3u);
        copy.setValue(0, KVariant(99u));
        EXPECT_EQ(buffer[0], 10u);
        copy.getValue(&out, 0);
        EXPECT_EQ(out.toUInt32(), 99u);
        copy.getValue(&out, 2);
        EXPECT_EQ(out.toUInt32(), 30u);

        // Starts with another kind and only one element, so the assignment has to take over kind
        // and length before position 2 can be written.
        KVariantArray assigned(3, 4, 1);
        assigned = view;
        EXPECT_EQ(assigned.getType(), 1);
        assigned.setValue(2, KVariant(5u));
        EXPECT_EQ(buffer[2], 30u);

        // A view assigned to itself becomes an owning copy of its elements.
        KVariantArray self(buffer, 1, 4, 3);
        // Source and target are the same object, so the elements must be copied before the pointer
        // to the old buffer is given up.
        self = static_cast<const KVariantArray&>(self);
        self.setValue(0, KVariant(1u));
        EXPECT_EQ(buffer[0], 10u);
        self.getValue(&out, 1);
        EXPECT_EQ(out.toUInt32(), 21u);
    }
    // The views and copies are destroyed by now, so this also shows that their destructors left
    // the caller's buffer alone. The 21 is the test's own change.
    const uint32_t after[3] = {10, 21, 30};
    EXPECT_EQ(memcmp(buffer, after, sizeof after), 0);

    // A view longer than any owning array cannot be copied.
    std::vector<uint8_t> big(2000, 1);
    // The limit of 1024 elements binds owning arrays; a view may be longer and stays readable to
    // its last element.
    KVariantArray longView(big.data(), 1, 1, 2000);
    EXPECT_EQ(longView.getLength(), 2000u);
    longView.getValue(&out, 1999);
    EXPECT_EQ(out.toUInt32(), 1u);
    expectInvalid(KVariantArray(longView));
    // A valid target does not keep its old elements when the assignment fails; it becomes invalid.
    KVariantArray target(0, 4, 2);
    target = longView;
    expectInvalid(target);
}
