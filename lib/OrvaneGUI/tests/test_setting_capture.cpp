// The about page's capture run without a window server: the USB memory
// check and a screen the GUI root has no holder for.
#include <QTimer>

#include "setting_fixture.h"

namespace {

using namespace settingtest;

const char kUsbConnect[] = "/Status/USBStorage:0/ConnectStatus:0";

TEST_F(SettingTest, WithoutUsbMemoryTheRunWarnsAndStops) {
    View_SettingAbout* page = openAbout();
    ASSERT_NE(page, nullptr);
    write(kUsbConnect, KVariant(1u));
    (void)warnings.take();
    ASSERT_EQ(page->startAllScreenCapture(), 0);
    EXPECT_TRUE(page->isCaptureRunning());
    EXPECT_EQ(page->activeWindowCapture(), (kerr_t)0x80000000);
    EXPECT_FALSE(page->isCaptureRunning());
    EXPECT_EQ(page->captureIndex(), 0u);
    const std::vector<std::string> raised = warnings.take();
    ASSERT_EQ(raised.size(), 1u);
    EXPECT_EQ(raised[0].substr(0, raised[0].find('|')), "WMID_CAPTUR_ALL_USB_ERROR");
}

// The page under another name: the list's first screen has no holder.
class CaptureWithoutHolderTest : public SettingTest {
protected:
    bool withAboutHolder() const override { return false; }
};

TEST_F(CaptureWithoutHolderTest, AScreenWithoutAHolderIsSkippedAndTheRunGoesOn) {
    View_SettingAbout* page = openAs<View_SettingAbout>("View_SettingAboutCapture", ORVANE::PRODUCT_RV8);
    ASSERT_NE(page, nullptr);
    write(kUsbConnect, KVariant(2u));
    (void)takeRequests();
    ASSERT_EQ(page->startAllScreenCapture(), 0);
    EXPECT_EQ(page->activeWindowCapture(), (kerr_t)0x80000000);
    EXPECT_EQ(page->captureIndex(), 1u) << "on to the next screen";
    EXPECT_TRUE(page->isCaptureRunning());
    EXPECT_TRUE(takeRequests().contains(QStringLiteral("open:View_Overview")));
    page->findChild<QTimer*>()->stop();
}

}  // namespace
