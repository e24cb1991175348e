// The item-cache list table: cells for the view scope only, rebinding and
// the queued collection, selection through the list model.
#include <gtest/gtest.h>

#include <deque>

#include "OrvaneGUI/OrvaneTable.h"
#include "RigApp.h"

using ORVANE::ItemCache;
using ORVANE::OrvaneTable;
using ORVANE::OrvaneTableCell;
using UIWidgets::PATable;
using UIWidgets::PATableCell;

namespace {

class Item : public ItemCache {
public:
    explicit Item(const std::string& name) { uniqueIDValue = KVariant(name.c_str(), 64); }
};

// A cell whose title animation restarts whenever its selection changes.
class TitleCell : public OrvaneTableCell {
public:
    TitleCell(QWidget* parent, unsigned index, ItemCache* item) : OrvaneTableCell(parent, index, item) {}
    // Like a list cell, it keeps the list model's flag in step.
    kerr_t setSelected(bool selected) override {
        // The comparison must precede the base call, which updates isSelected(). Setting the same
        // state again leaves the time line alone; a real change puts it to 0.
        if (selected != isSelected()) timeLine = 0.0;
        // Writing the flag here is what makes a selection set on a cell visible to
        // Lines::getSelected.
        if (itemCache() != nullptr) itemCache()->selected = selected;
        return OrvaneTableCell::setSelected(selected);
    }
    double getTimeLineValue() const override { return timeLine; }
    void setTimeLineValue(double value) override { timeLine = value; }
    double timeLine = 0.0;
};

// List model and cell factory in one. The two counters let a test tell a newly made cell from a
// rebound one.
class Lines : public PATable::ICallBack {
public:
    explicit Lines(unsigned count) {
        for (unsigned i = 0; i < count; ++i) items.emplace_back("Item" + std::to_string(i));
    }
    PATableCell* createCell(PATable*, unsigned line, UIWidgets::PAWidget* base) override {
        // Lines past the end get no cell and are not counted, so created is the number of cells
        // really made.
        if (line >= items.size()) return nullptr;
        ++created;
        TitleCell* cell = new TitleCell(base, line, &items[line]);
        cell->resize(770, 50);
        return cell;
    }
    // A line beyond the list binds nothing.
    PATableCell* modifyCell(PATable*, unsigned line, PATableCell* cell) override {
        // Counts the call even when nothing is bound; the cell then keeps its former index and
        // item.
        ++modified;
        if (line >= items.size()) return cell;
        OrvaneTableCell* c = static_cast<OrvaneTableCell*>(cell);
        c->setIndex(line);
        c->setItemCache(&items[line]);
        return cell;
    }
    // The table hands a cell back here, and the delete matches the new in createCell.
    kerr_t disposeCell(PATable*, unsigned, PATableCell* object) override {
        delete object;
        return 0;
    }
    // With 50 pixels a line, line n begins at 50 * n and the 300 pixel window holds six full
    // lines.
    int getCellSize(const PATable*, unsigned) const override { return 50; }
    // Serves lines that have no cell; a line past the end is refused with 0x80000000 and nothing
    // changes.
    kerr_t setSelected(PATable*, unsigned line, bool selected) override {
        if (line >= items.size()) return (kerr_t)0x80000000;
        items[line].selected = selected;
        return 0;
    }
    // The range is tested first, so a line past the end reads as unselected.
    bool getSelected(const PATable*, unsigned line) const override {
        return line < items.size() && items[line].selected;
    }
    // Cells hold pointers into this list. A deque leaves its elements in place when it grows or
    // shrinks at the end, so pointers to the remaining items stay valid.
    std::deque<Item> items;
    int created = 0;
    int modified = 0;
};

struct TableTest : ::testing::Test {
    // Members are built in the order of their declaration: this one creates the application before
    // window, because a QWidget needs one.
    struct AppFirst {
        AppFirst() { (void)rig::app(); }
    } appFirst;
    TableTest() { window.resize(770, 300); }
    // The loop also looks at the line after the last (<=), so a cell there would show up as an
    // extra index.
    static std::vector<unsigned> indices(OrvaneTable& table) {
        std::vector<unsigned> out;
        for (unsigned line = 0; line <= table.cellCount(); ++line)
            if (table.searchCellAtIndex(line) != nullptr) out.push_back(line);
        return out;
    }
    // Both ends count: range(0, 6) is seven lines.
    static std::vector<unsigned> range(unsigned first, unsigned last) {
        std::vector<unsigned> out;
        for (unsigned i = first; i <= last; ++i) out.push_back(i);
        return out;
    }
    QWidget window;
};

}  // namespace

