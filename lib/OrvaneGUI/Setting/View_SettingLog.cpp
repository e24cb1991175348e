/*
 * Shows log records in a sortable table and saves them to a file. The table asks this view for its
 * cells, and the cells refer to entries of m_List, so a reload or sort must be followed by
 * attaching them again. A watch timer runs from open to close, reloads the list when the record
 * count changes and keeps the Save button current. Saving has two paths: the editor writes the
 * file here, while the console sends a command to the device control thread and follows the
 * progress parameter through the save states.
 */
#include "OrvaneGUI/Setting/View_SettingLog.h"

#include <QCoreApplication>
#include <QEvent>
#include <QFileInfo>
#include <QPainter>
#include <QTimerEvent>

#include "FileCache/FileAccessor.h"
#include "OrvaneCore/OrvaneLogFileExecuter.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/Common/Widget_Slider.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneGUISystem.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "OrvaneGUI/Setting/Widget_LogListCell.h"
#include "TMS/AbstractMessage.h"
#include "TMS/AbstractThread.h"
#include "TMS/ThreadRepository.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"
#include "WMSG/WarningManager.h"
#include "klib/OSSupportTime.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory LogPageFactory;
using UIWidgets::PAButton;
using UIWidgets::PaintStateInfo;

const char kLogPageConnectStatus[] = "/Status/USBStorage:0/ConnectStatus:0";
const char kLogPageProgress[] = "/ConsoleStatus/Log:0/Progress:0";
const char kLogPageDateFormat[] = "/StaticSetup/DateTime:0/DateFormat:0";
const char kLogPageTimeFormat[] = "/StaticSetup/DateTime:0/TimeFormat:0";
// The one send failure that sendDeviceControl() also shows to the user; others go to the log only.
const kerr_t kLogPageQueueFull = (kerr_t)0x80000008;
const unsigned int kLogPageLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
const unsigned int kLogPageRightMiddle = Qt::AlignRight | Qt::AlignVCenter;

const UIWidgets::PABaseData kLogPageHeaderStrip = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                                    ":/Setting/Log/log_ttl_area_bg"}};
// No images are given because paintListHeaderButton() draws the headers, with colours of its own;
// changing the colour here does not change what it draws.
#define LOG_HEADER(title)                                                                              \
    {                                                                                                  \
        PAButton::Push, false, title, kLogPageLeftMiddle, 1,                                           \
            {{KVariant(0), 12, "#9CA815", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, nullptr, \
              nullptr},                                                                                \
             {}},                                                                                      \
            0                                                                                          \
    }
const UIWidgets::PAButtonData kLogPageHeaderTime = LOG_HEADER("Time Stamp");
const UIWidgets::PAButtonData kLogPageHeaderComment = LOG_HEADER("Message");
#undef LOG_HEADER
const UIWidgets::PAButtonData kLogPageSave = {
    PAButton::Push, false, "Save", kCentred, 1,
    {{KVariant(0), 13, "#dadada", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_9PARTS, ":/Common/Button/bt_off",
      ":/Common/Button/bt_off_handled"},
     {}},
    0};
const UIWidgets::PABaseData kLogPageListBase = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_COLOR, "lightgray"}};
const LogPageFactory::ScrollBarData kLogPageScrollBar = {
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
const UIWidgets::PABaseData kLogPageShadeBottom = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                                    ":/Setting/Log/log_shade_btm"}};
const UIWidgets::PABaseData kLogPageShadeTop = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                                 ":/Setting/Log/log_ttl_shade_top"}};
const UIWidgets::PALabelData kLogPageCaption = {false, 10, "#FFFFFF", kLogPageLeftMiddle, "Saving Log...",
                                                {KVariant(0), 0, nullptr}};
