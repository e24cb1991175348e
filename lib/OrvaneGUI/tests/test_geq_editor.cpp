// The graphic-EQ editor and its overview strip on real model cores over the
// installed descriptors, under both application types: visible range and
// panel pages, band limits, panel-fader and encoder writes, keys, SHIFT and
// the encoder key, and pixel probes of the strip.
#include "geq_editor_fixture.h"

// Both application types run the whole suite, so an expectation that differs between the editor
// and the console branches on firmware() inside the test.
INSTANTIATE_TEST_SUITE_P(Apps, GEQEditorTest, ::testing::Values(APPLICATION_EDITOR, APPLICATION_FIRMWARE),
                         [](const ::testing::TestParamInfo<ApplicationType>& i) {
                             // GoogleTest accepts only letters, digits and underscores in a
                             // parameter name, hence the plain words.
                             return std::string(i.param == APPLICATION_EDITOR ? "EDITOR" : "FIRMWARE");
                         });

TEST_P(GEQEditorTest, ScrollOffsetGivesTheVisibleBandsAndTheirLabels) {
    build();
    struct Case {
        int offset;
        unsigned first, last;
    };
    // The bands lie 63 pixels apart and the window is 567 wide, room for nine. Offset 346 is 5.49
    // bands in, so bands 5 and 14 are cut at the edges but still count. Offset 1449 is 23 x 63;
    // only eight bands are left there, so the last stays 30.
    for (const Case& c : {Case{0, 0, 8}, Case{1449, 23, 30}, Case{346, 5, 14}}) {
        scroll(c.offset);
        // 99 is no band index, so a call that returned 0 without filling in both ends would fail
        // the comparison.
        unsigned first = 99, last = 99;
        ASSERT_EQ(editor->getFaderDisplayRange(first, last, false), 0);
        EXPECT_EQ(first, c.first) << c.offset;
        EXPECT_EQ(last, c.last) << c.offset;
    }
    scroll(0);
    // Bands 0 to 8 are 20 Hz to 125 Hz.
    auto* base = editor->findChild<UIWidgets::PAWidget*>("OverviewBase");
    for (UIWidgets::PALabel* l : base->findChildren<UIWidgets::PALabel*>()) {
        // The labels tagged 0 to 3 are the ones whose frequencies fall inside the visible bands;
        // scrolling back to 0 first is what makes that set fixed.
        const bool lit = l->tag() <= 3;
        EXPECT_EQ(l->titleColor(), QColor(lit ? Qt::white : Qt::darkGray)) << l->title().toStdString();
    }
}

