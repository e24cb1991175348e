/*
 * Shows one of two child thumbnails, gate or ducker, according to the text in the block's type
 * slot, and answers for whichever one is shown. setChInfo binds the type slot and hands the
 * channel to both children, so the hidden one is already set up when a type change swaps them
 * through modelValueChanged, updateGateType and switchThumb. Focus, page opening and painted state
 * come from the child that matches the type, while selection, size and thumbnail type go to both.
 * Either child may be null after a failed allocation, so the code tests before using one.
 */
#include "OrvaneGUI/Common/Widget_ModuleThumbGateDuck.h"

#include <new>

#include <QMouseEvent>
#include <QPainter>

#include "OrvaneGUI/Common/Widget_ChBar.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbDucker.h"
#include "OrvaneGUI/Common/Widget_ModuleThumbGate.h"
#include "UI/GUISystem/gui_DrawHelper.h"

namespace ORVANE {

namespace {
const unsigned kGateDuckTag = 6;
const unsigned kGateDuckChViewTag = 7;
const unsigned kGateDuckScrollWait = 300;
}  // namespace

Widget_ModuleThumbGateDuck::Widget_ModuleThumbGateDuck(QWidget* parent, THUMBNAIL_TYPE type)
    : Widget_AbstractModuleThumb(parent, 6) {
    (void)Widget_AbstractModuleThumb::setThumbnailType(type);
    setObjectName(QStringLiteral("GateDucking"));
    resize(kWidth, 62);
    m_Gate = new (std::nothrow) Widget_ModuleThumbGate(this, type);
    m_Ducker = new (std::nothrow) Widget_ModuleThumbDucker(this, type);
    for (Widget_AbstractModuleThumb* child : {(Widget_AbstractModuleThumb*)m_Gate, (Widget_AbstractModuleThumb*)m_Ducker}) {
        if (child == nullptr) continue;
        child->setTag(kGateDuckTag);
        (void)child->setScrollWaitTime(kGateDuckScrollWait);
        // Hidden explicitly, so that showing the block does not bring up both children at once;
        // switchThumb later shows the one that matches.
        child->hide();
        setRepeatSignal(child);
    }
    (void)setThumbnailType(type);
}

// A press is sent on with the block itself as the argument, so a listener sees the same button
// whichever child was touched. The focus and frame signals are relayed with their arguments
// unchanged. Background painting is not relayed but answered by onPaintBackground.
void Widget_ModuleThumbGateDuck::setRepeatSignal(Widget_AbstractModuleThumb* child) {
    connect(child, &UIWidgets::PAButton::pressed, this, [this](UIWidgets::PAButton*) { emit pressed(this); });
    connect(child, &Widget_AbstractModuleThumb::refreshFocus, this, &Widget_AbstractModuleThumb::refreshFocus);
    connect(child, &Widget_AbstractModuleThumb::paintFocusFrameEvent, this,
            &Widget_AbstractModuleThumb::paintFocusFrameEvent);
    connect(child, &Widget_AbstractModuleThumb::paintSelectFrameEvent, this,
            &Widget_AbstractModuleThumb::paintSelectFrameEvent);
    connect(child, &Widget_AbstractModuleThumb::paintBackground, this, &Widget_ModuleThumbGateDuck::onPaintBackground);
}

// The comparison is exact and case-sensitive. An invalid value, a null string or any text other
// than GATE gives false, so the ducker is the fallback while the type is unknown.
bool Widget_ModuleThumbGateDuck::isGateType() const {
    const KVariant v = modelValue(SLOT_TYPE);
    const char* text = v.isValid() ? v.toString() : nullptr;
    return text != nullptr && QLatin1String(text) == QLatin1String("GATE");
}

Widget_AbstractModuleThumb* Widget_ModuleThumbGateDuck::matchingChild() const {
    return isGateType() ? (Widget_AbstractModuleThumb*)m_Gate : (Widget_AbstractModuleThumb*)m_Ducker;
}

kerr_t Widget_ModuleThumbGateDuck::switchThumb(bool gate) {
    if (m_Gate == nullptr || m_Ducker == nullptr) return (kerr_t)0x80000000;
    // Read before either child is hidden: Qt takes the focus away from a widget when it is hidden,
    // so asking afterwards would lose the fact that the focus has to move to the other child.
    const bool focused = m_Gate->hasFocus() || m_Ducker->hasFocus();
    m_Gate->setVisible(gate);
    m_Ducker->setVisible(!gate);
    if (focused) (void)(gate ? (Widget_AbstractModuleThumb*)m_Gate : (Widget_AbstractModuleThumb*)m_Ducker)->setFocus();
    return 0;
}

kerr_t Widget_ModuleThumbGateDuck::updateGateType() { return switchThumb(isGateType()); }

kerr_t Widget_ModuleThumbGateDuck::refreshConditions() {
    (void)updateGateType();
    return 0;
}

kerr_t Widget_ModuleThumbGateDuck::setChInfo(const OrvaneChInfo& channel) {
    (void)Widget_AbstractModuleThumb::setChInfo(channel);
    // Bound before updateGateType, which reads this slot through isGateType. The binding is made
    // even when a child is missing; the error code is returned after it.
    setParameterName(QString::fromStdString(channel.toString(0)) + "/Gate:0/Bank:0/Type:0", SLOT_TYPE, true);
    if (m_Gate == nullptr || m_Ducker == nullptr) return (kerr_t)0x80000000;
    (void)updateGateType();
    (void)m_Gate->setChInfo(channel);
    (void)m_Ducker->setChInfo(channel);
    return 0;
}

kerr_t Widget_ModuleThumbGateDuck::modelValueChanged(unsigned int slot, const ModelFramework::IModelData& data) {
    (void)Widget_AbstractModuleThumb::modelValueChanged(slot, data);
    if (slot == SLOT_TYPE) (void)updateGateType();
    return 0;
}

// The addresses are renewed first, then the type picks the child, and then that child reads its
// conditions. Refreshing earlier could reach the child that is about to be hidden.
void Widget_ModuleThumbGateDuck::showEvent(QShowEvent* e) {
    Widget_AbstractModuleThumb::showEvent(e);
    (void)refreshAddress(true);
    (void)updateGateType();
    if (Widget_AbstractModuleThumb* child = matchingChild()) (void)child->refreshConditions();
}

kerr_t Widget_ModuleThumbGateDuck::openView() {
    Widget_AbstractModuleThumb* child = matchingChild();
    if (child == nullptr) return (kerr_t)0x80000000;
    return child->openView();
}

void Widget_ModuleThumbGateDuck::mousePressEvent(QMouseEvent* e) { e->ignore(); }
void Widget_ModuleThumbGateDuck::mouseMoveEvent(QMouseEvent* e) { e->ignore(); }
void Widget_ModuleThumbGateDuck::mouseReleaseEvent(QMouseEvent* e) { e->ignore(); }
void Widget_ModuleThumbGateDuck::mouseDoubleClickEvent(QMouseEvent* e) { e->ignore(); }

void Widget_ModuleThumbGateDuck::focusInEvent(QFocusEvent*) {
    if (Widget_AbstractModuleThumb* child = matchingChild()) (void)child->setFocus();
}

// Tests isHidden rather than isVisible: a child that was not hidden itself still counts while the
// block or one of its parents is off screen.
bool Widget_ModuleThumbGateDuck::standsAsPainted() const {
    const Widget_AbstractModuleThumb* child = matchingChild();
    return child != nullptr && !child->isHidden() && child->standsAsPainted();
}

bool Widget_ModuleThumbGateDuck::hasFocus() const {
    const Widget_AbstractModuleThumb* child = matchingChild();
    return child != nullptr && child->hasFocus();
}

void Widget_ModuleThumbGateDuck::resizeEvent(QResizeEvent* e) {
    Widget_AbstractModuleThumb::resizeEvent(e);
    if (m_Gate != nullptr) m_Gate->resize(size());
    if (m_Ducker != nullptr) m_Ducker->resize(size());
}

// A failure does not stop the later calls. The codes are ORed, so zero means that every call
// succeeded, while two different errors merge into a mixed bit pattern.
kerr_t Widget_ModuleThumbGateDuck::setSelected(bool on) {
    kerr_t rc = Widget_AbstractModuleThumb::setSelected(on);
    if (m_Gate != nullptr) rc |= m_Gate->setSelected(on);
    if (m_Ducker != nullptr) rc |= m_Ducker->setSelected(on);
    return rc;
}

kerr_t Widget_ModuleThumbGateDuck::setThumbnailType(THUMBNAIL_TYPE type) {
    (void)Widget_AbstractModuleThumb::setThumbnailType(type);
    const bool chView = type == THUMBNAIL_TYPE_CH_VIEW;
    (void)setOpaquePaint(!chView);
    // The constructor ends with this call too, which overrides the values it gave the children
    // before: channel view ends with tag 7 and a scroll wait of 0, the other types with tag 6 and
    // 300.
    setTag(chView ? kGateDuckChViewTag : kGateDuckTag);
    for (Widget_AbstractModuleThumb* child : {(Widget_AbstractModuleThumb*)m_Gate, (Widget_AbstractModuleThumb*)m_Ducker}) {
        if (child == nullptr) continue;
        (void)child->setThumbnailType(type);
        (void)child->setOpaquePaint(!chView);
        child->setTag(tag());
        (void)child->setScrollWaitTime(chView ? 0 : kGateDuckScrollWait);
    }
    return 0;
}

kerr_t Widget_ModuleThumbGateDuck::updateMeter() {
    if (m_Gate == nullptr || m_Ducker == nullptr) return (kerr_t)0x80000000;
    // isVisible is also false while a parent is hidden, so no meter work is done for a block that
    // is off screen.
    if (m_Gate->isVisible()) (void)m_Gate->updateMeter();
    if (m_Ducker->isVisible()) (void)m_Ducker->updateMeter();
    return 0;
}

void Widget_ModuleThumbGateDuck::onPaintBackground(Widget_AbstractModuleThumb& widget, QPainter& painter) {
    if (isChViewMode()) return;
    const int y = this->y();
    // The image is shifted up by the block's position in its parent, so the child shows the slice
    // that lies behind it: a block at y 120 draws the image at -120.
    UIWidgets::DrawHelper::drawImage(painter, QPoint(0, -y), QStringLiteral(":/ChBar/cbr_bg"));
    // Climbs to the nearest ancestor with one of these names and stops there even if the cast
    // fails, so the selection of a strip further out has no effect.
    for (QWidget* p = widget.parentWidget(); p != nullptr; p = p->parentWidget()) {
        if (p->objectName() == QLatin1String("ChBar") || p->objectName() == QLatin1String("Widget_ChBar")) {
            Widget_ChBar* bar = qobject_cast<Widget_ChBar*>(p);
            if (bar != nullptr && bar->isSelected())
                UIWidgets::DrawHelper::drawImage(painter, QPoint(0, -y), QStringLiteral(":/ChBar/cbr_frame_selch"));
            break;
        }
    }
    // The separator lies on the last pixel row: with a height of 62 that is y 61.
    const int h = widget.height() - 1;
    painter.save();
    painter.setPen(QColor("#5e5e5e"));
    UIWidgets::DrawHelper::drawLine(painter, 11, h, 86, h);
    painter.restore();
}

}  // namespace ORVANE
