/*
 * Drives the MIDI settings page: three tabs over two panels, where the program change and control
 * change tabs share the event panel and its one list. setVisibleTab picks the panel and hands the
 * mode to setVisibleEventChange, which rebinds the Tx and Rx toggles and has
 * updateChangeEventTable reload m_List and the table. The cells keep pointers into m_List, so they
 * must be detached before the list is reloaded or destroyed. The port and channel pull-downs write
 * through selectPopup, and modelValueChanged brings their titles up to date. Releasing a row or
 * choosing a menu item opens another view.
 */
#include "OrvaneGUI/Setting/View_SettingMIDI.h"

#include <new>

#include <QPainter>

#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/SettingScrollBar_p.h"
#include "OrvaneGUI/Setting/Util_controlChange.h"
#include "OrvaneGUI/Setting/Util_programChange.h"
#include "OrvaneGUI/Setting/Widget_ChangeEventListCell.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory MidiPageFactory;
using UIWidgets::PAButton;
using UIWidgets::PaintStateInfo;

const kerr_t kMidiPageFail = (kerr_t)0x80000000;
const unsigned int kMidiPageCentred = Qt::AlignHCenter | Qt::AlignVCenter;
const unsigned int kMidiPageLeft = Qt::AlignLeft | Qt::AlignVCenter;
const unsigned int kMidiPageRight = Qt::AlignRight | Qt::AlignVCenter;
const char kMidiPageHeaderColour[] = "#9CA815";
const unsigned int kMidiPageHeaderFont = 11;
const int kMidiPageHeaderInset = 20;
// The position is the slot number given to setParameterName, so the order must follow the SLOT_
// values: ports, channels, then the two mode settings.
const char* const kMidiPageSlots[6] = {
    "/Setup/MIDI:0/Port:0/Tx:0",    "/Setup/MIDI:0/Port:0/Rx:0",
    "/Setup/MIDI:0/Channel:0/Tx:0", "/Setup/MIDI:0/Channel:0/Rx:0",
    "/Setup/MIDI:0/ProgramChange:0/Mode:0/Type:0", "/Setup/MIDI:0/ProgramChange:0/Mode:0/Bank:0"};
// The event panel's Tx and Rx toggles per list mode.
const char* const kMidiPageEventToggles[2][2] = {
    {"/Setup/MIDI:0/ProgramChange:0/Tx:0", "/Setup/MIDI:0/ProgramChange:0/Rx:0"},
    {"/Setup/MIDI:0/ControlChange:0/Tx:0", "/Setup/MIDI:0/ControlChange:0/Rx:0"}};
// These texts are both the titles and what selectPopup writes to the model; updatePort compares
// against the first one.
const char* const kMidiPagePorts[2] = {"Off", "USB"};
// One channel block: 128 rows of 46 pixels.
const int kMidiPageBlockOffset = 128 * View_SettingMIDI::kCellPitch;

// The image argument is pasted into string literals, so it has to be a literal itself: "l" gives
// :/Common/Button/bt_tab_l_off. States 0 and 1 are the ones setVisibleTab switches between.
#define MIDI_TAB(title, image)                                                                              \
    {                                                                                                       \
        PAButton::Select, false, title, kMidiPageCentred, 2,                                                \
            {{KVariant(0), 11, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,              \
              ":/Common/Button/bt_tab_" image "_off", ":/Common/Button/bt_tab_" image "_off_handled"},      \
             {KVariant(1), 11, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,              \
              ":/Common/Button/bt_tab_" image "_on", ":/Common/Button/bt_tab_" image "_on_handled"}},       \
            0                                                                                               \
    }
const UIWidgets::PAButtonData kMidiTabSetup = MIDI_TAB("Setup", "l");
const UIWidgets::PAButtonData kMidiTabProgram = MIDI_TAB("Program Change", "c");
const UIWidgets::PAButtonData kMidiTabControl = MIDI_TAB("Control Change", "r");
#undef MIDI_TAB

#define MIDI_TOGGLE(title, font, offImage, onImage)                                                          \
    {                                                                                                        \
        PAButton::ToggleOnRelease, true, title, kMidiPageCentred, 2,                                         \
            {{KVariant(0), font, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, offImage,    \
              offImage "_handled"},                                                                          \
             {KVariant(1), font, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, onImage,     \
              onImage "_handled"}},                                                                          \
            0                                                                                                \
    }
const UIWidgets::PAButtonData kMidiToggleTx = MIDI_TOGGLE("Tx", 11, ":/Common/Button/bt_off", ":/Common/Button/bt_on");
const UIWidgets::PAButtonData kMidiToggleRx = MIDI_TOGGLE("Rx", 11, ":/Common/Button/bt_off", ":/Common/Button/bt_on");
const UIWidgets::PAButtonData kMidiToggleOmni =
    MIDI_TOGGLE("Omni", 7, ":/Setting/MIDI/bt_off", ":/Common/Button/bt_on");
const UIWidgets::PAButtonData kMidiToggleBank =
    MIDI_TOGGLE("Bank", 7, ":/Setting/MIDI/bt_off", ":/Common/Button/bt_on");
#undef MIDI_TOGGLE

// The two radios share one parameter and differ in the value of their on state, 0 for Single and 1
// for Multi. The off state carries -1, which is neither of these.
#define MIDI_RADIO(title, onValue, offImage, onImage)                                                       \
    {                                                                                                       \
        PAButton::Select, true, title, kMidiPageCentred, 2,                                                 \
            {{KVariant((int32_t)-1), 7, "#a6a6a6", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS,      \
              offImage, offImage "_handled"},                                                               \
             {KVariant((int32_t)onValue), 7, "#181818", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, \
              onImage, onImage "_handled"}},                                                                \
            0                                                                                               \
    }
