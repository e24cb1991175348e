// The colour tone, the drawing wrappers and the rig's picture tools.
#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

#include "RigApp.h"
#include "RigDraw.h"
#include "UI/GUISystem/art/gui_ImageTable.h"
#include "UI/GUISystem/gui_DrawHelper.h"

using namespace UIWidgets;

namespace {

// These tests pin the tone curves, the drawing wrappers that apply them, and the rig helpers that
// grab widgets and stand in for image files. A tone set through DrawHelper is global: colours
// passed to the wrappers are looked up in brightCoclorTable, while pixmaps are left alone. Results
// are read either from a DrawRecorder, which keeps the calls it receives, or from the pixels of a
// QImage. Because the tone outlives a test, the fixture puts COLOR_TONE_0, the identity, back
// after each one.
class ToneTest : public ::testing::Test {
protected:
    void SetUp() override { (void)rig::app(); }
    void TearDown() override { (void)DrawHelper::setColorTone(COLOR_TONE_0); }
};

}  // namespace

TEST_F(ToneTest, CurvesHoldTheCalibrationSamplesAndRiseWithTheTone) {
    const int inputs[] = {8, 16, 27, 28, 64, 128, 192, 254};
    // One row per input level, one column per tone from 1 to 9. Input 128 under tone 5 is row 5,
    // column 4, which is 175.
    const unsigned samples[8][9] = {
        {12, 16, 20, 24, 29, 33, 37, 41, 45},          {21, 26, 32, 37, 42, 47, 53, 58, 63},
        {34, 42, 49, 57, 64, 72, 79, 87, 94},          {35, 42, 48, 55, 62, 69, 75, 82, 89},
        {74, 85, 95, 105, 116, 126, 136, 147, 157},    {137, 147, 156, 165, 175, 184, 193, 203, 212},
        {197, 201, 206, 211, 215, 220, 225, 229, 234}, {254, 254, 254, 254, 254, 254, 254, 254, 254},
    };
    for (int i = 0; i < 8; ++i)
        for (int t = 0; t < 9; ++t) EXPECT_EQ(brightCoclorTable[t][inputs[i]], samples[i][t]) << inputs[i] << " tone " << t + 1;
    for (int t = 0; t < 9; ++t) {
        // Levels 0, 1 and 255 are fixed points in every curve, so black stays black and white
        // stays white under any tone.
        EXPECT_EQ(brightCoclorTable[t][0], 0u);
        EXPECT_EQ(brightCoclorTable[t][1], 1u);
        EXPECT_EQ(brightCoclorTable[t][255], 255u);
        for (int v = 0; v < 256; ++v) {
            // No curve darkens a level, and no higher tone falls below the one before it.
            EXPECT_GE(brightCoclorTable[t][v], (unsigned)v);
            if (t > 0) EXPECT_GE(brightCoclorTable[t][v], brightCoclorTable[t - 1][v]) << v;
        }
    }
}

TEST_F(ToneTest, AdjustColorFollowsTheToneAndRefusesToneTen) {
    const QColor c(128, 64, 16, 100);
    EXPECT_EQ(adjustColor(c), c);
    ASSERT_EQ(DrawHelper::setColorTone(COLOR_TONE_5), 0);
    // Each channel goes through the tone 5 curve on its own: 128 to 175, 64 to 116, 16 to 42.
    // Alpha 100 is not toned.
    EXPECT_EQ(adjustColor(c), QColor(175, 116, 42, 100));
    EXPECT_EQ(DrawHelper::setColorTone((COLOR_TONE)10), ERR);
    // A refused tone leaves the previous one in force instead of resetting it.
    EXPECT_EQ(DrawHelper::colorTone(), COLOR_TONE_5);
    ASSERT_EQ(DrawHelper::setColorTone(COLOR_TONE_0), 0);
    EXPECT_EQ(adjustColor(c), c);
    EXPECT_EQ(backupPaintColor(nullptr, QPainter()), ERR);
}

