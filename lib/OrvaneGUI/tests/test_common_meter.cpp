// Channel meters over the meter pool: the kinds' tables and sizes, the over
// indicator, pool reads out of range, and the recorder meter of a patch
// source.
#include <QPainter>

#include "MeterPool/MeterPool.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "UI/GUISystem/art/gui_ArtPainter.h"
#include "common_widgets_fixture.h"
#include "page_paint_check.h"

using ORVANE::OrvaneMeterPool;
using ORVANE::Widget_Meter;
using ORVANE::Widget_RecoderMeter;

namespace {

// The "_fg" ending matters: the meter names its two over images from this path, ending them in
// "_over_fg" and "_over_bg", and a bar name without that ending gets none.
const char kFaderBar[] = ":/Common/Meter/meter_fader_fg";

// The pool is one shared instance, so it is cleared before and after the body of a test; otherwise
// a level fed by one test would still be there when the next one reads the same element.
class Meter : public commonwidgets::CommonWidgets {
protected:
    // The base fixture is set up first and torn down last, which keeps it standing at both moments
    // when the pool is cleared.
    void SetUp() override {
        commonwidgets::CommonWidgets::SetUp();
        (void)OrvaneMeterPool::getInstance().clearAllData();
    }
    void TearDown() override {
        (void)OrvaneMeterPool::getInstance().clearAllData();
        commonwidgets::CommonWidgets::TearDown();
    }
    // The feeder: one byte into a cleared element.
    static void feed(unsigned kind, unsigned point, unsigned index, uint8_t byte) {
        // Clearing first means that a second feed undoes the one before it, so just one element
        // holds a level at a time. The ASSERT leaves this helper when the pool refuses the byte,
        // but the calling test runs on.
        OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
        (void)pool.clearAllData();
        ASSERT_GE(pool.setData(OrvaneMeterPool::getCategory(kind, point), index, byte, false), 0);
    }
    static QImage draw(Widget_Meter& m) {
        QImage image(m.size(), QImage::Format_ARGB32);
        // A new QImage holds undefined pixels. The black fill gives whatever the meter leaves
        // unpainted a known colour.
        image.fill(Qt::black);
        {
            // The painter lives in a block of its own so that it has ended before the image is
            // handed back.
            QPainter p(&image);
            (void)m.paintContents(p, QRect(QPoint(0, 0), m.size()));
        }
        return image;
    }
    // A placeholder picture is recognised by its colour, so reading a single pixel is enough to
    // tell which picture was drawn there.
    static QRgb colour(const QString& path) { return rig::placeholderColour(path).rgba(); }
};

TEST_F(Meter, FaderKindPlacesTheOverIndicatorAboveTheBar) {
    // Kind 0, point 20 and index 4 address the same pool element that feed(0, 20, 4, ...) writes
    // below. If the two differ, the meter reads silence.
    Widget_Meter m(host.get(), 0, 20, 4);
    (void)m.setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, kFaderBar);
    ASSERT_EQ(m.setKind(Widget_Meter::KIND_FADER, 14, 115, 0, 0), 0);
    // The bar is 6 x 132 and its indicator begins 11 rows higher. The meter therefore moves up to
    // 115 - 11 = 104 and grows to 132 + 11 = 143, while the bar itself stays at y 115. The zero
    // width and height passed in are not used, as this kind brings its own size.
    EXPECT_EQ(m.geometry(), QRect(14, 104, 6, 143));
    EXPECT_EQ(m.contentsRect(m.rect()), QRect(0, 11, 6, 132));
    EXPECT_EQ(m.overForeground(), QString(":/Common/Meter/meter_fader_over_fg"));
    EXPECT_EQ(m.overBackground(), QString(":/Common/Meter/meter_fader_over_bg"));
    EXPECT_FALSE(m.showPeak());