TEST_P(GEQEditorTest, PanelPagesFollowTheVisibleRangeOnTheConsoleOnly) {
    // A start band left from before: the editor application never touches it.
    (void)at(kConsoleSetup, "ConsoleSetup", "Common/GEQOnFader/Mix/StartBand", 0, 0, 0)
        .setValue(KVariant(7u), 0, 1, 0, 0, 0);
    // The editor is built only after the 7 is stored, so the value can show whether building or
    // scrolling wrote a start band.
    build();
    scroll(346);
    // The first position is cut to a whole band (346 / 63 = 5.49 gives 5), while the last one
    // keeps its fraction: 912 / 63 = 14.476, where 912 is the last visible pixel column, 346 +
    // 566.
    EXPECT_DOUBLE_EQ(editor->firstBandPosition(), 5.0);
    EXPECT_NEAR(editor->lastBandPosition(), 14.476, 0.001);
    const Widget_GEQ::FaderPageTable* table = editor->pageTable();
    ASSERT_NE(table, nullptr);
    // The loop below indexes the first three pages, so a shorter table has to stop the test here.
    ASSERT_EQ(table->pageCount, 7u);
    // The overlap is measured in bands. Page 1 shares 7.5 with the visible range, more than page 0
    // with 3.5 or page 2 with 6.98, and is therefore the page the console picks.
    const double overlaps[3] = {3.5, 7.5, 6.98};
    for (unsigned p = 0; p < 3; ++p) {
        EXPECT_NEAR(Widget_GEQ::pageOverlap(table->pages[p], editor->firstBandPosition(), editor->lastBandPosition()),
                    overlaps[p], 0.01)
            << p;
    }
    // Page 1 starts at band 4, and the console stores that for every mix and stereo bus, not just
    // the one being edited. The editor application stays on page 0 and leaves the untouched
    // entries at 0.
    const unsigned want = firmware() ? 4u : 0u;
    EXPECT_EQ(editor->currentPage(), firmware() ? 1u : 0u);
    EXPECT_EQ(at(kConsoleSetup, "ConsoleSetup", "Common/GEQOnFader/Mix/StartBand", 0, 0, 0).getValue().toUInt32(),
              firmware() ? 4u : 7u);
    // Mix 0 is left out because it was seeded with 7 and has its own expectation above.
    for (int i = 1; i < OrvaneChInfo::getAUXChNum(); ++i) {
        EXPECT_EQ(at(kConsoleSetup, "ConsoleSetup", "Common/GEQOnFader/Mix/StartBand", 0, 0, i).getValue().toUInt32(),
                  want)
            << "Mix " << i;
    }
    for (int i = 0; i < OrvaneChInfo::getStereoChNum(); ++i) {
        EXPECT_EQ(
            at(kConsoleSetup, "ConsoleSetup", "Common/GEQOnFader/Stereo/StartBand", 0, 0, i).getValue().toUInt32(),
            want)
            << "Stereo " << i;
    }
    // isHidden() reports the key's own hidden flag, so the result does not depend on whether its
    // parents are on screen.
    EXPECT_EQ(key("FaderAssign")->isHidden(), !firmware());
    // Fader Assign puts this GEQ (AUX 3: number 4) on the faders.
    (void)at(kConsoleSetup, "ConsoleSetup", "Common/GEQOnFader/On", 0).setValue(KVariant(1u), 0, 1, 0, 0, 0);
    notify();
    // The number is one-based, so AUX 3 becomes 4. The editor application ignores the switch and
    // the target stays 0.
    EXPECT_EQ(at(17, "ConsoleStatus", "Common/GEQOnFader/TargetGEQ", 0).getValue().toUInt32(), firmware() ? 4u : 0u);
}

TEST_P(GEQEditorTest, ProductFourHasOnePageAndNoFaderAssign) {
    // The product type has to be in place before build(), since the page table and the keys are
    // checked as the editor sets them up.
    product()->test_SetProductType((ProductType)4);
    build();
    ASSERT_NE(editor->pageTable(), nullptr);
    EXPECT_EQ(editor->pageTable()->pageCount, 1u);
    // With 32 faders to a page, all 31 bands fit at once and there is nothing to page through.
    EXPECT_EQ(editor->pageTable()->fadersPerPage, 32u);
    // The key is hidden under both application types here, unlike on the default product, where
    // the console shows it.
    EXPECT_TRUE(key("FaderAssign")->isHidden());
}

TEST_P(GEQEditorTest, FaderInfoPutsTheStartBandLeftmost) {
    build();
    EXPECT_EQ(editor->setFaderInfo(0, 0, 12, 0xFFFFFFFFu), 0);
    // 252 is 4 x 63. A window starting at band 4 ends at band 12, so the requested band is just in
    // view at the right edge.
    EXPECT_EQ(editor->faderScroll()->offsetValue(), 252) << "12 lies beyond page 0: band 4 leftmost";
    // The scroll must not hand the keyboard focus to a fader: either nothing has the focus or the
    // widget that has it is not a slider.
    EXPECT_EQ(QApplication::focusWidget() == nullptr || qobject_cast<Widget_Slider*>(QApplication::focusWidget()) == nullptr,
              true);
    EXPECT_EQ(editor->setFaderInfo(0, 2, 8, 0xFFFFFFFFu), 0);
    // A window starting at band 2 reaches band 10 and so already contains 8; band 2 can stay
    // leftmost, at 2 x 63 = 126.
    EXPECT_EQ(editor->faderScroll()->offsetValue(), 126);
}

