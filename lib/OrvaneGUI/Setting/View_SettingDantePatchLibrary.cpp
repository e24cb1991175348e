/*
 * Shows the stored Dante patches of one library bank in a sortable table and lets the user store,
 * edit, lock, delete, copy, paste, drag and recall them. m_List holds the items and their selected
 * flags; the table asks the page for cells and selection through the call-back methods, and the
 * cells point straight into the list. A load therefore runs in a fixed order: updateParams() notes
 * the selection and scroll position, reload() takes the cells off the items and loads, and sort()
 * orders the list, binds the cells again and restores the selection. Keys and menu items are
 * enabled from the selected item, and the actions test that item again themselves. Naming and
 * confirming are left to other views, which are opened by name with their input in ViewOptions.
 */
#include "OrvaneGUI/Setting/View_SettingDantePatchLibrary.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QCoreApplication>
#include <QDir>
#include <QPainter>

#include "MMSFunc/mmsf_LibraryList.h"
#include "OrvaneCore/OrvaneCopyBuffer.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneCore/OrvaneUserLevel.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Service/ServiceListPage.h"
#include "OrvaneGUI/Setting/SettingDante_p.h"
#include "OrvaneGUI/Setting/Widget_DanteLibraryListCell.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory DanteLibFactory;
typedef View_SettingDantePatchLibrary DanteLibPage;

// The top bit makes this negative as a signed 32-bit number, which is what the "< 0" tests on
// results look for. The bit also survives an OR with another result, as in eventRefresh().
const kerr_t kDanteLibFail = (kerr_t)0x80000000;
// The general right of a library recall, for the Dante bank.
const unsigned int kDanteLibRecallRight = 3;

// The position in this table is the slot number that the constructor registers, so the order has
// to agree with the SLOT_ constants. Entry 0 is null because registration starts at slot 1.
const char* const kDanteLibSlots[10] = {
    nullptr,
    "/StaticSetup/DateTime:0/DateFormat:0",
    "/StaticSetup/DateTime:0/TimeFormat:0",
    "/StaticSetup/UserAccount/CurrentUserIndex",
    "/Status/Dante:0/Config:0/DeviceLockStatus:0",
    "/Status/Dante:0/DDM:0/ConnectionState:0",
    "/Status/Dante:0/DanteInformation:0/Sync:0",
    "/Status/Dante:0/Error:0",
    "/Status/Dante:0/DDM:0/ControlPolicy:0/ControlLocal:0",
    "/Status/Dante:0/DDM:0/ControlPolicy:0/ControlRemote:0",
};

// Only Dante patch items come into the list.
const LibraryItemCacheList::ChTypeFilterInfo kDanteLibFilter = {{0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1}};

const UIWidgets::ButtonStateData kDanteLibNoState = {KVariant(0), 0, nullptr, nullptr, nullptr, 0, nullptr, nullptr};
const UIWidgets::ButtonStateData kDanteLibHeaderState = {KVariant(0), 12, "#9CA815", nullptr, nullptr,
                                                         1,           "#242424", "#191919"};
const UIWidgets::PAButtonData kDanteLibHeaderTitle = {2, false, "Title", 0x84, 1, {kDanteLibHeaderState, kDanteLibNoState}, 0};
const UIWidgets::PAButtonData kDanteLibHeaderLock = {2, false, "", 0x84, 1, {kDanteLibHeaderState, kDanteLibNoState}, 0};
const UIWidgets::PAButtonData kDanteLibHeaderDate = {2, false, "Date", 0x84, 1, {kDanteLibHeaderState, kDanteLibNoState}, 0};
const UIWidgets::PAButtonData kDanteLibHeaderComment = {
    2, false, "Information", 0x81, 1,
    {{KVariant(0), 12, "#bebebe", nullptr, nullptr, 1, "#242424", "#141414"}, kDanteLibNoState}, 0};
const UIWidgets::PABaseData kDanteLibListBase = {{KVariant(0), 1, "lightgray"}};
const DanteLibFactory::ScrollBarData kDanteLibScrollBar = {
    nullptr, Qt::Vertical, {KVariant(0), 0, nullptr}, {KVariant(0), 0, nullptr}, -1, 0, false, 1.0f,
    {KVariant(0), 0, "white", nullptr, nullptr, 1, "white", "white"}, 0};
const UIWidgets::PALabelData kDanteLibCommentCaption = {false, 10, "#bebebe", 0x21, "Comment",
                                                        {KVariant(0), 1, "#242424"}};
const UIWidgets::PALabelData kDanteLibInformation = {false, 12, "white", 0x2001, "", {KVariant(0), 1, "#242424"}};
// The pressed picture's name is made by joining two string literals, so image has to be a literal
// and not a variable: ":/Common/Button/bt_off" gives ":/Common/Button/bt_off_handled". The icon is
// passed twice, and a null icon leaves a key with text alone.
#define DANTE_LIB_KEY(name, title, icon, image)                                                                   \
    const UIWidgets::PAButtonData name = {                                                                        \
        2, false, title, 0x84, 1,                                                                                 \
        {{KVariant(0), 13, "#dadada", icon, icon, 3, image, image "_handled"}, kDanteLibNoState}, 0}
DANTE_LIB_KEY(kDanteLibStoreAs, "Store As", nullptr, ":/Common/Button/bt_off");
DANTE_LIB_KEY(kDanteLibStore, "Store", nullptr, ":/Common/Button/bt_off");
DANTE_LIB_KEY(kDanteLibEdit, "Edit", ":/Common/Icon/icon_edit", ":/Common/Button/bt_off");
DANTE_LIB_KEY(kDanteLibRecall, "Recall", nullptr, ":/Setting/Dante/dantelibrary_recall");
#undef DANTE_LIB_KEY

// Spells out just the fields that differ between the widgets of this page; the others get the same
// null or false value in each row.
#define DANTE_LIB_ROW(type, name, tag, x, y, w, h, clickable, record)                                           \
    {DanteLibFactory::type, name, tag, x, y, w, h, nullptr, nullptr, nullptr, clickable, false, false, nullptr, \
     nullptr, record, nullptr}
