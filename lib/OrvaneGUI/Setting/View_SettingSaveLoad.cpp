/*
 * Runs a page that browses the files of a storage medium and adapts its buttons and menu to the
 * state of the medium, the recorder and the log. The constructor lays the widgets out from static
 * tables and finds them again by tag. Store changes, notifications and finished storage scripts
 * lead to refreshContents, which works out the mount state, reloads the list and then asks for the
 * volume label and, after it, the size. The table's call-backs index into m_List, which also holds
 * the selection. Label and size count as unknown until their scripts report, and a timer animates
 * a waiting text meanwhile.
 */
#include "OrvaneGUI/Setting/View_SettingSaveLoad.h"

#include <QEvent>
#include <QPainter>

#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/Widget_FileListCell.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory SaveLoadF;
using UIWidgets::PAButton;
using UIWidgets::PaintStateInfo;

// The position in this array is the slot number passed to setParameterName, so the order must
// match the SLOT_ constants that modelValueChanged and modelValueUInt use.
const char* const kSaveLoadSlots[] = {
    "/Status/USBStorage:0/ConnectStatus:0",       "/StaticSetup/DateTime:0/DateFormat:0",
    "/StaticSetup/DateTime:0/TimeFormat:0",       "/Status/Recorder:0/PlayList:0/DirPath:0",
    "/Status/Recorder:0/Transport:0/State:0",     "/Status/Recorder:0/Transport:0/PlayContinue:0",
    "/ConsoleStatus/Log:0/Progress:0",
};
const unsigned int kSaveLoadLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
// One height serves both the table's grid and getCellSize; the two must stay equal for scrolling
// to stop on whole rows.
const int kSaveLoadRow = Widget_FileListCell::CellSize;
// The layers whose views an operation may open; the page waits for them.
const char* const kSaveLoadWatchedLayers[] = {"LayerConfirmation", "LayerLibrarySub", "LayerLibrary",
                                              "LayerIncoming",     "LayerService",    "LayerChView"};

const UIWidgets::PABaseData kSaveLoadFrame = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_9PARTS,
                                               ":/Setting/SaveLoad/svld_text_frame"}};
const UIWidgets::PABaseData kSaveLoadHdd = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                             ":/Setting/SaveLoad/svid_icon_hdd"}};
const UIWidgets::PABaseData kSaveLoadStrip = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                               ":/Setting/SaveLoad/svld_title_bg"}};
// Names no picture; the constructor connects paintListBackground to the paint signal of the widget
// that uses this.
const UIWidgets::PABaseData kSaveLoadListBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, nullptr}};
const UIWidgets::PABaseData kSaveLoadShadeTop = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                                  ":/Setting/SaveLoad/svld_title_shade_top"}};
const UIWidgets::PABaseData kSaveLoadShadeBottom = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                                     ":/Setting/SaveLoad/svld_title_shade_btm"}};
const UIWidgets::PAButtonData kSaveLoadUpDir = {
    PAButton::Push, false, "", kCentred, 1,
    {{KVariant(0), 12, "#FFFFFF", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP,
      ":/Setting/SaveLoad/svld_bt_updir", ":/Setting/SaveLoad/svld_bt_updir_handled"},
     {}},
    0};
const UIWidgets::PALabelData kSaveLoadWhite = {false, 12, "#FFFFFF", kSaveLoadLeftMiddle, "", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kSaveLoadFree = {false, 12, "#bebebe", kCentred, "Free:", {KVariant(0), 0, nullptr}};
const UIWidgets::PALabelData kSaveLoadCapacity = {false, 10, "#FFFFFF", kSaveLoadLeftMiddle, "",
                                                  {KVariant(0), 0, nullptr}};
// A header button has a single state and no picture of its own; the constructor connects
// paintListHeaderButton to its paint signal.
#define SAVELOAD_HEADER(title)                                                                                  \
    {PAButton::Push, false, title, kSaveLoadLeftMiddle, 1,                                                     \
     {{KVariant(0), 12, "#9CA815", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, nullptr, nullptr}, {}}, \
     0}
const UIWidgets::PAButtonData kSaveLoadHeaderType = SAVELOAD_HEADER("");
const UIWidgets::PAButtonData kSaveLoadHeaderName = SAVELOAD_HEADER("File Name");
const UIWidgets::PAButtonData kSaveLoadHeaderComment = SAVELOAD_HEADER("Comment");
const UIWidgets::PAButtonData kSaveLoadHeaderDate = SAVELOAD_HEADER("Date");
#undef SAVELOAD_HEADER
// An operation button has two states, value 0 with the off pictures and value 1 with the on
// pictures; both carry the same title, icon and colour.
#define SAVELOAD_OPERATION(title, icon)                                                                      \
    {PAButton::Push, false, title, kCentred, 2,                                                             \
     {{KVariant(0), 13, "#dadada", icon, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_off", \
       ":/Common/Button/bt_off_handled"},                                                                   \
      {KVariant(1), 13, "#dadada", icon, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_on",  \
       ":/Common/Button/bt_on_handled"}},                                                                   \
     0}
const UIWidgets::PAButtonData kSaveLoadSaveAs = SAVELOAD_OPERATION("Save As", nullptr);
const UIWidgets::PAButtonData kSaveLoadSave = SAVELOAD_OPERATION("Save", nullptr);
const UIWidgets::PAButtonData kSaveLoadLoad = SAVELOAD_OPERATION("Load", nullptr);
const UIWidgets::PAButtonData kSaveLoadEdit = SAVELOAD_OPERATION("Edit", ":/Common/Icon/icon_edit");
#undef SAVELOAD_OPERATION
const SaveLoadF::ScrollBarData kSaveLoadScrollBar = {
    nullptr,
    Qt::Vertical,
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, nullptr},
    {KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, nullptr},
    -1,
    0,
    false,
    1.0f,
    {KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, nullptr, nullptr},
    0};