const UIWidgets::PAButtonData kMidiRadioSingle =
    MIDI_RADIO("Single", 0, ":/Common/Button/bt_l_off", ":/Common/Button/bt_l_on");
const UIWidgets::PAButtonData kMidiRadioMulti =
    MIDI_RADIO("Multi", 1, ":/Common/Button/bt_r_off", ":/Common/Button/bt_r_on");
#undef MIDI_RADIO

#define MIDI_PUSH(title, font, colour, type, image)                                                           \
    {                                                                                                        \
        PAButton::Push, false, title, kMidiPageCentred, 1,                                                   \
            {{KVariant(0), font, colour, nullptr, nullptr, type, image, image "_handled"}, {}}, 0              \
    }
// The title is empty here because updatePort and updateCh set it from the model.
const UIWidgets::PAButtonData kMidiPullDown =
    MIDI_PUSH("", 11, "#FFFFFF", PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/PullDown/pulldown_bt");
const UIWidgets::PAButtonData kMidiUp = MIDI_PUSH("", 11, "#FFFFFF", PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/MIDI/up_bt");
const UIWidgets::PAButtonData kMidiDown =
    MIDI_PUSH("", 11, "#FFFFFF", PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Setting/MIDI/down_bt");
#undef MIDI_PUSH

#define MIDI_HEADER(title, align)                                                                                  \
    {                                                                                                              \
        PAButton::Push, false, title, align, 1,                                                                    \
            {{KVariant(0), kMidiPageHeaderFont, kMidiPageHeaderColour, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, \
              "#242424", "#242424"},                                                                               \
             {}},                                                                                                  \
            0                                                                                                      \
    }
const UIWidgets::PAButtonData kMidiHeaderCh = MIDI_HEADER("Ch", kMidiPageCentred);
const UIWidgets::PAButtonData kMidiHeaderNo = MIDI_HEADER("No.", kMidiPageCentred);
// No title here: the column serves two tabs, so paintHeaderChangeEvent draws the text that fits
// the current one.
const UIWidgets::PAButtonData kMidiHeaderEvent = MIDI_HEADER("", kMidiPageLeft);
#undef MIDI_HEADER

#define MIDI_LABEL(title, font, align) \
    { false, font, "#bebebe", align, title, {KVariant(0), 0, nullptr} }
const UIWidgets::PALabelData kMidiLabelTx = MIDI_LABEL("Tx", 10, kMidiPageCentred);
const UIWidgets::PALabelData kMidiLabelRx = MIDI_LABEL("Rx", 10, kMidiPageCentred);
const UIWidgets::PALabelData kMidiLabelPort = MIDI_LABEL("Port", 12, kMidiPageRight);
const UIWidgets::PALabelData kMidiLabelCh = MIDI_LABEL("Ch", 12, kMidiPageRight);
const UIWidgets::PALabelData kMidiLabelProgram = MIDI_LABEL("Program Change", 12, kMidiPageRight);
const UIWidgets::PALabelData kMidiLabelControl = MIDI_LABEL("Control Change", 12, kMidiPageRight);
#undef MIDI_LABEL

#define MIDI_IMAGE(name, image) \
    const UIWidgets::PABaseData name = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, image}}
MIDI_IMAGE(kMidiPanel, ":/Setting/MIDI/bg_midi");
MIDI_IMAGE(kMidiDivider, ":/Setting/MIDI/midi_cell_header");
MIDI_IMAGE(kMidiTopShade, ":/Setting/MIDI/midi_scrollarea_top_shade");
MIDI_IMAGE(kMidiBottomShade, ":/Setting/MIDI/midi_scrollarea_bottom_shade");
MIDI_IMAGE(kMidiModeBox, ":/Setting/MIDI/bg_midi_mode");
#undef MIDI_IMAGE
const UIWidgets::PABaseData kMidiListArea = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "#242424"}};

// Rows identify their widgets by tag; the name field stays null. Positions count from the parent's
// corner, so the rows of a panel or box start again at 0.
#define MIDI_ROW(type, tag, x, y, w, h, param, click, opaque, data, children) \
    { MidiPageFactory::type, nullptr, tag, x, y, w, h, param, nullptr, nullptr, click, false, opaque, nullptr, nullptr, data, children }

// The four pull-downs carry no parameter address, since their values need converting in
// updatePort, updateCh and selectPopup. The toggles are bound straight to theirs.
const MidiPageFactory::WidgetData kMidiSetupRows[] = {
    MIDI_ROW(WT_LABEL, 0, 264, 39, 127, 16, nullptr, false, false, &kMidiLabelTx, nullptr),
    MIDI_ROW(WT_LABEL, 0, 407, 39, 127, 16, nullptr, false, false, &kMidiLabelRx, nullptr),
    MIDI_ROW(WT_LABEL, 0, 80, 55, 150, 42, nullptr, false, false, &kMidiLabelPort, nullptr),
    MIDI_ROW(WT_BUTTON, View_SettingMIDI::TAG_PORT_TX, 264, 55, 127, 42, nullptr, true, false, &kMidiPullDown, nullptr),
    MIDI_ROW(WT_BUTTON, View_SettingMIDI::TAG_PORT_RX, 407, 55, 127, 42, nullptr, true, false, &kMidiPullDown, nullptr),
    MIDI_ROW(WT_LABEL, 0, 80, 110, 150, 42, nullptr, false, false, &kMidiLabelCh, nullptr),
    MIDI_ROW(WT_BUTTON, View_SettingMIDI::TAG_CH_TX, 264, 110, 127, 42, nullptr, true, false, &kMidiPullDown, nullptr),
    MIDI_ROW(WT_BUTTON, View_SettingMIDI::TAG_CH_RX, 407, 110, 127, 42, nullptr, true, false, &kMidiPullDown, nullptr),
    MIDI_ROW(WT_LABEL, 0, 80, 165, 150, 42, nullptr, false, false, &kMidiLabelProgram, nullptr),
    MIDI_ROW(WT_BUTTON, 9, 264, 165, 127, 42, "/Setup/MIDI:0/ProgramChange:0/Tx:0", true, false, &kMidiToggleTx,
             nullptr),
    MIDI_ROW(WT_BUTTON, 10, 407, 165, 127, 42, "/Setup/MIDI:0/ProgramChange:0/Rx:0", true, false, &kMidiToggleRx,
             nullptr),
    MIDI_ROW(WT_LABEL, 0, 80, 225, 150, 42, nullptr, false, false, &kMidiLabelControl, nullptr),
    MIDI_ROW(WT_BUTTON, 11, 264, 225, 127, 42, "/Setup/MIDI:0/ControlChange:0/Tx:0", true, false, &kMidiToggleTx,
             nullptr),
    MIDI_ROW(WT_BUTTON, 12, 407, 225, 127, 42, "/Setup/MIDI:0/ControlChange:0/Rx:0", true, false, &kMidiToggleRx,
             nullptr),
    {}};

