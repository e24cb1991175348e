// The channel view's fixed widgets and the layout of its thumbnails,
// headers, short meters and separators per channel category.
#include "OrvaneGUI/Main/View_ChView.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <new>

#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_FaderOnButton.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbAUX.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbAssign.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbChNamePlate.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbComp.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbDelay.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbEQ.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbFX.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbGEQ.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbGateDuck.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbInput.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbInsert.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbMember.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

const char View_ChView::kGUIModuleAddress[] = "/ConsoleStatus/GUI:0/Module:0";
const char View_ChView::kMonitorLevelAddress[] = "/Setup/Monitor:0/Level:0/Level:0";

namespace {

typedef OrvaneWidgetFactory CVF;
typedef View_ChView::ThumbnailInfo CVInfo;
using UIWidgets::PaintStateInfo;

const PaintStateInfo::ImageType kCVColour = PaintStateInfo::IMAGE_TYPE_COLOR;
const PaintStateInfo::ImageType kCVImage = PaintStateInfo::IMAGE_TYPE_PIXMAP;

// ---- the fixed widgets -------------------------------------------------------

const UIWidgets::PABaseData kChViewMeterBg = {{KVariant(0), kCVImage, ":/ChView/ChView_bg_meter"}};
// The plate starts without a channel; setViewChName gives it one as soon as a valid channel is
// shown.
const CVF::ChNamePlateData kChViewNamePlate = {-1, -1, 1, 0, 0, false, ":/Common/ChNamePlate/cnp_normal", 0};
// Drawn by the view; the table look stands in.
const UIWidgets::PAButtonData kChViewStepKey = {
    UIWidgets::PAButton::Push, false, "", kCentred, 1,
    {{KVariant(0), 0, "white", nullptr, nullptr, kCVColour, "lightgray", "cyan"}, {}}, 0};
const UIWidgets::PALabelData kChViewTitle = {false, 0, "white", kCentred, "",
                                             {KVariant(0), kCVImage, ":/ChView/stt_ttl_chview_title"}};
const UIWidgets::PAButtonData kChViewPencil = {
    UIWidgets::PAButton::Push, false, "", kCentred, 1,
    {{KVariant(0), 0, "white", nullptr, nullptr, kCVImage, ":/ChView/ChView_pencil_off",
      ":/ChView/ChView_pencil_off_handled"},
     {}},
    0};
const UIWidgets::PAButtonData kChViewClose = {
    UIWidgets::PAButton::Push, false, "", kCentred, 1,
    {{KVariant(0), 0, "white", nullptr, nullptr, kCVImage, ":/Setting/Background/stt_btn_close",
      ":/Setting/Background/stt_btn_close_handled"},
     {}},
    0};
const UIWidgets::PAButtonData kChViewMuteSafe = {
    UIWidgets::PAButton::ToggleOnRelease, true, "Mute Safe", kCentred, 2,
    {{KVariant(0), 13, "#a6a6a6", ":/Common/Icon/icon_mutesafe", ":/Common/Icon/icon_mutesafe", kCVImage,
      ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "white", ":/Common/Icon/icon_mutesafe", ":/Common/Icon/icon_mutesafe", kCVImage,
      ":/Common/Button/bt_lightgreen", ":/Common/Button/bt_lightgreen_handled"}},
    0};
const UIWidgets::PABaseData kChViewRecallSafeFrame = {{KVariant(0), kCVImage, ":ChView/ChView_btn_RecallSafe_bg"}};
const UIWidgets::PAButtonData kChViewRecallSafe = {
    UIWidgets::PAButton::ToggleOnRelease, true, "Recall Safe", kCentred, 2,
    {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kCVImage, ":/Common/Button/bt_off",
      ":/Common/Button/bt_off_handled"},
     {KVariant(1), 13, "white", nullptr, nullptr, kCVImage, ":/Common/bt_lightgreen", ":/Common/bt_lightgreen_handled"}},
    0};
const UIWidgets::PAButtonData kChViewJump = {
    UIWidgets::PAButton::Push, false, "", kCentred, 1,
    {{KVariant(0), 0, "white", nullptr, nullptr, kCVImage, ":/Common/Button/bt_jump_off",
      ":/Common/Button/bt_jump_off_handled"},
     {}},
    0};
// Holds the place and address of the ON key in the table. The constructor puts a
// Widget_FaderOnButton there and deletes this button, so its colours are not meant to be seen.
const UIWidgets::PAButtonData kChViewOnPlaceholder = {
    UIWidgets::PAButton::Push, false, "", kCentred, 1,
    {{KVariant(0), 0, "white", nullptr, nullptr, kCVColour, "lightgray", "cyan"}, {}}, 0};
// The pan: a pan slider with the pan focus look; the level: a plain knob
// with the nominal mark.
const CVF::SliderData kChViewPan = {
    {Qt::Horizontal, {KVariant(0), kCVImage, ":/Common/Pan/pan_fg"}, {KVariant(0), kCVImage, ":/Common/Pan/pan_bg"},
     10, 30, 0, true, 1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, kCVImage, ":/Common/Slider/sld_knob_dot",
      ":/Common/Slider/sld_knob_dot_handled"},
     true, "", kCentred, true, 1},
    Widget_Slider::focus_pan, false};
const CVF::SliderData kChViewLevel = {
    {Qt::Vertical, {KVariant(0), kCVImage, ":/Common/Slider/sld_bar_v_fg"},
     {KVariant(0), kCVImage, ":/Common/Slider/sld_bar_v_bg"}, 44, 46, 0, true, 1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, kCVImage, ":/Common/Slider/sld_knob_v",
      ":/Common/Slider/sld_knob_v_handled"},
     true, "", kCentred, true, 0},
    Widget_Slider::focus_knob_alt, true};
const UIWidgets::PALabelData kChViewLevelText = {true, 10, "white", kCentred, nullptr, {KVariant(0), 0, nullptr}};
// Shared by the mono, left and right fader meters. What they measure is set later, by
// setFaderMeterInfo.
const CVF::MeterData kChViewFaderMeter = {Qt::Vertical, false, 60, 0, 0, 20, 0, kCVImage,
                                          ":/Common/Meter/meter_standard_fg", kCVImage,
                                          ":/Common/Meter/meter_standard_bg", Widget_Meter::KIND_STANDARD};
// Plates are labels and their rows are not clickable, so setMainThumbnailHeader sets them level
// with the top of the container, while the header keys sit three pixels higher.
#define CHVIEW_PLATE_LABEL(name, font, title)                 \
    const UIWidgets::PALabelData name = {false, font, "white", kCentred, title, \
                                         {KVariant(0), kCVImage, ":/ChView/ChView_bt_gray_plate"}}
CHVIEW_PLATE_LABEL(kChViewHeaderHA, 7, "HA");
CHVIEW_PLATE_LABEL(kChViewHeaderFrom, 11, "FROM");
CHVIEW_PLATE_LABEL(kChViewHeaderInsFx, 13, "InsFX");
CHVIEW_PLATE_LABEL(kChViewHeaderFx, 13, "FX");
CHVIEW_PLATE_LABEL(kChViewHeaderAssign, 11, "ASSIGN");
#undef CHVIEW_PLATE_LABEL
// Makes a two-state key that toggles on release. The parameter it switches comes from the row's
// address in kChViewWidgets, not from here.
#define CHVIEW_HEADER_KEY(name, title)                                                                      \
    const UIWidgets::PAButtonData name = {                                                                 \
        UIWidgets::PAButton::ToggleOnRelease, true, title, kCentred, 2,                                    \
        {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, kCVImage, ":/Common/Button/bt_off_pop",            \
          ":/Common/Button/bt_off_pop_handled"},                                                           \
         {KVariant(1), 13, "white", nullptr, nullptr, kCVImage, ":/Common/Button/bt_green",                \
          ":/Common/Button/bt_green_handled"}},                                                            \
        0}
