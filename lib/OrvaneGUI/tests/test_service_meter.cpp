// The meter-bridge page: its tables and block layout, opening, modes and
// centring, following the selected channel, metering points, channel
// colours and names, bookmarks and focus.
#include <gtest/gtest.h>

#include "meter_bridge_fixture.h"

using namespace meterbridgetest;
using overviewtest::ch;
// Checks the meter page's constant tables first, then the page itself through a fixture that opens
// it, selects channels, switches modes and reads the scroll offset. The kMeterPage parameter holds
// the mode, 0 for x1, 1 for x3 and 2 for x9, and the page lays itself out some time after it
// changes, so the cases wait for meterMode(). Blocks are named by 116 plus their index, so 118 is
// block 2, and 123 lies beyond the seven blocks and stands for no request. The visible width is
// 768, which the expected offsets build on.
typedef ORVANE::OrvaneChInfo C;

TEST(MeterBridgeTables, MetersPointsAndColours) {
    const VSM::MeterBlockElementInfo* x1 = VSM::blockSetTable[VSM::MODE_X1];
    EXPECT_EQ(x1[0].meters[7].barX, 624);
    // The last column is the start plus the width minus 1, so the bar is 16 wide: 624 + 16 - 1 =
    // 639.
    EXPECT_EQ(x1[0].meters[7].barX + x1[0].meters[7].barWidth - 1, 639);
    EXPECT_EQ(x1[5].meters[3].barX, 625) << "matrix 2";
    const VSM::MeterInfo& in16 = VSM::blockSetTable[VSM::MODE_X3][1].meters[7];
    EXPECT_EQ(in16.barX, 197);
    EXPECT_EQ(in16.ch.numberRect.rect(), QRect(189, 234, 24, 12));
    const VSM::MeterBlockElementInfo& stIn = VSM::blockSetTable[VSM::MODE_X9][2];
    // The two halves of the stereo input share one colour mark: 18 to 22 for the first meter and
    // 23 to 27 for the second, without a gap. Both carry the same number.
    EXPECT_EQ(stIn.meters[0].ch.colourRect.rect(), QRect(18, 234, 5, 4));
    EXPECT_EQ(stIn.meters[1].ch.colourRect.rect(), QRect(23, 234, 5, 4));
    EXPECT_STREQ(stIn.meters[0].ch.label, "1");
    EXPECT_STREQ(stIn.meters[1].ch.label, "1");
    EXPECT_STREQ(VSM::blockSetTable[VSM::MODE_X9][5].name, "meters_ST_MON");
    EXPECT_EQ(VSM::blockSetTable[VSM::MODE_X9][5].count, 2);
    EXPECT_EQ(VSM::blockSetTable[VSM::MODE_X9][5].meters[1].kind, 6u);
    EXPECT_STREQ(x1[6].name, "meters_NONE");
    EXPECT_EQ(x1[6].count, 0);
    // The empty block has no meter array at all, so code that walks the blocks has to go by the
    // count and must not touch the pointer.
    EXPECT_EQ(x1[6].meters, nullptr);
    // Right meters of x1 and x3 pairs name their channel but show none.
    EXPECT_EQ(x1[2].meters[1].showCh, 0);
    // The label is null although the index is valid, so showCh has to be looked at before the
    // label is used.
    EXPECT_EQ(x1[2].meters[1].ch.label, nullptr);
    EXPECT_EQ(x1[2].meters[1].ch.index, 1);

    // The path index is built from group, mode and side as 6 * g + 2 * mode + s. Group 3, mode 1,
    // side 1 gives 18 + 2 + 1 = 21, which is entry 3 of pMeterImageOff. Six groups of six make 36
    // paths, so index 36 is the first without one.
    const char* const* groups[6] = {VSM::pMeterImage,    VSM::pMeterImageOver,    VSM::pMeterImageSigma,
                                    VSM::pMeterImageOff, VSM::pMeterImageOverOff, VSM::pMeterImageSigmaOff};
    for (unsigned g = 0; g < 6; ++g)
        for (unsigned mode = 0; mode < 3; ++mode)
            for (unsigned s = 0; s < 2; ++s)
                EXPECT_STREQ(VSM::meterImagePath(6 * g + 2 * mode + s), groups[g][2 * mode + s]) << g << mode << s;
    EXPECT_EQ(VSM::meterImagePath(36), nullptr);

    // The bytes 105 and 106, and 122 and 123, are neighbours with different colours, so a table
    // shifted by one entry would be caught.
    const struct {
        unsigned byte;
        QRgb rgb;
    } peaks[] = {{105, 0x829f0d}, {106, 0xd29a0d}, {122, 0xd6bb0d}, {123, 0xd9570d}, {126, 0xd4690d}, {0, 0x578622}};
    for (const auto& c : peaks) EXPECT_EQ(VSM::peakColorTable[c.byte], c.rgb) << c.byte;

    EXPECT_EQ(VSM::getMeteringPointInputInfo(3), nullptr);
    ASSERT_NE(VSM::getMeteringPointOutputInfo(0), nullptr);
    EXPECT_STREQ(VSM::getMeteringPointOutputInfo(0)->label, "PRE EQ");
    EXPECT_EQ(VSM::getMeteringPointOutputInfo(0)->point, 4u);
    // Both results start with wrong values, so the checks show that a refused mode clears the
    // pointer and the count as well as returning the error.
    const VSM::MeterBlockElementInfo* table = x1;
    unsigned count = 9;
    EXPECT_EQ(VSM::getMeterBlockElementTable((VSM::MeterMode)3, &table, count), (kerr_t)0x80000000);
    EXPECT_EQ(table, nullptr);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(VSM::getMeterBlockBase(VSM::MODE_X9, VSM::BLOCK_ST)->path,
              std::string(":/Service/Meter/meter_x9_stsubmon_bg"));
    EXPECT_EQ(VSM::getMeterBlockBase((VSM::MeterMode)3, VSM::BLOCK_ST), nullptr);
}

