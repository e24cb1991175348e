// Building widget trees from console and framework row tables.
#include <gtest/gtest.h>

#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_Label.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_PortPlate.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "RigApp.h"
#include "RigLog.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PADial.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PAList.h"
#include "UI/GUIWidget/gui_PAMeter.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"

using namespace ORVANE;
using UIWidgets::PAWidget;
using UIWidgets::PaintStateInfo;
using F = OrvaneWidgetFactory;

namespace {

// What create() returns for a null parent or a null table.
const kerr_t kFactoryErr = (kerr_t)0x80000000;

// The compressor thumbnail of a channel strip.
const UIWidgets::PABaseData kOneKnob = {{KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kThreshold = {true, 10, "white", 0x22, nullptr, {KVariant(0), 0, nullptr}};
// The fields are read back below: false is the reverse flag, 60 the interval and the final 4 the
// kind. kGR differs by being reversed and by its kind 5.
const F::MeterData kKeyIn = {Qt::Horizontal, false, 60, 0, 0, 16, 0, 2, ":/ModuleThumb/Comp/COMP_meter_keyin",
                             2, ":/ModuleThumb/Comp/COMP_meter_bg", 4};
const F::MeterData kGR = {Qt::Horizontal, true, 60, 0, 0, 17, 0, 2, ":/ModuleThumb/Comp/COMP_meter_gr",
                          2, ":/ModuleThumb/Comp/COMP_meter_bg", 5};
// Image type 1 makes "white" a colour, giving a plain line one pixel wide. kOneKnob has type 0 and
// so paints no background image or colour.
const UIWidgets::PABaseData kWhiteLine = {{KVariant(0), 1, "white"}};
// After type and name come the tag, x, y, width and height. Of the three flags the second gives
// click focus and the third opaque painting; the last two pointers are the type's own record and
// the child table. The empty row ends the table, so it must stay last.
const F::WidgetData kCompThumb[] = {
    {F::WT_BASE, "OneKnob", 0, 10, 6, 17, 18, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kOneKnob, nullptr},
    {F::WT_LABEL, "TextThreshold", 0, 36, 3, 50, 24, "#SEL_CH/Comp:0/Bank:0/Compressor:0/Threshold:0", nullptr,
     nullptr, false, false, false, nullptr, nullptr, &kThreshold, nullptr},
    {F::WT_METER, "MeterKeyIn", 0, 14, 33, 69, 8, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr,
     &kKeyIn, nullptr},
    {F::WT_METER, "MeterGR", 0, 14, 43, 69, 8, nullptr, nullptr, nullptr, false, false, true, nullptr, nullptr, &kGR,
     nullptr},
    {F::WT_BASE, "BaseThreshold", 0, 14, 32, 1, 22, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kWhiteLine, nullptr},
    {},
};

struct FactoryTest : ::testing::Test {
    // Runs before the parent member is built, because Qt needs its application object before any
    // widget.
    struct AppFirst {
        AppFirst() { (void)rig::app(); }
    } appFirst;
    FactoryTest() { parent.resize(800, 480); }
    // Searches direct children only, so a widget of the same name deeper in the tree is not found.
    // The result is null when the name or the type does not match.
    template <class T>
    T* child(const char* name) {
        return parent.findChild<T*>(QString::fromLatin1(name), Qt::FindDirectChildrenOnly);
    }
    rig::LogCapture logs;
    PAWidget parent;
};

}  // namespace

TEST_F(FactoryTest, TheCompressorThumbnailBuildsFiveNamedChildren) {
    F factory;
    ASSERT_EQ(factory.create(&parent, kCompThumb), 0);
    // Qt lists children in the order they were added, so comparing by index below also checks that
    // the rows are built from top to bottom.
    const QList<PAWidget*> children = parent.findChildren<PAWidget*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_EQ(children.size(), 5);
    struct Case {
        const char* name;
        QRect geometry;
        bool opaque;
    } cases[] = {{"OneKnob", QRect(10, 6, 17, 18), false},     {"TextThreshold", QRect(36, 3, 50, 24), false},
                 {"MeterKeyIn", QRect(14, 33, 69, 8), true},   {"MeterGR", QRect(14, 43, 69, 8), true},
                 {"BaseThreshold", QRect(14, 32, 1, 22), false}};
    for (int i = 0; i < 5; ++i) {
        const Case& c = cases[i];
        EXPECT_EQ(children[i]->objectName(), c.name);
        EXPECT_EQ(children[i]->geometry(), c.geometry) << c.name;
        EXPECT_FALSE(children[i]->debuggable()) << c.name;
        EXPECT_EQ(children[i]->opaquePaint(), c.opaque) << c.name;
        EXPECT_EQ(children[i]->focusPolicy(), Qt::NoFocus) << c.name;
    }
    UIWidgets::PALabel* label = child<UIWidgets::PALabel>("TextThreshold");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->parameterName(0), "#SEL_CH/Comp:0/Bank:0/Compressor:0/Threshold:0");
    EXPECT_TRUE(label->useModel());
    EXPECT_EQ(label->titleFontId(), 10u);
    EXPECT_EQ(label->alignment(), 0x22u);
    EXPECT_EQ(label->titleColor(), QColor("white"));
    EXPECT_EQ(qobject_cast<Widget_Label*>(label), nullptr) << "type 2 is the framework label";

    Widget_Meter* keyIn = child<Widget_Meter>("MeterKeyIn");
    Widget_Meter* gr = child<Widget_Meter>("MeterGR");
    ASSERT_NE(keyIn, nullptr);
    ASSERT_NE(gr, nullptr);
    EXPECT_EQ(keyIn->kind(), 4);
    EXPECT_EQ(gr->kind(), 5);
    // The accessor's category follows from the meter kind: kind 4 gives 6 here and kind 5 gives 7
    // on the next line.
    EXPECT_EQ(keyIn->meterAccessor().category(), 6) << "input channels' compressor key-in";
    EXPECT_EQ(gr->meterAccessor().category(), 7);
    EXPECT_TRUE(gr->reverse());
    EXPECT_FALSE(keyIn->reverse());
    EXPECT_EQ(keyIn->orientation(), Qt::Horizontal);
    EXPECT_EQ(keyIn->interval(), 60u);

    UIWidgets::PABase* line = child<UIWidgets::PABase>("BaseThreshold");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->stateInfo().imageType, PaintStateInfo::IMAGE_TYPE_COLOR);
    EXPECT_STREQ(line->stateInfo().background, "white");
    EXPECT_EQ(child<UIWidgets::PABase>("OneKnob")->stateInfo().imageType, PaintStateInfo::IMAGE_TYPE_NONE);
}

