#include "OrvaneGUI/Setting/Widget_UserAccountListCell.h"

#include <QMouseEvent>
#include <QPainter>

#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

Widget_UserAccountListCell::Widget_UserAccountListCell(QWidget* parent, unsigned int cellIndex, unsigned int account)
    : PATableCell(parent), m_Account(account) {
    setObjectName(QStringLiteral("Widget_UserAccountListCell"));
    setFixedSize(kWidth, kHeight);
    setTag(cellIndex);
    if (!isBlank()) setParameterName(QStringLiteral("/Security/UserAccount:0/RV8:0/#ACCOUNT/UserName:0"), 0, true);
}

Widget_UserAccountListCell::~Widget_UserAccountListCell() = default;

bool Widget_UserAccountListCell::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool base = PATableCell::evaluateParameterAddress(widget, address);
    if (isBlank() || !address.contains(QLatin1String("#ACCOUNT"))) return base;
    address.replace(QStringLiteral("#ACCOUNT"), QStringLiteral("Account:%1").arg(m_Account));
    return true;
}

void Widget_UserAccountListCell::mousePressEvent(QMouseEvent* e) {
    emit pressed(this, (ksize32_t)tag());
    e->accept();
}

void Widget_UserAccountListCell::mouseReleaseEvent(QMouseEvent* e) {
    emit released(this, (ksize32_t)tag());
    e->accept();
}

void Widget_UserAccountListCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawBackground(
        p, rect(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
        isSelected() && !isBlank() ? ":/Setting/UserAccount/list_cell_selected" : ":/Setting/UserAccount/list_cell");
    if (isBlank()) return;
    UIWidgets::DrawHelper::drawImage(p, QPoint(10, 3), QString::fromLatin1(m_Account == 1 ? ":/Setting/Login/icon_guest_s"
                                                                                        : ":/Setting/Login/icon_admin_s"));
    (void)UIWidgets::DrawHelper::drawText(p, QRect(60, 0, width() - 70, height()), userName(), isSelected() ? 13 : 12,
                                          QColor(isSelected() ? "#FFFFFF" : "#808080"),
                                          Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
}

}  // namespace ORVANE
