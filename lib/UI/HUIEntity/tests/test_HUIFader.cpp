// The fader entity over a real fader element, fader application and model
// core: motor moves and their echo, hand movements, veto and default
// position with the return timer, the guard, the odometers and touch.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <tuple>
#include <vector>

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
const char kFaderOdo[] = "/StaticSetup/V2iStatus:0/Fader:2/Odometer:0";
const char kMotorOdo[] = "/StaticSetup/V2iStatus:0/Motor:2/Odometer:0";
const unsigned char kOrigin = 0x31;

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
    kerr_t setV2iParameter(unsigned int, unsigned int id, unsigned int a, unsigned int, int32_t v) override {
        writes.push_back(std::to_string(id) + "," + std::to_string(a) + "," + std::to_string(v));
        values[{id, a}] += v;
        return 0;
    }
    kerr_t getV2iParameter(unsigned int, unsigned int id, unsigned int a, unsigned int, int32_t& v) const override {
        auto it = values.find({id, a});
        if (it != values.end()) v = it->second;
        return 0;
    }
    kerr_t addFaultStatusHistory(unsigned int, unsigned int, unsigned int, int32_t, const unsigned int*) override {
        return 0;
    }
};

class FaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(models.ok());
        ASSERT_EQ(system.initialize(mutex, 10, wake, models.collection, models.expressions), 0);
        (void)system.show();
        view.reset(new HUIView(&system));
        (void)view->show();
        element = faders.getElement(0);
        ASSERT_NE(element, nullptr);
        ASSERT_EQ(_registElements("PNFD", "Fader3", {element, &touch}), 0);
        previous = V2I::setV2iDataAccessor(&health);
    }
    void TearDown() override {
        (void)V2I::setV2iDataAccessor(previous);
        fader.reset();
        view.reset();
        (void)_unregistElements("PNFD");
    }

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
        fn(d);
        (void)d->release();
    }
    void write(const char* address, const KVariant& value, unsigned char origin = 0) {
        withData(address, [&](ModelFramework::IModelData* d) { ASSERT_GE(d->setValue(value, origin), 0); });
        models.notify();
    }
    void writePosition(unsigned int p, unsigned char origin = 0) {
        KVariant v;
        withData(kFaderLevel, [&](ModelFramework::IModelData* d) {
            ASSERT_EQ(ParameterAccessor::positionToValue(v, d, nullptr, p, 1024), 0);
        });
        write(kFaderLevel, v, origin);
    }
    unsigned int levelPosition(unsigned char* origin = nullptr) {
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
        for (int i = 0; i < 40 && (faders.sendFlags() != 0 || faders.commonDirty() != 0); ++i) {
            unsigned char out[255];
            unsigned long length = 0;
            unsigned char status = 0;
            (void)faders.event(out, sizeof out, length, nullptr, 0, status);
            if (length > 0 && out[0] == 0x10)
                for (unsigned long o = 1; o + 4 <= length; o += 4) targets.push_back(out[o + 2] << 8 | out[o + 3]);
        }
        return targets;
    }
    // A record of the fader application, then the element update and the
    // model's notice.
    void report(unsigned char state, unsigned int value) {
        const unsigned char payload[5] = {0x10, 0, state, (unsigned char)(value >> 8), (unsigned char)value};
        unsigned long length = 0;
        unsigned char status = 0;
        ASSERT_EQ(faders.event(nullptr, 0, length, payload, sizeof payload, status), 0);
        ASSERT_TRUE(faders.notifyUpdateElement());
        models.notify();
    }
    void runTimers(huitest::HeldClock& clock, unsigned int ms) {
        clock.advance(ms);
        (void)system.timerManager()->run();
    }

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
    report(0, 600);
    unsigned char origin = 0;
    EXPECT_EQ(levelPosition(&origin), 600u) << "the next report is a hand movement";
    EXPECT_EQ(origin, kOrigin);
    EXPECT_EQ(f.position(), 600u);
    EXPECT_EQ(listener.reasons, (std::vector<int>{IHUIFaderEventListener::REASON_VALUE}));
    EXPECT_TRUE(drainMoves().empty()) << "its own write does not move the motor";

    writePosition(100, kOrigin);
    EXPECT_EQ(f.position(), 600u) << "a value with this fader's origin byte moves nothing";
    EXPECT_TRUE(drainMoves().empty());
}

TEST_F(FaderTest, VetoReturnsToNominalAfterASecondUnlessTimeOutCancelled) {
    huitest::HeldClock clock(5000);
    HUIFader& f = makeFader();
    writePosition(300);
    (void)drainMoves();
    report(0, 300);  // echo
    unsigned int nominal = 0xFFFF;
    ASSERT_EQ(f.getNominalPosition(nominal), 0);
    ASSERT_NE(nominal, 0xFFFFu);

    listener.veto = true;
    report(0, 700);
    EXPECT_EQ(levelPosition(), 300u) << "a vetoed movement writes nothing";
    EXPECT_EQ(f.position(), nominal);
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
    ASSERT_EQ(f.setDefaultPosition(512), 0);
    EXPECT_EQ(drainMoves(), (std::vector<unsigned int>{512}));
    report(0, 800);
    EXPECT_EQ(levelPosition(), 300u) << "nothing is written";
    runTimers(clock, 1000);
    EXPECT_EQ(drainMoves(), (std::vector<unsigned int>{512}));
    ASSERT_EQ(f.clearDefaultPosition(), 0);
    EXPECT_TRUE(drainMoves().empty()) << "clearing does not move the fader";
}

