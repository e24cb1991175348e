// Frame buffers: update rectangles, flushes and moves as their parents hear
// of them, composition of layers at 1, 8 and 16 bits per pixel against a
// pixel-by-pixel reference, links, layers and their animation, the null
// frame buffer, and bitmap data blocks.
#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "MiniLcd/BitmapData.h"
#include "MiniLcd/CompositeFrameBuff.h"
#include "MiniLcd/VirtualFrameBuff.h"
#include "MiniLcd/minilcd_heap.h"
#include "klib/klib_heap.h"
#include "minilcd_test_model.h"

namespace {

using MINILCD::CompositeFrameBuff;
using MINILCD::FrameBuff;
using MINILCD::FrameRect;
using MINILCD::VirtualFrameBuff;
using minilcdtest::FrameRecorder;
using minilcdtest::HeldClock;
using minilcdtest::rectText;

// Rectangles are compared as text so that a failure prints coordinates, and vectors of them can be
// compared in one step.
std::vector<std::string> texts(const std::vector<FrameRect>& rects) {
    std::vector<std::string> out;
    for (const FrameRect& r : rects) out.push_back(rectText(r));
    return out;
}

// Gives the area still waiting for a flush. The frame buffer must be initialised, otherwise the
// status check in here fails.
FrameRect updated(const FrameBuff& f) {
    FrameRect r;
    EXPECT_EQ(f.getUpdatedRect(r), 0);
    return r;
}

// ---- update rectangles, flushes, moves -------------------------------------------------

struct UpdateCase {
    const char* name;
    bool visible;
    // Applied in order with no flush between them, so their areas add up to the one rectangle in
    // expected.
    std::vector<FrameRect> updates;
    FrameRect expected;
};

// Right and bottom edges belong to a rectangle, so the 10 x 8 image is (0, 0, 9, 7). An update
// from column 12 misses it entirely, and a left edge of 4 with a right edge of 3 is empty. The
// union of (1, 1, 2, 2) and (5, 0, 6, 1) is their bounding box (1, 0, 6, 2), which also takes in
// columns 3 and 4 that neither asked for.
TEST(MiniLcdFrameBuff, UpdateRectanglesAreClippedAndUnited) {
    const UpdateCase cases[] = {
        {"clipped to the image", true, {{-5, -5, 3, 3}}, {0, 0, 3, 3}},
        {"wholly outside", true, {{12, 0, 20, 4}}, FrameRect::empty()},
        {"two united", true, {{1, 1, 2, 2}, {5, 0, 6, 1}}, {1, 0, 6, 2}},
        {"empty input", true, {{4, 4, 3, 3}}, FrameRect::empty()},
        {"hidden", false, {{1, 1, 2, 2}}, FrameRect::empty()},
    };
    for (const UpdateCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrameBuff f;
        ASSERT_EQ(f.initialize(3, 10, 8, 8, nullptr), 0);
        if (c.visible) ASSERT_EQ(f.show(), 0);
        // Clears what is pending from the set-up, so that only the updates of the case are
        // measured.
        ASSERT_EQ(f.flush(), 0);
        for (const FrameRect& r : c.updates) ASSERT_EQ(f.update(r), 0);
        EXPECT_EQ(rectText(updated(f)), rectText(c.expected));
    }
    // Hiding makes a difference only for update with a rectangle, which the table shows being
    // ignored. Without an argument, update marks the whole image of a hidden buffer too.
    FrameBuff hidden;
    ASSERT_EQ(hidden.initialize(3, 10, 8, 8, nullptr), 0);
    ASSERT_EQ(hidden.flush(), 0);
    ASSERT_EQ(hidden.update(), 0);
    EXPECT_EQ(rectText(updated(hidden)), "(0, 0, 9, 7)");
}

// The update is given in the buffer's own coordinates and reported shifted by its position: (0, 0,
// 3, 3) at (10, 20) becomes (10, 20, 13, 23). A flush with nothing pending still reports, and its
// empty rectangle is passed on without the shift.
TEST(MiniLcdFrameBuff, FlushReportsInTheParentsCoordinatesAndEmpties) {
    FrameRecorder parent;
    FrameBuff f;
    ASSERT_EQ(f.initialize(7, 10, 8, 16, &parent), 0);
    ASSERT_EQ(f.move(10, 20), 0);  // hidden: nothing reported
    EXPECT_TRUE(parent.frames.empty());
    ASSERT_EQ(f.show(), 0);
    ASSERT_EQ(f.flush(), 0);
    // Drops the reports caused by showing and by the first flush, so that frames[0] below is the
    // update under test.
    parent.frames.clear();
    ASSERT_EQ(f.update(FrameRect(0, 0, 3, 3)), 0);
    ASSERT_EQ(f.flush(), 0);
    EXPECT_EQ(rectText(updated(f)), "(0, 0, -1, -1)");
    ASSERT_EQ(f.flush(), 0);
    EXPECT_EQ(texts(parent.rects()), (std::vector<std::string>{"(10, 20, 13, 23)", "(0, 0, -1, -1)"}));
    // The parent receives the id given to initialize, which lets it tell its children apart.
    EXPECT_EQ(parent.frames[0].frameId, 7);
}

struct MoveCase {
    const char* name;
    bool visible;
    int x, y;
    // What the parent must hear, in order, with the area left before the area taken.
    std::vector<std::string> reports;
};

// A 10 x 10 buffer starts at (0, 0). If the old and new areas share pixels, one bounding box is
// reported: a move to (5, 5) gives (0, 0, 14, 14), and a move to x = 9 still shares column 9.
// Areas that are apart are reported as two rectangles, so the gap between them is not redrawn. The
// test calls no flush, as move reports by itself.
TEST(MiniLcdFrameBuff, MovesReportTheAreasLeftAndTaken) {
    const MoveCase cases[] = {
        {"overlapping", true, 5, 5, {"(0, 0, 14, 14)"}},
        {"apart", true, 30, 0, {"(0, 0, 9, 9)", "(30, 0, 39, 9)"}},
        {"touching edges overlap", true, 9, 0, {"(0, 0, 18, 9)"}},
        {"same place", true, 0, 0, {}},
        {"hidden", false, 30, 0, {}},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        FrameRecorder parent;
        FrameBuff f;
        ASSERT_EQ(f.initialize(1, 10, 10, 1, &parent), 0);
        if (c.visible) ASSERT_EQ(f.show(), 0);
        parent.frames.clear();
        ASSERT_EQ(f.move(c.x, c.y), 0);
        EXPECT_EQ(texts(parent.rects()), c.reports);
        // The position must change in the hidden case as well, although the parent hears nothing.
        EXPECT_EQ(f.getX(), c.x);
        EXPECT_EQ(f.getY(), c.y);
    }
}

// Covers two kinds of frame buffer without pixels. One that is not initialised refuses every call
// in the list with MINILCD_E_NOT_READY. The shared null frame buffer answers its calls with 0 and
// ignores them, so code holding it can carry on without a check.
TEST(MiniLcdFrameBuff, UninitialisedAndNullFrameBuffers) {
    FrameBuff f;
    T_IMAGEAREA a;
    FrameRect r;
    EXPECT_TRUE(f.isNull());
    EXPECT_EQ(f.getFrameId(), -1);
    // The elements of a braced list are evaluated from left to right, so the calls run in the
    // order written, all on the same object.
    for (int32_t s : {f.show(), f.hide(), f.move(1, 1), f.update(), f.update(FrameRect(0, 0, 1, 1)), f.flush(),
                      f.run(0), f.connectToNext(nullptr), f.getImageArea(a), f.getUpdatedRect(r)})
        EXPECT_EQ(s, MINILCD::MINILCD_E_NOT_READY);
    // A failed initialize leaves the object as it was, so the valid attempt below still succeeds.
    // Only after a success is a further call refused as a repeat.
    EXPECT_EQ(f.initialize(0, 10, 10, 2, nullptr), MINILCD::MINILCD_E_NOT_READY);  // no such format
    EXPECT_EQ(f.initialize(0, 0, 10, 8, nullptr), MINILCD::MINILCD_E_NOT_READY);   // no pixels
    EXPECT_TRUE(f.isNull());
    ASSERT_EQ(f.initialize(0, 10, 10, 8, nullptr), 0);
    EXPECT_EQ(f.initialize(0, 10, 10, 8, nullptr), MINILCD::MINILCD_E_TWICE);
    EXPECT_FALSE(f.isNull());

    FrameBuff& n = MINILCD::gNullFrameBuff;
    EXPECT_TRUE(n.isNull());
    // The ids differ, -100 here and -1 for a buffer that is not initialised, so the two can be
    // told apart although isNull is true for both.
    EXPECT_EQ(n.getFrameId(), -100);
    EXPECT_EQ(n.getBpp(), 1);
    // Requests for data are refused even here, since there is no image or rectangle to hand out.
    EXPECT_EQ(n.getImageArea(a), MINILCD::MINILCD_E_NOT_READY);
    EXPECT_EQ(n.getUpdatedRect(r), MINILCD::MINILCD_E_NOT_READY);
    // gNullFrameBuff is one global object, so a call that changed it would be felt by its other
    // users. After initialize and move(3, 3) it must still be null and at x = 0.
    for (int32_t s : {n.initialize(0, 10, 10, 8, nullptr), n.show(), n.move(3, 3), n.update(), n.flush(),
                      n.run(0), n.disconnect()})
        EXPECT_EQ(s, 0);
    EXPECT_TRUE(n.isNull());
    EXPECT_EQ(n.getX(), 0);
}

TEST(MiniLcdFrameBuff, LinksStaySymmetricWhenNeighboursGo) {
    // Held by pointers so that each buffer can be destroyed at a chosen moment while its
    // neighbours live on.
    auto a = std::make_unique<FrameBuff>(), b = std::make_unique<FrameBuff>(), c = std::make_unique<FrameBuff>();
    for (FrameBuff* f : {a.get(), b.get(), c.get()}) ASSERT_EQ(f->initialize(0, 4, 4, 8, nullptr), 0);
    // The links are made from the outer buffers, one forwards and one backwards. Both must also
    // appear in b, which made no call itself.
    ASSERT_EQ(a->connectToNext(b.get()), 0);
    ASSERT_EQ(c->connectToPrev(b.get()), 0);
    EXPECT_EQ(b->getPrev(), a.get());
    EXPECT_EQ(b->getNext(), c.get());
    // Destroying the middle buffer must join its neighbours to each other. Otherwise a and c would
    // keep pointers to freed memory.
    b.reset();
    EXPECT_EQ(a->getNext(), c.get());
    EXPECT_EQ(c->getPrev(), a.get());
    a.reset();  // the head leaves: its follower keeps no link to it
    EXPECT_EQ(c->getPrev(), nullptr);
    FrameBuff lone;
    EXPECT_EQ(c->connectToNext(&lone), MINILCD::MINILCD_E_NOT_READY);  // an uninitialised neighbour
}

// ---- composition ------------------------------------------------------------------------

// A composite with its layers taken from the heap, as the composite frees them.
struct Stack {
    FrameRecorder callback;
    CompositeFrameBuff composite;
    // Pointers for the tests only, as the composite owns the layers. They are stored from bottom
    // to top, and an element's index is also its frame id.
    std::vector<FrameBuff*> children;

