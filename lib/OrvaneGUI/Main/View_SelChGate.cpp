/*
 * Builds and runs the gate and ducking page of the selected channel: a factory turns static tables
 * into widgets, and parameter slots tie them to the model. Edits go one way, from a popup or key
 * into the model; the screen follows when modelValueChanged() reports the change and calls the
 * matching update methods. The gate type is part of several parameter addresses, so a type change
 * re-resolves them before the curve is redrawn. setMeter() settles whether the channel is stereo,
 * which drawThresholdMark() reads, so it runs first. Changing channel moves the key-in cue;
 * closing ends it.
 */
#include "OrvaneGUI/Main/View_SelChGate.h"

#include <new>
#include <string>

#include <QPainter>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneCore/OrvaneMeterPool.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_GateCurve.h"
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

// The bar images that updateGRMeterColor() swaps between. The first is also the foreground in
// kScgMeterGr, so the meter is built with the look of a gate that is on.
const char View_SelChGate::kGrOnImage[] = ":/Common/Meter/meter_selch_gr_fg";
const char View_SelChGate::kGrOffImage[] = ":/Common/Meter/meter_selch_gr_fg_off";

namespace {

typedef OrvaneWidgetFactory GatePageFactory;
using UIWidgets::PaintStateInfo;

const unsigned kScgImage = PaintStateInfo::IMAGE_TYPE_PIXMAP;
const unsigned kScgColour = PaintStateInfo::IMAGE_TYPE_COLOR;
const unsigned kScgLeft = 129, kScgCentre = 132;

// Parameter addresses with placeholders. evaluateParameterAddress() puts the current type's node
// in place of #GATE_TYPE and the channel's address text in place of #SEL_ELEMENT, so one widget
// row serves both gate types and whichever channel is selected.
const char kScgOn[] = "#SEL_CH/Gate:0/On:0";
const char kScgType[] = "#SEL_CH/Gate:0/Bank:0/Type:0";
const char kScgThreshold[] = "#SEL_CH/Gate:0/Bank:0/#GATE_TYPE:0/Threshold:0";
const char kScgRange[] = "#SEL_CH/Gate:0/Bank:0/#GATE_TYPE:0/Range:0";
const char kScgAttack[] = "#SEL_CH/Gate:0/Bank:0/#GATE_TYPE:0/Attack:0";
const char kScgHold[] = "#SEL_CH/Gate:0/Bank:0/#GATE_TYPE:0/Hold:0";
const char kScgDecay[] = "#SEL_CH/Gate:0/Bank:0/#GATE_TYPE:0/Decay:0";
const char kScgCue[] = "/Volatile/Cue:0/#SEL_ELEMENT/Gate:0/KeyIn:0/On:0";

const UIWidgets::PAButtonData kScgOnKey = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "",
    kScgCentre,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kScgImage, ":/GateComp/gate_bt_off", nullptr},
     {KVariant(1), 13, "#181818", nullptr, nullptr, kScgImage, ":/GateComp/gate_bt_on", nullptr}},
    0};
// One state and no title: updateGateType() writes the title from the model, so the key shows the
// stored type rather than the last press.
const UIWidgets::PAButtonData kScgTypeKey = {
    UIWidgets::PAButton::Push,
    false,
    "",
    kScgCentre,
    1,
    {{KVariant(0), 11, "#FFFFFF", nullptr, nullptr, kScgImage, ":/Common/PullDown/pulldown_bt",
      ":/Common/PullDown/pulldown_bt_handled"},
     {}},
    0};
const UIWidgets::PAButtonData kScgKeyInSelectKey = {
    UIWidgets::PAButton::Push,
    false,
    "",
    kScgCentre,
    1,
    {{KVariant(0), 11, "#FFFFFF", nullptr, nullptr, kScgImage, ":/SelChView/GateComp/KeyIn_Btn",
      ":/SelChView/GateComp/KeyIn_Btn_handled"},
     {}},
    0};
// Drawn whole by the page.
const UIWidgets::PAButtonData kScgKeyInSourceKey = {
    UIWidgets::PAButton::Push, false, "", kScgCentre, 1, {{KVariant(0), 11, "#FFFFFF", nullptr, nullptr, 0, nullptr, nullptr}, {}},
    0};
const UIWidgets::PAButtonData kScgCueKey = {
    UIWidgets::PAButton::ToggleOnRelease,
    true,
    "CUE",
    kScgCentre,
    2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kScgImage, ":/Common/Button/bt_r_off",
      ":/Common/Button/bt_r_off_handled"},
     {KVariant(1), 13, "#181818", nullptr, nullptr, kScgImage, ":/Common/Button/bt_r_on",
      ":/Common/Button/bt_r_on_handled"}},
    0};

// Captions differ in text, font size and alignment alone; the macro keeps their colour and
// transparent background the same. It is undefined right after use, like the other table macros
// here.
#define GATEPAGE_CAPTION(name, text, font, align) \
    const UIWidgets::PALabelData name = {false, font, "#bebebe", align, text, {KVariant(0), kScgColour, "transparent"}}
GATEPAGE_CAPTION(kScgKey, "KEY", 10, kScgCentre);
GATEPAGE_CAPTION(kScgIn, "IN", 10, kScgCentre);
GATEPAGE_CAPTION(kScgGR, "GR", 10, kScgCentre);
GATEPAGE_CAPTION(kScgOut, "OUT", 10, kScgCentre);
GATEPAGE_CAPTION(kScgThresh, "Thresh", 12, kScgCentre);
GATEPAGE_CAPTION(kScgRangeCaption, "Range", 12, kScgCentre);
GATEPAGE_CAPTION(kScgAttackCaption, "Attack", 12, kScgLeft);
GATEPAGE_CAPTION(kScgHoldCaption, "Hold", 12, kScgLeft);
GATEPAGE_CAPTION(kScgDecayCaption, "Decay", 12, kScgLeft);
GATEPAGE_CAPTION(kScgTypeCaption, "Type", 10, kScgCentre);
GATEPAGE_CAPTION(kScgKeyInCaption, "Key In", 10, kScgCentre);
#undef GATEPAGE_CAPTION

const UIWidgets::PALabelData kScgOverText = {false, 10, "#bebebe", kScgCentre, "",
                                            {KVariant(0), kScgImage, ":/Common/Meter/meter_text_over"}};
// Shared by the five value labels. Their rows carry a parameter address and no caption text.
const UIWidgets::PALabelData kScgValue = {true, 13, "white", kScgCentre, "", {KVariant(0), kScgColour, "transparent"}};
const UIWidgets::PABaseData kScgScale = {{KVariant(0), kScgImage, ":/Common/Meter/meter_selch_standard_text_scale"}};
const UIWidgets::PABaseData kScgGRScale = {{KVariant(0), kScgImage, ":/GateComp/meter_gr_text_scale"}};
const UIWidgets::PABaseData kScgMark = {{KVariant(0), kScgImage, ":/GateComp/gatecomp_meter_thresh"}};

// Both slider forms share their knob, sizes and focus behaviour; orientation, bar images and the
// closing mode value are what a form may choose.
#define GATEPAGE_SLIDER(name, orientation, fg, bg, mode)                                                   \
    const GatePageFactory::SliderData name = {                                                             \
        {orientation,                                                                                      \
         {KVariant(0), kScgImage, fg},                                                                     \
         {KVariant(0), kScgImage, bg},                                                                     \
         44,                                                                                               \
         46,                                                                                               \
         0,                                                                                                \
         false,                                                                                            \
         1.0f,                                                                                             \
         {KVariant(0), 0, "white", nullptr, nullptr, kScgImage, ":/Common/Slider/sld_knob_dot",             \
          ":/Common/Slider/sld_knob_dot_handled"},                                                         \
         true,                                                                                             \
         "",                                                                                               \
         kScgCentre,                                                                                       \
         true,                                                                                             \
         mode},                                                                                            \
        Widget_Slider::focus_knob,                                                                         \
        false}
