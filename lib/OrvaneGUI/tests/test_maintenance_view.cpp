// The maintenance screen: its navigation column, the page the store
// chooses, the leave actions and backups between pages, the lock while a
// fader calibration runs, the user-defined knobs and the way back to the
// normal run mode.
#include "maintenance_fixture.h"

using maintenancetest::kMaintTestPage;
using maintenancetest::kMaintTestProgress;
using maintenancetest::MaintenanceTest;
using ORVANE::View_Maintenance;

namespace {

// The page widget each page shows ("" none).
std::string shownPage(const View_Maintenance& v) {
    // Names are joined, so two pages visible at once cannot pass for one. The fan and colour
    // pages, 7 and 8, have accessors of their own and are asked separately.
    std::string out;
    for (uint32_t p = 0; p < View_Maintenance::PAGE_NUM; ++p)
        if (v.pageWidget(p) && v.pageWidget(p)->isVisible()) out += v.pageWidget(p)->objectName().toStdString();
    if (v.coolingFanSetting()->isVisible()) out += v.coolingFanSetting()->objectName().toStdString();
    if (v.chColorCalibration()->isVisible()) out += v.chColorCalibration()->objectName().toStdString();
    return out;
}

// The same fixture run as RV8S, where the Dante button stays disabled whatever the progress.
class MaintenanceRV8STest : public MaintenanceTest {
protected:
    ORVANE::ProductType product() const override { return ORVANE::PRODUCT_RV8S; }
};

// The same fixture run as DA_VAVE, where the fader calibration button is hidden.
class MaintenanceDaVaveTest : public MaintenanceTest {
protected:
    ORVANE::ProductType product() const override { return ORVANE::PRODUCT_DA_VAVE; }
};

}  // namespace

TEST_F(MaintenanceTest, NavigationColumnAndItsFocusMark) {
    View_Maintenance* v = openMaintenance(0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->size(), QSize(800, 480));
    EXPECT_EQ(v->navigation()->geometry(), QRect(0, 0, 135, 480));
    // A page's button has the page number plus one as its tag, and Exit has 10. Buttons start
    // every 60 pixels and are 59 high, which leaves one row between them.
    const struct {
        unsigned int tag;
        int y;
        const char* text;
    } buttons[] = {{1, 0, "Initialize\nAll Memory"}, {2, 60, "Initialize\nCurrent Memory"},
                   {3, 120, "Initialize\nDante"},    {4, 180, "Input Port\nTrim"},
                   {5, 240, "Output Port\nTrim"},    {6, 300, "Fader\nCalibration"},
                   {7, 360, "Screen\nCalibration"},  {10, 420, "Exit"}};
    for (const auto& b : buttons) {
        UIWidgets::PAButton* button = v->navigationButton(b.tag);
        ASSERT_NE(button, nullptr) << b.tag;
        EXPECT_EQ(button->geometry(), QRect(0, b.y, 135, 59)) << b.tag;
        EXPECT_EQ(button->title(), QLatin1String(b.text));
        EXPECT_TRUE(button->isEnabled()) << b.tag;
    }
    EXPECT_EQ(v->navigationButton(4)->buttonType(), UIWidgets::PAButton::Select);
    EXPECT_EQ(v->navigationButton(10)->buttonType(), UIWidgets::PAButton::Push);
    for (uint32_t p = 0; p < View_Maintenance::PAGE_NUM; ++p)
        ASSERT_NE(v->pageWidget(p), nullptr) << p;
    EXPECT_EQ(v->pageWidget(2)->objectName(), QStringLiteral("InitSlot"));
    EXPECT_EQ(v->pageWidget(3)->geometry(), QRect(135, 0, 665, 480));

    // The focus mark: 60 pixels a page, one lower on page 7, none on 8.
    const QColor focus = rig::placeholderColour(":/Diag/mtc_nv_focus");
    // Page 3 starts at 3 * 60 = 180, and page 7 at 421 instead of 420. The mark is 59 rows high,
    // so on page 7 it ends at 421 + 58 = 479, the last row of the screen.
    const struct {
        uint32_t page;
        int top;  // -1: no mark
    } marks[] = {{0, 0}, {3, 180}, {6, 360}, {7, 421}, {8, -1}};
    for (const auto& m : marks) {
        set(QLatin1String(kMaintTestPage), m.page);
        const QImage shot = rig::grabWidget(*v, rig::outputDir(), QStringLiteral("maintenance_page_%1").arg(m.page));
        // The right column of the mark is its opaque one.
        int first = -1, last = -1;
        // Column 134 is the last of the 135 pixel navigation column. Both ends stay -1 when no row
        // has the focus colour, which is what page 8 expects.
        for (int y = 0; y < 480; ++y)
            if (QColor(shot.pixel(134, y)) == QColor(focus.rgb())) {
                if (first < 0) first = y;
                last = y;
            }
        EXPECT_EQ(first, m.top) << "page " << m.page;
        if (m.top >= 0) EXPECT_EQ(last, std::min(m.top + 58, 479)) << "page " << m.page;
    }
}

