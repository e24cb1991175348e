// Paint states, the style collection and the styled drawings: recorded
// primitives and pixel probes of what they draw.
#include <gtest/gtest.h>

#include <QFontMetrics>

#include "RigApp.h"
#include "RigDraw.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"

using namespace UIWidgets;

namespace {

// Draws through paint states and the DrawHelper functions in two ways: onto a white canvas whose
// pixels are then probed, or onto a recording device whose calls are compared by kind, order and
// rectangle. The probe images give each slice or column its own colour, so a wrong piece, place or
// scale shows as a wrong colour. The images and the font are registered once for the suite, in
// collections that all tests here share, so what a test adds or sets there can reach the next one.
// A painter has to end before its canvas or its recorded calls are read.
const unsigned int kFont = 900;  // a style font id of these tests

// Four vertical slices of 10 x 10: left cap, filled, empty, right cap.
const QColor kSlice[4] = {QColor(255, 0, 0), QColor(0, 160, 0), QColor(0, 0, 255), QColor(200, 200, 0)};
// A 30 x 10 three-part image: red left border, blue right border and a
// middle whose ten columns each have their own grey.
QColor middleColumn(int i) { return QColor(100 + 10 * i, 100 + 10 * i, 100 + 10 * i); }

// The slice is x / 10, so columns 0 to 9 are the left cap and column 39 gives index 3, the last
// colour. A width above 40 would read past kSlice.
QImage barImage() {
    QImage image(40, 10, QImage::Format_ARGB32);
    for (int x = 0; x < 40; ++x)
        for (int y = 0; y < 10; ++y) image.setPixel(x, y, kSlice[x / 10].rgba());
    return image;
}

// The same colours run from top to bottom, but the two middle slices swap roles: upright,
// kSlice[1] is the empty piece and kSlice[2] the filled one.
QImage verticalBarImage() {
    QImage image(10, 40, QImage::Format_ARGB32);
    for (int x = 0; x < 10; ++x)
        for (int y = 0; y < 40; ++y) image.setPixel(x, y, kSlice[y / 10].rgba());
    return image;
}

QImage threePartImage() {
    QImage image(30, 10, QImage::Format_ARGB32);
    for (int x = 0; x < 30; ++x) {
        // Columns 10 to 19 map to middleColumn(0) to middleColumn(9), greys 100 to 190, so any
        // middle column found in a drawing can be traced back to its source column.
        const QColor c = x < 10 ? QColor(Qt::red) : x >= 20 ? QColor(Qt::blue) : middleColumn(x - 10);
        for (int y = 0; y < 10; ++y) image.setPixel(x, y, c.rgba());
    }
    return image;
}

class StyleTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The application has to come first, because Qt
    // needs it before fonts and pixmaps are used. A failed assertion returns from here at once, so
    // the font would then not be registered.
    static void SetUpTestSuite() {
        (void)rig::app();
        // The icon's pixels are left unfilled because the tests check where it is drawn and its 16
        // x 12 size, not its colours.
        ASSERT_TRUE(rig::registerResourceImages({{":/StyleTest/Bar", barImage()},
                                                 {":/StyleTest/VBar", verticalBarImage()},
                                                 {":/StyleTest/ThreePart", threePartImage()},
                                                 {":/StyleTest/Icon", QImage(16, 12, QImage::Format_ARGB32)}}));
        // The size is given in pixels, not points, so it does not depend on the screen's
        // resolution; the line pitch test reads this 14 back from the recorded call.
        QFont font;
        font.setPixelSize(14);
        (void)StyleCollection::getInstance().addFont(kFont, font);
    }
    // A new QImage of this kind has undefined pixels, so the fill is needed. White then stands for
    // "nothing was drawn here" in the probes.
    static QImage canvas(int w, int h) {
        QImage image(w, h, QImage::Format_ARGB32);
        image.fill(Qt::white);
        return image;
    }
    // Picks the recorded calls of one kind and keeps their order, so an index in the result
    // follows the drawing order within that kind. The result holds copies and stays valid if the
    // device records more.
    static std::vector<rig::DrawCall> callsOf(rig::DrawRecorder& device, rig::DrawCall::Kind kind) {
        std::vector<rig::DrawCall> out;
        for (const rig::DrawCall& c : device.calls)
            if (c.kind == kind) out.push_back(c);
        return out;
    }
};

}  // namespace