// create() is given this table without a count, so the empty last row has to stay as its end mark.
// The headers sit over the columns with one pixel between them: 132 + 252 = 384, then 385 + 54 =
// 439, then 440 + 177 = 617. 617 is also the right edge of the list (132 + 485) and of the scroll
// bar (595 + 22), which thus lies over the list's last 22 pixels.
const DanteLibFactory::WidgetData kDanteLibRows[] = {
    DANTE_LIB_ROW(WT_BUTTON, "ButtonHeaderTitle", DanteLibPage::TAG_HEADER_TITLE, 132, 89, 252, 38, true,
                  &kDanteLibHeaderTitle),
    DANTE_LIB_ROW(WT_BUTTON, "ButtonHeaderLock", DanteLibPage::TAG_HEADER_LOCK, 385, 89, 54, 38, true,
                  &kDanteLibHeaderLock),
    DANTE_LIB_ROW(WT_BUTTON, "ButtonHeaderTimeStamp", DanteLibPage::TAG_HEADER_DATE, 440, 89, 177, 38, true,
                  &kDanteLibHeaderDate),
    DANTE_LIB_ROW(WT_BUTTON, "ButtonHeaderComment", DanteLibPage::TAG_HEADER_COMMENT, 626, 89, 130, 38, false,
                  &kDanteLibHeaderComment),
    DANTE_LIB_ROW(WT_BASE, "BaseLibraryList", DanteLibPage::TAG_LIST, 132, 127, 485, 230, true, &kDanteLibListBase),
    DANTE_LIB_ROW(WT_SCROLL_BAR, "ScrollBarVertical", 0, 595, 127, 22, 230, true, &kDanteLibScrollBar),
    DANTE_LIB_ROW(WT_LABEL, nullptr, 0, 626, 127, 130, 28, false, &kDanteLibCommentCaption),
    DANTE_LIB_ROW(WT_LABEL, "Infomation", DanteLibPage::TAG_INFORMATION, 626, 155, 130, 202, false,
                  &kDanteLibInformation),
    DANTE_LIB_ROW(WT_BUTTON, "ButtonStoreAs", DanteLibPage::TAG_STORE_AS, 17, 156, 110, 42, true, &kDanteLibStoreAs),
    DANTE_LIB_ROW(WT_BUTTON, "ButtonStore", DanteLibPage::TAG_STORE, 17, 216, 110, 42, true, &kDanteLibStore),
    DANTE_LIB_ROW(WT_BUTTON, "ButtonEdit", DanteLibPage::TAG_EDIT, 17, 276, 110, 42, true, &kDanteLibEdit),
    DANTE_LIB_ROW(WT_BUTTON, "ButtonRecall", DanteLibPage::TAG_RECALL, 341, 374, 120, 44, true, &kDanteLibRecall),
    {}};
#undef DANTE_LIB_ROW

// These rectangles follow the list's geometry and have to move with it. The bottom strip covers y
// 349 to 358 and so crosses the list's lower edge at 127 + 230 = 357.
const struct {
    QRect rect;
    const char* picture;
} kDanteLibShades[3] = {
    {QRect(132, 89, 656, 10), ":/Service/Library/lib_title_shade_top"},
    {QRect(0, 349, 800, 10), ":/Service/Library/lib_list_shade_btm"},
    {QRect(132, 89, 6, 269), ":/Service/Library/lib_list_shade_left"},
};

// Turns a null string into an empty QString, so callers need no null test. For a unique ID the
// empty text is what this page treats as "nothing selected".
QString danteLibText(const KVariant& v) {
    const char* t = v.toString();
    return t != nullptr ? QString::fromUtf8(t) : QString();
}

// The header's sort key and where its mark stands.
LibraryItemCacheList::SortModeEnum danteLibSortKey(unsigned int tag, int* markX = nullptr) {
    // Any tag other than lock and date falls back to the title. markX is optional: the header
    // painter passes it to place the sort mark, while the release handler wants just the key.
    switch (tag) {
    case DanteLibPage::TAG_HEADER_LOCK:
        if (markX != nullptr) *markX = 38;
        return LibraryItemCacheList::SORT_LOCK;
    case DanteLibPage::TAG_HEADER_DATE:
        if (markX != nullptr) *markX = 49;
        return LibraryItemCacheList::SORT_TIMESTAMP;
    default:
        if (markX != nullptr) *markX = 51;
        return LibraryItemCacheList::SORT_TITLE;
    }
}

}  // namespace

// The slots are given in the text form of Qt's SLOT() macro, where the leading 1 marks a slot.
// They are matched by name at run time, so the compiler does not notice when menuCopy(),
// menuPaste() or menuDelete() is renamed or gets other parameters.
const OrvaneContextMenuItemData View_SettingDantePatchLibrary::menuTable[] = {
    {OrvaneContextMenuItemData::KIND_ITEM, "Copy", 1, 1, ":/Common/ContextMenu/icon_copy", "1menuCopy()"},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "Paste", 0, 1, ":/Common/ContextMenu/icon_paste", "1menuPaste()"},
    {OrvaneContextMenuItemData::KIND_GAP, nullptr, 0, 1, nullptr, nullptr},
    {OrvaneContextMenuItemData::KIND_ITEM, "Delete", 0, 1, ":/Common/ContextMenu/icon_clear", "1menuDelete()"},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// The widgets are created from kDanteLibRows first and looked up by tag or name afterwards, so the