CHVIEW_HEADER_KEY(kChViewHeaderEQ, "EQ");
CHVIEW_HEADER_KEY(kChViewHeaderDyn1, "DYN 1");
CHVIEW_HEADER_KEY(kChViewHeaderDyn2, "DYN 2");
CHVIEW_HEADER_KEY(kChViewHeaderGEQ, "GEQ");
CHVIEW_HEADER_KEY(kChViewHeaderDelay, "DELAY");
#undef CHVIEW_HEADER_KEY
const UIWidgets::PABaseData kChViewLineV = {{KVariant(0), kCVImage, ":/Common/Background/bg_line_v"}};
const UIWidgets::PALabelData kChViewOverMark = {false, 0, "white", kCentred, "",
                                                {KVariant(0), kCVImage, ":/Common/Meter/meter_text_over"}};

// Fills one row with up to two model addresses, for slots 0 and 1, and no children. It stores the
// address of data, so data must have static storage.
#define CHVIEW_ROW(type, name, tag, x, y, w, h, p0, p1, click, focus, opaque, data) \
    {CVF::type, name, tag, x, y, w, h, p0, p1, nullptr, click, focus, opaque, nullptr, nullptr, &data, nullptr}
// The widgets that exist once for the life of the view. The places of the header rows, tags 110 to
// 119, are just starting values: setMainThumbnailHeader moves a header over its thumbnail and
// hideAllThumbnailAccessories hides it again. Code finds the widgets by tag, so a tag changed here
// must be changed there too. The empty row ends the table.
const CVF::WidgetData kChViewWidgets[] = {
    CHVIEW_ROW(WT_BASE, nullptr, 333, 583, 202, 30, 203, nullptr, nullptr, false, false, false, kChViewMeterBg),
    CHVIEW_ROW(WT_CH_NAME_PLATE, nullptr, 101, 43, 70, 88, 78, nullptr, nullptr, true, false, true, kChViewNamePlate),
    CHVIEW_ROW(WT_BUTTON, "ChDec", 103, 13, 118, 60, 60, nullptr, nullptr, true, false, false, kChViewStepKey),
    CHVIEW_ROW(WT_BUTTON, "ChInc", 104, 101, 118, 60, 60, nullptr, nullptr, true, false, false, kChViewStepKey),
    CHVIEW_ROW(WT_LABEL, nullptr, 0, 0, 12, 800, 38, nullptr, nullptr, false, false, false, kChViewTitle),
    CHVIEW_ROW(WT_BUTTON, nullptr, 102, 107, 49, 38, 42, nullptr, nullptr, true, false, false, kChViewPencil),
    CHVIEW_ROW(WT_BUTTON, "Close", 100, 739, 11, 50, 54, nullptr, nullptr, true, false, false, kChViewClose),
    CHVIEW_ROW(WT_BUTTON, nullptr, 105, 161, 129, 158, 42, "/Setup/MuteSafe:0/#SEL_CAT_CH/On:0", nullptr, true, false,
               false, kChViewMuteSafe),
    CHVIEW_ROW(WT_BASE, nullptr, 106, 159, 70, 201, 44, nullptr, nullptr, false, false, false, kChViewRecallSafeFrame),
    CHVIEW_ROW(WT_BUTTON, nullptr, 107, 161, 71, 158, 42, "/Setup/RecallSafe:0/KR:0/#SEL_CAT_CH/SafeOn:0",
               "/Setup/RecallSafe:0/KR:0/#SEL_CAT_CH/Target:0", true, false, false, kChViewRecallSafe),
    CHVIEW_ROW(WT_BUTTON, nullptr, 108, 319, 66, 51, 52, nullptr, nullptr, true, false, false, kChViewJump),
    CHVIEW_ROW(WT_BUTTON, nullptr, 122, 574, 71, 67, 42, "#SEL_CH/Fader:0/On:0", nullptr, true, false, false,
               kChViewOnPlaceholder),
    CHVIEW_ROW(WT_SLIDER, "chview_pan", 125, 568, 127, 78, 30, "#SEL_CH/#PAN", nullptr, false, true, false, kChViewPan),
    CHVIEW_ROW(WT_LABEL, nullptr, 123, 609, 174, 60, 20, nullptr, nullptr, false, false, false, kChViewLevelText),
    CHVIEW_ROW(WT_SLIDER, "chview_slider_level", 124, 616, 191, 44, 230, nullptr, nullptr, true, true, false,
               kChViewLevel),
    CHVIEW_ROW(WT_METER, nullptr, 126, 570, 204, 8, 198, nullptr, nullptr, false, false, true, kChViewFaderMeter),
    CHVIEW_ROW(WT_METER, nullptr, 127, 570, 204, 8, 198, nullptr, nullptr, false, false, true, kChViewFaderMeter),
    CHVIEW_ROW(WT_METER, nullptr, 128, 555, 204, 8, 198, nullptr, nullptr, false, false, true, kChViewFaderMeter),
    CHVIEW_ROW(WT_LABEL, nullptr, 110, 104, 440, 95, 36, nullptr, nullptr, false, false, false, kChViewHeaderHA),
    CHVIEW_ROW(WT_BUTTON, nullptr, 112, 416, 445, 76, 42, "#SEL_CH/PEQ:0/On:0", nullptr, true, false, false,
               kChViewHeaderEQ),
    CHVIEW_ROW(WT_BUTTON, nullptr, 113, 214, 440, 76, 42, "#SEL_CH/Gate:0/On:0", nullptr, true, false, false,
               kChViewHeaderDyn1),
    CHVIEW_ROW(WT_BUTTON, nullptr, 114, 321, 443, 76, 42, "#SEL_CH/Comp:0/On:0", nullptr, true, false, false,
               kChViewHeaderDyn2),
    CHVIEW_ROW(WT_BUTTON, nullptr, 115, 599, 444, 76, 42, "#SEL_CH/GEQ:0/On:0", nullptr, true, false, false,
               kChViewHeaderGEQ),
    CHVIEW_ROW(WT_LABEL, nullptr, 117, 324, 496, 95, 36, nullptr, nullptr, false, false, false, kChViewHeaderFrom),
    CHVIEW_ROW(WT_LABEL, nullptr, 118, 218, 491, 95, 36, nullptr, nullptr, false, false, false, kChViewHeaderInsFx),
    CHVIEW_ROW(WT_BASE, nullptr, 0, 540, 65, 1, 343, nullptr, nullptr, false, false, false, kChViewLineV),
    CHVIEW_ROW(WT_BASE, nullptr, 0, 669, 65, 1, 343, nullptr, nullptr, false, false, false, kChViewLineV),
    CHVIEW_ROW(WT_LABEL, nullptr, 116, 111, 488, 95, 36, nullptr, nullptr, false, false, false, kChViewHeaderFx),
    CHVIEW_ROW(WT_LABEL, nullptr, 334, 550, 174, 30, 10, nullptr, nullptr, false, false, false, kChViewOverMark),
    CHVIEW_ROW(WT_LABEL, nullptr, 111, 432, 498, 95, 36, nullptr, nullptr, false, false, false, kChViewHeaderAssign),
    CHVIEW_ROW(WT_BUTTON, nullptr, 119, 511, 445, 76, 42, "#SEL_CH/Delay:0/On:0", nullptr, true, false, false,
               kChViewHeaderDelay),
    {}};

// One short meter between main thumbnails: its base and the meter.
const UIWidgets::PABaseData kChViewShortMeterBase = {
    {KVariant(0), kCVImage, ":/ChView/ChView_thumbnail_meter_c_bg"}};
const CVF::MeterData kChViewShortMeter = {Qt::Vertical, false, 60, 0, 0, 6, 0, kCVImage,
                                          ":/ChView/ChView_meter_short_fg", kCVImage,
                                          ":/ChView/ChView_meter_short_bg", Widget_Meter::KIND_CHVIEW_SHORT};
