// The encoder application: clicks and the speed model, the mode message
// after a reset, and delivery to elements or a diagnostics observer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/HUIEntity/Element/AppEncoderElement.h"
#include "UI/HUISystem/HUIImpulse.h"
#include "UI/HUISystem/tests/huisystem_clock.h"
#include "UI/PLIO/App/AppEncoder.h"
#include "UI/PLIO/tests/plio_test_apps.h"

using PLIO::AppEncoder;
// A message as bytes: the command first, then for clicks pairs of encoder id and signed count, so
// 0xFF is one click back.
typedef std::vector<unsigned char> EncBytes;

namespace {

// Feeds in a message without an output area, so nothing can be sent. A failed ASSERT_EQ leaves
// only this helper, not the test that called it.
void clicks(AppEncoder& app, const EncBytes& payload) {
    unsigned long length = 0;
    unsigned char status = 0;
    ASSERT_EQ(app.event(nullptr, 0, length, payload.data(), payload.size(), status), 0);
}

// What the element's observer reads when it is told of clicks.
struct TurnLog : HUISYSTEM::IHUIElementObserver {
    std::vector<int> seen;
    kerr_t elementStateChanged(HUISYSTEM::IHUIElement& e) override {
        // Reading the ticks also clears them, so an entry holds the clicks since the previous
        // read. The cast holds because the log is registered on an encoder's element only.
        seen.push_back(static_cast<HUISYSTEM::IEncoderElement&>(e).lastticks(nullptr));
        return 0;
    }
    kerr_t elementRequestLogging(HUISYSTEM::IHUIElement&) override { return 0; }
};

struct TickDiag : PLIO::IAppEncoderDiagnosticsObserver {
    std::vector<std::string> seen;
    void onEncoderTicks(unsigned long long v, unsigned char id, int ticks) override {
        // One string per call, made of value, id and ticks: "9 4 2" is 2 clicks of encoder 4 for
        // an observer set with value 9.
        seen.push_back(std::to_string(v) + " " + std::to_string(id) + " " + std::to_string(ticks));
    }
};

}  // namespace

TEST(AppEncoder, ImpulseTable) {
    // The nonzero values checked here follow exp(-i / 400), with about half left at 278. The tail
    // is exactly 0 at 5804 and 8191, so an old speed vanishes instead of lingering.
    EXPECT_FLOAT_EQ(HUISYSTEM::Impulse[0], 1.0f);
    EXPECT_FLOAT_EQ(HUISYSTEM::Impulse[1], 0.997503f);
    EXPECT_FLOAT_EQ(HUISYSTEM::Impulse[278], 0.499074f);
    EXPECT_GT(HUISYSTEM::Impulse[5803], 0.0f);
    EXPECT_EQ(HUISYSTEM::Impulse[5804], 0.0f);
    EXPECT_EQ(HUISYSTEM::Impulse[8191], 0.0f);
}

TEST(AppEncoder, SpeedModelCases) {
    huitest::HeldClock clock(1000);
    AppEncoder app(4);
    for (unsigned char id : {1, 2, 3}) ASSERT_NE(app.getElement(id, 24, 1), nullptr);

    clicks(app, {0x10, 1, 3});
    // A click counts 0.4 here, so 3 clicks give 1.2. lastspeed reports half the speed as a whole
    // number: 0.6 becomes 1 by the lower limit, and the 10.0 of 25 clicks below becomes 5.
    EXPECT_FLOAT_EQ(app.encoder(1)->speed, 1.2f);
    EXPECT_EQ(app.lastspeed(1, nullptr), 1u) << "0.6 truncates to 0, reported as 1";

    clicks(app, {0x10, 2, 25});
    EXPECT_FLOAT_EQ(app.encoder(2)->speed, 10.0f);
    EXPECT_EQ(app.lastspeed(2, nullptr), 5u);

    clock.advance(10);
    clicks(app, {0x10, 3, 2});
    clock.advance(10);
    clicks(app, {0x10, 3, 0xFF});  // -1: the reversal forgets the speed
    // The 2 clicks forward had given 0.8; -0.4 is the single click back alone, with nothing of
    // them mixed in.
    EXPECT_FLOAT_EQ(app.encoder(3)->speed, -0.4f);

    clock.advance(8192);
    clicks(app, {0x10, 1, 1});
    // Encoder 1 last turned 10 + 10 + 8192 ms ago, so only the 0.4 of the new click is left.
    EXPECT_FLOAT_EQ(app.encoder(1)->speed, 0.4f) << "8192 ms later the old speed is gone";
    clock.advance(8192);
    app.decay(HUISYSTEM::PanelTimerController::getTimeTick());
    EXPECT_EQ(app.encoder(1)->speed, 0.0f);
    EXPECT_EQ(app.encoder(1)->previousSpeed, 0.0f);
}

