// The parameter leaf: attributes, limits, step grid, types, reads and writes.
#include <gtest/gtest.h>

#include "MMS/ISetChecker.h"
#include "tree_fixture.h"

using namespace MMS;
using MMS::test::PrmSpec;
using MMS::test::Tree;
using MMS::test::none;

namespace {

// The status of a write beside the value read back after it: either can be right while the other
// is wrong, for example when a value is adjusted to the one already stored.
struct Written {
    kerr_t rc;
    KVariant stored;
};

// Writes one element with mark 0 and reads the same element back. The status of the read is
// dropped, so a test that cares about it has to call read itself.
Written writeOne(Tree& t, const KVariant& v, unsigned short options = 0, unsigned int channel = 0) {
    Written w;
    w.rc = t.write({0}, {channel}, v, 0, options);
    t.read({0}, {channel}, &w.stored);
    return w;
}

}  // namespace

TEST(Parameter, ClampsAndMovesDownOntoTheGridAnchoredOnTheNominal) {
    Tree t;
    t.addPrm({}, PrmSpec{"Level", MMS_TYPE_INT32, 1, KVariant(0), KVariant(100), none, KVariant(10), KVariant(5)});
    t.build();
    struct Row {
        KVariant in;
        int stored;
        kerr_t rc;
    } rows[] = {
        {KVariant(37), 35, 0x300},
        {KVariant(-3), 0, 0x300},      // clamped, not rounded at a limit
        {KVariant(100), 100, 0x100},   // the maximum off the grid stays reachable
        {KVariant(105), 100, 0x200},   // clamped to the value already stored
        {KVariant(45), 45, 0x100},
        {KVariant(3), 0, 0x300},       // rounding never passes the minimum
        {KVariant(0xFFFFFFFFu), 100, 0x300},
    };
    // The rows build on each other, since the status depends on the value left by the row before.
    // 0x100 appears when the stored value changes and 0x200 when the input had to be adjusted, so
    // 0x300 is both. The grid is 5, 15, 25 and so on: 37 goes down to 35, while 3 would go down to
    // -5 and stops at the minimum 0. Reordering the rows changes the expected codes.
    for (const Row& r : rows) {
        Written w = writeOne(t, r.in);
        EXPECT_EQ(w.rc, r.rc) << r.in.toInt32();
        EXPECT_EQ(w.stored.toInt32(), r.stored) << r.in.toInt32();
    }
}

TEST(Parameter, WriteOptionsRefuseAndChangeNothing) {
    Tree t;
    t.addPrm({}, PrmSpec{"Level", MMS_TYPE_INT32, 1, KVariant(0), KVariant(100), KVariant(5), KVariant(10), KVariant(5)});
    t.build({1, 2});
    // 25 lies on the grid (5 + 2 * 10), so it is stored unadjusted and is the value the refused
    // writes must leave alone.
    ASSERT_EQ(writeOne(t, KVariant(25)).rc, 0x100);
    KVariant v;
    ASSERT_EQ(t.read({0}, {0}, &v, true), 0x100);  // the clearing read takes the change away
    ASSERT_TRUE(t.dirtyBitsSet(1).empty());
    // Kept for comparison: the writes below offer the mark 9, which must not be stored when the
    // value is refused.
    unsigned char mark = t.marks[1];
    struct Row {
        int value;
        unsigned short options;
    } rows[] = {{37, MMS_OPT_REFUSE_OFF_STEP}, {105, MMS_OPT_REFUSE_ABOVE_MAX}, {-1, MMS_OPT_REFUSE_BELOW_MIN}};
    // Each value breaks just the rule its option names: 37 lies between the grid points 35 and 45,
    // 105 is above 100, and -1 is below 0. Without the option such values are adjusted and stored,
    // as the test before shows.
    for (const Row& r : rows) {
        EXPECT_EQ(t.write({0}, {0}, KVariant(r.value), 9, r.options), MMS_E_REFUSED) << r.value;
        t.read({0}, {0}, &v);
        EXPECT_EQ(v.toInt32(), 25);
        EXPECT_TRUE(t.dirtyBitsSet(1).empty());
        EXPECT_EQ(t.marks[1], mark);
    }
    // checkPrm runs the same rules without storing. 37 is off the grid, so the answer is 0x200
    // without the changed bit, and with the refusing option it is the same refusal a write gets.
    KVariant check(37);
    const Parameter* p = t.top->childParameter(0);
    T_FAST_ADDRESS a = t.at({0}, {0});
    EXPECT_EQ(p->checkPrm(&check, a, 1, 0), 0x200);
    EXPECT_EQ(check.toInt32(), 37);  // only the status tells
    EXPECT_EQ(p->checkPrm(&check, a, 1, MMS_OPT_REFUSE_OFF_STEP), MMS_E_REFUSED);
}