TEST_F(TableTest, OnlyTheViewScopeHasCells) {
    struct Case {
        unsigned items;
        int offset;
        std::vector<unsigned> lines;
    } cases[] = {
        {100, 0, range(0, 6)}, {100, 4700, range(94, 99)}, {3, 0, range(0, 2)}, {500, 0, range(0, 6)},
        {1000, 20025, range(400, 407)},
    };
    for (const Case& c : cases) {
        Lines lines(c.items);
        OrvaneTable table(&window, Qt::Vertical, c.items, lines);
        ASSERT_EQ(table.height(), 300);
        // Six full lines and one more make seven, or fewer when the list is shorter.
        EXPECT_EQ(lines.created, 7 < (int)c.items ? 7 : (int)c.items) << "at construction";
        table.setOffsetValue(c.offset);
        // Cells that fell out of scope go in a queued collection, so the events must run before
        // the cells are counted.
        rig::pumpPosted();
        EXPECT_EQ(indices(table), c.lines) << c.items << " at " << c.offset;
        EXPECT_EQ(table.cellWidgetCount(), c.lines.size());
        EXPECT_EQ(table.cellCount(), c.items) << "the items, not the cell widgets";
        EXPECT_EQ(table.contentBase().size(), QSize(770, 50 * (int)c.items));
        for (unsigned line : c.lines) {
            OrvaneTableCell* cell = table.searchCellAtIndex(line);
            EXPECT_EQ(cell->pos(), QPoint(0, 50 * (int)line));
            EXPECT_EQ(cell->itemCache(), &lines.items[line]);
            // The window is never shown, so isVisible() would be false; isVisibleTo looks no
            // further up than the table.
            EXPECT_TRUE(cell->isVisibleTo(&table));
        }
    }
}

TEST_F(TableTest, ScrollingOneLineMakesACellAndCollectsOneLater) {
    Lines lines(100);
    OrvaneTable table(&window, Qt::Vertical, 100, lines);
    ASSERT_EQ(lines.created, 7);
    table.setOffsetValue(50);
    EXPECT_EQ(lines.created, 8) << "every cell lay in the old scope";
    EXPECT_EQ(indices(table), range(0, 7)) << "both scopes until the queued collection";
    rig::pumpPosted();
    EXPECT_EQ(indices(table), range(1, 7));

    // Within the window's first line and cell count nothing changes.
    table.setOffsetValue(60);
    EXPECT_EQ(lines.created, 8);
    // A jump makes the new scope's cells; a second jump before the
    // collection rebinds the cells outside both scopes instead.
    table.setOffsetValue(2000);
    EXPECT_EQ(lines.created, 15);
    const int modified = lines.modified;
    table.setOffsetValue(1000);
    EXPECT_EQ(lines.created, 15);
    EXPECT_EQ(lines.modified, modified + 7);
    rig::pumpPosted();
    EXPECT_EQ(indices(table), range(20, 26));
}

TEST_F(TableTest, ReloadKeepsOrChangesTheRowCount) {
    Lines lines(100);
    OrvaneTable table(&window, Qt::Vertical, 100, lines);
    EXPECT_FLOAT_EQ(table.momentumDecay(), 0.9f);
    const int modified = lines.modified;
    // 0xFFFFFFFF keeps the row count as it is.
    ASSERT_EQ(table.reload(0xFFFFFFFF), 0);
    EXPECT_EQ(table.cellCount(), 100u);
    EXPECT_FLOAT_EQ(table.momentumDecay(), 0.9f);
    EXPECT_EQ(indices(table), range(0, 6));
    EXPECT_EQ(lines.modified, modified) << "bound lines keep their cells";

    // Item has no default constructor, so resize wants a filler even for shrinking, where it is
    // not inserted. The list is cut before reload, so the callbacks already refuse the lines
    // beyond it.
    lines.items.resize(30, Item("x"));
    ASSERT_EQ(table.reload(30), 0);
    EXPECT_EQ(table.cellCount(), 30u);
    // The decay depends on the row count: 0.9 at 100 rows, 0.6 at 30.
    EXPECT_FLOAT_EQ(table.momentumDecay(), 0.6f);
    EXPECT_EQ(table.contentBase().height(), 1500);

    // A shorter list at the end: the scope moves back, lines beyond get no cell.
    table.setOffsetValue(1200);
    rig::pumpPosted();
    lines.items.resize(26, Item("x"));
    ASSERT_EQ(table.reload(26), 0);
    EXPECT_EQ(indices(table), range(24, 25));
}

