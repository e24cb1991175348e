// The recorder page's title-list side: the table and its selection, sorting
// and scrolling, the storage texts, the folder and file operations, the
// recording-format menu and the patch keys.
#include "OrvaneGUI/Service/View_ServiceRecorder.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <new>

#include <QFontMetrics>
#include <QMouseEvent>
#include <QPainter>

#include "OrvaneCore/OrvaneChInfo.h"
#include "OrvaneCore/PatchValue.h"
#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Common/Widget_ScrollBar.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/Service/ServiceListPage.h"
#include "OrvaneGUI/Service/Widget_RecorderListCell.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUISystem/gui_Events.h"
#include "UI/GUISystem/gui_StyleCollection.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

using UIWidgets::PAButton;
using UIWidgets::PAWidget;
// Runs the title list of the recorder page: it builds the table over m_pList, answers the table's
// calls for cells, sizes and selection, and shows the storage, folder and recording-format state
// around it. Row touches go to m_pTable for the selection and to m_pList for the file, and list
// changes come back through event methods that reload the table and then restore selection and
// scroll. m_isPageSelection passes from code that selects a row to changeSelectedCellEvent, so
// that such a selection is not taken for the user's. An overfull folder replaces the rows by a
// message.
typedef RecorderItemCacheList RecTitles;

namespace {

const unsigned int kRecListLeftMiddle = 0x81;
const unsigned int kRecNone = 0xFFFFFFFFu;
// readingCircleImage adds a two-digit frame number to this name, so it must stop before the
// digits.
const char kRecReadingCircle[] = ":/Setting/Slot/slot_hvl_list_progress_circle";

// The sort key of each header.
uint32_t recHeaderKey(unsigned int tag) {
    switch (tag) {
        case View_ServiceRecorder::TAG_HEADER_KIND: return RecTitles::SORT_KEY_FILE_TYPE;
        case View_ServiceRecorder::TAG_HEADER_MARK: return RecTitles::SORT_KEY_CHECK;
        case View_ServiceRecorder::TAG_HEADER_NAME: return RecTitles::SORT_KEY_FILE_NAME;
        case View_ServiceRecorder::TAG_HEADER_ARTIST: return RecTitles::SORT_KEY_ARTIST;
        case View_ServiceRecorder::TAG_HEADER_TIME: return RecTitles::SORT_KEY_TIME;
        default: return kRecNone;
    }
}

// Renaming and deleting are offered for songs; testing isValid first rules out the null item that
// selectedRecorder returns when there is no list.
bool recIsSong(const RecorderItemCache& item) { return item.isValid() && item.isSong(); }

}  // namespace

// ---- construction of the list page ---------------------------------------------------

kerr_t View_ServiceRecorder::constructTitleList() {
    // The widgets must already exist, since they are fetched by page and tag. A missing page or a
    // failed table allocation ends the method with kFail; a missing label, key or scroll bar is
    // skipped, and the later methods test for the null pointer.
    PAWidget* page = m_pPage[MODE_TITLE_LIST];
    if (page == nullptr) return kFail;
    page->hide();
    PAWidget* holder = tagged(TAG_LIST);
    if (holder != nullptr) {
        const unsigned int count = m_pList != nullptr ? (unsigned int)m_pList->size() : 0;
        m_pTable = new (std::nothrow) OrvaneTable(holder, Qt::Vertical, count, *this);
        if (m_pTable == nullptr) return kFail;
        m_pTable->setGeometry(holder->rect());
        (void)m_pTable->setGridSize(ROW_HEIGHT);
        connect(m_pTable, &PAWidget::delegateMouseEvent, this, &View_ServiceRecorder::mouseEventTitleList);
        connect(m_pTable, &PAWidget::delegatePaintEvent, this, &View_ServiceRecorder::paintListBackground);
        connect(m_pTable, &OrvaneTable::delegatePanelButtonPress, this, &View_ServiceRecorder::panelButtonEvent);
        connect(m_pTable, &UIWidgets::PATable::changeSelected, this, &View_ServiceRecorder::changeSelectedCellEvent);
        m_pTable->installEventFilter(this);
    }
    m_pScrollBar = qobject_cast<Widget_ScrollBar*>(tagged(TAG_SCROLL_BAR));
    if (m_pScrollBar != nullptr) {
        (void)m_pScrollBar->setBuddy(m_pTable);
        m_pScrollBar->installEventFilter(this);
    }
    // The loop counts from the first header tag to the last, so the header tags have to stay
    // consecutive; a button tag inserted between them would be treated as a header too.
    for (unsigned int tag = TAG_HEADER_KIND; tag <= TAG_HEADER_TIME; ++tag) {
        PAButton* b = qobject_cast<PAButton*>(tagged(tag));
        if (b == nullptr) continue;
        connect(b, &PAWidget::delegatePaintEvent, this, &View_ServiceRecorder::paintListHeaderButton);
        // The queued connection runs the handler after the key's own release handling has returned
        // to the event loop, so the sort and the table reload do not happen inside it.
        connect(b, &PAButton::released, this, &View_ServiceRecorder::releasedButtonListHeaderEvent,
                Qt::QueuedConnection);
        b->installEventFilter(this);
        m_headerButtons.append(b);
    }
    m_pDirUpButton = qobject_cast<PAButton*>(tagged(TAG_DIR_UP));
    if (m_pDirUpButton != nullptr)
        connect(m_pDirUpButton, &PAButton::released, this, &View_ServiceRecorder::releasedButtonDirUpEvent);
    m_pVolumeLabel = qobject_cast<UIWidgets::PALabel*>(tagged(TAG_VOLUME_NAME));
    if (m_pVolumeLabel != nullptr)
        connect(m_pVolumeLabel, &PAWidget::delegatePaintEvent, this, &View_ServiceRecorder::paintVolumeName);
    m_pPathLabel = qobject_cast<UIWidgets::PALabel*>(tagged(TAG_PATH));
    if (m_pPathLabel != nullptr)
        connect(m_pPathLabel, &PAWidget::delegatePaintEvent, this, &View_ServiceRecorder::paintPathName);
    m_pFreeLabel = qobject_cast<UIWidgets::PALabel*>(tagged(TAG_FREE_SPACE));
    (void)setPlayPosition(0);
    // ShadeTop lies across the headers and ShadeBottom across the lower edge of the list. Without
    // this attribute they would swallow the touches meant for what is beneath.
    for (const char* name : {"ShadeTop", "ShadeBottom"})
        if (QWidget* shade = page->findChild<QWidget*>(QLatin1String(name)))
            shade->setAttribute(Qt::WA_TransparentForMouseEvents, true);
    if (holder != nullptr) {
        m_pReadingCircle = new (std::nothrow) UIWidgets::PABase(holder);
        if (m_pReadingCircle != nullptr) {
            m_pReadingCircle->setGeometry(208, (holder->height() - 30) / 2, 30, 30);
            (void)m_pReadingCircle->addState(KVariant(0), UIWidgets::PaintStateInfo::ImageType(2),
                                             ":/Setting/Slot/slot_hvl_list_progress_circle01");
            m_pReadingCircle->setClickable(false);
            m_pReadingCircle->hide();
        }
    }
    return 0;
}

