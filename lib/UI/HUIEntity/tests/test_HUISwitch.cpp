// The key entity over a real key element, LED element and model core: the
// button types, guards, the LED following the parameter, listeners and
// the press count in the device-health store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "OrvaneCore/OrvaneV2iAccessor.h"
#include "UI/HUIEntity/Element/AppLedElement.h"
#include "UI/HUIEntity/Element/AppSwitchElement.h"
#include "UI/HUIEntity/HUISwitch.h"
#include "UI/HUISystem/System/ParameterAccessor.h"
#include "UI/HUISystem/System/tests/panel_models.h"
#include "UI/HUISystem/System/tests/system_fakes.h"
#include "UI/PLIO/App/AppLed.h"
#include "UI/PLIO/App/AppSwitch.h"

using namespace HUISYSTEM;

namespace {

const char kOn[] = "/Mixing/InputChannel:0/Fader:0/On:0";
const char kLevel[] = "/Mixing/InputChannel:0/Fader:0/Level:0";
const char kOther[] = "/Mixing/InputChannel:1/Fader:0/On:0";
const char kThird[] = "/Mixing/InputChannel:2/Fader:0/On:0";
const Expression::ColorFormat kLit = 0xFFFFFFFFu;

// Records the reasons in order. In the type 0 test a press that changes the value gives 0 then 1,
// a press without a change only 1, and a release gives 2, with a 0 before it if it changed the
// value.
struct Listener : IHUISwitchEventListener {
    std::vector<int> reasons;
    kerr_t entityChanged(const HUISwitch&, SwitchReason reason) override {
        reasons.push_back(reason);
        return 0;
    }
};

// Takes the place of the device-health store and writes each call as one comma-separated string in
// argument order, so a whole series of calls can be compared in one expectation.
struct HealthLog : V2I::IV2iDataAccessor {
    std::vector<std::string> calls;
    kerr_t setV2iParameter(unsigned int unit, unsigned int index, unsigned int a, unsigned int b, int32_t v) override {
        calls.push_back(std::to_string(unit) + "," + std::to_string(index) + "," + std::to_string(a) + "," +
                        std::to_string(b) + "," + std::to_string(v));
        return 0;
    }
    kerr_t addFaultStatusHistory(unsigned int, unsigned int, unsigned int, int32_t, const unsigned int*) override {
        return 0;
    }
};

// A key report travels the full way: the switch application passes it to the key element, the
// entity applies its button type and writes the parameter, and the model's notice brings the
// change back to the LED. The tests watch all the ends of that path: the parameter, the listener's
// reasons, the LED and the health log.
class SwitchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(models.ok());
        ASSERT_EQ(system.initialize(mutex, 10, wake, models.collection, models.expressions), 0);
        (void)system.show();
        view.reset(new paneltest::PlainView(&system));
        (void)view->show();
        // Key 5 has to match the second payload byte in keyDown(), and LED 20 the id in ledLit().
        key = keys.getElement(5);
        ledElement = leds.getElement(1, 20, 0xFFFF, 0xFFFF);
        ASSERT_NE(key, nullptr);
        ASSERT_NE(ledElement, nullptr);
        // The key and its LED share one name, so a single initialize() gives the entity both
        // elements.
        ASSERT_EQ(_registElements("PNFD", "SelMaster", {key, ledElement}), 0);
        // The accessor is global to the process. The one found here is kept and put back in
        // TearDown, because health dies with the fixture.
        previous = V2I::setV2iDataAccessor(&health);
    }
    void TearDown() override {
        (void)V2I::setV2iDataAccessor(previous);
        sw.reset();
        view.reset();
        (void)_unregistElements("PNFD");
    }

    // A value written from elsewhere (origin 0), announced.
    void writeForeign(const char* address, const KVariant& value) {
        ModelFramework::IModelData* d = nullptr;
        ASSERT_GE(models.collection.getModelData(d, address, strlen(address)), 0);
        ASSERT_NE(d, nullptr);
        ASSERT_GE(d->setValue(value, 0), 0);
        (void)d->release();
        models.notify();
    }
    // Reads the parameter straight from the model and, if asked, the origin byte of its last
    // write. A parameter that can't be found gives 0xFFFFFFFF. Signed levels come back as
    // unsigned, so callers cast them: -1000 is only itself again after the cast to int.
    unsigned int value(const char* address, unsigned char* origin = nullptr) {
        ModelFramework::IModelData* d = nullptr;
        (void)models.collection.getModelData(d, address, strlen(address));
        const unsigned int v = d ? d->value(false, origin).toUInt32() : 0xFFFFFFFFu;
        if (d) (void)d->release();
        return v;
    }
    // The key reported by the switch application, then the model's notice.
    void keyDown(bool down) {
        // The payload is 0x10, the key number, then 1 for down or 0 for up.
        const unsigned char payload[3] = {0x10, 0x05, (unsigned char)(down ? 1 : 0)};
        unsigned long length = 0;
        unsigned char status = 0;
        ASSERT_EQ(keys.event(nullptr, 0, length, payload, sizeof payload, status), 0);
        // event() only takes the report in; this call hands it to the key element. The notify()
        // after it delivers the parameter change that the key caused, without which the LED would
        // lag behind.
        ASSERT_TRUE(keys.notifyUpdateElement());
        models.notify();
    }
    // Type, listener and address are set before initialize(). The states are left to the test,
    // which adds them afterwards and then calls update() when it needs the LED or the current
    // state right from the start.
    HUISwitch& makeSwitch(const char* keyName, HUISwitch::ButtonType type, const char* address) {
        sw.reset(new HUISwitch(view.get()));
        EXPECT_EQ(sw->setButtonType(type), 0);
        EXPECT_EQ(sw->setEventListener(&listener), 0);
        EXPECT_EQ(sw->setParameterName(address, 0, false), 0);
        EXPECT_EQ(sw->initialize(keyName, 1), 0);
        // No state yet: the LED has nothing to show.
        (void)sw->setEnabled(true);
        return *sw;
    }
    bool ledLit() { return leds.light(leds.ledIdToObject(20)); }

    paneltest::PanelModels models;
    PNLMutex mutex{"SwitchTest"};
    paneltest::WakeCounter wake;
    paneltest::TestSystem system;
    std::unique_ptr<HUIView> view;
    PLIO::AppSwitch keys{8};
    PLIO::AppLed leds{8, 8, 1};
    AppSwitchElement* key = nullptr;
    AppLedElement* ledElement = nullptr;
    std::unique_ptr<HUISwitch> sw;
    Listener listener;
    HealthLog health;
    V2I::IV2iDataAccessor* previous = nullptr;
};

}  // namespace