// order of these steps matters, and each lookup may give null. The list starts with date and time
// format 0; updateParams() sets the formats from the model before it loads the items.
View_SettingDantePatchLibrary::View_SettingDantePatchLibrary(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent),
      m_List(0, LibraryItemCacheList::DateTypeEnum(0), LibraryItemCacheList::TimeTypeEnum(0)),
      m_StoreConfirmAddress(&m_Fields, kConsoleSetupField, nullptr, "Preference/Confirmation/Store") {
    (void)registerListMetaTypes();
    setObjectName(QStringLiteral("View_SettingDantePatchLibrary"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_dante_patch_library"));
    // The page filters its own events as well as those of its headers, table and scroll bar, so
    // that a press on the page itself also reaches eventFilter().
    installEventFilter(this);
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kDanteLibRows);
    m_List.setBank(kBank);
    (void)m_List.pushSortKey(LibraryItemCacheList::SORT_TITLE, false);

    // The loop and the index tag - 1 rely on the key tags being consecutive from TAG_STORE_AS to
    // TAG_RECALL. A new key tag inside this range also needs room in m_Buttons.
    for (unsigned int tag = TAG_STORE_AS; tag <= TAG_RECALL; ++tag) {
        m_Buttons[tag - 1] = qobject_cast<UIWidgets::PAButton*>(findChildByTag(tag, 0xFFFFFFFF));
        if (m_Buttons[tag - 1] != nullptr)
            connect(m_Buttons[tag - 1], &UIWidgets::PAButton::released, this,
                    &View_SettingDantePatchLibrary::releaseButton);
    }
    for (unsigned int tag : {(unsigned int)TAG_HEADER_TITLE, (unsigned int)TAG_HEADER_LOCK, (unsigned int)TAG_HEADER_DATE}) {
        UIWidgets::PAButton* header = qobject_cast<UIWidgets::PAButton*>(findChildByTag(tag, 0xFFFFFFFF));
        if (header == nullptr) continue;
        connect(header, &UIWidgets::PAWidget::delegatePaintEvent, this,
                &View_SettingDantePatchLibrary::paintListHeaderButton);
        // Queued, so the sort, which reloads the table, runs from the event loop after the header
        // has finished handling its own release.
        connect(header, &UIWidgets::PAButton::released, this, &View_SettingDantePatchLibrary::releaseListHeaderButton,
                Qt::QueuedConnection);
        header->installEventFilter(this);
        // Just headers that were found get in here, which is why the destructor and the repaint
        // loop use the entries without a null test.
        m_HeaderButtons.append(header);
    }
    m_Information = qobject_cast<UIWidgets::PALabel*>(findChildByTag(TAG_INFORMATION, 0xFFFFFFFF));
    if (UIWidgets::PAWidget* area = findChildByTag(TAG_LIST, 0xFFFFFFFF)) {
        // The page passes itself as the table's call-back object, so createCell(), modifyCell()
        // and the selection methods below serve this table. The list has not been loaded at this
        // point; sort() later tells the table the real number of lines.
        m_Table = new (std::nothrow) OrvaneTable(area, Qt::Vertical, (unsigned int)m_List.size(), *this);
        if (m_Table != nullptr) {
            m_Table->setGeometry(area->rect());
            (void)m_Table->setGridSize(kRowHeight);
            connect(m_Table, &UIWidgets::PAWidget::delegatePaintEvent, this,
                    &View_SettingDantePatchLibrary::paintListBackground);
            connect(m_Table, &UIWidgets::PATable::changeSelected, this, &View_SettingDantePatchLibrary::changeSeleted);
            connect(m_Table, &OrvaneTable::delegatePanelButtonPress, this,
                    &View_SettingDantePatchLibrary::delegatePanelButtonPress);
            m_Table->installEventFilter(this);
        }
    }
    // Looked up by name because its row in kDanteLibRows has tag 0, which does not identify it.
    m_ScrollBar = findChild<Widget_ScrollBar*>(QStringLiteral("ScrollBarVertical"));
    if (m_ScrollBar != nullptr) {
        if (m_Table != nullptr) (void)m_ScrollBar->setBuddy(m_Table);
        m_ScrollBar->installEventFilter(this);
    }
    for (const auto& shade : kDanteLibShades) (void)addServicePageBase(*this, shade.rect, shade.picture);
    (void)getContextMenu().createItems(this, menuTable);
    for (unsigned int slot = 1; slot < 10; ++slot) setParameterName(QLatin1String(kDanteLibSlots[slot]), slot, true);
}

// The child widgets are deleted by the Qt base class after this body has run and this class's
// members are gone. Taking the filters off here keeps the children's last events away from
// eventFilter(), which reads m_Table.
View_SettingDantePatchLibrary::~View_SettingDantePatchLibrary() {
    for (UIWidgets::PAButton* b : m_HeaderButtons) b->removeEventFilter(this);
    if (m_ScrollBar != nullptr) m_ScrollBar->removeEventFilter(this);
    if (m_Table != nullptr) m_Table->removeEventFilter(this);
    removeEventFilter(this);
}

// Undoes the tag - 1 indexing of the constructor. Gives null for a tag outside the key range, such
// as a header tag, and for a key that was not found.
UIWidgets::PAButton* View_SettingDantePatchLibrary::button(unsigned int tag) const {
    return tag >= TAG_STORE_AS && tag <= TAG_RECALL ? m_Buttons[tag - 1] : nullptr;
}

// ---- the table's call-back -----------------------------------------------------

UIWidgets::PATableCell* View_SettingDantePatchLibrary::createCell(UIWidgets::PATable*, unsigned int line,
                                                                  UIWidgets::PAWidget* base) {
    // The cell gets a pointer to the list's own item, not a copy. That pointer holds just until
    // the next load, which is why reload() sets it to null in the existing cells first.
    if (line >= m_List.size()) return nullptr;
    Widget_DanteLibraryListCell* cell = new (std::nothrow) Widget_DanteLibraryListCell(base, line, &m_List[line]);
    if (cell == nullptr) return nullptr;
    if (cell->conflictIndicator() != nullptr) cell->conflictIndicator()->hide();
    connect(cell, &Widget_DanteLibraryListCell::pressed, this, &View_SettingDantePatchLibrary::selectedCell);
    connect(cell, &Widget_DanteLibraryListCell::toggledLock, this, &View_SettingDantePatchLibrary::toggledLock);
    // Dragging a patch out as a file is offered in the editor alone; elsewhere the cell's drag
    // signal stays unconnected.
    if (isEditor())
        connect(cell, &Widget_DanteLibraryListCell::startDrag, this, &View_SettingDantePatchLibrary::startDragEvent);
    return cell;
}

// Binds an existing cell to the item now on its line. A line past the end of the list gets a null
// item, so a left-over cell does not keep pointing at an old one. sort() also calls this directly
// for the cells already present.
UIWidgets::PATableCell* View_SettingDantePatchLibrary::modifyCell(UIWidgets::PATable*, unsigned int line,
                                                                  UIWidgets::PATableCell* cell) {
    Widget_DanteLibraryListCell* c = qobject_cast<Widget_DanteLibraryListCell*>(cell);
    if (c == nullptr) return cell;
    (void)c->attachLibraryItemCache(line, line < m_List.size() ? &m_List[line] : nullptr);
    if (c->conflictIndicator() != nullptr) c->conflictIndicator()->hide();
    return cell;
}

// The counterpart of createCell(): the page made the cell with new and deletes it here.
kerr_t View_SettingDantePatchLibrary::disposeCell(UIWidgets::PATable*, unsigned int, UIWidgets::PATableCell* cell) {
    delete cell;
    return 0;
}

int View_SettingDantePatchLibrary::getCellSize(const UIWidgets::PATable*, unsigned int) const { return kRowHeight; }

// The selected flag is kept in the list item, not in the table, and getSelected() answers the
// table from the same flag. Since the flag belongs to an item that a load replaces, updateParams()
// carries the selection over by unique ID.
kerr_t View_SettingDantePatchLibrary::setSelected(UIWidgets::PATable*, unsigned int line, bool selected) {
    if (line >= m_List.size()) return kDanteLibFail;
    m_List[line].selected = selected;
    return 0;
}

bool View_SettingDantePatchLibrary::getSelected(const UIWidgets::PATable*, unsigned int line) const {
    return line < m_List.size() && m_List[line].selected;
}

// ---- reload, sort and selection ------------------------------------------------

const LibraryItemCache& View_SettingDantePatchLibrary::selectedLibrary() const {
    uint32_t row = 0;
    return m_List.getSelected(row);
}

// A reference comes back even when nothing is selected, so callers test isValid() or
// handle.isValid() before using it. It must not be held across a load, because the item behind it
// may be freed; callStoreView() makes copies for this reason.
const LibraryItemCache& View_SettingDantePatchLibrary::selectedLibrary(uint32_t& row) const {
    return m_List.getSelected(row);
}

// Searches just the cells that exist and are visible. Null therefore does not mean that the item
// is gone: its row may be scrolled out of view, or the page may not be showing. Callers then look
// in the list itself.
Widget_DanteLibraryListCell* View_SettingDantePatchLibrary::getCellByUniqueID(const QString& uniqueID) const {
    if (m_Table == nullptr) return nullptr;
    for (Widget_DanteLibraryListCell* cell : m_Table->findChildren<Widget_DanteLibraryListCell*>()) {
        const LibraryItemCache* item = cell->libraryItem();
        if (item != nullptr && cell->isVisible() && danteLibText(item->uniqueID()) == uniqueID) return cell;
    }
    return nullptr;
}

// Prefers the visible cell, because it alone knows how far its running text has moved. A row
// without such a cell is found in the list and gets 0.0 for that value. In both cases the offset
// is the row's y in the whole table, row * kRowHeight, not its place on the screen. Fails if the
// ID is in neither.
kerr_t View_SettingDantePatchLibrary::getCellInfoByUniqueID(const QString& uniqueID, CellInfoForm& form) const {
    if (Widget_DanteLibraryListCell* cell = getCellByUniqueID(uniqueID)) {
        form.row = (int32_t)cell->index();
        form.offset = form.row * kRowHeight;
        form.comment = cell->itemCacheComment();
        form.marquee = cell->getTimeLineValue();
        return 0;
    }
    for (size_t i = 0; i < m_List.size(); ++i) {
        if (danteLibText(m_List[i].uniqueID()) != uniqueID) continue;
        form.row = (int32_t)i;
        form.offset = form.row * kRowHeight;
        form.comment = m_List[i].comment;
        form.marquee = 0.0;
        return 0;
    }
    return kDanteLibFail;
}

void View_SettingDantePatchLibrary::setInformation(const QString& text) {
    if (m_Information != nullptr) (void)m_Information->setTitle(text);
}

// Loads the list again while keeping the same item selected at the same height on the screen. The
// formats go in before the load, so that the new items are made with them.
kerr_t View_SettingDantePatchLibrary::updateParams() {
    if (m_Table == nullptr) return kDanteLibFail;
    (void)m_List.setDateType((LibraryItemCacheList::DateTypeEnum)modelValueUInt(SLOT_DATE_FORMAT));
    (void)m_List.setTimeType((LibraryItemCacheList::TimeTypeEnum)modelValueUInt(SLOT_TIME_FORMAT));
    // The ID is taken as a value before the load, because the selected item itself does not
    // outlive it.
    const KVariant id = LibraryItemCacheList::makeUniqueID(selectedLibrary());
    const QString text = danteLibText(id);
    const int32_t offset = m_Table->offsetValue();
    CellInfoForm form;
    int32_t rowPosition = -1;
    bool keepRow = false;
    double marquee = 0.0;
    if (!text.isEmpty() && getCellInfoByUniqueID(text, form) >= 0) {
        (void)m_Table->clearSelected((unsigned int)form.row);
        // The distance of the row from the top of the view: a row at y 300 under a scroll offset
        // of 240 gives 60. sort() uses it to put the row back at that height, even if its line has
        // changed.
        rowPosition = form.offset - offset;
        keepRow = true;
        marquee = form.marquee;
    }
    // The selection is asked for whenever there was an ID, even if its row was not found. sort()
    // then keeps the old scroll offset and the information text is cleared.
    return reload(offset, !text.isEmpty(), id, rowPosition, keepRow, marquee);
}

kerr_t View_SettingDantePatchLibrary::reload(int32_t offset, bool select, const KVariant& uniqueID,
                                             int32_t rowPosition, bool keepRow, double marquee) {
    // The items go: no cell may point at them until the sort binds them again.
    if (m_Table != nullptr)
        for (Widget_DanteLibraryListCell* cell : m_Table->findChildren<Widget_DanteLibraryListCell*>())
            (void)cell->attachLibraryItemCache(cell->index(), nullptr);
    MMSFUNC::ListItemHandle added;
    const kerr_t loaded = m_List.reload(added, &kDanteLibFilter, false);
    KVariant id = uniqueID;
    // The first load after eventOpen() ignores the new item, so opening the page does not jump to
    // one. In later loads the new item takes the place of the selection passed in, and rowPosition
    // -1 tells sort() that there is no old height to keep.
    if (added.isValid() && !m_FirstReload) {
        // A newly stored or pasted item is selected and brought into view.
        id = LibraryItemCacheList::makeUniqueID(added.fileName());
        select = true;
        rowPosition = -1;
        keepRow = false;
    }
    m_FirstReload = false;
    // The sort runs even after a failed load, because the cells were unbound above and need
    // binding again. The load's error is still the one returned.
    const kerr_t sorted = sort(offset, select, id, rowPosition, keepRow, marquee);
    return loaded < 0 ? loaded : sorted;
}

// Puts the list in order, then the table, then the selection. offset is the scroll position to
// fall back on, and uniqueID is used just when select is true. rowPosition is the row's old
// distance from the top of the view, or -1 if there is none, and it counts just with keepRow.
// marquee is where the selected cell's running text goes on.
kerr_t View_SettingDantePatchLibrary::sort(int32_t offset, bool select, const KVariant& uniqueID,
                                           int32_t rowPosition, bool keepRow, double marquee) {
    if (m_Table == nullptr) return kDanteLibFail;
    (void)m_List.sort();
    (void)m_Table->reload((unsigned int)m_List.size());
    // Existing cells still carry the binding from before the sort, or none after reload(), so each
    // gets the item now on its line. This has to come before setSelectedLibrary(), which searches
    // the cells by the ID of their item.
    for (Widget_DanteLibraryListCell* cell : m_Table->findChildren<Widget_DanteLibraryListCell*>())
        (void)modifyCell(m_Table, cell->index(), cell);
    if (select) {
        (void)setSelectedLibrary(uniqueID, marquee);
        CellInfoForm form;
        int32_t next = offset;
        if (getCellInfoByUniqueID(danteLibText(uniqueID), form) >= 0) {
            const int32_t y = form.offset;
            const int32_t h = m_Table->height();
            // Without an old height the row's own y decides. A row already in full view becomes
            // the top row, while one above or below the view gets kSelectedRowDistance of space
            // over it.
            if (rowPosition == -1) {
                next = y < offset ? y - kSelectedRowDistance : y <= offset + h - kRowHeight ? y : y - kSelectedRowDistance;
            } else if (keepRow) {
                // A row that stood too low to be fully visible is brought up to
                // kSelectedRowDistance from the top. Otherwise the old height is kept: with
                // rowPosition 60, a row now at y 300 gives offset 240. A row at y 40 cannot stand
                // that low, so the offset becomes 0 instead of -20.
                const int32_t b = rowPosition > h - kRowHeight ? kSelectedRowDistance : rowPosition;
                next = y < b ? 0 : y - b;
            }
        }
        m_Table->setOffsetValue(next);
    } else {
        m_Table->setOffsetValue(offset);
        setInformation(QString());
    }
    (void)setConditionButton();
    (void)setConditionMenu();
    update();
    (void)m_Table->substituteUpdate();
    return 0;
}

// Selects the row in the table and shows its comment. The visible cell is tried first, since just
// a cell can take the position of the running text; otherwise the row is found in the list. An
// unknown or empty ID selects nothing and clears the comment, and the result is still 0.
kerr_t View_SettingDantePatchLibrary::setSelectedLibrary(const KVariant& uniqueID, double marquee) {
    const QString text = danteLibText(uniqueID);
    QString comment;
    if (Widget_DanteLibraryListCell* cell = getCellByUniqueID(text)) {
        if (m_Table != nullptr) (void)m_Table->setSelected(cell->index(), false);
        comment = danteLibText(cell->itemCacheComment());
        cell->setTimeLineValue(marquee);
    } else {
        CellInfoForm form;
        if (!text.isEmpty() && getCellInfoByUniqueID(text, form) >= 0) {
            if (m_Table != nullptr) (void)m_Table->setSelected((unsigned int)form.row, false);
            comment = danteLibText(form.comment);
        }
    }
    setInformation(comment);
    return 0;
}

// ---- enables -------------------------------------------------------------------

kerr_t View_SettingDantePatchLibrary::setConditionButton() {
    // Recall needs just a valid item, so a locked patch can still be recalled. Edit and Store
    // would change the item and also need lock 0. Store As does not depend on the selection and is
    // left alone here.
    const LibraryItemCache& item = selectedLibrary();
    const bool valid = item.handle.isValid();
    if (m_Buttons[TAG_RECALL - 1] != nullptr) m_Buttons[TAG_RECALL - 1]->setEnabled(valid);
    for (unsigned int tag : {(unsigned int)TAG_EDIT, (unsigned int)TAG_STORE})
        if (m_Buttons[tag - 1] != nullptr) m_Buttons[tag - 1]->setEnabled(valid && item.lock == 0);
    return 0;
}

kerr_t View_SettingDantePatchLibrary::setConditionMenu() {
    const LibraryItemCache& item = selectedLibrary();
    const bool valid = item.handle.isValid();
    // Copy and Delete depend on the selected item, while Paste depends on what the copy buffer
    // holds for this bank's category. The menu thus has to be set again after a copy as well as
    // after a change of selection.
    const unsigned int category = LibraryItemCacheList::cnvBankToCategory(kBank);
    const struct {
        unsigned int index;
        bool enabled;
    } rows[] = {{MENU_DELETE, valid && item.lock == 0},
                {MENU_PASTE, OrvaneCopyBuffer::canPasteDantePatch(category, nullptr)},
                {MENU_COPY, valid}};
    for (const auto& r : rows)
        if (OrvaneContextMenuItem* menuItem = getContextMenu().getItem(r.index)) menuItem->enabled = r.enabled;
    (void)refreshContextMenu();
    return 0;
}

// ---- slots ---------------------------------------------------------------------

void View_SettingDantePatchLibrary::changeSeleted() {
    // Runs when the table reports a new selection. The comment, the keys and the menu are all
    // taken from the newly selected item, so they change together.
    const LibraryItemCache& item = selectedLibrary();
    setInformation(item.isValid() ? danteLibText(item.comment) : QString());
    (void)setConditionButton();
    (void)setConditionMenu();
    update();
}

void View_SettingDantePatchLibrary::selectedCell(UIWidgets::PAWidget*, ksize32_t row) {
    if (m_Table == nullptr) return;
    uint32_t selected = 0;
    const LibraryItemCache& item = selectedLibrary(selected);
    // A press on the row that is already selected is not passed on, so the table is told just of
    // real changes.
    if (!item.isValid() || row != selected) (void)m_Table->setSelected(row, false);
}

void View_SettingDantePatchLibrary::toggledLock(UIWidgets::PAButton&, ksize32_t row) {
    // Only the lock values 0 and 1 can be toggled; an item with any other value stays as it is.
    if (row >= m_List.size() || (m_List[row].lock != 0 && m_List[row].lock != 1)) return;
    // The new state is the opposite of the present one: lock 0 asks for protection, lock 1 takes
    // it off. After a failure the keys, the menu and the cells are still refreshed below, so they
    // show what the list really holds.
    if (m_List.changeProtect(row, m_List[row].lock == 0) < 0)
        (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    (void)setConditionButton();
    (void)setConditionMenu();
    if (m_Table != nullptr) (void)m_Table->substituteUpdate();
}

void View_SettingDantePatchLibrary::releaseButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr) return;
    switch (pButton->tag()) {
    case TAG_STORE_AS: (void)callStoreAsView(); break;
    case TAG_STORE: (void)callStoreView(); break;
    case TAG_EDIT: (void)callEditView(); break;
    case TAG_RECALL: (void)exeRecall(); break;
    default: break;
    }
}