GATEPAGE_SLIDER(kScgVSlider, Qt::Vertical, ":/Common/Slider/sld_bar_v_fg", ":/Common/Slider/sld_bar_v_bg", 3);
GATEPAGE_SLIDER(kScgHSlider, Qt::Horizontal, ":/Common/Slider/sld_bar_h_fg", ":/Common/Slider/sld_bar_h_bg", 0);
#undef GATEPAGE_SLIDER

// The point and index given here are starting values. setMeter() sets the accessor again for the
// selected channel, using the same points 11, 6 and 13, so a point changed here must be changed
// there as well.
#define GATEPAGE_METER(name, point, index)                                                                  \
    const GatePageFactory::MeterData name = {Qt::Vertical, false, 60, 0, 0, point, index, kScgImage,          \
                                             ":/Common/Meter/meter_selch_standard_fg", kScgImage,             \
                                             ":/Common/Meter/meter_selch_standard_bg",                        \
                                             Widget_Meter::KIND_SELCH_STANDARD}
GATEPAGE_METER(kScgMeterKeyIn, 11, 0);
GATEPAGE_METER(kScgMeterKeyInR, 11, 1);
GATEPAGE_METER(kScgMeterIn, 6, 0);
GATEPAGE_METER(kScgMeterInR, 6, 1);
GATEPAGE_METER(kScgMeterOut, 13, 0);
GATEPAGE_METER(kScgMeterOutR, 13, 1);
#undef GATEPAGE_METER
// The gain reduction meter has its own kind and scale and reads point 12, which setMeter()
// repeats.
const GatePageFactory::MeterData kScgMeterGr = {Qt::Vertical, true, 60, 0, 0, 12, 0, kScgImage,
                                                ":/Common/Meter/meter_selch_gr_fg", kScgImage,
                                                ":/Common/Meter/meter_selch_gr_bg", Widget_Meter::KIND_SELCH_GR};

// The row stores the address of its data, so whatever is passed as data must outlive the table;
// the constants above have static storage.
#define GATEPAGE_ROW(type, name, tag, x, y, w, h, address, click, focus, opaque, data)                            \
    {GatePageFactory::type, name, tag, x, y, w, h, address, nullptr, nullptr, click, focus, opaque, nullptr, nullptr, \
     &data, nullptr}

// Mono and stereo meters of one signal share the same spot: the key-in mono bar stands at x 22,
// between the left bar at 16 and the right bar at 28, and setMeter() shows either the one or the
// pair. Some of these share a tag, such as 6 for MeterKeyInMono and MeterKeyInStL, so meters are
// found by name. Rows with tag 0 are not looked up by the page. An empty row closes the table.
const GatePageFactory::WidgetData kScgRows[] = {
    GATEPAGE_ROW(WT_BUTTON, nullptr, 13, 6, 8, 126, 52, kScgOn, true, false, false, kScgOnKey),
    GATEPAGE_ROW(WT_LABEL, nullptr, 0, 7, 74, 37, 19, nullptr, false, false, false, kScgKey),
    GATEPAGE_ROW(WT_LABEL, nullptr, 0, 15, 92, 22, 19, nullptr, false, false, false, kScgIn),
    GATEPAGE_ROW(WT_LABEL, nullptr, 0, 10, 117, 31, 11, nullptr, false, false, false, kScgOverText),
    GATEPAGE_ROW(WT_METER, "MeterKeyInMono", 6, 22, 147, 8, 215, nullptr, false, false, true, kScgMeterKeyIn),
    GATEPAGE_ROW(WT_METER, "MeterKeyInStL", 6, 16, 147, 8, 215, nullptr, false, false, true, kScgMeterKeyIn),
    GATEPAGE_ROW(WT_METER, "MeterKeyInStR", 10, 28, 147, 8, 215, nullptr, false, false, true, kScgMeterKeyInR),
    GATEPAGE_ROW(WT_LABEL, nullptr, 0, 60, 92, 22, 19, nullptr, false, false, false, kScgIn),
    GATEPAGE_ROW(WT_LABEL, nullptr, 0, 56, 117, 31, 11, nullptr, false, false, false, kScgOverText),
    GATEPAGE_ROW(WT_METER, "MeterInMono", 7, 68, 147, 8, 215, nullptr, false, false, true, kScgMeterIn),
    GATEPAGE_ROW(WT_METER, "MeterInStL", 7, 62, 147, 8, 215, nullptr, false, false, true, kScgMeterIn),
    GATEPAGE_ROW(WT_METER, "MeterInStR", 11, 74, 147, 8, 215, nullptr, false, false, true, kScgMeterInR),
    GATEPAGE_ROW(WT_BASE, nullptr, 0, 41, 130, 17, 234, nullptr, false, false, false, kScgScale),
    GATEPAGE_ROW(WT_LABEL, nullptr, 0, 101, 100, 60, 24, nullptr, false, false, false, kScgThresh),
    GATEPAGE_ROW(WT_LABEL, nullptr, 14, 101, 122, 60, 23, kScgThreshold, false, false, false, kScgValue),
    GATEPAGE_ROW(WT_SLIDER, "Gate_SliderThreshold", 1, 108, 140, 44, 240, kScgThreshold, true, true, false,
                 kScgVSlider),
    GATEPAGE_ROW(WT_LABEL, nullptr, 0, 343, 100, 50, 24, nullptr, false, false, false, kScgRangeCaption),
    GATEPAGE_ROW(WT_LABEL, nullptr, 15, 343, 122, 50, 23, kScgRange, false, false, false, kScgValue),
    GATEPAGE_ROW(WT_SLIDER, "SliderRange", 2, 345, 140, 44, 240, kScgRange, true, true, false, kScgVSlider),
    GATEPAGE_ROW(WT_LABEL, nullptr, 0, 409, 134, 70, 24, nullptr, false, false, false, kScgAttackCaption),
    GATEPAGE_ROW(WT_LABEL, nullptr, 16, 516, 135, 60, 23, kScgAttack, false, false, false, kScgValue),
    GATEPAGE_ROW(WT_SLIDER, "SliderAttack", 3, 388, 150, 204, 46, kScgAttack, true, true, false, kScgHSlider),
    GATEPAGE_ROW(WT_LABEL, nullptr, 0, 409, 208, 70, 24, nullptr, false, false, false, kScgHoldCaption),
    GATEPAGE_ROW(WT_LABEL, nullptr, 17, 511, 209, 60, 23, kScgHold, false, false, false, kScgValue),
    GATEPAGE_ROW(WT_SLIDER, "SliderHold", 4, 388, 224, 204, 46, kScgHold, true, true, false, kScgHSlider),
    GATEPAGE_ROW(WT_LABEL, nullptr, 0, 409, 282, 70, 24, nullptr, false, false, false, kScgDecayCaption),
    GATEPAGE_ROW(WT_LABEL, nullptr, 18, 511, 283, 60, 23, kScgDecay, false, false, false, kScgValue),
    GATEPAGE_ROW(WT_SLIDER, "SliderDecay", 5, 388, 298, 204, 46, kScgDecay, true, true, false, kScgHSlider),
    GATEPAGE_ROW(WT_LABEL, nullptr, 0, 601, 92, 33, 21, nullptr, false, false, false, kScgGR),
    GATEPAGE_ROW(WT_METER, "MeterGr", 8, 614, 137, 8, 225, nullptr, false, false, true, kScgMeterGr),
    GATEPAGE_ROW(WT_BASE, nullptr, 0, 625, 133, 15, 212, nullptr, false, false, false, kScgGRScale),
    GATEPAGE_ROW(WT_LABEL, nullptr, 0, 642, 92, 38, 21, nullptr, false, false, false, kScgOut),
    GATEPAGE_ROW(WT_LABEL, nullptr, 0, 644, 117, 31, 11, nullptr, false, false, false, kScgOverText),
    GATEPAGE_ROW(WT_BASE, nullptr, 0, 674, 130, 17, 234, nullptr, false, false, false, kScgScale),
    GATEPAGE_ROW(WT_METER, "MeterOutMono", 9, 657, 147, 8, 215, nullptr, false, false, true, kScgMeterOut),
    GATEPAGE_ROW(WT_METER, "MeterOutStL", 9, 651, 147, 8, 215, nullptr, false, false, true, kScgMeterOut),
    GATEPAGE_ROW(WT_METER, "MeterOutStR", 12, 663, 147, 8, 215, nullptr, false, false, true, kScgMeterOutR),
    GATEPAGE_ROW(WT_BASE, "threshholdMark", 28, 0, 153, 8, 10, nullptr, false, false, false, kScgMark),
    GATEPAGE_ROW(WT_LABEL, nullptr, 0, 142, 14, 39, 42, nullptr, false, false, false, kScgTypeCaption),
    GATEPAGE_ROW(WT_BUTTON, nullptr, 19, 181, 14, 120, 42, nullptr, true, false, false, kScgTypeKey),
    GATEPAGE_ROW(WT_LABEL, nullptr, 20, 313, 14, 50, 42, nullptr, false, false, false, kScgKeyInCaption),
    GATEPAGE_ROW(WT_BUTTON, nullptr, 21, 363, 14, 137, 42, nullptr, true, false, false, kScgKeyInSelectKey),
    GATEPAGE_ROW(WT_BUTTON, nullptr, 22, 500, 14, 116, 42, nullptr, true, false, false, kScgKeyInSourceKey),
    GATEPAGE_ROW(WT_BUTTON, nullptr, 23, 616, 14, 69, 42, kScgCue, true, false, false, kScgCueKey),
    {},
};
#undef GATEPAGE_ROW