TEST_F(MeterBridgeTest, BlockButtonsStandWhereTheirRowsSayAndSizeToThem) {
    View_ServiceMeter* p = openPage();
    ASSERT_NE(p, nullptr);
    // In x1 and x3 the blocks stand 768 and 256 apart and are 4 pixels narrower than that. In x9
    // the widths differ from block to block, so -1 skips the common width check.
    const struct {
        VSM::MeterMode mode;
        int x[7];
        int width;
    } modes[] = {
        {VSM::MODE_X1, {0, 768, 1536, 2304, 3072, 3840, 4608}, 764},
        {VSM::MODE_X3, {0, 256, 512, 768, 1024, 1280, 1536}, 252},
        {VSM::MODE_X9, {66, 176, 286, 420, 482, 592, 642}, -1},
    };
    for (const auto& m : modes) {
        for (unsigned b = 0; b < 7; ++b) {
            PAButton* button = block(m.mode, b);
            ASSERT_NE(button, nullptr) << m.mode << " " << b;
            EXPECT_EQ(button->x(), m.x[b]) << m.mode << " " << b;
            // Block 6 has no meters in x1 and x3 and shrinks to height 0 there; in x9 it is a full
            // block.
            EXPECT_EQ(button->height(), b == 6 && m.mode != VSM::MODE_X9 ? 0 : 256);
            if (m.width > 0 && b < 6) EXPECT_EQ(button->width(), m.width) << m.mode << " " << b;
        }
    }
    EXPECT_EQ(p->scrollArea()->gridSize(), 704u) << "x9's grid: its base as its blocks made it";
    // It covers 420 to 477, which leaves 4 pixels before the next block at 482.
    EXPECT_EQ(block(VSM::MODE_X9, 3)->width(), 58);
    EXPECT_TRUE(block(VSM::MODE_X1, 6)->children().isEmpty());
    // Every block's "Block BG" carries the block's tag.
    EXPECT_NE(block(VSM::MODE_X3, 2)->findChildByTag(VSM::TAG_BLOCK_FIRST + 2, 0xFFFFFFFF), nullptr);
}

