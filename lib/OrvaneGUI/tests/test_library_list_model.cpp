// The library list model over banks in memory: the library vocabulary, the
// reload's filters and first-new item, the sort history, and the store
// operations' argument and failure handling.
#include <gtest/gtest.h>

#include <string.h>

#include "MMSFunc/config/mmsf_ChLibraryContentsImplForKR.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "fake_library_list.h"

using ORVANE::LibraryItemCache;
using ORVANE::LibraryItemCacheList;
using libfake::FakeBanks;

namespace {

using Item = LibraryItemCache;
using List = LibraryItemCacheList;

// Uses each type's value as an index into the flags. Types that are not named stay 0, which
// filters them out of a reload.
List::ChTypeFilterInfo filterOf(std::initializer_list<Item::ChTypeEnum> types) {
    List::ChTypeFilterInfo f = {};
    for (Item::ChTypeEnum t : types) f.flags[t] = 1;
    return f;
}

// Returns the titles in the list's current order, so a comparison checks sorting as well as
// content. A title that is not a text becomes "?", because a std::string must not be built from
// null.
std::vector<std::string> titles(const List& list) {
    std::vector<std::string> out;
    for (const Item& row : list) out.push_back(row.title.toString() != nullptr ? row.title.toString() : "?");
    return out;
}

// Runs each test as an RV8 and resets the shared product type afterwards. The banks are not passed
// to the list: filling `banks` is enough for a reload to find the items. `added` receives the
// first new item that a reload names.
class LibraryListModelTest : public ::testing::Test {
protected:
    void SetUp() override { ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8); }
    void TearDown() override { ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_NONE); }

    FakeBanks banks;
    List list{0, List::DATE_MMDDYYYY, List::TIME_24HOUR};
    MMSFUNC::ListItemHandle added;
};

}  // namespace