// ---- the table's call-back ----------------------------------------------------------

UIWidgets::PATableCell* View_ServiceRecorder::createCell(UIWidgets::PATable*, unsigned int index, PAWidget* parent) {
    // Refuses a row past the end before the address of its list item is taken, since the table's
    // row count can lag behind m_pList until the next reload.
    if (m_pList == nullptr || index >= m_pList->size()) return nullptr;
    Widget_RecorderListCell* cell = new (std::nothrow) Widget_RecorderListCell(parent, index, &(*m_pList)[index]);
    if (cell == nullptr) return nullptr;
    connect(cell, &Widget_RecorderListCell::pressed, this, &View_ServiceRecorder::selectedCell);
    connect(cell, &Widget_RecorderListCell::released, this, &View_ServiceRecorder::releasedCell);
    connect(cell, &Widget_RecorderListCell::toggledMarking, this, &View_ServiceRecorder::toggledMarkingEvent);
    return cell;
}

UIWidgets::PATableCell* View_ServiceRecorder::modifyCell(UIWidgets::PATable*, unsigned int index,
                                                         UIWidgets::PATableCell* cell) {
    // An existing cell is moved to another row by giving it the new index and item. Past the end
    // of the list it gets a null item, so that it lets go of its former title.
    if (Widget_RecorderListCell* row = qobject_cast<Widget_RecorderListCell*>(cell))
        (void)row->attachRecorderItemCache(
            index, m_pList != nullptr && index < m_pList->size() ? &(*m_pList)[index] : nullptr);
    return cell;
}

kerr_t View_ServiceRecorder::disposeCell(UIWidgets::PATable*, unsigned int, UIWidgets::PATableCell* cell) {
    delete cell;
    return 0;
}

int View_ServiceRecorder::getCellSize(const UIWidgets::PATable*, unsigned int) const { return ROW_HEIGHT; }

kerr_t View_ServiceRecorder::setSelected(UIWidgets::PATable*, unsigned int index, bool on) {
    // The selection is stored in m_pList, not in this class; getSelected reads it back from the
    // item's USER_FLAG_SELECTED bit. An index past the end fails here and counts as unselected
    // there.
    if (m_pList == nullptr || index >= m_pList->size()) return kFail;
    return m_pList->setUniSelected(index, on);
}

bool View_ServiceRecorder::getSelected(const UIWidgets::PATable*, unsigned int index) const {
    return m_pList != nullptr && index < m_pList->size() &&
           ((*m_pList)[index].fileInfo.userFlag & RecTitles::USER_FLAG_SELECTED) != 0;
}

// ---- rows and selection -------------------------------------------------------------

void View_ServiceRecorder::selectedCell(PAWidget*, ksize32_t index) {
    // Pressing selects the row at once; the file itself is chosen in releasedCell, when the cell
    // is let go.
    if (m_pTable != nullptr) (void)m_pTable->setSelected((unsigned int)index, false);
}

void View_ServiceRecorder::releasedCell(PAWidget*, ksize32_t index) {
    if (m_pList != nullptr) (void)m_pList->selectFile((uint32_t)index);
}

void View_ServiceRecorder::toggledMarkingEvent(ksize32_t index) {
    if (m_pList != nullptr) (void)m_pList->togglePlayListMark((uint32_t)index);
}

void View_ServiceRecorder::releasedPlayingMarkEvent(ksize32_t index) {
    if (m_pList != nullptr) (void)m_pList->playFile((uint32_t)index);
}

void View_ServiceRecorder::selectFileEvent(ksize32_t index) {
    if (m_pList != nullptr) (void)m_pList->selectFile((uint32_t)index);
}

void View_ServiceRecorder::changeSelectedCellEvent() {
    // A row the user picked stops the list following the playing title.
    if (!m_isPageSelection && m_pTable != nullptr && m_pTable->selected() != kRecNone) (void)setAutoChaseState(false);
    // The flag covers a single selection change. Clearing it here makes the next change count as
    // the user's unless code raises it again.
    m_isPageSelection = false;
    (void)setEditButtonState();
    (void)updateContextMenuStatus();
    repaintAll();
}

