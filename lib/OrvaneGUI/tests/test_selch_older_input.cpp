// The older family's input page: port numbering and key texts, the page's
// bases by channel, the contents by patch source and the gain finder, the
// patch-select keys with their confirmation, the block-patch menu, the Gain
// Unlink key and the stereo-link menu.
#include <QMouseEvent>

#include "UI/GUISystem/gui_DrawHelper.h"

#include "selch_older_fixture.h"

namespace selcholdertest {
namespace {

typedef View_SelChInput P;

class OlderInput : public OlderPageTest {
protected:
    // Grabs the whole 800 by 480 console window rather than one widget, so a pixel check sees what
    // parents and covering widgets leave visible.
    QImage screen() { return console->window().grab(QRect(0, 0, 800, 480)).toImage(); }
    // A page widget's pixel on the screen.
    QRgb pixelOf(QWidget* w, QPoint at) {
        // The grab starts at the window's origin, so window coordinates index the image directly,
        // as long as the device pixel ratio is 1. QWidget::mapTo() needs the console window to be
        // an ancestor of w.
        const QPoint p = w->mapTo(&console->window(), at);
        return screen().pixel(p);
    }
    // QColor::rgb() reports an opaque alpha, so the result can equal a pixel of the composed
    // screen, where the whole QRgb including its alpha byte is compared.
    static QRgb placeholder(const char* path) { return rig::placeholderColour(QString::fromLatin1(path)).rgb(); }
    // Decides whether a patch-select key opens View_ConfirmChangePatchSelect or writes the new
    // select at once. Tests that depend on either behaviour set it before they click.
    void confirmPatches(bool on) {
        write("/ConsoleSetup/Preference:0/Confirmation:0/Patch:0", KVariant((uint8_t)(on ? 1 : 0)));
    }
    // Reads back the stored patch select of a zero-based input: 0 is the local input, 1 USB and 2
    // the slot. Declaring this overload hides the fixture's select(channel), so the
    // using-declaration after it is needed to keep both callable.
    unsigned select(int input) {
        return read(("/Mixing/InputChannel:" + std::to_string(input) + "/Patch:0/Select:0").c_str()).toUInt32();
    }
    using OlderPageTest::select;
};

// ---- ports and key texts ----------------------------------------------------------

TEST_F(OlderInput, PortNumberingByProduct) {
    // Ports are zero-based. The category and index stay separate numbers here, because the row
    // with index -1 is checked only through the calls that take them raw.
    struct Case {
        ORVANE::ProductType product;
        int category, id;
        uint32_t local, usb, slot;
        const char* local0;  // the address for select 0
        const char* slot2;   // the address for select 2
    } cases[] = {
        // ZO5 input channel 33: the first extension channel.
        {ORVANE::PRODUCT_ZO5, C::CH_CAT_INPUT_EXT, 0, 0, 0, 32, "/Processing/BuiltIn:0/InputPort:0",
         "/Processing/Slot:0/InputPort:32"},
        {ORVANE::PRODUCT_ZO5, C::CH_CAT_INPUT, 31, 31, 31, 31, "/Processing/BuiltIn:0/InputPort:31",
         "/Processing/Slot:0/InputPort:31"},
        // ZA1 channel 17 shares channel 1's local input.
        {ORVANE::PRODUCT_ZA1, C::CH_CAT_INPUT, 16, 0, 16, 16, "/Processing/BuiltIn:0/InputPort:0",
         "/Processing/Slot:0/InputPort:16"},
        {ORVANE::PRODUCT_RO3, C::CH_CAT_INPUT, 24, 0, 24, 24, "/Processing/BuiltIn:0/InputPort:0",
         "/Processing/Slot:0/InputPort:24"},
        // Stereo input 2 left.
        {ORVANE::PRODUCT_ZO5, C::CH_CAT_STIN, 2, 2, 32, 62, "/Processing/BuiltIn:0/InputPort:2",
         "/Processing/Slot:0/InputPort:62"},
        {ORVANE::PRODUCT_ZO5, C::CH_CAT_STIN, 1, 1, 0, 61, "/Processing/BuiltIn:0/InputPort:1",
         "/Processing/Slot:0/InputPort:61"},
        // No port: a negative index, another category, past the tables.
        {ORVANE::PRODUCT_ZO5, C::CH_CAT_INPUT, -1, P::kNoPort, P::kNoPort, P::kNoPort, "", ""},
        {ORVANE::PRODUCT_ZO5, C::CH_CAT_AUX, 0, P::kNoPort, P::kNoPort, P::kNoPort, "", ""},
        {ORVANE::PRODUCT_ZO5, C::CH_CAT_INPUT_EXT, 8, P::kNoPort, P::kNoPort, P::kNoPort, "", ""},
        {ORVANE::PRODUCT_ZO5, C::CH_CAT_STIN, 4, P::kNoPort, P::kNoPort, P::kNoPort, "", ""},
    };
    for (const Case& c : cases) {
        // The port functions are static and take no product, so the current product has to be
        // switched before each row.
        useProductNow(c.product);
        SCOPED_TRACE(testing::Message() << c.product << " " << c.category << "," << c.id);
        // The three numbers are independent. ZA1 index 16 folds to local port 0 but keeps 16 for
        // USB and slot, while stereo index 2 is local 2, USB 32 and slot 62. The first ZO5
        // extension channel restarts at 0 for local and USB and runs on to 32 for the slot.
        EXPECT_EQ(P::getInputPortId(c.category, c.id), c.local);
        EXPECT_EQ(P::getUSBPortId(c.category, c.id), c.usb);
        EXPECT_EQ(P::getSlotPortId(c.category, c.id), c.slot);
        // The address checks need a channel built from the index, so the row with a negative index
        // stops here.
        if (c.id < 0) continue;
        const OrvaneChInfo channel(c.category, c.id, false);
        EXPECT_EQ(P::getInputPortMMSAddress(channel, 0), QString(c.local0));
        // Select 1 is USB, which gives an empty address in every row. Qt compares a null QString
        // equal to an empty one, so the "" of the rows without a port matches too.
        EXPECT_EQ(P::getInputPortMMSAddress(channel, 1), QString());
        EXPECT_EQ(P::getInputPortMMSAddress(channel, 2), QString(c.slot2));
    }
    // Sets the product again so that the checks below do not depend on which row comes last in the
    // table.
    useProductNow(ORVANE::PRODUCT_ZO5);
    EXPECT_EQ(P::getInputPortMMSAddress(ch(C::CH_CAT_NONE, -1), 0), QString());
    // Display numbers are one-based and run on from the inputs into the extension channels:
    // extension index 0 follows the 32 inputs as 33. Stereo inputs count in pairs, so index 3 is
    // the right side of stereo input 2. A negative index comes back as -1.
    EXPECT_EQ(P::getDispChNumber(C::CH_CAT_INPUT_EXT, 0), 33);
    EXPECT_EQ(P::getDispChNumber(C::CH_CAT_STIN, 3), 2);
    EXPECT_EQ(P::getDispChNumber(C::CH_CAT_INPUT, -1), -1);
}

TEST_F(OlderInput, KeyTextsOfPairsAndStereoInputs) {
    // The first two rows are the two sides of one pair and expect the same texts. The third row
    // shows the local number folding while the others do not: index 24 on RO3 is INPUT 1 but USB
    // 25 and SLOT 25.
    struct Case {
        ORVANE::ProductType product;
        OrvaneChInfo channel;
        int linkedWith;  // parameter index linked with the channel's, -1 none
        const char *input, *usb, *slot, *usbNumber;
    } cases[] = {
        {ORVANE::PRODUCT_RO3, ch(C::CH_CAT_INPUT, 4), 5, "INPUT 5&6", "USB 5&6", "SLOT 5&6", "5&6"},
        {ORVANE::PRODUCT_RO3, ch(C::CH_CAT_INPUT, 5), 4, "INPUT 5&6", "USB 5&6", "SLOT 5&6", "5&6"},
        {ORVANE::PRODUCT_RO3, ch(C::CH_CAT_INPUT, 24), -1, "INPUT 1", "USB 25", "SLOT 25", "25"},
        {ORVANE::PRODUCT_ZO5, ch(C::CH_CAT_STIN, 2), -1, "STIN 2", "USB 33&34", "SLOT 63&64", "33&34"},
        {ORVANE::PRODUCT_ZO5, ch(C::CH_CAT_STIN, 1), -1, "STIN 1", "Playback", "SLOT 63&64", " "},
    };
    for (const Case& c : cases) {
        useProductNow(c.product);
        SCOPED_TRACE(testing::Message() << c.product << " " << c.channel.getId());
        // linkInputs() is given the lower index of the pair, so the row for channel 5 linked with
        // 4 makes the same pair as the row for channel 4 linked with 5.
        if (c.linkedWith >= 0) linkInputs(std::min(c.channel.getId(), c.linkedWith), true);
        P* p = openInput(c.channel);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getSelectButtonTitle(P::TAG_KEY_INPUT, false), QString(c.input));
        EXPECT_EQ(p->getSelectButtonTitle(P::TAG_KEY_USB, false), QString(c.usb));
        EXPECT_EQ(p->getSelectButtonTitle(P::TAG_KEY_SLOT, false), QString(c.slot));
        // With true as the second argument only the number is returned, "5&6" where the USB key
        // reads "USB 5&6". For the playback source there is no number and the text is a single
        // space, not an empty string.
        EXPECT_EQ(p->getSelectButtonTitle(P::TAG_KEY_ST_USB, true), QString(c.usbNumber));
        // A tag that belongs to none of the select keys gives an empty title.
        EXPECT_EQ(p->getSelectButtonTitle(23, false), QString());
        // Breaks the pair again, so the next row starts from single inputs whatever its channel
        // is.
        if (c.linkedWith >= 0) linkInputs(std::min(c.channel.getId(), c.linkedWith), false);
    }
}

// ---- the page's bases --------------------------------------------------------------

TEST_F(OlderInput, BasesByChannelAndTheLitKey) {
    // Without this the click on the slot key further down could open the dialog instead of
    // writing.
    confirmPatches(false);
    P* p = openInput(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    UIWidgets::PAWidget* keys = p->base(P::TAG_BASE_CH_INPUT);
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->objectName(), QString("ContentsBaseChInput"));
    EXPECT_EQ(keys->geometry(), QRect(0, 95, 497, 42));
    EXPECT_TRUE(keys->isVisible());
    // The keys are 148 wide and touch each other: 53 + 148 = 201 and 201 + 148 = 349. The loop
    // relies on the tags of the three keys being consecutive from TAG_KEY_INPUT.
    int x[] = {53, 201, 349};
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_EQ(byTag(P::TAG_KEY_INPUT + i)->geometry(), QRect(x[i], 0, 148, 42)) << i;
    ASSERT_NE(p->stereoLinkKey(), nullptr);
    EXPECT_EQ(p->stereoLinkKey()->objectName(), QString("StLink"));
    EXPECT_EQ(p->stereoLinkKey()->geometry(), QRect(206, 0, 138, 42));
    EXPECT_TRUE(p->stereoLinkKey()->isVisible());
    EXPECT_TRUE(p->stereoLinkCaption()->isVisible());
    // The caption has to end before the key begins, so the two never overlap whatever the
    // caption's exact width.
    EXPECT_LT(p->stereoLinkCaption()->geometry().right(), p->stereoLinkKey()->geometry().left());
    EXPECT_TRUE(p->base(P::TAG_BASE_MONO)->isVisible());
    EXPECT_FALSE(p->gainUnlinkKey()->isVisible());
    EXPECT_FALSE(rig::savePng(screen(), rig::outputDir(), QStringLiteral("selch_older_input1")).isEmpty());

    // A written USB select lights the USB key; the slot key writes at once.
    patchSelect("InputChannel:0", 1);
    auto* usb = tagged<UIWidgets::PAButton>(P::TAG_KEY_USB);
    auto* local = tagged<UIWidgets::PAButton>(P::TAG_KEY_INPUT);
    EXPECT_TRUE(usb->isOnState());
    EXPECT_FALSE(local->isOnState());
    // The point lies 8 pixels from the right edge of the 148 wide key and reads its background.
    // The USB and local keys use different images, so the check also tells one key's art from the
    // other's.
    EXPECT_EQ(pixelOf(usb, QPoint(140, 30)), placeholder(":/Common/Button/bt_c_on"));
    EXPECT_EQ(pixelOf(local, QPoint(140, 30)), placeholder(":/Common/Button/bt_l_off"));
    click(byTag(P::TAG_KEY_SLOT));
    // The select goes from the written 1 to 2 by the click alone, and the dialog count below must
    // still be 0.
    EXPECT_EQ(select(0), 2u);
    EXPECT_EQ(opens->count("View_ConfirmChangePatchSelect"), 0);

    // Stereo input 1: its own keys, the stereo base, Gain Unlink, no link key.
    select(ch(C::CH_CAT_STIN, 0));
    // The page pointer is kept across select(): the open page switches the visibility of its
    // bases, and the test goes on reading them through p.
    EXPECT_FALSE(p->base(P::TAG_BASE_CH_INPUT)->isVisible());
    EXPECT_TRUE(p->base(P::TAG_BASE_CH_STEREO)->isVisible());
    EXPECT_TRUE(p->base(P::TAG_BASE_STEREO)->isVisible());
    EXPECT_FALSE(p->base(P::TAG_BASE_MONO)->isVisible());
    EXPECT_TRUE(p->gainUnlinkKey()->isVisible());
    EXPECT_FALSE(p->stereoLinkKey()->isVisible());
    EXPECT_FALSE(p->stereoLinkCaption()->isVisible());
    EXPECT_FALSE(rig::savePng(screen(), rig::outputDir(), QStringLiteral("selch_older_stin1")).isEmpty());
    select(ch(C::CH_CAT_STIN, 2));
    // Index 2 is a stereo input too, but it shows the same three-key base as an input channel, so
    // the category alone does not decide which keys appear.
    EXPECT_TRUE(p->base(P::TAG_BASE_CH_INPUT)->isVisible());
    EXPECT_FALSE(p->base(P::TAG_BASE_CH_STEREO)->isVisible());

    // A channel without the page's module hides everything but the title.
    select(ch(C::CH_CAT_AUX, 0));
    EXPECT_FALSE(p->base(P::TAG_BASE_CH_INPUT)->isVisible());
    EXPECT_FALSE(p->base(P::TAG_BASE_MONO)->isVisible());
}

// ---- contents by source --------------------------------------------------------------

TEST_F(OlderInput, GainBindingsFollowTheSource) {
    P* p = openInput(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    auto* slider = p->slider(P::SIDE_MONO);
    ASSERT_NE(slider, nullptr);
    auto* v48 = byTag(P::TAG_48V);
    auto* caption = tagged<UIWidgets::PALabel>(P::TAG_GAIN_CAPTION);
    // On the local input the slider and the value field both drive the head amp's gain, while the
    // separate gain box holds the channel's own digital gain. The two must stay different
    // addresses here.
    EXPECT_EQ(bound(slider), QString("/Processing/BuiltIn:0/InputPort:0/HeadAmp:0/Gain:0"));
    EXPECT_EQ(bound(byTag(P::TAG_GAIN_VALUE)), QString("/Processing/BuiltIn:0/InputPort:0/HeadAmp:0/Gain:0"));
    EXPECT_EQ(bound(v48), QString("/Processing/BuiltIn:0/InputPort:0/HeadAmp:0/48V:0"));
    EXPECT_EQ(caption->title(), QString("A.Gain"));
    EXPECT_TRUE(v48->isVisible());
    EXPECT_TRUE(p->gainBox(P::SIDE_MONO)->isVisible());
    EXPECT_TRUE(byTag(P::TAG_DGAIN_CAPTION)->isVisible());
    EXPECT_EQ(bound(p->gainBox(P::SIDE_MONO)), QString("/Mixing/InputChannel:0/Input:0/Gain:0"));

    patchSelect("InputChannel:0", 1);
    // USB has no head amp, so the slider takes over the address the gain box had. The box and its
    // caption are hidden, as they would only show the same parameter a second time.
    EXPECT_EQ(bound(slider), QString("/Mixing/InputChannel:0/Input:0/Gain:0"));
    EXPECT_EQ(caption->title(), QString("D.Gain"));
    EXPECT_FALSE(v48->isVisible());
    EXPECT_EQ(bound(v48), QString("/Processing/BuiltIn:0/InputPort:0/HeadAmp:0/48V:0")) << "kept while hidden";
    EXPECT_FALSE(p->gainBox(P::SIDE_MONO)->isVisible());
    EXPECT_FALSE(byTag(P::TAG_DGAIN_CAPTION)->isVisible());

    // A slot pair: the head amp of either port makes the pair analogue.
    linkInputs(0, true);
    // Both channels of the pair are patched to the slot, since each side takes its port from its
    // own channel.
    patchSelect("InputChannel:0", 2);
    patchSelect("InputChannel:1", 2);
    auto* left = p->slider(P::SIDE_LEFT);
    EXPECT_FALSE(p->isAnalogSrc());
    EXPECT_EQ(bound(left), QString("/Mixing/InputChannel:0/Input:0/Gain:0"));
    // Only port 1, the right side, reports a head amp, yet the left slider must move to port 0's
    // head amp gain as well. The source is judged for the pair as a whole and not side by side.
    writeFromDeviceControl("Status", "Slot/InputPort/HeadAmp/Enable", KVariant((uint8_t)1), {0u, 1u, 0u});
    settle();
    EXPECT_TRUE(p->isAnalogSrc());
    EXPECT_EQ(bound(left), QString("/Processing/Slot:0/InputPort:0/HeadAmp:0/Gain:0"));
    EXPECT_EQ(bound(p->slider(P::SIDE_RIGHT)), QString("/Processing/Slot:0/InputPort:1/HeadAmp:0/Gain:0"));
    EXPECT_TRUE(left->isEnabled());

    // Slot head amps not under the console's control: shown, not usable.
    write("/Setup/HAControl:0/On:0", KVariant((uint8_t)0));
    // The plain tags used earlier reach the mono widgets; offsets 1 and 2 reach those of the pair.
    // The 48V key stays visible because the source is still analogue, and only its enabled state
    // changes.
    EXPECT_TRUE(byTag(P::TAG_48V + 1)->isVisible());
    EXPECT_FALSE(byTag(P::TAG_48V + 1)->isEnabled());
    EXPECT_FALSE(left->isEnabled());
    EXPECT_FALSE(byTag(P::TAG_GAIN_VALUE + 2)->isEnabled());

    // A stereo input on its own jacks: digital.
    select(ch(C::CH_CAT_STIN, 2));
    // This is the same left slider object, now bound to the stereo input's own gain. The head amp
    // reported for the slot above must not carry over to it.
    EXPECT_FALSE(p->isAnalogSrc());
    EXPECT_EQ(bound(left), QString("/Mixing/StInChannel:2/Input:0/Gain:0"));
}

TEST_F(OlderInput, GainFinderBandsAndMeterPoints) {
    // A level of -61 gives -1, meaning no band, while -60 already falls in band 0, so the lower
    // edge is included. Levels -9 and 0 share band 4, so the band does not grow further up to 0.
    struct Band {
        int level, band;
    } bands[] = {{-61, -1}, {-60, 0}, {-30, 1}, {-21, 2}, {-15, 3}, {-9, 4}, {0, 4}};
    for (const Band& b : bands) EXPECT_EQ(P::InputTuner::bandOf(b.level), b.band) << b.level;

    struct Point {
        OrvaneChInfo channel;
        bool analogue;
        unsigned finder;
    } points[] = {{ch(C::CH_CAT_STIN, 0), false, 5}, {ch(C::CH_CAT_INPUT, 2), false, 3},
                  {ch(C::CH_CAT_INPUT, 2), true, 1}};
    // Both the channel category and the source decide the point: input index 2 is read at point 3
    // when digital and at point 1 when analogue, while the stereo input uses 5.
    for (const Point& pt : points) EXPECT_EQ(P::getMeterPointGainFinder(pt.channel, pt.analogue), pt.finder);

    P* p = openInput(ch(C::CH_CAT_STIN, 2));
    ASSERT_NE(p, nullptr);
    auto* meter = tagged<ORVANE::Widget_Meter>(P::TAG_METER + 1);
    ASSERT_NE(meter, nullptr);
    // The page's meter and the gain finder read different points of the same channel: 4 here
    // against 5 for the tuner below. On the extension channel they are 2 and 1.
    EXPECT_EQ(meter->meterAccessor().point(), 4u);
    EXPECT_EQ(meter->meterAccessor().kind(), 1u);
    ASSERT_NE(p->tuner(P::SIDE_RIGHT), nullptr);
    EXPECT_EQ(p->tuner(P::SIDE_RIGHT)->meterAccessor().point(), 5u);
    // Stereo index 2 is the left side, so the right tuner reads meter index 2 + 1 = 3.
    EXPECT_EQ(p->tuner(P::SIDE_RIGHT)->meterAccessor().index(), 3u);
    select(ch(C::CH_CAT_INPUT_EXT, 1));
    auto* mono = tagged<ORVANE::Widget_Meter>(P::TAG_METER);
    EXPECT_EQ(mono->meterAccessor().point(), 2u);
    // The meter index runs on from the 32 inputs, so extension index 1 is read at 32 + 1 = 33.
    EXPECT_EQ(mono->meterAccessor().index(), 33u);
    EXPECT_EQ(p->tuner(P::SIDE_MONO)->meterAccessor().point(), 1u) << "a local input is analogue";
}

// ---- keys ------------------------------------------------------------------------------

TEST_F(OlderInput, KeyLooks) {
    P* p = openInput(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    auto* local = tagged<UIWidgets::PAButton>(P::TAG_KEY_INPUT);
    // The expected pictures below are those of a lit local key, so the test stops here if the
    // channel does not start on select 0.
    ASSERT_TRUE(local->isOnState());
    EXPECT_EQ(pixelOf(local, QPoint(140, 30)), placeholder(":/Common/Button/bt_l_on"));
    // The icon at x 5, centred vertically.
    const QSize icon = UIWidgets::DrawHelper::imageSize(QStringLiteral(":/Input/ipt_icon_input_on"));
    // The width is taken from the image itself. An empty size would mean that the image could not
    // be read, and the point computed from it would be meaningless.
    ASSERT_FALSE(icon.isEmpty());
    // Its last column is opaque (the placeholders ramp their alpha).
    const QPoint iconEnd(5 + icon.width() - 1, 21);
    // With y 21 at the middle of the 42 high key, the icon's last column must show its colour and
    // the next column must not. Together the two checks fix where the icon ends, and so its offset
    // of 5.
    EXPECT_EQ(pixelOf(local, iconEnd), placeholder(":/Input/ipt_icon_input_on"));
    EXPECT_NE(pixelOf(local, iconEnd + QPoint(1, 0)), placeholder(":/Input/ipt_icon_input_on"));
    // The same point serves for the slot icon, and for the playback icon further down, which works
    // only while these images are as wide as the input icon.
    EXPECT_EQ(pixelOf(byTag(P::TAG_KEY_SLOT), iconEnd),
              placeholder(":/Input/ipt_icon_slot_off"));
    // The handled look exists only between press and release, so the pixel is read before the
    // release is sent.
    QTest::mousePress(local, Qt::LeftButton, Qt::NoModifier, local->rect().center());
    rig::pumpPosted();
    EXPECT_EQ(pixelOf(local, QPoint(140, 30)), placeholder(":/Common/Button/bt_l_on_handled"));
    QTest::mouseRelease(local, Qt::LeftButton, Qt::NoModifier, local->rect().center());
    settle();
    // Stereo input 1: the stereo and playback icons.
    select(ch(C::CH_CAT_STIN, 0));
    EXPECT_EQ(pixelOf(byTag(P::TAG_KEY_ST_USB), iconEnd),
              placeholder(":/Input/ipt_icon_playback_off"));
}

TEST_F(OlderInput, ConfirmedPatchSelect) {
    confirmPatches(true);
    P* p = openInput(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    click(byTag(P::TAG_KEY_USB));
    // Stops the test if no dialog was opened, since the options read next would then belong to no
    // request.
    ASSERT_EQ(opens->count("View_ConfirmChangePatchSelect"), 1);
    const UIWidgets::ViewOptions o = opens->last("View_ConfirmChangePatchSelect");
    EXPECT_EQ(o.value("_ConfirmMode").toString(), QString("ChangeInputSelect"));
    EXPECT_EQ(o.value("_SetValue").toUInt(), 1u);
    // The request carries all that is needed to carry out the change: the address, the new value 1
    // for USB, and a message naming the old and the new source by their key titles.
    EXPECT_EQ(o.value("_Message").toString(), QString("INPUT 1 -> USB 1"));
    EXPECT_EQ(o.value("_MMSAddress").toString(), QString("/Mixing/InputChannel:0/Patch:0/Select:0"));
    EXPECT_EQ(select(0), 0u) << "the dialog writes it";
    (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
    // The dialog is closed without an answer, so the select is still 0 and the input key still lit
    // for the next click.
    settle();

    // The lit key asks nothing.
    click(byTag(P::TAG_KEY_INPUT));
    EXPECT_EQ(opens->count("View_ConfirmChangePatchSelect"), 1);

    select(ch(C::CH_CAT_STIN, 0));
    click(byTag(P::TAG_KEY_ST_USB));
    // The stereo input's message uses its own key titles, so the source reads "Playback" without a
    // number.
    EXPECT_EQ(opens->last("View_ConfirmChangePatchSelect").value("_Message").toString(),
              QString("STIN 1 -> Playback"));
}

TEST_F(OlderInput, RefusedPatchChangeWritesNothing) {
    rights.forbidden.insert(0);
    P* p = openInput(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    // Drops what was collected while the page opened, so the check below can match only a warning
    // caused by the click.
    warnings.take();
    click(byTag(P::TAG_KEY_USB));
    EXPECT_TRUE(warned("WMID_PERMISSION_DENIED"));
    EXPECT_EQ(select(0), 0u);
    // The refusal comes before the confirmation: neither a write nor a dialog may follow the
    // warning.
    EXPECT_EQ(opens->count("View_ConfirmChangePatchSelect"), 0);
}

TEST_F(OlderInput, BlockPatchMenuByPosition) {
    // The menu covers the block that holds the channel. On RO3 index 29 is channel 30, in block
    // 25-32, so the first index is 24 and the count 8. On ZA1 index 20 is channel 21, in a block
    // of sixteen that starts at index 16.
    struct Case {
        ORVANE::ProductType product;
        OrvaneChInfo channel;
        unsigned mode;
        const char* suffix;
        unsigned first, count;
    } cases[] = {
        {ORVANE::PRODUCT_RO3, ch(C::CH_CAT_INPUT, 29), 3, "_25-32", 24, 8},
        {ORVANE::PRODUCT_ZO5, ch(C::CH_CAT_INPUT_EXT, 3), 1, "_33-40", 32, 8},
        {ORVANE::PRODUCT_ZA1, ch(C::CH_CAT_INPUT, 20), 6, "_17-32", 16, 16},
    };
    for (const Case& c : cases) {
        useProductNow(c.product);
        SCOPED_TRACE(c.suffix);
        P* p = openInput(c.channel);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->getCurrentMenuMode(), c.mode);
        EXPECT_TRUE(p->hasContextMenu());
        ORVANE::OrvaneContextMenuItem* usb = p->getContextMenu().getItem(2);
        ASSERT_NE(usb, nullptr);
        EXPECT_EQ(usb->text, QString("All USB"));
        EXPECT_EQ(usb->icon, QString(":/Common/ContextMenu/icon_allusb") + c.suffix);
        EXPECT_TRUE(usb->enabled);
        // Item indexes have gaps. Index 1 is empty, and the items checked in this test sit at 0, 2
        // and 4, so a lookup must allow for null.
        EXPECT_EQ(p->getContextMenu().getItem(1), nullptr);
        // Raises the item's signal directly, which runs its action without opening the menu on
        // screen.
        emit usb->invoke();
        settle();
        const UIWidgets::ViewOptions o = opens->last("View_ConfirmInput");
        // The start is zero-based, unlike the icon's suffix: "_25-32" goes with 24. The select
        // value 1 is the same USB value the patch-select keys write.
        EXPECT_EQ(o.value("_StartCh").toUInt(), c.first);
        EXPECT_EQ(o.value("_ChNumber").toUInt(), c.count);
        EXPECT_EQ(o.value("_Select").toUInt(), 1u);
        (void)root->closeView(QStringLiteral("LayerConfirmation"), QString());
        (void)root->closeView(QStringLiteral("LayerMain"), QString());
        // The page is closed along with the dialog, so the next row opens it again under its own
        // product.
        settle();
    }
    useProductNow(ORVANE::PRODUCT_ZO5);
    P* p = openInput(ch(C::CH_CAT_STIN, 1));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getCurrentMenuMode(), 7u);
    EXPECT_TRUE(p->hasContextMenu());
    for (unsigned i : {0u, 2u, 4u}) {
        ASSERT_NE(p->getContextMenu().getItem(i), nullptr);
        // A stereo input keeps its menu, but with the items disabled and icons that carry no block
        // range. The check looks for "_1-" because the icon names contain other underscores.
        EXPECT_FALSE(p->getContextMenu().getItem(i)->enabled) << i;
        EXPECT_FALSE(p->getContextMenu().getItem(i)->icon.contains('_' + QString("1-")));
    }
    const int before = opens->count("View_ConfirmInput");
    // Choosing an entry directly must also open nothing, whatever the disabled state shows. The
    // count is compared with an earlier reading because the rows above have already opened this
    // dialog.
    EXPECT_EQ(p->menuSelect(1), 0);
    EXPECT_EQ(opens->count("View_ConfirmInput"), before);
    select(ch(C::CH_CAT_FX_RTN, 0));
    EXPECT_EQ(p->getCurrentMenuMode(), 9u);
    EXPECT_FALSE(p->hasContextMenu());
}

// ---- Gain Unlink ---------------------------------------------------------------------------

TEST_F(OlderInput, GainUnlinkFollowsTheHeldKey) {
    // Both pairs are linked before the page opens: the key is shown only where there is a pair to
    // unlink, and the hand-over below needs a second one.
    linkInputs(0, true);
    linkInputs(2, true);
    P* p = openInput(ch(C::CH_CAT_INPUT, 0));
    ASSERT_NE(p, nullptr);
    UIWidgets::PAButton* key = p->gainUnlinkKey();
    ASSERT_TRUE(key->isVisible());
    QTest::mousePress(key, Qt::LeftButton, Qt::NoModifier, key->rect().center());
    settle();
    EXPECT_EQ(unlinkFlag("InputChannel:0"), 1u);
    EXPECT_EQ(pixelOf(key, QPoint(3, 3)), placeholder(":/Common/Button/bt_on"));

    // Held over to another pair.
    select(ch(C::CH_CAT_INPUT, 2));
    // The flag must leave the old pair as it reaches the new one. Otherwise the first pair would
    // stay unlinked, since the release clears only the pair then shown.
    EXPECT_EQ(unlinkFlag("InputChannel:0"), 0u);
    EXPECT_EQ(unlinkFlag("InputChannel:2"), 1u);
    EXPECT_EQ(pixelOf(key, QPoint(3, 3)), placeholder(":/Common/Button/bt_on"));
    // Released there: the new owner's flag.
    QTest::mouseRelease(key, Qt::LeftButton, Qt::NoModifier, key->rect().center());
    settle();
    EXPECT_EQ(unlinkFlag("InputChannel:2"), 0u);
    EXPECT_EQ(pixelOf(key, QPoint(3, 3)), placeholder(":/Common/Button/bt_off"));

    // Held, then an unlinked channel: cleared, the press cancelled.
    QTest::mousePress(key, Qt::LeftButton, Qt::NoModifier, key->rect().center());
    settle();
    select(ch(C::CH_CAT_INPUT, 5));
    EXPECT_EQ(unlinkFlag("InputChannel:2"), 0u);
    // The press is cancelled by the page while the mouse button is still down. The release sent
    // afterwards completes the Qt event pair, so the next press starts from a clean state.
    EXPECT_FALSE(key->isHandled());
    QTest::mouseRelease(key, Qt::LeftButton, Qt::NoModifier, key->rect().center());

    // Held while the library opens over the page.
    select(ch(C::CH_CAT_INPUT, 0));
    QTest::mousePress(key, Qt::LeftButton, Qt::NoModifier, key->rect().center());
    settle();
    // The flag has to be seen set first, or finding it at 0 after the library opens would prove
    // nothing.
    ASSERT_EQ(unlinkFlag("InputChannel:0"), 1u);
    ASSERT_GE(root->openView(QStringLiteral("View_TestLibrary"), UIWidgets::ViewOptions()), 0);
    settle();
    EXPECT_EQ(unlinkFlag("InputChannel:0"), 0u);
    EXPECT_FALSE(key->isHandled());
    QTest::mouseRelease(key, Qt::LeftButton, Qt::NoModifier, key->rect().center());
    // Extension channels and stereo inputs have flags of their own.
    EXPECT_FALSE(p->generateGainUnlinkMMSAddress(ch(C::CH_CAT_AUX, 0)).isResolved());
    // The flag can be set for a channel that is not selected. Extension index 1 is addressed as
    // InputChannel:33, that is 32 + 1, while stereo index 3 keeps its number under StInChannel.
    EXPECT_EQ(p->setGainUnlinkWithChInfo(ch(C::CH_CAT_INPUT_EXT, 1), true), 0);
    EXPECT_EQ(unlinkFlag("InputChannel:33"), 1u);
    EXPECT_EQ(p->setGainUnlinkWithChInfo(ch(C::CH_CAT_STIN, 3), true), 0);
    EXPECT_EQ(unlinkFlag("StInChannel:3"), 1u);
}

TEST_F(OlderInput, EditorTouchOnTheRightSliderWhileHeld) {
    ORVANE::OrvaneProductInfo::getInstance()->test_SetApplicationType(ORVANE::APPLICATION_EDITOR);
    P* p = openInput(ch(C::CH_CAT_STIN, 0));
    ASSERT_NE(p, nullptr);
    UIWidgets::PASlider2* right = p->slider(P::SIDE_RIGHT);
    ASSERT_NE(right, nullptr);
    ASSERT_EQ(right->objectName(), QString("ipt_slider_st_r"));
    // Creating a touch device registers it with Qt for the whole process, so one static device is
    // made and reused.
    static QTouchDevice* device = QTest::createTouchDevice();
    // Counts the mouse presses that reach the slider. Returning false lets each event through, so
    // the slider still reacts and can take the focus.
    struct MouseLog : QObject {
        bool eventFilter(QObject*, QEvent* e) override {
            if (e->type() == QEvent::MouseButtonPress) ++presses;
            return false;
        }
        int presses = 0;
    } log;
    right->installEventFilter(&log);
    auto touch = [&](int id) {
        QTouchEvent::TouchPoint pt(id);
        pt.setScenePos(QPointF(right->mapTo(right->window(), QPoint(40, 23))));
        pt.setState(Qt::TouchPointPressed);
        QTouchEvent begin(QEvent::TouchBegin, device, Qt::NoModifier, Qt::TouchPointPressed, {pt});
        // Starts as true, so a false result shows that the handler itself cleared it and did not
        // merely leave it alone.
        bool consumed = true;
        p->touchGainSlider(right, begin, consumed);
        return consumed;
    };
    UIWidgets::PAButton* key = p->gainUnlinkKey();
    EXPECT_FALSE(touch(1)) << "key not held";
    QTest::mousePress(key, Qt::LeftButton, Qt::NoModifier, key->rect().center());
    settle();
    // Holding the key is not enough: touch id 0 is still left alone. Id 1 is consumed and reaches
    // the slider as one mouse press, which also gives it the focus.
    EXPECT_FALSE(touch(0));
    EXPECT_EQ(log.presses, 0);
    EXPECT_TRUE(touch(1));
    EXPECT_EQ(log.presses, 1);
    EXPECT_TRUE(right->hasFocus());
    QTest::mouseRelease(key, Qt::LeftButton, Qt::NoModifier, key->rect().center());
    right->removeEventFilter(&log);
}

// ---- stereo link ----------------------------------------------------------------------------

TEST_F(OlderInput, StereoLinkMenu) {
    // The neighbours on offer stop at the edges of the channel groups. Index 31 gets only CH31 &
    // 32 and does not reach across to 33, extension index 0 gets only CH33 & 34, and channel 1 has
    // no lower neighbour.
    struct Case {
        OrvaneChInfo channel;
        QStringList items;
    } cases[] = {
        {ch(C::CH_CAT_INPUT, 31), {"OFF", "CH31 & 32"}},
        {ch(C::CH_CAT_INPUT_EXT, 0), {"OFF", "CH33 & 34"}},
        {ch(C::CH_CAT_INPUT, 0), {"OFF", "CH1 & 2"}},
    };
    P* p = nullptr;
    for (const Case& c : cases) {
        p = openInput(c.channel);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(p->stereoLinkTexts(), c.items) << c.channel.getId();
        EXPECT_EQ(p->stereoLinkKey()->title(), QString("OFF"));
    }
    // Input 1 linked with 2: the pair on both sides.
    linkInputs(0, true);
    EXPECT_EQ(p->stereoLinkKey()->title(), QString("CH1 & 2"));
    ORVANE::Widget_PopupMenu* popup = p->stereoLinkPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->isVisible());
    const QRect key = p->stereoLinkKey()->geometry();
    const QRect frame = popup->frameRect();
    EXPECT_EQ(frame.width(), 200);
    // The 200 wide frame is centred on the key. For a key at x 206 and 138 wide, right() is 343,
    // so the left edge is 549 / 2 - 100 = 174 in integer arithmetic.
    EXPECT_EQ(frame.left(), 0 + (key.left() + key.right()) / 2 - 100);
    EXPECT_EQ(frame.top(), 12 + key.bottom());
    click(p->stereoLinkKey());
    // The popup is fetched again after the click, so the check does not rely on the page keeping
    // the earlier object.
    ASSERT_NE(p->stereoLinkPopup(), nullptr);
    EXPECT_TRUE(p->stereoLinkPopup()->isVisible());
    select(ch(C::CH_CAT_INPUT, 1));
    EXPECT_EQ(p->stereoLinkKey()->title(), QString("CH1 & 2"));
    // A channel inside the group has a neighbour on both sides and gets both pairs. The position
    // in this list is the index that selectedStLink() takes: 0 is OFF, 1 the lower pair and 2 the
    // upper.
    EXPECT_EQ(p->stereoLinkTexts(), QStringList({"OFF", "CH1 & 2", "CH2 & 3"}));
    EXPECT_TRUE(p->base(P::TAG_BASE_STEREO)->isVisible());
    // "OFF" breaks the pair.
    p->selectedStLink(0);
    settle();
    // Channel 2 is selected, but the relation read is channel 1's: breaking the pair from its
    // right side has to clear the left side too.
    EXPECT_EQ(read("/Mixing/InputChannel:0/Signal:0/Relation:0"),
              ORVANE::OrvaneMMSLinkConstants::get(ORVANE::LINK_RELATION_NONE));
    EXPECT_TRUE(p->base(P::TAG_BASE_MONO)->isVisible());
    EXPECT_FALSE(p->gainUnlinkKey()->isVisible());
    p->selectedStLink(5);  // beyond the items: nothing
    settle();
    // "CH2 & 3" links with the next channel.
    p->selectedStLink(2);
    settle();
    // The link state matches the menu index of "CH2 & 3", the entry just chosen.
    EXPECT_EQ(p->linkState(), 2u);
}

}  // namespace
}  // namespace selcholdertest