// Goes from lookups that find nothing, through registering a state, to an image path whose first
// entry decides all later answers. The last part draws with that entry to see the placeholder.
TEST_F(StyleTest, RegistriesAnswerDefaultsAndKeepTheFirstImage) {
    StyleCollection& styles = StyleCollection::getInstance();
    EXPECT_EQ(styles.getFont(123456), QFont()) << "an id never registered is the default font";
    const PaintStateInfo& none = PaintStateCollection::getInstance().getState("x");
    EXPECT_EQ(none.fontId, 0u);
    EXPECT_FALSE(none.textColor.isValid());
    EXPECT_EQ(none.imageType, PaintStateInfo::IMAGE_TYPE_PIXMAP);
    EXPECT_EQ(none.background, nullptr);
    // An empty name is refused even though the other arguments are good.
    EXPECT_EQ(PaintStateCollection::getInstance().addState("", 1, "red", PaintStateInfo::IMAGE_TYPE_COLOR, "blue"),
              ERR);
    ASSERT_EQ(PaintStateCollection::getInstance().addState("On", 3, "#ff0000", PaintStateInfo::IMAGE_TYPE_COLOR,
                                                           "#00ff00"),
              0);
    const PaintStateInfo& on = PaintStateCollection::getInstance().getState("On");
    EXPECT_EQ(on.fontId, 3u);
    EXPECT_EQ(on.textColor, QColor(255, 0, 0));
    EXPECT_STREQ(on.background, "#00ff00");

    // A file registered without loading stays the empty entry: the
    // placeholder is drawn although the file exists.
    // The registry keeps a path's first entry for the process: each run of
    // the case registers files of its own.
    static int run = 0;
    // The counter gives each repeat in one process a fresh directory, style_images_1, then
    // style_images_2. With a fixed path the second run would meet the empty entry left by the
    // first, and the check that the file loads would fail.
    const QString dir = rig::outputDir() + "/style_images_" + QString::number(++run);
    ASSERT_EQ(rig::writePlaceholderImages(RV8_IMAGE_TABLE, dir), 4);
    const QString path = dir + "/Image/Common/Button_Normal.png";
    QPixmap scratch;
    ASSERT_FALSE(styles.getImage(scratch, path)->isNull());
    // For an unregistered file the answer is the caller's own pixmap, so it lives as long as
    // scratch and changes when scratch is next decoded into.
    EXPECT_EQ(styles.getImage(scratch, path), &scratch) << "a file on disk: decoded afresh, never kept";
    // From here the path has an entry without pixels, and getImage answers with that instead of
    // reading the file it could decode a moment ago.
    ASSERT_EQ(styles.addImage(path, false), 0);
    EXPECT_TRUE(styles.getImage(scratch, path)->isNull());
    // Asking for a load this time does not upgrade the entry: the second registration is refused
    // and the null image remains.
    EXPECT_EQ(styles.addImage(path, true), ERR);
    EXPECT_TRUE(styles.getImage(scratch, path)->isNull()) << "the first entry stays";

    // background is a plain character pointer into this array, so the array has to outlive every
    // use of the state.
    const QByteArray bytes = path.toUtf8();
    PaintStateInfo state;
    state.background = bytes.constData();
    QImage image = canvas(64, 40);
    {
        // The inner scope ends the painter before the image is saved and probed.
        QPainter p(&image);
        state.drawImage(p, QRect(0, 0, 64, 40), false);
    }
    (void)rig::savePng(image, rig::outputDir(), "placeholder_button");
    EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::darkYellow));
    EXPECT_EQ(image.pixelColor(63, 39), QColor(Qt::darkYellow)) << "the outline keeps inside the rectangle";
    EXPECT_EQ(image.pixelColor(32, 20), QColor(Qt::lightGray));
}