TEST_P(GEQEditorTest, AtMostFifteenBandsLeaveFlat) {
    build();
    // Any gain other than 0 uses up one of the 15 places, whatever its size; the values differ
    // only to make each band distinct.
    for (unsigned b = 0; b < 15; ++b) setGain(b, 100 + (int)b);
    notify();
    EXPECT_EQ(label("AvailableBands")->title(), QStringLiteral("0"));
    // At the limit the 16 flat bands are locked, while the 15 in use stay movable. Were those
    // locked too, no band could be brought back to flat to free a place.
    for (unsigned b = 0; b < 31; ++b) EXPECT_EQ(editor->fader(b)->isEnabled(), b < 15) << b;
    // One band back at 0 frees one place, and that unlocks every flat band, because any of them
    // may be the next to take it.
    setGain(3, 0);
    notify();
    EXPECT_EQ(label("AvailableBands")->title(), QStringLiteral("1"));
    for (unsigned b = 0; b < 31; ++b) EXPECT_TRUE(editor->fader(b)->isEnabled()) << b;
}

TEST_P(GEQEditorTest, PanelFaderWritesFocusAndEncoderWritesScroll) {
    build();
    setGain(5, 300, 99);
    notify();
    ASSERT_TRUE(editor->fader(5)->hasFocus()) << "writer 99 is panel fader 2 in GEQ-on-fader mode";
    // Focus a band out of view, then an encoder write brings it back.
    editor->fader(20)->setFocus();
    // The scroll follows setFocus(), so a window moved by the focus change is put back. At offset
    // 0 bands 0 to 8 show, and band 20, 1260 pixels in, is focused but out of sight.
    scroll(0);
    setGain(20, -200, Widget_GEQ::kWriterEncoder);
    notify();
    // The window glides to its new place; measuring before the animation ends would catch the
    // fader halfway.
    ASSERT_TRUE(rig::pumpUntil([&] { return !editor->faderScroll()->isAnimating(); }, 2000));
    // Mapping into the scroll area gives the position on screen, with the offset already taken
    // off. The fader is 93 pixels wide, so both edges must lie within the 567 visible ones.
    const int px = editor->fader(20)->mapTo(editor->faderScroll(), QPoint(0, 0)).x();
    EXPECT_GE(px, 0);
    EXPECT_LE(px + 93, 567);
}

TEST_P(GEQEditorTest, AddressMacrosAndGEQNumbers) {
    build();
    QString a = QStringLiteral("/Setup/RecallSafe:0/KR:0/#SEL_RSAFE_FXTYPE/SafeOn:0");
    // The return value tells whether the editor replaced a macro. AUX 3 turns into "Mix:3", index
    // included.
    EXPECT_TRUE(expand(a));
    EXPECT_EQ(a, QStringLiteral("/Setup/RecallSafe:0/KR:0/Mix:3/SafeOn:0"));
    a = QStringLiteral("#GAIN_BAND_SEL_CH/GEQ/Band/Gain");
    EXPECT_TRUE(expand(a));
    // This macro gives the path without a channel index, unlike the recall-safe one above.
    EXPECT_EQ(a, QStringLiteral("/Mixing/Mix/GEQ/Band/Gain"));
    a = QStringLiteral("#SEL_CH/GEQ:0/On:0");
    EXPECT_FALSE(expand(a)) << "#SEL_CH is the page's";
    // Zero means no GEQ, so the numbers start at 1: AUX 3 is 4, the stereo buses follow the mixes,
    // and an input channel gives 0.
    EXPECT_EQ(editor->getTargetGEQ_Number(), 4u);
    (void)editor->setSelChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_STEREO, 1, 0));
    EXPECT_EQ(editor->getTargetGEQ_Number(), 10u);
    (void)editor->setSelChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 1, 0));
    EXPECT_EQ(editor->getTargetGEQ_Number(), 0u);
    a = QStringLiteral("#GEQ");
    // The input channel set above is still selected, so there is no GEQ number at this point, and
    // the macro is left unexpanded.
    EXPECT_FALSE(expand(a));
}