    const QRgb bar = colour(kFaderBar), overFg = colour(m.overForeground()), overBg = colour(m.overBackground());
    // Level in dB is the byte less 126: 66 gives -60, 114 gives -12 and 126 gives 0. From 127
    // upwards the meter is over, and 200 reads as the same 1 dB with the same full bar, although
    // level() still returns the raw 200.
    const struct {
        uint8_t byte;
        int lit;  // bar pixels from the bottom
        QRgb indicator;
        float db;
    } kCases[] = {
        {127, 132, overFg, 1.0f}, {126, 132, overBg, 0.0f}, {200, 132, overFg, 1.0f},
        {66, 1, overBg, -60.0f},  {0, 0, overBg, -126.0f},  {114, 88, overBg, -12.0f},
    };
    for (const auto& row : kCases) {
        feed(0, 20, 4, row.byte);
        EXPECT_EQ(m.meterAccessor().level(), row.byte);
        EXPECT_EQ(m.meterAccessor().levelDb(), row.db) << (int)row.byte;
        const QImage image = draw(m);
        // Rows 0 to 10 belong to the indicator, so row 5 shows its state whatever the bar does.
        EXPECT_EQ(image.pixel(3, 5), row.indicator) << (int)row.byte;
        // The bottom row of the bar is 11 + 132 - 1 = 142. With 88 lit rows the topmost lit one is
        // 142 - 88 + 1 = 55, and row 54 must already be unlit. An empty bar has no top row to
        // test, and above a full bar there is only the indicator.
        if (row.lit > 0) EXPECT_EQ(image.pixel(3, 142 - row.lit + 1), bar) << (int)row.byte << " top of the bar";
        if (row.lit < 132) EXPECT_NE(image.pixel(3, 142 - row.lit), bar) << (int)row.byte << " above the bar";
        // Row 10 is the last one of the indicator, directly above the bar's first row 11.
        EXPECT_NE(image.pixel(3, 10), bar) << "the bar stays below the indicator";
    }
    (void)rig::grabWidget(m, outputDir(), "meter_fader_over");

    // A bar name without "_fg": no over images, no move.
    Widget_Meter plain(host.get(), 0, 20, 4);
    (void)plain.setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Meter/meter_text_over");
    ASSERT_EQ(plain.setKind(Widget_Meter::KIND_FADER, 14, 115, 0, 0), 0);
    // The kind still asks for an indicator, but without over images no rows are set aside for it:
    // y stays at 115 and the height at the bar's 132.
    EXPECT_EQ(plain.geometry(), QRect(14, 115, 6, 132));
    EXPECT_TRUE(plain.overForeground().isEmpty());
    EXPECT_EQ(plain.contentsRect(plain.rect()), plain.rect());
}

// A meter paints opaquely: drawn over two colours, every pixel of its
// rectangle must come out alike, the space its indicator leaves above the
// bar (two rows for the selected-channel meter) in the meters' black.
TEST_F(Meter, EveryPixelOfAMeterWithAnIndicatorIsPainted) {
    const struct {
        Widget_Meter::KindEnum kind;
        const char* bar;
        int groundRows;  // between indicator and bar
    } kCases[] = {
        {Widget_Meter::KIND_SELCH_STANDARD, ":/Common/Meter/meter_selch_standard_fg", 2},
        {Widget_Meter::KIND_STANDARD, ":/Common/Meter/meter_standard_fg", 0},
        {Widget_Meter::KIND_FADER, kFaderBar, 0},
        {Widget_Meter::KIND_CHVIEW_SHORT, ":/ChView/ChView_meter_short_fg", 0},
        {Widget_Meter::KIND_HA_INPUT, ":/SelChView/Input/input_meter_fg", 0},
    };
    // The two fills are the only difference between a pair of pictures, so any pixel that differs
    // later is one the meter did not cover. RGB32 has no alpha, which leaves nothing else to
    // compare.
    const auto drawOver = [](Widget_Meter& m, Qt::GlobalColor fill) {
        QImage image(m.size(), QImage::Format_RGB32);
        image.fill(fill);
        QPainter p(&image);
        (void)m.paintContents(p, QRect(QPoint(0, 0), m.size()));
        return image;
    };
    for (const auto& c : kCases) {
        Widget_Meter m(host.get(), 0, 20, 4);
        (void)m.setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, c.bar);
        ASSERT_EQ(m.setKind(c.kind, 0, 20, 0, 0), 0);
        // Byte 0 gives an unlit bar with the indicator off, byte 127 a full bar with the indicator
        // on, so both pictures of the bar and of the indicator are covered.
        for (uint8_t byte : {(uint8_t)0, (uint8_t)127}) {
            feed(0, 20, 4, byte);
            const QImage a = drawOver(m, Qt::magenta), b = drawOver(m, Qt::cyan);
            EXPECT_EQ(a, b) << c.bar << " at " << (int)byte << ": pixels left unpainted";
            // For groundRows 2 the loop checks the rows barTop - 2 and barTop - 1. For 0 it does
            // not run, and the comparison of the two pictures alone covers that meter.
            const int barTop = m.contentsRect(m.rect()).top();
            for (int y = barTop - c.groundRows; y < barTop; ++y)
                EXPECT_EQ(a.pixel(m.width() / 2, y), QColor(Qt::black).rgb()) << c.bar << " row " << y;
        }
    }
}