TEST(AppEncoder, TicksAreReadOnceAndRegistrationIsChecked) {
    AppEncoder app(3);
    EXPECT_EQ(app.getElement(3, 24, 0), nullptr);
    EXPECT_EQ(app.getElement(3, 24, 4), nullptr);
    ASSERT_NE(app.getElement(3, 24, 3), nullptr);
    // Third arguments 1, 2 and 3 become modes 1, 2 and 4 in these tests, while 0 and 4 are refused
    // above.
    EXPECT_EQ(app.encoder(3)->mode, 4);
    EXPECT_EQ(app.getElement(3, 24, 1), nullptr) << "one element per encoder";
    clicks(app, {0x10, 3, 0xFE, 3, 0xFD, 9, 4, 3});  // -2, -3, an unknown id, a short tail
    unsigned int status = 1;
    // -2 and -3 add up to -5, which is 0xFFFFFFFB as unsigned; the unknown id 9 and the lone last
    // byte add nothing.
    EXPECT_EQ((unsigned int)app.lastticks(3, &status), 0xFFFFFFFBu);
    EXPECT_EQ(status, 0u);
    EXPECT_EQ(app.lastticks(3, &status), 0);
    EXPECT_EQ(app.lastticks(9, &status), 0);
    EXPECT_EQ(status, 0x80000002u);
    EXPECT_EQ(app.lastspeed(9, &status), 0u);
    EXPECT_EQ(status, 0x80000002u);
}

TEST(AppEncoder, ModesAfterAResetNameEachEncoderByItsNumber) {
    AppEncoder app(4);
    // Registered as 5, 0, 1, but the mode messages below list them as 0, 1, 5.
    ASSERT_NE(app.getElement(5, 0, 3), nullptr);
    ASSERT_NE(app.getElement(0, 0, 1), nullptr);
    ASSERT_NE(app.getElement(1, 0, 2), nullptr);
    std::vector<unsigned char> out(255);
    unsigned long length = 0;
    unsigned char status = 0;
    ASSERT_EQ(app.event(out.data(), out.size(), length, nullptr, 0, status), 0);
    EXPECT_EQ(length, 0u) << "nothing before the reset";
    ASSERT_EQ(app.reset(), 0);
    // Room for 4 bytes takes the command and one pair, 3 bytes in all; a second pair would need 5.
    ASSERT_EQ(app.event(out.data(), 4, length, nullptr, 0, status), 0);
    EXPECT_EQ(EncBytes(out.begin(), out.begin() + length), (EncBytes{0x11, 0, 1}));
    EXPECT_EQ(status & 1, 1) << "the rest in the next message";
    status = 0;
    ASSERT_EQ(app.event(out.data(), out.size(), length, nullptr, 0, status), 0);
    EXPECT_EQ(EncBytes(out.begin(), out.begin() + length), (EncBytes{0x11, 1, 2, 5, 4}));
    EXPECT_EQ(status & 1, 0);
}

TEST(AppEncoder, SupervisorModeAndElementUpdate) {
    AppEncoder app(2);
    HUISYSTEM::AppEncoderElement* e = app.getElement(4, 0, 1);
    ASSERT_NE(e, nullptr);
    clicks(app, {0x10, 4, 2});
    (void)app.setSupervisorMode(true);
    // Refusing without an observer leaves the 2 clicks in place for the observer set below.
    EXPECT_FALSE(app.eventUpdateElementForSupervisor());
    EXPECT_EQ(app.encoder(4)->ticks, 2) << "kept without an observer";
    TickDiag diag;
    ASSERT_TRUE(app.setObserver(&diag, 9));
    ASSERT_TRUE(app.eventUpdateElementForSupervisor());
    EXPECT_EQ(diag.seen, (std::vector<std::string>{"9 4 2"}));
    EXPECT_EQ(app.encoder(4)->ticks, 0);
    EXPECT_EQ(app.encoder(4)->clickTotal, 0u) << "logged";
}

// Clicks received as the stack resets the application (a start, the
// sub-CPU's version of the application) still turn the element: they were
// turned. Those counted in supervisor mode with no observer to take them end
// with it and never reach the element.
TEST(AppEncoder, ClicksReceivedAsTheStackResetsTheApplicationStillTurnItsElement) {
    AppEncoder app(2);
    pliotest::CountingUpdater updater;
    ASSERT_TRUE(app.initialize(&updater, nullptr));
    HUISYSTEM::AppEncoderElement* e = app.getElement(4, 0, 1);
    ASSERT_NE(e, nullptr);
    TurnLog log;
    ASSERT_EQ(e->registerObserver(log), 0);
    std::vector<unsigned char> out(255);
    unsigned long length = 0;
    unsigned char status = 0;
    const auto exchange = [&] {
        // Cleared first, so that a comparison after the exchange cannot use the length of an
        // earlier message.
        length = 0;
        ASSERT_EQ(app.event(out.data(), out.size(), length, nullptr, 0, status), 0);
    };

    clicks(app, {0x10, 4, 3});
    ASSERT_EQ(app.reset(), 0);
    exchange();
    EXPECT_EQ(EncBytes(out.begin(), out.begin() + length), (EncBytes{0x11, 4, 1})) << "the mode goes again";
    (void)app.notifyUpdateElement();
    EXPECT_EQ(log.seen, std::vector<int>{3});

    log.seen.clear();
    ASSERT_EQ(app.setSupervisorMode(true), 1);
    clicks(app, {0x10, 4, 2});
    (void)app.notifyUpdateElement();
    ASSERT_EQ(app.setSupervisorMode(false), 0);
    exchange();  // the end of supervisor mode resets here
    clicks(app, {0x10, 4, 1});
    (void)app.notifyUpdateElement();
    // A 3 here would mean that the 2 clicks from supervisor mode had come through as well; only
    // the click made after it counts.
    EXPECT_EQ(log.seen, std::vector<int>{1});
}
