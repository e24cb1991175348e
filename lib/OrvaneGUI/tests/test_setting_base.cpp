// The setting page base: its title band, the SETUP tab it lights while open
// and the return button and nozzle it inherits.
#include "setting_fixture.h"

namespace {

using namespace settingtest;

TEST_F(SettingTest, APageWithoutItsOwnTitleShowsUntitledInTheBlackBand) {
    PlainSettingPage* page = open<PlainSettingPage>("View_SettingPlain");
    ASSERT_NE(page, nullptr);
    PALabel* title = page->findChild<PALabel*>(QStringLiteral("TitleLabel"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->geometry(), QRect(0, 12, 800, 38));
    EXPECT_EQ(title->title(), QStringLiteral("Untitled"));
    EXPECT_TRUE(title->isVisible());
    EXPECT_EQ(page->objectName(), QStringLiteral("View_SettingPlain"));
    PAButton* back = page->rightButton();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->geometry(), QRect(739, 11, 50, 54));
    EXPECT_TRUE(back->isVisible());

    const QImage shot = rig::grabWidget(*page, rig::outputDir(), "setting_base");
    ASSERT_EQ(shot.size(), QSize(800, 434));
    EXPECT_EQ(shot.pixelColor(20, 20), QColor(Qt::black)) << "the band";
    EXPECT_EQ(shot.pixelColor(20, 49), QColor(Qt::black));
    EXPECT_EQ(shot.pixel(708, 2), rig::placeholderColour(":/Service/svc_bg_nozzle").rgba()) << "the SETUP nozzle";
    EXPECT_EQ(shot.pixel(20, 60), rig::placeholderColour(":/Service/svc_bg").rgba());
    EXPECT_EQ(shot.pixel(760, 60), rig::placeholderColour(":/Setting/Background/stt_btn_close").rgba())
        << "the return button above the band";

    // An empty title takes the whole band away; a later one changes the
    // hidden label's text.
    EXPECT_EQ(page->setTitle(QString()), 0);
    EXPECT_FALSE(title->isVisible());
    const QImage bare = rig::grabWidget(*page, rig::outputDir(), "setting_base_no_title");
    EXPECT_EQ(bare.pixel(20, 20), rig::placeholderColour(":/Service/svc_bg").rgba());
    EXPECT_EQ(page->setTitle(QStringLiteral("ABOUT")), 0);
    EXPECT_FALSE(title->isVisible());
    EXPECT_EQ(title->title(), QStringLiteral("ABOUT"));
    delete title;
    EXPECT_EQ(page->setTitle(QStringLiteral("gone")), 0);
}

TEST_F(SettingTest, OpeningLightsTheSetupTabAndClosingPutsItOut) {
    PlainSettingPage* page = open<PlainSettingPage>("View_SettingPlain");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->tabIndex(), View_AbstractSetting::kSettingTab);
    unsigned char factor = 0;
    EXPECT_EQ(read(kServicesTab, &factor).toUInt32(), 6u);
    EXPECT_EQ(factor, ORVANE::View_AbstractService::kTabFactor);
    closePage();
    EXPECT_EQ(read(kServicesTab).toUInt32(), 0u);
    // The page's own answers are 0 whatever the service base says.
    EXPECT_EQ(page->eventOpen(QRect(0, 46, 800, 434), UIWidgets::ViewOptions()), 0);
    EXPECT_EQ(page->eventRefresh(), 0);
    EXPECT_EQ(page->eventClose(), 0);
}

}  // namespace