void View_ServiceRecorder::mouseEventTitleList(PAWidget*, QMouseEvent& event, bool& consumed) {
    // Dragging in the list also stops it following the playing title, so it does not jump away
    // under the user's finger. The event stays unconsumed so that the table can still scroll.
    if (event.type() == QEvent::MouseMove) (void)setAutoChaseState(false);
    consumed = false;
}

void View_ServiceRecorder::panelButtonEvent(UIWidgets::HUIButtonEvent& event, bool& consumed) {
    consumed = false;
    // Just the press of the knob acts, so its release is not handled as a second choice.
    if (event.type() != UIWidgets::HUIButtonEvent::ButtonPress || event.panelId().number() != kKnobKind) return;
    if (m_viewMode != MODE_TITLE_LIST || m_pList == nullptr || m_pTable == nullptr) return;
    const unsigned int row = m_pTable->selected();
    if (row == kRecNone) return;
    (void)m_pList->setSelected(row);
    (void)m_pList->selectFile(row);
    consumed = true;
}

kerr_t View_ServiceRecorder::selectLastFileName() {
    if (m_pList == nullptr) return kFail;
    CellInfoForm info;
    if (m_pTable != nullptr && getCellInfoByPath(m_pList->getPlayFileName(), info) >= 0) {
        // The flag is raised just when the row is about to change. changeSelectedCellEvent is what
        // clears it, so raising it without a change could leave it standing and hide the user's
        // next pick.
        if (!getSelected(m_pTable, info.index)) m_isPageSelection = true;
        (void)m_pTable->setSelected(info.index, false);
        repaintAll();
        (void)adjustViewCenter(info.index);
    }
    refreshHelperViews();
    return 0;
}

Widget_RecorderListCell* View_ServiceRecorder::getCellByPath(const QString& name) const {
    if (m_pTable == nullptr) return nullptr;
    const std::string wanted = name.toStdString();
    for (Widget_RecorderListCell* cell : m_pTable->findChildren<Widget_RecorderListCell*>())
        if (cell->recorderItemCache().isValid() && cell->recorderItemCache().fileInfo.name == wanted) return cell;
    return nullptr;
}

// Tries the existing cells first and falls back to a walk through m_pList, comparing the exact
// file name. On success info holds the row and its top in pixels from the start of the list: row 3
// gives 3 * ROW_HEIGHT. On failure info is left as it was.
kerr_t View_ServiceRecorder::getCellInfoByPath(const QString& name, CellInfoForm& info) const {
    if (name.isEmpty()) return kFail;
    if (Widget_RecorderListCell* cell = getCellByPath(name)) {
        info.index = cell->index();
        info.offset = info.index * ROW_HEIGHT;
        return 0;
    }
    if (m_pList == nullptr) return kFail;
    const std::string wanted = name.toStdString();
    for (uint32_t i = 0; i < m_pList->size(); ++i) {
        if ((*m_pList)[i].fileInfo.name != wanted) continue;
        info.index = i;
        info.offset = i * ROW_HEIGHT;
        return 0;
    }
    return kFail;
}

kerr_t View_ServiceRecorder::setSelectedRecorder(const QString& name) {
    CellInfoForm info;
    if (m_pTable == nullptr || getCellInfoByPath(name, info) < 0) return kFail;
    m_isPageSelection = true;
    return m_pTable->setSelected(info.index, false) < 0 ? kFail : 0;
}

// Row 5, for example, gives an offset of 5 - 2 = 3 rows, so rows 3 and 4 stand above it.
kerr_t View_ServiceRecorder::adjustViewCenter(uint32_t index) {
    if (m_pTable == nullptr) return kFail;
    // The row becomes the third one shown.
    m_pTable->setOffsetValue((int32_t)index * ROW_HEIGHT - 2 * ROW_HEIGHT);
    return 0;
}

kerr_t View_ServiceRecorder::adjustViewCenter(const QString& name) {
    CellInfoForm info;
    if (getCellInfoByPath(name, info) < 0) return kFail;
    return adjustViewCenter(info.index);
}

// Keeps a row at the height where it stood: row 7 that was two rows down gives an offset of five
// rows. The position is used when the whole row fits, from 0 to the table height less one row;
// otherwise, including the -1 for no position, the row is brought to the third place.
kerr_t View_ServiceRecorder::adjustViewArea(int32_t visiblePosition, uint32_t index) {
    if (m_pTable == nullptr) return kFail;
    if (visiblePosition >= 0 && visiblePosition <= m_pTable->height() - ROW_HEIGHT)
        m_pTable->setOffsetValue((int32_t)index * ROW_HEIGHT - visiblePosition);
    else
        (void)adjustViewCenter(index);
    return 0;
}

// Measured from the top edge of the table, so it is negative for a row scrolled off above. -1 also
// reports that there is no selection, and adjustViewArea treats negative values alike.
int32_t View_ServiceRecorder::selectedVisiblePosition() const {
    if (m_pTable == nullptr || m_pList == nullptr) return -1;
    uint32_t index = 0;
    if (!m_pList->getSelected(index).isValid()) return -1;
    return (int32_t)index * ROW_HEIGHT - m_pTable->offsetValue();
}

