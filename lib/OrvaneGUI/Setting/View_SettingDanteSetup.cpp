/*
 * Shows and edits the Dante settings on one tab and lists the patched remote devices on another.
 * Unit ID and secondary port are held as pending values until Apply hands them to a confirmation
 * page, while a chosen latency goes to the model at once. modelValueChanged routes model changes
 * to the widgets and posts one list rebuild for a burst of device changes. The table cells point
 * into the device list, so a rebuild must detach them first. While Dante is not ready, a
 * half-second timer counts the wait and the controls stay disabled.
 */
#include "OrvaneGUI/Setting/View_SettingDanteSetup.h"

#include <string.h>

#include <QMouseEvent>
#include <QPainter>

#include "MMSFunc/MMSAddress.h"
#include "MMSFunc/config/FieldCollectionForKR.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneTable.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/SettingTabKey.h"
#include "OrvaneGUI/Setting/Widget_DanteStatusButton.h"
#include "OrvaneGUI/Setting/Widget_FocusableLabelUnitId.h"
#include "OrvaneGUI/Setting/Widget_IoDeviceListCell.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

const kerr_t kDanteSetupFail = (kerr_t)0x80000000;

typedef OrvaneWidgetFactory DanteFactory;
using UIWidgets::PaintStateInfo;

// Slots 8 and 17 to 25 without indexes: any change below them reloads the
// device list.
const char* const kDanteSetupSlots[View_SettingDanteSetup::SLOT_COUNT] = {
    "/StaticSetup/Dante:0/Config:0/DeviceID:0",
    "/StaticSetup/Dante:0/Config:0/SoundNetworkMode:0",
    "/Setup/Dante:0/Config:0/ReceiveLatency:0",
    "/Status/Dante:0/DanteInformation:0/System:0",
    "/Status/Dante:0/DanteInformation:0/Sync:0",
    nullptr,
    "#SEL_REMOTEDEVICE/System:0",
    "#SEL_REMOTEDEVICE/Sync:0",
    "/Status/Dante/InputPort/Patch/Status",
    "/Status/Dante:0/Config:0/DeviceLabel:0",
    "/Status/Dante:0/Config:0/DeviceLockStatus:0",
    "/Status/Dante:0/DDM:0/ConnectionState:0",
    "/Status/Dante:0/DDM:0/DomainInfo:0/Kind:0",
    "/Status/Dante:0/DDM:0/DomainInfo:0/LoginState:0",
    "/Status/Dante:0/DDM:0/DomainInfo:0/LoginName:0",
    "/Status/Dante:0/DDM:0/ControlPolicy:0/ControlLocal:0",
    "/Status/Dante:0/Config:0/Ready:0",
    "/Status/Dante/InputPort/Patch/DeviceLabel",
    "/Status/Dante/InputPort/Patch/UnitID",
    "/Status/Dante/InputPort/Patch/ModelName",
    "/Status/Dante/RemoteDevice/48VMaster",
    "/Status/Dante/RemoteDevice/FirmwareVersion",
    "/Status/Dante/RemoteDevice/HardwareVersion",
    "/Status/Dante/RemoteDevice/BootVersion",
    "/Status/Dante/RemoteDevice/ManufactureVersion",
    "/Status/Dante/RemoteDevice/HeadAmp/Enable",
    "/Status/Dante:0/Error:0",
};

// The value is the latency in hundredths of a millisecond, so "0.25" is 25 and "5.0" is 500. The
// order matters: rebuildLatencyMenu offers the first five entries or all eight, and a menu index
// is used directly as an index here.
const struct {
    const char* text;
    unsigned int value;
} kDanteLatency[View_SettingDanteSetup::kLatencyCount] = {{"0.25", 25}, {"0.5", 50},   {"1.0", 100},   {"2.0", 200},
                                                          {"5.0", 500}, {"10.0", 1000}, {"20.0", 2000}, {"40.0", 4000}};
// The index is the pending port value. The first text is more than a caption:
// secondaryPortFromModel searches the model's mode text for it, and the confirmation page receives
// one of these texts, so rewording them changes behaviour.
const char* const kDanteSecondaryPort[2] = {"Daisy Chain", "Redundant"};

// Joins a status code's message with its rank. Entries with a null id have level 4, the weakest,
// so they lose against an entry that has something to report.
struct DanteWarning {
    const char* id;
    unsigned int level;  // smaller is more severe; 4 nothing to report
};
// Indexed by the system status code, 0 to 12. Code 2 is the one without a message, and codes 0 and
// 1 share theirs. pressStatus checks the range before it reads here.
const DanteWarning kDanteSystemWarnings[13] = {
    {"WMID_DANTE_SYS_NOT_FOUND", 0},        {"WMID_DANTE_SYS_NOT_FOUND", 0},
    {nullptr, 4},                           {"WMID_DANTE_SYS_INT_ERR", 1},
    {"WMID_DANTE_SYS_MACADDR_ERR", 1},      {"WMID_DANTE_SYS_FAN_ERR", 1},
    {"WMID_DANTE_SYS_MEM_ERR", 1},          {"WMID_DANTE_SYS_UNITID_DUPLICATE", 1},
    {"WMID_DANTE_SYS_DIP_SWITCH", 1},       {"WMID_DANTE_SYS_VIRSION", 0},
    {"WMID_DANTE_SYS_OVERFLOW", 1},         {"WMID_DANTE_SYS_SETTING_MISMATCH", 1},
    {"WMID_DANTE_SYS_POWERSUPPLY_FAILED", 0}};
// Indexed by the sync status code, 0 to 12. Codes 0 and 1 report nothing, and codes 10 to 12
// repeat the messages of 6 to 8. No level here is below 2, so a system fault of level 0 or 1
// outranks any of them.
const DanteWarning kDanteSyncWarnings[13] = {
    {nullptr, 4},
    {nullptr, 4},
    {"WMID_DANTE_SYNC_SYNC", 2},
    {"WMID_DANTE_SYNC_WORDCLOCK", 2},
    {"WMID_DANTE_SYNC_DANTE_CONNECT_ERR", 2},
    {"WMID_DANTE_SYNC_CONNECT_ERROR", 2},
    {"WMID_DANTE_SYNC_DONOT_GIGA", 2},
    {"WMID_DANTE_SYNC_SECONDARY_ERROR", 2},
    {"WMID_DANTE_SYNC_SECONDARY_OCCUR", 2},
    {"WMID_DANTE_SYNC_WORDCLOCK_MASTER", 3},
    {"WMID_DANTE_SYNC_DONOT_GIGA", 2},
    {"WMID_DANTE_SYNC_SECONDARY_ERROR", 2},
    {"WMID_DANTE_SYNC_SECONDARY_OCCUR", 2}};

const char kDanteReadOnly[] = "WMID_DANTE_DDM_LOCAL_READONLY";
const char kDanteLocked[] = "WMID_DANTE_DEVICE_LOCKED";
const char kDanteLampOff[] = ":/Setting/Dante/dante_indicator_off";

// ---- the widget table ------------------------------------------------------

const UIWidgets::PABaseData kDanteLockBlock = {{KVariant(0), 3, ":/Setting/Dante/dantesetup_status_bg"}};
const UIWidgets::PABaseData kDanteLamp = {{KVariant(0), 2, kDanteLampOff}};
const UIWidgets::PALabelData kDanteLockText = {
    false, 4, "#FFFFFF", 0x81, "DANTE Device Locked", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kDanteAES67Text = {false, 4, "#FFFFFF", 0x81, "AES67 Mode", {KVariant(0), 0, nullptr}};

// State 0 is off and state 1 is on. The tab keys' states are also the page's record of which tab
// is open: reload and getBookmarkOptions read them back.
const TabKeyState kDanteTabOff = {KVariant(0), 11, "#dadada"};
const TabKeyState kDanteTabOn = {KVariant(1), 11, "#FFFFFF"};
const UIWidgets::PAButtonData kDanteSetupTab =
    settingTabKey("Setup", TabPart::LEFT, false, 0x84, kDanteTabOff, kDanteTabOn);
const UIWidgets::PAButtonData kDanteIoTab =
    settingTabKey("I/O Device", TabPart::RIGHT, false, 0x84, kDanteTabOff, kDanteTabOn);

// The handled image's name is made by joining string literals, so image has to be a literal:
// ":/Common/PullDown/pulldown_bt" also gives ":/Common/PullDown/pulldown_bt_handled".
#define DANTE_PUSH(name, title, font, colour, type, image)                                                        \
    const UIWidgets::PAButtonData name = {                                                                        \
        UIWidgets::PAButton::Push,                                                                                \
        false,                                                                                                    \
        title,                                                                                                    \
        0x84,                                                                                                     \
        1,                                                                                                        \
        {{KVariant(0), font, colour, nullptr, nullptr, type, image, image "_handled"}, {}},                      \
        0}
// This title and the latency button's are first texts; showSecondaryPort and showLatency replace
// them with the current choice.
DANTE_PUSH(kDanteSecondaryButton, "Daisy Chain", 11, "#FFFFFF", 3, ":/Common/PullDown/pulldown_bt");
DANTE_PUSH(kDanteLatencyButton, "1.0", 11, "#FFFFFF", 3, ":/Common/PullDown/pulldown_bt");
DANTE_PUSH(kDanteApplyButton, "Apply", 13, "#dadada", 3, ":/Common/Confirmation/cfm_bt_frame");
DANTE_PUSH(kDanteCancelButton, "Cancel", 13, "#dadada", 3, ":/Common/Confirmation/cfm_bt");
DANTE_PUSH(kDantePatchButton, "Dante Patch", 11, "#dadada", 3, ":/Setting/Dante/bt_jump");
#undef DANTE_PUSH
const UIWidgets::PAButtonData kDanteDDMButton = {
    UIWidgets::PAButton::Push,
    false,
    "",
    0x24,
    1,
    {{KVariant(0), 11, "#dadada", nullptr, nullptr, 2, ":/Setting/Dante/ddm_bt", ":/Setting/Dante/ddm_bt_handled"}, {}},
    0};

// Builds a button with an off and an on state, each tied to a model value. part goes into the
// image name, so "l_" gives ":/Common/Button/bt_l_off", and an empty part gives
// ":/Common/Button/bt_off".
#define DANTE_PAIR(name, type, title, offValue, onValue, part)                                                    \
    const UIWidgets::PAButtonData name = {                                                                        \
        type,                                                                                                     \
        true,                                                                                                     \
        title,                                                                                                    \
        0x84,                                                                                                     \
        2,                                                                                                        \
        {{KVariant(offValue), 11, "#a6a6a6", nullptr, nullptr, 3, ":/Common/Button/bt_" part "off",             \
          ":/Common/Button/bt_" part "off_handled"},                                                              \
         {KVariant(onValue), 11, "#181818", nullptr, nullptr, 3, ":/Common/Button/bt_" part "on",               \
          ":/Common/Button/bt_" part "on_handled"}},                                                              \
        0}
// Both bit buttons are bound to the same bit depth with their values swapped. A depth of 24 puts
// this one in its on state and the next one in its off state, and 32 does the reverse, so no code
// has to keep them apart.
DANTE_PAIR(kDanteBit24, UIWidgets::PAButton::Select, "24", 32u, 24u, "l_");
DANTE_PAIR(kDanteBit32, UIWidgets::PAButton::Select, "32", 24u, 32u, "r_");
DANTE_PAIR(kDanteLeader, UIWidgets::PAButton::ToggleOnRelease, "On", 0u, 1u, "");
#undef DANTE_PAIR

const UIWidgets::PABaseData kDanteSetupBg = {{KVariant(0), 2, ":/Setting/Dante/dantesetup_bg_setup"}};
const UIWidgets::PABaseData kDanteNoImage = {{KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kDanteCaption12 = {
    false, 12, "#bebebe", 0x82, "Unit ID", {KVariant(0), 1, "#242424"}};
const UIWidgets::PALabelData kDanteCaptionPort = {
    false, 12, "#bebebe", 0x82, "Secondary Port", {KVariant(0), 1, "#242424"}};
const UIWidgets::PALabelData kDanteCaptionLatency = {
    false, 10, "#bebebe", 0x82, "Latency(ms):", {KVariant(0), 1, "#242424"}};
const UIWidgets::PALabelData kDanteCaptionBit = {false, 10, "#bebebe", 0x82, "Bit:", {KVariant(0), 1, "#242424"}};
const UIWidgets::PALabelData kDanteCaptionLeader = {
    false, 10, "#bebebe", 0x82, "Preferred Leader:", {KVariant(0), 1, "#242424"}};
const UIWidgets::PALabelData kDanteMessage = {
    false, 6, "#dadada", 0x84, "Pressing 'Apply' will mute for 40secs", {KVariant(0), 1, "transparent"}};
const UIWidgets::PALabelData kDanteDDMText = {false, 4, "#dadada", 0x84, "", {KVariant(0), 0, nullptr}};

// The I/O Device tab's frame; its device table and details come with it.
const UIWidgets::PABaseData kDanteIoBg = {{KVariant(0), 2, ":/Setting/Dante/dantesetup_bg_io_device"}};
const UIWidgets::PABaseData kDanteIoHeaderLine = {{KVariant(0), 2, ":/Setting/Dante/dantesetup_cell_header"}};
const UIWidgets::PAButtonData kDanteIoHeaderDevice = {
    UIWidgets::PAButton::Push, false, "Patched Device", 0x84, 1,
    {{KVariant(0), 13, "#9CA815", nullptr, nullptr, 1, "#242424", "#242424"}, {}}, 0};
const UIWidgets::PAButtonData kDanteIoHeaderRecall = {
    UIWidgets::PAButton::Push, false, "with Recall", 0x84, 1,
    {{KVariant(0), 13, "#9CA815", nullptr, nullptr, 1, "#242424", "#242424"}, {}}, 0};
const UIWidgets::PABaseData kDanteIoParting = {{KVariant(0), 2, ":/Setting/Dante/parting_area"}};
const UIWidgets::PABaseData kDanteIoTableArea = {{KVariant(0), 0, nullptr}};
const DanteFactory::ScrollBarData kDanteIoScrollBar = {
    nullptr,
    Qt::Vertical,
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "white"},
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "lightgray"},
    -1,
    0,
    false,
    1.0f,
    {KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, nullptr, nullptr},
    0};
const UIWidgets::PAButtonData kDanteIo48V = {
    UIWidgets::PAButton::Push, false, "", 0x84, 2,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, 3, ":/Setting/Dante/48v_master_off",
      ":/Setting/Dante/48v_master_off"},
     {KVariant(1), 13, "#dadada", nullptr, nullptr, 3, ":/Setting/Dante/48v_master_on",
      ":/Setting/Dante/48v_master_on"}},
    0};