// One pair is created per call of makeMainMeter, which looks it up by the tags in these rows and
// then gives both widgets their final tags. Left as they are, the tags would clash with those of
// the next pair.
const CVF::WidgetData kChViewShortMeterWidgets[] = {
    CHVIEW_ROW(WT_BASE, nullptr, 231, 0, 0, 15, 104, nullptr, nullptr, false, false, true, kChViewShortMeterBase),
    CHVIEW_ROW(WT_METER, nullptr, 129, 0, 0, 7, 58, nullptr, nullptr, false, false, true, kChViewShortMeter),
    {}};
#undef CHVIEW_ROW

// ---- the thumbnail tables ----------------------------------------------------

const CVInfo kCVMainCh[] = {1, 4, 7, 8, 19};
// The kCVSub lists run from top to bottom of the right-hand column. Insert and automixer entries
// are the exception: setThumbnailsSub puts them at fixed places outside it.
const CVInfo kCVSubCh[] = {10, 11, 13, 17, 22, 20, 23};
const CVInfo kCVSubStin[] = {10, 11, 13, 17, 22};
const CVInfo kCVMainAux[] = {3, 4, 5, 8, 19};
const CVInfo kCVSubAux[] = {24, 16, 13, 22, 23, 24};
const CVInfo kCVMainMatrix[] = {3, 4, 8, 19};
const CVInfo kCVSubMatrix[] = {24, 16, 24, 22, 23, 24};
const CVInfo kCVMainFxBus[] = {3, 9};
const CVInfo kCVSubFxBus[] = {25, 22, 24};
const CVInfo kCVMainStereo[] = {4, 5, 8, 19};
// Expands to two fields, the list and its length. The argument must be the array itself, since a
// pointer would give a wrong length.
#define CV_LIST(a) a, (unsigned int)(sizeof(a) / sizeof(a[0]))
// One row per channel category: the main list with its length, then the sub list with its length.
// A category without a row gets no thumbnails at all.
const View_ChView::ThumbnailTableRow kCVTableDrav[] = {
    {3, CV_LIST(kCVMainCh), CV_LIST(kCVSubCh)},           {5, CV_LIST(kCVMainCh), CV_LIST(kCVSubStin)},
    {6, CV_LIST(kCVMainCh), CV_LIST(kCVSubStin)},         {9, CV_LIST(kCVMainAux), CV_LIST(kCVSubAux)},
    {14, CV_LIST(kCVMainMatrix), CV_LIST(kCVSubMatrix)},  {15, CV_LIST(kCVMainFxBus), CV_LIST(kCVSubFxBus)},
    {13, CV_LIST(kCVMainStereo), CV_LIST(kCVSubAux)},
};

const CVInfo kCVOldMainCh[] = {0, 1, 4, 7, 8};
const CVInfo kCVOldSubCh[] = {10, 11, 13, 17, 20};
const CVInfo kCVOldMainChExt[] = {0, 1, 4};
const CVInfo kCVOldSubChExt[] = {10, 11, 13, 17};
const CVInfo kCVOldMainStin[] = {0, 1, 4, 19};
const CVInfo kCVOldMainFx[] = {3, 9, 4};
const CVInfo kCVOldSubFx[] = {24, 24, 13, 17};
const CVInfo kCVOldMainDca[] = {2};
const CVInfo kCVOldMainAux[] = {3, 4, 5, 8};
const CVInfo kCVOldSubBus[] = {24, 16, 24};
const CVInfo kCVOldMainAuxExt[] = {3, 4, 8, 12};
const CVInfo kCVOldMainMatrix[] = {3, 4, 19};
const CVInfo kCVOldMainStereo[] = {4, 5, 8};
const CVInfo kCVOldMainSub[] = {3, 4, 8};
const CVInfo kCVOldMainMonitor[] = {24};
// The table for the remaining product types, with the same layout. Category 7 has no sub list; its
// length of 0 keeps setViewSubThumbnail from using the null pointer.
const View_ChView::ThumbnailTableRow kCVTableOlder[] = {
    {3, CV_LIST(kCVOldMainCh), CV_LIST(kCVOldSubCh)},
    {4, CV_LIST(kCVOldMainChExt), CV_LIST(kCVOldSubChExt)},
    {5, CV_LIST(kCVOldMainStin), CV_LIST(kCVOldSubChExt)},
    {6, CV_LIST(kCVOldMainFx), CV_LIST(kCVOldSubFx)},
    {7, CV_LIST(kCVOldMainDca), nullptr, 0},
    {9, CV_LIST(kCVOldMainAux), CV_LIST(kCVOldSubBus)},
    {10, CV_LIST(kCVOldMainAuxExt), CV_LIST(kCVOldSubBus)},
    {14, CV_LIST(kCVOldMainMatrix), CV_LIST(kCVOldSubBus)},
    {13, CV_LIST(kCVOldMainStereo), CV_LIST(kCVOldSubBus)},
    {12, CV_LIST(kCVOldMainSub), CV_LIST(kCVOldSubBus)},
    {11, CV_LIST(kCVOldMainMonitor), CV_LIST(kCVOldSubBus)},
};
#undef CV_LIST

// Per kind of the main row: the header's tag (0 none) and its meter's
// metering point (-1 none).
struct ChViewMainKindRow {
    unsigned int header;
    int point;
};
// Indexed by thumbnail kind, 0 to 20, so users test the tag against 20 first. Kind 8, for example,
// has header tag 114 and metering point 18. Kinds 3 and 19 have a header but -1 as the point,
// because setMainThumbnailMeter picks their point itself, depending on category and product.
const ChViewMainKindRow kCVMainKinds[21] = {
    {0, -1},   {110, 2},  {111, -1}, {117, -1}, {112, 6},  {115, 14}, {0, -1},
    {113, 13}, {114, 18}, {116, 4},  {0, -1},   {0, -1},   {118, 19}, {0, -1},
    {0, -1},   {0, -1},   {0, -1},   {0, -1},   {0, -1},   {119, -1}, {0, -1},
};

// Meter kind by channel category (26: none).
const unsigned int kCVMeterKindOfCategory[16] = {26, 26, 26, 0, 0, 1, 2, 26, 26, 3, 26, 26, 26, 6, 4, 5};

// Marks the main row's containers, so that a rebuild finds the empty ones too.
const char kChViewContainerMark[] = "chViewContainer";

// The first main container starts at (30, 200) and the first thumbnail of the sub column at (680,
// 65); the running offsets in the two layout methods are added to these.
const int kCVMainTop = 200;
const int kCVMainLeft = 30;
const int kCVSubLeft = 680;
const int kCVSubTop = 65;

bool chViewConsoleProduct(int type) { return type == 0 || type == 5 || type == 6; }

// The FX unit number of a channel: its id here, half of it on the older family.
int chViewFxNumber(const OrvaneChInfo& channel) {
    // On the older family two neighbouring ids share a unit: ids 2 and 3 both give 1, while here
    // they stay 2 and 3. The number counts from zero, so titles add one.
    const int id = channel.getId();
    return isConsoleProduct() ? id : id / 2;
}

bool chViewValidChannel(const OrvaneChInfo& channel, unsigned int categoryMask) {
    // The category is checked against 0 to 15 before the shift, because shifting by a negative
    // amount is undefined. An invalid channel with category -1 therefore fails every mask.
    const int c = channel.getCategory();
    return channel.getId() >= 0 && c >= 0 && c < 16 && (categoryMask & (1u << c)) != 0;
}

// Bits of the categories, for the visibility rules.
constexpr unsigned int cvBits(std::initializer_list<int> list) {
    // cvBits({3, 5}) gives 8 | 32 = 40. The categories must lie between 0 and 31 for the shift to
    // be valid.
    unsigned int bits = 0;
    for (int c : list) bits |= 1u << c;
    return bits;
}

