// The meter element painter: bar rectangles by orientation, resolution,
// reversal and attached table; the hold line, the clip lamp and the fader
// mark drawn into a picture.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneGUI/Service/MeterElement.h"
#include "RigApp.h"
#include "RigLog.h"
#include "RigModels.h"
#include "UI/GUISystem/gui_DrawHelper.h"

using ORVANE::MeterElement;
using ORVANE::OrvaneMeterPool;
using UIWidgets::PaintStateInfo;

namespace {

// The accessor serves index 0 only and gives null for the others. Its data pointer starts as null
// and is not owned, so the fader test can first draw with no parameter and then attach a model
// that lives in the test body.
struct ElementFader : MeterElement::IFaderAccessor {
    ModelFramework::IModelData* faderModel(int faderIndex) override { return faderIndex == 0 ? data : nullptr; }
    ModelFramework::IModelData* data = nullptr;
};

// A 100-row meter from y 10 to 109, x 5 to 14.
const QRect kElementRect(5, 10, 10, 100);

// Rows of column x that are magenta.
int magentaRows(const QImage& im, int x) {
    // The reference colour goes through adjustColor too, and the match is exact, so a blended or
    // half-transparent pixel does not count as part of the mark.
    int n = 0;
    for (int y = 0; y < im.height(); ++y)
        n += im.pixel(x, y) == UIWidgets::adjustColor(QColor(Qt::magenta)).rgba() ? 1 : 0;
    return n;
}

// Scans from the top, so for a thicker mark this is its upper row; -1 means the column has no mark
// at all.
int firstMagentaRow(const QImage& im, int x) {
    for (int y = 0; y < im.height(); ++y)
        if (im.pixel(x, y) == UIWidgets::adjustColor(QColor(Qt::magenta)).rgba()) return y;
    return -1;
}

}  // namespace

// The rectangles follow from 126 being full scale: 63 fills 100 * 63 / 126 = 50 rows, y 60 to 109,
// and 127 gives no more than 126. With resolution 10 the length goes to the nearest step: 6 would
// be 4.8 rows and vanishes, 7 would be 5.6 and becomes 10. Reversal keeps the part the bar would
// leave free, at the opposite end, so 126 reversed is empty.
TEST(MeterElementTest, BarRectanglesFollowValueResolutionReversalAndTable) {
    const struct {
        Qt::Orientation orientation;
        unsigned resolution;
        bool reverse;
        unsigned value;
        // QRect built from two points includes both corners, so x 5 to 14 is 10 columns wide.
        QRect expected;  // null: empty
    } cases[] = {
        {Qt::Vertical, 0, false, 63, QRect(QPoint(5, 109 - 49), QPoint(14, 109))},
        {Qt::Vertical, 0, false, 126, kElementRect},
        {Qt::Vertical, 0, false, 127, kElementRect},
        {Qt::Vertical, 0, false, 0, QRect()},
        {Qt::Vertical, 10, false, 63, QRect(QPoint(5, 60), QPoint(14, 109))},
        {Qt::Vertical, 10, false, 6, QRect()},
        {Qt::Vertical, 10, false, 7, QRect(QPoint(5, 100), QPoint(14, 109))},
        {Qt::Vertical, 0, true, 63, QRect(QPoint(5, 10), QPoint(14, 59))},
        {Qt::Vertical, 0, true, 126, QRect()},
        {Qt::Horizontal, 0, false, 63, QRect(QPoint(5, 10), QPoint(9, 109))},
        {Qt::Horizontal, 0, true, 63, QRect(QPoint(10, 10), QPoint(14, 109))},
    };
    for (const auto& c : cases) {
        MeterElement e(nullptr, 0, 20, 0, 0);
        e.setOrientation(c.orientation);
        (void)e.setResolution(c.resolution);
        (void)e.setReverse(c.reverse);
        const QRect r = e.calcBarRect(kElementRect, c.value);
        // An empty bar is tested by isEmpty, because the position of an empty rectangle carries no
        // meaning and may differ from that of QRect().
        if (c.expected.isNull())
            EXPECT_TRUE(r.isEmpty()) << c.value << " " << c.resolution;
        else
            EXPECT_EQ(r, c.expected) << c.value << " " << c.resolution << " " << c.reverse;
    }
    MeterElement reversed(nullptr, 0, 20, 0, 0);
    (void)reversed.setReverse(true);
    // At 63 the reversed and the plain length are both 50; only the 126 line, 0 instead of 100,
    // tells the two apart.
    EXPECT_EQ(reversed.convertMeterToPixel(100, 63), 50);
    EXPECT_EQ(reversed.convertMeterToPixel(100, 126), 0);

    rig::LogCapture log;
    // Static storage keeps the table valid for as long as the element may read it.
    static const uint16_t kTable[3] = {0, 10, 200};
    MeterElement tabled(nullptr, 0, 20, 0, 0);
    (void)tabled.setPixelTable(kTable, 3);
    // With a table the value is an index: 1 gives entry 1, which is 10 pixels, with no scaling by
    // 126.
    EXPECT_EQ(tabled.convertMeterToPixel(100, 1), 10);
    // Checked before the next two lookups, so the message searched for below can only come from
    // them.
    EXPECT_TRUE(log.lines().empty());
    // Entry 2 is 200, longer than the 100 pixels on offer, and is cut to 100. Value 90 lies past
    // the three entries and gives the full length as well.
    EXPECT_EQ(tabled.convertMeterToPixel(100, 2), 100);
    EXPECT_EQ(tabled.convertMeterToPixel(100, 90), 100);
    bool logged = false;
    for (const std::string& l : log.lines())
        logged |= l.find("*** PAMeter : attached table is wrong!!") != std::string::npos;
    EXPECT_TRUE(logged);
}

