// The dynamics thumbnails on input channel 0: the compressor's background
// modes, compressor and de-esser, one-knob look and knob, the block's off
// look, the focus kept while the knob turns, the gate's reduction lamp, the
// gate/ducking switch with its focus, the silent meters of a DCA, and the
// meter kind each channel category gives the thumbnails and the panels.
#include <QPainter>

#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbComp.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbDucker.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbDynamics_p.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbGate.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbGateDuck.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "dynamics_fixture.h"

using ORVANE::OrvaneChInfo;
using ORVANE::Widget_AbstractModuleThumb;
using ORVANE::Widget_ModuleThumbComp;
using ORVANE::Widget_ModuleThumbGate;
using ORVANE::Widget_ModuleThumbGateDuck;

namespace {

const char kThumbCh[] = "/Mixing/InputChannel:0";
// Returns a temporary string: on(...).c_str() may be passed straight to a call but not kept, as it
// dangles after the statement. Tests that need a path again store the string.
std::string on(const char* path) { return std::string(kThumbCh) + path; }

class Thumbs : public dynamicstest::Dynamics {
protected:
    // Sends an encoder turn as the panel would and returns whether the widget took it. The event
    // can live on the stack because sendEvent() delivers it before returning and does not take
    // ownership.
    static bool turn(QWidget* w, int ticks) {
        UIWidgets::PanelId id;
        (void)id.set(0, 0, 8, 0, 0);
        UIWidgets::HUIEncoderEvent e(id, ticks, 0, false);
        return QApplication::sendEvent(w, &e);
    }
    // Binds the thumbnail to input 0 after showing it: 3 is the category and 0 the channel, so its
    // addresses start with kThumbCh.
    Widget_ModuleThumbComp* comp(Widget_ModuleThumbComp::BackgroundModeEnum mode = Widget_ModuleThumbComp::BACKGROUND_MODE_0) {
        auto* t = new Widget_ModuleThumbComp(screen, Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_BAR, mode);
        t->move(10, 10);
        t->show();
        EXPECT_EQ(t->setChInfo(OrvaneChInfo(3, 0, false)), 0);
        return t;
    }
};

TEST_F(Thumbs, BackgroundModeByBarPosition) {
    const struct {
        int position;
        // Each pair sits on both sides of a switch: mode 0 gives way to mode 1 between 185 and
        // 186, and mode 1 to mode 2 between 232 and 233.
        Widget_ModuleThumbComp::BackgroundModeEnum mode;
    } kCases[] = {{185, Widget_ModuleThumbComp::BACKGROUND_MODE_0}, {186, Widget_ModuleThumbComp::BACKGROUND_MODE_1},
                  {232, Widget_ModuleThumbComp::BACKGROUND_MODE_1}, {233, Widget_ModuleThumbComp::BACKGROUND_MODE_2}};
    for (const auto& c : kCases) EXPECT_EQ(Widget_ModuleThumbComp::calcBackgroundMode(c.position), c.mode) << c.position;
    Widget_ModuleThumbComp* t = comp(Widget_ModuleThumbComp::BACKGROUND_MODE_2);
    // The image names count from 1, so mode 2 uses the "Comp_3" set and mode 0 the "Comp_1" set
    // seen further down.
    EXPECT_EQ(t->getImgMeterGRFg(), QString(":/ModuleThumb/Comp/Comp_3_GR_fg"));
    EXPECT_EQ(t->keyInMeter()->stateBar().background, QString(":/ModuleThumb/Comp/Comp_3_In_off")) << "block off";
    EXPECT_EQ(t->size(), QSize(97, 62));
    EXPECT_EQ(t->objectName(), QString("Comp"));
    EXPECT_EQ(t->viewName(), QString("View_SelChComp"));
}

TEST_F(Thumbs, CompressorOrDeEsserAndTheOneKnob) {
    Widget_ModuleThumbComp* t = comp();
    ASSERT_NE(t->thresholdLabel(), nullptr);
    EXPECT_TRUE(t->isCompressorMode());
    EXPECT_EQ(t->thresholdLabel()->addressCache(0).evaluatedAddress,
              QString::fromStdString(on("/Comp:0/Bank:0/Compressor:0/Threshold:0")));
    // Lower-case "comp" does not match "COMP", so the thumbnail takes the de-esser side and its
    // threshold label is bound to another address.
    ASSERT_GE(write(on("/Comp:0/Bank:0/Type:0").c_str(), KVariant("comp", 20)), 0);
    EXPECT_FALSE(t->isCompressorMode()) << "case-sensitive";
    EXPECT_EQ(t->thresholdLabel()->addressCache(0).evaluatedAddress,
              QString::fromStdString(on("/Comp:0/Bank:0/DeEsser:0/Threshold:0")));
    // The thumbnail keeps the threshold address in its own slot 6 as well; both have to move
    // together, or thumbnail and label would follow different parameters.
    EXPECT_EQ(t->addressCache(6).evaluatedAddress, t->thresholdLabel()->addressCache(0).evaluatedAddress);

    // One-knob in de-esser mode changes nothing; in compressor mode it does.
    ASSERT_GE(write(on("/Comp:0/Bank:0/OneKnob:0/On:0").c_str(), KVariant(1u)), 0);
    EXPECT_TRUE(t->thresholdLabel()->isVisible());
    // One-knob is already on from the step before, so going back to "COMP" is what brings its look
    // in. The threshold label and marker then give way to the icon.
    ASSERT_GE(write(on("/Comp:0/Bank:0/Type:0").c_str(), KVariant("COMP", 20)), 0);
    ASSERT_GE(write(on("/Comp:0/On:0").c_str(), KVariant(1u)), 0);
    ASSERT_GE(write(on("/Comp:0/Bank:0/OneKnob:0/Depth:0").c_str(), KVariant(40u)), 0);
    EXPECT_FALSE(t->thresholdLabel()->isVisible());
    EXPECT_FALSE(t->thresholdMarker()->isVisible());
    EXPECT_TRUE(t->oneKnobIcon()->isVisible());
    EXPECT_STREQ(t->oneKnobIcon()->stateInfo().background, ":/ModuleThumb/icon_1knob_on");
    rig::DrawRecorder device(QSize(97, 62));
    {
        // The inner scope ends the painter before the recorded calls are read.
        QPainter painter(&device);
        (void)t->paintBody(painter);
    }
    bool depthText = false;
    // The depth of 40 written above should appear as the text "40%".
    for (const auto& c : device.calls)
        if (c.kind == rig::DrawCall::Text && c.text == "40%") depthText = true;
    EXPECT_TRUE(depthText);
    // With one-knob active the encoder turns its depth and not the threshold, one unit for each
    // tick: 40 + 3 = 43.
    EXPECT_TRUE(turn(t, 3));
    notifyAll();
    EXPECT_EQ(read(on("/Comp:0/Bank:0/OneKnob:0/Depth:0").c_str()).toUInt32(), 43u);
    (void)rig::grabWidget(*t, dir(), "comp_thumb_one_knob");
}

TEST_F(Thumbs, BlockOffLookAndFocusKeptOverTurns) {
    Widget_ModuleThumbComp* t = comp();
    // Switching the block on and then off checks both directions: the meter image, the running
    // reduction meter, the marker colour and the label's enabled state all have to follow the same
    // parameter.
    ASSERT_GE(write(on("/Comp:0/On:0").c_str(), KVariant(1u)), 0);
    EXPECT_EQ(t->keyInMeter()->stateBar().background, QString(":/ModuleThumb/Comp/Comp_1_In_fg"));
    EXPECT_TRUE(t->grMeter()->isRunning());
    EXPECT_STREQ(t->thresholdMarker()->stateInfo().background, "#FFFFFF");
    EXPECT_TRUE(t->thresholdLabel()->isEnabled());
    ASSERT_GE(write(on("/Comp:0/On:0").c_str(), KVariant(0u)), 0);
    EXPECT_EQ(t->keyInMeter()->stateBar().background, QString(":/ModuleThumb/Comp/Comp_1_In_off"));
    EXPECT_FALSE(t->grMeter()->isRunning());
    EXPECT_STREQ(t->thresholdMarker()->stateInfo().background, "#979797");
    EXPECT_FALSE(t->thresholdLabel()->isEnabled());
    (void)rig::grabWidget(*t, dir(), "comp_thumb_off");

    const std::string thresh = on("/Comp:0/Bank:0/Compressor:0/Threshold:0");
    ASSERT_GE(write(thresh.c_str(), KVariant((int32_t)-2000)), 0);
    // The block is still off here, so focus and encoder have to work on a dimmed thumbnail too.
    t->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(focusOn(t));
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(turn(t, -1));
        // Notifications and posted events are worked off after each turn, so a focus change set
        // off by the new value would show in the check below.
        notifyAll();
        rig::pumpPosted();
        EXPECT_TRUE(t->hasFocus()) << "turn " << i;
    }
    // Only the direction is checked, as the size of a threshold step is not part of this test.
    EXPECT_LT(read(thresh.c_str()).toInt32(), -2000);
    UIWidgets::PanelId other;
    (void)other.set(0, 0, 3, 0, 0);
    // The panel id differs from the one in turn() in its third value, 3 against 8. The thumbnail
    // has to return false for it so that the event stays free for another receiver.
    UIWidgets::HUIEncoderEvent e(other, 1, 0, false);
    EXPECT_FALSE(QApplication::sendEvent(t, &e)) << "other encoders pass";
}