void View_SettingDantePatchLibrary::delegatePanelButtonPress(UIWidgets::HUIButtonEvent& event, bool&) {
    // The recall key on the panel takes the same way as the key on the screen. It is not held back
    // by the screen key's enabled state, so exeRecall() has to check the selection itself.
    if (event.panelId().function() == kRecallKeyKind) (void)exeRecall();
}

// Sorts by the pressed column and keeps the selected item. From title ascending, a second press on
// Title gives descending and a third ascending again; a press on Date then starts ascending,
// whatever the order of the title was.
void View_SettingDantePatchLibrary::releaseListHeaderButton(UIWidgets::PAButton* pButton) {
    if (pButton == nullptr || m_Table == nullptr) return;
    const LibraryItemCacheList::SortModeEnum key = danteLibSortKey(pButton->tag());
    // The active header turns round; another one sorts ascending.
    const bool descending = key == m_List.getSortModeEnum() && !m_List.isReverse();
    // The ID, the scroll offset and the row's height are taken before the sort moves the items, as
    // afterwards the old row can no longer be told.
    const KVariant id = LibraryItemCacheList::makeUniqueID(selectedLibrary());
    const QString text = danteLibText(id);
    const int32_t offset = m_Table->offsetValue();
    CellInfoForm form;
    int32_t rowPosition = -1;
    bool keepRow = false;
    double marquee = 0.0;
    if (!text.isEmpty() && getCellInfoByUniqueID(text, form) >= 0) {
        const int32_t y = form.offset;
        // In view means the whole row, so the last accepted y is one row height above the lower
        // edge. Such a row keeps its place on the screen: at y 90 under offset 30 its rowPosition
        // is 60, and if the sort moves it to y 200 the new offset is 140.
        const bool inView = y >= offset && y <= offset + m_Table->height() - kRowHeight;
        rowPosition = inView ? y - offset : y - kSelectedRowDistance - offset;
        (void)m_Table->clearSelected((unsigned int)form.row);
        keepRow = true;
        marquee = form.marquee;
    }
    (void)m_List.pushSortKey(key, descending);
    (void)sort(offset, !text.isEmpty(), id, rowPosition, keepRow, marquee);
    // All headers are painted again, because the sort mark may leave one and appear on another.
    for (UIWidgets::PAButton* b : m_HeaderButtons) b->update();
}