const UIWidgets::PALabelData kDanteIoModel = {
    false, 10, "#dadada", 0x84, "Kem24-N", {KVariant(0), 1, "#131414"}};
const UIWidgets::PALabelData kDanteIoVersionCaption = {
    false, 4, "#dadada", 0x82, "Version", {KVariant(0), 1, "#131414"}};
const UIWidgets::PALabelData kDanteIoDanteCaption = {
    false, 4, "#dadada", 0x82, "Dante", {KVariant(0), 1, "#131414"}};
const UIWidgets::PALabelData kDanteIoVersion = {
    false, 4, "#dadada", 0x81, "Ver.1.2.3.4", {KVariant(0), 1, "#131414"}};
const UIWidgets::PAButtonData kDanteIoIdentify = {
    UIWidgets::PAButton::Push, false, "", 0x84, 2,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, 2, ":/Setting/Dante/Identify_off", ":/Setting/Dante/Identify_off"},
     {KVariant(1), 13, "#dadada", nullptr, nullptr, 2, ":/Setting/Dante/Identify_on",
      ":/Setting/Dante/Identify_on_touched"}},
    0};
const UIWidgets::PABaseData kDanteIoShadow = {{KVariant(0), 2, ":/Setting/Dante/shader_bottom"}};

// param is the model address a widget is bound to and children a nested table whose positions
// count from the parent's corner. Rows without either pass null.
#define DANTE_ROW(type, tag, x, y, w, h, clickable, param, record, children)                                     \
    {DanteFactory::type, nullptr, tag, x, y, w, h, param, nullptr, nullptr, clickable, false, false, nullptr,      \
     nullptr, record, children}
// The two lamps carry their own model address in the row. paintLamp reads it back as the lamp
// widget's value 0, which is why one painter serves both.
const DanteFactory::WidgetData kDanteLockRows[] = {
    DANTE_ROW(WT_LABEL, 0, 28, 10, 150, 14, false, nullptr, &kDanteLockText, nullptr),
    DANTE_ROW(WT_LABEL, 0, 28, 29, 150, 14, false, nullptr, &kDanteAES67Text, nullptr),
    DANTE_ROW(WT_BASE, View_SettingDanteSetup::TAG_LOCK_LAMP, 10, 13, 14, 8, false,
              "/Status/Dante:0/Config:0/DeviceLockStatus:0", &kDanteLamp, nullptr),
    DANTE_ROW(WT_BASE, View_SettingDanteSetup::TAG_AES67_LAMP, 10, 32, 14, 8, false,
              "/Status/Dante:0/Config:0/AES67Mode:0", &kDanteLamp, nullptr),
    {}};
// These labels are children of the DDM button and start empty. The updateDDM methods fill them, so
// they show nothing until the first DDM update.
const DanteFactory::WidgetData kDanteDDMRows[] = {
    DANTE_ROW(WT_LABEL, View_SettingDanteSetup::TAG_DDM_STATE, 5, 50, 100, 20, false, nullptr, &kDanteDDMText,
              nullptr),
    DANTE_ROW(WT_LABEL, View_SettingDanteSetup::TAG_DDM_LOCAL, 108, 50, 100, 20, false, nullptr, &kDanteDDMText,
              nullptr),
    DANTE_ROW(WT_LABEL, View_SettingDanteSetup::TAG_DDM_USER, 211, 50, 100, 20, false, nullptr, &kDanteDDMText,
              nullptr),
    {}};
const DanteFactory::WidgetData kDanteSetupRows[] = {
    DANTE_ROW(WT_BASE, 1, 0, 0, 800, 290, false, nullptr, &kDanteSetupBg, nullptr),
    DANTE_ROW(WT_LABEL, 0, 44, 8, 184, 48, false, nullptr, &kDanteCaption12, nullptr),
    DANTE_ROW(WT_LABEL, 0, 44, 61, 184, 42, false, nullptr, &kDanteCaptionPort, nullptr),
    DANTE_ROW(WT_BUTTON, View_SettingDanteSetup::TAG_SECONDARY_PORT, 241, 61, 160, 42, true, nullptr,
              &kDanteSecondaryButton, nullptr),
    DANTE_ROW(WT_LABEL, View_SettingDanteSetup::TAG_MESSAGE, 456, 25, 300, 18, false, nullptr, &kDanteMessage,
              nullptr),
    DANTE_ROW(WT_BUTTON, View_SettingDanteSetup::TAG_APPLY, 613, 56, 116, 50, true, nullptr, &kDanteApplyButton,
              nullptr),
    DANTE_ROW(WT_BUTTON, View_SettingDanteSetup::TAG_CANCEL, 483, 56, 116, 50, true, nullptr, &kDanteCancelButton,
              nullptr),
    DANTE_ROW(WT_LABEL, 0, 44, 144, 184, 42, false, nullptr, &kDanteCaptionLatency, nullptr),
    DANTE_ROW(WT_BUTTON, View_SettingDanteSetup::TAG_LATENCY, 241, 144, 160, 42, true, nullptr,
              &kDanteLatencyButton, nullptr),
    DANTE_ROW(WT_LABEL, 0, 44, 188, 184, 42, false, nullptr, &kDanteCaptionBit, nullptr),
    DANTE_ROW(WT_BUTTON, View_SettingDanteSetup::TAG_BIT_24, 241, 188, 80, 42, true,
              "/Setup/Dante:0/Config:0/BitDepth:0", &kDanteBit24, nullptr),
    DANTE_ROW(WT_BUTTON, View_SettingDanteSetup::TAG_BIT_32, 321, 188, 80, 42, true,
              "/Setup/Dante:0/Config:0/BitDepth:0", &kDanteBit32, nullptr),
    DANTE_ROW(WT_LABEL, 0, 44, 232, 184, 42, false, nullptr, &kDanteCaptionLeader, nullptr),
    DANTE_ROW(WT_BUTTON, View_SettingDanteSetup::TAG_PREFERRED_LEADER, 241, 232, 160, 42, true,
              "/Setup/Dante:0/Config:0/PreferredMaster:0", &kDanteLeader, nullptr),
    DANTE_ROW(WT_BUTTON, View_SettingDanteSetup::TAG_DDM, 451, 132, 314, 75, true, nullptr, &kDanteDDMButton,
              kDanteDDMRows),
    DANTE_ROW(WT_BUTTON, View_SettingDanteSetup::TAG_DANTE_PATCH, 528, 239, 160, 44, true, nullptr,
              &kDantePatchButton, nullptr),
    {}};
