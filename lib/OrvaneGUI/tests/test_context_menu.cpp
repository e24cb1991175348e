// Context-menu items built from static tables.
#include <gtest/gtest.h>

#include "OrvaneGUI/OrvaneContextMenu.h"
#include "RigApp.h"

using ORVANE::OrvaneContextMenu;
using ORVANE::OrvaneContextMenuItem;
using ORVANE::OrvaneContextMenuItemData;

namespace {

const kerr_t kErr = (kerr_t)0x80000000;

// The table names its slots as text, so they are looked up at run time through Qt's meta-object
// data. Renaming one here would still compile and leave its item without effect.
class Receiver : public QObject {
    Q_OBJECT
public:
    int copies = 0, defaults = 0;
public slots:
    void menuCopy() { ++copies; }
    void menuDefault() { ++defaults; }
};

// Types 1 and 2 make items, 0 makes a gap, 3 ends the table and the unknown 7 adds nothing. The
// entries are therefore Copy, Paste, a gap and Default. The leading 1 in a slot's text is what
// Qt's SLOT() macro puts there.
const OrvaneContextMenuItemData kCompressor[] = {
    {1, "Copy", 1, 0, ":/Common/ContextMenu/icon_copy", "1menuCopy()"},
    {1, "Paste", 0, 0, ":/Common/ContextMenu/icon_paste", nullptr},
    {0, nullptr, 0, 0, nullptr, nullptr},
    {7, "skipped", 1, 1, nullptr, nullptr},
    {2, "Default\nAll", 1, 1, nullptr, "1menuDefault()"},
    {3, nullptr, 0, 0, nullptr, nullptr},
    {1, "after the end", 1, 1, nullptr, nullptr},
};

struct MenuTest : ::testing::Test {
    void SetUp() override { (void)rig::app(); }
    void TearDown() override { (void)menu.deleteItems(); }
    OrvaneContextMenu menu;
    Receiver receiver;
};

}  // namespace

TEST_F(MenuTest, ATableMakesItemsAndGapsUpToItsEnd) {
    ASSERT_EQ(menu.createItems(&receiver, kCompressor), 0);
    ASSERT_EQ(menu.count(), 4u);
    // A gap takes up an index but has no item, so it returns null just as an index past the end
    // does. Only count() tells the two apart.
    EXPECT_EQ(menu.getItem(2), nullptr) << "the gap";
    EXPECT_EQ(menu.getItem(4), nullptr) << "beyond the entries";

    const OrvaneContextMenuItem* copy = menu.getItem(0);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->text, "Copy");
    EXPECT_EQ(copy->icon, ":/Common/ContextMenu/icon_copy");
    EXPECT_TRUE(copy->enabled);
    EXPECT_FALSE(copy->closeAfterInvoke);
    EXPECT_FALSE(copy->smallFont);
    EXPECT_FALSE(menu.getItem(1)->enabled);

    OrvaneContextMenuItem* def = menu.getItem(3);
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(def->text, "Default\nAll");
    EXPECT_TRUE(def->icon.isEmpty());
    // The small font comes from type 2, not from the line break in the text.
    EXPECT_TRUE(def->smallFont);
    EXPECT_TRUE(def->closeAfterInvoke);

    // Items reach the receiver's slots; an item without a slot reaches nothing.
    emit menu.getItem(0)->invoke();
    emit menu.getItem(1)->invoke();
    emit def->invoke();
    EXPECT_EQ(receiver.copies, 1);
    EXPECT_EQ(receiver.defaults, 1);
}

TEST_F(MenuTest, TheListHoldsTenEntriesAtMost) {
    OrvaneContextMenuItemData twelve[13];
    for (int i = 0; i < 12; ++i) twelve[i] = {1, "Item", 1, 1, nullptr, nullptr};
    twelve[12] = {3, nullptr, 0, 0, nullptr, nullptr};
    ASSERT_EQ(menu.createItems(&receiver, twelve), 0);
    EXPECT_EQ(menu.count(), 10u);
    for (unsigned i = 0; i < 10; ++i) EXPECT_NE(menu.getItem(i), nullptr) << i;
    EXPECT_EQ(menu.getItem(10), nullptr);

    // The full list refuses this item, so the menu doesn't keep the address of a local object.
    OrvaneContextMenuItem extra;
    EXPECT_EQ(menu.addItem(&extra), kErr);
    EXPECT_EQ(menu.count(), 10u);
    // Gaps beyond ten are dropped as well.
    const OrvaneContextMenuItemData gap[] = {{0, nullptr, 0, 0, nullptr, nullptr}, {3, nullptr, 0, 0, nullptr, nullptr}};
    // Unlike addItem(), createItems() still reports success when an entry finds no room.
    EXPECT_EQ(menu.createItems(&receiver, gap), 0);
    EXPECT_EQ(menu.count(), 10u);
}

TEST_F(MenuTest, ASecondBuildAppendsUntilItemsAreDeleted) {
    ASSERT_EQ(menu.createItems(&receiver, kCompressor), 0);
    ASSERT_EQ(menu.createItems(&receiver, kCompressor), 0);
    ASSERT_EQ(menu.count(), 8u);
    EXPECT_EQ(menu.getItem(4)->text, "Copy");
    // The second table starts at index 4, so its gap lands on 4 + 2 = 6.
    EXPECT_EQ(menu.getItem(6), nullptr);

    EXPECT_EQ(menu.deleteItems(), 0);
    EXPECT_EQ(menu.count(), 0u);
    ASSERT_EQ(menu.createItems(&receiver, kCompressor), 0);
    EXPECT_EQ(menu.count(), 4u);

    // A null table is an error and leaves the existing entries as they were.
    EXPECT_EQ(menu.createItems(&receiver, nullptr), kErr);
    EXPECT_EQ(menu.count(), 4u);
    OrvaneContextMenuItem* added = new OrvaneContextMenuItem();
    EXPECT_EQ(menu.addItem(added), 0);
    EXPECT_EQ(menu.getItem(4), added);
}

#include "test_context_menu.moc"
