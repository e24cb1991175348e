// The self-diagnosis screen's widgets, 1024 x 600: the title bar and five
// panels below it, found again by panel name and tag.
#include "OrvaneGUI/Diag/DiagShared_p.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory DiagLayoutFactory;
using UIWidgets::PaintStateInfo;

// These equal Qt's alignment flags: 0x84 is AlignVCenter (0x80) plus AlignHCenter (0x04), 0x81 is
// AlignVCenter plus AlignLeft (0x01), and 0x01 is AlignLeft with no vertical flag.
const unsigned int kDiagCentred = 0x84;
const unsigned int kDiagLeftMiddle = 0x81;
const unsigned int kDiagLeftTop = 0x01;

// Fills PALabelData by position, so the order inside the braces must follow that structure; the
// macro's own arguments are in a different order, with the background before the alignment. The
// one paint state is a plain colour.
#define DIAG_LABEL(font, text, background, align, title) \
    { false, font, text, align, title, {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, background} }
const UIWidgets::PALabelData kDiagTitleLabel = DIAG_LABEL(11, "black", "white", kDiagCentred, "Title");
const UIWidgets::PALabelData kDiagJudgeCaption = DIAG_LABEL(11, "white", "gray", kDiagCentred, "JUDGE : ");
const UIWidgets::PALabelData kDiagJudgeResult = DIAG_LABEL(11, "white", "gray", kDiagCentred, "PASS");
const UIWidgets::PALabelData kDiagInfoVersion = DIAG_LABEL(8, "white", "black", kDiagLeftMiddle, "Version");
const UIWidgets::PALabelData kDiagInfoPlatform = DIAG_LABEL(8, "white", "black", kDiagLeftMiddle, "Platform");
const UIWidgets::PALabelData kDiagInfoMain = DIAG_LABEL(8, "white", "black", kDiagLeftMiddle, "Main Program");
const UIWidgets::PALabelData kDiagInfoSheet = DIAG_LABEL(8, "white", "black", kDiagLeftMiddle, "RV Sheet");
const UIWidgets::PALabelData kDiagInfoRecorder = DIAG_LABEL(8, "white", "black", kDiagLeftMiddle, "Recorder");
const UIWidgets::PALabelData kDiagInfoPnfd = DIAG_LABEL(8, "white", "black", kDiagLeftTop, "PNFD");
const UIWidgets::PALabelData kDiagInfoDsp = DIAG_LABEL(8, "white", "black", kDiagLeftTop, "DSP");
const UIWidgets::PALabelData kDiagInfoFpga = DIAG_LABEL(8, "white", "black", kDiagLeftTop, "FPGA");
// Shared by the seven " : " labels of the start screen, which differ only in position.
const UIWidgets::PALabelData kDiagInfoSeparator = DIAG_LABEL(8, "white", "black", kDiagLeftMiddle, " : ");
const UIWidgets::PALabelData kDiagInfoMac = DIAG_LABEL(8, "white", "black", kDiagLeftMiddle, "MAC address");
const UIWidgets::PALabelData kDiagInfoIp = DIAG_LABEL(8, "white", "black", kDiagLeftMiddle, "IP  address");
const UIWidgets::PALabelData kDiagInfoProduct = DIAG_LABEL(8, "white", "black", kDiagLeftMiddle, "Product type");
// One description serves eight value labels of the start screen (tags 9 to 13, 17, 19 and 20). It
// therefore holds no text: a value belongs on the widget found by its tag, as a title given here
// would appear in all eight.
const UIWidgets::PALabelData kDiagInfoValue = DIAG_LABEL(8, "white", "black", kDiagLeftMiddle, "");
// This and the next two are only starting texts. Their labels have tags of their own (14, 15 and
// 18), so the real values can be set on the widgets.
const UIWidgets::PALabelData kDiagInfoMacValue =
    DIAG_LABEL(8, "white", "black", kDiagLeftMiddle, "XX:XX:XX:XX:XX:XX");