// Follows the order of the page's METER_ indices. Within a signal the order must stay mono, left,
// right, because setMeter() reaches them as first, first + 1 and first + 2. The names must match
// those in kScgRows or the lookup gives null.
const char* const kScgMeterNames[View_SelChGate::METER_NUM] = {
    "MeterKeyInMono", "MeterKeyInStL", "MeterKeyInStR", "MeterInMono",  "MeterInStL",
    "MeterInStR",     "MeterGr",       "MeterOutMono",  "MeterOutStL", "MeterOutStR"};

// Row 0 is the gate and row 1 ducking. The row number is also the popup row and is cast to
// Widget_GateCurve::GateType, so the order cannot change alone.
const struct {
    // Shown on the type button and in the popup.
    const char* title;
    // The text held by the type parameter; getGateTypeMenuIndex() compares against it.
    const char* value;
    // The address segment that replaces #GATE_TYPE.
    const char* node;
} kScgTypes[] = {{"GATE", "GATE", "Gate"}, {"DUCKING", "DUCKING", "Ducking"}};

// Key-in kinds: the source written with a kind is none (category 0), the
// first input channel (30, slot 3) or the first mix output (33, slot 0).
const struct {
    // Shown to the user; it differs from the stored text, as with "Other Ch" and "OTHER POST EQ".
    const char* title;
    // Must match the stored parameter text exactly, since the lookup is a plain string comparison.
    const char* value;
    unsigned category;
    unsigned slot;
} kScgKeyInKinds[] = {{"Self Pre EQ", "SELF PRE EQ", 0, 0},
                      {"Self Post EQ", "SELF POST EQ", 0, 0},
                      {"Other Ch", "OTHER POST EQ", 30, 3},
                      {"Mix", "MIX OUT", 33, 0}};
// Row numbers in kScgKeyInKinds. They have to move with the rows, since the menus, the button text
// and the meters branch on them.
const int kScgKindOther = 2, kScgKindMix = 3;
// The same categories as in the last two rows above, used to check that a stored source really
// belongs to the current kind.
const unsigned kScgCatInput = 30, kScgCatMix = 33;

// The level asked for before the Default menu entry is enabled.
const unsigned kScgPermissionLevel = 4;
// The bit of a channel's module mask that says it has a gate.
const unsigned kScgModuleBit = 1u << View_SelChGate::kModuleGate;
// The module mask bit that updateKeyInCue() tests on the old channel before it asks for a stereo
// partner.
const unsigned kScgStereoModuleBit = 0x80000;
// The lowest level drawThresholdMark() places; anything under it is raised to this value.
const int kScgMinDb = -126;