TEST_F(ToneTest, RecordedRectIsInclusiveAndPainterStateIsRestored) {
    ASSERT_EQ(DrawHelper::setColorTone(COLOR_TONE_5), 0);
    rig::DrawRecorder device;
    QPainter p(&device);
    const QPen pen(QColor(128, 64, 16), 2);
    const QBrush brush(QColor(64, 64, 64));
    p.setPen(pen);
    p.setBrush(brush);
    // Width 5 and height 4 from (10, 20) reach right edge 10 + 5 - 1 = 14 and bottom edge 20 + 4 -
    // 1 = 23. The wrapper swaps in a toned pen and brush for the call and must put the caller's
    // back.
    DrawHelper::drawRect(p, 10, 20, 5, 4);
    // Checked before end(), since a painter that is no longer active has no pen or brush to
    // report.
    EXPECT_EQ(p.pen(), pen);
    EXPECT_EQ(p.brush(), brush);
    p.end();
    ASSERT_EQ(device.calls.size(), 1u);
    const rig::DrawCall& c = device.calls[0];
    ASSERT_EQ(c.kind, rig::DrawCall::Rects);
    // Integer rectangles are recorded as left, top, right, bottom.
    EXPECT_EQ(c.rects[0], QRectF(10, 20, 14, 23));
    EXPECT_EQ(c.pen.color(), QColor(175, 116, 42)) << "drawn under the tone";
    EXPECT_EQ(c.pen.widthF(), 2.0);
    EXPECT_EQ(c.brush.color(), QColor(116, 116, 116));
}