// The ON key's two looks, shared by every channel view.
const QVector<PaintStateInfo>& chViewOnKeyLooks() {
    static const QVector<PaintStateInfo> looks = [] {
        // Index 0 is the off look and index 1 the on look. Both entries exist from the start, so
        // the fields can be filled in directly.
        QVector<PaintStateInfo> out(2);
        out[0].fontId = 13;
        out[0].textColor = QColor(QStringLiteral("#a6a6a6"));
        out[0].background = ":/Common/Button/bt_off";
        out[0].handledBackground = ":/Common/Button/bt_off_handled";
        out[1].fontId = 13;
        out[1].textColor = QColor(QStringLiteral("#181818"));
        out[1].background = ":/Common/Button/bt_on";
        out[1].handledBackground = ":/Common/Button/bt_on_handled";
        return out;
    }();
    return looks;
}

}  // namespace

// ---- construction ------------------------------------------------------------

View_ChView::View_ChView(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractMain(info, parent), m_leftCh(-1, -1, false), m_rightCh(-1, -1, false) {
    setObjectName(QStringLiteral("View_ChView"));
    // The widgets must exist before the lookups below. A lookup that finds nothing, or a widget of
    // another class, gives null, and the connections for it are then skipped.
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kChViewWidgets);

    auto byTag = [this](unsigned int tag) { return findChildByTag(tag, 0xFFFFFFFFu); };
    auto button = [&](unsigned int tag) { return qobject_cast<UIWidgets::PAButton*>(byTag(tag)); };
    if (UIWidgets::PAButton* b = button(TAG_PENCIL))
        connect(b, &UIWidgets::PAButton::released, this, &View_ChView::releasedChAttributeButton);
    if (UIWidgets::PAWidget* plate = byTag(TAG_NAME_PLATE))
        connect(plate, &UIWidgets::PAWidget::delegateMouseEvent, this, &View_ChView::chNamePlateMouseEvent);
    if (UIWidgets::PAButton* b = button(TAG_CLOSE))
        connect(b, &UIWidgets::PAButton::released, this, &View_ChView::releasedCloseButton);
    for (unsigned int tag : {(unsigned)TAG_CH_DEC, (unsigned)TAG_CH_INC}) {
        if (UIWidgets::PAButton* b = button(tag)) {
            connect(b, &UIWidgets::PAButton::released, this, &View_ChView::releasedChIncDecButton);
            connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_ChView::paintChInDecButtonEvent);
        }
    }
    if (UIWidgets::PAButton* b = button(TAG_RECALL_SAFE))
        connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_ChView::recallSafeButtonPaintEvent);
    if (UIWidgets::PAButton* b = button(TAG_RECALL_SAFE_JUMP)) {
        connect(b, &UIWidgets::PAButton::released, this, &View_ChView::releasedSettingRecallsafe);
        connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_ChView::paintSettingRecallSafeButtonEvent);
    }
    m_patchLabel = qobject_cast<UIWidgets::PALabel*>(byTag(TAG_HEADER_HA));

    if (UIWidgets::PAWidget* placeholder = byTag(TAG_ON_KEY)) {
        // The real key takes over the placeholder's geometry and tag, so later lookups by that tag
        // find it. It is created with m_chInfo, which is still the invalid channel here.
        m_onKey = new (std::nothrow)
            Widget_FaderOnButton(this, m_chInfo, chViewOnKeyLooks(), Widget_FaderOnButton::BEHAVIOR_PLAIN, 0);
        if (m_onKey != nullptr) {
            m_onKey->setGeometry(placeholder->geometry());
            m_onKey->setTag(TAG_ON_KEY);
        }
        // Deleted after its geometry has been read, and also when the new key could not be made.
        // Otherwise two widgets would share the tag, or a dead placeholder would be shown.
        delete placeholder;
    }

    if (Widget_Slider* pan = qobject_cast<Widget_Slider*>(byTag(TAG_PAN)))
        connect(pan, &UIWidgets::PAWidget::delegateFocusEvent, this, &View_ChView::focusEventViewWidget);
    // Kept as a member, like the label below, because setViewFader uses both. Either may be null,
    // and that method checks for it.
    m_levelSlider = qobject_cast<Widget_Slider*>(byTag(TAG_LEVEL_SLIDER));
    if (m_levelSlider != nullptr) {
        connect(m_levelSlider, &UIWidgets::PAWidget::delegateFocusEvent, this, &View_ChView::focusEventViewWidget);
        connect(m_levelSlider, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_ChView::delegateSliderPaintEvent);
        connect(m_levelSlider, &UIWidgets::PASlider2::positionChanged, this, &View_ChView::delegatePositionChanged);
    }
    m_levelLabel = qobject_cast<UIWidgets::PALabel*>(byTag(TAG_LEVEL_LABEL));

    m_linkControl.reset(new (std::nothrow) OrvaneMMSLinkControl());
    // Without memory the pointer stays empty and the view is built without a link control.
    if (m_linkControl) (void)m_linkControl->initialize(m_linkFields);
    // Slot 0 is missing from this list because the base class has already bound it to the selected
    // channel.
    static const struct {
        unsigned int slot;
        const char* address;
    } kChViewSlots[] = {
        {SLOT_INSERT_POINT, "#SEL_CH/Insert:0/Point:0"},
        {SLOT_PATCH_SOURCE, "#SEL_CH/Patch:0/Source:0"},
        {SLOT_INSERT_PATCH, "#SEL_CH/Insert:0/Module:0/Patch:0/Source:0"},
        {SLOT_GUI_MODULE, kGUIModuleAddress},
        {SLOT_SIGNAL_RELATION, "#SEL_CH/Signal:0/Relation:0"},
        {SLOT_FADER_BANK, "/ConsoleSetup/FaderBank:0/SelectedBank:0"},
        {SLOT_OMNI_PATCH, "/Processing/Omni/OutputPort/Patch/Source"},
        {SLOT_USB_PATCH, "/Processing/USBToHost/OutputPort/Patch/Source"},
        {SLOT_DANTE_PATCH, "/Processing/Dante/OutputPort/Patch/Source"},
        {SLOT_CURRENT_USER, "/StaticSetup/UserAccount/CurrentUserIndex"},
        {SLOT_FADING_ON, "/ConsoleStatus/Fading:0/#FADER_SEL_CH/On:0"},
    };
    for (const auto& s : kChViewSlots) setParameterName(QString::fromLatin1(s.address), s.slot, true);
}

// Qt deletes the child widgets in the base destructor, when this class's part is already gone. A
// signal sent during that time would run a slot on members that no longer exist.
View_ChView::~View_ChView() {
    // The thumbnails die with the view; only the connections go first.
    for (Widget_AbstractModuleThumb* t : m_mainThumbnails + m_subThumbnails) disconnect(t, nullptr, this, nullptr);
}

// Returns static storage that the caller must not free. The count may be null for a caller that
// does not need it.
const View_ChView::ThumbnailTableRow* View_ChView::thumbnailTable(int productType, unsigned int* count) {
    if (chViewConsoleProduct(productType)) {
        if (count) *count = (unsigned int)(sizeof kCVTableDrav / sizeof kCVTableDrav[0]);
        return kCVTableDrav;
    }
    if (count) *count = (unsigned int)(sizeof kCVTableOlder / sizeof kCVTableOlder[0]);
    return kCVTableOlder;
}

// ---- thumbnails --------------------------------------------------------------