#define SAVELOAD_ROW(type, name, tag, x, y, w, h, click, data) \
    {SaveLoadF::type, name, tag, x, y, w, h, nullptr, nullptr, nullptr, click, false, false, nullptr, nullptr, data, nullptr}
// Kept apart from the main table so that the strip is created first and lies beneath the widgets
// that follow. It has neither name nor tag: the constructor recognises it by this exact rectangle,
// so change both places together.
const SaveLoadF::WidgetData kSaveLoadStripRow[] = {
    SAVELOAD_ROW(WT_BASE, nullptr, 0, 0, 133, 800, 41, false, &kSaveLoadStrip), {}};
// Listed from back to front, because a later sibling lies on top in Qt. The shades come last for
// that reason: the list ends at 174 + 184 = 358, so ShadeBottom, starting at 337, covers its last
// 21 pixels.
const SaveLoadF::WidgetData kSaveLoadWidgets[] = {
    SAVELOAD_ROW(WT_BASE, nullptr, 0, 50, 84, 475, 36, false, &kSaveLoadFrame),
    SAVELOAD_ROW(WT_BUTTON, "ButtonUpDir", View_SettingSaveLoad::TAG_UPDIR, 52, 86, 54, 34, true, &kSaveLoadUpDir),
    SAVELOAD_ROW(WT_LABEL, "LabelCurrentDir", View_SettingSaveLoad::TAG_CURRENT_DIR, 117, 86, 397, 33, true,
                 &kSaveLoadWhite),
    SAVELOAD_ROW(WT_BASE, nullptr, 0, 560, 79, 24, 24, true, &kSaveLoadHdd),
    SAVELOAD_ROW(WT_LABEL, "LabelVolumeLabel", View_SettingSaveLoad::TAG_VOLUME_LABEL, 591, 79, 176, 24, true,
                 &kSaveLoadWhite),
    SAVELOAD_ROW(WT_LABEL, nullptr, 0, 542, 105, 44, 20, true, &kSaveLoadFree),
    SAVELOAD_ROW(WT_LABEL, "LabelCapacity", View_SettingSaveLoad::TAG_CAPACITY, 591, 105, 176, 20, false,
                 &kSaveLoadCapacity),
    SAVELOAD_ROW(WT_BUTTON, "ButtonHeaderType", View_SettingSaveLoad::TAG_HEADER_TYPE, 41, 135, 48, 38, true,
                 &kSaveLoadHeaderType),
    SAVELOAD_ROW(WT_BUTTON, "ButtonHeaderName", View_SettingSaveLoad::TAG_HEADER_NAME, 90, 135, 226, 38, true,
                 &kSaveLoadHeaderName),
    SAVELOAD_ROW(WT_BUTTON, "ButtonHeaderComment", View_SettingSaveLoad::TAG_HEADER_COMMENT, 317, 135, 321, 38, true,
                 &kSaveLoadHeaderComment),
    SAVELOAD_ROW(WT_BUTTON, "ButtonHeaderTimestamp", View_SettingSaveLoad::TAG_HEADER_TIMESTAMP, 639, 135, 137, 38,
                 true, &kSaveLoadHeaderDate),
    SAVELOAD_ROW(WT_BASE, "BaseFilesList", View_SettingSaveLoad::TAG_FILES, 41, 174, 710, 184, true,
                 &kSaveLoadListBase),
    SAVELOAD_ROW(WT_SCROLL_BAR, "ScrollBarVertical", View_SettingSaveLoad::TAG_SCROLL_BAR, 751, 174, 25, 184, true,
                 &kSaveLoadScrollBar),
    SAVELOAD_ROW(WT_BUTTON, "ButtonSaveAs", View_SettingSaveLoad::TAG_SAVE_AS, 60, 371, 146, 42, true,
                 &kSaveLoadSaveAs),
    SAVELOAD_ROW(WT_BUTTON, "ButtonSave", View_SettingSaveLoad::TAG_SAVE, 238, 371, 146, 42, true, &kSaveLoadSave),
    SAVELOAD_ROW(WT_BUTTON, "ButtonLoad", View_SettingSaveLoad::TAG_LOAD, 416, 371, 146, 42, true, &kSaveLoadLoad),
    SAVELOAD_ROW(WT_BUTTON, "ButtonEdit", View_SettingSaveLoad::TAG_EDIT, 657, 371, 114, 42, true, &kSaveLoadEdit),
    SAVELOAD_ROW(WT_BASE, "ShadeTop", 0, 0, 135, 800, 10, false, &kSaveLoadShadeTop),
    SAVELOAD_ROW(WT_BASE, "ShadeBottom", 0, 0, 337, 800, 23, false, &kSaveLoadShadeBottom),
    {}};
#undef SAVELOAD_ROW

// Reads the stored text as UTF-8; an invalid value or a null string gives an empty string.
QString saveLoadText(const KVariant& v) {
    const char* s = v.isValid() ? v.toString() : nullptr;
    return QString::fromUtf8(s != nullptr ? s : "");
}

