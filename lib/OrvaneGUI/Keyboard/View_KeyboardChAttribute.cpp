/*
 * Shows and edits the name, icon, category and colour of the channel selected on the console. A
 * top strip with name plate, step keys, tabs and name edit stays in view, while changeView swaps
 * the area below it between icon grid, colour keys and soft keyboard. The widgets come from static
 * tables and are found again by tag. An attribute edit is checked for permission and then written
 * to the model; modelValueChanged brings the page in line with what the model holds. m_ChInfo
 * supplies the channel in the attribute addresses, so it has to be set before the attributes are
 * read.
 */
#include "OrvaneGUI/Keyboard/View_KeyboardChAttribute.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "ModelFramework/IModelData.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/Keyboard/KeyboardPage_p.h"
#include "OrvaneGUI/Keyboard/Widget_LineEdit.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace chattribute_p {

using Factory = OrvaneWidgetFactory;
using UIWidgets::PaintStateInfo;
using View = View_KeyboardChAttribute;

const char kCaSelectedCh[] = "/ConsoleSetup/Common:0/SelectedCH:0";
// The four label addresses start with the marker #SEL_CH instead of a channel;
// evaluateParameterAddress puts the text of m_ChInfo in its place. The addresses without the
// marker do not depend on the page's channel.
const char kCaCategory[] = "#SEL_CH/Label:0/Category:0";
const char kCaName[] = "#SEL_CH/Label:0/Name:0";
const char kCaColor[] = "#SEL_CH/Label:0/Color:0";
const char kCaIcon[] = "#SEL_CH/Label:0/Icon:0";
const char kCaCurrentUser[] = "/StaticSetup/UserAccount/CurrentUserIndex";
const char kCaFaderBank[] = "/ConsoleSetup/FaderBank:0/SelectedBank:0";
// The frame round the chosen colour key (a few pixels out, on the ground
// between the keys) and round the chosen icon's cell.
const char kCaFocusBar[] = ":/ChView/ChView_focus_white";
constexpr int kCaFrameBorder = 3;
// The key at (78, 69) of 100 by 42 gets a frame at (74, 65) of 108 by 50. Neighbouring keys in a
// row are 38 pixels apart, so a frame of 4 pixels stays clear of the next key.
constexpr int kCaColorFrameOut = 4;
// The most channels a step may pass over looking for one that is not a
// monitor.
constexpr int kCaMaxSteps = 256;

