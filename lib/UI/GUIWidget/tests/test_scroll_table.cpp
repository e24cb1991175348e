// Scroll area offsets, grid snapping and flicks, momentum, the encoder; the
// table's layout, selection, encoder selection and reload.
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "UI/GUIWidget/gui_PATable.h"
#include "WidgetFixture.h"

using namespace UIWidgets;

namespace {

// Feeds presses, moves and encoder events to scroll areas and tables, then compares the offset,
// velocity, selection and cell positions with worked numbers. ScrollTest builds an area on the
// shared root window and records the offsets it reports. Its drags use simulated time, so the
// speed of a gesture follows from the distances and pauses a test passes in. TableTest puts tables
// into a 200 x 200 frame, with Lines supplying cells 40 high, so five lines fill the view. Offsets
// that are animated must have settled before a test reads them.
const PanelId kTouchAndTurn(0x20080000u);

class ScrollTest : public widgettest::WidgetTest {
protected:
    // A vertical area 400 high over content of the given height.
    PAScrollArea& area(int contentHeight, Qt::Orientation type = Qt::Vertical) {
        root.show();
        PAScrollArea* a = new PAScrollArea(&root);
        a->setScrollType(type);
        a->setGeometry(0, 0, 400, 400);
        PAWidget* content = new PAWidget(nullptr);
        // contentHeight is the length along the scroll direction, so a horizontal area uses it as
        // the width. The view is 400 long, which leaves contentHeight - 400 to scroll: 1000 gives
        // offsets 0 to 600.
        content->resize(type == Qt::Vertical ? QSize(400, contentHeight) : QSize(contentHeight, 400));
        a->setContentWidget(content);
        a->show();
        QObject::connect(a, &PAScrollArea::offsetChanged, [this, a] { offsets.push_back(a->offsetValue()); });
        return *a;
    }
    // A drag from y 300 by dy, two moves 50 ms apart, released holdMs after the press.
    void drag(PAScrollArea& a, int dy, uint32_t holdMs) {
        press(a, QPoint(10, 300));
        move(a, QPoint(10, 300 + dy / 2), 50);
        move(a, QPoint(10, 300 + dy), 50);
        // The two moves have used up 100 ms already. The subtraction is unsigned, so holdMs must
        // be at least 100 or the wait wraps round to a huge value.
        rig::advanceMs(holdMs - 100);
        release(a, QPoint(10, 300 + dy));
    }
    // Returns false when the animation still runs after 3000 ms; callers assert on the result,
    // because an offset read earlier would be a value in mid-animation.
    static bool settle(PAScrollArea& a) {
        return rig::pumpUntil([&] { return !a.isAnimating(); }, 3000);
    }
    std::vector<int> offsets;
};

}  // namespace

TEST_F(ScrollTest, OffsetStaysInsideTheContent) {
    PAScrollArea& a = area(1000, Qt::Horizontal);
    struct Case {
        int set;
        int offset;
        // The running total over all rows so far, not the changes of one row. Setting 600 after
        // 900 leaves it at 1, because 900 was already limited to 1000 - 400 = 600.
        size_t changes;
    } cases[] = {{900, 600, 1}, {600, 600, 1}, {-5, 0, 2}, {250, 250, 3}};
    for (const Case& c : cases) {
        a.setOffsetValue(c.set);
        EXPECT_EQ(a.offsetValue(), c.offset) << c.set;
        EXPECT_EQ(a.contentWidget()->x(), -c.offset);
        EXPECT_EQ(offsets.size(), c.changes) << "offsetChanged only on a change";
    }
    int started = 0, finished = 0;
    QObject::connect(&a, &PAScrollArea::animationStarted, [&] { ++started; });
    QObject::connect(&a, &PAScrollArea::animationFinished, [&] { ++finished; });
    a.setOffsetValueWithAnimated(100, 0);
    EXPECT_EQ(a.offsetValue(), 100) << "duration 0: at once";
    // The sum is 0 only if neither signal fired, so a zero duration takes the direct path and not
    // a very short animation.
    EXPECT_EQ(started + finished, 0);

    // Replacing the content hands the old widget back without a parent, so the test has to delete
    // it itself.
    PAWidget* old = a.contentWidget();
    PAWidget next;
    next.resize(2000, 400);
    a.setContentWidget(&next);
    EXPECT_EQ(old->parent(), nullptr) << "given back, alive";
    EXPECT_EQ(a.offsetValue(), 0);
    a.setContentWidget(nullptr);
    delete old;
    a.setOffsetValue(50);
    EXPECT_EQ(a.offsetValue(), 0) << "nothing to scroll";
    // Locked before the content returns: 2000 wide would allow offsets up to 1600, so the 0 below
    // comes from the lock and not from an empty range.
    a.offsetLocked = true;
    a.setContentWidget(&next);
    a.setOffsetValue(50);
    EXPECT_EQ(a.offsetValue(), 0) << "locked";
    // next lives on the stack while the area stays with root beyond this test, so it is taken out
    // before it is destroyed.
    a.setContentWidget(nullptr);
}

