// The input page: layout for a mono channel and a stereo pair, focus, the
// patch-source keys, the gain bindings by source (local, remote head amp,
// digital), the Dante overlays, the meters and the gain finder, and the
// digital-gain boxes.
#include "selch_input_fixture.h"

namespace selchinputtest {
namespace {

// Checks the input page by tags and object names as the channel's link state and patch source
// change. The source matters most: where isAnalogSrc holds, the slider works on the head amp of
// the patched port, otherwise on the channel's own digital gain, and captions, +48V key and gain
// box follow. Tests put values in through the store, status and sync, then look at bindings,
// visibility, titles and drawn pixels. To test what happens on opening, they close LayerMain first
// and open the page again.
class SelChInput : public SelChInputTest {};

TEST_F(SelChInput, MonoAndStereoLayouts) {
    Page* p = openInput(ch(C::CH_CAT_INPUT, 3));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->objectName(), QString("View_SelChInput"));
    EXPECT_EQ(p->geometry().x(), 104);
    auto* common = named<UIWidgets::PAWidget>("ContentsBaseCommon");
    auto* mono = named<UIWidgets::PAWidget>("ContentsBaseMono");
    auto* stereo = named<UIWidgets::PAWidget>("ContentsBaseStereo");
    // All three are dereferenced from here on, so one missing base ends the test.
    ASSERT_TRUE(common && mono && stereo);
    EXPECT_EQ(common->geometry(), QRect(0, 12, 430, 42));
    EXPECT_TRUE(common->isVisible());
    EXPECT_EQ(mono->geometry(), QRect(170, 80, 520, 343));
    EXPECT_TRUE(mono->isVisible());
    EXPECT_FALSE(stereo->isVisible());
    // Looked up below the mono base, so that a widget of that name elsewhere is not taken.
    EXPECT_EQ(named<UIWidgets::PAWidget>("SelectInput", mono)->geometry(), QRect(15, 18, 178, 36));
    EXPECT_EQ(named<UIWidgets::PAWidget>("ipt_slider_mono", mono)->geometry(), QRect(4, 283, 222, 46));
    auto* meter = qobject_cast<ORVANE::Widget_Meter*>(byTag(22));
    ASSERT_NE(meter, nullptr);
    // The over lamp sits above the bar.
    EXPECT_EQ(meter->geometry().adjusted(0, 13, 0, 0), QRect(425, 45, 8, 215));
    EXPECT_FALSE(named<UIWidgets::PAWidget>("GainUnlink")->isVisible());
    EXPECT_EQ(focused(), QString("ipt_slider_mono"));

    QImage screen = console->window().grab(QRect(0, 0, 800, 480)).toImage();
    EXPECT_FALSE(rig::savePng(screen, rig::outputDir(), QStringLiteral("selch_input_mono")).isEmpty());
    // The page's corner in the window; sample points are added to it. The title sample lies at
    // (104 + 54, 46 + 32), which is (158, 78).
    const QPoint pageAt(104, 46);
    // The title image at the common base's left; the mono base painted black.
    EXPECT_EQ(screen.pixel(pageAt + QPoint(4 + 50, 12 + 20)),
              rig::placeholderColour(QStringLiteral(":/Input/ipt_title")).rgb());
    EXPECT_EQ(screen.pixel(pageAt + QPoint(170 + 300, 80 + 5)), QColor(Qt::black).rgb());

    // A pair: the lower channel on the left, the focus on the selected side.
    linkInputs(2, true);
    EXPECT_TRUE(stereo->isVisible());
    EXPECT_FALSE(mono->isVisible());
    EXPECT_EQ(stereo->geometry(), QRect(45, 80, 655, 343));
    auto* unlink = named<UIWidgets::PAWidget>("GainUnlink");
    EXPECT_TRUE(unlink->isVisible());
    EXPECT_EQ(unlink->geometry(), QRect(535, 12, 140, 42));
    // Index 1 is the left side and 2 the right. Channel 3 is selected, yet the left side reads
    // channel 2.
    EXPECT_EQ(p->parameterName(1), QString("/Mixing/InputChannel:2/Patch:0/Source:0"));
    EXPECT_EQ(p->parameterName(2), QString("/Mixing/InputChannel:3/Patch:0/Source:0"));
    EXPECT_EQ(p->sideChInfo(Page::BASE_CH_STEREO_L), ch(C::CH_CAT_INPUT, 2));
    EXPECT_EQ(p->sideChInfo(Page::BASE_CH_STEREO_R), ch(C::CH_CAT_INPUT, 3));
    (void)root->closeView(QStringLiteral("LayerMain"), QString());
    // Opened again so that the default focus is set with the pair in place. Channel 3 is the upper
    // one, so the right slider gets it.
    p = openInput(ch(C::CH_CAT_INPUT, 3));
    EXPECT_EQ(focused(), QString("ipt_slider_st_r"));
    screen = console->window().grab(QRect(0, 0, 800, 480)).toImage();
    EXPECT_FALSE(rig::savePng(screen, rig::outputDir(), QStringLiteral("selch_input_stereo")).isEmpty());

