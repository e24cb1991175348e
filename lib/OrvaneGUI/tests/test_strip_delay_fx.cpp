// The delay and automixer thumbnails, and the effect thumbnail of both
// console families: colours, the level that reaches the effect, bypass and
// send-off looks, the knob and the change factor it reports.
#include <QSignalSpy>

#include "OrvaneGUI/Common/EffectType.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbDelay.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbFX.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbShared_p.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "strip_fixture.h"

using namespace striptest;

namespace {

class DelayFx : public Strip {};

TEST_F(DelayFx, StereoDelayLegsAndTheKnob) {
    screen->channel = OrvaneChInfo(OrvaneChInfo::CH_CAT_STIN, 1, false);
    auto* t = new Widget_ModuleThumbDelay(screen, Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_BAR);
    t->show();
    ASSERT_EQ(t->setChInfo(screen->channel), 0);
    EXPECT_EQ(t->size(), QSize(97, 62));
    // The strip is for id 1, yet the left leg reads channel 0: the pair is shown lower id first,
    // whichever of the two is selected.
    EXPECT_EQ(t->leftLabel()->addressCache(0).evaluatedAddress, QString("/Mixing/StInChannel:0/Delay:0/Time:0"));
    EXPECT_EQ(t->rightLabel()->addressCache(0).evaluatedAddress, QString("/Mixing/StInChannel:1/Delay:0/Time:0"));
    // isVisibleTo() asks about the label within the thumbnail, whether or not the screen itself is
    // shown.
    EXPECT_FALSE(t->valueLabel()->isVisibleTo(t));
    EXPECT_TRUE(t->leftLabel()->isVisibleTo(t));
    ASSERT_GE(write("/Mixing/StInChannel:1/Delay:0/Time:0", KVariant(10000u)), 0);
    // Encoder 8 changes the strip's own channel, 1, through the value whose label is hidden in the
    // stereo look.
    EXPECT_TRUE(turn(t, 8, 3));
    notify();
    EXPECT_GT(read("/Mixing/StInChannel:1/Delay:0/Time:0").toUInt32(), 10000u) << "the hidden single value";
    EXPECT_FALSE(turn(t, 3, 3)) << "another element's encoder passes";
    // Units: 7 reads as frames.
    ASSERT_GE(write("/ConsoleSetup/Preference:0/Delay:0/Scale:0", KVariant(2u)), 0);
    EXPECT_EQ(t->getScaleUnit(), 2u);
    // Independent of the preference just set: the text is looked up from the unit given.
    EXPECT_EQ(Widget_ModuleThumbDelay::unitText(7), QString("frame"));
    EXPECT_EQ(t->leftLabel()->expression(0), Widget_ModuleThumbDelay::unitExpression(2));
    (void)rig::grabWidget(*t, dir(), "delay_stin1");
}

TEST_F(DelayFx, AutoMixerWeightGroupAndLevel) {
    // The points fit 12 pixels per 1000 counted from -3000, with 0 below that: 1500 gives 4500 *
    // 12 / 1000 = 54.
    const struct {
        int weight, height;
    } kWeights[] = {{-4000, 0}, {-3000, 0}, {0, 36}, {1500, 54}};
    for (const auto& c : kWeights) EXPECT_EQ(Widget_ModuleThumbAutoMixer::weightBarHeight(c.weight), c.height) << c.weight;

    rig::ScriptedCollection models("/Mixing");
    models.add("/Mixing/InputChannel:0/AutoMixer:0/On:0", KVariant(1u));
    // Kept as a reference, so the loop below can change the group under the bound thumbnail.
    rig::ScriptedModelData& group = models.add("/Mixing/InputChannel:0/AutoMixer:0/Group:0", KVariant(0));
    models.add("/Mixing/InputChannel:0/AutoMixer:0/Weight:0", KVariant(0));
    Expression::ExpressionCollection none;
    screen->channel = OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false);
    // Declared after the models and expressions it is bound to, so it and the thumbnail inside it
    // are destroyed first.
    UIWidgets::PAWidget box(screen);
    (void)box.setCollections(&models, &none);
    box.show();
    auto* t = new Widget_ModuleThumbAutoMixer(&box, Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_BAR);
    t->show();
    ASSERT_EQ(t->setChInfo(screen->channel), 0);
    // Group 2 stands for a value without a letter of its own. It shares the gray background with
    // group "a", so only the letter tells them apart.
    const struct {
        int group;
        const char* letter;
        const char* suffix;
    } kGroups[] = {{0, "a", "_gray"}, {1, "b", "_green"}, {2, "?", "_gray"}};
    for (const auto& c : kGroups) {
        ASSERT_EQ(group.setValue(KVariant(c.group), 0), 0);
        models.notify();
        EXPECT_EQ(t->autoMixerGroup(), QString(c.letter));
        EXPECT_EQ(t->backgroundImage(), QString(":/ModuleThumb/AutoMixer/automixer_bg") + c.suffix);
    }
    // Never given a channel, so the getters must fall back: no letter, a weight far below the
    // bar's range, and off.
    Widget_ModuleThumbAutoMixer unbound(host.get(), Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_BAR);
    EXPECT_EQ(unbound.autoMixerGroup(), QString("?"));
    EXPECT_EQ(unbound.autoMixerWeight(), -10000);
    EXPECT_FALSE(unbound.isAutoMixerOn());