TEST_F(MeterBridgeTest, FirstOpenShowsX9AndLightsTheTab) {
    View_ServiceMeter* p = openPage();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->meterMode(), VSM::MODE_X9);
    EXPECT_EQ(p->scrollArea()->contentWidget(), p->meterBase(VSM::MODE_X9));
    EXPECT_EQ(offset(), 0);
    // The x9 base is 704 wide and fits into the visible 768, so there is nothing to scroll.
    EXPECT_FALSE(p->scrollBar()->isVisible());
    EXPECT_EQ(tagged(VSM::TAG_TAB_X9)->currentState(), 1);
    EXPECT_EQ(tagged(VSM::TAG_TAB_X3)->currentState(), 0);
    unsigned char factor = 0;
    EXPECT_EQ(read(kServicesTab, &factor).toUInt32(), 2u);
    EXPECT_EQ(factor, 34);
    EXPECT_NE(p->timerId(), 0);
    QString title;
    EXPECT_EQ(p->getBookmarkTitle(title), 0);
    // The title does not follow the mode's name: MODE_X9 is shown as x6.
    EXPECT_EQ(title, QStringLiteral("METER x6"));
    EXPECT_EQ(p->inputPointButton()->title(), QStringLiteral("PRE FADER")) << "the descriptors' default, 1";
}

TEST_F(MeterBridgeTest, TheX3TabLaysOutX3AroundTheX9CentreBlock) {
    View_ServiceMeter* p = openPage();
    ASSERT_NE(p, nullptr);
    click(tagged(VSM::TAG_TAB_X3));
    EXPECT_EQ(read(kMeterPage).toUInt32(), 1u);
    // The click changes the parameter at once, but the new layout comes through the event loop and
    // has to be awaited.
    ASSERT_TRUE(rig::pumpUntil([&] { return p->meterMode() == VSM::MODE_X3; }, 3000));
    EXPECT_EQ(p->centerBlock(VSM::MODE_X9), 118u) << "x9's middle at 384 lies in block 2 (286 to 391)";
    EXPECT_EQ(p->scrollArea()->contentWidget(), p->meterBase(VSM::MODE_X3));
    EXPECT_EQ(p->meterBase(VSM::MODE_X3)->width(), 1536);
    EXPECT_EQ(p->scrollArea()->gridSize(), 256u);
    EXPECT_FALSE(p->meterBase(VSM::MODE_X9)->isVisible());
    EXPECT_TRUE(p->scrollBar()->isVisible());
    EXPECT_EQ(p->scrollBar()->buddy(), p->scrollArea());
    // Centring takes the block's x minus half of what the view has left over: 512 - (768 - 256) /
    // 2 = 256.
    EXPECT_EQ(offset(), 256) << "block 118 (x 512) in the middle";
    // The way back agrees: the view's middle is 256 + 384 = 640, which lies in block 2, from 512
    // to 763.
    EXPECT_EQ(p->saveCurCenterBlock(), 118u);
}

