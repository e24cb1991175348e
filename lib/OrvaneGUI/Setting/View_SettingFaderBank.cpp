/*
 * Assigns channels to the fader strips of two custom banks and to the master strips. The tab and
 * the picked fader live in the model; a channel plate then writes its own channel to the source
 * address of the picked strip. That address is a placeholder which evaluateParameterAddress fills
 * in from m_CurrentTab, m_MainIndex and the picked fader, so these must be up to date before
 * addresses are refreshed. The resulting model change comes back through modelValueChanged, and
 * showSource puts the channel on the fader plate. updateContents does the wider switch between
 * tabs.
 */
#include "OrvaneGUI/Setting/View_SettingFaderBank.h"

#include <new>

#include <QMouseEvent>

#include "ModelFramework/IModelData.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/Main/ChNamePlateRefresh.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

using FbkF = OrvaneWidgetFactory;
typedef View_SettingFaderBank Fbk;
typedef UIWidgets::PaintStateInfo FbkPaint;

// The placeholder becomes the current tab, so each tab remembers its own picked fader.
const char kFbkSelectedFader[] = "/ConsoleStatus/GUI:0/View_SettingFaderBank:0/Bank:#MASTER_STRIP_NO/SelectedFader:0";
const char kFbkTab[] = "/ConsoleStatus/GUI:0/View_SettingFaderBank:0/Tab:0/Page:0";
const char kFbkCurrentUser[] = "/StaticSetup/UserAccount/CurrentUserIndex";
const char kFbkMasterSource[] = "/ConsoleSetup/FaderBank:0/MasterStrip:#MASTER_STRIP_NO/Source:0";
// QString::arg fills the lowest markers first: the bank name and number take %0 and %1 in one
// call, the strip takes %2 in the next. The slots get #BANKNO as the bank, which stays open until
// the address is evaluated.
const char kFbkStripFormat[] = "/ConsoleSetup/FaderBank:0/%0:%1/ChStrip:%2/Source:0";
const char kFbkTitle[] = ":/Setting/Background/stt_ttl_customfaderbank";
// #SEL_FADER_SOURCE and #CUSTOM_MASTER stand for a whole address, #BANKNO and #MASTER_STRIP_NO for
// a number inside one.
const char kFbkSelSource[] = "#SEL_FADER_SOURCE";
const char kFbkBankNo[] = "#BANKNO";
const char kFbkMasterNo[] = "#MASTER_STRIP_NO";
const char kFbkCustomMaster[] = "#CUSTOM_MASTER";
const char kFbkBankName[] = "CustomBank";
const char kFbkConfirm[] = "View_ConfirmCustomFaderBank";
const char kFbkPlate[] = ":/Common/ChNamePlate/cnp_small";
const char kFbkFaderPlate[] = ":/Common/ChNamePlate/cnp_expansion";
const int kFbkColumns = 8;
// The pitches are the button size plus a gap of 4 pixels: 78 + 4 across, 53 + 4 down, and 88 + 4
// for the faders.
const int kFbkColumnPitch = 82;
const int kFbkRowPitch = 57;
const int kFbkFaderPitch = 92;
const int kFbkFaderLeft = 22;
// Equal to 8 * kFbkFaderPitch, so scrolling by one page puts the next eight buttons exactly where
// the last eight were.
const int kFbkFaderPage = 736;  // eight fader buttons
const int kFbkButtonHeight = 53;

#define FBK_TAB_DATA(NAME, TITLE, VALUE, SIDE)                                                                     \
    const UIWidgets::PAButtonData NAME = {                                                                          \
        UIWidgets::PAButton::Select,                                                                                \
        true,                                                                                                       \
        TITLE,                                                                                                      \
        Qt::AlignCenter,                                                                                            \
        2,                                                                                                          \
        {{KVariant(-1), 13, "#dadada", nullptr, nullptr, FbkPaint::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_tab_" SIDE \
          "_off",                                                                                                   \
          ":/Common/Button/bt_tab_" SIDE "_off_handled"},                                                           \
         {KVariant(VALUE), 13, "#FFFFFF", nullptr, nullptr, FbkPaint::IMAGE_TYPE_9PARTS,                           \
          ":/Common/Button/bt_tab_" SIDE "_on", ":/Common/Button/bt_tab_" SIDE "_on_handled"}},                     \
        0}
// The third argument is the value the tab stands for. It ends up in m_CurrentTab and also as the
// master strip number in addresses, so the values cannot be renumbered freely.
FBK_TAB_DATA(kFbkTabCustom1, "CUSTOM1", 1, "l");
FBK_TAB_DATA(kFbkTabCustom2, "CUSTOM2", 2, "c");
FBK_TAB_DATA(kFbkTabMixerMain, "MIXER\nMAIN", 0, "c");
FBK_TAB_DATA(kFbkTabRemoteMain, "REMOTE\nMAIN", 3, "r");
#undef FBK_TAB_DATA

const UIWidgets::PABaseData kFbkPlain = {{KVariant(0), FbkPaint::IMAGE_TYPE_COLOR, "#242424"}};
const UIWidgets::PABaseData kFbkClear = {{KVariant(0), 0, nullptr}};
const FbkF::ScrollBarData kFbkScrollBar = {
    nullptr, Qt::Vertical, {KVariant(0), 0, nullptr}, {KVariant(0), 0, nullptr}, -1, 0, false, 1.0f,
    {KVariant(0), 0, "white", nullptr, nullptr, 1, "white", "white"}, 0};