// A colour state drawn with its frame flag set gives two recorded rectangles, the fill and then
// the outline, both with the same geometry.
TEST_F(StyleTest, ColourStateWithFrameDrawsRedFivePixelOutline) {
    PaintStateInfo state;
    state.imageType = PaintStateInfo::IMAGE_TYPE_COLOR;
    state.background = "#336699";
    rig::DrawRecorder device;
    {
        QPainter p(&device);
        state.drawImage(p, QRect(10, 10, 50, 30), true);
    }
    const std::vector<rig::DrawCall> rects = callsOf(device, rig::DrawCall::Rects);
    // The fill has to come first, or it would cover the inner part of the wide outline. The
    // assertion also guards the indexing below.
    ASSERT_EQ(rects.size(), 2u);
    EXPECT_EQ(rects[0].brush.color(), QColor("#336699"));
    EXPECT_EQ(rects[0].rects[0], QRectF(10, 10, 58, 38)) << "left, top, right, bottom: inside the rectangle";
    EXPECT_EQ(rects[1].pen.color(), QColor(Qt::red));
    EXPECT_EQ(rects[1].pen.widthF(), 5.0);
    EXPECT_EQ(rects[1].rects[0], rects[0].rects[0]);
}

// Draws the bar at both ends of the ratio's range and in the middle, then once above the range,
// and repeats the middle case upright. The caps keep their 10 pixels at every valid ratio and only
// the inner length is shared out.
TEST_F(StyleTest, HorizontalBarFillsToRatioOrShowsThePlaceholder) {
    PaintStateInfo state;
    state.background = ":/StyleTest/Bar";
    const QRect rect(0, 5, 200, 20);  // the 10-pixel image centred: rows 10 to 19
    struct Case {
        float ratio;
        // The inner length is 200 - 2 * 10 = 180 columns, so the last filled one is 9 + 180 *
        // ratio: 9 for 0, 99 for 0.5 and 189 for 1.
        int filledTo;  // last column of the filled slice, inner columns 10 to 189
    } cases[] = {{0.0f, 9}, {1.0f, 189}, {0.5f, 99}};
    for (const Case& c : cases) {
        QImage image = canvas(200, 30);
        {
            QPainter p(&image);
            state.drawImageHorizontalBar(p, rect, c.ratio, 4, false);
        }
        (void)rig::savePng(image, rig::outputDir(), QString("bar_%1").arg(c.ratio));
        EXPECT_TRUE(rig::allPixels(image, QRect(0, 10, 10, 10), kSlice[0])) << c.ratio;
        // At ratio 0 the filled piece has width 9 - 9 = 0, so there is nothing to probe.
        if (c.filledTo > 9) EXPECT_TRUE(rig::allPixels(image, QRect(10, 10, c.filledTo - 9, 10), kSlice[1])) << c.ratio;
        // At ratio 1 the empty piece has width 189 - 189 = 0 and is skipped in the same way.
        if (c.filledTo < 189)
            EXPECT_TRUE(rig::allPixels(image, QRect(c.filledTo + 1, 10, 189 - c.filledTo, 10), kSlice[2])) << c.ratio;
        EXPECT_TRUE(rig::allPixels(image, QRect(190, 10, 10, 10), kSlice[3])) << c.ratio;
        // Row 9 lies inside the given rectangle, which starts at row 5, but just above the centred
        // image. White there shows that the image was not stretched to 20 rows.
        EXPECT_EQ(image.pixelColor(100, 9), QColor(Qt::white)) << "the bar keeps its image height";
    }

    // Out of range: the grey placeholder and a black bar 10 pixels high,
    // inset by the margin, the ratio not shown.
    QImage image = canvas(200, 30);
    {
        QPainter p(&image);
        // The margin of 4 matters in this call: it insets the black bar of the placeholder, while
        // the valid ratios above reach columns 0 and 199.
        state.drawImageHorizontalBar(p, rect, 1.5f, 4, false);
    }
    (void)rig::savePng(image, rig::outputDir(), "bar_1.5");
    EXPECT_EQ(image.pixelColor(0, 5), QColor(Qt::darkYellow));
    EXPECT_EQ(image.pixelColor(2, 15), QColor(Qt::gray));
    // With these numbers top is 5 + (20 - 1 - 9) / 2 = 10, so the black bar covers rows 10 to 19,
    // and columns 4 to 195 once the margin is taken off both sides.
    const int top = 5 + (20 - 1 - 9) / 2;
    EXPECT_TRUE(rig::allPixels(image, QRect(4, top, 192, 10), QColor(Qt::black)));
    EXPECT_NE(image.pixelColor(100, top - 1), QColor(Qt::black));
    EXPECT_NE(image.pixelColor(100, top + 10), QColor(Qt::black));
    // Column 3 is the last one of the left margin, so it shows that the bar does not start early.
    EXPECT_NE(image.pixelColor(3, 15), QColor(Qt::black));

    // A vertical bar the same way upright: filled from the bottom.
    QImage upright = canvas(30, 200);
    PaintStateInfo vertical;
    vertical.background = ":/StyleTest/VBar";
    {
        QPainter p(&upright);
        vertical.drawImageVerticalBar(p, QRect(0, 0, 30, 200), 0.5f, 4, false);
    }
    (void)rig::savePng(upright, rig::outputDir(), "vbar_0.5");
    // Slices top cap, empty, filled, bottom cap; the image centred (columns
    // 10 to 19), the empty piece over the upper half of the inner length.
    EXPECT_TRUE(rig::allPixels(upright, QRect(10, 0, 10, 10), kSlice[0]));
    // The inner length is 200 - 20 = 180 rows. At ratio 0.5 the empty piece takes rows 10 to 99
    // and the filled one rows 100 to 189.
    EXPECT_TRUE(rig::allPixels(upright, QRect(10, 10, 10, 90), kSlice[1]));
    EXPECT_TRUE(rig::allPixels(upright, QRect(10, 100, 10, 90), kSlice[2]));
    EXPECT_TRUE(rig::allPixels(upright, QRect(10, 190, 10, 10), kSlice[3]));
    // Column 5 is inside the 30-pixel rectangle but left of the centred image, so the bar keeps
    // its image width.
    EXPECT_EQ(upright.pixelColor(5, 100), QColor(Qt::white));
}