TEST_F(MeterBridgeTest, PressingABlockZoomsIn) {
    View_ServiceMeter* p = openPage();
    ASSERT_NE(p, nullptr);
    // A tap on x9's effect-bus block opens x3 around it.
    click(block(VSM::MODE_X9, 3)->findChildByTag(VSM::TAG_BLOCK_FIRST + 3, 0xFFFFFFFF), QPoint(20, 120));
    EXPECT_EQ(read(kMeterPage).toUInt32(), 1u);
    ASSERT_TRUE(rig::pumpUntil([&] { return p->meterMode() == VSM::MODE_X3; }, 3000));
    EXPECT_EQ(offset(), 512) << "block 119 (x 768) in the middle";
    p->scrollArea()->setOffsetValue(512);
    p->releaseButtonMeter(block(VSM::MODE_X3, 2));
    EXPECT_EQ(read(kMeterPage).toUInt32(), 0u);
    // The pressed block is kept as a request until the x1 layout exists, because there is no x1
    // position to scroll to before that.
    EXPECT_EQ(p->requestBlock(), 118u);
    ASSERT_TRUE(rig::pumpUntil([&] { return p->meterMode() == VSM::MODE_X1; }, 3000));
    // In x1 a block's step equals the visible width, so centring block 2 simply means scrolling to
    // its x, 2 * 768.
    EXPECT_EQ(offset(), 1536);
    // The request is used up by the layout and goes back to 123, so a later mode change does not
    // return to this block.
    EXPECT_EQ(p->requestBlock(), 123u);
    // In x1 a block does nothing.
    p->releaseButtonMeter(block(VSM::MODE_X1, 3));
    // A mode change would arrive late, so events have to run before the checks can show that
    // nothing happened.
    settle();
    EXPECT_EQ(read(kMeterPage).toUInt32(), 0u);
    EXPECT_EQ(p->requestBlock(), 123u);
    EXPECT_EQ(offset(), 1536);
}

TEST_F(MeterBridgeTest, X1AndX3FollowTheSelectedChannel) {
    View_ServiceMeter* p = openPage();
    ASSERT_NE(p, nullptr);
    // Input 11 is in block 1: x1 scrolls to 768, and x3 centres it at 256 - 256 = 0. The stereo
    // channel's block at 1280 asks for 1024, but a base of 1536 in a view of 768 ends at 768. The
    // x9 page does not scroll, and a DCA has no meter, so the offset stays at 256.
    const struct {
        VSM::MeterMode mode;
        ORVANE::OrvaneChInfo channel;
        int start, expected;
    } cases[] = {
        {VSM::MODE_X1, ch(C::CH_CAT_INPUT, 11), 0, 768}, {VSM::MODE_X3, ch(C::CH_CAT_INPUT, 11), 512, 0},
        {VSM::MODE_X9, ch(C::CH_CAT_INPUT, 11), 0, 0},   {VSM::MODE_X3, ch(C::CH_CAT_STEREO, 0), 0, 768},  // asks 1024
        {VSM::MODE_X3, ch(C::CH_CAT_DCA, 0), 256, 256},
    };
    for (const auto& c : cases) {
        showMode(c.mode);
        select(ch(C::CH_CAT_INPUT, 15));  // moves the x1 and x3 pages off their start
        // The start offset has to be set after input 15 is selected, because that selection
        // scrolls the page itself.
        p->scrollArea()->setOffsetValue(c.start);
        select(c.channel);
        EXPECT_EQ(offset(), c.expected) << c.mode << " " << c.channel.getCategory();
    }
}

TEST_F(MeterBridgeTest, OpenOptionsChooseModeAndBlock) {
    // A DCA has no meter to follow, so the refresh on opening leaves the block chosen by the
    // options in place.
    select(ch(C::CH_CAT_DCA, 0));
    View_ServiceMeter* p = openPage({{"_TabPage", 1u}, {"_Block", 121u}});
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->meterMode(), VSM::MODE_X3);
    EXPECT_EQ(offset(), 768) << "block 121 at 1280 asks 1024";
    (void)root->closeView(QStringLiteral("LayerService"), QString());
    settle();
    // With an input selected, the same options lose: following the channel comes after the
    // requested block and scrolls to 0.
    select(ch(C::CH_CAT_INPUT, 0));
    p = openPage({{"_TabPage", 1u}, {"_Block", 121u}});
    EXPECT_EQ(offset(), 0) << "the refresh follows input 1";
    // A mode that is no number changes nothing.
    showMode(VSM::MODE_X1);
    // The bad mode refuses the whole call, so the valid block beside it is not taken over either
    // and the request stays at 123.
    EXPECT_EQ(p->setOpenOption({{"_TabPage", QStringLiteral("x3")}, {"_Block", 118u}}), (kerr_t)0x80000000);
    EXPECT_EQ(p->meterMode(), VSM::MODE_X1);
    EXPECT_EQ(read(kMeterPage).toUInt32(), 0u);
    EXPECT_EQ(p->requestBlock(), 123u);
    EXPECT_EQ(p->setOpenOption({{"_Block", QStringLiteral("b")}}), (kerr_t)0x80000000);
    // Without a mode in the options, a block that is no number still returns the error, but the
    // request has become 0, the value Qt's conversion gives for such text.
    EXPECT_EQ(p->requestBlock(), 0u);
}

