/*
 * Builds the settings view where one user's access permissions are edited, a row per channel, bus
 * or general function and a column per permission bit. Static tables describe the tabs, rows and
 * header images. eventOpen picks the user and builds the page; after that, a tab button writes the
 * shared tab address, modelValueChanged sees it, and reConstructContent tears down the old
 * contents and builds the new ones. The table then asks this object for cells through createCell,
 * which reads the current tab, row table and user index, so those members must be set before the
 * table exists. Copy, paste and template recall go through OrvaneCopyBuffer for the same user
 * index.
 */
#include "OrvaneGUI/Setting/View_SettingUserLevel.h"

#include <new>

#include <QMouseEvent>
#include <QPainter>

#include "ModelFramework/TempModelData.h"
#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/SettingScrollBar_p.h"
#include "OrvaneGUI/Setting/SettingTabKey.h"
#include "OrvaneGUI/Setting/WidgetButtonForMultiBits.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory ULPageFactory;
typedef Widget_UserLevelCell ULP;
using UIWidgets::PaintStateInfo;

const char kULPageCurrentUser[] = "/StaticSetup/UserAccount:0/CurrentUserIndex:0";
// %1 is filled through QString::arg in eventOpen, unlike the user level paths in kGeneralRows,
// whose %0 is swapped by a plain replace.
const char kULPageUserName[] = "/Security/UserAccount:0/KR:0/Account:%1/UserName:0";

// Position in each of these lists is the column number, so a list must follow the order of its
// tab's header images. The CH and ST IN tabs share this one.
const uint32_t kULPageChBits[] = {ULP::BitPositionHA,   ULP::BitPositionINPUT, ULP::BitPositionPROCESSING,
                                  ULP::BitPositionSEND, ULP::BitPositionFADER, ULP::BitPositionNAME,
                                  ULP::BitPositionOTHER};
// WITHSEND is a marker rather than a bit of the row's main parameter: constructContentChannel
// binds that column to bit 1 of a separate address. The second column, headed by the fx image,
// uses the FXGEQ bit.
const uint32_t kULPageFxRtnBits[] = {ULP::BitPositionWITHSEND, ULP::BitPositionFXGEQ, ULP::BitPositionPROCESSING,
                                     ULP::BitPositionSEND,     ULP::BitPositionFADER, ULP::BitPositionNAME,
                                     ULP::BitPositionOTHER};
const uint32_t kULPageDCABits[] = {ULP::BitPositionFADER, ULP::BitPositionNAME, ULP::BitPositionOTHER};
// An AUX bus's GEQ column is its FXGEQ bit; it has no FX button.
const uint32_t kULPageMixBits[] = {ULP::BitPositionWITHSEND,   ULP::BitPositionBLANK, ULP::BitPositionFXGEQ,
                                   ULP::BitPositionPROCESSING, ULP::BitPositionFADER, ULP::BitPositionGAIN,
                                   ULP::BitPositionNAME,       ULP::BitPositionOTHER};
// A stereo mix bus's FX column is its FXGEQ bit; it has no GEQ button.
const uint32_t kULPageStMixBits[] = {ULP::BitPositionWITHSEND,   ULP::BitPositionFXGEQ, ULP::BitPositionBLANK,
                                     ULP::BitPositionPROCESSING, ULP::BitPositionFADER, ULP::BitPositionGAIN,
                                     ULP::BitPositionNAME,       ULP::BitPositionOTHER};
// BLANK keeps a column empty without shifting the ones after it. Here two blanks fill the WithSend
// and FX columns, so that FXGEQ lands in column 2, under the GEQ header.
const uint32_t kULPageStereoBits[] = {ULP::BitPositionBLANK,      ULP::BitPositionBLANK, ULP::BitPositionFXGEQ,
                                      ULP::BitPositionPROCESSING, ULP::BitPositionFADER, ULP::BitPositionGAIN,
                                      ULP::BitPositionNAME,       ULP::BitPositionOTHER};
// Seven values: the mono bus has no OTHER button.
const uint32_t kULPageMonoBits[] = {ULP::BitPositionWITHSEND,   ULP::BitPositionBLANK, ULP::BitPositionBLANK,
                                    ULP::BitPositionPROCESSING, ULP::BitPositionFADER, ULP::BitPositionGAIN,
                                    ULP::BitPositionNAME};
const uint32_t kULPageMatrixBits[] = {ULP::BitPositionWITHSEND,   ULP::BitPositionBLANK, ULP::BitPositionBLANK,
                                      ULP::BitPositionPROCESSING, ULP::BitPositionFADER, ULP::BitPositionGAIN,
                                      ULP::BitPositionNAME,       ULP::BitPositionOTHER};
// Each general function has a parameter of its own, so one bit is enough and the page needs only
// the ALL column.
const uint32_t kULPageGeneralBits[] = {0x1};

// The count comes from sizeof, so bits must be the name of a real array; a pointer would give a
// wrong count without a compile error.
#define UL_ROW(category, index, bits, pair) \
    {ULP::category, index, bits, sizeof(bits) / sizeof(bits[0]), pair}
#define UL_CH(i) UL_ROW(InputChannel, i, kULPageChBits, 0)
// Forty rows is the upper limit. channelRows may hand out fewer, taking them from the front, so
// the rows must stay in channel order.
const ULP::CategoryChInfo kULPageChRows[] = {
    UL_CH(0),  UL_CH(1),  UL_CH(2),  UL_CH(3),  UL_CH(4),  UL_CH(5),  UL_CH(6),  UL_CH(7),  UL_CH(8),  UL_CH(9),
    UL_CH(10), UL_CH(11), UL_CH(12), UL_CH(13), UL_CH(14), UL_CH(15), UL_CH(16), UL_CH(17), UL_CH(18), UL_CH(19),
    UL_CH(20), UL_CH(21), UL_CH(22), UL_CH(23), UL_CH(24), UL_CH(25), UL_CH(26), UL_CH(27), UL_CH(28), UL_CH(29),
    UL_CH(30), UL_CH(31), UL_CH(32), UL_CH(33), UL_CH(34), UL_CH(35), UL_CH(36), UL_CH(37), UL_CH(38), UL_CH(39),
};
#undef UL_CH
// Rows with the last field set to 1 stand for two channels, which is why their indexes go up in
// twos: 0, then 2.
const ULP::CategoryChInfo kULPageStInRows[] = {UL_ROW(StInChannel, 0, kULPageChBits, 1),
                                               UL_ROW(StInChannel, 2, kULPageChBits, 1)};
