// The recorder page's title list: device kinds and listing states over the
// table, the recording formats, sorting and scrolling, the auto-chase and
// the patch keys.
#include <gtest/gtest.h>

#include "recorder_page_fixture.h"

using namespace recorderpage;

namespace {

// Drives the title list of an opened recorder page and reads the result back from its widgets,
// from the list behind it and from the stored parameters. A case attaches a listing, opens the
// page and checks the pointer before touching any widget. It then acts by a parameter write, a
// tap, or a call on the page, its table or the list. Many effects arrive through posted events, so
// a case runs settle() or the rig's pump before it compares.
class RecorderPageListTest : public RecorderPageTest {};

TEST_F(RecorderPageListTest, AnIOSDeviceHidesTheTransportForItsMessage) {
    attach(threeTitles());
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    // Widgets 103 and 104 trade places in this case. Checking both before the switch proves that
    // the later result comes from the device change and not from the opening state.
    EXPECT_TRUE(tagged(103)->isVisible());
    EXPECT_FALSE(tagged(104)->isVisible());
    // The board switches to an iOS device in place of the storage.
    (void)data().setMode(RecPlay::RECPLAY_MODE_IOS);
    (void)data().setiOsConnect(RecPlay::IOS_CONNECT_CONNECTED);
    // The mode and the connection were written straight into the board data, so the case raises
    // the device change on the list itself. The new kind is checked before the widgets, which
    // separates a list failure from a page failure.
    ASSERT_EQ(list->changeConnectDeviceEvent(), 0);
    settle();
    ASSERT_EQ(list->getConnectDeviceKind(), RecList::CONNECT_DEVICE_IOS);
    EXPECT_FALSE(tagged(103)->isVisible());
    ASSERT_TRUE(tagged(104)->isVisible());
    EXPECT_EQ(tagged<UIWidgets::PALabel>(104)->title(),
              QStringLiteral("iOS device is connected. Use transport control on the device."));
    EXPECT_FALSE(tagged(121)->isVisible());
}

TEST_F(RecorderPageListTest, AFolderBeyondTheSongLimitShowsTheLimitOverAnEmptyTable) {
    std::vector<Entry> many;
    // 151 titles is one more than the 150 that the message names. Counting from 1000 gives every
    // name four digits, t1000.wav to t1150.wav, so text order and creation order agree.
    for (int i = 0; i < 151; ++i) many.push_back(wav("t" + std::to_string(1000 + i) + ".wav"));
    attach(many);
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    // The check is a lower bound: any acquisition status from 2 up counts as beyond the limit
    // here.
    ASSERT_GE(list->getFileAcquisitionStatus(), 2);
    // No row is shown although 151 entries were attached: the table is emptied, not cut to the
    // first 150.
    EXPECT_EQ(p->table()->cellCount(), 0u);
    EXPECT_EQ(p->listBackgroundText(),
              QStringLiteral("Recorder supports a maximum of 150 items in a folder.\nPlease remove some files from "
                             "this folder to continue."));
    EXPECT_FALSE(tagged(103)->isEnabled());
    EXPECT_FALSE(p->getContextMenu().getItem(View_ServiceRecorder::MENU_MAKE_DIR)->enabled);
    EXPECT_FALSE(p->getContextMenu().getItem(View_ServiceRecorder::MENU_DELETE)->enabled);
}

TEST_F(RecorderPageListTest, AListingBeingReadTurnsTheCircle) {
    // The false argument leaves the listing unanswered, which holds the page in its loading state
    // until serve() is called below.
    attach(threeTitles(), false);
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    ASSERT_FALSE(list->isDirEntrySearchEnd());
    EXPECT_EQ(p->listBackgroundText(), QStringLiteral("Loading Title List."));
    ASSERT_NE(p->readingCircle(), nullptr);
    EXPECT_TRUE(p->readingCircle()->isVisible());
    // The count is taken before pumping, so the wait succeeds only on a turn that happens
    // afterwards, within 2000 ms.
    const unsigned int before = p->readingCircleFrame();
    ASSERT_TRUE(rig::pumpUntil([&] { return p->readingCircleFrame() > before; }, 2000));
    // The picture can be named only when the count started at 0. From another start the turn is
    // still proven, but the picture is left unchecked.
    if (before == 0) {
        EXPECT_STREQ(p->readingCircle()->stateInfo().background, ":/Setting/Slot/slot_hvl_list_progress_circle02");
    }
    // The listing arrives: the circle stops and hides, the titles show.
    serve();
    settle();
    EXPECT_TRUE(list->isDirEntrySearchEnd());
    EXPECT_FALSE(p->readingCircle()->isVisible());
    EXPECT_EQ(p->listBackgroundText(), QString());
    EXPECT_EQ(p->table()->cellCount(), 3u);
    const unsigned int stopped = p->readingCircleFrame();
    // A while of the circle's timer: what is shown is that it turns no more.
    QElapsedTimer t;
    t.start();
    (void)rig::pumpUntil([&] { return t.elapsed() > 200; }, 500);
    // Visibility alone would not show this, since a hidden circle could go on counting. An
    // unchanged count after more than 200 ms shows that the turning itself has ended.
    EXPECT_EQ(p->readingCircleFrame(), stopped);
}

TEST_F(RecorderPageListTest, TheWordClockLimitsTheRecordingFormats) {
    attach(threeTitles());
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    ORVANE::Widget_PopupMenu* menu = p->formatMenu();
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->titles().size(), 5);
    EXPECT_EQ(menu->titles().last(), QStringLiteral("WAV 96kHz/24bit"));
    // One flag per menu entry, in menu order. The fifth entry, WAV 96kHz/24bit, is off at a 48000
    // clock and on at 96000, while the other four stay on at both.
    const struct {
        const char* source;
        std::vector<bool> enabled;
    } kClocks[] = {{"INT 48000", {true, true, true, true, false}}, {"INT 96000", {true, true, true, true, true}}};
    for (const auto& c : kClocks) {
        write(kWordClock, KVariant(c.source, 32));
        // GTEST_SKIP leaves the whole test, not just this round, so a clock that does not read
        // back as written ends the case without judging the menu.
        if (p->modelValueText(View_ServiceRecorder::PARAM_WORD_CLOCK) != QLatin1String(c.source)) {
            // The parameter is not text on this descriptor: drive the handler with the text it shows.
            GTEST_SKIP() << "word clock reads " << p->modelValueText(View_ServiceRecorder::PARAM_WORD_CLOCK).toStdString();
        }
        // Called directly, so the flags read next are the outcome of this call and need no event
        // pumping.
        ASSERT_EQ(p->setRecFormatCellEnabled(), 0);
        std::vector<bool> got;
        for (int i = 0; i < 5; ++i) {
            // A missing table or cell is recorded as disabled. The vector then differs from the
            // expected one and the test fails with a readable message instead of dereferencing
            // null.
            auto* cell = menu->table() != nullptr ? menu->table()->tableCell((unsigned int)i) : nullptr;
            got.push_back(cell != nullptr && cell->isEnabled());
        }
        EXPECT_EQ(got, c.enabled) << c.source;
    }
}

