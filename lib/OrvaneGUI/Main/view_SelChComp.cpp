/*
 * Runs the compressor page of the selected channel, building the controls from static tables and
 * redrawing what depends on its parameters. The constructor creates the widgets, then looks them
 * up by tag or name and keeps pointers that later methods test for null. changeSelCh is the
 * central path: it sets visibility from the module mask, then updates the key-in title, addresses,
 * one-knob mode, focus, meters and threshold mark in that order. modelValueChanged runs it for a
 * new channel or key-in source and uses narrower helpers for other slots. m_StereoLinked and
 * m_LastFocused carry state between these calls.
 */
#include "OrvaneGUI/Main/view_SelChComp.h"

#include <new>

#include <QPainter>

#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_CompCurve.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneContextMenu.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PASlider2.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

// updateGRMeterColor swaps the gain-reduction bar between these two images as the compressor is
// switched on and off.
const char View_SelChComp::kGrOnImage[] = ":/Common/Meter/meter_selch_gr_fg";
const char View_SelChComp::kGrOffImage[] = ":/Common/Meter/meter_selch_gr_fg_off";

namespace {

typedef OrvaneWidgetFactory CompPageFactory;
using UIWidgets::PaintStateInfo;

const unsigned kCompImage = PaintStateInfo::IMAGE_TYPE_PIXMAP;
const unsigned kCompNine = PaintStateInfo::IMAGE_TYPE_9PARTS;
const unsigned kCompColour = PaintStateInfo::IMAGE_TYPE_COLOR;
const unsigned kCompLeft = 129, kCompRight = 130, kCompCentre = 132;

// These addresses are shared by the widget tables, the page's own slots and the curve's slots.
// Keeping one constant for each parameter makes a slider, its value label and the curve follow the
// same data.
const char kCompThreshold[] = "#SEL_CH/Comp:0/Bank:0/Compressor:0/Threshold:0";
const char kCompRatio[] = "#SEL_CH/Comp:0/Bank:0/Compressor:0/Ratio:0";
const char kCompAttack[] = "#SEL_CH/Comp:0/Bank:0/Compressor:0/Attack:0";
const char kCompRelease[] = "#SEL_CH/Comp:0/Bank:0/Compressor:0/Release:0";
const char kCompGain[] = "#SEL_CH/Comp:0/Bank:0/Compressor:0/Gain:0";
const char kCompKnee[] = "#SEL_CH/Comp:0/Bank:0/Compressor:0/Knee:0";
const char kCompOneKnobOn[] = "#SEL_CH/Comp:0/Bank:0/OneKnob:0/On:0";
const char kCompDepth[] = "#SEL_CH/Comp:0/Bank:0/OneKnob:0/Depth:0";
const char kCompOn[] = "#SEL_CH/Comp:0/On:0";

const UIWidgets::PAButtonData kCompOnKey = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "",
    kCompCentre,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kCompImage, ":/GateComp/comp_bt_off",
      ":/GateComp/comp_bt_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, kCompNine, ":/GateComp/comp_bt_on",
      ":/GateComp/comp_bt_on_handled"}},
    0};
const UIWidgets::PAButtonData kCompOneKnobKey = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "",
    kCompCentre,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kCompNine, ":/Common/Button/bt_1knob_off",
      ":/Common/Button/bt_1knob_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, kCompNine, ":/Common/Button/bt_1knob_on",
      ":/Common/Button/bt_1knob_on_handled"}},
    0};
// The key has a single state and no address, because it doesn't show a parameter by itself.
// setKeyInSrcSelectPopupMenuIndex writes its title, and a release opens the pull-down.
const UIWidgets::PAButtonData kCompKeyInKey = {
    UIWidgets::PAButton::Push,
    false,
    "",
    kCompCentre,
    1,
    {{KVariant(0), 11, "#FFFFFF", nullptr, nullptr, kCompNine, ":/Common/PullDown/pulldown_bt",
      ":/Common/PullDown/pulldown_bt_handled"},
     {}},
    0};
// State 1's value is the knee text, set by the constructor.
#define COMPPAGE_KNEE_KEY(name, title, off, offHandled, on, onHandled)                                       \
    const UIWidgets::PAButtonData name = {                                                                    \
        UIWidgets::PAButton::Select,                                                                          \
        true,                                                                                                 \
        title,                                                                                                \
        kCompCentre,                                                                                          \
        2,                                                                                                    \
        {{KVariant(-1), 13, "#a6a6a6", nullptr, nullptr, kCompImage, off, offHandled},                        \
         {KVariant(-1), 13, "#181818", nullptr, nullptr, kCompImage, on, onHandled}},                         \
        0}
// The three knee keys are bound to the same parameter, kCompKnee, and differ in the text that the
// constructor stores as the value of state 1. Until then both states hold -1.
COMPPAGE_KNEE_KEY(kCompKneeSoft, "Soft", ":/Common/Button/bt_l_off", ":/Common/Button/bt_l_off_handled",
                  ":/Common/Button/bt_l_on", ":/Common/Button/bt_l_on_handled");
COMPPAGE_KNEE_KEY(kCompKneeMed, "Med", ":/Common/Button/bt_c_off", ":/Common/Button/bt_c_off_handled",
                  ":/Common/Button/bt_c_on", ":/Common/Button/bt_c_on_handled");
COMPPAGE_KNEE_KEY(kCompKneeHard, "Hard", ":/Common/Button/bt_r_off", ":/Common/Button/bt_r_off_handled",
                  ":/Common/Button/bt_r_on", ":/Common/Button/bt_r_on_handled");
#undef COMPPAGE_KNEE_KEY

#define COMPPAGE_CAPTION(name, text, font, align) \
    const UIWidgets::PALabelData name = {false, font, "#bebebe", align, text, {KVariant(0), kCompColour, "transparent"}}
COMPPAGE_CAPTION(kCompKey, "KEY", 10, kCompCentre);
COMPPAGE_CAPTION(kCompIn, "IN", 10, kCompCentre);
COMPPAGE_CAPTION(kCompGR, "GR", 10, kCompCentre);
COMPPAGE_CAPTION(kCompOut, "OUT", 10, kCompCentre);
COMPPAGE_CAPTION(kCompKeyInCaption, "KeyIn", 10, kCompCentre);
COMPPAGE_CAPTION(kCompThresh, "Thresh", 12, kCompCentre);
COMPPAGE_CAPTION(kCompRatioCaption, "Ratio", 12, kCompCentre);
COMPPAGE_CAPTION(kCompAttackCaption, "Attack", 12, kCompLeft);
COMPPAGE_CAPTION(kCompReleaseCaption, "Release", 12, kCompLeft);
COMPPAGE_CAPTION(kCompGainCaption, "Out Gain", 12, kCompLeft);
COMPPAGE_CAPTION(kCompKneeCaption, "Knee", 12, kCompLeft);
#undef COMPPAGE_CAPTION