TEST_F(MeterBridgeTest, MeteringPointsFollowTheirParametersAndMenus) {
    // Written before the page opens, so the first titles have to come from the stored values and
    // not from a change; the input point's default would be 1.
    write(kMeterInputPoint, KVariant(0u));
    write(kMeterOutputPoint, KVariant(0u));
    View_ServiceMeter* p = openPage();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->inputPointMenu()->frameRect(), QRect(91, 78, 200, 172));
    EXPECT_EQ(p->outputPointMenu()->frameRect(), QRect(329, 78, 200, 172));
    EXPECT_EQ(p->inputPointButton()->title(), QStringLiteral("PRE HPF"));
    EXPECT_EQ(p->outputPointButton()->title(), QStringLiteral("PRE EQ"));
    // The parameter is an index into the menu, while inputPoint() and outputPoint() give the
    // metering point listed there. Index 0 means point 2 for inputs but 4 for outputs, so the two
    // must not be mixed up.
    EXPECT_EQ(p->inputPoint(), 2u);
    EXPECT_EQ(p->outputPoint(), 4u);
    EXPECT_FALSE(p->inputPointMenu()->isVisible());

    write(kMeterInputPoint, KVariant(1u));
    EXPECT_EQ(p->inputPointButton()->title(), QStringLiteral("PRE FADER"));
    EXPECT_EQ(p->inputPoint(), 19u);
    // An index beyond the list changes nothing (the store would limit it).
    rig::ScriptedCollection scripted;
    // The value is handed straight to the page's change handler, which has to check the range
    // itself; the store still holds 1.
    rig::ScriptedModelData& beyond = scripted.add(kMeterInputPoint, KVariant(3u));
    (void)p->modelValueChanged(VSM::SLOT_INPUT_POINT, beyond);
    EXPECT_EQ(p->inputPoint(), 19u);
    EXPECT_EQ(p->inputPointButton()->title(), QStringLiteral("PRE FADER"));

    write(kMeterInputPoint, KVariant(1u));
    click(p->inputPointButton());
    EXPECT_TRUE(p->inputPointMenu()->isVisible());
    // Called as the menu would call it: the choice goes to the parameter first, and the page's
    // point and title follow from the change.
    p->selectedOutput(2);
    EXPECT_EQ(read(kMeterOutputPoint).toUInt32(), 2u);
    settle();
    EXPECT_EQ(p->outputPoint(), 20u);
    EXPECT_EQ(p->outputPointButton()->title(), QStringLiteral("POST ON"));
}

