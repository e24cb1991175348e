// The recorder page: its widgets and pictures, pages and parameters, the
// transport keys with press-and-hold winding and the position slider, the
// texts of time, format and free space, and the views it opens.
#include <gtest/gtest.h>

#include "recorder_page_fixture.h"

using namespace recorderpage;

namespace {

// Adds nothing to the base fixture; it gives the layout tests a suite name of their own.
class RecorderPageLayoutTest : public RecorderPageTest {};

TEST_F(RecorderPageLayoutTest, EveryTableRowStandsWhereItsTableSays) {
    attach(threeTitles());
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    // One entry per widget, found by its tag. A null title means the title is not checked, while
    // "" demands an empty one. The transport keys adjoin without gaps: REV ends at 384 + 50 = 434,
    // where STOP begins, and STOP at 434 + 58 = 492, where PlayPause begins.
    const struct {
        unsigned int tag;
        const char* type;
        const char* name;
        QRect geometry;  // in the parent
        const char* title;
    } kRows[] = {
        {100, "UIWidgets::PABase", "BASE_TAB", QRect(218, 11, 370, 45), nullptr},
        {101, "UIWidgets::PABase", "BASE_TITLELIST", QRect(0, 52, 780, 320), nullptr},
        {102, "UIWidgets::PABase", "BASE_INPUTOUTPUT", QRect(0, 52, 780, 320), nullptr},
        {103, "UIWidgets::PABase", "BASE_CONTROLLER", QRect(0, 352, 780, 70), nullptr},
        {104, "UIWidgets::PALabel", "BASE_MESSAGE", QRect(0, 352, 780, 70),
         "iOS device is connected. Use transport control on the device."},
        {105, "UIWidgets::PAButton", "INPUTOUTPUT_BUTTON", QRect(0, 0, 182, 45), ""},
        {106, "UIWidgets::PAButton", "TITLELIST_BUTTON", QRect(182, 0, 182, 45), ""},
        {119, "UIWidgets::PALabel", "", QRect(590, 9, 122, 24), nullptr},
        {122, "UIWidgets::PAButton", "", QRect(52, 16, 54, 34), ""},
        {127, "UIWidgets::PAButton", "", QRect(180, 65, 302, 39), "File Name"},
        {128, "UIWidgets::PAButton", "", QRect(485, 65, 172, 39), "Artist"},
        {129, "UIWidgets::PAButton", "", QRect(659, 65, 100, 39), "Time"},
        {130, "UIWidgets::PABase", "rec_titlelist_list", QRect(41, 104, 718, 200), nullptr},
        {131, "ORVANE::Widget_ScrollBar", "rec_titlelist_scrollbar", QRect(759, 104, 23, 200), nullptr},
        {120, "UIWidgets::PALabel", "", QRect(542, 33, 45, 16), "Free:"},
        {136, "ORVANE::Widget_Slider", "rec_io_slider_record", QRect(339, 62, 44, 207), nullptr},
        {139, "UIWidgets::PAButton", "", QRect(45, 63, 194, 36), nullptr},
        {142, "UIWidgets::PALabel", "", QRect(46, 169, 194, 36), "Recording Format"},
        {143, "UIWidgets::PAButton", "", QRect(43, 200, 198, 42), nullptr},
        {133, "UIWidgets::PAButton", "RECORD CUE BUTTTON", QRect(175, 258, 70, 42), "CUE"},
        {145, "UIWidgets::PAButton", "PLAYBACK CUE BUTTTON", QRect(558, 257, 65, 42), "CUE"},
        {107, "UIWidgets::PAButton", "", QRect(16, 16, 40, 40), ""},
        {108, "UIWidgets::PALabel", "FileFormat", QRect(83, 10, 135, 20), nullptr},
        {109, "UIWidgets::PALabel", "Time", QRect(223, 10, 80, 20), nullptr},
        {110, "ORVANE::Widget_Slider", "", QRect(83, 28, 220, 44), nullptr},
        {111, "UIWidgets::PAButton", "", QRect(312, 16, 40, 40), ""},
        {113, "UIWidgets::PAButton", "REV", QRect(384, 15, 50, 42), ""},
        {114, "UIWidgets::PAButton", "STOP", QRect(434, 15, 58, 42), ""},
        {115, "UIWidgets::PAButton", "PlayPause", QRect(492, 15, 58, 42), ""},
        {116, "UIWidgets::PAButton", "FF", QRect(550, 15, 50, 42), ""},
        {117, "UIWidgets::PAButton", "Rec", QRect(629, 15, 38, 42), ""},
        {112, "UIWidgets::PAButton", "EditTitle", QRect(699, 15, 64, 42), ""},
    };
    for (const auto& r : kRows) {
        UIWidgets::PAWidget* w = tagged(r.tag);
        // Fatal, because the checks below use the pointer. The other checks go on, so one run
        // reports every wrong value with its tag.
        ASSERT_NE(w, nullptr) << r.tag;
        // A subclass passes as well: the REV key is listed as a PAButton but is a
        // Widget_RecorderTransportButton, which is checked separately below.
        EXPECT_TRUE(w->inherits(r.type)) << r.tag << " " << w->metaObject()->className();
        EXPECT_EQ(w->objectName(), QLatin1String(r.name)) << r.tag;
        EXPECT_EQ(w->geometry(), r.geometry) << r.tag;
        if (r.title == nullptr) continue;
        // A title is compared just for buttons and labels. A widget that is neither passes both
        // casts without a check.
        if (auto* b = qobject_cast<PAButton*>(w)) EXPECT_EQ(b->title(), QString::fromUtf8(r.title)) << r.tag;
        if (auto* l = qobject_cast<UIWidgets::PALabel*>(w)) EXPECT_EQ(l->title(), QString::fromUtf8(r.title)) << r.tag;
    }
    // The transport keys keep their press while the finger moves.
    EXPECT_NE(dynamic_cast<ORVANE::Widget_RecorderTransportButton*>(button(113)), nullptr);
    EXPECT_EQ(p->tabIndex(), 4);
    // The rows: 718 x 40 under the list holder, one per title.
    ASSERT_EQ(p->table()->cellCount(), 3u);
    // Without a name to look for, this returns one of the three rows, and its layout stands for
    // the others.
    Widget_RecorderListCell* row = p->table()->findChild<Widget_RecorderListCell*>();
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->size(), QSize(718, 40));
    // Places within the row. The list holder starts at x 41, so the file name begins at 41 + 150 =
    // 191 and the artist at 41 + 453 = 494, just inside their header keys at 180 and 485.
    const struct {
        const char* name;
        QRect geometry;
    } kCell[] = {{"filename", QRect(150, 1, 279, 40)}, {"artist", QRect(453, 1, 153, 40)},
                 {"playtime", QRect(619, 1, 100, 40)}};
    for (const auto& c : kCell) {
        QWidget* w = row->findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(w, nullptr) << c.name;
        EXPECT_EQ(w->geometry(), c.geometry) << c.name;
    }
    EXPECT_EQ(row->markingButton()->geometry(), QRect(92, 1, 45, 40));
}

