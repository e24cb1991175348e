// Panel objects: parameter slots bound over real model cores, the change
// handler, the accessor's fallback conversions, strings and odometers.
#include <gtest/gtest.h>

#include "UI/HUISystem/System/ParameterAccessor.h"
#include "panel_models.h"
#include "system_fakes.h"

using namespace HUISYSTEM;

namespace {

const char kOn[] = "/Mixing/InputChannel:0/Fader:0/On:0";

// A parameter of a fixed range for the conversions.
class RangeData : public ModelFramework::IModelData {
public:
    RangeData(int value, int minimum, int maximum) : current(value), lo(minimum), hi(maximum) {}
    unsigned int state() const override { return ModelFramework::STATE_PARAMETER; }
    bool isUserLevelPermitted(unsigned char) const override { return true; }
    unsigned int valueType(unsigned int* = nullptr) const override { return 0; }
    const char* address(unsigned int* = nullptr) const override { return "/Range"; }
    unsigned int addressSize(unsigned int* = nullptr) const override { return 7; }
    kerr_t chVector(std::vector<unsigned int>&) const override { return 0; }
    // Stores the value without checking it against lo and hi, so a result inside the range shows
    // that the accessor did the limiting. The tag is kept as the origin of the last write.
    kerr_t setValue(const KVariant& v, unsigned char tag) override {
        current = v;
        lastTag = tag;
        ++writes;
        return 0;
    }
    KVariant value(bool = false, unsigned char* tag = nullptr, unsigned int* = nullptr) const override {
        // Hands back the tag of the last write, which is how a reader can tell the panel's own
        // writes from others.
        if (tag) *tag = lastTag;
        return current;
    }
    KVariant defaultValue(unsigned int* = nullptr) const override { return KVariant(lo); }
    KVariant nominalValue(unsigned int* = nullptr) const override { return KVariant(lo); }
    KVariant minimumValue(unsigned int* = nullptr) const override { return KVariant(lo); }
    KVariant maximumValue(unsigned int* = nullptr) const override { return KVariant(hi); }
    unsigned int scalingValue(unsigned int* = nullptr) const override { return 1; }
    KVariant stepValue(unsigned int* = nullptr) const override { return KVariant(1); }
    unsigned int kind(unsigned int* = nullptr) const override { return 0; }
    kerr_t registerObserver(ModelFramework::IModelDataObserver&) override { return 0; }
    kerr_t unregisterObserver(ModelFramework::IModelDataObserver&) override { return 0; }
    kerr_t release() override { return 0; }
    kerr_t lock() override { return 0; }
    kerr_t unlock() override { return 0; }

    KVariant current;
    int lo, hi;
    unsigned char lastTag = 0;
    int writes = 0;
};

// The models are declared first and so destroyed last, after the view and the system that refer to
// them.
class ObjectTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Stops the set-up here if the models didn't come up, before the system is given
        // references to their collections.
        ASSERT_TRUE(models.ok());
        ASSERT_EQ(system.initialize(mutex, 10, wake, models.collection, models.expressions), 0);
        (void)system.show();
        (void)view.show();
        // The view came before the collections, as a view made before start-up.
        ASSERT_EQ(view.setCollections(&models.collection, &models.expressions), 0);
        ASSERT_EQ(_registElements("PNFD", "Home", {&key}), 0);
    }
    // Takes the stack out of the process-wide registry while key still exists.
    void TearDown() override { (void)_unregistElements("PNFD"); }

    paneltest::PanelModels models;
    PNLMutex mutex{"ObjectTest"};
    paneltest::WakeCounter wake;
    paneltest::TestSystem system;
    paneltest::PlainView view{&system};
    paneltest::OneObserverElement key;
};

}  // namespace

TEST_F(ObjectTest, FiftySlotsAtMost) {
    HUIObject o(&view);
    // Slots run from 0 to 49. Setting slot 49 alone makes the count 50, since the count is the
    // highest slot plus one, not the number of bound slots.
    EXPECT_EQ(o.setParameterName(kOn, 49, false), 0);
    EXPECT_EQ(o.parameterCount(), 50u);
    EXPECT_NE(o.modelData(49), nullptr);
    HUIObject p(&view);
    // A refused slot number leaves the object as it was: the count stays 0 and does not grow
    // towards 50.
    EXPECT_EQ(p.setParameterName(kOn, 50, false), ERR);
    EXPECT_EQ(p.parameterCount(), 0u);
    EXPECT_EQ(p.setParameterName("", 0, false), ERR);
    // Reading a slot that doesn't exist gives a reference to one shared string, so the addresses
    // are compared and not the texts.
    EXPECT_EQ(&p.parameterName(3), &HUIObject::NullString);

    HUIObject q(&view);
    // The place in the list is the slot number, so kOn goes to slot 1 and slot 0 still counts.
    ASSERT_EQ(q.setParameterList({"", kOn}), 0);
    EXPECT_EQ(q.parameterCount(), 2u);
    EXPECT_EQ(q.modelData(0), nullptr) << "an empty name leaves its slot unbound";
    EXPECT_NE(q.modelData(1), nullptr);
}