const ULP::CategoryChInfo kULPageFxRtnRows[] = {UL_ROW(FxRtnChannel, 0, kULPageFxRtnBits, 1),
                                                UL_ROW(FxRtnChannel, 2, kULPageFxRtnBits, 1)};
const ULP::CategoryChInfo kULPageDCARows[] = {
    UL_ROW(DCA, 0, kULPageDCABits, 0), UL_ROW(DCA, 1, kULPageDCABits, 0), UL_ROW(DCA, 2, kULPageDCABits, 0),
    UL_ROW(DCA, 3, kULPageDCABits, 0), UL_ROW(DCA, 4, kULPageDCABits, 0), UL_ROW(DCA, 5, kULPageDCABits, 0),
    UL_ROW(DCA, 6, kULPageDCABits, 0), UL_ROW(DCA, 7, kULPageDCABits, 0)};
// convertChInfoToTabCategory computes row numbers from this order: 8 Mix rows (0 to 7), 6 StMix
// rows (8 to 13), Stereo (14), Mono (15) and 4 Matrix rows (16 to 19). Moving or inserting a row
// here means changing that arithmetic as well.
const ULP::CategoryChInfo kULPageOutputRows[] = {
    UL_ROW(Mix, 0, kULPageMixBits, 0),         UL_ROW(Mix, 1, kULPageMixBits, 0),
    UL_ROW(Mix, 2, kULPageMixBits, 0),         UL_ROW(Mix, 3, kULPageMixBits, 0),
    UL_ROW(Mix, 4, kULPageMixBits, 0),         UL_ROW(Mix, 5, kULPageMixBits, 0),
    UL_ROW(Mix, 6, kULPageMixBits, 0),         UL_ROW(Mix, 7, kULPageMixBits, 0),
    UL_ROW(StMix, 0, kULPageStMixBits, 1),     UL_ROW(StMix, 2, kULPageStMixBits, 1),
    UL_ROW(StMix, 4, kULPageStMixBits, 1),     UL_ROW(StMix, 6, kULPageStMixBits, 1),
    UL_ROW(StMix, 8, kULPageStMixBits, 1),     UL_ROW(StMix, 10, kULPageStMixBits, 1),
    UL_ROW(Stereo, 0, kULPageStereoBits, 1),   UL_ROW(Mono, 0, kULPageMonoBits, 0),
    UL_ROW(Matrix, 0, kULPageMatrixBits, 0),   UL_ROW(Matrix, 1, kULPageMatrixBits, 0),
    UL_ROW(Matrix, 2, kULPageMatrixBits, 0),   UL_ROW(Matrix, 3, kULPageMatrixBits, 0),
};
#undef UL_ROW

// Ties a channel tab's rows to its column headers. Both point at static tables, so nothing here is
// owned or freed.
struct ULPageTab {
    const ULP::CategoryChInfo* rows;
    // Written by hand in kULPageTabs, so it must be kept equal to the length of the row array.
    unsigned int count;
    const char* const* headers;  // after ALL, null-terminated
};
// One image per value in the matching bit list, in the same order. The null at the end stops the
// loop in constructContentChannel.
const char* const kULPageChHeaders[] = {"rcs_bg_ha",      "rcs_bg_inputselect", "rcs_bg_processing", "rcs_bg_sendto",
                                        "rcs_bg_fader_on", "rcs_bg_name",       "userlevel_bg_other", nullptr};
const char* const kULPageFxRtnHeaders[] = {"rcs_bg_withsend", "rcs_bg_fx",   "rcs_bg_processing",  "rcs_bg_sendto",
                                           "rcs_bg_fader_on", "rcs_bg_name", "userlevel_bg_other", nullptr};
// The third DCA column carries a DCA assign image, but it is still bound to the OTHER bit of
// kULPageDCABits.
const char* const kULPageDCAHeaders[] = {"rcs_bg_fader_on", "rcs_bg_name", "userlevel_bg_DCAAssign", nullptr};
// Eight columns, while the mono row has only seven bits; constructContentChannel skips a row whose
// list ends before the column.
const char* const kULPageOutputHeaders[] = {"rcs_bg_withsend", "rcs_bg_fx",       "rcs_bg_geq",
                                            "rcs_bg_processing", "rcs_bg_fader_on", "rcs_bg_gain_phi",
                                            "rcs_bg_name",     "userlevel_bg_other", nullptr};
// Indexed directly by tab value, 0 for CH up to 4 for OUTPUT. GENERAL has no entry, so a tab must
// be checked against TabGeneral or TabOutput before it is used as an index.
const ULPageTab kULPageTabs[5] = {
    {kULPageChRows, 40, kULPageChHeaders},
    {kULPageStInRows, 2, kULPageChHeaders},
    {kULPageFxRtnRows, 2, kULPageFxRtnHeaders},
    {kULPageDCARows, 8, kULPageDCAHeaders},
    {kULPageOutputRows, 20, kULPageOutputHeaders},
};
// Bit t: tab t shows its scroll bar.
const uint32_t kULPageScrollTabs = 25;

// User icons by user index; none above 4.
const char* const kULPageUserIcons[5] = {
    ":/Setting/UserAccount/list_icon_user_sel", ":/Setting/UserAccount/list_icon_user_sel",
    ":/Setting/UserAccount/list_icon_user1_sel", ":/Setting/UserAccount/list_icon_user2_sel",
    ":/Setting/UserAccount/list_icon_user3_sel"};

const unsigned kULPageCentre = Qt::AlignHCenter | Qt::AlignVCenter;

// Hands over two looks for a tab key: a grey one under the value -1 and a dark one under the tab's
// own value. That value is what getCurrentCategory decodes, so it must match both the tab enum and
// the index into kULPageTabs.
UIWidgets::PAButtonData userLevelTab(const char* title, TabPart part, int value) {
    return settingTabKey(title, part, true, kULPageCentre, {KVariant(-1), 13, "#a6a6a6"},
                         {KVariant(value), 13, "#181818"});
}
// The 40 in this title is only a starting text; the constructor replaces it with the real input
// count.
const UIWidgets::PAButtonData kULPageTabCH = userLevelTab("CH1-40", TabPart::LEFT, 0);
const UIWidgets::PAButtonData kULPageTabSTIN = userLevelTab("ST IN", TabPart::CENTRE, 1);
const UIWidgets::PAButtonData kULPageTabFXRTN = userLevelTab("FX RTN", TabPart::CENTRE, 2);
const UIWidgets::PAButtonData kULPageTabDCA = userLevelTab("DCA", TabPart::CENTRE, 3);
const UIWidgets::PAButtonData kULPageTabOutput = userLevelTab("OUTPUT", TabPart::CENTRE, 4);
const UIWidgets::PAButtonData kULPageTabGeneral = userLevelTab("GENERAL", TabPart::RIGHT, 5);

