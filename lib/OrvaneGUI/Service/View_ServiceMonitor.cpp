/*
 * Builds and runs a service view with two pages, one for cue and monitor settings and one for the
 * oscillator. A widget factory lays the pages out from a table, and the construct methods then
 * look widgets up by tag to replace labels, hang popup menus on buttons and fill a scrolling grid
 * of channel plates. State lives in the parameter model, bound through numbered slots: user
 * actions write to a slot, and the view then reads the slot back to set titles, visibility and
 * focus. modelValueChanged drives the same update methods when a bound value changes, so they must
 * stay harmless to repeat. The tab slot decides which page shows, whether Clear All is offered and
 * which slider takes focus.
 */
#include "OrvaneGUI/Service/View_ServiceMonitor.h"

#include <new>

#include <QPainter>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/OrvaneMMSLinkControl.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_ChNamePlate.h"
#include "OrvaneGUI/Common/Widget_FocusableLabel.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "UI/GUIWidget/gui_PAScrollArea.h"
#include "WMSG/WarningManager.h"

namespace ORVANE {

using UIWidgets::PAButton;
using UIWidgets::PAWidget;

namespace {

typedef View_ServiceMonitor VSMonB;

// The index is the slot number used throughout the view, so an entry may only move together with
// its slot constant. Entry 0 is null because slots count from 1, and kMonSlotOrder leaves it out.
const char* const kMonSlotAddresses[11] = {nullptr,
                                           "/ConsoleStatus/GUI:0/View_ServiceMonitor:0/Tab:0/Page:0",
                                           "/Setup/Cue:0/Input:0/Point:0",
                                           "/Setup/Cue:0/Output:0/Point:0",
                                           "/Setup/Oscillator:0/Mode:0",
                                           "/StaticSetup/UserAccount/CurrentUserIndex",
                                           "/ConsoleSetup/Preference:0/Delay:0/Scale:0",
                                           "/ConsoleSetup/Preference:0/Delay:0/Frame:0",
                                           "/Mixing/Mix/Signal/Relation",
                                           "/Mixing/Matrix/Signal/Relation",
                                           "/Setup/WordClock:0/Source:0"};
// The order the slots are bound in.
const unsigned int kMonSlotOrder[10] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 5};

// Rows are in the order of the stored cue point number: 0 picks the first and 1 the second.
const char* kMonInputPoints[2] = {"PFL", "POST PAN"};
const char* kMonOutputPoints[2] = {"PFL", "AFL"};
// Parallel to kMonOscModeValues: this text is shown, while the string at the same index there is
// stored in the model. Row 0 shows SINE WAVE and stores SINE 1CH, so the two arrays must keep the
// same order.
const char* kMonOscModeRows[3] = {"SINE WAVE", "PINK NOISE", "BURST NOISE"};
const char* const kMonOscModeValues[3] = {"SINE 1CH", "PINK", "BURST"};
const char* const kMonBookmarkTitles[2] = {"CUE/MONITOR", "OSCILLATOR"};
const char kMonClearAllIcon[] = ":/Common/ContextMenu/icon_clearall";
// Position of the one real item in kMonMenuTable, after two gaps; it has to follow any change to
// the rows above that item.
const unsigned int kMonClearAllItem = 2;

// The leading 1 in the slot text is the form Qt's SLOT macro gives, so menuClearAll is found by
// its text at run time. Renaming it or changing its arguments would still compile but break the
// menu item.
const OrvaneContextMenuItemData kMonMenuTable[] = {
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, nullptr, 0, 0, nullptr, "1menuClearAll()"},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 0, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// Mix and matrix pairs: the first channel asked, the single keys and the
// paired key.
const struct {
    int category;
    int id;
    unsigned int single[2];
    unsigned int paired;
} kMonPairs[4] = {{OrvaneChInfo::CH_CAT_AUX, 0, {108, 109}, 114},
                  {OrvaneChInfo::CH_CAT_AUX, 2, {110, 111}, 115},
                  {OrvaneChInfo::CH_CAT_AUX, 4, {112, 113}, 116},
                  {OrvaneChInfo::CH_CAT_MATRIX, 0, {117, 118}, 119}};

// The descendant with the tag, depth first in child order.
PAWidget* monTagged(const QWidget* parent, unsigned int tag) {
    // Accepting a null parent lets callers pass a page that was not found and simply get null
    // back.
    if (parent == nullptr) return nullptr;
    // The search covers all depths below the parent, and the first match wins, so a tag has to be
    // unique within its page.
    for (PAWidget* w : parent->findChildren<PAWidget*>())
        if (w->tag() == tag) return w;
    return nullptr;
}

// A null widget or one that is not a PAWidget counts as not visible, so the result of focusWidget
// can be passed in unchecked.
bool monVisiblePA(QWidget* w) {
    PAWidget* pa = qobject_cast<PAWidget*>(w);
    return pa != nullptr && pa->isVisible();
}

}  // namespace