// Bound to the progress parameter in the widget table, so updateLogProgress() sets only the
// percent text beside the bar.
const LogPageFactory::SliderData kLogPageProgressBar = {
    {Qt::Horizontal, {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_bar_h_fg"},
     {KVariant(0), PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Slider/sld_bar_h_bg"}, 0, 0, 0, false, 1.0f,
     {KVariant(0), 0, "white", nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_PIXMAP, nullptr, nullptr}, true, "",
     kCentred, false, 0},
    Widget_Slider::focus_knob, false};
const UIWidgets::PALabelData kLogPagePercent = {false, 10, "#FFFFFF", kLogPageRightMiddle, "",
                                                {KVariant(0), 0, nullptr}};

#define LOG_ROW(type, name, tag, x, y, w, h, param, click, data) \
    { LogPageFactory::type, name, tag, x, y, w, h, param, nullptr, nullptr, click, false, false, nullptr, nullptr, data, nullptr }
// The shades overlap widgets that take the mouse: the bottom one covers y 347 to 355, the last 8
// pixels of the list, which ends at 115 + 240 = 355. The constructor therefore makes them
// transparent to the mouse. The scroll bar starts where the list ends, at 40 + 718 = 758.
const LogPageFactory::WidgetData kLogPageWidgets[] = {
    LOG_ROW(WT_BASE, nullptr, 0, 0, 74, 800, 41, nullptr, false, &kLogPageHeaderStrip),
    LOG_ROW(WT_BUTTON, "TitleTimeStamp", View_SettingLog::TAG_HEADER_TIMESTAMP, 40, 76, 205, 39, nullptr, true,
            &kLogPageHeaderTime),
    LOG_ROW(WT_BUTTON, "TitleComment", View_SettingLog::TAG_HEADER_COMMENT, 247, 76, 513, 39, nullptr, true,
            &kLogPageHeaderComment),
    LOG_ROW(WT_BUTTON, "Save", View_SettingLog::TAG_SAVE, 328, 367, 144, 42, nullptr, true, &kLogPageSave),
    LOG_ROW(WT_BASE, "LogView_LogList", View_SettingLog::TAG_LIST, 40, 115, 718, 240, nullptr, true,
            &kLogPageListBase),
    LOG_ROW(WT_SCROLL_BAR, "LogView_ScrollBar", View_SettingLog::TAG_SCROLL_BAR, 758, 115, 23, 240, nullptr, true,
            &kLogPageScrollBar),
    LOG_ROW(WT_BASE, "ShadeBottom", 0, 0, 347, 800, 8, nullptr, false, &kLogPageShadeBottom),
    LOG_ROW(WT_BASE, "ShadeTop", 0, 0, 76, 800, 9, nullptr, false, &kLogPageShadeTop),
    LOG_ROW(WT_LABEL, nullptr, View_SettingLog::TAG_PROGRESS_CAPTION, 500, 367, 220, 20, nullptr, false,
            &kLogPageCaption),
    LOG_ROW(WT_SLIDER, nullptr, View_SettingLog::TAG_PROGRESS_BAR, 477, 377, 220, 40, kLogPageProgress, false,
            &kLogPageProgressBar),
    LOG_ROW(WT_LABEL, nullptr, View_SettingLog::TAG_PROGRESS_TEXT, 677, 377, 50, 40, nullptr, false,
            &kLogPagePercent),
    {}};
#undef LOG_ROW

// Gives the first match, or null when there is no application object or no such child; the editor
// save answers null with kFail.
OrvaneGUISystem* logPageGUIRoot() {
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr) return nullptr;
    for (OrvaneGUISystem* root : app->findChildren<OrvaneGUISystem*>(QStringLiteral("GUISystem"))) return root;
    return nullptr;
}

}  // namespace