    // EXPECT is used because the ASSERT macros return from the function, which a constructor does
    // not allow.
    Stack(uint16_t w, uint16_t h, uint8_t bpp) {
        EXPECT_EQ(composite.initialize(w, h, bpp, &callback), 0);
        EXPECT_EQ(composite.show(), 0);
    }
    // Position and visibility are set before addChild, while the layer has no parent to report to.
    // It takes the composite's depth, and each added layer lies above the earlier ones.
    FrameBuff& add(int x, int y, uint16_t w, uint16_t h, bool visible) {
        FrameBuff* f = MINILCD::makeObject<FrameBuff>("test");
        EXPECT_EQ(f->initialize((int)children.size(), w, h, composite.getBpp(), nullptr), 0);
        f->move(x, y);
        if (visible) f->show();
        EXPECT_EQ(composite.addChild(*f), 0);
        children.push_back(f);
        return *f;
    }
    // The area points at the buffer's own pixels. Writing through pBuffer changes the image
    // without marking anything as updated, so the tests call update themselves.
    T_IMAGEAREA area(const FrameBuff& f) const {
        T_IMAGEAREA a;
        f.getImageArea(a);
        return a;
    }
};

// In a 1-bit row the highest bit is the leftmost pixel. The child covers columns 3 to 10, which
// are the low five bits of byte 0 (0x1F) and the high three of byte 1 (0xE0). The composite's bits
// outside that span must survive, giving 0xBF and 0xF5.
TEST(MiniLcdComposite, OneBitChildAtAnOddColumnTakesOnlyItsBits) {
    Stack s(16, 1, 1);
    FrameBuff& child = s.add(3, 0, 8, 1, true);
    T_IMAGEAREA c = s.area(child), dst = s.area(s.composite);
    c.pBuffer[0] = 0xFF;
    dst.pBuffer[0] = 0xA0;  // pixels 0 and 2 set
    dst.pBuffer[1] = 0x15;  // pixels 11, 13 and 15 set
    ASSERT_EQ(s.composite.update(), 0);
    ASSERT_EQ(s.composite.flush(), 0);
    EXPECT_EQ(dst.pBuffer[0], 0xA0 | 0x1F);
    EXPECT_EQ(dst.pBuffer[1], 0xE0 | 0x15);
    EXPECT_EQ(rectText(s.callback.frames.back().rect), "(0, 0, 15, 0)");

    // Only pixels 4 and 5 of the span (4, 0, 5, 0) change, whatever the child holds beside them.
    dst.pBuffer[0] = 0x00;
    c.pBuffer[0] = 0x5A;  // child pixels 1 and 2 (composite 4 and 5) 1 and 0, pixel 3 (composite 6) 1
    // The child's 0x5A shifted by three columns would put 0x0B into this byte. Limited to columns
    // 4 and 5 it may set only column 4, which is 0x08.
    ASSERT_EQ(s.composite.update(FrameRect(4, 0, 5, 0)), 0);
    ASSERT_EQ(s.composite.flush(), 0);
    EXPECT_EQ(dst.pBuffer[0], 0x08);
}

// At 4 bits a composite and its children can be created, but flushing with a visible child is
// refused and the callback stays silent. Once the only child is hidden there is nothing to
// compose, so the flush succeeds and reports one frame.
TEST(MiniLcdComposite, FormatWithoutCompositionReportsNothing) {
    Stack s(8, 8, 4);
    s.add(0, 0, 8, 8, true);
    s.callback.frames.clear();
    EXPECT_EQ(s.composite.flush(), MINILCD::MINILCD_E_UNSUPPORTED);
    EXPECT_TRUE(s.callback.frames.empty());
    s.children[0]->hide();
    EXPECT_EQ(s.composite.flush(), 0);
    EXPECT_EQ(s.callback.frames.size(), 1u);
}

// Composition against a reference: every composite pixel inside the update
// rectangle takes the topmost visible child's pixel, all others keep theirs.
class CompositionAgainstReference : public testing::TestWithParam<uint8_t> {};

// Each of the 300 rounds builds a random stack, works out the expected picture pixel by pixel and
// compares it with what flush composes. Sizes are small so that edges are hit often: children hang
// over the sides, lie wholly outside or cover each other.
TEST_P(CompositionAgainstReference, RandomStacks) {
    const uint8_t bpp = GetParam();
    // A fixed seed for each depth makes a failing round repeatable with the same build. The
    // distribution and the order in which arguments are evaluated are left to the implementation,
    // so another compiler may produce other stacks.
    std::mt19937 rng(1234 + bpp);
    auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const uint32_t valueMask = bpp == 1 ? 1 : bpp == 8 ? 0xFF : 0xFFFF;
    for (int round = 0; round < 300; ++round) {
        // Widths up to 70 include many that are not multiples of 8, so 1-bit rows often end within
        // a byte.
        const uint16_t W = (uint16_t)pick(1, 70), H = (uint16_t)pick(1, 6);
        Stack s(W, H, bpp);
        const int n = pick(1, 4);
        for (int i = 0; i < n; ++i) {
            // A third of the children start on a byte boundary, where whole bytes are copied.
            const int x = pick(0, 2) == 0 ? 8 * pick(-2, 6) : pick(-20, 60);
            // Three children in four are visible. The hidden ones must leave no trace in the
            // result.
            FrameBuff& f = s.add(x, pick(-3, 7), (uint16_t)pick(1, 40), (uint16_t)pick(1, 5), pick(0, 3) != 0);
            T_IMAGEAREA a = s.area(f);
            // Every byte random, the padding of 1-bit rows included.
            for (size_t b = 0; b < minilcdtest::pixelBytes(a).size(); ++b) a.pBuffer[b] = (uint8_t)rng();
        }
        // This has to come before the composite is filled. The flush composes into those pixels,
        // and an area left pending would be united with the rectangle under test.
        s.composite.flush();  // what showing the composite marked
        T_IMAGEAREA dst = s.area(s.composite);
        for (size_t b = 0; b < minilcdtest::pixelBytes(dst).size(); ++b) dst.pBuffer[b] = (uint8_t)rng();
        // Both edges of a side are drawn independently, so the rectangle may reach outside the
        // composite or be empty, with left greater than right. In the empty case every pixel must
        // stay as it is.
        const FrameRect rect(pick(-5, W), pick(-2, H), pick(-1, W + 5), pick(-1, H + 2));
        std::vector<uint32_t> expected;
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x) {
                // The reference is finished before the flush, because it starts from the
                // composite's present pixels and the flush overwrites them. The children are then
                // visited from bottom to top without stopping, so the last visible one that covers
                // the pixel wins.
                uint32_t v = minilcdtest::pixelAt(dst, x, y);
                if (x >= rect.left && x <= rect.right && y >= rect.top && y <= rect.bottom)
                    for (FrameBuff* f : s.children) {
                        const int cx = x - f->getX(), cy = y - f->getY();
                        if (f->isVisible() && cx >= 0 && cy >= 0 && cx < f->getWidth() && cy < f->getHeight())
                            v = minilcdtest::pixelAt(s.area(*f), cx, cy);
                    }
                expected.push_back(v & valueMask);
            }
        ASSERT_EQ(s.composite.update(rect), 0);
        ASSERT_EQ(s.composite.flush(), 0);
        // All pixels are compared, including those outside the rectangle, so writing too much is
        // caught as well as writing too little.
        for (int y = 0; y < H; ++y)
            for (int x = 0; x < W; ++x)
                ASSERT_EQ(minilcdtest::pixelAt(dst, x, y), expected[(size_t)y * W + x])
                    << "round " << round << " pixel " << x << "," << y << " rect " << rectText(rect);
    }
}

