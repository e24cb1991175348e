// The recorder page's screen: its widget tables.
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/Service/ServiceRecorder_p.h"

#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {
namespace servicerecorder_p {

namespace {

// Describes the recorder page as constant data: tables of rows that give a widget's type, name,
// tag, rectangle, parameter address, flags and a pointer to its look. kRecorderLayout is the root,
// and four of its rows are containers whose last field points to a child table for the tabs, the
// title list, the input/output page or the controller strip. Looks are defined ahead of the rows
// that point to them, and an empty row ends a table. The transport keys are a separate table that
// the root does not reach, and kRecorderParams lists parameter addresses, some of them shared with
// the rows.
typedef OrvaneWidgetFactory RecWF;
using UIWidgets::PAButton;
using UIWidgets::PaintStateInfo;

// The bits equal Qt::AlignLeft (0x1) together with Qt::AlignVCenter (0x80), so text using it
// starts at the left edge and is centred vertically; kRecLeft carries the horizontal bit alone.
const unsigned int kRecLeftMiddle = 0x81;
const unsigned int kRecLeft = 0x1;
// Both tab keys carry this one address, so the page number stored there decides which of them is
// lit. It is also the first entry of kRecorderParams.
const char kRecTabAddress[] = "/ConsoleStatus/GUI:0/View_ServiceRecorder:0/Tab:0/Page:0";
const char kRecAutoScroll[] = "/Setup/Recorder:0/Playback:0/AutoScroll:0";
// The record level address is given to a label and a slider in kRecInOutRows, and the playback
// address below is used the same way, so the printed level and the knob follow one value. Changing
// one row's address without the other would split them.
const char kRecRecordLevel[] = "/Setup/Recorder:0/Record:0/Level:0";
const char kRecPlaybackLevel[] = "/Setup/Recorder:0/Playback:0/Level:0";
// Left and right differ in the OutputPort index alone, 0 for left and 1 for right. The same
// constants go into the source key rows and into kRecorderParams, which keeps the two places in
// step.
const char kRecSourceL[] = "/Setup/Recorder:0/Record:0/OutputPort:0/Patch:0/Source:0";
const char kRecSourceR[] = "/Setup/Recorder:0/Record:0/OutputPort:1/Patch:0/Source:0";

// Takes the place of the controller strip: its row in kRecorderLayout has the same rectangle, 780
// by 70 at 0, 352, so the two must not be shown together.
const UIWidgets::PALabelData kRecMessage = {
    false, 13, "white", kCentred, "iOS device is connected. Use transport control on the device.",
    {KVariant(0), 0, nullptr}};
// The state values stand for page numbers at kRecTabAddress: this key has its lit look at 1 and
// kRecTabTitles has its lit look at 0, while -1 holds the unlit look. A page value of 1 therefore
// lights INPUTOUTPUT_BUTTON and leaves TITLELIST_BUTTON unlit.
const UIWidgets::PAButtonData kRecTabInOut = {
    PAButton::Select, true, "", kCentred, 2,
    {{KVariant(-1), 13, "#dadada", nullptr, nullptr, 2, ":/Service/Recorder/rec_bt_inout_off",
      ":/Service/Recorder/rec_bt_inout_off_handled"},
     {KVariant(1), 13, "#FFFFFF", nullptr, nullptr, 2, ":/Service/Recorder/rec_bt_inout_on",
      ":/Service/Recorder/rec_bt_inout_on_handled"}},
    0};
const UIWidgets::PAButtonData kRecTabTitles = {
    PAButton::Select, true, "", kCentred, 2,
    {{KVariant(-1), 13, "#dadada", nullptr, nullptr, 2, ":/Service/Recorder/rec_bt_titlelist_off",
      ":/Service/Recorder/rec_bt_titlelist_off_handled"},
     {KVariant(0), 13, "#FFFFFF", nullptr, nullptr, 2, ":/Service/Recorder/rec_bt_titlelist_on",
      ":/Service/Recorder/rec_bt_titlelist_on_handled"}},
    0};

const RecWF::WidgetData kRecTabRows[] = {
    {RecWF::WT_BUTTON, "INPUTOUTPUT_BUTTON", 105, 0, 0, 182, 45, kRecTabAddress, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kRecTabInOut, nullptr},
    {RecWF::WT_BUTTON, "TITLELIST_BUTTON", 106, 182, 0, 182, 45, kRecTabAddress, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kRecTabTitles, nullptr},
    {}};

// ---- title list
const UIWidgets::PABaseData kRecHdd = {{KVariant(0), 2, ":/Setting/SaveLoad/svid_icon_hdd"}};
const UIWidgets::PALabelData kRecVolumeName = {false, 12, "#FFFFFF", kRecLeftMiddle, "VOLUME NAME",
                                               {KVariant(0), 0, nullptr}};
const UIWidgets::PABaseData kRecPathFrame = {{KVariant(0), 3, ":/Setting/SaveLoad/svld_text_frame"}};
const UIWidgets::PAButtonData kRecDirUp = {
    PAButton::Push, false, "", kCentred, 1,
    {{KVariant(0), 0, "white", nullptr, nullptr, 2, ":/Setting/SaveLoad/svld_bt_updir",
      ":/Setting/SaveLoad/svld_bt_updir_handled"},
     {}},
    0};
const UIWidgets::PALabelData kRecPath = {false, 12, "#FFFFFF", kRecLeft, "", {KVariant(0), 0, nullptr}};
const UIWidgets::PABaseData kRecHeaderStrip = {{KVariant(0), 2, ":/Service/Recorder/rec_titlelist_top_bg"}};
// Builds a column heading with two states, -1 and its own value, that have no images. The colour
// argument affects the second state alone, the -1 state being fixed to #9CA815.
// paintListHeaderButton draws the visible heading from the title, so an empty title leaves just
// the sort mark.
#define REC_HEADER(title, align, value, colour)                                                                  \
    {                                                                                                            \
        PAButton::Select, false, title, align, 2,                                                                \
            {{KVariant(-1), 10, "#9CA815", nullptr, nullptr, 0, nullptr, nullptr},                               \
             {KVariant(value), 10, colour, nullptr, nullptr, 0, nullptr, nullptr}},                              \
            0                                                                                                    \
    }
// Shared by the rows with tags 125 and 126, two columns without a heading text; the tag is what
// tells them apart when one is released.
const UIWidgets::PAButtonData kRecHeaderKind = REC_HEADER("", kCentred, 0, "#9CA815");
const UIWidgets::PAButtonData kRecHeaderName = REC_HEADER("File Name", kRecLeftMiddle, 0, "#9CA815");
const UIWidgets::PAButtonData kRecHeaderArtist = REC_HEADER("Artist", kRecLeftMiddle, 1, "white");
const UIWidgets::PAButtonData kRecHeaderTime = REC_HEADER("Time", kRecLeftMiddle, 2, "white");
#undef REC_HEADER
const UIWidgets::PALabelData kRecFreeSpace = {false, 10, "#FFFFFF", kRecLeft, "", {KVariant(0), 0, nullptr}};
const RecWF::ScrollBarData kRecScrollBar = {nullptr,
                                            Qt::Vertical,
                                            {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, nullptr},
                                            {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, nullptr},
                                            -1,
                                            0,
                                            false,
                                            1.0f,
                                            {KVariant(0), 0, "white", nullptr, nullptr,
                                             PaintStateInfo::IMAGE_TYPE_PIXMAP, nullptr, nullptr},
                                            0};
const UIWidgets::PALabelData kRecFreeCaption = {false, 12, "#bebebe", kCentred, "Free:", {KVariant(0), 0, nullptr}};
const UIWidgets::PABaseData kRecShadeBottom = {{KVariant(0), 3, ":/Service/Recorder/rec_shade_btm"}};
const UIWidgets::PABaseData kRecShadeTop = {{KVariant(0), 2, ":/Service/Recorder/rec_shade_top"}};
const UIWidgets::PABaseData kRecNoLook = {{KVariant(0), 0, nullptr}};

// Shortens a row by filling the fields this page leaves null, including the last one, the child
// table. A row with children therefore has to be written out in full, as the containers of
// kRecorderLayout are. The macro stays defined past the unnamed namespace because
// kRecorderTransportKeys and kRecorderLayout use it too.
#define REC_ROW(type, name, tag, x, y, w, h, param, click, focus, opaque, data) \
    { RecWF::type, name, tag, x, y, w, h, param, nullptr, nullptr, click, focus, opaque, nullptr, nullptr, data, nullptr }

// The columns are laid out to meet the list: the last heading ends at 659 + 100 = 759, which is
// also the list's right edge (41 + 718) and the scroll bar's left. Rows with tag 0 cannot be told
// apart by tag. The shades are therefore looked up by name in constructTitleList, and renaming
// them would leave them catching clicks meant for the headings and the list.
const RecWF::WidgetData kRecTitleRows[] = {
    REC_ROW(WT_BASE, nullptr, 118, 560, 9, 24, 24, nullptr, false, false, false, &kRecHdd),
    REC_ROW(WT_LABEL, nullptr, 119, 590, 9, 122, 24, nullptr, false, false, false, &kRecVolumeName),
    REC_ROW(WT_BASE, nullptr, 0, 50, 14, 475, 36, nullptr, false, false, false, &kRecPathFrame),
    REC_ROW(WT_BUTTON, nullptr, 122, 52, 16, 54, 34, nullptr, true, false, false, &kRecDirUp),
    REC_ROW(WT_LABEL, nullptr, 123, 117, 16, 408, 33, nullptr, false, false, false, &kRecPath),
    REC_ROW(WT_BASE, nullptr, 0, 0, 63, 800, 41, nullptr, false, false, false, &kRecHeaderStrip),
    REC_ROW(WT_BUTTON, nullptr, 125, 82, 65, 46, 39, nullptr, true, false, false, &kRecHeaderKind),
    REC_ROW(WT_BUTTON, nullptr, 126, 131, 65, 46, 39, nullptr, true, false, false, &kRecHeaderKind),
    REC_ROW(WT_BUTTON, nullptr, 127, 180, 65, 302, 39, nullptr, true, false, false, &kRecHeaderName),
    REC_ROW(WT_BUTTON, nullptr, 128, 485, 65, 172, 39, nullptr, true, false, false, &kRecHeaderArtist),
    REC_ROW(WT_BUTTON, nullptr, 129, 659, 65, 100, 39, nullptr, true, false, false, &kRecHeaderTime),
    REC_ROW(WT_BASE, "rec_titlelist_list", 130, 41, 104, 718, 200, nullptr, true, false, false, &kRecNoLook),
    REC_ROW(WT_LABEL, nullptr, 121, 590, 33, 175, 16, nullptr, false, false, false, &kRecFreeSpace),
    REC_ROW(WT_SCROLL_BAR, "rec_titlelist_scrollbar", 131, 759, 104, 23, 200, nullptr, true, false, false,
            &kRecScrollBar),
    REC_ROW(WT_LABEL, nullptr, 120, 542, 33, 45, 16, nullptr, false, false, false, &kRecFreeCaption),
    REC_ROW(WT_BASE, "ShadeBottom", 0, 0, 298, 800, 8, nullptr, false, false, false, &kRecShadeBottom),
    REC_ROW(WT_BASE, "ShadeTop", 0, 0, 65, 800, 9, nullptr, false, false, false, &kRecShadeTop),
    {}};

// ---- input/output
const UIWidgets::PABaseData kRecRecordBg = {{KVariant(0), 2, ":/Service/Recorder/rec_record_bg"}};
const UIWidgets::PABaseData kRecPlaybackBg = {{KVariant(0), 2, ":/Service/Recorder/rec_playback_bg"}};
#define REC_METER(kind, index)                                                                                 \
    {                                                                                                          \
        Qt::Vertical, false, 60, 0, kind, 23, index, PaintStateInfo::IMAGE_TYPE_PIXMAP,                        \
            ":/Service/Recorder/rec_meter_fg", PaintStateInfo::IMAGE_TYPE_PIXMAP,                              \
            ":/Service/Recorder/rec_meter_bg", Widget_Meter::KIND_RECORDER                                     \
    }
const RecWF::MeterData kRecMeterRecL = REC_METER(19, 0);
const RecWF::MeterData kRecMeterRecR = REC_METER(19, 1);
const RecWF::MeterData kRecMeterPlayL = REC_METER(18, 0);
const RecWF::MeterData kRecMeterPlayR = REC_METER(18, 1);
#undef REC_METER
// The title is null because the text comes from the parameter: the rows using this look carry a
// level address, and its first flag is true where the other labels of this file have false.
const UIWidgets::PALabelData kRecLevelText = {true, 12, "white", kCentred, nullptr,
                                              {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};
const RecWF::SliderData kRecLevelSlider = {
    {Qt::Vertical, {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_bar_v_fg"},
     {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_bar_v_bg"}, 44, 46, 0, true, 1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_knob_v",
      ":/Common/Slider/sld_knob_v_handled"},
     true, "", kCentred, true, 0},
    Widget_Slider::focus_knob_alt, true};
const UIWidgets::PABaseData kRecRedMark = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "red"}};
// useModel tells whether the key is tied to its row's address. The source keys pass true and have
// one; the destination keys pass false and have none, and paintPlayBackDestination supplies their
// text. The image argument must be a string literal, since the "_handled" name is made by joining
// literals.
#define REC_INDICATOR(useModel, image)                                                                          \
    {                                                                                                           \
        PAButton::Push, useModel, "", kCentred, 1,                                                              \
            {{KVariant(0), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, image,           \
              image "_handled"},                                                                                \
             {}},                                                                                               \
            0                                                                                                   \
    }
const UIWidgets::PAButtonData kRecSourceLeft = REC_INDICATOR(true, ":/Service/Recorder/rec_indic_left");
const UIWidgets::PAButtonData kRecSourceRight = REC_INDICATOR(true, ":/Service/Recorder/rec_indic_right");
const UIWidgets::PAButtonData kRecDestLeft = REC_INDICATOR(false, ":/Service/Recorder/rec_indic_left");
const UIWidgets::PAButtonData kRecDestRight = REC_INDICATOR(false, ":/Service/Recorder/rec_indic_right");
#undef REC_INDICATOR
const UIWidgets::PALabelData kRecFormatCaption = {false, 6, "#bebebe", kCentred, "Recording Format",
                                                  {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "#242424"}};
const UIWidgets::PAButtonData kRecFormatButton = {
    PAButton::Push, false, "Recording Format", kCentred, 1,
    {{KVariant(0), 7, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/PullDown/pulldown_bt",
      ":/Common/PullDown/pulldown_bt_handled"},
     {}},
    0};
// A two-state key tied to its address: 0 shows the off image with light text, 1 the on image with
// dark text. Both image arguments must be string literals for the same joining of "_handled".
#define REC_TOGGLE(title, off, on)                                                                              \
    {                                                                                                           \
        PAButton::ToggleOnRelease, true, title, kCentred, 2,                                                    \
            {{KVariant(0), 13, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, off, off "_handled"}, \
             {KVariant(1), 13, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, on, on "_handled"}},  \
            0                                                                                                   \
    }
const UIWidgets::PAButtonData kRecCue = REC_TOGGLE("CUE", ":/Common/Button/bt_off", ":/Common/Button/bt_on");
const UIWidgets::PAButtonData kRecFollow =
    REC_TOGGLE("", ":/Service/Recorder/rec_bt_follow_off", ":/Service/Recorder/rec_bt_follow_on");
#undef REC_TOGGLE

// The record half is a 360 wide panel at x 30 and the playback half one at x 410. Red marks are
// centred on the source keys: a key at y 63 with height 36 has its middle at 81, and so has a mark
// of 8 at y 77. Moving a key means moving its mark by the same amount.
const RecWF::WidgetData kRecInOutRows[] = {
    REC_ROW(WT_BASE, nullptr, 132, 30, 15, 360, 266, nullptr, false, false, false, &kRecRecordBg),
    REC_ROW(WT_BASE, nullptr, 144, 410, 15, 360, 266, nullptr, false, false, false, &kRecPlaybackBg),
    REC_ROW(WT_METER, nullptr, 134, 270, 55, 7, 206, nullptr, false, false, false, &kRecMeterRecL),
    REC_ROW(WT_METER, nullptr, 135, 314, 55, 7, 206, nullptr, false, false, false, &kRecMeterRecR),
    REC_ROW(WT_LABEL, nullptr, 137, 337, 41, 48, 20, kRecRecordLevel, false, false, false, &kRecLevelText),
    REC_ROW(WT_SLIDER, "rec_io_slider_record", 136, 339, 62, 44, 207, kRecRecordLevel, true, true, false,
            &kRecLevelSlider),
    REC_ROW(WT_BASE, nullptr, 138, 35, 77, 8, 8, nullptr, false, false, false, &kRecRedMark),
    REC_ROW(WT_BUTTON, nullptr, 139, 45, 63, 194, 36, kRecSourceL, true, true, false, &kRecSourceLeft),
    REC_ROW(WT_BASE, nullptr, 140, 35, 137, 8, 8, nullptr, false, false, false, &kRecRedMark),
    REC_ROW(WT_BUTTON, nullptr, 141, 45, 123, 194, 36, kRecSourceR, true, true, false, &kRecSourceRight),
    REC_ROW(WT_LABEL, nullptr, 142, 46, 169, 194, 36, nullptr, false, false, true, &kRecFormatCaption),
    REC_ROW(WT_BUTTON, nullptr, 143, 43, 200, 198, 42, nullptr, true, false, false, &kRecFormatButton),
    REC_ROW(WT_METER, nullptr, 146, 430, 55, 7, 206, nullptr, false, false, false, &kRecMeterPlayL),
    REC_ROW(WT_METER, nullptr, 147, 474, 55, 7, 206, nullptr, false, false, false, &kRecMeterPlayR),
    REC_ROW(WT_SLIDER, "rec_io_slider_playback", 148, 500, 62, 44, 207, kRecPlaybackLevel, true, true, false,
            &kRecLevelSlider),
    REC_ROW(WT_LABEL, nullptr, 149, 498, 41, 48, 20, kRecPlaybackLevel, false, false, false, &kRecLevelText),
    REC_ROW(WT_BUTTON, "RECORD CUE BUTTTON", 133, 175, 258, 70, 42, "/Volatile/Cue:0/Recorder:0/Record:0/On:0", true,
            false, false, &kRecCue),
    REC_ROW(WT_BUTTON, "PLAYBACK CUE BUTTTON", 145, 558, 257, 65, 42, "/Volatile/Cue:0/Recorder:0/Playback:0/On:0",
            true, false, false, &kRecCue),
    REC_ROW(WT_BUTTON, nullptr, 150, 562, 63, 194, 36, nullptr, true, true, false, &kRecDestLeft),
    REC_ROW(WT_BUTTON, nullptr, 151, 562, 123, 194, 36, nullptr, true, true, false, &kRecDestRight),
    {}};

// ---- transport area
const UIWidgets::PALabelData kRecFileFormat = {false, 12, "#bebebe", kRecLeft, "", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kRecTime = {false, 10, "white", kRecLeft, "", {KVariant(0), 0, nullptr}};
// The state count is 0 and both entries are empty: the key has no look of its own here, so code
// has to add or paint one. It is still tied to the playback Mode address.
const UIWidgets::PAButtonData kRecPlayMode = {PAButton::Push, true, "", kCentred, 0, {{}, {}}, 0};
// Its row has no address, so unlike the level sliders it does not follow a parameter by itself;
// code must move it as the title plays.
const RecWF::SliderData kRecPositionSlider = {
    {Qt::Horizontal, {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_bar_h_fg"},
     {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_bar_h_bg"}, 44, 46, 0, true, 1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_knob_dot",
      ":/Common/Slider/sld_knob_dot_handled"},
     false, "", kCentred, true, 0},
    Widget_Slider::focus_knob, false};
const UIWidgets::PABaseData kRecSeparator = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "lightgray"}};

// Separators at x 67 and 364 close off the follow key and the playback block, and the one at 682
// stands between the transport keys and the edit key of kRecorderTransportKeys. The position
// slider runs from 83 to 303, under the format label that starts at 83 and the time label that
// ends at 303.
const RecWF::WidgetData kRecControllerRows[] = {
    REC_ROW(WT_BUTTON, nullptr, 107, 16, 16, 40, 40, kRecAutoScroll, true, false, false, &kRecFollow),
    REC_ROW(WT_LABEL, "FileFormat", 108, 83, 10, 135, 20, nullptr, false, false, false, &kRecFileFormat),
    REC_ROW(WT_LABEL, "Time", 109, 223, 10, 80, 20, nullptr, false, false, false, &kRecTime),
    REC_ROW(WT_BUTTON, nullptr, 111, 312, 16, 40, 40, "/Setup/Recorder:0/Playback:0/Mode:0", true, false, false,
            &kRecPlayMode),
    REC_ROW(WT_SLIDER, nullptr, 110, 83, 28, 220, 44, nullptr, true, true, false, &kRecPositionSlider),
    REC_ROW(WT_BASE, nullptr, 0, 67, 14, 1, 40, nullptr, false, false, false, &kRecSeparator),
    REC_ROW(WT_BASE, nullptr, 0, 364, 14, 1, 40, nullptr, false, false, false, &kRecSeparator),
    REC_ROW(WT_BASE, nullptr, 0, 682, 14, 1, 40, nullptr, false, false, false, &kRecSeparator),
    {}};

#define REC_KEY(icon, background)                                                                               \
    {                                                                                                           \
        PAButton::Push, false, "", kCentred, 1,                                                                 \
            {{KVariant(0), 0, "white", icon, icon, PaintStateInfo::IMAGE_TYPE_9PARTS, background,               \
              background "_handled"},                                                                           \
             {}},                                                                                               \
            0                                                                                                   \
    }
const UIWidgets::PAButtonData kRecKeyRev = REC_KEY(":/Service/Recorder/rec_icon_bt_rewind", ":/Common/Button/bt_l_off");
const UIWidgets::PAButtonData kRecKeyStop = REC_KEY(":/Service/Recorder/rec_icon_bt_stop", ":/Common/Button/bt_c_off");
const UIWidgets::PAButtonData kRecKeyFF = REC_KEY(":/Service/Recorder/rec_icon_forward", ":/Common/Button/bt_r_off");
const UIWidgets::PAButtonData kRecKeyEdit = REC_KEY(":/Common/Icon/icon_edit", ":/Common/Button/bt_off");
#undef REC_KEY
// State 0 shows the play icon and state 1 the pause icon on the same background. The key is not
// tied to a parameter and its row has no address, so the state has to be set by code, as it has
// for kRecKeyRec.
const UIWidgets::PAButtonData kRecKeyPlay = {
    PAButton::Push, false, "", kCentred, 2,
    {{KVariant(0), 0, "white", ":/Service/Recorder/rec_icon_bt_play", ":/Service/Recorder/rec_icon_bt_play",
      PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_c_off", ":/Common/Button/bt_c_off_handled"},
     {KVariant(1), 0, "white", ":/Service/Recorder/rec_icon_bt_pause", ":/Service/Recorder/rec_icon_bt_pause",
      PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_c_off", ":/Common/Button/bt_c_off_handled"}},
    0};
const UIWidgets::PAButtonData kRecKeyRec = {
    PAButton::Push, false, "", kCentred, 2,
    {{KVariant(0), 0, "white", ":/Service/Recorder/rec_icon_bt_record_off", ":/Service/Recorder/rec_icon_bt_record_off",
      PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_circle_off", ":/Common/Button/bt_circle_off_handled"},
     {KVariant(1), 0, "white", ":/Service/Recorder/rec_icon_bt_record_on", ":/Service/Recorder/rec_icon_bt_record_on",
      PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_circle_on", ":/Common/Button/bt_circle_on_handled"}},
    0};

}  // namespace

// Coordinates are those of the controller strip, though the table is not linked from
// kRecorderLayout and has to be built separately. REV, STOP, PlayPause and FF touch: 384 + 50 =
// 434, 434 + 58 = 492, 492 + 58 = 550. Their left, centre and right backgrounds join into one bar,
// so changing a width means shifting the keys after it.
const RecWF::WidgetData kRecorderTransportKeys[] = {
    REC_ROW(WT_BUTTON, "REV", 113, 384, 15, 50, 42, nullptr, true, false, false, &kRecKeyRev),
    REC_ROW(WT_BUTTON, "STOP", 114, 434, 15, 58, 42, nullptr, true, false, false, &kRecKeyStop),
    REC_ROW(WT_BUTTON, "PlayPause", 115, 492, 15, 58, 42, nullptr, true, false, false, &kRecKeyPlay),
    REC_ROW(WT_BUTTON, "FF", 116, 550, 15, 50, 42, nullptr, true, false, false, &kRecKeyFF),
    REC_ROW(WT_BUTTON, "Rec", 117, 629, 15, 38, 42, nullptr, true, false, false, &kRecKeyRec),
    REC_ROW(WT_BUTTON, "EditTitle", 112, 699, 15, 64, 42, nullptr, true, false, false, &kRecKeyEdit),
    {}};

// BASE_TITLELIST and BASE_INPUTOUTPUT fill the same rectangle, so one has to be hidden while the
// other is shown; constructTitleList starts by hiding its page. Child rows count their positions
// from the container's corner, not the screen's: the second tab key at x 182 stands at 218 + 182 =
// 400 in the page.
const RecWF::WidgetData kRecorderLayout[] = {
    {RecWF::WT_BASE, "BASE_TAB", 100, 218, 11, 370, 45, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kRecNoLook, kRecTabRows},
    {RecWF::WT_BASE, "BASE_TITLELIST", 101, 0, 52, 780, 320, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kRecNoLook, kRecTitleRows},
    {RecWF::WT_BASE, "BASE_INPUTOUTPUT", 102, 0, 52, 780, 320, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kRecNoLook, kRecInOutRows},
    {RecWF::WT_BASE, "BASE_CONTROLLER", 103, 0, 352, 780, 70, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kRecNoLook, kRecControllerRows},
    REC_ROW(WT_LABEL, "BASE_MESSAGE", 104, 0, 352, 780, 70, nullptr, false, false, false, &kRecMessage),
    {}};
#undef REC_ROW

// The bound of 12 matches the entries: a thirteenth would not compile, while removing one would
// leave a null pointer at the end. Code that refers to an address by position depends on this
// order, so a new address belongs at the end together with a larger bound. Entries 4 to 6 name
// channel parameters without the index that the others carry.
const char* const kRecorderParams[12] = {kRecTabAddress,
                                         "/Setup/Recorder:0/Record:0/Format:0",
                                         "/Setup/Recorder:0/Playback:0/Mode:0",
                                         "/Mixing/StInChannel:0/Patch:0/Select:0",
                                         "/Mixing/InputChannel/Patch/Source",
                                         "/Mixing/StInChannel/Patch/Source",
                                         "/Mixing/FxRtnChannel/Patch/Source",
                                         "/Setup/WordClock:0/Source:0",
                                         kRecSourceL,
                                         kRecSourceR,
                                         kRecAutoScroll,
                                         "/ConsoleStatus/Log:0/Progress:0"};
// The same text as entry 7 of kRecorderParams; the two have to be changed together.
const char kRecorderWordClock[] = "/Setup/WordClock:0/Source:0";

}  // namespace servicerecorder_p
}  // namespace ORVANE