    // The level LED: 126 is 0 dB.
    const struct {
        uint8_t byte;
        const char* image;
    } kLevels[] = {{126, "red"}, {125, "green"}, {36, "green"}, {35, "base"}};
    for (const auto& c : kLevels) {
        (void)OrvaneMeterPool::getInstance().clearAllData();  // a falling level decays rather than drops
        feedMeter(24, 23, 0, c.byte);
        EXPECT_EQ(t->levelMeter()->ledImage(), QString(":/ModuleThumb/AutoMixer/automixer_led_level_") + c.image)
            << (int)c.byte;
    }
    EXPECT_EQ(t->gainMeter()->stateBar().background, QString(":/ModuleThumb/AutoMixer/automixer_gain_lvlmtr_value"));
    (void)rig::grabWidget(*t, dir(), "automixer");
}

TEST_F(DelayFx, EffectVocabulary) {
    // A marker value, replaced by the first successful call.
    QString address = "unchanged";
    // The index 7 has no influence: for FX2 the kind alone fixes the unit, FX:1. Insert effects
    // below do use the index.
    EXPECT_EQ(EffectType::generateEffectNameAddress(EffectType::KIND_FX2, 7, address), 0);
    EXPECT_EQ(address, QString("/FX/FX:1/Param:0/PluginName:0"));
    EXPECT_EQ(EffectType::generateEffectNameAddress(EffectType::KIND_INS_FX, 3, address), 0);
    EXPECT_EQ(address, QString("/FX/InsFX:3/Param:0/PluginName:0"));
    // An unknown kind fails and leaves the caller's string as it was, which the next check shows.
    EXPECT_EQ(EffectType::generateEffectNameAddress((EffectType::KindEnum)4, 0, address), (kerr_t)0x80000000);
    EXPECT_EQ(address, QString("/FX/InsFX:3/Param:0/PluginName:0"));
    EXPECT_EQ(EffectType::getEffectType("revhdplate"), EffectType::REV_HD_PLATE);
    EXPECT_EQ(EffectType::getEffectType("nothing"), EffectType::TYPE_NONE);
    EXPECT_EQ(EffectType::getEffectNameShort(EffectType::DUAL_PITCH), QString("PITCH"));
    // The count at the end of the types is no effect and gives an empty name.
    EXPECT_TRUE(EffectType::getEffectNameShort(EffectType::TYPE_NUM).isEmpty());
}