// The program's own meter pictures, under paths of their own (the
// placeholders stay as they are): prefix + the table's last path part.
const char kOwnArt[] = ":/MeterOwnArt/";

// The ASSERT at the end returns from this function only. A test that calls it goes on after a
// failure and has to notice missing art itself, as the isNull() check on the background does.
void registerOwnArt() {
    // A static local is initialised once per process, so the images are registered a single time
    // however often this is called. A failed first attempt is remembered too, and later calls then
    // fail as well.
    static const uchar* tree = [] {
        std::vector<std::pair<QString, QImage>> images;
        for (const char* base : {":/Common/Meter/meter_standard", ":/Common/Meter/meter_selch_standard",
                                 ":/ChView/ChView_meter_short"})
            for (const char* state : {"_fg", "_bg", "_over_fg", "_over_bg"}) {
                // A picture missing from the table is skipped here and caught by the count below:
                // three bases with four states each must give 12 images. The key keeps the last
                // path part, so ":/Common/Meter/meter_standard_fg" becomes
                // ":/MeterOwnArt/meter_standard_fg".
                const UIWidgets::ImageRow* row = rig::imageTable().find(QLatin1String(base) + QLatin1String(state));
                if (row != nullptr)
                    images.emplace_back(QLatin1String(kOwnArt) + row->path.section(QLatin1Char('/'), -1),
                                        UIWidgets::Art::paint(*row));
            }
        return images.size() == 12 ? rig::registerImageTree(images) : nullptr;
    }();
    ASSERT_NE(tree, nullptr);
}