// Widths are measured with the registered font itself, so the cases hold whatever font the machine
// supplies. They cover a cut text, a suffix that does not fit, an exact fit, one pixel too few and
// a text shorter than two characters.
TEST_F(StyleTest, ElisionKeepsWhatFitsBeforeTheSuffix) {
    const QFontMetrics fm(StyleCollection::getInstance().getFont(kFont));
    const QString dots = "...";
    // Text and suffix are measured apart and added, which gives the smallest width at which "ABC"
    // plus the dots is expected to fit.
    const int fitsAbc = fm.horizontalAdvance("ABC") + fm.horizontalAdvance(dots);
    // If D added no width, "ABCD..." would fit in the same space and the first case would have no
    // single answer.
    ASSERT_GT(fm.horizontalAdvance("ABCD"), fm.horizontalAdvance("ABC"));
    struct Case {
        QString text;
        int width;
        QString result;
    } cases[] = {
        {"ABCDEF", fitsAbc, "ABC..."},
        {"ABCDEF", fm.horizontalAdvance(dots) - 1, "..."},
        {"ABCDEF", fm.horizontalAdvance("ABCDEF"), "ABCDEF"},
        {"ABCDEF", fm.horizontalAdvance("ABCDEF") - 1, "ABCD..."},  // at most length - 2 characters kept
        {"A", 0, "..."},
    };
    // The suffix comes back whole even where it is wider than the space: one pixel less than the
    // dots, or width 0, still gives "...".
    for (const Case& c : cases) EXPECT_EQ(DrawHelper::elidedText(c.text, kFont, c.width, dots), c.result) << c.width;
    // The limit is inclusive: a text exactly as wide as the space fits, and one pixel less does
    // not.
    EXPECT_TRUE(DrawHelper::isInWidth("ABC", kFont, fm.horizontalAdvance("ABC")));
    EXPECT_FALSE(DrawHelper::isInWidth("ABC", kFont, fm.horizontalAdvance("ABC") - 1));
}