void View_SettingDantePatchLibrary::paintListHeaderButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    UIWidgets::PAButton* header = qobject_cast<UIWidgets::PAButton*>(widget);
    if (header == nullptr) return;
    const bool pressed = header->isPressed();
    QPainter p(header);
    UIWidgets::DrawHelper::fillRect(p, header->rect(), QColor(QLatin1String(pressed ? "#191919" : "#242424")));
    // Set after the background is filled, so a disabled header keeps its full background and just
    // the lock, title and sort mark are faded.
    if (!header->isEnabled()) p.setOpacity(0.3);
    // The lock header has an empty title, so this drawing is what marks its column.
    if (header->tag() == TAG_HEADER_LOCK) drawServiceListLock(p, QPoint(0, -1), pressed);
    (void)UIWidgets::DrawHelper::drawText(p, QRect(QPoint(6, 0), header->rect().bottomRight()), header->title(), 12,
                                          QColor(QLatin1String(pressed ? "#585858" : "#9CA815")), 0x81);
    int markX = 0;
    // The mark goes on just the header whose key is the list's present one. markX differs between
    // the columns, so danteLibSortKey() gives it together with the key.
    if (danteLibSortKey(header->tag(), &markX) == m_List.getSortModeEnum())
        drawServiceListSortMark(p, QPoint(markX, 18), m_List.isReverse(), pressed);
}

