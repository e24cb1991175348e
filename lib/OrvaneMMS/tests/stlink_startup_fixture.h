// A device-control start-up of this platform with its stereo link built, for
// the stereo-link tests over the installed descriptors.
#ifndef ORVANEMMS_TESTS_STLINK_STARTUP_FIXTURE_H
#define ORVANEMMS_TESTS_STLINK_STARTUP_FIXTURE_H

#include <gtest/gtest.h>

#include "OrvaneCore/tests/device_control_fixture.h"
#include "OrvaneMMS/OrvaneMMSLinkPluginManager.h"
#include "OrvaneMMS/OrvaneStLink.h"

namespace stlinktest {

class StLinkStartup : public dctest::DeviceControlTest {
protected:
    void SetUp() override {
        dctest::DeviceControlTest::SetUp();
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
        start();
        ASSERT_NE(m_Dc->linkPluginManager(), nullptr);
        ASSERT_NE(m_Dc->linkPluginManager()->getStLink(), nullptr);
    }
};

}  // namespace stlinktest

#endif
