/*
 * One row of a file list, showing the icon, name, comment and time stamp of the file item attached
 * to it. A row can be given another item through attachFileItemCache(), so the selection is kept
 * in the item and the cell's own state counts only when there is none. Name and comment are labels
 * that must be restyled when the selection changes, while icon, time stamp and background are
 * painted from the item on demand. Touch events pass through shared gesture functions, which lead
 * to pressedEvent() and releasedEvent() and from there to the pressed and released signals.
 */
#include "OrvaneGUI/Setting/Widget_FileListCell.h"

#include <QMouseEvent>
#include <QPainter>
#include <QTimerEvent>

#include "OrvaneGUI/Common/FileItemCacheList.h"
#include "OrvaneGUI/Common/Widget_Label.h"
#include "OrvaneGUI/OrvaneGUIHelper.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PAButton.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory FileCellF;
using UIWidgets::PaintStateInfo;

const char kFileCellOn[] = "#FFFFFF";
const char kFileCellOff[] = "#808080";
const unsigned int kFileCellLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
const int kFileCellStampPitch = 16;

// Icon and Timestamp use this with an empty title, since paintIcon() and paintTimestamp() draw
// their content.
const UIWidgets::PAButtonData kFileCellPainted = {
    UIWidgets::PAButton::Push, false, "", kCentred, 1,
    {{KVariant(0), 12, kFileCellOff, nullptr, nullptr, PaintStateInfo::IMAGE_TYPE_COLOR, nullptr, nullptr}, {}}, 0};
const UIWidgets::PALabelData kFileCellText = {false, 12, kFileCellOff, kFileCellLeftMiddle, "",
                                              {KVariant(0), 0, nullptr}};

// The names are the keys for findChild() in the constructor and must match it. The columns do not
// overlap: the name ends at 61 + 202 = 263 before the comment at 288, which ends at 585 before the
// time stamp at 598.
const FileCellF::WidgetData kFileCellLayout[] = {
    {FileCellF::WT_BUTTON, "Icon", 0, 0, 1, 48, 46, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kFileCellPainted, nullptr},
    {FileCellF::WT_CONSOLE_LABEL, "Name", 0, 61, 1, 202, 46, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kFileCellText, nullptr},
    {FileCellF::WT_CONSOLE_LABEL, "Comment", 0, 288, 1, 297, 46, nullptr, nullptr, nullptr, false, false, false,
     nullptr, nullptr, &kFileCellText, nullptr},
    {FileCellF::WT_BUTTON, "Timestamp", 0, 598, 1, 112, 46, nullptr, nullptr, nullptr, false, false, false, nullptr,
     nullptr, &kFileCellPainted, nullptr},
    {}};

// An invalid value or a null string becomes an empty text; anything else is read as UTF-8.
QString fileCellText(const KVariant& v) {
    const char* s = v.isValid() ? v.toString() : nullptr;
    return QString::fromUtf8(s != nullptr ? s : "");
}

}  // namespace

Widget_FileListCell::Widget_FileListCell(QWidget* parent, unsigned int index, FileItemCache* item)
    : OrvaneTableCell(parent, index, item) {
    setScrollWaitTime(300);
    setFixedSize(CellWidth, CellSize);
    setObjectName(QStringLiteral("Widget_FileListCell"));
    OrvaneWidgetFactory factory;
    (void)factory.create(this, kFileCellLayout);
    // findChild() gives null for a part that is absent or of another type, so each use of these
    // pointers is guarded.
    m_Icon = findChild<UIWidgets::PAButton*>(QStringLiteral("Icon"));
    m_Timestamp = findChild<UIWidgets::PAButton*>(QStringLiteral("Timestamp"));
    m_Name = findChild<Widget_Label*>(QStringLiteral("Name"));
    m_Comment = findChild<Widget_Label*>(QStringLiteral("Comment"));
    if (m_Icon != nullptr)
        (void)connect(m_Icon, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_FileListCell::paintIcon);
    if (m_Timestamp != nullptr)
        (void)connect(m_Timestamp, &UIWidgets::PAWidget::delegatePaintEvent, this,
                      &Widget_FileListCell::paintTimestamp);
    // Has to come after the labels are looked up, because it writes their texts.
    attachFileItemCache(index, item);
}

// Ends a press that is still waiting on its timer when the row goes away.
Widget_FileListCell::~Widget_FileListCell() { stopWaitTimer(*this); }

// The cast is unchecked, so an item of another type must not be set on this cell through the base
// class.
FileItemCache* Widget_FileListCell::fileItem() const { return static_cast<FileItemCache*>(itemCache()); }

// The animation is stopped and reset before the new text goes in, so that a reused row does not
// carry on from the position of the old text. Font and colour follow isSelected(), so the item
// must already be attached.
void Widget_FileListCell::setLabel(Widget_Label* label, const KVariant& text) {
    if (label == nullptr) return;
    (void)label->stopAnimation();
    (void)label->resetAnimation();
    (void)label->setTitle(QStringLiteral("%1").arg(fileCellText(text)));
    const bool on = isSelected();
    (void)label->setTitleFontId(on ? 13 : 12);
    (void)label->setTitleColor(QColor(QLatin1String(on ? kFileCellOn : kFileCellOff)));
}

void Widget_FileListCell::attachFileItemCache(unsigned int index, FileItemCache* item) {
    // Index and item are set before the labels, because setLabel() asks isSelected(), which reads
    // the item. A null item blanks both texts.
    setIndex(index);
    setItemCache(item);
    setLabel(m_Name, item != nullptr ? item->fileName : KVariant("", 1));
    setLabel(m_Comment, item != nullptr ? item->comment : KVariant("", 1));
    update();
}