// All four tabs are bound to one address with different values, so they act as one choice: the tab
// whose value is stored is on.
const FbkF::WidgetData kFbkTabs[] = {
    {FbkF::WT_BUTTON, nullptr, Fbk::TAG_TAB_CUSTOM1, 0, 0, 140, 42, kFbkTab, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kFbkTabCustom1, nullptr},
    {FbkF::WT_BUTTON, nullptr, Fbk::TAG_TAB_CUSTOM2, 140, 0, 140, 42, kFbkTab, nullptr, nullptr, true, false, false,
     nullptr, nullptr, &kFbkTabCustom2, nullptr},
    {FbkF::WT_BUTTON, "MixerMaster", Fbk::TAG_TAB_MIXER_MAIN, 280, 0, 140, 42, kFbkTab, nullptr, nullptr, true, false,
     false, nullptr, nullptr, &kFbkTabMixerMain, nullptr},
    {FbkF::WT_BUTTON, "RemoteMaster", Fbk::TAG_TAB_REMOTE_MAIN, 420, 0, 140, 42, kFbkTab, nullptr, nullptr, true,
     false, false, nullptr, nullptr, &kFbkTabRemoteMain, nullptr},
    {}};

// This platform's layout: tabs, three rows of channel buttons in view, the
// fader strip (or the master button) under them.
const FbkF::WidgetData kFbkLayout[] = {
    {FbkF::WT_BASE, "BASE_TAB", Fbk::TAG_BASE_TAB, 120, 54, 560, 42, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kFbkClear, kFbkTabs},
    {FbkF::WT_BASE, "BASE_CH_CONTENT", Fbk::TAG_CH_CONTENT, 70, 106, 652, 170, nullptr, nullptr, nullptr, false, false,
     false, nullptr, nullptr, &kFbkPlain, nullptr},
    {FbkF::WT_BASE, "BASE_FADER_CONTENT", Fbk::TAG_FADER_CONTENT, 10, 290, 780, 128, nullptr, nullptr, nullptr, false,
     false, false, nullptr, nullptr, &kFbkPlain, nullptr},
    {FbkF::WT_BASE, "BASE_FADER_CONTENT_MASTER", Fbk::TAG_MASTER_CONTENT, 10, 290, 780, 128, nullptr, nullptr,
     nullptr, false, false, false, nullptr, nullptr, &kFbkPlain, nullptr},
    {FbkF::WT_SCROLL_BAR, "CH_SCROLL_BAR", Fbk::TAG_SCROLL_BAR, 730, 106, 23, 170, nullptr, nullptr, nullptr, true,
     false, false, nullptr, nullptr, &kFbkScrollBar, nullptr},
    {}};

// The older family's layout: no tabs, no master content.
const FbkF::WidgetData kFbkOlderLayout[] = {
    {FbkF::WT_BASE, "BASE_CH_CONTENT", Fbk::TAG_CH_CONTENT, 70, 60, 652, 227, nullptr, nullptr, nullptr, false, false,
     false, nullptr, nullptr, &kFbkPlain, nullptr},
    {FbkF::WT_BASE, "BASE_FADER_CONTENT", Fbk::TAG_FADER_CONTENT, 10, 290, 780, 128, nullptr, nullptr, nullptr, false,
     false, false, nullptr, nullptr, &kFbkPlain, nullptr},
    {FbkF::WT_SCROLL_BAR, "CH_SCROLL_BAR", Fbk::TAG_SCROLL_BAR, 730, 60, 23, 227, nullptr, nullptr, nullptr, true,
     false, false, nullptr, nullptr, &kFbkScrollBar, nullptr},
    {}};

// The slots are given as text with the leading 1 that Qt's SLOT() macro adds, so renaming
// menuClearBank or menuDefault means changing these strings as well.
const OrvaneContextMenuItemData kFbkMenu[] = {
    {OrvaneContextMenuItemData::KIND_ITEM, "Clear All", 1, 1, ":/Common/ContextMenu/icon_clearall", "1menuClearBank()"},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "Default", 1, 1, ":/Common/ContextMenu/icon_default", "1menuDefault()"},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};
// Positions in kFbkMenu, with the gap at 1 counted; updateMenuStatus enables the items by them.
const unsigned int kFbkMenuClear = 0;
const unsigned int kFbkMenuDefault = 2;

// The two numbers from which a channel plate's OrvaneChInfo is made. A cell's place in the grids
// below decides the plate's place on screen.
struct FbkCell {
    int category;
    int id;
};
// Rows of eight; category 17 leaves its position empty.
const FbkCell kFbkConsoleGrid[5][8] = {
    {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}},
    {{3, 8}, {3, 9}, {3, 10}, {3, 11}, {3, 12}, {3, 13}, {3, 14}, {3, 15}},
    {{5, 0}, {6, 0}, {6, 2}, {17, 0}, {17, 0}, {17, 0}, {17, 0}, {17, 0}},
    {{9, 0}, {9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 5}, {13, 0}, {1, -1}},
    {{14, 0}, {14, 1}, {15, 0}, {15, 1}, {11, 0}, {17, 0}, {17, 0}, {0, -1}},
};
const FbkCell kFbkOlderGrid[10][8] = {
    {{3, 0}, {3, 1}, {3, 2}, {3, 3}, {3, 4}, {3, 5}, {3, 6}, {3, 7}},
    {{3, 8}, {3, 9}, {3, 10}, {3, 11}, {3, 12}, {3, 13}, {3, 14}, {3, 15}},
    {{3, 16}, {3, 17}, {3, 18}, {3, 19}, {3, 20}, {3, 21}, {3, 22}, {3, 23}},
    {{3, 24}, {3, 25}, {3, 26}, {3, 27}, {3, 28}, {3, 29}, {3, 30}, {3, 31}},
    {{4, 0}, {4, 1}, {4, 2}, {4, 3}, {4, 4}, {4, 5}, {4, 6}, {4, 7}},
    {{5, 0}, {5, 2}, {6, 0}, {6, 2}, {17, 0}, {17, 0}, {17, 0}, {17, 0}},
    {{7, 0}, {7, 1}, {7, 2}, {7, 3}, {7, 4}, {7, 5}, {7, 6}, {7, 7}},
    {{9, 0}, {9, 1}, {9, 2}, {9, 3}, {9, 4}, {9, 5}, {9, 6}, {9, 7}},
    {{10, 0}, {10, 1}, {10, 2}, {10, 3}, {13, 0}, {12, 0}, {17, 0}, {1, -1}},
    {{14, 0}, {14, 1}, {14, 2}, {14, 3}, {11, 0}, {17, 0}, {2, -1}, {0, -1}},
};