const UIWidgets::PALabelData kDiagInfoIpValue = DIAG_LABEL(8, "white", "black", kDiagLeftMiddle, "XXX:XXX:XXX:XXX");
const UIWidgets::PALabelData kDiagInfoProductValue = DIAG_LABEL(8, "white", "black", kDiagLeftMiddle, "???");
const UIWidgets::PALabelData kDiagInfoDante = DIAG_LABEL(8, "white", "black", kDiagLeftMiddle, "DANTE");
const UIWidgets::PALabelData kDiagSelectItem = DIAG_LABEL(11, "white", "black", kDiagCentred, "SELECT ITEM");
// Shared by the 13 category rows, so they start out with the same text; a row's own result has to
// be set on its label, found by kDiagTagResult plus the category.
const UIWidgets::PALabelData kDiagMainResult = DIAG_LABEL(11, "white", "gray", kDiagLeftMiddle, "PASS");
// The counterpart for the ten command rows of the category screen, which start out blank.
const UIWidgets::PALabelData kDiagSubResult = DIAG_LABEL(11, "white", "gray", kDiagCentred, "");
const UIWidgets::PALabelData kDiagGroupInput = DIAG_LABEL(11, "white", "black", kDiagCentred, "INPUT");
const UIWidgets::PALabelData kDiagGroup48V = DIAG_LABEL(11, "white", "black", kDiagCentred, "48V");
const UIWidgets::PALabelData kDiagGroupOutput = DIAG_LABEL(11, "white", "black", kDiagCentred, "OUTPUT");
// Shared by nine labels. Which fader a label belongs to follows from the parameter address in its
// layout row, not from this blank title.
const UIWidgets::PALabelData kDiagFaderLabel = DIAG_LABEL(8, "white", "darkgray", kDiagCentred, "");
// Blank because setupFaderCalibWidget writes the message of the current state from
// kFaderCalibScreens. The caption below is replaced in the same way, so a lasting change to its
// wording belongs in that table.
const UIWidgets::PALabelData kDiagFaderMessage = DIAG_LABEL(10, "white", "black", kDiagCentred, "");
const UIWidgets::PALabelData kDiagFaderCaption = DIAG_LABEL(10, "white", "black", kDiagCentred, "A/D Calibration :");
// The percentage is computed from the progress value in setupFaderCalibWidget and is not part of
// the state table.
const UIWidgets::PALabelData kDiagFaderProgress = DIAG_LABEL(10, "white", "black", kDiagCentred, "0%");
#undef DIAG_LABEL

// One installed state; a second ("lightgray") exists but is not installed.
#define DIAG_COMMAND(title, align)                                                                         \
    {                                                                                                      \
        UIWidgets::PAButton::Push, false, title, align, 1,                                                 \
            {{KVariant(0), 10, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, "gray", "cyan"}, \
             {KVariant(0), 10, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, "lightgray",     \
              "cyan"}},                                                                                    \
            0                                                                                              \
    }
// A toggle tied to a parameter: off and on are the values of its two paint states, gray and white,
// and both states are installed. The casts make the KVariant hold an unsigned number, matching the
// unsigned 32-bit values that View_Diag reads and writes; a bare literal would be an int.
#define DIAG_TARGET(off, on)                                                                                   \
    {                                                                                                          \
        UIWidgets::PAButton::ToggleOnRelease, true, "", kDiagCentred, 2,                                       \
            {{KVariant((unsigned int)off), 10, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR,    \
              "gray", "cyan"},                                                                                 \
             {KVariant((unsigned int)on), 10, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR,     \
              "white", "cyan"}},                                                                               \
            0                                                                                                  \
    }