const UIWidgets::PABaseData kULPagePlain = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PABaseData kULPageBlack = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "#000000"}};
// The title is left empty because paintUserName draws the text itself, shortened to fit.
const UIWidgets::PALabelData kULPageNameLabel = {false, 6, "#dfdfdf", kULPageCentre, "",
                                                 {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};

// Places the keys side by side, 104 pixels apart: key 0 starts at x = 128 and key 5 at 128 + 520 =
// 648. The macro stores the address of the record, so it needs a named object that lives as long
// as the table, not a temporary.
#define UL_TAB_ROW(name, i, record)                                                                               \
    {ULPageFactory::WT_BUTTON, name, 0, 128 + 104 * (i), 63, 104, 42, View_SettingUserLevel::kTabAddress, nullptr, \
     nullptr, true, false, false, nullptr, nullptr, &record, nullptr}
// Widgets that stay for the life of the view. They are made once in the constructor, as children
// of the view and not of ContentsBase, so a tab change leaves them alone. The empty record marks
// the end.
const ULPageFactory::WidgetData kULPageFixedRows[] = {
    {ULPageFactory::WT_BASE, "BaseUserIcon", 0, 67, 60, 26, 33, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kULPagePlain, nullptr},
    {ULPageFactory::WT_LABEL, "LabelUserName", 0, 35, 93, 90, 22, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kULPageNameLabel, nullptr},
    UL_TAB_ROW("ButtonCategoryCH", 0, kULPageTabCH),
    UL_TAB_ROW("ButtonCategorySTIN", 1, kULPageTabSTIN),
    UL_TAB_ROW("ButtonCategoryFXRTN", 2, kULPageTabFXRTN),
    UL_TAB_ROW("ButtonCategoryDCA", 3, kULPageTabDCA),
    UL_TAB_ROW("ButtonCategoryOutput", 4, kULPageTabOutput),
    UL_TAB_ROW("ButtonCategoryGeneral", 5, kULPageTabGeneral),
    {}};
#undef UL_TAB_ROW

// Parent of whatever belongs to one tab's page. Deleting it takes the header labels, the table and
// the scroll bar with it.
const ULPageFactory::WidgetData kULPageContentsRow[] = {
    {ULPageFactory::WT_BASE, "ContentsBase", 0, 0, 118, 800, 316, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kULPagePlain, nullptr},
    {}};
// createTable finds these two widgets by object name, so both page tables must use the same names.
// Positions are relative to ContentsBase, which starts at y = 118; y = 50 therefore leaves a 50
// pixel strip above the list for the headers.
const ULPageFactory::WidgetData kULPageChannelRows[] = {
    {ULPageFactory::WT_BASE, "OnOffContentsBase", 0, 40, 50, 713, 245, nullptr, nullptr, nullptr, true, false, true,
     nullptr, nullptr, &kULPageBlack, nullptr},
    {ULPageFactory::WT_SCROLL_BAR, "ScrollBarVertical", 0, 753, 50, 36, 245, nullptr, nullptr, nullptr, true, false,
     false, nullptr, nullptr, &kSettingScrollBar, nullptr},
    {}};
// Same names as the channel page but a narrower list: it runs from x = 112 to 688, where the
// scroll bar begins.
const ULPageFactory::WidgetData kULPageGeneralRows[] = {
    {ULPageFactory::WT_BASE, "OnOffContentsBase", 0, 112, 50, 576, 245, nullptr, nullptr, nullptr, true, false, true,
     nullptr, nullptr, &kULPageBlack, nullptr},
    {ULPageFactory::WT_SCROLL_BAR, "ScrollBarVertical", 0, 688, 50, 36, 245, nullptr, nullptr, nullptr, true, false,
     false, nullptr, nullptr, &kSettingScrollBar, nullptr},
    {}};

// A header label: its column title is part of its image.
UIWidgets::PALabel* ulPageHeader(QWidget* parent, unsigned int tag, const QRect& rect, const QString& image) {
    // The label belongs to its parent, so callers may drop the returned pointer; they find the
    // labels again with findChildren. The tag tells them apart: 2 is the ALL column, 1 is a single
    // permission column.
    UIWidgets::PALabel* label = new (std::nothrow) UIWidgets::PALabel(parent);
    if (label == nullptr) return nullptr;
    label->setTag(tag);
    label->setGeometry(rect);
    (void)label->setTitle(image);
    return label;
}

// Lays a button over the full area of a header label, as its child, so it disappears with the
// label. It has no parameters yet; the caller binds one slot per row, which lets one press act on
// a whole column.
WidgetButtonForMultiBits* ulPageHeaderButton(UIWidgets::PALabel* label) {
    WidgetButtonForMultiBits* b =
        new (std::nothrow) WidgetButtonForMultiBits(label, WidgetButtonForMultiBits::TYPE_USERLEVEL_ARROW, 0);
    if (b != nullptr) b->setGeometry(0, 0, label->width(), label->height());
    return b;
}

}  // namespace

// Shared by the tab buttons, which are bound to it, and by SLOT_TAB, through which this view
// learns of the change. The buttons never call the view directly.
const char View_SettingUserLevel::kTabAddress[] = "/ConsoleStatus/GUI:0/View_SettingUserLevel:0/Tab:0/Page:0";
const char View_SettingUserLevel::tag_pUserLevelCellName[] = "UserLevelCell";

