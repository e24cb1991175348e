// The event log's list cell: the time stamp in the three date formats and
// both clocks, the one-line comment, the colours by level and kind, and the
// press that waits for a scroll, inside the console GUI root (the cell reads
// the date and time formats from the store).
#include <memory>
#include <string>
#include <vector>

#include "OrvaneGUI/Setting/LogItemCacheList.h"
#include "OrvaneGUI/Setting/Widget_LogListCell.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "list_cell_gesture.h"
#include "setting_fixture.h"

namespace {

using ORVANE::LogItemCache;
using ORVANE::Widget_LogListCell;
typedef celltest::GestureCell<Widget_LogListCell> LogCellUnderTest;

// Builds an item on 7 March 2024 with level 1, leaving message and category at their defaults. Day
// and month differ, so a swap of the two shows in the text.
LogItemCache logCellTestItem(uint32_t hour, uint32_t minute, uint32_t second) {
    LogItemCache item;
    item.year = 2024;
    item.month = 3;
    item.day = 7;
    item.hour = hour;
    item.minute = minute;
    item.second = second;
    item.level = 1;
    return item;
}

class LogCellTest : public settingtest::SettingTest {
protected:
    void SetUp() override {
        SettingTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone, so without this
        // check the lines below would go on with a root that may not be there.
        if (HasFatalFailure()) return;
        host.reset(new UIWidgets::PABase(nullptr));
        (void)host->setCollections(root->modelDataCollection(), nullptr);
        host->resize(800, 100);
    }
    void TearDown() override {
        // The host was given the root's data collection, so it has to go before the base TearDown
        // runs.
        host.reset();
        SettingTest::TearDown();
    }
    std::unique_ptr<UIWidgets::PABase> host;
};

TEST_F(LogCellTest, TimestampsFollowTheDateFormatAndTheClock) {
    // The hour is written without a leading zero, minutes and seconds with one. On the 12-hour
    // clock hour 0 reads 12 AM, hour 12 reads 12 PM and hour 23 reads 11 PM. Date formats 3 and 7
    // give the same order as 0, and clock value 5 counts as the 12-hour one.
    const struct {
        uint32_t hour, minute, second;
        unsigned int dateFormat, timeFormat;
        const char* text;
    } kCases[] = {
        {9, 5, 7, 0, 0, "03/07/2024 9:05:07"},  {9, 5, 7, 0, 1, "03/07/2024 9:05:07 AM"},
        {0, 30, 0, 0, 1, "03/07/2024 12:30:00 AM"}, {12, 0, 0, 0, 1, "03/07/2024 12:00:00 PM"},
        {23, 59, 59, 0, 1, "03/07/2024 11:59:59 PM"}, {0, 30, 0, 0, 0, "03/07/2024 0:30:00"},
        {13, 7, 30, 0, 0, "03/07/2024 13:07:30"}, {9, 5, 7, 1, 0, "07/03/2024 9:05:07"},
        {9, 5, 7, 2, 0, "2024/03/07 9:05:07"},  {9, 5, 7, 3, 0, "03/07/2024 9:05:07"},
        {9, 5, 7, 7, 5, "03/07/2024 9:05:07 AM"},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(Widget_LogListCell::timestamp(logCellTestItem(c.hour, c.minute, c.second), c.dateFormat, c.timeFormat),
                  QString(c.text))
            << c.hour << " " << c.dateFormat << " " << c.timeFormat;

    // The cell's own text reads the formats from the store.
    LogItemCache item = logCellTestItem(9, 5, 7);
    Widget_LogListCell cell(host.get(), 3, &item);
    EXPECT_EQ(cell.size(), QSize(718, 24));
    EXPECT_EQ(cell.objectName(), QString("Widget_LogListCell"));
    write("/StaticSetup/DateTime:0/DateFormat:0", KVariant((unsigned char)2));
    write("/StaticSetup/DateTime:0/TimeFormat:0", KVariant((unsigned char)1));
    EXPECT_EQ(std::string(cell.itemCacheTimestamp().toString()), "2024/03/07 9:05:07 AM");
    // The same cell is read again after this second pair of writes, so its text must follow the
    // store and not the formats found earlier.
    write("/StaticSetup/DateTime:0/DateFormat:0", KVariant((unsigned char)0));
    write("/StaticSetup/DateTime:0/TimeFormat:0", KVariant((unsigned char)0));
    EXPECT_EQ(std::string(cell.itemCacheTimestamp().toString()), "03/07/2024 9:05:07");
}

TEST_F(LogCellTest, CommentsAreOneLineAndColoursFollowLevelAndKind) {
    // Carriage returns and line feeds are dropped with nothing put in their place, while a tab
    // stays. The last row has a character of more than one UTF-8 byte, which shows that the
    // message is decoded as UTF-8.
    const struct {
        const char* message;
        const char* shown;
    } kComments[] = {{"a\nb", "ab"}, {"a\r\nb\r\n", "ab"}, {"a\tb", "a\tb"}, {"Ü\nx", "Üx"}};
    for (const auto& c : kComments) {
        LogItemCache item = logCellTestItem(0, 0, 0);
        item.message = c.message;
        EXPECT_EQ(Widget_LogListCell::comment(item), QString::fromUtf8(c.shown)) << c.message;
    }

    // Category 1 gives the darker shade for levels 1 to 3, but levels 4 and 5 expect the full red
    // there. Levels 0 and 6 lie outside that range and fall back to the grey of level 1.
    const struct {
        uint32_t level;
        uint32_t category;
        const char* colour;
    } kColours[] = {{1, 0, "#808080"}, {1, 1, "#404040"}, {2, 0, "#FFFF60"}, {2, 1, "#AAAA40"},
                    {3, 0, "#FF6060"}, {3, 1, "#AA4040"}, {4, 1, "#FF6060"}, {5, 1, "#FF6060"},
                    {0, 0, "#808080"}, {6, 1, "#808080"}};
    for (const auto& c : kColours) {
        LogItemCache item = logCellTestItem(0, 0, 0);
        item.level = c.level;
        item.category = c.category;
        Widget_LogListCell cell(host.get(), 0, &item);
        EXPECT_EQ(cell.textColor(), QColor(c.colour)) << c.level << " " << c.category;
    }
    // Without an item the cell must still answer, with grey text and two empty strings.
    Widget_LogListCell empty(host.get(), 0, nullptr);
    EXPECT_EQ(empty.textColor(), QColor("#808080"));
    EXPECT_EQ(std::string(empty.itemCacheComment().toString()), "");
    EXPECT_EQ(std::string(empty.itemCacheTimestamp().toString()), "");
}

TEST_F(LogCellTest, APressWaitsForAScroll) {
    LogItemCache item = logCellTestItem(9, 5, 7);
    const struct {
        const char* name;
        // The distance is the sum of both axes: from (100, 10) to (116, 24) it is 16 + 14 = 30,
        // still a tap, and one pixel further down makes 31, a scroll.
        std::vector<QPoint> moves;  // after the press at (100, 10)
        bool waitOut;               // the wait timer fires before the release
        std::vector<const char*> signalsSeen;
    } kCases[] = {
        {"a tap", {}, false, {"pressed", "released"}},
        {"a move of 30 is still a tap", {QPoint(116, 24)}, false, {"pressed", "released"}},
        {"a move of 31 scrolls", {QPoint(116, 25)}, false, {}},
        {"a held press", {}, true, {"pressed", "released"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        // A new cell for each case keeps the state of one gesture out of the next.
        LogCellUnderTest cell(host.get(), 5, &item);
        std::vector<std::string> seen;
        QObject::connect(&cell, &Widget_LogListCell::pressed, [&](UIWidgets::PAWidget* w, ksize32_t index) {
            EXPECT_EQ(w, &cell);
            EXPECT_EQ(index, 5);
            seen.push_back("pressed");
        });
        QObject::connect(&cell, &Widget_LogListCell::released, [&](UIWidgets::PAWidget*, ksize32_t) {
            seen.push_back("released");
        });
        EXPECT_EQ(cell.scrollWaitTime(), 300u);
        cell.press(QPoint(100, 10));
        for (const QPoint& p : c.moves) cell.move(p);
        if (c.waitOut) {
            // Nothing has been released yet, so the press must come from the timer alone. The
            // limit of 5000 ends the loop if the signal never comes.
            ASSERT_TRUE(rig::pumpUntil([&] { return !seen.empty(); }, 5000));
            EXPECT_EQ(seen, std::vector<std::string>{"pressed"});
        } else {
            // What is posted, but no timer: the wait timer runs in real time,
            // and a slow machine could let it run out before the release.
            QCoreApplication::sendPostedEvents();
            EXPECT_EQ(seen, std::vector<std::string>()) << "waiting";
        }
        // The release is back at the press point even after a scroll, so the move must already
        // have given up the press. For a short tap both signals arrive during this call, pressed
        // first.
        cell.release(QPoint(100, 10));
        EXPECT_EQ(seen, std::vector<std::string>(c.signalsSeen.begin(), c.signalsSeen.end()));
    }
    // Without a wait the press is the cell's at once.
    LogCellUnderTest cell(host.get(), 0, &item);
    cell.setScrollWaitTime(0);
    int pressed = 0;
    QObject::connect(&cell, &Widget_LogListCell::pressed, [&](UIWidgets::PAWidget*, ksize32_t) { ++pressed; });
    // No events are pumped between this press and the check, so the signal has to be sent from
    // within the press itself.
    cell.press(QPoint(10, 10));
    EXPECT_EQ(pressed, 1);
}

}  // namespace
