// The console's clock page inside the console GUI root: the hands drawn for
// the process's clock, the redraw timer of the open page and "Setting".
#include <vector>

#include "OrvaneGUI/Setting/SettingViews.h"
#include "OrvaneGUI/Setting/View_SettingTime.h"
#include "RigDraw.h"
#include "klib/OSSupportTime.h"
#include "setting_fixture.h"

namespace {

using ORVANE::View_SettingTime;

class ClockPageTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        if (HasFatalFailure()) return;
        holder.reset(ORVANE::createSettingHolder(nullptr, "LayerService", "View_SettingTime", true));
        ASSERT_NE(holder, nullptr);
        ASSERT_EQ(root->addViewHolder(*holder), 0);
        (void)OSSUPPORT::GetLocalDateTime(&year, &month, &day, nullptr, &hour, &minute, &second);
    }
    void TearDown() override {
        // Near where the process's clock was.
        (void)OSSUPPORT::SetLocalDateTime(year, month, day, hour, minute, second);
        SettingTest::TearDown();
        holder.reset();
    }
    // The hands' ends (hour, minute, second) as the face draws them with the
    // clock set to the time.
    std::vector<QPointF> handsAt(View_SettingTime& page, unsigned int hour, unsigned int minute, unsigned int second) {
        std::vector<QPointF> ends;
        EXPECT_EQ(OSSUPPORT::SetLocalDateTime(year, month, day, hour, minute, second), 0);
        rig::DrawRecorder device(page.clock()->size());
        page.clock()->render(&device, QPoint(), QRegion(), QWidget::DrawWindowBackground);
        for (const rig::DrawCall& c : device.calls)
            if (c.kind == rig::DrawCall::Lines)
                for (const QLineF& l : c.lines) ends.push_back(l.p2());
        return ends;
    }

    // The face is drawn from the time: held, it stays where a case sets it.
    rig::HeldLocalClock heldClock;
    std::unique_ptr<UIWidgets::ViewHolder> holder;
    unsigned int year = 2024, month = 1, day = 1, hour = 0, minute = 0, second = 0;
};

TEST_F(ClockPageTest, HandsPointAtTheLocalTime) {
    View_SettingTime* page = open<View_SettingTime>("View_SettingTime");
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->clock(), nullptr);
    EXPECT_EQ(page->clock()->geometry(), QRect(270, 70, 260, 260));
    const struct {
        unsigned int hour, minute, second;
        QPointF hourEnd, minuteEnd, secondEnd;
    } kCases[] = {
        {3, 0, 0, QPointF(179, 129), QPointF(129, 54), QPointF(129, 54)},
        {15, 0, 0, QPointF(179, 129), QPointF(129, 54), QPointF(129, 54)},
        // Single precision: the minute hand at 6 o'clock reaches 204 (a double
        // sine would stop at 203).
        {12, 30, 0, QPointF(141, 81), QPointF(129, 204), QPointF(129, 54)},
        {0, 0, 15, QPointF(129, 79), QPointF(130, 55), QPointF(204, 129)},
    };
    for (const auto& c : kCases) {
        const std::vector<QPointF> ends = handsAt(*page, c.hour, c.minute, c.second);
        ASSERT_EQ(ends.size(), 3u) << c.hour;
        EXPECT_EQ(ends[0], c.hourEnd) << c.hour << ":" << c.minute;
        EXPECT_EQ(ends[1], c.minuteEnd) << c.hour << ":" << c.minute;
        EXPECT_EQ(ends[2], c.secondEnd) << c.hour << ":" << c.minute;
    }
    (void)rig::grabWidget(*page, rig::outputDir(), "setting_time");
}

TEST_F(ClockPageTest, TheRedrawTimerRunsWhileOpenAndSettingOpensDateAndTime) {
    View_SettingTime* page = open<View_SettingTime>("View_SettingTime");
    ASSERT_NE(page, nullptr);
    const int first = page->redrawTimerId();
    EXPECT_NE(first, 0);
    closePage();
    EXPECT_EQ(page->redrawTimerId(), 0);
    ASSERT_EQ(open<View_SettingTime>("View_SettingTime"), page);
    EXPECT_NE(page->redrawTimerId(), 0);

    (void)takeRequests();
    UIWidgets::PAButton* setting = page->findChild<UIWidgets::PAButton*>(QStringLiteral("Setting"));
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->geometry(), QRect(350, 360, 100, 42));
    click(setting);
    rig::pumpPosted();
    EXPECT_EQ(takeRequests().filter(QStringLiteral("open:")), QStringList{QStringLiteral("open:View_SettingDateTime")});
    EXPECT_TRUE(page->isVisible()) << "the clock page stays open";
}

}  // namespace