View_ServiceMonitor::View_ServiceMonitor(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractService(info, parent) {
    setObjectName(QStringLiteral("View_ServiceMonitor"));
    // The allocation may yield null; the view then still opens, and updateMixMatrixButton returns
    // kFail without touching the buttons.
    m_linkControl.reset(new (std::nothrow) OrvaneMMSLinkControl());
    if (m_linkControl) (void)m_linkControl->initialize(m_fieldCollection);
    {
        // The layout has to exist before the construct methods run, since they find their widgets
        // in it by tag.
        OrvaneWidgetFactory factory;
        (void)factory.create(this, layoutTable);
    }
    (void)setParameters();
    // The oscillator page is built only if the cue page was found. Results are dropped here, so
    // later methods check the page pointers themselves.
    if (constructCueMonitorWidgets() >= 0) (void)constructOscillatorWidgets();
    // Collected last, because the plates are created while the oscillator page is being built;
    // eventRefresh walks this list.
    for (Widget_ChNamePlate* plate : findChildren<Widget_ChNamePlate*>()) m_chNamePlates.push_back(plate);
    m_tabIndex = 5;
}

View_ServiceMonitor::~View_ServiceMonitor() {}

kerr_t View_ServiceMonitor::setParameters() {
    // Binds by slot number, not by position in the loop, so the order array changes only when a
    // slot is bound and not which address it gets.
    for (unsigned int slot : kMonSlotOrder) setParameterName(QLatin1String(kMonSlotAddresses[slot]), slot, true);
    return 0;
}

// Stops at the first page that fails and folds any negative result into kFail.
kerr_t View_ServiceMonitor::constructWidgets() {
    kerr_t r = constructCueMonitorWidgets();
    if (r >= 0) r = constructOscillatorWidgets();
    return r < 0 ? kFail : 0;
}

// Swaps a plain label from the layout for a focusable one that takes over its place, font, tag,
// name and parameters. The caller gets the new label, owned by the parent, or null if the tag is
// not a PALabel or memory runs out, in which case the old label stays.
Widget_FocusableLabel* View_ServiceMonitor::replaceLabelToFocusableLabel(PAWidget* parent, unsigned int tag) {
    UIWidgets::PALabel* old = qobject_cast<UIWidgets::PALabel*>(monTagged(parent, tag));
    if (old == nullptr) return nullptr;
    Widget_FocusableLabel* label = new (std::nothrow) Widget_FocusableLabel(nullptr);
    if (label == nullptr) return nullptr;
    label->setParent(parent);
    label->setGeometry(old->geometry());
    (void)label->setTitleFontId(old->titleFontId());
    label->setTag(old->tag());
    label->setObjectName(old->objectName());
    label->setParameterList(old->parameterList());
    // Qt leaves a widget hidden after setParent, so it needs an explicit show.
    label->show();
    // The old label goes only after everything has been copied from it. Until then two widgets
    // carry the same tag; from here on a lookup by tag finds the new one.
    delete old;
    return label;
}

// Creates a hidden menu under the tagged button and connects the button to pressPopupMenuButton,
// which opens the menu by the button's tag. A new popup button therefore also needs a case there.
// Returns null if the button is not found, and callers connect the selected signal only when they
// get a menu.
Widget_PopupMenu* View_ServiceMonitor::makePopupMenu(PAWidget* parent, unsigned int tag, const char** titles,
                                                     unsigned int count) {
    if (parent == nullptr || titles == nullptr) return nullptr;
    PAButton* button = qobject_cast<PAButton*>(monTagged(parent, tag));
    if (button == nullptr) return nullptr;
    const QRect b = button->geometry();
    // The button's geometry is relative to its parent while the menu belongs to the view, so the
    // parent's origin is mapped into view coordinates and added.
    const QPoint origin = button->parentWidget()->mapTo(this, QPoint(0, 0));
    // Centres a menu 200 pixels wide on the button. With the button spanning x 100 to 179, cx is
    // 139 and the menu runs from 39 to 238, both ends included, plus the parent's offset.
    const int cx = (b.left() + b.right()) / 2;
    const int top = origin.y() + b.bottom();
    const QRect rect(QPoint(origin.x() + cx - 100, top),
                     QPoint(origin.x() + cx + 99, top + Widget_PopupMenu::getHeight(count) - 1));
    Widget_PopupMenu* menu = new (std::nothrow) Widget_PopupMenu(*this, rect, titles, count, -1, 13);
    if (menu == nullptr) return nullptr;
    menu->hide();
    (void)menu->setNozzle(Widget_PopupMenu::NOZZLE_TOP, -1);
    connect(button, &PAButton::released, this, &View_ServiceMonitor::pressPopupMenuButton);
    return menu;
}

// Only a missing page is a failure. Each widget inside it is optional: one that is not found is
// skipped, and the rest still gets connected.
kerr_t View_ServiceMonitor::constructCueMonitorWidgets() {
    m_cueMonitorBase = findChildByTag(TAG_CUE_MONITOR, 0xFFFFFFFF);
    if (m_cueMonitorBase == nullptr) return kFail;
    for (unsigned int tag : {TAG_DELAY_FEET, TAG_DELAY_MSEC})
        if (Widget_FocusableLabel* l = replaceLabelToFocusableLabel(m_cueMonitorBase, tag))
            connect(l, &Widget_FocusableLabel::releasedOnFocus, this, &View_ServiceMonitor::openKeyboardDelayTime);
    for (unsigned int tag : {TAG_PFL_INPUT, TAG_PFL_OUTPUT})
        if (Widget_FocusableLabel* l = replaceLabelToFocusableLabel(m_cueMonitorBase, tag))
            connect(l, &Widget_FocusableLabel::releasedOnFocus, this, &View_ServiceMonitor::openKeyboardPLF);
    m_cueInputPointMenu = makePopupMenu(m_cueMonitorBase, TAG_INPUT_POINT, kMonInputPoints, 2);
    if (m_cueInputPointMenu != nullptr)
        connect(m_cueInputPointMenu, &Widget_PopupMenu::selected, this,
                &View_ServiceMonitor::selectPopupMenuCuePointInput);
    m_cueOutputPointMenu = makePopupMenu(m_cueMonitorBase, TAG_OUTPUT_POINT, kMonOutputPoints, 2);
    if (m_cueOutputPointMenu != nullptr)
        connect(m_cueOutputPointMenu, &Widget_PopupMenu::selected, this,
                &View_ServiceMonitor::selectPopupMenuCuePointOutput);
    if (PAButton* clear = qobject_cast<PAButton*>(monTagged(m_cueMonitorBase, TAG_CLEAR_CUE)))
        connect(clear, &PAButton::released, this, &View_ServiceMonitor::releasedCueClearButton);
    return 0;
}

kerr_t View_ServiceMonitor::constructOscillatorWidgets() {
    m_oscillatorBase = findChildByTag(TAG_OSCILLATOR, 0xFFFFFFFF);
    if (m_oscillatorBase == nullptr) return kFail;
    // The direct connection makes paintLabelWidth run inside the widget's own paint event, the
    // only time Qt lets a painter work on it, and while the event reference is still valid.
    if (PAWidget* width = monTagged(m_oscillatorBase, TAG_BURST_WIDTH_VALUE))
        connect(width, &PAWidget::delegatePaintEvent, this, &View_ServiceMonitor::paintLabelWidth,
                Qt::DirectConnection);
    m_oscModeMenu = makePopupMenu(m_oscillatorBase, TAG_OSC_MODE, kMonOscModeRows, 3);
    if (m_oscModeMenu != nullptr)
        connect(m_oscModeMenu, &Widget_PopupMenu::selected, this, &View_ServiceMonitor::selectPopupMenuOscMode);
    (void)constructChNamePlates();
    return 0;
}

// Lays out one plate for each channel that can take the oscillator, line by line in a grid, then
// sizes the scroll area around it. It needs the scroll bar and content widgets from the layout and
// returns kFail without them. The channel list depends on the product type.
kerr_t View_ServiceMonitor::constructChNamePlates() {
    if (m_oscillatorBase == nullptr) return kFail;
    m_chScrollArea = new (std::nothrow) UIWidgets::PAScrollArea(m_oscillatorBase);
    if (m_chScrollArea == nullptr) return kFail;
    m_chScrollBar = qobject_cast<Widget_ScrollBar*>(monTagged(m_oscillatorBase, TAG_CH_SCROLL_BAR));
    m_chContent = monTagged(m_oscillatorBase, TAG_CH_CONTENT);
    if (m_chScrollBar == nullptr || m_chContent == nullptr) return kFail;

    unsigned int rows = 0;
    const SendAssignRow* list = oscSendAssignChannelList((int)OrvaneProductInfo::getInstance()->productType(), rows);
    // Shared by each plate; tag, channel, address and position are set after creation. The empty
    // entry in kPlateRow ends the table for the factory.
    static const OrvaneWidgetFactory::ChNamePlateData kPlate = {0,     0, 0, 0, 1, false,
                                                                ":/Common/ChNamePlate/cnp_small", 300};
    static const OrvaneWidgetFactory::WidgetData kPlateRow[] = {
        {OrvaneWidgetFactory::WT_CH_NAME_PLATE, "SELECT_BUTTON", TAG_PLATE, 0, 0, 0, 0, nullptr, nullptr, nullptr,
         true, false, false, nullptr, nullptr, &kPlate, nullptr},
        {}};
    // Number of grid cells used by the rows handled so far, gaps included, so that each row of the
    // list continues where the previous one stopped.
    int p = 0;
    unsigned int nextTag = TAG_FIRST_PLATE;
    Widget_ChNamePlate* rowFirst = nullptr;
    Widget_ChNamePlate* last = nullptr;
    OrvaneWidgetFactory factory;
    for (unsigned int r = 0; r < rows; ++r) {
        const SendAssignRow& row = list[r];
        OrvaneChInfo channel(row.category, row.firstId, false);
        for (int k = 0; k < row.count; ++k) {
            // Cell index over the whole grid; the remainder gives the column and the quotient the
            // line. A list row may thus start in mid-line and wrap.
            const int g = p + k;
            const int column = g % kGridColumns;
            const int line = g / kGridColumns;
            // Category 17 reserves empty cells: they advance the position but get no plate. A gap
            // in column 0 clears rowFirst, so the bottom left corner is not rounded on a plate
            // from a line further up.
            if (row.category == 17) {
                if (column == 0) rowFirst = nullptr;
                continue;
            }
            (void)factory.create(m_chContent, kPlateRow);
            // The factory call's result is not used, so the new plate is found again by the tag it
            // was created with. That works only because each earlier plate has already been given
            // another tag.
            Widget_ChNamePlate* plate = qobject_cast<Widget_ChNamePlate*>(m_chContent->findChildByTag(TAG_PLATE, 0xFFFFFFFF));
            if (plate == nullptr) return kFail;
            channel = OrvaneChInfo(row.category, row.firstId + k, false);
            // Frees TAG_PLATE for the next lookup, which would otherwise find this plate again.
            plate->setTag(nextTag++);
            (void)plate->setChInfo(channel);
            (void)plate->setUseModel(true);
            // Binds slot 0 of the plate to the send switch of its own channel. menuClearAll later
            // reaches that switch through the same slot.
            plate->setParameterName(QStringLiteral("/Setup/Oscillator:0/SendAssign:0/%0")
                                        .arg(QString::fromStdString(channel.toString(1))),
                                    0, true);
            // QRect takes both corners as inside the rectangle, so each plate is 78 by 53 pixels.
            plate->setGeometry(QRect(QPoint(kGridPitchX * column, kGridPitchY * line),
                                     QPoint(kGridPitchX * column + 77, kGridPitchY * line + 52)));
            if (line == 0 && column == 0) (void)plate->setRoundedCorner(Widget_ChNamePlate::CORNER_TOP_LEFT);
            if (line == 0 && column == 7) (void)plate->setRoundedCorner(Widget_ChNamePlate::CORNER_TOP_RIGHT);
            if (column == 0) rowFirst = plate;
            last = plate;
        }
        p += row.count;
    }
    // After the loop rowFirst is the plate in column 0 of the last line that starts there, or null
    // if that cell was a gap.
    if (rowFirst != nullptr) (void)rowFirst->setRoundedCorner(Widget_ChNamePlate::CORNER_BOTTOM_LEFT);
    // The bottom right corner is rounded only when the cells fill the last line exactly; a partly
    // filled line has nothing in that corner.
    if (last != nullptr && p >= kGridColumns && p % kGridColumns == 0)
        (void)last->setRoundedCorner(Widget_ChNamePlate::CORNER_BOTTOM_RIGHT);
    // Taken before the content is resized, because the scroll area is to occupy the place the
    // layout gave the content.
    QRect area = m_chContent->geometry();
    if (p != 0) {
        QRect content = area;
        // The line index of the last cell times the pitch, plus one plate. With exactly
        // kGridColumns cells the quotient is 0 and one line fits; one cell more makes it 1 and
        // adds a pitch. With no cells the layout size is kept.
        content.setBottom(content.top() + ((p - 1) / kGridColumns) * kGridPitchY + 52);
        m_chContent->setGeometry(content);
        m_chContent->move(0, 0);
    }
    // With few channels the visible area shrinks to the content, leaving no empty space below the
    // last line.
    if (m_chContent->height() < area.height()) area.setHeight(m_chContent->height());
    m_chScrollArea->setGeometry(area);
    (void)m_chScrollArea->setScrollType(Qt::Vertical);
    (void)m_chScrollArea->setContentWidget(m_chContent);
    (void)m_chScrollArea->setGridSize(kGridPitchY);
    m_chScrollArea->momentumEnabled = true;
    // Read after setGeometry, so that the bar matches the height the area finally got.
    m_chScrollBar->setFixedHeight(m_chScrollArea->height());
    (void)m_chScrollBar->setBuddy(m_chScrollArea);
    m_chScrollArea->show();
    return 0;
}

// ---- opening, refreshing, the tab ----------------------------------------------------

kerr_t View_ServiceMonitor::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    kerr_t r = View_AbstractService::eventOpen(rect, options);
    // Or-ing keeps the sign bit, so one negative result leaves the total negative even if later
    // steps succeed.
    r |= setOpenOption(options);
    r |= setCurrentSelectedTab();
    (void)createContextMenu();
    return r;
}