TEST(MeterElementTest, MeterValuesComeFromThePoolAndHoldLinesStayInside) {
    (void)rig::app();
    // The pool is one instance shared by the whole process, so each test that uses it clears it
    // before and after.
    OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    (void)pool.clearAllData();
    MeterElement e(nullptr, 0, 20, 3, 0);
    (void)e.setMeterRect(kElementRect);
    (void)e.setStateBar(PaintStateInfo::IMAGE_TYPE_COLOR, "green");
    (void)e.setBackground(PaintStateInfo::IMAGE_TYPE_COLOR, "black");
    (void)e.setShowHold(true);
    EXPECT_EQ(e.getMeterValue(), 0u);
    EXPECT_EQ(e.getHoldMeterValue(), 0u);
    MeterElement outside(nullptr, 0, 20, 999, 0);
    EXPECT_EQ(outside.getMeterValue(), 0u);

    // No hold: no cyan line anywhere (an empty bar has no moving end).
    QImage im(30, 130, QImage::Format_ARGB32);
    // A new QImage has undefined pixels; without the fill, leftovers could pass for drawn colours.
    im.fill(Qt::transparent);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter p(&im);
        (void)e.drawMeter(p);
        (void)e.holdIndicate(p, 0);
    }
    const QRgb cyan = QColor(0, 255, 255).rgba();
    for (int y = 0; y < im.height(); ++y)
        for (int x = 0; x < im.width(); ++x) ASSERT_NE(im.pixel(x, y), cyan) << x << "," << y;

    // The write goes to index 3, the one the element was built with. Level and hold both become 63
    // from this single write.
    ASSERT_GE(pool.setData(e.category(), 3, (uint8_t)63, false), 0);
    EXPECT_EQ(e.getMeterValue(), 63u);
    EXPECT_EQ(e.getHoldMeterValue(), 63u);
    im.fill(Qt::transparent);
    {
        QPainter p(&im);
        (void)e.drawMeter(p);
    }
    // Hold line on the bar's top two rows (y 60 and 61).
    EXPECT_EQ(im.pixel(8, 60), cyan);
    EXPECT_EQ(im.pixel(8, 61), cyan);
    // Rows 62 and 59 bound the line: it is exactly two rows thick and does not stick out above the
    // bar.
    EXPECT_NE(im.pixel(8, 62), cyan);
    EXPECT_NE(im.pixel(8, 59), cyan);
    (void)pool.clearAllData();
}