TEST_F(MeterBridgeTest, ColoursAndNamesAreKeptPerChannel) {
    View_ServiceMeter* p = openPage();
    ASSERT_NE(p, nullptr);
    // Category 3 keeps 16 names, 0 to 15, category 12 keeps one and category 7 none. setChName()
    // returns 0 even when it drops the name, so its result does not tell whether the name was
    // kept.
    const struct {
        unsigned category, index;
        bool kept;
    } names[] = {{3, 15, true}, {3, 16, false}, {12, 1, false}, {12, 0, true}, {7, 0, false}};
    for (const auto& n : names) {
        EXPECT_EQ(p->setChName(n.category, n.index, QStringLiteral("Vox")), 0);
        EXPECT_EQ(p->getChName(n.category, n.index), n.kept ? QStringLiteral("Vox") : QString())
            << n.category << n.index;
    }
    (void)p->setChName(4, 0, QStringLiteral("Kick"));
    EXPECT_EQ(p->getChName(3, 0), QStringLiteral("Kick")) << "input extension shares the input array";
    EXPECT_FALSE(p->getChColor(7, 0).isValid());

    // A colour arriving from the store is stored and repainted; the scroll
    // area keeps the focus.
    p->scrollArea()->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(p->scrollArea()->hasFocus());
    write("/Mixing/Mix:2/Label:0/Color:0", KVariant("Red", 3));
    // The entry is an invalid colour until the store's value has been handled, so any other value
    // means that it has arrived.
    ASSERT_TRUE(rig::pumpUntil([&] { return p->getChColor(9, 2) != QColor(); }, 3000));
    QColor red;
    (void)ORVANE::OrvaneGUIHelper::getChColor(red, QStringLiteral("Red"), (ORVANE::OrvaneGUIHelper::ChColorType)0);
    EXPECT_EQ(p->getChColor(9, 2), red);
    // Hiding a widget takes its focus away, so a repaint done by hiding and showing the page would
    // be noticed here.
    EXPECT_TRUE(p->scrollArea()->hasFocus());
    EXPECT_TRUE(p->isVisible());
    write("/Mixing/InputChannel:5/Label:0/Name:0", KVariant("Snare", 5));
    EXPECT_EQ(p->getChName(3, 5), QStringLiteral("Snare"));
}

TEST_F(MeterBridgeTest, BookmarksRestoreModeAndBlock) {
    View_ServiceMeter* p = openPage();
    ASSERT_NE(p, nullptr);
    const char* const titles[3] = {"METER x1", "METER x3", "METER x6"};
    for (unsigned m = 0; m < 3; ++m) {
        showMode((VSM::MeterMode)m);
        QString title;
        (void)p->getBookmarkTitle(title);
        EXPECT_EQ(title, QString::fromLatin1(titles[m]));
    }
    showMode(VSM::MODE_X3);
    // The view's middle is then 768 + 384 = 1152, which lies in block 4, from 1024 to 1275, hence
    // 120 in the options.
    p->scrollArea()->setOffsetValue(768);
    QMap<QString, QVariant> options;
    ASSERT_EQ(p->getBookmarkOptions(options), 0);
    EXPECT_EQ(options.value("_TabPage").toInt(), 1);
    EXPECT_EQ(options.value("_Block").toUInt(), 120u);
    (void)root->closeView(QStringLiteral("LayerService"), QString());
    settle();
    // The stored mode is set to x1 and a channel without a meter is selected, so x3 and the block
    // can come only from the bookmark's options.
    write(kMeterPage, KVariant(0u));
    select(ch(C::CH_CAT_DCA, 1));
    p = openPage(options);
    EXPECT_EQ(p->meterMode(), VSM::MODE_X3);
    EXPECT_EQ(p->saveCurCenterBlock(), 120u);
    // Block 4 is centred at 1024 - 256 = 768, the offset at which the bookmark was taken.
    EXPECT_EQ(offset(), 768);
}

TEST_F(MeterBridgeTest, ThePressedAreaTakesTheFocusAndClosingStopsTheTimer) {
    View_ServiceMeter* p = openPage();
    ASSERT_NE(p, nullptr);
    // The click lands on the page itself, which passes the focus on to the scroll area.
    click(p, QPoint(700, 20));
    EXPECT_TRUE(p->scrollArea()->hasFocus());
    (void)root->closeView(QStringLiteral("LayerService"), QString());
    settle();
    // The page object outlives its closing, so its timer has to be stopped by the close and not
    // left to the destructor.
    EXPECT_EQ(p->timerId(), 0);
    unsigned char factor = 0;
    EXPECT_EQ(read(kServicesTab, &factor).toUInt32(), 0u);
}
