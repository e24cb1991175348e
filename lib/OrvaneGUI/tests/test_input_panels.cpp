// The input panels (blocks shown per channel, the patch label's place and
// presses, the source text and its Dante look, the older family's source
// titles) and the input thumbnails (gain ticks, Dante icons, the knob's
// target, the older family's disabled head amp, bounded repaints).
#include <QPainter>

#include "OrvaneGUI/Common/SelChModule/Widget_SelChModuleInput.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_InputBase.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbInput.h"
#include "input_fixture.h"

using namespace ORVANE;
using namespace inputtest;

namespace {

// Drives the input panels and thumbnails with model values, mouse presses and knob events, and
// checks the result in geometry, focus, model values or recorded draw calls. Drawing is judged
// through a DrawRecorder that keeps pen, font, lines and opacity of each call, so the tests need
// no pixel comparison. Several checks look at the last matching call, which makes the paint order
// part of what is tested. The older family's tests first add the nodes they need to a scripted
// model.
const char kModule[] = "/ConsoleStatus/GUI:0/Module:0";

class InputPanels : public Input {
protected:
    // The panel is a child of screen, which deletes it, so the tests don't. Its 250 by 92 size is
    // also that of the recorder it is rendered into below.
    Widget_SelChModuleInput_DRAV* make() {
        auto* p = new Widget_SelChModuleInput_DRAV(screen, Widget_SelChModuleInput_DRAV::THUMBNAIL_TYPE_SEL_CH);
        p->resize(250, 92);
        activate();
        return p;
    }
    // sendEvent() delivers both events before it returns, so a test can look at the direct effects
    // of the press right after the call.
    static void press(QWidget* w) {
        QMouseEvent e(QEvent::MouseButtonPress, QPointF(10, 10), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        (void)QApplication::sendEvent(w, &e);
        QMouseEvent r(QEvent::MouseButtonRelease, QPointF(10, 10), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        (void)QApplication::sendEvent(w, &r);
    }
};

TEST_F(InputPanels, BlocksPerChannelAndThePatchLabel) {
    Widget_SelChModuleInput_DRAV* p = make();
    // Channel 1 is the second of a stereo pair, so block 0 takes channel 0 and block 1 takes
    // channel 1 and is the selected one.
    ASSERT_EQ(p->setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_STIN, 1, false)), 0);
    EXPECT_TRUE(p->block(0)->isVisibleTo(p));
    EXPECT_TRUE(p->block(1)->isVisibleTo(p));
    EXPECT_EQ(p->block(0)->chInfo().getId(), 0);
    EXPECT_EQ(p->block(1)->chInfo().getId(), 1);
    EXPECT_TRUE(p->block(1)->isSelected()) << "the selected channel's block";
    EXPECT_EQ(p->patchLabel()->geometry(), QRect(164, 0, 63, 89));

    // With a mono channel block 1 is hidden and the label moves left into the free place, from x
    // 164 to 85. Width and height stay the same.
    ASSERT_EQ(p->setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false)), 0);
    EXPECT_TRUE(p->block(0)->isVisibleTo(p));
    EXPECT_FALSE(p->block(1)->isVisibleTo(p));
    EXPECT_EQ(p->patchLabel()->geometry(), QRect(85, 0, 63, 89));
    EXPECT_EQ(p->sourceRect(), QRect(85, 30, 63, 30));

    // Starts from 7 so that the 0 read afterwards can come only from the press.
    ASSERT_GE(write(kModule, KVariant(7u)), 0);
    press(p->patchLabel());
    notify();
    EXPECT_EQ(read(kModule).toUInt32(), 0u);
    // The second press waits for the focus, so that it meets a label that is already focused.
    EXPECT_TRUE(rig::pumpUntil([&] { return p->patchLabel()->hasFocus(); }, 5000));
    press(p->patchLabel());
    EXPECT_EQ(p->lastFocusedChild(), QString("PatchLabel")) << "the second press opens the page";
    (void)rig::grabWidget(*p, rig::outputDir() + "/input", "panel_mono");
}