TEST_F(MaintenanceTest, PageValueChoosesTheWidget) {
    View_Maintenance* v = openMaintenance(0);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(shownPage(*v), "InitAllMemory");
    click(v->navigationButton(5));
    flush();
    // Tag 5 stands for page 4. The click writes the page to the store, and the store's value in
    // turn chooses the widget.
    EXPECT_EQ(page(), 4u) << "a radio writes its own page";
    EXPECT_EQ(shownPage(*v), "OutputPortTrim");
    EXPECT_TRUE(v->navigationButton(5)->isOnState());
    // Jumps in both directions, so each row also checks that the page of the row before has been
    // hidden.
    const struct {
        uint32_t page;
        const char* shown;
    } cases[] = {{2, "InitSlot"},          {6, "ScreenCalibration"}, {7, "CoolingFanSetting"},
                 {8, "ChColorCalibration"}, {1, "InitCurrentMemory"}, {3, "InputPortTrim"}};
    for (const auto& c : cases) {
        set(QLatin1String(kMaintTestPage), c.page);
        EXPECT_EQ(shownPage(*v), c.shown) << c.page;
        EXPECT_EQ(v->rememberedPage(), c.page);
    }
    // A page past the last changes nothing.
    EXPECT_EQ(v->showHidePageWidget(9, false), (kerr_t)0x80000000);
    EXPECT_EQ(shownPage(*v), "InputPortTrim");
    EXPECT_EQ(v->rememberedPage(), 3u);
}

TEST_F(MaintenanceTest, OpeningOnTheFaderPageStartsItAndResetsTheScreenBrightness) {
    // Both banks are moved to 4 first, so the 13 found later must have been written by the
    // opening. The progress is set to 0 for the same reason.
    for (unsigned int bank : {0u, 1u})
        writeFromDeviceControl("StaticSetup", "Brightness/Bank/ScreenBrightness", KVariant(4u), {0u, bank});
    set(QLatin1String(kMaintTestProgress), 0);
    // Strip 5, colour 2, green. It is set before opening, as the saved copy is taken from the
    // store at that moment.
    const QString level = ORVANE::Widget_ChColorCalibration::getChColorCalibAddress(5, 2, 1);
    set(level, 77);
    View_Maintenance* v = openMaintenance(5);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(progress(), 1u);
    EXPECT_EQ(shownPage(*v), "FaderCalibration");
    EXPECT_EQ(ORVANE::Widget_ChColorCalibration::savedLevel(5, 2, 1), 77u) << "the colours are backed up";
    EXPECT_EQ(value(QStringLiteral("/StaticSetup/Brightness:0/Bank:0/ScreenBrightness:0")), 13u);
    EXPECT_EQ(value(QStringLiteral("/StaticSetup/Brightness:0/Bank:1/ScreenBrightness:0")), 13u);
    EXPECT_TRUE(newBackups(0).empty()) << "opening leaves nothing";
    (void)rig::grabWidget(*v, rig::outputDir(), "maintenance_fader_calibration_open");
}