TEST_F(DelayFx, EffectSendColoursBypassAndKnob) {
    screen->channel = OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false);
    auto* t = new Widget_ModuleThumbFX(screen, EffectType::KIND_FX2, "FX2", 1,
                                       Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_BAR);
    t->show();
    ASSERT_EQ(t->setChInfo(screen->channel), 0);
    EXPECT_EQ(t->viewOptions().value("_FxKind").toUInt(), 1u);
    // The colour comes from the effect's bus while the send level comes from the channel, so the
    // thumbnail depends on both addresses.
    EXPECT_EQ(t->addressCache(Widget_ModuleThumbFX::SLOT_FX_COLOR).evaluatedAddress,
              QString("/Mixing/FxBus:1/Label:0/Color:0"));
    EXPECT_EQ(t->addressCache(Widget_ModuleThumbFX::SLOT_SEND_LEVEL).evaluatedAddress,
              QString("/Mixing/InputChannel:0/ToFX:1/Level:0"));
    ASSERT_GE(write("/Mixing/FxBus:1/Label:0/Color:0", KVariant("Pink", 20)), 0);
    ASSERT_GE(write("/Mixing/InputChannel:0/ToFX:1/On:0", KVariant(1u)), 0);
    // The colour's name in lower case ends the image name: "Pink" gives "_pink".
    EXPECT_EQ(t->getActualSendLevelWithChColorImage(), QString(":/ModuleThumb/FX/FX_acutual_sdlvl_pink"));
    ASSERT_GE(write("/Mixing/InputChannel:0/ToFX:1/On:0", KVariant(0u)), 0);
    // Send-off wins over the colour, which is still pink.
    EXPECT_EQ(t->getActualSendLevelWithChColorImage(), QString(":/ModuleThumb/FX/FX_acutual_sdlvl_sendoff"));
    const QImage off = rig::grabWidget(*t, dir(), "fx2_send_off");
    EXPECT_EQ(off.pixel(22, 36), colour(":/ModuleThumb/FX/FX_acutual_sdlvl_bg_sendoff"));

    // The effect's type change reports the writer's change factor.
    qRegisterMetaType<uint8_t>("uint8_t");
    QSignalSpy focus(t, &Widget_AbstractModuleThumb::refreshFocus);
    ASSERT_GE(write("/FX/FX:1/Param:0/PluginName:0", KVariant("Chorus", 20), 0x63), 0);
    // An ASSERT, since last() on an empty spy is not allowed.
    ASSERT_GE(focus.count(), 1);
    // The factor given to the write, 0x63, must come through the model to the signal unchanged.
    EXPECT_EQ(focus.last().at(0).value<uint8_t>(), 0x63);
    EXPECT_EQ(t->effectName(), QString("CHO"));

    // The knob steps the send level; other encoders pass.
    ASSERT_GE(write("/Mixing/InputChannel:0/ToFX:1/Level:0", KVariant((int32_t)-1000)), 0);
    EXPECT_TRUE(turn(t, 8, 2));
    // The knob's write has to be passed on before the value is read back.
    notify();
    EXPECT_GT(read("/Mixing/InputChannel:0/ToFX:1/Level:0").toInt32(), -1000);
    EXPECT_FALSE(turn(t, 7, 2));
}