// Chooses both the widget layout and the channel grid, so that the two match. These are the types
// for which stripCountOf gives 8; types 1 to 4 use the older layout.
bool fbkConsoleLayout(int type) { return type == 0 || type == 5 || type == 6; }

}  // namespace

View_SettingFaderBank::View_SettingFaderBank(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractUserSetting(info, parent),
      m_ChannelScrollArea(this),
      m_FaderScrollArea(this),
      m_MasterScrollArea(this) {
    // The view filters its own events too, so that a press on its bare surface reaches
    // eventFilter.
    installEventFilter(this);
    setObjectName(QStringLiteral("View_SettingFaderBank"));
    (void)setTitle(QLatin1String(kFbkTitle));
    const int type = (int)OrvaneProductInfo::getInstance()->productType();
    // Needed before the parameter names and the fader buttons, whose number depends on it. The
    // MAIN button follows the strips, so its index equals the count: 8 strips are 0 to 7 and MAIN
    // is 8.
    m_StripCount = stripCountOf(type);
    m_MainIndex = m_StripCount;

    OrvaneWidgetFactory factory;
    (void)factory.create(this, fbkConsoleLayout(type) ? kFbkLayout : kFbkOlderLayout);
    // The titles of these two tabs have two lines. The older layout has no tabs, and the cast of a
    // null result skips them.
    for (unsigned int tag : {(unsigned int)TAG_TAB_MIXER_MAIN, (unsigned int)TAG_TAB_REMOTE_MAIN})
        if (auto* tab = qobject_cast<UIWidgets::PAButton*>(findChildByTag(tag, 0xFFFFFFFF))) tab->setLinePitch(16);

    setParameterName(QLatin1String(kFbkSelectedFader), MODEL_SELECTED_FADER, false);
    setParameterName(QLatin1String(kFbkTab), MODEL_TAB, false);
    setParameterName(QLatin1String(kFbkCurrentUser), MODEL_CURRENT_USER, false);
    setParameterName(QLatin1String(kFbkMasterSource), MODEL_MASTER_SOURCE, false);
    // One slot for each strip, followed by one for the master at offset m_StripCount.
    // modelValueChanged turns a slot back into a button index by subtracting MODEL_STRIP_SOURCE,
    // so the run must stay unbroken.
    for (int i = 0; i < m_StripCount; ++i)
        setParameterName(QString::fromLatin1(kFbkStripFormat).arg(QLatin1String(kFbkBankName), QLatin1String(kFbkBankNo)).arg(i),
                         MODEL_STRIP_SOURCE + (unsigned)i, false);
    setParameterName(QLatin1String(kFbkCustomMaster), MODEL_STRIP_SOURCE + (unsigned)m_StripCount, true);

    (void)constructChannelContent();
    (void)constructFaderContent();
    (void)constructFaderContentMaster();
    // The shading at the drawn sizes of its images: a line over the faders,
    // their two ends, the top and bottom edges of the channel area.
    const QRect channels = m_ChannelScrollArea.geometry();
    // The shading is placed by the final geometry of the scroll areas, so it comes after the
    // construct calls. QRect::right() is the last pixel inside: for an area 780 wide at x 10 it is
    // 789, and the right shade covers 774 to 789.
    const QRect faders = m_FaderScrollArea.geometry();
    (void)createBGBase(QRect(faders.left() + 1, faders.top() - 2, 778, 2), ":/Setting/CustomFaderBank/stt_bg_under");
    (void)createBGBase(QRect(faders.left(), faders.top() + 2, 16, 124), ":/Setting/CustomFaderBank/stt_shade_left");
    (void)createBGBase(QRect(faders.right() - 15, faders.top() + 2, 16, 124),
                       ":/Setting/CustomFaderBank/stt_shade_right");
    (void)createBGBase(QRect(0, channels.top(), 800, 10), ":/Setting/CustomFaderBank/stt_shade_top");
    (void)createBGBase(QRect(faders.left() + 1, channels.bottom() - 9, 778, 10),
                       ":/Setting/CustomFaderBank/stt_shade_btm");
    (void)getContextMenu().createItems(this, kFbkMenu);
    (void)collectChNamePlates(m_NamePlates, this);
}

// eventFilter uses m_ChannelScrollArea and m_ScrollBar, so the filters come off before the members
// are destroyed.
View_SettingFaderBank::~View_SettingFaderBank() {
    if (m_ScrollBar != nullptr) m_ScrollBar->removeEventFilter(this);
    m_ChannelScrollArea.removeEventFilter(this);
    removeEventFilter(this);
}

// The table starts at type 1, so type 2 gives 24 strips and type 3 gives 16. Type 0 and unknown
// types get 8.
int View_SettingFaderBank::stripCountOf(int productType) {
    static const int kCounts[] = {32, 24, 16, 32, 8, 8};
    return productType >= 1 && productType <= 6 ? kCounts[productType - 1] : 8;
}

// Fills rows of eight from the left: position 10 is column 2 of row 1, at x 164 and y 57.
QRect View_SettingFaderBank::getChannelButtonGeometry(unsigned int position) {
    return QRect(kFbkColumnPitch * (int)(position % kFbkColumns), kFbkRowPitch * (int)(position / kFbkColumns), 78,
                 kFbkButtonHeight);
}

// Places all buttons in one long row. Button 8 is at 8 * 92 + 22 = 758 and appears at x 22 again
// once the area is scrolled by a page of 736.
QRect View_SettingFaderBank::getFaderButtonGeometry(unsigned int index) {
    return QRect(kFbkFaderPitch * (int)index + kFbkFaderLeft, 4, 88, 100);
}

kerr_t View_SettingFaderBank::setupScrollArea(UIWidgets::PAScrollArea& area, UIWidgets::PAWidget* content,
                                              Qt::Orientation type, unsigned int grid) {
    // Taken before the content is handed over and moved to 0,0, because the area has to take the
    // place the content had in the view.
    QRect place = content->geometry();
    (void)area.setScrollType(type);
    (void)area.setContentWidget(content);
    content->move(0, 0);
    // A vertical area is not made taller than its content.
    if (type == Qt::Vertical && content->height() < place.height()) place.setHeight(content->height());
    area.setGeometry(place);
    (void)area.setGridSize(grid);
    (void)area.setAdjustDuration(200);
    (void)area.setOpaquePaint(true);
    area.setFocusPolicy(Qt::ClickFocus);
    area.show();
    return 0;
}

// Turns the grid into plates and puts them in the channel scroll area. Fails only if the layout
// has no channel content.
kerr_t View_SettingFaderBank::constructChannelContent() {
    m_ChannelContent = findChildByTag(TAG_CH_CONTENT, 0xFFFFFFFF);
    if (m_ChannelContent == nullptr) return kFail;
    const int type = (int)OrvaneProductInfo::getInstance()->productType();
    const bool console = fbkConsoleLayout(type);
    const FbkCell* cells = console ? &kFbkConsoleGrid[0][0] : &kFbkOlderGrid[0][0];
    const int rows = console ? 5 : 10;
    // Counts the positions used, which differs from the grid index once cells are left out. An
    // empty cell still uses a position; a skipped extension input does not, so the cells after it
    // move up.
    unsigned int j = 0;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < kFbkColumns; ++column) {
            const FbkCell& cell = cells[row * kFbkColumns + column];
            if (cell.category == kEmptyCategory) {
                ++j;
                continue;
            }
            // Extension inputs have buttons only on the older family's first two types.
            if (cell.category == OrvaneChInfo::CH_CAT_INPUT_EXT && type != 1 && type != 2) continue;
            Widget_ChNamePlate* button = makeChannleButtonPlate(j, cell.category, cell.id);
            ++j;
            if (button == nullptr || !console) continue;
            // Corner bits: 1 top left, 2 top right, 4 bottom left, 8 bottom right. Only the four
            // outer plates of the console grid are rounded.
            unsigned int corner = 0;
            if (row == 0 && column == 0) corner = 1;
            if (row == 0 && column == kFbkColumns - 1) corner = 2;
            if (row == rows - 1 && column == 0) corner = 4;
            if (row == rows - 1 && column == kFbkColumns - 1) corner = 8;
            if (corner != 0) (void)button->setRoundedCorner(corner);
        }
    }
    // Full rows only, since the division drops a remainder. Forty positions give 5 * 57 - 1 = 284
    // pixels.
    m_ChannelContent->resize(m_ChannelContent->width(), (int)(j / kFbkColumns) * kFbkRowPitch - 1);
    // The layout row's height is what the area shows.
    const QRect place = m_ChannelContent->geometry();
    (void)setupScrollArea(m_ChannelScrollArea, m_ChannelContent, Qt::Vertical, kFbkRowPitch);
    // setupScrollArea made the area as tall as the whole content; here it is cut to the height of
    // the scroll bar. With 284 pixels of content and a bar of 170, three rows stay in view.
    m_ChannelScrollArea.setGeometry(place.left(), place.top(), place.width(),
                                    qMin(place.height(), findChildByTag(TAG_SCROLL_BAR, 0xFFFFFFFF) != nullptr
                                                             ? findChildByTag(TAG_SCROLL_BAR, 0xFFFFFFFF)->height()
                                                             : place.height()));
    m_ChannelScrollArea.installEventFilter(this);
    m_ScrollBar = findChildByTag(TAG_SCROLL_BAR, 0xFFFFFFFF);
    if (auto* bar = qobject_cast<Widget_ScrollBar*>(m_ScrollBar)) {
        (void)bar->setBuddy(&m_ChannelScrollArea);
        bar->installEventFilter(this);
        bar->raise();
    }
    return 0;
}