// With a pitch given, the first line starts at the top for all three vertical flags and the second
// lies 16 pixels lower. A second part draws with a colour tone and reads back what is left on the
// painter.
TEST_F(StyleTest, LinePitchPlacesLinesWhateverTheVerticalAlignment) {
    for (int vertical : {(int)Qt::AlignTop, (int)Qt::AlignVCenter, (int)Qt::AlignBottom}) {
        rig::DrawRecorder device;
        QRect bounds;
        {
            QPainter p(&device);
            EXPECT_EQ(DrawHelper::drawText(p, QRect(0, 0, 200, 100), "One\nTwo", kFont, QColor(Qt::black),
                                           Qt::AlignLeft | vertical, 16, &bounds, false),
                      0);
        }
        const std::vector<rig::DrawCall> texts = callsOf(device, rig::DrawCall::Text);
        ASSERT_EQ(texts.size(), 2u);
        EXPECT_EQ(texts[0].text, "One");
        EXPECT_EQ(texts[1].points[0].y() - texts[0].points[0].y(), 16.0) << vertical;
        // In a rectangle 100 high, two centred or bottom-aligned lines would put the first
        // baseline well below 20, so this bound tells the cases apart.
        EXPECT_LT(texts[0].points[0].y(), 20.0) << "top-aligned";
        EXPECT_EQ(texts[0].font.pixelSize(), 14);
        EXPECT_EQ(bounds.top(), 0);
        EXPECT_GE(bounds.bottom(), 16);
    }
    // Strike-out and the toned pen stay on the painter.
    ASSERT_EQ(DrawHelper::setColorTone(COLOR_TONE_5), 0);
    QImage image = canvas(100, 30);
    // This painter stays open after the call because its font and pen are what the next checks
    // read.
    QPainter p(&image);
    (void)DrawHelper::drawText(p, QRect(0, 0, 100, 30), "Name", kFont, QColor(128, 64, 16), Qt::AlignCenter, -1,
                               nullptr, true);
    EXPECT_TRUE(p.font().strikeOut());
    EXPECT_EQ(p.pen().color(), QColor(175, 116, 42));
    p.end();
    (void)DrawHelper::setColorTone(COLOR_TONE_0);
}

TEST_F(StyleTest, APitchedLineShowsItsDescendersBelowAShortRectangle) {
    // Two lines at pitch 16 in a rectangle 24 high: the second line's room
    // ends above its descenders.
    const QFontMetrics fm(StyleCollection::getInstance().getFont(kFont));
    // The second line's cell spans rows 16 to 16 + height - 1 and the rectangle ends at row 23. A
    // height of 8 or less would leave no row below the rectangle to look at.
    ASSERT_GT(fm.height(), 8);
    const QRect rect(0, 0, 100, 24);
    QImage image = canvas(100, 60);
    {
        QPainter p(&image);
        (void)DrawHelper::drawText(p, rect, "Tg\nKeys", kFont, QColor(Qt::black), Qt::AlignLeft | Qt::AlignTop, 16,
                                   nullptr, false);
    }
    int inked = 0;
    // The scan starts at row 24, just under the rectangle. Only pixels darker than mid grey count,
    // so faint smoothing at the edges of a letter is not taken for ink.
    for (int y = rect.bottom() + 1; y < 16 + fm.height(); ++y)
        for (int x = 0; x < image.width(); ++x) inked += qGray(image.pixel(x, y)) < 128 ? 1 : 0;
    EXPECT_GT(inked, 0) << "the descender of the second line is drawn";
}