TEST(LibraryVocabulary, TypesCategoriesAndKinds) {
    // The stored text is "FXRN", without the T of the enumerator. The match is case-sensitive, and
    // null gives the unknown type instead of failing.
    EXPECT_EQ(List::textToChType("FXRN"), Item::CHTYPE_FXRTN);
    EXPECT_EQ(List::textToChType("fxrn"), Item::CHTYPE_UNKNOWN);
    EXPECT_EQ(List::textToChType(nullptr), Item::CHTYPE_UNKNOWN);
    EXPECT_STREQ(List::chTypeToText((Item::ChTypeEnum)14), "");
    EXPECT_STREQ(List::chTypeToText(Item::CHTYPE_MATRIX), MMSFUNC::CHTYPE_MATRIX);
    EXPECT_EQ(List::textToChType(MMSFUNC::CHTYPE_MATRIX), Item::CHTYPE_MATRIX);
    EXPECT_EQ(List::textToLibType("GEQ"), Item::LIBTYPE_GEQ);
    EXPECT_EQ(List::textToLibType("geq"), Item::LIBTYPE_UNKNOWN);
    // A category depends on the text and the type together: "Vocal" is 1 for a channel but 13 for
    // a mix. Null with FXRTN gives that type's own 20, while the misspelt "vocal" ends at 9, the
    // value whose text is "----".
    const struct {
        const char* text;
        Item::ChTypeEnum type;
        int category;
    } kCategories[] = {{"Vocal", Item::CHTYPE_CH, 1},  {"Vocal", Item::CHTYPE_MIX, 13},
                       {nullptr, Item::CHTYPE_FXRTN, 20}, {"Others", Item::CHTYPE_FXBUS, 17},
                       {"All", Item::CHTYPE_FX, 22},   {"Output", Item::CHTYPE_MATRIX, 11},
                       {"FXRTN", Item::CHTYPE_FXRTN, 20}, {"vocal", Item::CHTYPE_CH, 9}};
    for (const auto& c : kCategories)
        EXPECT_EQ((int)List::textToCategory(c.text, c.type), c.category)
            << (c.text != nullptr ? c.text : "null") << " " << c.type;
    // The stored text and the menu text are separate: 20 is "FXRTN" in one and "FX RTN" in the
    // other. Values without a name, such as 23, give "----" and not null.
    EXPECT_STREQ(List::categoryToText((Item::CategoryEnum)20), "FXRTN");
    EXPECT_STREQ(List::categoryToMenuText((Item::CategoryEnum)20), "FX RTN");
    EXPECT_STREQ(List::categoryToText((Item::CategoryEnum)9), "----");
    EXPECT_STREQ(List::categoryToMenuText((Item::CategoryEnum)23), "----");
    // A filter can cover a group or a single category. Filter 10 shows 20 but hides 9, and 19
    // shows 12 but hides 15, while 5 shows 5 and hides 6. Filter 0 shows even the unnamed 9.
    const struct {
        int filter, category;
        bool shown;
    } kRule[] = {{0, 20, true},  {0, 9, true},   {10, 9, false}, {10, 20, true}, {19, 15, false},
                 {19, 12, true}, {14, 18, true}, {5, 5, true},   {5, 6, false},  {22, 22, true}};
    for (const auto& r : kRule)
        EXPECT_EQ(List::isValidCategory((Item::CategoryEnum)r.filter, (Item::CategoryEnum)r.category), r.shown)
            << r.filter << " " << r.category;
    // Indexed by channel category. 16 lies one past the table and gets 6, the same answer as
    // several categories inside it, so 6 does not tell an out-of-range value from a valid one.
    const int kKinds[16] = {6, 6, 6, 0, 0, 0, 3, 6, 6, 1, 1, 6, 1, 1, 1, 2};
    for (int c = 0; c < 16; ++c) EXPECT_EQ((int)List::getChannelKind(c), kKinds[c]) << c;
    EXPECT_EQ((int)List::getChannelKind(16), 6);
    // A type without a default icon gives an empty text, not null; EXPECT_STREQ would fail on
    // null.
    EXPECT_STREQ(List::getDefaultIconName(Item::CHTYPE_CH).toString(), "DynamicMic");
    EXPECT_STREQ(List::getDefaultIconName(Item::CHTYPE_INSFX).toString(), "");
    EXPECT_STREQ(List::getDefaultIconName((Item::ChTypeEnum)13).toString(), "");
    // A bank value outside the enumeration is mapped to category 1 instead of being refused.
    EXPECT_EQ(List::cnvBankToCategory((List::Bank)7), 1u);
    // A fresh list reports the title as its sort mode before any key has been pushed.
    EXPECT_EQ(List(0, List::DATE_MMDDYYYY, List::TIME_24HOUR).getSortModeEnum(), List::SORT_TITLE);
}