// Takes the page from the same option key that getBookmarkOptions writes, so a bookmark reopens on
// its page. Without the key the current tab is kept; text that is no unsigned number fails; any
// non-zero number means page 1, so 5 is stored as 1.
kerr_t View_ServiceMonitor::setOpenOption(const UIWidgets::ViewOptions& options) {
    if (!options.contains(QStringLiteral("_TabPage"))) return 0;
    bool ok = false;
    const unsigned int tab = options.value(QStringLiteral("_TabPage")).toUInt(&ok);
    ModelFramework::IModelData* data = modelData(SLOT_TAB);
    if (!ok || data == nullptr) return kFail;
    (void)data->setValue(KVariant(tab != 0 ? 1u : 0u), 0);
    return 0;
}

// Reloads both pages whichever is showing, so the hidden one is already up to date when the tab
// changes.
kerr_t View_ServiceMonitor::eventRefresh() {
    const kerr_t r = View_AbstractService::eventRefresh();
    (void)updateDelayLabel();
    (void)updateMixMatrixButton();
    for (Widget_ChNamePlate* plate : m_chNamePlates) (void)plate->refreshCache();
    (void)setContextMenu();
    (void)updateMenuStatus();
    (void)setSelectedCue(m_cueOutputPointMenu, SLOT_OUTPUT_POINT, TAG_OUTPUT_POINT);
    (void)setSelectedCue(m_cueInputPointMenu, SLOT_INPUT_POINT, TAG_INPUT_POINT);
    (void)setSelectedOscillator();
    return r;
}

