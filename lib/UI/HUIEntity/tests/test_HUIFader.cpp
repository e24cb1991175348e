// The fader entity over a real fader element, fader application and model
// core: motor moves and their echo, hand movements, veto and default
// position with the return timer, the guard, the odometers and touch; the
// conversions between positions and stored values, and the attributes the
// conversions keep.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

#include "Expression/DefaultExpression.h"
#include "OrvaneCore/OrvaneV2iAccessor.h"
#include "UI/HUIEntity/Element/AppFaderElement.h"
#include "UI/HUIEntity/HUIFader.h"
#include "UI/HUIEntity/tests/fader_position_lib.h"
#include "UI/HUISystem/System/ParameterAccessor.h"
#include "UI/HUISystem/System/tests/panel_models.h"
#include "UI/HUISystem/System/tests/system_fakes.h"
#include "UI/HUISystem/tests/huisystem_clock.h"
#include "UI/PLIO/App/AppFader.h"

using namespace HUISYSTEM;

namespace {

const char kFaderLevel[] = "/Mixing/InputChannel:0/Fader:0/Level:0";
const char kLockFlag[] = "/Mixing/InputChannel:1/Fader:0/On:0";
// Both odometers carry index 2, which is the default strip of makeFader() and also the index the
// entity finds for the name Fader3.
const char kFaderOdo[] = "/StaticSetup/V2iStatus:0/Fader:2/Odometer:0";
const char kMotorOdo[] = "/StaticSetup/V2iStatus:0/Motor:2/Odometer:0";
// Tags the values this fader writes. A change that comes back with the tag is its own and must not
// drive the motor; a test write with origin 0 counts as coming from elsewhere.
const unsigned char kOrigin = 0x31;

// faderMoved() is asked about a hand movement before it is written and can refuse it through its
// second argument. The number of questions lets a test tell an ignored echo, which asks nothing,
// from a refused movement.
struct FaderListener : IHUIFaderEventListener {
    std::vector<int> reasons;
    bool veto = false;
    int asked = 0;
    kerr_t entityChanged(const HUIFader&, FaderReason reason) override {
        reasons.push_back(reason);
        return 0;
    }
    kerr_t faderMoved(const HUIFader&, bool& v) override {
        ++asked;
        v = veto;
        return 0;
    }
};

// Like the real order of events, the state changes first and the report follows. A repeat is
// reported too, because dropping it is the entity's task.
struct TouchSensor : paneltest::OneObserverElement, ITouchElement {
    bool touched = false;
    kerr_t queryInterface(const char* name, IHUIElement*& out) override {
        return answerInterface(name, "ITouchElement", static_cast<ITouchElement*>(this), out);
    }
    bool isTouched(unsigned int* status) const override {
        if (status) *status = 0;
        return touched;
    }
    void set(bool on) {
        touched = on;
        if (observer) (void)observer->elementStateChanged(*static_cast<ITouchElement*>(this));
    }
};

// The health store: values by (id, index), each write recorded.
struct HealthStore : V2I::IV2iDataAccessor {
    std::map<std::pair<unsigned int, unsigned int>, int32_t> values;
    std::vector<std::string> writes;
    // Writes are added up, since the fader sends increments: a stored 5 and a write of 1 make 6.
    kerr_t setV2iParameter(unsigned int, unsigned int id, unsigned int a, unsigned int, int32_t v) override {
        writes.push_back(std::to_string(id) + "," + std::to_string(a) + "," + std::to_string(v));
        values[{id, a}] += v;
        return 0;
    }
    // An unknown key leaves v as the caller set it and still answers 0, so the caller's start
    // value decides what a missing entry means.
    kerr_t getV2iParameter(unsigned int, unsigned int id, unsigned int a, unsigned int, int32_t& v) const override {
        auto it = values.find({id, a});
        if (it != values.end()) v = it->second;
        return 0;
    }
    kerr_t addFaultStatusHistory(unsigned int, unsigned int, unsigned int, int32_t, const unsigned int*) override {
        return 0;
    }
};

// A straight line from minimum to maximum that rounds to whole decibels
// (hundreds), kept within the attribute's range.
struct WholeDecibelExpression : Expression::DefaultExpression {
    WholeDecibelExpression() : DefaultExpression(30, 330) {}
    // Halves go away from zero: 50 is added or taken off before the division cuts toward zero, so
    // -32735 becomes -32785 and then -32700. The limits are applied last: -32768 rounds to -32800,
    // which lies outside the level's range, and comes back to -32768.
    kerr_t rounding(KVariant& out, const KVariant& in, const Expression::PrmAttribute& a,
                    uint32_t fineness) const override {
        finenesses.push_back(fineness);
        const int v = in.toInt32();
        int r = (v >= 0 ? v + 50 : v - 50) / 100 * 100;
        if (r < a.minimum.toInt32()) r = a.minimum.toInt32();
        if (r > a.maximum.toInt32()) r = a.maximum.toInt32();
        out = KVariant(r);
        return 0;
    }
    // Mutable because rounding() is const. One entry per call also shows how often the conversion
    // asked for rounding.
    mutable std::vector<uint32_t> finenesses;
};

// A parameter that counts its attribute reads and the holds on it; a store
// that stops detaches it: state invalid, attributes neutral.
struct FaderCountingData : ModelFramework::IModelData {
    unsigned int stateValue = ModelFramework::STATE_PARAMETER;
    KVariant minimum{0}, maximum{1023}, stored{0};
    int minimumReads = 0, holds = 0, releases = 0;
    unsigned char lastTag = 0;