TEST_F(LibraryListModelTest, ReloadFiltersByTypeRangeAndCategory) {
    // The number of ordinary inputs is also the first channel index past them, so the item "ext"
    // stored at that index counts as an extension input.
    const unsigned int inputs = (unsigned int)ORVANE::OrvaneChInfo::getInputChNum(false);
    // Each item meets the filters differently: an ordinary input, an extension input, a type
    // without categories, an unknown type, and a stereo input that carries a category, an
    // out-of-range rating and a lock.
    banks.a.items = {libfake::item("low", "CH", 0, "Low"), libfake::item("ext", "CH", inputs, "Ext"),
                     libfake::item("fx", "InFX", 0, "Insert"), libfake::item("xx", "XX", 0, "Unknown"),
                     libfake::item("stin", "STIN", 3, "Stereo", "Drums", 7, 1)};
    const List::ChTypeFilterInfo all = filterOf({Item::CHTYPE_CH, Item::CHTYPE_STIN, Item::CHTYPE_INSFX});
    list.setCategory(Item::CATEGORY_NONE);
    ASSERT_EQ(list.reload(added, &all, false), 0);
    EXPECT_EQ(titles(list), (std::vector<std::string>{"Insert"})) << "only the type without a category set";
    EXPECT_STREQ(list[0].icon.toString(), "") << "no default icon for an insert effect";
    // Five items are in the bank. Dropping the unknown type leaves 4, and dropping the extension
    // input leaves 3. The category is not part of either count, which is why 3 items match while
    // one row is listed.
    EXPECT_EQ(list.bankItemCount(), 4u) << "the unknown type is not counted";
    EXPECT_EQ(list.matchingItemCount(), 3u);

    list.setCategory(Item::CATEGORY_CH_ALL);
    ASSERT_EQ(list.reload(added, &all, false), 0);
    EXPECT_EQ(titles(list), (std::vector<std::string>{"Low", "Stereo"}));
    EXPECT_STREQ(list[0].icon.toString(), "DynamicMic");
    EXPECT_EQ(list[1].rating, Item::RATING_NONE) << "a stored 7 is no rating";
    EXPECT_EQ(list[1].lock, 1);
    EXPECT_STREQ(list[1].dateTimeText.toString(), "03/07/2021\n21:05:07");
    // With the last argument true, "Ext" takes the place of "Low". The stereo input is listed
    // either way, so the argument only chooses between the two ranges of inputs.
    ASSERT_EQ(list.reload(added, &all, true), 0);
    EXPECT_EQ(titles(list), (std::vector<std::string>{"Ext", "Stereo"})) << "extension inputs only";

    list.setCategory(Item::CATEGORY_CH_DRUMS);
    ASSERT_EQ(list.reload(added, &all, false), 0);
    EXPECT_EQ(titles(list), (std::vector<std::string>{"Stereo"}));

    // Refused reloads keep the rows and counts.
    EXPECT_EQ(list.reload(added, nullptr, false), (kerr_t)0x80000001);
    // A refused reload names no new item, so the handle cannot lead a caller to a row.
    EXPECT_FALSE(added.isValid());
    EXPECT_EQ(titles(list), (std::vector<std::string>{"Stereo"}));
    // A missing bank gives 0x80000003, while the missing filter above gave 0x80000001. The count
    // of 3 is still the one from the last reload that succeeded.
    banks.present = false;
    EXPECT_EQ(list.reload(added, &all, false), (kerr_t)0x80000003);
    EXPECT_EQ(list.matchingItemCount(), 3u);
    banks.present = true;
    // An empty bank is not a missing one: the reload succeeds, and the rows and both counts are
    // cleared.
    banks.a.items.clear();
    ASSERT_EQ(list.reload(added, &all, false), 0);
    EXPECT_TRUE(list.empty());
    EXPECT_EQ(list.bankItemCount() + list.matchingItemCount(), 0u);
}

TEST_F(LibraryListModelTest, ReloadNamesTheFirstNewListedItemAndSkipsUnreadableOnes) {
    const List::ChTypeFilterInfo ch = filterOf({Item::CHTYPE_CH});
    list.setCategory(Item::CATEGORY_CH_ALL);
    // The list has no rows yet, so the first item in the bank is the first new one.
    banks.a.items = {libfake::item("one", "CH", 1, "One")};
    ASSERT_EQ(list.reload(added, &ch, false), 0);
    EXPECT_EQ(added.fileName(), "one");
    // This item is new as well, but its type is not in the filter, so the search passes over it.
    banks.a.items.push_back(libfake::item("mix", "MX", 1, "Mix"));
    banks.a.items.push_back(libfake::item("broken", "CH", 1, "Broken"));
    // Without its colour the item cannot become a row. It sits ahead of "two" in the bank and is
    // therefore the one named as new.
    banks.a.items.back().info.erase("Info/Color");
    banks.a.items.push_back(libfake::item("two", "CH", 2, "Two"));
    ASSERT_EQ(list.reload(added, &ch, false), 0);
    // The broken item passes the walk's reads but is not listed.
    EXPECT_EQ(added.fileName(), "broken");
    EXPECT_EQ(titles(list), (std::vector<std::string>{"One", "Two"}));
    // New means not among the rows. "two" became a row in the last reload, but "broken" did not,
    // so it is named again on every reload until it can be read.
    ASSERT_EQ(list.reload(added, &ch, false), 0);
    EXPECT_EQ(added.fileName(), "broken") << "still not a row";
    // Index 2 is "broken", after "one" and "mix". The first reload from here on turns it into a
    // row, and only the second can find nothing new.
    banks.a.items[2].info["Info/Color"] = libfake::text("Red");
    ASSERT_EQ(list.reload(added, &ch, false), 0);
    ASSERT_EQ(list.reload(added, &ch, false), 0);
    EXPECT_FALSE(added.isValid()) << "nothing new";
}