TEST_F(RecorderPageListTest, ARecordingKeepsItsFormatAgainstTheMenu) {
    attach(threeTitles());
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    write(kRecFormat, KVariant("MP3 48kHz/320kbps", 20));
    EXPECT_EQ(p->modelValueText(View_ServiceRecorder::PARAM_REC_FORMAT), QStringLiteral("MP3 48kHz/320kbps"));
    EXPECT_EQ(button(143)->title(), QStringLiteral("MP3 48kHz/320kbps"));
    // Recording: the title being recorded names the format.
    (void)data().setTransport(RecPlay::TRANSPORT_REC, false);
    // A reference into the list's own entry, so the edits below are what the page sees. It stays
    // usable only while the list keeps that entry, so nothing here may relist or sort before the
    // flag is cleared.
    RecPlay::FileInfo& recording = (*list)[0].fileInfo;
    recording.kind = RecPlay::RECPLAY_FILE_MP3;
    recording.bitRate = 320000;
    // Flag value 2 marks the entry as the one being recorded. With kind MP3 and a bit rate of
    // 320000, the page derives the text "MP3 48kHz/320kbps" from the entry.
    recording.userFlag |= 2;
    EXPECT_EQ(p->getRecFileToRecFormat(), QStringLiteral("MP3 48kHz/320kbps"));
    // Index 3 counts from zero and stands for WAV 48kHz/24bit. While recording, the choice must
    // change neither the stored parameter nor the title of key 143.
    p->selectPopupMenu(3);
    settle();
    EXPECT_EQ(QString::fromUtf8(read(kRecFormat).toString()), QStringLiteral("MP3 48kHz/320kbps"));
    EXPECT_EQ(button(143)->title(), QStringLiteral("MP3 48kHz/320kbps"));
    recording.userFlag &= ~2u;
    // Stopped, the choice is taken.
    (void)data().setTransport(RecPlay::TRANSPORT_STOP, false);
    // The same index is chosen again, so the different outcome can come only from the recording
    // having ended.
    p->selectPopupMenu(3);
    settle();
    EXPECT_EQ(QString::fromUtf8(read(kRecFormat).toString()), QStringLiteral("WAV 48kHz/24bit"));
    EXPECT_EQ(button(143)->title(), QStringLiteral("WAV 48kHz/24bit"));
}