    // With both limits neutral, a position converts to 0. That is how the test tells a fresh read
    // from limits that were kept from before.
    void detach() {
        stateValue = ModelFramework::STATE_INVALID;
        minimum = maximum = KVariant();
    }
    unsigned int state() const override { return stateValue; }
    bool isUserLevelPermitted(unsigned char) const override { return true; }
    unsigned int valueType(unsigned int* = nullptr) const override { return 0; }
    const char* address(unsigned int* = nullptr) const override { return "/Test/Level:0"; }
    unsigned int addressSize(unsigned int* = nullptr) const override { return 14; }
    kerr_t chVector(std::vector<unsigned int>&) const override { return 0; }
    kerr_t setValue(const KVariant& value, unsigned char tag) override {
        stored = value;
        lastTag = tag;
        return 0;
    }
    KVariant value(bool = false, unsigned char* tag = nullptr, unsigned int* = nullptr) const override {
        if (tag) *tag = lastTag;
        return stored;
    }
    KVariant defaultValue(unsigned int* = nullptr) const override { return minimum; }
    KVariant nominalValue(unsigned int* = nullptr) const override { return minimum; }
    // The counter stands for one read of the attributes. The interface method is const, hence the
    // cast; defaultValue() and nominalValue() use the field directly and do not count.
    KVariant minimumValue(unsigned int* = nullptr) const override {
        ++const_cast<FaderCountingData*>(this)->minimumReads;
        return minimum;
    }
    KVariant maximumValue(unsigned int* = nullptr) const override { return maximum; }
    unsigned int scalingValue(unsigned int* = nullptr) const override { return 1; }
    KVariant stepValue(unsigned int* = nullptr) const override { return KVariant(1); }
    unsigned int kind(unsigned int* = nullptr) const override { return 0; }
    kerr_t registerObserver(ModelFramework::IModelDataObserver&) override { return 0; }
    kerr_t unregisterObserver(ModelFramework::IModelDataObserver&) override { return 0; }
    kerr_t release() override {
        ++releases;
        return 0;
    }
    // holds is a balance, up here and down at unlock(), while releases just grows. A holder that
    // is done must bring the first to 0 and add one to the second.
    kerr_t lock() override {
        ++holds;
        return 0;
    }
    kerr_t unlock() override {
        --holds;
        return 0;
    }
};

class FaderTest : public ::testing::Test {
protected:
    // Fader element 0 and the touch sensor are registered under the one name Fader3, so a single
    // entity watches both. This must be done before makeFader() initializes an entity with that
    // name.
    void SetUp() override {
        ASSERT_TRUE(models.ok());
        ASSERT_EQ(system.initialize(mutex, 10, wake, models.collection, models.expressions), 0);
        (void)system.show();
        view.reset(new paneltest::PlainView(&system));
        (void)view->show();
        element = faders.getElement(0);
        ASSERT_NE(element, nullptr);
        ASSERT_EQ(_registElements("PNFD", "Fader3", {element, &touch}), 0);
        previous = V2I::setV2iDataAccessor(&health);
    }
    // The fader is destroyed while its view and its registered elements still exist. The accessor
    // is put back so that later tests do not reach a HealthStore that is gone.
    void TearDown() override {
        (void)V2I::setV2iDataAccessor(previous);
        fader.reset();
        view.reset();
        (void)_unregistElements("PNFD");
    }

