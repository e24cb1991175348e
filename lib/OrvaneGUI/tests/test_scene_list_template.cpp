// The list-model template on its own: the sort history, the comparator over
// it, the selection and the date and time texts.
#include <gtest/gtest.h>

#include "OrvaneGUI/Common/ItemCacheListT.h"

namespace {

// The list pointer is how a comparison of two bare rows finds the modes to sort by; a
// default-built row has none.
struct Row : ORVANE::ItemCache {
    explicit Row(ORVANE::ItemCacheListBase* list = nullptr) : ItemCache(list) {}
    int a = 0, b = 0;
};

// Mode 0 compares a, mode 1 b; anything else is not a mode.
class Rows : public ORVANE::ItemCacheListT<Row> {
public:
    explicit Rows(uint32_t limit, uint32_t count = 0) : ItemCacheListT(count, DATE_MMDDYYYY, TIME_24HOUR), m_Limit(limit) {}
    uint32_t sortHistoryLimit() const override { return m_Limit; }
    // A positive result puts x before y, a negative one after it, and 0 is a tie that an older
    // mode may break. Reverse swaps the operands instead of the sign: a of 0 against 1 gives 1
    // forwards and -1 reversed.
    int32_t sortCore(uint32_t mode, bool reverse, const Row& x, const Row& y, bool) const override {
        const Row& p = reverse ? y : x;
        const Row& q = reverse ? x : y;
        if (mode > 1) return (int32_t)0x80000000;
        const int l = mode == 0 ? p.a : p.b, r = mode == 0 ? q.a : q.b;
        return l < r ? 1 : l > r ? -1 : 0;
    }
    // Passing this ties the new row to the list, so that Rows::compare can reach the sort history
    // through it.
    void add(int a, int b) {
        emplace_back(this);
        back().a = a;
        back().b = b;
    }

private:
    uint32_t m_Limit;
};

// Oldest mode first: the last element is the one that sortMode() reports.
std::vector<uint32_t> modes(const Rows& r) {
    std::vector<uint32_t> out;
    for (const auto& k : r.sortHistory()) out.push_back(k.sortMode);
    return out;
}

// The casts are needed because braces refuse to narrow an int.
FILECACHE::FileAccessor::DateTime at(int year, int month, int day, int hour, int minute, int second) {
    return {(uint16_t)year, (uint8_t)month, (uint8_t)day, (uint8_t)hour, (uint8_t)minute, (uint8_t)second};
}

}  // namespace

TEST(ItemCacheListTemplate, SortHistoryKeepsItsLimitAndMovesARepeatedModeToTheFront) {
    Rows r(6);
    for (uint32_t m = 0; m <= 5; ++m) ASSERT_EQ(r.pushSortKey(m, false), 0);
    EXPECT_EQ(modes(r), (std::vector<uint32_t>{0, 1, 2, 3, 4, 5}));
    (void)r.pushSortKey(6, false);
    // The history was full at six, so the new mode pushes out the oldest, 0.
    EXPECT_EQ(modes(r), (std::vector<uint32_t>{1, 2, 3, 4, 5, 6}));
    (void)r.pushSortKey(3, true);
    // A repeated mode is moved, not added: 3 leaves the middle for the newest place and nothing
    // drops out.
    EXPECT_EQ(modes(r), (std::vector<uint32_t>{1, 2, 4, 5, 6, 3}));
    EXPECT_EQ(r.sortMode(), 3u);
    EXPECT_TRUE(r.isReverse());
    Rows one(1);
    (void)one.pushSortKey(0, false);
    (void)one.pushSortKey(1, true);
    EXPECT_EQ(modes(one), (std::vector<uint32_t>{1}));
    Rows empty(6);
    // With no history the mode reads 0, which is also a real mode here.
    EXPECT_EQ(empty.sortMode(), 0u);
    EXPECT_FALSE(empty.isReverse());
}