TEST_F(Thumbs, GateLampAgainstTheRange) {
    auto* g = new Widget_ModuleThumbGate(screen, Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_BAR);
    g->show();
    ASSERT_EQ(g->setChInfo(OrvaneChInfo(3, 0, false)), 0);
    Widget_ModuleThumbGate::GateGrMeter* m = g->gateMeter();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->geometry(), QRect(20, 33, 55, 14));
    EXPECT_EQ(g->thresholdLabel()->addressCache(0).evaluatedAddress,
              QString::fromStdString(on("/Gate:0/Bank:0/Gate:0/Threshold:0")));
    // Stored in hundredths: -6000 is read back as -60 by range() below. The lamp stays off
    // whatever the range is until the gate is switched on.
    ASSERT_GE(write(on("/Gate:0/Bank:0/Gate:0/Range:0").c_str(), KVariant((int32_t)-6000)), 0);
    EXPECT_EQ(m->currentImage(), Widget_ModuleThumbGate::GateGrMeter::IMAGE_OFF) << "gate off";
    ASSERT_GE(write(on("/Gate:0/On:0").c_str(), KVariant(1u)), 0);
    EXPECT_EQ(m->range(), -60);
    // 106 is 20 steps under 126, part of the way into the range of -60, and 66 is 60 steps under,
    // the whole of it. 126 comes last because the image grabbed after the loop has to show the low
    // lamp.
    const struct {
        uint8_t byte;  // 126 is 0 dB
        Widget_ModuleThumbGate::GateGrMeter::ImageEnum image;
    } kCases[] = {{106, Widget_ModuleThumbGate::GateGrMeter::IMAGE_MID},
                  {66, Widget_ModuleThumbGate::GateGrMeter::IMAGE_HIGH},
                  {126, Widget_ModuleThumbGate::GateGrMeter::IMAGE_LOW}};
    for (const auto& c : kCases) {
        feedMeter(0, 12, 0, c.byte);
        EXPECT_EQ(m->currentImage(), c.image) << (int)c.byte;
    }
    const QImage image = rig::grabWidget(*g, dir(), "gate_thumb_low");
    // The point (30, 40) lies inside the meter, which covers x 20 to 74 and y 33 to 46.
    EXPECT_EQ(image.pixel(30, 40), colour(":/ModuleThumb/Gate/Gate_meter_low"));
}