TEST_F(ToneTest, GradientPenIsRebuiltFromAdjustedStops) {
    ASSERT_EQ(DrawHelper::setColorTone(COLOR_TONE_5), 0);
    rig::DrawRecorder device;
    QPainter p(&device);
    QLinearGradient g(0, 0, 10, 0);
    g.setColorAt(0, QColor(128, 128, 128));
    g.setColorAt(1, QColor(64, 64, 64));
    // Dash, round cap and round join are chosen to differ from QPen's defaults, so the checks
    // below show which attributes survive the rebuild.
    p.setPen(QPen(QBrush(g), 3, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(8, 8, 8));
    DrawHelper::drawLine(p, 0, 0, 10, 0);
    p.end();
    ASSERT_EQ(device.calls.size(), 1u);
    const QPen& drawn = device.calls[0].pen;
    // An assertion, because the next line dereferences the gradient.
    ASSERT_TRUE(drawn.brush().gradient());
    EXPECT_EQ(drawn.brush().gradient()->stops()[0].second, QColor(175, 175, 175));
    // Only the brush and the width are carried over; style, cap and join come out as the defaults
    // of a pen made from a brush and a width.
    EXPECT_EQ(drawn.style(), Qt::SolidLine);
    EXPECT_EQ(drawn.capStyle(), Qt::SquareCap);
    EXPECT_EQ(drawn.joinStyle(), Qt::BevelJoin);
    EXPECT_EQ(drawn.widthF(), 3.0);
}

TEST_F(ToneTest, FillsAreTonedPixmapsAreNot) {
    ASSERT_EQ(DrawHelper::setColorTone(COLOR_TONE_9), 0);
    QPixmap pm(4, 4);
    pm.fill(QColor(128, 128, 128));
    QImage target(8, 4, QImage::Format_ARGB32);
    // Black differs from both expected colours, so an area that was never drawn fails the checks.
    target.fill(Qt::black);
    {
        // The inner scope ends the painter before the image is read.
        QPainter p(&target);
        DrawHelper::drawPixmap(p, 0, 0, pm);
        DrawHelper::fillRect(p, 4, 0, 4, 4, QColor(128, 128, 128));
    }
    EXPECT_TRUE(rig::allPixels(target, QRect(0, 0, 4, 4), QColor(128, 128, 128)));
    // Tone 9 lifts 128 to 212 for the fill, while the pixmap of the same grey beside it stays at
    // 128.
    EXPECT_TRUE(rig::allPixels(target, QRect(4, 0, 4, 4), QColor(212, 212, 212)));
}

TEST_F(ToneTest, GrabbedRedWidgetProbesRed) {
    QWidget w;
    w.resize(40, 30);
    w.setAutoFillBackground(true);
    w.setStyleSheet("background-color: #ff0000;");
    // Besides returning the image, the call writes it under the given name as a PNG in the output
    // directory.
    const QImage image = rig::grabWidget(w, rig::outputDir(), "red_widget");
    EXPECT_EQ(image.size(), QSize(40, 30));
    EXPECT_TRUE(rig::allPixels(image, QRect(0, 0, 40, 30), QColor("#ff0000")));
    EXPECT_TRUE(QFileInfo(rig::outputDir() + "/red_widget.png").isFile());
}

TEST_F(ToneTest, PlaceholderImagesForTheImageTable) {
    const QString dir = rig::outputDir() + "/placeholders";
    // Clearing the directory first keeps files of an earlier run from satisfying the checks.
    QDir(dir).removeRecursively();
    const int n = rig::writePlaceholderImages(RV8_IMAGE_TABLE, dir);
    ASSERT_EQ(n, 4);
    const QImage bg(dir + "/Image/Common/Background_Main.png");
    EXPECT_EQ(bg.size(), QSize(800, 434));
    // The colour is derived from the path as written in the table, without the output directory in
    // front.
    EXPECT_EQ(bg.pixel(400, 200), rig::placeholderColour("/Image/Common/Background_Main.png").rgba());
    // An unreadable table gives -1, which keeps it distinct from a table with no images to write.
    EXPECT_EQ(rig::writePlaceholderImages(dir + "/missing.txt", dir), -1);
}

TEST_F(ToneTest, PlaceholderResourcesForTheImageTable) {
    const int n = rig::registerPlaceholderResources(RV8_IMAGE_TABLE);
    UIWidgets::ImageTable table;
    ASSERT_TRUE(table.read(RV8_IMAGE_TABLE));
    int resources = 0;
    // The expected count is taken from the table itself, so adding a resource row needs no change
    // here.
    for (const UIWidgets::ImageRow& row : table.rows()) resources += row.isResource() ? 1 : 0;
    ASSERT_EQ(n, resources) << "one placeholder for every resource row of the image table";
    EXPECT_EQ(rig::registerPlaceholderResources(RV8_IMAGE_TABLE), n) << "registered once";
    const QString path = ":/Common/ChIcon/ch_icon_large_kick";
    QImage icon(path);
    ASSERT_EQ(icon.size(), QSize(48, 48)) << "loaded without a file name extension";
    // Loaded images may come in another pixel format; converting them makes pixels and whole
    // images comparable.
    icon = icon.convertToFormat(QImage::Format_ARGB32);
    EXPECT_EQ(qAlpha(icon.pixel(0, 10)), 0) << "a ramp: transparent on the left";
    // The ramp reaches the full placeholder colour at the last column, 47 of a 48 pixel width.
    EXPECT_EQ(icon.pixel(47, 10), rig::placeholderColour(path).rgba());
    // The registered data draws what placeholderImage draws, pixel for pixel,
    // for an opaque row and a ramp.
    const std::pair<QString, bool> rows[] = {{":/GEQ/GEQ_bt_GEQ_off", false}, {path, true}};
    for (const auto& row : rows) {
        const QImage registered = QImage(row.first).convertToFormat(QImage::Format_ARGB32);
        ASSERT_FALSE(registered.isNull()) << qPrintable(row.first);
        EXPECT_TRUE(registered == rig::placeholderImage(row.first, registered.size(), row.second))
            << qPrintable(row.first);
    }
    EXPECT_TRUE(QImage(":/Common/ChIcon/ch_icon_small_blank").size() == QSize(20, 20));
    EXPECT_TRUE(QImage(":/Common/ChIcon/ch_icon_small_none").isNull());
    // A path that does not start at the resource root is refused.
    EXPECT_FALSE(rig::registerResourceImages({{"relative/path", QImage(2, 2, QImage::Format_ARGB32)}}));
    // A test's own image for a row takes the placeholder's place; the other
    // placeholders stay.
    QImage own(5, 4, QImage::Format_ARGB32);
    own.fill(QColor(1, 2, 3));
    ASSERT_TRUE(rig::registerResourceImages({{":/Service/svc_bg", own}}));
    EXPECT_EQ(QImage(":/Service/svc_bg").convertToFormat(QImage::Format_ARGB32).pixel(2, 2), own.pixel(2, 2));
    EXPECT_EQ(QImage(path).size(), QSize(48, 48));
}