// Left and right borders of 25 do not both fit in a width of 30, so each becomes 15. The top and
// bottom ones of 10 stay, being less than half of 80.
TEST_F(StyleTest, NinePartBordersShrinkToHalfTheRectangle) {
    QPixmap pm(60, 60);
    pm.fill(Qt::green);
    rig::DrawRecorder device;
    {
        QPainter p(&device);
        EXPECT_EQ(DrawHelper::drawImage9Parts(p, QRect(100, 0, 30, 80), pm, 25, 25, 10, 10), 0);
        // A negative border is refused. This rectangle starts at x 0 and the good one at 100, so
        // the loop at the end can tell whose calls were recorded.
        EXPECT_EQ(DrawHelper::drawImage9Parts(p, QRect(0, 0, 30, 80), pm, -1, 25, 10, 10), ERR);
    }
    const std::vector<rig::DrawCall> pixmaps = callsOf(device, rig::DrawCall::Pixmap);
    // The corners are the first four pixmaps; the pieces between them may follow, so the count is
    // a lower bound.
    ASSERT_GE(pixmaps.size(), 4u);
    // Corners: top-left, top-right, bottom-left, bottom-right.
    EXPECT_EQ(pixmaps[0].rects[0], QRectF(100, 0, 15, 10));
    EXPECT_EQ(pixmaps[1].rects[0], QRectF(115, 0, 15, 10));
    EXPECT_EQ(pixmaps[2].rects[0], QRectF(100, 70, 15, 10));
    EXPECT_EQ(pixmaps[3].rects[0], QRectF(115, 70, 15, 10));
    for (const rig::DrawCall& c : device.calls) EXPECT_GE(c.rects[0].left(), 100.0) << "nothing of the refused call";
}

// The middle is 60 - 10 - 10 = 40 columns wide, which is four copies of the ten source columns.
TEST_F(StyleTest, ThreePartImageTilesItsMiddleInsteadOfStretching) {
    QImage image = canvas(60, 10);
    {
        QPainter p(&image);
        EXPECT_EQ(DrawHelper::drawImageHorizontal3Parts(p, QRect(0, 0, 60, 10), ":/StyleTest/ThreePart", 10, 10), 0);
    }
    (void)rig::savePng(image, rig::outputDir(), "three_part_60");
    EXPECT_TRUE(rig::allPixels(image, QRect(0, 0, 10, 10), QColor(Qt::red)));
    EXPECT_TRUE(rig::allPixels(image, QRect(50, 0, 10, 10), QColor(Qt::blue)));
    // Column 23, for example, must have grey (23 - 10) % 10 = 3, which is 130. A stretched middle
    // would show each grey four columns wide instead.
    for (int x = 10; x < 50; ++x)
        EXPECT_TRUE(rig::allPixels(image, QRect(x, 0, 1, 10), middleColumn((x - 10) % 10))) << "column " << x;
    EXPECT_EQ(DrawHelper::imageSize(":/StyleTest/ThreePart"), QSize(30, 10));
    EXPECT_EQ(DrawHelper::imageSize(":/StyleTest/Missing"), QSize(0, 0));
}