// The leading 1 in the last strings is the prefix Qt's SLOT() macro adds. The names are resolved
// as text at run time, so renaming a menu slot without changing its string here still compiles.
// The KIND_END record closes the list.
const OrvaneContextMenuItemData View_SettingUserLevel::menuTable[] = {
    {OrvaneContextMenuItemData::KIND_ITEM, "Copy", 1, 1, ":/Common/ContextMenu/icon_copy", "1menuCopy()"},
    {OrvaneContextMenuItemData::KIND_ITEM, "Paste", 0, 1, ":/Common/ContextMenu/icon_paste", "1menuPaste()"},
    {OrvaneContextMenuItemData::KIND_ITEM, "High Level", 1, 1, ":/Common/ContextMenu/icon_UserLevel", "1menuTemp1()"},
    {OrvaneContextMenuItemData::KIND_ITEM, "Mid  Level", 1, 1, ":/Common/ContextMenu/icon_UserLevel", "1menuTemp2()"},
    {OrvaneContextMenuItemData::KIND_ITEM, "Low  Level", 1, 1, ":/Common/ContextMenu/icon_UserLevel", "1menuTemp3()"},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// The path is joined to the prefix by literal concatenation, so it has to be a string literal. %0
// stays in the text until the user index is known.
#define UL_GENERAL(category, title, path) \
    {category, title, "/Security/UserAccount:0/KR:0/UserLevel:%0/" path, kULPageGeneralBits, 1}
// Row order is display order, and the row number is also the slot number on the ALL button. If
// kGeneralRowCount were larger than this list, the remaining records would be zeroed and have a
// null address format.
const Widget_UserLevelCell::GeneralInfo View_SettingUserLevel::kGeneralRows[kGeneralRowCount] = {
    UL_GENERAL("Scene A", "Store", "SceneList:0/Edit:0"),
    UL_GENERAL("", "Recall", "SceneList:0/Recall:0"),
    UL_GENERAL("Scene B", "Store", "SceneList:1/Edit:0"),
    UL_GENERAL("", "Recall", "SceneList:1/Recall:0"),
    UL_GENERAL("Library A", "Store", "Library:0/Edit:0"),
    UL_GENERAL("", "Recall", "Library:0/Recall:0"),
    UL_GENERAL("Library B", "Store", "Library:1/Edit:0"),
    UL_GENERAL("", "Recall", "Library:1/Recall:0"),
    UL_GENERAL("Setup", "+48V Active", "General:0/48V:0"),
    UL_GENERAL("", "Bus Setup", "General:0/BusSetup:0"),
    UL_GENERAL("", "Brightness", "General:0/Brightness:0"),
    UL_GENERAL("", "Custom Fader Bank", "General:0/CustomFaderBank:0"),
    UL_GENERAL("", "File Load", "General:0/FileLoad:0"),
    UL_GENERAL("", "Network", "General:0/Network:0"),
    UL_GENERAL("", "OMNI OUT Patch", "General:0/OmniOut:0"),
    UL_GENERAL("", "Preference", "General:0/Preference:0"),
    UL_GENERAL("", "Recall Safe", "General:0/RecallSafe:0"),
    UL_GENERAL("", "Slot Setup", "General:0/SlotSetup:0"),
    UL_GENERAL("", "Time", "General:0/Time:0"),
    UL_GENERAL("", "User Defined Controls", "General:0/UserDefinedControls:0"),
    UL_GENERAL("Other", "Automixer Group Bypass", "General:0/AutomixerGroupBypass:0"),
    UL_GENERAL("", "Monitor Delay", "General:0/MonitorDelay:0"),
    UL_GENERAL("", "Mute Group Name", "General:0/MuteGroupName:0"),
    UL_GENERAL("", "Mute Group Control", "General:0/MuteGroupMaster:0"),
    UL_GENERAL("", "Mute Safe", "General:0/MuteSafe:0"),
    UL_GENERAL("", "Oscillator", "General:0/Oscillator:0"),
    UL_GENERAL("", "Stereo Link", "General:0/StereoLink:0"),
};
#undef UL_GENERAL

View_SettingUserLevel::View_SettingUserLevel(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent) {
    m_tabIndex = 7;
    // The view filters its own events too, so that a press on its bare background also gives the
    // focus to the table.
    installEventFilter(this);
    setObjectName(QStringLiteral("View_SettingUserLevel"));
    ULPageFactory factory;
    (void)factory.create(this, kULPageFixedRows);
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_AccessPermission"));
    // The icon and the name have no fixed content; they are drawn by this object on each paint
    // from m_UserIndex and m_UserName.
    if (UIWidgets::PAWidget* icon = findChild<UIWidgets::PAWidget*>(QStringLiteral("BaseUserIcon")))
        (void)connect(icon, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingUserLevel::paintUserIcon);
    if (UIWidgets::PAWidget* name = findChild<UIWidgets::PAWidget*>(QStringLiteral("LabelUserName")))
        (void)connect(name, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingUserLevel::paintUserName);
    // Registering the slots here lets getCurrentCategory read the tab and lets modelValueChanged
    // tell which value moved by its slot index.
    setParameterName(QLatin1String(kSelectedCh), SLOT_SELECTED_CH, true);
    setParameterName(QLatin1String(kTabAddress), SLOT_TAB, true);
    // Shows the input count of the running console in place of the 40 in the static title: a count
    // of 32 gives CH1-32.
    if (UIWidgets::PAButton* chTab = findChild<UIWidgets::PAButton*>(QStringLiteral("ButtonCategoryCH")))
        chTab->setTitle(QStringLiteral("CH1-%0").replace(QLatin1String("%0"),
                                                          QString::number(OrvaneChInfo::getInputAllChNum(false))));
    (void)getContextMenu().createItems(this, menuTable);
}

View_SettingUserLevel::~View_SettingUserLevel() { removeEventFilter(this); }

// The cast to unsigned covers negative input as well: -1 becomes a huge number and falls back to
// TabCH, just as a value above TabGeneral does.
UserLevelTabPageType View_SettingUserLevel::decodeCategoryEnum(int value) const {
    return (unsigned)value <= TabGeneral ? (UserLevelTabPageType)value : TabCH;
}

int View_SettingUserLevel::encodeCategoryEnum(UserLevelTabPageType tab) const {
    return (unsigned)tab <= TabGeneral ? (int)tab : 0;
}

// Without data for the tab slot the CH page is used, so the view can be built before a tab value
// is available.
UserLevelTabPageType View_SettingUserLevel::getCurrentCategory() const {
    if (modelData(SLOT_TAB) == nullptr) return TabCH;
    return decodeCategoryEnum((int)modelValueUInt(SLOT_TAB));
}

// Collects the bits one press on ALL has to change in a row's main parameter. WITHSEND is left out
// because it lives at another address, and BLANK because it is only a placeholder. For the mono
// list this leaves PROCESSING, FADER, GAIN and NAME. A null list gives 0.
uint32_t View_SettingUserLevel::generateBitPatternALL(const uint32_t* values, uint32_t count) {
    uint32_t bits = 0;
    if (values == nullptr) return 0;
    for (uint32_t i = 0; i < count; ++i)
        if (values[i] != ULP::BitPositionWITHSEND && values[i] != ULP::BitPositionBLANK) bits |= values[i];
    return bits;
}

// Returns a static table that the caller must not free, and sets count on every path. GENERAL and
// anything above it give null and 0, which also keeps the index into kULPageTabs in range.
const Widget_UserLevelCell::CategoryChInfo* View_SettingUserLevel::channelRows(uint32_t tab, unsigned int& count) {
    count = 0;
    if (tab >= TabGeneral) return nullptr;
    count = kULPageTabs[tab].count;
    if (tab == TabCH) {
        const int inputs = OrvaneChInfo::getInputAllChNum(false);
        // Limits the CH page to the inputs that exist: 32 inputs give 32 rows, 48 still give 40
        // because the table ends there, and a negative count gives 0.
        count = inputs < 0 ? 0u : (unsigned)inputs < count ? (unsigned)inputs : count;
    }
    return kULPageTabs[tab].rows;
}

// Finds the tab that lists a channel and the pixel offset of its row in that tab. An unlisted
// category yields TabCH with an offset of -1, so callers have to check the offset before scrolling
// to it.
UserLevelTabPageType View_SettingUserLevel::convertChInfoToTabCategory(const OrvaneChInfo& channel,
                                                                       int& offset) const {
    const int id = channel.getId();
    const int aux = OrvaneChInfo::getAUXChNum(false), auxExt = OrvaneChInfo::getAUXExtChNum(false);
    const int stereo = OrvaneChInfo::getStereoChNum(false), sub = OrvaneChInfo::getSUBChNum(false);
    UserLevelTabPageType tab = TabCH;
    int row = -1;
    switch (channel.getCategory()) {
        case OrvaneChInfo::CH_CAT_INPUT: row = id; break;
        // Extension inputs follow the normal ones on the same page: with 32 normal inputs,
        // extension id 0 is row 32.
        case OrvaneChInfo::CH_CAT_INPUT_EXT: row = OrvaneChInfo::getInputChNum(false) + id; break;
        // ST IN and FX RTN report the top of their two-row list whatever the id.
        case OrvaneChInfo::CH_CAT_STIN: tab = TabSTIN, row = 0; break;
        case OrvaneChInfo::CH_CAT_FX_RTN: tab = TabFXRTN, row = 0; break;
        case OrvaneChInfo::CH_CAT_DCA: tab = TabDCA, row = id; break;
        case OrvaneChInfo::CH_CAT_AUX: tab = TabOutput, row = id; break;
        // Paired buses share a row, hence the halved ids and counts; ids 4 and 5 both land on the
        // third paired row.
        case OrvaneChInfo::CH_CAT_AUX_EXT: tab = TabOutput, row = aux + id / 2; break;
        case OrvaneChInfo::CH_CAT_STEREO: tab = TabOutput, row = aux + auxExt / 2 + id / 2; break;
        case OrvaneChInfo::CH_CAT_SUB: tab = TabOutput, row = aux + auxExt / 2 + stereo / 2 + id; break;
        // With 8 AUX, 12 extended AUX, 2 stereo and 1 sub channel, matrix id 2 gives 8 + 6 + 1 + 1
        // + 2 = 18, which is the Matrix 2 entry in kULPageOutputRows.
        case OrvaneChInfo::CH_CAT_MATRIX: tab = TabOutput, row = aux + auxExt / 2 + stereo / 2 + sub + id; break;
        default: break;
    }
    offset = row < 0 ? -1 : row * (int)ULP::CellSize;
    return tab;
}

// Makes a purely decorative picture. The name matters, since deleteWidgetByName uses it to find
// pictures that are parented to the view itself.
UIWidgets::PABase* View_SettingUserLevel::createPABaseWidget(QWidget* parent, const char* name, const char* image,
                                                             const QRect& rect, bool lower) {
    UIWidgets::PABase* base = new (std::nothrow) UIWidgets::PABase(parent);
    if (base == nullptr) return nullptr;
    (void)base->addState(KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, image);
    base->setObjectName(QLatin1String(name));
    base->setGeometry(rect);
    base->setClickable(false);
    base->setDebuggable(false);
    (void)base->setOpaquePaint(false);
    // Some of these pictures lie over the list; without this they would swallow presses meant for
    // the cells below.
    base->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    // Qt keeps a child hidden if it is added after its parent became visible, so it must be shown
    // explicitly.
    base->show();
    if (lower)
        base->lower();
    else
        base->raise();
    return base;
}

// Deletes at once, not through deleteLater, so a rebuild can reuse the name straight away. The
// search is recursive, so widgets with the same name must not be nested: deleting the outer one
// would leave a dangling pointer in the list.
kerr_t View_SettingUserLevel::deleteWidgetByName(const QString& name) {
    for (QWidget* w : findChildren<QWidget*>(name)) delete w;
    return 0;
}

// Replaces the page below the tabs. With onlyIfChanged set, a repeated tab value costs nothing;
// eventOpen passes false because the user may differ even when the tab does not.
kerr_t View_SettingUserLevel::reConstructContent(UserLevelTabPageType tab, bool onlyIfChanged) {
    if (onlyIfChanged && tab == m_CurrentTab) return 0;
    if (m_ContentsBase != nullptr) {
        // The filters come off while both widgets still exist, so that events sent during their
        // destruction do not reach eventFilter through them.
        if (m_ScrollBar != nullptr) m_ScrollBar->removeEventFilter(this);
        if (m_Table != nullptr) m_Table->removeEventFilter(this);
        (void)deleteWidgetByName(QStringLiteral("BaseTextBG"));
        (void)deleteWidgetByName(QStringLiteral("BaseShadeTop"));
        // The table and scroll bar are descendants of this widget and die with it, so their
        // pointers must be cleared too. They stay null if the rebuild below fails, and other
        // methods test for that.
        delete m_ContentsBase;
        m_ContentsBase = nullptr;
        m_Table = nullptr;
        m_ScrollBar = nullptr;
    }
    // Tab, rows and count are set before anything is built, because the construct methods,
    // createTable and createCell all read them. For GENERAL the rows are null and the count is 0.
    m_CurrentTab = tab;
    m_CategoryRows = channelRows(tab, m_RowCount);
    ULPageFactory factory;
    UIWidgets::PAWidget* made = nullptr;
    (void)factory.create(this, kULPageContentsRow, &made);
    m_ContentsBase = made;
    if (m_ContentsBase == nullptr) return kFail;
    const kerr_t result =
        tab == TabGeneral ? constructContentGeneral(m_ContentsBase) : constructContentChannel(m_ContentsBase);
    // Shown only once it is filled, which avoids painting a half-built page.
    m_ContentsBase->show();
    return result;
}

// Builds the GENERAL page: one ALL header whose button holds a slot for each general row, then the
// table.
kerr_t View_SettingUserLevel::constructContentGeneral(UIWidgets::PAWidget* contentsBase) {
    if (m_CurrentTab != TabGeneral || contentsBase == nullptr) return kFail;
    ULPageFactory factory;
    (void)factory.create(contentsBase, kULPageGeneralRows);
    (void)ulPageHeader(contentsBase, 2, QRect(617, 0, 70, 50), QStringLiteral(":/Setting/UserLevel/rcs_bg_all"));
    for (UIWidgets::PALabel* label : contentsBase->findChildren<UIWidgets::PALabel*>()) {
        // The search also reaches labels nested inside other widgets. Those without a header tag
        // are made non-editable and get no button.
        if (label->tag() != 1 && label->tag() != 2) {
            label->setEditable(false);
            continue;
        }
        WidgetButtonForMultiBits* b = ulPageHeaderButton(label);
        if (b == nullptr) continue;
        if (label->tag() == 2) {
            // Each row is a parameter of its own for this user, so the button gets as many slots
            // as there are rows, each with mask 1.
            for (unsigned int i = 0; i < kGeneralRowCount; ++i) {
                const Widget_UserLevelCell::GeneralInfo& row = kGeneralRows[i];
                const QString address =
                    QString::fromLatin1(row.addressFormat).replace(QLatin1String("%0"), QString::number(m_UserIndex));
                (void)b->setParameterNameWithBitPotision(address, generateBitPatternALL(row.bitList, row.bitCount), i,
                                                         true);
            }
        }
        b->setClickable(true);
    }
    return createTable(kGeneralRowCount, true);
}

// Builds a channel page. Headers are made from left to right first, then a second pass puts a
// button on each and binds it to the rows that have that column.
kerr_t View_SettingUserLevel::constructContentChannel(UIWidgets::PAWidget* contentsBase) {
    if (m_CurrentTab > TabOutput || contentsBase == nullptr) return kFail;
    ULPageFactory factory;
    (void)factory.create(contentsBase, kULPageChannelRows);
    (void)ulPageHeader(contentsBase, 2, QRect(156, 0, 52, 50), QStringLiteral(":/Setting/UserLevel/userlevel_bg_all"));
    const char* const* headers = kULPageTabs[m_CurrentTab].headers;
    // Columns are 68 pixels wide and start after ALL. The eighth one on the OUTPUT page starts at
    // 209 + 476 = 685 and ends at 753, exactly where the scroll bar begins.
    for (int k = 0; headers[k] != nullptr; ++k)
        (void)ulPageHeader(contentsBase, 1, QRect(209 + 68 * k, 0, 68, 50),
                           QStringLiteral(":/Setting/UserLevel/") + QLatin1String(headers[k]));
    if (m_CategoryRows != nullptr && m_RowCount != 0) {
        // Counts permission headers only. It relies on findChildren returning the labels in the
        // order they were created, which is the column order; ALL comes first and does not advance
        // it.
        unsigned int column = 0;
        for (UIWidgets::PALabel* label : contentsBase->findChildren<UIWidgets::PALabel*>()) {
            if (label->tag() != 1 && label->tag() != 2) {
                label->setEditable(false);
                continue;
            }
            WidgetButtonForMultiBits* b = ulPageHeaderButton(label);
            if (b == nullptr) continue;
            for (unsigned int i = 0; i < m_RowCount; ++i) {
                const Widget_UserLevelCell::CategoryChInfo& row = m_CategoryRows[i];
                const ULP::ChCategory category = (ULP::ChCategory)row.category;
                if (label->tag() == 2) {
                    // A row with a WITHSEND column needs two slots on the ALL button, as that
                    // permission is stored at its own address. On the 20-row OUTPUT page the main
                    // masks take slots 0 to 19 and the WithSend ones 20 to 39, so they cannot
                    // collide.
                    bool withSend = false;
                    for (uint32_t k = 0; k < row.bitCount; ++k) withSend |= row.bitList[k] == ULP::BitPositionWITHSEND;
                    // The WithSend slots follow the Target slots.
                    if (withSend)
                        (void)b->setParameterNameWithBitPotision(
                            ULP::makeUserLevelAddress(m_UserIndex, category, row.index, true), 1, m_RowCount + i, true);
                    (void)b->setParameterNameWithBitPotision(
                        ULP::makeUserLevelAddress(m_UserIndex, category, row.index, false),
                        generateBitPatternALL(row.bitList, row.bitCount), i, true);
                    continue;
                }
                // The mono row has 7 values, so in the OTHER column (7) it is passed over and the
                // button binds the remaining rows only.
                if (column >= row.bitCount) continue;
                const uint32_t v = row.bitList[column];
                if (v == ULP::BitPositionBLANK) continue;
                // The marker value is not used as a mask: it selects the WithSend address, and bit
                // 1 is bound there instead.
                const bool withSend = v == ULP::BitPositionWITHSEND;
                (void)b->setParameterNameWithBitPotision(
                    ULP::makeUserLevelAddress(m_UserIndex, category, row.index, withSend), withSend ? 1u : v, i, true);
            }
            b->setClickable(true);
            if (label->tag() == 1) ++column;
        }
    }
    // 25 is 1 + 8 + 16, so CH (0), DCA (3) and OUTPUT (4) scroll, while the two-row ST IN and FX
    // RTN pages do not.
    return createTable(m_RowCount, ((kULPageScrollTabs >> m_CurrentTab) & 1u) != 0);
}

// Adds the list and its frame pictures to a page whose base and headers already exist. It returns
// 0 even if no table could be made, so users of m_Table must check it for null.
kerr_t View_SettingUserLevel::createTable(unsigned int count, bool withScrollBar) {
    if (m_ContentsBase == nullptr) return kFail;
    UIWidgets::PAWidget* area = m_ContentsBase->findChild<UIWidgets::PAWidget*>(QStringLiteral("OnOffContentsBase"));
    m_ScrollBar = m_ContentsBase->findChild<Widget_ScrollBar*>(QStringLiteral("ScrollBarVertical"));
    // Clearing the pointer after hiding means no buddy and no event filter are set up for an
    // unused bar; the widget itself is still freed with its parent.
    if (!withScrollBar && m_ScrollBar != nullptr) {
        m_ScrollBar->hide();
        m_ScrollBar = nullptr;
    }
    if (area != nullptr) {
        // The table gets this object as the source of its cells. It is a child of the contents
        // area, so nothing else has to delete it.
        m_Table = new (std::nothrow) UserLevelTable(area, count, *this);
        if (m_Table != nullptr) {
            m_Table->setGeometry(0, 0, area->width(), area->height());
            (void)m_Table->setGridSize((int)ULP::CellSize);
            m_Table->setFocusPolicy(Qt::ClickFocus);
            m_Table->setFocus(Qt::OtherFocusReason);
            m_Table->installEventFilter(this);
            if (m_ScrollBar != nullptr) {
                (void)m_ScrollBar->setBuddy(m_Table);
                m_ScrollBar->installEventFilter(this);
            }
            (void)connect(m_Table, &UIWidgets::PAWidget::delegatePaintEvent, this,
                          &View_SettingUserLevel::paintContentsArea);
            m_Table->show();
        }
    }
    // The text strip and top shade are children of the view, not of ContentsBase, so that one can
    // lie behind the whole page and the other above it. That is why reConstructContent has to
    // delete them by name.
    const bool general = m_CurrentTab == TabGeneral;
    (void)createPABaseWidget(this, "BaseTextBG",
                             general ? ":/Setting/UserLevel/userlevel_bg_general_textbase"
                                     : ":/Setting/RecallSafe/rcs_bg_textbase",
                             QRect(0, 118, 800, 50), true);
    (void)createPABaseWidget(this, "BaseShadeTop",
                             general ? ":/Setting/UserLevel/userlevel_list_general_shade_top"
                                     : ":/Setting/RecallSafe/rcs_list_shade_top",
                             general ? QRect(52, 168, 696, 12) : QRect(15, 168, 770, 12), false);
    // This shade is a child of the table and is freed with it. It covers the last 9 of the table's
    // 245 pixels, hence y = 236.
    if (m_Table != nullptr)
        (void)createPABaseWidget(m_Table, "BaseShadeBtn",
                                 general ? ":/Setting/UserLevel/userlevel_list_general_shade_btm"
                                         : ":/Setting/RecallSafe/rcs_list_shade_bottom",
                                 general ? QRect(0, 236, 576, 9) : QRect(0, 236, 713, 9), false);
    return 0;
}

// Makes the row widget for the table, bound for good to the current user and to one static record.
// An index past the end, missing rows or a failed allocation gives null.
UIWidgets::PATableCell* View_SettingUserLevel::createCell(UIWidgets::PATable*, unsigned int index,
                                                          UIWidgets::PAWidget* parent) {
    Widget_UserLevelCell* cell = nullptr;
    if (m_CurrentTab == TabGeneral) {
        if (index >= kGeneralRowCount) return nullptr;
        cell = new (std::nothrow) Widget_UserLevelCell(parent, m_UserIndex, index, kGeneralRows[index]);
    } else if (m_CurrentTab < TabGeneral) {
        if (m_CategoryRows == nullptr || index >= m_RowCount) return nullptr;
        cell = new (std::nothrow) Widget_UserLevelCell(parent, m_UserIndex, index, m_CategoryRows[index]);
    }
    if (cell == nullptr) return nullptr;
    cell->setObjectName(QLatin1String(tag_pUserLevelCellName));
    cell->setClickable(false);
    return cell;
}

UIWidgets::PATableCell* View_SettingUserLevel::modifyCell(UIWidgets::PATable*, unsigned int,
                                                          UIWidgets::PATableCell* cell) {
    // A row's bindings never change; another user or tab makes new rows.
    return cell;
}

// Counterpart of createCell: cells are made with new there and released here.
kerr_t View_SettingUserLevel::disposeCell(UIWidgets::PATable*, unsigned int, UIWidgets::PATableCell* cell) {
    delete cell;
    return 0;
}

// Rows have one height, the same value used as the grid size and in convertChInfoToTabCategory;
// the three must agree for offsets to land on a row.
int View_SettingUserLevel::getCellSize(const UIWidgets::PATable*, unsigned int) const { return (int)ULP::CellSize; }

// Chooses whose permissions are shown, then rebuilds the page. The user index has to be settled
// before the rebuild, because addresses and cells are made from it.
kerr_t View_SettingUserLevel::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t result = View_AbstractSetting::eventOpen(rect, options);
    setGeometry(rect);
    ModelFramework::TempModelData current;
    const bool haveCurrent = modelData(current, QLatin1String(kULPageCurrentUser)) >= 0;
    // Starts with the logged-in user, or user 0 when that value cannot be read.
    m_UserIndex = haveCurrent ? current.value().toUInt32() : 0u;
    if (options.contains(QStringLiteral("_UserAccountIndex"))) {
        bool ok = false;
        // The requested index counts only if it is a number and the current user could be read,
        // since the limit comes from that value. With a maximum of 4, a request for 3 is taken and
        // one for 7 leaves the logged-in user selected.
        const unsigned int u = options.value(QStringLiteral("_UserAccountIndex")).toUInt(&ok);
        // An index above the logged-in index's range is ignored.
        if (ok && haveCurrent && u <= current.maximumValue().toUInt32()) m_UserIndex = u;
    }
    const KVariant name = modelValue(QString::fromLatin1(kULPageUserName).arg(m_UserIndex));
    const char* text = name.toString();
    // The name is copied once per opening and then reused by paintUserName; a null text becomes an
    // empty name.
    m_UserName = QString::fromUtf8(text != nullptr ? text : "");
    const kerr_t built = reConstructContent(getCurrentCategory(), false);
    // The statuses are combined with OR, so a failed build is reported without hiding what the
    // base class returned.
    return result | (built < 0 ? UIWidgets::ERR_CORRUPTED_DATA : UIWidgets::RES_NONE);
}