const UIWidgets::PALabelData kCompOverText = {false, 10, "#bebebe", kCompCentre, "",
                                             {KVariant(0), kCompImage, ":/Common/Meter/meter_text_over"}};
const UIWidgets::PALabelData kCompThresholdValue = {true, 13, "white", kCompCentre, "",
                                                   {KVariant(0), kCompColour, "transparent"}};
const UIWidgets::PALabelData kCompCentredValue = {true, 13, "white", kCompCentre, "",
                                                 {KVariant(0), kCompColour, "transparent"}};
const UIWidgets::PALabelData kCompRightValue = {true, 13, "white", kCompRight, "",
                                               {KVariant(0), kCompColour, "transparent"}};
const UIWidgets::PALabelData kCompDepthValue = {true, 11, "white", kCompRight, "",
                                               {KVariant(0), kCompColour, "transparent"}};
const UIWidgets::PABaseData kCompScale = {
    {KVariant(0), kCompImage, ":/Common/Meter/meter_selch_standard_text_scale"}};
const UIWidgets::PABaseData kCompGRScale = {{KVariant(0), kCompImage, ":/GateComp/meter_gr_text_scale"}};
const UIWidgets::PABaseData kCompOverBase = {{KVariant(0), kCompImage, ":/Common/Meter/meter_text_over"}};
// The row's position for this mark is provisional, since drawThresholdMark moves it beside the
// key-in meter.
const UIWidgets::PABaseData kCompMark = {{KVariant(0), kCompImage, ":/GateComp/gatecomp_meter_thresh"}};
const UIWidgets::PABaseData kCompNoImage = {{KVariant(0), 0, nullptr}};

#define COMPPAGE_SLIDER(name, orientation, fg, bg, mode)                                                    \
    const CompPageFactory::SliderData name = {                                                              \
        {orientation,                                                                                       \
         {KVariant(0), kCompImage, fg},                                                                     \
         {KVariant(0), kCompImage, bg},                                                                     \
         44,                                                                                                \
         46,                                                                                                \
         0,                                                                                                 \
         false,                                                                                             \
         1.0f,                                                                                              \
         {KVariant(0), 0, "white", nullptr, nullptr, kCompImage, ":/Common/Slider/sld_knob_dot",             \
          ":/Common/Slider/sld_knob_dot_handled"},                                                          \
         true,                                                                                              \
         "",                                                                                                \
         kCompCentre,                                                                                       \
         true,                                                                                              \
         mode},                                                                                             \
        Widget_Slider::focus_knob,                                                                          \
        false}
COMPPAGE_SLIDER(kCompThresholdSlider, Qt::Vertical, ":/Common/Slider/sld_bar_v_fg", ":/Common/Slider/sld_bar_v_bg", 3);
COMPPAGE_SLIDER(kCompRatioSlider, Qt::Vertical, ":/Common/Slider/sld_bar_v_fg", ":/Common/Slider/sld_bar_v_bg", 4);
COMPPAGE_SLIDER(kCompHSlider, Qt::Horizontal, ":/Common/Slider/sld_bar_h_fg", ":/Common/Slider/sld_bar_h_bg", 0);
#undef COMPPAGE_SLIDER

#define COMPPAGE_METER(name, point, index, resolution)                                                       \
    const CompPageFactory::MeterData name = {Qt::Vertical, false, 60, resolution, 0, point, index, kCompImage, \
                                             ":/Common/Meter/meter_selch_standard_fg", kCompImage,            \
                                             ":/Common/Meter/meter_selch_standard_bg",                        \
                                             Widget_Meter::KIND_SELCH_STANDARD}
// The second macro argument is the metering point: 16 for key-in, 14 for input and 18 for output,
// with 17 for the gain-reduction meter below. kCompPageMeterPoints repeats these numbers for
// setMeter, so both places have to change together.
COMPPAGE_METER(kCompMeterKeyIn, 16, 0, 0);
COMPPAGE_METER(kCompMeterKeyInR, 16, 1, 0);
COMPPAGE_METER(kCompMeterIn, 14, 0, 0);
COMPPAGE_METER(kCompMeterInR, 14, 1, 1);
COMPPAGE_METER(kCompMeterOut, 18, 0, 0);
COMPPAGE_METER(kCompMeterOutR, 18, 1, 0);
#undef COMPPAGE_METER
const CompPageFactory::MeterData kCompMeterGr = {Qt::Vertical, true, 60, 0, 0, 17, 0, kCompImage,
                                                 ":/Common/Meter/meter_selch_gr_fg", kCompImage,
                                                 ":/Common/Meter/meter_selch_gr_bg", Widget_Meter::KIND_SELCH_GR};

#define COMPPAGE_ROW(type, name, tag, x, y, w, h, address, click, focus, opaque, data) \
    {CompPageFactory::type, name, tag, x, y, w, h, address, nullptr, nullptr, click, focus, opaque, nullptr, nullptr, \
     &data, nullptr}

