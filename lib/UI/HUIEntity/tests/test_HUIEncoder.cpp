// The encoder entity over the encoder application's element, a recording
// expression and recording switch and touch elements: stepping, fineness,
// the input lock, pushes and touches, and the health counts.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrvaneCore/OrvaneV2iAccessor.h"
#include "UI/HUIEntity/Element/AppEncoderElement.h"
#include "UI/HUIEntity/HUIEncoder.h"
#include "UI/HUISystem/System/tests/panel_models.h"
#include "UI/HUISystem/System/tests/system_fakes.h"
#include "UI/HUISystem/tests/huisystem_clock.h"
#include "UI/PLIO/App/AppEncoder.h"

using namespace HUISYSTEM;

namespace {

// The tests step this level through make(). The lock flag below belongs to another channel, so a
// write to the flag does not also change the stepped value.
const char kStepped[] = "/Mixing/InputChannel:0/Fader:0/Level:0";
const char kEncLock[] = "/Mixing/InputChannel:1/Fader:0/On:0";

// Records each step and answers value + steps.
struct SteppingExpression : Expression::IExpression {
    // Mutable because incDec is const. An entry reads "clicks,speed,fineness", so one string
    // comparison checks the three arguments together.
    mutable std::vector<std::string> steps;
    kerr_t rounding(KVariant& o, const KVariant& i, const Expression::PrmAttribute&, uint32_t) const override {
        o = i;
        return 0;
    }
    // Answers the old value plus n and leaves speed and fineness out of the sum: the tests check
    // what the entity asked for, not how far a real expression would step.
    kerr_t incDec(KVariant& out, const KVariant& in, const Expression::PrmAttribute&, int32_t n, uint32_t speed,
                  uint32_t fineness) const override {
        steps.push_back(std::to_string(n) + "," + std::to_string(speed) + "," + std::to_string(fineness));
        out = KVariant(in.toInt32() + n);
        return 0;
    }
    kerr_t getLength(uint32_t&, const KVariant&, const Expression::PrmAttribute&, uint16_t) const override { return 0; }
    kerr_t toText(char*, uint32_t&, uint32_t, const KVariant&, const Expression::PrmAttribute&,
                  uint16_t) const override {
        return 0;
    }
    kerr_t fromText(KVariant&, const char*, uint32_t, const Expression::PrmAttribute&) const override { return 0; }
    kerr_t toDegree(uint32_t&, const KVariant&, const Expression::PrmAttribute&) const override { return 0; }
    kerr_t fromDegree(KVariant&, uint32_t, const Expression::PrmAttribute&) const override { return 0; }
    kerr_t toRatio(uint32_t&, uint32_t, const KVariant&, const Expression::PrmAttribute&) const override { return 0; }
    kerr_t fromRatio(KVariant&, uint32_t, uint32_t, const Expression::PrmAttribute&) const override { return 0; }
    kerr_t toIndicator(Expression::ColorFormat*, uint32_t, const KVariant&) const override { return 0; }
    kerr_t toColor(Expression::ColorFormat&, const KVariant&) const override { return 0; }
    kerr_t getTableNum(uint32_t&, uint32_t*, uint16_t) const override { return 0; }
    kerr_t getTableText(char*, uint32_t&, uint32_t, uint32_t, uint16_t) const override { return 0; }
    kerr_t indexToValue(KVariant&, uint32_t, const Expression::PrmAttribute&) const override { return 0; }
    kerr_t valueToIndex(uint32_t&, const KVariant&, const Expression::PrmAttribute&) const override { return 0; }
    uint32_t getResolution(const Expression::PrmAttribute&, uint32_t) const override { return 0; }
    uint32_t speedToDelta(const Expression::PrmAttribute&, uint32_t, uint32_t) const override { return 1; }
};

// A push key worked by the test. It stores the new state and time before it calls the observer, so
// an observer that asks isConducted() or timestamp() during the call gets the new values. Without
// an observer just the state changes.
struct PushSwitch : paneltest::OneObserverElement, ISwitchElement {
    bool down = false;
    unsigned int stamp = 0;
    kerr_t queryInterface(const char* name, IHUIElement*& out) override {
        return answerInterface(name, "ISwitchElement", static_cast<ISwitchElement*>(this), out);
    }
    bool isConducted(unsigned int* status) const override {
        if (status) *status = 0;
        return down;
    }
    unsigned int timestamp(unsigned int*) const override { return stamp; }
    // Reports even when on equals the present state, so a test can check that the entity filters
    // repeats itself.
    void set(bool on, unsigned int t) {
        down = on;
        stamp = t;
        if (!observer) return;
        // As the switch application does: a press is logged, then reported.
        if (on) (void)observer->elementRequestLogging(*static_cast<ISwitchElement*>(this));
        (void)observer->elementStateChanged(*static_cast<ISwitchElement*>(this));
    }
};

// Reasons are kept in the order they arrive. In these tests a turn appends 0, a press 1 and a
// release 2, so the list also shows an event that came twice or not at all.
struct EncListener : IHUIEncoderEventListener {
    std::vector<int> reasons;
    kerr_t entityChanged(const HUIEncoder&, EncoderReason r) override {
        reasons.push_back(r);
        return 0;
    }
};

// Keeps id, first index and value of a write, as in "150,0,6". The first and fourth arguments are
// dropped, so no test here checks them.
struct ClickLog : V2I::IV2iDataAccessor {
    std::vector<std::string> calls;
    kerr_t setV2iParameter(unsigned int, unsigned int id, unsigned int a, unsigned int, int32_t v) override {
        calls.push_back(std::to_string(id) + "," + std::to_string(a) + "," + std::to_string(v));
        return 0;
    }
    kerr_t addFaultStatusHistory(unsigned int, unsigned int, unsigned int, int32_t, const unsigned int*) override {
        return 0;
    }
};

class EncoderTest : public ::testing::Test {
protected:
    // The order matters: the view is built on the system, and the system on the models.
    void SetUp() override {
        ASSERT_TRUE(models.ok());
        ASSERT_EQ(system.initialize(mutex, 10, wake, models.collection, models.expressions), 0);
        (void)system.show();
        view.reset(new paneltest::PlainView(&system));
        (void)view->show();
        // The 3 returns as the id byte in the payloads of turn(), the 24 as the answer of round().
        encoderElement = encoders.getElement(3, 24, 1);
        ASSERT_NE(encoderElement, nullptr);
        previous = V2I::setV2iDataAccessor(&health);
    }
    // The accessor goes back first, because health dies with the fixture and a later test would
    // otherwise write into it. The entity goes before the view it was built on, and the elements
    // are unregistered last.
    void TearDown() override {
        (void)V2I::setV2iDataAccessor(previous);
        entity.reset();
        view.reset();
        (void)_unregistElements("PNFD");
    }
    // Registers encoder and push switch under one name, so a single entity gets both. Listener,
    // parameter and expression are set before initialize() connects it. The checks are EXPECT
    // because gtest's ASSERT cannot be used in a function that returns a value.
    HUIEncoder& make(const char* element) {
        EXPECT_EQ(_registElements("PNFD", element, {encoderElement, &push}), 0);
        entity.reset(new HUIEncoder(view.get()));
        EXPECT_EQ(entity->setEventListener(&listener), 0);
        EXPECT_EQ(entity->setParameterName(kStepped, HUIEncoder::SLOT_VALUE, false), 0);
        EXPECT_EQ(entity->setExpression(&expression, HUIEncoder::SLOT_VALUE, false), 0);
        EXPECT_EQ(entity->initialize((std::string("PNFD/") + element).c_str(), 1), 0);
        EXPECT_TRUE(entity->isConnected());
        return *entity;
    }
    // After the leading 0x10 the payload holds pairs of encoder id and signed click count: {0x10,
    // 3, 4, 3, 0xFE} is +4 and then -2 for encoder 3. event() takes the data in, and
    // notifyUpdateElement() then brings it to the entity.
    void turn(const std::vector<unsigned char>& payload) {
        unsigned long length = 0;
        unsigned char status = 0;
        ASSERT_EQ(encoders.event(nullptr, 0, length, payload.data(), payload.size(), status), 0);
        ASSERT_TRUE(encoders.notifyUpdateElement());
    }
    // The entity hears of the new flag at notify(), so the lock has already changed when this
    // returns.
    void writeLock(unsigned int v) {
        ModelFramework::IModelData* d = nullptr;
        ASSERT_GE(models.collection.getModelData(d, kEncLock, strlen(kEncLock)), 0);
        ASSERT_GE(d->setValue(KVariant(v), 0), 0);
        (void)d->release();
        models.notify();
    }