void View_SettingDantePatchLibrary::paintListBackground(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter p(widget);
    (void)UIWidgets::DrawHelper::drawImage9Parts(p, widget->rect(), QStringLiteral(":/Setting/Dante/dantelib_cell"), 0,
                                                 0, 0, 0);
}

// ---- store, edit, delete -------------------------------------------------------

bool View_SettingDantePatchLibrary::storeConfirmation() const {
    // Read at each store, so a change of the preference counts from the next one. Any value other
    // than 0 means that the confirmation view comes before an item is overwritten.
    KVariant value;
    (void)m_StoreConfirmAddress.getValue(value);
    return value.toUInt32() != 0;
}

kerr_t View_SettingDantePatchLibrary::callStoreAsView() {
    // The limit is tested before the keyboard view opens, so the user does not type a title for
    // nothing. A library holding exactly the maximum is already full. The result is 0 here because
    // the user has been told by the message.
    if (m_List.size() >= LibraryItemCacheList::DanteLibraryMaxCount) {
        (void)WMSG::requestWarningMessage("WMID_OVERED_MAX", KVariant("Dante", 6));
        return 0;
    }
    // No handle, title or comment is passed, since there is no existing item to start from. The
    // selected item plays no part.
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Mode"), QStringLiteral("storeAs"));
    options.insert(QStringLiteral("_Bank"), QVariant::fromValue(kBank));
    options.insert(QStringLiteral("_ChType"), QVariant::fromValue(LibraryItemCache::CHTYPE_DANTEPATCH));
    options.insert(QStringLiteral("_Channel"), 0u);
    options.insert(QStringLiteral("_Category"), QVariant::fromValue(kCategory));
    options.insert(QStringLiteral("_Rating"), QVariant::fromValue(LibraryItemCache::RATING_NONE));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardLibrary"), options, true);
    return 0;
}