// Compares each colour channel with a tolerance of 16 and ignores alpha. A wanted red of 100
// accepts 84 to 116. The point must lie inside the image, so the callers check the image size
// first.
bool nearColour(const QImage& image, QPoint at, const QColor& want) {
    const QColor got = image.pixelColor(at);
    return qAbs(got.red() - want.red()) <= 16 && qAbs(got.green() - want.green()) <= 16 &&
           qAbs(got.blue() - want.blue()) <= 16;
}

TEST_F(RecorderPageLayoutTest, BothPagesDrawTheirPicturesWhereTheTablesPutThem) {
    attach(threeTitles());
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    write(kPageAddress, KVariant(0u));
    // Row 0 is selected so that the picture shows both row backgrounds: the selected one there and
    // the plain one in row 1.
    ASSERT_EQ(p->table()->setSelected(0, false), 0);
    // Runs what the page change and the selection have posted, so that the picture is taken with
    // both in place.
    rig::pumpPosted();
    const QImage titles = rig::grabWidget(*p, rig::outputDir(), QStringLiteral("recorder_page_titles"));
    ASSERT_EQ(titles.size(), QSize(800, 434));
    // Points in page pixels, a little inside each widget. Row 1 starts at y 52 + 104 + 40 = 196,
    // so y 200 hits it and y 160 hits row 0. REV is at y 352 + 15 = 367 and is sampled two pixels
    // in. The colour expected at a point is the placeholder colour for that image's name.
    const struct {
        QPoint at;
        const char* image;
    } kTitlePoints[] = {
        {QPoint(386, 369), ":/Common/Button/bt_l_off"},                  // REV at (384, 367)
        {QPoint(436, 369), ":/Common/Button/bt_c_off"},                  // STOP
        {QPoint(665, 385), ":/Common/Button/bt_circle_off"},             // Rec at (629, 367), its opaque side
        {QPoint(46, 200), ":/Service/Recorder/rec_titlelist_bg"},        // row 1 at (41, 196)
        {QPoint(46, 160), ":/Service/Recorder/rec_titlelist_bg_selected"},  // row 0, selected
        {QPoint(20, 145), ":/Service/Recorder/rec_titlelist_top_bg"},    // header strip
    };
    for (const auto& c : kTitlePoints)
        EXPECT_TRUE(nearColour(titles, c.at, rig::placeholderColour(QLatin1String(c.image))))
            << c.image << " " << titles.pixelColor(c.at).name().toStdString();

    write(kPageAddress, KVariant(1u));
    EXPECT_EQ(p->viewMode(), 1u);
    const QImage io = rig::grabWidget(*p, rig::outputDir(), QStringLiteral("recorder_page_inputoutput"));
    ASSERT_EQ(io.size(), QSize(800, 434));
    // The first two points lie in the record and playback halves. The REV point is the one used on
    // the title page, since both pages share the transport keys.
    const struct {
        QPoint at;
        const char* image;
    } kIoPoints[] = {
        {QPoint(100, 300), ":/Service/Recorder/rec_record_bg"},
        {QPoint(420, 300), ":/Service/Recorder/rec_playback_bg"},
        {QPoint(386, 369), ":/Common/Button/bt_l_off"},
    };
    for (const auto& c : kIoPoints)
        EXPECT_TRUE(nearColour(io, c.at, rig::placeholderColour(QLatin1String(c.image))))
            << c.image << " " << io.pixelColor(c.at).name().toStdString();
}