TEST_F(Thumbs, GateDuckingSwitchMovesTheFocus) {
    const std::string type = on("/Gate:0/Bank:0/Type:0");
    auto* gd = new Widget_ModuleThumbGateDuck(screen, Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_BAR);
    gd->show();
    ASSERT_EQ(gd->setChInfo(OrvaneChInfo(3, 0, false)), 0);
    EXPECT_EQ(gd->objectName(), QString("GateDucking"));
    EXPECT_EQ(gd->tag(), 6u);
    ASSERT_NE(gd->gateThumb(), nullptr);
    ASSERT_NE(gd->duckerThumb(), nullptr);
    EXPECT_TRUE(gd->gateThumb()->isVisible());
    EXPECT_FALSE(gd->duckerThumb()->isVisible());
    // Focus given to the outer widget lands on the visible inner thumbnail, while hasFocus() of
    // the outer one still answers true.
    gd->setFocus(Qt::OtherFocusReason);
    ASSERT_TRUE(focusOn(gd->gateThumb()));
    EXPECT_TRUE(gd->hasFocus());
    // Changing the type swaps the visible thumbnail and has to carry the focus along; otherwise it
    // would stay with a hidden widget or be lost.
    ASSERT_GE(write(type.c_str(), KVariant("DUCKING", 20)), 0);
    EXPECT_FALSE(gd->gateThumb()->isVisible());
    EXPECT_TRUE(gd->duckerThumb()->isVisible());
    ASSERT_TRUE(focusOn(gd->duckerThumb()));
    EXPECT_EQ(gd->duckerThumb()->thresholdLabel()->addressCache(0).evaluatedAddress,
              QString::fromStdString(on("/Gate:0/Bank:0/Ducking:0/Threshold:0")));

    auto* view = new Widget_ModuleThumbGateDuck(screen, Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_VIEW);
    EXPECT_EQ(view->tag(), 7u);
    // The inner thumbnail takes the tag of its container, 7 for the channel view against 6 for the
    // bar.
    EXPECT_EQ(view->gateThumb()->tag(), 7u);
    rig::DrawRecorder device(QSize(97, 62));
    {
        QPainter painter(&device);
        // Called directly with a painter on the recorder, so only what this one method draws is
        // recorded.
        view->onPaintBackground(*view->gateThumb(), painter);
    }
    EXPECT_TRUE(device.calls.empty()) << "the channel view draws the background";
}