kerr_t View_ServiceMonitor::eventClose() { return View_AbstractService::eventClose(); }

kerr_t View_ServiceMonitor::setCurrentSelectedTab() {
    if (m_cueMonitorBase == nullptr || m_oscillatorBase == nullptr || modelData(SLOT_TAB) == nullptr) return kFail;
    // Stored before the range check, so a model value above 1 returns kFail and leaves the pages
    // as they were, yet stays in m_currentTab. Code that indexes with it must check the range, as
    // getBookmarkTitle does.
    m_currentTab = modelValueUInt(SLOT_TAB);
    if (m_currentTab > 1) return kFail;
    m_cueMonitorBase->setVisible(m_currentTab == 0);
    m_oscillatorBase->setVisible(m_currentTab == 1);
    if (m_currentTab == 1) {
        (void)setSelectedOscillator();
    } else {
        (void)setSelectedCue(m_cueOutputPointMenu, SLOT_OUTPUT_POINT, TAG_OUTPUT_POINT);
        (void)setSelectedCue(m_cueInputPointMenu, SLOT_INPUT_POINT, TAG_INPUT_POINT);
    }
    return 0;
}

// ---- cue points, clearing, the oscillator mode ----------------------------------------

kerr_t View_ServiceMonitor::setSelectedCue(Widget_PopupMenu* menu, unsigned int slot, unsigned int tag) {
    if (m_cueMonitorBase == nullptr || modelData(slot) == nullptr) return kFail;
    const char** rows = slot == SLOT_INPUT_POINT ? kMonInputPoints : kMonOutputPoints;
    QString title = QLatin1String(rows[0]);
    const unsigned int point = modelValueUInt(slot);
    if (point <= 1) {
        title = QLatin1String(rows[point]);
        if (menu != nullptr) (void)menu->setSelectIndex((int)point);
    }
    if (PAButton* button = qobject_cast<PAButton*>(monTagged(m_cueMonitorBase, tag))) {
        button->setTitle(title);
        button->update();
    }
    return 0;
}