// A command button's data holds its looks but not what a press does. Press slots can tell buttons
// apart by tag, as pressBaseFaderCalibButton does, so a title may be reworded without changing the
// action.
const UIWidgets::PAButtonData kDiagClose = DIAG_COMMAND("CLOSE\nUDK[2]", kDiagCentred);
const UIWidgets::PAButtonData kDiagInitialize = DIAG_COMMAND("Initialize", kDiagCentred);
const UIWidgets::PAButtonData kDiagTotal = DIAG_COMMAND("TOTAL", kDiagCentred);
const UIWidgets::PAButtonData kDiagPn = DIAG_COMMAND("PN", kDiagCentred);
const UIWidgets::PAButtonData kDiagRv = DIAG_COMMAND("RV", kDiagCentred);
const UIWidgets::PAButtonData kDiagAio = DIAG_COMMAND("AIO", kDiagCentred);
const UIWidgets::PAButtonData kDiagFaderEntry = DIAG_COMMAND("FADER\nCalibration", kDiagCentred);
const UIWidgets::PAButtonData kDiagMeasureEntry = DIAG_COMMAND("MEASUREMENT\nSUPPORT", kDiagCentred);
const UIWidgets::PAButtonData kDiagExit = DIAG_COMMAND("EXIT", kDiagCentred);
const UIWidgets::PAButtonData kDiagAll = DIAG_COMMAND("ALL", kDiagCentred);
const UIWidgets::PAButtonData kDiagClear = DIAG_COMMAND("CLEAR", kDiagCentred);
const UIWidgets::PAButtonData kDiagDefault = DIAG_COMMAND("DEFAULT", kDiagCentred);
const UIWidgets::PAButtonData kDiagSave = DIAG_COMMAND("SAVE\nDATA", kDiagCentred);
const UIWidgets::PAButtonData kDiagStop = DIAG_COMMAND("STOP", kDiagCentred);
const UIWidgets::PAButtonData kDiagPlay = DIAG_COMMAND("PLAY", kDiagCentred);
const UIWidgets::PAButtonData kDiagSubStop = DIAG_COMMAND("[  ]", kDiagCentred);
const UIWidgets::PAButtonData kDiagSubPlay = DIAG_COMMAND(">  ||", kDiagCentred);
// Shared by the ten command rows. The names depend on the category being shown, so they have to be
// set on the widgets when the category screen is filled.
const UIWidgets::PAButtonData kDiagSubName = DIAG_COMMAND("", kDiagCentred);
// The titles of these three are starting values as well: setupFaderCalibWidget overwrites them for
// the current state, turning START into NEXT or RESTART and OK into APPLY.
const UIWidgets::PAButtonData kDiagFaderStart = DIAG_COMMAND("START", kDiagCentred);
const UIWidgets::PAButtonData kDiagFaderOk = DIAG_COMMAND("OK", kDiagCentred);
const UIWidgets::PAButtonData kDiagFaderCancel = DIAG_COMMAND("CANCEL", kDiagCentred);
// The two target toggles look alike but store different numbers. White means 2 for a category and
// 1 for a command, gray means 1 and 0. Code that sets or reads targets must not carry a value over
// from one kind to the other.
const UIWidgets::PAButtonData kDiagMainTarget = DIAG_TARGET(1, 2);
const UIWidgets::PAButtonData kDiagSubTarget = DIAG_TARGET(0, 1);
// Left-aligned, unlike the other command buttons, so the two-digit numbers of a column stand below
// each other.
#define DIAG_CATEGORY_BUTTON(title) DIAG_COMMAND(title, kDiagLeftMiddle)
// The index is the category, and the number in the title is one higher: index 0 is "01:VERSION",
// index 12 is "13:DANTE". DIAG_CATEGORY_ROW uses the same index for the title, the tags and the
// TargetCategory address, so reordering this list alone would put a name beside another category's
// target and result.
const UIWidgets::PAButtonData kDiagCategoryButtons[DiagData::CATEGORY_NUM] = {
    DIAG_CATEGORY_BUTTON("01:VERSION"),  DIAG_CATEGORY_BUTTON("02:CPU PORT"), DIAG_CATEGORY_BUTTON("03:FPGA"),
    DIAG_CATEGORY_BUTTON("04:DSP"),      DIAG_CATEGORY_BUTTON("05:AIN/AOUT"), DIAG_CATEGORY_BUTTON("06:LCD"),
    DIAG_CATEGORY_BUTTON("07:SWITCH"),   DIAG_CATEGORY_BUTTON("08:ALL LED"),  DIAG_CATEGORY_BUTTON("09:LED"),
    DIAG_CATEGORY_BUTTON("10:ENCODER"),  DIAG_CATEGORY_BUTTON("11:FADER"),    DIAG_CATEGORY_BUTTON("12:HA GAIN"),
    DIAG_CATEGORY_BUTTON("13:DANTE")};