// ---- pages and parameters

class RecorderPageModelTest : public RecorderPageTest {};

TEST_F(RecorderPageModelTest, ThePageParameterAndTheTabsShowAndChooseThePage) {
    attach(threeTitles());
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    // Starts on page 1 so that the title list tab, pressed below, has a real change to make.
    write(kPageAddress, KVariant(1u));
    EXPECT_EQ(p->viewMode(), 1u);
    EXPECT_TRUE(tagged(102)->isVisible());
    EXPECT_FALSE(tagged(101)->isVisible());
    QString title;
    ASSERT_EQ(p->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, QStringLiteral("REC INPUT/OUTPUT"));
    (void)button(106)->press();
    (void)button(106)->release();
    settle();
    // The tab must change the parameter as well as the view, or whatever else reads the parameter
    // would see the old page.
    EXPECT_EQ(read(kPageAddress).toUInt32(), 0u);
    EXPECT_EQ(p->viewMode(), 0u);
    EXPECT_TRUE(tagged(101)->isVisible());
    ASSERT_EQ(p->getBookmarkTitle(title), 0);
    EXPECT_EQ(title, QStringLiteral("REC TITLE LIST"));
    QMap<QString, QVariant> options;
    ASSERT_EQ(p->getBookmarkOptions(options), 0);
    // The bookmark stores the page under the same option that opens the page on a given tab, as
    // the transport test for the record level does.
    EXPECT_EQ(options.value(QStringLiteral("_TabPage")).toUInt(), 0u);
    // A mode above 1 leaves the page shown.
    EXPECT_LT(p->changeViewMode(2), 0);
    // The failed call must not leave the page half changed: the view mode is still the one set by
    // the tab.
    EXPECT_EQ(p->viewMode(), 0u);
}

