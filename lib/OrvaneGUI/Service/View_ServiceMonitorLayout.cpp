// The cue/monitor/oscillator page's screen: its widget table, the delay units
// and the channel lists of the oscillator's send grid.
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/Service/View_ServiceMonitor.h"

#include "Expression/DelayTimeExpressions.h"
#include "OrvaneGUI/Common/Widget_Meter.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {

// MON_ROW puts MonF:: in front of its type argument, which lets the rows below say just WT_BUTTON
// or WT_LABEL. The slider, meter and scroll bar data types are reached through it as well.
typedef OrvaneWidgetFactory MonF;
typedef View_ServiceMonitor VSMon;
using UIWidgets::PAButton;
using UIWidgets::PaintStateInfo;

// These are sums of Qt alignment flags: 129 is 1 for left plus 128 for vertically centred, and 130
// is 2 for right plus 128.
const unsigned int kMonLeft = 129;
const unsigned int kMonRight = 130;
// Both tab buttons carry this one address and differ in the value they stand for, 0 or 1, which is
// what makes them exclude each other.
const char kMonTabAddress[] = "/ConsoleStatus/GUI:0/View_ServiceMonitor:0/Tab:0/Page:0";

// delayScaleTable keeps the addresses of these four objects, so they must stay at namespace scope
// and not become locals. There is none for "ms", since the parameter's own expression serves that
// unit.
const Expression::DelayTimeMeterExpression kMonDelayMeter;
const Expression::DelayTimeFeetExpression kMonDelayFeet;
const Expression::DelayTimeFrameExpression kMonDelayFrame;
const Expression::DelayTimeSampleExpression kMonDelaySample;

// A button with two faces, keyed 0 for off and 1 for on. The 2 after the alignment matches the
// number of faces filled in, so it has to change with them. The two font arguments belong to the
// faces in the same order: MON_TOGGLE("STEREO", 10, 11) draws its title at 10 when off and at 11
// when on.
#define MON_TOGGLE(title, font0, font1)                                                                          \
    {                                                                                                            \
        PAButton::ToggleOnRelease, true, title, kCentred, 2,                                                     \
            {{KVariant(0), font0, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                \
              ":/Common/Button/bt_off", ":/Common/Button/bt_off_handled"},                                       \
             {KVariant(1), font1, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                \
              ":/Common/Button/bt_on", ":/Common/Button/bt_on_handled"}},                                        \
            0                                                                                                    \
    }
// One face only, so the count is 1 and the second face is left as empty braces. The title is empty
// too, as a pulldown has no fixed text of its own in this table.
#define MON_PULLDOWN(font, colour)                                                                               \
    {                                                                                                            \
        PAButton::Push, false, "", kCentred, 1,                                                                  \
            {{KVariant(0), font, colour, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,                    \
              ":/Common/PullDown/pulldown_bt", ":/Common/PullDown/pulldown_bt_handled"},                         \
             {}},                                                                                                \
            0                                                                                                    \
    }
// The on face is keyed with the tab's own value and the off face with -1, which is no tab's value.
// Keying the off face with the other tab's number would work for two tabs only. Unlike the
// toggles, the pictures are plain pixmaps and not stretched in nine parts, so they have to suit
// the 182 by 45 of the rows.
#define MON_TAB(value, off, offHandled, on, onHandled)                                                           \
    {                                                                                                            \
        PAButton::Select, true, "", kCentred, 2,                                                                 \
            {{KVariant(-1), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, off, offHandled}, \
             {KVariant(value), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, on, onHandled}}, \
            0                                                                                                    \
    }
// Keyed like the tabs, with -1 for the off face, but both faces share the one handled picture.
// With the arguments used below that is the "on" version, so an off button looks lit while it is
// handled.
#define MON_CUE_MODE(title, value, off, on, handled)                                                             \
    {                                                                                                            \
        PAButton::Select, true, title, kCentred, 2,                                                              \
            {{KVariant(-1), 10, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, off, handled},   \
             {KVariant(value), 11, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, on, handled}}, \
            0                                                                                                    \
    }

// The value given here, 0 for CUE/MONITOR and 1 for OSCILLATOR, is what the shared tab parameter
// holds for each page. Changing one means changing the code that reads the tab.
const UIWidgets::PAButtonData kMonTabCue =
    MON_TAB(0u, ":/Service/Monitor/mon_bt_cue_off", ":/Service/Monitor/mon_bt_cue_off_handled",
            ":/Service/Monitor/mon_bt_cue_on", ":/Service/Monitor/mon_bt_cue_on_handled");