    // Library, strip and parameter are set before initialize(). Then the application is reset and
    // its pending moves are sent off, so a test sees just the moves it causes itself. A second
    // call deletes the earlier fader, so a reference from the first call must not be used after
    // it.
    HUIFader& makeFader(unsigned int strip = 2) {
        fader.reset(new HUIFader(view.get()));
        fader->setEventListener(&listener);
        EXPECT_EQ(fader->setFaderPositionLib(&library), 1);
        EXPECT_EQ(fader->setChStripNo(strip, kOrigin), 0);
        EXPECT_EQ(fader->setParameterName(kFaderLevel, HUIFader::SLOT_VALUE, false), 0);
        EXPECT_EQ(fader->initialize("PNFD/Fader3", 1), 0);
        EXPECT_TRUE(fader->isConnected());
        EXPECT_EQ(fader->resolution(), 1024u);
        (void)faders.reset();
        drainMoves();
        return *fader;
    }
    // The parameter held for one call of fn.
    template <typename Fn>
    void withData(const char* address, Fn fn) {
        ModelFramework::IModelData* d = nullptr;
        (void)models.collection.getModelData(d, address, strlen(address));
        ASSERT_NE(d, nullptr) << address;
        // A failed ASSERT inside fn leaves fn alone, so the release below still runs. fn must not
        // keep the pointer beyond its call.
        fn(d);
        (void)d->release();
    }
    // The value is set first and told at notify(), after the parameter is released. When this
    // returns, the fader has reacted and drainMoves() can be asked.
    void write(const char* address, const KVariant& value, unsigned char origin = 0) {
        withData(address, [&](ModelFramework::IModelData* d) { ASSERT_GE(d->setValue(value, origin), 0); });
        models.notify();
    }
    // Converts at 1024 steps, the fader's own resolution, and without an expression, so that
    // position 400 written here is position 400 for the fader as well.
    void writePosition(unsigned int p, unsigned char origin = 0) {
        KVariant v;
        withData(kFaderLevel, [&](ModelFramework::IModelData* d) {
            ASSERT_EQ(ParameterAccessor::positionToValue(v, d, nullptr, p, 1024), 0);
        });
        write(kFaderLevel, v, origin);
    }
    unsigned int levelPosition(unsigned char* origin = nullptr) {
        // Starts at a number that is no position, so a missing parameter cannot pass for position
        // 0.
        unsigned int p = 0xFFFFFFFFu;
        withData(kFaderLevel, [&](ModelFramework::IModelData* d) {
            p = ParameterAccessor::position(d, nullptr, 1024, nullptr, origin);
        });
        return p;
    }
    unsigned int raw(const char* address) {
        unsigned int v = 0xFFFFFFFFu;
        withData(address, [&](ModelFramework::IModelData* d) { v = ParameterAccessor::value(d, nullptr).toUInt32(); });
        return v;
    }
    // Every pending move sent; the targets, in order.
    std::vector<unsigned int> drainMoves() {
        std::vector<unsigned int> targets;
        // The limit of 40 rounds ends the loop even if a flag stays set.
        for (int i = 0; i < 40 && (faders.sendFlags() != 0 || faders.commonDirty() != 0); ++i) {
            unsigned char out[255];
            unsigned long length = 0;
            unsigned char status = 0;
            (void)faders.event(out, sizeof out, length, nullptr, 0, status);
            // After the leading 0x10 a move takes four bytes, and the last two are the target,
            // high byte first: 0x01, 0x90 is 400. The test o + 4 <= length keeps an incomplete
            // record from being read.
            if (length > 0 && out[0] == 0x10)
                for (unsigned long o = 1; o + 4 <= length; o += 4) targets.push_back(out[o + 2] << 8 | out[o + 3]);
        }
        return targets;
    }
    // A record of the fader application, then the element update and the
    // model's notice.
    void report(unsigned char state, unsigned int value) {
        // The second byte is fader 0, the element taken in SetUp(). The value goes high byte
        // first: 600 is 0x02, 0x58.
        const unsigned char payload[5] = {0x10, 0, state, (unsigned char)(value >> 8), (unsigned char)value};
        unsigned long length = 0;
        unsigned char status = 0;
        ASSERT_EQ(faders.event(nullptr, 0, length, payload, sizeof payload, status), 0);
        // The update lets the fader write its parameter. notify() then brings that write back to
        // it as a change, and the origin byte is what keeps it from driving the motor.
        ASSERT_TRUE(faders.notifyUpdateElement());
        models.notify();
    }
    // The clock moves before the timers run, so a timer that falls due within ms fires in this
    // call.
    void runTimers(huitest::HeldClock& clock, unsigned int ms) {
        clock.advance(ms);
        (void)system.timerManager()->run();
    }