TEST_F(ScrollTest, GestureEndsOnTheGrid) {
    struct Case {
        int start;
        // Negative is a finger moving up, which raises the offset: from 30 by -120 the drag itself
        // reaches 150 before the grid takes over.
        int dy;
        uint32_t holdMs;
        int end;
    } cases[] = {
        {30, -120, 300, 100},  // a flick: one step on from step 0
        {30, -120, 600, 200},  // too slow: the nearest step to 150
        {60, -80, 300, 100},   // too short: the nearest step to 140
        {20, 120, 300, 0},     // a flick back from step 0 stays there
        {1560, -120, 300, 1600},  // the last step: (2000 - 1) / 100 = 19, limited to 1600
    };
    for (const Case& c : cases) {
        // A fresh area for each row, deleted at the end of the round, so that no velocity or
        // animation carries over and no older area lies in the way.
        PAScrollArea& a = area(2000);
        a.setGridSize(100);
        a.setOffsetValue(c.start);
        drag(a, c.dy, c.holdMs);
        EXPECT_EQ(a.velocity(), 0.0f) << "momentum is off";
        ASSERT_TRUE(settle(a));
        EXPECT_EQ(a.offsetValue(), c.end) << "from " << c.start << " by " << c.dy << " in " << c.holdMs << " ms";
        delete &a;
    }
}

TEST_F(ScrollTest, MomentumCoastsWithTheDecayAndSettlesOnTheGrid) {
    PAScrollArea& a = area(2000);
    a.setGridSize(100);
    a.momentumEnabled = true;
    int started = 0;
    QObject::connect(&a, &PAScrollArea::animationStarted, [&] { ++started; });
    press(a, QPoint(10, 300));
    move(a, QPoint(10, 270), 50);
    move(a, QPoint(10, 240), 50);
    release(a, QPoint(10, 240));
    // The velocity has the finger's sign, so it is negative while the offset grows. Its size
    // matches the 30 pixels of one 50 ms move.
    EXPECT_EQ(a.velocity(), -30.0f) << "60 pixels in 100 ms";
    EXPECT_EQ(started, 1);
    // Both conditions are needed: coasting ends when the velocity reaches 0, but the move to the
    // grid may still be running then.
    ASSERT_TRUE(rig::pumpUntil([&] { return a.velocity() == 0.0f && !a.isAnimating(); }, 5000));
    // Stops the test if there are fewer than six entries; the range built from begin() + 6 would
    // otherwise run past the end.
    ASSERT_GE(offsets.size(), 6u);
    // The first two entries are the drag. The coasting steps shrink by a factor of 0.6: 30, 18,
    // 10.8, 6.48, which gives 90, 108, 118.8 and 125.28 before rounding.
    EXPECT_EQ(std::vector<int>(offsets.begin(), offsets.begin() + 6), (std::vector<int>{30, 60, 90, 108, 119, 125}))
        << "30, 18, 11 and 6 pixels on four ticks";
    for (size_t i = 6; i < offsets.size(); ++i) EXPECT_LT(offsets[i], 125) << "then towards the grid";
    EXPECT_EQ(a.offsetValue(), 100);
    EXPECT_EQ(started, 1) << "the settle after coasting starts no second animation";

    // A finger that stopped before lifting does not coast.
    offsets.clear();
    a.setOffsetValue(0);
    press(a, QPoint(10, 300));
    move(a, QPoint(10, 270), 50);
    move(a, QPoint(10, 240), 50);
    // Two moves on the spot add 100 ms without distance, which brings the velocity down to 0
    // before the release.
    move(a, QPoint(10, 240), 50);
    move(a, QPoint(10, 240), 50);
    release(a, QPoint(10, 240));
    EXPECT_EQ(a.velocity(), 0.0f);
    ASSERT_TRUE(settle(a));
    EXPECT_EQ(a.offsetValue(), 100) << "settled on the nearest step to 60";
}