// Only writes the model, ignoring an index outside the two rows. The callers then run
// setSelectedCue, so the button shows what the model holds and not merely what was picked.
void View_ServiceMonitor::selectPopupMenuCuePoint(unsigned int slot, int index) {
    ModelFramework::IModelData* data = modelData(slot);
    if (index < 0 || index > 1 || data == nullptr) return;
    (void)data->setValue(KVariant((unsigned int)index), 0);
}

void View_ServiceMonitor::selectPopupMenuCuePointInput(int32_t selectedIndex) {
    selectPopupMenuCuePoint(SLOT_INPUT_POINT, selectedIndex);
    (void)setSelectedCue(m_cueInputPointMenu, SLOT_INPUT_POINT, TAG_INPUT_POINT);
}

void View_ServiceMonitor::selectPopupMenuCuePointOutput(int32_t selectedIndex) {
    selectPopupMenuCuePoint(SLOT_OUTPUT_POINT, selectedIndex);
    (void)setSelectedCue(m_cueOutputPointMenu, SLOT_OUTPUT_POINT, TAG_OUTPUT_POINT);
}

// Shared by the buttons that makePopupMenu connects; the tag tells which menu to open.
void View_ServiceMonitor::pressPopupMenuButton(PAButton* pButton) {
    if (pButton == nullptr) return;
    switch (pButton->tag()) {
        case TAG_OUTPUT_POINT:
            if (m_cueOutputPointMenu != nullptr) (void)m_cueOutputPointMenu->show(true);
            break;
        case TAG_INPUT_POINT:
            if (m_cueInputPointMenu != nullptr) (void)m_cueInputPointMenu->show(true);
            break;
        case TAG_OSC_MODE:
            if (m_oscModeMenu != nullptr) (void)m_oscModeMenu->show(true);
            break;
        case TAG_CLEAR_CUE: (void)clearCue(); break;
        default: break;
    }
}