// A mono meter and its stereo pair share one column: the key-in mono bar at x 22 lies between the
// pair at 16 and 28, and all three centre on x 26. They overlap, so setMeter shows either the mono
// bar or the pair. Mono and left meters also share a tag, 8 for key-in, which is why meters are
// looked up by name.
const CompPageFactory::WidgetData kCompPageRows[] = {
    COMPPAGE_ROW(WT_BUTTON, nullptr, 0, 6, 8, 126, 52, kCompOn, true, false, false, kCompOnKey),
    COMPPAGE_ROW(WT_LABEL, nullptr, 0, 7, 74, 37, 19, nullptr, false, false, false, kCompKey),
    COMPPAGE_ROW(WT_LABEL, nullptr, 0, 15, 92, 22, 19, nullptr, false, false, false, kCompIn),
    COMPPAGE_ROW(WT_LABEL, nullptr, 0, 10, 117, 31, 11, nullptr, false, false, false, kCompOverText),
    COMPPAGE_ROW(WT_METER, "MeterKeyInMono", 8, 22, 147, 8, 215, nullptr, false, false, true, kCompMeterKeyIn),
    COMPPAGE_ROW(WT_METER, "MeterKeyInStL", 8, 16, 147, 8, 215, nullptr, false, false, true, kCompMeterKeyIn),
    COMPPAGE_ROW(WT_METER, "MeterKeyInStR", 9, 28, 147, 8, 215, nullptr, false, false, true, kCompMeterKeyInR),
    COMPPAGE_ROW(WT_LABEL, nullptr, 0, 60, 92, 22, 19, nullptr, false, false, false, kCompIn),
    COMPPAGE_ROW(WT_LABEL, nullptr, 0, 56, 117, 31, 11, nullptr, false, false, false, kCompOverText),
    COMPPAGE_ROW(WT_METER, "MeterInMono", 10, 68, 147, 8, 215, nullptr, false, false, true, kCompMeterIn),
    COMPPAGE_ROW(WT_METER, "MeterInStL", 10, 62, 147, 8, 215, nullptr, false, false, true, kCompMeterIn),
    COMPPAGE_ROW(WT_METER, "MeterInStR", 11, 74, 147, 8, 215, nullptr, false, false, true, kCompMeterInR),
    COMPPAGE_ROW(WT_BASE, nullptr, 0, 41, 130, 17, 234, nullptr, false, false, false, kCompScale),
    COMPPAGE_ROW(WT_LABEL, nullptr, 30, 101, 100, 60, 24, nullptr, false, false, false, kCompThresh),
    COMPPAGE_ROW(WT_LABEL, nullptr, 6, 101, 122, 60, 23, kCompThreshold, false, false, false, kCompThresholdValue),
    COMPPAGE_ROW(WT_SLIDER, "SliderThreshold", 5, 108, 140, 44, 240, kCompThreshold, true, true, false,
                 kCompThresholdSlider),
    COMPPAGE_ROW(WT_BASE, nullptr, 0, 625, 133, 15, 212, nullptr, false, false, false, kCompGRScale),
    COMPPAGE_ROW(WT_LABEL, nullptr, 0, 601, 92, 33, 21, nullptr, false, false, false, kCompGR),
    COMPPAGE_ROW(WT_METER, "MeterGr", 14, 614, 137, 8, 225, nullptr, false, false, true, kCompMeterGr),
    COMPPAGE_ROW(WT_BASE, nullptr, 0, 674, 130, 17, 234, nullptr, false, false, false, kCompScale),
    COMPPAGE_ROW(WT_LABEL, nullptr, 0, 642, 92, 38, 21, nullptr, false, false, false, kCompOut),
    COMPPAGE_ROW(WT_BASE, nullptr, 0, 644, 117, 31, 11, nullptr, false, false, false, kCompOverBase),
    COMPPAGE_ROW(WT_METER, "MeterOutMono", 13, 657, 147, 8, 215, nullptr, false, false, true, kCompMeterOut),
    COMPPAGE_ROW(WT_METER, "MeterOutStL", 13, 651, 147, 8, 215, nullptr, false, false, true, kCompMeterOut),
    COMPPAGE_ROW(WT_METER, "MeterOutStR", 12, 663, 147, 8, 215, nullptr, false, false, true, kCompMeterOutR),
    COMPPAGE_ROW(WT_BUTTON, nullptr, 18, 154, 13, 112, 42, kCompOneKnobOn, true, false, false, kCompOneKnobKey),
    COMPPAGE_ROW(WT_SLIDER, "SliderDepth", 16, 265, 11, 173, 46, kCompDepth, true, true, false, kCompHSlider),
    COMPPAGE_ROW(WT_LABEL, nullptr, 17, 420, 13, 50, 42, kCompDepth, true, false, false, kCompDepthValue),
    COMPPAGE_ROW(WT_LABEL, nullptr, 20, 488, 14, 50, 42, nullptr, false, false, false, kCompKeyInCaption),
    COMPPAGE_ROW(WT_BUTTON, nullptr, 21, 537, 14, 145, 42, nullptr, true, false, false, kCompKeyInKey),
    COMPPAGE_ROW(WT_BASE, "threshholdMark", 4, 0, 147, 8, 10, nullptr, false, false, false, kCompMark),
    {},
};

// Positions are relative to the container at (338, 100), so the ratio slider at (7, 41) appears at
// (345, 141) on the page. The tags must still differ from those of the page rows, because
// updateOneKnobMode treats widgets of both tables in one pass.
const CompPageFactory::WidgetData kCompContainerChildren[] = {
    COMPPAGE_ROW(WT_SLIDER, "SliderRatio", 22, 7, 41, 44, 239, kCompRatio, true, true, false, kCompRatioSlider),
    COMPPAGE_ROW(WT_LABEL, nullptr, 23, 0, 22, 58, 24, kCompRatio, false, false, false, kCompCentredValue),
    COMPPAGE_ROW(WT_SLIDER, "SliderAttack", 24, 50, 16, 204, 46, kCompAttack, true, true, false, kCompHSlider),
    COMPPAGE_ROW(WT_SLIDER, "SliderRelease", 26, 50, 90, 204, 46, kCompRelease, true, true, false, kCompHSlider),
    COMPPAGE_ROW(WT_SLIDER, "SliderGain", 28, 50, 164, 204, 46, kCompGain, true, true, false, kCompHSlider),
    COMPPAGE_ROW(WT_LABEL, nullptr, 25, 177, 0, 56, 24, kCompAttack, false, false, false, kCompRightValue),
    COMPPAGE_ROW(WT_LABEL, nullptr, 27, 177, 74, 56, 24, kCompRelease, false, false, false, kCompRightValue),
    COMPPAGE_ROW(WT_LABEL, nullptr, 29, 177, 148, 56, 24, kCompGain, false, false, false, kCompRightValue),
    COMPPAGE_ROW(WT_BUTTON, nullptr, 36, 58, 239, 66, 42, kCompKnee, true, false, false, kCompKneeSoft),
    COMPPAGE_ROW(WT_BUTTON, nullptr, 37, 124, 239, 58, 42, kCompKnee, true, false, false, kCompKneeMed),
    COMPPAGE_ROW(WT_BUTTON, nullptr, 38, 182, 239, 66, 42, kCompKnee, true, false, false, kCompKneeHard),
    COMPPAGE_ROW(WT_LABEL, nullptr, 31, 0, 0, 58, 24, nullptr, false, false, false, kCompRatioCaption),
    COMPPAGE_ROW(WT_LABEL, nullptr, 32, 70, 0, 92, 24, nullptr, false, false, false, kCompAttackCaption),
    COMPPAGE_ROW(WT_LABEL, nullptr, 33, 70, 74, 92, 24, nullptr, false, false, false, kCompReleaseCaption),
    COMPPAGE_ROW(WT_LABEL, nullptr, 34, 70, 148, 92, 24, nullptr, false, false, false, kCompGainCaption),
    COMPPAGE_ROW(WT_LABEL, nullptr, 35, 58, 217, 67, 24, nullptr, false, false, false, kCompKneeCaption),
    {},
};

// The last field hangs the child table on the container. It is passed as a pointer without a
// length, so that table needs its empty end row.
const CompPageFactory::WidgetData kCompContainerRows[] = {
    {CompPageFactory::WT_BASE, "BASE_COMPRESSER", 15, 338, 100, 255, 280, nullptr, nullptr, nullptr, true, false,
     true, nullptr, nullptr, &kCompNoImage, kCompContainerChildren},
    {},
};
#undef COMPPAGE_ROW