// The value changes on the press when it was off, but on the release when it was already on. The
// release therefore has to know whether its own press did the turning on: press and release give 1
// and 1, the next pair 1 and 0.
TEST_F(SwitchTest, TypeZeroTurnsOnAtAPressAndOffAtTheReleaseAfterTheNext) {
    writeForeign(kOn, KVariant(0u));
    HUISwitch& s = makeSwitch("PNFD/SelMaster", 0, kOn);
    ASSERT_EQ(s.addState(KVariant(0u), 0, false), 0);
    ASSERT_EQ(s.addState(KVariant(1u), kLit, false), 0);
    ASSERT_TRUE(s.isConnected());
    (void)s.update(true, false, 0);
    EXPECT_FALSE(ledLit());

    keyDown(true);
    unsigned char origin = 0;
    EXPECT_EQ(value(kOn, &origin), 1u);
    // The origin byte tells the key's own write apart from the origin 0 used by writeForeign().
    EXPECT_EQ(origin, 0x90);
    EXPECT_EQ(listener.reasons, (std::vector<int>{0, 1}));
    EXPECT_TRUE(s.isPressed());
    EXPECT_TRUE(ledLit()) << "the model's change lit the LED";

    keyDown(false);
    EXPECT_EQ(value(kOn), 1u) << "the release after the press that turned it on writes nothing";
    EXPECT_EQ(listener.reasons, (std::vector<int>{0, 1, 2}));
    keyDown(true);
    EXPECT_EQ(value(kOn), 1u);
    keyDown(false);
    EXPECT_EQ(value(kOn), 0u);
    EXPECT_EQ(listener.reasons, (std::vector<int>{0, 1, 2, 1, 0, 2}));
    EXPECT_FALSE(ledLit());
    // Two full strokes give two entries, so releases aren't counted. The third field is the row
    // that keyLogRow() gives for this key.
    EXPECT_EQ(health.calls, (std::vector<std::string>{"255,151,9,0,1", "255,151,9,0,1"}))
        << "each press of the master select key counted in row 9";
}