    // Declared first and so destroyed last: the system, which was initialized with these models,
    // is gone before them.
    paneltest::PanelModels models;
    PNLMutex mutex{"EncoderTest"};
    paneltest::WakeCounter wake;
    paneltest::TestSystem system;
    std::unique_ptr<HUIView> view;
    PLIO::AppEncoder encoders{2};
    AppEncoderElement* encoderElement = nullptr;
    PushSwitch push;
    SteppingExpression expression;
    EncListener listener;
    ClickLog health;
    V2I::IV2iDataAccessor* previous = nullptr;
    std::unique_ptr<HUIEncoder> entity;
};

}  // namespace

TEST_F(EncoderTest, ClicksStepTheParameterFinerWhilePushed) {
    // Held time keeps the speed average independent of how fast the test runs; it moves on at
    // advance().
    huitest::HeldClock clock(1000);
    HUIEncoder& e = make("Knob1");
    turn({0x10, 3, 20});  // speed 8: 20 / 2.5
    turn({0x10, 3, 3});   // (8 + 1.2) / 2 = 4.6: speed step 4
    ASSERT_EQ(expression.steps.size(), 2u);
    EXPECT_EQ(expression.steps[1], "3,4,2");
    EXPECT_EQ(e.lastTicks(), 3);
    EXPECT_EQ(e.round(), 24);

    push.set(true, 777);
    EXPECT_TRUE(e.isPressed());
    EXPECT_EQ(e.timeStamp(), 777u);
    push.set(true, 800);
    EXPECT_EQ(e.timeStamp(), 777u) << "an unchanged switch gives nothing";
    // After nine seconds the earlier turns no longer add to the speed: this click is stepped at
    // speed 1, while the second turn still carried half of the first.
    clock.advance(9000);
    turn({0x10, 3, 1});
    EXPECT_EQ(expression.steps.back(), "1,1,1") << "pushed: fine";
    push.set(false, 900);
    // Turn, turn, press, turn, release. The repeated press left no entry.
    EXPECT_EQ(listener.reasons, (std::vector<int>{0, 0, 1, 0, 2}));
    EXPECT_TRUE(health.calls.empty()) << "only the touch-and-turn encoder is counted";
}