const UIWidgets::PAButtonData kMonTabOsc =
    MON_TAB(1u, ":/Service/Monitor/mon_bt_osc_off", ":/Service/Monitor/mon_bt_osc_off_handled",
            ":/Service/Monitor/mon_bt_osc_on", ":/Service/Monitor/mon_bt_osc_on_handled");
// The left half of a joined pair: its row runs from x 111 to 247, exactly where the row of "Last
// CUE" begins, so the bt_l and bt_r pictures meet without a gap. Moving one half means moving the
// other.
const UIWidgets::PAButtonData kMonMixCue = MON_CUE_MODE("Mix CUE", 0u, ":/Common/Button/bt_l_off",
                                                        ":/Common/Button/bt_l_on", ":/Common/Button/bt_l_on_handled");
const UIWidgets::PAButtonData kMonLastCue = MON_CUE_MODE("Last CUE", 1u, ":/Common/Button/bt_r_off",
                                                         ":/Common/Button/bt_r_on", ":/Common/Button/bt_r_on_handled");
// Shared by the input and the output point buttons; the two differ only in their rows, by tag and
// address.
const UIWidgets::PAButtonData kMonPullDown = MON_PULLDOWN(10, "white");
const UIWidgets::PAButtonData kMonOscPullDown = MON_PULLDOWN(12, "#FFFFFF");
const UIWidgets::PAButtonData kMonStereo = MON_TOGGLE("STEREO", 10, 11);
const UIWidgets::PAButtonData kMonPlayback = MON_TOGGLE("PLAYBACK", 10, 11);
const UIWidgets::PAButtonData kMonUsb = MON_TOGGLE("USB 17/18", 10, 11);
// One button for each mix channel. They take the same strip of the page as kMonMixPair, so either
// these or the pairs are to be shown at a place, not both.
const UIWidgets::PAButtonData kMonMix[6] = {MON_TOGGLE("MIX 1", 10, 11), MON_TOGGLE("MIX 2", 10, 11),
                                            MON_TOGGLE("MIX 3", 10, 11), MON_TOGGLE("MIX 4", 10, 11),
                                            MON_TOGGLE("MIX 5", 10, 11), MON_TOGGLE("MIX 6", 10, 11)};
// Each pair button has the address of the first channel of its pair: "MIX 3/4" is bound to Mix:2,
// counted from 0, and nothing in its row names Mix:3.
const UIWidgets::PAButtonData kMonMixPair[3] = {MON_TOGGLE("MIX 1/2", 10, 11), MON_TOGGLE("MIX 3/4", 10, 11),
                                                MON_TOGGLE("MIX 5/6", 10, 11)};
const UIWidgets::PAButtonData kMonMatrix[2] = {MON_TOGGLE("MTRX1", 10, 11), MON_TOGGLE("MTRX2", 10, 11)};
// As with the mixes, the pair is bound to the first channel, Matrix:0, and lies over the two
// single matrix buttons.
const UIWidgets::PAButtonData kMonMatrixPair = MON_TOGGLE("MTRX 1/2", 10, 11);
const UIWidgets::PAButtonData kMonDelay = MON_TOGGLE("Delay", 10, 11);
const UIWidgets::PAButtonData kMonMono = MON_TOGGLE("Mono", 10, 11);
const UIWidgets::PAButtonData kMonOutOn = MON_TOGGLE("ON", 10, 11);
// Both sizes are 5, so the title keeps its size when the button is switched; the other toggles
// grow by one when on.
const UIWidgets::PAButtonData kMonInterruption = MON_TOGGLE("CUE Interruption", 5, 5);
const UIWidgets::PAButtonData kMonOscOn = MON_TOGGLE("ON", 12, 13);
// Written out in full because it is a Push button with a title, which neither the toggle nor the
// pulldown macro gives. Its row has no parameter address, so the clearing itself has to be done by
// code that handles the button.
const UIWidgets::PAButtonData kMonClearCue = {
    PAButton::Push,
    false,
    "Clear CUE",
    kCentred,
    1,
    {{KVariant(0), 10, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_off",
      ":/Common/Button/bt_off_handled"},
     {}},
    0};
#undef MON_TOGGLE
#undef MON_PULLDOWN
#undef MON_TAB
#undef MON_CUE_MODE