const UIWidgets::PABaseData kCaPlain = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PABaseData kCaTopBackground = {
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/ChView/Attribute/chname_common_area_bg"}};
const Factory::ChNamePlateData kCaPlate = {-1, -1, 1, 0, 0, false, ":/Common/ChNamePlate/cnp_normal", 0};
// Painted by the page.
const UIWidgets::PAButtonData kCaStep = {
    UIWidgets::PAButton::Push, false, "", Qt::AlignCenter, 1,
    {{KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_NONE, nullptr, nullptr}, {}}, 0};
// The tab has a single state. Which tab looks active is decided by m_Mode in the paint handlers,
// not by the button's own state.
const UIWidgets::PAButtonData kCaTab = {
    UIWidgets::PAButton::ToggleOnRelease, false, "", Qt::AlignCenter, 1,
    {{KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_NONE, nullptr, nullptr}, {}}, 0};

const UIWidgets::PALabelData kCaCategoryCaption = {false, 6, "#bebebe", Qt::AlignCenter, "Category",
                                                   {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kCaSampleCaption = {false, 6, "#bebebe", Qt::AlignCenter, "Sample Name",
                                                 {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PAButtonData kCaCategoryButton = {
    UIWidgets::PAButton::Push, false, "ON", Qt::AlignCenter, 1,
    {{KVariant(0), 12, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/PullDown/pulldown_bt",
      ":/Common/PullDown/pulldown_bt_handled"},
     {}},
    0};
const UIWidgets::PAButtonData kCaSampleButton = {
    UIWidgets::PAButton::Push, false, "ON", Qt::AlignCenter, 1,
    {{KVariant(0), 10, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_small_off",
      ":/Common/Button/bt_small_off_handled"},
     {}},
    0};

// Both states of a colour key use the same pictures; the chosen key is told apart by the frame
// that paintColorViewEvent draws round it. constructColorView later replaces the 0 of the on state
// with the colour's name. The image argument must be a string literal, because "_focused" is
// appended by joining adjacent literals.
#define CA_COLOR_KEY(name, text, colour, image)                                                               \
    const UIWidgets::PAButtonData name = {                                                                    \
        UIWidgets::PAButton::Select, true, text, Qt::AlignCenter, 2,                                          \
        {{KVariant(-1), 13, colour, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, image, image "_focused"}, \
         {KVariant(0), 13, colour, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, image, image "_focused"}}, \
        0}
CA_COLOR_KEY(kCaPurple, "Purple", "white", ":/ChView/Attribute/chcolor_bt_purple");
// The caption is not the stored value: this key shows "Magenta" but stores "Pink", and the one
// captioned "Cyan" stores "SkyBlue". The stored names are in kCaColorValues.
CA_COLOR_KEY(kCaPink, "Magenta", "white", ":/ChView/Attribute/chcolor_bt_pink");
CA_COLOR_KEY(kCaRed, "Red", "white", ":/ChView/Attribute/chcolor_bt_red");
CA_COLOR_KEY(kCaOrange, "Orange", "white", ":/ChView/Attribute/chcolor_bt_orange");
CA_COLOR_KEY(kCaYellow, "Yellow", "black", ":/ChView/Attribute/chcolor_bt_yellow");
CA_COLOR_KEY(kCaBlue, "Blue", "white", ":/ChView/Attribute/chcolor_bt_blue");
CA_COLOR_KEY(kCaCyan, "Cyan", "white", ":/ChView/Attribute/chcolor_bt_cyan");
CA_COLOR_KEY(kCaGreen, "Green", "white", ":/ChView/Attribute/chcolor_bt_green");
CA_COLOR_KEY(kCaNoColor, "", "white", ":/ChView/Attribute/chcolor_bt_off");
#undef CA_COLOR_KEY

#define CA_ROW(type, name, tag, x, y, w, h, p0, click, focus, opaque, record, children) \
    {Factory::type, name, tag, x, y, w, h, p0, nullptr, nullptr, click, focus, opaque, nullptr, nullptr, record, children}

// An empty row ends each of these tables. The step keys are larger than their arrows and overlap
// the lower corners of the name plate: the plate spans x 355 to 442, the keys 318 to 392 and 408
// to 482. The plate itself takes no clicks.
const Factory::WidgetData kCaTopRows[] = {
    CA_ROW(WT_BASE, "attribute_base", 0, 0, 2, 800, 178, nullptr, true, false, false, &kCaTopBackground, nullptr),
    CA_ROW(WT_CH_NAME_PLATE, "attribute_chnameplate", View::TAG_NAME_PLATE, 355, 57, 88, 78, nullptr, false, false,
           true, &kCaPlate, nullptr),
    CA_ROW(WT_BUTTON, "attribute_ch_dec", View::TAG_CH_DEC, 318, 105, 75, 75, nullptr, true, false, false, &kCaStep,
           nullptr),
    CA_ROW(WT_BUTTON, "attribute_ch_inc", View::TAG_CH_INC, 408, 105, 75, 75, nullptr, true, false, false, &kCaStep,
           nullptr),
    CA_ROW(WT_BUTTON, "attribute_button_sel_icon", View::TAG_ICON_TAB, 562, 50, 58, 62, nullptr, true, true, false,
           &kCaTab, nullptr),
    CA_ROW(WT_BUTTON, "attribute_button_sel_color", View::TAG_COLOR_TAB, 640, 96, 58, 62, nullptr, true, true, false,
           &kCaTab, nullptr),
    {},
};
// The sample keys carry the consecutive tags 205 to 209, since setCurIconSampleName and
// constructIconView reach them by counting up from the first. The scroll area is not in this
// table; constructIconView adds it from kCaScrollRows.
const Factory::WidgetData kCaIconRows[] = {
    CA_ROW(WT_LABEL, "attribute_label_category", 0, 13, 5, 106, 24, nullptr, false, false, false, &kCaCategoryCaption,
           nullptr),
    CA_ROW(WT_BUTTON, "attribute_button_category", View::TAG_CATEGORY, 5, 27, 123, 42, nullptr, true, false, false,
           &kCaCategoryButton, nullptr),
    CA_ROW(WT_BUTTON, "attribute_button_samplename_1", 205, 121, 217, 124, 30, nullptr, true, false, false,
           &kCaSampleButton, nullptr),
    CA_ROW(WT_BUTTON, "attribute_button_samplename_2", 206, 258, 217, 124, 30, nullptr, true, false, false,
           &kCaSampleButton, nullptr),
    CA_ROW(WT_BUTTON, "attribute_button_samplename_3", 207, 394, 217, 124, 30, nullptr, true, false, false,
           &kCaSampleButton, nullptr),
    CA_ROW(WT_BUTTON, "attribute_button_samplename_4", 208, 530, 217, 124, 30, nullptr, true, false, false,
           &kCaSampleButton, nullptr),
    CA_ROW(WT_BUTTON, "attribute_button_samplename_5", 209, 666, 217, 124, 30, nullptr, true, false, false,
           &kCaSampleButton, nullptr),
    CA_ROW(WT_LABEL, "attribute_label_samplename", 0, 5, 219, 106, 26, nullptr, false, false, false, &kCaSampleCaption,
           nullptr),
    {},
};
// The rows follow the screen, the tags follow kCaColorValues. Tag 305, the first key on screen, is
// Purple, which is entry 4 of that list counted from tag 301. A key can be moved on screen freely,
// but its tag has to keep matching the list.
const Factory::WidgetData kCaColorRows[] = {
    CA_ROW(WT_BUTTON, "attribute_button_color_1", 305, 78, 69, 100, 42, kCaColor, true, false, false, &kCaPurple,
           nullptr),
    CA_ROW(WT_BUTTON, "attribute_button_color_2", 304, 216, 69, 100, 42, kCaColor, true, false, false, &kCaPink,
           nullptr),
    CA_ROW(WT_BUTTON, "attribute_button_color_3", 306, 354, 69, 100, 42, kCaColor, true, false, false, &kCaRed,
           nullptr),
    CA_ROW(WT_BUTTON, "attribute_button_color_4", 303, 492, 69, 100, 42, kCaColor, true, false, false, &kCaOrange,
           nullptr),
    CA_ROW(WT_BUTTON, "attribute_button_color_5", 308, 630, 69, 100, 42, kCaColor, true, false, false, &kCaYellow,
           nullptr),
    CA_ROW(WT_BUTTON, "attribute_button_color_6", 301, 147, 136, 100, 42, kCaColor, true, false, false, &kCaBlue,
           nullptr),
    CA_ROW(WT_BUTTON, "attribute_button_color_7", 307, 285, 136, 100, 42, kCaColor, true, false, false, &kCaCyan,
           nullptr),
    CA_ROW(WT_BUTTON, "attribute_button_color_8", 302, 423, 136, 100, 42, kCaColor, true, false, false, &kCaGreen,
           nullptr),
    CA_ROW(WT_BUTTON, "attribute_button_color_9", 309, 561, 136, 100, 42, kCaColor, true, false, false, &kCaNoColor,
           nullptr),
    {},
};
// The icon and colour bases take the same rectangle below the top strip, from y 178 to 433, and
// only one of them is meant to be visible. Positions in the child tables are relative to these
// bases.
const Factory::WidgetData kCaRows[] = {
    CA_ROW(WT_BASE, "BASE_TOP", View::TAG_BASE_TOP, 0, 0, 800, 178, nullptr, false, false, false, &kCaPlain,
           kCaTopRows),
    CA_ROW(WT_BASE, "BASE_ICON", View::TAG_BASE_ICON, 0, 178, 800, 256, nullptr, false, false, false, &kCaPlain,
           kCaIconRows),
    CA_ROW(WT_BASE, "BASE_COLOR", View::TAG_BASE_COLOR, 0, 178, 800, 256, nullptr, false, false, false, &kCaPlain,
           kCaColorRows),
    {},
};

// The scroll step is the grid's row step, so a step of the list moves it by one row of icons.
const UIWidgets::PAScrollAreaData kCaScroll = {Qt::Vertical, View::kIconRowStep, UIWidgets::PAScrollArea::AdjustAnimation};
const UIWidgets::PABaseData kCaContent = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const Factory::ScrollBarData kCaScrollBar = {
    nullptr, Qt::Vertical, {KVariant(0), 0, nullptr}, {KVariant(0), 0, nullptr}, -1, 0, false, 1.0f,
    {KVariant(0), 0, "white", nullptr, nullptr, 1, "white", "white"}, 0};
// The 90 by 90 size lasts only until setIconList has filled the content and resized it to the
// grid.
const Factory::WidgetData kCaScrollContent[] = {
    CA_ROW(WT_BASE, "BASE_CONTENTS_ICON", View::TAG_ICON_CONTENT, 0, 0, 90, 90, nullptr, true, false, false,
           &kCaContent, nullptr),
    {},
};
const Factory::WidgetData kCaScrollRows[] = {
    CA_ROW(WT_SCROLL_AREA, "ICON_SCROLL_TABLE", View::TAG_ICON_SCROLL, 130, 0, 650, 210, nullptr, true, true, false,
           &kCaScroll, kCaScrollContent),
    CA_ROW(WT_SCROLL_BAR, "ICON_SCROLL_BAR", View::TAG_ICON_SCROLL_BAR, 780, 0, 15, 210, nullptr, true, false, false,
           &kCaScrollBar, nullptr),
    {},
};
#undef CA_ROW

// Indexed by tag minus TAG_COLOR_FIRST. These are the texts kept in the model, so changing one
// would stop its key from matching the colours already stored.
const char* const kCaColorValues[] = {"Blue", "Green", "Orange", "Pink", "Purple", "Red", "SkyBlue", "Yellow", ""};

// First index: whether the tab is the active one; second index: whether it is being pressed.
const char* const kCaTabImages[2][2] = {
    {":/ChView/Attribute/chname_icon_off", ":/ChView/Attribute/chname_icon_off_handled"},
    {":/ChView/Attribute/chname_icon_on", ":/ChView/Attribute/chname_icon_on_handled"},
};

}  // namespace chattribute_p

using namespace chattribute_p;

// In the page's own coordinates, because the edit is a child of the page and not of the top base.
const QRect View_KeyboardChAttribute::kNameRect(30, 85, 200, 48);

// The table widgets have to exist before the construct methods run, as these look them up by tag.
// Their results are not examined here: a failed step does not stop the page from being built,
// which is why the later methods test their widget pointers.
View_KeyboardChAttribute::View_KeyboardChAttribute(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractIncoming(info, parent) {
    installEventFilter(this);
    setObjectName(QStringLiteral("View_KeyboardChAttribute"));
    (void)setTitle(QStringLiteral(":/ChView/Attribute/stt_ttl_chname_title"));
    (void)setHeaderButtonType(HEADER_BUTTON_CLOSE);
    Factory factory;
    (void)factory.create(this, kCaRows);
    // The second argument is the index under which modelValue and modelData read the parameter,
    // and under which modelValueChanged reports it.
    setParameterName(QLatin1String(kCaSelectedCh), MODEL_SELECTED_CH, true);
    setParameterName(QLatin1String(kCaCategory), MODEL_CATEGORY, true);
    setParameterName(QLatin1String(kCaName), MODEL_NAME, true);
    setParameterName(QLatin1String(kCaColor), MODEL_COLOR, true);
    setParameterName(QLatin1String(kCaIcon), MODEL_ICON, true);
    setParameterName(QLatin1String(kCaFaderBank), MODEL_FADER_BANK, true);
    setParameterName(QLatin1String(kCaCurrentUser), MODEL_CURRENT_USER, true);
    (void)constructTopView();
    (void)constructIconView();
    (void)constructColorView();
    (void)constructChNameView();
}

// The scroll area and scroll bar are child widgets, which QWidget's destructor deletes after this
// body has run. Their filters are taken off first, so that they do not call into a page already
// half destroyed.
View_KeyboardChAttribute::~View_KeyboardChAttribute() {
    removeEventFilter(this);
    if (m_IconScroll != nullptr) m_IconScroll->removeEventFilter(this);
    if (m_IconScrollBar != nullptr) m_IconScrollBar->removeEventFilter(this);
    // The records are plain heap objects without a Qt parent, so nothing else would delete them.
    clearIconRecords();
}

// m_IconRecords owns the records and m_IconsByName only points to them. Both have to be emptied
// together, or a lookup by name would return a deleted record.
void View_KeyboardChAttribute::clearIconRecords() {
    qDeleteAll(m_IconRecords);
    m_IconRecords.clear();
    m_IconsByName.clear();
    m_CategoryRows.clear();
}

// Searches the whole widget tree below the page and returns the first match, so a tag used for a
// lookup must be unique on the page. Tag 0 is shared by the captions and the top background and
// cannot be looked up. Returns null when no widget has the tag.
UIWidgets::PAWidget* View_KeyboardChAttribute::widgetByTag(unsigned int tag) const {
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>())
        if (w->tag() == tag) return w;
    return nullptr;
}

// Null also when the tag belongs to a widget that is not a button.
UIWidgets::PAButton* View_KeyboardChAttribute::buttonByTag(unsigned int tag) const {
    return qobject_cast<UIWidgets::PAButton*>(widgetByTag(tag));
}

// Null for a name without a record, which includes icons left out of the grid because their
// picture did not load.
const ChIconRecord* View_KeyboardChAttribute::recordOf(const QString& icon) const {
    return m_IconsByName.value(icon, nullptr);
}

// ---- construction

kerr_t View_KeyboardChAttribute::constructTopView() {
    m_BaseTop = widgetByTag(TAG_BASE_TOP);
    UIWidgets::PAButton* dec = buttonByTag(TAG_CH_DEC);
    UIWidgets::PAButton* inc = buttonByTag(TAG_CH_INC);
    m_IconTab = buttonByTag(TAG_ICON_TAB);
    m_ColorTab = buttonByTag(TAG_COLOR_TAB);
    if (m_BaseTop == nullptr || dec == nullptr || inc == nullptr || m_IconTab == nullptr || m_ColorTab == nullptr) {
        K_DBGBRK();
        return keyboardpage::kFail;
    }
    // The table gives a width of 800; the strip takes the page's real width instead.
    m_BaseTop->resize(width(), m_BaseTop->height());
    // Below the header's title and Close.
    m_BaseTop->lower();
    for (UIWidgets::PAButton* b : {dec, inc}) {
        connect(b, &UIWidgets::PAButton::released, this, &View_KeyboardChAttribute::releasedChIncDecButton);
        connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_KeyboardChAttribute::paintChInDecButtonEvent);
    }
    connect(m_IconTab, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_KeyboardChAttribute::paintSelIconButton);
    connect(m_ColorTab, &UIWidgets::PAWidget::delegatePaintEvent, this,
            &View_KeyboardChAttribute::paintSelColorButton);
    for (UIWidgets::PAButton* b : {m_IconTab, m_ColorTab})
        connect(b, &UIWidgets::PAButton::released, this, &View_KeyboardChAttribute::releasedModeButton);
    // Created after the top base was lowered and as its sibling, so the edit lies above the strip
    // and receives the touches there.
    m_LineEdit = new (std::nothrow) Widget_LineEdit(this, kNameRect, 13, true);
    if (m_LineEdit == nullptr) return keyboardpage::kFail;
    m_LineEdit->setObjectName(QStringLiteral("ChName"));
    (void)m_LineEdit->setMaxLength(kNameLength);
    if (OrvaneProductInfo::getInstance()->applicationType() == 3) (void)m_LineEdit->setIMEEnabled(true);
    // Touching the name is what opens the soft keyboard: forcusInLineEdit switches to keyboard
    // mode, for which the strip has no tab.
    connect(m_LineEdit, &Widget_LineEdit::focusIn, this, &View_KeyboardChAttribute::forcusInLineEdit);
    connect(m_LineEdit, &Widget_LineEdit::textChanged, this, &View_KeyboardChAttribute::textChangedEvent);
    return 0;
}

kerr_t View_KeyboardChAttribute::constructColorView() {
    m_BaseColor = widgetByTag(TAG_BASE_COLOR);
    if (m_BaseColor == nullptr) {
        K_DBGBRK();
        return keyboardpage::kFail;
    }
    m_BaseColor->hide();
    // The page paints this base itself because the frame of the chosen key lies outside that key's
    // own rectangle.
    connect(m_BaseColor, &UIWidgets::PAWidget::delegatePaintEvent, this,
            &View_KeyboardChAttribute::paintColorViewEvent);
    for (unsigned int tag = TAG_COLOR_FIRST; tag <= TAG_COLOR_LAST; ++tag) {
        UIWidgets::PAButton* key = buttonByTag(tag);
        if (key == nullptr) return keyboardpage::kFail;
        m_ColorKeys[tag - TAG_COLOR_FIRST] = key;
        // Gives the on state the text that the model keeps for this colour. The length is passed
        // without the closing zero, 4 for "Blue". The key's address is the channel's colour, so
        // the key is on while the model holds this text.
        const char* colour = kCaColorValues[tag - TAG_COLOR_FIRST];
        (void)key->setStateValue(1, KVariant(colour, (unsigned int)strlen(colour)));
        connect(key, &UIWidgets::PAButton::confirmStateChange, this, &View_KeyboardChAttribute::confirmAttributeButton);
    }
    return 0;
}

kerr_t View_KeyboardChAttribute::constructChNameView() {
    m_Keyboard = new (std::nothrow) Widget_SoftKeyboard(this, Widget_SoftKeyboard::Full);
    if (m_Keyboard == nullptr) return keyboardpage::kFail;
    // Only the position is set here; changeView sets the size when the keyboard is first shown.
    // The name is written on each text change, so Enter has nothing to commit and is disabled.
    m_Keyboard->move(0, kTopHeight);
    (void)m_Keyboard->setKeyEnabled(Qt::Key_Enter, false);
    m_Keyboard->hide();
    // The cast selects the form of the signal that carries a bool.
    connect(m_Keyboard, static_cast<void (Widget_SoftKeyboard::*)(bool)>(&Widget_SoftKeyboard::shiftStateChanged), this,
            &View_KeyboardChAttribute::shiftStateChanged);
    return 0;
}

kerr_t View_KeyboardChAttribute::constructIconView() {
    m_BaseIcon = widgetByTag(TAG_BASE_ICON);
    if (m_BaseIcon == nullptr) {
        K_DBGBRK();
        return keyboardpage::kFail;
    }
    connect(m_BaseIcon, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_KeyboardChAttribute::paintIconViewEvent);
    m_BaseIcon->hide();
    m_CategoryButton = buttonByTag(TAG_CATEGORY);
    // The category key may be missing without harm to the rest of the sub-view, whereas a missing
    // scroll area or content ends the construction with kFail.
    if (m_CategoryButton != nullptr) {
        connect(m_CategoryButton, &UIWidgets::PAButton::released, this,
                &View_KeyboardChAttribute::releaseButtonPopupCategory);
        connect(m_CategoryButton, &UIWidgets::PAWidget::delegatePaintEvent, this,
                &View_KeyboardChAttribute::paintBtnCategoryPopupMeunuEvent);
    }
    for (unsigned int tag = TAG_SAMPLE_NAME_1; tag <= TAG_SAMPLE_NAME_5; ++tag)
        if (UIWidgets::PAButton* b = buttonByTag(tag))
            connect(b, &UIWidgets::PAButton::released, this, &View_KeyboardChAttribute::releaseButtonSampleName);
    // These rows need m_BaseIcon as their parent, so they are made here and not together with
    // kCaRows. The lookups by tag below work only after this call.
    Factory factory;
    (void)factory.create(m_BaseIcon, kCaScrollRows);
    m_IconScroll = qobject_cast<UIWidgets::PAScrollArea*>(widgetByTag(TAG_ICON_SCROLL));
    if (m_IconScroll == nullptr) {
        K_DBGBRK();
        return keyboardpage::kFail;
    }
    m_IconScroll->momentumEnabled = true;
    m_IconScroll->installEventFilter(this);
    m_IconContent = widgetByTag(TAG_ICON_CONTENT);
    if (m_IconContent == nullptr) {
        K_DBGBRK();
        return keyboardpage::kFail;
    }
    connect(m_IconContent, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_KeyboardChAttribute::paintIconListBase);
    (void)setIconList(m_IconContent);
    // Looked up after the grid has been filled, so the content already has its final height when
    // the bar is tied to the scroll area.
    m_IconScrollBar = qobject_cast<Widget_ScrollBar*>(widgetByTag(TAG_ICON_SCROLL_BAR));
    if (m_IconScrollBar != nullptr) {
        (void)m_IconScrollBar->setBuddy(m_IconScroll);
        m_IconScrollBar->installEventFilter(this);
    }
    return 0;
}

// Builds one cell per icon, category after category, each category on a new row. Alongside the
// widgets it fills the three lookups: records by index, records by name, and the scroll offset at
// which each category begins. The earlier records are released first.
kerr_t View_KeyboardChAttribute::setIconList(UIWidgets::PAWidget* content) {
    if (content == nullptr) return keyboardpage::kFail;
    clearIconRecords();
    const int x0 = content->x() + 12;
    const int y0 = content->y();
    unsigned int tag = TAG_ICON_FIRST;
    int row = 0;
    // Top of the last row that really holds a cell; the content's height is taken from it, so rows
    // that were never filled add nothing.
    int lastRowY = y0;
    for (int category = 0; category < CATEGORY_TYPE_NUM; ++category) {
        unsigned int count = 0;
        const ChIconEntry* icons = chIconTable(category, count);
        int column = 0;
        bool first = true;
        for (unsigned int i = 0; i < count; ++i) {
            const ChIconEntry& icon = icons[i];
            const QString name = QLatin1String(icon.name);
            ChIconRecord* record = new (std::nothrow) ChIconRecord{icon, QPixmap(), QPixmap(), QPixmap(), QPixmap()};
            if (record == nullptr) continue;
            // Both grid pictures are made now, grey for a normal cell and white for the chosen
            // one. The two tab pictures stay empty until paintSelIconButton needs them.
            if (OrvaneGUIHelper::getColoredChIcon(record->gridOff, name, OrvaneGUIHelper::CH_ICON_LARGE, Qt::gray) < 0 ||
                OrvaneGUIHelper::getColoredChIcon(record->gridOn, name, OrvaneGUIHelper::CH_ICON_LARGE, Qt::white) < 0) {
                // No cell without its picture; the next icon takes its place
                // and its tag, so tag - 1000 stays the record's index.
                K_LOG("[W] View_KeyboardChAttribute - no image for the icon %s\n", icon.name);
                delete record;
                continue;
            }
            UIWidgets::PABase* cell = new (std::nothrow) UIWidgets::PABase(content);
            // The button is a child of the cell, so deleting the cell is enough to remove both. If
            // the cell itself could not be made, the delete below acts on null and does nothing.
            UIWidgets::PAButton* button =
                cell != nullptr ? new (std::nothrow) UIWidgets::PAButton(cell, UIWidgets::PAButton::Select, QString(),
                                                                         kIconPressWaitMs)
                                : nullptr;
            if (button == nullptr) {
                delete cell;
                delete record;
                continue;
            }
            // rowY is the scroll offset of the row, while the cell lies 15 pixels lower.
            // scrollToCurIcon takes the same 15 off again; the two numbers have to change
            // together.
            const int rowY = y0 + row * kIconRowStep;
            cell->setGeometry(x0 + column * kIconColumnStep, rowY + 15, kIconCellSize, kIconCellSize);
            cell->setClickable(false);
            cell->setDebuggable(false);
            (void)cell->setOpaquePaint(false);
            button->setGeometry(0, 0, kIconCellSize, kIconCellSize);
            button->setClickable(true);
            // The cells never take the keyboard focus, which stays on the scroll area where
            // setDefaultFocus puts it.
            button->setFocusPolicy(Qt::NoFocus);
            (void)button->setOpaquePaint(false);
            (void)button->addState(KVariant(-1), 6, "#808080", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR,
                                   "black", "black");
            (void)button->addState(KVariant(icon.name, (unsigned int)strlen(icon.name)), 6, "#ffffff", nullptr,
                                   nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, "black", "black");
            // The tag is the record's index plus TAG_ICON_FIRST. paintIconButtons and
            // pressedIconButton turn it back into the index, so the tag may advance only when a
            // record is appended.
            button->setTag(tag);
            button->setTitle(QLatin1String(icon.label != nullptr ? icon.label : icon.name));
            // scrollToCurIcon finds the button by this object name, so it has to be exactly the
            // icon name that the model stores.
            button->setObjectName(name);
            button->setParameterName(QLatin1String(kCaIcon), 0, true);
            connect(button, &UIWidgets::PAButton::pressed, this, &View_KeyboardChAttribute::pressedIconButton);
            connect(button, &UIWidgets::PAButton::confirmStateChange, this,
                    &View_KeyboardChAttribute::confirmAttributeButton);
            connect(button, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_KeyboardChAttribute::paintIconButtons);
            // Noted at the first icon that really got a cell. A category without one has no entry,
            // and scrollIconListToCategory then reports kFail and leaves the list where it is.
            if (first) {
                m_CategoryRows.insert((CATEGORY_TYPE)category, rowY);
                first = false;
            }
            lastRowY = rowY;
            ++column;
            // Wraps only while entries remain. A category that exactly fills one row therefore
            // stays at one row, and the step after the loop moves on to the next; wrapping here as
            // well would leave an empty row between the categories.
            if (column == kIconColumns && i + 1 < count) {
                ++row;
                column = 0;
            }
            m_IconRecords.append(record);
            m_IconsByName.insert(name, record);
            ++tag;
        }
        if (!first) ++row;
    }
    // With content at y 0 and three rows, lastRowY is two row steps and the height becomes three.
    content->resize(kIconContentWidth, lastRowY + kIconRowStep);
    return 0;
}

// ---- events

bool View_KeyboardChAttribute::event(QEvent* e) {
    // These are the mouse events that reach the page itself. In icon mode they are handed to the
    // scroll area, so a drag that starts beside the grid still scrolls it. In the other modes they
    // are swallowed; either way the base class does not see them.
    const QEvent::Type type = e->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return View_AbstractIncoming::event(e);
    if (m_Mode == MODE_ICON && m_IconScroll != nullptr) {
        const QMouseEvent* m = static_cast<QMouseEvent*>(e);
        // Changes page coordinates into those of the scroll area. The area begins at (130, 178) on
        // the page, so a press at (140, 200) becomes (10, 22). The copy can live on the stack
        // because sendEvent delivers it before returning.
        const QPoint at = m->localPos().toPoint() - m_IconScroll->mapTo(this, QPoint(0, 0));
        QMouseEvent copy(type, QPointF(at), m->windowPos(), m->screenPos(), m->button(), m->buttons(), m->modifiers());
        (void)QApplication::sendEvent(m_IconScroll, &copy);
    }
    return true;
}

bool View_KeyboardChAttribute::eventFilter(QObject* watched, QEvent* event) {
    return View_AbstractIncoming::eventFilter(watched, event);
}

// Gives the same answer whichever widget is asked about, since the marker stands for the page's
// one channel. Without the marker or without a valid channel it returns false and leaves the
// address untouched.
bool View_KeyboardChAttribute::evaluateParameterAddress(const UIWidgets::PAWidget&, QString& address) const {
    if (!address.contains(QLatin1String("#SEL_CH")) || !m_ChInfo.isValid()) return false;
    address.replace(QLatin1String("#SEL_CH"), QString::fromStdString(m_ChInfo.toString(0)));
    return true;
}

kerr_t View_KeyboardChAttribute::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t result = View_AbstractIncoming::modelValueChanged(index, data);
    switch (index) {
    case MODEL_SELECTED_CH:
        // Fails when the selected channel is unset, invalid or a monitor. The page has nothing to
        // edit then and closes.
        if (setCurChInfo() < 0) {
            (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerIncoming"),
                                                    QStringLiteral("View_KeyboardChAttribute"), true);
        } else {
            // The menu's entries belong to the previous channel, whose category table may differ,
            // so it must not stay open.
            if (m_CategoryMenu != nullptr) m_CategoryMenu->hide();
            (void)refreshView();
        }
        break;
    // Here the list scrolls to the new category. eventRefresh and changeView pass false, so that
    // they do not move the list.
    case MODEL_CATEGORY: (void)setCurCategoryName(true); break;
    case MODEL_NAME: (void)setCurChName(); break;
    case MODEL_COLOR:
        // The keys keep their own state, but the frame round the chosen one is painted on the
        // base, so the base has to be repainted too.
        if (m_BaseColor != nullptr) m_BaseColor->update();
        if (m_ColorTab != nullptr) m_ColorTab->update();
        break;
    case MODEL_ICON:
        (void)setCurIconSampleName();
        if (m_IconTab != nullptr) m_IconTab->update();
        break;
    case MODEL_FADER_BANK:
        // The page cannot stay open while this fader bank is selected, so it closes itself.
        if (modelValueInt(MODEL_FADER_BANK) == kRemoteFaderBank)
            (void)getGUISystem().sendCloseViewEvent(viewInfo().layerName(), objectName(), true);
        break;
    default: break;
    }
    return result;
}

// Each opening starts with the icon grid and shift off, whatever the page showed when it was
// closed. The value returned is that of the base class.
kerr_t View_KeyboardChAttribute::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    resetSlide();
    const kerr_t result = View_AbstractIncoming::eventOpen(rect, options);
    if (m_Keyboard != nullptr) (void)m_Keyboard->setShifted(false);
    (void)changeView(MODE_ICON, true);
    return result;
}

// The channel comes first because the other reads depend on its address. The list is moved last,
// to the chosen icon and not to the start of its category. The sample and category keys are
// skipped outside icon mode; changeView updates them on the way back.
kerr_t View_KeyboardChAttribute::eventRefresh() {
    const kerr_t result = View_AbstractIncoming::eventRefresh();
    (void)setCurChInfo();
    (void)setCurChName();
    if (m_Mode == MODE_ICON) {
        (void)setCurIconSampleName();
        (void)setCurCategoryName(false);
    }
    (void)scrollToCurIcon();
    return result;
}

kerr_t View_KeyboardChAttribute::eventOpened() { return View_AbstractIncoming::eventOpened(); }
kerr_t View_KeyboardChAttribute::eventClose() { return View_AbstractIncoming::eventClose(); }
kerr_t View_KeyboardChAttribute::eventClosed() { return View_AbstractIncoming::eventClosed(); }
kerr_t View_KeyboardChAttribute::onDone() { return View_AbstractIncoming::onDone(); }
void View_KeyboardChAttribute::paintEvent(QPaintEvent* e) { View_AbstractIncoming::paintEvent(e); }

// Succeeds only in icon mode on the focused view. In the other modes the focus chosen by
// setSelButtonFocus is meant to stay, so kFail here is an ordinary result.
kerr_t View_KeyboardChAttribute::setDefaultFocus() {
    if (!isCurrentFocusedView() || m_Mode != MODE_ICON || m_IconScroll == nullptr) return keyboardpage::kFail;
    m_IconScroll->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t View_KeyboardChAttribute::updateFocus(QWidget&) { return setDefaultFocus(); }

// Puts the focus on what belongs to the current mode: the name edit for the keyboard, otherwise
// the matching tab. It reads m_Mode, so changeView calls it after setting the new mode.
kerr_t View_KeyboardChAttribute::setSelButtonFocus() {
    if (m_Mode == MODE_KEYBOARD) return keyboardpage::focusEdit(m_LineEdit) ? 0 : keyboardpage::kFail;
    QWidget* tab = m_Mode == MODE_COLOR ? m_ColorTab : m_IconTab;
    if (tab == nullptr) return keyboardpage::kFail;
    tab->setFocus(Qt::OtherFocusReason);
    return 0;
}

// keepFocus only holds back the move to the scroll area; the focus still goes to the tab or the
// name edit. m_Mode has to be set before that: focusing the edit can lead to forcusInLineEdit,
// which would call changeView again if the mode were not yet MODE_KEYBOARD.
kerr_t View_KeyboardChAttribute::changeView(uint8_t mode, bool keepFocus) {
    if (m_Shown != nullptr && m_Keyboard != nullptr) m_Shown->hide();
    UIWidgets::PAWidget* chosen = nullptr;
    if (mode == MODE_KEYBOARD) {
        chosen = m_Keyboard;
    } else if (mode == MODE_COLOR) {
        chosen = m_BaseColor;
    } else if (mode == MODE_ICON) {
        chosen = m_BaseIcon;
        if (m_IconScroll != nullptr) m_IconScroll->show();
    }
    if (m_LineEdit != nullptr) m_LineEdit->popupMenuEnabled = mode == MODE_KEYBOARD;
    if (chosen != nullptr) {
        // Fills the rest of the page under the top strip. The table's heights do not matter once a
        // sub-view has been shown this way.
        const QSize size(800, height() - kTopHeight);
        if (chosen->size() != size) chosen->resize(size);
        chosen->show();
        m_Shown = chosen;
        m_Mode = mode;
    }
    // eventRefresh leaves these keys alone in the other modes, so they may be out of date when the
    // grid returns.
    if (mode == MODE_ICON) {
        (void)setCurIconSampleName();
        (void)setCurCategoryName(false);
    }
    (void)setSelButtonFocus();
    if (!keepFocus) (void)setDefaultFocus();
    return chosen != nullptr ? 0 : keyboardpage::kFail;
}

// ---- the channel and its name

kerr_t View_KeyboardChAttribute::setCurChInfo() {
    // Takes over the selected channel. On any failure m_ChInfo keeps its earlier value, and the
    // caller decides what follows; modelValueChanged closes the page.
    const KVariant value = modelValue(MODEL_SELECTED_CH);
    if (!value.isValid()) return keyboardpage::kFail;
    const OrvaneChInfo channel(value.toUInt32());
    if (!channel.isValid() || channel.getCategory() == OrvaneChInfo::CH_CAT_MONITOR) return keyboardpage::kFail;
    if (Widget_ChNamePlate* plate = qobject_cast<Widget_ChNamePlate*>(widgetByTag(TAG_NAME_PLATE)))
        (void)plate->setChInfo(channel);
    // Compared before the assignment, as there would be no difference to find afterwards. m_ChInfo
    // in turn must be set before refreshAddress, because evaluateParameterAddress reads it to
    // build the new addresses.
    const bool changed = channel != m_ChInfo;
    m_ChInfo = channel;
    if (changed) (void)refreshAddress(true);
    return 0;
}

kerr_t View_KeyboardChAttribute::setCurChName() {
    const KVariant stored = modelValue(MODEL_NAME);
    if (m_LineEdit == nullptr || modelData(MODEL_NAME) == nullptr || !stored.isValid()) return keyboardpage::kFail;
    // The model keeps the name as UTF-8. A null text counts as an empty name.
    const QString name = QString::fromUtf8(stored.toString() != nullptr ? stored.toString() : "");
    // When the user types, the edit already holds the text that comes back from the model.
    // Skipping the equal case avoids setting the text again in the middle of typing.
    if (name != m_LineEdit->text()) {
        // Marks the change as coming from the model. textChangedEvent then skips the permission
        // test, so merely showing a channel's name does not warn a user who may not edit it.
        m_NameUpdating = true;
        (void)m_LineEdit->setText(name);
        m_NameUpdating = false;
    }
    return 0;
}

// Besides answering, it puts a warning on the screen when the user lacks permission. It therefore
// belongs in the handling of a user's action and not in painting or refreshing.
bool View_KeyboardChAttribute::isAttributeWritable() const {
    if (OrvaneUserLevelFacade().isPermitted(m_ChInfo, (ChannelUserLevel)0)) return true;
    (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
    return false;
}

void View_KeyboardChAttribute::textChangedEvent(QString text) {
    // The edit already shows the refused text at this point, so the stored name is put back. The
    // flag lifts only the permission test; the write below is made in either case.
    if (!m_NameUpdating && !isAttributeWritable()) {
        (void)setCurChName();
        return;
    }
    (void)setModelValue(keyboardpage::utf8Value(text), MODEL_NAME);
}

// Shared by the colour keys and the icon cells. The answer goes back through returnConsumed: true
// when the user may write, false after the warning.
void View_KeyboardChAttribute::confirmAttributeButton(UIWidgets::PAButton*, bool& returnConsumed) {
    returnConsumed = isAttributeWritable();
}

// Only the selected channel in the model is written. The page itself follows when
// modelValueChanged reports it, the same way as for a channel selected elsewhere.
void View_KeyboardChAttribute::releasedChIncDecButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr || !m_ChInfo.isValid()) return;
    const unsigned int tag = pButton->tag();
    if (tag != TAG_CH_DEC && tag != TAG_CH_INC) return;
    OrvaneChInfo next = m_ChInfo;
    int steps = 0;
    // Moves at least one channel and goes on while it stands on a monitor, since setCurChInfo
    // refuses monitors and the page would close.
    do {
        if (tag == TAG_CH_DEC)
            (void)next.decId();
        else
            (void)next.incId();
    } while (next.getCategory() == OrvaneChInfo::CH_CAT_MONITOR && ++steps < kCaMaxSteps);
    (void)setModelValue(KVariant(next.toData()), MODEL_SELECTED_CH);
}

void View_KeyboardChAttribute::releasedModeButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    // The mode is the tab's distance from TAG_ICON_TAB, so the tab tags must follow the order of
    // the modes. The tab of the current mode does nothing.
    const int mode = (int)pButton->tag() - (int)TAG_ICON_TAB;
    if (mode < MODE_ICON || mode > MODE_KEYBOARD || mode == m_Mode) return;
    (void)changeView((uint8_t)mode, false);
    update();
}