#undef DIAG_CATEGORY_BUTTON
// Indexed from 0 while the button tags start at 1: the button with tag 5 takes entry 4,
// HAAD_48V_ON.
const UIWidgets::PAButtonData kDiagMeasureButtons[DiagData::MEASURE_COMMANDS] = {
    DIAG_COMMAND("HAAD1_MAX", kDiagCentred),   DIAG_COMMAND("HAAD2_MAX", kDiagCentred),
    DIAG_COMMAND("HAAD1_MIN", kDiagCentred),   DIAG_COMMAND("HAAD2_MIN", kDiagCentred),
    DIAG_COMMAND("HAAD_48V_ON", kDiagCentred), DIAG_COMMAND("HAAD_48V_OFF", kDiagCentred),
    DIAG_COMMAND("DA_AUDIO", kDiagCentred),    DIAG_COMMAND("DA_NOISE", kDiagCentred),
    DIAG_COMMAND("DA_MAX", kDiagCentred),      DIAG_COMMAND("DA_MUTE", kDiagCentred)};
#undef DIAG_COMMAND
#undef DIAG_TARGET

// One widget by position in WidgetData. The coordinates are relative to the panel, so y = 22 in a
// panel that starts at 44 is 66 from the top of the screen. The data slot accepts label and button
// descriptions alike, so the type must be matched by hand: WT_LABEL with PALabelData, WT_BUTTON
// with PAButtonData.
#define DIAG_ROW(type, tag, x, y, w, h, param, opaque, data)                                                     \
    {                                                                                                            \
        DiagLayoutFactory::type, nullptr, tag, x, y, w, h, param, nullptr, nullptr, true, false, opaque, nullptr, \
            nullptr, data, nullptr                                                                               \
    }
// A panel is a full-width base widget with tag 0 that is identified by its name. It has no data of
// its own; its last field points to the rows of its children instead.
#define DIAG_PANEL(name, y, h, children)                                                                          \
    {                                                                                                             \
        DiagLayoutFactory::WT_BASE, name, 0, 0, y, 1024, h, nullptr, nullptr, nullptr, true, false, true, nullptr, \
            nullptr, nullptr, children                                                                            \
    }

// The title covers the full 1024 pixels and is listed first, so that the judge labels and CLOSE,
// created after it, lie on top. Moved further down, it would cover them. The empty row at the end
// marks the end of the list, since no length goes with the table; the other tables here end the
// same way.
const DiagLayoutFactory::WidgetData kDiagTitleBarWidgets[] = {
    DIAG_ROW(WT_LABEL, kDiagTagTitle, 0, 0, 1024, 44, nullptr, true, &kDiagTitleLabel),
    DIAG_ROW(WT_LABEL, kDiagTagJudgeCaption, 0, 0, 100, 44, nullptr, true, &kDiagJudgeCaption),
    DIAG_ROW(WT_LABEL, kDiagTagJudgeResult, 100, 0, 100, 44, nullptr, true, &kDiagJudgeResult),
    DIAG_ROW(WT_BUTTON, kDiagTagClose, 924, 0, 100, 44, nullptr, true, &kDiagClose),
    {}};