// Refreshes the cached channel data behind each row without rebuilding the page. Entries that are
// null, of another type or without a channel id are skipped, as qobject_cast returns null for the
// first two.
kerr_t View_SettingUserLevel::eventRefresh() {
    const kerr_t result = View_AbstractSetting::eventRefresh();
    if (m_Table != nullptr) {
        for (unsigned int i = 0; i < m_Table->cellCount(); ++i) {
            Widget_UserLevelCell* cell = qobject_cast<Widget_UserLevelCell*>(m_Table->tableCell(i));
            if (cell != nullptr && cell->chID() != nullptr) (void)cell->chID()->refreshCache();
        }
    }
    (void)setConditionMenu();
    return result;
}

kerr_t View_SettingUserLevel::eventClose() { return View_AbstractSetting::eventClose(); }

// Refuses when this view is not the focused one, so a view in the background does not take the
// keyboard focus.
kerr_t View_SettingUserLevel::setDefaultFocus() {
    if (m_Table == nullptr || !isCurrentFocusedView()) return kFail;
    m_Table->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t View_SettingUserLevel::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    // Reached when a tab button writes the shared address. Passing true prevents a rebuild when
    // the decoded tab is the one already shown.
    if (index == SLOT_TAB) (void)reConstructContent(getCurrentCategory(), true);
    return View_AbstractSetting::modelValueChanged(index, data);
}