// Also reached when changeView itself focuses the edit; the test of the mode ends that round.
void View_KeyboardChAttribute::forcusInLineEdit(Widget_LineEdit*) {
    if (m_Mode == MODE_KEYBOARD) return;
    (void)changeView(MODE_KEYBOARD, false);
    update();
}

void View_KeyboardChAttribute::shiftStateChanged(bool shift) { keyboardpage::handShift(*this, shift); }

// ---- the icon sub-view

kerr_t View_KeyboardChAttribute::setCurIconSampleName() {
    if (m_BaseIcon == nullptr) return keyboardpage::kFail;
    // An icon without a record (none chosen yet) has no sample names: its
    // keys hide rather than show the table's placeholder title.
    const ChIconRecord* record = modelData(MODEL_ICON) != nullptr ? recordOf(modelValueText(MODEL_ICON)) : nullptr;
    // Key i shows sample name i of the icon. An icon may have fewer names than there are keys, and
    // a key without a name is hidden.
    for (unsigned int i = 0; i < ChIconEntry::kSampleNames; ++i) {
        UIWidgets::PAButton* b = buttonByTag(TAG_SAMPLE_NAME_1 + i);
        if (b == nullptr) continue;
        const char* sample = record != nullptr ? record->entry.sampleNames[i] : nullptr;
        if (sample != nullptr) {
            b->setTitle(QLatin1String(sample));
            b->show();
            b->update();
        } else {
            b->hide();
        }
    }
    return record != nullptr ? 0 : keyboardpage::kFail;
}