TEST(Parameter, ReadingsOfTheOtherSignedness) {
    Tree t;
    t.addPrm({}, PrmSpec{"Signed", MMS_TYPE_INT16, 1, none, KVariant(100), none, none, none});
    t.addPrm({}, PrmSpec{"MinFive", MMS_TYPE_UINT8, 1, KVariant(5u), none, none, none, none});
    t.addPrm({}, PrmSpec{"NoMin", MMS_TYPE_UINT16, 1, none, none, none, none, none});
    t.build();
    KVariant v;
    // The unsigned input counts as a very large number and is clamped to 100. Taken as the signed
    // -1 it would have been stored as it is, since this parameter has no minimum.
    EXPECT_EQ(t.write({0}, {0}, KVariant(0xFFFFFFFFu)), 0x300);
    t.read({0}, {0}, &v);
    // The value comes back with the signedness of the parameter, not of the value written: 0 here
    // for the signed type, 1 below for the unsigned one.
    EXPECT_EQ(v.getType(), 0);
    EXPECT_EQ(v.toInt32(), 100);
    // A negative input lies below every unsigned value, so it goes to the minimum 5 and does not
    // wrap to 255.
    EXPECT_EQ(t.write({1}, {0}, KVariant(-1)), 0x300);
    t.read({1}, {0}, &v);
    EXPECT_EQ(v.getType(), 1);
    EXPECT_EQ(v.toUInt32(), 5u);
    // With no minimum set, the lower end of the unsigned type takes its place.
    EXPECT_EQ(t.write({2}, {0}, KVariant(-1)), 0x200);  // clamped to 0, which is stored already
    t.read({2}, {0}, &v);
    EXPECT_EQ(v.toUInt32(), 0u);
    EXPECT_EQ(t.write({2}, {0}, KVariant(1.5f)), MMS_E_ARG);  // a float has no unsigned reading
}

