#include "Widget_EditorPopupConnectCell.h"

#include <QMouseEvent>
#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

namespace {

constexpr unsigned int kCellFont = 7;
const QRect kCellNameRect(36, 0, 214, 39);
const QRect kCellAddressRect(275, 0, 135, 39);
const QPoint kCellStatusAt(250, 10);

}  // namespace

Widget_EditorPopupConnectCell::Widget_EditorPopupConnectCell(const QSize& size, QWidget* parent)
    : UIWidgets::PATableCell(parent) {
    setObjectName(QStringLiteral("Widget_PopupConnectCell"));
    (void)setOpaquePaint(false);
    setClickable(true);
    setFixedSize(size);
}

Widget_EditorPopupConnectCell::~Widget_EditorPopupConnectCell() = default;

kerr_t Widget_EditorPopupConnectCell::setHostInfo(const HOST_INFO& info) {
    m_Info = info;
    setEnabled(info.sameModel);
    update();
    return 0;
}

QString Widget_EditorPopupConnectCell::unitNameText() const { return QString::fromStdString(m_Info.unitName); }

QString Widget_EditorPopupConnectCell::addressText() const { return QString::fromStdString(m_Info.ipAddress); }

void Widget_EditorPopupConnectCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const bool selected = isSelected();
    UIWidgets::DrawHelper::drawBackground(p, rect(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
                                          selected ? ":/Editor/SelectMixer/selectkr_list_cell_selected"
                                                   : ":/Editor/SelectMixer/selectkr_list_cell");
    const QColor colour(selected ? "#FFFFFF" : "#808080");
    const unsigned int flags = Qt::AlignLeft | Qt::AlignVCenter;
    (void)UIWidgets::DrawHelper::drawText(p, kCellNameRect, unitNameText(), kCellFont, colour, flags);
    (void)UIWidgets::DrawHelper::drawText(p, kCellAddressRect, addressText(), kCellFont, colour, flags);
    if (m_Info.sessionStatus != 0)
        UIWidgets::DrawHelper::drawImage(p, kCellStatusAt,
                                         selected ? QStringLiteral(":/Editor/SelectMixer/icon_unconnectable_sel")
                                                  : QStringLiteral(":/Editor/SelectMixer/icon_unconnectable"));
}

void Widget_EditorPopupConnectCell::mousePressEvent(QMouseEvent* e) {
    e->accept();
    emit pressed(tag());
}

void Widget_EditorPopupConnectCell::mouseReleaseEvent(QMouseEvent* e) { e->accept(); }

}  // namespace ORVANE