// The table depends on the channel, so an index into it is good only as long as m_ChInfo stays the
// same.
const ChCategoryEntry* View_KeyboardChAttribute::getCurCategoryTable(unsigned int& count) const {
    return chCategoryTable(m_ChInfo, count);
}

// Shows the stored category on its key and in the menu, if there is one. With scroll set it also
// brings the icons of that category into view.
kerr_t View_KeyboardChAttribute::setCurCategoryName(bool scroll) {
    if (modelData(MODEL_CATEGORY) == nullptr) return keyboardpage::kFail;
    unsigned int count = 0;
    const ChCategoryEntry* list = getCurCategoryTable(count);
    const QString stored = modelValueText(MODEL_CATEGORY);
    // A stored text that is not in the channel's table falls back to entry 0. The table therefore
    // needs at least one entry.
    int position = 0;
    for (unsigned int i = 0; i < count; ++i)
        if (stored == QLatin1String(list[i].text)) {
            position = (int)i;
            break;
        }
    if (scroll) (void)scrollIconListToCategory(list[position].iconCategory);
    if (m_CategoryButton != nullptr) {
        m_CategoryButton->setTitle(QLatin1String(list[position].text));
        // For this kind of channel the category is shown but cannot be changed.
        m_CategoryButton->setEnabled(m_ChInfo.getCategory() != OrvaneChInfo::CH_CAT_FX_RTN);
        m_CategoryButton->update();
    }
    if (m_CategoryMenu != nullptr) (void)m_CategoryMenu->setSelectIndex(position);
    return 0;
}