// The device table and the remote status button have no row here: buildIoDeviceTab makes them in
// code. The plain numbers are the tags by which that method looks up these widgets, so a change
// here has to be made there too.
const DanteFactory::WidgetData kDanteIoRows[] = {
    DANTE_ROW(WT_BASE, 1, 0, 0, 800, 290, false, nullptr, &kDanteIoBg, nullptr),
    DANTE_ROW(WT_BASE, 0, 419, 1, 1, 41, false, nullptr, &kDanteIoHeaderLine, nullptr),
    DANTE_ROW(WT_BUTTON, 24, 42, 0, 377, 41, false, nullptr, &kDanteIoHeaderDevice, nullptr),
    DANTE_ROW(WT_BUTTON, 25, 420, 0, 119, 41, false, nullptr, &kDanteIoHeaderRecall, nullptr),
    DANTE_ROW(WT_BASE, 0, 11, 1, 778, 12, false, nullptr, &kDanteIoParting, nullptr),
    DANTE_ROW(WT_BASE, 26, 42, 41, 478, 247, true, nullptr, &kDanteIoTableArea, nullptr),
    DANTE_ROW(WT_SCROLL_BAR, 28, 533, 41, 6, 247, true, nullptr, &kDanteIoScrollBar, nullptr),
    DANTE_ROW(WT_BUTTON, 30, 620, 107, 80, 17, false, nullptr, &kDanteIo48V, nullptr),
    DANTE_ROW(WT_LABEL, 31, 582, 141, 156, 14, false, nullptr, &kDanteIoModel, nullptr),
    DANTE_ROW(WT_LABEL, 32, 582, 168, 76, 11, false, nullptr, &kDanteIoVersionCaption, nullptr),
    DANTE_ROW(WT_LABEL, 33, 668, 168, 60, 11, false, nullptr, &kDanteIoVersion, nullptr),
    DANTE_ROW(WT_LABEL, 34, 582, 184, 76, 11, false, nullptr, &kDanteIoDanteCaption, nullptr),
    DANTE_ROW(WT_LABEL, 35, 668, 184, 60, 11, false, nullptr, &kDanteIoVersion, nullptr),
    DANTE_ROW(WT_LABEL, 36, 668, 201, 60, 11, false, nullptr, &kDanteIoVersion, nullptr),
    DANTE_ROW(WT_LABEL, 37, 668, 218, 60, 11, false, nullptr, &kDanteIoVersion, nullptr),
    DANTE_ROW(WT_BUTTON, View_SettingDanteSetup::TAG_IDENTIFY, 615, 241, 99, 41, true, nullptr, &kDanteIoIdentify,
              nullptr),
    DANTE_ROW(WT_BASE, 39, 42, 267, 575, 23, false, nullptr, &kDanteIoShadow, nullptr),
    {}};
// Both tab containers start at 0, 116 and cover the same area. showTab keeps just one visible,
// while the lock block and the status button lie outside the containers and have to be switched on
// their own.
const DanteFactory::WidgetData kDanteRows[] = {
    DANTE_ROW(WT_BASE, View_SettingDanteSetup::TAG_LOCK_BLOCK, 34, 53, 180, 53, false, nullptr, &kDanteLockBlock,
              kDanteLockRows),
    DANTE_ROW(WT_BUTTON, View_SettingDanteSetup::TAG_SETUP_TAB, 249, 57, 150, 42, true, nullptr, &kDanteSetupTab,
              nullptr),
    DANTE_ROW(WT_BUTTON, View_SettingDanteSetup::TAG_IO_DEVICE_TAB, 399, 57, 150, 42, true, nullptr, &kDanteIoTab,
              nullptr),
    DANTE_ROW(WT_BASE, View_SettingDanteSetup::TAG_SETUP, 0, 116, 800, 290, false, nullptr, &kDanteNoImage,
              kDanteSetupRows),
    DANTE_ROW(WT_BASE, View_SettingDanteSetup::TAG_IO_DEVICE, 0, 116, 800, 292, false, nullptr, &kDanteNoImage,
              kDanteIoRows),
    {}};
#undef DANTE_ROW

// Built on the first call, so it does not depend on the order in which global objects are set up.
// A state missing from the table would read as an empty text.
const QHash<unsigned int, QString>& danteDDMStateTexts() {
    static const QHash<unsigned int, QString> texts = {
        {View_SettingDanteSetup::DDM_UNMANAGED, QStringLiteral("Unmanaged")},
        {View_SettingDanteSetup::DDM_DISCONNECTED, QStringLiteral("Disconnected")},
        {View_SettingDanteSetup::DDM_DOMAIN, QStringLiteral("Domain")}};
    return texts;
}

// A null base, an unknown tag and a widget of another type all give null, so callers need a single
// test.
template <class W>
W* danteChild(UIWidgets::PAWidget* base, unsigned int tag) {
    return base != nullptr ? qobject_cast<W*>(base->findChildByTag(tag, 0xFFFFFFFF)) : nullptr;
}

}  // namespace

// An index past the table gives null here and 0 from latencyValue. Index 2, for example, gives
// "1.0" and 100.
const char* View_SettingDanteSetup::latencyText(unsigned int index) {
    return index < kLatencyCount ? kDanteLatency[index].text : nullptr;
}

unsigned int View_SettingDanteSetup::latencyValue(unsigned int index) {
    return index < kLatencyCount ? kDanteLatency[index].value : 0;
}