TEST_F(ObjectTest, AHandlerThatConsumesAChangeSuppressesModelValueChanged) {
    paneltest::RecordingEntity e(&view);
    // The entity has to hold its elements before it reacts to changes, as the last part of this
    // test shows.
    ASSERT_EQ(e.initialize("PNFD/Home", 1), 0);
    ASSERT_TRUE(e.isConnected());
    ASSERT_EQ(e.setParameterName(kOn, 0, false), 0);
    e.setCallbackTarget(&e);
    // The handler is a member function stored as a pointer to a HUIObject member, which is why it
    // is cast. It runs on the callback target, so that target must really be a RecordingEntity.
    e.setModelValueChangedHandler(static_cast<HUIObject::ModelValueChangedHandler>(&paneltest::RecordingEntity::consume));

    // A channel starts on: each write below changes the value.
    ASSERT_GE(ParameterAccessor::setValue(e.modelData(0), KVariant(0u)), 0);
    // The counts are checked only after notify(), which brings the written change to the entity.
    models.notify();
    EXPECT_EQ(e.offered, 1);
    EXPECT_TRUE(e.changedSlots.empty());
    unsigned char origin = 0;
    (void)e.modelData(0)->value(false, &origin);
    EXPECT_EQ(origin, 0x90) << "the panel's writes carry its origin";

    e.consumeAnswer = false;
    ASSERT_GE(ParameterAccessor::setValue(e.modelData(0), KVariant(1u)), 0);
    models.notify();
    EXPECT_EQ(e.offered, 2);
    // Only the second change arrives here, under slot 0. The first was consumed by the handler and
    // isn't delivered later.
    EXPECT_EQ(e.changedSlots, (std::vector<unsigned int>{0}));

    // The entity gives up its elements but keeps its bound slot, so the write below still succeeds
    // and only the reaction to it is missing.
    ASSERT_EQ(e.disconnectElements(), 0);
    ASSERT_GE(ParameterAccessor::setValue(e.modelData(0), KVariant(0u)), 0);
    models.notify();
    EXPECT_EQ(e.offered, 2) << "a disconnected entity ignores changes";
}

