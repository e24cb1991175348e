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