// The order counts: the factory makes the widgets first, since the two build methods look them up
// by tag, and the timer is connected last. The base address names are registered before the
// builders read model values for the first display.
View_SettingDanteSetup::View_SettingDanteSetup(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent),
      m_IoDevices(IoDeviceItemCacheList::kSlotCount, IoDeviceItemCacheList::DATE_MMDDYYYY,
                  IoDeviceItemCacheList::TIME_24HOUR) {
    setObjectName(QStringLiteral("View_SettingDanteSetup"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_dantesetup"));
    watch(this);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kDanteRows);
    // The array position is the slot number, so a slot without an address keeps its place as a
    // null entry, here slot 5, and is passed over.
    for (unsigned int slot = 0; slot < SLOT_COUNT; ++slot)
        if (kDanteSetupSlots[slot] != nullptr) setParameterName(QLatin1String(kDanteSetupSlots[slot]), slot, false);
    buildSetupTab();
    buildIoDeviceTab();
    // Two ticks make a second, which is why paintLabelMessage halves the tick count.
    m_Timer.setInterval(500);
    connect(&m_Timer, &QTimer::timeout, this, [this] { (void)waitingDanteReboot(); });
}

// Identify is ended first so that a remote device is not left identifying after the page is gone.
// The filters come off while this class is still whole; the list holds plain pointers, so a
// watched widget must live as long as the page. The latency menu, which is deleted and rebuilt, is
// therefore not watched.
View_SettingDanteSetup::~View_SettingDanteSetup() {
    endIdentify();
    for (QObject* o : m_Watched) o->removeEventFilter(this);
}

// Null is accepted, so the result of a tag lookup can be passed straight in.
void View_SettingDanteSetup::watch(QObject* object) {
    if (object == nullptr) return;
    object->installEventFilter(this);
    m_Watched.push_back(object);
}

UIWidgets::PAWidget* View_SettingDanteSetup::setupWidget(unsigned int tag) const {
    return m_SetupContainer != nullptr ? m_SetupContainer->findChildByTag(tag, 0xFFFFFFFF) : nullptr;
}

// Fetches the widgets the factory made, connects them, and adds the two that are built in code.
// The tab keys and lamps come first because they do not need the setup container.
void View_SettingDanteSetup::buildSetupTab() {
    m_SetupTab = danteChild<UIWidgets::PAButton>(this, TAG_SETUP_TAB);
    m_IoDeviceTab = danteChild<UIWidgets::PAButton>(this, TAG_IO_DEVICE_TAB);
    if (m_SetupTab != nullptr) {
        (void)m_SetupTab->changeState(1, true);
        watch(m_SetupTab);
        connect(m_SetupTab, &UIWidgets::PAButton::pressed, this, &View_SettingDanteSetup::pressButton);
    }
    m_LockBlock = findChildByTag(TAG_LOCK_BLOCK, 0xFFFFFFFF);
    if (UIWidgets::PAWidget* lamp = m_LockBlock != nullptr ? m_LockBlock->findChildByTag(TAG_LOCK_LAMP, 0xFFFFFFFF)
                                                           : nullptr)
        connect(lamp, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingDanteSetup::paintDanteDeviceLocked);
    if (UIWidgets::PAWidget* lamp = m_LockBlock != nullptr ? m_LockBlock->findChildByTag(TAG_AES67_LAMP, 0xFFFFFFFF)
                                                           : nullptr)
        connect(lamp, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingDanteSetup::paintAES67Mode);
    m_SetupContainer = findChildByTag(TAG_SETUP, 0xFFFFFFFF);
    // Without the container nothing below is made or connected, and the pointers keep their
    // earlier values. That is why the rest of the page tests them before use.
    if (m_SetupContainer == nullptr) return;
    m_SetupContainer->show();
    watch(m_SetupContainer);

    m_SecondaryPort = danteChild<UIWidgets::PAButton>(m_SetupContainer, TAG_SECONDARY_PORT);
    if (m_SecondaryPort != nullptr) {
        watch(m_SecondaryPort);
        m_SecondaryPortMenu = makePopupMenu(
            m_SecondaryPort, {QLatin1String(kDanteSecondaryPort[0]), QLatin1String(kDanteSecondaryPort[1])}, 0);
        if (m_SecondaryPortMenu != nullptr) {
            connect(m_SecondaryPort, &UIWidgets::PAButton::released, this,
                    &View_SettingDanteSetup::releasedButtonPopupEvent);
            connect(m_SecondaryPortMenu, &Widget_PopupMenu::selected, this,
                    &View_SettingDanteSetup::selectPopupMenuSecondaryPort);
        }
    }
    // The pending port starts equal to the model, so checkParameter finds no difference until the
    // user edits something.
    m_PendingSecondaryPort = secondaryPortFromModel();
    m_Message = danteChild<UIWidgets::PALabel>(m_SetupContainer, TAG_MESSAGE);
    if (m_Message != nullptr)
        connect(m_Message, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingDanteSetup::paintLabelMessage);
    m_Apply = danteChild<UIWidgets::PAButton>(m_SetupContainer, TAG_APPLY);
    m_Cancel = danteChild<UIWidgets::PAButton>(m_SetupContainer, TAG_CANCEL);
    for (UIWidgets::PAButton* b : {m_Apply, m_Cancel}) {
        if (b == nullptr) continue;
        connect(b, &UIWidgets::PAButton::released, this, &View_SettingDanteSetup::releasedButtonApplyCancel);
        watch(b);
    }
    // The release signal is not connected here. rebuildLatencyMenu does it on its first run,
    // together with the menu the button opens.
    m_Latency = danteChild<UIWidgets::PAButton>(m_SetupContainer, TAG_LATENCY);
    watch(m_Latency);
    m_PreferredLeader = danteChild<UIWidgets::PAButton>(m_SetupContainer, TAG_PREFERRED_LEADER);
    for (unsigned int tag : {(unsigned int)TAG_BIT_24, (unsigned int)TAG_BIT_32, (unsigned int)TAG_PREFERRED_LEADER}) {
        UIWidgets::PAButton* b = danteChild<UIWidgets::PAButton>(m_SetupContainer, tag);
        if (b == nullptr) continue;
        watch(b);
        connect(b, &UIWidgets::PAButton::confirmStateChange, this, &View_SettingDanteSetup::confirmStateChangeButton);
    }
    m_DDM = danteChild<UIWidgets::PAButton>(m_SetupContainer, TAG_DDM);
    if (m_DDM != nullptr) {
        watch(m_DDM);
        connect(m_DDM, &UIWidgets::PAButton::released, this, &View_SettingDanteSetup::releasedButtonDDM);
        for (unsigned int tag : {(unsigned int)TAG_DDM_STATE, (unsigned int)TAG_DDM_LOCAL, (unsigned int)TAG_DDM_USER})
            watch(m_DDM->findChildByTag(tag, 0xFFFFFFFF));
    }
    // DDM changes travel as signals: ddmStateChanged refreshes the button's visibility, the user
    // and the state text, and ddmLocalChanged the access text. The texts are stored before the
    // signal goes out, because the slots run at once and read them.
    connect(this, &View_SettingDanteSetup::ddmStateChanged, this, &View_SettingDanteSetup::updateDDMButton);
    connect(this, &View_SettingDanteSetup::ddmStateChanged, this, &View_SettingDanteSetup::updateDDMUser);
    connect(this, &View_SettingDanteSetup::ddmStateChanged, this, &View_SettingDanteSetup::updateDDMState);
    connect(this, &View_SettingDanteSetup::ddmLocalChanged, this, &View_SettingDanteSetup::updateDDMLocal);
    if (UIWidgets::PAButton* patch = danteChild<UIWidgets::PAButton>(m_SetupContainer, TAG_DANTE_PATCH)) {
        watch(patch);
        connect(patch, &UIWidgets::PAButton::released, this, &View_SettingDanteSetup::releaseButtonDantePatch);
    }

    // Its parent is the page and not the setup container, so hiding the container does not hide
    // it; showTab has to do that.
    m_Status = new (std::nothrow) Widget_DanteStatusButton(this, false);
    if (m_Status != nullptr) {
        m_Status->setGeometry(614, 53, 103, 53);
        m_Status->setTag(TAG_STATUS);
        (void)m_Status->setUseModel(false);
        (void)m_Status->setButtonType(UIWidgets::PAButton::Push);
        (void)m_Status->clearStates();
        (void)m_Status->addState(KVariant(0), 13, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR,
                                 "#242424", "#242424");
        (void)m_Status->setScrollWaitTime(0);
        m_Status->show();
        connect(m_Status, &UIWidgets::PAButton::pressed, this, &View_SettingDanteSetup::pressButton);
    }

    m_UnitId = new (std::nothrow) Widget_FocusableLabelUnitId(m_SetupContainer, 0, 0, 31, 1);
    if (m_UnitId != nullptr) {
        // A rectangle given by two corner points includes both in Qt, so this one is 401 - 237 + 1
        // = 165 pixels wide and 51 - 4 + 1 = 48 high.
        m_UnitId->setGeometry(QRect(QPoint(237, 4), QPoint(401, 51)));
        (void)m_UnitId->setTitleFontId(13);
        (void)m_UnitId->setTitleColor(QColor(QStringLiteral("#FFFFFF")));
        m_UnitId->setTag(TAG_UNIT_ID);
        m_UnitId->setObjectName(QStringLiteral("UnitId"));
        watch(m_UnitId);
        // The value is set before changeValue is connected, so this first setting can't arrive in
        // changeUnitId as an edit. The pending value is then read back from the widget, so both
        // start out equal.
        m_UnitId->setValue(modelValueInt(SLOT_DEVICE_ID));
        m_PendingUnitId = m_UnitId->value();
        m_UnitId->show();
        connect(m_UnitId, &Widget_FocusableLabelUnitId::changeValue, this, &View_SettingDanteSetup::changeUnitId);
    }
}

// Builds a hidden menu at the right edge of a button, centred on its height, as a child of the
// page. It returns null without a button or container, so the container must be found first.
// Button positions count from the container, whose own position is added to get page coordinates.
Widget_PopupMenu* View_SettingDanteSetup::makePopupMenu(UIWidgets::PAWidget* button, const QStringList& items,
                                                        int selected) {
    if (button == nullptr || m_SetupContainer == nullptr) return nullptr;
    const int h = Widget_PopupMenu::getHeight((unsigned int)items.size());
    const QRect b = button->geometry();
    const int left = b.x() + b.width() - 1 + m_SetupContainer->x();
    const int top = m_SetupContainer->y() + (b.y() + (b.y() + b.height() - 1)) / 2 - h / 2;
    // Zero, or a negative move that lifts a menu running past the page's bottom. With the latency
    // button's centre at 280, a menu 300 high on a page 400 high would span 130 to 430, so shift
    // is -30 and it starts at 100. The nozzle moves the other way, to 150 + 30 - 10 = 170, and
    // still points at the button.
    const int shift = height() < top + h ? height() - (top + h) : 0;
    Widget_PopupMenu* menu =
        new (std::nothrow) Widget_PopupMenu(*this, QRect(left, top + shift, 160, h), items, selected, 13);
    if (menu == nullptr) return nullptr;
    (void)menu->setNozzle(Widget_PopupMenu::NOZZLE_LEFT, h / 2 - shift - 10);
    menu->hide();
    return menu;
}

// Any mode text without "Daisy Chain" counts as index 1, an empty text included.
unsigned int View_SettingDanteSetup::secondaryPortFromModel() const {
    const QString mode = modelValueText(SLOT_SOUND_NETWORK_MODE);
    return mode.contains(QLatin1String(kDanteSecondaryPort[0])) ? 0 : 1;
}

// Replaces the marker in the remote status addresses with the selected device: for slot 3,
// "#SEL_REMOTEDEVICE/System:0" becomes "/Status/Dante:0/RemoteDevice:3/System:0". With nothing
// selected the base result stands and the marker stays. The outcome depends on the selection, so
// reload and selectedCell call refreshAddress after changing it.
bool View_SettingDanteSetup::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool base = View_AbstractSetting::evaluateParameterAddress(widget, address);
    const IoDeviceItemCache* device = selectedDevice();
    if (device == nullptr || !address.contains(QLatin1String("#SEL_REMOTEDEVICE"))) return base;
    address.replace(QLatin1String("#SEL_REMOTEDEVICE"), QStringLiteral("/Status/Dante:0/RemoteDevice:%1").arg(device->slot));
    return true;
}

// Another product is refused before the base opens anything. A base failure also ends here, with
// tabs and pending values untouched.
kerr_t View_SettingDanteSetup::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    if (OrvaneProductInfo::getInstance()->productType(PRODUCT_TYPE_CURRENT) != PRODUCT_RV8) return kDanteSetupFail;
    const kerr_t base = View_AbstractSetting::eventOpen(rect, options);
    if (base != 0) return base;
    unsigned int tab = 0;
    // The tab number counts only when a bookmark opened the page; any other way in starts on the
    // Setup tab, even if the option is present.
    if (options.value(QStringLiteral("_Reason")).toString() == QLatin1String("Bookmark") &&
        options.contains(QStringLiteral("_SelectTab")))
        tab = options.value(QStringLiteral("_SelectTab")).toUInt();
    // eventClose leaves the wait timer running, so the page can be opened again while Dante is
    // still not ready. The controls then have to come up disabled.
    setWidgetEnabled(!m_Timer.isActive());
    showTab(tab);
    // Edits left from an earlier visit are dropped in favour of the model's values.
    m_PendingUnitId = modelValueInt(SLOT_DEVICE_ID);
    m_PendingSecondaryPort = secondaryPortFromModel();
    return 0;
}

// Tab 0 is Setup, and any other number shows the I/O Device side. It sets the tab keys' states and
// visibility but loads no devices: that is for reload, which relies on the states set here.
void View_SettingDanteSetup::showTab(unsigned int tab) {
    const bool setup = tab == 0;
    if (m_SetupTab != nullptr) {
        (void)m_SetupTab->changeState(setup ? 1 : 0, true);
        m_SetupTab->update();
    }
    if (m_IoDeviceTab != nullptr) {
        (void)m_IoDeviceTab->changeState(setup ? 0 : 1, true);
        m_IoDeviceTab->update();
    }
    if (m_SetupContainer != nullptr) m_SetupContainer->setVisible(setup);
    if (m_IoDeviceContainer != nullptr) m_IoDeviceContainer->setVisible(!setup);
    if (m_Status != nullptr) m_Status->setVisible(setup);
    if (m_LockBlock != nullptr) m_LockBlock->setVisible(setup);
    // The Identify button vanishes with its tab, so its release may not arrive. Ending the request
    // here keeps the remote device from going on without it.
    if (setup) endIdentify();
    if (tab == 1 && m_DeviceTable != nullptr) m_DeviceTable->setFocus(Qt::OtherFocusReason);
}

// Starts the status buttons that eventClose stops. The remote one is first set to no device,
// because reload returns early while the I/O Device tab is off and would leave an old device in
// place.
kerr_t View_SettingDanteSetup::eventRefresh() {
    const kerr_t base = View_AbstractSetting::eventRefresh();
    if (m_Status != nullptr) {
        (void)m_Status->start();
        m_Status->update();
    }
    if (m_RemoteStatus != nullptr) {
        (void)m_RemoteStatus->start();
        (void)m_RemoteStatus->setSelected(kNoDevice);
    }
    (void)updateSetupTab();
    rebuildLatencyMenu();
    (void)reload();
    return base;
}

// An Identify still held down is ended here, since the closed page may not see the release.
// m_Timer is left alone so that the wait for Dante goes on.
kerr_t View_SettingDanteSetup::eventClose() {
    endIdentify();
    if (m_Status != nullptr) (void)m_Status->stop();
    if (m_RemoteStatus != nullptr) (void)m_RemoteStatus->stop();
    return View_AbstractSetting::eventClose();
}

kerr_t View_SettingDanteSetup::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("DANTE SETUP");
    return 0;
}

// Writes the same "_SelectTab" number that eventOpen reads back: 0 while the Setup key is in state
// 1, otherwise 1.
kerr_t View_SettingDanteSetup::getBookmarkOptions(QMap<QString, QVariant>& out) const {
    out.insert(QStringLiteral("_SelectTab"), m_SetupTab != nullptr && m_SetupTab->currentState() == 1 ? 0 : 1);
    return 0;
}

kerr_t View_SettingDanteSetup::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kDanteSetupFail;
    if (m_UnitId != nullptr) m_UnitId->setFocus(Qt::OtherFocusReason);
    return 0;
}