const MidiPageFactory::WidgetData kMidiModeRows[] = {
    MIDI_ROW(WT_BUTTON, 26, 50, 2, 75, 39, "/Setup/MIDI:0/ProgramChange:0/Mode:0/Type:0", true, false,
             &kMidiRadioSingle, nullptr),
    MIDI_ROW(WT_BUTTON, 27, 125, 2, 75, 39, "/Setup/MIDI:0/ProgramChange:0/Mode:0/Type:0", true, false,
             &kMidiRadioMulti, nullptr),
    MIDI_ROW(WT_BUTTON, 28, 66, 42, 66, 39, "/Setup/MIDI:0/ProgramChange:0/Mode:0/Omni:0", true, false,
             &kMidiToggleOmni, nullptr),
    MIDI_ROW(WT_BUTTON, 29, 132, 42, 66, 39, "/Setup/MIDI:0/ProgramChange:0/Mode:0/Bank:0", true, false,
             &kMidiToggleBank, nullptr),
    {}};

// The list area is 184 pixels high, four rows of 46. The Tx and Rx toggles have no address yet;
// setVisibleEventChange gives them the one for the current mode.
const MidiPageFactory::WidgetData kMidiEventRows[] = {
    MIDI_ROW(WT_BUTTON, View_SettingMIDI::TAG_HEADER_CH, 112, 4, 91, 41, nullptr, false, false, &kMidiHeaderCh, nullptr),
    MIDI_ROW(WT_BASE, 0, 203, 4, 1, 41, nullptr, false, false, &kMidiDivider, nullptr),
    MIDI_ROW(WT_BUTTON, View_SettingMIDI::TAG_HEADER_NO, 204, 4, 64, 41, nullptr, false, false, &kMidiHeaderNo, nullptr),
    MIDI_ROW(WT_BASE, 0, 268, 4, 1, 41, nullptr, false, false, &kMidiDivider, nullptr),
    MIDI_ROW(WT_BUTTON, View_SettingMIDI::TAG_HEADER_EVENT, 269, 4, 390, 41, nullptr, false, false, &kMidiHeaderEvent,
             nullptr),
    MIDI_ROW(WT_BASE, View_SettingMIDI::TAG_LIST, 112, 45, 548, 184, nullptr, true, false, &kMidiListArea, nullptr),
    MIDI_ROW(WT_SCROLL_BAR, View_SettingMIDI::TAG_SCROLL_BAR, 665, 45, 23, 184, nullptr, true, false,
             &kSettingScrollBar, nullptr),
    MIDI_ROW(WT_BUTTON, View_SettingMIDI::TAG_UP, 29, 93, 66, 42, nullptr, true, false, &kMidiUp, nullptr),
    MIDI_ROW(WT_BUTTON, View_SettingMIDI::TAG_DOWN, 29, 139, 66, 42, nullptr, true, false, &kMidiDown, nullptr),
    MIDI_ROW(WT_BASE, 0, 11, 4, 778, 23, nullptr, false, false, &kMidiTopShade, nullptr),
    MIDI_ROW(WT_BASE, View_SettingMIDI::TAG_BOTTOM_SHADE, 11, 208, 778, 23, nullptr, false, false, &kMidiBottomShade,
             nullptr),
    MIDI_ROW(WT_BUTTON, View_SettingMIDI::TAG_EVENT_TX, 266, 265, 125, 42, nullptr, true, false, &kMidiToggleTx,
             nullptr),
    MIDI_ROW(WT_BUTTON, View_SettingMIDI::TAG_EVENT_RX, 407, 265, 125, 42, nullptr, true, false, &kMidiToggleRx,
             nullptr),
    MIDI_ROW(WT_BASE, View_SettingMIDI::TAG_MODE_BOX, 567, 238, 203, 84, nullptr, false, false, &kMidiModeBox,
             kMidiModeRows),
    {}};

// Both panels fill the same rectangle, so setVisibleTab has to hide one whenever it shows the
// other.
const MidiPageFactory::WidgetData kMidiPageRows[] = {
    MIDI_ROW(WT_BUTTON, View_SettingMIDI::TAG_TAB_SETUP, 115, 58, 190, 42, nullptr, true, false, &kMidiTabSetup,
             nullptr),
    MIDI_ROW(WT_BUTTON, View_SettingMIDI::TAG_TAB_PROGRAM, 305, 58, 190, 42, nullptr, true, false, &kMidiTabProgram,
             nullptr),
    MIDI_ROW(WT_BUTTON, View_SettingMIDI::TAG_TAB_CONTROL, 495, 58, 190, 42, nullptr, true, false, &kMidiTabControl,
             nullptr),
    MIDI_ROW(WT_BASE, View_SettingMIDI::TAG_SETUP_PANEL, 0, 100, 800, 334, nullptr, false, true, &kMidiPanel,
             kMidiSetupRows),
    MIDI_ROW(WT_BASE, View_SettingMIDI::TAG_EVENT_PANEL, 0, 100, 800, 334, nullptr, false, true, &kMidiPanel,
             kMidiEventRows),
    {}};