kerr_t View_KeyboardChAttribute::scrollIconListToCategory(CATEGORY_TYPE category) {
    if (m_IconScroll == nullptr || !m_CategoryRows.contains(category)) return keyboardpage::kFail;
    m_IconScroll->setOffsetValue(m_CategoryRows.value(category));
    return 0;
}

kerr_t View_KeyboardChAttribute::scrollToCurIcon() {
    if (modelData(MODEL_ICON) == nullptr || m_IconScroll == nullptr) return keyboardpage::kFail;
    const QString icon = modelValueText(MODEL_ICON);
    // Searches by object name, which setIconList set to the icon's name. An empty name is ruled
    // out first, because findChild would take it as matching any button.
    UIWidgets::PAButton* button = icon.isEmpty() ? nullptr : m_IconScroll->findChild<UIWidgets::PAButton*>(icon);
    if (button == nullptr || button->parentWidget() == nullptr) return keyboardpage::kFail;
    // The button sits at (0, 0) in its cell, so the cell's position counts. Taking off the 15
    // pixels of setIconList gives the top of the row again.
    m_IconScroll->setOffsetValue(button->parentWidget()->y() - 15);
    return 0;
}

// Only repaints the icon tab; the range test rejects a button that is not a cell of the grid.
void View_KeyboardChAttribute::pressedIconButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr || m_IconTab == nullptr) return;
    const int index = (int)pButton->tag() - (int)TAG_ICON_FIRST;
    if (index >= 0 && index < m_IconRecords.size()) m_IconTab->update();
}