// Shows the pending unit ID and port, not the model's, so an edit not yet applied survives a
// refresh caused by some other value. To drop an edit, a caller has to reset the pending values
// first, as Cancel does.
kerr_t View_SettingDanteSetup::updateSetupTab() {
    if (m_UnitId != nullptr) m_UnitId->setValue(m_PendingUnitId);
    showSecondaryPort();
    showLatency();
    checkParameter();
    const kerr_t r = updateDanteDomainManagerConnectionState(modelValue(SLOT_DDM_KIND), {});
    // A domain, kind 1, takes the preferred leader choice away. modelValueChanged repeats this for
    // a change of the kind alone.
    if (m_PreferredLeader != nullptr) m_PreferredLeader->setEnabled(modelValueUInt(SLOT_DDM_KIND) != 1);
    (void)updateDanteDomainManagerControlLocal(modelValue(SLOT_DDM_CONTROL_LOCAL), {});
    return r;
}

void View_SettingDanteSetup::showSecondaryPort() {
    const unsigned int index = m_PendingSecondaryPort > 1 ? 1 : m_PendingSecondaryPort;
    if (m_SecondaryPortMenu != nullptr) (void)m_SecondaryPortMenu->setSelectIndex((int)index);
    if (m_SecondaryPort != nullptr) {
        m_SecondaryPort->setTitle(QLatin1String(kDanteSecondaryPort[index]));
        m_SecondaryPort->update();
    }
}

// Finds the entry for the model's value among those now offered, so 500 gives index 4 and "5.0". A
// value that is not offered falls back to index 2. m_LatencyCount has to be up to date before the
// call.
void View_SettingDanteSetup::showLatency() {
    const unsigned int value = modelValueUInt(SLOT_RECEIVE_LATENCY);
    unsigned int index = 2;
    for (unsigned int i = 0; i < m_LatencyCount; ++i)
        if (kDanteLatency[i].value == value) {
            index = i;
            break;
        }
    if (m_LatencyMenu != nullptr) (void)m_LatencyMenu->setSelectIndex((int)index);
    if (m_Latency != nullptr) {
        m_Latency->setTitle(QLatin1String(kDanteLatency[index].text));
        m_Latency->update();
    }
}

// The message, Apply and Cancel are enabled only while a pending value differs from the model. A
// widget is touched just when its state is wrong: enabled with equal values it is switched off,
// disabled with a difference it is switched on.
void View_SettingDanteSetup::checkParameter() {
    const bool same = m_PendingUnitId == modelValueInt(SLOT_DEVICE_ID) &&
                      m_PendingSecondaryPort == secondaryPortFromModel();
    for (QWidget* w : {(QWidget*)m_Message, (QWidget*)m_Apply, (QWidget*)m_Cancel})
        if (w != nullptr && w->isEnabled() == same) w->setEnabled(!same);
}

// A connected domain, connection 3 with kind 1, offers all eight latencies, and any other case the
// first five. The menu's size and position depend on the number of entries, so it is deleted and
// made anew. It runs on a refresh and when either of the two values changes.
void View_SettingDanteSetup::rebuildLatencyMenu() {
    m_LatencyCount = modelValueUInt(SLOT_DDM_CONNECTION) == 3 && modelValueUInt(SLOT_DDM_KIND) == 1 ? 8 : 5;
    delete m_LatencyMenu;
    m_LatencyMenu = nullptr;
    QStringList items;
    for (unsigned int i = 0; i < m_LatencyCount; ++i) items << QLatin1String(kDanteLatency[i].text);
    m_LatencyMenu = makePopupMenu(m_Latency, items, 0);
    // The button outlives the menus, so it is connected once. A second connection would run
    // releasedButtonPopupEvent twice for one press. Each new menu, however, needs its own
    // connection below.
    if (m_Latency != nullptr && !m_LatencyConnected) {
        m_LatencyConnected = true;
        connect(m_Latency, &UIWidgets::PAButton::released, this, &View_SettingDanteSetup::releasedButtonPopupEvent);
    }
    if (m_LatencyMenu != nullptr)
        connect(m_LatencyMenu, &Widget_PopupMenu::selected, this, &View_SettingDanteSetup::selectPopupMenuLatency);
    showLatency();
}

void View_SettingDanteSetup::setWidgetEnabled(bool enabled) {
    if (m_UnitId != nullptr) m_UnitId->setEnabled(enabled);
    // Walks the tags as a range, so the setup controls between these two need consecutive numbers,
    // and a tag put in between is switched along with them. Numbers without a widget are passed
    // over.
    for (unsigned int tag = TAG_SECONDARY_PORT; tag <= TAG_DANTE_PATCH; ++tag)
        if (UIWidgets::PAWidget* w = setupWidget(tag)) w->setEnabled(enabled);
    if (m_IoDeviceContainer != nullptr) m_IoDeviceContainer->setEnabled(enabled);
    if (m_SetupTab != nullptr) m_SetupTab->setEnabled(enabled);
    if (m_IoDeviceTab != nullptr) m_IoDeviceTab->setEnabled(enabled);
    if (m_UnitId != nullptr) m_UnitId->setFocus(Qt::OtherFocusReason);
}

// One slot serves both tab keys and both status buttons and tells them apart by tag. The remote
// status needs a selected row, because its two addresses are filled in from the selected device.
void View_SettingDanteSetup::pressButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    if (pButton->tag() == TAG_SETUP_TAB || pButton->tag() == TAG_IO_DEVICE_TAB) {
        // showTab has to come first: reload does nothing while the I/O Device key is still in its
        // off state.
        showTab(pButton->tag() == TAG_SETUP_TAB ? 0 : 1);
        if (pButton->tag() == TAG_IO_DEVICE_TAB) (void)reload();
        (void)updateSetupTab();
    } else if (pButton->tag() == TAG_STATUS) {
        pressStatus(SLOT_SYSTEM, SLOT_SYNC);
    } else if (pButton->tag() == TAG_REMOTE_STATUS && selectedRow() >= 0) {
        pressStatus(SLOT_REMOTE_SYSTEM, SLOT_REMOTE_SYNC);
    }
}

// Reports the more severe of a system and a sync code. System 5 has level 1 and sync 2 has level
// 2, so the system warning appears; system 2 with sync 9 is 4 against 3, so the sync warning does.
void View_SettingDanteSetup::pressStatus(unsigned int systemSlot, unsigned int syncSlot) {
    const unsigned int s = modelValueUInt(systemSlot);
    const unsigned int y = modelValueUInt(syncSlot);
    // A code outside the tables reports nothing of its own and never wins.
    const unsigned int ls = s <= 12 ? kDanteSystemWarnings[s].level : 4;
    const unsigned int ly = y <= 12 ? kDanteSyncWarnings[y].level : 4;
    // Equal levels show nothing. In these tables that happens only at level 4 on both sides,
    // because the system levels are 0, 1 and 4 and the sync levels 2, 3 and 4.
    if (ls < ly) {
        if (s <= 12 && s != 2) (void)WMSG::requestWarningMessage(kDanteSystemWarnings[s].id);
    } else if (y >= 2 && y <= 12 && ls > ly) {
        (void)WMSG::requestWarningMessage(kDanteSyncWarnings[y].id);
    }
}

// The device lock stops the latency menu from opening, because a choice there is written at once.
// The port menu opens even so: its choice is only pending, and Apply checks the lock.
void View_SettingDanteSetup::releasedButtonPopupEvent(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    if (pButton == m_Latency) {
        if (modelValueUInt(SLOT_DEVICE_LOCK) == 1) {
            (void)WMSG::requestWarningMessage(kDanteLocked);
            return;
        }
        if (m_LatencyMenu != nullptr) (void)m_LatencyMenu->show(true);
    } else if (pButton == m_SecondaryPort && m_SecondaryPortMenu != nullptr) {
        (void)m_SecondaryPortMenu->show(true);
    }
}

// The choice is kept as a pending value and nothing is written to the model. With read-only local
// control, value 2, it is refused with a warning and the pending value stays.
void View_SettingDanteSetup::selectPopupMenuSecondaryPort(int32_t index) {
    if (modelValueUInt(SLOT_DDM_CONTROL_LOCAL) == 2) {
        (void)WMSG::requestWarningMessage(kDanteReadOnly);
        return;
    }
    if (index < 0 || index > 1) return;
    m_PendingSecondaryPort = (unsigned int)index;
    checkParameter();
    if (m_SecondaryPort != nullptr) m_SecondaryPort->setTitle(QLatin1String(kDanteSecondaryPort[index]));
}

void View_SettingDanteSetup::selectPopupMenuLatency(int32_t index) {
    if (modelValueUInt(SLOT_DDM_CONTROL_LOCAL) == 2) {
        (void)WMSG::requestWarningMessage(kDanteReadOnly);
        return;
    }
    // The limit is the number of entries now offered, not the size of the table: with five
    // offered, index 5 is refused although the table has an entry for it.
    if (index < 0 || (unsigned int)index >= m_LatencyCount) return;
    if (m_Latency != nullptr) m_Latency->setTitle(QLatin1String(kDanteLatency[index].text));
    (void)setModelValue(KVariant(kDanteLatency[index].value), SLOT_RECEIVE_LATENCY);
}

// Called before a bit or leader button changes its state. returnConsumed is the answer and is set
// on both ways out: false together with the locked warning, true otherwise.
void View_SettingDanteSetup::confirmStateChangeButton(UIWidgets::PAButton*, bool& returnConsumed) {
    if (modelValueUInt(SLOT_DEVICE_LOCK) == 1) {
        (void)WMSG::requestWarningMessage(kDanteLocked);
        returnConsumed = false;
        return;
    }
    returnConsumed = true;
}

// Cancel copies the model back into the pending values before it redraws, as the redraw shows
// pending values. Apply writes nothing itself: it hands both values to the confirmation page as
// options.
void View_SettingDanteSetup::releasedButtonApplyCancel(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    if (pButton == m_Cancel) {
        m_PendingUnitId = modelValueInt(SLOT_DEVICE_ID);
        if (m_UnitId != nullptr) m_UnitId->setValue(m_PendingUnitId);
        m_PendingSecondaryPort = secondaryPortFromModel();
        showSecondaryPort();
        checkParameter();
        (void)updateSetupTab();
    } else if (pButton == m_Apply) {
        if (modelValueUInt(SLOT_DEVICE_LOCK) == 1) {
            (void)WMSG::requestWarningMessage(kDanteLocked);
            return;
        }
        UIWidgets::ViewOptions options;
        // The unit ID travels as a number and the port as its text, with anything above 1 taken as
        // the second text.
        options.insert(QStringLiteral("UnitId"), (int)m_PendingUnitId);
        options.insert(QStringLiteral("SecondaryPort"),
                       QLatin1String(kDanteSecondaryPort[m_PendingSecondaryPort > 1 ? 1 : m_PendingSecondaryPort]));
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmDanteSetup"), options, true);
    }
}

// A turned unit ID is only noted and compared with the model. It leaves the page through Apply.
void View_SettingDanteSetup::changeUnitId(int32_t unitId) {
    m_PendingUnitId = unitId;
    checkParameter();
}