TEST(Parameter, AttributeChecksAtConstruction) {
    struct Row {
        KVariant min, max;
        bool minSet, maxSet;
    } rows[] = {
        {KVariant(-32769), KVariant(32768), false, false},
        {KVariant(-32768), KVariant(32767), true, true},
        {KVariant(10), KVariant(5), true, false},  // the maximum is checked against the minimum
    };
    // A limit that does not fit the type is dropped and the construction still succeeds. -32769
    // and 32768 lie one step outside int16, while -32768 and 32767 just fit. In the last row the
    // minimum 10 stands and the maximum 5 is dropped.
    for (const Row& r : rows) {
        // Starts non-zero, so that the 0 below must come from the constructor.
        kerr_t status = 1;
        Parameter p(&status, "Gain", 1, MMS_TYPE_INT16, &r.min, &r.max, nullptr, nullptr, nullptr, 0, 0, 0, 0);
        ASSERT_EQ(status, 0);
        EXPECT_EQ(p.hasAttribute(Parameter::FLAG_MIN), r.minSet);
        EXPECT_EQ(p.hasAttribute(Parameter::FLAG_MAX), r.maxSet);
        KVariant out;
        // Compares two truth values: the getter must answer MMS_E_NOT_SET exactly when the maximum
        // was dropped.
        EXPECT_EQ(p.getPrmMax(&out) == MMS_E_NOT_SET, !r.maxSet);
        unsigned int scaling = 0;
        p.getPrmScaling(&scaling);
        EXPECT_EQ(scaling, 1u);  // 0 becomes 1
    }
    // Unlike a bad limit, a bad type, an overlong name (26 letters here) or an element count of 0
    // fails the construction. The constructor reports it through the status alone, so a caller has
    // to look at it before using the object.
    kerr_t status = 0;
    Parameter bad(&status, "Gain", 1, 0x103, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(status, MMS_E_INTERNAL);
    Parameter tooLong(&status, "abcdefghijklmnopqrstuvwxyz", 1, MMS_TYPE_INT8, nullptr, nullptr, nullptr, nullptr,
                      nullptr, 0, 0, 0, 0);
    EXPECT_EQ(status, MMS_E_INTERNAL);
    Parameter noElements(&status, "Gain", 0, MMS_TYPE_INT8, nullptr, nullptr, nullptr, nullptr, nullptr, 0, 0, 0, 0);
    EXPECT_EQ(status, MMS_E_INTERNAL);
    // A step of 0 gives no grid to round to, so the attribute is left unset.
    KVariant step(0u);
    Parameter zeroStep(&status, "Gain", 1, MMS_TYPE_UINT8, nullptr, nullptr, nullptr, &step, nullptr, 0, 0, 0, 0);
    EXPECT_FALSE(zeroStep.hasAttribute(Parameter::FLAG_STEP));
    // A bit parameter takes no step either, not even a step of 1.
    KVariant one(1u);
    Parameter bitStep(&status, "Gain", 1, MMS_TYPE_BIT, nullptr, nullptr, nullptr, &one, nullptr, 0, 0, 0, 0);
    EXPECT_FALSE(bitStep.hasAttribute(Parameter::FLAG_STEP));
}

TEST(Parameter, FloatStepFromTheDefault) {
    Tree t;
    // Without a nominal value the grid is anchored on the default: 0.25, 0.75, 1.25, 1.75. These
    // numbers are exact in binary, so rounding noise cannot move a value to the next lower step.
    t.addPrm({}, PrmSpec{"Ratio", MMS_TYPE_FLOAT, 1, none, none, KVariant(0.25f), KVariant(0.5f), none});
    t.build();
    // 1.0 lies between 0.75 and 1.25 and goes down.
    Written w = writeOne(t, KVariant(1.0f));
    EXPECT_EQ(w.rc, 0x300);
    EXPECT_FLOAT_EQ(w.stored.toFloat(), 0.75f);
    w = writeOne(t, KVariant(2));  // integers are read as floats
    EXPECT_FLOAT_EQ(w.stored.toFloat(), 1.75f);
}

TEST(Parameter, StringsOfTheMaximumLength) {
    Tree t;
    // For a text the maximum is its length in bytes, so two elements of 8 take 16 bytes.
    t.addPrm({}, PrmSpec{"Name", MMS_TYPE_STRING, 2, none, KVariant(8u), none, none, none});
    t.build();
    const Parameter* p = t.top->childParameter(0);
    EXPECT_EQ(p->elementWidth(), 8u);
    EXPECT_EQ(t.dataSize, 16u);
    EXPECT_EQ(t.write({0}, {0}, KVariant("ABCDEFGH", 100)), 0x100);
    EXPECT_EQ(memcmp(t.data.data(), "ABCDEFGH", 8), 0);
    // Byte 8 is the first byte of the second element. A text of the full length is stored without
    // a terminator, which would otherwise land here.
    EXPECT_EQ(t.data[8], 0);  // no terminator spills over
    KVariant v;
    // A successful read of a text answers a positive code, so success must not be tested as equal
    // to 0. The value read is terminated although the stored bytes are not.
    EXPECT_EQ(t.read({0}, {0}, &v), 0x10000);
    EXPECT_STREQ(v.toString(), "ABCDEFGH");
    // Nine characters are refused rather than cut to eight.
    EXPECT_EQ(t.write({0}, {0}, KVariant("ABCDEFGHI", 100)), MMS_E_ARG);
    EXPECT_EQ(t.write({0}, {0}, KVariant(5)), MMS_E_ARG);
    EXPECT_EQ(t.write({0}, {0}, KVariant("AB", 100)), 0x100);
    // The rest of the element is cleared; otherwise the tail of the longer text before it would
    // remain behind "AB".
    EXPECT_EQ(memcmp(t.data.data(), "AB\0\0\0\0\0\0", 8), 0);
    EXPECT_EQ(t.write({0}, {0}, KVariant("AB", 100)), 0);
}

TEST(Parameter, BitsShareBytesAndTheNextTypeStartsOnAFreshByte) {
    Tree t;
    t.addPrm({}, PrmSpec{"Six", MMS_TYPE_BIT, 6, none, none, none, none, none});
    t.addPrm({}, PrmSpec{"Three", MMS_TYPE_BIT, 3, none, none, none, none, none});
    t.addPrm({}, PrmSpec{"Byte", MMS_TYPE_UINT8, 1, none, none, none, none, none});
    t.build();
    const Parameter* three = t.top->childParameter(1);
    // The second parameter goes on in the byte where the first stopped: bits 0 to 5 are taken, so
    // it has bits 6 to 8. The nine bits reach into a second byte, which is why the next parameter
    // starts at offset 2.
    EXPECT_EQ(three->dataInfo().offset, 0u);
    EXPECT_EQ(three->bitOffset(), 6u);
    EXPECT_EQ(t.top->childParameter(2)->dataInfo().offset, 2u);
    for (unsigned int i = 0; i < 3; ++i) EXPECT_EQ(t.write({1}, {i}, KVariant(1u)), 0x100);
    // Elements 0 and 1 are bits 6 and 7 of the first byte (0xC0), and element 2 is bit 0 of the
    // second (0x01).
    EXPECT_EQ(t.data[0], 0xC0);
    EXPECT_EQ(t.data[1], 0x01);
    // The 7 is taken as true, which the bit already holds, so nothing changes and the answer is 0.
    EXPECT_EQ(t.write({1}, {2}, KVariant(7u)), 0);  // any non-zero value is true
    // The second byte still has free bits, but the element count is the bound.
    EXPECT_EQ(t.write({1}, {3}, KVariant(1u)), MMS_E_ARG);
}

TEST(Parameter, StoredValuesOutsideTheLimitsReadAsDefaultThenNominal) {
    Tree t;
    t.addPrm({}, PrmSpec{"WithDefault", MMS_TYPE_UINT8, 1, none, KVariant(100u), KVariant(7u), none, KVariant(9u)});
    t.addPrm({}, PrmSpec{"WithNominal", MMS_TYPE_UINT8, 1, none, KVariant(100u), none, none, KVariant(9u)});
    t.addPrm({}, PrmSpec{"Neither", MMS_TYPE_UINT8, 1, none, KVariant(100u), none, none, none});
    t.build();
    // Written straight into the memory, past the checks of a write, since no write would store 150
    // above a maximum of 100.
    t.data[0] = t.data[1] = t.data[2] = 150;
    KVariant v;
    // The default is preferred to the nominal value when both are set; the third parameter has
    // neither and reads as its maximum.
    t.read({0}, {0}, &v);
    EXPECT_EQ(v.toUInt32(), 7u);
    t.read({1}, {0}, &v);
    EXPECT_EQ(v.toUInt32(), 9u);
    t.read({2}, {0}, &v);
    EXPECT_EQ(v.toUInt32(), 100u);
    EXPECT_EQ(t.data[0], 150);  // reading repairs nothing
}

TEST(Parameter, UnchangedWritesAndSetCheckers) {
    Tree t;
    t.addPrm({}, PrmSpec{"Level", MMS_TYPE_INT8, 1, none, none, none, none, none});
    t.build();
    EXPECT_EQ(t.write({0}, {0}, KVariant(0)), 0);
    EXPECT_TRUE(t.dirtyBitsSet().empty());
    // Skips every write, whatever its two arguments are.
    struct Refuse : ISetChecker {
        bool mustSkip(unsigned char, unsigned char) const override { return true; }
    } refuse;
    DirtyFlagHolder holder(&t.list, 0, 0);
    // Calls the collection directly to pass the checker in. A skipped write is not an error: the
    // status carries no changed bit, and neither the data nor the dirty bits may move.
    kerr_t rc = t.top->setPrm(nullptr, nullptr, KVariant(300), t.at({0}, {0}), 0, 1, 0, &refuse, t.data.data(),
                              &holder, 0, t.marks.data(), nullptr, nullptr, 0);
    EXPECT_EQ(rc, 0);  // the check result of a value that needs no adjustment
    EXPECT_EQ(t.data[0], 0);
    EXPECT_TRUE(t.dirtyBitsSet().empty());
}

TEST(Parameter, SliceImportOfAnotherWidthClampsAndChecksTheClass) {
    // Incoming uint16[4] = {10, 300, 5, 6} into an own uint8[2] with maximum 200.
    T_PARAMETER_TAG tag = {};
    // A tag describes the incoming data, not the own parameter: here elements of 2 bytes, four of
    // them, under the name that the import has to match.
    memcpy(tag.magic, "PR", 2);
    tag.tagSize = 32;
    tag.valueClass = 2;
    tag.elementWidth = 2;
    tag.arraySize = 4;
    memcpy(tag.name, "Gain", 4);
    uint16_t incoming[4] = {10, 300, 5, 6};
    Tree t;
    t.addPrm({}, PrmSpec{"Gain", MMS_TYPE_UINT8, 2, none, KVariant(200u), none, none, none});
    t.build();
    DirtyFlagHolder holder(&t.list, 0, 0);
    const Parameter* p = t.top->childParameter(0);
    // The own array has two elements, so only the first two incoming ones are taken: 10 fits and
    // 300 is clamped to 200. The 5 and 6 have no place and are dropped without an error.
    kerr_t rc = p->importDataEx(4, reinterpret_cast<unsigned char*>(&tag), 32,
                                reinterpret_cast<unsigned char*>(incoming), sizeof incoming, t.data.data(), nullptr,
                                &holder, 0, t.marks.data(), t.tags.data(), 0);
    EXPECT_EQ(rc, 0x300);
    EXPECT_EQ(t.data[0], 10);
    EXPECT_EQ(t.data[1], 200);
    EXPECT_EQ(t.marks[1], 4);
    EXPECT_EQ(t.dirtyBitsSet(), (std::vector<unsigned int>{1, 2}));

    // Name and length fit, but the class of the values differs, so nothing is imported. The answer
    // is 0 and not an error; the byte still being 10 instead of 1 is what shows the refusal.
    tag.valueClass = 1;  // int8 data into a uint8 parameter
    tag.elementWidth = 1;
    unsigned char signedData[2] = {1, 2};
    rc = p->importDataEx(4, reinterpret_cast<unsigned char*>(&tag), 32, signedData, 2, t.data.data(), nullptr,
                         &holder, 0, t.marks.data(), t.tags.data(), 0);
    EXPECT_EQ(rc, 0);
    EXPECT_EQ(t.data[0], 10);
}