// Builds the menu for the current channel with the stored category selected, or returns null if
// there is no category or no key to attach it to. The menu is a child of the page, so its position
// is worked out in page coordinates.
Widget_PopupMenu* View_KeyboardChAttribute::makeCategoryPouupMenu() {
    if (modelData(MODEL_CATEGORY) == nullptr || m_BaseIcon == nullptr || m_CategoryButton == nullptr) return nullptr;
    unsigned int count = 0;
    const ChCategoryEntry* list = getCurCategoryTable(count);
    QStringList items;
    int selected = 0;
    const QString stored = modelValueText(MODEL_CATEGORY);
    for (unsigned int i = 0; i < count; ++i) {
        items << QLatin1String(list[i].text);
        if (stored == items.last() && selected == 0) selected = (int)i;
    }
    const int h = Widget_PopupMenu::getHeight(count);
    const QRect button = m_CategoryButton->geometry();
    const int x = m_BaseIcon->x() + button.right();
    // Centred on the page's height, not on the key. The nozzle offset makes up for this: the key's
    // middle is 178 + (27 + 68) / 2 = 225 on the page, so a menu at y 60 gets 225 - 60 - 30 = 135.
    const int y = height() / 2 - h / 2;
    Widget_PopupMenu* menu = new (std::nothrow) Widget_PopupMenu(*this, QRect(x, y, 200, h), items, selected, 13);
    if (menu == nullptr) return nullptr;
    menu->setTag(TAG_CATEGORY_MENU);
    (void)menu->setNozzle(Widget_PopupMenu::NOZZLE_LEFT,
                          m_BaseIcon->y() + (button.top() + button.bottom()) / 2 - y - 30);
    connect(menu, &Widget_PopupMenu::selected, this, &View_KeyboardChAttribute::selectPopupMenuCategory);
    return menu;
}