TEST_F(FactoryTest, RowsWithoutRecordsKeepTheirWidgetsDefaults) {
    // Every row has a null record, so whatever differs from a widget's own defaults comes from the
    // row itself. Some row values are meant to be ignored, such as the meter's rectangle and the
    // "/Ignored" names.
    const F::WidgetData table[] = {
        {F::WT_METER, "Meter", 7, 100, 100, 30, 200, "/A", nullptr, nullptr, true, true, false, "tip", "help",
         nullptr, nullptr},
        {F::WT_DIAL, "Dial", 0, 0, 0, 40, 40, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
         nullptr, nullptr},
        {F::WT_DIAL, "FocusDial", 0, 0, 0, 40, 40, nullptr, nullptr, nullptr, true, true, false, nullptr, nullptr,
         nullptr, nullptr},
        {F::WT_CH_NAME_PLATE, "Plate", 0, 5, 6, 300, 300, "/Ignored", nullptr, nullptr, true, false, false, nullptr,
         nullptr, nullptr, nullptr},
        {F::WT_SCROLL_BAR, "Bar", 0, 700, 50, 20, 300, "/Ignored", nullptr, nullptr, true, false, false, nullptr,
         nullptr, nullptr, nullptr},
        {F::WT_PORT_PLATE, "Port", 0, 1, 2, 0, 10, "", nullptr, nullptr, true, false, false, nullptr, nullptr,
         nullptr, nullptr},
        {},
    };
    F factory;
    ASSERT_EQ(factory.create(&parent, table), 0);

    Widget_Meter* meter = child<Widget_Meter>("Meter");
    ASSERT_NE(meter, nullptr);
    // A meter built directly serves as the reference for the default geometry, which spares the
    // test a fixed rectangle. The row asked for (100, 100, 30, 200).
    Widget_Meter fresh(nullptr, OrvaneMeterPool::METER_KIND_NONE, OrvaneMeterPool::METERING_POINT_POST_ON, 0);
    EXPECT_EQ(meter->kind(), 26);
    EXPECT_EQ(meter->meterAccessor().kind(), 26);
    EXPECT_EQ(meter->meterAccessor().point(), 20);
    EXPECT_EQ(meter->geometry(), fresh.geometry()) << "neither the meter nor the row placed it";
    EXPECT_EQ(meter->parameterName(0), "/A");
    EXPECT_EQ(meter->tag(), 7u);
    EXPECT_EQ(meter->toolTip(), "tip");
    EXPECT_EQ(meter->helpId(), "help");
    // The row's focus flag is set. The "Dial" row below has it cleared and ends with no focus at
    // all, so the flag replaces a widget's own policy in both directions.
    EXPECT_EQ(meter->focusPolicy(), Qt::ClickFocus);

    EXPECT_EQ(child<UIWidgets::PADial>("Dial")->focusPolicy(), Qt::NoFocus) << "the row replaces Qt::WheelFocus";
    EXPECT_EQ(child<UIWidgets::PADial>("FocusDial")->focusPolicy(), Qt::ClickFocus);

    Widget_ChNamePlate* plate = child<Widget_ChNamePlate>("Plate");
    ASSERT_NE(plate, nullptr);
    // The position (5, 6) is taken from the row, but its size of 300 by 300 is not.
    EXPECT_EQ(plate->geometry(), QRect(5, 6, 88, 76)) << "moved only; type 1 sizes itself";
    EXPECT_FALSE(plate->channel().isValid());
    EXPECT_EQ(plate->parameterName(0), QString());

    Widget_ScrollBar* bar = child<Widget_ScrollBar>("Bar");
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->geometry(), QRect(700, 50, 20, 300));
    EXPECT_EQ(bar->orientation(), Qt::Vertical);
    // The row is only 20 wide, yet the knob does not go below 30.
    EXPECT_EQ(bar->knobSize(), 30) << "raised to the least a finger holds";
    EXPECT_EQ(bar->parameterName(0), QString());

    Widget_PortPlate* port = child<Widget_PortPlate>("Port");
    ASSERT_NE(port, nullptr);
    EXPECT_EQ(port->geometry(), QRect(1, 2, 0, 10));
    // The row's width of 0 is passed on as it is and not replaced by a default size.
    EXPECT_TRUE(port->geometry().isEmpty());
    EXPECT_EQ(port->port().getCategory(), (OrvanePortInfo::PortCategory)11);
    EXPECT_EQ(port->plateType(), Widget_PortPlate::TYPE_1);
    // Tells two states apart: a slot holding an empty name passes, while no slot at all yields
    // "unset" and fails.
    EXPECT_EQ(port->slotCount() > 0 ? port->parameterName(0) : QString("unset"), QString()) << "an empty name is set";
}