// Overwrites the selected item, keeping its title, comment and rating. If the preference asks for
// confirmation, this method stores nothing itself and hands the data to the confirmation view;
// otherwise it stores at once. An item that is locked or not valid is refused in both cases.
kerr_t View_SettingDantePatchLibrary::callStoreView() {
    const LibraryItemCache& item = selectedLibrary();
    if (!item.handle.isValid() || item.lock != 0) return kDanteLibFail;
    if (storeConfirmation()) {
        UIWidgets::ViewOptions options;
        options.insert(QStringLiteral("_Mode"), QStringLiteral("store"));
        options.insert(QStringLiteral("_Bank"), QVariant::fromValue(kBank));
        options.insert(QStringLiteral("_ChType"), QVariant::fromValue(LibraryItemCache::CHTYPE_DANTEPATCH));
        options.insert(QStringLiteral("_Channel"), 0u);
        options.insert(QStringLiteral("_Category"), QVariant::fromValue(kCategory));
        options.insert(QStringLiteral("_Rating"), QVariant::fromValue(item.rating));
        options.insert(QStringLiteral("_Handle"), QVariant::fromValue(item.handle));
        options.insert(QStringLiteral("_Title"), danteLibText(item.title));
        options.insert(QStringLiteral("_Comment"), danteLibText(item.comment));
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmLibrary"), options, true);
        return 0;
    }
    // The reload the store causes may free the item: copies go to the store.
    const MMSFUNC::ListItemHandle handle = item.handle;
    // The byte arrays stay in local variables because constData() points into them, and those
    // pointers have to hold until store() returns.
    const QByteArray title = danteLibText(item.title).toUtf8();
    const QByteArray comment = danteLibText(item.comment).toUtf8();
    const LibraryItemCache::RatingEnum rating = item.rating;
    const kerr_t r = LibraryItemCacheList::store(kBank, handle, LibraryItemCache::CHTYPE_DANTEPATCH, 0,
                                                 title.constData(), comment.constData(), "----", rating);
    (void)WMSG::requestWarningMessage(r < 0 ? "WMID_CANNOT_STORE" : "WMID_STORED_LIBRARY");
    // Success may come as any value that is not negative; callers get plain 0 for it.
    return r < 0 ? r : 0;
}

// Takes the channel type, channel and category from the item itself, where the two store methods
// use the page's fixed values, and passes the handle so that the keyboard view knows which item is
// meant.
kerr_t View_SettingDantePatchLibrary::callEditView() {
    const LibraryItemCache& item = selectedLibrary();
    if (!item.handle.isValid() || item.lock != 0) return kDanteLibFail;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Bank"), QVariant::fromValue(kBank));
    options.insert(QStringLiteral("_Mode"), QStringLiteral("edit"));
    options.insert(QStringLiteral("_Title"), danteLibText(item.title));
    options.insert(QStringLiteral("_Comment"), danteLibText(item.comment));
    options.insert(QStringLiteral("_ChType"), QVariant::fromValue(item.chType));
    options.insert(QStringLiteral("_Channel"), (unsigned int)item.ch);
    options.insert(QStringLiteral("_Category"), QVariant::fromValue(item.category));
    options.insert(QStringLiteral("_Rating"), QVariant::fromValue(item.rating));
    options.insert(QStringLiteral("_Handle"), QVariant::fromValue(item.handle));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardLibrary"), options, true);
    return 0;
}

// Deletes nothing itself but opens the confirmation view with the handle and the title. The test
// is the same as the one that enables the menu item in setConditionMenu().
void View_SettingDantePatchLibrary::menuDelete() {
    const LibraryItemCache& item = selectedLibrary();
    if (!item.handle.isValid() || item.lock != 0) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Bank"), QVariant::fromValue(kBank));
    options.insert(QStringLiteral("_Mode"), QStringLiteral("delete"));
    options.insert(QStringLiteral("_Title"), danteLibText(item.title));
    options.insert(QStringLiteral("_Handle"), QVariant::fromValue(item.handle));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmLibrary"), options, true);
}

// ---- recall --------------------------------------------------------------------

bool View_SettingDantePatchLibrary::checkDanteDevice() {
    // Collects the five values from the model at the moment of the call and leaves the decision to
    // checkDanteChange(). As nothing is kept between calls, modelValueChanged() has nothing to do
    // for these slots.
    DanteChangeState s;
    s.error = modelValueUInt(SLOT_ERROR);
    s.deviceLock = modelValueUInt(SLOT_DEVICE_LOCK);
    s.sync = modelValueUInt(SLOT_SYNC);
    s.controlLocal = modelValueUInt(SLOT_CONTROL_LOCAL);
    s.controlRemote = modelValueUInt(SLOT_CONTROL_REMOTE);
    return checkDanteChange(s);
}

// Each condition ends the recall before the patch is touched: first the state of the Dante device,
// then the user's right for this bank, then the selection. The result view opens just after a
// recall that did not fail, and whether it opens does not change the returned value.
kerr_t View_SettingDantePatchLibrary::exeRecall() {
    if (!checkDanteDevice()) return kDanteLibFail;
    if (!OrvaneUserLevelFacade().isPermitted((GeneralUserLevel)kDanteLibRecallRight, (unsigned int)kBank)) {
        (void)WMSG::requestWarningMessage("WMID_PERMISSION_DENIED");
        return kDanteLibFail;
    }
    uint32_t row = 0;
    const LibraryItemCache& item = selectedLibrary(row);
    if (!item.handle.isValid()) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
        return kDanteLibFail;
    }
    // The item is recalled by its row in the list as it is now sorted, so the row has to come from
    // the same selectedLibrary() call that was checked above.
    const kerr_t r = m_List.recall(row, LibraryItemCache::CHTYPE_DANTEPATCH, 0, LibraryItemCache::LIBTYPE_DANTEPATCH, 0);
    if (r < 0) {
        (void)WMSG::requestWarningMessage("WMID_CANNOT_RECALL");
        return r;
    }
    (void)callRecallView();
    return r;
}

kerr_t View_SettingDantePatchLibrary::callRecallView() {
    // Asks for the selection afresh instead of taking the item from exeRecall(), and opens nothing
    // if no valid item is selected any more.
    const LibraryItemCache& item = selectedLibrary();
    if (!item.isValid()) return kDanteLibFail;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_RightButton"), getPreviousViewNameList());
    options.insert(QStringLiteral("_SelectPatch"), danteLibText(item.title));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingDantePatchLibraryRecall"), options, true);
    return 0;
}

// ---- copy buffer and drag ------------------------------------------------------

void View_SettingDantePatchLibrary::menuCopy() {
    const LibraryItemCache& item = selectedLibrary();
    // Needed although the menu disables Copy without a selection, because eventNotification()
    // calls this method directly. After the copy the menu is set again, since Paste may have
    // become possible.
    if (!item.handle.isValid()) return;
    const kerr_t r =
        OrvaneCopyBuffer::copyDantePatch(LibraryItemCacheList::cnvBankToCategory(kBank), item.handle, false);
    (void)WMSG::requestWarningMessage(r < 0 ? "WMID_OPERATION_FAILED" : "WMID_MENU_GENERIC_COPY");
    (void)setConditionMenu();
}