void View_KeyboardChAttribute::releaseButtonPopupCategory(UIWidgets::PAButton*) {
    // Made anew at each press, because the channel and with it the category table may have changed
    // since the last time.
    delete m_CategoryMenu;
    m_CategoryMenu = makeCategoryPouupMenu();
    if (m_CategoryMenu != nullptr) (void)m_CategoryMenu->show(true);
}

void View_KeyboardChAttribute::selectPopupMenuCategory(int32_t selectedIndex) {
    unsigned int count = 0;
    const ChCategoryEntry* list = getCurCategoryTable(count);
    // The range comes first, so an index outside the table ends quietly and the permission warning
    // appears only for a real choice. The key's title and the scroll position follow from
    // modelValueChanged.
    if (selectedIndex < 0 || (unsigned int)selectedIndex >= count || !isAttributeWritable()) return;
    (void)setModelValue(keyboardpage::utf8Value(QLatin1String(list[selectedIndex].text)), MODEL_CATEGORY);
}

void View_KeyboardChAttribute::releaseButtonSampleName(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr || !isAttributeWritable()) return;
    // The title is the sample text itself, so what the key shows is what becomes the channel's
    // name. The local array keeps the bytes alive during the call.
    const QByteArray bytes = pButton->title().toLatin1();
    (void)setModelValue(KVariant(bytes.constData(), (unsigned int)bytes.size()), MODEL_NAME);
}