// The base class is told in every case, so its state is right even without an item. If the item
// already has the wanted state, nothing is restyled. Code that writes the item's flag directly
// therefore gets no new label style from here; attaching the item again does that.
kerr_t Widget_FileListCell::setSelected(bool on) {
    (void)OrvaneTableCell::setSelected(on);
    FileItemCache* item = fileItem();
    if (item == nullptr || item->selected == on) return 0;
    item->selected = on;
    for (Widget_Label* l : {m_Name, m_Comment})
        if (l != nullptr) selectListCellTitle(*l, on, kFileCellOn, kFileCellOff);
    update();
    return 0;
}

// The item's flag wins over the base class state, so a reused row shows the selection of its
// present item.
bool Widget_FileListCell::isSelected() const {
    const FileItemCache* item = fileItem();
    return item != nullptr ? item->selected : OrvaneTableCell::isSelected();
}

QVector<double> Widget_FileListCell::getTimeLineValues() const {
    return QVector<double>{m_Name != nullptr ? m_Name->getTimeLineValue() : 0.0,
                           m_Comment != nullptr ? m_Comment->getTimeLineValue() : 0.0};
}

// A shorter list is accepted and leaves the remaining labels as they are; values after the second
// are ignored.
void Widget_FileListCell::setTimeLineValues(const QVector<double>& values) {
    if (values.size() > 0 && m_Name != nullptr) (void)m_Name->setTimeLineValue(values[0]);
    if (values.size() > 1 && m_Comment != nullptr) (void)m_Comment->setTimeLineValue(values[1]);
}

QColor Widget_FileListCell::textColor() const { return QColor(QLatin1String(isSelected() ? kFileCellOn : kFileCellOff)); }

KVariant Widget_FileListCell::itemCacheName() const {
    const FileItemCache* item = fileItem();
    return item != nullptr ? item->fileName : KVariant("", 1);
}

KVariant Widget_FileListCell::itemCacheComment() const {
    const FileItemCache* item = fileItem();
    return item != nullptr ? item->comment : KVariant("", 1);
}

KVariant Widget_FileListCell::itemCacheTimestamp() const {
    const FileItemCache* item = fileItem();
    return item != nullptr ? item->dateTimeText : KVariant("", 1);
}

QString Widget_FileListCell::iconImage() const {
    const FileItemCache* item = fileItem();
    // A row without an item counts as type_other and so has no icon.
    const FileItemCache::TypeNum kind = item != nullptr ? item->type : FileItemCache::type_other;
    QString image;
    if (kind == FileItemCache::type_directory)
        image = QStringLiteral(":/Setting/SaveLoad/svld_icon_folder");
    else if (kind == FileItemCache::type_project)
        image = QStringLiteral(":/Setting/SaveLoad/svld_icon_prj");
    else
        return QString();
    // Without save and load access a selected row keeps the plain icon. With it, a selected
    // project gives ":/Setting/SaveLoad/svld_icon_prj_selected".
    if (isSelected() && OrvaneGUIHelper::isEnabledAccess(OrvaneGUIHelper::ACCESS_SAVE_LOAD))
        image += QLatin1String("_selected");
    return image;
}

// ---- touch ----------------------------------------------------------------------

kerr_t Widget_FileListCell::pressedEvent() {
    // Must be noted before the signal, because a receiver may select this row at once, and the
    // first tap would then look like a tap on a selected row.
    m_SelectedAtPress = isSelected();
    emit pressed(this, index());
    update();
    return 0;
}

// Uses the state noted at the press, not isSelected(), which may have become true since. A tap on
// an unselected row thus emits pressed but not released.
kerr_t Widget_FileListCell::releasedEvent() {
    // The first tap selects; only a tap on a row selected at its press acts.
    if (m_SelectedAtPress) emit released(this, index());
    return 0;
}

void Widget_FileListCell::mousePressEvent(QMouseEvent* e) {
    // When the gesture code returns false there is no press yet; it can still come from
    // timerEvent() or from the release.
    if (gesturePress(*this, *e)) (void)pressedEvent();
}

void Widget_FileListCell::timerEvent(QTimerEvent* e) {
    // The timer id tells the gesture's wait timer from others, which go on to the base class.
    if (gestureTimer(*this, e->timerId()))
        (void)pressedEvent();
    else
        OrvaneTableCell::timerEvent(e);
}

void Widget_FileListCell::mouseMoveEvent(QMouseEvent* e) { gestureMove(*this, *e); }

void Widget_FileListCell::mouseReleaseEvent(QMouseEvent* e) {
    // The gesture code gets both steps as callbacks. For a tap, pressedEvent() has to run before
    // releasedEvent(), which otherwise reads the state noted at an earlier press.
    gestureRelease(*this, *e, [this] { (void)pressedEvent(); }, [this] { (void)releasedEvent(); });
}

// ---- painting -------------------------------------------------------------------

void Widget_FileListCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawBackground(
        p, rect(), PaintStateInfo::IMAGE_TYPE_PIXMAP,
        isSelected() ? ":/Setting/SaveLoad/svld_cell_selected" : ":/Setting/SaveLoad/svld_cell");
}

void Widget_FileListCell::paintIcon(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const QString image = iconImage();
    // An empty name means no icon, so no painter is opened.
    if (widget == nullptr || image.isEmpty()) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), image);
}

void Widget_FileListCell::paintTimestamp(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    if (widget == nullptr) return;
    const bool on = isSelected();
    QPainter p(widget);
    (void)UIWidgets::DrawHelper::drawText(p, QRect(QPoint(8, 3), widget->rect().bottomRight()),
                                          QStringLiteral("%1").arg(fileCellText(itemCacheTimestamp())), on ? 7 : 6,
                                          textColor(), kFileCellLeftMiddle, kFileCellStampPitch);
}

}  // namespace ORVANE