TEST_P(GEQEditorTest, PairKeysSelectTheOtherMemberAndLinkAsks) {
    // The question about linking goes out as an event to the GUI system. One must therefore exist,
    // and the recorder sits on it as an event filter to note the requested view and its options.
    auto* system = new rig::RigGUISystem(collection, expressions, hookLog);
    system->setParent(QCoreApplication::instance());
    OpenRecorder recorder;
    system->installEventFilter(&recorder);
    // Both members carry the relation, as mixes 2 and 3 form the pair. Ids count from 0 and titles
    // from 1, so they read MIX3 and MIX4.
    setMixing("Mix/Signal/Relation", 3, 0, 0, KVariant(1u), 0);
    setMixing("Mix/Signal/Relation", 2, 0, 0, KVariant(1u), 0);
    build();
    (void)editor->setConditions(true);
    EXPECT_EQ(key("LinkL")->title(), QStringLiteral("MIX3"));
    EXPECT_EQ(key("LinkR")->title(), QStringLiteral("MIX4"));
    EXPECT_TRUE(key("LinkL")->isVisibleTo(editor));
    // The editor shows id 3, the right member, so the right key is lit and the left one is not.
    EXPECT_EQ(key("LinkR")->currentState(), 1);
    EXPECT_EQ(key("LinkL")->currentState(), 0);
    // The selection is preset to 0, which is neither member's channel data, so an unwanted write
    // by the right key would show.
    MMSFUNC::MMSAddress selected = at(kConsoleSetup, "ConsoleSetup", "Common/SelectedCH", 0);
    (void)selected.setValue(KVariant(0u), 0, 1, 0, 0, 0);
    (void)key("LinkR")->release();
    EXPECT_EQ(selected.getValue().toUInt32(), 0u) << "id 3 is the right member already";
    (void)key("LinkL")->release();
    // The left key writes the other member's full channel data, category and id together, rather
    // than a bare index.
    EXPECT_EQ(selected.getValue().toUInt32(), OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 2, 0).toData());
    (void)key("LinkOn")->release();
    // The request to open the view is posted, not sent, so the recorder sees nothing until the
    // queue is pumped.
    rig::pumpPosted();
    EXPECT_EQ(recorder.views, QStringList{QStringLiteral("View_ConfirmGEQLinkOn")});
    // The confirm view learns from this option which channel is being linked: the shown one, id 3,
    // although the left key has just changed the selection.
    EXPECT_EQ(recorder.options.value("_ChInfoData").toUInt(), OrvaneChInfo(OrvaneChInfo::CH_CAT_AUX, 3, 0).toData());
    // The system is removed at the end so that the run for the second application type creates its
    // own with none left over.
    delete system;
}

TEST_P(GEQEditorTest, RecallSafeColourByTarget) {
    build();
    struct Case {
        unsigned on, target;
        const char* colour;
    };
    // The colour depends on both values. With the switch on, targets 0, 8 and 9 give green and
    // target 4 stays gray; with the switch off, even 0 and 8 are gray.
    const Case cases[] = {{1, 0, "#82C212"}, {1, 8, "#82C212"}, {1, 9, "#82C212"},
                          {1, 4, "#DADADA"}, {0, 0, "#DADADA"}, {0, 8, "#DADADA"}};
    for (const Case& c : cases) {
        (void)at(mmsfunctest::kSetup, "Setup", "RecallSafe/KR/Mix/SafeOn", 0, 0, 3).setValue(KVariant(c.on), 0, 1, 0, 0, 0);
        (void)at(mmsfunctest::kSetup, "Setup", "RecallSafe/KR/Mix/Target", 0, 0, 3)
            .setValue(KVariant(c.target), 0, 1, 0, 0, 0);
        // Both values are written before the single notify(), so the label is judged on the
        // finished pair and not on one new and one old value.
        notify();
        EXPECT_EQ(label("LabelRecallSafe")->titleColor(), QColor(c.colour)) << c.on << " " << c.target;
    }
}