TEST_F(ScrollTest, EncoderStepsTheGridFasterAtSpeed) {
    struct Case {
        int start;
        int ticks;
        unsigned speed;
        int offset;
    } cases[] = {
        {0, 1, 0, 10}, {0, 1, 1, 10}, {0, 3, 10, 200}, {500, -1, 12, 300}, {1600, 1, 10, 1601}, {100, -1, 10, 0},
    };
    // 2001 puts the largest offset at 1601, off the grid of 10, so the row starting at 1600 shows
    // that the end of the content wins over the grid.
    PAScrollArea& a = area(2001);
    a.setGridSize(10);
    // Speeds 0 and 1 both give one grid step per tick. At higher speed the distance is not simply
    // ticks x speed x grid: 3 ticks at speed 10 and 1 tick at speed 12 both move 200.
    for (const Case& c : cases) {
        a.setOffsetValue(c.start);
        HUIEncoderEvent e(kTouchAndTurn, c.ticks, c.speed, false);
        EXPECT_TRUE(QApplication::sendEvent(&a, &e));
        EXPECT_EQ(a.offsetValue(), c.offset) << c.start << " speed " << c.speed;
    }
    a.setGridSize(0);
    a.setOffsetValue(100);
    HUIEncoderEvent pixel(kTouchAndTurn, 1, 1, false);
    QApplication::sendEvent(&a, &pixel);
    EXPECT_EQ(a.offsetValue(), 101) << "without a grid one pixel";
}

TEST_F(ScrollTest, AButtonInsideLeavesAMovingFingerToTheArea) {
    PAScrollArea& a = area(2000);
    PAButton* b = new PAButton(a.contentWidget(), PAButton::Push, "B", 300);
    // Covers y 280 to 339 of the content, so the press at 300 lands on the button.
    b->setGeometry(0, 280, 100, 60);
    b->show();
    int presses = 0;
    QObject::connect(b, &PAButton::pressed, [&](PAButton*) { ++presses; });
    // The finger's points in the area, delivered to the button where it is now.
    auto at = [&](int y) { return b->mapFrom(&a, QPoint(10, y)); };
    press(*b, at(300));
    EXPECT_TRUE(a.isPressed()) << "the area sees the touch";
    move(*b, at(280), 50);
    move(*b, at(260), 50);
    EXPECT_EQ(a.offsetValue(), 40) << "the content follows the finger";
    release(*b, at(260));
    // Gives a delayed press the time to fire before the count is checked.
    runFor(400);
    EXPECT_EQ(presses, 0);
    // While this attribute is set on the content, Qt delivers no mouse events to it or its
    // children, so the button would stay dead after the gesture.
    EXPECT_FALSE(a.contentWidget()->testAttribute(Qt::WA_TransparentForMouseEvents)) << "touchable again";
}

namespace {

class Lines : public PATable::ICallBack {
public:
    PATableCell* createCell(PATable*, unsigned int line, PAWidget* base) override {
        ++created;
        if (line >= refuseFrom) return nullptr;
        PATableCell* cell = new PATableCell(base);
        cell->resize(200, 40);
        return cell;
    }
    // Returning the same cell keeps it in place; the count lets the reload test see how many lines
    // were refreshed.
    PATableCell* modifyCell(PATable*, unsigned int, PATableCell* cell) override {
        ++modified;
        return cell;
    }
    kerr_t disposeCell(PATable*, unsigned int, PATableCell* cell) override {
        delete cell;
        return RES_NONE;
    }
    // Must agree with the height given in createCell; the line offsets and content heights in the
    // tests are multiples of this 40.
    int getCellSize(const PATable*, unsigned int) const override { return 40; }
    int created = 0, modified = 0;
    unsigned refuseFrom = 0xFFFFFFFFu;
};

class TableTest : public widgettest::WidgetTest {
protected:
    TableTest() {
        root.show();
        // Sized before any table is made, because a table takes its parent's whole rectangle.
        frame.resize(200, 200);
        frame.show();
    }
    PATable& table(unsigned rows) {
        PATable* t = new PATable(&frame, Qt::Vertical, rows, lines);
        t->show();
        QObject::connect(t, &PATable::changeSelected, [this] { ++changes; });
        return *t;
    }
    void tick(PATable& t, int ticks, unsigned speed) {
        HUIEncoderEvent e(kTouchAndTurn, ticks, speed, false);
        EXPECT_TRUE(QApplication::sendEvent(&t, &e));
    }
    // A child of root and also a member: members go before the base class, so the frame leaves
    // root before root deletes its children.
    PAWidget frame{&root};
    Lines lines;
    int changes = 0;
};

}  // namespace

TEST_F(TableTest, LaysOutCellsAndCoastsByItsLength) {
    PATable& t = table(51);
    EXPECT_EQ(t.geometry(), QRect(0, 0, 200, 200)) << "the parent's whole rectangle";
    EXPECT_EQ(t.cellCount(), 51u);
    EXPECT_EQ(t.tableCell(3)->pos(), QPoint(0, 120));
    EXPECT_EQ(t.calcLineOffset(3), 120);
    EXPECT_EQ(t.contentBase().size(), QSize(200, 51 * 40));
    EXPECT_TRUE(t.momentumEnabled);
    EXPECT_FLOAT_EQ(t.momentumDecay(), 0.9f);
    EXPECT_EQ(t.objectName(), "PATableScrollArea");
    EXPECT_EQ(t.contentBase().objectName(), "ContentBase");
    // 50 and 51 rows lie on the two sides of the limit between the short and the long decay.
    PATable& shorter = table(50);
    EXPECT_FLOAT_EQ(shorter.momentumDecay(), 0.6f);

    struct Case {
        int offset;
        unsigned line;
    } cases[] = {{1, 1}, {40, 1}, {41, 2}, {0, 0}, {-3, 0}, {100000, 50}};
    for (const Case& c : cases) EXPECT_EQ(shorter.calcLine(c.offset), c.line) << c.offset;
}

