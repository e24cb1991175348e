// The gain finder's segments and Dante pictures, the head-amp gain
// thumbnails' gain and finder binding by source, and the blocks' meters and
// selection.
#include "OrvaneGUI/Common/Widget_GainFinder.h"
#include "OrvaneGUI/Common/Widget_InputBase.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbHAGain.h"
#include "input_fixture.h"

using namespace ORVANE;
using namespace inputtest;

namespace {

// Checks which meter, gain address and picture the gain widgets choose for a channel. The tests
// write a source into the model, bind a widget with setGainMeterAccessor() or setChInfo(), then
// read back the segment, status, category or evaluated address. Binding comes before any reading
// that depends on a channel. Later writes to the model must move the bound widget without a second
// binding.
const char kSource0[] = "/Mixing/InputChannel:0/Patch:0/Source:0";

class GainFinder : public Input {};

TEST_F(GainFinder, LevelsLightOneSegment) {
    // The pairs sit on both sides of each step: -31 is still segment 0 and -30 is 1, -10 is 3 and
    // -9 is 4. Below -60 nothing lights, hence -1, and a level above zero stays in segment 4.
    const struct {
        int level, segment;
    } kLevels[] = {{-61, -1}, {-60, 0}, {-31, 0}, {-30, 1}, {-22, 1}, {-21, 2},
                   {-16, 2},  {-15, 3}, {-10, 3}, {-9, 4},  {1, 4}};
    for (const auto& c : kLevels) EXPECT_EQ(Widget_GainFinder::segmentOf(c.level), c.segment) << c.level;
    Container page(host.get());
    Widget_GainFinder finder(&page, Widget_GainFinder::GAINFINDER_TYPE_THUMBNAIL);
    EXPECT_EQ(finder.size(), QSize(49, 41));
    const int xs[5] = {5, 12, 20, 32, 40};
    for (int s = 0; s < 5; ++s) EXPECT_EQ(finder.segmentX(s), xs[s]) << s;
    EXPECT_EQ(finder.getGainLevelIndex(), -1) << "nothing measured before binding";
    ASSERT_EQ(finder.setGainMeterAccessor(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false), false), 0);
    // Taken from the finder after binding, so that the bytes fed below reach the meter it listens
    // to.
    const unsigned cat = finder.meterAccessor().category();
    for (const auto& c : kLevels) {
        // The meter byte is 126 plus the level, so -60 is fed as 66 and -9 as 117. Anything above
        // zero is fed as 127.
        feed(cat, 0, c.level > 0 ? 127 : (uint8_t)(126 + c.level));
        EXPECT_EQ(finder.getGainLevelIndex(), c.segment) << c.level;
    }
}

TEST_F(GainFinder, DanteStatusReplacesTheSegments) {
    // The 5 of this source returns as InputPort:5 in the status address written below.
    ASSERT_GE(write(kSource0, KVariant(dante(5))), 0);
    Container page(host.get());
    Widget_GainFinder finder(&page, Widget_GainFinder::GAINFINDER_TYPE_THUMBNAIL);
    activate();
    ASSERT_EQ(finder.setGainMeterAccessor(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false), true), 0);
    // In these rows the sync value matters under status 1, where 11 and 7 show 1 but 0 shows 0.
    // Status 3 shows 2 and status 2 shows 1.
    const struct {
        unsigned status, sync, shown;
    } kCases[] = {{3, 0, 2}, {1, 11, 1}, {1, 7, 1}, {1, 0, 0}, {2, 0, 1}};
    for (const auto& c : kCases) {
        ASSERT_GE(write("/Status/Dante:0/InputPort:5/Patch:0/Status:0", KVariant(c.status)), 0);
        ASSERT_GE(write("/Status/Dante:0/DanteInformation:0/Sync:0", KVariant(c.sync)), 0);
        EXPECT_EQ(finder.status(), c.shown) << c.status << "/" << c.sync;
    }
    // The loop ended on status 2, so 3 is written again to get the error look into the picture.
    ASSERT_GE(write("/Status/Dante:0/InputPort:5/Patch:0/Status:0", KVariant(3u)), 0);
    notify();
    EXPECT_EQ(finder.status(), 2u);
    (void)rig::grabWidget(finder, rig::outputDir() + "/input", "finder_error");
}

class Blocks : public Input {};