TEST_F(RecorderPageModelTest, ThePlayModeKeyShowsTheModeAndStepsIt) {
    attach(threeTitles());
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    // Starts from mode 3, the last one, so that the tap below shows the step wrapping round to 0
    // instead of going on to 4.
    write(kPlayMode, KVariant(3u));
    PAButton* mode = button(111);
    ASSERT_NE(mode, nullptr);
    EXPECT_EQ(mode->currentState(), 3);
    // The picture is read through this pointer on the next line, so a state without a picture must
    // stop the test here.
    ASSERT_NE(mode->paintState(3), nullptr);
    EXPECT_STREQ(mode->paintState(3)->background, ":/Service/Recorder/rec_bt_playmode_repeat_all");
    tap(mode);
    settle();
    // The parameter and the key's picture state must agree after the step. Checking one alone
    // would miss a key that shows a mode it has not written.
    EXPECT_EQ(read(kPlayMode).toUInt32(), 0u);
    EXPECT_EQ(mode->currentState(), 0);
}

// ---- transport

class RecorderPageTransportTest : public RecorderPageTest {
protected:
    // Opens the page over three titles and then puts the recorder data into the wanted transport
    // state. Returns null when the page does not open, which the caller has to check, because the
    // fatal gtest checks cannot be used in a function that returns a value.
    SpyRecorderPage* openPlaying(RecPlay::TRANSPORT transport) {
        attach(threeTitles());
        SpyRecorderPage* p = openPage();
        if (p == nullptr) return nullptr;
        (void)data().setTransport(transport, false);
        // Cleared last, so that commands sent while opening or by the change of state do not count
        // in the tests.
        p->commands.clear();
        return p;
    }
    // Holds the key until the page has sent count FF (or REV) commands.
    void holdUntil(SpyRecorderPage& p, PAButton* key, uint32_t command, size_t count, int limitMs = 4000) {
        // A missing key ends this helper but not the test that called it.
        ASSERT_NE(key, nullptr);
        (void)key->press();
        // The count covers the commands since the last clear, not since this press. The helper
        // returns with the key still down, so the caller has to release it or end the wind another
        // way.
        EXPECT_TRUE(rig::pumpUntil(
            [&] { return (size_t)std::count(p.commands.begin(), p.commands.end(), command) >= count; }, limitMs));
    }
};

TEST_F(RecorderPageTransportTest, OpeningOnTheInputOutputPageFocusesTheRecordLevel) {
    attach(threeTitles());
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_TabPage"), 1);
    SpyRecorderPage* p = openPage(options);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->viewMode(), 1u);
    // The option goes further than the view: the page parameter follows it, so the two agree from
    // the start.
    EXPECT_EQ(read(kPageAddress).toUInt32(), 1u);
    QWidget* slider = p->findChild<QWidget*>(QStringLiteral("rec_io_slider_record"));
    ASSERT_NE(slider, nullptr);
    // The focus arrives through the event loop some time after opening, so the test waits for it,
    // up to 3 seconds.
    EXPECT_TRUE(rig::pumpUntil([&] { return slider->hasFocus(); }, 3000));
}