// ---- painting

void View_KeyboardChAttribute::paintTabBackground(UIWidgets::PAButton& tab, bool active, QPainter& painter) {
    UIWidgets::DrawHelper::drawBackground(painter, tab.rect(), PaintStateInfo::IMAGE_TYPE_9PARTS,
                                          kCaTabImages[active ? 1 : 0][tab.isHandled() ? 1 : 0]);
}

void View_KeyboardChAttribute::paintSelIconButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    UIWidgets::PAButton* tab = qobject_cast<UIWidgets::PAButton*>(widget);
    if (tab == nullptr) {
        returnConsumed = false;
        return;
    }
    QPainter painter(tab);
    const bool active = m_Mode == MODE_ICON;
    paintTabBackground(*tab, active, painter);
    ChIconRecord* record = m_IconsByName.value(modelValueText(MODEL_ICON), nullptr);
    if (record != nullptr && modelData(MODEL_ICON) != nullptr) {
        // A reference into the record, so the picture made below is kept. It is made at the first
        // painting in this look, and later paintings reuse it.
        QPixmap& picture = active ? record->tabActive : record->tabInactive;
        if (picture.isNull())
            (void)OrvaneGUIHelper::getColoredChIcon(picture, QLatin1String(record->entry.name),
                                                    OrvaneGUIHelper::CH_ICON_NORMAL,
                                                    QColor(QLatin1String(active ? "#181818" : "#a6a6a6")));
        UIWidgets::DrawHelper::drawPixmap(painter, QPoint(5, 5), picture);
    }
    returnConsumed = true;
}

void View_KeyboardChAttribute::paintSelColorButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    UIWidgets::PAButton* tab = qobject_cast<UIWidgets::PAButton*>(widget);
    if (tab == nullptr) {
        returnConsumed = false;
        return;
    }
    QPainter painter(tab);
    paintTabBackground(*tab, m_Mode == MODE_COLOR, painter);
    if (modelData(MODEL_COLOR) != nullptr) {
        const QByteArray colour = modelValueText(MODEL_COLOR).toUtf8();
        // A colour without a row in the image table leaves the plain tab background.
        if (const ChColorImageEntry* row = chColorImage(colour.constData()))
            UIWidgets::DrawHelper::drawImage(painter, QPoint(0, 0),
                                             QLatin1String(tab->isHandled() ? row->pressedImage : row->image));
    }
    returnConsumed = true;
}

void View_KeyboardChAttribute::paintChInDecButtonEvent(UIWidgets::PAWidget* widget, QPaintEvent&,
                                                       bool& returnConsumed) {
    UIWidgets::PAButton* button = qobject_cast<UIWidgets::PAButton*>(widget);
    const char* image = nullptr;
    if (button != nullptr && button->tag() == TAG_CH_DEC)
        image = button->isHandled() ? ":/ChView/ChView_rew_bt_off" : ":/ChView/ChView_rew_bt_off_handled";
    else if (button != nullptr && button->tag() == TAG_CH_INC)
        image = button->isHandled() ? ":/ChView/ChView_fwd_bt_off" : ":/ChView/ChView_fwd_bt_off_handled";
    if (image == nullptr) {
        returnConsumed = false;
        return;
    }
    QPainter painter(button);
    // The arrow is drawn inside the larger touch area of 75 by 75.
    UIWidgets::DrawHelper::drawImage(painter, QPoint(22, 33), QLatin1String(image));
    returnConsumed = true;
}

void View_KeyboardChAttribute::paintColorViewEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    UIWidgets::PABase* base = qobject_cast<UIWidgets::PABase*>(widget);
    if (base == nullptr) {
        returnConsumed = false;
        return;
    }
    QPainter painter(base);
    UIWidgets::DrawHelper::fillRect(painter, base->rect(), Qt::black);
    // At most one key gets the frame: the search stops at the first one that is on.
    for (UIWidgets::PAButton* key : m_ColorKeys) {
        if (key == nullptr || !key->isOnState()) continue;
        const QRect r = key->geometry().adjusted(-kCaColorFrameOut, -kCaColorFrameOut, kCaColorFrameOut,
                                                 kCaColorFrameOut);
        (void)UIWidgets::DrawHelper::drawImage9Parts(painter, r, QLatin1String(kCaFocusBar), kCaFrameBorder,
                                                     kCaFrameBorder, kCaFrameBorder, kCaFrameBorder);
        break;
    }
    returnConsumed = true;
}

void View_KeyboardChAttribute::paintIconButtons(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    returnConsumed = true;
    UIWidgets::PAButton* button = qobject_cast<UIWidgets::PAButton*>(widget);
    if (button == nullptr) return;
    QPainter painter(button);
    UIWidgets::DrawHelper::fillRect(painter, button->rect(), Qt::black);
    // The range test also covers a button whose record is gone; it is then painted plain black.
    const int index = (int)button->tag() - (int)TAG_ICON_FIRST;
    if (index < 0 || index >= m_IconRecords.size()) return;
    const ChIconRecord& record = *m_IconRecords[index];
    const bool chosen = button->isOnState();
    const QPixmap& picture = chosen ? record.gridOn : record.gridOff;
    UIWidgets::DrawHelper::drawPixmap(painter, QPoint((button->width() - picture.width()) / 2, 0), picture);
    // The upper 50 pixels are left to the picture and the caption is centred in what remains.
    const QRect below(0, 50, button->width(), button->height() - 50);
    (void)UIWidgets::DrawHelper::drawText(painter, below, button->title(), 6,
                                          QColor(QLatin1String(chosen ? "#ffffff" : "#808080")), Qt::AlignCenter);
    // Drawn last, so picture and caption do not cover it. Unlike the colour keys, the frame lies
    // inside the button's own rectangle, so the cell can paint it itself.
    if (chosen)
        (void)UIWidgets::DrawHelper::drawImage9Parts(painter, button->rect(), QLatin1String(kCaFocusBar),
                                                     kCaFrameBorder, kCaFrameBorder, kCaFrameBorder, kCaFrameBorder);
}

void View_KeyboardChAttribute::paintIconViewEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    if (widget != nullptr) {
        QPainter painter(widget);
        UIWidgets::DrawHelper::fillRect(painter, widget->rect(), Qt::black);
    }
    returnConsumed = true;
}

void View_KeyboardChAttribute::paintIconListBase(UIWidgets::PAWidget* widget, QPaintEvent& event,
                                                 bool& returnConsumed) {
    paintIconViewEvent(widget, event, returnConsumed);
}

void View_KeyboardChAttribute::paintBtnCategoryPopupMeunuEvent(UIWidgets::PAWidget*, QPaintEvent&,
                                                               bool& returnConsumed) {
    returnConsumed = false;
}

}  // namespace ORVANE