TEST_F(FaderTest, EvenPositionModeTakesHandMovementsRoundedDown) {
    HUIFader& f = makeFader();
    f.setEvenPositionMode(true);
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
    listener.reasons.clear();
    (void)drainMoves();

    report(2, 230);  // the controller's blocked-motor state
    EXPECT_TRUE(f.isGuardEngaged());
    EXPECT_EQ(listener.reasons, (std::vector<int>{IHUIFaderEventListener::REASON_GUARD}));
    EXPECT_EQ(drainMoves(), (std::vector<unsigned int>{230})) << "held where it is";
    EXPECT_EQ(levelPosition(), 200u) << "the state-2 report is no hand movement";

    writePosition(900);
    EXPECT_TRUE(drainMoves().empty()) << "no move while the guard holds";
    report(0, 240);
    EXPECT_FALSE(f.isGuardEngaged());
}

TEST_F(FaderTest, InvalidStripAndInputLock) {
    HUIFader& f = makeFader(9);
    KVariant v(77);
    EXPECT_EQ(f.getCurrentValue(v), ERR);
    EXPECT_EQ(f.updateElement(*static_cast<IFaderElement*>(element)), ERR_FATAL);

    HUIFader& g = makeFader(8);
    EXPECT_EQ(g.getCurrentValue(v), 0);
    EXPECT_EQ(library.indexes.back(), 0) << "the master uses index 0";
    write(kLockFlag, KVariant(1u));
    HUIString lock(kLockFlag);
    ASSERT_EQ(g.setInputLockFlagAddress(lock), 0);
    EXPECT_TRUE(g.isInputLocked());
    report(0, 500);
    EXPECT_NE(levelPosition(), 500u) << "a locked fader writes nothing";
    write(kLockFlag, KVariant(0u));
    EXPECT_FALSE(g.isInputLocked());
}

TEST_F(FaderTest, OdometersFollowTheStoreAndLogWholeUnits) {
    write(kFaderOdo, KVariant(20480u));
    write(kMotorOdo, KVariant(0u));
    health.values[{HUIFader::V2I_FADER_TRAVEL, 2}] = 5;
    HUIFader& f = makeFader();
    ASSERT_EQ(f.setFaderOdometerAddress("PNFD/Fader3"), 0);
    EXPECT_EQ(f.odometerIndex(), 2u);
    EXPECT_EQ(raw(kFaderOdo), 51200u) << "the store restores the lost count";
    EXPECT_EQ(raw(kMotorOdo), 0u);
    ASSERT_EQ(f.setFaderOdometerAddress("PNFD/Knob"), 0);
    EXPECT_EQ(f.odometerIndex(), 2u) << "another name changes nothing";

    ASSERT_EQ(element->requestLogging(IFaderElement::REASON_TOUCHED, 4096), 0);
    EXPECT_EQ(raw(kFaderOdo), 55296u);
    EXPECT_TRUE(health.writes.empty()) << "still 5 whole units";
    ASSERT_EQ(element->requestLogging(IFaderElement::REASON_TOUCHED, 6144), 0);
    EXPECT_EQ(raw(kFaderOdo), 61440u);
    EXPECT_EQ(health.writes, (std::vector<std::string>{"148,2,1"}));
    ASSERT_EQ(element->requestLogging(IFaderElement::REASON_MOTOR, 10240), 0);
    EXPECT_EQ(raw(kMotorOdo), 10240u);
    EXPECT_EQ(health.writes.back(), "149,2,1");
}

TEST_F(FaderTest, MotorTravelFromTheApplicationReachesTheOdometer) {
    write(kMotorOdo, KVariant(0u));
    HUIFader& f = makeFader();
    ASSERT_EQ(f.setFaderOdometerAddress("PNFD/Fader3"), 0);
    report(0, 100);
    ASSERT_EQ(element->setPosition(600, 2, true, true), 1);
    (void)drainMoves();
    report(4, 600);
    EXPECT_EQ(raw(kMotorOdo), 500u);
}

TEST_F(FaderTest, TouchReportsReasonOne) {
    HUIFader& f = makeFader();
    touch.set(true);
    EXPECT_TRUE(f.isTouched());
    touch.set(true);
    touch.set(false);
    EXPECT_FALSE(f.isTouched());
    EXPECT_EQ(listener.reasons, (std::vector<int>{IHUIFaderEventListener::REASON_TOUCH,
                                                  IHUIFaderEventListener::REASON_TOUCH}));
}

TEST(FaderPositionLib, TheLawRoundTripsThroughTheStripIndex) {
    ORVANE::OrvaneHUIFaderPositionLib lib;
    for (int index : {0, 1, 8}) {
        for (unsigned short p : {0, 100, 512, 1023}) {
            const unsigned short ad = lib.internalDataToFader(0, index, p);
            EXPECT_NEAR(lib.faderDataToInternal(0, index, ad), p, 2) << "index " << index << " position " << p;
        }
    }
}