TEST_F(DelayFx, EffectOlderFamilyDcasAndBypass) {
    // Set before the widgets are made, since the older family takes its colour from other
    // addresses and adds DCA levels to the send.
    setProduct(PRODUCT_ZO5);
    rig::ScriptedCollection older("/Mixing");
    // Adds a level with the range, scale and expression the bar needs. The returned pointer stays
    // owned by the collection and serves below as the source of the attributes.
    auto level = [&](const std::string& a, int v) {
        rig::ScriptedModelData& d = older.add(a, KVariant((int32_t)v), 27);
        d.minimum = KVariant((int32_t)-32768);
        d.maximum = KVariant((int32_t)1000);
        d.nominal = KVariant((int32_t)0);
        d.defaultV = KVariant((int32_t)-32768);
        d.scale = 100;
        return &d;
    };
    level("/Mixing/InputChannel:0/ToFX:0/Level:0", -1000);
    ModelFramework::IModelData* fader = level("/Mixing/InputChannel:0/Fader:0/Level:0", -500);
    older.add("/Mixing/InputChannel:0/ToFX:0/On:0", KVariant(1u));
    older.add("/Mixing/InputChannel:0/ToFX:0/Pre:0", KVariant(0u));
    older.add("/Mixing/FxRtnChannel:0/Label:0/Color:0", KVariant("Red", 20));
    // Only DCA 3 is assigned. The others stand at -2000, so counting any of them would move the
    // bar far from the expected place.
    for (int k = 0; k < 8; ++k) {
        older.add("/Mixing/InputChannel:0/DCAGroup:" + std::to_string(k) + "/Assign:0", KVariant(k == 3 ? 1u : 0u));
        level("/Mixing/DCA:" + std::to_string(k) + "/Fader:0/Level:0", k == 3 ? -300 : -2000);
    }
    UIWidgets::PAWidget box;
    (void)box.setCollections(&older, &expressions);
    box.show();
    Widget_ModuleThumbFX t(&box, EffectType::KIND_FX1, "FX1", 0, Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_BAR);
    ASSERT_EQ(t.setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false)), 0);
    EXPECT_EQ(t.addressCache(Widget_ModuleThumbFX::SLOT_FX_COLOR).evaluatedAddress,
              QString("/Mixing/FxRtnChannel:0/Label:0/Color:0"));
    // Send -1000, fader -500 and DCA 3 at -300 give -1800, placed on a bar 62 long. The next check
    // rules out -1500, the sum without the DCA.
    EXPECT_EQ(t.actualSendLevelPOS(), stripthumb::lawPosition(fader, expressions.get(27), -1800, 62));
    EXPECT_NE(t.actualSendLevelPOS(), stripthumb::lawPosition(fader, expressions.get(27), -1500, 62));
    EXPECT_EQ(t.getActualSendLevelWithChColorImage(), QString(":/ModuleThumb/FX/FX_acutual_sdlvl_red"));

    Widget_ModuleThumbFX fx2(&box, EffectType::KIND_FX2, "FX2", 1, Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_BAR);
    ASSERT_EQ(fx2.setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false)), 0);
    // The colour is read from the effect returns, where FX1 uses channel 0 and FX2 channel 2.
    EXPECT_EQ(fx2.addressCache(Widget_ModuleThumbFX::SLOT_FX_COLOR).evaluatedAddress,
              QString("/Mixing/FxRtnChannel:2/Label:0/Color:0"));

    // Bypassed: the off bar and the texts at 30 %.
    rig::ScriptedCollection fx("/FX");
    // The collection holds nothing but the bypass, so the "off" image must be chosen without any
    // send value or colour.
    fx.add("/FX/FX:0/Bypass:0", KVariant(1u));
    UIWidgets::PAWidget fxBox;
    (void)fxBox.setCollections(&fx, &expressions);
    Widget_ModuleThumbFX bypassed(&fxBox, EffectType::KIND_FX1, "FX1", 0, Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_BAR);
    ASSERT_EQ(bypassed.setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false)), 0);
    EXPECT_EQ(bypassed.getActualSendLevelWithChColorImage(), QString(":/ModuleThumb/FX/FX_acutual_sdlvl_off"));
    // Stays false if the title isn't drawn at all, so the check covers both the text and its
    // opacity.
    bool dim = false;
    for (const rig::DrawCall& c : bodyCalls(bypassed))
        if (c.kind == rig::DrawCall::Text && c.text == "FX1") dim = qFuzzyCompare(c.opacity, 0.3);
    EXPECT_TRUE(dim);
}

}  // namespace