TEST_F(FactoryTest, ClampsAndConsoleCreators) {
    // 3 and 2 come back as the channel's category and id, and 300 as the scroll wait time. 9 and 5
    // are out of range for plate type and background, which fall back to TYPE_0 and the main
    // background.
    const F::ChNamePlateData plate = {3, 2, 9, 1, 5, true, ":/Common/ChNamePlate/cnp_small", 300};
    // 7 is past the last plate type and falls back to TYPE_1, a different fallback from that of
    // the channel name plate above.
    const F::PortPlateData port = {2, 1, 3, 7, 0, 2, false, nullptr, 0};
    // The record asks for a drag ratio of 2.0, which the console slider does not take over. The
    // last two values, 0 and true, are the focus type and the nominal mark.
    const F::SliderData slider = {
        {Qt::Horizontal, {KVariant(0), 0, nullptr}, {KVariant(0), 0, nullptr}, 10, 20, 300, true, 2.0f,
         {KVariant(0), 0, "white", nullptr, nullptr, 0, nullptr, nullptr}, true, "Fader", Qt::AlignLeft, true, 3},
        0, true};
    // The -1 asks for the knob size to be worked out from the bar's geometry, here a row 600 wide
    // and 44 high.
    const F::ScrollBarData thick = {nullptr, Qt::Horizontal, {KVariant(0), 0, nullptr}, {KVariant(0), 0, nullptr},
                                    -1, 0, false, 1.0f, {KVariant(0), 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr},
                                    1};
    const F::WidgetData table[] = {
        {F::WT_CH_NAME_PLATE, "Plate", 0, 0, 0, 1, 1, nullptr, nullptr, nullptr, true, false, false, nullptr,
         nullptr, &plate, nullptr},
        {F::WT_PORT_PLATE, "Port", 0, 0, 0, 60, 30, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
         &port, nullptr},
        {F::WT_SLIDER, "Slider", 0, 0, 0, 200, 40, nullptr, nullptr, nullptr, true, true, false, nullptr, nullptr,
         &slider, nullptr},
        {F::WT_SCROLL_BAR, "Bar", 0, 0, 400, 600, 44, nullptr, nullptr, nullptr, true, false, true, nullptr, nullptr,
         &thick, nullptr},
        {F::WT_CONSOLE_LABEL, "Label", 0, 0, 0, 50, 20, nullptr, nullptr, nullptr, true, false, false, nullptr,
         nullptr, nullptr, nullptr},
        {},
    };
    F factory;
    ASSERT_EQ(factory.create(&parent, table), 0);
    Widget_ChNamePlate* p = child<Widget_ChNamePlate>("Plate");
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->plateType(), Widget_ChNamePlate::TYPE_0) << "a type outside 1 to 4";
    EXPECT_EQ(p->backgroundType(), Widget_ChNamePlate::BACKGROUND_MAIN) << "only 1 is the popup";
    // The plate takes this size from its type and ignores the 1 by 1 of its row.
    EXPECT_EQ(p->size(), QSize(78, 53));
    EXPECT_TRUE(p->jumpMark());
    EXPECT_EQ(p->imagePath(), QByteArray(":/Common/ChNamePlate/cnp_small"));
    EXPECT_EQ(p->scrollWaitTime(), 300u);
    EXPECT_EQ(p->channel().getCategory(), 3);
    EXPECT_EQ(p->channel().getId(), 2);

    Widget_PortPlate* q = child<Widget_PortPlate>("Port");
    EXPECT_EQ(q->plateType(), Widget_PortPlate::TYPE_1) << "4 and above";
    EXPECT_EQ(q->backgroundType(), Widget_PortPlate::BACKGROUND_MAIN) << "2 and above";
    EXPECT_EQ(q->port().getSlot(), 1u);

    Widget_Slider* s = child<Widget_Slider>("Slider");
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->focusType(), Widget_Slider::focus_none);
    EXPECT_TRUE(s->nominalMark());
    EXPECT_EQ(s->dragRatio(), 1.0f) << "the console slider keeps its drag ratio";
    EXPECT_EQ(s->sliderKind(), 3u);
    EXPECT_EQ(s->orientation(), Qt::Horizontal);
    EXPECT_EQ(s->scrollWaitTime(), 300u);
    // The row's third flag is false, so it overrides whatever the slider's creator set. Swapping
    // the two steps would change this result.
    EXPECT_FALSE(s->opaquePaint()) << "the row's flag comes after the creator's";

    Widget_ScrollBar* b = child<Widget_ScrollBar>("Bar");
    // -1 takes the height of a horizontal bar, applied before the orientation
    // is set, that is as the knob width of a vertical bar.
    EXPECT_EQ(b->PASlider2::knobSize(), QSize(44, 0));
    // The order in which knob and orientation are set affects the knob only; the bar itself keeps
    // the row's rectangle.
    EXPECT_EQ(b->geometry(), QRect(0, 400, 600, 44));
    // A console label needs no record: its row has a null pointer there and the widget is still
    // built.
    EXPECT_NE(child<Widget_Label>("Label"), nullptr);
}