void View_ServiceRecorder::restoreSelection(int32_t d, bool centre) {
    if (m_pTable == nullptr || m_pList == nullptr) return;
    uint32_t index = 0;
    // With nothing selected the list goes to the top and row 0 is picked, flagged as the page's
    // own doing. Otherwise the selection in m_pList is followed, because a sort or reload may have
    // moved the title to another row.
    if (!m_pList->getSelected(index).isValid()) {
        m_pTable->setOffsetValue(0);
        m_isPageSelection = true;
        (void)m_pTable->setSelected(0, false);
        return;
    }
    if (centre)
        (void)adjustViewCenter(index);
    else
        (void)adjustViewArea(d, index);
    m_isPageSelection = false;
    (void)m_pTable->setSelected(index, false);
}

kerr_t View_ServiceRecorder::refreshTitleList(bool centreSelection) {
    if (m_pTable == nullptr || m_pList == nullptr) return kFail;
    const int32_t d = selectedVisiblePosition();
    // Read before the sort and reload, then set again below when the caller does not want the
    // selection centred, so the view does not jump.
    const int offset = m_pTable->offsetValue();
    (void)m_pList->execSort();
    (void)m_pTable->reload(0xFFFFFFFFu);
    if (centreSelection)
        restoreSelection(d, true);
    else
        m_pTable->setOffsetValue(offset);
    repaintAll();
    return 0;
}

const RecorderItemCache& View_ServiceRecorder::selectedRecorder(uint32_t& index) const {
    index = kRecNone;
    // The shared null item lets callers test isValid instead of handling a missing list; index is
    // then kRecNone.
    if (m_pList == nullptr) return NullRecorderItemCache::instance();
    return m_pList->getSelected(index);
}

// ---- sorting -------------------------------------------------------------------------

void View_ServiceRecorder::releasedButtonListHeaderEvent(PAButton* button) {
    if (button == nullptr || m_pList == nullptr || m_pTable == nullptr) return;
    const uint32_t key = recHeaderKey(button->tag());
    if (key == kRecNone) return;
    // The current key turns its order round, while a new key starts unreversed. Starting from
    // another key, touching Name, Name and Time gives forward, backward and forward.
    const bool reverse = key == m_pList->getSortModeEnum() ? !m_pList->isReverse() : false;
    // Taken before the sort, which can change the row of the selected title; restoreSelection uses
    // it to put the title back at the same height.
    const int32_t d = selectedVisiblePosition();
    (void)m_pList->pushSortKey(key, reverse);
    (void)m_pList->execSort();
    (void)m_pTable->reload(0xFFFFFFFFu);
    restoreSelection(d, false);
    repaintAll();
}

void View_ServiceRecorder::reqExeSort(int, bool) {
    if (m_pList == nullptr || m_pTable == nullptr) return;
    // The list is not sorted here: the rows are reloaded and the selected title is brought to the
    // third place.
    const int32_t d = selectedVisiblePosition();
    (void)m_pTable->reload(0xFFFFFFFFu);
    restoreSelection(d, true);
    repaintAll();
}

void View_ServiceRecorder::paintListHeaderButton(PAWidget* widget, QPaintEvent&, bool& consumed) {
    PAButton* button = qobject_cast<PAButton*>(widget);
    if (button == nullptr) {
        consumed = false;
        return;
    }
    const bool pressed = button->isPressed();
    QPainter p(button);
    UIWidgets::DrawHelper::fillRect(p, button->rect(), QColor(pressed ? "#191919" : "#242424"));
    // Set after the background is filled, so a disabled header fades its text and sort mark but
    // keeps a solid background.
    if (!button->isEnabled()) p.setOpacity(0.3);
    (void)UIWidgets::DrawHelper::drawText(p, QRect(QPoint(12, 0), button->rect().bottomRight()), button->title(), 12,
                                          QColor(pressed ? "#585858" : "#9CA815"), kRecListLeftMiddle);
    const uint32_t key = recHeaderKey(button->tag());
    if (m_pList == nullptr || key != m_pList->getSortModeEnum()) return;
    int x = 0;
    if (key == RecTitles::SORT_KEY_FILE_TYPE || key == RecTitles::SORT_KEY_CHECK) {
        // These columns have no title text, so the mark goes to the middle: a width of 46 gives 45
        // / 2 - 3 = 19 in whole numbers.
        x = (button->width() - 1) / 2 - 3;
    } else {
        const QFontMetrics metrics(UIWidgets::StyleCollection::getInstance().getFont(12));
        // The text starts at x 12, so adding 14 leaves two pixels before the mark. The font size
        // must match the 12 used in drawText, or the measured width would not be that of the drawn
        // title.
        x = metrics.horizontalAdvance(button->title()) + 14;
    }
    drawServiceListSortMark(p, QPoint(x, 15), m_pList->isReverse(), pressed);
}

void View_ServiceRecorder::setPlayListMark(bool, const QString&, int) {
    if (m_pTable != nullptr) (void)m_pTable->substituteUpdate();
}

void View_ServiceRecorder::changeSelectedFileEvent(int32_t index, bool& isSetSelected) {
    // Raised before setSelected, because changeSelectedCellEvent can run inside that call and
    // would otherwise stop the list following the playing title. isSetSelected reports the
    // selection as handled, even for a negative index.
    m_isPageSelection = true;
    if (m_pTable != nullptr && index >= 0) (void)m_pTable->setSelected((unsigned int)index, false);
    isSetSelected = true;
}

void View_ServiceRecorder::recFileGeneratedEvent() {
    // The row count must grow first, or selectLastFileName could select a row the table does not
    // have yet.
    if (m_pTable != nullptr && m_pList != nullptr) (void)m_pTable->reload((unsigned int)m_pList->size());
    (void)selectLastFileName();
    (void)updateContextMenuStatus();
    repaintAll();
}