TEST_F(TableTest, SelectionSingleAndMultiple) {
    PATable& t = table(10);
    EXPECT_EQ(t.selected(), 0xFFFFFFFFu);
    EXPECT_EQ(t.setSelected(3, false), RES_NONE);
    EXPECT_EQ(t.setSelected(5, true), RES_NONE);
    EXPECT_EQ(changes, 2);
    QList<unsigned> list;
    t.selected(list);
    EXPECT_EQ(list, (QList<unsigned>{3, 5})) << "multiple keeps the earlier selection";
    // Returns early although 5 is selected as well, so the multiple selection survives. Choosing 7
    // below does replace the whole list.
    EXPECT_EQ(t.setSelected(3, false), RES_NONE);
    EXPECT_EQ(changes, 2) << "3 is the first selected: nothing happens";
    t.selected(list);
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(t.setSelected(7, false), RES_NONE);
    t.selected(list);
    EXPECT_EQ(list, QList<unsigned>{7});
    EXPECT_EQ(t.setSelected(10, false), ERR);
    EXPECT_EQ(t.clearSelected(10), ERR);
    EXPECT_EQ(t.clearSelected(7), RES_NONE);
    EXPECT_EQ(t.selected(), 0xFFFFFFFFu);
}

TEST_F(TableTest, EncoderSelectsAndScrollsTheLineIntoView) {
    PATable& t = table(20);
    tick(t, 1, 0);
    EXPECT_EQ(t.selected(), 5u) << "f = 6, start 4";
    EXPECT_EQ(t.offsetValue(), 40) << "line 5 ends at the bottom edge";
    t.clearSelected();
    t.setOffsetValue(0);
    tick(t, -1, 0);
    EXPECT_EQ(t.selected(), 0u);
    t.setOffsetValue(400);
    tick(t, 1, 0);
    EXPECT_EQ(t.selected(), 1u);
    EXPECT_EQ(t.offsetValue(), 40) << "a line above the view comes to the top edge";

    PATable& longer = table(100);
    longer.setSelected(0, false);
    tick(longer, 1, 10);
    EXPECT_EQ(longer.selected(), 10u) << "speed 10 on 100 lines: 10 per tick";
    tick(longer, 1, 1);
    EXPECT_EQ(longer.selected(), 11u);
    HUIEncoderEvent other(PanelId(0x20070000u), 1, 0, false);
    EXPECT_FALSE(QApplication::sendEvent(&longer, &other)) << "only the touch-and-turn encoder";
}

TEST_F(TableTest, ReloadAndReplace) {
    PATable& t = table(5);
    lines.modified = 0;
    // The largest unsigned value keeps the present row count and refreshes each of the 5 cells.
    EXPECT_EQ(t.reload(0xFFFFFFFFu), RES_NONE);
    EXPECT_EQ(lines.modified, 5);
    EXPECT_EQ(t.rowCount(), 5u);
    EXPECT_EQ(t.reload(8), RES_NONE);
    EXPECT_EQ(t.cellCount(), 8u);
    EXPECT_EQ(t.tableCell(7)->pos(), QPoint(0, 280));
    EXPECT_EQ(t.reload(2), RES_NONE);
    EXPECT_EQ(t.cellCount(), 2u);
    EXPECT_EQ(t.contentBase().height(), 80);

    PATableCell spare;
    spare.resize(200, 40);
    // Fetched before the swap, as tableCell(1) returns spare afterwards. It goes back in below, so
    // the table does not keep a cell that lives on this stack.
    PATableCell* previous = t.tableCell(1);
    EXPECT_EQ(t.replace(1, spare, true), RES_NONE);
    EXPECT_EQ(t.tableCell(1), &spare);
    EXPECT_EQ(spare.pos(), QPoint(0, 40));
    EXPECT_EQ(t.replace(2, spare, false), ERR) << "beyond the cell list";
    EXPECT_EQ(t.replace(1, *previous, false), RES_NONE);
    EXPECT_EQ(t.detatchAllCells(), RES_NONE);
    EXPECT_EQ(t.cellCount(), 0u);
    tick(t, 1, 0);  // nothing to select
    EXPECT_EQ(previous->parent(), &t.contentBase()) << "still the table's to delete";
}