// Decides where storage facts come from: on firmware the storage operator is asked, otherwise
// getStorageInfo fills in a fixed entry for the storage folder and no script is requested for
// label or size.
bool saveLoadIsFirmware() { return OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_FIRMWARE; }

// Goes through formatPath just as the current folder does in pretendCurDir, so that the two can be
// compared as plain strings.
QString saveLoadStoragePath() {
    return FileItemCacheList::formatPath(QString::fromStdString(OrvaneProductInfo::getInstance()->storagePath()));
}

}  // namespace

// The leading "1" is the code that Qt's SLOT() macro puts before a signature. The slots are named
// by text, so renaming one without changing its row here still compiles and fails only at run
// time.
const OrvaneContextMenuItemData View_SettingSaveLoad::menuTable[] = {
    {OrvaneContextMenuItemData::KIND_ITEM, "Copy", 0, 1, ":/Common/ContextMenu/icon_copy", "1menuCopy()"},
    {OrvaneContextMenuItemData::KIND_ITEM, "Paste", 0, 1, ":/Common/ContextMenu/icon_paste", "1menuPaste()"},
    {OrvaneContextMenuItemData::KIND_ITEM, "Make Dir", 0, 1, ":/Common/ContextMenu/icon_mkdir", "1menuMakeDir()"},
    {OrvaneContextMenuItemData::KIND_ITEM, "Delete", 0, 1, ":/Common/ContextMenu/icon_clear", "1menuDelete()"},
    {OrvaneContextMenuItemData::KIND_ITEM, "Format", 0, 1, ":/Common/ContextMenu/icon_format", "1menuDiskFormat()"},
    {OrvaneContextMenuItemData::KIND_ITEM, "Clear\nLock Image", 0, 1, ":/Common/ContextMenu/icon_clear",
     "1menuClearLockImage()"},
    {OrvaneContextMenuItemData::KIND_END, nullptr, 0, 0, nullptr, nullptr},
};

// The date and time types given to the list here are starting values; eventRefresh replaces them
// with those in the store. Widgets must be created before the look-ups by tag below, and the table
// before the scroll bar is tied to it.
View_SettingSaveLoad::View_SettingSaveLoad(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractUserSetting(info, parent),
      m_List(this, 0, FileItemCacheList::DATE_MMDDYYYY, FileItemCacheList::TIME_24HOUR),
      m_CurrentDirMemory(QStringLiteral("/")) {
    // The page filters its own events too, so that a press on its bare area also hands the focus
    // to the list; see eventFilter.
    installEventFilter(this);
    setObjectName(QStringLiteral("View_SettingSaveLoad"));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_saveload"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kSaveLoadStripRow);
    // The strip spans the full width and would otherwise take the presses meant for the page under
    // it.
    for (UIWidgets::PAWidget* w : findChildren<UIWidgets::PAWidget*>(QString(), Qt::FindDirectChildrenOnly))
        if (w->geometry() == QRect(0, 133, 800, 41)) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    (void)factory.create(this, kSaveLoadWidgets);
    if (UIWidgets::PAWidget* base = findChildByTag(TAG_FILES, 0xFFFFFFFF))
        (void)connect(base, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingSaveLoad::paintListBackground);
    (void)m_List.pushSortKey(FileItemCacheList::SORT_NAME, false);
    (void)m_List.pushSortKey(FileItemCacheList::SORT_TYPE, false);

    // Pairs a button's tag with its release handler, so that one loop can connect them; a tag
    // without a button is skipped.
    typedef void (View_SettingSaveLoad::*Release)(PAButton*);
    const struct {
        unsigned int tag;
        Release slot;
    } kReleases[] = {{TAG_UPDIR, &View_SettingSaveLoad::releaseButtonUpDir},
                     {TAG_SAVE_AS, &View_SettingSaveLoad::releaseButtonSaveAs},
                     {TAG_SAVE, &View_SettingSaveLoad::releaseButtonSave},
                     {TAG_LOAD, &View_SettingSaveLoad::releaseButtonLoad},
                     {TAG_EDIT, &View_SettingSaveLoad::releaseButtonEdit}};
    for (const auto& r : kReleases)
        if (PAButton* b = button((TagEnum)r.tag)) (void)connect(b, &PAButton::released, this, r.slot);
    if (UIWidgets::PAWidget* base = findChildByTag(TAG_FILES, 0xFFFFFFFF)) {
        // Exists only when the base widget was found, which is why the other methods test m_Table
        // before using it.
        m_Table = new OrvaneTable(base, Qt::Vertical, (unsigned int)m_List.size(), *this);
        m_Table->setGeometry(base->rect());
        (void)m_Table->setGridSize(kSaveLoadRow);
        (void)connect(m_Table, &UIWidgets::PAWidget::delegatePaintEvent, this,
                      &View_SettingSaveLoad::paintListBackground);
        (void)connect(m_Table, &UIWidgets::PAWidget::delegatePanelButtonEvent, this,
                      &View_SettingSaveLoad::panelButtonEvent);
        (void)connect(m_Table, &UIWidgets::PATable::changeSelected, this, &View_SettingSaveLoad::changeSeleted);
        m_Table->installEventFilter(this);
    }
    // Relies on the header tags being consecutive from TAG_HEADER_TYPE to TAG_HEADER_TIMESTAMP.
    // The release is connected as queued, so the handler runs from the event loop after the button
    // has finished dealing with the release itself.
    for (unsigned int tag = TAG_HEADER_TYPE; tag <= TAG_HEADER_TIMESTAMP; ++tag) {
        PAButton* b = button((TagEnum)tag);
        if (b == nullptr) continue;
        (void)connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingSaveLoad::paintListHeaderButton);
        (void)connect(b, &PAButton::released, this, &View_SettingSaveLoad::releaseListHeaderButton,
                      Qt::QueuedConnection);
        b->installEventFilter(this);
        // Remembered for eventFilter, which recognises presses on the headers, and for the
        // destructor, which takes the filters off.
        m_HeaderButtons.append(b);
    }
    m_ScrollBar = qobject_cast<Widget_ScrollBar*>(findChildByTag(TAG_SCROLL_BAR, 0xFFFFFFFF));
    if (m_ScrollBar != nullptr) {
        // Ties the bar to the table, so the table has to exist by now.
        if (m_Table != nullptr) (void)m_ScrollBar->setBuddy(m_Table);
        m_ScrollBar->installEventFilter(this);
    }
    (void)getContextMenu().createItems(this, menuTable);
    // Stays null when there is no GUI system; the connection below and the destructor test for
    // that.
    if (OrvaneGUISystem* root = orvaneGUISystem()) m_Operator = root->getStorageOperatorInstance();
    if (!m_Operator.isNull())
        (void)connect(m_Operator.data(), &OrvaneStorageOperator::onFinished, this,
                      &View_SettingSaveLoad::onStorageOperateFinished);
    // The shades lie over the header row and the list, so presses must pass through them to the
    // widgets below.
    for (const char* name : {"ShadeTop", "ShadeBottom"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name))) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Binds the store addresses to their slots, the array index being the slot number.
    for (unsigned int slot = 0; slot < sizeof kSaveLoadSlots / sizeof kSaveLoadSlots[0]; ++slot)
        setParameterName(QLatin1String(kSaveLoadSlots[slot]), slot, false);
    // One tick changes the number of dots in the waiting text. The timer is only set up here; the
    // volumeCheckStart signal starts it.
    m_Timer.setInterval(kDotPeriodMs);
    (void)connect(&m_Timer, &QTimer::timeout, this, &View_SettingSaveLoad::onWaitCalculatingSize);
    (void)connect(this, &View_SettingSaveLoad::volumeCheckStart, this, &View_SettingSaveLoad::onVolumeCheckStart);
}