TEST(MeterElementTest, AClippedChannelLightsARedLamp) {
    (void)rig::app();
    OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    (void)pool.clearAllData();
    MeterElement e(nullptr, 0, 20, 2, 0);
    (void)e.setBackground(PaintStateInfo::IMAGE_TYPE_COLOR, "green");
    (void)e.setSigmaMeterImage(QRect(2, 2, 12, 12), PaintStateInfo::IMAGE_TYPE_COLOR, nullptr);
    QImage im(16, 16, QImage::Format_ARGB32);
    // The dark pass has to come first, because the clip written in the second pass stays in the
    // pool until the final clear.
    for (bool clipped : {false, true}) {
        if (clipped) ASSERT_GE(pool.setData(OrvaneMeterPool::getCategory(0, 2), 2, (uint8_t)127, true), 0);
        im.fill(Qt::transparent);
        {
            QPainter p(&im);
            (void)e.drawSigmaMeter(p);
        }
        // Loose limits accept any strong red. Comparing the result with the flag checks both that
        // the lamp lights and that it stays dark.
        EXPECT_EQ(QColor(im.pixel(8, 8)).red() > 200 && QColor(im.pixel(8, 8)).green() < 60, clipped) << clipped;
        EXPECT_EQ(qAlpha(im.pixel(0, 0)), 0) << "outside the lamp";
    }
    (void)pool.clearAllData();
}

TEST(MeterElementTest, TheFaderMarkFollowsItsParameter) {
    (void)rig::app();
    rig::ScriptedCollection models;
    rig::ScriptedModelData& level = models.add("/Mixing/InputChannel:0/Fader:0/Level:0", KVariant(0));
    level.minimum = KVariant(-100);
    level.maximum = KVariant(100);
    level.nominal = KVariant(0);
    ElementFader faders;
    MeterElement e(&faders, 0, 20, 0, 0);
    (void)e.setMeterRect(kElementRect);
    QImage im(30, 130, QImage::Format_ARGB32);
    // The painter is destroyed when the lambda returns, so the image is complete by the time the
    // caller counts rows.
    auto draw = [&](int value) {
        level.current = KVariant(value);
        im.fill(Qt::transparent);
        QPainter p(&im);
        return e.drawFader(p);
    };
    EXPECT_EQ(draw(0), (kerr_t)0x80000000) << "no parameter yet";
    EXPECT_EQ(magentaRows(im, 8), 0);
    faders.data = &level;
    // The range -100 to 100 is spread over 100 rows upwards from y 110, one below the meter's last
    // row. Value 50 is 150 / 200 = 0.75 of the way, so the mark sits at 110 - 75 = 35.
    const struct {
        int value;
        int rows;
        int y;  // the line's row (first magenta row for a 1-pixel line)
    } cases[] = {{-100, 1, 110}, {100, 1, 10}, {50, 1, 35}};
    for (const auto& c : cases) {
        EXPECT_EQ(draw(c.value), 0);
        EXPECT_EQ(magentaRows(im, 8), c.rows) << c.value;
        EXPECT_EQ(firstMagentaRow(im, 8), c.y) << c.value;
    }
    EXPECT_EQ(draw(0), 0);
    EXPECT_EQ(magentaRows(im, 8), 2) << "2 pixels at nominal";
    // Column 15 is one past the meter's right edge at 14, and the mark still covers it.
    EXPECT_EQ(magentaRows(im, 15), 2) << "to x2 + 1";
    // Minimum and maximum are now equal, so no position can be worked out; the call still succeeds
    // but draws nothing.
    level.minimum = KVariant(100);
    EXPECT_EQ(draw(100), 0);
    EXPECT_EQ(magentaRows(im, 8), 0) << "no travel: no mark";
}