// Tags 1 to 8 are the buttons. Captions and separators share tag 0 and so cannot be looked up
// singly, except DANTE, which has tag 16. The value tags do not follow the screen order: the
// recorder's value is 20, below 9, 10 and 11. A line is built edge to edge: a caption at 110 is
// 118 wide, the separator at 228 is 16 wide, and the value starts at 244.
const DiagLayoutFactory::WidgetData kDiagStartWidgets[] = {
    DIAG_ROW(WT_BUTTON, 1, 766, 218, 210, 72, nullptr, true, &kDiagInitialize),
    DIAG_ROW(WT_BUTTON, 2, 52, 324, 260, 72, nullptr, true, &kDiagTotal),
    DIAG_ROW(WT_BUTTON, 3, 52, 432, 260, 72, nullptr, true, &kDiagPn),
    DIAG_ROW(WT_BUTTON, 4, 382, 324, 260, 72, nullptr, true, &kDiagRv),
    DIAG_ROW(WT_BUTTON, 5, 382, 432, 260, 72, nullptr, true, &kDiagAio),
    DIAG_ROW(WT_BUTTON, 6, 716, 324, 260, 72, nullptr, true, &kDiagFaderEntry),
    DIAG_ROW(WT_BUTTON, 7, 716, 430, 260, 72, nullptr, true, &kDiagMeasureEntry),
    DIAG_ROW(WT_BUTTON, 8, 844, 30, 132, 60, nullptr, true, &kDiagExit),
    DIAG_ROW(WT_LABEL, 0, 15, 44, 90, 24, nullptr, true, &kDiagInfoVersion),
    DIAG_ROW(WT_LABEL, 0, 110, 44, 118, 24, nullptr, true, &kDiagInfoPlatform),
    DIAG_ROW(WT_LABEL, 0, 110, 68, 118, 24, nullptr, true, &kDiagInfoMain),
    DIAG_ROW(WT_LABEL, 0, 110, 92, 118, 24, nullptr, true, &kDiagInfoSheet),
    DIAG_ROW(WT_LABEL, 0, 110, 116, 118, 24, nullptr, true, &kDiagInfoRecorder),
    DIAG_ROW(WT_LABEL, 0, 400, 44, 118, 24, nullptr, true, &kDiagInfoPnfd),
    DIAG_ROW(WT_LABEL, 0, 400, 68, 118, 24, nullptr, true, &kDiagInfoDsp),
    DIAG_ROW(WT_LABEL, 0, 400, 92, 118, 24, nullptr, true, &kDiagInfoFpga),
    DIAG_ROW(WT_LABEL, 0, 228, 44, 16, 24, nullptr, true, &kDiagInfoSeparator),
    DIAG_ROW(WT_LABEL, 0, 228, 68, 16, 24, nullptr, true, &kDiagInfoSeparator),
    DIAG_ROW(WT_LABEL, 0, 228, 92, 16, 24, nullptr, true, &kDiagInfoSeparator),
    DIAG_ROW(WT_LABEL, 0, 228, 116, 16, 24, nullptr, true, &kDiagInfoSeparator),
    DIAG_ROW(WT_LABEL, 0, 518, 44, 16, 24, nullptr, true, &kDiagInfoSeparator),
    DIAG_ROW(WT_LABEL, 0, 518, 68, 16, 24, nullptr, true, &kDiagInfoSeparator),
    DIAG_ROW(WT_LABEL, 0, 518, 92, 16, 24, nullptr, true, &kDiagInfoSeparator),
    DIAG_ROW(WT_LABEL, 0, 15, 147, 120, 23, nullptr, true, &kDiagInfoMac),
    DIAG_ROW(WT_LABEL, 0, 15, 175, 120, 23, nullptr, true, &kDiagInfoIp),
    DIAG_ROW(WT_LABEL, 0, 400, 147, 112, 23, nullptr, true, &kDiagInfoProduct),
    DIAG_ROW(WT_LABEL, 9, 244, 44, 74, 24, nullptr, true, &kDiagInfoValue),
    DIAG_ROW(WT_LABEL, 10, 244, 68, 74, 24, nullptr, true, &kDiagInfoValue),
    DIAG_ROW(WT_LABEL, 11, 244, 92, 74, 24, nullptr, true, &kDiagInfoValue),
    DIAG_ROW(WT_LABEL, 20, 244, 116, 74, 24, nullptr, true, &kDiagInfoValue),
    DIAG_ROW(WT_LABEL, 12, 534, 44, 74, 24, nullptr, true, &kDiagInfoValue),
    DIAG_ROW(WT_LABEL, 13, 534, 68, 74, 24, nullptr, true, &kDiagInfoValue),
    DIAG_ROW(WT_LABEL, 19, 534, 92, 74, 24, nullptr, true, &kDiagInfoValue),
    DIAG_ROW(WT_LABEL, 14, 138, 147, 200, 23, nullptr, true, &kDiagInfoMacValue),
    DIAG_ROW(WT_LABEL, 15, 139, 175, 172, 23, nullptr, true, &kDiagInfoIpValue),
    DIAG_ROW(WT_LABEL, 18, 516, 147, 70, 23, nullptr, true, &kDiagInfoProductValue),
    DIAG_ROW(WT_LABEL, 16, 400, 175, 70, 23, nullptr, true, &kDiagInfoDante),
    DIAG_ROW(WT_LABEL, 17, 486, 175, 293, 23, nullptr, true, &kDiagInfoValue),
    {}};