bool View_SettingUserLevel::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    return View_AbstractSetting::evaluateParameterAddress(widget, address);
}

// A press on the background, the table or its scroll bar returns the keyboard focus to the table.
// The event is not consumed here; it goes on to the base class, which decides the result.
bool View_SettingUserLevel::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && m_Table != nullptr &&
        (watched == this || watched == m_Table || watched == m_ScrollBar))
        m_Table->setFocus(Qt::OtherFocusReason);
    return View_AbstractSetting::eventFilter(watched, event);
}

bool View_SettingUserLevel::isEnableClipboard() const {
    return OrvaneCopyBuffer::canPasteUserLevel(m_UserIndex, nullptr);
}

kerr_t View_SettingUserLevel::setMenuItemEnable(MenuIndexEnum index, bool enable) {
    OrvaneContextMenuItem* item = getContextMenu().getItem(index);
    if (item == nullptr) return kFail;
    item->enabled = enable;
    return 0;
}

// Works out the state of each menu entry again and refreshes the menu once at the end, when the
// flags are all up to date.
kerr_t View_SettingUserLevel::setConditionMenu() {
    (void)setMenuItemEnable(MenuCopy, enableCopy());
    (void)setMenuItemEnable(MenuPaste, enablePaste());
    (void)setMenuItemEnable(MenuTemplate1, enableTemp1());
    (void)setMenuItemEnable(MenuTemplate2, enableTemp2());
    (void)setMenuItemEnable(MenuTemplate3, enableTemp3());
    (void)refreshContextMenu();
    return 0;
}