TEST_P(GEQEditorTest, ShiftTapTogglesKnobModeAndHoldResetsTheBand) {
    build();
    auto lamp = [] {
        // The lamp states in this test are 0 and 1, so 9 exposes a lookup that leaves its output
        // unwritten.
        panelLEDStatus s = 9;
        (void)OrvaneHUILEDAccessor::getLEDStatus("Shift", s, 0);
        return s;
    };
    // No focused fader: nothing.
    panelKey(editor, 7, UIWidgets::HUIButtonEvent::ButtonPress);
    // The key goes to the editor itself, with no band focused. The complete tap must leave the
    // mode at 0.
    panelKey(editor, 7, UIWidgets::HUIButtonEvent::ButtonRelease);
    EXPECT_EQ(editor->knobAssignMode(), 0);
    // The gain has to differ from the default of 0, both for the lamp to light and for the later
    // hold to have something to reset.
    setGain(4, 500);
    notify();
    Widget_Slider* s = editor->fader(4);
    s->setFocus();
    ASSERT_TRUE(s->hasFocus());
    (void)editor->updateShiftLedStatus(false);
    EXPECT_EQ(lamp(), 1u) << "a focused band away from its default lights SHIFT";
    panelKey(s, 7, UIWidgets::HUIButtonEvent::ButtonPress);
    // The tap acts as a toggle: the first press and release switch to mode 1, the next pair back
    // to 0.
    panelKey(s, 7, UIWidgets::HUIButtonEvent::ButtonRelease);
    EXPECT_EQ(editor->knobAssignMode(), 1);
    panelKey(s, 7, UIWidgets::HUIButtonEvent::ButtonPress);
    panelKey(s, 7, UIWidgets::HUIButtonEvent::ButtonRelease);
    EXPECT_EQ(editor->knobAssignMode(), 0);
    panelKey(s, 7, UIWidgets::HUIButtonEvent::ButtonPress);
    // The reset happens while the key is still down, so the wait runs before the release is sent.
    // The 3000 ms are only a ceiling.
    ASSERT_TRUE(rig::pumpUntil([&] { return s->modelValueInt(0) == 0; }, 3000)) << "held 500 ms: default";
    panelKey(s, 7, UIWidgets::HUIButtonEvent::ButtonRelease);
    EXPECT_EQ(editor->knobAssignMode(), 0) << "a hold does not toggle";
    notify();
    // With the band back at its default there is nothing left for SHIFT to reset, and the lamp
    // goes out.
    EXPECT_EQ(lamp(), 0u);
}

TEST_P(GEQEditorTest, EncoderTurnWithItsKeyDownDoesNotToggle) {
    build();
    Widget_Slider* s = editor->fader(2);
    s->setFocus();
    // Vertical mode: a turn edits the band and leaves the focus where it is.
    UIWidgets::HUIEncoderEvent up(UIWidgets::PanelId(0x20080000u), 3, 0, false);
    QCoreApplication::sendEvent(s, &up);
    EXPECT_TRUE(s->hasFocus());
    panelKey(s, 8, UIWidgets::HUIButtonEvent::ButtonPress);
    // The key state is 1 while the key is down, 2 once the encoder has turned meanwhile, and 0
    // after the release. Only a release from state 1 counts as a tap.
    EXPECT_EQ(editor->encoderKeyState(), 1u);
    panelKey(s, 8, UIWidgets::HUIButtonEvent::ButtonRelease);
    EXPECT_EQ(editor->knobAssignMode(), 1) << "a key tap toggles";
    panelKey(s, 8, UIWidgets::HUIButtonEvent::ButtonPress);
    UIWidgets::HUIEncoderEvent turn(UIWidgets::PanelId(0x20080000u), 2, 0, false);
    // The mode is now 1, so two steps move the focus from band 2 to band 4 instead of changing a
    // gain.
    QCoreApplication::sendEvent(s, &turn);
    EXPECT_EQ(editor->encoderKeyState(), 2u);
    EXPECT_TRUE(editor->fader(4)->hasFocus()) << "horizontal mode moves the focus two bands";
    // The release goes to band 4, which now has the focus, so the key state has to live in the
    // editor and not in the fader that saw the press.
    panelKey(editor->fader(4), 8, UIWidgets::HUIButtonEvent::ButtonRelease);
    EXPECT_EQ(editor->knobAssignMode(), 1);
    EXPECT_EQ(editor->encoderKeyState(), 0u);
}