// Gives the next page the way back: the names of the pages before this one, with this page's name
// added at the end, so the last entry is the nearest step back.
void View_SettingDanteSetup::openWithReturn(const char* view) {
    UIWidgets::ViewOptions options;
    QStringList back = getPreviousViewNameList();
    back << objectName();
    options.insert(QStringLiteral("_RightButton"), back);
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(view), options, true);
}

// Two states keep the patch page shut, each with its own warning: a Dante error of 1, tested
// first, and a domain, kind 1, whose login state is not 2, the state in which updateDDMUser shows
// a user name.
void View_SettingDanteSetup::releaseButtonDantePatch(UIWidgets::PAButton*) {
    if (modelValueUInt(SLOT_ERROR) == 1) {
        (void)WMSG::requestWarningMessage("WMID_DANTE_STATUS_ERROR");
        return;
    }
    if (modelValueUInt(SLOT_DDM_KIND) == 1 && modelValueUInt(SLOT_DDM_LOGIN_STATE) != 2) {
        (void)WMSG::requestWarningMessage("WMID_DANTE_DDM_DOMAIN_LOGOUT");
        return;
    }
    openWithReturn("View_SettingDantePatch");
}

void View_SettingDanteSetup::releasedButtonDDM(UIWidgets::PAButton*) { openWithReturn("View_SettingDanteDomainManager"); }

// Ready ends the wait. Any other value disables the controls and starts the count from zero, so a
// repeated not-ready report prolongs the wait.
void View_SettingDanteSetup::onReadyChanged() {
    if (modelValueUInt(SLOT_READY) == 1) {
        setWidgetEnabled(true);
        // setWidgetEnabled does not look at the pending values, so this has to follow it to set
        // the message, Apply and Cancel by whether there is an edit.
        checkParameter();
        m_Timer.stop();
        m_WaitTicks = 0;
    } else {
        setWidgetEnabled(false);
        m_WaitTicks = 0;
        m_Timer.start(500);
    }
    if (m_Message != nullptr) m_Message->update();
}

// Counts half seconds and gives up the wait once the count passes kWaitTicks, so the controls
// return even if the ready report does not come. repaint draws the message at once, where update
// would only schedule it.
kerr_t View_SettingDanteSetup::waitingDanteReboot() {
    ++m_WaitTicks;
    if (m_WaitTicks > kWaitTicks) {
        m_WaitTicks = 0;
        setWidgetEnabled(true);
        m_Timer.stop();
    }
    if (m_Message != nullptr) m_Message->repaint();
    return 0;
}

// While the wait runs, it draws the title with the elapsed seconds. Two ticks are one second and
// the number has two digits, so 7 ticks give " (03sec)". Outside a wait returnConsumed becomes
// false and nothing is drawn here.
void View_SettingDanteSetup::paintLabelMessage(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(widget);
    if (label == nullptr || !m_Timer.isActive()) {
        returnConsumed = false;
        return;
    }
    QPainter painter(label);
    const QString text =
        label->title() + QStringLiteral(" (%1sec)").arg(m_WaitTicks / 2, 2, 10, QLatin1Char('0'));
    (void)UIWidgets::DrawHelper::drawText(painter, label->rect(), text, 6, QColor(QStringLiteral("#ff6619")), 0x82);
}

// The lamp's state is the widget's own value 0, bound by the address in its table row, and
// anything other than 0 is on. A missing image draws nothing.
void View_SettingDanteSetup::paintLamp(UIWidgets::PAWidget* widget, const char* onImage) {
    if (widget == nullptr) return;
    // Declared out here because getImage is given this pixmap and answers with a pointer, which
    // has to stay valid until the drawing below is done.
    QPixmap scratch;
    const QPixmap* image = UIWidgets::StyleCollection::getInstance().getImage(
        scratch, QLatin1String(widget->modelValueUInt(0) != 0 ? onImage : kDanteLampOff));
    if (image == nullptr || image->isNull()) return;
    QPainter painter(widget);
    UIWidgets::DrawHelper::drawPixmap(painter, QPoint(0, 0), *image);
}

void View_SettingDanteSetup::paintDanteDeviceLocked(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    paintLamp(widget, ":/Setting/Dante/dante_indicator_red");
}

void View_SettingDanteSetup::paintAES67Mode(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    paintLamp(widget, ":/Setting/Dante/dante_indicator_green");
}

// The argument serves only as a check that the kind has arrived as an unsigned number; the state
// itself is read from the slots. On another type it fails, keeps the old text and sends no signal.
kerr_t View_SettingDanteSetup::updateDanteDomainManagerConnectionState(const KVariant& value,
                                                                       const std::vector<unsigned int>&) {
    // Kind 1: unsigned 32-bit.
    if (value.getType() != 1) return kDanteSetupFail;
    // Disconnected unless the connection is 3. Then kind 1 gives "Domain" and any other kind
    // "Unmanaged".
    DDM_ConnectionDispState state = DDM_DISCONNECTED;
    if (modelValueUInt(SLOT_DDM_CONNECTION) == 3) state = modelValueUInt(SLOT_DDM_KIND) == 1 ? DDM_DOMAIN : DDM_UNMANAGED;
    m_DDMStateText = danteDDMStateTexts().value(state);
    emit ddmStateChanged();
    return 0;
}

// A value of another type is ignored and still counts as success, so the old text remains. A
// number from 4 up clears the text. Value 2, shown as "Read Only", is the one the edit guards on
// this page test for.
kerr_t View_SettingDanteSetup::updateDanteDomainManagerControlLocal(const KVariant& value,
                                                                    const std::vector<unsigned int>&) {
    if (value.getType() != 1) return 0;
    static const char* const kLocal[4] = {"Undef", "No Access", "Read Only", "Read Write"};
    const unsigned int v = value.toUInt32();
    m_DDMLocalText = v < 4 ? QLatin1String(kLocal[v]) : QString();
    emit ddmLocalChanged();
    return 0;
}

// The button shows while the connection is 3 or the kind is a domain. A domain that has lost its
// connection therefore keeps its button.
void View_SettingDanteSetup::updateDDMButton() {
    if (m_DDM != nullptr)
        m_DDM->setVisible(modelValueUInt(SLOT_DDM_CONNECTION) == 3 || modelValueUInt(SLOT_DDM_KIND) == 1);
}

void View_SettingDanteSetup::updateDDMState() {
    if (UIWidgets::PALabel* l = danteChild<UIWidgets::PALabel>(m_DDM, TAG_DDM_STATE)) (void)l->setTitle(m_DDMStateText);
}

void View_SettingDanteSetup::updateDDMLocal() {
    if (UIWidgets::PALabel* l = danteChild<UIWidgets::PALabel>(m_DDM, TAG_DDM_LOCAL)) (void)l->setTitle(m_DDMLocalText);
}

// State 255 is a login in progress, 2 shows the user name and 1 a logout; any other state clears
// the text. The name is cut to 75 pixels, which fits the 100-pixel label.
void View_SettingDanteSetup::updateDDMUser() {
    UIWidgets::PALabel* l = danteChild<UIWidgets::PALabel>(m_DDM, TAG_DDM_USER);
    if (l == nullptr) return;
    QString text;
    switch (modelValueUInt(SLOT_DDM_LOGIN_STATE)) {
    case 255: text = QStringLiteral("Logging in..."); break;
    case 2:
        text = UIWidgets::DrawHelper::elidedText(modelValueText(SLOT_DDM_LOGIN_NAME), 1, 75, QStringLiteral(".."));
        break;
    case 1: text = QStringLiteral("Logout"); break;
    default: break;
    }
    (void)l->setTitle(text);
}

// The meeting point of model and page. The base handles the change first, and on its failure
// nothing here is updated. Changes not named in the switch either concern the device list or need
// nothing more from this page.
kerr_t View_SettingDanteSetup::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t base = View_AbstractSetting::modelValueChanged(index, data);
    if (base != 0) return base;
    switch (index) {
    case SLOT_DEVICE_ID:
        // A new unit ID in the model replaces a pending edit, so after an apply both agree and
        // checkParameter switches Apply and Cancel off. The network mode below works the same way
        // for the port.
        m_PendingUnitId = modelValueInt(SLOT_DEVICE_ID);
        if (m_UnitId != nullptr) m_UnitId->setValue(m_PendingUnitId);
        checkParameter();
        (void)updateSetupTab();
        return 0;
    case SLOT_SOUND_NETWORK_MODE:
        m_PendingSecondaryPort = secondaryPortFromModel();
        showSecondaryPort();
        checkParameter();
        (void)updateSetupTab();
        return 0;
    case SLOT_RECEIVE_LATENCY:
        showLatency();
        (void)updateSetupTab();
        return 0;
    case SLOT_DDM_CONNECTION:
        // The number of latencies offered depends on connection and kind together, so a change of
        // either one rebuilds the menu.
        rebuildLatencyMenu();
        return updateDanteDomainManagerConnectionState(modelValue(SLOT_DDM_KIND), {});
    case SLOT_DDM_KIND: {
        rebuildLatencyMenu();
        const kerr_t r = updateDanteDomainManagerConnectionState(modelValue(SLOT_DDM_KIND), {});
        if (m_PreferredLeader != nullptr) m_PreferredLeader->setEnabled(modelValueUInt(SLOT_DDM_KIND) != 1);
        return r;
    }
    case SLOT_DDM_LOGIN_STATE:
    // The login state and name reuse ddmStateChanged, because updateDDMUser is among its slots and
    // reads both values itself.
    case SLOT_DDM_LOGIN_NAME: emit ddmStateChanged(); return 0;
    case SLOT_DDM_CONTROL_LOCAL: return updateDanteDomainManagerControlLocal(modelValue(SLOT_DDM_CONTROL_LOCAL), {});
    case SLOT_READY: onReadyChanged(); return 0;
    default:
        if (index == SLOT_PATCH_STATUS || index == SLOT_DEVICE_LABEL ||
            (index >= SLOT_DEVICE_LIST_FIRST && index <= SLOT_DEVICE_LIST_LAST)) {
            (void)updateSetupTab();
            // One dispatch carries many device changes: rebuild once after it.
            if (!m_ReloadPosted) {
                // Further device changes in the same dispatch see the flag and post nothing. With
                // this page as its context, the queued call is dropped if the page is deleted
                // before it runs.
                m_ReloadPosted = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        // Cleared before the rebuild, so a change that arrives during it posts
                        // another one.
                        m_ReloadPosted = false;
                        (void)reload();
                    },
                    Qt::QueuedConnection);
            }
        }
        return 0;
    }
}

