// The touch-sense application: its scanned channel count, the settings it
// sends one per exchange, the two reporting modes and the delivery of
// touch states to elements or to a diagnostics observer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UI/HUIEntity/Element/AppEncoderElement.h"
#include "UI/PLIO/App/AppTouch.h"
#include "UI/PLIO/tests/plio_test_apps.h"

using PLIO::AppTouch;
typedef std::vector<unsigned char> TouchBytes;

namespace {

struct TouchLog : HUISYSTEM::IHUIElementObserver {
    std::vector<bool> seen;
    kerr_t elementStateChanged(HUISYSTEM::IHUIElement& e) override {
        seen.push_back(static_cast<HUISYSTEM::ITouchElement&>(e).isTouched(nullptr));
        return 0;
    }
    kerr_t elementRequestLogging(HUISYSTEM::IHUIElement&) override { return 0; }
};

struct TouchDiag : PLIO::IAppTouchDiagnosticsObserver {
    std::vector<std::string> seen;
    void onTouchChanged(unsigned long long v, unsigned char id, bool ad, unsigned char data) override {
        seen.push_back(std::to_string(v) + " " + std::to_string(id) + (ad ? " ad " : " sw ") + std::to_string(data));
    }
};

// One exchange; the output, and whether the application stays queued.
TouchBytes touchTurn(AppTouch& app, const TouchBytes& in = {}, bool* more = nullptr) {
    TouchBytes out(255);
    unsigned long length = 0;
    unsigned char status = 0;
    (void)app.event(out.data(), out.size(), length, in.empty() ? nullptr : in.data(), in.size(), status);
    out.resize(length);
    if (more) *more = (status & 1) != 0;
    return out;
}

class AppTouchTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(app.initialize(&updater, nullptr));
        HUISYSTEM::AppTouchElement* e = app.getElement(5);
        ASSERT_NE(e, nullptr);
        ASSERT_EQ(e->registerObserver(log), 0);
        (void)app.reset();
        for (int i = 0; i < 5; ++i) (void)touchTurn(app);
    }
    void deliver() { (void)app.notifyUpdateElement(); }

    AppTouch app{8, 0};
    pliotest::CountingUpdater updater;
    TouchLog log;
    TouchDiag diag;
};

}  // namespace

TEST(AppTouch, ScansItsChannelsOrAtLeastTheServedOnes) {
    const struct {
        unsigned char count, scan, expected;
    } cases[] = {{40, 0, 40}, {8, 0, 32}, {8, 16, 16}, {20, 16, 20}};
    for (const auto& c : cases) {
        AppTouch app(c.count, c.scan);
        EXPECT_EQ(app.scanChannelCount(), c.expected) << (int)c.count << "," << (int)c.scan;
    }
}

TEST(AppTouch, SendsNothingBeforeAResetThenTheFiveSettingsOneByOne) {
    AppTouch app(8, 16);
    bool more = true;
    EXPECT_EQ(touchTurn(app, {}, &more), TouchBytes{});
    EXPECT_FALSE(more);
    (void)app.reset();
    const TouchBytes expected[] = {{0x13, 2}, {0x16, 16}, {0x14, 30}, {0x15, 76}, {0x17, 1}};
    for (size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(touchTurn(app, {}, &more), expected[i]) << i;
        EXPECT_EQ(more, i < 4) << i;
    }
    EXPECT_EQ(touchTurn(app), TouchBytes{});
    // A one-byte area loses the setting rather than sending half of it.
    ASSERT_TRUE(app.setOnOffThreshold(50));
    unsigned char tiny[1];
    unsigned long length = 0;
    unsigned char status = 0;
    (void)app.event(tiny, 1, length, nullptr, 0, status);
    EXPECT_EQ(length, 0u);
    EXPECT_EQ(app.pending(), 0);
}

TEST_F(AppTouchTest, AThresholdWaitsForTheNextTurn) {
    const int panelRequests = updater.panel;
    ASSERT_TRUE(app.setADThreshold(40));
    EXPECT_EQ(app.adThreshold(), 40);
    EXPECT_EQ(updater.panel, panelRequests) << "no panel update of its own";
    EXPECT_EQ(touchTurn(app), (TouchBytes{0x14, 40}));
}