TEST_F(RecorderPageTransportTest, AShortTapWhileStoppedSkipsBack) {
    SpyRecorderPage* p = openPlaying(RecPlay::TRANSPORT_STOP);
    ASSERT_NE(p, nullptr);
    // A tap ends before the hold time, so REV and FF act as skip keys: one step back and one
    // forward, with a single command each.
    tap(button(113));
    tap(button(116));
    EXPECT_EQ(p->commands, (std::vector<uint32_t>{RecList::TC_PREV, RecList::TC_NEXT}));
    // Nothing was armed: no winding follows.
    QElapsedTimer t;
    // The condition looks at nothing but the clock, so the loop runs for 700 ms. Holding takes 500
    // ms to act, so a timer left armed by the taps would have fired by then.
    t.start();
    (void)rig::pumpUntil([&] { return t.elapsed() > 700; }, 1000);
    EXPECT_EQ(p->commands.size(), 2u);
}

TEST_F(RecorderPageTransportTest, HoldingFFWhilePlayingPausesWindsAndResumes) {
    SpyRecorderPage* p = openPlaying(RecPlay::TRANSPORT_PLAY);
    ASSERT_NE(p, nullptr);
    QElapsedTimer t;
    t.start();
    PAButton* ff = button(116);
    // Holding while playing first sends one play-or-pause. Winding must not start before the
    // recorder has paused.
    holdUntil(*p, ff, RecList::TC_PLAY_OR_PAUSE, 1);
    const qint64 paused = t.elapsed();
    ASSERT_EQ(p->commands, std::vector<uint32_t>{RecList::TC_PLAY_OR_PAUSE});
    // The pause has come: the recorder reads paused while winding.
    (void)data().setTransport(RecPlay::TRANSPORT_PAUSE, false);
    // The key is still down from the first call and is pressed once more here. Two FF commands are
    // awaited, to show that the winding repeats.
    holdUntil(*p, ff, RecList::TC_FF, 2);
    const qint64 wound = t.elapsed();
    (void)ff->release();
    // The pause and the resume are the same toggling command. The last one comes from the release,
    // and it is right only because the hold paused a playing title first.
    EXPECT_EQ(p->commands, (std::vector<uint32_t>{RecList::TC_PLAY_OR_PAUSE, RecList::TC_FF, RecList::TC_FF,
                                                  RecList::TC_PLAY_OR_PAUSE}));
    // 500 and 1000 ms, less what coarse timers may fire early.
    EXPECT_GE(paused, 450);
    EXPECT_GE(wound, 900);
    // The note to resume has been used up by the release, so it cannot start playback a second
    // time.
    EXPECT_FALSE(p->isResumePlay());
}

TEST_F(RecorderPageTransportTest, HoldingFFWhilePausedWindsWithoutPauseOrResume) {
    SpyRecorderPage* p = openPlaying(RecPlay::TRANSPORT_PAUSE);
    ASSERT_NE(p, nullptr);
    PAButton* ff = button(116);
    // Nothing is playing, so there is nothing to pause and the first command is already the wind.
    holdUntil(*p, ff, RecList::TC_FF, 1);
    (void)ff->release();
    // The release adds no play-or-pause: the title was paused before the hold and has to stay so.
    EXPECT_EQ(p->commands, std::vector<uint32_t>{RecList::TC_FF});
}

TEST_F(RecorderPageTransportTest, TheStopKeyEndsAWindInProgress) {
    SpyRecorderPage* p = openPlaying(RecPlay::TRANSPORT_PAUSE);
    ASSERT_NE(p, nullptr);
    PAButton* rev = button(113);
    holdUntil(*p, rev, RecList::TC_REWIND, 1);
    // REV is not released in this test, so it is the stop key alone that must end the winding. Its
    // command has to be the last one sent.
    tap(button(114));
    const size_t sent = p->commands.size();
    EXPECT_EQ(p->commands.back(), (uint32_t)RecList::TC_STOP);
    // Past the next wind step of the page's timer: what is shown is that
    // none follows.
    QElapsedTimer t;
    t.start();
    (void)rig::pumpUntil([&] { return t.elapsed() > 600; }, 1000);
    // The count is compared, not the last command, so that a further command of whatever kind
    // would show.
    EXPECT_EQ(p->commands.size(), sent);
}