Widget_AbstractModuleThumb* View_ChView::createThumbnail(QWidget* parent, ChViewType kind, bool thumbnailType) {
    typedef Widget_AbstractModuleThumb::THUMBNAIL_TYPE T;
    // The flag picks between the channel view and channel bar forms. The main row passes true and
    // the sub column false; kinds built without the type ignore it.
    const T type = thumbnailType ? Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_VIEW
                                 : Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_BAR;
    const bool console = isConsoleProduct();
    Widget_AbstractModuleThumb* t = nullptr;
    switch (kind) {
    case CHVIEW_INPUT_PATCH:
        t = new (std::nothrow) Widget_ModuleThumbInputPatch(parent);
        if (t) t->setObjectName(QStringLiteral("InputPatch"));
        break;
    case CHVIEW_INPUT:
        if (console)
            t = new (std::nothrow) Widget_ModuleThumbInput_DRAV(parent, type);
        else
            t = new (std::nothrow) Widget_ModuleThumbInput(parent, type);
        if (t) t->setObjectName(QStringLiteral("InputHA"));
        break;
    case CHVIEW_MEMBER: t = new (std::nothrow) Widget_ModuleThumbMember(parent, false); break;
    case CHVIEW_SEND_FROM: t = new (std::nothrow) Widget_ModuleThumbSendFrom(parent); break;
    case CHVIEW_EQ: t = new (std::nothrow) Widget_ModuleThumbEQ(parent); break;
    case CHVIEW_GEQ: t = new (std::nothrow) Widget_ModuleThumbGEQ(parent, 0); break;
    case CHVIEW_GATE_DUCK: t = new (std::nothrow) Widget_ModuleThumbGateDuck(parent, type); break;
    case CHVIEW_COMP:
        t = new (std::nothrow) Widget_ModuleThumbComp(parent, type, Widget_ModuleThumbComp::BACKGROUND_MODE_0);
        break;
    case CHVIEW_FX: {
        // A channel with id 2 gives "FX3" with unit 2 on the console family, and "FX2" with unit 1
        // on the older one. Title and unit are fixed at creation.
        const int n = chViewFxNumber(m_chInfo);
        t = new (std::nothrow) Widget_ModuleThumbFX(parent, EffectType::KIND_FX, QStringLiteral("FX%1").arg(n + 1),
                                                    (unsigned int)n, type);
        break;
    }
    case CHVIEW_FX1:
        t = new (std::nothrow) Widget_ModuleThumbFX(parent, EffectType::KIND_FX1, QStringLiteral("FX1"), 0, type);
        break;
    case CHVIEW_FX2:
        t = new (std::nothrow) Widget_ModuleThumbFX(parent, EffectType::KIND_FX2, QStringLiteral("FX2"), 1, type);
        break;
    case CHVIEW_INS_FX: {
        // Two channels share one insert effect on both product families: ids 4 and 5 both give m =
        // 2, shown as "InsFX3".
        const int m = m_chInfo.getId() / 2;
        t = new (std::nothrow) Widget_ModuleThumbFX(parent, EffectType::KIND_INS_FX,
                                                    QStringLiteral("InsFX%1").arg(m + 1), (unsigned int)m, type);
        break;
    }
    case CHVIEW_AUX: t = new (std::nothrow) Widget_ModuleThumbAUX(parent); break;
    case CHVIEW_OUTPUT: t = new (std::nothrow) Widget_ModuleThumbOutput(parent, false); break;
    case CHVIEW_ASSIGN: t = new (std::nothrow) Widget_ModuleThumbAssign(parent, false); break;
    case CHVIEW_DELAY: t = new (std::nothrow) Widget_ModuleThumbDelay(parent, type); break;
    case CHVIEW_AUTOMIXER:
        // Uses the channel view form even though the sub column asks for the bar form; the insert
        // thumbnail below does the same.
        t = new (std::nothrow) Widget_ModuleThumbAutoMixer(parent, Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_VIEW);
        break;
    case CHVIEW_LIBRARY: t = new (std::nothrow) Widget_ModuleThumbLibrary(parent); break;
    case CHVIEW_INSERT:
        t = new (std::nothrow) Widget_ModuleThumbInsert(parent, Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_VIEW);
        break;
    // An unknown kind still gives a plain thumbnail. The result is null only when memory runs out,
    // and the callers test for that.
    default: t = new (std::nothrow) Widget_AbstractModuleThumb(parent, 0); break;
    }
    return t;
}

// Presses are handled alike for both groups, while focus and selection frames belong to the main
// row and a painted background to the sub column. For the main row the thumbnail must already have
// its final size, since the blink area is computed from it here.
void View_ChView::bindThumbnailSignals(Widget_AbstractModuleThumb& thumb, bool main) {
    connect(&thumb, &UIWidgets::PAButton::pressed, this, &View_ChView::pressedThumbnails);
    if (main) {
        connect(&thumb, &Widget_AbstractModuleThumb::paintFocusFrameEvent, this, &View_ChView::paintFocusFrame);
        connect(&thumb, &Widget_AbstractModuleThumb::paintSelectFrameEvent, this, &View_ChView::paintSelectFrame);
        connect(&thumb, &Widget_AbstractModuleThumb::refreshFocus, this, &View_ChView::refreshFocus);
        // The frames' ring, as paintFocusFrame and paintSelectFrame draw it
        // round the thumbnail (placed by now).
        const QRect r = thumb.rect();
        thumb.setBlinkArea(QRegion(r) - QRegion(r.adjusted(kFrameBorder, kFrameBorder, -kFrameBorder, -kFrameBorder)));
    } else {
        connect(&thumb, &Widget_AbstractModuleThumb::paintBackground, this, &View_ChView::paintThumbBackgroundSub);
    }
}

kerr_t View_ChView::setThumbnailsMain(const ThumbnailInfo* list, unsigned int count,
                                      QList<Widget_AbstractModuleThumb*>& out) {
    if (list == nullptr) return kFail;
    // Offset of the next container from the left edge of the row. With two thumbnails 99 pixels
    // wide the containers start at 30 and at 30 + 99 + 1 = 130.
    int x = 0;
    for (unsigned int i = 0; i < count; ++i) {
        const ThumbnailInfo k = list[i];
        // A gap takes 60 pixels and creates no widget, so it does not appear in the output list.
        if (k == CHVIEW_GAP_MAIN) {
            x += 60;
            continue;
        }
        UIWidgets::PABase* container = new (std::nothrow) UIWidgets::PABase(this);
        if (container == nullptr) continue;
        container->setTag(i);
        // Set before the thumbnail is made: if that fails, the container stays behind without
        // being in the list, and setViewMainThumbnail finds it by this mark.
        container->setProperty(kChViewContainerMark, true);
        connect(container, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_ChView::paintThumbnailMain);
        Widget_AbstractModuleThumb* t = createThumbnail(container, (ChViewType)k, true);
        if (t == nullptr) continue;
        (void)t->setThumbnailType(Widget_AbstractModuleThumb::THUMBNAIL_TYPE_CH_VIEW);
        const int w = t->width();
        // A lone output thumbnail is centred instead of starting at the left. At 100 pixels wide x
        // becomes 200, so the container starts at 230.
        if (count == 1 && k == CHVIEW_OUTPUT) x = 250 - w / 2;
        (void)container->setOpaquePaint(false);
        // The container is 140 high and the thumbnail fills the lower 100. The 40 pixels above it
        // are room for the header that setMainThumbnailHeader places there.
        container->setGeometry(x + kCVMainLeft, kCVMainTop, w, 140);
        t->move(0, 40);
        t->resize(w, 100);
        (void)t->setOpaquePaint(false);
        // The kind doubles as the tag. Headers, meters and the automixer rule use it later to tell
        // which thumbnail this is.
        t->setTag(k);
        t->setClickable(k != CHVIEW_INPUT_PATCH);
        (void)t->setButtonType(UIWidgets::PAButton::Push);
        t->show();
        (void)setThumbnailChInfo(*t, m_chInfo);
        // Bit 1 rounds the left end and bit 2 the right end: the first thumbnail gets 1, the last
        // 2, a single one 3 and those between 0. makeMainMeter reads the value back to choose the
        // look of the meter's base.
        unsigned int corners = 0;
        if (i == 0) corners |= 1;
        if (i + 1 == count) corners |= 2;
        (void)t->setRoundedCorner(corners);
        container->show();
        bindThumbnailSignals(*t, true);
        out.append(t);
        x += w + 1;
    }
    return 0;
}