// The art leaves a see-through row between segments, in the unlit and the
// lit picture. A meter painting itself opaquely must still paint those
// pixels (in the meters' black); one drawn into another widget's body (a
// thumbnail) leaves that body there, as it always has.
TEST_F(Meter, SeeThroughRowsOfTheOwnArtArePaintedOnTheGround) {
    registerOwnArt();
    const struct {
        Widget_Meter::KindEnum kind;
        const char* name;  // "<name>_fg", "<name>_bg"
    } kCases[] = {
        {Widget_Meter::KIND_STANDARD, "meter_standard"},
        {Widget_Meter::KIND_SELCH_STANDARD, "meter_selch_standard"},
        {Widget_Meter::KIND_CHVIEW_SHORT, "ChView_meter_short"},
    };
    const QRgb black = QColor(Qt::black).rgb();
    for (const auto& c : kCases) {
        const QString base = QLatin1String(kOwnArt) + QLatin1String(c.name);
        // The byte arrays are named and declared before the meter, so the character pointers
        // passed to setStateBar() and setBackground() stay valid for as long as the meter lives.
        const QByteArray fg = (base + QLatin1String("_fg")).toUtf8(), bg = (base + QLatin1String("_bg")).toUtf8();
        const QImage bgArt(QString::fromUtf8(bg));
        ASSERT_FALSE(bgArt.isNull()) << bg.constData();
        // Without an alpha channel every pixel would count as solid, and the search for a gap
        // below could find nothing.
        ASSERT_TRUE(bgArt.hasAlphaChannel()) << bg.constData();
        // A see-through pixel of the background, near the quiet end.
        int gap = -1;
        // The search runs upwards from the bottom of the middle column and stops at the first
        // fully transparent pixel. If there is none, gap stays -1 and the next ASSERT ends the
        // test.
        for (int y = bgArt.height() - 1; y >= 0 && gap < 0; --y)
            if (qAlpha(bgArt.pixel(bgArt.width() / 2, y)) == 0) gap = y;
        ASSERT_GE(gap, 0) << bg.constData() << " has no see-through row";

        Widget_Meter m(host.get(), 0, 20, 4);
        (void)m.setStateBar(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, fg.constData());
        (void)m.setBackground(UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, bg.constData());
        ASSERT_EQ(m.setKind(c.kind, 0, 20, 0, 0), 0);
        ASSERT_TRUE(m.opaquePaint());
        // The gap was found in the coordinates of the background picture, which starts at the top
        // of the bar. Adding the top of the contents rectangle turns it into a row of the whole
        // meter, indicator included.
        const QPoint at(m.width() / 2, m.contentsRect(m.rect()).top() + gap);
        // The four levels stand for an unlit bar, a partly lit one at 90 - 126 = -36 dB, a full
        // one at 0 dB and the over state. A gap must be covered in the lit picture as well as in
        // the unlit one.
        for (uint8_t byte : {(uint8_t)0, (uint8_t)90, (uint8_t)126, (uint8_t)127}) {
            SCOPED_TRACE(testing::Message() << c.name << " at " << (int)byte);
            feed(0, 20, 4, byte);
            // DrawWindowBackground is left out of the flags, so no widget background is requested
            // that could cover the magenta or cyan and hide a pixel the meter missed.
            const QImage a = pagepaint::renderOver(m, m.rect(), Qt::magenta, QWidget::DrawChildren);
            const QImage b = pagepaint::renderOver(m, m.rect(), Qt::cyan, QWidget::DrawChildren);
            EXPECT_EQ(pagepaint::difference(a, b, m), std::string()) << "pixels left unpainted";
            EXPECT_EQ(a.pixel(at), black) << "the ground under a see-through row";
        }
        // Drawn by another widget into its body: the body shows through.
        feed(0, 20, 4, 0);
        // Calling paintContents() directly is the way another widget draws a meter. The same gap
        // that had to be black when the meter was rendered by itself must keep the magenta here.
        QImage body(m.size(), QImage::Format_RGB32);
        body.fill(Qt::magenta);
        {
            QPainter p(&body);
            (void)m.paintContents(p, QRect(QPoint(0, 0), m.size()));
        }
        EXPECT_EQ(body.pixel(at), QColor(Qt::magenta).rgb()) << c.name;
    }
}