// Shared ending of the menu actions: a negative result shows the failure message, any other the
// given one. The menu state is renewed afterwards because a copy can change whether Paste is
// possible.
void View_SettingUserLevel::reportMenuResult(kerr_t result, const char* success) {
    (void)WMSG::requestWarningMessage(result < 0 ? "WMID_OPERATION_FAILED" : success);
    (void)setConditionMenu();
}

void View_SettingUserLevel::menuCopy() {
    reportMenuResult(OrvaneCopyBuffer::copyUserLevel(m_UserIndex), "WMID_MENU_GENERIC_COPY");
}

void View_SettingUserLevel::menuPaste() {
    // Paste is offered only for a buffer that holds user levels.
    if (!OrvaneCopyBuffer::canPasteUserLevel(m_UserIndex, nullptr)) return;
    reportMenuResult(OrvaneCopyBuffer::pasteUserLevel(m_UserIndex), "WMID_MENU_GENERIC_PASTE");
}

// Applies a stored permission template to the shown user. The second parameter is ignored, and any
// negative result is reduced to kFail for the caller.
kerr_t View_SettingUserLevel::recallTemplate(unsigned int templateIndex, const char*) {
    const kerr_t r = OrvaneCopyBuffer::recallUserLevelTemplate(templateIndex, m_UserIndex);
    reportMenuResult(r, "WMID_MENU_PERMISSION_APPLIED");
    return r < 0 ? kFail : 0;
}