// Category c: column c % 3 on line c / 3; DANTE alone in the third column.
#define DIAG_CATEGORY_ROW(c, xTarget, xCaption, xResult, y, resultWidth)                                       \
    DIAG_ROW(WT_BUTTON, kDiagTagTarget + c, xTarget, y, 48, 48, "/Diagnostics/Control:0/TargetCategory:" #c, true, \
             &kDiagMainTarget),                                                                                \
        DIAG_ROW(WT_BUTTON, kDiagTagCategoryButton + c, xCaption, y, 176, 48, nullptr, true,                   \
                 &kDiagCategoryButtons[c]),                                                                    \
        DIAG_ROW(WT_LABEL, kDiagTagResult + c, xResult, y, resultWidth, 48, nullptr, false, &kDiagMainResult)
const DiagLayoutFactory::WidgetData kDiagMainWidgets[] = {
    DIAG_ROW(WT_LABEL, 1, 140, 30, 132, 24, nullptr, true, &kDiagSelectItem),
    DIAG_ROW(WT_BUTTON, kDiagTagMainAll, 28, 70, 100, 38, nullptr, true, &kDiagAll),
    DIAG_ROW(WT_BUTTON, kDiagTagMainClear, 156, 70, 100, 38, nullptr, true, &kDiagClear),
    DIAG_ROW(WT_BUTTON, kDiagTagMainDefault, 284, 70, 100, 38, nullptr, true, &kDiagDefault),
    DIAG_ROW(WT_BUTTON, kDiagTagMainSave, 449, 22, 126, 56, nullptr, true, &kDiagSave),
    DIAG_ROW(WT_BUTTON, kDiagTagMainStop, 654, 22, 126, 56, "/Diagnostics/Control:0/Transport:0", true, &kDiagStop),
    DIAG_ROW(WT_BUTTON, kDiagTagMainPlay, 807, 22, 126, 56, "/Diagnostics/Control:0/Transport:0", true, &kDiagPlay),
    DIAG_CATEGORY_ROW(0, 28, 80, 260, 140, 72),
    DIAG_CATEGORY_ROW(1, 360, 412, 592, 140, 72),
    DIAG_CATEGORY_ROW(2, 692, 745, 924, 140, 72),
    DIAG_CATEGORY_ROW(3, 28, 80, 260, 198, 72),
    DIAG_CATEGORY_ROW(4, 360, 412, 592, 198, 70),
    DIAG_CATEGORY_ROW(5, 692, 745, 924, 198, 72),
    DIAG_CATEGORY_ROW(6, 28, 80, 260, 256, 72),
    DIAG_CATEGORY_ROW(7, 360, 412, 592, 256, 70),
    DIAG_CATEGORY_ROW(8, 692, 745, 924, 256, 72),
    DIAG_CATEGORY_ROW(9, 28, 80, 260, 314, 72),
    DIAG_CATEGORY_ROW(10, 360, 412, 592, 314, 70),
    DIAG_CATEGORY_ROW(11, 692, 745, 925, 314, 72),
    DIAG_CATEGORY_ROW(12, 692, 745, 925, 372, 72),
    {}};
#undef DIAG_CATEGORY_ROW