void View_SettingDantePatchLibrary::menuPaste() {
    const unsigned int category = LibraryItemCacheList::cnvBankToCategory(kBank);
    // The buffer and the limit are both tested here, because a "_Paste" notification does not pass
    // through the menu's enabled state. An unsuitable buffer is ignored silently, while a full
    // library gives a message.
    if (!OrvaneCopyBuffer::canPasteDantePatch(category, nullptr)) return;
    if (m_List.size() >= LibraryItemCacheList::DanteLibraryMaxCount) {
        (void)WMSG::requestWarningMessage("WMID_OVERED_MAX", KVariant("DANTE", 6));
        return;
    }
    // No load is started here. The pasted item appears with the next reload(), which selects it
    // and scrolls to it.
    const kerr_t r = OrvaneCopyBuffer::pasteDantePatch(category);
    (void)WMSG::requestWarningMessage(r < 0 ? "WMID_OPERATION_FAILED" : "WMID_MENU_GENERIC_PASTE");
    (void)setConditionButton();
    (void)setConditionMenu();
}

void View_SettingDantePatchLibrary::startDragEvent(UIWidgets::PAWidget*, ksize32_t row) {
    if (m_Table == nullptr || row >= m_List.size()) return;
    (void)m_Table->didScroll();
    MMSFUNC::ILibraryList* store = LibraryItemCacheList::libraryList(kBank);
    if (store == nullptr) return;
    const LibraryItemCache& item = m_List[row];
    // Joins the library's present directory and the item's file name: "/lib" and "a.x" give
    // "/lib/a.x".
    const QString file = QDir(QString::fromStdString(store->currentDir()))
                             .filePath(QString::fromStdString(store->fileName(item.handle)));
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return;
    // The search goes through all descendants of the application, and the return inside the loop
    // means that just the first system found gets the drag. If none is found, nothing happens.
    for (OrvaneGUISystem* root : app->findChildren<OrvaneGUISystem*>(QStringLiteral("GUISystem"))) {
        (void)root->startDragEvent(QDir(file).absolutePath(), danteLibText(item.title));
        return;
    }
}

// ---- view events ---------------------------------------------------------------

bool View_SettingDantePatchLibrary::eventFilter(QObject* object, QEvent* event) {
    // A press on any filtered widget moves the keyboard focus to the table. The event is not
    // consumed here: it goes on to the base class, so headers and scroll bar still react to it.
    if (event->type() == QEvent::MouseButtonPress && m_Table != nullptr) m_Table->setFocus(Qt::OtherFocusReason);
    return View_AbstractSetting::eventFilter(object, event);
}

kerr_t View_SettingDantePatchLibrary::setDefaultFocus() {
    // Refuses when this view does not have the focus, so that it does not take the focus from
    // another view.
    if (!isCurrentFocusedView() || m_Table == nullptr) return kDanteLibFail;
    m_Table->setFocus(Qt::OtherFocusReason);
    return 0;
}

// Called after each model change and each refresh, so that the keyboard and help views follow the
// state of this page.
void View_SettingDantePatchLibrary::refreshSubViews() {
    (void)getGUISystem().sendRefreshViewEvent(QStringLiteral("View_KeyboardLibrary"), true);
    (void)getGUISystem().sendRefreshViewEvent(QStringLiteral("View_HelpTutorial"), true);
}

kerr_t View_SettingDantePatchLibrary::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    // The date and time formats affect the text of the rows, so the whole list is loaded again
    // with the selection kept. A change of user just sets the menu again. The Dante slots need no
    // step here, because checkDanteDevice() reads them when a recall is asked for.
    if (index == SLOT_DATE_FORMAT || index == SLOT_TIME_FORMAT)
        (void)updateParams();
    else if (index == SLOT_CURRENT_USER)
        (void)setConditionMenu();
    refreshSubViews();
    return View_AbstractSetting::modelValueChanged(index, data);
}

kerr_t View_SettingDantePatchLibrary::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    // Tested before the base class opens anything, so on another product the page fails without
    // having changed its state.
    if (OrvaneProductInfo::getInstance()->productType(PRODUCT_TYPE_CURRENT) != PRODUCT_RV8) return kDanteLibFail;
    (void)View_AbstractSetting::eventOpen(rect, options);
    m_LibraryType = LibraryItemCache::LIBTYPE_DANTEPATCH;
    m_LibraryMode = QStringLiteral("DantePatch");
    if (m_Table != nullptr) {
        // The table is emptied and scrolled to the top, so no rows from an earlier opening show.
        // The items are loaded by eventRefresh(), not here.
        m_Table->setOffsetValue(0);
        (void)m_Table->reload(0);
    }
    // Set at each opening, not just the first, so that the load that follows does not take an item
    // stored in the meantime for a new one to jump to.
    m_FirstReload = true;
    (void)setConditionButton();
    (void)setConditionMenu();
    return UIWidgets::RES_NONE;
}

kerr_t View_SettingDantePatchLibrary::eventRefresh() {
    const kerr_t base = View_AbstractSetting::eventRefresh();
    const kerr_t params = updateParams();
    refreshSubViews();
    // ORing keeps the sign bit, so the result is negative if either step failed: 0 | 0x80000000 is
    // still a failure. The exact code is kept just when one of the two is 0.
    return base | params;
}

kerr_t View_SettingDantePatchLibrary::eventClose() {
    (void)getGUISystem().sendCloseViewEvent(QStringLiteral("LayerLibrarySub"), QString(), false);
    return View_AbstractSetting::eventClose();
}

kerr_t View_SettingDantePatchLibrary::eventClosed() { return View_AbstractSetting::eventClosed(); }

// Lets a menu command from outside reach the same methods as the context menu. Just "_Copy" and
// "_Paste" are acted on here; the base class sees each notification first, and its result is
// returned whatever the command does.
kerr_t View_SettingDantePatchLibrary::eventNotification(const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractSetting::eventNotification(options);
    if (options.value(QStringLiteral("_NotificationType")).toString() != QLatin1String("_MenuCommand")) return r;
    const QString command = options.value(QStringLiteral("_CommandType")).toString();
    if (command == QLatin1String("_Copy"))
        menuCopy();
    else if (command == QLatin1String("_Paste"))
        menuPaste();
    return r;
}

}  // namespace ORVANE