// All channel plates are bound to the same placeholder address, and each has its own channel data
// as its on value. The plate that matches the picked strip's source therefore lights up, and
// pressing another writes that plate's channel to the strip.
Widget_ChNamePlate* View_SettingFaderBank::makeChannleButtonPlate(unsigned int position, int category, int id) {
    const OrvaneChInfo channel(category, id, false);
    Widget_ChNamePlate* button = new (std::nothrow) Widget_ChNamePlate(
        m_ChannelContent, channel, Widget_ChNamePlate::TYPE_0, 0, Widget_ChNamePlate::BACKGROUND_POPUP, false, kFbkPlate,
        300);
    if (button == nullptr) return nullptr;
    button->setObjectName(QStringLiteral("CHANNEL_BUTTON"));
    button->setClickable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(getChannelButtonGeometry(position));
    (void)button->setUseModel(true);
    button->setParameterName(QLatin1String(kFbkSelSource), 0, true);
    (void)button->setChInfo(channel);
    (void)button->setLRBundleMode(true);
    // channelButton finds a plate by this tag, so it must equal the value stored as a strip's
    // source.
    button->setTag(channel.toData());
    (void)button->setStateValue(0, KVariant(-1));
    (void)button->setStateValue(1, KVariant((uint32_t)channel.toData()));
    connect(button, &UIWidgets::PAButton::stateChanged, this, &View_SettingFaderBank::stateChangedButtonChannel);
    connect(button, &UIWidgets::PAButton::confirmStateChange, this, &View_SettingFaderBank::confirmKeepOnState);
    // Kept because updateUndefinedButton shows this plate only while a master strip is picked.
    if (category == OrvaneChInfo::CH_CAT_UNDEFINED) m_UndefinedButton = button;
    // Plates that could not be created never get here, so loops over this list need no null test,
    // unlike those over m_FaderButtons.
    m_ChannelButtons.append(button);
    button->show();
    return button;
}