#undef MIDI_ROW

// Gives null for a null base or where the tag leads to no button. The constructor leans on this
// and goes on without a missing widget.
PAButton* midiPageButton(const UIWidgets::PAWidget* base, unsigned int tag) {
    return base != nullptr ? qobject_cast<PAButton*>(base->findChildByTag(tag, 0xFFFFFFFF)) : nullptr;
}

}  // namespace

// setVisibleTab enables the items by their positions 0 and 2, so moving an entry means changing it
// there too. The 1 before a method name is Qt's text form of a slot, so renaming a handler breaks
// the link without a compile error.
const OrvaneContextMenuItemData View_SettingMIDI::menuTable[] = {
    {OrvaneContextMenuItemData::KIND_ITEM, "Clear All", 1, 1, ":/Common/ContextMenu/icon_clearall", "1clearAll()"},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "Default All", 1, 1, ":/Common/ContextMenu/icon_default", "1defaultAll()"},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// The steps depend on each other: the factory creates the widgets, and only then can they be
// looked up by tag, wired, and given their popups and table.
View_SettingMIDI::View_SettingMIDI(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent),
      m_List(0, ChangeEventItemCacheList::DATE_MMDDYYYY, ChangeEventItemCacheList::TIME_24HOUR) {
    setObjectName(QStringLiteral("View_SettingMIDI"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_midi"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kMidiPageRows);
    for (unsigned int i = 0; i < 6; ++i) setParameterName(QLatin1String(kMidiPageSlots[i]), i, i == 5);

    // Tabs and their panels.
    UIWidgets::PAWidget* setupPanel = findChildByTag(TAG_SETUP_PANEL, 0xFFFFFFFF);
    UIWidgets::PAWidget* eventPanel = findChildByTag(TAG_EVENT_PANEL, 0xFFFFFFFF);
    // The order sets the meaning of m_SelectedTab: 0 setup, 1 program change, 2 control change. A
    // missing tab button leaves the lists short, and setVisibleTab then fails on their size.
    for (unsigned int tag : {TAG_TAB_SETUP, TAG_TAB_PROGRAM, TAG_TAB_CONTROL}) {
        PAButton* tab = midiPageButton(this, tag);
        if (tab == nullptr) continue;
        connect(tab, &PAButton::pressed, this, &View_SettingMIDI::pressTab);
        m_TabButtons.append(tab);
        // One panel stands for both list tabs, so entries 1 and 2 are the same widget.
        m_TabPanels.append(tag == TAG_TAB_SETUP ? setupPanel : eventPanel);
    }

    // Setup panel: the pull-downs and their popups.
    for (int i = 0; i < 16; ++i) m_ChList << QStringLiteral("Ch %1").arg(i + 1);
    m_PortList << QLatin1String(kMidiPagePorts[0]) << QLatin1String(kMidiPagePorts[1]);
    // Same order as the tags from TAG_PORT_TX on, the slots and the m_Popups entries; changing one
    // means changing all.
    void (View_SettingMIDI::*const handlers[4])(int32_t) = {
        &View_SettingMIDI::selectPopupMenuPortTx, &View_SettingMIDI::selectPopupMenuPortRx,
        &View_SettingMIDI::selectPopupMenuChTx, &View_SettingMIDI::selectPopupMenuChRx};
    for (unsigned int i = 0; i < 4; ++i) {
        PAButton* b = midiPageButton(setupPanel, TAG_PORT_TX + i);
        m_PopupButtons[i] = b;
        if (b == nullptr) continue;
        connect(b, &PAButton::released, this, &View_SettingMIDI::releasedButtonPopup);
        // Index 0 and 1 are the ports, 2 and 3 the channels, and the even ones are the Tx side,
        // whose popup opens to the left of its button.
        m_Popups[i] = makeSourcePouupMenu(b, i < 2 ? m_PortList : m_ChList, (i % 2) == 0);
        if (m_Popups[i] != nullptr) connect(m_Popups[i], &Widget_PopupMenu::selected, this, handlers[i]);
    }

    // Event panel.
    m_HeaderCh = midiPageButton(eventPanel, TAG_HEADER_CH);
    m_HeaderEvent = midiPageButton(eventPanel, TAG_HEADER_EVENT);
    if (m_HeaderCh != nullptr)
        connect(m_HeaderCh, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingMIDI::paintHeaderCh);
    if (m_HeaderEvent != nullptr)
        connect(m_HeaderEvent, &UIWidgets::PAWidget::delegatePaintEvent, this,
                &View_SettingMIDI::paintHeaderChangeEvent);
    m_EventToggles[0] = midiPageButton(eventPanel, TAG_EVENT_TX);
    m_EventToggles[1] = midiPageButton(eventPanel, TAG_EVENT_RX);
    if (UIWidgets::PAWidget* list = eventPanel != nullptr ? eventPanel->findChildByTag(TAG_LIST, 0xFFFFFFFF) : nullptr) {
        m_Table = new (std::nothrow) OrvaneTable(list, Qt::Vertical, (unsigned int)m_List.size(), *this);
        if (m_Table != nullptr) {
            m_Table->setTag(TAG_TABLE);
            m_Table->setGeometry(list->rect());
            (void)m_Table->setGridSize(kCellPitch);
            m_Table->setFocusPolicy(Qt::ClickFocus);
        }
    }
    m_ScrollBar = eventPanel != nullptr
                      ? qobject_cast<Widget_ScrollBar*>(eventPanel->findChildByTag(TAG_SCROLL_BAR, 0xFFFFFFFF))
                      : nullptr;
    if (m_ScrollBar != nullptr && m_Table != nullptr) (void)m_ScrollBar->setBuddy(m_Table);
    for (unsigned int i = 0; i < 2; ++i) {
        // TAG_DOWN has to be TAG_UP plus 1 for this lookup.
        m_MoveButtons[i] = midiPageButton(eventPanel, TAG_UP + i);
        if (m_MoveButtons[i] != nullptr)
            connect(m_MoveButtons[i], &PAButton::released, this, &View_SettingMIDI::releasedButtonMoveCh);
    }
    // The bottom shade starts at 208 and the list ends at 229, so it lies over the lowest 21
    // pixels of the list. Letting mouse events through keeps the row beneath reachable.
    if (eventPanel != nullptr)
        if (UIWidgets::PAWidget* shade = eventPanel->findChildByTag(TAG_BOTTOM_SHADE, 0xFFFFFFFF))
            shade->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    m_ModeBox = eventPanel != nullptr ? eventPanel->findChildByTag(TAG_MODE_BOX, 0xFFFFFFFF) : nullptr;

    (void)getContextMenu().createItems(this, menuTable);
}

View_SettingMIDI::~View_SettingMIDI() {
    // The rows point into the list model, which goes before the table.
    if (m_Table != nullptr)
        for (unsigned int line = 0; line < m_Table->cellCount(); ++line)
            if (Widget_ChangeEventListCell* c = qobject_cast<Widget_ChangeEventListCell*>(m_Table->tableCell(line)))
                (void)c->attachChangeEventItemCache(line, nullptr);
    for (Widget_PopupMenu* p : m_Popups) delete p;
}

// Places the popup beside its button, level with the middle of it. The button's position counts
// from its panel and the popup's from the page, hence the added panel y; the panels start at x 0,
// so x needs no such step.
Widget_PopupMenu* View_SettingMIDI::makeSourcePouupMenu(PAButton* button, const QStringList& items, bool sendSide) {
    UIWidgets::PAWidget* panel = button != nullptr ? button->parentPAWidget() : nullptr;
    if (panel == nullptr) return nullptr;
    int h = Widget_PopupMenu::getHeight((unsigned int)items.size());
    const int pageHeight = height();
    // A popup taller than the page is cut to one row fewer than fit: with a page of 480 and rows
    // of 40, 480 / 40 - 1 gives 11 rows.
    if (h > pageHeight) h = Widget_PopupMenu::getHeight((unsigned int)(pageHeight / Widget_PopupMenu::kRowHeight - 1));
    const QRect b = button->geometry();
    // For Tx the popup ends where the button begins; for Rx it starts on the button's last pixel,
    // at 407 + 127 - 1 = 533.
    const int left = sendSide ? b.x() - kPopupWidth : b.x() + b.width() - 1;
    // For the port buttons the middle is (55 + 96) / 2 = 75 in the panel, 175 on the page, and
    // half the popup's height goes above it.
    const int top = panel->y() + (b.y() + (b.y() + b.height() - 1)) / 2 - h / 2;
    Widget_PopupMenu* menu = new (std::nothrow) Widget_PopupMenu(*this, QRect(left, top, kPopupWidth, h), items, 0, 13);
    if (menu == nullptr) return nullptr;
    (void)menu->setNozzle(sendSide ? Widget_PopupMenu::NOZZLE_RIGHT : Widget_PopupMenu::NOZZLE_LEFT, h / 2 - 10);
    menu->hide();
    return menu;
}

// A bookmark brings its tab along, and it is only stored here: eventRefresh shows it. Opened any
// other way, the page keeps the tab last selected.
kerr_t View_SettingMIDI::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t base = View_AbstractSetting::eventOpen(rect, options);
    if (options.value(QStringLiteral("_Reason")).toString() == QLatin1String("Bookmark") &&
        options.contains(QStringLiteral("_SelectTab"))) {
        bool ok = false;
        const unsigned int tab = options.value(QStringLiteral("_SelectTab")).toUInt(&ok);
        // A value that is no number or is above 2 is ignored, and the tab stays as it was.
        if (ok && tab <= 2) m_SelectedTab = tab;
    }
    return base;
}

kerr_t View_SettingMIDI::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("MIDI SETUP");
    return 0;
}