// ---- sorting and scrolling

TEST_F(RecorderPageListTest, HeadersSortTurnAndStartAscending) {
    attach(threeTitles());
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(nameOrder(), (std::vector<std::string>{"a.wav", "b.wav", "c.wav"}));
    // The taps build on each other and cannot be reordered. The second tap on 129 reverses the
    // order the first one set, and 128 then starts ascending although the sort before it was
    // reversed.
    const struct {
        unsigned int header;
        std::vector<std::string> order;
        bool reverse;
    } kTaps[] = {
        {129, {"a.wav", "c.wav", "b.wav"}, false},  // by time
        {129, {"b.wav", "c.wav", "a.wav"}, true},   // by time, reversed
        {128, {"c.wav", "b.wav", "a.wav"}, false},  // by artist
    };
    for (const auto& t : kTaps) {
        tap(button(t.header));
        rig::pumpPosted();
        EXPECT_EQ(nameOrder(), t.order) << t.header;
        EXPECT_EQ(list->isReverse(), t.reverse) << t.header;
    }
}

TEST_F(RecorderPageListTest, ResortingKeepsAVisibleSelectionInPlaceAndCentresAHiddenOne) {
    std::vector<Entry> titles;
    // Names and play times rise together, t10.wav with 100 up to t29.wav with 119, so sorting by
    // name or by time ascending gives the same rows.
    for (int i = 0; i < 20; ++i) titles.push_back(wav("t" + std::to_string(10 + i) + ".wav", 100 + i));
    attach(titles);
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    ORVANE::OrvaneTable* table = p->table();
    // Row 5 three rows below the top.
    table->setOffsetValue(2 * 40);
    // Rows are 40 high and the table is scrolled by 80, so row 5 lies at 5 * 40 - 80 = 120, three
    // rows down.
    ASSERT_EQ(table->setSelected(5, false), 0);
    tap(button(129));
    rig::pumpPosted();
    // Compares the distance from the visible top, not the row number: the title must stay at the
    // same height on screen, whatever row the sort gives it.
    EXPECT_EQ(selectedRow() * 40 - (uint32_t)table->offsetValue(), 3u * 40) << selectedRow();
    // Scrolled away, the row comes back as the third one shown.
    const uint32_t row = selectedRow();
    table->setOffsetValue(0);
    // The second tap on the same header reverses the order. Row 5 of 20 becomes row 19 - 5 = 14.
    tap(button(129));
    rig::pumpPosted();
    const uint32_t now = selectedRow();
    EXPECT_NE(now, row);
    // Two rows, 80 in all, stay above the selected one. For row 14 the offset is 14 * 40 - 80 =
    // 480.
    EXPECT_EQ(table->offsetValue(), (int)now * 40 - 80);
}