// The operator is not destroyed by this page, so its signal is disconnected here. The child
// widgets are destroyed after this body has run, hence the filters come off while the page's own
// members still exist.
View_SettingSaveLoad::~View_SettingSaveLoad() {
    if (!m_Operator.isNull()) (void)disconnect(m_Operator.data(), nullptr, this, nullptr);
    for (PAButton* b : m_HeaderButtons) b->removeEventFilter(this);
    if (m_ScrollBar != nullptr) m_ScrollBar->removeEventFilter(this);
    if (m_Table != nullptr) m_Table->removeEventFilter(this);
    removeEventFilter(this);
}

// Null when no child bears the tag or when that child is not a PAButton; callers have to test the
// result.
PAButton* View_SettingSaveLoad::button(TagEnum tag) const {
    return qobject_cast<PAButton*>(findChildByTag(tag, 0xFFFFFFFF));
}

// Null for a missing tag or a child of another type, as with button().
UIWidgets::PALabel* View_SettingSaveLoad::label(TagEnum tag) const {
    return qobject_cast<UIWidgets::PALabel*>(findChildByTag(tag, 0xFFFFFFFF));
}

kerr_t View_SettingSaveLoad::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("SAVE/LOAD");
    return 0;
}

// ---- the table's call-back -------------------------------------------------------

UIWidgets::PATableCell* View_SettingSaveLoad::createCell(UIWidgets::PATable*, unsigned int line,
                                                         UIWidgets::PAWidget* base) {
    // A line beyond the list gets no cell, in case the table's row count and the list differ for a
    // moment.
    if (line >= m_List.size()) return nullptr;
    // The cell receives the address of the list entry, not a copy. modifyCell passes the address
    // again for the line that a reused cell then stands for.
    Widget_FileListCell* cell = new Widget_FileListCell(base, line, &m_List[line]);
    (void)connect(cell, &Widget_FileListCell::pressed, this, &View_SettingSaveLoad::selectedCell);
    (void)connect(cell, &Widget_FileListCell::released, this, &View_SettingSaveLoad::releasedCell);
    return cell;
}

UIWidgets::PATableCell* View_SettingSaveLoad::modifyCell(UIWidgets::PATable*, unsigned int line,
                                                         UIWidgets::PATableCell* cell) {
    Widget_FileListCell* c = qobject_cast<Widget_FileListCell*>(cell);
    if (c == nullptr) return nullptr;
    // A line past the end passes null instead of an entry, so the reused cell does not go on with
    // the entry of its former line.
    c->attachFileItemCache(line, line < m_List.size() ? &m_List[line] : nullptr);
    return cell;
}

kerr_t View_SettingSaveLoad::disposeCell(UIWidgets::PATable*, unsigned int, UIWidgets::PATableCell* cell) {
    // Matches the new in createCell. The cell is gone at once, so nothing may use it after this
    // call.
    delete cell;
    return 0;
}