TEST_F(InputPanels, DanteSourceIsGreyAndStruckOutOffTheRV8) {
    ASSERT_GE(write("/Mixing/InputChannel:0/Patch:0/Source:0", KVariant(dante(3))), 0);
    Widget_SelChModuleInput_DRAV* p = make();
    ASSERT_EQ(p->setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_INPUT, 0, false)), 0);
    // The same panel is drawn twice with no new setChInfo(), so the look must follow the product
    // type when it paints. The type lives in a shared instance, and this order leaves it at RV8.
    for (ProductType type : {PRODUCT_RV8S, PRODUCT_RV8}) {
        OrvaneProductInfo::getInstance()->test_SetProductType(type);
        // A new recorder for each pass keeps the calls of the first product out of the second
        // search.
        rig::DrawRecorder device(QSize(250, 92));
        {
            // The inner scope ends the painter before its recorded calls are read.
            QPainter painter(&device);
            // DrawChildren without DrawWindowBackground leaves the panel's background out of the
            // recording.
            p->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
        }
        // The loop overwrites this pointer, so it ends on the last non-empty text drawn. The test
        // relies on the source text being that one.
        const rig::DrawCall* text = nullptr;
        for (const rig::DrawCall& c : device.calls)
            if (c.kind == rig::DrawCall::Text && !c.text.isEmpty()) text = &c;
        ASSERT_NE(text, nullptr) << type;
        const bool rv8 = type == PRODUCT_RV8;
        EXPECT_EQ(text->pen.color(), rv8 ? QColor(255, 255, 255) : QColor(160, 160, 164)) << type;
        EXPECT_EQ(text->font.strikeOut(), !rv8) << type;
    }
}

class InputThumbs : public Input {};

TEST_F(InputThumbs, TicksIconsAndTheKnobsTarget) {
    Container page(host.get());
    Widget_ModuleThumbInput_DRAV thumb(&page, Widget_AbstractModuleThumb::THUMBNAIL_TYPE_SEL_CH);
    (void)thumb.setThumbnailType(Widget_AbstractModuleThumb::THUMBNAIL_TYPE_SEL_CH);
    ASSERT_EQ(thumb.setChInfo(page.channel), 0);
    activate();
    {
        rig::DrawRecorder device(QSize(97, 108));
        QPainter p(&device);
        ASSERT_EQ(thumb.drawGainArc(p, 180, false), 0);
        p.end();
        // The tick must be a vertical line at the middle of the arc's rectangle, starting 4 pixels
        // above its top edge.
        const QRect r = thumb.arcRect();
        // Each non-empty line call sets this anew, so the last one decides, and only its first
        // line is looked at.
        bool tick = false;
        for (const rig::DrawCall& c : device.calls)
            if (c.kind == rig::DrawCall::Lines && !c.lines.empty())
                tick = c.pen.color() == QColor(Qt::gray) && c.lines[0].x1() == r.left() + r.width() / 2 &&
                       c.lines[0].x2() == c.lines[0].x1() && c.lines[0].y1() == r.top() - 4;
        EXPECT_TRUE(tick);
    }
    // Port 4 of the source is the InputPort:4 whose status is written next. The raw status 3 is
    // reported as 2.
    ASSERT_GE(write("/Mixing/InputChannel:0/Patch:0/Source:0", KVariant(dante(4))), 0);
    ASSERT_GE(write("/Status/Dante:0/InputPort:4/Patch:0/Status:0", KVariant(3u)), 0);
    notify();
    EXPECT_EQ(thumb.getDanteStatus(), 2u);
    {
        rig::DrawRecorder device(QSize(97, 108));
        QPainter p(&device);
        ASSERT_EQ(thumb.paintBody(p), 0);
        p.end();
        ASSERT_FALSE(device.calls.empty());
        // The icon is expected as the last call of the body, with its top left corner at (5, 7).
        EXPECT_EQ(device.calls.back().rects.at(0).topLeft(), QPointF(5, 7));
    }
    // The knob steps the head-amp gain of a built-in source, else the digital gain.
    ASSERT_GE(write("/Mixing/InputChannel:0/Patch:0/Source:0", KVariant(builtIn(1))), 0);
    // The start value is read instead of assumed, so the test asks for a rise and leaves the step
    // size open.
    const int ha = read("/Processing/BuiltIn:0/InputPort:1/HeadAmp:0/Gain:0").toInt32();
    // sendEvent() doesn't take ownership, so this one event on the stack can be sent again after
    // the source changes.
    UIWidgets::HUIEncoderEvent up(UIWidgets::PanelId(0x20080000u), 2, 1, false);
    (void)QApplication::sendEvent(&thumb, &up);
    notify();
    EXPECT_GT(read("/Processing/BuiltIn:0/InputPort:1/HeadAmp:0/Gain:0").toInt32(), ha);
    // Same thumbnail, same event: only the source differs, and now the channel's own gain has to
    // rise.
    ASSERT_GE(write("/Mixing/InputChannel:0/Patch:0/Source:0", KVariant(usb(1))), 0);
    const int dg = read("/Mixing/InputChannel:0/Input:0/Gain:0").toInt32();
    (void)QApplication::sendEvent(&thumb, &up);
    notify();
    EXPECT_GT(read("/Mixing/InputChannel:0/Input:0/Gain:0").toInt32(), dg);
}

// Counts paints; asks for nothing else.
class PaintCounter : public QObject {
public:
    // Returning false passes the event on. Returning true would swallow the paint, and a repaint
    // asked for inside it could not show up.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) ++paints;
        return false;
    }
    int paints = 0;
};