TEST_F(FactoryTest, UnknownTypesBreakAndSkipTheirChildren) {
    // Hung under both the unknown and the known row, so the number of "Inner" widgets tells whose
    // children were built: 2 would mean that the skipped row's were built as well.
    const F::WidgetData grandChildren[] = {
        {F::WT_BASE, "Inner", 0, 1, 1, 5, 5, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr, nullptr,
         nullptr},
        {},
    };
    const F::WidgetData table[] = {
        {17, "Unknown", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr, nullptr,
         grandChildren},
        {F::WT_BASE, "Known", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
         nullptr, grandChildren},
        {},
    };
    F factory;
    PAWidget* last = nullptr;
    ASSERT_EQ(factory.create(&parent, table, &last), 0) << "a skipped row adds nothing to the result";
    ASSERT_EQ(logs.breaks().size(), 1u);
    // The entry is a source path with a line number, so moving that line within the factory means
    // updating the string here. The same goes for the framework entry further down.
    EXPECT_EQ(logs.breaks()[0], "lib/OrvaneGUI/OrvaneWidgetFactory:248");
    EXPECT_EQ(parent.findChild<QObject*>("Unknown"), nullptr);
    // This search goes through the whole tree, unlike child(), since "Inner" sits one level below
    // "Known".
    EXPECT_EQ(parent.findChildren<QObject*>("Inner").size(), 1) << "only the known row's child";
    // The out parameter gives the last widget of the top level, not "Inner", although that one is
    // built for the same row.
    EXPECT_EQ(last, child<PAWidget>("Known"));

    // A table with nothing but its end row is valid and builds nothing, whereas a null table is an
    // error.
    const F::WidgetData onlyEnd[] = {{}};
    EXPECT_EQ(factory.create(&parent, onlyEnd), 0);
    EXPECT_EQ(factory.create(nullptr, table), kFactoryErr);
    // The cast picks the overload, since a bare nullptr would fit the framework table's pointer as
    // well.
    EXPECT_EQ(factory.create(&parent, (const F::WidgetData*)nullptr), kFactoryErr);
    // Still the one break from the unknown row: null arguments are reported by the return value
    // alone.
    EXPECT_EQ(logs.breaks().size(), 1u);
    // createPAWidget knows framework widgets only.
    EXPECT_EQ(factory.createPAWidget(&parent, F::WT_CH_NAME_PLATE, nullptr), nullptr);
    // The same type number gives the framework's PAMeter here and the console's Widget_Meter
    // through create().
    PAWidget* plain = factory.createPAWidget(&parent, F::WT_METER, nullptr);
    EXPECT_NE(qobject_cast<UIWidgets::PAMeter*>(plain), nullptr);
    EXPECT_EQ(qobject_cast<Widget_Meter*>(plain), nullptr);

    // The framework table's unknown row breaks at its own line.
    const UIWidgets::PAWidgetData framework[] = {
        {12, "Unknown", 0, 0, 10, 10, nullptr, nullptr, nullptr, true, nullptr, nullptr, 0, nullptr, nullptr},
        {UIWidgets::PA_TYPE_DIAL, "FrameworkDial", 0, 0, 10, 10, nullptr, nullptr, nullptr, true, nullptr, nullptr, 0,
         nullptr, nullptr},
        {},
    };
    // The array's type selects the framework overload. Its unknown row is also skipped without
    // spoiling the result, and the dial after it is still built.
    EXPECT_EQ(factory.create(&parent, framework), 0);
    ASSERT_EQ(logs.breaks().size(), 2u);
    EXPECT_EQ(logs.breaks()[1], "lib/UI/GUIWidget/gui_PAWidgetFactory:89");
    // Framework rows carry no focus flag, so the dial keeps the policy that console rows replace.
    EXPECT_EQ(child<UIWidgets::PADial>("FrameworkDial")->focusPolicy(), Qt::WheelFocus) << "no focus field there";
}