void View_ServiceMonitor::releasedCueClearButton(PAButton* pButton) {
    if (pButton != nullptr && pButton->tag() == TAG_CLEAR_CUE) (void)clearCue();
}

kerr_t View_ServiceMonitor::clearCue() {
    ModelFramework::TempModelData cue;
    // This address has no slot in the view, so it is looked up afresh on each call; kFail means it
    // could not be resolved.
    if (modelData(cue, QStringLiteral("/Volatile/Cue:0/ActiveCategory:0")) < 0 || !cue.isValid()) return kFail;
    (void)cue.setValue(KVariant(0), 0);
    return 0;
}

kerr_t View_ServiceMonitor::setSelectedOscillator() {
    if (modelData(SLOT_OSC_MODE) == nullptr || m_oscillatorBase == nullptr) return kFail;
    const QString text = modelValueText(SLOT_OSC_MODE);
    // Stands for no match. The title then becomes empty, the menu keeps its old selection and both
    // groups of extra widgets are hidden.
    unsigned int mode = 3;
    for (unsigned int i = 0; i < 3; ++i)
        if (text == QLatin1String(kMonOscModeValues[i])) mode = i;
    QString title;
    if (mode < 3) {
        if (m_oscModeMenu != nullptr) (void)m_oscModeMenu->setSelectIndex((int)mode);
        title = QLatin1String(kMonOscModeRows[mode]);
    }
    if (PAButton* button = qobject_cast<PAButton*>(monTagged(m_oscillatorBase, TAG_OSC_MODE))) {
        button->setTitle(title);
        button->update();
    }
    (void)setVisibleWidgets(mode == 0, m_oscillatorBase, 205, 207);
    (void)setVisibleWidgets(mode == 2, m_oscillatorBase, 208, 213);
    return 0;
}

void View_ServiceMonitor::selectPopupMenuOscMode(int32_t selectedIndex) {
    if (selectedIndex < 0 || selectedIndex > 2) return;
    if (ModelFramework::IModelData* data = modelData(SLOT_OSC_MODE)) {
        // Stores the model's own string, not the row text: picking row 1 writes PINK, which
        // setSelectedOscillator then turns back into PINK NOISE.
        KVariant value;
        (void)value.setString(kMonOscModeValues[selectedIndex], 64);
        (void)data->setValue(value, 0);
    }
    (void)setSelectedOscillator();
}

// Both ends of the tag range are included, and widgets at any depth count. Another widget given a
// tag inside a range used here would be shown and hidden with it.
kerr_t View_ServiceMonitor::setVisibleWidgets(bool visible, PAWidget* parent, unsigned int first, unsigned int last) {
    if (parent == nullptr) return 0;
    for (PAWidget* w : parent->findChildren<PAWidget*>())
        if (w->tag() >= first && w->tag() <= last) w->setVisible(visible);
    return 0;
}

// ---- the delay, the PFL trims, the mix and matrix pairs -------------------------------

kerr_t View_ServiceMonitor::updateDelayLabel() {
    Widget_FocusableLabel* upper =
        m_cueMonitorBase != nullptr ? qobject_cast<Widget_FocusableLabel*>(monTagged(m_cueMonitorBase, TAG_DELAY_FEET))
                                    : nullptr;
    if (upper != nullptr) {
        // Without a model value, scale 0 is used. delayScaleTable is read only up to index 4; a
        // larger scale leaves the label and unit unchanged.
        const unsigned int scale = modelData(SLOT_DELAY_SCALE) != nullptr ? modelValueUInt(SLOT_DELAY_SCALE) : 0;
        if (scale <= 4) {
            (void)upper->setExpression(delayScaleTable[scale].expression, 0, true);
            upper->update();
            // Scale 2 hides this label together with its unit; the TAG_DELAY_MSEC label is not
            // touched.
            upper->setVisible(scale != 2);
            if (UIWidgets::PALabel* unit =
                    qobject_cast<UIWidgets::PALabel*>(monTagged(m_cueMonitorBase, TAG_DELAY_UNIT))) {
                unit->setTitle(QLatin1String(delayScaleTable[scale].unit));
                unit->setVisible(scale != 2);
            }
        }
    }
    // The focus may have been on the label just hidden, so it goes to the page's slider. Having no
    // focus widget at all counts the same.
    if (!monVisiblePA(focusWidget())) (void)setDefaultFocus();
    return 0;
}

bool View_ServiceMonitor::isPermitted(unsigned int level) const {
    return OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)level, 0);
}

