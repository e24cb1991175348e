/*
 * Builds one account row from a static widget table and picks its selected or normal look at paint
 * time. The constructor makes an icon and a name label, lets the mouse pass through both, and
 * routes their paint events back to the row's slots. The label's address is completed with the
 * row's account in evaluateParameterAddress. Mouse and timer events go through the ListCellGesture
 * base, whose answers decide when pressed and released are emitted. A blank row keeps only its
 * background and the gestures.
 */
#include "OrvaneGUI/Setting/Widget_UserAccountListCell.h"

#include <QMouseEvent>
#include <QPainter>

#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_DrawHelper.h"
#include "UI/GUIWidget/gui_PALabel.h"

namespace ORVANE {

namespace {

typedef OrvaneWidgetFactory CellF;
using UIWidgets::PaintStateInfo;

// Indexed by account number, so the five entries go with the limit of 4 in iconName. Accounts 0
// and 1 share one icon.
const char* const kAccountCellIcons[5] = {"list_icon_user", "list_icon_user", "list_icon_user1", "list_icon_user2",
                                          "list_icon_user3"};
const UIWidgets::PABaseData kAccountCellIcon = {{KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kAccountCellName = {true, 10, "#808080", Qt::AlignLeft | Qt::AlignVCenter, "",
                                                 {KVariant(0), PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const CellF::WidgetData kAccountCellWidgets[] = {
    {CellF::WT_BASE, "IconUser", 0, 50, 4, 22, 32, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kAccountCellIcon, nullptr},
    {CellF::WT_LABEL, "UserName", 0, 80, 0, 200, 45, "/Security/UserAccount:0/RV8:0/#ACCOUNT/UserName:0", nullptr,
     nullptr, false, false, false, nullptr, nullptr, &kAccountCellName, nullptr},
    {}};

}  // namespace

Widget_UserAccountListCell::Widget_UserAccountListCell(QWidget* parent, unsigned int cellIndex, unsigned int account)
    : PATableCell(parent), m_Account(account) {
    setObjectName(QStringLiteral("Widget_UserAccountListCell"));
    setFixedSize(kWidth, kHeight);
    setTag(cellIndex);
    (void)setOpaquePaint(false);
    // A blank row gets no children, so userName and iconName return an empty string for it.
    if (isBlank()) return;
    (void)OrvaneWidgetFactory().create(this, kAccountCellWidgets);
    // With this attribute Qt delivers mouse events over the icon and the name to the row;
    // otherwise the child would get the press first.
    for (const char* name : {"IconUser", "UserName"})
        if (UIWidgets::PAWidget* w = findChild<UIWidgets::PAWidget*>(QLatin1String(name)))
            w->setAttribute(Qt::WA_TransparentForMouseEvents);
    if (UIWidgets::PAWidget* icon = findChild<UIWidgets::PAWidget*>(QStringLiteral("IconUser")))
        (void)connect(icon, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_UserAccountListCell::paintIconUser);
    if (UIWidgets::PAWidget* name = findChild<UIWidgets::PAWidget*>(QStringLiteral("UserName")))
        (void)connect(name, &UIWidgets::PAWidget::delegatePaintEvent, this, &Widget_UserAccountListCell::paintUserName);
}

Widget_UserAccountListCell::~Widget_UserAccountListCell() = default;

QString Widget_UserAccountListCell::userName() const {
    const UIWidgets::PALabel* l = isBlank() ? nullptr : findChild<UIWidgets::PALabel*>(QStringLiteral("UserName"));
    return l != nullptr ? l->modelValueText(0) : QString();
}

QString Widget_UserAccountListCell::iconName() const {
    // The limit keeps the index inside the icon table. Account 2 gives
    // ":/Setting/UserAccount/list_icon_user1", and "_sel" is appended while the row is selected.
    if (isBlank() || m_Account > 4) return QString();
    QString icon = QStringLiteral(":/Setting/UserAccount/") + QLatin1String(kAccountCellIcons[m_Account]);
    if (isSelected()) icon += QLatin1String("_sel");
    return icon;
}

bool Widget_UserAccountListCell::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    if (isBlank() || !address.contains(QLatin1String("#ACCOUNT")))
        return PATableCell::evaluateParameterAddress(widget, address);
    // For account 2 the label's address becomes
    // "/Security/UserAccount:0/RV8:0/Account:2/UserName:0".
    address.replace(QStringLiteral("#ACCOUNT"), QStringLiteral("Account:%1").arg(m_Account));
    // The account is this cell's: the ancestors are not asked.
    return true;
}

void Widget_UserAccountListCell::mousePressEvent(QMouseEvent* e) {
    if (gesturePress(*this, *e)) emit pressed(this, (ksize32_t)tag());
}

void Widget_UserAccountListCell::timerEvent(QTimerEvent* e) {
    // A timer the gesture code does not claim goes on to the base class.
    if (gestureTimer(*this, e->timerId()))
        emit pressed(this, (ksize32_t)tag());
    else
        PATableCell::timerEvent(e);
}

void Widget_UserAccountListCell::mouseMoveEvent(QMouseEvent* e) {
    // Once the gesture is in the pressed state, a move emits pressed again with the same tag and
    // returns before gestureMove, so the drag is not handed to the gesture code.
    if (gestureState() == GESTURE_PRESSED) {
        emit pressed(this, (ksize32_t)tag());
        return;
    }
    gestureMove(*this, *e);
}

void Widget_UserAccountListCell::mouseReleaseEvent(QMouseEvent* e) {
    gestureRelease(
        *this, *e, [this] { emit pressed(this, (ksize32_t)tag()); }, [this] { emit released(this, (ksize32_t)tag()); });
}

void Widget_UserAccountListCell::paintEvent(QPaintEvent*) {
    QPainter p(this);
    UIWidgets::DrawHelper::drawBackground(
        p, rect(), UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP,
        isSelected() && !isBlank() ? ":/Setting/UserAccount/list_bg_sel" : ":/Setting/UserAccount/list_bg");
}

void Widget_UserAccountListCell::paintIconUser(UIWidgets::PAWidget* widget, QPaintEvent&, bool&) {
    const QString icon = iconName();
    if (widget == nullptr || icon.isEmpty()) return;
    QPainter p(widget);
    UIWidgets::DrawHelper::drawImage(p, QPoint(0, 0), icon);
}

// Font and colour are set during the paint pass, so the label follows the selection without a
// handler of its own. The unselected pair, 10 and #808080, repeats the values in kAccountCellName.
void Widget_UserAccountListCell::paintUserName(UIWidgets::PAWidget* widget, QPaintEvent&, bool& returnConsumed) {
    UIWidgets::PALabel* l = qobject_cast<UIWidgets::PALabel*>(widget);
    if (l != nullptr) {
        (void)l->setTitleFontId(isSelected() ? 11 : 10);
        (void)l->setTitleColor(QColor(isSelected() ? "#FFFFFF" : "#808080"));
    }
    // The label paints itself in that look.
    returnConsumed = false;
}

}  // namespace ORVANE