TEST_F(FactoryTest, AScrollAreaTakesTheLastChildAsContent) {
    const UIWidgets::PAScrollAreaData vertical = {Qt::Vertical, 0, 50};
    const UIWidgets::PAListItemData items[] = {{"One"}, {"Two"}};
    const UIWidgets::PAListData list = {2, 0, Qt::AlignLeft, items};
    // Two rows under one scroll area, which holds a single content widget: the later one,
    // "Content", has to win.
    const F::WidgetData content[] = {
        {F::WT_BASE, "First", 0, 0, 0, 400, 100, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
         nullptr, nullptr},
        {F::WT_LIST, "Content", 0, 0, 0, 400, 1000, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
         &list, nullptr},
        {},
    };
    const F::WidgetData none[] = {{}};
    // The second area has no record and a child table with only the end row, so it must come out
    // without content.
    const F::WidgetData table[] = {
        {F::WT_SCROLL_AREA, "Area", 0, 0, 0, 400, 300, nullptr, nullptr, nullptr, true, false, false, nullptr, nullptr,
         &vertical, content},
        {F::WT_SCROLL_AREA, "Empty", 0, 0, 0, 400, 300, nullptr, nullptr, nullptr, true, false, false, nullptr,
         nullptr, nullptr, none},
        {},
    };
    F factory;
    ASSERT_EQ(factory.create(&parent, table), 0);
    UIWidgets::PAScrollArea* area = child<UIWidgets::PAScrollArea>("Area");
    ASSERT_NE(area, nullptr);
    ASSERT_NE(area->contentWidget(), nullptr);
    EXPECT_EQ(area->contentWidget()->objectName(), "Content");
    EXPECT_EQ(area->scrollType(), Qt::Vertical);
    // The count of 2 shows that a nested row's own record is applied too, not just its name and
    // place.
    EXPECT_EQ(qobject_cast<UIWidgets::PAList*>(area->contentWidget())->count(), 2);
    EXPECT_EQ(child<UIWidgets::PAScrollArea>("Empty")->contentWidget(), nullptr);
}

