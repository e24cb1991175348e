#include <gtest/gtest.h>

#include "UI/HUISystem/PNLMutex.h"
#include "UI/PLIO/tests/plio_test_apps.h"
#include "oswrap/oswrap.h"

using pliotest::CountingUpdater;
using pliotest::RecordingApp;

namespace {

class AbstractAppTest : public ::testing::Test {
protected:
    void SetUp() override { (void)oswrap_init(); }
};

}  // namespace

TEST_F(AbstractAppTest, PanelRequestsCollapseUntilTheyAreServedAndEarlierOnesWaitForTheUpdater) {
    RecordingApp app(0x41);
    EXPECT_TRUE(app.updatePanel());
    CountingUpdater updater;
    EXPECT_TRUE(app.initialize(&updater, nullptr));
    EXPECT_EQ(updater.panel, 1) << "the request raised before is passed on";
    app.updatePanel();
    app.updatePanel();
    EXPECT_EQ(updater.panel, 1) << "still pending";
    app.notifyUpdatePanel();  // no frame layer: stays pending
    app.updateElement();
    app.updateElement();
    EXPECT_EQ(updater.element, 1);
    app.notifyUpdateElement();
    app.updateElement();
    EXPECT_EQ(updater.element, 2);
    EXPECT_EQ(app.countHook("element"), 1);
}

TEST_F(AbstractAppTest, LeavingSupervisorModeResetsTheNextExchange) {
    RecordingApp app(0x41);
    CountingUpdater updater;
    app.initialize(&updater, nullptr);
    EXPECT_EQ(app.setSupervisorMode(false), 0) << "not below 0";
    EXPECT_EQ(updater.panel, 0);
    EXPECT_EQ(app.setSupervisorMode(true), 1);
    EXPECT_EQ(app.setSupervisorMode(true), 2);
    app.updateElement();
    app.notifyUpdateElement();
    EXPECT_EQ(app.countHook("element-supervisor"), 1);
    EXPECT_EQ(app.countHook("element"), 0);
    EXPECT_EQ(app.setSupervisorMode(false), 1);
    EXPECT_EQ(updater.panel, 0);
    EXPECT_EQ(app.setSupervisorMode(false), 0);
    EXPECT_EQ(updater.panel, 1) << "only the last one asks for a turn";
    EXPECT_FALSE(app.isSupervisorMode());
    unsigned char out[8];
    unsigned long length = 0;
    unsigned char status = 0;
    app.event(out, sizeof out, length, nullptr, 0, status);
    app.event(out, sizeof out, length, nullptr, 0, status);
    const std::vector<std::string> hooks = app.hooks();
    ASSERT_EQ(hooks.size(), 4u);
    EXPECT_EQ(hooks[1], "reset(false)");
    EXPECT_EQ(hooks[2], "communication");
    EXPECT_EQ(hooks[3], "communication") << "the reset comes once";
}

// A reset (a start, the sub-CPU's version of the application, the end of
// supervisor mode) between a request for a delivery and the delivery: the
// request stands and is served once. A reset asks for no delivery itself: a
// request the updater hears is the panel in use.
TEST_F(AbstractAppTest, AResetKeepsTheDeliveryAskedForAndAsksForNoneOfItsOwn) {
    RecordingApp app(0x41);
    CountingUpdater updater;
    ASSERT_TRUE(app.initialize(&updater, nullptr));
    ASSERT_EQ(app.reset(), 0);
    app.notifyUpdateElement();
    EXPECT_EQ(updater.element, 0);
    EXPECT_EQ(app.countHook("element"), 0);
    unsigned char out[8];
    unsigned long length = 0;
    unsigned char status = 0;
    for (const bool bySupervisor : {false, true}) {
        SCOPED_TRACE(bySupervisor ? "the end of supervisor mode" : "a reset of the stack");
        const int asked = updater.element + 1;
        const int served = app.countHook("element");
        app.updateElement();
        ASSERT_EQ(updater.element, asked);
        if (bySupervisor) {
            ASSERT_EQ(app.setSupervisorMode(true), 1);
            ASSERT_EQ(app.setSupervisorMode(false), 0);
            app.event(out, sizeof out, length, nullptr, 0, status);
            ASSERT_EQ(app.countHook("reset(false)"), 1);
        } else {
            ASSERT_EQ(app.reset(), 0);
        }
        EXPECT_EQ(updater.element, asked) << "not asked again";
        app.notifyUpdateElement();
        app.notifyUpdateElement();
        EXPECT_EQ(app.countHook("element"), served + 1) << "served once";
    }
}

TEST_F(AbstractAppTest, ApplicationsShareOneMutexThatLivesAsLongAsTheyDo) {
    EXPECT_EQ(PLIO::AbstractApp::mutex(), nullptr);
    {
        RecordingApp a(0x40);
        HUISYSTEM::PNLMutex* shared = PLIO::AbstractApp::mutex();
        ASSERT_NE(shared, nullptr);
        {
            RecordingApp b(0x41);
            EXPECT_EQ(PLIO::AbstractApp::mutex(), shared);
        }
        EXPECT_EQ(PLIO::AbstractApp::mutex(), shared);
        EXPECT_TRUE(shared->lock());
        EXPECT_TRUE(shared->unlock());
    }
    EXPECT_EQ(PLIO::AbstractApp::mutex(), nullptr);
}