// For text that doesn't depend on a parameter: the rows that use these captions give no address.
// No background is named here.
#define MON_CAPTION(title, font, alignment) \
    { false, font, "#bebebe", alignment, title, {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr} }
// The oscillator tab's captions differ from those of the cue tab in size, 12 throughout, and in
// naming a transparent colour as background.
#define MON_OSC_CAPTION(title, alignment) \
    { false, 12, "#bebebe", alignment, title, {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"} }
const UIWidgets::PALabelData kMonCaptionMode = MON_CAPTION("Mode", 10, kMonRight);
const UIWidgets::PALabelData kMonCaptionInput = MON_CAPTION("Input", 10, kMonRight);
const UIWidgets::PALabelData kMonCaptionOutput = MON_CAPTION("Output", 10, kMonRight);
// Starting text only. Its row is the one unit caption with a tag, TAG_DELAY_UNIT, so code can find
// it and put in the unit chosen from delayScaleTable. The "ms" caption has tag 0 and stays as it
// is.
const UIWidgets::PALabelData kMonCaptionFeet = MON_CAPTION("feet", 8, kMonLeft);
const UIWidgets::PALabelData kMonCaptionMs = MON_CAPTION("ms", 10, kMonLeft);
const UIWidgets::PALabelData kMonCaptionOut = MON_CAPTION("Output", 10, kCentred);
const UIWidgets::PALabelData kMonCaptionTrim = MON_CAPTION("PFL Trim", 10, kMonRight);
const UIWidgets::PALabelData kMonOscCaptionMode = MON_OSC_CAPTION("Mode", kMonRight);
const UIWidgets::PALabelData kMonOscCaptionWidth = MON_OSC_CAPTION("Width", kMonRight);
const UIWidgets::PALabelData kMonOscCaptionInterval = MON_OSC_CAPTION("Interval", kMonRight);
const UIWidgets::PALabelData kMonOscCaptionFrequency = MON_OSC_CAPTION("Frequency", kMonRight);
const UIWidgets::PALabelData kMonOscCaptionEmpty = MON_OSC_CAPTION("", kCentred);
#undef MON_CAPTION
#undef MON_OSC_CAPTION
// For the four values that can be edited from the page, the two delay labels and the two PFL
// trims. It equals kMonBoundValue except for the first field, so keep the two alike when changing
// the look.
const UIWidgets::PALabelData kMonValue = {false, 11, "white", kCentred, "",
                                          {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};
const UIWidgets::PALabelData kMonBoundValue = {true, 11, "white", kCentred, "",
                                               {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};
// The text beside the monitor level slider. It has the slider's address, so both show the same
// parameter.
const UIWidgets::PALabelData kMonLevelText = {true, 11, "white", kCentred, nullptr,
                                              {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
// Used for the burst width, the burst interval and the sine frequency, each of which has the
// address of the slider to its left.
const UIWidgets::PALabelData kMonOscValue = {true, 13, "white", kCentred, nullptr,
                                             {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "transparent"}};

// The inner braces fill the plain slider data; the focus mode and the nominal flag after them
// belong to the outer structure. The foreground and background pictures must fit the orientation,
// as nothing here checks that a vertical slider gets the "_v_" pictures.
#define MON_SLIDER(orientation, fg, bg, nominal)                                                               \
    {                                                                                                          \
        {orientation, {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, fg},                                    \
         {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, bg}, 44, 46, 0, true, 1.0f,                          \
         {KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,                        \
          ":/Common/Slider/sld_knob_dot", ":/Common/Slider/sld_knob_dot_handled"},                             \
         true, "", kCentred, true, 0},                                                                         \
            Widget_Slider::focus_knob, nominal                                                                 \
    }
// Differs from the oscillator's level slider in the nominal flag alone, which is set for the
// monitor level and for no other slider on the page.
const MonF::SliderData kMonLevelSlider =
    MON_SLIDER(Qt::Vertical, ":/Common/Slider/sld_bar_v_fg", ":/Common/Slider/sld_bar_v_bg", true);
const MonF::SliderData kMonOscLevelSlider =
    MON_SLIDER(Qt::Vertical, ":/Common/Slider/sld_bar_v_fg", ":/Common/Slider/sld_bar_v_bg", false);
// One set of data serves all three oscillator parameters; the row's address decides which one a
// slider moves.
const MonF::SliderData kMonParamSlider =
    MON_SLIDER(Qt::Horizontal, ":/Common/Slider/sld_bar_h_fg", ":/Common/Slider/sld_bar_h_bg", false);
#undef MON_SLIDER

// Only the source of the level varies, given by kind, point and index. Orientation, pictures and
// meter kind are the same for each meter of the page.
#define MON_METER(kind, point, index)                                                                          \
    {                                                                                                          \
        Qt::Vertical, false, 60, 0, kind, point, index, PaintStateInfo::IMAGE_TYPE_PIXMAP,                     \
            ":/Common/Meter/meter_standard_fg", PaintStateInfo::IMAGE_TYPE_PIXMAP,                             \
            ":/Common/Meter/meter_standard_bg", Widget_Meter::KIND_STANDARD                                    \
    }
// The left and right monitor meters read the same kind and point and differ in the index, 0 and 1.
// The oscillator has a single meter with a source of its own.
const MonF::MeterData kMonMeterL = MON_METER(7, 19, 0);
const MonF::MeterData kMonMeterR = MON_METER(7, 19, 1);
const MonF::MeterData kMonOscMeter = MON_METER(9, 20, 0);
#undef MON_METER

// Used on both tabs, as are kMonOver and kMonMeterBack, so a change to one of these three shows on
// both pages.
const UIWidgets::PABaseData kMonLineV = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Background/bg_line_v"}};
const UIWidgets::PABaseData kMonOver = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Meter/meter_text_over"}};
const UIWidgets::PABaseData kMonCueTitle = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Service/Monitor/moni_ttl_cue"}};
const UIWidgets::PABaseData kMonMonitorTitle = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Service/Monitor/moni_ttl_monitor"}};
// A plain colour has no direction, so this one entry draws the horizontal rules of the cue tab
// (107 by 1) and the vertical one of the oscillator tab (1 by 75).
const UIWidgets::PABaseData kMonGreyLine = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "#808080"}};
const UIWidgets::PABaseData kMonMeterBack = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/ChView/ChView_bg_meter"}};
const UIWidgets::PABaseData kMonChContent = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "#242424"}};
// Its colours and pictures are null and its variants empty, so apart from the vertical direction
// and the white text colour the look of the bar isn't set here.
const MonF::ScrollBarData kMonChScrollBar = {nullptr,
                                             Qt::Vertical,
                                             {KVariant(), PaintStateInfo::IMAGE_TYPE_COLOR, nullptr},
                                             {KVariant(), PaintStateInfo::IMAGE_TYPE_COLOR, nullptr},
                                             -1,
                                             0,
                                             false,
                                             1.0f,
                                             {KVariant(), 0, "white", nullptr, nullptr,
                                              PaintStateInfo::IMAGE_TYPE_PIXMAP, nullptr, nullptr},
                                             0};

// type, name, tag, x, y, w, h, parameter, click, focus, opaque, data
#define MON_ROW(type, name, tag, x, y, w, h, address, click, focus, opaque, data)                                \
    {                                                                                                           \
        MonF::type, name, tag, x, y, w, h, address, nullptr, nullptr, click, focus, opaque, nullptr, nullptr, data, \
            nullptr                                                                                             \
    }
// Two labels share this address: one parameter is shown both in the preferred unit, under tag 123,
// and in milliseconds, under tag 124. An edit through either one changes the same delay.
const char kMonDelayTime[] = "/Setup/Monitor:0/Delay:0/Time:0";
const char kMonLevel[] = "/Setup/Monitor:0/Level:0/Level:0";

// The two tab buttons, 182 wide each, fill 364 of the 370 of their base. They belong to neither
// page's base, so they remain on screen whichever page is shown. The empty row marks the end and
// has to stay last.
const OrvaneWidgetFactory::WidgetData kMonCommonRows[] = {
    MON_ROW(WT_BUTTON, "CUE/MONITOR", 10, 0, 0, 182, 45, kMonTabAddress, true, false, false, &kMonTabCue),
    MON_ROW(WT_BUTTON, "OSCILLATOR", 11, 182, 0, 182, 45, kMonTabAddress, true, false, false, &kMonTabOsc),
    {}};

// Several rows lie on top of each other on purpose. The pair button 114 runs from x 28 to 174,
// just the space of the singles 108 (28 to 101) and 109 (101 to 174), and 119 covers 117 and 118
// likewise. Singles and pairs have separate runs of tags, 108 to 113 against 114 to 116, which
// suits a call such as setVisibleWidgets that takes a first and a last tag; a new widget must not
// get a number inside a run. Tag 0 marks rows that needn't be found again.
const OrvaneWidgetFactory::WidgetData kMonCueRows[] = {
    MON_ROW(WT_BUTTON, nullptr, 100, 111, 48, 136, 42, "/Setup/Cue:0/Mode:0", true, false, false, &kMonMixCue),
    MON_ROW(WT_BUTTON, nullptr, 101, 247, 48, 136, 42, "/Setup/Cue:0/Mode:0", true, false, false, &kMonLastCue),
    MON_ROW(WT_BUTTON, nullptr, 103, 109, 93, 123, 42, "/Setup/Cue:0/Input:0/Point:0", true, false, false,
            &kMonPullDown),
    MON_ROW(WT_BUTTON, nullptr, 102, 109, 138, 123, 42, "/Setup/Cue:0/Output:0/Point:0", true, false, false,
            &kMonPullDown),
    MON_ROW(WT_BUTTON, nullptr, 105, 28, 233, 146, 42, "/Setup/Monitor:0/Source:0/Stereo:0/On:0", true, false, false,
            &kMonStereo),
    MON_ROW(WT_BUTTON, nullptr, 106, 174, 233, 146, 42, "/Setup/Monitor:0/Source:0/Playback:0/On:0", true, false,
            false, &kMonPlayback),
    MON_ROW(WT_BUTTON, nullptr, 107, 320, 233, 146, 42, "/Setup/Monitor:0/Source:0/UsbIn:0/On:0", true, false, false,
            &kMonUsb),
    MON_ROW(WT_BUTTON, nullptr, 108, 28, 273, 73, 42, "/Setup/Monitor:0/Source:0/Mix:0/On:0", true, false, false,
            &kMonMix[0]),
    MON_ROW(WT_BUTTON, nullptr, 109, 101, 273, 73, 42, "/Setup/Monitor:0/Source:0/Mix:1/On:0", true, false, false,
            &kMonMix[1]),
    MON_ROW(WT_BUTTON, nullptr, 110, 174, 273, 73, 42, "/Setup/Monitor:0/Source:0/Mix:2/On:0", true, false, false,
            &kMonMix[2]),
    MON_ROW(WT_BUTTON, nullptr, 111, 247, 273, 73, 42, "/Setup/Monitor:0/Source:0/Mix:3/On:0", true, false, false,
            &kMonMix[3]),
    MON_ROW(WT_BUTTON, nullptr, 112, 320, 273, 73, 42, "/Setup/Monitor:0/Source:0/Mix:4/On:0", true, false, false,
            &kMonMix[4]),
    MON_ROW(WT_BUTTON, nullptr, 113, 393, 273, 73, 42, "/Setup/Monitor:0/Source:0/Mix:5/On:0", true, false, false,
            &kMonMix[5]),
    MON_ROW(WT_BUTTON, nullptr, 114, 28, 273, 146, 42, "/Setup/Monitor:0/Source:0/Mix:0/On:0", true, false, false,
            &kMonMixPair[0]),
    MON_ROW(WT_BUTTON, nullptr, 115, 174, 273, 146, 42, "/Setup/Monitor:0/Source:0/Mix:2/On:0", true, false, false,
            &kMonMixPair[1]),
    MON_ROW(WT_BUTTON, nullptr, 116, 320, 273, 146, 42, "/Setup/Monitor:0/Source:0/Mix:4/On:0", true, false, false,
            &kMonMixPair[2]),
    MON_ROW(WT_BUTTON, nullptr, 117, 28, 313, 73, 42, "/Setup/Monitor:0/Source:0/Matrix:0/On:0", true, false, false,
            &kMonMatrix[0]),
    MON_ROW(WT_BUTTON, nullptr, 118, 101, 313, 73, 42, "/Setup/Monitor:0/Source:0/Matrix:1/On:0", true, false, false,
            &kMonMatrix[1]),
    MON_ROW(WT_BUTTON, nullptr, 119, 28, 313, 146, 42, "/Setup/Monitor:0/Source:0/Matrix:0/On:0", true, false, false,
            &kMonMatrixPair),
    MON_ROW(WT_BUTTON, nullptr, 122, 510, 210, 110, 42, "/Setup/Monitor:0/Delay:0/On:0", true, false, false,
            &kMonDelay),
    MON_ROW(WT_LABEL, nullptr, 0, 28, 48, 72, 42, nullptr, false, false, false, &kMonCaptionMode),
    MON_ROW(WT_LABEL, nullptr, 0, 28, 93, 72, 42, nullptr, false, false, false, &kMonCaptionInput),
    MON_ROW(WT_LABEL, nullptr, 0, 28, 138, 72, 42, nullptr, false, false, false, &kMonCaptionOutput),
    MON_ROW(WT_LABEL, nullptr, 127, 592, 284, 50, 18, nullptr, false, false, false, &kMonCaptionFeet),
    MON_ROW(WT_LABEL, nullptr, 0, 592, 331, 50, 18, nullptr, false, false, false, &kMonCaptionMs),
    MON_ROW(WT_BUTTON, nullptr, 121, 510, 117, 110, 42, "/Setup/Monitor:0/Mode:0/Mono:0", true, false, false,
            &kMonMono),
    MON_ROW(WT_LABEL, "monitor_label_delay_feet", 123, 496, 267, 95, 48, kMonDelayTime, true, true, false, &kMonValue),
    MON_ROW(WT_LABEL, "monitor_label_delay_msec", 124, 496, 315, 95, 48, kMonDelayTime, true, true, false, &kMonValue),
    MON_ROW(WT_LABEL, nullptr, 0, 673, 0, 77, 23, nullptr, false, false, false, &kMonCaptionOut),
    MON_ROW(WT_BUTTON, nullptr, 131, 678, 25, 63, 42, "/Setup/Monitor:0/Out:0/On:0", true, false, false, &kMonOutOn),
    MON_ROW(WT_LABEL, nullptr, 133, 712, 77, 55, 20, kMonLevel, false, false, false, &kMonLevelText),
    MON_ROW(WT_SLIDER, "monitor_slider", 132, 718, 99, 44, 220, kMonLevel, true, true, false, &kMonLevelSlider),
    MON_ROW(WT_BUTTON, nullptr, 136, 661, 321, 110, 42, nullptr, true, false, false, &kMonClearCue),
    MON_ROW(WT_METER, nullptr, 134, 680, 110, 8, 198, nullptr, false, false, true, &kMonMeterL),
    MON_ROW(WT_METER, nullptr, 135, 690, 110, 8, 198, nullptr, false, false, true, &kMonMeterR),
    MON_ROW(WT_BASE, nullptr, 0, 485, 30, 1, 343, nullptr, false, false, false, &kMonLineV),
    MON_ROW(WT_BASE, nullptr, 0, 646, 30, 1, 343, nullptr, false, false, false, &kMonLineV),
    MON_ROW(WT_BASE, nullptr, 0, 673, 82, 31, 11, nullptr, false, false, false, &kMonOver),
    MON_ROW(WT_BASE, nullptr, 0, 10, 15, 474, 26, nullptr, false, false, false, &kMonCueTitle),
    MON_ROW(WT_BASE, nullptr, 0, 10, 199, 474, 26, nullptr, false, false, false, &kMonMonitorTitle),
    MON_ROW(WT_BASE, nullptr, 0, 512, 92, 107, 1, nullptr, false, false, false, &kMonGreyLine),
    MON_ROW(WT_BASE, nullptr, 0, 512, 185, 107, 1, nullptr, false, false, false, &kMonGreyLine),
    MON_ROW(WT_BASE, nullptr, 0, 700, 108, 30, 203, nullptr, false, false, false, &kMonMeterBack),
    MON_ROW(WT_LABEL, nullptr, 0, 234, 90, 87, 42, nullptr, false, false, false, &kMonCaptionTrim),
    MON_ROW(WT_LABEL, nullptr, 0, 234, 135, 87, 42, nullptr, false, false, false, &kMonCaptionTrim),
    MON_ROW(WT_LABEL, "pfl_trim_input", 125, 322, 90, 70, 48, "/Setup/Cue:0/Input:0/Trim:0", true, true, false,
            &kMonValue),
    MON_ROW(WT_LABEL, "pfl_trim_output", 126, 322, 135, 70, 48, "/Setup/Cue:0/Output:0/Trim:0", true, true, false,
            &kMonValue),
    MON_ROW(WT_BUTTON, nullptr, 120, 500, 26, 130, 42, "/Setup/Monitor:0/Cue:0/Interruption:0", true, false, false,
            &kMonInterruption),
    {}};

// Each of these addresses is given to a slider and to the label next to it, so a single constant
// keeps the two on the same parameter.
const char kMonBurstWidth[] = "/Setup/Oscillator:0/BurstNoise:0/Width:0";
const char kMonBurstInterval[] = "/Setup/Oscillator:0/BurstNoise:0/Interval:0";
const char kMonSineFrequency[] = "/Setup/Oscillator:0/SineWave:0/Frequency:0";
// The level and the mode lie under /Setup, but the oscillator's switch, tag 201, is under
// /Volatile, so not all of its state shares one root.
const char kMonOscLevel[] = "/Setup/Oscillator:0/Level:0";

// The burst noise and sine wave parameters use the same area: the frequency slider covers y 68 to
// 114, across the width slider (44 to 90) and the interval slider (94 to 140). Only the set that
// fits the mode can be shown. The tags are grouped for that, 205 to 207 for sine and 208 to 213
// for burst, each run holding the captions, sliders and values of its set. The channel area, 215,
// has no plates in this table; their number depends on the product type.
const OrvaneWidgetFactory::WidgetData kMonOscRows[] = {
    MON_ROW(WT_BUTTON, nullptr, 200, 96, 73, 167, 42, "/Setup/Oscillator:0/Mode:0", true, false, false,
            &kMonOscPullDown),
    MON_ROW(WT_BASE, "OSC_BASE_CH_CONTENT", 215, 29, 180, 645, 170, nullptr, true, false, false, &kMonChContent),
    MON_ROW(WT_SCROLL_BAR, "OSC_CH_SCROLL_BAR", 216, 667, 180, 23, 170, nullptr, true, false, false, &kMonChScrollBar),
    MON_ROW(WT_SLIDER, "OSC_BURST NOISE PRM WIDTH", 209, 391, 44, 230, 46, kMonBurstWidth, true, true, false,
            &kMonParamSlider),
    MON_ROW(WT_SLIDER, "OSC_BURST NOISE PRM INTERVAL", 212, 391, 94, 230, 46, kMonBurstInterval, true, true, false,
            &kMonParamSlider),
    MON_ROW(WT_SLIDER, "OSC_SINE WAVE PRM FREQ", 206, 391, 68, 230, 46, kMonSineFrequency, true, true, false,
            &kMonParamSlider),
    MON_ROW(WT_LABEL, "BURST NOISE PRM WIDTH", 210, 615, 50, 60, 34, kMonBurstWidth, false, false, false, &kMonOscValue),
    MON_ROW(WT_LABEL, "BURST NOISE PRM INTERVAL", 213, 615, 100, 60, 33, kMonBurstInterval, false, false, false,
            &kMonOscValue),
    MON_ROW(WT_LABEL, "SINE WAVE PRM FREQ", 207, 615, 74, 60, 33, kMonSineFrequency, false, false, false, &kMonOscValue),
    MON_ROW(WT_LABEL, nullptr, 0, 42, 79, 48, 31, nullptr, false, false, false, &kMonOscCaptionMode),
    MON_ROW(WT_LABEL, nullptr, 208, 304, 52, 90, 30, nullptr, false, false, false, &kMonOscCaptionWidth),
    MON_ROW(WT_LABEL, nullptr, 211, 304, 101, 90, 30, nullptr, false, false, false, &kMonOscCaptionInterval),
    MON_ROW(WT_LABEL, nullptr, 205, 304, 77, 90, 30, nullptr, false, false, false, &kMonOscCaptionFrequency),
    MON_ROW(WT_LABEL, nullptr, 0, 695, 22, 77, 23, nullptr, false, false, false, &kMonOscCaptionEmpty),
    MON_ROW(WT_BUTTON, nullptr, 201, 703, 51, 63, 42, "/Volatile/Oscillator:0/On:0", true, false, false, &kMonOscOn),
    // Wide enough for the longest level ("-20.00"), up to the page's edge.
    MON_ROW(WT_LABEL, nullptr, 203, 720, 111, 60, 20, kMonOscLevel, false, false, false, &kMonBoundValue),
    MON_ROW(WT_METER, nullptr, 0, 704, 145, 8, 198, nullptr, false, false, true, &kMonOscMeter),
    MON_ROW(WT_SLIDER, "osc_slider_level", 202, 735, 138, 44, 222, kMonOscLevel, true, true, false,
            &kMonOscLevelSlider),
    MON_ROW(WT_BASE, nullptr, 0, 685, 7, 1, 343, nullptr, false, false, false, &kMonLineV),
    MON_ROW(WT_BASE, nullptr, 0, 691, 117, 31, 11, nullptr, false, false, false, &kMonOver),
    MON_ROW(WT_BASE, nullptr, 0, 289, 56, 1, 75, nullptr, false, false, false, &kMonGreyLine),
    MON_ROW(WT_BASE, nullptr, 0, 714, 143, 30, 203, nullptr, false, false, false, &kMonMeterBack),
    {}};
#undef MON_ROW

// The empty cells of category 17 fill up grid lines, so that the next group starts at the left.
// With eight columns, 16 cells make two lines, 2 + 4 + 2 empty the third, 6 + 2 the fourth and 2 +
// 2 + 4 empty the fifth: 40 cells in all. Adding a channel means taking away an empty cell, or the
// groups after it shift. Five lines at a pitch of 56 need 280, more than the 170 of the area, so
// this list has to scroll.
const VSMon::SendAssignRow kMonSendConsole[] = {{3, 0, 16}, {5, 0, 2},  {6, 0, 4},  {17, 0, 2}, {9, 0, 6},
                                                {13, 0, 2}, {14, 0, 2}, {15, 0, 2}, {17, 0, 4}};
// Here 8, 8 and 4 + 2 + 1 + 1 empty give three full lines of eight, 168 high at a pitch of 56,
// which fits the area of 170. Category 10 is listed twice, first with ids 0 to 7 and then with 8
// to 11.
const VSMon::SendAssignRow kMonSendOlder[] = {{9, 0, 8}, {10, 0, 8}, {10, 8, 4}, {13, 0, 2}, {12, 0, 1}, {17, 0, 1}};

}  // namespace

// The order of the rows is part of the table's meaning for code that picks one by number, so new
// units belong at the end. Only "ms" has a null expression; a reader has to test for it before
// using the pointer.
const View_ServiceMonitor::DelayScale View_ServiceMonitor::delayScaleTable[5] = {
    {"meter", &kMonDelayMeter}, {"feet", &kMonDelayFeet}, {"ms", nullptr},
    {"frame", &kMonDelayFrame}, {"sample", &kMonDelaySample}};

// Three bases, each with its own child rows in the last field, whose positions count from the
// base's corner: the OSCILLATOR tab at x 182 lands at 218 + 182 = 400 on the page. The two page
// bases have the same rectangle, so just one may be visible at a time; their tags 1 and 2 are
// TAG_CUE_MONITOR and TAG_OSCILLATOR. The order of definitions matters too, since the child tables
// must be declared before this one.
const OrvaneWidgetFactory::WidgetData View_ServiceMonitor::layoutTable[] = {
    {MonF::WT_BASE, "Common", 0, 218, 11, 370, 45, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     nullptr, kMonCommonRows},
    {MonF::WT_BASE, "CueMonitor", 1, 0, 50, 780, 400, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     nullptr, kMonCueRows},
    {MonF::WT_BASE, "Oscillator", 2, 0, 50, 780, 400, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     nullptr, kMonOscRows},
    {}};

// Returns a pointer to a table that lives as long as the program, so the caller must not free it.
// The result is never null, and count is overwritten on both paths, whatever it held before.
const View_ServiceMonitor::SendAssignRow* View_ServiceMonitor::oscSendAssignChannelList(int productType,
                                                                                        unsigned int& count) {
    // Just these three product types get the console list. Any other number, an unknown or
    // negative one included, falls through to the older list, so a new product type has to be
    // added here if it needs the first.
    if (productType == 0 || productType == 5 || productType == 6) {
        // The count is in table rows, not in channels: 9 here, for 40 grid cells. It is worked out
        // from the array itself, so it follows when rows are added. These tables have no empty end
        // row, and a caller has to go by count.
        count = sizeof(kMonSendConsole) / sizeof(kMonSendConsole[0]);
        return kMonSendConsole;
    }
    // Gives 6 for the list above. The division works only on the array, not on the returned
    // pointer, which is why the count is handed out along with it.
    count = sizeof(kMonSendOlder) / sizeof(kMonSendOlder[0]);
    return kMonSendOlder;
}

}  // namespace ORVANE