TEST_P(GEQEditorTest, HighlightAndFadersMoveTogether) {
    build();
    // The highlight takes 161 of the strip's 575 pixels, so its left edge runs from 0 to 414. That
    // span stands for fader offsets 0 to 1449, a ratio of 3.5.
    EXPECT_EQ(editor->highlightRect(), QRect(0, 0, 161, 57));
    (void)editor->moveHighlightRect(414);
    (void)editor->updateFaderScroll();
    EXPECT_EQ(editor->faderScroll()->offsetValue(), 1449);
    (void)editor->setStartBand(0);
    EXPECT_EQ(editor->faderScroll()->offsetValue(), 0);
    (void)editor->setStartBand(23);
    // The link works in both directions: band 23 is offset 23 x 63 = 1449, the end of the range,
    // and puts the highlight flush right at 414.
    EXPECT_EQ(editor->highlightRect().left(), 414);
    EXPECT_EQ(editor->faderScroll()->offsetValue(), 1449);
    // Taps outside centre the highlight (clamped); a tap inside does not move it.
    struct Tap {
        int x, left;
    };
    // Centring subtracts about half the width: 10 - 80 is negative and becomes 0, and 570 - 80 =
    // 490 is cut to 414.
    for (const Tap& t : {Tap{10, 0}, Tap{570, 414}, Tap{480, 400}}) {
        (void)editor->moveHighlightRect(200);
        // From 400 the highlight covers 400 to 560, which puts the tap at 480 inside it.
        if (t.x == 480) (void)editor->moveHighlightRect(400);
        mouse(QEvent::MouseButtonPress, t.x);
        mouse(QEvent::MouseButtonRelease, t.x);
        EXPECT_EQ(editor->highlightRect().left(), t.left) << t.x;
    }
    (void)editor->moveHighlightRect(200);
    (void)editor->moveHighlightRect(200);
    // The press at 250 lies inside the highlight, which covers 200 to 360, so it starts a possible
    // drag and moves nothing yet.
    mouse(QEvent::MouseButtonPress, 250);
    rig::advanceMs(100);
    mouse(QEvent::MouseMove, 260);
    EXPECT_EQ(editor->highlightRect().left(), 200) << "10 pixels are not a drag";
    rig::advanceMs(100);
    mouse(QEvent::MouseMove, 261);
    // Past the threshold the whole way from the press counts, not just the last pixel: 200 + (261
    // - 250) = 211.
    EXPECT_EQ(editor->highlightRect().left(), 211);
    mouse(QEvent::MouseButtonRelease, 261);
}