int View_SettingSaveLoad::getCellSize(const UIWidgets::PATable*, unsigned int) const { return kSaveLoadRow; }

// The selection is kept in the list entries rather than in the table, so code that works on m_List
// sees the same marks as the table does.
kerr_t View_SettingSaveLoad::setSelected(UIWidgets::PATable*, unsigned int line, bool selected) {
    if (line >= m_List.size()) return kFail;
    m_List[line].selected = selected;
    return 0;
}

bool View_SettingSaveLoad::getSelected(const UIWidgets::PATable*, unsigned int line) const {
    // The range test comes first and guards the access; a line past the end counts as not
    // selected.
    return line < m_List.size() && m_List[line].selected;
}

// ---- life cycle ---------------------------------------------------------------------

kerr_t View_SettingSaveLoad::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractUserSetting::eventOpen(rect, options);
    // From here until eventClose the page follows _PageChanged notifications; while it is closed
    // they are dropped.
    m_Opened = true;
    // Views may have closed while this page was not listening. A name left over from then would
    // never be removed and would keep the page blocked.
    m_OpenedViews.clear();
    // Label and size have to be asked for again after opening, as the medium may have been
    // exchanged in the meantime.
    m_LabelKnown = false;
    m_SizeKnown = false;
    m_Timer.stop();
    // A storage script may still be running from before; the waiting text is then started right
    // away.
    if (OrvaneStorageOperator* op = storageOperator())
        if (op->isRunning()) emit volumeCheckStart();
    (void)setConditionButton();
    (void)setConditionMenu();
    m_OnceOnly = true;
    (void)updateVolumeLabel();
    return r;
}

// The stored date and time formats are set before refreshContents, so that its reload already
// works with them. The refresh is forced, since the connection class may well be the same as last
// time.
kerr_t View_SettingSaveLoad::eventRefresh() {
    const kerr_t r = View_AbstractUserSetting::eventRefresh();
    (void)m_List.setDateType((FileItemCacheList::DateTypeEnum)modelValueUInt(SLOT_DATE_FORMAT));
    (void)m_List.setTimeType((FileItemCacheList::TimeTypeEnum)modelValueUInt(SLOT_TIME_FORMAT));
    (void)refreshContents(true);
    update();
    if (m_Table != nullptr) m_Table->update();
    (void)setConditionMenu();
    refreshDependentViews();
    return r;
}

kerr_t View_SettingSaveLoad::eventClose() {
    const kerr_t r = View_AbstractUserSetting::eventClose();
    // From now on eventNotification ignores the opening and closing of other views.
    m_Opened = false;
    return r;
}

kerr_t View_SettingSaveLoad::eventClosed() { return View_AbstractUserSetting::eventClosed(); }

// Called at the end of eventRefresh and modelValueChanged, when this page's own state is already
// up to date, so that the two views refresh against the new state.
void View_SettingSaveLoad::refreshDependentViews() {
    UIWidgets::IGUISystem& gui = getGUISystem();
    (void)gui.sendRefreshViewEvent(QStringLiteral("View_KeyboardSaveLoad"), true);
    (void)gui.sendRefreshViewEvent(QStringLiteral("View_HelpTutorial"), true);
}

kerr_t View_SettingSaveLoad::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t r = View_AbstractUserSetting::modelValueChanged(index, data);
    switch (index) {
        // Not forced: a status that changes within the same class, for instance from 2 to 3, does
        // not reload the list.
        case SLOT_CONNECT: (void)refreshContents(false); break;
        case SLOT_DATE_FORMAT:
        case SLOT_TIME_FORMAT:
            (void)m_List.setDateType((FileItemCacheList::DateTypeEnum)modelValueUInt(SLOT_DATE_FORMAT));
            (void)m_List.setTimeType((FileItemCacheList::TimeTypeEnum)modelValueUInt(SLOT_TIME_FORMAT));
            (void)reload(true);
            break;
        // A change of any of the three works out the buttons and the menu anew. Views are closed
        // only while transport or continue is non-zero, so a new folder with both at 0 leaves them
        // open.
        case SLOT_REC_DIR:
        case SLOT_REC_TRANSPORT:
        case SLOT_REC_CONTINUE:
            // No file operation runs while the recorder uses the medium.
            if (modelValueUInt(SLOT_REC_TRANSPORT) != 0 || modelValueUInt(SLOT_REC_CONTINUE) != 0) {
                // Closed before the buttons are worked out, so that an operation begun before the
                // recorder started cannot be carried on from one of these views.
                UIWidgets::IGUISystem& gui = getGUISystem();
                (void)gui.sendCloseViewEvent(QStringLiteral("LayerIncoming"), QStringLiteral("View_KeyboardSaveLoad"),
                                             true);
                (void)gui.sendCloseViewEvent(QStringLiteral("LayerConfirmation"), QStringLiteral("View_ConfirmSaveLoad"),
                                             true);
                (void)gui.sendCloseViewEvent(QStringLiteral("LayerConfirmation"),
                                             QStringLiteral("View_ConfirmLoadImage"), true);
                (void)gui.sendCloseViewEvent(QStringLiteral("LayerIncoming"), QStringLiteral("View_SettingLoadFilter"),
                                             true);
            }
            (void)setConditionButton();
            (void)setConditionMenu();
            break;
        case SLOT_LOG_PROGRESS:
            (void)setConditionButton();
            (void)setConditionMenu();
            break;
        default: break;
    }
    // Depends on the slot order: date format to log progress are repainted here, whereas
    // SLOT_CONNECT, which comes before them, is left to refreshContents.
    if (index >= SLOT_DATE_FORMAT && index <= SLOT_LOG_PROGRESS) {
        update();
        if (m_Table != nullptr) m_Table->update();
    }
    refreshDependentViews();
    return r;
}