// Makes a fader plate and the text under it. The plate's on value is its index, written as the
// picked fader when pressed; in the master content that index is 0, which matches m_MainIndex on a
// main tab.
Widget_ChNamePlate* View_SettingFaderBank::constructFaderContentButton(UIWidgets::PAWidget* parent, int index,
                                                                       const QRect& geometry, const char* label,
                                                                       unsigned int corners) {
    Widget_ChNamePlate* button = new (std::nothrow)
        Widget_ChNamePlate(parent, OrvaneChInfo(0, -1, false), Widget_ChNamePlate::TYPE_3, corners,
                           Widget_ChNamePlate::BACKGROUND_POPUP, false, kFbkFaderPlate, 300);
    if (button == nullptr) return nullptr;
    button->setObjectName(QStringLiteral("FADER_BUTTON"));
    button->setClickable(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setGeometry(geometry);
    (void)button->setUseModel(true);
    button->setParameterName(QLatin1String(kFbkSelectedFader), 0, true);
    button->setTag(TAG_FADER_BUTTON + (unsigned)(parent == m_MasterContent ? 0 : index));
    (void)button->setStateValue(0, KVariant(-1));
    (void)button->setStateValue(1, KVariant(parent == m_MasterContent ? 0 : index));
    (void)button->setRoundedCorner(corners);
    (void)button->setLRBundleMode(true);
    connect(button, &UIWidgets::PAButton::confirmStateChange, this, &View_SettingFaderBank::confirmKeepOnState);
    button->show();

    UIWidgets::PALabel* text = new (std::nothrow) UIWidgets::PALabel(parent);
    if (text != nullptr) {
        text->setObjectName(QStringLiteral("FADER_LABEL"));
        text->setTag(TAG_FADER_LABEL + (unsigned)(parent == m_MasterContent ? 0 : index));
        (void)text->setUseModel(false);
        (void)text->addState(KVariant(0), FbkPaint::IMAGE_TYPE_COLOR, "#242424");
        (void)text->setTitleFontId(13);
        (void)text->setTitleColor(QColor(QStringLiteral("#bebebe")));
        (void)text->setAlignment(Qt::AlignCenter);
        (void)text->setTitle(QString::fromLatin1(label));
        text->setClickable(false);
        // Directly below the plate: it ends at pixel 103, so the text starts at 104 and ends
        // within the 128 pixels of the content. If the text cannot be created, the plate is still
        // returned.
        text->setGeometry(geometry.left(), geometry.bottom() + 1, 88, 20);
        text->show();
    }
    return button;
}

kerr_t View_SettingFaderBank::constructFaderContent() {
    m_FaderContent = findChildByTag(TAG_FADER_CONTENT, 0xFFFFFFFF);
    if (m_FaderContent == nullptr) return kFail;
    // Runs one past the strips to add the MAIN button at the end of the row.
    for (int i = 0; i <= m_StripCount; ++i) {
        const bool master = i == m_StripCount;
        unsigned int corners = master ? 15u : 0u;
        // Rounds the outer sides of each group of eight, using the same corner bits as the channel
        // plates: 5 is both left corners, 10 both right ones. MAIN stands alone and gets all four,
        // 15.
        if (!master && (i % 8 == 0 || i % 8 == 7)) corners = i % 8 == 0 ? 5u : 10u;
        const QByteArray label = master ? QByteArray("MAIN") : QByteArray::number(i + 1);
        Widget_ChNamePlate* button =
            constructFaderContentButton(m_FaderContent, i, getFaderButtonGeometry((unsigned)i), label.constData(), corners);
        // A null is stored as well, so that the position in the list remains the strip number.
        m_FaderButtons.append(button);
    }
    // Rounds up, with MAIN counted in: 8 strips make 9 buttons and 2 pages, 32 strips make 33
    // buttons and 5 pages.
    const int pages = (m_StripCount + 1 + 7) / 8;
    m_FaderContent->resize(2 * kFbkFaderLeft + kFbkFaderPage * pages, m_FaderContent->height());
    const QRect place = findChildByTag(TAG_FADER_CONTENT, 0xFFFFFFFF)->geometry();
    (void)setupScrollArea(m_FaderScrollArea, m_FaderContent, Qt::Horizontal, kFbkFaderPage);
    // One page plus the margin on both sides: 22 + 736 + 22 = 780.
    m_FaderScrollArea.resize(780, place.height());
    return 0;
}

// The older layout has no master content. Its area is then hidden and kFail returned, and
// updateContents keeps the fader row in view on every tab.
kerr_t View_SettingFaderBank::constructFaderContentMaster() {
    m_MasterContent = findChildByTag(TAG_MASTER_CONTENT, 0xFFFFFFFF);
    if (m_MasterContent == nullptr) {
        m_MasterScrollArea.hide();
        return kFail;
    }
    const QRect geometry((m_MasterContent->width() - 88) / 2, 4, 88, 100);
    m_MasterButton = constructFaderContentButton(m_MasterContent, 0, geometry, "MAIN", 15);
    (void)setupScrollArea(m_MasterScrollArea, m_MasterContent, Qt::Horizontal, kFbkFaderPage);
    return 0;
}

kerr_t View_SettingFaderBank::createBGBase(const QRect& rect, const char* image) {
    UIWidgets::PABase* base = new (std::nothrow) UIWidgets::PABase(this);
    if (base == nullptr) return kFail;
    const QString path = QString::fromLatin1(image);
    // The file name without its folders serves as object name; a path without a slash is used
    // whole, as -1 + 1 is 0.
    base->setObjectName(path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
    base->setGeometry(rect);
    (void)base->addState(KVariant(0), FbkPaint::IMAGE_TYPE_PIXMAP, image);
    base->setClickable(false);
    base->setDebuggable(false);
    (void)base->setOpaquePaint(false);
    // The shading lies over the scroll areas, so presses must pass through it to the plates below.
    base->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    base->show();
    return 0;
}

// Compares the full channel data and returns null for a source that has no plate, so callers have
// to test the result.
Widget_ChNamePlate* View_SettingFaderBank::channelButton(const OrvaneChInfo& channel) const {
    const unsigned int tag = channel.toData();
    for (Widget_ChNamePlate* b : m_ChannelButtons)
        if (b->tag() == tag) return b;
    return nullptr;
}

Widget_ChNamePlate* View_SettingFaderBank::faderButton(int index) const {
    return index >= 0 && index < m_FaderButtons.size() ? m_FaderButtons[index] : nullptr;
}

// Returns -1 while the model has no value; callers either stop there or take fader 0.
int View_SettingFaderBank::selectedFader() const {
    return modelData(MODEL_SELECTED_FADER) != nullptr ? modelValueInt(MODEL_SELECTED_FADER) : -1;
}

unsigned int View_SettingFaderBank::sourceOfSlot(unsigned int slot) const {
    return modelData(slot) != nullptr ? modelValueUInt(slot) : 0u;
}

// Bank "1" and strip 3 give /ConsoleSetup/FaderBank:0/CustomBank:1/ChStrip:3/Source:0.
QString View_SettingFaderBank::getModelAddressCustomFaderSource(const QString& bank, int strip) const {
    return QString::fromLatin1(kFbkStripFormat).arg(QLatin1String(kFbkBankName), bank).arg(strip);
}

QString View_SettingFaderBank::getMasterStripSourceAddr() const {
    QString address = QLatin1String(kFbkMasterSource);
    address.replace(QLatin1String(kFbkMasterNo), QString::number(m_CurrentTab));
    return address;
}

// Banks count from 0 while the custom tabs are 1 and 2. On a main tab the answer is bank 0, so the
// strip slots still get a complete address.
unsigned int View_SettingFaderBank::getCustomBankNo() const {
    return m_CurrentTab == TAB_CUSTOM1 || m_CurrentTab == TAB_CUSTOM2 ? m_CurrentTab - 1 : 0u;
}

// Reads by address, not by slot. On failure the caller's value is left untouched, so the result
// must be checked before the value is used.
kerr_t View_SettingFaderBank::getCustomFaderSourceValue(int strip, unsigned int& value) const {
    if (strip < 0 || strip >= m_StripCount) return kFail;
    const KVariant v = modelValue(getModelAddressCustomFaderSource(QString::number(getCustomBankNo()), strip));
    if (!v.isValid()) return kFail;
    value = v.toUInt32();
    return 0;
}

// Fills the one placeholder an address holds, using the current tab and picked fader. Nothing
// re-evaluates it by itself: whoever changes either of them has to call refreshAddress.
bool View_SettingFaderBank::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool answer = View_AbstractUserSetting::evaluateParameterAddress(widget, address);
    if (address.contains(QLatin1String(kFbkSelSource))) {
        const int picked = selectedFader();
        // With no fader picked the placeholder stays in the address, so a channel plate is not
        // tied to a strip.
        if (picked < 0) return answer;
        // A main tab has only its master strip.
        const QString source = isMainTab() || picked == m_MainIndex
                                   ? getMasterStripSourceAddr()
                                   : getModelAddressCustomFaderSource(QString::number(getCustomBankNo()), picked);
        address.replace(QLatin1String(kFbkSelSource), source);
    } else if (address.contains(QLatin1String(kFbkBankNo))) {
        address.replace(QLatin1String(kFbkBankNo), QString::number(getCustomBankNo()));
    } else if (address.contains(QLatin1String(kFbkMasterNo))) {
        address.replace(QLatin1String(kFbkMasterNo), QString::number(m_CurrentTab));
    } else if (address.contains(QLatin1String(kFbkCustomMaster))) {
        address.replace(QLatin1String(kFbkCustomMaster), getMasterStripSourceAddr());
    }
    return answer;
}

// Takes over the tab from the model, or keeps the present one if there is no value. m_CurrentTab
// and m_MainIndex are set before refreshAddress because the evaluation reads both.
kerr_t View_SettingFaderBank::updateContents() {
    const unsigned int tab = modelData(MODEL_TAB) != nullptr ? modelValueUInt(MODEL_TAB) : m_CurrentTab;
    const bool readdress = tab != m_CurrentTab;
    m_CurrentTab = tab;
    const bool main = isMainTab();
    // A main tab has a single button with index 0; on a custom tab the master comes after the
    // strips.
    m_MainIndex = main ? 0 : m_StripCount;
    // A refresh has just re-addressed the page; only a new tab moves the addresses.
    if (readdress) (void)refreshAddress(true);
    m_FaderScrollArea.setVisible(!main || m_MasterContent == nullptr);
    if (m_FaderContent != nullptr) m_FaderContent->setVisible(!main || m_MasterContent == nullptr);
    m_MasterScrollArea.setVisible(main && m_MasterContent != nullptr);
    if (m_MasterContent != nullptr) m_MasterContent->setVisible(main);
    (void)updateUndefinedButton();
    (void)setSelectedWidgetOffset();
    return updatePage();
}

kerr_t View_SettingFaderBank::updateUndefinedButton() {
    if (m_UndefinedButton != nullptr) m_UndefinedButton->setVisible(isMainTab() || selectedFader() == m_MainIndex);
    return 0;
}

// Brings all fader plates in line with the model. The last button of the row reads the master
// source, the others their own strip's slot.
kerr_t View_SettingFaderBank::updatePage() {
    for (int i = 0; i < m_FaderButtons.size(); ++i) {
        if (m_FaderButtons[i] == nullptr) continue;
        const unsigned int slot = i == m_StripCount ? (unsigned)MODEL_MASTER_SOURCE : MODEL_STRIP_SOURCE + (unsigned)i;
        (void)showSource(m_FaderButtons[i], sourceOfSlot(slot));
    }
    (void)showSource(m_MasterButton, sourceOfSlot(MODEL_MASTER_SOURCE));
    (void)refreshChNamePlateCaches(m_NamePlates);
    return updateMenuStatus();
}

kerr_t View_SettingFaderBank::showSource(Widget_ChNamePlate* button, unsigned int source) {
    if (button == nullptr) return kFail;
    // A new identity re-binds the plate's label parameters: only on a change.
    if (button->channel().toData() == OrvaneChInfo(source).toData() && button->lrBundleMode()) return 0;
    (void)button->setChInfo(OrvaneChInfo(source));
    return button->setLRBundleMode(true);
}

// Without the right the two items stay in the menu but are disabled. It runs again when the
// current user changes, since the answer depends on the user.
kerr_t View_SettingFaderBank::updateMenuStatus() {
    const bool permitted = OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)kRightCustomFaderBank, 0);
    for (unsigned int index : {kFbkMenuClear, kFbkMenuDefault})
        if (OrvaneContextMenuItem* item = getContextMenu().getItem(index)) item->enabled = permitted;
    return refreshContextMenu();
}

