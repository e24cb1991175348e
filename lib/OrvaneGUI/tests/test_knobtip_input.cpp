// The input gain and digital gain knob tip panels on the older family: the
// head amp of an analogue source, else the digital gain, following the
// patch select at once, and refused while a slot head amp is not the
// console's to control; the EQ band knob on the older family's SUB.
#include "Expression/ExpressionKindTable.h"
#include "Expression/EQBandExpression.h"
#include "OrvaneGUI/Common/Widget_KnobTipItemEQ.h"
#include "OrvaneGUI/Common/Widget_KnobTipItemInput.h"
#include "UI/GUISystem/gui_Events.h"
#include "selch_older_fixture.h"

namespace selcholdertest {
namespace {

using ORVANE::Widget_KnobTipItemDigitalGain;
using ORVANE::Widget_KnobTipItemInputGain;

class OlderKnobTip : public OlderPageTest {
protected:
    void TearDown() override {
        items.clear();
        OlderPageTest::TearDown();
    }
    template <class Item>
    Item* add(const char* main) {
        items.emplace_back(new Item(nullptr, 0));
        auto* item = static_cast<Item*>(items.back().get());
        (void)item->setCollections(root->modelDataCollection(), root->expressionCollection());
        item->show();
        (void)item->setUseSelCh(true);
        (void)item->setMainParameter(QString::fromLatin1(main));
        (void)item->initialize();
        settle();
        return item;
    }
    std::vector<std::unique_ptr<ORVANE::Widget_KnobTipItem>> items;
};

TEST_F(OlderKnobTip, InputGainFollowsThePatchSelect) {
    select(ch(C::CH_CAT_INPUT, 0));
    patchSelect("InputChannel:0", 0);
    auto* item = add<Widget_KnobTipItemInputGain>("#INPUT_GAIN");
    auto* digital = add<Widget_KnobTipItemDigitalGain>("#DIGITAL_GAIN");
    EXPECT_EQ(bound(item->slider()), QString("/Processing/BuiltIn:0/InputPort:0/HeadAmp:0/Gain:0"));
    EXPECT_EQ(bound(digital->slider()), QString("/Mixing/InputChannel:0/Input:0/Gain:0"));
    patchSelect("InputChannel:0", 1);
    EXPECT_EQ(bound(item->slider()), QString("/Mixing/InputChannel:0/Input:0/Gain:0"));

    // 5 counts as the slot; without a head amp there, the digital gain.
    patchSelect("InputChannel:0", 5);
    EXPECT_EQ(item->patchSelect(), 2u);
    EXPECT_FALSE(item->isAnalogSrc());
    EXPECT_EQ(bound(item->slider()), QString("/Mixing/InputChannel:0/Input:0/Gain:0"));
    writeFromDeviceControl("Status", "Slot/InputPort/HeadAmp/Enable", KVariant((uint8_t)1), {0u, 0u, 0u});
    settle();
    EXPECT_EQ(bound(item->slider()), QString("/Processing/Slot:0/InputPort:0/HeadAmp:0/Gain:0"));
    EXPECT_TRUE(item->parameterLabel()->isVisible());

    // The slot head amps not the console's: hidden, every turn refused.
    write("/Setup/HAControl:0/On:0", KVariant((uint8_t)0));
    EXPECT_FALSE(item->isAvailable());
    patchSelect("InputChannel:0", 2);
    EXPECT_FALSE(item->parameterLabel()->isVisible());
    EXPECT_FALSE(item->slider()->isEnabled());
    (void)warnings.take();
    UIWidgets::HUIEncoderEvent tick(UIWidgets::PanelId(0xC0000u), 1, 0, false);
    EXPECT_TRUE(item->panelEncoderTick(&tick));
    EXPECT_TRUE(warned("WMID_UNAVAILABLE_KNOB"));

    // Stereo input 1 on its slot counts as analogue and usable; on its jacks, digital.
    select(ch(C::CH_CAT_STIN, 1));
    patchSelect("StInChannel:1", 2);
    EXPECT_TRUE(item->isAnalogSrc());
    EXPECT_TRUE(item->isAvailable());
    patchSelect("StInChannel:1", 0);
    EXPECT_FALSE(item->isAnalogSrc());
}

TEST_F(OlderKnobTip, TheBandKnobWalksLPFLAndHOnASub) {
    select(ch(C::CH_CAT_SUB, 0));
    const char* band = "/ConsoleStatus/GUI:0/PEQ:0/EQBandSelect:12";
    write(band, KVariant((uint8_t)1));
    auto* item = add<ORVANE::Widget_KnobTipItemEQSelectBand>("/ConsoleStatus/GUI:0/PEQ:0/EQBandSelect:#CATEGORY");
    EXPECT_EQ(bound(item->slider()), QString(band));
    ASSERT_TRUE(item->isAvailable());
    ASSERT_NE(item->bandExpression(), nullptr);
    EXPECT_EQ(item->bandExpression()->bands(), (std::vector<short>{1, 2, 5}));
    EXPECT_EQ(item->subParameter()->title(), QString("LPF"));
    const unsigned walk[] = {2, 5, 5};
    for (unsigned expected : walk) {
        UIWidgets::HUIEncoderEvent tick(UIWidgets::PanelId(0xC0000u), 1, 0, false);
        EXPECT_TRUE(item->panelEncoderTick(&tick));
        settle();
        EXPECT_EQ(read(band).toUInt32(), expected);
    }
    EXPECT_EQ(item->subParameter()->title(), QString("H"));
}

}  // namespace
}  // namespace selcholdertest