TEST_F(Meter, KindsTablesAndSizes) {
    // Lengths at -60, -50, -40, -30, -24, -18, -12, -9, -6, -3 and 0 dB.
    struct Table {
        // The lowest level that lights anything, and the length it lights. Table C starts at -39
        // dB, between two of the sampled levels, so this pair pins down a start that the list of
        // eleven cannot show.
        int firstLitDb, firstLitLength;
        int at[11];
    };
    const Table A = {-60, 1, {1, 4, 7, 10, 13, 16, 21, 24, 27, 30, 32}};
    const Table B = {-60, 1, {1, 5, 9, 13, 17, 21, 29, 33, 37, 41, 44}};
    const Table C = {-39, 1, {0, 0, 0, 8, 15, 23, 38, 46, 54, 61, 69}};
    const Table D = {-15, 5, {0, 0, 0, 0, 0, 0, 18, 32, 46, 59, 69}};
    const Table E = {-60, 1, {1, 6, 12, 17, 23, 28, 39, 44, 49, 54, 58}};
    const Table F = {-60, 2, {2, 20, 38, 58, 77, 96, 132, 150, 168, 184, 198}};
    const Table G = {-60, 2, {2, 21, 41, 62, 81, 104, 143, 163, 182, 200, 215}};
    const Table H = {-39, 3, {0, 0, 0, 25, 50, 75, 125, 150, 175, 200, 225}};
    const Table I = {-60, 2, {2, 21, 39, 60, 80, 100, 137, 156, 175, 192, 206}};
    const Table J = {-60, 1, {1, 15, 30, 45, 60, 75, 103, 117, 132, 144, 155}};
    const Table K = {-60, 2, {2, 6, 10, 14, 19, 23, 30, 34, 38, 42, 46}};
    const Table L = {-60, 1, {1, 13, 25, 38, 51, 64, 88, 100, 112, 123, 132}};
    const Table M = {-15, 7, {0, 0, 0, 0, 0, 0, 30, 52, 74, 94, 111}};
    const Table N = {-39, 2, {0, 0, 0, 16, 32, 48, 80, 96, 112, 128, 144}};
    const int kDb[11] = {-60, -50, -40, -30, -24, -18, -12, -9, -6, -3, 0};
    // The long side of a bar equals its table's length at 0 dB: table A ends at 32 for bars 32
    // high, table C at 69 for bars 69 wide. A size of 0 x 0 with a table leaves the size to the
    // caller, as for kinds 13 and 18.
    const struct {
        unsigned kind;
        const Table* table;
        int width, height;
        bool over;
        int offsetY;
        bool peak;
    } kRows[] = {
        {0, nullptr, 0, 0, false, 0, false}, {1, &A, 5, 32, true, -13, false},  {2, &A, 4, 32, true, -13, false},
        {3, &B, 5, 44, true, -8, false},     {4, &C, 69, 8, false, 0, false},   {5, &C, 69, 8, false, 0, false},
        {6, nullptr, 0, 0, false, 0, false}, {7, &D, 12, 69, false, 0, false},  {8, &E, 7, 58, true, -11, false},
        {9, &F, 8, 198, true, -14, false},   {10, &G, 8, 215, true, -13, false}, {11, &H, 8, 225, false, 0, false},
        {12, &I, 8, 206, true, -14, false},  {13, &J, 0, 0, true, 0, true},      {18, &J, 0, 0, true, 0, true},
        {19, nullptr, 0, 0, false, 0, false}, {20, &K, 5, 46, false, 0, false}, {21, &L, 6, 132, true, -11, false},
        {22, &M, 14, 111, false, 0, false},  {23, &N, 6, 144, false, 0, false}, {24, &C, 69, 6, false, 0, false},
        {25, &I, 8, 206, true, -14, false},  {26, &A, 5, 32, true, -7, false},
    };
    for (const auto& row : kRows) {
        SCOPED_TRACE(row.kind);
        const Widget_Meter::TableInfo& info = Widget_Meter::getTableInfo((Widget_Meter::KindEnum)row.kind);
        EXPECT_EQ(info.width, row.width);
        EXPECT_EQ(info.height, row.height);
        EXPECT_EQ(info.overFlow, row.over);
        EXPECT_EQ(info.overOffsetX, 0);
        EXPECT_EQ(info.overOffsetY, row.offsetY);
        EXPECT_EQ(info.peakHold, row.peak);
        // A kind without a table is done here; the placing checks further down are not made for
        // it.
        if (row.table == nullptr) {
            EXPECT_EQ(info.table, nullptr);
            continue;
        }
        ASSERT_NE(info.table, nullptr);
        EXPECT_EQ(info.tableSize, 127u);
        const uint16_t* t = info.table;
        // The table is indexed by the pool's byte, which is dB + 126: -60 dB is entry 66 and 0 dB
        // entry 126. Levels below the first lit one are left out here and covered by the checks
        // that follow.
        for (int i = 0; i < 11; ++i)
            if (kDb[i] >= row.table->firstLitDb) EXPECT_EQ(t[kDb[i] + 126], row.table->at[i]) << kDb[i] << " dB";
        const int first = row.table->firstLitDb + 126;
        EXPECT_EQ(t[first], row.table->firstLitLength);
        // A zero just below the first lit entry, together with the rising order checked next,
        // means that all earlier entries are zero too.
        EXPECT_EQ(t[first - 1], 0);
        for (int v = 1; v <= 126; ++v) ASSERT_LE(t[v - 1], t[v]) << "value " << v;
        // The over value 127 lies past tableSize and its entry is 0, so the full bar shown for an
        // over does not come straight from this entry.
        EXPECT_EQ(t[127], 0);

        // Placed by the kind: its size, or the caller's.
        Widget_Meter m(host.get(), 0, 20, 0);
        ASSERT_EQ(m.setKind(row.kind, 3, 200, 9, 99), 0);
        // The caller's 9 x 99 counts only where the kind has no size. Kinds with an over indicator
        // also come out at the size of the bar alone, because no bar picture was set whose name
        // could lead to over images.
        EXPECT_EQ(m.size(), row.width != 0 ? QSize(row.width, row.height) : QSize(9, 99));
        EXPECT_EQ(m.levelTable(), t);
    }
    Widget_Meter m(host.get(), 0, 20, 0);
    ASSERT_EQ(m.setKind(Widget_Meter::KIND_STANDARD, 1, 2, 3, 4), 0);
    // Kind 26 is the last one, so 27 is refused before anything changes: kind, position and size
    // remain those of the call before.
    EXPECT_EQ(m.setKind(27u, 5, 6, 7, 8), (kerr_t)0x80000000);
    EXPECT_EQ(m.kind(), Widget_Meter::KIND_STANDARD);
    EXPECT_EQ(m.geometry(), QRect(1, 2, 8, 198));
    // An unknown kind yields an entry without table or size, so callers can test for a null table
    // and need no range check of their own.
    const Widget_Meter::TableInfo& none = Widget_Meter::getTableInfo((Widget_Meter::KindEnum)40);
    EXPECT_EQ(none.table, nullptr);
    EXPECT_EQ(none.width, 0);
    EXPECT_FALSE(none.overFlow);
}