// Stores the tab index 0 to 2, not the tag, under the key that eventOpen reads back.
kerr_t View_SettingMIDI::getBookmarkOptions(QMap<QString, QVariant>& out) const {
    out.insert(QStringLiteral("_SelectTab"), m_SelectedTab);
    return 0;
}

void View_SettingMIDI::paintEvent(QPaintEvent* event) { View_AbstractSetting::paintEvent(event); }

// Stops at a failed base refresh. Otherwise it brings the page in line with the model: the tab
// first, which reloads the list on a list tab, then the ports and channels.
kerr_t View_SettingMIDI::eventRefresh() {
    const kerr_t base = View_AbstractSetting::eventRefresh();
    if (base != 0) return base;
    // An index outside the three tabs falls back to Setup. The tab tags run from 1 in the same
    // order, so index 2 becomes tag 3.
    if (m_SelectedTab > 2) m_SelectedTab = 0;
    (void)setVisibleTab(1 + m_SelectedTab);
    (void)updatePort(0);
    (void)updateCh(0);
    (void)updatePort(1);
    (void)updateCh(1);
    return 0;
}

// Takes the tab's tag, not its index. A tag that no button has turns all tabs off, shows the setup
// panel and leaves m_SelectedTab as it was.
kerr_t View_SettingMIDI::setVisibleTab(unsigned int tab) {
    if (m_TabButtons.size() != 3 || m_TabPanels.size() != 3) return kMidiPageFail;
    for (int i = 0; i < 3; ++i) {
        PAButton* b = m_TabButtons[i];
        if (b == nullptr) return kMidiPageFail;
        const bool on = b->tag() == tab;
        (void)b->changeState(on ? 1 : 0, false);
        // Has to be set before setVisibleEventChange below, since the header texts are chosen by
        // it.
        if (on) m_SelectedTab = (uint32_t)i;
        b->update();
    }
    UIWidgets::PAWidget* setupPanel = m_TabPanels[0];
    UIWidgets::PAWidget* eventPanel = m_TabPanels[1];
    if (tab == TAG_TAB_PROGRAM || tab == TAG_TAB_CONTROL) {
        if (setupPanel != nullptr) setupPanel->hide();
        if (eventPanel != nullptr) eventPanel->show();
        (void)setVisibleEventChange(tab == TAG_TAB_PROGRAM ? ChangeEventItemCacheList::MODE_PROGRAM_CHANGE
                                                           : ChangeEventItemCacheList::MODE_CONTROL_CHANGE);
    } else {
        if (eventPanel != nullptr) eventPanel->hide();
        if (setupPanel != nullptr) setupPanel->show();
    }
    // Clearing and defaulting act on the list's mode, so the two menu items are enabled on the
    // list tabs only; entry 1 is the gap.
    const bool listTab = m_SelectedTab == 1 || m_SelectedTab == 2;
    for (unsigned int item : {0u, 2u})
        if (OrvaneContextMenuItem* i = getContextMenu().getItem(item)) i->enabled = listTab;
    (void)refreshContextMenu();
    return 0;
}