TEST_F(MaintenanceTest, RunningCalibrationLocksTheNavigation) {
    View_Maintenance* v = openMaintenance(5);
    ASSERT_NE(v, nullptr);
    // Locked from 3 to 203, with both edges tested from either side: 2 and 3, 203 and 204.
    const struct {
        uint32_t progress;
        bool locked;
    } cases[] = {{2, false}, {3, true}, {150, true}, {203, true}, {204, false}, {205, false}};
    for (const auto& c : cases) {
        set(QLatin1String(kMaintTestProgress), c.progress);
        // Exit, tag 10, is locked with the rest, so a running calibration cannot be left through
        // this column.
        for (unsigned int tag : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 10u})
            EXPECT_EQ(v->navigationButton(tag)->isEnabled(), !c.locked) << "progress " << c.progress << " tag " << tag;
    }
}

TEST_F(MaintenanceRV8STest, DanteStaysLockedOnThisProduct) {
    View_Maintenance* v = openMaintenance(0);
    ASSERT_NE(v, nullptr);
    // The way from 3 back to 2 matters most: it unlocks the other buttons again and must not
    // enable Dante with them.
    for (uint32_t p : {2u, 204u, 3u, 2u}) {
        set(QLatin1String(kMaintTestProgress), p);
        EXPECT_FALSE(v->navigationButton(3)->isEnabled()) << p;
        // Input Port Trim serves as the ordinary button that does follow the lock, free below 3
        // and above 203.
        EXPECT_EQ(v->navigationButton(4)->isEnabled(), p < 3 || p > 203) << p;
    }
    EXPECT_TRUE(v->navigationButton(6)->isVisible());
}

TEST_F(MaintenanceDaVaveTest, FaderCalibrationButtonIsHidden) {
    View_Maintenance* v = openMaintenance(0);
    ASSERT_NE(v, nullptr);
    EXPECT_FALSE(v->navigationButton(6)->isVisible());
    EXPECT_TRUE(v->navigationButton(3)->isEnabled());
    // The point lies in the middle of the place of tag 6, rows 300 to 358. The click goes to the
    // column itself, since the button there is hidden.
    QTest::mouseClick(v->navigation(), Qt::LeftButton, Qt::NoModifier, QPoint(60, 330));
    flush();
    EXPECT_EQ(page(), 0u) << "its place does nothing";
}

TEST_F(MaintenanceTest, LeavingAPageRunsItsLeaveAction) {
    View_Maintenance* v = openMaintenance(6);
    ASSERT_NE(v, nullptr);
    (void)newBackups(0);
    // Each row starts from the page the row before reached, and the backup belongs to the page
    // being left: going from 3 to 4 stores InputPortTrim. The second 3 leaves no page and so must
    // store nothing.
    const struct {
        uint32_t to;
        std::vector<std::string> backups;
    } steps[] = {
        {3, {}},                  // from 6: nothing
        {3, {}},                  // the same page again
        {4, {"InputPortTrim"}},   // leaving the inputs
        {0, {"OutputPortTrim"}},  // leaving the outputs
        {5, {}},
    };
    for (const auto& s : steps) {
        click(v->navigationButton(s.to + 1));
        flush();
        EXPECT_EQ(page(), s.to);
        EXPECT_EQ(newBackups(s.backups.size()), s.backups) << "to page " << s.to;
    }
    // The last row arrived on page 5, the fader page, which starts the calibration at 1.
    EXPECT_EQ(progress(), 1u);
    click(v->navigationButton(7));
    flush();
    EXPECT_EQ(progress(), 205u) << "leaving the fader page closes the calibration";
}

// The answer to the backup is accepted only with the fader page shown and only under its own event
// name. Each condition is broken once, with the progress staying at 200, before both are met.
TEST_F(MaintenanceTest, FaderBackupAnswerCountsOnlyOnTheFaderPage) {
    View_Maintenance* v = openMaintenance(0);
    ASSERT_NE(v, nullptr);
    set(QLatin1String(kMaintTestProgress), 200);
    UIWidgets::ViewOptions answer;
    answer[QStringLiteral("_View_Event")] = QStringLiteral("BackupFaderCalib");
    (void)root->sendNotificationEvent(answer, QStringLiteral("LayerDiag"), QStringLiteral("View_Maintenance"), false);
    flush();
    EXPECT_EQ(progress(), 200u);
    set(QLatin1String(kMaintTestPage), 5);
    set(QLatin1String(kMaintTestProgress), 200);
    UIWidgets::ViewOptions other;
    other[QStringLiteral("_View_Event")] = QStringLiteral("InitializeDante");
    (void)root->sendNotificationEvent(other, QStringLiteral("LayerDiag"), QStringLiteral("View_Maintenance"), false);
    flush();
    EXPECT_EQ(progress(), 200u);
    (void)root->sendNotificationEvent(answer, QStringLiteral("LayerDiag"), QStringLiteral("View_Maintenance"), false);
    // Two writes follow one after the other, 204 from the answer and then 1 from the page's
    // reaction to it, hence two flushes.
    flush();
    flush();
    EXPECT_EQ(progress(), 1u) << "204, then the page returns to 1";
}