    // "_SelChLR" 0 asks for the left side once.
    (void)root->closeView(QStringLiteral("LayerMain"), QString());
    UIWidgets::ViewOptions left;
    left.insert(QStringLiteral("_SelChLR"), QVariant::fromValue(0u));
    p = openInput(ch(C::CH_CAT_INPUT, 3), left);
    EXPECT_EQ(focused(), QString("ipt_slider_st_l"));
    // The request is used up by the open and goes back to -1, so the next default focus falls on
    // the selected side again.
    EXPECT_EQ(p->pendingFocusSide(), -1);
    ASSERT_EQ(p->setDefaultFocus(), 0);
    EXPECT_EQ(focused(), QString("ipt_slider_st_r"));

    // Unlinked: mono again, and the right source keeps its last address.
    linkInputs(2, false);
    EXPECT_TRUE(mono->isVisible());
    EXPECT_FALSE(unlink->isVisible());
    EXPECT_EQ(p->parameterName(1), QString("/Mixing/InputChannel:3/Patch:0/Source:0"));
    EXPECT_EQ(p->parameterName(2), QString("/Mixing/InputChannel:3/Patch:0/Source:0"));
    EXPECT_EQ(p->linkState(), 0u);
}

TEST_F(SelChInput, SourceKeyLookAndTitleFollowTheCategory) {
    const char kSrc[] = "/Mixing/InputChannel:3/Patch:0/Source:0";
    Page* p = openInput(ch(C::CH_CAT_INPUT, 3));
    ASSERT_NE(p, nullptr);
    UIWidgets::PAButton* k = key(58);
    ASSERT_NE(k, nullptr);
    // One port, source(12, 5), comes twice with different product types and is struck out under
    // just one of them, so the look depends on the product as well as the source. The last row is
    // the first one's source with two top bits set, and it counts as no source although the rest
    // is the same.
    const struct {
        unsigned packed;
        ORVANE::ProductType product;
        const char* image;
        bool struck;
    } cases[] = {
        {source(10, 1), ORVANE::PRODUCT_RV8, ":/Input/ChView_bt_patch_input", false},
        {source(11, 0), ORVANE::PRODUCT_RV8, ":/Input/ChView_bt_patch_host", false},
        {source(50, 0), ORVANE::PRODUCT_RV8, ":/Input/ChView_bt_patch_fx", false},
        {source(60, 0), ORVANE::PRODUCT_RV8, ":/Input/ChView_bt_patch_playback", false},
        {source(12, 5), ORVANE::PRODUCT_RV8S, ":/Input/ChView_bt_patch_dante", true},
        {source(0, 0), ORVANE::PRODUCT_RV8, ":/Input/ChView_bt_patch_none", false},
        {source(12, 5), ORVANE::PRODUCT_RV8, ":/Input/ChView_bt_patch_dante", false},
        {source(13, 2), ORVANE::PRODUCT_RV8, ":/Input/ChView_bt_patch_none", false},
        // Other format bits: no source at all.
        {0xC0000000u | source(10, 1), ORVANE::PRODUCT_RV8, ":/Input/ChView_bt_patch_none", false},
    };
    // Rebinding the slider and the boxes between the gains writes neither.
    const char* const kept[] = {"/Mixing/InputChannel:3/Input:0/Gain:0",
                                "/Processing/BuiltIn:0/InputPort:1/HeadAmp:0/Gain:0",
                                "/Mixing/InputChannel:3/Input:0/Phase:0", "/Volatile/InputChannel:3/GainUnlink"};
    // The two gains differ, -1200 and 2400, so a value carried from one address to the other
    // during a rebind would show.
    write(kept[0], KVariant((int16_t)-1200));
    write(kept[1], KVariant((int16_t)2400));
    // Reads back what the store holds after the writes, so the comparison does not depend on how
    // it keeps the numbers.
    std::vector<KVariant> before;
    for (const char* a : kept) before.push_back(read(a));
    // Each row a new value: the key hears of changes only.
    for (const auto& c : cases) {
        // Set before the source is written, because the page reacts to the write and must already
        // see the product of this row.
        ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(c.product);
        write(kSrc, KVariant(c.packed));
        const std::string label = std::to_string(c.packed) + "/" + std::to_string((int)c.product);
        // Fatal, because the next line uses state 0.
        ASSERT_EQ(k->stateCount(), 1u) << label;
        EXPECT_STREQ(k->paintState(0)->background, c.image) << label;
        EXPECT_EQ(k->strikeOut(), c.struck) << label;
        // Only a local port reaches a head amp without remote status.
        EXPECT_EQ(p->isAnalogSrc(Page::BASE_CH_MONO), c.packed == source(10, 1)) << label;
        // The first row alone binds the slider to the head amp, of port 1. The row with the extra
        // format bits does not equal that source and stays on the digital gain.
        EXPECT_EQ(bound(p->slider(Page::BASE_CH_MONO)),
                  QString(c.packed == source(10, 1) ? "/Processing/BuiltIn:0/InputPort:1/HeadAmp:0/Gain:0"
                                                    : "/Mixing/InputChannel:3/Input:0/Gain:0"))
            << label;
        (void)k->grab();
        // The expected title is made from the same packed value, so this checks which form of the
        // name the key uses and not its wording. It is read after a grab has made the key paint.
        EXPECT_EQ(k->title(), QString::fromStdString(ORVANE::PatchInfo(c.packed).toString(4))) << label;
        for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(read(kept[i]), before[i]) << label << " " << kept[i];
    }
    // The product type sits in one shared instance, so it is put back for the tests that run
    // later.
    ORVANE::OrvaneProductInfo::getInstance()->test_SetProductType(ORVANE::PRODUCT_RV8);
}

TEST_F(SelChInput, SourceKeysOpenThePatchPageForTheirChannel) {
    // A stereo input pair: each key names its own side.
    Page* p = openInput(ch(C::CH_CAT_STIN, 1));
    ASSERT_NE(p, nullptr);
    const struct {
        unsigned tag;
        OrvaneChInfo expected;
    } stin[] = {{59, ch(C::CH_CAT_STIN, 0)}, {60, ch(C::CH_CAT_STIN, 1)}};
    for (const auto& c : stin) {
        click(key(c.tag));
        // The click only starts the open, so events are pumped until the patch page is visible,
        // for at most 3000 ms.
        ASSERT_TRUE(rig::pumpUntil([&] { return patchPage->view() != nullptr && patchPage->view()->isVisible(); }, 3000));
        // A copy, because the patch page is closed before the round ends.
        const UIWidgets::ViewOptions o = patchPage->view()->lastOptions;
        EXPECT_EQ(o.value("_RightButton").toString(), QString("View_SelChInput"));
        EXPECT_EQ(o.value("_SelectTab").toUInt(), 0u);
        EXPECT_EQ(o.value("_SelectedChannel").toUInt(), c.expected.toData()) << c.tag;
        // The patch page's return finds this page by that name.
        EXPECT_NE(root->viewHolder(o.value("_RightButton").toString()), nullptr);
        (void)root->closeView(QStringLiteral("LayerService"), QString());
        settle();
    }
    // An input pair: both keys name the selected channel.
    (void)root->closeView(QStringLiteral("LayerMain"), QString());
    linkInputs(2, true);
    p = openInput(ch(C::CH_CAT_INPUT, 2));
    // Both tags expect channel 2, the selected one, even though 60 is the right-hand key. For the
    // stereo input above, the same two keys named 0 and 1.
    for (unsigned tag : {59u, 60u}) {
        click(key(tag));
        ASSERT_TRUE(rig::pumpUntil([&] { return patchPage->view() != nullptr && patchPage->view()->isVisible(); }, 3000));
        EXPECT_EQ(patchPage->view()->lastOptions.value("_SelectedChannel").toUInt(), ch(C::CH_CAT_INPUT, 2).toData());
        (void)root->closeView(QStringLiteral("LayerService"), QString());
        settle();
    }
}

TEST_F(SelChInput, RemoteHeadAmpOrDigitalGainByAvailability) {
    write("/Mixing/InputChannel:3/Patch:0/Source:0", KVariant(source(12, 5)));
    // Prepared before the page opens, so that the first binding already goes to the remote head
    // amp of port 5.
    remoteHeadAmp(5, 1, 1, 0);
    Page* p = openInput(ch(C::CH_CAT_INPUT, 3));
    ASSERT_NE(p, nullptr);
    auto* slider = p->slider(Page::BASE_CH_MONO);
    auto* phantom = key(28);
    auto* caption = qobject_cast<UIWidgets::PALabel*>(byTag(25));
    ASSERT_TRUE(slider && phantom && caption);
    EXPECT_TRUE(p->isAnalogSrc(Page::BASE_CH_MONO));
    EXPECT_EQ(bound(slider), QString("/Processing/Dante:0/InputPort:5/HeadAmp:0/Gain:0"));
    // The widget with tag 37 shares the slider's binding, so both have to be moved together when
    // the source changes.
    EXPECT_EQ(bound(byTag(37)), QString("/Processing/Dante:0/InputPort:5/HeadAmp:0/Gain:0"));
    EXPECT_EQ(caption->title(), QString("A.Gain"));
    EXPECT_TRUE(phantom->isVisible());
    EXPECT_FALSE(phantom->isEnabled()) << "the remote device's 48V master is off";
    EXPECT_TRUE(p->gainBox(Page::BASE_CH_MONO)->isVisible());
    // While the slider works on the head amp, this box keeps the channel's digital gain within
    // reach.
    EXPECT_EQ(bound(p->gainBox(Page::BASE_CH_MONO)), QString("/Mixing/InputChannel:3/Input:0/Gain:0"));
    status("Dante/RemoteDevice/48VMaster", 5, 1);
    EXPECT_TRUE(phantom->isEnabled());
    EXPECT_FALSE(rig::savePng(console->window().grab(QRect(0, 0, 800, 480)).toImage(), rig::outputDir(),
                              QStringLiteral("selch_input_remote_head_amp"))
                     .isEmpty());
    EXPECT_EQ(bound(phantom), QString("/Processing/Dante:0/InputPort:5/HeadAmp:0/48V:0"));
    write("/Processing/Dante:0/InputPort:5/HeadAmp:0/48V:0", KVariant((unsigned char)1));
    // The key follows the head amp's own +48V value, while the master decides only whether it is
    // enabled: below it is disabled again with this value still 1.
    EXPECT_EQ(phantom->currentState(), 1);
    status("Dante/RemoteDevice/48VMaster", 5, 0);
    EXPECT_FALSE(phantom->isEnabled());

    // Not controllable across the port: the digital gain.
    status("Dante/RemoteDevice/PortToPort/HAAvailability", 5, 0);
    // The source is unchanged. Losing the head amp's availability is enough to move the page to
    // the digital gain.
    EXPECT_FALSE(p->isAnalogSrc(Page::BASE_CH_MONO));
    EXPECT_EQ(bound(slider), QString("/Mixing/InputChannel:3/Input:0/Gain:0"));
    EXPECT_EQ(caption->title(), QString("D.Gain"));
    EXPECT_FALSE(phantom->isVisible());
    // The slider now carries the digital gain itself, so the separate box for it goes away.
    EXPECT_FALSE(p->gainBox(Page::BASE_CH_MONO)->isVisible());
    EXPECT_FALSE(byTag(40)->isVisible());

    // Phase is the channel's, whatever the source.
    click(key(31));
    // The write lands on the channel's address although a Dante port is patched, so the phase key
    // is not rebound with the source.
    EXPECT_EQ(read("/Mixing/InputChannel:3/Input:0/Phase:0").toUInt32(), 1u);

    // A local port has its head amp.
    write("/Mixing/InputChannel:3/Patch:0/Source:0", KVariant(source(10, 7)));
    EXPECT_EQ(bound(slider), QString("/Processing/BuiltIn:0/InputPort:7/HeadAmp:0/Gain:0"));
    EXPECT_TRUE(phantom->isVisible() && phantom->isEnabled());
    // USB: the digital gain, no +48V.
    write("/Mixing/InputChannel:3/Patch:0/Source:0", KVariant(source(11, 0)));
    // No head amp lies behind this source, so the slider returns to the channel's gain.
    EXPECT_EQ(bound(slider), QString("/Mixing/InputChannel:3/Input:0/Gain:0"));
    EXPECT_FALSE(phantom->isVisible());
}

TEST_F(SelChInput, DanteOverlaysByPatchStatusAndSync) {
    write("/Mixing/InputChannel:3/Patch:0/Source:0", KVariant(source(12, 5)));
    Page* p = openInput(ch(C::CH_CAT_INPUT, 3));
    ASSERT_NE(p, nullptr);
    auto* offline = named<UIWidgets::PAWidget>("BaseOfflineMono");
    auto* error = named<UIWidgets::PAWidget>("BaseErrorMono");
    ASSERT_TRUE(offline && error);
    const struct {
        // Of these rows, patch status 1 with sync 5 shows neither overlay; with 7 or 11 the same
        // patch counts as offline. Status 3 shows the error overlay, and 0 and 2 show the offline
        // one. No row expects both.
        unsigned patch, sync;
        bool offline, error;
    } cases[] = {{1, 7, true, false}, {1, 11, true, false}, {1, 5, false, false},
                 {3, 0, false, true}, {0, 0, true, false},  {2, 0, true, false}};
    for (const auto& c : cases) {
        // Port 5 is the one patched above; a status for another port would not reach this channel.
        status("Dante/InputPort/Patch/Status", 5, c.patch);
        sync(c.sync);
        EXPECT_EQ(offline->isVisible(), c.offline) << c.patch << "/" << c.sync;
        EXPECT_EQ(error->isVisible(), c.error) << c.patch << "/" << c.sync;
    }
    status("Dante/InputPort/Patch/Status", 5, 3);
    // The new source keeps port number 5 and the error status of Dante port 5 stays set, so a page
    // that looked at the number alone would still show the error.
    write("/Mixing/InputChannel:3/Patch:0/Source:0", KVariant(source(11, 5)));
    EXPECT_FALSE(offline->isVisible());
    EXPECT_FALSE(error->isVisible()) << "a USB source never shows the Dante status";
}

TEST_F(SelChInput, MetersAndGainFinderFollowTheChannel) {
    const struct {
        OrvaneChInfo channel;
        unsigned kind, index, levelPoint, finderAnalogue, finderDigital;
    } cases[] = {
        {ch(C::CH_CAT_INPUT, 3), 0, 3, 2, 1, 3},
        {ch(C::CH_CAT_STIN, 1), 1, 1, 4, 1, 5},
        {ch(C::CH_CAT_FX_RTN, 2), 2, 2, 4, 1, 5},
    };
    for (const auto& c : cases) {
        const std::string label = c.channel.toString(0);
        // These functions take just the channel, so they are checked before a page is opened for
        // it.
        EXPECT_EQ(Page::getMeterPointGain(c.channel), c.levelPoint) << label;
        EXPECT_EQ(Page::getMeterPointGainFinder(c.channel, true), c.finderAnalogue) << label;
        EXPECT_EQ(Page::getMeterPointGainFinder(c.channel, false), c.finderDigital) << label;
        Page* p = openInput(c.channel);
        ASSERT_NE(p, nullptr) << label;
        // Turns the link state into a side: 0 is mono, 2 is left and the rest is right. The level
        // meters have the tags 22, 23 and 24 in that order, so the side is added to 22.
        const unsigned side = p->linkState() == 0 ? 0u : p->linkState() == 2 ? 1u : 2u;
        auto* meter = qobject_cast<ORVANE::Widget_Meter*>(byTag(22 + side));
        ASSERT_NE(meter, nullptr) << label;
        EXPECT_EQ(meter->meterAccessor().kind(), c.kind) << label;
        EXPECT_EQ(meter->meterAccessor().index(), c.index) << label;
        EXPECT_EQ(meter->meterAccessor().point(), c.levelPoint) << label;
        Page::InputTuner* tuner = p->tuner(side);
        ASSERT_NE(tuner, nullptr) << label;
        EXPECT_EQ(tuner->meterAccessor().index(), c.index) << label;
        // Which finder point applies depends on the patch the channel happens to have, so the page
        // is asked and not assumed.
        EXPECT_EQ(tuner->meterAccessor().point(), p->isAnalogSrc(side) ? c.finderAnalogue : c.finderDigital) << label;
        (void)root->closeView(QStringLiteral("LayerMain"), QString());
        settle();
    }
    // Made without a page or parent, to show that a tuner with nothing to read gives -1, the same
    // value as no lit zone.
    Page::InputTuner none(nullptr, 0);
    EXPECT_EQ(none.getTunerValue(), -1) << "no level source";
}

TEST_F(SelChInput, GainFinderLightsOneZone) {
    // A local port, so the finder reads its analogue point.
    write("/Mixing/InputChannel:3/Patch:0/Source:0", KVariant(source(10, 3)));
    Page* p = openInput(ch(C::CH_CAT_INPUT, 3));
    ASSERT_NE(p, nullptr);
    Page::InputTuner* tuner = p->tuner(Page::BASE_CH_MONO);
    ASSERT_NE(tuner, nullptr);
    EXPECT_EQ(tuner->geometry(), QRect(0, 0, 134, 138));
    // Taken from the tuner itself, so the levels set below go where it reads them.
    const unsigned category = tuner->meterAccessor().category();
    // The lower limit is tested from both sides: -61 lights nothing and -60 lights zone 0. The
    // other rows give one level for each further zone.
    const struct {
        int db, zone;
        const char* image;
        int x;
    } cases[] = {{-61, -1, nullptr, 0},
                 {-60, 0, ":/Input/ipt_meter_orange_short", 0},
                 {-30, 1, ":/Input/ipt_meter_orange_long", 24},
                 {-21, 2, ":/Input/ipt_meter_green", 48},
                 {-15, 3, ":/Input/ipt_meter_orange_long", 86},
                 {-9, 4, ":/Input/ipt_meter_red_short", 110}};
    const QRgb background = rig::placeholderColour(QStringLiteral(":/Input/ipt_meter_bg")).rgb();
    for (const auto& c : cases) {
        // Pool levels are counted up from -126, so -60 is stored as 66 and -9 as 117. The 3 is the
        // channel's index.
        ASSERT_GE(ORVANE::OrvaneMeterPool::getInstance().setData(category, 3, (uint8_t)(126 + c.db), false), 0);
        EXPECT_EQ(tuner->getTunerValue(), c.zone) << c.db;
        const QImage drawn = tuner->grab().toImage();
        // With no zone lit, a point 2 pixels inside the left edge of each of the five zones must
        // show the background.
        if (c.image == nullptr) {
            for (int zone = 0; zone < 5; ++zone)
                EXPECT_EQ(drawn.pixel(Page::InputTuner::zoneX(zone) + 2, 60), background) << c.db;
            continue;
        }
        // Two pixels into the zone is enough to hit its image: zone 2 starts at 48 and is sampled
        // at 50.
        EXPECT_EQ(drawn.pixel(c.x + 2, 60), rig::placeholderColour(QString::fromLatin1(c.image)).rgb()) << c.db;
        // One zone only: the far end stays background.
        EXPECT_EQ(drawn.pixel(c.zone == 0 ? 130 : 2, 60), background) << c.db;
    }
}

TEST_F(SelChInput, FocusedGainBoxOpensTheKeyboardForItsChannel) {
    // Both inputs get a local port, so both sides work on a head amp and show their gain box.
    write("/Mixing/InputChannel:2/Patch:0/Source:0", KVariant(source(10, 2)));
    write("/Mixing/InputChannel:3/Patch:0/Source:0", KVariant(source(10, 3)));
    linkInputs(2, true);
    Page* p = openInput(ch(C::CH_CAT_INPUT, 3));
    ASSERT_NE(p, nullptr);
    // The page is open on channel 3, but the left box belongs to channel 2. The checks on rights
    // below rest on this difference.
    ORVANE::Widget_FocusableLabel* left = p->gainBox(Page::BASE_CH_STEREO_L);
    ASSERT_TRUE(left != nullptr && left->isVisible());
    // Not focused: the first tap only takes the focus.
    ASSERT_FALSE(left->hasFocus());
    QTest::mouseClick(left, Qt::LeftButton);
    settle();
    EXPECT_TRUE(left->hasFocus());
    // Counts views made, so this shows that the keyboard was not opened and closed again in
    // between.
    EXPECT_EQ(gainKeyboard->created, 0);

    // The right is asked of the box's own channel, not the page's.
    rights.forbidden = {2};
    QTest::mouseClick(left, Qt::LeftButton);
    settle();
    EXPECT_TRUE(warned("WMID_PERMISSION_DENIED"));
    // Either the view was never made or it is not visible; both mean that no keyboard came up.
    EXPECT_TRUE(gainKeyboard->view() == nullptr || !gainKeyboard->view()->isVisible());

    // Now the page's own channel is forbidden and the box's is not, and the keyboard opens.
    rights.forbidden = {3};
    QTest::mouseClick(left, Qt::LeftButton);
    ASSERT_TRUE(rig::pumpUntil([&] { return gainKeyboard->view() != nullptr && gainKeyboard->view()->isVisible(); },
                               3000));
    EXPECT_EQ(gainKeyboard->view()->lastOptions.value("_ChInfo").toUInt(), ch(C::CH_CAT_INPUT, 2).toData());
}

}  // namespace
}  // namespace selchinputtest