// Scrolls only if the lit channel plate is out of view, and then leaves one plate height above it.
// With the area at 0, a plate at y 228 is beyond 3 * 57 = 171, so the offset becomes 228 - 53 =
// 175.
kerr_t View_SettingFaderBank::setSelectedWidgetOffset() {
    const int top = m_ChannelScrollArea.offsetValue();
    for (Widget_ChNamePlate* b : m_ChannelButtons) {
        if (!b->isOnState() || b->channel().getCategory() == OrvaneChInfo::CH_CAT_NONE) continue;
        const int y = b->y();
        if (y < top || y > top + 3 * kFbkRowPitch) m_ChannelScrollArea.setOffsetValue(qMax(0, y - b->height()));
        break;
    }
    return 0;
}

kerr_t View_SettingFaderBank::dispSelectChButton(int strip) {
    const unsigned int slot = strip == m_MainIndex ? (unsigned)MODEL_MASTER_SOURCE : MODEL_STRIP_SOURCE + (unsigned)strip;
    const OrvaneChInfo source(sourceOfSlot(slot));
    Widget_ChNamePlate* button = channelButton(source);
    // Puts the plate near the top of the area, 4 pixels down: a plate at y 114 gives offset 110.
    // With no plate for the source the -4 is raised to 0, the top of the list.
    m_ChannelScrollArea.setOffsetValue(qMax(0, button != nullptr ? button->y() - 4 : -4));
    return 0;
}