void View_ServiceRecorder::updateDirEntryEvent(int32_t selectIndex, bool keepOffset) {
    if (m_pTable == nullptr || m_pList == nullptr) return;
    // A running scroll would go on changing the offset that is read next and used again after the
    // reload.
    if (m_pTable->isAnimating()) m_pTable->stopAnimation(false);
    const int offset = m_pTable->offsetValue();
    // The height of the row to select, as it stands before the reload: index 4 with an offset of
    // two rows gives two rows. -1 makes restoreSelection bring the selected row to the third
    // place.
    const int32_t d = selectIndex != -1 ? selectIndex * ROW_HEIGHT - offset : -1;
    (void)m_pTable->reload((unsigned int)m_pList->size());
    if (keepOffset)
        m_pTable->setOffsetValue(offset);
    else
        restoreSelection(d, false);
    (void)setTransportPanel();
    (void)setEditButtonState();
    (void)updateContextMenuStatus();
    repaintAll();
    refreshHelperViews();
    (void)setListCondisions();
}

void View_ServiceRecorder::changeCurDirEvent() {
    // The path label reads the folder from m_pList while painting, so a repaint is enough to
    // change it. The time, position and format are reset because they belonged to a title of the
    // former folder.
    if (m_pPathLabel != nullptr) m_pPathLabel->update();
    (void)setTransportPanel();
    (void)setDirUpButtonState();
    (void)setPlayTimeRange(0);
    (void)setPlayPosition(0);
    (void)setFileFormat(0, 0);
    (void)setListCondisions();
    (void)updateContextMenuStatus();
}

// ---- list conditions, the reading circle and the background ----------------------------

bool View_ServiceRecorder::isListUsable() const {
    // Without a list the plain background is used. With one, the rows count as usable on USB
    // storage once the search has ended and the acquisition status is below 2.
    return m_pList == nullptr ||
           (m_pList->getConnectDeviceKind() == RecTitles::CONNECT_DEVICE_USB_STORAGE &&
            m_pList->isDirEntrySearchEnd() && m_pList->getFileAcquisitionStatus() < 2);
}

kerr_t View_ServiceRecorder::setListCondisions() {
    if (m_pList == nullptr) return kFail;
    // A search still running counts as reading, not as unusable, so the table is not emptied
    // meanwhile; a finished search with status 2 or more empties it, which leaves the message of
    // listBackgroundText uncovered.
    bool usable = true;
    bool reading = false;
    if (m_pList->getConnectDeviceKind() == RecTitles::CONNECT_DEVICE_USB_STORAGE) {
        if (m_pList->isDirEntrySearchEnd())
            usable = m_pList->getFileAcquisitionStatus() < 2;
        else
            reading = true;
    }
    if (m_pTable != nullptr) {
        if (!usable) (void)m_pTable->reload(0);
        (void)m_pTable->substituteUpdate();
    }
    if (reading) {
        // Repeated calls while reading must not start a second timer; a nonzero id means the
        // circle already turns.
        if (m_readingCircleTimer == 0) (void)startTimerId(m_readingCircleTimer, kReadingCirclePeriod);
    } else {
        killTimerId(m_readingCircleTimer);
    }
    (void)setDirUpButtonState();
    if (m_pReadingCircle != nullptr) m_pReadingCircle->setVisible(reading);
    return 0;
}

kerr_t View_ServiceRecorder::setReadingCircle(bool on) {
    if (on) {
        if (m_readingCircleTimer == 0) (void)startTimerId(m_readingCircleTimer, kReadingCirclePeriod);
    } else {
        killTimerId(m_readingCircleTimer);
    }
    (void)setDirUpButtonState();
    if (m_pReadingCircle != nullptr) m_pReadingCircle->setVisible(on);
    return 0;
}

QString View_ServiceRecorder::readingCircleImage() const {
    // Twelve frames in turn, numbered from 01: count 0 gives 01, 11 gives 12 and 12 gives 01
    // again.
    return QString::fromLatin1(kRecReadingCircle) +
           QStringLiteral("%1").arg(m_readingCircleCount % 12 + 1, 2, 10, QLatin1Char('0'));
}

QString View_ServiceRecorder::listBackgroundText() const {
    if (m_pList == nullptr || m_pList->getConnectDeviceKind() != RecTitles::CONNECT_DEVICE_USB_STORAGE)
        return QString();
    if (!m_pList->isDirEntrySearchEnd()) return QStringLiteral("Loading Title List.");
    // The same limit of 2 as in isListUsable: the two methods have to agree, or the reading
    // background would appear without a message.
    if (m_pList->getFileAcquisitionStatus() >= 2)
        return QStringLiteral(
                   "Recorder supports a maximum of %1 items in a folder.\nPlease remove some files from this "
                   "folder to continue.")
            .arg(OrvaneProductInfo::getInstance()->songFileMax());
    return QString();
}

void View_ServiceRecorder::paintListBackground(PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter p(widget);
    if (isListUsable()) {
        (void)UIWidgets::DrawHelper::drawImage9Parts(p, widget->rect(), QStringLiteral(":/Service/Recorder/rec_titlelist_bg"),
                                                     0, 0, 0, 0);
        return;
    }
    (void)UIWidgets::DrawHelper::drawImage9Parts(
        p, widget->rect(), QStringLiteral(":/Service/Recorder/rec_titlelist_reading_bg"), 0, 0, 0, 0);
    const QString text = listBackgroundText();
    if (!text.isEmpty())
        (void)UIWidgets::DrawHelper::drawText(p, widget->rect(), text, 14, QColor("#bebebe"), kCentred);
}