// This array, kCompPageMeterPoints and kCompPageMeterRole are parallel and indexed like m_Meters.
// Their order has to match the METER_ enumerators, because other methods pick m_Meters[METER_GR]
// or m_Meters[METER_KEYIN_MONO] directly.
const char* const kCompPageMeterNames[View_SelChComp::METER_NUM] = {
    "MeterKeyInMono", "MeterKeyInStL", "MeterKeyInStR", "MeterInMono",  "MeterInStL",
    "MeterInStR",     "MeterGr",       "MeterOutMono",  "MeterOutStL", "MeterOutStR"};
const unsigned kCompPageMeterPoints[View_SelChComp::METER_NUM] = {16, 16, 16, 14, 14, 14, 17, 18, 18, 18};
// 0 mono only, 1 stereo left, 2 stereo right, 3 always.
const unsigned kCompPageMeterRole[View_SelChComp::METER_NUM] = {0, 1, 2, 0, 1, 2, 3, 0, 1, 2};

// Translates a channel category into the meter pool's kind number. The result is cast to
// METER_KIND without a further check, so the values have to follow that enum; -1 means the
// category has no meters here.
int compMeterKindOf(int category) {
    switch (category) {
    case OrvaneChInfo::CH_CAT_INPUT: return 0;
    case OrvaneChInfo::CH_CAT_STIN: return 1;
    case OrvaneChInfo::CH_CAT_FX_RTN: return 2;
    case OrvaneChInfo::CH_CAT_AUX: return 3;
    case OrvaneChInfo::CH_CAT_STEREO: return 6;
    case OrvaneChInfo::CH_CAT_MATRIX: return 4;
    default: return -1;
    }
}

const unsigned kCompPermissionLevel = 4;
// 0x80 is bit 7, the same number as the page's module type 7, and is tested against the channel's
// module mask.
const unsigned kCompModuleBit = 0x80;
const unsigned kCompCopyType = 7;
// The lowest level that the threshold mark can show. drawThresholdMark adds 126 to the level,
// which maps this bound to entry 0 of the meter scale.
const int kCompMinDb = -126;

typedef OrvaneContextMenuItemData CompMenuRow;
// The leading 1 in the last column is the prefix that Qt's SLOT() macro puts before a signature.
// These strings name methods of the page, so the compiler won't notice when one of those methods
// is renamed.
const CompMenuRow kCompPageMenu[] = {
    {CompMenuRow::KIND_ITEM, "Copy", 1, 0, ":/Common/ContextMenu/icon_copy", "1menuCopy()"},
    {CompMenuRow::KIND_ITEM, "Paste", 0, 0, ":/Common/ContextMenu/icon_paste", "1menuPaste()"},
    {CompMenuRow::KIND_ITEM, "Compare", 0, 0, ":/Common/ContextMenu/icon_compare", "1menuCompare()"},
    {CompMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {CompMenuRow::KIND_ITEM, "Default", 1, 1, ":/Common/ContextMenu/icon_default", "1menuDefault()"},
    {CompMenuRow::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};
// These are row positions in kCompPageMenu and the gap row counts, so Default is 4 and not 3.
// Inserting or moving a row means changing these numbers too.
enum : unsigned { kCompMenuCopy = 0, kCompMenuPaste = 1, kCompMenuCompare = 2, kCompMenuDefault = 4 };

// The length 5 covers the four letters and the terminating zero, as in the other text values built
// here.
KVariant compWord() { return KVariant("Comp", 5); }

// Used both for the one-knob key and for the menu's Default row, so the two follow one permission
// rule.
bool compPermitted(const OrvaneChInfo& channel) {
    return OrvaneUserLevelFacade().isPermitted(channel, (ChannelUserLevel)kCompPermissionLevel);
}

}  // namespace

// The order matters: the tables are created first, since the later steps look up widgets that come
// from them. Each lookup may give null, and the code that uses the pointer checks for it.
View_SelChComp::View_SelChComp(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSelCh(info, parent),
      m_Fields(new (std::nothrow) MMSFUNC::FieldCollectionForKR),
      m_Link(new (std::nothrow) OrvaneMMSLinkControl) {
    setObjectName(QStringLiteral("View_SelChComp"));
    m_moduleType = 7;
    CompPageFactory factory;
    (void)factory.create(this, kCompPageRows);
    (void)factory.create(this, kCompContainerRows);
    (void)getContextMenu().createItems(this, kCompPageMenu);

    // These are the page's own parameter slots, separate from those of its widgets. A change in
    // one of them arrives in modelValueChanged with the slot number given here.
    const struct {
        unsigned slot;
        const char* address;
    } kSlots[] = {{SLOT_KEYIN_SOURCE, "#SEL_CH/Comp:0/KeyIn:0/SourceSelect:0"},
                  {SLOT_ONEKNOB_ON, kCompOneKnobOn},
                  {SLOT_RELATION, "#SEL_CH/Signal:0/Relation:0"},
                  {SLOT_THRESHOLD, kCompThreshold},
                  {SLOT_COMP_ON, kCompOn},
                  {SLOT_CURRENT_USER, "/StaticSetup/UserAccount/CurrentUserIndex"}};
    for (const auto& s : kSlots) setParameterName(QString::fromLatin1(s.address), s.slot, false);

    // The signal lets the page step in before the key changes state, so confirmStateChangeEvent
    // can refuse the change or ask the user first.
    m_OneKnobButton = qobject_cast<UIWidgets::PAButton*>(childByTag(this, TAG_ONEKNOB));
    if (m_OneKnobButton != nullptr)
        connect(m_OneKnobButton, &UIWidgets::PAButton::confirmStateChange, this,
                &View_SelChComp::confirmStateChangeEvent);

    m_Curve = new (std::nothrow)
        Widget_CompCurve(this, Widget_AbstractCurve::VIEWTYPE_PAGE, Widget_CompCurve::type_compressor,
                         QRectF(0, 3, 180, 180));
    if (m_Curve != nullptr) {
        m_Curve->setTag(TAG_CURVE);
        // QRect built from two corner points includes both of them, so the curve is 344 - 157 + 1
        // = 188 pixels wide and 338 - 157 + 1 = 182 high.
        m_Curve->setGeometry(QRect(QPoint(157, 157), QPoint(344, 338)));
        // The position in this array is the slot number in the curve widget, so reordering the
        // entries would feed it the wrong parameters. The loop bound 7 has to match the number of
        // entries.
        const char* const curveSlots[] = {kSelectedCh, kCompThreshold, kCompRatio, kCompKnee,
                                          kCompGain,   kCompOneKnobOn, kCompOn};
        for (unsigned i = 0; i < 7; ++i) m_Curve->setParameterName(QString::fromLatin1(curveSlots[i]), i, false);
    }

    m_DepthSlider = qobject_cast<UIWidgets::PASlider2*>(childByTag(this, TAG_DEPTH_SLIDER));
    m_DepthValue = childByTag(this, TAG_DEPTH_VALUE);
    m_ThresholdSlider = qobject_cast<UIWidgets::PASlider2*>(childByTag(this, TAG_THRESHOLD_SLIDER));
    m_ThresholdMark = childByTag(this, TAG_THRESHOLD_MARK);
    m_KeyInButton = qobject_cast<UIWidgets::PAButton*>(childByTag(this, TAG_KEYIN_BUTTON));
    // The pull-down is built here once, hidden, and placed from the key's geometry, so the key has
    // to exist at its final position by now.
    if (m_KeyInButton != nullptr) {
        (void)makeKeyInSrcSelectPopupMenu(m_KeyInButton);
        connect(m_KeyInButton, &UIWidgets::PAButton::released, this, &View_SelChComp::releaseButtonKeyInSrcSelect);
    }

    m_Container = childByTag(this, TAG_CONTAINER);
    if (m_Container != nullptr) {
        // The container has no image of its own, so paintBase supplies its background through this
        // signal.
        connect(m_Container, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChComp::paintBase);
        m_RatioSlider = qobject_cast<UIWidgets::PASlider2*>(childByTag(m_Container, TAG_RATIO_SLIDER));
        if (m_RatioSlider != nullptr) m_RatioSlider->setEncoderReverse(true);
        m_GainSlider = qobject_cast<UIWidgets::PASlider2*>(childByTag(m_Container, TAG_GAIN_SLIDER));
        // Gives the knee keys the text that stands for their on state. The length passed is the
        // text length plus one for the terminating zero, for example 5 for "HARD".
        const struct {
            unsigned tag;
            const char* text;
        } kKnees[] = {{TAG_KNEE_SOFT, "SOFT-5"}, {TAG_KNEE_MED, "SOFT-2"}, {TAG_KNEE_HARD, "HARD"}};
        for (const auto& k : kKnees)
            if (auto* b = qobject_cast<UIWidgets::PAButton*>(childByTag(m_Container, k.tag)))
                (void)b->setStateValue(1, KVariant(k.text, (unsigned)qstrlen(k.text) + 1));
    }

    // Both objects are allocated without exceptions and may be null. The link control is set up
    // with the field collection, so it is initialized only when both exist; setMeter tests m_Link
    // again before using it.
    if (m_Fields && m_Link) (void)m_Link->initialize(*m_Fields);
    for (unsigned i = 0; i < METER_NUM; ++i)
        m_Meters[i] = findChild<Widget_Meter*>(QLatin1String(kCompPageMeterNames[i]));
    (void)UIWidgets::StyleCollection::getInstance().addImage(QString::fromLatin1(kGrOffImage), true);
}

// Deleting a child widget in Qt also removes it from its parent, so the base destructor won't
// delete the pull-down a second time.
View_SelChComp::~View_SelChComp() {
    delete m_PopupMenu;
    m_PopupMenu = nullptr;
}

// Searches at any depth below parent and returns the first match, or null. Searching from the page
// also reaches widgets inside the container; passing m_Container narrows the search to its
// children.
UIWidgets::PAWidget* View_SelChComp::childByTag(const QWidget* parent, unsigned tag) const {
    if (parent == nullptr) return nullptr;
    for (UIWidgets::PAWidget* w : parent->findChildren<UIWidgets::PAWidget*>())
        if (w->tag() == tag) return w;
    return nullptr;
}

// A slot without a model counts as off, which leaves the manual controls enabled.
bool View_SelChComp::isOneKnobOn() const {
    return modelData(SLOT_ONEKNOB_ON) != nullptr && modelValueUInt(SLOT_ONEKNOB_ON) != 0;
}

bool View_SelChComp::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    return View_AbstractSelCh::evaluateParameterAddress(widget, address);
}

kerr_t View_SelChComp::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("DYN 2");
    return 0;
}