typedef OrvaneContextMenuItemData GateMenuRow;
// Rows count from 0 with the gap as row 3, which puts Default at 4. updateMenuStatus() addresses
// entries by row number, so the order is shared with it. The leading "1" in the slot names is what
// Qt's SLOT() macro adds, and the names must match the page's slots exactly.
const GateMenuRow kScgMenu[] = {
    {GateMenuRow::KIND_ITEM, "Copy", 1, 0, ":/Common/ContextMenu/icon_copy", "1menuCopy()"},
    {GateMenuRow::KIND_ITEM, "Paste", 0, 0, ":/Common/ContextMenu/icon_paste", "1menuPaste()"},
    {GateMenuRow::KIND_ITEM, "Compare", 0, 0, ":/Common/ContextMenu/icon_compare", "1menuCompare()"},
    {GateMenuRow::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {GateMenuRow::KIND_ITEM, "Default", 1, 1, ":/Common/ContextMenu/icon_default", "1menuDefault()"},
    {GateMenuRow::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// Asks whether the current user may change the gate of this channel; updateMenuStatus() runs it
// again when the current user changes.
bool gatePermitted(const OrvaneChInfo& channel) {
    return OrvaneUserLevelFacade().isPermitted(channel, (ChannelUserLevel)kScgPermissionLevel);
}

// A mask of -1 has to be refused before the bit test: as an unsigned number it has all bits set
// and would pass as a channel with a gate.
bool hasGateModule(const OrvaneChInfo& channel) {
    const int mask = channel.getModuleParam();
    return channel.isValid() && mask != -1 && ((unsigned)mask & kScgModuleBit) != 0;
}

// Translates a channel category to the meter pool's kind, whose numbering differs. The result -1
// marks a category without meters here, and setMeter() then gives up.
int gateMeterKindOf(int category) {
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

// The length handed over includes the closing zero, so "GATE" is passed as 5 bytes.
KVariant textValue(const char* text) { return KVariant(text, (unsigned)qstrlen(text) + 1); }

}  // namespace

// Allocations here do not throw, so the members they fill may be null and are tested before use.
// Widgets come from the table first, because the tag and name lookups further down search the
// page's children.
View_SelChGate::View_SelChGate(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSelCh(info, parent),
      m_Fields(new (std::nothrow) MMSFUNC::FieldCollectionForKR),
      m_Link(new (std::nothrow) OrvaneMMSLinkControl) {
    setObjectName(QStringLiteral("View_SelChGate"));
    m_moduleType = kModuleGate;
    GatePageFactory factory;
    (void)factory.create(this, kScgRows);
    (void)getContextMenu().createItems(this, kScgMenu);

    // Ties model slots to addresses; modelValueChanged() switches on the same slot numbers. Slot
    // 0, the selected channel, is not bound in this table.
    const struct {
        unsigned slot;
        const char* address;
    } kSlots[] = {{SLOT_RELATION, "#SEL_CH/Signal:0/Relation:0"},
                  {SLOT_GATE_ON, kScgOn},
                  {SLOT_TYPE, kScgType},
                  {SLOT_THRESHOLD, kScgThreshold},
                  {SLOT_CURRENT_USER, "/StaticSetup/UserAccount/CurrentUserIndex"},
                  {SLOT_KEYIN_SELECT, "#SEL_CH/Gate:0/KeyIn:0/SourceSelect:0"},
                  {SLOT_KEYIN_SOURCE, "#SEL_CH/Gate:0/KeyIn:0/Source:0"}};
    for (const auto& s : kSlots) setParameterName(QString::fromLatin1(s.address), s.slot, false);

    // The curve is built by hand instead of through the table, starting as a gate curve;
    // updateGateType() switches it to ducking when the model says so.
    m_Curve = new (std::nothrow)
        Widget_GateCurve(this, Widget_AbstractCurve::VIEWTYPE_PAGE, Widget_GateCurve::type_gate, QRectF(0, 3, 180, 180));
    if (m_Curve != nullptr) {
        m_Curve->setGeometry(QRect(157, 157, 188, 182));
        // The position in this list is the curve's slot number, so the order is part of the
        // contract with the curve. Threshold and range contain #GATE_TYPE and therefore change
        // address with the type.
        const char* const curveSlots[] = {kSelectedCh, kScgThreshold, kScgRange, kScgOn};
        for (unsigned i = 0; i < 4; ++i) m_Curve->setParameterName(QString::fromLatin1(curveSlots[i]), i, false);
    }

    // Lookups by tag yield null when no row has the tag, and the cast below also yields null for a
    // widget of another class.
    m_ThresholdMark = byTag(TAG_THRESHOLD_MARK);
    m_ThresholdSlider = byTag(TAG_THRESHOLD_SLIDER);
    m_TypeButton = qobject_cast<UIWidgets::PAButton*>(byTag(TAG_TYPE_BUTTON));
    m_KeyInSelectButton = qobject_cast<UIWidgets::PAButton*>(byTag(TAG_KEYIN_SELECT));
    m_KeyInSourceButton = qobject_cast<UIWidgets::PAButton*>(byTag(TAG_KEYIN_SOURCE));
    m_KeyInCueButton = qobject_cast<UIWidgets::PAButton*>(byTag(TAG_KEYIN_CUE));
    if (m_TypeButton != nullptr)
        connect(m_TypeButton, &UIWidgets::PAButton::released, this, &View_SelChGate::showTypePopupMenu);
    if (m_KeyInSelectButton != nullptr)
        connect(m_KeyInSelectButton, &UIWidgets::PAButton::released, this,
                &View_SelChGate::showKeyInSrcSelectPopupMenu);
    if (m_KeyInSourceButton != nullptr) {
        // The source button has no image in its data; the page draws it in paintKeyInOpt() because
        // both its text and its opacity depend on the key-in kind.
        connect(m_KeyInSourceButton, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SelChGate::paintKeyInOpt);
        connect(m_KeyInSourceButton, &UIWidgets::PAButton::released, this,
                &View_SelChGate::showKeyInSourcePopupMenu);
    }

    // The link reader works on the field collection, so it is initialised only when both were
    // allocated.
    if (m_Fields && m_Link) (void)m_Link->initialize(*m_Fields);
    // Found by name, since mono and left meters share tags and a tag search would return whichever
    // comes first.
    for (unsigned i = 0; i < METER_NUM; ++i)
        m_Meters[i] = findChild<Widget_Meter*>(QLatin1String(kScgMeterNames[i]));
    (void)UIWidgets::StyleCollection::getInstance().addImage(QString::fromLatin1(kGrOffImage), true);
}

// The menus may already be gone through eventClose(); the pointers are then null and deleting them
// again does nothing.
View_SelChGate::~View_SelChGate() { deleteMenus(); }

// Searches the page's children at any depth and returns the first match, or null. Parts of an open
// popup are passed over, so a menu cell that happens to carry the same tag is not mistaken for a
// page widget.
UIWidgets::PAWidget* View_SelChGate::byTag(unsigned tag) const {
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>())
        if (w->tag() == tag && !isMenuPart(w)) return w;
    return nullptr;
}

// True for one of the four popups or a widget inside one. Menus are built on demand, so null
// pointers are expected and skipped.
bool View_SelChGate::isMenuPart(const QWidget* w) const {
    for (const Widget_PopupMenu* m : {m_TypeMenu, m_KeyInSelectMenu, m_KeyInChannelMenu, m_KeyInMixMenu})
        if (m != nullptr && (w == m || m->isAncestorOf(w))) return true;
    return false;
}

// Walks the addresses of the members so that each pointer is cleared as its menu goes. The show
// methods take null as the sign to build a new menu, which then picks up the current channel
// counts.
void View_SelChGate::deleteMenus() {
    for (Widget_PopupMenu** m : {&m_TypeMenu, &m_KeyInSelectMenu, &m_KeyInChannelMenu, &m_KeyInMixMenu}) {
        delete *m;
        *m = nullptr;
    }
}

// The base class fills in its own placeholders first, then one page placeholder is replaced. With
// ducking selected, "#GATE_TYPE:0/Threshold:0" becomes "Ducking:0/Threshold:0". The result depends
// on the type parameter, so modelValueChanged() refreshes the addresses when the type changes. The
// returned flag is the base class's own.
bool View_SelChGate::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool rc = View_AbstractSelCh::evaluateParameterAddress(widget, address);
    if (address.contains(QLatin1String("#SEL_ELEMENT")))
        address.replace(QLatin1String("#SEL_ELEMENT"), QString::fromStdString(m_chInfo.toString(1)));
    else if (address.contains(QLatin1String("#GATE_TYPE")))
        address.replace(QLatin1String("#GATE_TYPE"), QLatin1String(kScgTypes[getGateTypeMenuIndex()].node));
    return rc;
}

kerr_t View_SelChGate::getBookmarkTitle(QString& title) const {
    title = QStringLiteral("DYN 1");
    return 0;
}

// Anything other than the ducking text, including a missing parameter or null text, counts as
// gate. The result is thus 0 or 1 and can index kScgTypes without a check.
int View_SelChGate::getGateTypeMenuIndex() const {
    const ModelFramework::IModelData* d = modelData(SLOT_TYPE);
    if (d == nullptr) return 0;
    const KVariant v = d->value();
    const char* text = v.toString();
    return text != nullptr && qstrcmp(text, kScgTypes[1].value) == 0 ? 1 : 0;
}

// Unlike the type, the kind has no fallback: -1 means missing or unknown, and callers must test it
// before indexing kScgKeyInKinds.
int View_SelChGate::getCurrentKeyInSrcSelectMenuIndex() const {
    const ModelFramework::IModelData* d = modelData(SLOT_KEYIN_SELECT);
    if (d == nullptr) return -1;
    const KVariant v = d->value();
    const char* text = v.toString();
    if (text == nullptr) return -1;
    for (int i = 0; i < 4; ++i)
        if (qstrcmp(text, kScgKeyInKinds[i].value) == 0) return i;
    return -1;
}

// ------------------------------------------------------------------- type

kerr_t View_SelChGate::updateGateType() {
    // One index drives the title, the popup's marked row and the curve type. The popup is touched
    // only if it has been built.
    const int index = getGateTypeMenuIndex();
    if (m_TypeButton != nullptr) m_TypeButton->setTitle(QString::fromLatin1(kScgTypes[index].title));
    if (m_TypeMenu != nullptr) (void)m_TypeMenu->setSelectIndex(index);
    if (m_Curve == nullptr) return 0;
    // The type is set only when it differs, but the graph is recalculated either way, because a
    // channel change can bring other values under the same type.
    if ((int)m_Curve->type() != index) (void)m_Curve->setType((Widget_GateCurve::GateType)index);
    return m_Curve->recalcGraphData();
}

// Centres a popup under its button. QRect built from two points includes both corners, hence the
// uneven halves and the height - 1. A button at x 181 and 120 wide has its centre at (181 + 300) /
// 2 = 240; halves of 72 and 71 give 168 to 311, which is 144 pixels. The top edge overlaps the
// button's last pixel row.
QRect View_SelChGate::menuRect(const UIWidgets::PAButton& button, int halfLeft, int halfRight, int height) const {
    const QRect g = button.geometry();
    const int centre = (g.left() + g.right()) / 2;
    return QRect(QPoint(centre - halfLeft, g.bottom()), QPoint(centre + halfRight, g.bottom() + height - 1));
}

void View_SelChGate::showTypePopupMenu(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr || pButton->tag() != TAG_TYPE_BUTTON) return;
    // Built at the first press and then reused until deleteMenus(), so the settings below are
    // applied at each opening and not just after creation.
    if (m_TypeMenu == nullptr) {
        const QStringList titles = {QString::fromLatin1(kScgTypes[0].title), QString::fromLatin1(kScgTypes[1].title)};
        m_TypeMenu = new (std::nothrow)
            Widget_PopupMenu(*this, menuRect(*pButton, 72, 71, Widget_PopupMenu::getHeight(2)), titles, 0, 11);
        if (m_TypeMenu == nullptr) return;
    }
    // The menu tags form a range that refreshContents() skips when it makes the page's widgets
    // visible.
    m_TypeMenu->setTag(TAG_TYPE_MENU);
    (void)m_TypeMenu->setNozzle(Widget_PopupMenu::NOZZLE_TOP, 63);
    (void)m_TypeMenu->setSelectIndex(getGateTypeMenuIndex());
    // A reused menu passes here at each opening; without the unique connection one choice would
    // call the slot several times.
    connect(m_TypeMenu, &Widget_PopupMenu::selected, this, &View_SelChGate::onSelectTypePopupMenu,
            Qt::UniqueConnection);
    (void)m_TypeMenu->show(true);
}

// Writes the stored text and leaves the page alone. Title, addresses and curve are brought up to
// date by modelValueChanged() for the type slot.
void View_SelChGate::onSelectTypePopupMenu(int32_t index) {
    if (index < 0 || index > 1) return;
    ModelFramework::IModelData* d = modelData(SLOT_TYPE);
    if (d != nullptr) (void)d->setValue(textValue(kScgTypes[index].value), 0);
}

// ---------------------------------------------------------------- key-in

kerr_t View_SelChGate::updateKeyInSrcSelect() {
    // An unknown kind leaves the old title standing. The source button is repainted in either
    // case, since its label, opacity and enabled state are worked out from the kind while
    // painting.
    const int kind = getCurrentKeyInSrcSelectMenuIndex();
    if (kind >= 0 && m_KeyInSelectButton != nullptr)
        m_KeyInSelectButton->setTitle(QString::fromLatin1(kScgKeyInKinds[kind].title));
    if (m_KeyInSourceButton != nullptr) m_KeyInSourceButton->update();
    return 0;
}

void View_SelChGate::showKeyInSrcSelectPopupMenu(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    // The titles come from the same table that the chosen row later indexes, so row and kind
    // cannot drift apart.
    if (m_KeyInSelectMenu == nullptr) {
        QStringList titles;
        for (const auto& k : kScgKeyInKinds) titles << QString::fromLatin1(k.title);
        m_KeyInSelectMenu = new (std::nothrow)
            Widget_PopupMenu(*this, menuRect(*pButton, 80, 79, Widget_PopupMenu::getHeight(4)), titles, 0, 11);
        if (m_KeyInSelectMenu == nullptr) return;
    }
    m_KeyInSelectMenu->setTag(TAG_KEYIN_SELECT_MENU);
    (void)m_KeyInSelectMenu->setNozzle(Widget_PopupMenu::NOZZLE_TOP, 71);
    const int kind = getCurrentKeyInSrcSelectMenuIndex();
    // With an unknown kind the popup keeps the row it had, as there is nothing to mark.
    if (kind >= 0) (void)m_KeyInSelectMenu->setSelectIndex(kind);
    connect(m_KeyInSelectMenu, &Widget_PopupMenu::selected, this, &View_SelChGate::onSelectKeyInSrcSelectPopupMenu,
            Qt::UniqueConnection);
    (void)m_KeyInSelectMenu->show(true);
}

void View_SelChGate::onSelectKeyInSrcSelectPopupMenu(int32_t index) {
    // Choosing the current kind again ends here; going on would overwrite the user's source with
    // the first channel of that kind.
    if (index < 0 || index > 3 || index == getCurrentKeyInSrcSelectMenuIndex()) return;
    ModelFramework::IModelData* kind = modelData(SLOT_KEYIN_SELECT);
    ModelFramework::IModelData* source = modelData(SLOT_KEYIN_SOURCE);
    if (kind == nullptr) return;
    (void)kind->setValue(textValue(kScgKeyInKinds[index].value), 0);
    // The kind is already written at this point and stays so even if the source parameter is
    // missing.
    if (source == nullptr) return;
    // A new kind brings its own starting source, because the old one belongs to another category.
    // "Other Ch" writes category 30, slot 3, channel 0, which is shown as Ch 1; "Mix" writes
    // category 33, slot 0, channel 0, shown as Mix Out 1.
    const auto& k = kScgKeyInKinds[index];
    // The own signal names no source: the empty value.
    const KVariant value = k.category == 0 ? KVariant() : KVariant(PatchValue(0, k.category, k.slot, 0, 0).toData());
    (void)source->setValue(value, 0);
}

void View_SelChGate::showKeyInSourcePopupMenu(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    const int kind = getCurrentKeyInSrcSelectMenuIndex();
    // The two self kinds and an unknown kind have no list of sources to offer.
    if (kind != kScgKindOther && kind != kScgKindMix) return;
    // A missing parameter reads as 0, whose category is then compared with the input and mix
    // categories like that of a stored source.
    const unsigned packed = modelData(SLOT_KEYIN_SOURCE) != nullptr ? modelValueUInt(SLOT_KEYIN_SOURCE) : 0;
    const unsigned category = PatchValue::getCategory(packed);
    const int channel = (int)PatchValue::getChannelNo(packed);
    // A reference to the member pointer, so the menu created below is stored in the member for
    // this kind and found again next time.
    Widget_PopupMenu*& menu = kind == kScgKindMix ? m_KeyInMixMenu : m_KeyInChannelMenu;
    if (menu == nullptr) {
        QStringList titles;
        int rows = 0;
        if (kind == kScgKindMix) {
            // The count is kept with the menu: it is the number of rows in the list, and later
            // selections are checked against it.
            m_MixChNum = OrvaneChInfo::getAUXChNum();
            for (int i = 1; i <= m_MixChNum; ++i) titles << QStringLiteral("Mix Out %1").arg(i);
            rows = m_MixChNum;
        } else {
            m_InputChNum = OrvaneChInfo::getInputChNum();
            for (int i = 1; i <= m_InputChNum; ++i) titles << QStringLiteral("Ch %1 Post EQ").arg(i);
            // The channel list opens eight rows high whatever the number of channels, while the
            // mix list is as high as its content.
            rows = 8;
        }
        menu = new (std::nothrow) Widget_PopupMenu(
            *this, menuRect(*pButton, 87, 87, Widget_PopupMenu::getHeight((unsigned)rows)), titles, 0, 11);
        if (menu == nullptr) return;
    }
    (void)menu->setNozzle(Widget_PopupMenu::NOZZLE_TOP, 78);
    if (kind == kScgKindOther) {
        menu->setTag(TAG_KEYIN_CHANNEL_MENU);
        // Channel numbers count from 0 like the rows. A channel beyond the list marks the first
        // row, and a source of another category leaves the mark as it was.
        if (category == kScgCatInput) (void)menu->setSelectIndex(channel < m_InputChNum ? channel : 0);
        connect(menu, &Widget_PopupMenu::selected, this, &View_SelChGate::onSelectKeyInSourcePopupMenu,
                Qt::UniqueConnection);
    } else {
        menu->setTag(TAG_KEYIN_MIX_MENU);
        // While the source is no mix output the list shows no choice and
        // takes none.
        if (category == kScgCatMix) {
            (void)menu->setSelectIndex(channel < m_MixChNum ? channel : 0);
            // Connected again on an opening where the source is a mix output, which undoes the
            // disconnect below from an earlier opening.
            connect(menu, &Widget_PopupMenu::selected, this, &View_SelChGate::onSelectKeyInSourcePopupMenu,
                    Qt::UniqueConnection);
        } else {
            (void)menu->setSelectIndex(-1);
            // The menu is reused, so a connection from an earlier opening could still be in place
            // and has to be taken away.
            disconnect(menu, &Widget_PopupMenu::selected, this, &View_SelChGate::onSelectKeyInSourcePopupMenu);
        }
    }
    (void)menu->show(true);
}

// Serves both source lists and tells them apart by the current kind, not by the sender. The row is
// checked against the present channel count, not the one stored when the list was built. With
// "Other Ch", row 4 writes category 30, slot 3, channel 4, shown as Ch 5.
void View_SelChGate::onSelectKeyInSourcePopupMenu(int32_t row) {
    ModelFramework::IModelData* source = modelData(SLOT_KEYIN_SOURCE);
    if (source == nullptr || row < 0) return;
    const int kind = getCurrentKeyInSrcSelectMenuIndex();
    if (kind == kScgKindMix && row < OrvaneChInfo::getAUXChNum())
        (void)source->setValue(KVariant(PatchValue(0, kScgCatMix, 0, 0, (unsigned)row).toData()), 0);
    else if (kind == kScgKindOther && row < OrvaneChInfo::getInputChNum())
        (void)source->setValue(KVariant(PatchValue(0, kScgCatInput, 3, 0, (unsigned)row).toData()), 0);
}

// Brings an existing list in line with a source changed elsewhere; lists that have not been built
// are left for showKeyInSourcePopupMenu(), which reads the source itself.
kerr_t View_SelChGate::updateKeyInSource() {
    const unsigned packed = modelData(SLOT_KEYIN_SOURCE) != nullptr ? modelValueUInt(SLOT_KEYIN_SOURCE) : 0;
    const unsigned category = PatchValue::getCategory(packed);
    const int channel = (int)PatchValue::getChannelNo(packed);
    if (category == kScgCatInput && m_KeyInChannelMenu != nullptr) {
        (void)m_KeyInChannelMenu->setSelectIndex(channel < m_InputChNum ? channel : 0);
        // The channel list shows eight rows at a time, so the new row may be out of view. It is
        // scrolled to the middle only while the user can see it.
        if (m_KeyInChannelMenu->isVisible()) (void)m_KeyInChannelMenu->selectedCellMoveToCenter();
    } else if (category == kScgCatMix && m_KeyInMixMenu != nullptr) {
        (void)m_KeyInMixMenu->setSelectIndex(channel < m_MixChNum ? channel : 0);
    }
    if (m_KeyInSourceButton != nullptr) m_KeyInSourceButton->update();
    return 0;
}

// Works out the button's label and its drawing values; either pointer may be null. Channel 4 of
// category 30 under "Other Ch" gives "Ch 5" over "Post EQ" with a line pitch of 16. A channel past
// the count reads as number 1. If kind and category disagree the text is empty, so a source left
// from another kind is not shown under the wrong name. Self and unknown kinds give no text and an
// opacity of 0.3.
QString View_SelChGate::keyInSourceText(int* linePitch, double* opacity) const {
    const unsigned packed = modelData(SLOT_KEYIN_SOURCE) != nullptr ? modelValueUInt(SLOT_KEYIN_SOURCE) : 0;
    const unsigned category = PatchValue::getCategory(packed);
    const int channel = (int)PatchValue::getChannelNo(packed);
    const int kind = getCurrentKeyInSrcSelectMenuIndex();
    if (linePitch != nullptr) *linePitch = -1;
    if (opacity != nullptr) *opacity = 1.0;
    if (kind == kScgKindOther) {
        if (linePitch != nullptr) *linePitch = 16;
        if (category != kScgCatInput) return QString();
        return QStringLiteral("Ch %1\nPost EQ").arg(channel < OrvaneChInfo::getInputChNum() ? channel + 1 : 1);
    }
    if (kind == kScgKindMix) {
        if (category != kScgCatMix) return QString();
        return QStringLiteral("Mix Out %1").arg(channel < OrvaneChInfo::getAUXChNum() ? channel + 1 : 1);
    }
    if (opacity != nullptr) *opacity = 0.3;
    return QString();
}

// Draws the source button for its delegatePaintEvent signal, taking text and opacity from
// keyInSourceText().
void View_SelChGate::paintKeyInOpt(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    auto* button = qobject_cast<UIWidgets::PAButton*>(widget);
    if (button == nullptr) return;
    int pitch = -1;
    double opacity = 1.0;
    const QString text = keyInSourceText(&pitch, &opacity);
    const int kind = getCurrentKeyInSrcSelectMenuIndex();
    // The enabled state is settled here, so it follows the repaints requested by
    // updateKeyInSrcSelect() and updateKeyInSource(). Without a repaint the button keeps its
    // previous state.
    button->setEnabled(kind == kScgKindOther || kind == kScgKindMix);
    QPainter painter(button);
    // Set before image and text are drawn, so both are dimmed together when the kind has no
    // source.
    painter.setOpacity(opacity);
    PaintStateInfo look;
    look.imageType = PaintStateInfo::IMAGE_TYPE_PIXMAP;
    look.background = button->isHandled() ? ":/SelChView/GateComp/KeyIn_Opt_Btn_handled"
                                          : ":/SelChView/GateComp/KeyIn_Opt_Btn";
    look.drawImage(painter, button->rect(), false);
    (void)UIWidgets::DrawHelper::drawText(painter, button->rect(), text, 11, QColor(QStringLiteral("#FFFFFF")),
                                          kCentred, pitch);
    painter.setOpacity(1.0);
}

// Builds the address of a channel's key-in cue and writes no value. It fails when the channel has
// no address text. The results are joined with |, which keeps a negative, failing code negative.
kerr_t View_SelChGate::updateMmsKeyInCue(const OrvaneChInfo& channel, MMSFUNC::MMSAddress& address) {
    std::string node;
    unsigned index = 0;
    if (channel.getStringAddressAndCh(node, index) < 0) return kFail;
    MMSFUNC::FieldCollectionForKR fields;
    const std::string path = "Cue/" + node + "/Gate/KeyIn/On";
    return address.setAddress(&fields, 6, "Volatile", path.c_str()) | address.setCh(1, index);
}

// Carries a running key-in cue from the channel that has it to the newly selected one; with
// closing set it just switches the cue off. m_KeyInCueCh remembers which channel the page's cue
// belongs to, which may differ from the channel shown.
kerr_t View_SelChGate::updateKeyInCue(bool closing) {
    if (m_KeyInCueButton == nullptr) return 0;
    // Taken from the model and not from m_chInfo, because modelValueChanged() calls this before
    // the base class has handled the new selection.
    const OrvaneChInfo next = modelData(0) != nullptr ? chInfoFromData(modelValueUInt(0)) : OrvaneChInfo();
    const OrvaneChInfo old = m_KeyInCueCh;
    const bool nextHasGate = hasGateModule(next);
    // Without a cue channel yet there is nothing to move: the page goes on
    // following the selection.
    if (!old.isValid()) {
        // A channel without a gate is not taken up, so the page waits for the first selection that
        // has one.
        if (!closing && nextHasGate) m_KeyInCueCh = next;
        return 0;
    }
    MMSFUNC::MMSAddress oldCue;
    kerr_t rc = updateMmsKeyInCue(old, oldCue);
    if (rc < 0) return rc;
    kerr_t status = 0;
    const KVariant value = oldCue.getValue(&status);
    if (status < 0) return status;
    rc |= status;
    // If the cue is off nothing is written, and only the remembered channel moves on.
    if (value.toUInt32() != 0) {
        if (!closing && nextHasGate) {
            OrvaneChInfo pair;
            const bool oldStereo = ((unsigned)old.getModuleParam() & kScgStereoModuleBit) != 0;
            // The same channel, or the stereo partner of the old one, keeps the cue as it is. The
            // early return leaves m_KeyInCueCh on the old channel, so a later move or close
            // switches off the cue that was actually on.
            if (next == old ||
                (oldStereo && m_Link && m_Link->getStereoLinkPair(old, pair) >= 0 && pair.isValid() && pair == next))
                return rc;
            MMSFUNC::MMSAddress nextCue;
            // The new cue goes on before the old one goes off. If the new address cannot be built,
            // the old cue is still switched off below.
            if (updateMmsKeyInCue(next, nextCue) >= 0) rc |= nextCue.setValue(KVariant(1u), 0, 1, 0, 0, 0);
        }
        rc |= oldCue.setValue(KVariant(0u), 0, 1, 0, 0, 0);
    }
    // A channel without a gate does not replace the remembered one.
    if (!closing && nextHasGate) m_KeyInCueCh = next;
    return rc;
}

// ----------------------------------------------------------------- meters

kerr_t View_SelChGate::setMeter() {
    // Without a link reader the channel counts as mono. The flag is a member because
    // drawThresholdMark() uses it to choose its reference meter.
    m_Stereo = m_Link && m_Link->isStereoLink(m_chInfo);
    if (m_Stereo && m_Link) (void)m_Link->getStereoLinkPair(m_chInfo, m_StereoPair);
    const int category = m_chInfo.getCategory();
    const int kind = gateMeterKindOf(category);
    // Leaves before any meter is touched, so the bars stay as they were for a category without a
    // meter kind.
    if (kind < 0) return kFail;
    const int keyIn = getCurrentKeyInSrcSelectMenuIndex();
    bool keyInStereo = m_Stereo;
    // For these three categories, a key taken from another channel or a mix output is shown on the
    // single bar, even though the input and output meters stay in pairs.
    if ((category == OrvaneChInfo::CH_CAT_STIN || category == OrvaneChInfo::CH_CAT_FX_RTN ||
         category == OrvaneChInfo::CH_CAT_STEREO) &&
        (keyIn == kScgKindOther || keyIn == kScgKindMix))
        keyInStereo = false;
    const unsigned id = (unsigned)m_chInfo.getId();
    // Clearing the lowest bit gives the even channel of the pair: ids 4 and 5 both give 4, so the
    // left bar shows 4 and the right bar 5 whichever of them is selected.
    const unsigned pair = id & ~1u;
    // Switches one signal between its mono bar and its stereo pair. It relies on the mono, left
    // and right meters having consecutive indices from first.
    auto place = [&](unsigned first, unsigned point, bool stereo) {
        const struct {
            unsigned index;
            bool shown;
            unsigned channel;
        } parts[] = {{first, !stereo, id}, {first + 1, stereo, pair}, {first + 2, stereo, pair + 1}};
        for (const auto& p : parts) {
            Widget_Meter* m = m_Meters[p.index];
            if (m == nullptr) continue;
            if (!p.shown) {
                m->hide();
                continue;
            }
            m->meterAccessor().set((OrvaneMeterPool::METER_KIND)kind, (OrvaneMeterPool::METERING_POINT)point,
                                   p.channel);
            (void)m->setMeterAccessor(&m->meterAccessor());
            m->show();
        }
    };
    place(METER_KEYIN_MONO, 11, keyInStereo);
    place(METER_IN_MONO, 6, m_Stereo);
    // There is one gain reduction bar, and it reads the selected channel itself, not the even
    // channel of a pair.
    if (Widget_Meter* gr = m_Meters[METER_GR]) {
        gr->meterAccessor().set((OrvaneMeterPool::METER_KIND)kind, (OrvaneMeterPool::METERING_POINT)12, id);
        (void)gr->setMeterAccessor(&gr->meterAccessor());
        gr->show();
    }
    place(METER_OUT_MONO, 13, m_Stereo);
    return 0;
}

kerr_t View_SelChGate::drawThresholdMark() {
    // Needs m_Stereo from setMeter(), which is why callers that may change the channel or its link
    // run setMeter() first.
    Widget_Meter* reference = m_Meters[m_Stereo ? METER_KEYIN_ST_L : METER_KEYIN_MONO];
    const ModelFramework::IModelData* d = modelData(SLOT_THRESHOLD);
    if (m_ThresholdMark == nullptr || reference == nullptr || d == nullptr) return kFail;
    // A parameter without a scale gives no level: the mark stays.
    const int scaling = (int)d->scalingValue();
    if (scaling == 0) return kFail;
    // Brings the stored number to whole decibels; integer division drops the fraction toward zero,
    // so -205 with a scale of 10 gives -20.
    int db = d->value().toInt32() / scaling;
    if (db > 0) db = 0;
    // Minus infinity and anything below the table sit at its foot.
    if (db < kScgMinDb) db = kScgMinDb;
    const Widget_Meter::TableInfo& scale = Widget_Meter::getTableInfo(Widget_Meter::KIND_SELCH_STANDARD);
    if (scale.table == nullptr || scale.tableSize == 0) return kFail;
    // The last table entry stands for 0 dB and each entry before it for one decibel less. With 127
    // entries, 0 dB is entry 126, -20 dB entry 106 and -126 dB entry 0.
    int entry = (int)scale.tableSize - 1 + db;
    // Guards against a table too short to reach down to kScgMinDb.
    if (entry < 0) entry = 0;
    const int h = (int)scale.table[entry];
    const int w = m_ThresholdMark->width(), mh = m_ThresholdMark->height();
    // Puts the mark left of the bar with a gap of half its width, its middle level with the
    // threshold. For the left bar at x 16, y 147, height 215 and a mark of 8 by 10, a table height
    // of 100 gives x 4 and y 257; the middle is then at 262, which is 100 above the bar's foot at
    // 362.
    m_ThresholdMark->move(reference->x() - w - w / 2, reference->y() + reference->height() - h - mh / 2);
    return 0;
}

kerr_t View_SelChGate::updateGRMeterColor() {
    Widget_Meter* gr = m_Meters[METER_GR];
    if (gr == nullptr) return kFail;
    // A missing parameter counts as off.
    const bool on = modelData(SLOT_GATE_ON) != nullptr && modelValueUInt(SLOT_GATE_ON) != 0;
    return gr->setStateBar(PaintStateInfo::IMAGE_TYPE_PIXMAP, on ? kGrOnImage : kGrOffImage);
}

kerr_t View_SelChGate::refreshContents() {
    // A channel without a gate leaves the page untouched, and that is not reported as an error.
    if (!hasGateModule(m_chInfo)) return 0;
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>()) {
        // Closed popups are children too; making them visible here would open them.
        if (isMenuPart(w)) continue;
        const unsigned t = w->tag();
        if (t >= TAG_TYPE_MENU && t <= TAG_KEYIN_MIX_MENU) continue;
        w->setVisible(true);
    }
    // Has to follow the loop, which has just shown mono and stereo bars together; setMeter() hides
    // the ones that do not apply and sets m_Stereo for the mark.
    kerr_t rc = setMeter();
    rc |= drawThresholdMark();
    rc |= updateGateType();
    return rc;
}