// Names the runs 1bpp, 8bpp and 16bpp, so that a failure tells the depth.
INSTANTIATE_TEST_SUITE_P(Depths, CompositionAgainstReference, testing::Values(1, 8, 16),
                         [](const testing::TestParamInfo<uint8_t>& p) { return std::to_string(p.param) + "bpp"; });

// ---- layers ------------------------------------------------------------------------------

TEST(MiniLcdLayer, ReportsAtOnceAndGlidesAlongItsTimeLine) {
    // Follows one layer on a composite. Showing or updating it marks the composite without a flush
    // of the layer, and run moves it according to the clock. The composite is flushed between the
    // steps so that each check sees only the latest change.
    HeldClock clock;
    Stack s(128, 64, 16);
    VirtualFrameBuff* layer = MINILCD::makeObject<VirtualFrameBuff>("test");
    // The layer gets its parent here and takes the 16 bits per pixel from it. It is made on the
    // heap because the composite will free it.
    ASSERT_EQ(layer->initialize(s.composite, 5, 20, 10), 0);
    EXPECT_EQ(layer->getBpp(), 16);
    ASSERT_EQ(s.composite.addChild(*layer), 0);
    ASSERT_EQ(layer->move(10, 10), 0);
    s.composite.flush();
    ASSERT_EQ(layer->show(), 0);
    EXPECT_EQ(rectText(updated(s.composite)), "(10, 10, 29, 19)");
    s.composite.flush();
    ASSERT_EQ(layer->update(FrameRect(2, 3, 4, 5)), 0);
    EXPECT_EQ(rectText(updated(*layer)), "(0, 0, -1, -1)");  // flushed at once
    // The update (2, 3, 4, 5) is shifted by the layer's position (10, 10).
    EXPECT_EQ(rectText(updated(s.composite)), "(12, 13, 14, 15)");

    EXPECT_EQ(layer->animate(110, 30, (MINILCD::TimeLine::TIMELINE_TYPE)0, 1000, 1, false), MINILCD::MINILCD_E_RANGE);
    ASSERT_EQ(layer->animate(110, 30, MINILCD::TimeLine::TIMELINE_LINEAR, 1000, 1, false), 0);
    clock.advance(250);
    ASSERT_EQ(layer->run(0), 0);
    // After 250 of 1000 ms a linear glide has covered a quarter of the way: 10 + 100 / 4 = 35
    // across and 10 + 20 / 4 = 15 down.
    EXPECT_EQ(layer->getX(), 35);
    EXPECT_EQ(layer->getY(), 15);
    // Refused while the first glide is still running, which must go on to its own target and not
    // to (0, 0).
    EXPECT_EQ(layer->animate(0, 0, (MINILCD::TimeLine::TIMELINE_TYPE)12, 1000, 1, false), MINILCD::MINILCD_E_RANGE);
    // Goes far beyond the remaining 750 ms, so the layer must stop exactly at its target and not
    // run past it.
    clock.advance(5000);
    layer->run(0);
    EXPECT_EQ(layer->getX(), 110);  // ended at the target; the refused animate changed nothing
    EXPECT_EQ(layer->getY(), 30);
    s.composite.flush();
    layer->run(0);  // stays: nothing more to report
    EXPECT_EQ(rectText(updated(s.composite)), "(0, 0, -1, -1)");

    ASSERT_EQ(layer->animate(0, 0, MINILCD::TimeLine::TIMELINE_LINEAR, 1000, 0, false), 0);
    // If the animation stayed active, the run 300 ms later would pull the layer away from x = 50.
    ASSERT_EQ(layer->move(50, 50), 0);  // a move ends the animation
    EXPECT_FALSE(layer->isAnimating());
    clock.advance(300);
    layer->run(0);
    EXPECT_EQ(layer->getX(), 50);
}