// ---- volume, path and free space ------------------------------------------------------

QString View_ServiceRecorder::freeSpaceText(unsigned long long freeBytes, unsigned long long total) {
    static const char* const kRecUnits[4] = {"KB", "MB", "GB", "TB"};
    if (total == 0) return QStringLiteral("%1 %2   %3 %").arg(0.0, 6, 'f', 1).arg(QLatin1String("KB")).arg(0, 3);
    // Adding 0.5 before the cut to int rounds: 1.5 GB free of 4 GB is 37.5, shown as 38. The value
    // goes from 1572864 KB over 1536 MB to 1.5 GB.
    const int percent = (int)(100.0 * (double)freeBytes / (double)total + 0.5);
    double value = (double)freeBytes / 1024.0;
    unsigned int unit = 0;
    // Stopping at unit 3 keeps the index inside kRecUnits, so 2048 TB stays in TB.
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    return QStringLiteral("%1 %2   %3 %").arg(value, 6, 'f', 1).arg(QLatin1String(kRecUnits[unit])).arg(percent, 3);
}

kerr_t View_ServiceRecorder::setVolumeInfo() {
    if (m_pList == nullptr) return kFail;
    const bool usb = m_pList->getConnectDeviceKind() == RecTitles::CONNECT_DEVICE_USB_STORAGE;
    if (m_pVolumeLabel != nullptr) {
        (void)m_pVolumeLabel->setTitle(usb ? m_pList->getVolumeName() : QString());
        m_pVolumeLabel->update();
    }
    if (m_pFreeLabel != nullptr) {
        QString text;
        if (usb) {
            unsigned long long used = 0;
            const unsigned long long total = m_pList->getStorageSize(used);
            // The sizes are unsigned, so used above total would wrap to a huge number; it counts
            // as no free space instead.
            text = freeSpaceText(total > used ? total - used : 0, total);
        }
        (void)m_pFreeLabel->setTitle(text);
        m_pFreeLabel->update();
    }
    return 0;
}

void View_ServiceRecorder::paintVolumeName(PAWidget* widget, QPaintEvent&, bool& consumed) {
    UIWidgets::PALabel* label = qobject_cast<UIWidgets::PALabel*>(widget);
    if (label == nullptr) {
        consumed = false;
        return;
    }
    QPainter p(label);
    const QString text = UIWidgets::DrawHelper::elidedText(label->title(), 12, label->width(), QStringLiteral("..."));
    (void)UIWidgets::DrawHelper::drawText(p, label->rect(), text, 12, QColor("white"), kRecListLeftMiddle);
}

void View_ServiceRecorder::paintPathName(PAWidget* widget, QPaintEvent&, bool& consumed) {
    if (m_pList == nullptr || widget == nullptr) {
        consumed = false;
        return;
    }
    QPainter p(widget);
    const QString text =
        UIWidgets::DrawHelper::elidedText(m_pList->getCurrentDirPath(), 12, widget->width(), QStringLiteral("..."));
    (void)UIWidgets::DrawHelper::drawText(p, widget->rect(), text, 12, QColor("#FFFFFF"), kRecListLeftMiddle);
}

// ---- folders and files --------------------------------------------------------------------

kerr_t View_ServiceRecorder::setDirUpButtonState() {
    if (m_pDirUpButton == nullptr) return kFail;
    // Going up needs USB storage, the consent of m_pList and a folder other than the root, which
    // has no parent.
    m_pDirUpButton->setEnabled(m_pList != nullptr &&
                               m_pList->getConnectDeviceKind() == RecTitles::CONNECT_DEVICE_USB_STORAGE &&
                               m_pList->canChangeDirectory() && m_pList->getCurrentDirPath() != QLatin1String("/"));
    return 0;
}

void View_ServiceRecorder::releasedButtonDirUpEvent(PAButton*) {
    if (m_pList != nullptr) (void)m_pList->changeDirectory("..");
}

kerr_t View_ServiceRecorder::setEditButtonState() {
    if (m_pEditButton == nullptr || m_pTable == nullptr || m_pList == nullptr) return 0;
    uint32_t index = 0;
    // A title can be renamed when the recorder is stopped, the storage is accessible and the
    // selection is a song. The result is not updated by itself, so the selection and folder events
    // call this method again.
    m_pEditButton->setEnabled(m_pList->getConnectDeviceKind() == RecTitles::CONNECT_DEVICE_USB_STORAGE &&
                              m_pList->isRecorderStopping() && m_pList->isEnabledAccess() &&
                              recIsSong(selectedRecorder(index)));
    return 0;
}

void View_ServiceRecorder::releasedButtonEditTitleEvent(PAButton*) {
    if (m_pList == nullptr) return;
    uint32_t index = 0;
    const RecorderItemCache& title = selectedRecorder(index);
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_EditMode"), QStringLiteral("rename"));
    options.insert(QStringLiteral("_FileName"), QString::fromStdString(title.fileInfo.name));
    // While the folder is still being read the keyboard is not opened; the confirm view gets the
    // same options plus a warning mode, so the edit mode and file name are not lost.
    if (m_pList->isDirEntrySearchEnd()) {
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardRecorder"), options, true);
        return;
    }
    options.insert(QStringLiteral("_Mode"), QStringLiteral("warningEditMakingList"));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmRecorder"), options, true);
}