// ----------------------------------------------------------- key-in source

kerr_t View_SelChComp::makeKeyInSrcSelectPopupMenu(UIWidgets::PAButton* button) {
    if (button == nullptr) return kFail;
    // A second call succeeds without building another menu, so the selected signal is connected a
    // single time.
    if (m_PopupMenu != nullptr) return 0;
    m_PopupItems.clear();
    // The names serve twice: as the text in the menu and, in upper case, as the value written to
    // the model. Changing a label therefore also changes what selectPopupMenuKeyInSrcSelect sends.
    m_KeyInSrcNames[0] = QStringLiteral("Self Pre EQ");
    m_KeyInSrcNames[1] = QStringLiteral("Self Post EQ");
    m_PopupItems << m_KeyInSrcNames[0] << m_KeyInSrcNames[1];
    const int height = Widget_PopupMenu::getHeight((unsigned)m_PopupItems.size());
    const QRect g = button->geometry();
    // Centres a 200-pixel menu under the key. With the key at x 537, y 14 and 145 by 42 in size,
    // Qt's inclusive edges are left 537, right 681 and bottom 55, so the centre is 609 and the
    // menu spans x 509 to 708 from y 55 down.
    const int centre = (g.left() + g.right()) / 2;
    const QRect area(QPoint(centre - 100, g.bottom()), QPoint(centre + 99, g.bottom() + height - 1));
    m_PopupMenu = new (std::nothrow) Widget_PopupMenu(*this, area, m_PopupItems, 0, 11);
    if (m_PopupMenu == nullptr) return kFail;
    (void)m_PopupMenu->setNozzle(Widget_PopupMenu::NOZZLE_TOP, 91);
    m_PopupMenu->setTag(TAG_POPUP);
    m_PopupMenu->hide();
    connect(m_PopupMenu, &Widget_PopupMenu::selected, this, &View_SelChComp::selectPopupMenuKeyInSrcSelect);
    return 0;
}

// Turns the model's text into an index into m_KeyInSrcNames: 0 for the source before the EQ, 1 for
// the one after it. A missing key, model or text gives 0, and so does a text that matches neither
// name.
unsigned View_SelChComp::getCurKeyInSrcSelect(UIWidgets::PAWidget*, UIWidgets::PAButton* button) const {
    if (button == nullptr) return 0;
    const ModelFramework::IModelData* d = modelData(SLOT_KEYIN_SOURCE);
    if (d == nullptr) return 0;
    const KVariant v = d->value();
    const char* text = v.toString();
    if (text == nullptr) return 0;
    if (qstrcmp(text, "SELF PRE EQ") == 0) return 0;
    if (qstrcmp(text, "SELF POST EQ") == 0) return 1;
    return 0;
}