kerr_t View_SettingSaveLoad::eventNotification(const UIWidgets::ViewOptions& options) {
    // The base class sees the notification first; its result is returned only when none of the
    // branches below applies.
    const kerr_t base = View_AbstractUserSetting::eventNotification(options);
    const QString type = options.value(QStringLiteral("_NotificationType")).toString();
    // Commands from outside run the same handlers as the context menu. A command other than these
    // two is ignored and still answered with 0.
    if (type == QLatin1String("_MenuCommand")) {
        const QString command = options.value(QStringLiteral("_CommandType")).toString();
        if (command == QLatin1String("_Copy")) menuCopy();
        if (command == QLatin1String("_Paste")) menuPaste();
        return 0;
    }
    // A page change may be marked by a key of its own or by the notification type; either is
    // accepted.
    if (options.contains(QStringLiteral("_PageChanged")) || type == QLatin1String("_PageChanged")) {
        if (!m_Opened) return 0;
        const QString layer = options.value(QStringLiteral("_LayerName")).toString();
        const QString view = options.value(QStringLiteral("_ViewName")).toString();
        bool watched = false;
        for (const char* l : kSaveLoadWatchedLayers) watched = watched || layer == QLatin1String(l);
        // Views on other layers do not count, and neither does this page itself, which would
        // otherwise wait for its own closing.
        if (!watched || view == objectName()) return 0;
        const QString openClose = options.value(QStringLiteral("_OpenClose")).toString();
        if (openClose == QLatin1String("_Opened")) {
            // A name is entered once, so a view reported as open twice needs just one closing
            // report.
            if (!m_OpenedViews.contains(view)) m_OpenedViews << view;
        } else if (openClose == QLatin1String("_Closed")) {
            m_OpenedViews.removeAll(view);
            // The page is released when the last watched view has gone. With A and B open, closing
            // A leaves B in the list and the block stays; closing B empties it and the table is
            // enabled again.
            if (m_OpenedViews.isEmpty()) {
                m_Blocked = false;
                if (m_Table != nullptr) m_Table->setEnabled(true);
                (void)setConditionButton();
            }
        }
        return 0;
    }
    // Acts only on the _SaveLoad connector being disconnected and reports anything else as
    // ignored. The refresh is forced, so the list is rebuilt even if the connection class has not
    // changed yet.
    if (type == QLatin1String("_USBConnectionStatus")) {
        if (options.value(QStringLiteral("_USBConnectorName")).toString() != QLatin1String("_SaveLoad") ||
            options.value(QStringLiteral("_Status")).toString() != QLatin1String("_Disconnect"))
            return UIWidgets::RES_IGNORED;
        (void)refreshContents(true);
        return 0;
    }
    return base;
}

// ---- focus --------------------------------------------------------------------------

bool View_SettingSaveLoad::eventFilter(QObject* object, QEvent* event) {
    if (event != nullptr && event->type() == QEvent::MouseButtonPress && m_Table != nullptr) {
        // The cast gives null for an object that is not a button, and null is never in
        // m_HeaderButtons, so other objects do not match by accident. The press is not consumed
        // here: it goes on to the base class and can still do its normal work.
        const bool ours = object == this || object == m_Table || object == m_ScrollBar ||
                          m_HeaderButtons.contains(qobject_cast<PAButton*>(object));
        if (ours) m_Table->setFocus(Qt::MouseFocusReason);
    }
    return View_AbstractUserSetting::eventFilter(object, event);
}

kerr_t View_SettingSaveLoad::setDefaultFocus() {
    // Refuses when another view has the focus, so that this page does not take it away.
    if (m_Table == nullptr || !isCurrentFocusedView()) return kFail;
    m_Table->setFocus(Qt::OtherFocusReason);
    return 0;
}

// The widget passed in is ignored: the focus goes back to the list, whichever widget is named.
kerr_t View_SettingSaveLoad::updateFocus(QWidget&) { return setDefaultFocus(); }

// ---- storage ------------------------------------------------------------------------

kerr_t View_SettingSaveLoad::refreshContents(bool force) {
    // Has to come first: the steps below use the mount state and the storage entry that this call
    // renews, and it must run even when the refresh is forced.
    const bool changed = checkChangeUSBMountStatus();
    // The connection is no longer in class 2, so what was known of the old medium is dropped and
    // the waiting text stops. The next medium therefore starts with its label unknown.
    if (changed && m_LastClass != 2) {
        m_LabelKnown = false;
        m_SizeKnown = false;
        m_Timer.stop();
    }
    if (!changed && !force) return 0;
    (void)updateVolumeLabel();
    (void)reload(true);
    // Shows the folder relative to the storage root. The root itself gives an empty text and
    // appears as "/"; a path too long for the label is shortened with "..".
    if (UIWidgets::PALabel* l = label(TAG_CURRENT_DIR)) {
        const QString dir = pretendCurDir();
        (void)l->setTitle(UIWidgets::DrawHelper::elidedText(dir.isEmpty() ? QStringLiteral("/") : dir, 12, l->width(),
                                                            QStringLiteral("..")));
    }
    // A rebuild lifts the block even if watched views are still listed. The flag is cleared before
    // the buttons and the menu are worked out.
    m_Blocked = false;
    if (m_Table != nullptr) m_Table->setEnabled(true);
    (void)setConditionButton();
    (void)setConditionMenu();
    (void)requestStorageInfo();
    return 0;
}