// Connected to channel and fader plates alike, so a lit plate goes out only when the model takes
// another value.
void View_SettingFaderBank::confirmKeepOnState(UIWidgets::PAButton* button, bool& returnConsumed) {
    // Turning off would write the off value (-1) as the strip's source or
    // picked fader, which no reader knows.
    if (button != nullptr && button->isOnState()) returnConsumed = false;
}

// Runs when a rollout channel is put on a strip of a custom bank. It looks left for the next
// rollout strip and takes all strips in between: with the new one on strip 5 and another on strip
// 1, strips 4, 3 and 2 are collected. If they are unassigned they are marked here; otherwise the
// confirm view is asked to open.
void View_SettingFaderBank::stateChangedButtonChannel(UIWidgets::PAButton* button) {
    auto* plate = qobject_cast<Widget_ChNamePlate*>(button);
    if (plate == nullptr || plate->channel().getCategory() != OrvaneChInfo::CH_CAT_ROLLOUT || !plate->isOnState())
        return;
    const int f = selectedFader();
    // With fader 0 or 1 no strip can lie between two rollout strips.
    if (f < 2 || isMainTab()) return;
    QVector<int> collected;
    bool assigned = false;
    bool found = false;
    for (int strip = f - 1; strip >= 0; --strip) {
        unsigned int value = 0;
        // A strip that cannot be read ends the search with nothing found, so no strip is changed.
        if (getCustomFaderSourceValue(strip, value) < 0) break;
        if (OrvaneChInfo(value).getCategory() == OrvaneChInfo::CH_CAT_ROLLOUT) {
            found = true;
            break;
        }
        collected.append(strip);
        if (value != 0) assigned = true;
    }
    if (!found || collected.isEmpty()) return;
    // The strips were collected from right to left, so the last one is the first of the range.
    // _BankNo carries the tab number, 1 or 2, not the bank number from getCustomBankNo.
    if (assigned) {
        (void)getGUISystem().sendOpenViewEvent(QLatin1String(kFbkConfirm),
                                               UIWidgets::ViewOptions{{"_ConfirmMode", 1u},
                                                                      {"_FaderTop", (unsigned)collected.last()},
                                                                      {"_FaderEnd", (unsigned)(f - 1)},
                                                                      {"_BankNo", m_CurrentTab}},
                                               false);
        return;
    }
    // A rollout channel with id -1 marks a strip as covered by a rollout. Its category is still
    // rollout, so a later search stops at such a strip as well.
    const unsigned int mark = OrvaneChInfo(OrvaneChInfo::CH_CAT_ROLLOUT, -1, false).toData();
    for (int strip : collected)
        (void)setModelValue(getModelAddressCustomFaderSource(QString::number(getCustomBankNo()), strip), KVariant(mark));
}