    // Mixing holds the level and the lock flag, StaticSetup the odometers.
    paneltest::PanelModels models{{"Mixing", "StaticSetup"}};
    PNLMutex mutex{"FaderTest"};
    paneltest::WakeCounter wake;
    paneltest::TestSystem system;
    std::unique_ptr<HUIView> view;
    PLIO::AppFader faders{2};
    AppFaderElement* element = nullptr;
    TouchSensor touch;
    fadertest::StraightPositionLib library;
    std::unique_ptr<HUIFader> fader;
    FaderListener listener;
    HealthStore health;
    V2I::IV2iDataAccessor* previous = nullptr;
};

}  // namespace

TEST_F(FaderTest, ChangeFromElsewhereMovesTheMotorAndItsEchoIsIgnored) {
    HUIFader& f = makeFader();
    writePosition(400);
    EXPECT_EQ(f.position(), 400u);
    EXPECT_EQ(drainMoves(), (std::vector<unsigned int>{400}));
    EXPECT_EQ(library.indexes.back(), 3) << "strip 2 uses library index 3";

    report(0, 380);  // the motor's way there
    EXPECT_EQ(levelPosition(), 400u) << "the echo writes nothing";
    EXPECT_EQ(listener.asked, 0);
    // One move excuses one report: 380 was taken as the echo, so this one counts as the hand's.
    report(0, 600);
    unsigned char origin = 0;
    EXPECT_EQ(levelPosition(&origin), 600u) << "the next report is a hand movement";
    EXPECT_EQ(origin, kOrigin);
    EXPECT_EQ(f.position(), 600u);
    // One entry: neither the 400 from elsewhere nor the echo at 380 was told to the listener.
    EXPECT_EQ(listener.reasons, (std::vector<int>{IHUIFaderEventListener::REASON_VALUE}));
    EXPECT_TRUE(drainMoves().empty()) << "its own write does not move the motor";

    // The parameter itself does change to 100; the fader stays because the tag says that the value
    // came from it.
    writePosition(100, kOrigin);
    EXPECT_EQ(f.position(), 600u) << "a value with this fader's origin byte moves nothing";
    EXPECT_TRUE(drainMoves().empty());
}