TEST_F(TableTest, SelectionGoesToCellsOrThroughTheCallback) {
    Lines lines(100);
    OrvaneTable table(&window, Qt::Vertical, 100, lines);
    int changes = 0;
    QObject::connect(&table, &PATable::changeSelected, [&] { ++changes; });
    EXPECT_EQ(table.selected(), 0xFFFFFFFFu);

    lines.items[50].selected = true;
    EXPECT_EQ(table.selected(), 50u);
    EXPECT_EQ(table.clearSelected(50), 0) << "no cell: the callback answers";
    EXPECT_FALSE(lines.items[50].selected);
    EXPECT_EQ(table.clearSelected(200), (kerr_t)0x80000000);
    EXPECT_EQ(changes, 2);

    // This line has a cell, and it is the cell's setSelected that writes the item's flag.
    EXPECT_EQ(table.setSelectedToCell(2, true), 0);
    EXPECT_TRUE(table.searchCellAtIndex(2)->isSelected());
    EXPECT_TRUE(lines.items[2].selected);

    lines.items[3].selected = true;
    lines.items[60].selected = true;
    // The 99 shows that the list is replaced and not added to.
    QList<unsigned> all{99};
    ASSERT_EQ(table.selected(all), 0);
    EXPECT_EQ(all, (QList<unsigned>{2, 3, 60}));
    // Selecting 70 clears 2, 3 and 60, whether they have a cell or not, and the count goes only
    // from 2 to 3 for the whole move.
    ASSERT_EQ(table.setSelected(70, false), 0);
    EXPECT_FALSE(lines.items[60].selected);
    EXPECT_TRUE(lines.items[70].selected);
    EXPECT_FALSE(table.searchCellAtIndex(3)->isSelected());
    EXPECT_FALSE(lines.items[2].selected);
    EXPECT_EQ(changes, 3);
    ASSERT_EQ(table.setSelected(70, false), 0);
    EXPECT_EQ(changes, 3) << "the selected line again changes nothing";
}

TEST_F(TableTest, TheSelectedTitleKeepsItsAnimationThroughRebinding) {
    Lines lines(100);
    OrvaneTable table(&window, Qt::Vertical, 100, lines);
    lines.items[3].selected = true;
    TitleCell* selected = static_cast<TitleCell*>(table.searchCellAtIndex(3));
    (void)selected->setSelected(true);
    // Has to follow setSelected(true), which has just put the time line to 0.
    selected->timeLine = 0.7;
    table.setOffsetValue(50);
    EXPECT_TRUE(selected->isSelected());
    EXPECT_DOUBLE_EQ(selected->timeLine, 0.7);
    rig::pumpPosted();

    // The list model moved the selection: the cell now showing the selected
    // item restarts its animation.
    lines.items[3].selected = false;
    lines.items[5].selected = true;
    TitleCell* other = static_cast<TitleCell*>(table.searchCellAtIndex(5));
    // A value other than 0, so that a restart can be told from a time line that was never touched.
    other->timeLine = 0.4;
    table.setOffsetValue(100);
    EXPECT_TRUE(other->isSelected());
    EXPECT_DOUBLE_EQ(other->timeLine, 0.0);
}

TEST_F(TableTest, PanelKeysGoToTheOwningPage) {
    Lines lines(10);
    OrvaneTable table(&window, Qt::Vertical, 10, lines);
    int seen = 0;
    bool take = true;
    // The page's answer travels through consumed, which arrives as false, and comes back as the
    // result of sendEvent.
    QObject::connect(&table, &OrvaneTable::delegatePanelButtonPress,
                     [&](UIWidgets::HUIButtonEvent&, bool& consumed) {
                         ++seen;
                         EXPECT_FALSE(consumed);
                         consumed = take;
                     });
    UIWidgets::HUIButtonEvent press(UIWidgets::PanelId(0x10050000u), UIWidgets::HUIButtonEvent::ButtonPress);
    EXPECT_TRUE(QCoreApplication::sendEvent(&table, &press));
    take = false;
    EXPECT_FALSE(QCoreApplication::sendEvent(&table, &press));
    // One signal for each event, whether the page took it or not.
    EXPECT_EQ(seen, 2);
}
