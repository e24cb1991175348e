// The editor strip widgets over the installed descriptors: the level text
// of the value box, the name plate's layers, the strip meter, the fader,
// the value box and the channel strip with its address expansion.
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>

#include "OrvaneCore/FaderBank/IChStripCollection.h"
#include "OrvaneGUI/Keyboard/Widget_OrvaneLineEdit.h"
#include "OrvaneMMS/OrvaneMMSLinkConstants.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "editorLevelExpression.h"
#include "editor_strip_fixture.h"
#include "widget_EditorChNamePlate.h"
#include "widget_EditorChStrip.h"
#include "widget_EditorChStripMeter.h"
#include "widget_EditorChStripSlider.h"
#include "widget_EditorLabelTextBox.h"

namespace {

using Expression::EditorLevelExpression;
using ORVANE::OrvaneChInfo;
using ORVANE::Widget_EditorChNamePlate;
using ORVANE::Widget_EditorChStrip;
using ORVANE::Widget_EditorChStripMeter;
using ORVANE::Widget_EditorChStripSlider;
using ORVANE::Widget_EditorLabelTextBox;
using editorstrips::packedCh;
typedef OrvaneChInfo C;

// Target 0 leaves the strips on their own faders; other values pick a bus, counted from 1. In the
// tests below 3 is Mix:2, 12 is StMix:6 and 17 is Matrix:0.
const char kStripTarget[] = "/ConsoleSetup/Common:0/SendsOnFader:0/TargetBus:0";
const char kStripSelected[] = "/ConsoleSetup/Common:0/SelectedCH:0";
const char kInput0Level[] = "/Mixing/InputChannel:0/Fader:0/Level:0";

// Levels are stored in hundredths: with the scale of 100, the text "3" is the value 300. The range
// runs from -32768 to 1000, so the top of the scale reads 10.00.
Expression::PrmAttribute levelAttribute() {
    Expression::PrmAttribute a;
    a.minimum = KVariant(-32768);
    a.maximum = KVariant(1000);
    a.scale = 100;
    return a;
}

TEST(EditorLevelExpression, TextsAndTypedLevels) {
    const EditorLevelExpression& e = EditorLevelExpression::instance();
    const Expression::PrmAttribute a = levelAttribute();
    // Two decimals are shown down to -9999 (-99.99) and one from -10000 on (-100.0). The minimum
    // is a special case: -32768 reads -140.0, not -327.68.
    struct Shown {
        int value;
        const char* text;
    } shown[] = {{-32768, "-140.0"}, {-1000, "-10.00"}, {0, "0.00"},     {1000, "10.00"},
                 {-9999, "-99.99"},  {-10000, "-100.0"}, {-13800, "-138.0"}, {-5, "-0.05"}};
    for (const Shown& s : shown) {
        char buffer[16] = {};
        uint32_t length = 0;
        EXPECT_EQ(0, e.toText(buffer, length, sizeof buffer, KVariant(s.value), a, Expression::TEXT_WITH_UNIT))
            << s.value;
        EXPECT_STREQ(s.text, buffer) << s.value;
        // The reported length counts the closing zero: "-10.00" has 6 characters and gives 7.
        EXPECT_EQ(strlen(s.text) + 1, length) << s.value;
    }
    uint32_t length = 0;
    EXPECT_EQ((kerr_t)0x80000007, e.toText(nullptr, length, 16, KVariant(0), a, 1));
    // The text "0.00" needs 5 bytes with its closing zero, one more than this buffer has. That
    // error differs from the one for a null buffer.
    char small[4] = {};
    EXPECT_EQ((kerr_t)0x80000006, e.toText(small, length, sizeof small, KVariant(0), a, 1));

    // Typed text is scaled, cut and limited: -12.345 becomes -1234.5 and is stored as -1234, 25
    // stops at the maximum 1000, and -200 falls to the minimum. -138 is still stored as -13800,
    // but -138.5 already goes to -32768.
    struct Typed {
        const char* text;
        int value;
    } typed[] = {{"-138", -13800}, {"-138.5", -32768}, {"-12.345", -1234}, {"25", 1000}, {"-200", -32768}, {"3", 300}};
    for (const Typed& t : typed) {
        // The 7 is a marker that no row expects, so a call that reports success without storing a
        // value is caught.
        KVariant out(7);
        EXPECT_EQ(0, e.fromText(out, t.text, (uint32_t)strlen(t.text) + 1, a)) << t.text;
        EXPECT_EQ(t.value, out.toInt32()) << t.text;
    }
    // Text that is no number, blank text and a number too large for a double are refused alike,
    // and the caller's value must stay as it was.
    for (const char* bad : {"abc", "", "  ", "1e999"}) {
        KVariant out(7);
        EXPECT_EQ((kerr_t)0x80000003, e.fromText(out, bad, (uint32_t)strlen(bad) + 1, a)) << bad;
        EXPECT_EQ(7, out.toInt32()) << bad;
    }
    // Ratio and rounding are the fader table's.
    KVariant out(7);
    EXPECT_EQ((kerr_t)0x80000003, e.fromRatio(out, 0, 1, a));
    EXPECT_EQ(7, out.toInt32());
    uint32_t ratio = 0;
    // 1024 is a count of positions, numbered from 0, so the maximum lands on 1023 and the minimum
    // on 0.
    EXPECT_EQ(0, e.toRatio(ratio, 1024, KVariant(1000), a));
    EXPECT_EQ(1023u, ratio);
    EXPECT_EQ(0, e.toRatio(ratio, 1024, KVariant(-32768), a));
    EXPECT_EQ(0u, ratio);
}

// Adds strip creation, a look at bound addresses and meter input to the shared strip fixture.
// Strips are made with host as their parent and are not deleted by the tests.
class EditorStrips : public editorstrips::StripTest {
protected:
    // For CH_CAT_NONE the id is ignored and the packed form of the "none" channel is used. The
    // refresh is called directly, so a test can read the strip's bindings without running the
    // event loop first.
    Widget_EditorChStrip* strip(int category, int id, int height = 292) {
        const unsigned int packed =
            category == C::CH_CAT_NONE ? FaderBank::AbstractChStripCollection::noneChInfo().toData() : packedCh(category, id);
        Widget_EditorChStrip* s = new Widget_EditorChStrip(host.get(), packed, false);
        // Strips are spread by the host's child count: 60 pixels a step leave a gap of 10 beside a
        // strip 50 wide. At 15 children the product is 900 and the position wraps to 0.
        s->setGeometry(60 * (int)host->children().size() % 900, 0, 50, height);
        s->show();
        (void)s->refreshEvent();
        return s;
    }
    // A null widget or a slot it does not have gives an empty string, so a missing binding shows
    // up as a failed comparison instead of a crash.
    static QString boundAddress(const UIWidgets::PAWidget* w, unsigned int slot) {
        return w != nullptr && slot < w->slotCount() ? w->addressCache(slot).evaluatedAddress : QString();
    }
    // Puts one raw level into the meter pool, which the meters read by the same kind, point and
    // index. The assertion inside returns from this helper only; the calling test goes on after a
    // failure.
    void levelByte(unsigned int kind, unsigned int point, unsigned int index, uint8_t byte) {
        ORVANE::OrvaneMeterPool& pool = ORVANE::OrvaneMeterPool::getInstance();
        ASSERT_GE(pool.setData(ORVANE::OrvaneMeterPool::getCategory(kind, point), index, byte, false), 0);
    }
};

// Checks the plate in both of its types: which images the label's colour and icon select, in what
// order they are drawn, and how the sends-on-fader type follows the target bus.
TEST_F(EditorStrips, NamePlateLayers) {
    ASSERT_EQ(write("/Mixing/InputChannel:0/Label:0/Color:0", KVariant("Purple", 6)), 0);
    ASSERT_EQ(write("/Mixing/InputChannel:0/Label:0/Icon:0", KVariant("Kick", 4)), 0);
    Widget_EditorChNamePlate plate(host.get(), OrvaneChInfo(C::CH_CAT_INPUT, 0, false),
                                   Widget_EditorChNamePlate::TYPE_CH_STRIP, 0);
    (void)plate.addState(KVariant(0), 0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                         ":/Editor/ChStrip/ChPlate/chstrip_chplate_bg", nullptr);
    plate.show();
    EXPECT_EQ(plate.size(), QSize(50, 45));
    EXPECT_EQ(plate.colorBarPath(), ":/Editor/ChStrip/ChPlate/ChColor/chstrip_chcolor_purple");
    EXPECT_EQ(plate.iconPath(), ":/Editor/ChStrip/ChPlate/ChIcons/chstrip_chicon_kick");
    // The strip plate refuses another button type with an error and stays a push button.
    EXPECT_EQ(plate.setButtonType(UIWidgets::PAButton::Select), (kerr_t)0x80000000);
    EXPECT_EQ(plate.buttonType(), UIWidgets::PAButton::Push);
    {
        // Painting into a recorder gives the draw calls in order, so the layers can be checked
        // without comparing pixels.
        rig::DrawRecorder device(plate.size());
        QPainter p(&device);
        (void)plate.paintContents(p);
        p.end();
        std::vector<QRectF> pixmaps;
        QString id;
        for (const rig::DrawCall& c : device.calls) {
            if (c.kind == rig::DrawCall::Pixmap) pixmaps.push_back(c.rects[0]);
            if (c.kind == rig::DrawCall::Text) id = c.text;
        }
        // Background first, then the colour bar, then the icon on top. The bar is inset by 3 on
        // both sides (3 + 44 + 3 = 50), and the icon is centred: (50 - 26) / 2 = 12.
        EXPECT_EQ(pixmaps, (std::vector<QRectF>{QRectF(0, 0, 50, 45), QRectF(3, 29, 44, 3), QRectF(12, 2, 26, 26)}));
        EXPECT_EQ(id, "CH 1");
    }
    rig::grabWidget(plate, outputDir(), "name_plate_kick");

    // Icon names are exact; an empty colour is grey.
    ASSERT_EQ(write("/Mixing/InputChannel:0/Label:0/Icon:0", KVariant("kick", 4)), 0);
    ASSERT_EQ(write("/Mixing/InputChannel:0/Label:0/Color:0", KVariant("", 0)), 0);
    // The plate was painted by the grab above, so it is the two writes that must mark it for a
    // repaint.
    EXPECT_TRUE(plate.isDirty());
    EXPECT_EQ(plate.iconPath(), QString());
    EXPECT_TRUE(plate.colorBarPath().endsWith("chstrip_chcolor_gray"));

    // The sends-on-fader plate of AUX 1: number only, left-aligned, dark on the lit state.
    ASSERT_EQ(write("/Mixing/Mix:0/Label:0/Icon:0", KVariant("Wedge", 5)), 0);
    // Bus ids count from 0 and targets from 1, so the plate of AUX id 0 is the one lit by target
    // 1, its second state below.
    Widget_EditorChNamePlate bus(host.get(), OrvaneChInfo(C::CH_CAT_AUX, 0, false),
                                 Widget_EditorChNamePlate::TYPE_SENDS_ON_FADER, 0);
    bus.setParameterName(QString::fromLatin1(kStripTarget), 0, true);
    (void)bus.addState(KVariant(0), 0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                       ":/Editor/SendsOnFader/sendsonfader_btn_off", nullptr);
    (void)bus.addState(KVariant(1), 0, nullptr, nullptr, nullptr, UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                       ":/Editor/SendsOnFader/sendsonfader_btn_on", ":/Editor/SendsOnFader/sendsonfader_btn_on_handled");
    bus.show();
    EXPECT_EQ(bus.size(), QSize(144, 30));
    EXPECT_EQ(bus.buttonType(), UIWidgets::PAButton::ToggleOnRelease);
    EXPECT_EQ(bus.chIdText(), "1");
    // 0x81 is Qt::AlignLeft (0x01) together with Qt::AlignVCenter (0x80).
    EXPECT_EQ(bus.getTextAlignment(), 0x81u);
    EXPECT_EQ(bus.getTextColor(), QColor("#d8d8d8"));
    ASSERT_EQ(write(kStripTarget, KVariant(1)), 0);
    EXPECT_EQ(bus.currentState(), 1);
    EXPECT_EQ(bus.getTextColor(), QColor("#1c1c1c"));
    EXPECT_TRUE(bus.iconPath().endsWith("sendsonfader_chicon_wedge_on"));
    (void)bus.press();
    // While the plate is held down it already shows the icon of the other state. The cancel that
    // follows ends the press without a click.
    EXPECT_TRUE(bus.iconPath().endsWith("sendsonfader_chicon_wedge_off"));
    (void)bus.cancel();
    rig::grabWidget(bus, outputDir(), "name_plate_sends_on_fader");

    // An unknown type stops after the base, with a debug break.
    rig::LogCapture log;
    // The log capture has to exist before this plate, because the break is hit while the plate is
    // being constructed.
    Widget_EditorChNamePlate odd(host.get(), OrvaneChInfo(C::CH_CAT_INPUT, 0, false), (Widget_EditorChNamePlate::Type)3, 0);
    EXPECT_EQ(log.breaks(), (std::vector<std::string>{"app/editor/widget_EditorChNamePlate:132"}));
    EXPECT_EQ(odd.slotCount(), 0u);
}

// Drives a lone meter through its sizes and levels, without a fader around it: first the split
// into colour zones, then what is painted for a given byte in the pool.
TEST_F(EditorStrips, StripMeterZonesAndLevels) {
    Widget_EditorChStripMeter meter(host.get(), 26, 19, 0);
    meter.setShowOverflow(true);
    struct Zone {
        int height, red, yellow, green;
    } zones[] = {{267 + 6, 1, 136, 130}, {49 + 6, 0, 25, 24}};
    // The zones fill the height less 6 rows without a gap: 1 + 136 + 130 = 267 and 0 + 25 + 24 =
    // 49. At the small size no row is left for red.
    for (const Zone& z : zones) {
        ASSERT_EQ(meter.resizeMeterCache(QSize(3, z.height)), 0);
        ASSERT_NE(meter.valueCache(), nullptr);
        EXPECT_EQ(meter.zones().red, z.red) << z.height;
        EXPECT_EQ(meter.zones().yellow, z.yellow) << z.height;
        EXPECT_EQ(meter.zones().green, z.green) << z.height;
    }
    // Bound to input 0 before the fader: the pool's byte, lit from the bottom.
    (void)meter.resizeMeterCache(QSize(3, 273));
    // Kind 0, point 19 and index 0 must match the arguments of levelByte below, or the meter would
    // read a different byte.
    meter.meterAccessor().set(0, 19, 0);
    meter.setShown(true);
    const QRect place(0, 0, 3, 273);
    // 127 is the top: it lights all 267 rows and adds the lamp as a second pixmap. 200 is cut to
    // 127 and looks the same, while 120 lights 223 rows without the lamp.
    struct Level {
        uint8_t byte;
        int lit;        // rows of bar (clip height), -1: no bar
        size_t pixmaps;  // bar and lamp
    } levels[] = {{120, 223, 1}, {127, 267, 2}, {200, 267, 2}, {0, -1, 0}};
    for (const Level& l : levels) {
        // A falling level decays in the pool: silence is a cleared pool.
        if (l.byte == 0)
            (void)ORVANE::OrvaneMeterPool::getInstance().clearAllData();
        else
            levelByte(0, 19, 0, l.byte);
        // The comparison uses the limited level. After 127 has been painted, 200 counts as 127
        // again, so the third round must report no change.
        EXPECT_EQ(meter.isValueChanged(), qMin<int>(l.byte, 127) != meter.lastLevel()) << (int)l.byte;
        rig::DrawRecorder device(QSize(3, 273));
        QPainter p(&device);
        (void)meter.paintContents(p, place);
        p.end();
        std::vector<rig::DrawCall> pixmaps;
        for (const rig::DrawCall& c : device.calls)
            if (c.kind == rig::DrawCall::Pixmap) pixmaps.push_back(c);
        ASSERT_EQ(pixmaps.size(), l.pixmaps) << (int)l.byte;
        if (l.lit >= 0) {
            EXPECT_TRUE(pixmaps[0].clipping);
            // The bar is clipped from the bottom up: for 120 the clip starts at row 273 - 223 =
            // 50.
            EXPECT_EQ(pixmaps[0].clip.boundingRect(), QRect(0, 273 - l.lit, 3, l.lit)) << (int)l.byte;
        }
        // Painting records the level it drew, so the same byte no longer counts as a change.
        EXPECT_FALSE(meter.isValueChanged());
    }
    meter.setShown(false);
    levelByte(0, 19, 0, 90);
    // The pool has gone from silence to 90, but a meter that is not shown must not ask for a
    // repaint.
    EXPECT_FALSE(meter.isValueChanged());
    EXPECT_EQ(Widget_EditorChStripMeter::convertMeterToPos(100, 6), 13);
}

// Follows one input's fader through stereo pairing, the metering point setting, partial meter
// repaints and the looks that depend on the sends-on-fader target.
TEST_F(EditorStrips, FaderMetersKnobAndRepaints) {
    ASSERT_EQ(write("/Mixing/InputChannel:0/Label:0/Name:0", KVariant("Vocal", 5)), 0);
    Widget_EditorChStrip* input = strip(C::CH_CAT_INPUT, 0);
    Widget_EditorChStripSlider* fader = input->fader();
    ASSERT_NE(fader, nullptr);
    // All three meters exist from the start; a change of relation only switches which of them are
    // shown.
    ASSERT_TRUE(fader->monoMeter() && fader->leftMeter() && fader->rightMeter());
    EXPECT_TRUE(fader->monoMeter()->shown());
    EXPECT_FALSE(fader->leftMeter()->shown());
    EXPECT_EQ(fader->monoMeter()->geometry(), QRect(12, 16, 3, 164 - 27));
    EXPECT_EQ(fader->knobImage(), ":/Editor/ChStrip/Slider/Knobs/slider_knob_wht");

    // The relation to stereo: the pair's lower and higher ids, the static layer anew.
    (void)callsOf(*fader, rig::DrawCall::Pixmap);
    // The paint just before has built the static layer, so the count read here grows only through
    // what the relation change causes.
    const unsigned int renders = fader->staticRenders();
    const KVariant first = ORVANE::OrvaneMMSLinkConstants::get(ORVANE::LINK_RELATION_FIRST);
    const KVariant second = ORVANE::OrvaneMMSLinkConstants::get(ORVANE::LINK_RELATION_SECOND);
    ASSERT_EQ(write("/Mixing/InputChannel:1/Signal:0/Relation:0", second), 0);
    ASSERT_EQ(write("/Mixing/InputChannel:0/Signal:0/Relation:0", first), 0);
    EXPECT_FALSE(fader->monoMeter()->shown());
    EXPECT_TRUE(fader->leftMeter()->shown() && fader->rightMeter()->shown());
    // The pair stands around the mono meter's place at 12: with a width of 3 they cover 10 to 12
    // and 14 to 16, one column apart.
    EXPECT_EQ(fader->leftMeter()->x(), 10);
    EXPECT_EQ(fader->rightMeter()->x(), 14);
    EXPECT_EQ(fader->leftMeter()->meterAccessor().index(), 0u);
    EXPECT_EQ(fader->rightMeter()->meterAccessor().index(), 1u);
    (void)callsOf(*fader, rig::DrawCall::Pixmap);
    // Two relation writes lead to a single new render, made at the next paint.
    EXPECT_EQ(fader->staticRenders(), renders + 1);
    ASSERT_EQ(write("/Mixing/InputChannel:0/Signal:0/Relation:0", ORVANE::OrvaneMMSLinkConstants::get(ORVANE::LINK_RELATION_NONE)), 0);
    EXPECT_TRUE(fader->monoMeter()->shown());

    // The console's metering point setting.
    struct Point {
        int setting;
        unsigned int point;
    } points[] = {{0, 2}, {1, 19}, {2, 20}};
    // The loop ends with setting 2, so the fader stays on point 20. The level written further down
    // has to use that point.
    for (const Point& pt : points) {
        ASSERT_EQ(write("/Setup/Meter:0/Input:0/Point:0", KVariant(pt.setting)), 0);
        EXPECT_EQ(fader->monoMeter()->meterAccessor().point(), pt.point) << pt.setting;
    }
    // A setting outside the table falls back to 19, the point of setting 1.
    EXPECT_EQ(fader->getMeteringPoint(7), 19u);
    Widget_EditorChStrip* daw = strip(C::CH_CAT_DAW, 0);
    EXPECT_EQ(daw->fader()->monoMeter(), nullptr);
    EXPECT_EQ(daw->fader()->getMeteringPoint(0), Widget_EditorChStripSlider::kNoMeteringPoint);

    // Meter refreshes: a changed level repaints its meter only, without the name.
    (void)callsOf(*fader, rig::DrawCall::Pixmap);
    ASSERT_EQ(fader->updateMeter(), 0);
    // Nothing in the pool has changed since the last paint, so no area may be asked for.
    EXPECT_TRUE(fader->meterRegion().isEmpty());
    levelByte(0, 20, 0, 120);
    ASSERT_EQ(fader->updateMeter(), 0);
    // The region is the mono meter's own rectangle, in the fader's coordinates: 164 - 27 = 137
    // rows high.
    EXPECT_EQ(fader->meterRegion(), QRegion(QRect(12, 16, 3, 137)));
    {
        rig::DrawRecorder device(fader->size());
        fader->render(&device, QPoint(), fader->meterRegion());
        for (const rig::DrawCall& c : device.calls) EXPECT_NE(c.kind, rig::DrawCall::Text);
    }
    const std::vector<rig::DrawCall> texts = callsOf(*fader, rig::DrawCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Vocal");

    // An AUX strip's knob takes the bus colour at a matrix target; a fixed
    // send disables the fader, drawn at 30 %.
    ASSERT_EQ(write("/Mixing/Matrix:0/Label:0/Color:0", KVariant("Orange", 6)), 0);
    Widget_EditorChStrip* aux = strip(C::CH_CAT_AUX, 0);
    // Target 17 is Matrix:0, whose orange was set above. Target 5 is a mix bus, and there the knob
    // is white again.
    ASSERT_EQ(write(kStripTarget, KVariant(17)), 0);
    EXPECT_EQ(aux->fader()->knobImage(), ":/Editor/ChStrip/Slider/Knobs/slider_knob_orange");
    ASSERT_EQ(write(kStripTarget, KVariant(5)), 0);
    EXPECT_EQ(aux->fader()->knobImage(), ":/Editor/ChStrip/Slider/Knobs/slider_knob_wht");
    ASSERT_EQ(write("/Mixing/Mix:3/BusType:0", KVariant("FIXED", 5)), 0);
    // Target 4 is Mix:3, the bus just made fixed.
    ASSERT_EQ(write(kStripTarget, KVariant(4)), 0);
    EXPECT_FALSE(fader->isEnabled());
    bool knobSeen = false;
    for (const rig::DrawCall& c : callsOf(*fader, rig::DrawCall::Pixmap)) {
        // The knob is recognised by its size among the fader's pixmaps. Without the knobSeen flag
        // the loop would also pass if no knob were drawn at all.
        if (c.rects[0].size() != QSizeF(29, 18)) continue;
        knobSeen = true;
        EXPECT_DOUBLE_EQ(c.opacity, 0.3);
    }
    EXPECT_TRUE(knobSeen);
    // Only the knob is dimmed; the channel name keeps its full opacity.
    for (const rig::DrawCall& c : callsOf(*fader, rig::DrawCall::Text)) EXPECT_DOUBLE_EQ(c.opacity, 1.0);
}

// Takes the value box through its editing cycle: focus, open, commit with Return, drop on leaving,
// and close when the value changes underneath.
TEST_F(EditorStrips, ValueBoxEditsInPlace) {
    Widget_EditorChStrip* input = strip(C::CH_CAT_INPUT, 0);
    Widget_EditorLabelTextBox* box = input->valueBox();
    ASSERT_NE(box, nullptr);
    // Qt reports keyboard focus only in the active window, so without this the focus checks below
    // would fail.
    QApplication::setActiveWindow(host.get());
    ASSERT_EQ(write(kInput0Level, KVariant(-1000)), 0);
    EXPECT_EQ(box->boxText(), "-10.00");
    // The first click only takes the focus; the second one opens the editor.
    click(box);
    EXPECT_TRUE(box->hasFocus());
    EXPECT_FALSE(box->isEditing());
    click(box);
    ASSERT_TRUE(box->isEditing());
    QLineEdit* edit = box->getLineEdit()->lineEdit();
    EXPECT_EQ(edit->text(), "-10.00");
    // The whole text is selected on opening, so typing replaces the old value.
    EXPECT_EQ(edit->selectedText(), "-10.00");
    edit->setText("-12.345");
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    (void)QApplication::sendEvent(edit, &enter);
    notifyAll();
    // -12.345 is cut to -1234, and the box then shows the stored value as -12.34, not the text
    // that was typed.
    EXPECT_EQ(readInt(kInput0Level), -1234);
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(box->boxText(), "-12.34");

    // Leaving the field keeps the value; a change from elsewhere closes it.
    ASSERT_EQ(box->beginEditBox(), 0);
    // The same line edit serves the next round of editing, so the pointer taken above is still
    // good. The 5 would be stored as 500 if leaving the field committed it.
    edit->setText("5");
    input->fader()->setFocus();
    EXPECT_FALSE(box->isEditing());
    EXPECT_EQ(readInt(kInput0Level), -1234);
    ASSERT_EQ(box->beginEditBox(), 0);
    ASSERT_EQ(write(kInput0Level, KVariant(0)), 0);
    EXPECT_FALSE(box->isEditing());
    rig::grabWidget(*input, outputDir(), "value_box_strip");

    // Unbound: the title dimmed, clicks ignored.
    Widget_EditorLabelTextBox lone(host.get());
    // The data is copied from a working box, so the address is the one thing that differs.
    Widget_EditorLabelTextBox::LabelTextBoxData data = box->data();
    data.parameterName = "/Mixing/Nowhere:0/Level:0";
    ASSERT_EQ(lone.setData(data), 0);
    (void)lone.setTitle("Level");
    lone.setGeometry(600, 300, 50, 27);
    lone.show();
    click(&lone);
    EXPECT_FALSE(lone.hasFocus());
    const std::vector<rig::DrawCall> texts = callsOf(lone, rig::DrawCall::Text);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, "Level");
    EXPECT_DOUBLE_EQ(texts[0].opacity, 0.3);
}

// Checks how a strip turns its channel and the sends-on-fader target into parameter addresses, and
// how target and bus type enable or disable its controls.
TEST_F(EditorStrips, StripExpandsItsAddresses) {
    Widget_EditorChStrip* input = strip(C::CH_CAT_INPUT, 0);
    const QImage shot = rig::grabWidget(*input, outputDir(), "strip_input1");
    EXPECT_EQ(shot.size(), QSize(50, 292));
    EXPECT_EQ(boundAddress(input->valueBox(), 0), kInput0Level);
    EXPECT_NE(input->valueBox()->modelData(0), nullptr);
    EXPECT_EQ(boundAddress(input->cueButton(), 0), "/Volatile/Cue:0/InputChannel:0/On:0");

    // A new target is followed at once: the fader writes the send.
    ASSERT_EQ(write(kStripTarget, KVariant(3)), 0);
    EXPECT_EQ(boundAddress(input->valueBox(), 0), "/Mixing/InputChannel:0/ToMix:2/Level:0");
    EXPECT_EQ(boundAddress(input, Widget_EditorChStrip::SLOT_BUS_TYPE), "/Mixing/Mix:2/BusType:0");
    // Writing through the fader proves that it is bound to the send and not just showing its
    // address. Success is tested with KLIB_FAILED, so codes other than 0 may pass.
    ASSERT_FALSE(KLIB_FAILED(input->fader()->setModelValue(KVariant(-500), 0)));
    EXPECT_EQ(readInt("/Mixing/InputChannel:0/ToMix:2/Level:0"), -500);
    ASSERT_EQ(write(kStripTarget, KVariant(12)), 0);
    EXPECT_EQ(boundAddress(input->fader(), 0), "/Mixing/InputChannel:0/ToStMix:6/Level:0");

    // Where the table has no send from a channel to the target, the channel's own fader is used:
    // AUX to the mix bus of target 3, stereo to 12, matrix to 18. AUX to target 18 does have one,
    // ToMatrix:1.
    struct Elm {
        int category;
        unsigned int target;
        const char* element;
    } elms[] = {{C::CH_CAT_AUX, 3, "Fader:0"},       {C::CH_CAT_AUX, 18, "ToMatrix:1"}, {C::CH_CAT_STEREO, 12, "Fader:0"},
                {C::CH_CAT_FX_RTN, 15, "ToFX:0"},    {C::CH_CAT_MATRIX, 18, "Fader:0"}, {C::CH_CAT_INPUT, 21, "Fader:0"}};
    for (const Elm& e : elms)
        EXPECT_EQ(Widget_EditorChStrip::getSendsOnFaderChAddressElm2(OrvaneChInfo(e.category, 0, false), e.target),
                  e.element)
            << e.category << " " << e.target;
    EXPECT_EQ(Widget_EditorChStrip::getSendsOnFaderTargetAddress(12), "StMix:6");
    ASSERT_EQ(write(kStripTarget, KVariant(18)), 0);
    // This strip is made after the target was set, so it must pick up the current target by itself
    // and not only react to changes.
    Widget_EditorChStrip* aux = strip(C::CH_CAT_AUX, 0);
    EXPECT_EQ(boundAddress(aux->valueBox(), 0), "/Mixing/Mix:0/ToMatrix:1/Level:0");

    // A send to a fixed mix bus cannot be set here; target 7 is no such send.
    ASSERT_EQ(write("/Mixing/Mix:3/BusType:0", KVariant("FIXED", 5)), 0);
    ASSERT_EQ(write(kStripTarget, KVariant(4)), 0);
    EXPECT_FALSE(input->valueBox()->isEnabled());
    EXPECT_FALSE(input->fader()->isEnabled());
    // The target stays at 4 here: a change of the bus type alone must enable the fader again.
    ASSERT_EQ(write("/Mixing/Mix:3/BusType:0", KVariant("VARI", 4)), 0);
    EXPECT_TRUE(input->fader()->isEnabled());
    ASSERT_EQ(write("/Mixing/Mix:3/BusType:0", KVariant("FIXED", 5)), 0);
    ASSERT_EQ(write(kStripTarget, KVariant(7)), 0);
    EXPECT_TRUE(input->valueBox()->isEnabled());
    EXPECT_TRUE(input->fader()->isEnabled());
    // Back to no target, so that the strips made below bind to their own levels.
    ASSERT_EQ(write(kStripTarget, KVariant(0)), 0);

    // The monitor: its own level, CUE greyed, plate disabled.
    Widget_EditorChStrip* monitor = strip(C::CH_CAT_MONITOR, 0);
    EXPECT_EQ(boundAddress(monitor->valueBox(), 0), "/Setup/Monitor:0/Level:0/Level:0");
    EXPECT_FALSE(monitor->namePlate()->isEnabled());
    bool greyed = false;
    // The flag is overwritten on every pass, so it tells the opacity of the last pixmap drawn.
    for (const rig::DrawCall& c : callsOf(*monitor->cueButton(), rig::DrawCall::Pixmap)) greyed = c.opacity == 0.3;
    EXPECT_TRUE(greyed);

    // An empty strip binds nothing and shows its placeholders.
    Widget_EditorChStrip* empty = strip(C::CH_CAT_NONE, -1);
    EXPECT_EQ(empty->valueBox()->modelData(0), nullptr);
    EXPECT_EQ(empty->fader()->modelData(0), nullptr);
    EXPECT_EQ(empty->cueButton()->slotCount(), 0u);
    EXPECT_EQ(empty->namePlate(), nullptr);
    // The strip has no real name plate, but a plain widget with this object name stands in its
    // place.
    EXPECT_NE(empty->findChild<UIWidgets::PABase*>("ChStripNamePlate"), nullptr);
    EXPECT_FALSE(empty->valueBox()->isEnabled());

    // Taller: the fader grows, CUE and plate move down.
    input->resize(50, 392);
    // The 100 extra rows all go to the fader, from 164 to 264, which now ends at 318. CUE follows
    // at 320, and the plate, 45 high, ends at the bottom edge: 347 + 45 = 392.
    EXPECT_EQ(input->fader()->geometry(), QRect(0, 54, 50, 264));
    EXPECT_EQ(input->cueButton()->pos(), QPoint(0, 320));
    EXPECT_EQ(input->namePlate()->pos(), QPoint(0, 347));
    EXPECT_EQ(input->focusOverlay()->size(), QSize(50, 392));
}

// Checks the click on a name plate from the model write through to the focus overlays of both
// strips.
TEST_F(EditorStrips, PlateReleaseSelectsTheChannel) {
    Widget_EditorChStrip* first = strip(C::CH_CAT_INPUT, 2);
    Widget_EditorChStrip* other = strip(C::CH_CAT_INPUT, 3);
    // Another channel is selected first, so the click has to move the selection and not merely
    // confirm it.
    ASSERT_EQ(write(kStripSelected, KVariant(packedCh(C::CH_CAT_INPUT, 3))), 0);
    first->setFactor(99);
    click(first->namePlate());
    ModelFramework::TempModelData selected;
    ASSERT_EQ(host->modelData(selected, QString::fromLatin1(kStripSelected)), 0);
    unsigned char origin = 0;
    // The model holds the new selection before notifyAll runs. The strip's factor comes back as
    // the origin of the write, here 99.
    EXPECT_EQ(selected.value(false, &origin, nullptr).toUInt32(), packedCh(C::CH_CAT_INPUT, 2));
    EXPECT_EQ(origin, 99);
    // The strips are checked only after the notifications are delivered: the old one must drop its
    // mark as well as the new one gain it.
    notifyAll();
    EXPECT_TRUE(first->isSelectedCh());
    EXPECT_FALSE(other->isSelectedCh());
    EXPECT_FALSE(callsOf(*first->focusOverlay(), rig::DrawCall::Pixmap).empty());
    EXPECT_TRUE(callsOf(*other->focusOverlay(), rig::DrawCall::Pixmap).empty());
    rig::grabWidget(*first, outputDir(), "strip_selected");
}

}  // namespace