kerr_t View_SelChComp::setKeyInSrcSelectPopupMenuIndex() {
    const QString name = m_KeyInSrcNames[(int)m_CurKeyInIndex];  // a missing index is entered empty
    // The index is translated through the name, because the menu works with positions in
    // m_PopupItems. For m_CurKeyInIndex 1 the name is "Self Post EQ", found at position 1. A name
    // that isn't in the list falls back to the first item.
    int at = m_PopupItems.indexOf(name);
    if (at < 0) at = 0;
    if (m_PopupMenu != nullptr) (void)m_PopupMenu->setSelectIndex(at);
    if (m_KeyInButton != nullptr && at < m_PopupItems.size()) m_KeyInButton->setTitle(m_PopupItems[at]);
    return 0;
}

void View_SelChComp::releaseButtonKeyInSrcSelect(UIWidgets::PAButton*) {
    // Selecting the current source before showing makes the menu open on the value in use,
    // whatever was highlighted earlier.
    if (m_PopupMenu == nullptr) return;
    (void)m_PopupMenu->setSelectIndex((int)m_CurKeyInIndex);
    (void)m_PopupMenu->show(true);
}

// Writes the chosen source to the model and leaves the display alone. The resulting change on
// SLOT_KEYIN_SOURCE runs changeSelCh, which reads the value back and updates the key's title.
void View_SelChComp::selectPopupMenuKeyInSrcSelect(int32_t selectedIndex) {
    if (selectedIndex < 0 || selectedIndex >= m_PopupItems.size()) return;
    ModelFramework::IModelData* d = modelData(SLOT_KEYIN_SOURCE);
    if (d == nullptr) return;
    // "Self Post EQ" becomes "SELF POST EQ", the spelling that getCurKeyInSrcSelect compares
    // against. Its 12 characters are passed with length 13 to include the terminating zero.
    const QByteArray text = m_PopupItems[selectedIndex].toUpper().toLatin1();
    (void)d->setValue(KVariant(text.constData(), (unsigned)text.size() + 1), 0);
}

// ---------------------------------------------------------------- channel

kerr_t View_SelChComp::changeSelCh() {
    // The module mask -1 is tested by itself because it has every bit set and would pass the
    // compressor test below. Such a channel gets an empty page, and that counts as success.
    if (!m_chInfo.isValid() || m_chInfo.getModuleParam() == -1) {
        (void)showHideAllWidget(false);
        return 0;
    }
    // Visibility is settled first because showHideAllWidget shows everything at once, including
    // the depth controls and both meter layouts. updateOneKnobMode and setMeter run later and hide
    // what doesn't apply; calling them earlier would undo their work.
    const bool hasComp = ((unsigned)m_chInfo.getModuleParam() & kCompModuleBit) != 0;
    (void)showHideAllWidget(hasComp);
    if (!hasComp) return 0;
    // The index has to be read before setKeyInSrcSelectPopupMenuIndex, which takes the key title
    // from it.
    m_CurKeyInIndex = getCurKeyInSrcSelect(this, m_KeyInButton);
    if (m_KeyInButton != nullptr) {
        (void)setKeyInSrcSelectPopupMenuIndex();
        m_KeyInButton->update();
    }
    if (m_Curve != nullptr) m_Curve->setType(Widget_CompCurve::type_compressor);
    (void)setThresholdAddress();
    (void)updateOneKnobMode();
    // The focus moves only when this view already has it, so a channel change can't take the
    // keyboard from another view. This follows updateOneKnobMode, which enables and shows the
    // controls that may receive the focus.
    if (isCurrentFocusedView()) {
        rememberFocusedWidget();
        (void)updateFocusTarget();
    }
    (void)setMeter();
    (void)drawThresholdMark();
    return 0;
}

// Binds the threshold slider and its value label again, then has the page and its descendants
// resolve their addresses. A null slider or label is skipped and the rest is still refreshed.
kerr_t View_SelChComp::setThresholdAddress() {
    if (m_ThresholdSlider != nullptr) m_ThresholdSlider->setParameterName(QString::fromLatin1(kCompThreshold), 0, false);
    if (UIWidgets::PAWidget* value = childByTag(this, TAG_THRESHOLD_VALUE))
        value->setParameterName(QString::fromLatin1(kCompThreshold), 0, false);
    (void)refreshAddress(true);
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>()) (void)w->refreshAddress(true);
    return 0;
}

kerr_t View_SelChComp::showHideAllWidget(bool visible) {
    // The pull-down (and its cells) keeps its own visibility.
    auto inPopup = [this](const QWidget* w) {
        return m_PopupMenu != nullptr && (w == m_PopupMenu || m_PopupMenu->isAncestorOf(w));
    };
    // findChildren searches at any depth, so this covers the container's contents as well as the
    // direct children.
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>())
        if (!inPopup(w) && w->tag() != TAG_POPUP) w->setVisible(visible);
    if (m_Container != nullptr) {
        m_Container->setVisible(visible);
        for (UIWidgets::PAWidget* w : m_Container->findChildren<UIWidgets::PAWidget*>()) w->setVisible(visible);
    }
    return 0;
}

// Switches between manual controls and the one-knob depth control. The mark, labels, captions,
// knee keys and sliders of the manual mode are disabled while one-knob is on but stay visible. The
// depth slider and its value are shown just in that mode.
kerr_t View_SelChComp::updateOneKnobMode() {
    const bool on = isOneKnobOn();
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>()) {
        const unsigned t = w->tag();
        switch (t) {
        // The bare numbers are tags from the tables: 23, 25, 27 and 29 are the value labels for
        // ratio, attack, release and gain, and 30 to 35 the captions from Thresh to Knee. A new
        // manual control needs its tag added here.
        case TAG_THRESHOLD_MARK: case TAG_THRESHOLD_VALUE: case 23: case 25: case 27: case 29:
        case 30: case 31: case 32: case 33: case 34: case 35: case TAG_KNEE_SOFT: case TAG_KNEE_MED:
        case TAG_KNEE_HARD:
            w->setEnabled(!on);
            break;
        // Sliders get their touch drag switched along with the enabled state. Tags 24 and 26 are
        // the attack and release sliders.
        case TAG_THRESHOLD_SLIDER: case TAG_RATIO_SLIDER: case 24: case 26: case TAG_GAIN_SLIDER:
            if (auto* s = qobject_cast<UIWidgets::PASlider2*>(w)) s->setTouchDragEnable(!on);
            w->setEnabled(!on);
            break;
        case TAG_DEPTH_SLIDER: case TAG_DEPTH_VALUE:
            w->setEnabled(on);
            w->setVisible(on);
            break;
        default: break;
        }
    }
    return 0;
}

// ------------------------------------------------------------------ focus