// Changes nothing itself; it only asks for the confirm view. The mode tells that view what is
// wanted: 1 for the strips between rollouts, 2 to clear, 3 for the defaults.
void View_SettingFaderBank::menuClearBank() {
    K_LOG("%s ContextMenu <Clear All>\n", objectName().toLatin1().constData());
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(kFbkConfirm),
                                           UIWidgets::ViewOptions{{"_ConfirmMode", 2u}, {"_BankNo", m_CurrentTab}},
                                           false);
}

void View_SettingFaderBank::menuDefault() {
    K_LOG("%s ContextMenu <Default>\n", objectName().toLatin1().constData());
    (void)getGUISystem().sendOpenViewEvent(QLatin1String(kFbkConfirm),
                                           UIWidgets::ViewOptions{{"_ConfirmMode", 3u}, {"_BankNo", m_CurrentTab}},
                                           false);
}

// Moves the focus to the channel area on a press but does not consume the event, which still goes
// on to the base class and its target.
bool View_SettingFaderBank::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress &&
        (watched == this || watched == &m_ChannelScrollArea || (m_ScrollBar != nullptr && watched == m_ScrollBar)))
        m_ChannelScrollArea.setFocus(Qt::OtherFocusReason);
    return View_AbstractUserSetting::eventFilter(watched, event);
}

kerr_t View_SettingFaderBank::setDefaultFocus() {
    if (!isCurrentFocusedView()) return kFail;
    m_ChannelScrollArea.setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t View_SettingFaderBank::getBookmarkTitle(QString& title) const {
    title = QStringLiteral("CUSTOM FADER BANK");
    return 0;
}

// Saves the tab under the same key that eventOpen reads when the view is opened from a bookmark.
kerr_t View_SettingFaderBank::getBookmarkOptions(QMap<QString, QVariant>& options) const {
    options.clear();
    options.insert(QStringLiteral("_SelectTab"), m_CurrentTab);
    return 0;
}

kerr_t View_SettingFaderBank::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t result = View_AbstractUserSetting::eventOpen(rect, options);
    if (result >= 0 && options.value(QStringLiteral("_Reason")).toString() == QLatin1String("Bookmark") &&
        options.contains(QStringLiteral("_SelectTab"))) {
        // Set before the model is written, so updateContents sees no change of tab and does not
        // refresh the addresses; that is why it is done here.
        m_CurrentTab = options.value(QStringLiteral("_SelectTab")).toUInt();
        (void)setModelValue(KVariant((uint8_t)m_CurrentTab), MODEL_TAB);
        (void)refreshAddress(true);
    }
    setGeometry(rect);
    // Read after a bookmark's tab is in place, because each tab has its own picked fader. If none
    // is picked, the view opens on fader 0.
    const int picked = qMax(0, selectedFader());
    // Scrolls to the page that holds the fader: index 8 is on the second page, at offset 736.
    m_FaderScrollArea.setOffsetValue(kFbkFaderPage * (picked / 8));
    (void)dispSelectChButton(picked);
    (void)m_ChannelScrollArea.refreshAddress(true);
    return result;
}

kerr_t View_SettingFaderBank::eventRefresh() {
    const kerr_t result = View_AbstractUserSetting::eventRefresh();
    (void)updateContents();
    return result;
}

kerr_t View_SettingFaderBank::eventClose() { return View_AbstractUserSetting::eventClose(); }

kerr_t View_SettingFaderBank::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t result = View_AbstractUserSetting::modelValueChanged(slot, data);
    // The last slot of the strip run. It resolves to the same address as MODEL_MASTER_SOURCE and
    // maps to the MAIN button at the end of the fader row.
    const unsigned int customMaster = MODEL_STRIP_SOURCE + (unsigned)m_StripCount;
    // The channel plates' address depends on the picked fader, so it is evaluated again before the
    // lit plate is looked for and scrolled into view.
    if (slot == MODEL_SELECTED_FADER) {
        (void)m_ChannelScrollArea.refreshAddress(true);
        (void)refreshChNamePlateCaches(m_ChannelButtons);
        (void)updateUndefinedButton();
        (void)setSelectedWidgetOffset();
    } else if (slot == MODEL_TAB) {
        (void)updateContents();
    } else if (slot == MODEL_CURRENT_USER) {
        (void)updateMenuStatus();
    } else if (slot == MODEL_MASTER_SOURCE) {
        (void)showSource(isMainTab() ? m_MasterButton : faderButton(m_MainIndex), sourceOfSlot(MODEL_MASTER_SOURCE));
    } else if (slot >= MODEL_STRIP_SOURCE && slot <= customMaster) {
        (void)showSource(faderButton((int)(slot - MODEL_STRIP_SOURCE)), sourceOfSlot(slot));
    }
    return result;
}

}  // namespace ORVANE