TEST_F(InputThumbs, AnUncachedHeadAmpThumbnailIdlesWithoutRepainting) {
    ASSERT_GE(write("/Mixing/InputChannel:0/Patch:0/Source:0", KVariant(builtIn(0))), 0);
    auto* page = new Container(host.get());
    page->resize(200, 200);
    auto* thumb = new Widget_ModuleThumbInput_DRAV(page, Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_VIEW);
    (void)thumb->setThumbnailType(Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_VIEW);
    ASSERT_EQ(thumb->setChInfo(page->channel), 0);
    activate();
    PaintCounter counter;
    // The counter is destroyed before the thumbnail, which Qt allows: a destroyed filter is
    // dropped.
    thumb->installEventFilter(&counter);
    thumb->update();
    // A first paint is required, or a thumbnail that is not painted at all would pass the limit
    // below.
    ASSERT_TRUE(rig::pumpUntil([&] { return counter.paints >= 1; }, 10000));
    // Then a while for the repaints that would follow each other without end
    // (what is shown here is their absence).
    (void)rig::pumpUntil([] { return false; }, 500);
    // The limit leaves room for a few ordinary repaints; an endless chain over half a second would
    // go far past it.
    EXPECT_LT(counter.paints, 10) << "a repaint asked inside the paint would never end";
}

class OlderPanels : public OlderInput {};

TEST_F(OlderPanels, StereoInputSourceTitles) {
    // Both channels of the pair get their nodes, because a panel set to channel 3 also takes in
    // channel 2.
    for (const char* ch : {"/Mixing/StInChannel:2", "/Mixing/StInChannel:3"}) {
        add(std::string(ch) + "/Patch:0/Select:0", KVariant(0u));
        add(std::string(ch) + "/Signal:0/Relation:0", KVariant(0u));
        add(std::string(ch) + "/DirectOut:0/On:0", KVariant(0u));
    }
    add("/Setup/HAControl:0/On:0", KVariant(1u));
    auto* screen = new Container(host.get());
    Widget_SelChModuleInput panel(screen);
    // The second channel of the pair is given, and the panel must still put 2 first and 3 second.
    ASSERT_EQ(panel.setChInfo(OrvaneChInfo(OrvaneChInfo::CH_CAT_STIN, 3, 1)), 0);
    EXPECT_EQ(panel.firstChannel().getId(), 2);
    EXPECT_EQ(panel.secondChannel().getId(), 3);
    // Ids count from zero, so 2 and 3 form the second stereo pair, which fits the 2 in this title.
    EXPECT_EQ(panel.getInputSourceTitle(0), QString("STIN\n2"));
    EXPECT_EQ(panel.getInputSourceTitle(1), QString("USB\n33&34"));
}

TEST_F(OlderPanels, ThumbnailOfASwitchedOffSlotHeadAmp) {
    const std::string ch = "/Mixing/InputChannel:0";
    add(ch + "/Patch:0/Select:0", KVariant(2u));
    add(ch + "/Signal:0/Relation:0", KVariant(0u));
    // The head amp itself is enabled below; this 0 is what takes away its focus and dims it.
    add("/Setup/HAControl:0/On:0", KVariant(0u));
    add("/Status/Slot:0/InputPort:0/Virtual:0", KVariant(0u));
    add("/Status/Slot:0/InputPort:0/HeadAmp:0/Enable:0", KVariant(1u));
    add("/Processing/Slot:0/InputPort:0/HeadAmp:0/Gain:0", KVariant(2000));
    // Switched on so that its image is drawn at all; the opacity is checked on that image, the
    // last call of the body.
    add("/Processing/Slot:0/InputPort:0/HeadAmp:0/48V:0", KVariant(1u));
    add(ch + "/Input:0/Phase:0", KVariant(0u));
    add(ch + "/Input:0/Gain:0", KVariant(0));
    Container page(host.get());
    Widget_ModuleThumbInput thumb(&page, Widget_AbstractModuleThumb::THUMBNAIL_TYPE_SEL_CH);
    ASSERT_EQ(thumb.setChInfo(page.channel), 0);
    EXPECT_TRUE(thumb.isAnalogSrc());
    EXPECT_FALSE(thumb.canFocus());
    rig::DrawRecorder device(QSize(97, 108));
    {
        QPainter p(&device);
        ASSERT_EQ(thumb.paintBody(p), 0);
    }
    ASSERT_FALSE(device.calls.empty());
    EXPECT_DOUBLE_EQ(device.calls.back().opacity, 0.3) << "the +48V image dimmed";
    UIWidgets::HUIEncoderEvent up(UIWidgets::PanelId(0x20080000u), 2, 1, false);
    (void)QApplication::sendEvent(&thumb, &up);
    // The gain is still the value added above, so the knob wrote nothing.
    EXPECT_EQ(scripted.find("/Processing/Slot:0/InputPort:0/HeadAmp:0/Gain:0")->current.toInt32(), 2000);
}

}  // namespace