bool View_SettingSaveLoad::checkChangeUSBMountStatus() {
    // Without a stored status nothing can be judged; the previous class and mount state stay as
    // they are.
    if (modelData(SLOT_CONNECT) == nullptr) return false;
    (void)getStorageInfo();
    const uint32_t state = modelValueUInt(SLOT_CONNECT);
    // Folds the status into three classes: 1 stays 1, 2 and 3 become 2, anything else becomes 0.
    // Going from 2 to 3 is thus no change, while going from 3 to 0 is one.
    const int cls = state == 1 ? 1 : (state == 2 || state == 3) ? 2 : 0;
    const bool changed = cls != m_LastClass;
    m_LastClass = cls;
    // In class 2 the medium counts as mounted only if the storage entry says so too, which is why
    // getStorageInfo runs first. This is worked out anew even when the class stays the same.
    if (cls == 2)
        m_MountState = m_TargetStorage.mounted ? MOUNT_MOUNTED : MOUNT_CONNECTED;
    else
        m_MountState = cls == 1 ? MOUNT_CONNECTED : MOUNT_NONE;
    (void)m_List.setMounted(m_MountState == MOUNT_MOUNTED);
    return changed;
}

kerr_t View_SettingSaveLoad::getStorageInfo() {
    // Both entries are emptied first, so that a failure below leaves no details of an earlier
    // medium behind.
    m_TargetStorage = StorageInfo();
    m_FormatTarget = StorageInfo();
    const std::string storage = OrvaneProductInfo::getInstance()->storagePath();
    if (saveLoadIsFirmware()) {
        OrvaneStorageOperator* op = storageOperator();
        if (op == nullptr) return kFail;
        std::vector<StorageInfo> devices;
        if (op->storageList(devices) < 0) return kFail;
        // One pass looks for two entries: the first device mounted at the storage path, and the
        // first with a media path, which can be formatted without being mounted. They may be the
        // same device or two different ones. If neither turns up the entries stay empty and the
        // result is still 0.
        bool target = false, format = false;
        for (const StorageInfo& d : devices) {
            if (!target && d.mountPath == storage) {
                m_TargetStorage = d;
                target = true;
            }
            if (!format && !d.mediaPath.empty()) {
                m_FormatTarget = d;
                format = true;
            }
            if (target && format) break;
        }
        return 0;
    }
    // Outside the firmware the storage folder stands in for a device that is permanently mounted.
    m_TargetStorage.device = "/dev/pc";
    m_TargetStorage.mountPath = storage;
    m_TargetStorage.mounted = true;
    m_TargetStorage.fileSystem = "vfat";
    m_FormatTarget.device = "/dev/pc";
    m_FormatTarget.mountPath = storage;
    m_FormatTarget.mediaPath = storage;
    return 0;
}

// With the root /mnt/usb, the folder /mnt/usb/Show gives "/Show". The slash added to the root in
// the test keeps /mnt/usb2 from passing as a subfolder. The root itself and a folder outside it
// both give an empty string.
QString View_SettingSaveLoad::pretendCurDir() const {
    const QString root = saveLoadStoragePath();
    const QString current = FileItemCacheList::formatPath(saveLoadText(m_List.currentDir()));
    // Only a folder below the storage root has a place relative to it.
    if (current == root) return QString();
    if (!root.isEmpty() && current.startsWith(root + QLatin1Char('/'))) return current.mid(root.size());
    if (root.isEmpty()) return current;
    return QString();
}

kerr_t View_SettingSaveLoad::requestStorageInfo() {
    // No script runs here, so no finish signal would ever set these flags; they are set at once.
    if (!saveLoadIsFirmware()) {
        m_LabelKnown = true;
        m_SizeKnown = true;
        return 0;
    }
    OrvaneStorageOperator* op = storageOperator();
    if (m_MountState != MOUNT_MOUNTED || op == nullptr || m_TargetStorage.mountPath.empty()) return kFail;
    // The label is asked for first; its finish handler then requests the size. With the label
    // already known, the size is requested directly.
    const kerr_t r = m_LabelKnown ? op->requestSize(m_TargetStorage) : op->requestLabel(m_TargetStorage);
    if (r < 0) return kFail;
    // A waiting text that is already running is left alone, so its dots do not start over.
    if (!m_Timer.isActive()) emit volumeCheckStart();
    return 0;
}