// No expression is passed, so the accessor falls back on a straight line between the parameter's
// minimum and maximum.
TEST(ParameterAccessor, FallbackConversions) {
    RangeData d(50, 0, 100);
    // 129 positions are numbered 0 to 128, so 50 out of 100 gives 50 * 128 / 100 = 64.
    EXPECT_EQ(ParameterAccessor::position(&d, nullptr, 129, nullptr, nullptr), 64u);
    KVariant v;
    ASSERT_EQ(ParameterAccessor::positionToValue(v, &d, nullptr, 128, 129), 0);
    EXPECT_EQ(v.toInt32(), 100);
    ASSERT_EQ(ParameterAccessor::positionToValue(v, &d, nullptr, 500, 129), 0);
    EXPECT_EQ(v.toInt32(), 100) << "past the end counts as the last";
    // The lowest value sits at 30 degrees, as the flat range below shows, and the middle one at
    // 180, so a linear dial covers 300 degrees and ends at 330.
    EXPECT_EQ(ParameterAccessor::degree(&d, nullptr, nullptr), 180u);
    // 0 degrees lies before the dial's start and counts as the minimum. No tag is passed, so the
    // write carries the panel's own, 0x90.
    ASSERT_EQ(ParameterAccessor::setDegree(&d, nullptr, 0), 0);
    EXPECT_EQ(d.current.toInt32(), 0);
    EXPECT_EQ(d.lastTag, 0x90);
    // 400 degrees lies past the dial's end and counts as the maximum.
    ASSERT_EQ(ParameterAccessor::setDegree(&d, nullptr, 400), 0);
    EXPECT_EQ(d.current.toInt32(), 100);
    ASSERT_EQ(ParameterAccessor::incDec(&d, nullptr, 5, 1, Expression::FINENESS_NORMAL), 0);
    EXPECT_EQ(d.current.toInt32(), 100) << "held at the maximum";
    // Set directly to get a value outside the range. One step up would give -19, which is still
    // too low, so 0 is written.
    d.current = KVariant(-20);
    ASSERT_EQ(ParameterAccessor::incDec(&d, nullptr, 1, 1, Expression::FINENESS_NORMAL), 0);
    EXPECT_EQ(d.current.toInt32(), 0) << "below the minimum writes the minimum";
    // The value is at position 0 of 11, and moving 3 down stays there instead of going negative.
    ASSERT_EQ(ParameterAccessor::move(&d, nullptr, -3, 11), 0);
    EXPECT_EQ(d.current.toInt32(), 0);
    // Position 5 of 0 to 10 is half the range, so 50 is written. The tag given here replaces the
    // default one.
    ASSERT_EQ(ParameterAccessor::setPosition(&d, nullptr, 5, 11, 0x42), 0);
    EXPECT_EQ(d.current.toInt32(), 50);
    EXPECT_EQ(d.lastTag, 0x42);
    // Starts as true so that the false below must have been written by the call. The last tag was
    // 0x42, not 0x90.
    bool fromPanel = true;
    EXPECT_EQ(ParameterAccessor::value(&d, &fromPanel).toInt32(), 50);
    EXPECT_FALSE(fromPanel);

    // With minimum and maximum equal there is no span to divide by, so the answer is the lowest
    // position and the dial's start.
    RangeData flat(7, 7, 7);
    EXPECT_EQ(ParameterAccessor::position(&flat, nullptr, 129, nullptr, nullptr), 0u);
    EXPECT_EQ(ParameterAccessor::degree(&flat, nullptr, nullptr), 30u);

    EXPECT_EQ(ParameterAccessor::position(nullptr, nullptr, 129, nullptr, nullptr), 0u);
    // A single position leaves 1 - 1 = 0 intervals. Reading answers 0 in that case, while writing
    // is refused with ERR further down.
    EXPECT_EQ(ParameterAccessor::position(&d, nullptr, 1, nullptr, nullptr), 0u);
    EXPECT_EQ(ParameterAccessor::setValue(nullptr, KVariant(1)), ERR);
    EXPECT_EQ(ParameterAccessor::setPosition(&d, nullptr, 1, 1), ERR);
    // Filled beforehand to show that a failed call still leaves a terminated, empty text and not
    // the old content.
    char text[8] = "x";
    EXPECT_EQ(ParameterAccessor::text(&d, nullptr, text, sizeof text, 1, nullptr), ERR);
    EXPECT_STREQ(text, "");
}

TEST(HUIString, GrowsOnlyWhenLongerAndComparesBytewise) {
    HUIString s("abc");
    // The capacity includes the terminator: 3 + 1 = 4, then 6 + 1 = 7. The shorter text that
    // follows reuses the larger buffer.
    EXPECT_EQ(s.capacity(), 4u);
    s = "abcdef";
    EXPECT_EQ(s.capacity(), 7u);
    s = "ab";
    EXPECT_EQ(s.capacity(), 7u);
    EXPECT_EQ(s.size(), 2u);
    // Index 5 held 'f' before the shorter text came in. It lies past the size, and reading it
    // gives the terminator, not the old letter.
    EXPECT_EQ(s[5], '\0');
    EXPECT_EQ(HUIString().capacity(), 0u) << "an empty string allocates nothing";
    EXPECT_STREQ(HUIString().c_str(), "");
    EXPECT_EQ(HUIString("PNFD/Home").indexOf('/'), 4u);
    // 0xFFFFFFFF stands for "not found", so a result must be compared with it before it is used as
    // an index.
    EXPECT_EQ(HUIString().indexOf('/'), 0xFFFFFFFFu);
    // A string that is the beginning of another sorts before it. Case isn't folded: 'Z' is 0x5A
    // and 'a' is 0x61.
    EXPECT_TRUE(HUIString("PNFD") < HUIString("PNFD/"));
    EXPECT_TRUE(HUIString("Z") < HUIString("a"));
    EXPECT_EQ(("P" + HUIString("N") + "FD").size(), 4u);
    const char* none = nullptr;
    // A null C string empties the string instead of being read.
    s = none;
    EXPECT_TRUE(s.isEmpty());
}

TEST(HUIEntity, OdometerSaturates) {
    unsigned int counter = 0xFFFFFFF0u;
    // The plain sum would wrap round to 0x10, so the counter is held at its highest value. The
    // call still reports success.
    EXPECT_EQ(HUIEntity::incOdoMeter(counter, 0x20), 0);
    EXPECT_EQ(counter, 0xFFFFFFFFu);
    counter = 5;
    (void)HUIEntity::incOdoMeter(counter, 3);
    EXPECT_EQ(counter, 8u);
}
