// The root thread "System" over the real device control: its children in
// their stages, and "ProductState" 1 only once both the store and the
// splash are done, in either order.
#include <gtest/gtest.h>

#include <memory>

#include "OrvaneClientSystemThread.h"
#include "OrvaneCore/tests/device_control_fixture.h"
#include "TMS/ThreadRepository.h"
#include "UI/PLIO/ComPort/CommPortMac.h"

namespace {

using dctest::none;
using tmstest::waitFor;

class SystemThreadTest : public dctest::DeviceControlTest {
protected:
    void TearDown() override {
        // The owner releases before deleting (the timer task calls its hooks).
        if (m_System) EXPECT_EQ(m_System->release(), 0);
        m_System.reset();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetHuiControlMode(0);
        ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
        dctest::DeviceControlTest::TearDown();
    }
    void startSystem() {
        m_System.reset(new ORVANE::OrvaneClientSystemThread());
        ASSERT_EQ(m_System->initialize("System", 0, 0, 20000, 20000, 100, 100, none()), 0);
        ASSERT_TRUE(
            waitFor([&] { return m_System->getChildState() == TMS::SystemThread::CHILDREN_STARTED; }, 60000));
        ASSERT_EQ(m_System->start(none()), 0);
    }
    unsigned int value(const char* name) {
        KVariant v;
        return m_System->getSysParam(v, name, 0) == 0 ? v.toUInt32() : 0xFFFFFFFFu;
    }
    // As the splash does: through a child, flushed to the root.
    void publish(const char* name, unsigned int v) {
        ORVANE::OrvaneClientSyncThread& sync = m_System->syncThread();
        ASSERT_EQ(sync.setSysParam(name, 0, KVariant(v)), 0);
        ASSERT_EQ(sync.flushSysParam(), 0);
    }

    std::unique_ptr<ORVANE::OrvaneClientSystemThread> m_System;
};

TEST_F(SystemThreadTest, ChildrenAreNamedAndRegistered) {
    startSystem();
    for (const char* name : {"System", "DebugConsole", "DeviceControl", "GUIBridge", "Sync"})
        EXPECT_NE(TMS::getThreadByName(name), nullptr) << name;
    // Object timers run on their thread's period: the link's service timer
    // needs one as fine as itself.
    EXPECT_LE(m_System->syncThread().getTimerPeriod(), (unsigned)ORVANE::OrvaneClientSyncThread::SERVICE_PERIOD_MS);
    for (const char* name : {"ProductState", "RunMode", "GUIState", "EditorState", "UpdateState/DANTE"})
        EXPECT_EQ(value(name), 0u) << name;
    // The store may already have loaded by now (1); registered either way.
    const unsigned int store = value("MMSState");
    EXPECT_TRUE(store == 0u || store == 1u) << store;
}

TEST_F(SystemThreadTest, ProductStateFollowsTheStoreWhenTheSplashWasFirst) {
    startSystem();
    publish("GUIState", 1);
    ASSERT_TRUE(waitFor([&] { return value("ProductState") == 1; }, 60000));
    EXPECT_EQ(value("MMSState"), 1u);
}

TEST_F(SystemThreadTest, ProductStateFollowsTheSplashWhenTheStoreWasFirst) {
    startSystem();
    ASSERT_TRUE(waitFor([&] { return value("MMSState") == 1; }, 60000));
    // Another item changes nothing.
    publish("EditorState", 6);
    ASSERT_TRUE(waitFor([&] { return value("EditorState") == 6; }, 20000));
    EXPECT_EQ(value("ProductState"), 0u);
    publish("GUIState", 1);
    ASSERT_TRUE(waitFor([&] { return value("ProductState") == 1; }, 20000));
    // Once 1 it stays: later changes of the two leave it.
    publish("GUIState", 0);
    ASSERT_TRUE(waitFor([&] { return value("GUIState") == 0; }, 20000));
    EXPECT_EQ(value("ProductState"), 1u);
}

TEST_F(SystemThreadTest, TheConsoleRoleWithoutThePanelSwitchStartsNoPanelThread) {
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    info->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    info->test_SetHuiControlMode(0);
    startSystem();
    EXPECT_TRUE(TMS::getThreadByName("HUI")->isNull());
    publish("GUIState", 1);
    ASSERT_TRUE(waitFor([&] { return value("ProductState") == 1; }, 60000));
}

TEST_F(SystemThreadTest, TheConsoleRoleStartsThePanelThreadAndWaitsForItsStartUp) {
    ORVANE::OrvaneProductInfo* info = ORVANE::OrvaneProductInfo::getInstance();
    info->test_SetApplicationType(ORVANE::APPLICATION_FIRMWARE);
    info->test_SetHuiControlMode(1);
    // No panel port here: the panel reports itself missing and ready.
    (void)COMM::setCommPortDevice(0, "/nonexistent/panel");
    startSystem();
    EXPECT_FALSE(TMS::getThreadByName("HUI")->isNull());
    publish("GUIState", 1);
    ASSERT_TRUE(waitFor([&] { return value("ProductState") == 1; }, 60000));
    EXPECT_EQ(value("HUIState"), 1u);
    EXPECT_EQ(value("PanelState/PNFD"), 1u);
}

}  // namespace