// Three cases share one state: a title that names an image, a handled button with icon and text,
// and the same button not handled. The icons set in the second case are still there in the third.
TEST_F(StyleTest, ButtonsDrawIconTextOrBoth) {
    PaintStateInfo state;
    state.imageType = PaintStateInfo::IMAGE_TYPE_NONE;
    state.fontId = kFont;
    state.textColor = Qt::white;
    const QRect rect(100, 20, 80, 40);
    {
        // A title that is a resource path is the icon, centred, and no text.
        rig::DrawRecorder device;
        QPainter p(&device);
        EXPECT_EQ(DrawHelper::drawButton(p, rect, Qt::AlignCenter, ":/StyleTest/Icon", state, false), 0);
        p.end();
        EXPECT_TRUE(callsOf(device, rig::DrawCall::Text).empty());
        const std::vector<rig::DrawCall> pixmaps = callsOf(device, rig::DrawCall::Pixmap);
        ASSERT_EQ(pixmaps.size(), 1u);
        // The centring gives x 100 + 32 = 132 and y 20 + 14 = 34.
        EXPECT_EQ(pixmaps[0].rects[0], QRectF(100 + (80 - 16) / 2, 20 + (40 - 12) / 2, 16, 12));
    }
    {
        // Icon and text: the icon at x 15, the text beside it; the handled
        // icon while handled.
        state.icon = ":/StyleTest/Missing";
        // Only the handled icon exists, so a recorded pixmap proves that the handled one was
        // chosen.
        state.handledIcon = ":/StyleTest/Icon";
        rig::DrawRecorder device;
        QPainter p(&device);
        EXPECT_EQ(DrawHelper::drawButton(p, rect, Qt::AlignCenter, "Scene", state, true), 0);
        p.end();
        const std::vector<rig::DrawCall> pixmaps = callsOf(device, rig::DrawCall::Pixmap);
        ASSERT_EQ(pixmaps.size(), 1u);
        EXPECT_EQ(pixmaps[0].rects[0].topLeft(), QPointF(15, 20 + (40 - 12) / 2));
        const std::vector<rig::DrawCall> texts = callsOf(device, rig::DrawCall::Text);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].text, "Scene");
        EXPECT_EQ(texts[0].points[0].x(), 16.0 + 25.0) << "left-aligned beside the icon";
    }
    {
        // Not handled: the missing icon draws nothing, the text alone.
        rig::DrawRecorder device;
        QPainter p(&device);
        EXPECT_EQ(DrawHelper::drawButton(p, rect, Qt::AlignCenter, "Scene", state, false), 0);
        p.end();
        EXPECT_TRUE(callsOf(device, rig::DrawCall::Pixmap).empty());
        EXPECT_EQ(callsOf(device, rig::DrawCall::Text).size(), 1u);
    }
}

// Three squares side by side, one per image type. A missing pixmap gives the placeholder, while a
// colour fills its square from edge to edge.
TEST_F(StyleTest, BackgroundsByImageType) {
    QImage image = canvas(120, 40);
    {
        QPainter p(&image);
        DrawHelper::drawBackground(p, QRect(0, 0, 40, 40), PaintStateInfo::IMAGE_TYPE_COLOR, "#102030");
        DrawHelper::drawBackground(p, QRect(40, 0, 40, 40), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/StyleTest/Missing");
        // This call also carries a valid colour, so a white square shows that the type decides and
        // not the background text.
        DrawHelper::drawBackground(p, QRect(80, 0, 40, 40), PaintStateInfo::IMAGE_TYPE_NONE, "#102030");
    }
    (void)rig::savePng(image, rig::outputDir(), "backgrounds");
    EXPECT_TRUE(rig::allPixels(image, QRect(0, 0, 40, 40), QColor("#102030")));
    EXPECT_EQ(image.pixelColor(40, 0), QColor(Qt::darkYellow));
    EXPECT_EQ(image.pixelColor(60, 20), QColor(Qt::lightGray));
    EXPECT_TRUE(rig::allPixels(image, QRect(80, 0, 40, 40), QColor(Qt::white)));
}