TEST_P(GEQEditorTest, StripDrawsTheCurveAndItsColours) {
    setMixing("Mix/GEQ/On", 3, 0, 0, KVariant(1u), 0);
    build();
    const QImage flat = grabGraph(QStringLiteral("geq_flat"));
    // The probes below use fixed coordinates, so a picture of another size must end the test.
    ASSERT_EQ(flat.size(), QSize(575, 57));
    ASSERT_TRUE(background().isValid());
    // The flat curve: on y 29 from x 18; the background elsewhere.
    EXPECT_NE(flat.pixelColor(100, 29), background());
    EXPECT_NE(flat.pixelColor(300, 29), background());
    EXPECT_EQ(flat.pixelColor(300, 10), background());
    // Left of x 18 the line shows the highlight as below the curve.
    EXPECT_EQ(flat.pixelColor(10, 29), flat.pixelColor(10, 45)) << "the curve starts at x 18";
    // Both pixels are taken from one column because the highlight tints the background there, and
    // background() would be the wrong reference.
    EXPECT_NE(flat.pixelColor(19, 29), flat.pixelColor(19, 45));
    // On: white outside the highlight, green inside; off: gray and light green.
    const QColor onOut = flat.pixelColor(300, 29), onIn = flat.pixelColor(100, 29);
    // The colours are compared with a margin rather than exactly, since smoothing blends the line
    // with what lies beneath it.
    EXPECT_GT(onIn.green(), onIn.red() + 60);
    EXPECT_GT(onOut.red(), 200);
    setMixing("Mix/GEQ/On", 3, 0, 0, KVariant(0u), 0);
    notify();
    const QImage off = grabGraph(QStringLiteral("geq_off"));
    const QColor offOut = off.pixelColor(300, 29), offIn = off.pixelColor(100, 29);
    EXPECT_NEAR(offOut.red(), 128, 12);
    EXPECT_NEAR(offOut.green(), 128, 12);
    EXPECT_GT(offIn.green(), offIn.blue() + 30);
    // A boost lifts the curve at its band.
    setMixing("Mix/GEQ/On", 3, 0, 0, KVariant(1u), 0);
    setGain(17, 1200);
    notify();
    const QImage boost = grabGraph(QStringLiteral("geq_boost"));
    // The curve spreads three decades from 20 Hz over 540 pixels starting at x 18. For 1000 Hz,
    // band 17, this gives 18 + 540 x 1.699 / 3 = 323.
    const int x = (int)(18 + 540.0 * log10(1000.0 / 20.0) / 3.0);
    EXPECT_NE(boost.pixelColor(x, 15), flat.pixelColor(x, 15)) << "12 dB reach y 15";
    // The editor's picture against the layout: the strip at (24, 90) inside
    // "OverviewBase" at (0, 70), 575 x 57; the keys at their places.
    const QImage all =
        rig::grabWidget(page(), rig::outputDir(), QStringLiteral("geq_editor_") + (firmware() ? "firmware" : "editor"));
    ASSERT_EQ(all.size(), QSize(700, 440));
    struct Probe {
        int x, y;
        QColor colour;
        // States whether the pixel must match or must differ. Pairs on both sides of an edge, such
        // as x 24 + 574 and 24 + 575, pin the size to the pixel.
        bool same;
    };
    const QColor black(Qt::black);
    // The two probes of the button at x 541 and 676 expect its colour on the console only, as the
    // editor application hides Fader Assign.
    const Probe probes[] = {
        {24 + 300, 90, background(), true},   {24 + 574, 90 + 56, background(), true},
        {24 + 575, 90 + 30, background(), false}, {24 + 300, 90 + 57, background(), false},
        {5, 8, imageColour(":/GEQ/GEQ_bt_GEQ_on"), true}, {110, 59, imageColour(":/GEQ/GEQ_bt_GEQ_on"), true},
        {111, 30, imageColour(":/GEQ/GEQ_bt_GEQ_on"), false}, {541, 13, imageColour(":/Common/Button/bt_off"), firmware()},
        {676, 54, imageColour(":/Common/Button/bt_off"), firmware()}, {620, 300, black, true},
    };
    for (const Probe& p : probes) {
        EXPECT_EQ(all.pixelColor(p.x, p.y) == p.colour, p.same) << p.x << "," << p.y;
    }
}

