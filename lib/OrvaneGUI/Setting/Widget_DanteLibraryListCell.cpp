#include "OrvaneGUI/Setting/Widget_DanteLibraryListCell.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <QApplication>
#include <QPainter>

#include "OrvaneGUI/Common/Widget_Label.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PABase.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory DanteLibCellFactory;

const char kDanteLibCellOn[] = "#FFFFFF";
const char kDanteLibCellOff[] = "#808080";
const char kDanteLibCellLock[] = ":/Service/Scene/scn_lock";

const UIWidgets::PABaseData kDanteLibCellConflict = {{KVariant(0), 2, ":/Service/Library/lib_ind_conflict"}};
const UIWidgets::PALabelData kDanteLibCellTitle = {false, 12, kDanteLibCellOff, 0x81, "", {KVariant(0), 0, nullptr}};
const UIWidgets::PAButtonData kDanteLibCellLockButton = {
    2,
    false,
    "",
    0x84,
    2,
    {{KVariant(0), 0, "white", nullptr, nullptr, 0, nullptr, nullptr},
     {KVariant(1), 0, "white", nullptr, nullptr, 2, kDanteLibCellLock, ":/Service/Scene/scn_lock_handled"}},
    300};
const UIWidgets::PALabelData kDanteLibCellTimestamp = {false, 2, "white", 0x84, nullptr, {KVariant(0), 0, nullptr}};

const DanteLibCellFactory::WidgetData kDanteLibCellRows[] = {
    {DanteLibCellFactory::WT_BASE, "Conflict", 0, 8, 2, 64, 12, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kDanteLibCellConflict, nullptr},
    {DanteLibCellFactory::WT_CONSOLE_LABEL, "Title", 0, 8, 0, 245, 45, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kDanteLibCellTitle, nullptr},
    {DanteLibCellFactory::WT_BUTTON, "Lock", 0, 253, 0, 54, 45, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kDanteLibCellLockButton, nullptr},
    {DanteLibCellFactory::WT_LABEL, "Timestamp", 0, 308, 0, 94, 45, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kDanteLibCellTimestamp, nullptr},
    {}};

QString danteLibCellText(const KVariant& v) {
    const char* t = v.toString();
    return t != nullptr ? QString::fromUtf8(t) : QString();
}

}  // namespace

