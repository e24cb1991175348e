// One row of the recorder page's title list: a tap against the start of a
// scroll, the first tap selecting and a second opening, and what the row
// shows for folders and titles in each transport state.
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "list_cell_gesture.h"
#include "recorder_page_fixture.h"

using namespace recorderpage;

namespace {

typedef celltest::GestureCell<Widget_RecorderListCell> RecorderGestureCell;
typedef ORVANE::RecorderItemCacheListCore RecFlags;

ORVANE::RecorderItemCache recorderRow(uint8_t kind, const char* name, uint32_t flag = 0) {
    RecPlay::FileInfo info;
    info.kind = kind;
    info.name = name;
    info.artist = "Artist";
    info.playTime = 3725;
    info.userFlag = flag;
    return ORVANE::RecorderItemCache(nullptr, info);
}

class RecorderCellTest : public RecorderPageTest {
protected:
    // Events in order: "pressed", "released".
    void watch(Widget_RecorderListCell& cell) {
        QObject::connect(&cell, &Widget_RecorderListCell::pressed, [this](UIWidgets::PAWidget*, ksize32_t) {
            events.push_back("pressed");
        });
        QObject::connect(&cell, &Widget_RecorderListCell::released, [this](UIWidgets::PAWidget*, ksize32_t) {
            events.push_back("released");
        });
    }
    std::vector<std::string> events;
};

TEST_F(RecorderCellTest, ADragOfThirtyOnePixelsScrollsInsteadOfPressing) {
    const struct {
        QPoint to;
        std::vector<std::string> events;
    } kDrags[] = {
        {QPoint(331, 20), {}},                       // 31 pixels: a scroll
        {QPoint(300, 51), {}},                       // 31 pixels down
        {QPoint(330, 20), {"pressed"}},              // 30 pixels: still a tap
        {QPoint(315, 35), {"pressed"}},              // 15 + 15
    };
    for (const auto& d : kDrags) {
        ORVANE::RecorderItemCache item = recorderRow(RecPlay::RECPLAY_FILE_WAV, "a.wav");
        RecorderGestureCell cell(nullptr, 0, &item);
        events.clear();
        watch(cell);
        cell.press(QPoint(300, 20));
        cell.move(d.to);
        cell.release(d.to);
        EXPECT_EQ(events, d.events) << d.to.x() << "," << d.to.y();
    }
}

TEST_F(RecorderCellTest, AHeldPressIsTakenBeforeTheRelease) {
    ORVANE::RecorderItemCache item = recorderRow(RecPlay::RECPLAY_FILE_WAV, "a.wav");
    RecorderGestureCell cell(nullptr, 0, &item);
    watch(cell);
    EXPECT_EQ(cell.scrollWaitTime(), 120u);
    cell.press(QPoint(300, 20));
    EXPECT_TRUE(events.empty());
    ASSERT_TRUE(rig::pumpUntil([&] { return !events.empty(); }, 2000));
    EXPECT_EQ(events, std::vector<std::string>{"pressed"});
    cell.release(QPoint(300, 20));
    // Not selected when pressed: no opening.
    EXPECT_EQ(events, std::vector<std::string>{"pressed"});
}

TEST_F(RecorderCellTest, AQuickTapPressesAtTheReleaseAndOpensOnlyASelectedRow) {
    const struct {
        bool selected;
        std::vector<std::string> events;
    } kTaps[] = {{false, {"pressed"}}, {true, {"pressed", "released"}}};
    for (const auto& t : kTaps) {
        ORVANE::RecorderItemCache item =
            recorderRow(RecPlay::RECPLAY_FILE_WAV, "a.wav", t.selected ? (uint32_t)RecFlags::USER_FLAG_SELECTED : 0u);
        RecorderGestureCell cell(nullptr, 0, &item);
        events.clear();
        watch(cell);
        cell.press(QPoint(300, 20));
        cell.release(QPoint(300, 20));
        EXPECT_EQ(events, t.events) << t.selected;
    }
}

TEST_F(RecorderCellTest, AFolderSelectedWhileATitlePlaysLooksClosed) {
    attach(threeTitles());
    ORVANE::RecorderItemCache folder = recorderRow(RecPlay::RECPLAY_FILE_DIR, "Songs", RecFlags::USER_FLAG_SELECTED);
    Widget_RecorderListCell cell(nullptr, 0, &folder);
    ASSERT_TRUE(list->isRecorderStopping());
    EXPECT_EQ(cell.fileNameColor(), QColor("#FFFFFF"));
    EXPECT_EQ(cell.fileTypeImage(), QStringLiteral(":/Setting/SaveLoad/svld_icon_folder_selected"));
    ASSERT_EQ(list->execTransportCommand(RecList::TC_PLAY, QStringLiteral("a.wav")), 0);
    answer(0x30);
    ASSERT_FALSE(list->isRecorderStopping());
    EXPECT_EQ(cell.fileNameColor(), QColor("#9A9A9A"));
    EXPECT_FALSE(cell.isEnableFileName());
    EXPECT_EQ(cell.fileTypeImage(), QStringLiteral(":/Setting/SaveLoad/svld_icon_folder"));
    EXPECT_TRUE(cell.playTimeText().isEmpty());
    EXPECT_TRUE(cell.markingImage().isEmpty());
}

TEST_F(RecorderCellTest, ATitleShowsItsTransportMarkAndTime) {
    const struct {
        uint32_t flag;
        const char* playing;
        const char* marking;
    } kRows[] = {
        {0, "", ":/Common/Button/bt_checkbox_off"},
        {1, ":/Service/Recorder/rec_icon_speaker", ":/Common/Button/bt_checkbox_off"},
        {1 | 4, ":/Service/Recorder/rec_icon_speaker_pause", ":/Common/Button/bt_checkbox_off"},
        {2, ":/Service/Recorder/rec_icon_recording", ":/Common/Button/bt_checkbox_off"},
        {2 | 4, ":/Service/Recorder/rec_icon_recording_pause", ":/Common/Button/bt_checkbox_off"},
        {1 | RecFlags::USER_FLAG_CHECK_MARK, ":/Service/Recorder/rec_icon_speaker", ":/Common/Button/bt_checkbox_on"},
        {RecFlags::USER_FLAG_CHECK_MARK | RecFlags::USER_FLAG_SELECTED, "",
         ":/Common/Button/bt_checkbox_selected_on"},
    };
    for (const auto& r : kRows) {
        ORVANE::RecorderItemCache item = recorderRow(RecPlay::RECPLAY_FILE_MP3, "b.mp3", r.flag);
        Widget_RecorderListCell cell(nullptr, 0, &item);
        EXPECT_EQ(cell.playingStateImage(), QLatin1String(r.playing)) << std::hex << r.flag;
        EXPECT_EQ(cell.markingImage(), QLatin1String(r.marking)) << std::hex << r.flag;
        EXPECT_EQ(cell.playTimeText(), QStringLiteral("01:02:05"));
    }
}

TEST_F(RecorderCellTest, SelectingScrollsTheNameAndStoresTheFlag) {
    ORVANE::RecorderItemCache item =
        recorderRow(RecPlay::RECPLAY_FILE_WAV, "a very long title that never fits in the label of the row.wav");
    Widget_RecorderListCell cell(nullptr, 0, &item);
    cell.show();
    ASSERT_NE(cell.fileNameLabel(), nullptr);
    EXPECT_FALSE(cell.fileNameLabel()->isAnimating());
    EXPECT_EQ(cell.fileNameLabel()->titleColor(), QColor("#9A9A9A"));
    ASSERT_EQ(cell.setSelected(true), 0);
    EXPECT_TRUE(item.fileInfo.userFlag & RecFlags::USER_FLAG_SELECTED);
    EXPECT_LT(cell.setSelected(true), 0);
    EXPECT_TRUE(cell.fileNameLabel()->isAnimating());
    EXPECT_EQ(cell.fileNameLabel()->titleColor(), QColor("#FFFFFF"));
    EXPECT_EQ(cell.artistLabel()->titleColor(), QColor("#FFFFFF"));
    ASSERT_EQ(cell.setSelected(false), 0);
    EXPECT_FALSE(cell.fileNameLabel()->isAnimating());
    EXPECT_EQ(cell.fileNameLabel()->getTimeLineValue(), 0.0);
}

}  // namespace