void View_SelChComp::rememberFocusedWidget() {
    // The container is asked as a fallback when the page itself reports no focused PAWidget. The
    // depth slider is skipped because it is hidden outside one-knob mode, where the remembered
    // widget is used.
    auto* w = qobject_cast<UIWidgets::PAWidget*>(focusWidget());
    if (w == nullptr && m_Container != nullptr) w = qobject_cast<UIWidgets::PAWidget*>(m_Container->focusWidget());
    if (w != nullptr && w->tag() != TAG_DEPTH_SLIDER) m_LastFocused = w;
}

kerr_t View_SelChComp::updateFocusTarget() {
    // In one-knob mode the depth slider is the target and the remembered widget is ignored but
    // kept. Otherwise the focus returns to the remembered widget, or to the threshold slider when
    // there is none.
    if (modelData(SLOT_ONEKNOB_ON) != nullptr && modelValueUInt(SLOT_ONEKNOB_ON) != 0) {
        if (m_DepthSlider == nullptr) return kFail;
        m_DepthSlider->setFocus(Qt::OtherFocusReason);
        return 0;
    }
    QWidget* target = m_LastFocused != nullptr ? (QWidget*)m_LastFocused : (QWidget*)m_ThresholdSlider;
    if (target == nullptr) return kFail;
    target->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t View_SelChComp::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kFail;
    return updateFocusTarget();
}

// Remembers the given widget and then applies the mode's rule, so in one-knob mode the focus still
// goes to the depth slider and not to the widget passed in.
kerr_t View_SelChComp::updateFocus(QWidget& widget) {
    if (!isCurrentFocusedView()) return kFail;
    auto* w = qobject_cast<UIWidgets::PAWidget*>(&widget);
    if (w != nullptr && w->tag() != TAG_DEPTH_SLIDER) m_LastFocused = w;
    return updateFocusTarget();
}

// ----------------------------------------------------------------- meters

kerr_t View_SelChComp::setMeter() {
    // The link state is stored before the category check because drawThresholdMark reads it to
    // pick its reference meter. That is why setMeter runs first wherever both are called.
    m_StereoLinked = m_Link && m_Link->isStereoLink(m_chInfo);
    const int kind = compMeterKindOf(m_chInfo.getCategory());
    if (kind < 0) return kFail;
    const unsigned id = (unsigned)m_chInfo.getId();
    // Clearing the lowest bit gives the left channel of a linked pair. For id 5, even is 4, so the
    // left meters read channel 4 and the right ones channel 5; id 4 gives the same pair.
    const unsigned even = id & ~1u;
    for (unsigned i = 0; i < METER_NUM; ++i) {
        Widget_Meter* m = m_Meters[i];
        if (m == nullptr) continue;
        const unsigned role = kCompPageMeterRole[i];
        // The defaults serve role 3, the gain-reduction meter, which stays shown and reads the
        // selected channel itself, linked or not.
        bool shown = true;
        unsigned channel = id;
        if (role == 0) shown = !m_StereoLinked;
        else if (role == 1) shown = m_StereoLinked, channel = even;
        else if (role == 2) shown = m_StereoLinked, channel = even + 1;
        if (!shown) {
            m->hide();
            continue;
        }
        m->meterAccessor().set((OrvaneMeterPool::METER_KIND)kind,
                               (OrvaneMeterPool::METERING_POINT)kCompPageMeterPoints[i], channel);
        (void)m->setMeterAccessor(&m->meterAccessor());
        m->show();
    }
    return 0;
}

kerr_t View_SelChComp::drawThresholdMark() {
    // The mark belongs to the leftmost visible key-in meter: the left one of the pair when linked,
    // otherwise the mono one.
    Widget_Meter* reference = m_Meters[m_StereoLinked ? METER_KEYIN_ST_L : METER_KEYIN_MONO];
    if (m_ThresholdMark == nullptr || reference == nullptr) return kFail;
    const ModelFramework::IModelData* d = modelData(SLOT_THRESHOLD);
    if (d == nullptr) return kFail;
    // A parameter without a scale gives no level: the mark stays.
    const int scaling = (int)d->scalingValue();
    if (scaling == 0) return kFail;
    // The model holds a scaled integer and the division drops the fraction towards zero. With a
    // scaling of 100, a raw value of -1250 gives -12. The clamp then keeps the result between -126
    // and 0.
    int db = d->value().toInt32() / scaling;
    if (db > 0) db = 0;
    if (db < kCompMinDb) db = kCompMinDb;
    const Widget_Meter::TableInfo& scale = Widget_Meter::getTableInfo(Widget_Meter::KIND_SELCH_STANDARD);
    // Shifts the level into a table index: 0 gives entry 126, -12 gives 114 and -126 gives 0. The
    // clamp rules out a negative index, and the size test below covers a shorter table.
    const unsigned entry = (unsigned)(126 + db);
    if (scale.table == nullptr || entry >= scale.tableSize) return kFail;
    const int offset = (int)scale.table[entry];
    const int w = m_ThresholdMark->width(), h = m_ThresholdMark->height();
    // The table entry is a height above the meter's lower edge, and half the mark's height centres
    // it there. With the 8 by 10 mark, the mono meter at x 22 puts it at x 22 - 8 - 4 = 10, and
    // the linked one at x 16 puts it at 4. The meter's lower edge is 147 + 215 = 362, so y is 357
    // minus the entry.
    m_ThresholdMark->move(reference->x() - w - w / 2, reference->y() + reference->height() - offset - h / 2);
    return 0;
}

kerr_t View_SelChComp::updateGRMeterColor() {
    Widget_Meter* gr = m_Meters[METER_GR];
    if (gr == nullptr) return kFail;
    // A missing model counts as off, so the bar falls back to the off image.
    const bool on = modelData(SLOT_COMP_ON) != nullptr && modelValueUInt(SLOT_COMP_ON) != 0;
    return gr->setStateBar(PaintStateInfo::IMAGE_TYPE_PIXMAP, on ? kGrOnImage : kGrOffImage);
}

// ------------------------------------------------------------------- menu

kerr_t View_SelChComp::updateMenuStatus() {
    OrvaneContextMenu& menu = getContextMenu();
    // Paste and Compare need compressor data in the copy buffer and a channel that accepts it.
    // Copying another module's settings therefore disables both rows here.
    const bool compBuffered = OrvaneCopyBuffer::bufferedType(nullptr) == kCompCopyType;
    const struct {
        unsigned row;
        bool on;
    } kStates[] = {{kCompMenuDefault, compPermitted(m_chInfo)},
                   {kCompMenuCopy, true},
                   {kCompMenuPaste, compBuffered && OrvaneCopyBuffer::canPasteCh(m_chInfo)},
                   {kCompMenuCompare, compBuffered && OrvaneCopyBuffer::canCompareCh(m_chInfo)}};
    for (const auto& s : kStates)
        if (OrvaneContextMenuItem* item = menu.getItem(s.row)) item->enabled = s.on;
    // The enabled flags are plain fields, so the menu has to be refreshed after they are set.
    return refreshContextMenu();
}