// ------------------------------------------------------------------ focus

void View_SelChGate::rememberFocusedWidget() {
    auto* w = qobject_cast<UIWidgets::PAWidget*>(focusWidget());
    // Popup parts are not remembered, since deleteMenus() destroys them and the focus could not
    // return there.
    if (w != nullptr && isAncestorOf(w) && !isMenuPart(w)) m_LastFocused = w;
    else if (w == nullptr && m_LastFocused == nullptr) m_LastFocused = m_ThresholdSlider;
}

// Falls back to the threshold slider until a widget has been remembered, and fails only if there
// is neither.
kerr_t View_SelChGate::focusLastWidget() {
    QWidget* target = m_LastFocused != nullptr ? (QWidget*)m_LastFocused : (QWidget*)m_ThresholdSlider;
    if (target == nullptr) return kFail;
    target->setFocus(Qt::OtherFocusReason);
    return 0;
}

// Refuses while another view has the focus, so that this page does not pull it away.
kerr_t View_SelChGate::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kFail;
    return focusLastWidget();
}

kerr_t View_SelChGate::updateFocus(QWidget& widget) {
    auto* w = qobject_cast<UIWidgets::PAWidget*>(&widget);
    // Remembered even when the page is not the focused view, so the choice takes effect once the
    // page gets the focus back.
    if (w != nullptr && isAncestorOf(w) && !isMenuPart(w)) m_LastFocused = w;
    if (!isCurrentFocusedView()) return kFail;
    return focusLastWidget();
}