// Stops edits under read-only local control before a watched widget sees them, and gives the unit
// ID back the focus after a release on the Setup side. Whatever it does not stop goes on to the
// base filter.
bool View_SettingDanteSetup::eventFilter(QObject* watched, QEvent* event) {
    UIWidgets::PAWidget* widget = qobject_cast<UIWidgets::PAWidget*>(watched);
    const bool readOnly = modelValueUInt(SLOT_DDM_CONTROL_LOCAL) == 2;
    if (widget != nullptr && readOnly && widget->isEnabled()) {
        const unsigned int tag = widget->tag();
        // Covers the controls that would act on the press itself. The two popup menus are not in
        // this list because their selection handlers make the same check. The parent test keeps a
        // widget elsewhere with an equal tag from being caught.
        const bool guardedPress = event->type() == QEvent::MouseButtonPress && widget != this &&
                                  (tag == TAG_APPLY || tag == TAG_BIT_24 || tag == TAG_BIT_32 ||
                                   tag == TAG_PREFERRED_LEADER) &&
                                  widget->parentPAWidget() == m_SetupContainer;
        const bool guardedTurn = event->type() == UIWidgets::HUIEncoderEvent::EncoderTick && widget == m_UnitId;
        if (guardedPress || guardedTurn) {
            (void)WMSG::requestWarningMessage(kDanteReadOnly);
            event->ignore();
            // Returning true ends the event here, so the button is not pressed and the encoder
            // step does not change the unit ID.
            return true;
        }
    }
    if (widget != nullptr && widget != this && event->type() == QEvent::MouseButtonRelease) {
        const unsigned int tag = widget->tag();
        const bool setupSide = tag == TAG_SETUP_TAB || tag == TAG_UNIT_ID || tag == TAG_SECONDARY_PORT ||
                               (tag >= TAG_APPLY && tag <= TAG_PREFERRED_LEADER);
        const bool ioSide = tag == TAG_IO_DEVICE_TAB || (tag >= 24 && tag <= 28);
        // A release on the I/O side leaves the focus alone, so the device table can keep it. For a
        // tag that belongs to neither list, the open tab decides.
        if (!ioSide && (setupSide || m_SetupTab == nullptr || m_SetupTab->currentState() == 1) && m_UnitId != nullptr)
            m_UnitId->setFocus(Qt::OtherFocusReason);
    }
    return View_AbstractSetting::eventFilter(watched, event);
}

// ---- the I/O Device tab ----------------------------------------------------

void View_SettingDanteSetup::buildIoDeviceTab() {
    // The tab starts with its key off and its container hidden, and without that container the
    // build ends early. Rows are not loaded here: reload does that once the key is on.
    if (m_IoDeviceTab != nullptr) {
        (void)m_IoDeviceTab->changeState(0, true);
        watch(m_IoDeviceTab);
        connect(m_IoDeviceTab, &UIWidgets::PAButton::pressed, this, &View_SettingDanteSetup::pressButton);
    }
    m_IoDeviceContainer = findChildByTag(TAG_IO_DEVICE, 0xFFFFFFFF);
    if (m_IoDeviceContainer == nullptr) return;
    m_IoDeviceContainer->hide();
    watch(m_IoDeviceContainer);
    if (UIWidgets::PAWidget* area = ioDeviceWidget(TAG_DEVICE_AREA)) {
        // The page passes itself as the callback, so the table gets its cells through createCell
        // and modifyCell below. The row count given here is only a start, and reload sets the real
        // one.
        m_DeviceTable = new (std::nothrow) OrvaneTable(area, Qt::Vertical, (unsigned int)m_IoDevices.size(), *this);
        if (m_DeviceTable != nullptr) {
            m_DeviceTable->setGeometry(area->rect());
            m_DeviceTable->setTag(TAG_DEVICE_TABLE);
            (void)m_DeviceTable->setGridSize(kDeviceRowHeight);
            m_DeviceTable->setFocusPolicy(Qt::ClickFocus);
            watch(m_DeviceTable);
            connect(m_DeviceTable, &UIWidgets::PAWidget::delegatePaintEvent, this,
                    &View_SettingDanteSetup::paintScrollArea);
            connect(m_DeviceTable, &UIWidgets::PATable::changeSelected, this, &View_SettingDanteSetup::changeSelected);
        }
    }
    m_ScrollBar = qobject_cast<Widget_ScrollBar*>(ioDeviceWidget(TAG_SCROLL_BAR));
    if (m_ScrollBar != nullptr) {
        if (m_DeviceTable != nullptr) (void)m_ScrollBar->setBuddy(m_DeviceTable);
        watch(m_ScrollBar);
    }
    // These labels draw text of the selected device in place of their own titles. The two captions
    // in the next loop keep their titles and change only in opacity.
    for (unsigned int tag : {31u, 33u, 35u, 36u, 37u})
        if (UIWidgets::PAWidget* w = ioDeviceWidget(tag))
            connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingDanteSetup::paintDeviceInfomation);
    for (unsigned int tag : {32u, 34u})
        if (UIWidgets::PAWidget* w = ioDeviceWidget(tag))
            connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingDanteSetup::paintLabel);
    if (UIWidgets::PAWidget* w = ioDeviceWidget(TAG_48V_MASTER))
        connect(w, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingDanteSetup::paint48VMaster);
    m_Identify = qobject_cast<UIWidgets::PAButton*>(ioDeviceWidget(TAG_IDENTIFY));
    if (m_Identify != nullptr) {
        connect(m_Identify, &UIWidgets::PAButton::pressed, this, &View_SettingDanteSetup::pressButtonIdentify);
        connect(m_Identify, &UIWidgets::PAButton::released, this, &View_SettingDanteSetup::releaseButtonIdentify);
        connect(m_Identify, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingDanteSetup::paintIdentify);
    }
    watch(ioDeviceWidget(24));
    watch(ioDeviceWidget(25));
    // The shadow covers the table's lower edge: it starts at y 267, while the table reaches 41 +
    // 247 = 288. Without this attribute it would take the clicks meant for the rows beneath it.
    if (UIWidgets::PAWidget* shadow = ioDeviceWidget(TAG_SHADOW))
        shadow->setAttribute(Qt::WA_TransparentForMouseEvents, true);

    // A child of the container, unlike the status button of the Setup tab, so it is shown and
    // hidden along with this tab.
    m_RemoteStatus = new (std::nothrow) Widget_DanteStatusButton(m_IoDeviceContainer, true);
    if (m_RemoteStatus != nullptr) {
        m_RemoteStatus->setGeometry(610, 49, 103, 53);
        m_RemoteStatus->setTag(TAG_REMOTE_STATUS);
        (void)m_RemoteStatus->setUseModel(false);
        (void)m_RemoteStatus->setButtonType(UIWidgets::PAButton::Push);
        (void)m_RemoteStatus->clearStates();
        (void)m_RemoteStatus->addState(KVariant(0), 13, "#FFFFFF", nullptr, nullptr,
                                       PaintStateInfo::IMAGE_TYPE_COLOR, "#131414", "#131414");
        (void)m_RemoteStatus->setScrollWaitTime(0);
        m_RemoteStatus->show();
        connect(m_RemoteStatus, &UIWidgets::PAButton::pressed, this, &View_SettingDanteSetup::pressButton);
    }
}

UIWidgets::PAWidget* View_SettingDanteSetup::ioDeviceWidget(unsigned int tag) const {
    return m_IoDeviceContainer != nullptr ? m_IoDeviceContainer->findChildByTag(tag, 0xFFFFFFFF) : nullptr;
}

// The new cell gets the address of its list entry and not a copy. That pointer holds only until
// the list is rebuilt, which is why reload detaches the cells first. A line past the end gives no
// cell.
UIWidgets::PATableCell* View_SettingDanteSetup::createCell(UIWidgets::PATable*, unsigned int line,
                                                          UIWidgets::PAWidget* base) {
    if (line >= m_IoDevices.size()) return nullptr;
    Widget_IoDeviceListCell* cell = new (std::nothrow) Widget_IoDeviceListCell(base, line, &m_IoDevices[line]);
    if (cell != nullptr)
        connect(cell, &Widget_IoDeviceListCell::pressed, this, &View_SettingDanteSetup::selectedCell);
    return cell;
}

// Ties an existing cell to a line, or to nothing when the line is past the end of the list. The
// address refresh comes after, because the cell now stands for another device.
UIWidgets::PATableCell* View_SettingDanteSetup::modifyCell(UIWidgets::PATable*, unsigned int line,
                                                          UIWidgets::PATableCell* cell) {
    Widget_IoDeviceListCell* c = qobject_cast<Widget_IoDeviceListCell*>(cell);
    if (c != nullptr) {
        (void)c->attachIoDeviceItemCache(line, line < m_IoDevices.size() ? &m_IoDevices[line] : nullptr);
        (void)c->refreshAddress(true);
    }
    return cell;
}

// The page made the cell with new and frees it here, at once, so the table must not use it after
// the call.
kerr_t View_SettingDanteSetup::disposeCell(UIWidgets::PATable*, unsigned int, UIWidgets::PATableCell* cell) {
    delete cell;
    return 0;
}

int View_SettingDanteSetup::getCellSize(const UIWidgets::PATable*, unsigned int) const { return kDeviceRowHeight; }

// The selection is stored in the list entry and not in the cell, so it stays with the device when
// cells are tied to other lines.
kerr_t View_SettingDanteSetup::setSelected(UIWidgets::PATable*, unsigned int line, bool selected) {
    if (line >= m_IoDevices.size()) return (kerr_t)0x80000000;
    m_IoDevices[line].selected = selected;
    return 0;
}

bool View_SettingDanteSetup::getSelected(const UIWidgets::PATable*, unsigned int line) const {
    return line < m_IoDevices.size() && m_IoDevices[line].selected;
}

// Returns the first selected row, or -1 when there is none. selectRowAlone keeps at most one flag
// set, so the first one is the selection.
int View_SettingDanteSetup::selectedRow() const {
    for (int row = 0; row < (int)m_IoDevices.size(); ++row)
        if (m_IoDevices[row].selected) return row;
    return -1;
}

// The pointer leads into the list and is void after a rebuild. Code that needs the device for
// longer has to keep its slot number, as reload and pressButtonIdentify do.
const IoDeviceItemCache* View_SettingDanteSetup::selectedDevice() const {
    const int row = selectedRow();
    return row >= 0 ? &m_IoDevices[row] : nullptr;
}