kerr_t View_ServiceRecorder::updateContextMenuStatus() {
    OrvaneContextMenuItem* makeDir = getContextMenu().getItem(MENU_MAKE_DIR);
    OrvaneContextMenuItem* remove = getContextMenu().getItem(MENU_DELETE);
    bool canMake = false;
    bool canDelete = false;
    if (m_pList != nullptr && m_pList->getConnectDeviceKind() == RecTitles::CONNECT_DEVICE_USB_STORAGE &&
        m_pList->isRecorderStopping() && m_pList->isEnabledAccess() && m_pList->isDirEntrySearchEnd()) {
        // Status 0 allows both menu entries, 1 still allows deleting but no new folder, and 2 or
        // more allows neither. Both start as false, so a failed outer condition disables them as
        // well.
        const int status = m_pList->getFileAcquisitionStatus();
        uint32_t index = 0;
        canMake = status == 0;
        canDelete = status <= 1 && recIsSong(selectedRecorder(index));
    }
    if (makeDir != nullptr) makeDir->enabled = canMake;
    if (remove != nullptr) remove->enabled = canDelete;
    return refreshContextMenu();
}

void View_ServiceRecorder::menuMakeDir() {
    if (m_pList == nullptr) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_EditMode"), QStringLiteral("makeDir"));
    if (m_pList->isDirEntrySearchEnd()) {
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_KeyboardRecorder"), options, true);
        return;
    }
    options.insert(QStringLiteral("_Mode"), QStringLiteral("warningEditMakingList"));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmRecorder"), options, true);
}

void View_ServiceRecorder::menuDeleteFile() {
    uint32_t index = 0;
    const RecorderItemCache& title = selectedRecorder(index);
    // The menu entry may have been enabled for an earlier selection, so the song is tested again.
    // The file is not deleted here: the confirm view is given its name.
    if (index == kRecNone || !recIsSong(title)) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_Mode"), QStringLiteral("confirmDeleteFile"));
    options.insert(QStringLiteral("_FileName"), QString::fromStdString(title.fileInfo.name));
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_ConfirmRecorder"), options, true);
}

// ---- the recording format -------------------------------------------------------------------

void View_ServiceRecorder::releasedButtonPopupRecSourceEvent(PAButton*) {
    if (m_pFormatMenu != nullptr) (void)m_pFormatMenu->show(true);
}

void View_ServiceRecorder::selectPopupMenu(int32_t index) {
    // A negative index means no choice. The parameter stores the format's name, not its index;
    // setCurFormatMenu turns the name back into an index.
    RecPlay::IRecPlayData* d = recData();
    if (d == nullptr || index < 0) return;
    // A recording keeps its format: the choice is undone.
    if (d->getTransport() == RecPlay::TRANSPORT_REC) {
        (void)setCurFormatMenu();
        return;
    }
    (void)setModelValue(KVariant(d->getRecorderFormatName((unsigned int)index), 20), PARAM_REC_FORMAT);
}

kerr_t View_ServiceRecorder::setCurFormatMenu() {
    RecPlay::IRecPlayData* d = recData();
    if (d == nullptr) return kFail;
    // Starts from the stored format, which the format of a running recording may replace. An index
    // beyond the known formats falls back to 0 below, before it is used to fetch a name.
    unsigned int index = 0;
    if (modelData(PARAM_REC_FORMAT) != nullptr && modelValue(PARAM_REC_FORMAT).isValid())
        index = d->getRecorderFormatIndex(modelValueText(PARAM_REC_FORMAT));
    // A recording shows the format of its own title, when that is known.
    if (d->getTransport() == RecPlay::TRANSPORT_REC) {
        const QString recorded = getRecFileToRecFormat();
        if (!recorded.isEmpty()) index = d->getRecorderFormatIndex(recorded);
    }
    if (index >= d->getRecorderFormatNum()) index = 0;
    if (m_pFormatMenu != nullptr) (void)m_pFormatMenu->setSelectIndex((int)index);
    if (m_pFormatButton != nullptr) m_pFormatButton->setTitle(QString::fromLatin1(d->getRecorderFormatName(index)));
    return 0;
}

QString View_ServiceRecorder::getRecFileToRecFormat() const {
    if (recData() == nullptr || m_pList == nullptr) return QString();
    for (const RecorderItemCache& item : *m_pList) {
        // Looks for the title whose transport bits equal 2 and builds its format name from the
        // kind and rate: MP3 at 256000 gives MP3 48kHz/256kbps. A rate outside the listed ones
        // gives no name, and setCurFormatMenu then keeps the parameter's format.
        if ((item.fileInfo.userFlag & RecTitles::USER_FLAG_TRANSPORT) != 2) continue;
        if (item.fileInfo.kind == RecPlay::RECPLAY_FILE_MP3) {
            switch (item.fileInfo.bitRate) {
                // These texts have to match the names known to getRecorderFormatIndex, to which
                // setCurFormatMenu passes them.
                case 320000: return QStringLiteral("MP3 48kHz/320kbps");
                case 256000: return QStringLiteral("MP3 48kHz/256kbps");
                case 128000: return QStringLiteral("MP3 48kHz/128kbps");
                default: break;
            }
        } else if (item.fileInfo.kind == RecPlay::RECPLAY_FILE_WAV) {
            if (item.fileInfo.samplingFrequency == 96000) return QStringLiteral("WAV 96kHz/24bit");
            if (item.fileInfo.samplingFrequency == 48000) return QStringLiteral("WAV 48kHz/24bit");
        }
    }
    return QString();
}