Widget_DanteLibraryListCell::Widget_DanteLibraryListCell(QWidget* parent, unsigned int row, LibraryItemCache* item)
    : OrvaneTableCell(parent, row, item) {
    setScrollWaitTime(300);
    setFixedSize(kWidth, kHeight);
    setObjectName(QStringLiteral("Widget_DanteLibraryListCell"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kDanteLibCellRows);
    m_Title = findChild<Widget_Label*>(QStringLiteral("Title"));
    m_Lock = findChild<UIWidgets::PAButton*>(QStringLiteral("Lock"));
    m_Timestamp = findChild<UIWidgets::PALabel*>(QStringLiteral("Timestamp"));
    m_Conflict = findChild<UIWidgets::PABase*>(QStringLiteral("Conflict"));
    if (m_Timestamp != nullptr)
        connect(m_Timestamp, &UIWidgets::PAWidget::delegatePaintEvent, this,
                &Widget_DanteLibraryListCell::paintTimestamp);
    if (m_Lock != nullptr)
        connect(m_Lock, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_DanteLibraryListCell::paintLock);
    (void)attachLibraryItemCache(row, item);
}

Widget_DanteLibraryListCell::~Widget_DanteLibraryListCell() {
    stopWaitTimer(*this);
    stopDragTimer();
}

LibraryItemCache* Widget_DanteLibraryListCell::libraryItem() const {
    return dynamic_cast<LibraryItemCache*>(itemCache());
}

kerr_t Widget_DanteLibraryListCell::attachLibraryItemCache(unsigned int row, LibraryItemCache* item) {
    setIndex(row);
    setItemCache(item);
    if (m_Title != nullptr) (void)attachLabel(*m_Title, item != nullptr ? item->title.toString() : nullptr);
    update();
    return 0;
}

kerr_t Widget_DanteLibraryListCell::attachLabel(Widget_Label& label, const char* text) {
    (void)label.stopAnimation();
    (void)label.resetAnimation();
    (void)label.setTitle(QStringLiteral("%1").arg(text != nullptr ? QString::fromUtf8(text) : QString()));
    const bool on = isSelected();
    (void)label.setTitleFontId(on ? 13 : 12);
    (void)label.setTitleColor(QColor(QLatin1String(on ? kDanteLibCellOn : kDanteLibCellOff)));
    return 0;
}

kerr_t Widget_DanteLibraryListCell::setSelected(bool selected) {
    const kerr_t r = OrvaneTableCell::setSelected(selected);
    LibraryItemCache* item = libraryItem();
    if (item == nullptr || item->selected == selected) return r;
    item->selected = selected;
    if (m_Title != nullptr) selectListCellTitle(*m_Title, selected, kDanteLibCellOn, kDanteLibCellOff);
    update();
    return r;
}

bool Widget_DanteLibraryListCell::isSelected() const {
    const LibraryItemCache* item = libraryItem();
    return item != nullptr ? item->selected : OrvaneTableCell::isSelected();
}

double Widget_DanteLibraryListCell::getTimeLineValue() const {
    return m_Title != nullptr ? m_Title->getTimeLineValue() : 0.0;
}

void Widget_DanteLibraryListCell::setTimeLineValue(double value) {
    if (m_Title != nullptr) (void)m_Title->setTimeLineValue(value);
}

KVariant Widget_DanteLibraryListCell::itemCacheTitle() const {
    const LibraryItemCache* item = libraryItem();
    return item != nullptr ? item->title : KVariant("", 1);
}

KVariant Widget_DanteLibraryListCell::itemCacheComment() const {
    const LibraryItemCache* item = libraryItem();
    return item != nullptr ? item->comment : KVariant("", 1);
}

KVariant Widget_DanteLibraryListCell::itemCacheTimestamp() const {
    const LibraryItemCache* item = libraryItem();
    return item != nullptr ? item->dateTimeText : KVariant("", 1);
}

bool Widget_DanteLibraryListCell::showsLock() const {
    const LibraryItemCache* item = libraryItem();
    return item != nullptr && (item->lock == 1 || item->lock == 2);
}

// ---- touches ------------------------------------------------------------------

void Widget_DanteLibraryListCell::press() {
    emit pressed(this, (ksize32_t)index());
    update();
    if (isEditor()) {
        m_DragArmed = false;
        stopDragTimer();
        m_DragTimer = startTimer(QApplication::startDragTime());
    }
}

void Widget_DanteLibraryListCell::release(const QMouseEvent& e) {
    if (m_Lock != nullptr && m_Lock->geometry().contains(listCellPos(e))) emit toggledLock(*m_Lock, (ksize32_t)index());
    emit released(this, (ksize32_t)index());
    update();
    if (isEditor()) {
        stopDragTimer();
        m_DragArmed = false;
    }
}

void Widget_DanteLibraryListCell::stopDragTimer() {
    if (m_DragTimer != 0) killTimer(m_DragTimer);
    m_DragTimer = 0;
}

void Widget_DanteLibraryListCell::mousePressEvent(QMouseEvent* e) {
    if (gesturePress(*this, *e)) press();
}

void Widget_DanteLibraryListCell::timerEvent(QTimerEvent* e) {
    if (m_DragTimer != 0 && e->timerId() == m_DragTimer) {
        stopDragTimer();
        m_DragArmed = true;
    } else if (gestureTimer(*this, e->timerId())) {
        press();
    } else {
        OrvaneTableCell::timerEvent(e);
    }
}

void Widget_DanteLibraryListCell::mouseMoveEvent(QMouseEvent* e) {
    gestureMove(*this, *e);
    if (gestureState() == GESTURE_PRESSED && m_DragArmed && isEditor()) emit startDrag(this, (ksize32_t)index());
}

void Widget_DanteLibraryListCell::mouseReleaseEvent(QMouseEvent* e) {
    gestureRelease(*this, *e, [this] { press(); }, [this, e] { release(*e); });
}

// ---- painting -----------------------------------------------------------------

void Widget_DanteLibraryListCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawImage(
        p, QPoint(0, 0),
        QLatin1String(isSelected() ? ":/Setting/Dante/dantelib_cell_selected" : ":/Setting/Dante/dantelib_cell"));
}

void Widget_DanteLibraryListCell::paintTimestamp(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    const LibraryItemCache* item = libraryItem();
    const bool on = isSelected();
    QPainter p(widget);
    (void)UIWidgets::DrawHelper::drawText(
        p, QRect(QPoint(3, 5), widget->rect().bottomRight()),
        QStringLiteral("%1").arg(item != nullptr ? danteLibCellText(item->dateTimeText) : QString()), on ? 7 : 6,
        QColor(QLatin1String(on ? kDanteLibCellOn : kDanteLibCellOff)), 0x81, 16);
}

void Widget_DanteLibraryListCell::paintLock(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr || !showsLock()) return;
    if (UIWidgets::DrawHelper::imageSize(QLatin1String(kDanteLibCellLock)).isEmpty()) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), QLatin1String(kDanteLibCellLock));
}

}  // namespace ORVANE