TEST_F(EncoderTest, LockedClicksAreLost) {
    writeLock(1);
    HUIEncoder& e = make("Knob1");
    HUIString lock(kEncLock);
    // The flag was written before the entity existed and no notice follows, so setting the address
    // has to read the value at once.
    ASSERT_EQ(e.setInputLockFlagAddress(lock), 0);
    ASSERT_TRUE(e.isInputLocked());
    turn({0x10, 3, 5});
    EXPECT_TRUE(expression.steps.empty());
    writeLock(0);
    ASSERT_FALSE(e.isInputLocked());
    // Had the locked clicks been kept, this step would be 5 + 2 = 7.
    turn({0x10, 3, 2});
    EXPECT_EQ(expression.steps.size(), 1u);
    EXPECT_EQ(expression.steps[0].substr(0, 2), "2,") << "only the clicks after unlocking";
}

TEST_F(EncoderTest, TouchAndTurnCountsClicksAndPushes) {
    // The element name decides about the counting: the same turns and presses under Knob1 write
    // nothing to the store.
    make("Touch&Turn");
    // Clicks are counted without their sign and in one write: 4 + 2 = 6, although the net turn is
    // 2.
    turn({0x10, 3, 4, 3, 0xFE});
    push.set(true, 1);
    EXPECT_EQ(health.calls, (std::vector<std::string>{"150,0,6", "151,0,1"}));
}