TEST_F(FaderTest, AHandOnTheKnobMovesTheFaderAlsoWhileTheMotorRuns) {
    HUIFader& f = makeFader();
    // The touch comes before the move. It is what keeps the fader from taking the next report as
    // the motor's echo.
    touch.set(true);
    writePosition(400);
    (void)drainMoves();
    report(0, 250);
    EXPECT_EQ(levelPosition(), 250u) << "the report of a held fader is the hand's, not the motor's echo";
    EXPECT_EQ(f.position(), 250u);
    touch.set(false);
    writePosition(500);
    (void)drainMoves();
    report(0, 480);
    EXPECT_EQ(levelPosition(), 500u) << "untouched, the first report is the echo";
}

TEST_F(FaderTest, VetoReturnsToNominalAfterASecondUnlessTimeOutCancelled) {
    huitest::HeldClock clock(5000);
    HUIFader& f = makeFader();
    writePosition(300);
    (void)drainMoves();
    report(0, 300);  // echo
    unsigned int nominal = 0xFFFF;
    ASSERT_EQ(f.getNominalPosition(nominal), 0);
    // 0xFFFF lies beyond the last position, 1023, so another number proves that the call filled it
    // in.
    ASSERT_NE(nominal, 0xFFFFu);

    listener.veto = true;
    // The refusal separates the two sides: the parameter keeps 300, position() answers the nominal
    // position at once, and the motor follows when the timer runs out.
    report(0, 700);
    EXPECT_EQ(levelPosition(), 300u) << "a vetoed movement writes nothing";
    EXPECT_EQ(f.position(), nominal);
    // Stopping at 999 ms and then adding 1 pins the delay to 1000 ms.
    runTimers(clock, 999);
    EXPECT_TRUE(drainMoves().empty());
    runTimers(clock, 1);
    EXPECT_EQ(drainMoves(), (std::vector<unsigned int>{nominal}));

    report(0, 650);
    f.setTimeOutCancel(true);
    runTimers(clock, 1000);
    EXPECT_TRUE(drainMoves().empty()) << "time-out cancel skips one return";
}

TEST_F(FaderTest, DefaultPositionHoldsTheFader) {
    huitest::HeldClock clock(100);
    HUIFader& f = makeFader();
    writePosition(300);
    (void)drainMoves();
    report(0, 300);  // echo
    // The move to 512 is sent at once, without a timer, and the parameter stays at 300.
    ASSERT_EQ(f.setDefaultPosition(512), 0);
    EXPECT_EQ(drainMoves(), (std::vector<unsigned int>{512}));
    report(0, 800);
    EXPECT_EQ(levelPosition(), 300u) << "nothing is written";
    // The knob was last reported at 800, so the same target goes out a second time.
    runTimers(clock, 1000);
    EXPECT_EQ(drainMoves(), (std::vector<unsigned int>{512}));
    ASSERT_EQ(f.clearDefaultPosition(), 0);
    EXPECT_TRUE(drainMoves().empty()) << "clearing does not move the fader";
}

TEST_F(FaderTest, EvenPositionModeTakesHandMovementsRoundedDown) {
    HUIFader& f = makeFader();
    f.setEvenPositionMode(true);
    // 601 loses its lowest bit and is written as 600. No move was sent before, so this first
    // report is not taken as an echo.
    report(0, 601);
    EXPECT_EQ(levelPosition(), 600u);
    EXPECT_EQ(f.position(), 600u);
    report(0, 600);
    EXPECT_EQ(listener.reasons.size(), 1u) << "601 and 600 are one even position";
    f.setEvenPositionMode(false);
    report(0, 603);
    EXPECT_EQ(levelPosition(), 603u);
}

TEST_F(FaderTest, GuardHoldsABlockedFaderUntilAPlainReport) {
    HUIFader& f = makeFader();
    f.setFaderGuardMode(true);
    report(0, 200);
    ASSERT_EQ(levelPosition(), 200u);
    // Emptied so that the list below holds the guard's reason alone; the report of 200 had left
    // its own entry.
    listener.reasons.clear();
    (void)drainMoves();

    // The target sent is the reported 230 and not the parameter's 200, so the motor is not driven
    // back against what blocks it.
    report(2, 230);  // the controller's blocked-motor state
    EXPECT_TRUE(f.isGuardEngaged());
    EXPECT_EQ(listener.reasons, (std::vector<int>{IHUIFaderEventListener::REASON_GUARD}));
    EXPECT_EQ(drainMoves(), (std::vector<unsigned int>{230})) << "held where it is";
    EXPECT_EQ(levelPosition(), 200u) << "the state-2 report is no hand movement";

    // A changed value neither moves the fader nor ends the guard; the next report with state 0
    // does end it.
    writePosition(900);
    EXPECT_TRUE(drainMoves().empty()) << "no move while the guard holds";
    report(0, 240);
    EXPECT_FALSE(f.isGuardEngaged());
}