// The states keep the order they were added in. From 500 at index 2 the first press wraps to index
// 0, which is -1000, and the second moves on to 0; the release between them steps nothing.
TEST_F(SwitchTest, TypeThreeStepsAndWrapsToTheFirstState) {
    writeForeign(kLevel, KVariant(500));
    HUISwitch& s = makeSwitch("PNFD/SelMaster", 3, kLevel);
    for (int v : {-1000, 0, 500}) ASSERT_EQ(s.addState(KVariant(v), kLit, true), 0);
    (void)s.update(true, false, 0);
    ASSERT_EQ(s.getCurrentState(), 2);
    keyDown(true);
    EXPECT_EQ((int)value(kLevel), -1000);
    keyDown(false);
    keyDown(true);
    EXPECT_EQ((int)value(kLevel), 0);
}

// Two separate guards can block the key: a lock flag parameter and the user account rule. A
// blocked press neither reaches the listener nor writes the parameter.
TEST_F(SwitchTest, InputLockAndUserAccountIgnoreTheKey) {
    writeForeign(kOn, KVariant(0u));
    writeForeign(kOther, KVariant(1u));
    HUISwitch& s = makeSwitch("PNFD/SelMaster", 0, kOn);
    ASSERT_EQ(s.addState(KVariant(0u), 0, false), 0);
    ASSERT_EQ(s.addState(KVariant(1u), kLit, false), 0);
    HUIString lock(kOther);
    ASSERT_EQ(s.setInputLockFlagAddress(lock, 0), 0);
    EXPECT_TRUE(s.isInputLocked());
    keyDown(true);
    EXPECT_TRUE(listener.reasons.empty());
    EXPECT_EQ(value(kOn), 0u);
    keyDown(false);

    writeForeign(kOther, KVariant(0u));
    EXPECT_FALSE(s.isInputLocked()) << "the lock follows its parameter";
    writeForeign(kThird, KVariant(0u));
    HUIString a(kOther), b(kThird);
    // With A at 1 and B at 0, function 3 locks the account, and the same parameter, set as a lock
    // flag earlier, locks the input as well.
    writeForeign(kOther, KVariant(1u));
    ASSERT_EQ(s.setUserAccountAddress(3, a, b), 0);
    EXPECT_TRUE(s.isUserAccountLock()) << "function 3 with A 1 and B 0";
    EXPECT_TRUE(s.isInputLocked()) << "slot 36 reads the same parameter";
}

TEST_F(SwitchTest, UserAccountRule) {
    HUISwitch& s = makeSwitch("PNFD/SelMaster", 0, kOn);
    writeForeign(kOther, KVariant(1u));
    writeForeign(kThird, KVariant(0u));
    HUIString a(kOther), b(kThird);
    ASSERT_EQ(s.setUserAccountAddress(3, a, b), 0);
    EXPECT_TRUE(s.isUserAccountLock());
    keyDown(true);
    EXPECT_TRUE(listener.reasons.empty()) << "presses ignored";
    keyDown(false);
    writeForeign(kThird, KVariant(1u));
    EXPECT_FALSE(s.isUserAccountLock()) << "B 1 accepts";
    // A and B are both 1 by now. Function 3 accepted that pair, function 5 still locks on it and
    // function 9 doesn't.
    ASSERT_EQ(s.setUserAccountAddress(5, a, b), 0);
    EXPECT_TRUE(s.isUserAccountLock());
    ASSERT_EQ(s.setUserAccountAddress(9, a, b), 0);
    EXPECT_FALSE(s.isUserAccountLock());
}

// The press turns the value to 1, then a write with origin 0 sets it back while the key is still
// down. The logical press ends there, but the physical one lasts until the key comes up, so the
// two queries differ in between.
TEST_F(SwitchTest, AForeignChangeWhileHeldEndsThePress) {
    writeForeign(kOn, KVariant(0u));
    HUISwitch& s = makeSwitch("PNFD/SelMaster", 0, kOn);
    ASSERT_EQ(s.addState(KVariant(0u), 0, false), 0);
    ASSERT_EQ(s.addState(KVariant(1u), kLit, false), 0);
    keyDown(true);
    ASSERT_TRUE(s.isPressed());
    writeForeign(kOn, KVariant(0u));
    EXPECT_FALSE(s.isPressed());
    EXPECT_TRUE(s.isPressedPhisicaly());
    listener.reasons.clear();
    keyDown(false);
    EXPECT_TRUE(listener.reasons.empty()) << "the release does nothing";
    EXPECT_EQ(value(kOn), 0u);
}