kerr_t View_SettingMIDI::setVisibleEventChange(uint32_t mode) {
    // mode indexes arrays of two entries here and in updateChangeEventTable, so a larger one is
    // turned away.
    if (mode > ChangeEventItemCacheList::MODE_CONTROL_CHANGE) return kMidiPageFail;
    const bool program = mode == ChangeEventItemCacheList::MODE_PROGRAM_CHANGE;
    if (m_ModeBox != nullptr) m_ModeBox->setVisible(program);
    for (PAButton* b : m_MoveButtons)
        if (b != nullptr) b->setVisible(program);
    for (unsigned int i = 0; i < 2; ++i)
        if (m_EventToggles[i] != nullptr) {
            // The same two buttons serve both modes, so they are bound anew to the Tx and Rx
            // settings of the current one.
            m_EventToggles[i]->setParameterName(QLatin1String(kMidiPageEventToggles[mode][i]), 0, true);
            m_EventToggles[i]->update();
        }
    (void)updateChangeEventTable(mode);
    if (m_HeaderCh != nullptr) m_HeaderCh->update();
    if (m_HeaderEvent != nullptr) m_HeaderEvent->update();
    return 0;
}

// Marks the row in the model and repaints every list cell, since the previously selected row may
// be on view as well as the new one. It does not scroll.
void View_SettingMIDI::selectRow(uint32_t row) {
    if (m_Table == nullptr) return;
    (void)m_List.select(row);
    for (unsigned int line = 0; line < m_Table->cellCount(); ++line)
        if (Widget_ChangeEventListCell* c = qobject_cast<Widget_ChangeEventListCell*>(m_Table->tableCell(line)))
            c->update();
}

// Swaps the list over to mode and returns to the place last seen there. The order matters:
// remember the old mode's place, detach the cells, reload the model and then the table, attach the
// cells, restore the selection and offset.
kerr_t View_SettingMIDI::updateChangeEventTable(uint32_t mode) {
    if (m_Table == nullptr) return kMidiPageFail;
    m_Table->stopAnimation(false);
    const uint32_t current = m_List.mode();
    // A mode of 2 or more has no place in the arrays, and an empty list has nothing worth
    // remembering.
    if (current < 2 && !m_List.empty()) {
        uint32_t selected = ChangeEventItemCacheList::NO_INDEX;
        (void)m_List.getSelected(selected);
        m_RememberedRow[current] = selected;
        m_RememberedOffset[current] = m_Table->offsetValue();
    }
    // The rows point into the model: none may paint a row freed by the reload.
    for (unsigned int line = 0; line < m_Table->cellCount(); ++line)
        if (Widget_ChangeEventListCell* c = qobject_cast<Widget_ChangeEventListCell*>(m_Table->tableCell(line)))
            (void)c->attachChangeEventItemCache(line, nullptr);
    (void)m_List.reload(mode);
    (void)m_Table->reload((unsigned int)m_List.size());
    // Cells that outlive the reload are still detached, so each one is tied to its row of the new
    // list here.
    for (unsigned int line = 0; line < m_Table->cellCount(); ++line)
        if (UIWidgets::PATableCell* cell = m_Table->tableCell(line)) (void)modifyCell(m_Table, line, cell);
    // A remembered row can be missing or lie past the end of a shorter list: row 300 in a list
    // that now has 128 gives row 0 and offset 0.
    uint32_t row = m_RememberedRow[mode];
    if (row == ChangeEventItemCacheList::NO_INDEX || row >= m_List.size()) {
        m_RememberedOffset[mode] = 0;
        row = 0;
    }
    selectRow(row);
    // The offset is in pixels, as in releasedButtonMoveCh, so the list returns to its scroll
    // position and not just to the selected row.
    m_Table->setOffsetValue(m_RememberedOffset[mode]);
    m_Table->setFocus(Qt::OtherFocusReason);
    return 0;
}

// index is 0 for Tx and 1 for Rx. If the model has no valid value, this fails and the button keeps
// its old title.
kerr_t View_SettingMIDI::updatePort(unsigned int index) {
    if (index > 1 || m_PopupButtons[index] == nullptr) return kMidiPageFail;
    const KVariant v = modelValue(SLOT_PORT_TX + index);
    if (!v.isValid()) return kMidiPageFail;
    const char* text = v.toString();
    // Only the exact text Off selects row 0; any other text, and a missing one, is shown as USB.
    const int i = text != nullptr && QString::fromUtf8(text) == QLatin1String(kMidiPagePorts[0]) ? 0 : 1;
    if (m_Popups[index] != nullptr) (void)m_Popups[index]->setSelectIndex(i);
    m_PopupButtons[index]->setTitle(m_PortList[i]);
    m_PopupButtons[index]->update();
    return 0;
}