TEST_F(FaderTest, InvalidStripAndInputLock) {
    // The setter accepts strip 9 and the refusal comes later: reading the value gives ERR and an
    // element update ERR_FATAL.
    HUIFader& f = makeFader(9);
    KVariant v(77);
    EXPECT_EQ(f.getCurrentValue(v), ERR);
    EXPECT_EQ(f.updateElement(*static_cast<IFaderElement*>(element)), ERR_FATAL);

    // This call deletes the fader behind f, so f must not be used below.
    HUIFader& g = makeFader(8);
    EXPECT_EQ(g.getCurrentValue(v), 0);
    EXPECT_EQ(library.indexes.back(), 0) << "the master uses index 0";
    write(kLockFlag, KVariant(1u));
    HUIString lock(kLockFlag);
    // The flag is already 1 when its address is set, so the fader has to read it here and not wait
    // for a change.
    ASSERT_EQ(g.setInputLockFlagAddress(lock), 0);
    EXPECT_TRUE(g.isInputLocked());
    report(0, 500);
    EXPECT_NE(levelPosition(), 500u) << "a locked fader writes nothing";
    write(kLockFlag, KVariant(0u));
    EXPECT_FALSE(g.isInputLocked());
}

TEST_F(FaderTest, OdometersFollowTheStoreAndLogWholeUnits) {
    // One unit of the store is 10240 counts, so this odometer stands at 2 units while the store
    // below knows 5.
    write(kFaderOdo, KVariant(20480u));
    write(kMotorOdo, KVariant(0u));
    health.values[{HUIFader::V2I_FADER_TRAVEL, 2}] = 5;
    HUIFader& f = makeFader();
    // The store's 5 units give 5 * 10240 = 51200 and replace the smaller count. The motor has no
    // entry in the store, so its odometer stays at 0.
    ASSERT_EQ(f.setFaderOdometerAddress("PNFD/Fader3"), 0);
    EXPECT_EQ(f.odometerIndex(), 2u);
    EXPECT_EQ(raw(kFaderOdo), 51200u) << "the store restores the lost count";
    EXPECT_EQ(raw(kMotorOdo), 0u);
    ASSERT_EQ(f.setFaderOdometerAddress("PNFD/Knob"), 0);
    EXPECT_EQ(f.odometerIndex(), 2u) << "another name changes nothing";

    // 51200 + 4096 = 55296 is 5.4 units: the odometer moves on at once, but the store is told
    // about whole units.
    ASSERT_EQ(element->requestLogging(IFaderElement::REASON_TOUCHED, 4096), 0);
    EXPECT_EQ(raw(kFaderOdo), 55296u);
    EXPECT_TRUE(health.writes.empty()) << "still 5 whole units";
    // 55296 + 6144 = 61440 is exactly 6 units. The store gets the increment 1, not the total 6.
    ASSERT_EQ(element->requestLogging(IFaderElement::REASON_TOUCHED, 6144), 0);
    EXPECT_EQ(raw(kFaderOdo), 61440u);
    EXPECT_EQ(health.writes, (std::vector<std::string>{"148,2,1"}));
    // Motor travel has its own odometer and its own id, 149. From 0 to 10240 is its first whole
    // unit, so one increment is written.
    ASSERT_EQ(element->requestLogging(IFaderElement::REASON_MOTOR, 10240), 0);
    EXPECT_EQ(raw(kMotorOdo), 10240u);
    EXPECT_EQ(health.writes.back(), "149,2,1");
}