TEST_F(SwitchTest, OnlyKeysOfTheTableAreCounted) {
    AppSwitchElement* fader = keys.getElement(6);
    ASSERT_EQ(_registElements("PNFD", "Fader1", {fader}), 0);
    HUISwitch s(view.get());
    ASSERT_EQ(s.initialize("PNFD/Fader1", 1), 0);
    fader->notify(true, 1);
    // Logging reports success even for a key without a row, so the empty call list is the real
    // check.
    EXPECT_EQ(fader->requestLogging(), 0);
    EXPECT_TRUE(health.calls.empty());
    EXPECT_EQ(HUISwitch::keyLogRow("PNFD/SelMaster"), 9);
    // Row 0 is a valid row, which is why -1 marks a key outside the table; a test for a non-zero
    // row would lose this key.
    EXPECT_EQ(HUISwitch::keyLogRow("PNFD/Touch&Turn"), 0);
    EXPECT_EQ(HUISwitch::keyLogRow("PNFD/Home"), 28);
    EXPECT_EQ(HUISwitch::keyLogRow("PNFD/UDefKey6"), 40);
    EXPECT_EQ(HUISwitch::keyLogRow("PNFD/Fader1"), -1);
}

// With type 1 the states act as upper bounds: the first state not below the value is chosen. Among
// 10, 20 and 30, the value 15 gives index 1, 10 and -4 give 0, 30 gives 2, and 35 lies above them
// all and gives -1.
TEST_F(SwitchTest, ThresholdStatesAndTheLedOfAValueWithoutState) {
    HUISwitch& s = makeSwitch("PNFD/SelMaster", 1, kLevel);
    for (int v : {10, 20, 30}) ASSERT_EQ(s.addState(KVariant(v), kLit, false), 0);
    struct Case {
        int value;
        int state;
    } cases[] = {{15, 1}, {10, 0}, {-4, 0}, {30, 2}, {35, -1}};
    for (const Case& c : cases) {
        // Signed states against a signed current value.
        paneltest::FixedValue data{KVariant(c.value)};
        (void)s.modelValueChanged(7, data);
        EXPECT_EQ(s.getCurrentState(), c.state) << c.value;
    }
    // The error doesn't leave the LED dark: with no matching state an enabled key shows the look
    // of state 0, and only disabling turns it off.
    EXPECT_EQ(s.update(false, false, 0), ERR_FATAL) << "35 matches nothing";
    EXPECT_TRUE(ledLit()) << "enabled: state 0's look";
    (void)s.setEnabled(false);
    EXPECT_FALSE(ledLit());
}

TEST_F(SwitchTest, ATimerObserverIsTickedWhileTheKeyIsHeld) {
    struct Ticks : IHUISwitchTimerObserver {
        int count = 0;
        kerr_t onTimerOfSwitch(HUISwitch*) override {
            ++count;
            return 0;
        }
    } ticks;
    HUISwitch& s = makeSwitch("PNFD/SelMaster", 1, kOn);
    // The two reasons choose when timer 7 starts and stops, here on the press and on the release.
    ASSERT_EQ(s.registTimerEventObserver(&ticks, 100, 7, false, IHUISwitchEventListener::REASON_PRESSED,
                                         IHUISwitchEventListener::REASON_RELEASED),
              0);
    EXPECT_FALSE(s.getTimer(7)->isRunning()) << "added, not started";
    keyDown(true);
    EXPECT_TRUE(s.getTimer(7)->isRunning());
    keyDown(false);
    EXPECT_FALSE(s.getTimer(7)->isRunning());
    // The tick is delivered by hand, so the count doesn't depend on how long the key was held.
    EXPECT_EQ(s.onTimer(7, 1), 0);
    EXPECT_EQ(ticks.count, 1);
    ASSERT_EQ(s.unregistTimerEventObserver(), 0);
    // getTimer() still returns an object after the observer is gone, so isNull() is the way to
    // tell that the timer no longer exists.
    EXPECT_TRUE(s.getTimer(7)->isNull());
}