// Rebuilds the list and puts selection, scroll position and cells back as far as they still fit.
// The order is fixed: note the device, detach the cells, rebuild, tie the cells again, select,
// restore the offset, and then refresh the addresses that depend on the selection.
kerr_t View_SettingDanteSetup::reload() {
    if (m_IoDeviceTab == nullptr) return (kerr_t)0x80000000;
    // With the tab off this counts as success and does no work. pressButton loads the list when
    // the tab is opened.
    if (m_IoDeviceTab->currentState() == 0) return 0;
    const IoDeviceItemCache* was = selectedDevice();
    // Only the slot number is kept, because the pointer above is void once the list has been
    // rebuilt.
    const unsigned int kept = was != nullptr ? was->slot : kNoDevice;
    // The cells point into the list: none may paint a row freed by the rebuild.
    if (m_DeviceTable != nullptr)
        for (unsigned int line = 0; line < m_DeviceTable->cellCount(); ++line)
            if (Widget_IoDeviceListCell* c = qobject_cast<Widget_IoDeviceListCell*>(m_DeviceTable->tableCell(line)))
                (void)c->attachIoDeviceItemCache(line, nullptr);
    (void)m_IoDevices.reload();
    // Read before the table is reloaded and set again at the end, since the reload and the
    // selection can both move the view.
    const int offset = m_DeviceTable != nullptr ? m_DeviceTable->offsetValue() : 0;
    if (m_DeviceTable != nullptr) {
        (void)m_DeviceTable->reload((unsigned int)m_IoDevices.size());
        // The cells were detached above, so each one is tied to its new entry here even if its
        // line number is the same.
        for (unsigned int line = 0; line < m_DeviceTable->cellCount(); ++line)
            if (UIWidgets::PATableCell* cell = m_DeviceTable->tableCell(line)) (void)modifyCell(m_DeviceTable, line, cell);
    }
    if (m_IoDevices.empty()) {
        if (m_RemoteStatus != nullptr) (void)m_RemoteStatus->setSelected(kNoDevice);
    } else {
        // The device is found again by slot, as its row may have changed. With slots 2, 5 and 7
        // and 5 kept, the row is 1; if slot 5 is gone, row 0 is taken.
        unsigned int row = 0;
        for (unsigned int i = 0; i < m_IoDevices.size(); ++i)
            if (m_IoDevices[i].slot == kept) {
                row = i;
                break;
            }
        selectRowAlone(row);
        if (m_RemoteStatus != nullptr) {
            // The list can contain this console itself, and for that entry the remote status
            // button is disabled.
            m_RemoteStatus->setEnabled(!m_IoDevices[row].isSelf);
            (void)m_RemoteStatus->setSelected(m_IoDevices[row].slot);
        }
    }
    if (m_DeviceTable != nullptr) m_DeviceTable->setOffsetValue(offset);
    (void)refreshAddress(true);
    if (m_IoDeviceContainer != nullptr) m_IoDeviceContainer->update();
    return 0;
}

void View_SettingDanteSetup::selectRowAlone(unsigned int row) {
    // The row's flag is set first: its cell then sees no change and reports
    // no press back.
    for (unsigned int i = 0; i < m_IoDevices.size(); ++i) m_IoDevices[i].selected = i == row;
    // While this is set, selectedCell returns at once, so a press reported by the table's own
    // change can't start a second selection inside this one.
    m_Selecting = true;
    if (m_DeviceTable != nullptr) (void)m_DeviceTable->setSelected(row, false);
    m_Selecting = false;
    // The table can write the flags through the setSelected callback during its call, so they are
    // set once more to leave exactly the wanted row.
    for (unsigned int i = 0; i < m_IoDevices.size(); ++i) m_IoDevices[i].selected = i == row;
}

// A press by the user. It selects the row alone, points the remote status at it and then refreshes
// the addresses, since those with the device marker still lead to the previous device. The
// container is redrawn because its details are painted from the selection.
void View_SettingDanteSetup::selectedCell(UIWidgets::PAWidget*, ksize32_t row) {
    if (row >= m_IoDevices.size() || m_Selecting) return;
    selectRowAlone(row);
    if (m_RemoteStatus != nullptr) {
        m_RemoteStatus->setEnabled(!m_IoDevices[row].isSelf);
        (void)m_RemoteStatus->setSelected(m_IoDevices[row].slot);
    }
    (void)refreshAddress(true);
    if (m_IoDeviceContainer != nullptr) m_IoDeviceContainer->update();
}

void View_SettingDanteSetup::changeSelected() {
    update();
    if (m_DeviceTable != nullptr) (void)m_DeviceTable->substituteUpdate();
}

// Writes the Identify value for one device. kNoDevice stands for the selected one, and with
// nothing selected it returns 0 without writing, so 0 does not prove that a write took place.
kerr_t View_SettingDanteSetup::setIdentify(unsigned int value, unsigned int device) {
    if (device == kNoDevice) {
        const IoDeviceItemCache* selected = selectedDevice();
        if (selected == nullptr) return 0;
        device = selected->slot;
    }
    // The address is given a pointer to these fields. Declared first, they are destroyed last and
    // outlive it.
    MMSFUNC::FieldCollectionForKR fields;
    MMSFUNC::MMSAddress address;
    kerr_t r = address.setAddress(&fields, 6, "Volatile", "Dante/RemoteDevice/Identify");
    // Each step runs only if the one before did not fail, so r keeps the first error for the log
    // line and the result.
    if (r >= 0) r = address.setCh(1, device);
    if (r >= 0) r = address.setValue(KVariant(value), 0, 1, 0, 0, 0);
    if (r < 0)
        K_LOG("[E] View_SettingDanteSetup::setIdentify - device %u value %u (0x%08x)\n", device, value, (unsigned)r);
    // Results above 0 become 0, because pressButtonIdentify compares with 0 to learn whether the
    // request went out.
    return r < 0 ? r : 0;
}

// May be called at any time and more than once: release, tab change, close and destructor all come
// here. The device is forgotten before the write, so a second call finds nothing to end.
void View_SettingDanteSetup::endIdentify() {
    if (m_IdentifyingDevice == kNoDevice) return;
    const unsigned int device = m_IdentifyingDevice;
    m_IdentifyingDevice = kNoDevice;
    (void)setIdentify(0, device);
}

void View_SettingDanteSetup::pressButtonIdentify(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr || pButton->tag() != TAG_IDENTIFY) return;
    const IoDeviceItemCache* device = selectedDevice();
    if (device == nullptr) return;
    // The device pressed for is the one released, whatever the selection
    // does meanwhile.
    endIdentify();
    // The device is remembered only when the write succeeded. After a failed one the release has
    // nothing to switch off.
    if (setIdentify(1, device->slot) == 0) m_IdentifyingDevice = device->slot;
}

void View_SettingDanteSetup::releaseButtonIdentify(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr || pButton->tag() != TAG_IDENTIFY) return;
    endIdentify();
}

// Needs a selected device with status 1 whose model is not an RV8. The name is raised to capitals
// first, so "Rv8" is excluded as well.
bool View_SettingDanteSetup::identifyUsable() const {
    const IoDeviceItemCache* device = selectedDevice();
    return device != nullptr && device->status == 1 && device->modelName.toUpper() != QLatin1String("RV8");
}

// Dashes stand in for a missing device, an empty value and a tag that names no detail. The opacity
// is 0.3 without a device or with status 2, and 1.0 otherwise; a caller that does not need it may
// pass null.
QString View_SettingDanteSetup::deviceInformationText(unsigned int tag, double* opacity) const {
    QString text = QStringLiteral("-----");
    const IoDeviceItemCache* device = selectedDevice();
    if (opacity != nullptr) *opacity = device != nullptr && device->status != 2 ? 1.0 : 0.3;
    if (device == nullptr) return text;
    QString value;
    switch (tag) {
    case TAG_MODEL_NAME: value = device->modelName; break;
    case TAG_MANUFACTURE_VERSION: value = device->manufactureVersion; break;
    case TAG_FIRMWARE_VERSION: value = device->firmwareVersion; break;
    case TAG_HARDWARE_VERSION: value = device->hardwareVersion; break;
    case TAG_BOOT_VERSION: value = device->bootVersion; break;
    default: break;
    }
    return value.isEmpty() ? text : value;
}

// Status 0 shows the off image whatever master48V says. Status 1 with master48V 1 shows the on
// image at full strength, and status 2 shows it at 0.3. This console's own entry is dimmed too,
// while no device at all gives an undimmed off image.
QString View_SettingDanteSetup::master48VImage(double* opacity) const {
    QString image = QStringLiteral(":/Setting/Dante/48v_master_off");
    const IoDeviceItemCache* device = selectedDevice();
    if (opacity != nullptr) *opacity = 1.0;
    if (device == nullptr) return image;
    if (opacity != nullptr) *opacity = device->status == 2 || device->isSelf ? 0.3 : 1.0;
    if (device->status != 0 && device->master48V == 1) image = QStringLiteral(":/Setting/Dante/48v_master_on");
    return image;
}

void View_SettingDanteSetup::paintScrollArea(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    (void)UIWidgets::DrawHelper::drawImage9Parts(painter, widget->rect(), QStringLiteral(":/Setting/Dante/dantesetup_cell"),
                                                 0, 0, 0, 0);
}

void View_SettingDanteSetup::paintDeviceInfomation(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(widget);
    if (label == nullptr) return;
    double opacity = 1.0;
    // The text is fetched and cut to the label's width in one step. That call also fills opacity,
    // so it has to come before the painter uses it.
    const QString text = UIWidgets::DrawHelper::elidedText(deviceInformationText(label->tag(), &opacity),
                                                           label->titleFontId(), label->width(), QStringLiteral(".."));
    QPainter painter(label);
    painter.setOpacity(opacity);
    (void)UIWidgets::DrawHelper::drawText(painter, label->rect(), text, label->titleFontId(), label->titleColor(),
                                          label->alignment());
}

void View_SettingDanteSetup::paintLabel(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(widget);
    if (label == nullptr) return;
    const IoDeviceItemCache* device = selectedDevice();
    QPainter painter(label);
    // The same rule as in deviceInformationText, so a caption fades together with the value beside
    // it.
    painter.setOpacity(device != nullptr && device->status != 2 ? 1.0 : 0.3);
    (void)UIWidgets::DrawHelper::drawText(painter, label->rect(), label->title(), label->titleFontId(),
                                          label->titleColor(), label->alignment());
}

void View_SettingDanteSetup::paint48VMaster(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    UIWidgets::PAButton* button = qobject_cast<UIWidgets::PAButton*>(widget);
    if (button == nullptr) {
        // A widget that is not a button is left unpainted, and the answer says so. On the normal
        // way the answer stays as it was passed in.
        returnConsumed = false;
        return;
    }
    double opacity = 1.0;
    const QString image = master48VImage(&opacity);
    QPainter painter(button);
    painter.setOpacity(opacity);
    (void)UIWidgets::DrawHelper::drawImage9Parts(painter, button->rect(), image, 0, button->width() - 1, 0,
                                                 button->height() - 1);
}

void View_SettingDanteSetup::paintIdentify(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    UIWidgets::PAButton* button = qobject_cast<UIWidgets::PAButton*>(widget);
    if (button == nullptr) {
        returnConsumed = false;
        return;
    }
    const bool usable = identifyUsable();
    const char* image = usable && button->isPressed() ? ":/Setting/Dante/Identify_on_touched" : ":/Setting/Dante/Identify_off";
    // The button's enabled state is set while painting, so it follows the selection only through a
    // redraw; reload and selectedCell update the container for that reason. Qt ignores a call that
    // changes nothing, so this does not keep asking for new paints.
    button->setEnabled(usable);
    QPainter painter(button);
    painter.setOpacity(usable ? 1.0 : 0.3);
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QLatin1String(image));
}

}  // namespace ORVANE