TEST_F(FaderTest, MotorTravelFromTheApplicationReachesTheOdometer) {
    write(kMotorOdo, KVariant(0u));
    HUIFader& f = makeFader();
    ASSERT_EQ(f.setFaderOdometerAddress("PNFD/Fader3"), 0);
    // Sets the starting point: the travel counted below runs from 100.
    report(0, 100);
    ASSERT_EQ(element->setPosition(600, 2, true, true), 1);
    (void)drainMoves();
    // The move must have been sent before this report. The way from 100 to 600 is 500 counts, and
    // they go to the motor's odometer.
    report(4, 600);
    EXPECT_EQ(raw(kMotorOdo), 500u);
}

TEST_F(FaderTest, TouchReportsReasonOne) {
    HUIFader& f = makeFader();
    touch.set(true);
    EXPECT_TRUE(f.isTouched());
    // A repeat, which is dropped: three calls leave two events. Touch and release carry the same
    // reason, so a listener has to ask isTouched() which of them happened.
    touch.set(true);
    touch.set(false);
    EXPECT_FALSE(f.isTouched());
    EXPECT_EQ(listener.reasons, (std::vector<int>{IHUIFaderEventListener::REASON_TOUCH,
                                                  IHUIFaderEventListener::REASON_TOUCH}));
}

TEST(FaderPositionLib, TheLawRoundTripsThroughTheStripIndex) {
    ORVANE::OrvaneHUIFaderPositionLib lib;
    // Index 0 is the master; 1 and 8 are strips 0 and 7, as strip n uses index n + 1.
    for (int index : {0, 1, 8}) {
        for (unsigned short p : {0, 100, 512, 1023}) {
            const unsigned short ad = lib.internalDataToFader(0, index, p);
            // Both directions work in whole numbers, so the way there and back may miss by up to 2
            // positions.
            EXPECT_NEAR(lib.faderDataToInternal(0, index, ad), p, 2) << "index " << index << " position " << p;
        }
    }
}

// The fader's reports write through the parameter's attributes read once; a
// store that stops or is rebuilt detaches the parameter, and the next write
// reads again instead of answering from the old attributes.
TEST(FaderAttributes, ReadOnceThenAgainForADetachedOrAnotherParameter) {
    // a runs from 0 to 1023, so at 1024 steps position and value are the same number. The limits
    // of b both differ, so a value computed with those of a would show.
    FaderCountingData a, b;
    b.minimum = KVariant(-100);
    b.maximum = KVariant(100);
    {
        ParameterAccessor::AttributeCache cache;
        for (unsigned int p = 0; p < 100; ++p) {
            ASSERT_EQ(ParameterAccessor::setPosition(cache, &a, nullptr, p * 10, 1024, 0x31), 0);
            ASSERT_EQ(a.stored.toInt32(), (int)(p * 10));
        }
        EXPECT_EQ(a.minimumReads, 1);
        EXPECT_EQ(a.holds, 1) << "held while kept: its address cannot name another object";
        EXPECT_EQ(a.lastTag, 0x31);

        // The pointer stays the same, so comparing addresses is not enough: the cache has to
        // notice the invalid state.
        a.detach();
        ASSERT_EQ(ParameterAccessor::setPosition(cache, &a, nullptr, 1023, 1024, 0x31), 0);
        EXPECT_EQ(a.minimumReads, 2);
        EXPECT_EQ(a.stored.toInt32(), 0) << "not the old maximum 1023";

        // With the neutral limits of a still in use, b would get 0 here and not its maximum.
        ASSERT_EQ(ParameterAccessor::setPosition(cache, &b, nullptr, 1023, 1024, 0x31), 0);
        EXPECT_EQ(b.stored.toInt32(), 100);
        EXPECT_EQ(a.holds, 0);
        EXPECT_EQ(a.releases, 1) << "given back once it is no longer kept";
        KVariant v;
        // A missing parameter is an error even though the cache holds one. A resolution of 1 fails
        // too, as it leaves no span between first and last position. Neither failure makes the
        // cache give up b.
        EXPECT_LT(ParameterAccessor::positionToValue(v, cache, nullptr, nullptr, 0, 1024), 0);
        EXPECT_LT(ParameterAccessor::positionToValue(v, cache, &b, nullptr, 0, 1), 0);
        EXPECT_EQ(b.holds, 1);
    }
    // The cache went out of scope above, and its end gives back the parameter it still held.
    EXPECT_EQ(b.holds, 0);
    EXPECT_EQ(b.releases, 1);
}