kerr_t View_ChView::setMainThumbnailHeader(const QList<Widget_AbstractModuleThumb*>& list) {
    for (Widget_AbstractModuleThumb* t : list) {
        QWidget* container = t->parentWidget();
        const unsigned int tag = t->tag();
        // The range test stands before the table access and protects it. Thumbnails placed
        // directly on the view have no container to hold a header and are passed over.
        if (container == nullptr || container == this || tag > 20 || kCVMainKinds[tag].header == 0) continue;
        UIWidgets::PAWidget* header = findChildByTag(kCVMainKinds[tag].header, 0xFFFFFFFFu);
        if (header == nullptr) continue;
        if (tag == CHVIEW_FX) retitleFxHeader();
        const QRect c = container->geometry();
        // Centres the header on the container. For a container from 30 to 129 and a key 76 wide,
        // the middle is 79 and x becomes 79 - 38 = 41.
        const int x = (c.left() + c.right()) / 2 - header->width() / 2;
        const int y = header->clickable() ? c.top() - 3 : c.top();
        header->move(x, y);
        // The headers were created in the constructor, before the containers, so without this the
        // containers would lie on top of them.
        header->raise();
        header->show();
    }
    return 0;
}

unsigned int View_ChView::meterIndexOf(const OrvaneChInfo& channel) {
    int index = channel.getId();
    // Extension inputs are metered after the normal inputs. With 32 normal inputs, for example,
    // extension id 2 would give index 34.
    if (channel.getCategory() == OrvaneChInfo::CH_CAT_INPUT_EXT) index += OrvaneChInfo::getInputChNum();
    return (unsigned int)index;
}

unsigned int View_ChView::meterKindOfChannel() const {
    // Gives 26, the table's value for no meter, when the category is outside the table.
    const int c = m_chInfo.getCategory();
    return c >= 0 && c < 16 ? kCVMeterKindOfCategory[c] : 26u;
}

kerr_t View_ChView::setMainThumbnailMeter(const QList<Widget_AbstractModuleThumb*>& list) {
    typedef OrvaneMeterPool::METER_KIND K;
    typedef OrvaneMeterPool::METERING_POINT P;
    const unsigned int n = meterIndexOf(m_chInfo);
    const int c = m_chInfo.getCategory();
    const K kind = (K)meterKindOfChannel();
    const bool console = isConsoleProduct();
    for (Widget_AbstractModuleThumb* t : list) {
        const unsigned int tag = t->tag();
        if (tag > 20) continue;
        // Stands apart from the chain below on purpose of the result: the EQ of a stereo channel
        // gets this meter at its left edge and then a second one at its right edge, from the
        // table's point 6.
        if (tag == CHVIEW_EQ && c == OrvaneChInfo::CH_CAT_STEREO) (void)makeMainMeter(t, (K)6, (P)4, n, true);
        // On the console family the effect has a meter kind of its own and is indexed by the
        // channel's id. On the older family the chain goes on to the table, which holds point 4
        // for it.
        if (tag == CHVIEW_FX && console) {
            (void)makeMainMeter(t, (K)16, (P)0, (unsigned int)m_chInfo.getId(), false);
        } else if (tag == CHVIEW_SEND_FROM) {
            // The category test is inside the branch, so a category not listed here gets no meter
            // on this thumbnail.
            if (c == 9 || c == 10 || c == 12 || c == 14 || (c == 15 && console)) (void)makeMainMeter(t, kind, (P)4, n, false);
        } else if (tag == CHVIEW_DELAY) {
            if (console) (void)makeMainMeter(t, kind, (P)19, n, false);
        } else if (tag == CHVIEW_INPUT && !console && c == OrvaneChInfo::CH_CAT_STIN) {
            (void)makeMainMeter(t, kind, (P)4, n, false);
        } else if (kCVMainKinds[tag].point >= 0) {
            (void)makeMainMeter(t, kind, (P)kCVMainKinds[tag].point, n, false);
        }
    }
    return 0;
}

kerr_t View_ChView::makeMainMeter(Widget_AbstractModuleThumb* thumb, OrvaneMeterPool::METER_KIND kind,
                                  OrvaneMeterPool::METERING_POINT point, unsigned int meterIndex, bool leftEdge) {
    if (thumb == nullptr) return kFail;
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kChViewShortMeterWidgets);
    // Finds the base just created, by the tag it has from the table. This works because earlier
    // bases were retagged below.
    UIWidgets::PAWidget* base = findChildByTag(TAG_METER_BASE_NEW, 0xFFFFFFFFu);
    if (base == nullptr) return kFail;
    // The right end of the row and, for a left-edge meter, the left end have their own paint
    // handlers. A lone thumbnail has corner value 3, matches neither test and gets the handler for
    // the middle.
    const unsigned int corner = thumb->roundedCorner();
    if (corner == 2)
        connect(base, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_ChView::paintThumbnailMeterBaseRightEvent);
    else if (corner == 1 && leftEdge)
        connect(base, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_ChView::paintThumbnailMeterBaseLeftEvent);
    else
        connect(base, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_ChView::paintThumbnailMeterBaseEvent);
    QWidget* container = thumb->parentWidget();
    int edge = -1;
    if (container != nullptr && container != this)
        edge = leftEdge ? container->geometry().left() : container->geometry().right();
    // Centres the base on the container's edge. With the right edge at 129 and a base 15 wide, x
    // is 129 - 7 = 122 and the base covers 122 to 136. The meter, 7 wide, goes to 126 and covers
    // 126 to 132, around the same middle.
    base->move(edge - base->width() / 2, 222);
    // The list's length gives consecutive tags and must be read before the append.
    base->setTag(TAG_METER_BASE_FIRST + (unsigned int)m_meterBases.size());
    base->raise();
    base->show();
    m_meterBases.append(base);

    Widget_Meter* meter = qobject_cast<Widget_Meter*>(findChildByTag(TAG_SHORT_METER_NEW, 0xFFFFFFFFu));
    // The base is already in m_meterBases by now, so if the meter is missing it is still deleted
    // by the next hideAllThumbnailAccessories.
    if (meter == nullptr) return kFail;
    // The accessor is changed in place and then handed back to the meter that owns it.
    // setFaderMeterInfo and setThumbnailsMeterChInfo follow the same two steps.
    meter->meterAccessor().set(kind, point, meterIndex);
    (void)meter->setMeterAccessor(&meter->meterAccessor());
    meter->move(edge - meter->width() / 2, 240);
    meter->setTag(TAG_SHORT_METER_FIRST + (unsigned int)m_mainMeters.size());
    // Raised after the base, so the meter lies on top of it.
    meter->raise();
    meter->show();
    m_mainMeters.append(meter);
    return 0;
}