// ------------------------------------------------------------------- menu

kerr_t View_SelChGate::updateMenuStatus() {
    OrvaneContextMenu& menu = getContextMenu();
    // Paste and Compare need gate settings in the copy buffer; the channel is asked only once that
    // holds.
    const bool buffered = OrvaneCopyBuffer::bufferedType(nullptr) == kCopyTypeGate;
    const struct {
        unsigned row;
        bool on;
    } kStates[] = {{MENU_DEFAULT, gatePermitted(m_chInfo)},
                   {MENU_COPY, true},
                   {MENU_PASTE, buffered && OrvaneCopyBuffer::canPasteCh(m_chInfo)},
                   {MENU_COMPARE, buffered && OrvaneCopyBuffer::canCompareCh(m_chInfo)}};
    for (const auto& s : kStates)
        if (OrvaneContextMenuItem* item = menu.getItem(s.row)) item->enabled = s.on;
    return refreshContextMenu();
}

kerr_t View_SelChGate::menuCopy() {
    // Copies under the gate type whichever of the two types is active; the message names the
    // active one.
    if (OrvaneCopyBuffer::copyCH((OrvaneCopyBuffer::CopyType)kCopyTypeGate, m_chInfo) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    (void)WMSG::requestWarningMessage("WMID_MENU_COPY", textValue(kScgTypes[getGateTypeMenuIndex()].node));
    // The buffer has just changed, which can make Paste and Compare available.
    return updateMenuStatus();
}

kerr_t View_SelChGate::menuPaste() {
    // Checked again here because eventNotification() calls this without going through the menu and
    // its enabled entries.
    if (OrvaneCopyBuffer::bufferedType(nullptr) != kCopyTypeGate || !OrvaneCopyBuffer::canPasteCh(m_chInfo))
        return kFail;
    if (OrvaneCopyBuffer::pasteCH(m_chInfo) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    (void)WMSG::requestWarningMessage("WMID_MENU_PASTE", textValue(kScgTypes[getGateTypeMenuIndex()].node));
    // Pasting may change type and threshold, so meters, mark and curve are brought up to date at
    // once.
    return refreshContents();
}

kerr_t View_SelChGate::menuCompare() {
    // The same conditions that enable the menu entry; a refusal here gives no message, while a
    // failing compare does.
    if (OrvaneCopyBuffer::bufferedType(nullptr) != kCopyTypeGate || !OrvaneCopyBuffer::canCompareCh(m_chInfo))
        return kFail;
    if (OrvaneCopyBuffer::compareCH(m_chInfo) < 0) {
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
        return kFail;
    }
    (void)WMSG::requestWarningMessage("WMID_MENU_COMPARE", textValue("Gate"));
    return refreshContents();
}

// Resets nothing itself: it opens the confirmation view and passes along this page's name, the
// channel and the copy type, which is ducking or gate by the current type.
kerr_t View_SelChGate::menuDefault() {
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ViewName"), QStringLiteral("View_SelChGate"));
    options.insert(QStringLiteral("_ChInfoData"), QVariant::fromValue(m_chInfo.toData()));
    options.insert(QStringLiteral("_CopyType"),
                   QVariant::fromValue((int)(getGateTypeMenuIndex() == 1 ? kCopyTypeDucking : kCopyTypeGate)));
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmReturnDefaultChSetting"), options, true);
}

// ----------------------------------------------------------------- events

kerr_t View_SelChGate::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractSelCh::eventOpen(rect, options);
    // The cue starts out belonging to the channel the page opens on. Nothing is written here, so a
    // cue that is already on stays on.
    if (hasGateModule(m_chInfo)) m_KeyInCueCh = m_chInfo;
    return rc;
}

kerr_t View_SelChGate::eventRefresh() {
    const kerr_t rc = View_AbstractSelCh::eventRefresh();
    (void)refreshContents();
    (void)updateMenuStatus();
    (void)updateKeyInSrcSelect();
    (void)updateGRMeterColor();
    // The current focus is recorded before it is restored; the other way round, an older
    // remembered widget would take the focus from the one in use.
    if (isCurrentFocusedView()) {
        rememberFocusedWidget();
        (void)focusLastWidget();
    }
    return rc;
}

kerr_t View_SelChGate::eventClose() {
    // The cue is ended before the base class closes the page. A failure does not stop the closing
    // and is joined into the result.
    const kerr_t cue = updateKeyInCue(true);
    // Must come before deleteMenus(), because it tests the focused widget against the popups.
    rememberFocusedWidget();
    const kerr_t rc = View_AbstractSelCh::eventClose();
    deleteMenus();
    return cue | rc;
}

kerr_t View_SelChGate::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t rc = View_AbstractSelCh::eventNotification(options);
    // Copy and paste can also arrive as commands from outside the menu. Their results are dropped
    // and the base class's code is returned.
    const QString command = menuCommandOf(options);
    if (command == QLatin1String("_Copy")) (void)menuCopy();
    else if (command == QLatin1String("_Paste")) (void)menuPaste();
    return rc;
}

