// The older family's stereo pair on the input page: the Gain Unlink key
// (while held, the page channel's unlink flag lets each side's gain be set
// alone) and the stereo-link pull-down of input channels.
#include <cmath>

#include <QApplication>
#include <QMouseEvent>

#include "OrvaneGUI/Common/Widget_PopupMenu.h"
#include "OrvaneGUI/Main/View_SelChInput.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"
#include "UI/GUIWidget/gui_PAButton.h"
#include "UI/GUIWidget/gui_PASlider2.h"

namespace ORVANE {

namespace {

constexpr unsigned int kSioVolatileField = 6;
// Layers whose opening ends a Gain Unlink hold; eventNotification compares the reported layer name
// with these.
const char* const kSioCoveringLayers[] = {"LayerLibrarySub", "LayerLibrary", "LayerIncoming", "LayerService",
                                          "LayerChView"};
// In pixels; makeStereoLinkMenu centres the pull-down under its key with half of this.
constexpr unsigned int kSioLinkPopupWidth = 200;

}  // namespace

// ---- Gain Unlink ----------------------------------------------------------------------

MMSFUNC::MMSAddress View_SelChInput::generateGainUnlinkMMSAddress(const OrvaneChInfo& channel) {
    // Returned still empty for an invalid channel, a negative id or a category without an unlink
    // flag.
    MMSFUNC::MMSAddress address;
    const int id = channel.getId();
    if (!channel.isValid() || id < 0) return address;
    const char* node = nullptr;
    unsigned int index = (unsigned int)id;
    switch (channel.getCategory()) {
    case OrvaneChInfo::CH_CAT_INPUT: node = "InputChannel"; break;
    case OrvaneChInfo::CH_CAT_INPUT_EXT:
        node = "InputChannel";
        // Extended inputs share the InputChannel node and follow the plain inputs: with 32 of
        // those, extended id 0 uses index 32.
        index += (unsigned int)OrvaneChInfo::getInputChNum();
        break;
    case OrvaneChInfo::CH_CAT_STIN: node = "StInChannel"; break;
    default: return address;
    }
    // Gives "/Volatile/InputChannel/GainUnlink" or the StInChannel form. The byte array is a named
    // local so that constData() stays valid during the call below.
    const QByteArray path = QStringLiteral("/Volatile/%1/GainUnlink").arg(QLatin1String(node)).toLatin1();
    // The path names the node and setCh picks the channel in it. If either step fails, a fresh
    // empty address is returned instead of the half-built one.
    if (address.setAddress(&m_FieldCollection, kSioVolatileField, "Volatile", path.constData()) < 0 ||
        address.setCh(0, index) < 0)
        return MMSFUNC::MMSAddress();
    return address;
}

kerr_t View_SelChInput::setGainUnlinkWithChInfo(const OrvaneChInfo& channel, bool on) {
    MMSFUNC::MMSAddress address = generateGainUnlinkMMSAddress(channel);
    return address.setValue(KVariant((unsigned int)(on ? 1u : 0u)), 0, 0, 0, 0, 0);
}

bool View_SelChInput::getGainUnlinkWithChInfo(const OrvaneChInfo& channel) {
    MMSFUNC::MMSAddress address = generateGainUnlinkMMSAddress(channel);
    KVariant value;
    // A flag that cannot be read counts as off.
    return address.getValue(value) >= 0 && value.toUInt32() != 0;
}

void View_SelChInput::setGainUnlinkLook(bool pressed) {
    // Both looks are registered for the same value 0, so the earlier one is cleared before the new
    // one is added. The pressed look uses one image for plain and handled.
    if (m_GainUnlink == nullptr) return;
    (void)m_GainUnlink->clearStates();
    if (pressed)
        (void)m_GainUnlink->addState(KVariant(0), 13, "#181818", nullptr, nullptr,
                                     UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_on",
                                     ":/Common/Button/bt_on");
    else
        (void)m_GainUnlink->addState(KVariant(0), 13, "#a6a6a6", nullptr, nullptr,
                                     UIWidgets::PaintStateInfo::IMAGE_TYPE_PIXMAP, ":/Common/Button/bt_off",
                                     ":/Common/Button/bt_off_handled");
    m_GainUnlink->update();
}

void View_SelChInput::pressedButtonGainUnlink(UIWidgets::PAButton* key) {
    if (key == nullptr) return;
    setGainUnlinkLook(true);
    // The channel is remembered because the page can move to another one during the hold. The
    // release, the channel change and a covering layer all clear the flag through this owner.
    m_GainUnlinkOwner = m_chInfo;
    (void)setGainUnlinkWithChInfo(m_GainUnlinkOwner, true);
}

void View_SelChInput::releasedButtonGainUnlink(UIWidgets::PAButton* key) {
    if (key == nullptr) return;
    setGainUnlinkLook(false);
    // The owner's flag: the page may show another pair by now.
    (void)setGainUnlinkWithChInfo(m_GainUnlinkOwner, false);
}

kerr_t View_SelChInput::transitionGainUnlinkCh() {
    // The owner's flag tells whether a hold is in progress; without one there is nothing to move.
    if (!getGainUnlinkWithChInfo(m_GainUnlinkOwner)) return 0;
    // The old owner's flag has to be cleared before m_GainUnlinkOwner is overwritten, or it would
    // stay set with nobody left to clear it.
    setGainUnlinkLook(false);
    (void)setGainUnlinkWithChInfo(m_GainUnlinkOwner, false);
    // If the new channel is linked too, the hold carries over to it. Otherwise the key's press is
    // cancelled.
    if (m_LinkControl.isStereoLink(m_chInfo)) {
        setGainUnlinkLook(true);
        m_GainUnlinkOwner = m_chInfo;
        (void)setGainUnlinkWithChInfo(m_GainUnlinkOwner, true);
    } else if (m_GainUnlink != nullptr) {
        (void)m_GainUnlink->cancel();
    }
    return 0;
}

kerr_t View_SelChInput::eventNotification(const UIWidgets::ViewOptions& options) {
    // The base class sees each notification first, and its result is returned whatever happens
    // below.
    const kerr_t rc = View_AbstractSelCh::eventNotification(options);
    if (!m_IsOpen || options.value(QStringLiteral("_NotificationType")).toString() != QLatin1String("_PageChanged") ||
        options.value(QStringLiteral("_OpenClose")).toString() != QLatin1String("_Opened"))
        return rc;
    const QString layer = options.value(QStringLiteral("_LayerName")).toString();
    for (const char* covering : kSioCoveringLayers) {
        if (layer != QLatin1String(covering)) continue;
        // Ends the hold as a release would, then cancels the key's press, since the finger may now
        // be over another layer.
        setGainUnlinkLook(false);
        (void)setGainUnlinkWithChInfo(m_GainUnlinkOwner, false);
        if (m_GainUnlink != nullptr) (void)m_GainUnlink->cancel();
        break;
    }
    return rc;
}

void View_SelChInput::touchGainSlider(UIWidgets::PAWidget* widget, QTouchEvent& event, bool& returnConsumed) {
    returnConsumed = false;
    // Touches matter here only while the Gain Unlink key is being held; otherwise the event is
    // left unconsumed.
    if (widget == nullptr || m_GainUnlink == nullptr || !m_GainUnlink->isHandled()) return;
    QEvent::Type mouseType = QEvent::None;
    switch (event.type()) {
    case QEvent::TouchBegin: mouseType = QEvent::MouseButtonPress; break;
    case QEvent::TouchUpdate: mouseType = QEvent::MouseMove; break;
    case QEvent::TouchEnd: mouseType = QEvent::MouseButtonRelease; break;
    default: return;
    }
    for (const QTouchEvent::TouchPoint& point : event.touchPoints()) {
        // Point 0 is skipped, so it takes a further finger to drive the slider through this path.
        if (point.id() == 0) continue;
        const QPointF scene = point.scenePos();
        // Rounds to the nearest pixel, also for negative values: 10.5 becomes 11 and -0.7 becomes
        // -1, where a plain cast would give 0.
        const QPoint rounded((int)std::floor(scene.x() + 0.5), (int)std::floor(scene.y() + 0.5));
        const QPoint at = widget->mapFrom(widget->window(), rounded);
        if (!widget->rect().contains(at)) continue;
        // A sent mouse event does not move the focus by itself, so the press sets it here.
        if (mouseType == QEvent::MouseButtonPress) widget->setFocus(Qt::OtherFocusReason);
        // Qt reports the buttons still down after the event, so a release carries none while its
        // own button stays the left one.
        const Qt::MouseButtons held = mouseType == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent mouse(mouseType, QPointF(at), widget->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
        (void)QApplication::sendEvent(widget, &mouse);
        // One point per event is enough: the first one inside the widget is sent and the rest are
        // ignored.
        returnConsumed = true;
        return;
    }
}

// ---- stereo link ----------------------------------------------------------------------

kerr_t View_SelChInput::setPopupMenuList() {
    // Cleared before the check, so a failure leaves both lists empty instead of holding the last
    // channel's entries.
    m_StLinkTexts.clear();
    m_StLinkValues.clear();
    if (!hasStereoLinkCategory() || m_chInfo.getId() < 0) return kFail;
    const int n = getDispChNumber(m_chInfo.getCategory(), m_chInfo.getId());
    // Pairs do not cross from 32 to 33. Channel 32 gets the range 1 to 32 and offers just "CH31 &
    // 32"; channel 33 offers "CH33 & 34".
    const int first = n <= 32 ? 1 : 33;
    const int last = n <= 32 ? 32 : OrvaneChInfo::getInputAllChNum();
    m_StLinkTexts << QStringLiteral("OFF");
    // The values run parallel to the texts: 0 is no link, 1 the neighbour below, 2 the neighbour
    // above. They are looked up with linkState(), so both must use the same numbers.
    m_StLinkValues << 0;
    // Channel 1 fails this test, as 0 lies below first, and its list is "OFF" and "CH1 & 2" with
    // the values 0 and 2.
    if (n - 1 >= first && n - 1 <= last) {
        m_StLinkTexts << QStringLiteral("CH%1 & %2").arg(n - 1).arg(n);
        m_StLinkValues << 1;
    }
    if (n + 1 >= first && n + 1 <= last) {
        m_StLinkTexts << QStringLiteral("CH%1 & %2").arg(n).arg(n + 1);
        m_StLinkValues << 2;
    }
    return 0;
}

kerr_t View_SelChInput::makeStereoLinkMenu() {
    if (m_StLinkKey == nullptr || m_BaseCommon == nullptr) return kFail;
    // A rebuild while the user has the menu open (a change reported just
    // after the key's release) leaves it open.
    const bool wasShown = m_StLinkPopup != nullptr && m_StLinkPopup->isVisible();
    if (m_StLinkPopup != nullptr) {
        // The key outlives the pull-down. Without the second disconnect each rebuild would add
        // another released connection and one tap would run the handler several times.
        disconnect(m_StLinkPopup, &Widget_PopupMenu::selected, this, &View_SelChInput::selectedStLink);
        disconnect(m_StLinkKey, &UIWidgets::PAButton::released, this, &View_SelChInput::releaseButtonStLink);
        delete m_StLinkPopup;
        m_StLinkPopup = nullptr;
    }
    // On failure the old pull-down is already gone and the key stays unconnected.
    if (setPopupMenuList() < 0) return kFail;
    const int state = (int)linkState();
    // A state that is not in the list gives -1, which is raised to 0, the OFF entry.
    const int selected = qMax(0, m_StLinkValues.indexOf(state));
    const QRect key = m_StLinkKey->geometry();
    // Centres the pull-down under the key in the page's coordinates: a key from 100 to 199 on a
    // base at x = 0 gives 149 - 100 = 49.
    const int left = m_BaseCommon->x() + (key.left() + key.right()) / 2 - (int)kSioLinkPopupWidth / 2;
    const QRect rect(left, m_BaseCommon->y() + key.bottom(), (int)kSioLinkPopupWidth,
                     Widget_PopupMenu::getHeight((unsigned int)m_StLinkTexts.size()));
    m_StLinkPopup = new (std::nothrow) Widget_PopupMenu(*this, rect, m_StLinkTexts, selected, 13);
    if (m_StLinkPopup == nullptr) return kFail;
    (void)m_StLinkPopup->setNozzle(Widget_PopupMenu::NOZZLE_TOP, -1);
    if (wasShown)
        (void)m_StLinkPopup->show(true);
    else
        m_StLinkPopup->hide();
    m_StLinkKey->setTitle(m_StLinkTexts.value(selected));
    connect(m_StLinkPopup, &Widget_PopupMenu::selected, this, &View_SelChInput::selectedStLink);
    connect(m_StLinkKey, &UIWidgets::PAButton::released, this, &View_SelChInput::releaseButtonStLink);
    return 0;
}

void View_SelChInput::releaseButtonStLink(UIWidgets::PAButton*) {
    // The entry is chosen anew at each opening, so that the list shows the present link and not
    // the last pick.
    if (m_StLinkPopup == nullptr) return;
    (void)m_StLinkPopup->setSelectIndex(qMax(0, m_StLinkValues.indexOf((int)linkState())));
    (void)m_StLinkPopup->show(true);
}

void View_SelChInput::selectedStLink(int32_t index) {
    // The index comes from the widget, so it is checked before it is used on the value list.
    if (index < 0 || index >= m_StLinkValues.size()) return;
    const int32_t value = m_StLinkValues[index];
    if (value == 0) {
        (void)m_LinkControl.breakStereoLink(m_chInfo);
        return;
    }
    // Value 1 links with the id below, value 2 with the id above: from id 4 that is 3 or 5.
    const int partnerId = m_chInfo.getId() + (value == 1 ? -1 : 1);
    if (partnerId < 0) return;
    // Copying the page's channel keeps its category; just the id changes.
    OrvaneChInfo partner = m_chInfo;
    if (partner.setId(partnerId) < 0) return;
    (void)m_LinkControl.makeStereoLink(m_chInfo, partner);
}

}  // namespace ORVANE