kerr_t View_ServiceRecorder::setRecFormatCellEnabled() {
    RecPlay::IRecPlayData* d = recData();
    if (d == nullptr || modelData(PARAM_WORD_CLOCK) == nullptr || !modelValue(PARAM_WORD_CLOCK).isValid())
        return kFail;
    const QString source = modelValueText(PARAM_WORD_CLOCK);
    // A format can be chosen when its rate does not exceed the limit drawn from the word clock:
    // with 48000 in the source text, a 96000 format is disabled and a 48000 one stays. A text with
    // neither rate gives 0, which disables formats with a nonzero rate.
    const unsigned int limit = source.contains(QLatin1String("96000"))   ? 98000u
                               : source.contains(QLatin1String("48000")) ? 48000u
                                                                         : 0u;
    if (m_pFormatMenu != nullptr)
        for (unsigned int i = 0; i < d->getRecorderFormatNum(); ++i)
            m_pFormatMenu->setCellEnabled(i, d->getRecorderFormatFs(i) <= limit);
    return 0;
}

// ---- record sources and playback destinations ---------------------------------------------------

void View_ServiceRecorder::paintRecorderSource(PAWidget* widget, QPaintEvent&, bool& consumed) {
    // Nothing is drawn here: title and states are brought up to date, and the event stays
    // unconsumed so that the button paints itself.
    consumed = false;
    PAButton* button = qobject_cast<PAButton*>(widget);
    if (button == nullptr) return;
    const PatchInfo patch(button->modelValueUInt(0));
    const QString title = QString::fromStdString(patch.toString(4));
    const bool grey = patch.getPatchValue().getCategory() == 12 &&
                      (int)OrvaneProductInfo::getInstance()->productType() != (int)PRODUCT_RV8;
    // Changed only when it differs: a change repaints the key.
    if (button->title() != title) button->setTitle(title);
    // The property remembers the look last set. It is invalid at the first paint, so the states
    // are set then, and afterwards just when grey changes; rebuilding them at each paint would
    // keep asking for another paint.
    const QVariant shown = button->property("recSourceGrey");
    if (!shown.isValid() || shown.toBool() != grey) {
        const char* image = button->tag() == TAG_REC_SOURCE_L ? ":/Service/Recorder/rec_indic_left"
                                                              : ":/Service/Recorder/rec_indic_right";
        const QByteArray handled = QByteArray(image) + "_handled";
        (void)button->clearStates();
        (void)button->addState(KVariant(0), 13, grey ? "gray" : "#dadada", nullptr, nullptr,
                               UIWidgets::PaintStateInfo::ImageType(3), image, handled.constData());
        button->setStrikeOut(grey);
        button->setProperty("recSourceGrey", grey);
    }
}

void View_ServiceRecorder::paintPlayBackDestination(PAWidget* widget, QPaintEvent&, bool& consumed) {
    consumed = false;
    PAButton* button = qobject_cast<PAButton*>(widget);
    if (button == nullptr) return;
    const unsigned int channel = button->tag() == TAG_PLAY_DEST_L ? 0 : 1;
    // Starts as no channel, so the title stays --- unless the helper finds one fed by this
    // playback side. A plus sign says that further channels take the same signal.
    OrvaneChInfo fed(-1, -1, false);
    bool several = false;
    QString title = QStringLiteral("---");
    if (OrvaneGUIHelper::getPatchValueToInputPatch_ChInfoMulti(PatchValue(0, 60, 0, 0, channel).toData(), fed,
                                                                 several) >= 0 &&
        fed.isValid())
        title = QString::fromStdString(fed.toString(5)) + (several ? QStringLiteral("+") : QString());
    if (button->title() != title) button->setTitle(title);
}

void View_ServiceRecorder::pressRecodeSource(PAButton* button) {
    if (button == nullptr) return;
    UIWidgets::ViewOptions options;
    options.insert(QStringLiteral("_RightButton"), QStringLiteral("View_ServiceRecorder"));
    const unsigned int tag = button->tag();
    // A record source opens the recorder patch view on its own port, 0 for left and 1 for right;
    // other keys go on to the playback view.
    if (tag == TAG_REC_SOURCE_L || tag == TAG_REC_SOURCE_R) {
        options.insert(QStringLiteral("_SelectTab"), 1);
        options.insert(QStringLiteral("_SelectCategory"), 5);
        options.insert(QStringLiteral("_SelectPortNo"), tag == TAG_REC_SOURCE_L ? 0 : 1);
        (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingPatchRecorder"), options, true);
        return;
    }
    const unsigned int channel = tag == TAG_PLAY_DEST_L ? 0 : 1;
    options.insert(QStringLiteral("_SelectTab"), 0);
    OrvaneChInfo fed(-1, -1, false);
    // Category and channel are passed when the playback side already feeds a channel; otherwise
    // the view opens with just the tab chosen.
    if (OrvaneGUIHelper::getPatchValueToInputPatch_ChInfoSingle(PatchValue(0, 60, 0, 0, channel).toData(), fed) >= 0 &&
        fed.isValid()) {
        options.insert(QStringLiteral("_SelectCategory"), 60);
        options.insert(QStringLiteral("_SelectChannelNo"), (int)channel);
    }
    (void)getGUISystem().sendOpenViewEvent(QStringLiteral("View_SettingPatchPlayBack"), options, true);
}

void View_ServiceRecorder::paintEventInoutPlayback(PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    QPainter p(widget);
    // The background depends on the product type, so it is picked while painting rather than fixed
    // by the look table.
    const bool rack = (int)OrvaneProductInfo::getInstance()->productType() == 4;
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0),
                                     QString::fromLatin1(rack ? ":/Service/Recorder/rec_playback_bg_krrack"
                                                              : ":/Service/Recorder/rec_playback_bg"));
}

}  // namespace ORVANE
