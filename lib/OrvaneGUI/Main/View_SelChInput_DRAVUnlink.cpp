// Gain Unlink of the input page: the per-channel flag that lets one side of
// a stereo pair be adjusted alone. Momentary on the console, latching in the
// editor; never left set for a channel the user has left. Every write goes
// to the owner's own flag: the key's address follows the selected channel
// and would name the new channel, not the one that was set.
#include <cmath>

#include <QApplication>
#include <QMouseEvent>

#include "OrvaneGUI/Main/View_SelChInput_DRAV.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PASlider2.h"

namespace ORVANE {

namespace {

// The unlink flag's node of a channel; empty for other categories.
QString sciUnlinkNode(const OrvaneChInfo& channel) {
    if (!channel.isValid() || channel.getId() < 0) return QString();
    switch (channel.getCategory()) {
    case OrvaneChInfo::CH_CAT_INPUT:
    case OrvaneChInfo::CH_CAT_INPUT_EXT: return QStringLiteral("InputChannel:%1").arg(channel.getId());
    case OrvaneChInfo::CH_CAT_STIN: return QStringLiteral("StInChannel:%1").arg(channel.getId());
    case OrvaneChInfo::CH_CAT_FX_RTN: return QStringLiteral("FxRtnChannel:%1").arg(channel.getId());
    default: return QString();
    }
}

}  // namespace

bool View_SelChInput_DRAV::evaluateParameterAddress(const UIWidgets::PAWidget& widget, QString& address) const {
    const bool rc = View_AbstractSelCh::evaluateParameterAddress(widget, address);
    if (address.contains(QLatin1String("#SEL_GAINLINK"))) {
        const QString node = sciUnlinkNode(m_chInfo);
        // Without a node the address names no parameter: the key stays unbound.
        if (node.isEmpty())
            address.clear();
        else
            address.replace(QStringLiteral("#SEL_GAINLINK"), node, Qt::CaseSensitive);
    }
    return rc;
}

QString View_SelChInput_DRAV::generateGainUnlinkMMSAddress(const OrvaneChInfo& channel) {
    QString node = sciUnlinkNode(channel);
    if (node.isEmpty()) return node;
    // The extension channels follow the input channels in the same array.
    if (channel.getCategory() == OrvaneChInfo::CH_CAT_INPUT_EXT)
        node = QStringLiteral("InputChannel:%1").arg(channel.getId() + OrvaneChInfo::getInputChNum());
    return QStringLiteral("/Volatile/") + node + QStringLiteral("/GainUnlink");
}

kerr_t View_SelChInput_DRAV::setGainUnlinkWithChInfo(const OrvaneChInfo& channel, bool on) {
    const QString address = generateGainUnlinkMMSAddress(channel);
    if (address.isEmpty()) return kFail;
    return setModelValue(address, KVariant((uint8_t)(on ? 1 : 0))) < 0 ? kFail : 0;
}

bool View_SelChInput_DRAV::getGainUnlinkWithChInfo(const OrvaneChInfo& channel) const {
    const QString address = generateGainUnlinkMMSAddress(channel);
    return !address.isEmpty() && modelValue(address).toUInt32() != 0;
}

kerr_t View_SelChInput_DRAV::switchGainUnlinkOff() {
    if (m_GainUnlinkOwner.isValid()) (void)setGainUnlinkWithChInfo(m_GainUnlinkOwner, false);
    if (m_GainUnlink != nullptr && m_GainUnlink->modelData(0) != nullptr && m_GainUnlink->modelValueUInt(0) != 0)
        (void)m_GainUnlink->setModelValue(KVariant((uint8_t)0), 0);
    return 0;
}

kerr_t View_SelChInput_DRAV::transitionGainUnlinkCh() {
    if (m_GainUnlink == nullptr) return kFail;
    if (!m_GainUnlinkOwner.isValid() || !getGainUnlinkWithChInfo(m_GainUnlinkOwner)) return 0;
    const OrvaneChInfo previous = m_GainUnlinkOwner;
    (void)setGainUnlinkWithChInfo(previous, false);
    if (m_IsEditor) {
        OrvaneChInfo partner = invalidChInfo();
        const bool paired = m_LinkControl.isStereoLink(m_chInfo) &&
                            m_LinkControl.getStereoLinkPair(m_chInfo, partner) >= 0 && partner == previous;
        // Moving to the other side of the unlinked pair keeps it unlinked.
        if (paired) {
            m_GainUnlinkOwner = m_chInfo;
            (void)setGainUnlinkWithChInfo(m_GainUnlinkOwner, true);
        }
        return 0;
    }
    if (m_LinkControl.isStereoLink(m_chInfo)) {
        m_GainUnlinkOwner = m_chInfo;
        (void)setGainUnlinkWithChInfo(m_GainUnlinkOwner, true);
    } else {
        (void)m_GainUnlink->cancel();
    }
    return 0;
}

void View_SelChInput_DRAV::pressedButtonGainUnlink(UIWidgets::PAButton* key) {
    if (key == nullptr) return;
    m_GainUnlinkOwner = m_chInfo;
    (void)key->setModelValue(KVariant((uint8_t)1), 0);
}

void View_SelChInput_DRAV::releasedButtonGainUnlink(UIWidgets::PAButton* key) {
    if (key == nullptr) return;
    (void)key->setModelValue(KVariant((uint8_t)0), 0);
}

void View_SelChInput_DRAV::releasedButtonGainUnlinkEditor(UIWidgets::PAButton* key) {
    if (key != nullptr && key->currentState() > 0) m_GainUnlinkOwner = m_chInfo;
}

void View_SelChInput_DRAV::touchGainSlider(UIWidgets::PAWidget* widget, QTouchEvent& event, bool& returnConsumed) {
    returnConsumed = false;
    if (widget == nullptr || m_GainUnlink == nullptr || m_GainUnlink->currentState() <= 0) return;
    QEvent::Type mouseType = QEvent::None;
    switch (event.type()) {
    case QEvent::TouchBegin: mouseType = QEvent::MouseButtonPress; break;
    case QEvent::TouchUpdate: mouseType = QEvent::MouseMove; break;
    case QEvent::TouchEnd: mouseType = QEvent::MouseButtonRelease; break;
    default: return;
    }
    for (const QTouchEvent::TouchPoint& point : event.touchPoints()) {
        if (point.id() == 0) continue;
        const QPointF scene = point.scenePos();
        const QPoint rounded((int)std::floor(scene.x() + 0.5), (int)std::floor(scene.y() + 0.5));
        const QPoint at = widget->mapFrom(widget->window(), rounded);
        if (!widget->rect().contains(at)) continue;
        if (mouseType == QEvent::MouseButtonPress) widget->setFocus(Qt::OtherFocusReason);
        const Qt::MouseButtons held = mouseType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent mouse(mouseType, QPointF(at), widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        (void)QApplication::sendEvent(widget, &mouse);
        returnConsumed = true;
        return;
    }
}

}  // namespace ORVANE