TEST_P(GEQEditorTest, RTABarsSaturateOnTheConsoleOnly) {
    build();
    OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    const METERPOOL::MeterPool::MeterInfo* rta = pool.getMeterInfo(71);
    ASSERT_NE(rta, nullptr);
    ASSERT_EQ(rta->count(), 31u) << "one level per band: 31 bars at most, the last ending at x 565";
    struct Case {
        uint8_t level;
        unsigned offset;
        int height;
    };
    // Heights t of the bar table; a bar is t - 1 pixels high, so 126 and
    // above (the sum saturates instead of wrapping) draw 44.
    const Case cases[] = {{68, 0, 0}, {69, 0, 2}, {100, 0, 38}, {126, 0, 45}, {127, 0, 45},
                          {255, 0, 45}, {120, 20, 45}, {250, 10, 45}, {60, 9, 2}};
    for (const Case& c : cases) {
        EXPECT_EQ(Widget_GEQ::rtaBarHeight(c.level + (c.offset & 0xFF)), c.height);
        uint8_t levels[31];
        for (auto& l : levels) l = c.level;
        // The meter falls from a higher level: start each case from silence.
        ASSERT_GE(pool.clearAllData(), 0);
        ASSERT_GE(pool.setDataList(71, 0, levels, 31, false), 0);
        // Confirms that the pool holds the new level before the strip is drawn from it, so a wrong
        // bar cannot come from a stale level.
        ASSERT_EQ(rta->getData(15), c.level);
        offset.value = c.offset;
        const QImage img = grabGraph(QStringLiteral("geq_rta_%1_%2").arg(c.level).arg(c.offset));
        // The editor application draws no bars, whatever the level.
        const int want = firmware() ? c.height : 0;
        // A bar of height t covers y 57 - t to 55 (t - 1 rows) at x 18 i + 10;
        // bar 0 lies under the highlight, the flat curve crosses y 28 to 30.
        for (int i : {15, 30}) {
            const int x = 18 * i + 12;
            SCOPED_TRACE(QStringLiteral("level %1 + %2, bar %3").arg(c.level).arg(c.offset).arg(i).toStdString());
            EXPECT_NE(img.pixelColor(x, 56), rtaColour());
            if (want == 0) {
                EXPECT_NE(img.pixelColor(x, 55), rtaColour());
                // For height 0 the probe at 57 - want would be row 57, just below the 57-row
                // picture.
                continue;
            }
            EXPECT_EQ(img.pixelColor(x, 55), rtaColour());
            // Height 45 puts the top row at y 12 and leaves y 11 clear; height 2 is the single row
            // 55.
            EXPECT_EQ(img.pixelColor(x, 57 - want), rtaColour());
            EXPECT_NE(img.pixelColor(x, 56 - want), rtaColour());
        }
        EXPECT_NE(img.pixelColor(18 * 30 + 10 + 15, 55), rtaColour()) << "the last bar ends at x 564";
    }
    // The pool is shared through getInstance(), so the levels are zeroed to keep them out of later
    // tests.
    uint8_t zero[31] = {};
    (void)pool.setDataList(71, 0, zero, 31, false);
    offset.value = 0;
}

// The OUT meter of a silent GEQ shows its unlit bar, and a level lights it
// from the bottom up to that level only.
TEST_P(GEQEditorTest, TheOutMeterLightsOnlyWhatItHears) {
    build();
    (void)editor->setConditions(true);
    Widget_Meter* meter = editor->findChild<Widget_Meter*>(QStringLiteral("MeterMono"));
    ASSERT_NE(meter, nullptr);
    ASSERT_TRUE(meter->isVisibleTo(editor));
    OrvaneMeterPool& pool = OrvaneMeterPool::getInstance();
    const unsigned category = OrvaneMeterPool::getCategory(3, 14);
    ASSERT_NE(pool.getMeterInfo(category), nullptr);
    const QColor lit = rig::placeholderColour(QStringLiteral(":/Common/Meter/meter_selch_standard_fg"));
    const QColor unlit = rig::placeholderColour(QStringLiteral(":/Common/Meter/meter_selch_standard_bg"));
    // The bar's face: the over lamp above it left out.
    auto face = [&] {
        const QImage shot = rig::grabWidget(*meter, QString(), QString());
        // Cuts the lowest 215 rows, so y 0 is the top of the bar and y 214 its bottom.
        return shot.copy(0, shot.height() - 215, shot.width(), 215);
    };
    ASSERT_GE(pool.clearAllData(), 0);
    QImage silent = face();
    EXPECT_TRUE(rig::allPixels(silent, silent.rect(), unlit)) << "silent: the unlit bar";
    uint8_t level = 100;
    ASSERT_GE(pool.setDataList(category, 3, &level, 1, false), 0);
    // The meter takes time to show a new level, so the bottom row is polled until it lights
    // instead of being read once.
    ASSERT_TRUE(rig::pumpUntil([&] { return face().pixelColor(4, 214).rgb() == lit.rgb(); }, 3000));
    const QImage heard = face();
    // Level 100 is short of full scale, so the top row must keep the unlit colour even though the
    // bottom one is lit.
    EXPECT_EQ(heard.pixelColor(4, 0).rgb(), unlit.rgb()) << "not lit to the top";
    ASSERT_GE(pool.clearAllData(), 0);
}