TEST_F(AppTouchTest, SwitchStatesReachTheElementsAndUnknownChannelsAreSkipped) {
    (void)touchTurn(app, {0x10, 0x05, 0x01, 0x09, 0x01, 0x05});
    EXPECT_TRUE(log.seen.empty()) << "delivered on the panel thread";
    deliver();
    EXPECT_EQ(log.seen, std::vector<bool>{true}) << "the last value of channel 5 only";
    (void)touchTurn(app, {0x10, 0x05, 0x00, 0x05});
    deliver();
    EXPECT_EQ(log.seen, (std::vector<bool>{true, false})) << "the trailing byte is ignored";
    (void)touchTurn(app, {0x12, 0x05, 0x80});
    deliver();
    EXPECT_EQ(log.seen.size(), 2u) << "AD values only in AD mode";
}

TEST_F(AppTouchTest, AnADObserverSwitchesModesAndHearsADValuesInSupervisorMode) {
    ASSERT_TRUE(app.setObserver(&diag, 7, true));
    EXPECT_EQ(touchTurn(app), (TouchBytes{0x13, 1}));
    (void)touchTurn(app, {0x10, 0x05, 0x01});
    deliver();
    EXPECT_TRUE(log.seen.empty()) << "touch states are ignored in AD mode";
    ASSERT_EQ(app.setSupervisorMode(true), 1);
    (void)touchTurn(app, {0x12, 0x05, 0x80});
    deliver();
    EXPECT_EQ(diag.seen, std::vector<std::string>{"7 5 ad 128"});
    EXPECT_TRUE(log.seen.empty()) << "the element hears nothing in supervisor mode";

    ASSERT_TRUE(app.setObserver(nullptr, 0, true));
    EXPECT_EQ(app.mode(), AppTouch::MODE_SWITCH) << "no observer, no AD mode";
    EXPECT_EQ(touchTurn(app).at(0), 0x13);
}

TEST_F(AppTouchTest, WithoutObserverSupervisorModeKeepsTheMarksForLater) {
    ASSERT_EQ(app.setSupervisorMode(true), 1);
    (void)touchTurn(app, {0x10, 0x05, 0x01});
    deliver();
    EXPECT_TRUE(log.seen.empty());
    ASSERT_EQ(app.setSupervisorMode(false), 0);
    (void)app.updateElement();
    deliver();
    EXPECT_EQ(log.seen, std::vector<bool>{true});
}

// A reset (a start, the sub-CPU's version of the application, the end of
// supervisor mode) between a switch state and its delivery: the touch still
// reaches its element.
TEST_F(AppTouchTest, ATouchSensedAsTheApplicationIsResetStillReachesItsElement) {
    for (const bool bySupervisor : {false, true}) {
        SCOPED_TRACE(bySupervisor ? "the end of supervisor mode" : "a reset of the stack");
        (void)touchTurn(app, {0x10, 0x05, bySupervisor ? (unsigned char)0x00 : (unsigned char)0x01});
        const int asked = updater.element;
        if (bySupervisor) {
            ASSERT_EQ(app.setSupervisorMode(true), 1);
            ASSERT_EQ(app.setSupervisorMode(false), 0);
        } else {
            ASSERT_EQ(app.reset(), 0);
        }
        // The five settings again; the first turn brings the supervisor
        // mode's reset.
        for (int i = 0; i < 5; ++i) EXPECT_EQ(touchTurn(app).size(), 2u) << i;
        EXPECT_EQ(updater.element, asked) << "the delivery asked for stands; no new one";
        deliver();
        EXPECT_EQ(log.seen, bySupervisor ? (std::vector<bool>{true, false}) : std::vector<bool>{true});
    }
}

TEST(AppTouch, ElementsBySortedChannelWhileSlotsLast) {
    AppTouch app(2, 0);
    HUISYSTEM::AppTouchElement* nine = app.getElement(9);
    ASSERT_NE(nine, nullptr);
    EXPECT_EQ(app.getElement(9), nine);
    ASSERT_NE(app.getElement(2), nullptr);
    EXPECT_EQ(app.getElement(4), nullptr) << "no free slot";
    EXPECT_EQ(app.getElement(AppTouch::NoAssign), nullptr);
    EXPECT_EQ(app.getElement(9), nine) << "still found after the sort";
}