kerr_t View_SelChGate::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    // Runs before the base class handles the new channel, while m_KeyInCueCh still names the old
    // one. If the cue cannot be moved, the change is not processed further.
    if (slot == 0 && updateKeyInCue(false) < 0) return kFail;
    if (View_AbstractSelCh::modelValueChanged(slot, data) < 0) return kFail;
    kerr_t rc = 0;
    switch (slot) {
    // A new channel can differ in type, key-in, stereo state and gate switch, so these parts are
    // redone, with the mark after the meters it is placed against.
    case 0:
        rc |= updateGateType();
        rc |= updateKeyInSrcSelect();
        rc |= setMeter();
        rc |= drawThresholdMark();
        rc |= updateGRMeterColor();
        if (isCurrentFocusedView()) {
            rememberFocusedWidget();
            rc |= focusLastWidget();
        }
        break;
    // Linking or unlinking changes which bars are visible, and the mark moves along with its
    // reference bar.
    case SLOT_RELATION:
        rc |= setMeter();
        rc |= drawThresholdMark();
        break;
    case SLOT_GATE_ON: rc |= updateGRMeterColor(); break;
    case SLOT_TYPE:
        // The addresses with #GATE_TYPE now resolve to other parameters. Page and children are
        // refreshed first, so that updateGateType() recalculates the curve after the new addresses
        // are in place.
        rc |= refreshAddress(true);
        for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>()) rc |= w->refreshAddress(true);
        rc |= updateGateType();
        // The kind and the source follow the type.
        [[fallthrough]];
    // The kind decides whether the key-in meter is a single bar or a pair, hence the meters and
    // the mark; the source is then handled by falling through.
    case SLOT_KEYIN_SELECT:
        rc |= updateKeyInSrcSelect();
        rc |= setMeter();
        rc |= drawThresholdMark();
        [[fallthrough]];
    case SLOT_KEYIN_SOURCE: rc |= updateKeyInSource(); break;
    case SLOT_THRESHOLD: rc |= drawThresholdMark(); break;
    // Another user may have other rights, which affects the Default entry.
    case SLOT_CURRENT_USER: rc |= updateMenuStatus(); break;
    default: break;
    }
    return rc;
}

// --------------------------------------------------------------- painting

void View_SelChGate::paintEvent(QPaintEvent*) {
    // Paints just the background image; the widgets on the page draw themselves over it.
    QPainter painter(this);
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QStringLiteral(":/GateComp/gate_bg"));
}

}  // namespace ORVANE