TEST_F(RecorderPageTransportTest, ThePositionSliderMovesOnlyAPausedTitle) {
    attach(threeTitles());
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    ORVANE::Widget_Slider* slider = p->positionSlider();
    ASSERT_NE(slider, nullptr);
    // Stopped: the knob does not move and takes no focus.
    EXPECT_FALSE(slider->knobEnable());
    EXPECT_FALSE(slider->isEnabled());
    EXPECT_EQ(slider->focusPolicy(), Qt::NoFocus);

    // Paused on a title: each drag step asks for the position, play stays paused.
    ASSERT_EQ(list->execTransportCommand(RecList::TC_PLAY, QStringLiteral("b.wav")), 0);
    answer(0x30);
    (void)data().setTransport(RecPlay::TRANSPORT_PAUSE, false);
    (void)p->upadteSliderProgress();
    // The progress update above is called directly, so the slider takes up the paused state
    // without waiting for the page to refresh itself.
    ASSERT_TRUE(slider->knobEnable());
    slider->setFocus(Qt::OtherFocusReason);
    // Qt gives no focus to a disabled widget, so gaining it also shows that the slider has been
    // enabled.
    ASSERT_TRUE(rig::pumpUntil([&] { return slider->hasFocus(); }, 3000));
    (void)port.take();
    p->commands.clear();
    // Drags to a quarter and then to half of the range. The second step shows that the first one
    // left nothing waiting behind it.
    for (unsigned int step : {slider->resolution() / 4, slider->resolution() / 2}) {
        (void)slider->accessor().setPosition(step, slider->resolution() + 1, true);
        std::vector<int> ids = port.takeIds();
        EXPECT_EQ(ids.size(), 1u) << step;
        // The check above does not stop the test, so the empty case is guarded before the first id
        // is used. The answer frees the way for the next step, as one request is open at a time.
        if (!ids.empty()) answer((uint8_t)ids[0]);
    }
    // Moving the position sends its own request and no transport command. Neither a pause nor a
    // resume may slip in, as they would for a title that was playing.
    EXPECT_TRUE(p->commands.empty());
    EXPECT_FALSE(p->isResumePlay());
    EXPECT_FALSE(p->isSeekPending());
}

// ---- texts

TEST(RecorderPageTexts, TimesFormatsAndFreeSpaceReadAsOnTheConsole) {
    // 3725 seconds are 1 hour, 2 minutes and 5 seconds. Past 99 hours the hour field grows to
    // three digits and does not wrap.
    const struct {
        uint32_t seconds;
        const char* text;
    } kTimes[] = {{0, "00:00:00"}, {3725, "01:02:05"}, {100 * 3600, "100:00:00"}, {59, "00:00:59"}};
    for (const auto& c : kTimes) EXPECT_EQ(ORVANE::recorderTimeText(c.seconds), QLatin1String(c.text)) << c.seconds;

    const unsigned long long kGB = 1024ull * 1024 * 1024;
    // KB is the smallest unit, so 500 bytes read as 500 / 1024 = 0.49, shown as 0.5 KB, and
    // nothing free as 0.0 KB. A total of 0 must give 0 % without dividing by it. 12.3 of 27.3 GB
    // is 45.05 %, shown as 45. The numbers are padded on the left so that the columns keep their
    // place.
    const struct {
        unsigned long long freeBytes, total;
        const char* text;
    } kFree[] = {{500, 16 * kGB, "   0.5 KB     0 %"},
                 {0, 16 * kGB, "   0.0 KB     0 %"},
                 {0, 0, "   0.0 KB     0 %"},
                 {(unsigned long long)(12.3 * kGB), (unsigned long long)(27.3 * kGB), "  12.3 GB    45 %"},
                 {8 * kGB, 16 * kGB, "   8.0 GB    50 %"},
                 {3 * 1024ull * kGB, 4 * 1024ull * kGB, "   3.0 TB    75 %"}};
    for (const auto& c : kFree)
        EXPECT_EQ(View_ServiceRecorder::freeSpaceText(c.freeBytes, c.total), QLatin1String(c.text)) << c.text;

    // Indexes 0 and 15 have no rate and give 0. The others give bits per second, so 14 gives
    // 320000, which the labels show as 320kbps.
    const struct {
        uint32_t index, rate;
    } kRates[] = {{0, 0}, {1, 32000}, {9, 128000}, {13, 256000}, {14, 320000}, {15, 0}};
    for (const auto& c : kRates) EXPECT_EQ(View_ServiceRecorder::toBitRate(c.index), c.rate) << c.index;
}