TEST_F(Meter, AccessorReadsThePoolOrSilence) {
    OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    // Category 98 names no array.
    const Widget_Meter::OrvaneMeterAccessor none(26, 23, 0);
    EXPECT_EQ(none.category(), 98u);
    EXPECT_EQ(none.level(), 0);
    EXPECT_EQ(none.peakLevel(), 0);
    EXPECT_EQ(none.levelDb(), -126.0f);
    // An index beyond the array reads silence too.
    const unsigned category = OrvaneMeterPool::getCategory(0, 20);
    const METERPOOL::MeterPool::MeterInfo* slot = pool.getMeterInfo(category);
    ASSERT_NE(slot, nullptr);
    // count() is the first index past the end, the closest one that has to read as silence.
    const Widget_Meter::OrvaneMeterAccessor beyond(0, 20, slot->count());
    EXPECT_EQ(beyond.level(), 0);
    EXPECT_EQ(beyond.levelDb(), -126.0f);
    // A pointed meter follows the pool from one read to the next.
    feed(0, 20, 2, 100);
    Widget_Meter m(host.get(), 26, 23, 0);
    EXPECT_EQ(m.meterAccessor().level(), 0);
    // The accessor is changed in place and then handed back to its own meter, so
    // setMeterAccessor() has to cope with a pointer to the object it already holds.
    m.meterAccessor().set(0, 20, 2);
    (void)m.setMeterAccessor(&m.meterAccessor());
    EXPECT_EQ(m.meterAccessor().level(), 100);
    EXPECT_EQ(m.meterAccessor().levelDb(), -26.0f);
    // The meter is not told about this change. The new level shows because the accessor looks into
    // the pool on each read and keeps no copy.
    feed(0, 20, 2, 120);
    EXPECT_EQ(m.meterAccessor().level(), 120);
}