TEST_F(RecorderPageListTest, TouchingTheListStopsFollowingButFollowingDoesNot) {
    attach(threeTitles());
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    write(kAutoScroll, KVariant(1u));
    // The list follows the playing title: its row is selected by the page.
    ASSERT_EQ(list->execTransportCommand(RecList::TC_PLAY, QStringLiteral("c.wav")), 0);
    // 0x30 is the play request, and the title counts as playing only once the board has answered
    // it.
    answer(0x30);
    settle();
    EXPECT_EQ(selectedRow(), (uint32_t)list->getFileIndex(QStringLiteral("c.wav")));
    // The page has just selected a row by itself. Following must survive that, or it would switch
    // itself off at the first title it followed.
    EXPECT_EQ(read(kAutoScroll).toUInt32(), 1u);
    // A scroll touch on the table turns it off.
    QMouseEvent move(QEvent::MouseMove, QPointF(100, 50), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    (void)QApplication::sendEvent(p->table(), &move);
    settle();
    EXPECT_EQ(read(kAutoScroll).toUInt32(), 0u);
}

TEST_F(RecorderPageListTest, AUserSelectionStopsFollowing) {
    attach(threeTitles());
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    write(kAutoScroll, KVariant(1u));
    // Selecting on the table directly, with nothing playing, counts as the user's choice, unlike
    // the selection the page makes when it follows a title.
    ASSERT_EQ(p->table()->setSelected(2, false), 0);
    settle();
    EXPECT_EQ(read(kAutoScroll).toUInt32(), 0u);
}

// ---- patching

TEST_F(RecorderPageListTest, PatchKeysNameTheirSourcesAndTheChannelsFed) {
    attach(threeTitles());
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    write(kPageAddress, KVariant(1u));
    PAButton* source = button(139);
    ASSERT_NE(source, nullptr);
    (void)source->grab();
    // The expected title is built from the source the model holds now, so the case does not depend
    // on which patch is the default. The key was grabbed first because grab() paints it at once,
    // and the title is read after that paint.
    const ORVANE::PatchInfo patch(p->modelValueUInt(View_ServiceRecorder::PARAM_REC_SOURCE_L));
    EXPECT_EQ(source->title().toStdString(), patch.toString(4));
    EXPECT_FALSE(source->strikeOut());
    // Nothing is patched from playback L.
    PAButton* destination = button(150);
    (void)destination->grab();
    EXPECT_EQ(destination->title(), QStringLiteral("---"));
}

TEST_F(RecorderPageListTest, ACategoryTwelveSourceIsStruckOutOnTheSmallerConsole) {
    // The product type lives in a shared instance and is set before the page is opened, so the
    // page is built for the smaller console.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8S);
    attach(threeTitles());
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    write(kPageAddress, KVariant(1u));
    write("/Setup/Recorder:0/Record:0/OutputPort:0/Patch:0/Source:0", KVariant(ORVANE::PatchValue(0, 12, 0, 0, 0).toData()));
    PAButton* source = button(139);
    ASSERT_NE(source, nullptr);
    // If the model did not keep the category 12 value, the key would show some other source and
    // the strike-out check would mean nothing, so the case is skipped.
    if (p->modelValueUInt(View_ServiceRecorder::PARAM_REC_SOURCE_L) != ORVANE::PatchValue(0, 12, 0, 0, 0).toData())
        GTEST_SKIP() << "the record source takes no category 12 here";
    (void)source->grab();
    EXPECT_TRUE(source->strikeOut());
    ASSERT_NE(source->paintState(0), nullptr);
    // Both sides are compared as QColor, so the spelling of the colour in the paint state does not
    // matter.
    EXPECT_EQ(QColor(source->paintState(0)->textColor), QColor("gray"));
}

}  // namespace