class RecorderPageTextTest : public RecorderPageTest {};

TEST_F(RecorderPageTextTest, TheLabelsShowTimeFormatAndFreeSpace) {
    (void)data().setUsbStorageInfo(16ull * 1024 * 1024 * 1024 - 500, 16ull * 1024 * 1024 * 1024);
    attach(threeTitles());
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    (void)p->setVolumeInfo();
    // The storage info takes the used bytes first and then the total, so 16 GB less 500 used
    // leaves 500 bytes free.
    EXPECT_EQ(tagged<UIWidgets::PALabel>(121)->title(), QStringLiteral("   0.5 KB     0 %"));
    ASSERT_EQ(p->setPlayPosition(3725), 0);
    EXPECT_EQ(tagged<UIWidgets::PALabel>(109)->title(), QStringLiteral("01:02:05"));
    // The meaning of the value depends on the kind: a bit rate for 5, a sample rate for 4. Kind 3
    // comes last on purpose of the order: its empty text has to clear the WAV text left by the row
    // before.
    const struct {
        uint32_t kind, value;
        const char* text;
    } kFormats[] = {{5, 320000, "MP3 320kbps"}, {5, 128000, "MP3 128kbps"}, {4, 48000, "WAV 48.0KHz"},
                    {4, 96000, "WAV 96.0KHz"},  {3, 48000, ""}};
    for (const auto& c : kFormats) {
        ASSERT_EQ(p->setFileFormat(c.kind, c.value), 0);
        EXPECT_EQ(tagged<UIWidgets::PALabel>(108)->title(), QLatin1String(c.text)) << c.text;
    }
}

TEST_F(RecorderPageTextTest, ARecordingRangeCountsFreeSpaceBeyondFourGigabytes) {
    attach(threeTitles());
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    // 32 GB with all but 10 GB used. The 10737418240 free bytes do not fit in 32 bits, where just
    // 2147483648 would be left and the range would come out five times too short.
    const unsigned long long total = 32ull * 1024 * 1024 * 1024;
    (void)data().setUsbStorageInfo(total - 10ull * 1024 * 1024 * 1024, total);
    write(kRecFormat, KVariant("WAV 48kHz/24bit", 20));
    ASSERT_EQ(p->setRecFileFormat(), 0);
    // 3 bytes x 48000 x 2 channels a second.
    EXPECT_EQ(p->positionRange(), 37282u);
    EXPECT_EQ(tagged<UIWidgets::PALabel>(108)->title(), QStringLiteral("WAV 48.0KHz"));
    write(kRecFormat, KVariant("MP3 48kHz/320kbps", 20));
    ASSERT_EQ(p->setRecFileFormat(), 0);
    // 320 kbps are 40000 bytes a second, so the same space now lasts 268435 seconds. The range has
    // to follow a change of format, not just a change of free space.
    EXPECT_EQ(p->positionRange(), (uint32_t)(10ull * 1024 * 1024 * 1024 / 40000));
    EXPECT_EQ(tagged<UIWidgets::PALabel>(108)->title(), QStringLiteral("MP3 320kbps"));
}