TEST_F(LibraryListModelTest, SortHistoryDecidesTiesOnlyWithComparedModes) {
    const List::ChTypeFilterInfo ch = filterOf({Item::CHTYPE_CH});
    list.setCategory(Item::CATEGORY_CH_ALL);
    // The titles are b, a, c with ratings 2, 2, 1. Bank order, title order and rating order all
    // differ, so an order seen below cannot be left over from the bank.
    banks.a.items = {libfake::item("1", "CH", 1, "b", "Vocal", 2), libfake::item("2", "CH", 1, "a", "Vocal", 2),
                     libfake::item("3", "CH", 1, "c", "Vocal", 1)};
    banks.a.items[0].info["Info/Comment"] = libfake::text("x");
    banks.a.items[1].info["Info/Comment"] = libfake::text("y");
    banks.a.items[2].info["Info/Comment"] = KVariant(5u);  // not a text: compares as ""
    ASSERT_EQ(list.reload(added, &ch, false), 0);
    (void)list.pushSortKey(List::SORT_TITLE, false);
    (void)list.pushSortKey(List::SORT_RATING, true);
    (void)list.sort();
    // True sorts in descending order, so the ratings 2, 2 come before 1. The title, pushed
    // earlier, then puts a before b.
    EXPECT_EQ(titles(list), (std::vector<std::string>{"a", "b", "c"})) << "equal ratings by title";
    EXPECT_EQ(list.getSortModeEnum(), List::SORT_RATING);
    (void)list.pushSortKey(List::SORT_COMMENT, false);
    (void)list.sort();
    // In ascending order the empty text of c comes before "x" of b and "y" of a.
    EXPECT_EQ(titles(list), (std::vector<std::string>{"c", "b", "a"})) << "the number comment sorts as empty";
    // Rating as an older entry never breaks a tie.
    EXPECT_EQ(list.sortCore(List::SORT_RATING, false, list[0], list[2], false), 0);
    // The last argument tells whether the mode is the current key. With it true, c (rating 1)
    // against a (rating 2) gives a positive result in ascending order: positive means the first
    // item goes ahead. The next line agrees, as c goes ahead of a in descending title order.
    EXPECT_GT(list.sortCore(List::SORT_RATING, false, list[0], list[2], true), 0);
    EXPECT_GT(list.sortCore(List::SORT_TITLE, true, list[0], list[2], false), 0);
    // Both items are built with the list, because the static compare gets only the two items and
    // needs the sort history from somewhere.
    Item x(&list), y(&list);
    x.title = libfake::text("same");
    y.title = libfake::text("same");
    x.rating = Item::RATING_LOW;
    y.rating = Item::RATING_HIGH;
    (void)list.pushSortKey(List::SORT_RATING, false);
    (void)list.pushSortKey(List::SORT_TITLE, false);
    // The title is the current key and is equal, and the older rating key does not count although
    // the ratings differ. Neither item comes before the other, which a sort needs for equal
    // elements.
    EXPECT_FALSE(List::compare(x, y));
    EXPECT_FALSE(List::compare(y, x));
    // Five keys were pushed but only three modes used. Pushing a mode again does not add a second
    // entry.
    EXPECT_EQ(list.sortHistory().size(), 3u);
}