// Opens the delay keyboard for the pressed label, after checking the user's right; a denied user
// gets a warning instead. The keyboard is told which parameter to edit by address, taken from the
// label's own slot 0, and gets an empty address if that has no model.
void View_ServiceMonitor::openKeyboardDelayTime(Widget_FocusableLabel* pLabel) {
    if (pLabel == nullptr) return;
    if (!isPermitted(kDelayRight)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return;
    }
    const unsigned int scale = modelData(SLOT_DELAY_SCALE) != nullptr ? modelValueUInt(SLOT_DELAY_SCALE) : 0;
    if (scale > 4) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Title"), QStringLiteral("DelayTime"));
    // The millisecond label has a fixed unit, while the other one follows the current delay scale.
    options.insert(QStringLiteral("_Unit"), pLabel->tag() == TAG_DELAY_MSEC ? QStringLiteral("ms")
                                                                            : QLatin1String(delayScaleTable[scale].unit));
    ModelFramework::IModelData* data = pLabel->modelData(0);
    const char* address = data != nullptr ? data->address() : nullptr;
    options.insert(QStringLiteral("_MMSAddress"), address != nullptr ? QString::fromUtf8(address) : QString());
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardDelayTime"), options, true);
}

// The address is passed on only for the two PFL labels; for another label the keyboard opens
// without one.
void View_ServiceMonitor::openKeyboardPLF(Widget_FocusableLabel* pLabel) {
    if (pLabel == nullptr) return;
    UIWidgets::ViewOptions options;
    if (pLabel->tag() == TAG_PFL_INPUT || pLabel->tag() == TAG_PFL_OUTPUT) {
        ModelFramework::IModelData* data = pLabel->modelData(0);
        const char* address = data != nullptr ? data->address() : nullptr;
        options.insert(QStringLiteral("_MMSAddress"), address != nullptr ? QString::fromUtf8(address) : QString());
    }
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardPFLTrim"), options, true);
}

kerr_t View_ServiceMonitor::updateMixMatrixButton() {
    if (!m_linkControl) return kFail;
    for (const auto& pair : kMonPairs) {
        // Only the first channel of a pair is asked. If aux 0 is linked, keys 108 and 109 are
        // hidden and 114 is shown; if not, the other way round, so the two forms are not shown
        // together.
        const bool linked = m_linkControl->isStereoLink(OrvaneChInfo(pair.category, pair.id, false));
        if (m_cueMonitorBase == nullptr) continue;
        for (unsigned int tag : pair.single)
            if (PAButton* b = qobject_cast<PAButton*>(monTagged(m_cueMonitorBase, tag))) b->setVisible(!linked);
        if (PAButton* b = qobject_cast<PAButton*>(monTagged(m_cueMonitorBase, pair.paired))) b->setVisible(linked);
    }
    return 0;
}

void View_ServiceMonitor::focusEventDalayTime(PAWidget*, QFocusEvent& event, bool& returnConsumed) {
    // Written for each event: true for focus out and false for the rest, whatever value the caller
    // passed in.
    returnConsumed = event.type() == QEvent::FocusOut;
}

// ---- the context menu -----------------------------------------------------------------

bool View_ServiceMonitor::hasContextMenu() const { return m_currentTab == 1; }

namespace {
// When not offered, the item is blanked and disabled but stays in the menu, so its position
// remains kMonClearAllItem for the next tab change.
void monApplyClearAll(OrvaneContextMenuItem* item, bool offered) {
    if (item == nullptr) return;
    item->enabled = offered;
    item->closeAfterInvoke = offered;
    item->text = offered ? QStringLiteral("Clear All") : QString();
    item->icon = offered ? QLatin1String(kMonClearAllIcon) : QString();
}
}  // namespace

kerr_t View_ServiceMonitor::createContextMenu() {
    if (modelData(SLOT_TAB) == nullptr) return kFail;
    OrvaneContextMenu& menu = getContextMenu();
    (void)menu.deleteItems();
    if (menu.createItems(this, kMonMenuTable) < 0) return kFail;
    monApplyClearAll(menu.getItem(kMonClearAllItem), modelValueUInt(SLOT_TAB) == 1);
    return 0;
}

kerr_t View_ServiceMonitor::setContextMenu() {
    if (modelData(SLOT_TAB) == nullptr) return kFail;
    monApplyClearAll(getContextMenu().getItem(kMonClearAllItem), modelValueUInt(SLOT_TAB) == 1);
    // Has to run after monApplyClearAll, because it sets the enabled flag again from the user's
    // right, and that value is the one that counts.
    return updateMenuStatus();
}

kerr_t View_ServiceMonitor::updateMenuStatus() {
    if (OrvaneContextMenuItem* item = getContextMenu().getItem(kMonClearAllItem))
        item->enabled = isPermitted(kOscillatorRight);
    (void)refreshContextMenu();
    return 0;
}