TEST_F(MaintenanceTest, ExitBacksUpThenClosesIntoTheNormalRunMode) {
    // The run mode is first moved to 1, through the device control's own thread, so that the 0
    // awaited at the end is a real change.
    deviceControl->runInThread([&] {
        EXPECT_EQ(deviceControl->setSysParam("RunMode", 0, KVariant(1u)), 0);
        EXPECT_EQ(deviceControl->flushSysParam(), 0);
    });
    ASSERT_TRUE(rig::pumpUntil([&] { return root->runMode() == 1u; }, 10000));
    View_Maintenance* v = openMaintenance(3);
    ASSERT_NE(v, nullptr);
    (void)newBackups(0);
    (void)takeRequests();
    // Clicked without a flush, so that the posted close is still waiting and the view can be seen
    // in its layer on the next line.
    QTest::mouseClick(v->navigationButton(10), Qt::LeftButton);
    EXPECT_FALSE(root->viewLayer(QStringLiteral("LayerDiag")).viewName().isEmpty()) << "the close is posted";
    const QStringList requests = takeRequests();
    EXPECT_TRUE(requests.contains(QStringLiteral("close:LayerDiag/"))) << requests.join(' ').toStdString();
    // Running the event loop lets the posted close happen; the layer then has no view name.
    EXPECT_TRUE(rig::pumpUntil([&] { return root->viewLayer(QStringLiteral("LayerDiag")).viewName().isEmpty(); }, 5000));
    // The exit's backup before the close's (the colours put back).
    EXPECT_EQ(newBackups(2), std::vector<std::string>({"MaintenanceExit", "ChColorCalib"}));
    EXPECT_EQ(progress(), 205u);
    EXPECT_TRUE(rig::pumpUntil([&] { return root->runMode() == 0u; }, 10000));
}

TEST_F(MaintenanceTest, UserKnobsReachTheColourPageOnly) {
    deviceControl->runInThread([&] {
        EXPECT_EQ(deviceControl->setSysParam("RunMode", 0, KVariant(1u)), 0);
        EXPECT_EQ(deviceControl->flushSysParam(), 0);
    });
    ASSERT_TRUE(rig::pumpUntil([&] { return root->runMode() == 1u; }, 10000));
    set(QStringLiteral("/Volatile/CHColorCalib:0/SelectedCHStrip:0"), 4);
    set(QStringLiteral("/ConsoleStatus/GUI:0/View_Maintenance:0/ChColorCaribration:0/SelectedColor:0"), 6);
    // Strip 4, colour 6, green, matching the selection written just above, so user knob 2 turns
    // this very level.
    const QString green = ORVANE::Widget_ChColorCalibration::getChColorCalibAddress(4, 6, 1);
    set(green, 100);
    View_Maintenance* v = openMaintenance(0);
    ASSERT_NE(v, nullptr);
    const uint32_t kUserKnob2 = 0x000C0002;
    // Sent through the console and not to a widget, so the route from the panel to the shown page
    // is tested too.
    EXPECT_TRUE(console->sendEncoder(kUserKnob2, 3));
    flush();
    EXPECT_EQ(value(green), 100u) << "page 0: nothing";
    set(QLatin1String(kMaintTestPage), 8);
    EXPECT_TRUE(console->sendEncoder(kUserKnob2, 3));
    flush();
    // 100 + 3. A result of 106 would mean that the turn made on page 0 had been kept and applied
    // late.
    EXPECT_EQ(value(green), 103u);
    EXPECT_EQ(std::string(read("/Volatile/PanelSEL:0/Mode:0").toString()), "ColorCalib");
    (void)rig::grabWidget(*v, rig::outputDir(), "maintenance_ch_color");
}