// Position p of the fader and the value it stores, both ways, with the
// accessor's straight line and with an expression that rounds to whole
// decibels (the level runs from -32768 to 1000).
TEST_F(FaderTest, MemoryConversionsFollowTheParameterScaleAndItsRounding) {
    HUIFader& f = makeFader();
    WholeDecibelExpression whole;
    struct Case {
        unsigned int position;
        int plain, rounded;
    };
    // The range of 33768 is spread over 1023 steps of about 33.01. Position 512 is -32768 +
    // 16900.5, stored as -15867, and the expression rounds that to -15900. At position 0 the limit
    // applies, so -32768 stays.
    const Case cases[] = {
        {0, -32768, -32768}, {1, -32735, -32700}, {512, -15867, -15900}, {1000, 241, 200}, {1023, 1000, 1000},
        {5000, 1000, 1000},  // beyond the resolution: the maximum
    };
    withData(kFaderLevel, [&](ModelFramework::IModelData* d) {
        for (const Case& c : cases) {
            KVariant out;
            ASSERT_EQ(f.internalValueToMemoryValue(d, nullptr, c.position, out), 0) << c.position;
            EXPECT_EQ(out.toInt32(), c.plain) << c.position;
            ASSERT_EQ(f.internalValueToMemoryValue(d, &whole, c.position, out), 0) << c.position;
            EXPECT_EQ(out.toInt32(), c.rounded) << c.position;
        }
        // One rounding for each of the six cases, at normal fineness. The calls without an
        // expression add no entry.
        EXPECT_EQ(whole.finenesses, std::vector<uint32_t>(6, Expression::FINENESS_NORMAL));
        KVariant out;
        EXPECT_LT(f.internalValueToMemoryValue(nullptr, nullptr, 0, out), 0);

        struct Back {
            int value;
            unsigned int position;
        };
        // The way back does not round first, even with the expression: 241 rounded to 200 would
        // end at position 999, not 1000.
        for (const Back& c : {Back{-32768, 0}, Back{-15867, 512}, Back{241, 1000}, Back{1000, 1023}}) {
            KVariant v(c.value);
            unsigned int p = 0xFFFF;
            ASSERT_EQ(f.memoryValueToInternalValue(d, nullptr, v, p), 0);
            EXPECT_EQ(p, c.position) << c.value;
            p = 0xFFFF;
            ASSERT_EQ(f.memoryValueToInternalValue(d, &whole, v, p), 0);
            EXPECT_EQ(p, c.position) << c.value;
        }

        // The store holds -15900: positions that round to it need no write.
        ASSERT_GE(d->setValue(KVariant(-15900), 0), 0);
        // Position 512 gives -15867 and 511 about -15900, and both round to the stored -15900.
        // Position 520 gives about -15603, which rounds to -15600 and differs.
        EXPECT_TRUE(f.isUpdateMMSMemory(d, &whole, 512));
        EXPECT_TRUE(f.isUpdateMMSMemory(d, &whole, 511));
        EXPECT_FALSE(f.isUpdateMMSMemory(d, &whole, 520));
        // Without an expression the values are not compared: -15603 is not the stored -15900, yet
        // the answer is true. A missing parameter is answered the same way.
        EXPECT_TRUE(f.isUpdateMMSMemory(d, nullptr, 520)) << "without expression";
        EXPECT_TRUE(f.isUpdateMMSMemory(nullptr, &whole, 520)) << "without parameter";
    });
    // The write of -15900 is told here, after withData() has released the parameter.
    models.notify();
}