// Without the list base the constructor returns before the table, the button connections and the
// parameters are set up, so methods using m_Table test it for null.
View_SettingLog::View_SettingLog(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractSetting(info, parent), m_List(0, LogItemCacheList::DATE_MMDDYYYY, LogItemCacheList::TIME_24HOUR) {
    installEventFilter(this);
    setObjectName(QStringLiteral("View_SettingLog"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kLogPageWidgets);
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_log"));

    UIWidgets::PAWidget* base = findChildByTag(TAG_LIST, 0xFFFFFFFF);
    if (base == nullptr) return;
    // The view passes itself as the call-back, so the cell and selection methods below serve this
    // table.
    m_Table = new OrvaneTable(base, Qt::Vertical, (unsigned int)m_List.size(), *this);
    m_Table->setGeometry(base->rect());
    connect(m_Table, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingLog::paintListBaseEvent);
    (void)m_Table->setGridSize(kCellPitch);
    m_Table->setFocusPolicy(Qt::ClickFocus);
    m_Table->installEventFilter(this);
    m_ScrollBar = qobject_cast<Widget_ScrollBar*>(findChildByTag(TAG_SCROLL_BAR, 0xFFFFFFFF));
    if (m_ScrollBar != nullptr) {
        (void)m_ScrollBar->setBuddy(m_Table);
        m_ScrollBar->installEventFilter(this);
    }
    for (unsigned int tag : {(unsigned int)TAG_HEADER_TIMESTAMP, (unsigned int)TAG_HEADER_COMMENT}) {
        PAButton* b = qobject_cast<PAButton*>(findChildByTag(tag, 0xFFFFFFFF));
        if (b == nullptr) continue;
        // Queued, so the sort runs from the event loop after the button has finished its own
        // release handling. The paint connection below must stay direct, because its slot draws
        // within the paint event and answers through the consumed reference.
        connect(b, &PAButton::released, this, &View_SettingLog::releasedButtonListHeader, Qt::QueuedConnection);
        connect(b, &UIWidgets::PAWidget::delegatePaintEvent, this, &View_SettingLog::paintListHeaderButton);
        b->installEventFilter(this);
        m_HeaderButtons.append(b);
    }
    if (PAButton* save = qobject_cast<PAButton*>(findChildByTag(TAG_SAVE, 0xFFFFFFFF))) {
        // The watch timer enables the button at a later tick; eventOpen() disables it again at
        // each opening.
        save->setEnabled(false);
        connect(save, &PAButton::released, this, &View_SettingLog::releasedButtonSave);
    }
    for (unsigned int tag : {(unsigned int)TAG_PROGRESS_CAPTION, (unsigned int)TAG_PROGRESS_BAR,
                             (unsigned int)TAG_PROGRESS_TEXT})
        if (UIWidgets::PAWidget* w = findChildByTag(tag, 0xFFFFFFFF)) w->hide();
    setParameterName(QLatin1String(kLogPageConnectStatus), SLOT_CONNECT_STATUS, false);
    setParameterName(QLatin1String(kLogPageProgress), SLOT_PROGRESS, false);
    for (const char* name : {"ShadeTop", "ShadeBottom"})
        if (QWidget* w = findChild<QWidget*>(QLatin1String(name))) w->setAttribute(Qt::WA_TransparentForMouseEvents);
    // Newest first; records of one second by message.
    (void)m_List.pushSortKey(LogItemCacheList::SORT_MESSAGE, false);
    (void)m_List.pushSortKey(LogItemCacheList::SORT_TIMESTAMP, true);
}

// The child widgets are destroyed later, by the base class destructors. With the filters removed,
// their last events no longer reach a view whose own members are already gone.
View_SettingLog::~View_SettingLog() {
    for (PAButton* b : m_HeaderButtons) b->removeEventFilter(this);
    if (m_ScrollBar != nullptr) m_ScrollBar->removeEventFilter(this);
    if (m_Table != nullptr) m_Table->removeEventFilter(this);
    removeEventFilter(this);
}

kerr_t View_SettingLog::getBookmarkTitle(QString& out) const {
    out = QStringLiteral("LOG");
    return 0;
}

bool View_SettingLog::isEditor() const {
    return OrvaneProductInfo::getInstance()->applicationType() == APPLICATION_EDITOR;
}

// All records are shown only when the GUIBridge thread reports a non-zero DebugState. A missing
// thread or a failed query falls back to event records.
LogItemCacheList::DispModeEnum View_SettingLog::displayMode() {
    TMS::AbstractThread* bridge = TMS::getThreadByName("GUIBridge");
    if (bridge == nullptr || bridge->isNull()) return LogItemCacheList::DISP_EVENT;
    KVariant v;
    if (bridge->getSysParam(v, "DebugState", 0) != 0) return LogItemCacheList::DISP_EVENT;
    return v.toUInt32() != 0 ? LogItemCacheList::DISP_ALL : LogItemCacheList::DISP_EVENT;
}

// ---- the table's call-back -------------------------------------------------------

UIWidgets::PATableCell* View_SettingLog::createCell(UIWidgets::PATable*, unsigned int line, UIWidgets::PAWidget* base) {
    if (line >= m_List.size()) return nullptr;
    return new Widget_LogListCell(base, line, &m_List[line]);
}

// Also called directly after a sort or reload to refresh existing cells. A line past the end is
// detached from its entry and answered with null, so a cell left from a longer list refers to
// nothing.
UIWidgets::PATableCell* View_SettingLog::modifyCell(UIWidgets::PATable*, unsigned int line,
                                                    UIWidgets::PATableCell* cell) {
    Widget_LogListCell* c = qobject_cast<Widget_LogListCell*>(cell);
    if (c == nullptr) return nullptr;
    c->attachLogItemCache(line, line < m_List.size() ? &m_List[line] : nullptr);
    return line < m_List.size() ? cell : nullptr;
}

kerr_t View_SettingLog::disposeCell(UIWidgets::PATable*, unsigned int, UIWidgets::PATableCell* cell) {
    delete cell;
    return 0;
}

int View_SettingLog::getCellSize(const UIWidgets::PATable*, unsigned int) const { return kCellPitch; }

// Selection is kept in the list entry, not in the cell, so it does not depend on which cell shows
// the line.
kerr_t View_SettingLog::setSelected(UIWidgets::PATable*, unsigned int line, bool selected) {
    if (line >= m_List.size()) return kFail;
    m_List[line].selected = selected;
    return 0;
}

bool View_SettingLog::getSelected(const UIWidgets::PATable*, unsigned int line) const {
    return line < m_List.size() && m_List[line].selected;
}

// ---- list ---------------------------------------------------------------------------

kerr_t View_SettingLog::reloadList(LogItemCacheList::DispModeEnum mode) {
    if (m_Table == nullptr) return kFail;
    // Kept across the reload and set again at the end, once the table knows its new row count, so
    // the list does not jump under the reader.
    const int offset = m_Table->offsetValue();
    // The cells point into the list: none may paint a row freed by the reload.
    for (unsigned int line = 0; line < m_Table->cellCount(); ++line)
        if (Widget_LogListCell* c = qobject_cast<Widget_LogListCell*>(m_Table->tableCell(line)))
            c->attachLogItemCache(line, nullptr);
    (void)m_List.reload(mode);
    (void)m_List.sort();
    (void)m_Table->reload((unsigned int)m_List.size());
    // Cells that outlast the table's reload are still detached from the step above; each is given
    // the entry now at its line.
    for (unsigned int line = 0; line < m_Table->cellCount(); ++line)
        if (UIWidgets::PATableCell* cell = m_Table->tableCell(line)) (void)modifyCell(m_Table, line, cell);
    m_Table->setOffsetValue(offset);
    return 0;
}

// Pressing the current sort column flips its direction, while another column starts unreversed.
// The constructor leaves the list by time stamp, reversed, so the first press on Time Stamp gives
// oldest first and a second press newest first again. The last key pushed is the one the list is
// mainly sorted by.
void View_SettingLog::releasedButtonListHeader(PAButton* button) {
    if (button == nullptr || m_Table == nullptr) return;
    uint32_t key = 0;
    if (button->tag() == TAG_HEADER_TIMESTAMP)
        key = LogItemCacheList::SORT_TIMESTAMP;
    else if (button->tag() == TAG_HEADER_COMMENT)
        key = LogItemCacheList::SORT_MESSAGE;
    else
        return;
    bool reverse = false;
    if (key == (uint32_t)m_List.getSortModeEnum()) reverse = m_List.sortHistory().empty() || !m_List.isReverse();
    (void)m_List.pushSortKey(key, reverse);
    (void)m_List.sort();
    for (unsigned int line = 0; line < m_Table->cellCount(); ++line)
        if (UIWidgets::PATableCell* cell = m_Table->tableCell(line)) (void)modifyCell(m_Table, line, cell);
    update();
    m_Table->update();
}

// Draws the whole header in place of the button. consumed is written only to hand the painting
// back, when the widget is no PAButton.
void View_SettingLog::paintListHeaderButton(UIWidgets::PAWidget* widget, QPaintEvent&, bool& consumed) {
    PAButton* button = qobject_cast<PAButton*>(widget);
    if (button == nullptr) {
        consumed = false;
        return;
    }
    const bool pressed = button->isPressed();
    QPainter p(button);
    UIWidgets::DrawHelper::fillRect(p, button->rect(), QColor(pressed ? "#191919" : "#242424"));
    // Set after the background fill, so only the text and the arrow of a disabled header fade.
    if (!button->isEnabled()) p.setOpacity(0.3);
    (void)UIWidgets::DrawHelper::drawText(p, button->rect().adjusted(10, 0, 0, 0), button->title(), 12,
                                          QColor(pressed ? "#585858" : "#9CA815"), kLogPageLeftMiddle);
    const uint32_t key =
        button->tag() == TAG_HEADER_TIMESTAMP ? LogItemCacheList::SORT_TIMESTAMP : LogItemCacheList::SORT_MESSAGE;
    // The arrow marks the current sort column and is left out while the button is pressed.
    if (key != (uint32_t)m_List.getSortModeEnum() || pressed) return;
    UIWidgets::DrawHelper::drawImage(p, key == LogItemCacheList::SORT_TIMESTAMP ? QPoint(120, 15) : QPoint(100, 15),
                                     QString::fromLatin1(m_List.isReverse() ? ":/Service/Scene/scn_title_sort_down"
                                                                            : ":/Service/Scene/scn_title_sort_up"));
}

void View_SettingLog::paintListBaseEvent(UIWidgets::PAWidget* widget, QPaintEvent&, bool& consumed) {
    if (widget == nullptr) {
        consumed = false;
        return;
    }
    QPainter p(widget);
    (void)UIWidgets::DrawHelper::drawImage9Parts(p, widget->rect(), QStringLiteral(":/Setting/Log/log_list_area_bg"), 0,
                                                 0, 0, 0);
}

// ---- life cycle ---------------------------------------------------------------------

kerr_t View_SettingLog::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t result = View_AbstractSetting::eventOpen(rect, options);
    (void)reloadList(displayMode());
    if (PAButton* save = qobject_cast<PAButton*>(findChildByTag(TAG_SAVE, 0xFFFFFFFF))) save->setEnabled(false);
    (void)startLogWatchTimer();
    return result;
}

// Picks up a save that is already running when the page is refreshed, so the button and the
// progress widgets match it.
kerr_t View_SettingLog::eventRefresh() {
    const kerr_t base = View_AbstractSetting::eventRefresh();
    (void)updateLogProgress();
    return base;
}

kerr_t View_SettingLog::eventClose() {
    (void)terminateLogWatchTimer();
    return View_AbstractSetting::eventClose();
}

// Id 0 means stopped. A second call keeps the running timer instead of starting another whose id
// would replace the first, leaving that one without a way to be killed.
kerr_t View_SettingLog::startLogWatchTimer() {
    if (m_WatchTimer == 0) m_WatchTimer = startTimer(kWatchPeriodMs);
    return 0;
}

kerr_t View_SettingLog::terminateLogWatchTimer() {
    if (m_WatchTimer != 0) killTimer(m_WatchTimer);
    m_WatchTimer = 0;
    return 0;
}

// Ticks of other timers go to the base class. Counts are remembered per display mode, since the
// number of all records and that of event records are not comparable.
void View_SettingLog::timerEvent(QTimerEvent* event) {
    if (event == nullptr || event->timerId() != m_WatchTimer || m_WatchTimer == 0) {
        View_AbstractSetting::timerEvent(event);
        return;
    }
    const LogItemCacheList::DispModeEnum mode = displayMode();
    // Read before the reload, so a record arriving in between is not missed: if 40 are counted and
    // 41 loaded, 40 is remembered, and the next tick finds 41 and reloads once more.
    const uint32_t count = LogItemCacheList::logCount(mode);
    PAButton* save = qobject_cast<PAButton*>(findChildByTag(TAG_SAVE, 0xFFFFFFFF));
    if (m_SaveState != SAVE_IDLE) {
        if (save != nullptr) save->setEnabled(true);
    } else {
        // cancelSaveLogFile() makes the state idle at once, while the executer may still be
        // stopping. Until that ends, Save stays disabled and the caption tells why; afterwards the
        // caption gets its normal text back and is hidden, ready for the next save.
        const bool canceling =
            OrvaneLogFileExecuter::getInstance().getStatus() == OrvaneLogFileExecuter::STATUS_STOP_REQUESTED;
        if (save != nullptr) save->setEnabled(!canceling);
        if (canceling != m_CancelShown) {
            m_CancelShown = canceling;
            if (UIWidgets::PALabel* caption =
                    qobject_cast<UIWidgets::PALabel*>(findChildByTag(TAG_PROGRESS_CAPTION, 0xFFFFFFFF))) {
                (void)caption->setTitle(canceling ? QStringLiteral("Canceling Log...") : QStringLiteral("Saving Log..."));
                caption->setVisible(canceling);
            }
        }
    }
    if (count != m_LastCount[mode]) {
        (void)reloadList(mode);
        m_LastCount[mode] = count;
        hide();
        show();
    }
}

// A press on the page, the table, the scroll bar or a header gives the list the focus. The event
// is not consumed and goes on to the base class. For objects that are no button the cast gives
// null, which m_HeaderButtons does not contain.
bool View_SettingLog::eventFilter(QObject* object, QEvent* event) {
    if (event != nullptr && event->type() == QEvent::MouseButtonPress && m_Table != nullptr) {
        const bool ours = object == this || object == m_Table || object == m_ScrollBar ||
                          m_HeaderButtons.contains(qobject_cast<PAButton*>(object));
        if (ours) m_Table->setFocus(Qt::MouseFocusReason);
    }
    return View_AbstractSetting::eventFilter(object, event);
}

kerr_t View_SettingLog::setDefaultFocus() {
    if (m_Table == nullptr || !isCurrentFocusedView()) return kFail;
    m_Table->setFocus(Qt::OtherFocusReason);
    return 0;
}

kerr_t View_SettingLog::modelValueChanged(unsigned int index, const ModelFramework::IModelData& data) {
    const kerr_t base = View_AbstractSetting::modelValueChanged(index, data);
    if (index == SLOT_PROGRESS) (void)updateLogProgress();
    return base;
}

// Only a true result starts the save; a refusal changes nothing.
kerr_t View_SettingLog::eventNotification(const UIWidgets::ViewOptions& options) {
    if (options.value(QStringLiteral("_NotificationType")).toString() == QLatin1String("_ConfirmResult") &&
        options.value(QStringLiteral("_Result")).toBool())
        (void)sendSaveLog();
    return 0;
}

// ---- saving ---------------------------------------------------------------------------

void View_SettingLog::releasedButtonSave(PAButton*) {
    // The one button also cancels and acknowledges. Pressing Done sends Stop as well and is the
    // way back to idle, because updateLogProgress() has no step out of SAVE_DONE.
    if (m_SaveState == SAVE_SAVING || m_SaveState == SAVE_DONE) {
        (void)cancelSaveLogFile();
        return;
    }
    if (m_SaveState != SAVE_IDLE) return;
    // The watch timer is off during the editor's save, so no tick reloads the list until the save
    // has returned, whatever its result.
    if (isEditor()) {
        (void)terminateLogWatchTimer();
        (void)saveLogFileInRawFormatEditor();
        (void)startLogWatchTimer();
    } else {
        (void)saveLogFileInRawFormatFirm();
    }
}

// All parts but the year are padded to two digits: 5 March 2024 at 07:08:09 gives 20240305_070809
// after the prefix. The starting values keep the name well formed if the clock call leaves them
// untouched.
QString View_SettingLog::proposedFileName() {
    unsigned int year = 2000, month = 1, day = 1, weekday = 0, hour = 0, minute = 0, second = 0;
    (void)OSSUPPORT::GetLocalDateTime(&year, &month, &day, &weekday, &hour, &minute, &second);
    const QChar zero(QLatin1Char('0'));
    return QStringLiteral("RV8_%0%1%2_%3%4%5")
        .arg(year)
        .arg(month, 2, 10, zero)
        .arg(day, 2, 10, zero)
        .arg(hour, 2, 10, zero)
        .arg(minute, 2, 10, zero)
        .arg(second, 2, 10, zero);
}

// Works on a copy of the records, so the table's sort order plays no part in the file. A failed or
// short write ends the loop, but the file is still closed; the write error is returned ahead of an
// error from closing.
kerr_t View_SettingLog::writeRawLogFile(const QString& path, LogItemCacheList::DispModeEnum mode,
                                        unsigned int dateFormat, unsigned int timeFormat) {
    FILECACHE::FileAccessor file;
    const QByteArray native = path.toUtf8();
    kerr_t r = file.open(native.constData(), FILECACHE::FileAccessor::OPEN_WRITE);
    if (KLIB_FAILED(r)) return r;
    std::vector<DBGC::LogRecord> records;
    (void)LogItemCacheList::copyRecords(mode, records);
    // Lines are gathered into large writes: one call per line costs several
    // times the bytes' own writing.
    const int kChunk = 64 * 1024;
    QByteArray chunk;
    chunk.reserve(kChunk + 1024);
    LogItemCache item;
    // Runs one pass more than there are records, to write what is left in the chunk. A chunk goes
    // out when it reaches 65536 bytes: at 65500 bytes, an 80-byte line makes 65580 and triggers
    // the write. Without records the chunk stays empty and nothing is written.
    for (size_t i = 0; i <= records.size() && !KLIB_FAILED(r); ++i) {
        if (i < records.size()) {
            (void)LogItemCacheList::makeLogItemCache(item, records[i], (uint32_t)i);
            chunk += (Widget_LogListCell::timestamp(item, dateFormat, timeFormat) + QLatin1Char(',') +
                      Widget_LogListCell::comment(item) + QStringLiteral("\r\n"))
                         .toUtf8();
            if (chunk.size() < kChunk) continue;
        }
        if (chunk.isEmpty()) continue;
        unsigned int put = 0;
        r = file.write(chunk.constData(), (unsigned int)chunk.size(), &put);
        if (!KLIB_FAILED(r) && put != (unsigned int)chunk.size()) r = kFail;
        chunk.clear();
    }
    const kerr_t closed = file.close();
    return KLIB_FAILED(r) ? r : closed;
}

kerr_t View_SettingLog::saveLogFileInRawFormatEditor() {
    const QString name = proposedFileName();
    OrvaneGUISystem* root = logPageGUIRoot();
    if (root == nullptr) return kFail;
    const QString path = root->getOpenLogFilePath(name);
    // An empty path counts as no error: nothing is written and no message appears.
    if (path.isEmpty()) return 0;
    // Read by name, as the formats have no slot in this view; an unreadable one becomes 0.
    const KVariant dateValue = modelValue(QLatin1String(kLogPageDateFormat));
    const KVariant timeValue = modelValue(QLatin1String(kLogPageTimeFormat));
    const kerr_t r = writeRawLogFile(path, displayMode(), dateValue.isValid() ? dateValue.toUInt32() : 0,
                                     timeValue.isValid() ? timeValue.toUInt32() : 0);
    if (KLIB_FAILED(r)) {
        // A cut-short file is not a finished save: no flush, no finish message.
        K_LOG("[E] View_SettingLog - the log file was not written whole (0x%08x)\n", (unsigned int)r);
        (void)WMSG::requestWarningMessage("WMID_FILE_WRITE_ERROR");
        return r;
    }
    (void)sendDeviceControl("FlushStorage", nullptr);
    (void)WMSG::requestWarningMessage("WMID_FILE_SAVE_FINISH");
    // Only the folder is passed on, and only after a complete save.
    root->setOpenLogFilePath(QFileInfo(path).absolutePath());
    return 0;
}

// composed separates building from sending. False with an error means no send was tried; true with
// an error means the thread was missing or did not accept the message. operation may be null, as
// for FlushStorage, and is then left out of the message.
kerr_t View_SettingLog::sendDeviceControl(const char* command, const char* operation, bool* composed) {
    if (composed != nullptr) *composed = false;
    TMS::AbstractMessage message;
    kerr_t r = message.initialize(TMS::MSG_TYPE_USER, 0);
    if (!KLIB_FAILED(r)) r = message.addData("CommandName", command);
    if (!KLIB_FAILED(r) && operation != nullptr) r = message.addData("Operation", operation);
    if (KLIB_FAILED(r)) return r;
    if (composed != nullptr) *composed = true;
    TMS::AbstractThread* thread = TMS::getThreadByName("DeviceControl");
    // Never wait on the GUI thread: a full queue fails now, visibly.
    r = thread != nullptr ? thread->sendMessage(message) : kFail;
    if (KLIB_FAILED(r)) {
        K_LOG("[E] View_SettingLog - %s not sent (0x%08x)\n", command, (unsigned int)r);
        if (r == kLogPageQueueFull) (void)WMSG::requestWarningMessage("WMID_OPERATION_FAILED");
    }
    return r;
}

// With a client connected, the result tells only whether the confirmation was opened; the save
// itself starts later, from eventNotification().
kerr_t View_SettingLog::saveLogFileInRawFormatFirm() {
    if (!OrvaneGUIHelper::isClientConnecting()) return sendSaveLog();
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_ConfirmType"), QStringLiteral("_SaveLog"));
    options.insert(QStringLiteral("_ReturnLayerName"), viewInfo().layerName());
    options.insert(QStringLiteral("_ReturnViewName"), viewInfo().viewName());
    return getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmDisconnectNetwork"), options, true);
}

kerr_t View_SettingLog::sendSaveLog() { return sendDeviceControl("SaveLog", "Start"); }

// The state goes idle once the Stop message is built, even if it could not be sent. Should the
// console still be saving, its next progress value, say 40, takes updateLogProgress() from idle
// back to saving.
kerr_t View_SettingLog::cancelSaveLogFile() {
    bool composed = false;
    const kerr_t r = sendDeviceControl("SaveLog", "Stop", &composed);
    // A refused send has been reported; the console's progress puts the
    // state right again.
    if (composed) (void)updateSaveState(SAVE_IDLE);
    return r;
}

// Moves at most one state per call. Progress 0, 35, 100 gives idle, saving, done; a jump from 0
// straight to 100 gives saving first, and done only at another call. A fall to 0 while saving
// returns to idle.
kerr_t View_SettingLog::updateLogProgress() {
    if (isEditor()) return 0;
    const unsigned int p = modelValueUInt(SLOT_PROGRESS);
    if (UIWidgets::PALabel* text = qobject_cast<UIWidgets::PALabel*>(findChildByTag(TAG_PROGRESS_TEXT, 0xFFFFFFFF)))
        (void)text->setTitle(QStringLiteral("%1 %").arg(p));
    if (m_SaveState == SAVE_IDLE && p != 0)
        (void)updateSaveState(SAVE_SAVING);
    else if (m_SaveState == SAVE_SAVING && p == 100)
        (void)updateSaveState(SAVE_DONE);
    else if (m_SaveState == SAVE_SAVING && p == 0)
        (void)updateSaveState(SAVE_IDLE);
    return 0;
}

// The progress widgets appear with saving, stay through done and go with idle. A repeated state
// returns early, so the title is set only on a change.
kerr_t View_SettingLog::updateSaveState(unsigned int type) {
    if (isEditor() || type == m_SaveState) return 0;
    m_SaveState = type;
    PAButton* save = qobject_cast<PAButton*>(findChildByTag(TAG_SAVE, 0xFFFFFFFF));
    const char* title = type == SAVE_DONE ? "Done" : type == SAVE_SAVING ? "Cancel" : "Save";
    if (save != nullptr) (void)save->setTitle(QLatin1String(title));
    if (type == SAVE_SAVING && !m_ProgressShown) (void)setVisibleSaveProgress(true);
    if (type == SAVE_IDLE && m_ProgressShown) (void)setVisibleSaveProgress(false);
    return 0;
}

// All three widgets are looked up before one is changed, so they switch together or not at all.
// m_ProgressShown moves only on success, which lets updateSaveState() try again at a later state
// change.
kerr_t View_SettingLog::setVisibleSaveProgress(bool show) {
    if (isEditor()) return 0;
    UIWidgets::PAWidget* widgets[3] = {findChildByTag(TAG_PROGRESS_CAPTION, 0xFFFFFFFF),
                                       findChildByTag(TAG_PROGRESS_BAR, 0xFFFFFFFF),
                                       findChildByTag(TAG_PROGRESS_TEXT, 0xFFFFFFFF)};
    for (UIWidgets::PAWidget* w : widgets)
        if (w == nullptr) return kFail;
    for (UIWidgets::PAWidget* w : widgets) w->setVisible(show);
    m_ProgressShown = show;
    return 0;
}

}  // namespace ORVANE