// Row r of the command list, with r added to three base tags. Rows are 49 apart and 46 high, so
// row 9 starts at 23 + 441 = 464 and ends at 510, inside the panel's 556. The #SEL_COMMAND in the
// address is plain text within the string, not the preprocessor's operator, and it is the same for
// all ten rows. A row's real command therefore has to be worked out from its tag;
// evaluateParameterAddress receives both the widget and the address.
#define DIAG_SUB_ROW(r)                                                                                         \
    DIAG_ROW(WT_BUTTON, kDiagTagTarget + r, 615, 23 + 49 * r, 48, 46, "/Diagnostics/#SEL_COMMAND/Target:0", true, \
             &kDiagSubTarget),                                                                                  \
        DIAG_ROW(WT_LABEL, kDiagTagResult + r, 667, 23 + 49 * r, 86, 46, nullptr, false, &kDiagSubResult),      \
        DIAG_ROW(WT_BUTTON, kDiagTagCategoryButton + r, 756, 23 + 49 * r, 240, 46, nullptr, true, &kDiagSubName)
// Ten rows are created whatever the category, so a category with fewer commands has to hide the
// rest. STOP and PLAY use the same Transport parameter as on the main screen, which means both
// screens control the same run.
const DiagLayoutFactory::WidgetData kDiagSubWidgets[] = {
    DIAG_ROW(WT_BUTTON, kDiagTagSubStop, 155, 23, 150, 60, "/Diagnostics/Control:0/Transport:0", true, &kDiagSubStop),
    DIAG_ROW(WT_BUTTON, kDiagTagSubPlay, 334, 23, 150, 60, "/Diagnostics/Control:0/Transport:0", true, &kDiagSubPlay),
    DIAG_SUB_ROW(0), DIAG_SUB_ROW(1), DIAG_SUB_ROW(2), DIAG_SUB_ROW(3), DIAG_SUB_ROW(4),
    DIAG_SUB_ROW(5), DIAG_SUB_ROW(6), DIAG_SUB_ROW(7), DIAG_SUB_ROW(8), DIAG_SUB_ROW(9),
    {}};
#undef DIAG_SUB_ROW

// A button's tag is one higher than its index in kDiagMeasureButtons, and the two must be changed
// together or a title will no longer match its tag. Tags 11 to 13 are the group headings and
// continue the same numbering, so an eleventh button would need a tag outside that range.
const DiagLayoutFactory::WidgetData kDiagMeasureWidgets[] = {
    DIAG_ROW(WT_BUTTON, 1, 78, 78, 192, 68, nullptr, true, &kDiagMeasureButtons[0]),
    DIAG_ROW(WT_BUTTON, 2, 295, 78, 192, 68, nullptr, true, &kDiagMeasureButtons[1]),
    DIAG_ROW(WT_BUTTON, 3, 78, 167, 192, 68, nullptr, true, &kDiagMeasureButtons[2]),
    DIAG_ROW(WT_BUTTON, 4, 296, 167, 192, 68, nullptr, true, &kDiagMeasureButtons[3]),
    DIAG_ROW(WT_BUTTON, 5, 78, 295, 192, 68, nullptr, true, &kDiagMeasureButtons[4]),
    DIAG_ROW(WT_BUTTON, 6, 296, 295, 192, 68, nullptr, true, &kDiagMeasureButtons[5]),
    DIAG_ROW(WT_BUTTON, 7, 78, 422, 192, 68, nullptr, true, &kDiagMeasureButtons[6]),
    DIAG_ROW(WT_BUTTON, 8, 296, 422, 192, 68, nullptr, true, &kDiagMeasureButtons[7]),
    DIAG_ROW(WT_BUTTON, 9, 512, 422, 192, 68, nullptr, true, &kDiagMeasureButtons[8]),
    DIAG_ROW(WT_BUTTON, 10, 729, 422, 192, 68, nullptr, true, &kDiagMeasureButtons[9]),
    DIAG_ROW(WT_LABEL, 11, 456, 20, 120, 24, nullptr, true, &kDiagGroupInput),
    DIAG_ROW(WT_LABEL, 12, 456, 257, 120, 24, nullptr, true, &kDiagGroup48V),
    DIAG_ROW(WT_LABEL, 13, 456, 383, 120, 24, nullptr, true, &kDiagGroupOutput),
    {}};