kerr_t View_ChView::setThumbnailsSub(const ThumbnailInfo* list, unsigned int count,
                                     QList<Widget_AbstractModuleThumb*>& out) {
    if (list == nullptr) return kFail;
    // Offset of the next entry below the top of the column. Thumbnails add their height plus 5,
    // gaps a fixed amount. A thumbnail 62 pixels high thus takes 67, the same as a short gap, and
    // a long gap equals three of them.
    int y = 0;
    for (unsigned int i = 0; i < count; ++i) {
        const ThumbnailInfo k = list[i];
        if (k == CHVIEW_GAP_LONG) {
            y += 201;
        } else if (k == CHVIEW_GAP_SHORT) {
            y += 67;
        } else {
            Widget_AbstractModuleThumb* t = createThumbnail(this, (ChViewType)k, false);
            if (t != nullptr) {
                // Automixer and insert have fixed places left of the column, so they leave y alone
                // and the next entry moves up to where they would have been.
                if (k == CHVIEW_AUTOMIXER) {
                    t->move(373, 80);
                } else if (k == CHVIEW_INSERT) {
                    t->move(455, 80);
                } else {
                    // A lone output thumbnail is centred in the column: 100 pixels high gives y =
                    // 177 - 50 = 127, which puts its top at 192.
                    if (count == 1 && k == CHVIEW_OUTPUT) y = 177 - t->height() / 2;
                    t->move(kCVSubLeft, y + kCVSubTop);
                    y += t->height() + 5;
                }
                t->setTag(k);
                t->setClickable(k != CHVIEW_INPUT_PATCH);
                (void)t->setButtonType(UIWidgets::PAButton::Push);
                t->show();
                (void)setThumbnailChInfo(*t, m_chInfo);
                bindThumbnailSignals(*t, false);
                out.append(t);
                if (k == CHVIEW_INSERT) (void)makeSeparator(CHVIEW_INSERT, QRect(QPoint(452, 70), QPoint(452, 175)));
                if (k == CHVIEW_AUTOMIXER)
                    (void)makeSeparator(CHVIEW_AUTOMIXER, QRect(QPoint(370, 70), QPoint(370, 175)));
                // These three get no horizontal line below them. Automixer and insert have
                // received their own vertical line just above.
                if (k == CHVIEW_AUTOMIXER || k == CHVIEW_LIBRARY || k == CHVIEW_INSERT) continue;
            }
        }
        const bool last = i + 1 == count;
        // Of two short gaps in a row the first draws no line, so the pair looks like one larger
        // space. The last entry draws none either, as nothing follows it.
        const bool gapPair = k == CHVIEW_GAP_SHORT && !last && list[i + 1] == CHVIEW_GAP_SHORT;
        if (last || gapPair) continue;
        UIWidgets::PABase* line = new (std::nothrow) UIWidgets::PABase(this);
        if (line == nullptr) continue;
        (void)line->addState(KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "#808080");
        // Lies five pixels above the next entry. After a first thumbnail 62 high, which covers 65
        // to 126, y is 67: the line is drawn at 127 and the next thumbnail starts at 132. Both
        // corner points belong to the rectangle, so it is 88 pixels wide and 1 high.
        line->setGeometry(QRect(QPoint(685, y + 60), QPoint(772, y + 60)));
        line->raise();
        line->show();
        m_separators.append(line);
    }
    return 0;
}