kerr_t View_SelChComp::menuCopy() {
    if (OrvaneCopyBuffer::copyCH((OrvaneCopyBuffer::CopyType)kCompCopyType, m_chInfo) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    (void)WMSG::requestWarningMessage("WMID_MENU_COPY", compWord());
    // A successful copy has just changed the buffer, so the rows are evaluated again and Paste and
    // Compare can become available.
    return updateMenuStatus();
}

kerr_t View_SelChComp::menuPaste() {
    // The same conditions as in updateMenuStatus are checked again because eventNotification can
    // call this method directly, without going through the enabled state of the menu row.
    if (OrvaneCopyBuffer::bufferedType(nullptr) != kCompCopyType || !OrvaneCopyBuffer::canPasteCh(m_chInfo))
        return kFail;
    if (OrvaneCopyBuffer::pasteCH(m_chInfo) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    (void)WMSG::requestWarningMessage("WMID_MENU_PASTE", compWord());
    // The paste changes many parameters at once, so the page is brought up to date as for a new
    // channel.
    return changeSelCh();
}

kerr_t View_SelChComp::menuCompare() {
    if (OrvaneCopyBuffer::bufferedType(nullptr) != kCompCopyType || !OrvaneCopyBuffer::canCompareCh(m_chInfo))
        return kFail;
    if (OrvaneCopyBuffer::compareCH(m_chInfo) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    (void)WMSG::requestWarningMessage("WMID_MENU_COMPARE", compWord());
    // As after a paste, the page is rebuilt from the model so that it shows the channel's present
    // settings.
    return changeSelCh();
}

kerr_t View_SelChComp::menuDefault() {
    // Nothing is reset here. The request goes to a confirmation view, which gets this page's name,
    // the channel and the copy type; the result says whether that view could be opened.
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ViewName"), QStringLiteral("View_SelChComp"));
    options.insert(QStringLiteral("_ChInfoData"), QVariant::fromValue(m_chInfo.toData()));
    options.insert(QStringLiteral("_CopyType"), QVariant::fromValue((int)kCompCopyType));
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmReturnDefaultChSetting"), options, true);
}

void View_SelChComp::confirmStateChangeEvent(UIWidgets::PAButton* pButton, bool& returnConsumed) {
    if (pButton == nullptr) return;
    if (!compPermitted(m_chInfo)) {
        // Refused: the key keeps its state.
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        returnConsumed = false;
        return;
    }
    // Switching one-knob on needs a confirmation and switching it off doesn't. When the current
    // value is 0, the parameter's address goes to the confirmation view and the key itself is kept
    // from changing.
    ModelFramework::IModelData* d = modelData(SLOT_ONEKNOB_ON);
    if (d == nullptr) return;
    if (d->value().toUInt32() != 0) return;  // on: the key turns it off at once
    const char* address = d->address();
    if (address == nullptr || *address == '\0') return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ModelAdrs"), QString::fromLatin1(address));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmCompOneKnob"), options, true);
    returnConsumed = false;
}

// ----------------------------------------------------------------- events

kerr_t View_SelChComp::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    return View_AbstractSelCh::eventOpen(rect, options);
}

kerr_t View_SelChComp::eventRefresh() {
    // The base class refreshes first. Its result is the one returned, so a helper that finds a
    // widget or value missing doesn't make the refresh fail.
    const kerr_t rc = View_AbstractSelCh::eventRefresh();
    (void)changeSelCh();
    (void)setMeter();
    (void)drawThresholdMark();
    (void)updateMenuStatus();
    if (m_Curve != nullptr) (void)m_Curve->recalcGraphData();
    (void)updateGRMeterColor();
    return rc;
}

kerr_t View_SelChComp::eventClose() {
    // The focused control is noted before the base class closes the view, so that
    // updateFocusTarget can return to it when the page is used again.
    rememberFocusedWidget();
    return View_AbstractSelCh::eventClose();
}

kerr_t View_SelChComp::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractSelCh::eventNotification(options);
    // Copy and paste can also arrive as commands from outside the page's menu. Other commands are
    // ignored, and the base class's result is returned whatever the operation gives.
    const QString command = menuCommandOf(options);
    if (command == QLatin1String("_Copy")) (void)menuCopy();
    else if (command == QLatin1String("_Paste")) (void)menuPaste();
    return rc;
}

kerr_t View_SelChComp::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    // The base class handles the change first, and a failure there ends the call before the page
    // reacts.
    if (View_AbstractSelCh::modelValueChanged(slot, data) < 0) return kFail;
    switch (slot) {
    case 0:
        (void)changeSelCh();
        (void)updateMenuStatus();
        (void)updateGRMeterColor();
        break;
    // A new key-in source goes through changeSelCh because that is where the model text is read
    // back into m_CurKeyInIndex and the key's title.
    case SLOT_KEYIN_SOURCE:
        (void)changeSelCh();
        (void)updateMenuStatus();
        break;
    case SLOT_ONEKNOB_ON:
        // Forgetting the remembered control makes each mode switch start afresh: turning one-knob
        // on leads to the depth slider, turning it off to the threshold slider.
        m_LastFocused = nullptr;
        (void)updateOneKnobMode();
        if (isCurrentFocusedView()) (void)updateFocusTarget();
        break;
    // A changed link swaps the mono and stereo meters. The mark follows because its reference
    // meter, and with it its x position, depends on the link.
    case SLOT_RELATION:
        (void)setMeter();
        (void)drawThresholdMark();
        break;
    case SLOT_THRESHOLD: (void)drawThresholdMark(); break;
    case SLOT_CURRENT_USER: (void)updateMenuStatus(); break;
    case SLOT_COMP_ON: (void)updateGRMeterColor(); break;
    default: break;
    }
    return 0;
}

// --------------------------------------------------------------- painting

void View_SelChComp::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // The fill comes before the image so that transparent parts of the image, or a widget larger
    // than it, show black.
    UIWidgets::DrawHelper::fillRect(painter, rect(), QColor(Qt::black));
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QStringLiteral(":/GateComp/comp_bg"));
}

// Paints the container's plain black ground. returnConsumed is cleared when the sender isn't a
// PABase and nothing was painted; otherwise the caller's value stands.
void View_SelChComp::paintBase(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    auto* base = qobject_cast<UIWidgets::PABase*>(widget);
    if (base == nullptr) {
        returnConsumed = false;
        return;
    }
    QPainter painter(base);
    UIWidgets::DrawHelper::fillRect(painter, base->rect(), QColor(Qt::black));
}

}  // namespace ORVANE