// The fader number is turned into text inside the address, so it must be a plain number. It
// differs from the tag: tags 4 to 11 are faders 1 to 8, and tag 12, at the right end, is fader 0.
// The addresses are the ones anyFaderSelected reads.
#define DIAG_FADER_LABEL(tag, x, fader) \
    DIAG_ROW(WT_LABEL, tag, x, 71, 38, 30, "/Calibration/FaderCalib:0/Fader:" #fader "/Selected:0", true, &kDiagFaderLabel)
// The FC_SCREEN macro of the calibration screen writes its tags as the numbers 1, 2, 3, 13 and 14,
// so the constants used here must keep those values. If one of these widgets or the progress label
// cannot be found, setupFaderCalibWidget fails and the view reports an invalid progress value.
// START is centred on x = 512 (436 + 76), and OK and CANCEL lie at equal distances to either side.
const DiagLayoutFactory::WidgetData kDiagFaderCalibWidgets[] = {
    DIAG_ROW(WT_BUTTON, kDiagTagFaderStart, 436, 309, 152, 60, nullptr, true, &kDiagFaderStart),
    DIAG_ROW(WT_BUTTON, kDiagTagFaderOk, 310, 410, 152, 60, nullptr, true, &kDiagFaderOk),
    DIAG_ROW(WT_BUTTON, kDiagTagFaderCancel, 562, 410, 152, 60, nullptr, true, &kDiagFaderCancel),
    DIAG_FADER_LABEL(4, 291, 1), DIAG_FADER_LABEL(5, 341, 2), DIAG_FADER_LABEL(6, 391, 3),
    DIAG_FADER_LABEL(7, 441, 4), DIAG_FADER_LABEL(8, 491, 5), DIAG_FADER_LABEL(9, 541, 6),
    DIAG_FADER_LABEL(10, 591, 7), DIAG_FADER_LABEL(11, 641, 8), DIAG_FADER_LABEL(12, 695, 0),
    DIAG_ROW(WT_LABEL, kDiagTagFaderMessage, 78, 225, 868, 60, nullptr, true, &kDiagFaderMessage),
    DIAG_ROW(WT_LABEL, kDiagTagFaderCaption, 78, 184, 199, 30, nullptr, true, &kDiagFaderCaption),
    DIAG_ROW(WT_LABEL, kDiagTagFaderProgress, 321, 184, 79, 30, nullptr, true, &kDiagFaderProgress),
    {}};
#undef DIAG_FADER_LABEL

// The title bar takes the top 44 pixels, and the five panels share the remaining 556, which adds
// up to 600. They cover the same area and are created visible, so the view has to show one and
// hide the others. The names are lookup keys: renaming a panel here without changing the code that
// searches for it leaves that panel unfound.
const DiagLayoutFactory::WidgetData kDiagViewWidgets[] = {
    DIAG_PANEL("TitleBar", 0, 44, kDiagTitleBarWidgets),
    DIAG_PANEL("Start", 44, 556, kDiagStartWidgets),
    DIAG_PANEL("Main", 44, 556, kDiagMainWidgets),
    DIAG_PANEL("Sub", 44, 556, kDiagSubWidgets),
    DIAG_PANEL("Measure", 44, 556, kDiagMeasureWidgets),
    DIAG_PANEL("FaderCalib", 44, 556, kDiagFaderCalibWidgets),
    {}};
#undef DIAG_PANEL
#undef DIAG_ROW

}  // namespace

// The only way to this file's tables from outside, as they are in an unnamed namespace. The
// pointer refers to constant data that lasts as long as the program, together with the rows and
// descriptions it points to, so the caller may keep it and must not free it.
const OrvaneWidgetFactory::WidgetData* diagViewWidgetTable() { return kDiagViewWidgets; }

}  // namespace ORVANE