kerr_t View_ChView::makeSeparator(unsigned int tag, const QRect& rect) {
    UIWidgets::PABase* line = new (std::nothrow) UIWidgets::PABase(this);
    if (line == nullptr) return kFail;
    (void)line->addState(KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/ChView/ChView_partition_v_short");
    line->setGeometry(rect);
    line->raise();
    line->show();
    // The tag links the line to its thumbnail's kind, so setThumbnailChInfo can show and hide the
    // automixer's line together with the thumbnail.
    line->setTag(tag);
    (void)line->setOpaquePaint(false);
    // Needed here as well as in setThumbnailChInfo, because setThumbnailsSub calls that method
    // before this line exists.
    if (tag == CHVIEW_AUTOMIXER) line->setVisible(m_chInfo.hasAutoMixer());
    m_separators.append(line);
    return 0;
}

// The channel is set first, since addresses, conditions and cache are then refreshed for it. The
// tag must already be set too, or the automixer rule below would not apply.
kerr_t View_ChView::setThumbnailChInfo(Widget_AbstractModuleThumb& thumb, const OrvaneChInfo& channel) {
    (void)thumb.setChInfo(channel);
    (void)thumb.refreshAddress(true);
    (void)thumb.refreshConditions();
    (void)thumb.refreshCache();
    if (thumb.tag() == CHVIEW_AUTOMIXER) {
        // Overrules the show() that setThumbnailsSub made just before: a channel without an
        // automixer hides the thumbnail and its line but keeps both widgets for the next channel.
        const bool visible = channel.hasAutoMixer();
        thumb.setVisible(visible);
        for (UIWidgets::PAWidget* s : m_separators)
            if (s->tag() == CHVIEW_AUTOMIXER) s->setVisible(visible);
    }
    return 0;
}

void View_ChView::retitleFxHeader() {
    // The header is one fixed label shared by all effect channels, so its number has to follow
    // m_chInfo.
    if (UIWidgets::PALabel* fx = qobject_cast<UIWidgets::PALabel*>(findChildByTag(TAG_HEADER_FX, 0xFFFFFFFFu))) {
        (void)fx->setTitle(QStringLiteral("FX%0").arg(chViewFxNumber(m_chInfo) + 1));
        fx->update();
    }
}

// Moves thumbnails that are already built to m_chInfo without creating new ones. The list of kinds
// depends on the category, so another category needs the setView methods instead.
kerr_t View_ChView::setThumbnailsChInfo(const QList<Widget_AbstractModuleThumb*>& list) {
    for (Widget_AbstractModuleThumb* t : list) {
        (void)setThumbnailChInfo(*t, m_chInfo);
        if (t->tag() == CHVIEW_FX) retitleFxHeader();
    }
    return 0;
}

kerr_t View_ChView::hideAllThumbnailAccessories() {
    // The headers are fixed widgets and are just hidden, to be shown again where needed. Short
    // meters and their bases are made anew for each main row, so they are deleted and their lists
    // emptied.
    for (unsigned int tag = 109; tag <= 119; ++tag)
        if (UIWidgets::PAWidget* w = findChildByTag(tag, 0xFFFFFFFFu)) w->hide();
    for (UIWidgets::PAWidget* w : m_mainMeters + m_meterBases) delete w;
    m_mainMeters.clear();
    m_meterBases.clear();
    return 0;
}

kerr_t View_ChView::clearThumbnailList(QList<Widget_AbstractModuleThumb*>& list, bool withContainer) {
    for (Widget_AbstractModuleThumb* t : list) {
        // Disconnected first, so that nothing the thumbnail emits while it is being deleted
        // reaches the view.
        disconnect(t, nullptr, this, nullptr);
        // Cleared before the deletion, or the remembered focus would point to a dead widget.
        if (m_focusMemory == t) m_focusMemory = nullptr;
        QWidget* container = t->parentWidget();
        // Deleting the container also deletes the thumbnail, its Qt child, so just one of the two
        // may be deleted here.
        if (withContainer && container != nullptr && container != this)
            delete container;
        else
            delete t;
    }
    list.clear();
    return 0;
}

kerr_t View_ChView::setViewMainThumbnail() {
    (void)hideAllThumbnailAccessories();
    (void)clearThumbnailList(m_mainThumbnails, true);
    // Containers whose thumbnail could not be made are not in the list.
    for (UIWidgets::PABase* c : findChildren<UIWidgets::PABase*>(QString(), Qt::FindDirectChildrenOnly))
        if (c->property(kChViewContainerMark).toBool()) delete c;
    // Headers and meters are placed from the containers' geometry, so they come after the
    // thumbnails. A category that is missing from the table leaves the row empty, which is not an
    // error.
    unsigned int rows = 0;
    const ThumbnailTableRow* table = thumbnailTable((int)OrvaneProductInfo::getInstance()->productType(), &rows);
    for (unsigned int r = 0; r < rows; ++r) {
        if ((int)table[r].category != m_chInfo.getCategory()) continue;
        if (table[r].mainCount == 0) break;
        (void)setThumbnailsMain(table[r].mainList, table[r].mainCount, m_mainThumbnails);
        (void)setMainThumbnailHeader(m_mainThumbnails);
        (void)setMainThumbnailMeter(m_mainThumbnails);
        break;
    }
    return 0;
}

kerr_t View_ChView::setViewSubThumbnail() {
    (void)clearThumbnailList(m_subThumbnails, false);
    for (UIWidgets::PAWidget* s : m_separators) delete s;
    // Must be emptied before the new thumbnails are made: setThumbnailChInfo walks this list while
    // they are being set up and would meet the deleted lines.
    m_separators.clear();
    unsigned int rows = 0;
    const ThumbnailTableRow* table = thumbnailTable((int)OrvaneProductInfo::getInstance()->productType(), &rows);
    for (unsigned int r = 0; r < rows; ++r) {
        if ((int)table[r].category != m_chInfo.getCategory()) continue;
        if (table[r].subCount > 0) (void)setThumbnailsSub(table[r].subList, table[r].subCount, m_subThumbnails);
        break;
    }
    return 0;
}

// ---- meters ------------------------------------------------------------------

kerr_t View_ChView::setFaderMeters() {
    const bool shown = chViewValidChannel(m_chInfo, cvBits({3, 4, 5, 6, 9, 10, 12, 13, 14, 15}));
    // Mono and the left and right pair exclude each other through m_stereo. The pair uses m_leftCh
    // and m_rightCh, so these and m_stereo must be up to date before this is called.
    if (shown) {
        (void)setFaderMeterInfo(TAG_METER_MONO, !m_stereo, m_chInfo);
        (void)setFaderMeterInfo(TAG_METER_LEFT, m_stereo, m_leftCh);
        (void)setFaderMeterInfo(TAG_METER_RIGHT, m_stereo, m_rightCh);
    } else {
        for (unsigned int tag : {(unsigned)TAG_METER_MONO, (unsigned)TAG_METER_RIGHT, (unsigned)TAG_METER_LEFT})
            if (UIWidgets::PAWidget* m = findChildByTag(tag, 0xFFFFFFFFu)) m->hide();
    }
    if (UIWidgets::PAWidget* bg = findChildByTag(TAG_METER_BACKGROUND, 0xFFFFFFFFu)) bg->setVisible(shown);
    if (UIWidgets::PAWidget* over = findChildByTag(TAG_OVER_MARK, 0xFFFFFFFFu)) {
        over->setVisible(shown);
        // The mark is 30 pixels wide. At 559 its middle is 574, the middle of a meter 8 wide at x
        // 570; at 550 it is 565, between the meters at 555 and 570.
        if (shown) over->move(m_stereo ? 550 : 559, 174);
    }
    return 0;
}

kerr_t View_ChView::setFaderMeterInfo(unsigned int tag, bool visible, const OrvaneChInfo& channel) {
    Widget_Meter* meter = qobject_cast<Widget_Meter*>(findChildByTag(tag, 0xFFFFFFFFu));
    if (meter == nullptr) return kFail;
    meter->setVisible(visible);
    const int c = channel.getCategory();
    // Visibility is set before this test, so hiding works for a channel of any kind. The mask
    // leaves out 10 and 12, which setFaderMeters accepts, because kCVMeterKindOfCategory has no
    // meter kind for them.
    if (visible && c >= 0 && c < 16 && (cvBits({3, 4, 5, 6, 9, 13, 14, 15}) & (1u << c)) != 0) {
        meter->meterAccessor().set((OrvaneMeterPool::METER_KIND)kCVMeterKindOfCategory[c],
                                   OrvaneMeterPool::METERING_POINT_POST_ON, meterIndexOf(channel));
        (void)meter->setMeterAccessor(&meter->meterAccessor());
    }
    return 0;
}

kerr_t View_ChView::setThumbnailsMeterChInfo() {
    const unsigned int index = meterIndexOf(m_chInfo);
    for (UIWidgets::PAWidget* w : m_mainMeters) {
        Widget_Meter* meter = qobject_cast<Widget_Meter*>(w);
        if (meter == nullptr) continue;
        Widget_Meter::OrvaneMeterAccessor& a = meter->meterAccessor();
        // Kind and point stay as makeMainMeter chose them and the index alone changes. Both depend
        // on the category, so this fits a move to another channel of the same category; otherwise
        // the meters must be rebuilt.
        a.set(a.kind(), a.point(), index);
        (void)meter->setMeterAccessor(&a);
    }
    return 0;
}

// ---- visibility ----------------------------------------------------------------

kerr_t View_ChView::setViewChName() {
    const bool visible = chViewValidChannel(m_chInfo, cvBits({3, 4, 5, 6, 7, 9, 10, 11, 12, 13, 14, 15}));
    for (unsigned int tag : {(unsigned)TAG_NAME_PLATE, (unsigned)TAG_PENCIL, (unsigned)TAG_CH_DEC, (unsigned)TAG_CH_INC})
        if (UIWidgets::PAWidget* w = findChildByTag(tag, 0xFFFFFFFFu)) w->setVisible(visible);
    // A hidden plate keeps its previous channel and gets the new one the next time it is shown.
    if (visible)
        if (Widget_ChNamePlate* plate = qobject_cast<Widget_ChNamePlate*>(findChildByTag(TAG_NAME_PLATE, 0xFFFFFFFFu)))
            (void)plate->setChInfo(m_chInfo);
    return 0;
}

kerr_t View_ChView::setViewAssign() {
    // Mute safe is offered for categories 3 to 6. Recall safe covers 3 to 15 except 11, and its
    // frame, toggle and jump key appear and disappear together.
    const bool muteSafe = chViewValidChannel(m_chInfo, cvBits({3, 4, 5, 6}));
    const bool recallSafe = chViewValidChannel(m_chInfo, cvBits({3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15}));
    if (UIWidgets::PAWidget* w = findChildByTag(TAG_MUTE_SAFE, 0xFFFFFFFFu)) w->setVisible(muteSafe);
    for (unsigned int tag : {(unsigned)TAG_RECALL_SAFE_FRAME, (unsigned)TAG_RECALL_SAFE, (unsigned)TAG_RECALL_SAFE_JUMP})
        if (UIWidgets::PAWidget* w = findChildByTag(tag, 0xFFFFFFFFu)) w->setVisible(recallSafe);
    return 0;
}

kerr_t View_ChView::setViewFader() {
    // The ON key may be null if it could not be created. Its mask lacks category 11, which the
    // next one has: such a channel shows a level slider without an ON key.
    if (m_onKey != nullptr) m_onKey->setVisible(chViewValidChannel(m_chInfo, cvBits({3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 14, 15})));
    const bool level = chViewValidChannel(m_chInfo, cvBits({3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    if (m_levelLabel != nullptr) m_levelLabel->setVisible(level);
    if (m_levelSlider != nullptr) m_levelSlider->setVisible(level);
    return 0;
}

kerr_t View_ChView::setViewPan() {
    Widget_Slider* pan = qobject_cast<Widget_Slider*>(findChildByTag(TAG_PAN, 0xFFFFFFFFu));
    if (pan == nullptr) return kFail;
    // A matrix gets the pan just when it is stereo; for the categories in the mask m_stereo plays
    // no part.
    const bool visible = (m_chInfo.getCategory() == OrvaneChInfo::CH_CAT_MATRIX && m_stereo) ||
                         chViewValidChannel(m_chInfo, cvBits({3, 4, 5, 6, 8, 9, 10, 13}));
    pan->setVisible(visible);
    // Done for a hidden slider too, so it already has the right form when it is shown again.
    return setPanWidget(*pan);
}

kerr_t View_ChView::setPanWidget(Widget_Slider& slider) {
    const int c = m_chInfo.getCategory();
    // Categories 5, 6, 10 and 13 use the balance form without a condition. For 9 and 14 it depends
    // on the signal relation: a value other than 0 gives balance, while 0 or a slot without a
    // model gives pan.
    bool balance = c == 5 || c == 6 || c == 10 || c == 13;
    if ((c == 9 || c == 14) && modelData(SLOT_SIGNAL_RELATION) != nullptr && modelValueUInt(SLOT_SIGNAL_RELATION) != 0)
        balance = true;
    // Repaints on a real change of form, not on each call.
    if (slider.balance != balance) {
        slider.balance = balance;
        slider.update();
    }
    return 0;
}

}  // namespace ORVANE