// ---- bitmap data --------------------------------------------------------------------------

struct BitmapCase {
    int32_t width, height, bpp;
    int32_t status;
    // Sizes in bytes. The total is 40 for the header, plus the palette, plus the row size times
    // the height.
    uint32_t palette, row, total;
};

// Rows are padded to a multiple of 4 bytes: 10 pixels at 24 bits need 30 and take 32, so three
// rows and the header make 136. Palettes have 4 bytes per entry, giving 8, 64 and 1024 bytes for
// 1, 4 and 8 bits, while 15 and 16 bits store three colour masks in 12. An image without pixels is
// valid and keeps its header and palette, 1064 bytes at 8 bits.
TEST(MiniLcdBitmapData, BlocksHaveTheirHeaderPaletteAndPaddedRows) {
    const BitmapCase cases[] = {
        {10, 3, 1, 0, 8, 4, 60},          {10, 3, 24, 0, 0, 32, 136},    {1, 1, 2, MINILCD::MINILCD_E_NOT_FOUND, 0, 0, 0},
        {5, 2, 4, 0, 64, 4, 112},         {3, 2, 8, 0, 1024, 4, 1072},   {3, 1, 15, 0, 12, 8, 60},
        {3, 1, 16, 0, 12, 8, 60},         {3, 2, 32, 0, 0, 12, 64},      {0, 0, 8, 0, 1024, 0, 1064},
        {4096, 4096, 32, MINILCD::MINILCD_E_NO_MEMORY, 0, 0, 0}, {-1, 3, 8, MINILCD::MINILCD_E_RANGE, 0, 0, 0},
    };
    for (const BitmapCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.width << " x " << c.height << " at " << c.bpp);
        MINILCD::BitmapData b;
        ASSERT_EQ(b.create(c.width, c.height, c.bpp), c.status);
        const uint8_t* data = nullptr;
        uint32_t size = 0;
        // Answers 0 even if create failed, so callers must look at the pointer, which is then
        // null.
        ASSERT_EQ(b.getFileData(&data, &size), 0);
        if (c.status != 0) {
            EXPECT_FALSE(b.isInitialized());
            EXPECT_EQ(data, nullptr);
            continue;
        }
        EXPECT_EQ(size, c.total);
        // The block's storage must be exactly as large as the reported size, with no spare bytes.
        EXPECT_EQ(KLIB::GetStoragePayloadSize(data), c.total);
        using MINILCD::BitmapData;
        EXPECT_EQ(BitmapData::get4Byte(data), 40u);
        EXPECT_EQ(b.getWidth(), c.width);
        EXPECT_EQ(b.getHeight(), c.height);
        // A negative height in a bitmap header means that the rows run from top to bottom.
        EXPECT_EQ((int32_t)BitmapData::get4Byte(data + 8), -c.height);
        EXPECT_EQ(BitmapData::get2Byte(data + 12), 1);
        EXPECT_EQ(BitmapData::get2Byte(data + 14), c.bpp);
        // The value 3 tells a reader of the bitmap that colour masks follow the header in place of
        // a palette.
        EXPECT_EQ(BitmapData::get4Byte(data + 16), (c.bpp == 15 || c.bpp == 16) ? 3u : 0u);
        EXPECT_EQ(b.getPixels(), data + 40 + c.palette);
        // New pixels must be zero. For the image without pixels the start equals the size and the
        // loop does not run.
        for (uint32_t i = 40 + c.palette; i < size; ++i) ASSERT_EQ(data[i], 0);
    }
}