// The template numbers follow the menu entries: 0 is High Level, 1 is Mid Level and 2 is Low
// Level.
void View_SettingUserLevel::menuTemp1() { (void)recallTemplate(0, nullptr); }
void View_SettingUserLevel::menuTemp2() { (void)recallTemplate(1, nullptr); }
void View_SettingUserLevel::menuTemp3() { (void)recallTemplate(2, nullptr); }

// Connected to the table's paint signal in createTable; fills the ground that shows wherever no
// row covers it.
void View_SettingUserLevel::paintContentsArea(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter painter(widget);
    UIWidgets::DrawHelper::fillRect(painter, QRect(0, 0, widget->width(), widget->height()),
                                    QColor(QLatin1String(ULP::pBackgroudColor)));
}

void View_SettingUserLevel::paintUserIcon(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    // The icon array has five entries, so a higher user index must stop here; it leaves the icon
    // area empty.
    if (widget == nullptr || m_UserIndex > 4) return;
    QPainter painter(widget);
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0), QLatin1String(kULPageUserIcons[m_UserIndex]));
}

void View_SettingUserLevel::paintUserName(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(widget);
    if (label == nullptr) return;
    QPainter painter(label);
    // Shortened on each paint from the full name, so m_UserName itself is never cut. The font used
    // for measuring is the one used for drawing, otherwise the text could overrun the label.
    const QString text = UIWidgets::DrawHelper::elidedText(m_UserName, label->titleFontId(), label->width(),
                                                           QStringLiteral(".."));
    (void)UIWidgets::DrawHelper::drawText(painter, label->rect(), text, label->titleFontId(),
                                          QColor(label->titleColor()), label->alignment());
}

}  // namespace ORVANE