// The exit code and status are not looked at; whether a result can be used is read from the
// operator's labelValid and sizeValid.
void View_SettingSaveLoad::onStorageOperateFinished(int id, int, QProcess::ExitStatus) {
    OrvaneStorageOperator* op = storageOperator();
    switch (id) {
        case OrvaneStorageOperator::SCRIPT_SIZE:
            // update() merely schedules a paint, so by the time paintEvent runs the flag below is
            // set and the timer has stopped, and the capacity label then gets its figures.
            update();
            if (m_Table != nullptr) m_Table->update();
            m_SizeKnown = true;
            m_Timer.stop();
            break;
        case OrvaneStorageOperator::SCRIPT_LABEL: {
            const ApplicationType app = OrvaneProductInfo::getInstance()->applicationType();
            if (op != nullptr && op->labelValid()) {
                if (isMounted()) {
                    m_LabelKnown = true;
                    (void)updateVolumeLabel();
                }
            } else if (isMounted() && (app == APPLICATION_NONE || app == APPLICATION_EDITOR)) {
                m_LabelKnown = true;
            }
            // The size request follows whether or not a valid label came back, so a medium without
            // a label still gets its figures. The waiting text starts only if the request was
            // accepted.
            if (isMounted() && !m_TargetStorage.mountPath.empty() && op != nullptr &&
                op->requestSize(m_TargetStorage) >= 0 && !m_Timer.isActive())
                emit volumeCheckStart();
            break;
        }
        case OrvaneStorageOperator::SCRIPT_FORMAT:
            // Formatting makes the old label and size void. With both flags cleared, the forced
            // refresh begins again with the label request.
            m_LabelKnown = false;
            m_SizeKnown = false;
            (void)refreshContents(true);
            break;
        // Other scripts do not touch this page, so the buttons and the menu are left as they are.
        default: return;
    }
    (void)setConditionButton();
    (void)setConditionMenu();
}

void View_SettingSaveLoad::onVolumeCheckStart() {
    // The waiting text begins with one dot again.
    m_Dots = 0;
    m_Timer.start();
}

void View_SettingSaveLoad::onWaitCalculatingSize() {
    if (UIWidgets::PALabel* l = label(TAG_CAPACITY)) {
        (void)l->setTitle(QStringLiteral("Calculating Size.") + QString(QLatin1Char('.')).repeated((int)m_Dots));
        l->update();
    }
    // Runs through 0, 1, 2 and back to 0, which shows one, two and three dots, as the text already
    // contains the first.
    m_Dots = (m_Dots + 1) % 3;
}

// Gives 0 until the medium is mounted and the size script has reported a valid size; capacityText
// turns that 0 into 0 %.
uint64_t View_SettingSaveLoad::capacity() const {
    const OrvaneStorageOperator* op = storageOperator();
    return op != nullptr && isMounted() && op->sizeValid() && m_SizeKnown ? op->totalSize() : 0;
}

uint64_t View_SettingSaveLoad::freeSize() const {
    const OrvaneStorageOperator* op = storageOperator();
    return op != nullptr && isMounted() && op->sizeValid() && m_SizeKnown ? op->freeSize() : 0;
}

QString View_SettingSaveLoad::capacityText(uint64_t freeBytes, uint64_t capacityBytes) {
    const char* unit = "MB";
    double divisor = (double)(1ull << 20);
    if (freeBytes >= (1ull << 40)) {
        unit = "TB";
        divisor = (double)(1ull << 40);
    } else if (freeBytes >= (1ull << 30)) {
        unit = "GB";
        divisor = (double)(1ull << 30);
    } else if (freeBytes < (1ull << 20)) {
        unit = "KB";
        divisor = 1024.0;
    }
    // Adding 0.5 before the cut to a whole number rounds to the nearest per cent; a capacity of 0
    // is caught so that nothing is divided by it.
    const unsigned int percent =
        capacityBytes == 0 ? 0u : (unsigned int)((double)freeBytes * 100.0 / (double)capacityBytes + 0.5);
    // Padding the figure to six places and the percentage to three keeps the text at a steady
    // length while the values change.
    return QStringLiteral("%1 %2   %3 %")
        .arg((double)freeBytes / divisor, 6, 'f', 1, QLatin1Char(' '))
        .arg(QLatin1String(unit))
        .arg(percent, 3, 10, QLatin1Char(' '));
}

void View_SettingSaveLoad::updateCapacityLabel() {
    // While the timer runs the label belongs to the waiting text, which a paint must not
    // overwrite.
    if (m_Timer.isActive()) return;
    UIWidgets::PALabel* l = label(TAG_CAPACITY);
    if (l == nullptr) return;
    const QString text = capacityText(freeSize(), capacity());
    // This runs on every paint of the page, so the title is set only when the text differs.
    if (l->title() != text) (void)l->setTitle(text);
}

QString View_SettingSaveLoad::volumeLabel() const {
    const OrvaneStorageOperator* op = storageOperator();
    if (op == nullptr || !op->labelValid() || !isMounted() || !m_LabelKnown) return QString();
    // Cut to 11 characters first and trimmed afterwards, so padding blanks at the end disappear.
    return op->label().left(11).trimmed();
}

kerr_t View_SettingSaveLoad::updateVolumeLabel() {
    UIWidgets::PALabel* l = label(TAG_VOLUME_LABEL);
    if (l == nullptr) return kFail;
    QString text;
    // Nothing is shown without a mounted medium. With one, "NO NAME" stands both for an empty
    // label and for one that has not been read yet, since volumeLabel is empty in either case.
    if (isMounted()) {
        text = volumeLabel();
        if (text.isEmpty()) text = QStringLiteral("NO NAME");
    }
    (void)l->setTitle(UIWidgets::DrawHelper::elidedText(text, 12, l->width(), QStringLiteral("..")));
    return 0;
}

void View_SettingSaveLoad::paintEvent(QPaintEvent* event) {
    View_AbstractUserSetting::paintEvent(event);
    // Capacity figures reach the screen through here, so code that changes them has only to call
    // update().
    updateCapacityLabel();
}

}  // namespace ORVANE