TEST_F(Blocks, SourceMovesTheGainAndTheFinder) {
    // Port 2 must come back in the head-amp address below, as InputPort:2.
    ASSERT_GE(write(kSource0, KVariant(builtIn(2))), 0);
    auto* block = new Widget_InputBase_DRAV(screen, 0);
    activate();
    ASSERT_EQ(block->setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false)), 0);
    notify();
    Widget_ModuleThumbHAGainBase* thumb = block->thumbnail();
    ASSERT_NE(thumb, nullptr);
    EXPECT_TRUE(thumb->isAnalogSrc());
    EXPECT_EQ(thumb->addressCache(0).evaluatedAddress, QString("/Processing/BuiltIn:0/InputPort:2/HeadAmp:0/Gain:0"));
    EXPECT_EQ(thumb->gainFinder()->meterAccessor().category(), 75u) << "METERCAT_IN_GAINFINDER_PRE_DG";
    // A USB source has no head amp to turn, so the gain moves to the channel's own Input:0 and the
    // finder to another meter category. The checks follow without setChInfo() or notify().
    ASSERT_GE(write(kSource0, KVariant(usb(2))), 0);
    EXPECT_FALSE(thumb->isAnalogSrc());
    EXPECT_EQ(thumb->addressCache(0).evaluatedAddress, QString("/Mixing/InputChannel:0/Input:0/Gain:0"));
    EXPECT_EQ(thumb->gainFinder()->meterAccessor().category(), 76u) << "METERCAT_IN_GAINFINDER_PRE_HPF";
}

TEST_F(Blocks, MetersMirrorAndSelectionFocusesTheThumbnail) {
    auto* b0 = new Widget_InputBase_DRAV(screen, 0);
    auto* b1 = new Widget_InputBase_DRAV(screen, 1);
    // QRect built from two points includes both, so this strip is 5 wide and 44 high. Block 0 has
    // it at the right and block 1 at the left.
    EXPECT_EQ(b0->thumbnail()->meterRect(), QRect(QPoint(66, 12), QPoint(70, 55)));
    EXPECT_EQ(b1->thumbnail()->meterRect(), QRect(QPoint(9, 12), QPoint(13, 55)));
    EXPECT_EQ(b1->thumbnail()->objectName(), QString("Widget_ModuleThumbHAGain 1"));
    EXPECT_EQ(b1->thumbnail()->viewOptions().value("_SelChLR").toUInt(), 1u);
    activate();
    ASSERT_EQ(b1->setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_STIN, 1, false)), 0);
    ASSERT_EQ(b1->setSelected(true), 0);
    // The focus may arrive through the event loop, so it is waited for. Losing it is checked at
    // once below.
    EXPECT_TRUE(rig::pumpUntil([&] { return b1->thumbnail()->hasFocus(); }, 5000));
    EXPECT_EQ(b1->thumbnail()->blinkTimeLine().state(), QTimeLine::Running);
    ASSERT_EQ(b1->setSelected(false), 0);
    EXPECT_FALSE(b1->thumbnail()->hasFocus());
    EXPECT_NE(b1->thumbnail()->blinkTimeLine().state(), QTimeLine::Running);
    // The blocks above use 0 and 1; with 2 the selection is refused with an error code.
    Widget_InputBase_DRAV wrong(screen, 2);
    EXPECT_EQ(wrong.setSelected(true), (kerr_t)0x80000000);
}

class OlderGain : public OlderInput {};

TEST_F(OlderGain, SlotHeadAmpSwitchedOffDimsAndIgnoresTheKnob) {
    const std::string ch = "/Mixing/InputChannel:0";
    add(ch + "/Patch:0/Select:0", KVariant(2u));
    add(ch + "/Signal:0/Relation:0", KVariant(0u));
    // This switch alone is off: Enable below is 1, and the thumbnail must still count as disabled.
    add("/Setup/HAControl:0/On:0", KVariant(0u));
    add("/Status/Slot:0/InputPort:0/HeadAmp:0/Enable:0", KVariant(1u));
    add("/Processing/Slot:0/InputPort:0/HeadAmp:0/Gain:0", KVariant(3000));
    add(ch + "/Input:0/Gain:0", KVariant(0));
    Container page(host.get());
    Widget_InputBase block(&page, 0);
    host->show();
    ASSERT_EQ(block.setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false)), 0);
    // The cast is unchecked, so it holds only while this block builds a Widget_ModuleThumbHAGain.
    auto* thumb = static_cast<Widget_ModuleThumbHAGain*>(block.thumbnail());
    EXPECT_TRUE(thumb->isAnalogSrc());
    EXPECT_FALSE(thumb->isEnabled_AGain());
    EXPECT_EQ(thumb->addressCache(0).evaluatedAddress, QString("/Processing/Slot:0/InputPort:0/HeadAmp:0/Gain:0"));
    UIWidgets::HUIEncoderEvent turn(UIWidgets::PanelId(0x20080000u), 3, 1, false);
    (void)QApplication::sendEvent(thumb, &turn);
    // Read from the scripted node itself, so a write by the knob would show here as a value other
    // than 3000.
    EXPECT_EQ(scripted.find("/Processing/Slot:0/InputPort:0/HeadAmp:0/Gain:0")->current.toInt32(), 3000);
    set("/Setup/HAControl:0/On:0", KVariant(1u));
    EXPECT_TRUE(thumb->isEnabled_AGain());
}

}  // namespace