// Palette entries are read as 0x00RRGGBB. The test checks the default colours at 1, 4 and 8 bits,
// the masks for 16 bits, and which changes are accepted after creation.
TEST(MiniLcdBitmapData, PalettesAndMasks) {
    using MINILCD::BitmapData;
    BitmapData one, four, eight, sixteen;
    ASSERT_EQ(one.create(8, 1, 1), 0);
    ASSERT_EQ(four.create(8, 1, 4), 0);
    ASSERT_EQ(eight.create(8, 1, 8), 0);
    ASSERT_EQ(sixteen.create(8, 1, 16), 0);
    const uint8_t* d;
    uint32_t n;
    one.getFileData(&d, &n);
    EXPECT_EQ(BitmapData::get4Byte(d + 40), 0u);
    EXPECT_EQ(BitmapData::get4Byte(d + 44), 0x00FFFFFFu);
    four.getFileData(&d, &n);
    EXPECT_EQ(BitmapData::get4Byte(d + 40 + 4 * 5), 0x00FF0000u);  // stored blue, green, red
    EXPECT_EQ(BitmapData::get4Byte(d + 40 + 4 * 12), 0x00000080u);
    eight.getFileData(&d, &n);
    // The 8-bit index is 36 * red + 6 * green + blue with steps from 0 to 5 of 0x33 each. Steps 5,
    // 2 and 1 give index 193 and the colour FF, 66, 33. Indexes from 216 lie beyond this cube, and
    // 240 is checked to be black.
    EXPECT_EQ(BitmapData::get4Byte(d + 40 + 4 * (36 * 5 + 6 * 2 + 1)), 0x00FF6633u);
    EXPECT_EQ(BitmapData::get4Byte(d + 40 + 4 * 240), 0u);
    sixteen.getFileData(&d, &n);
    // The masks for red, green and blue have 5, 6 and 5 bits.
    EXPECT_EQ(BitmapData::get4Byte(d + 40), 0xF800u);
    EXPECT_EQ(BitmapData::get4Byte(d + 44), 0x07E0u);
    EXPECT_EQ(BitmapData::get4Byte(d + 48), 0x001Fu);

    EXPECT_EQ(four.setPalette(15, 1, 2, 3), 0);
    four.getFileData(&d, &n);
    EXPECT_EQ(BitmapData::get4Byte(d + 40 + 60), 0x00010203u);
    // The last index at 4 bits is 15, set just above. At 16 bits there is no palette, so even
    // index 0 is refused.
    EXPECT_EQ(four.setPalette(16, 1, 2, 3), MINILCD::MINILCD_E_UNSUPPORTED);
    EXPECT_EQ(sixteen.setPalette(0, 1, 2, 3), MINILCD::MINILCD_E_UNSUPPORTED);
    // A second create answers 0 but does nothing, so the width stays 8. The status alone does not
    // tell a caller that the new size was taken.
    EXPECT_EQ(one.create(100, 100, 32), 0);  // built once
    EXPECT_EQ(one.getWidth(), 8);
    EXPECT_EQ(one.getFileData(nullptr, &n), MINILCD::MINILCD_E_RANGE);
}

}  // namespace