TEST_F(LibraryListModelTest, StoreOperationsCheckTheirArgumentsAndReportFailures) {
    banks.a.items = {libfake::item("one", "CH", 1, "One")};
    MMSFUNC::ListItemHandle one;
    ASSERT_EQ(one.set(0, "one"), 0);
    // A null comment or a null title is refused before the bank is touched, whereas an empty
    // comment is accepted further down.
    EXPECT_EQ(List::store(List::BANK_A, one, Item::CHTYPE_CH, 1, "T", nullptr, "Vocal", Item::RATING_LOW),
              (kerr_t)0x80000001);
    EXPECT_EQ(List::storeAs(List::BANK_A, Item::CHTYPE_CH, 1, nullptr, "", "Vocal"), (kerr_t)0x80000001);
    EXPECT_TRUE(banks.a.calls.empty()) << "no store call";

    ASSERT_EQ(List::store(List::BANK_A, one, Item::CHTYPE_CH, 1, "T", "", "Vocal", (Item::RatingEnum)5), 0);
    EXPECT_EQ(banks.a.calls.front(), "store one CH 1 T");
    EXPECT_EQ(banks.a.items.back().info["Info/Rating"].toUInt32(), 0u) << "a rating above 3 is written as 0";
    banks.a.calls.clear();
    // A new item has no file name yet, so the fake records "-" in its place. Comparing the whole
    // list of calls also shows that nothing else was written.
    ASSERT_EQ(List::storeAs(List::BANK_B, Item::CHTYPE_STIN, 2, "S", "", "Vocal"), 0);
    EXPECT_EQ(banks.b.calls, (std::vector<std::string>{"store - STIN 2 S"})) << "no rating written";

    banks.a.failingWrite = "Info/Comment";
    EXPECT_EQ(List::changeTitleComment(List::BANK_A, one, "New", "c", "Vocal"), (kerr_t)0x80000002);
    EXPECT_EQ(banks.a.calls.back(), "end one") << "the edit always ends";
    // The error from the bank decides the result: the same failing write gave 0x80000002 before
    // and gives 0x80000003 with this code.
    banks.a.writeFailure = (kerr_t)0x80000000;
    EXPECT_EQ(List::changeTitleComment(List::BANK_A, one, "New", "c", "Vocal"), (kerr_t)0x80000003);
    EXPECT_EQ(List::changeTitleComment(List::BANK_A, MMSFUNC::ListItemHandle(), "New", "c", "Vocal"),
              (kerr_t)0x80000001);
    // An invalid handle gives 0x80000003 here but 0x80000001 from changeTitleComment, so callers
    // cannot test for one common code.
    EXPECT_EQ(List::remove(List::BANK_A, MMSFUNC::ListItemHandle()), (kerr_t)0x80000003);
    banks.present = false;
    EXPECT_EQ(List::storeAs(List::BANK_A, Item::CHTYPE_CH, 1, "T", "", "Vocal"), (kerr_t)0x80000003);
    EXPECT_EQ(List::changeRating(List::BANK_A, one, Item::RATING_LOW), (kerr_t)0x80000003);
}

TEST_F(LibraryListModelTest, ALockShowsOnTheRowOnlyOnceTheListTookIt) {
    const List::ChTypeFilterInfo ch = filterOf({Item::CHTYPE_CH});
    list.setCategory(Item::CATEGORY_CH_ALL);
    banks.a.items = {libfake::item("one", "CH", 1, "One")};
    ASSERT_EQ(list.reload(added, &ch, false), 0);
    // The bank refuses the write, so the row must stay unlocked; otherwise the page would show a
    // lock that was not stored.
    banks.a.failingWrite = "Info/Protect";
    EXPECT_EQ(list.changeProtect(0, true), (kerr_t)0x80000003);
    EXPECT_EQ(list[0].lock, 0);
    banks.a.failingWrite.clear();
    EXPECT_EQ(list.changeProtect(0, true), 0);
    EXPECT_EQ(list[0].lock, 1);
    EXPECT_EQ(banks.a.items[0].info["Info/Protect"].toUInt32(), 1u);
    // The list has one row, so index 1 is the first one past the end.
    EXPECT_EQ(list.changeProtect(1, true), (kerr_t)0x80000001);
    // A rating takes the other path from a lock: the call succeeds, but the row keeps its old
    // value until a reload reads the bank again.
    EXPECT_EQ(list.changeRating(0, Item::RATING_MID), 0);
    EXPECT_EQ(list[0].rating, Item::RATING_NONE) << "the row waits for the next reload";
    EXPECT_EQ(list.recall(3, Item::CHTYPE_CH, 1, Item::LIBTYPE_ALL, 0), (kerr_t)0x80000001);
}