TEST_F(Thumbs, DcaMetersReadSilence) {
    // Fed before the thumbnail exists, so the level of 100 has to be read from stored meter data
    // and not from a later update.
    feedMeter(0, 16, 0, 100);
    Widget_ModuleThumbComp* t = comp();
    EXPECT_EQ(t->keyInMeter()->meterAccessor().level(), 100);
    // Category 7 has no meter kind in the table at the end. The value fed to input 0 was not
    // cleared, so a level of 0 shows that the old channel is no longer read.
    ASSERT_EQ(t->setChInfo(OrvaneChInfo(7, 0, false)), 0);
    EXPECT_EQ(t->keyInMeter()->meterAccessor().kind(), 26u);
    EXPECT_EQ(t->keyInMeter()->meterAccessor().level(), 0);
    EXPECT_EQ(t->grMeter()->meterAccessor().level(), 0);
}

}  // namespace

// One table serves the thumbnails and both panel meters; the panels' GR meter
// skips the input extension and FX bus, only their levels meter DAW and monitor.
TEST(DynamicsMeterKinds, ByCategoryAndUse) {
    using namespace ORVANE::dynthumb;
    const unsigned N = ORVANE::OrvaneMeterPool::METER_KIND_NONE;
    // The three columns match the uses checked in the loop: the default, USE_PANEL_GR and
    // USE_PANEL_LEVEL.
    struct Row {
        int category;
        unsigned thumb, gr, level;
    };
    // Category 4, for example, has kind 0 for the thumbnail and the level but none for the panel's
    // GR meter, and 8 has only the level kind 23. The row with -1 checks that an invalid category
    // yields no kind instead of reading outside a table.
    const Row rows[] = {
        {0, N, N, N},  {1, N, N, N},  {2, N, N, N},  {3, 0, 0, 0},  {4, 0, N, 0},   {5, 1, 1, 1},
        {6, 2, 2, 2},  {7, N, N, N},  {8, N, N, 23}, {9, 3, 3, 3},  {10, N, N, N},  {11, N, N, 7},
        {12, N, N, N}, {13, 6, 6, 6}, {14, 4, 4, 4}, {15, 0, N, 0}, {16, N, N, N},  {-1, N, N, N},
    };
    for (const Row& r : rows) {
        // All rows run through the same three checks, so the category is added to a failure
        // message to tell them apart.
        SCOPED_TRACE(r.category);
        EXPECT_EQ(meterKind(r.category), r.thumb);
        EXPECT_EQ(meterKind(r.category, USE_PANEL_GR), r.gr);
        EXPECT_EQ(meterKind(r.category, USE_PANEL_LEVEL), r.level);
    }
}