// Channels are 1 to 16 in the model and 0 to 15 in the list, so 10 gives row 9. A value out of
// range is shown as Ch 1 but not written back.
kerr_t View_SettingMIDI::updateCh(unsigned int index) {
    if (index > 1 || m_PopupButtons[2 + index] == nullptr) return kMidiPageFail;
    const int32_t value = modelValueInt(SLOT_CH_TX + index);
    const int i = value >= 1 && value <= 16 ? value - 1 : 0;
    if (m_Popups[2 + index] != nullptr) (void)m_Popups[2 + index]->setSelectIndex(i);
    m_PopupButtons[2 + index]->setTitle(m_ChList[i]);
    m_PopupButtons[2 + index]->update();
    return 0;
}

// The base class handles the change first, and its result is what is returned. Ports and channels
// update their pull-down; the type and bank settings need just a repaint of the first column's
// header.
kerr_t View_SettingMIDI::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t result = View_AbstractSetting::modelValueChanged(index, data);
    switch (index) {
    case SLOT_PORT_TX:
    case SLOT_PORT_RX: (void)updatePort(index - SLOT_PORT_TX); break;
    case SLOT_CH_TX:
    case SLOT_CH_RX: (void)updateCh(index - SLOT_CH_TX); break;
    case SLOT_MODE_TYPE:
    case SLOT_MODE_BANK:
        if (m_HeaderCh != nullptr) m_HeaderCh->update();
        break;
    default: break;
    }
    update();
    return result;
}

void View_SettingMIDI::pressTab(PAButton* button) {
    if (button != nullptr) (void)setVisibleTab(button->tag());
}

void View_SettingMIDI::releasedButtonPopup(PAButton* button) {
    if (button == nullptr) return;
    const unsigned int tag = button->tag();
    // Keeps the index into m_Popups within 0 to 3; the four pull-down tags must be consecutive.
    if (tag < TAG_PORT_TX || tag > TAG_CH_RX) return;
    if (Widget_PopupMenu* menu = m_Popups[tag - TAG_PORT_TX]) (void)menu->show(true);
}

// Writes the picked row to the model and sets the button's title at once. The slot number doubles
// as the index into m_PopupButtons. A negative or too large row, or a slot past the channels,
// changes nothing.
void View_SettingMIDI::selectPopup(unsigned int slot, int32_t select) {
    if (slot > SLOT_CH_RX || select < 0) return;
    if (slot <= SLOT_PORT_RX) {
        if (select >= m_PortList.size()) return;
        // The length passed on counts the closing zero, so USB goes out with 4 bytes.
        const QByteArray text = m_PortList[select].toLatin1();
        (void)setModelValue(KVariant(text.constData(), (unsigned int)text.size() + 1), slot);
        if (PAButton* b = m_PopupButtons[slot]) {
            b->setTitle(m_PortList[select]);
            b->update();
        }
        return;
    }
    if (select >= m_ChList.size()) return;
    (void)setModelValue(KVariant((int32_t)(select + 1)), slot);
    if (PAButton* b = m_PopupButtons[slot]) {
        b->setTitle(m_ChList[select]);
        b->update();
    }
}

// The popup's signal carries only the row, so each popup has its own handler to name the slot.
void View_SettingMIDI::selectPopupMenuPortTx(int32_t select) { selectPopup(SLOT_PORT_TX, select); }
void View_SettingMIDI::selectPopupMenuPortRx(int32_t select) { selectPopup(SLOT_PORT_RX, select); }
void View_SettingMIDI::selectPopupMenuChTx(int32_t select) { selectPopup(SLOT_CH_TX, select); }
void View_SettingMIDI::selectPopupMenuChRx(int32_t select) { selectPopup(SLOT_CH_RX, select); }

// Gives Bank only when the type is Single (0) and the bank setting is 1, otherwise the button's
// own title. Outside the program change tab the text is empty and paintHeaderCh draws nothing.
QString View_SettingMIDI::headerChText() const {
    if (m_SelectedTab != 1) return QString();
    const bool bank = modelValueUInt(SLOT_MODE_TYPE) == 0 && modelValueUInt(SLOT_MODE_BANK) == 1;
    return bank ? QStringLiteral("Bank") : (m_HeaderCh != nullptr ? m_HeaderCh->title() : QStringLiteral("Ch"));
}

QString View_SettingMIDI::headerEventText() const {
    if (m_SelectedTab == 1) return QStringLiteral("Program Change Event");
    if (m_SelectedTab == 2) return QStringLiteral("Control Change Event");
    return QString();
}

void View_SettingMIDI::paintHeaderCh(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const QString text = headerChText();
    if (widget == nullptr || text.isEmpty()) return;
    QPainter painter(widget);
    (void)UIWidgets::DrawHelper::drawText(painter, widget->rect(), text, kMidiPageHeaderFont,
                                          QColor(QLatin1String(kMidiPageHeaderColour)), kMidiPageCentred);
}

void View_SettingMIDI::paintHeaderChangeEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const QString text = headerEventText();
    if (widget == nullptr || text.isEmpty()) return;
    QPainter painter(widget);
    (void)UIWidgets::DrawHelper::drawText(painter, widget->rect().adjusted(kMidiPageHeaderInset, 0, 0, 0), text,
                                          kMidiPageHeaderFont, QColor(QLatin1String(kMidiPageHeaderColour)),
                                          kMidiPageLeft);
}

// ---- the table's call-back -------------------------------------------------------