void View_ServiceMonitor::menuClearAll() {
    if (m_oscillatorBase == nullptr) return;
    // Searches from the page, which also reaches the plates inside the scroll area, its child.
    // Writing 0 to slot 0 switches off each plate's send; plates without a model are passed over.
    for (Widget_ChNamePlate* plate : m_oscillatorBase->findChildren<Widget_ChNamePlate*>())
        if (ModelFramework::IModelData* data = plate->modelData(0)) (void)data->setValue(KVariant(0), 0);
    (void)WMSG::requestWarningMessage("WMID_MENU_GENERIC_CLEAR");
}

// ---- focus, bookmark, parameter changes, painting -------------------------------------

PAWidget* View_ServiceMonitor::tabSlider() const {
    // Gives null when the page or its slider is missing, so callers have to check.
    return m_currentTab != 0 ? monTagged(m_oscillatorBase, TAG_OSC_LEVEL) : monTagged(m_cueMonitorBase, TAG_MONITOR_LEVEL);
}

kerr_t View_ServiceMonitor::setDefaultFocus() {
    // A view that is not the focused one must not pull the focus to itself, for instance when a
    // parameter changes in the background.
    if (!isCurrentFocusedView()) return kFail;
    PAWidget* slider = tabSlider();
    if (slider == nullptr) return kFail;
    slider->setFocus(Qt::OtherFocusReason);
    return 0;
}

// Focuses the given widget if it is a visible PAWidget, otherwise the page's slider, so the focus
// does not land on something hidden.
kerr_t View_ServiceMonitor::updateFocus(QWidget& widget) {
    if (!isCurrentFocusedView()) return kFail;
    if (monVisiblePA(&widget)) {
        widget.setFocus(Qt::OtherFocusReason);
        return 0;
    }
    return setDefaultFocus() < 0 ? kFail : 0;
}

kerr_t View_ServiceMonitor::updateFocusWidget(PAWidget* widget) {
    if (widget == nullptr) return setDefaultFocus() < 0 ? kFail : (isCurrentFocusedView() ? 0 : kFail);
    return updateFocus(*widget);
}

kerr_t View_ServiceMonitor::getBookmarkTitle(QString& title) const {
    // For a tab above 1 the title is left as the caller passed it, and the call still succeeds.
    if (m_currentTab <= 1) title = QLatin1String(kMonBookmarkTitles[m_currentTab]);
    return 0;
}

kerr_t View_ServiceMonitor::getBookmarkOptions(QMap<QString, QVariant>& options) const {
    options.insert(QStringLiteral("_TabPage"), QVariant((unsigned int)m_currentTab));
    return 0;
}

// The base class handles the change first and its result is returned; results of the updates here
// do not affect it. A newly bound slot that influences the display needs a case below.
kerr_t View_ServiceMonitor::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractService::modelValueChanged(slot, data);
    switch (slot) {
        case SLOT_TAB:
        case SLOT_OSC_MODE:
            if (slot == SLOT_TAB) {
                (void)setCurrentSelectedTab();
                (void)setContextMenu();
            } else {
                (void)setSelectedOscillator();
            }
            // Changing the page or mode can hide the focused widget, so the focus moves to the
            // slider of the page now showing.
            if (isCurrentFocusedView())
                if (PAWidget* slider = tabSlider()) slider->setFocus(Qt::OtherFocusReason);
            break;
        case SLOT_INPUT_POINT: (void)setSelectedCue(m_cueInputPointMenu, SLOT_INPUT_POINT, TAG_INPUT_POINT); break;
        case SLOT_OUTPUT_POINT: (void)setSelectedCue(m_cueOutputPointMenu, SLOT_OUTPUT_POINT, TAG_OUTPUT_POINT); break;
        case SLOT_CURRENT_USER: (void)updateMenuStatus(); break;
        case SLOT_DELAY_SCALE: (void)updateDelayLabel(); break;
        case SLOT_MIX_RELATION:
        case SLOT_MATRIX_RELATION: (void)updateMixMatrixButton(); break;
        case SLOT_WORD_CLOCK:
            // Nothing is recalculated here; the label is only asked to repaint.
            if (m_cueMonitorBase != nullptr)
                if (Widget_FocusableLabel* l =
                        qobject_cast<Widget_FocusableLabel*>(monTagged(m_cueMonitorBase, TAG_DELAY_FEET)))
                    l->update();
            break;
        default: break;
    }
    return r;
}

void View_ServiceMonitor::paintLabelWidth(PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter p(widget);
    // Without a bound value nothing is drawn.
    if (widget->modelData(0) == nullptr) return;
    (void)UIWidgets::DrawHelper::drawText(p, p.viewport(), burstWidthText(widget->modelValueUInt(0)), 13,
                                          QColor(Qt::white), kCentred);
}

QString View_ServiceMonitor::burstWidthText(unsigned int width) {
    // The cast comes before the division, so the fraction survives: 2500 gives 2.5 and 100 gives
    // 0.1. One decimal is always shown, which makes the text at least three characters long, so
    // the field width of 2 adds no padding.
    return QStringLiteral("%0").arg((double)width / 1000.0, 2, 'f', 1, QLatin1Char(' '));
}

}  // namespace ORVANE