TEST_F(FactoryTest, AScrollBarFollowsItsBuddy) {
    parent.show();
    // A local, so it leaves the parent's child list before the fixture's parent is destroyed. The
    // bar is declared after it and therefore goes first, while its buddy still exists.
    UIWidgets::PAScrollArea area(&parent);
    area.setGeometry(0, 0, 400, 300);
    (void)area.setScrollType(Qt::Vertical);
    PAWidget* content = new PAWidget();
    // 1300 of content in a view 300 high leaves offsets from 0 to 1000, the two ends used below.
    content->resize(400, 1300);
    (void)area.setContentWidget(content);
    Widget_ScrollBar bar(&parent, 0, QRect(400, 0, 20, 300), Qt::Vertical, 10, &area);
    bar.show();
    // Positions are compared with each other and not with fixed pixels, so the test does not
    // depend on the knob's size or margins.
    const int top = bar.knobPoint().y();
    area.setOffsetValue(1000);
    const int bottom = bar.knobPoint().y();
    EXPECT_GT(bottom, top) << "the knob goes down with the content";
    area.setOffsetValue(500);
    EXPECT_GT(bar.knobPoint().y(), top);
    EXPECT_LT(bar.knobPoint().y(), bottom);
    area.setOffsetValue(0);
    EXPECT_EQ(bar.knobPoint().y(), top);
    // Dragging the bar's value scrolls the area.
    bar.setPosition(0);
    // The signal is emitted by hand to stand for a drag. The bar's value runs against the offset:
    // position 0 is the lower end and scrolls to 1000. The offset was put back to 0 before, so the
    // result cannot be left over.
    emit bar.positionChanged();
    EXPECT_EQ(area.offsetValue(), 1000);
}