TEST(ItemCacheListTemplate, NewestModeDecidesOlderOnesBreakTies) {
    Rows r(6);
    r.add(1, 9);
    r.add(1, 2);
    r.add(0, 5);
    (void)r.pushSortKey(1, false);
    (void)r.pushSortKey(0, false);
    // Mode 0 is the newest, so a = 0 leads; the two rows with a = 1 tie there and mode 1 puts b =
    // 2 before b = 9.
    ASSERT_EQ(r.sort(), 0);
    EXPECT_EQ(r[0].a, 0);
    EXPECT_EQ(r[1].b, 2);
    EXPECT_EQ(r[2].b, 9);
    // Rows that tie in every mode compare false both ways; so does a row
    // without a list and a mode the list does not have.
    Row same1(&r), same2(&r);
    EXPECT_FALSE(Rows::compare(same1, same2));
    EXPECT_FALSE(Rows::compare(same2, same1));
    Row free1, free2;
    // Makes the two rows differ in mode 0, so that only the absent list can explain the false.
    free2.a = 5;
    EXPECT_FALSE(Rows::compare(free1, free2));
    (void)r.pushSortKey(7, false);
    // These rows differ in a, 0 against 1, yet the older mode 0 is not consulted once the newest
    // mode fails.
    EXPECT_FALSE(Rows::compare(r[0], r[1]));
    EXPECT_FALSE(Rows::compare(r[1], r[0]));
}

TEST(ItemCacheListTemplate, OneSelectionAndTheEmptyRowWithoutOne) {
    Rows r(1, 3);
    uint32_t index = 0;
    EXPECT_EQ(&r.getSelected(index), &Rows::nullItemCache());
    EXPECT_EQ(index, 0xFFFFFFFFu);
    (void)r.select(1);
    // Compared by address: the result is the row in the list, not a copy.
    EXPECT_EQ(&r.getSelected(index), &r[1]);
    EXPECT_EQ(index, 1u);
    (void)r.select(5);
    (void)r.getSelected(index);
    // Selecting past the three rows clears the selection; row 1 does not stay selected.
    EXPECT_EQ(index, 0xFFFFFFFFu);
    Rows none(1);
    (void)none.getSelected(index);
    EXPECT_EQ(index, 0xFFFFFFFFu);
    EXPECT_FALSE(Rows::nullItemCache().hasUniqueID());
}

TEST(ItemCacheListTemplate, DateAndTimeTexts) {
    Rows r(1);
    // Day and month differ, so a swapped order shows in the text.
    const auto dt = at(2021, 3, 7, 21, 5, 7);
    const struct {
        int32_t type;
        const char* text;
    } kDates[] = {{1, "07/03/2021"}, {2, "2021/03/07"}, {0, "03/07/2021"}, {9, "03/07/2021"}};
    for (const auto& c : kDates) {
        (void)r.setDateType((Rows::DateTypeEnum)c.type);
        EXPECT_EQ(r.date(dt), c.text) << c.type;
    }
    (void)r.setDateType(Rows::DATE_MMDDYYYY);
    // A short year is padded to four places with a space, while day and month are padded with
    // zeros.
    EXPECT_EQ(r.date(at(999, 3, 7, 0, 0, 0)), "03/07/ 999");
    const struct {
        int32_t type;
        FILECACHE::FileAccessor::DateTime dt;
        const char* text;
    } kTimes[] = {
        {1, at(2021, 3, 7, 0, 0, 0), "12:00:00 AM"},  {1, at(2021, 3, 7, 12, 30, 5), "12:30:05 PM"},
        {1, at(2021, 3, 7, 13, 4, 9), "1:04:09 PM"},  {1, dt, "9:05:07 PM"},
        {0, at(2021, 3, 7, 0, 0, 0), "0:00:00"},      {0, at(2021, 3, 7, 13, 4, 9), "13:04:09"},
        {5, at(2021, 3, 7, 0, 0, 0), "12:00:00 AM"},
    };
    // Hours carry no leading zero, minutes and seconds do. On the 12-hour clock hour 0 reads 12 AM
    // and 21 reads 9 PM; the unknown type 5 gives the 12-hour form.
    for (const auto& c : kTimes) {
        (void)r.setTimeType((Rows::TimeTypeEnum)c.type);
        EXPECT_EQ(r.time(c.dt), c.text) << c.text;
    }
    (void)r.setTimeType(Rows::TIME_12HOUR);
    // The date half relies on the month-first type set again after the date loop.
    EXPECT_STREQ(r.dateTime(dt).toString(), "03/07/2021\n9:05:07 PM");
}