UIWidgets::PATableCell* View_SettingMIDI::createCell(UIWidgets::PATable*, unsigned int line, UIWidgets::PAWidget* base) {
    // The new cell points straight at its row in m_List, which is why a reload detaches the cells
    // first.
    if (line >= m_List.size()) return nullptr;
    Widget_ChangeEventListCell* cell = new (std::nothrow) Widget_ChangeEventListCell(base, line, &m_List[line]);
    if (cell == nullptr) return nullptr;
    connect(cell, &Widget_ChangeEventListCell::pressed, this, &View_SettingMIDI::selectedCell);
    connect(cell, &Widget_ChangeEventListCell::released, this, &View_SettingMIDI::releasedSelectCell);
    return cell;
}

// Ties an existing cell to a line. Past the end of the list the cell is detached and null is
// returned; updateChangeEventTable calls this too, for its side effect only.
UIWidgets::PATableCell* View_SettingMIDI::modifyCell(UIWidgets::PATable*, unsigned int line,
                                                     UIWidgets::PATableCell* cell) {
    Widget_ChangeEventListCell* c = qobject_cast<Widget_ChangeEventListCell*>(cell);
    if (c == nullptr) return nullptr;
    (void)c->attachChangeEventItemCache(line, line < m_List.size() ? &m_List[line] : nullptr);
    return line < m_List.size() ? cell : nullptr;
}

// Cells come from new in createCell and end here, so the pointer must not be used afterwards.
kerr_t View_SettingMIDI::disposeCell(UIWidgets::PATable*, unsigned int, UIWidgets::PATableCell* cell) {
    delete cell;
    return 0;
}

// The block offset used by releasedButtonMoveCh is computed from the same pitch, so all rows must
// keep one height.
int View_SettingMIDI::getCellSize(const UIWidgets::PATable*, unsigned int) const { return kCellPitch; }

// Changes the flag of this one row, without touching the others or repainting; selectRow is the
// way to move the selection.
kerr_t View_SettingMIDI::setSelected(UIWidgets::PATable*, unsigned int line, bool selected) {
    if (line >= m_List.size()) return kMidiPageFail;
    m_List[line].selected = selected;
    return 0;
}

bool View_SettingMIDI::getSelected(const UIWidgets::PATable*, unsigned int line) const {
    return line < m_List.size() && m_List[line].selected;
}

void View_SettingMIDI::selectedCell(UIWidgets::PAWidget*, ksize32_t index) {
    if (index >= m_List.size()) return;
    selectRow((uint32_t)index);
    (void)refreshAddress(true);
}

void View_SettingMIDI::releasedSelectCell(UIWidgets::PAWidget*, ksize32_t index) {
    if (index >= m_List.size()) {
        K_LOG("[E] View_SettingMIDI::releasedSelectCell - no row %u in a list of %u\n", (unsigned)index,
              (unsigned)m_List.size());
        return;
    }
    const ChangeEventItemCache& item = m_List[index];
    // A value the row does not have counts as 0. The lambda holds a reference to the row, so it
    // must not be used after a reload.
    auto value = [&item](size_t i) { return i < item.values.size() ? item.values[i].toUInt32() : 0u; };
    UIWidgets::ViewOptions options;
    // A control change row passes its first value as the event; a program change row passes its
    // first two as bank and program number.
    if (item.mode == ChangeEventItemCacheList::MODE_CONTROL_CHANGE) {
        (void)Util_controlChange::initialize();
        options.insert(QStringLiteral("_Event"), value(0));
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingMIDIControlChange"), options, true);
    } else if (item.mode == ChangeEventItemCacheList::MODE_PROGRAM_CHANGE) {
        (void)Util_programChange::initialize();
        options.insert(QStringLiteral("_Bank"), value(0));
        options.insert(QStringLiteral("_ProgramNumber"), value(1));
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingMIDIProgramChange"), options, true);
    }
}

// Down goes to the start of the next block. Up goes to the start of the current block first, and
// to the previous one only from its first row: from block 2, program 5, Up selects row 256, and Up
// again row 128.
void View_SettingMIDI::releasedButtonMoveCh(PAButton* button) {
    if (button == nullptr || m_Table == nullptr) return;
    uint32_t selected = ChangeEventItemCacheList::NO_INDEX;
    const ChangeEventItemCache& item = m_List.getSelected(selected);
    // Tested before item is read, because getSelected returns a reference even with nothing
    // selected.
    if (selected == ChangeEventItemCacheList::NO_INDEX) return;
    uint32_t c = !item.values.empty() ? item.values[0].toUInt32() : 0u;
    const uint32_t p = item.values.size() > 1 ? item.values[1].toUInt32() : 0u;
    if (button->tag() == TAG_DOWN) {
        // In the last block the number stays, so Down goes back to that block's first row.
        if (c < ChangeEventItemCacheList::kBankCount - 1) ++c;
    } else if (button->tag() == TAG_UP) {
        if (p == 0 && c > 0) --c;
    } else {
        return;
    }
    // The row counts in kProgramCount and the offset in blocks of 128 rows, so the two agree only
    // while kProgramCount is 128. Block 3 starts at row 384, 3 * 128 * 46 = 17664 pixels down.
    selectRow(c * ChangeEventItemCacheList::kProgramCount);
    m_Table->stopAnimation(false);
    m_Table->setOffsetValue((int)c * kMidiPageBlockOffset);
}

// Changes nothing itself: it tells the confirmation view what is asked for, 0 for clear and 1 for
// default, and for which mode, taken from the list as loaded.
kerr_t View_SettingMIDI::openConfirm(int32_t clearType) {
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_clearType"), clearType);
    options.insert(QStringLiteral("_eventType"), (uint32_t)m_List.mode());
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmMIDI"), options, true);
}

void View_SettingMIDI::clearAll() { (void)openConfirm(0); }

void View_SettingMIDI::defaultAll() { (void)openConfirm(1); }

}  // namespace ORVANE