TEST_F(Meter, RecorderMeterShowsOverOfAPatchSource) {
    // A rack patch channel combines rack and side, 16 numbers to a rack: 33 = 2 x 16 + 1 is index
    // 2 on the right, 32 = 2 x 16 + 0 index 2 on the left. The other sources use the channel as
    // the index unchanged.
    const struct {
        unsigned patchCategory, channel;
        const char* name;  // null: none
        unsigned index;
    } kCases[] = {
        {10, 5, "METERCAT_LOCAL_INPUT", 5},    {11, 1, "METERCAT_USB_INPUT", 1},
        {12, 7, "METERCAT_DANTE_INPUT", 7},    {33, 3, "METERCAT_MIX_POST_ON", 3},
        {34, 2, "METERCAT_MTRX_POST_ON", 2},   {35, 1, "METERCAT_STEREO_POST_ON", 1},
        {40, 0, "METERCAT_CUE", 0},            {41, 1, "METERCAT_MONITOR_PRE_FADER", 1},
        {42, 0, "METERCAT_OSCILLATOR", 0},     {50, 33, "METERCAT_RACK_OUTPUT_R", 2},
        {50, 32, "METERCAT_RACK_OUTPUT_L", 2}, {60, 1, "METERCAT_RECIN_POST_PB_LEVEL", 1},
        {30, 4, nullptr, 4},
    };
    Widget_RecoderMeter m(host.get(), 26, 23, 0);
    ASSERT_EQ(m.setKind(Widget_Meter::KIND_RECORDER, 0, 20, 0, 0), 0);
    // There is no patch accessor until a patch source has been set, and painting before that
    // returns an error.
    EXPECT_EQ(m.patchAccessor(), nullptr);
    {
        QImage image(8, 8, QImage::Format_ARGB32);
        QPainter p(&image);
        EXPECT_EQ(m.paintContents(p, QRect(0, 0, 8, 8)), (kerr_t)0x80000000);
    }
    for (const auto& row : kCases) {
        SCOPED_TRACE(row.patchCategory * 100 + row.channel);
        ASSERT_EQ(m.setMeterAccessorPatch(ORVANE::PatchValue(0, row.patchCategory, 0, 0, row.channel)), 0);
        const Widget_Meter::OrvaneMeterAccessor* a = m.patchAccessor();
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->index(), row.index);
        const METERPOOL::MeterPool::MeterInfo* slot = OrvaneMeterPool::getInstance().getMeterInfo(a->category());
        // A patch category without a meter still gets an accessor with its index, but one on
        // category 98, which names no array and reads as silence.
        if (row.name == nullptr) {
            EXPECT_EQ(a->category(), 98u);
            continue;
        }
        ASSERT_NE(slot, nullptr);
        // Comparing the array's name checks the mapping without tying the test to category
        // numbers.
        EXPECT_STREQ(slot->name(), row.name);
    }

    // The red lamp while over, nothing otherwise.
    // Rack 1, right (the console has two racks: rack 2 reads silence).
    ASSERT_EQ(m.setMeterAccessorPatch(ORVANE::PatchValue(0, 50, 0, 0, 17)), 0);
    const QRgb red = colour(":/Common/ChNamePlate/meter_indicator_red");
    for (uint8_t byte : {(uint8_t)127, (uint8_t)126}) {
        // Patch channel 17 = 1 x 16 + 1 leads to element 1 of the right rack output, which is the
        // one fed here.
        feed(17, 23, 1, byte);
        const QImage image = draw(m);
        // Comparing the two conditions tests both directions at once: red must be there at 127 and
        // must be absent at 126, which is exactly 0 dB and not yet over.
        EXPECT_EQ(image.pixel(4, 100) == red, byte == 127) << (int)byte;
        EXPECT_EQ(image.pixel(4, 5) == red, byte == 127) << "scaled into the whole meter";
    }
}

}  // namespace