// ---- the views the page opens

class RecorderPageViewsTest : public RecorderPageTest {};

TEST_F(RecorderPageViewsTest, EditTitleRenamesOnlyWithACompleteListing) {
    attach(threeTitles());
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    // Row 1 is chosen instead of row 0, so that a page which passed on the first title by default
    // would fail here.
    ASSERT_EQ(p->table()->setSelected(1, false), 0);
    const std::string name = (*list)[1].fileInfo.name;
    // The listing is complete here, so the key opens the keyboard view at once. With the listing
    // still running, the next test gets the confirmation view instead.
    p->releasedButtonEditTitleEvent(nullptr);
    UIWidgets::ViewOptions o = openedWith(*keyboard);
    EXPECT_EQ(o.value(QStringLiteral("_EditMode")).toString(), QStringLiteral("rename"));
    EXPECT_EQ(o.value(QStringLiteral("_FileName")).toString().toStdString(), name);

}

TEST_F(RecorderPageViewsTest, EditingWhileTheListingIsReadOnlyWarns) {
    attach(threeTitles(), false);
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    // Makes sure of the precondition: attach was told to leave the listing unfinished, and with a
    // finished one no warning would be due.
    ASSERT_FALSE(list->isDirEntrySearchEnd());
    p->releasedButtonEditTitleEvent(nullptr);
    UIWidgets::ViewOptions o = openedWith(*confirm);
    EXPECT_EQ(o.value(QStringLiteral("_Mode")).toString(), QStringLiteral("warningEditMakingList"));
    // The warning also carries the edit that was asked for, so the confirmation view can tell a
    // rename from a new folder.
    EXPECT_EQ(o.value(QStringLiteral("_EditMode")).toString(), QStringLiteral("rename"));
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    // The first confirmation has to be gone before the second request, so that the options read
    // next come from a new opening.
    rig::pumpPosted();
    p->menuMakeDir();
    o = openedWith(*confirm);
    EXPECT_EQ(o.value(QStringLiteral("_EditMode")).toString(), QStringLiteral("makeDir"));
    EXPECT_EQ(o.value(QStringLiteral("_Mode")).toString(), QStringLiteral("warningEditMakingList"));
}

TEST_F(RecorderPageViewsTest, TheRecordSourceKeyOpensThePatchPageOfItsPort) {
    attach(threeTitles());
    SpyRecorderPage* p = openPage();
    ASSERT_NE(p, nullptr);
    // The source keys belong to the input and output page, so that page has to be shown before
    // they are tapped.
    write(kPageAddress, KVariant(1u));
    tap(button(139));
    const UIWidgets::ViewOptions o = openedWith(*patchRecorder);
    // The record key leads to one exact place: tab, category and port are handed over together,
    // along with this page's name for the right button.
    EXPECT_EQ(o.value(QStringLiteral("_SelectTab")).toInt(), 1);
    EXPECT_EQ(o.value(QStringLiteral("_SelectCategory")).toInt(), 5);
    EXPECT_EQ(o.value(QStringLiteral("_SelectPortNo")).toInt(), 0);
    EXPECT_EQ(o.value(QStringLiteral("_RightButton")).toString(), QStringLiteral("View_ServiceRecorder"));
    tap(button(151));
    const UIWidgets::ViewOptions d = openedWith(*patchPlayback);
    EXPECT_EQ(d.value(QStringLiteral("_SelectTab")).toInt(), 0);
    // Reading a missing option as a number gives 0, which looks like a real category, so its
    // absence is asked for directly.
    EXPECT_FALSE(d.contains(QStringLiteral("_SelectCategory")));
}

}  // namespace
