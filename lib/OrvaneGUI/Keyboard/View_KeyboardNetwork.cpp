/*
 * Lets the user type an IPv4 address, mask and gateway and stores them for one network. eventOpen
 * copies the opener's options into the members and fields that the later methods read. onDone
 * checks in a fixed order: each field's validity, a clash with the other network, then the verdict
 * of the settings object. A failure at one of these steps returns before the base class closes the
 * page, so the typed values stay. Enter and Tab move through the three fields in a ring.
 */
#include "OrvaneGUI/Keyboard/View_KeyboardNetwork.h"

#include <QKeyEvent>

#include "OrvaneCore/OrvaneNetworkSettings.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "OrvaneGUI/Keyboard/KeyboardPage_p.h"
#include "OrvaneGUI/Keyboard/Widget_LineEditIPAddress.h"
#include "OrvaneGUI/Keyboard/Widget_SoftKeyboard.h"
#include "OrvaneGUI/OrvaneWidgetFactory.h"
#include "UI/GUISystem/gui_GUISystem.h"
#include "UI/GUIWidget/gui_PALineEdit.h"
#include "WMSG/WarningManager.h"
#include "vsock/IPv4Address.h"

namespace ORVANE {

namespace keyboardnetwork_p {

using Factory = OrvaneWidgetFactory;
using OSSUPPORT::IPv4Address;

const UIWidgets::PALabelData kNetAddressCaption = {false, 12, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter,
                                                   "IP Address",
                                                   {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kNetMaskCaption = {false, 12, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter,
                                                "Subnet Mask",
                                                {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
const UIWidgets::PALabelData kNetGatewayCaption = {false, 12, "#bebebe", Qt::AlignLeft | Qt::AlignVCenter, "Gateway",
                                                   {KVariant(0), UIWidgets::PaintStateInfo::IMAGE_TYPE_NONE, nullptr}};
// The address and mask labels start at x 40 and are 120 wide, so they end at 160, where the
// constructor places their fields. Move both together. New rows go before the empty one.
const Factory::WidgetData kNetRows[] = {
    {Factory::WT_LABEL, nullptr, 0, 40, 71, 120, 48, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kNetAddressCaption, nullptr},
    {Factory::WT_LABEL, nullptr, 0, 40, 121, 120, 48, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kNetMaskCaption, nullptr},
    {Factory::WT_LABEL, nullptr, 0, 430, 71, 100, 48, nullptr, nullptr, nullptr, false, false, false, nullptr, nullptr,
     &kNetGatewayCaption, nullptr},
    {},
};

IPv4Address netParse(const Widget_LineEditIPAddress& edit) {
    return IPv4Address(edit.text().toLocal8Bit().constData());
}

// Focuses the first octet of the edit. The QWidget:: prefix picks that class's setFocus even if
// the octet's class declares its own. A null edit or one without octets is skipped, so callers
// need not test for them.
void netFocus(Widget_LineEditIPAddress* edit) {
    if (edit != nullptr && !edit->octets().empty()) edit->octets().front()->QWidget::setFocus(Qt::OtherFocusReason);
}

}  // namespace keyboardnetwork_p

using namespace keyboardnetwork_p;

View_KeyboardNetwork::View_KeyboardNetwork(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractIncoming(info, parent) {
    setObjectName(QStringLiteral("View_KeyboardNetwork"));
    Factory factory;
    (void)factory.create(this, kNetRows);
    m_Keyboard = keyboardpage::createBottomKeyboard(*this, Widget_SoftKeyboard::Numeric);
    if (m_Keyboard != nullptr) {
        (void)m_Keyboard->setKeyMask(QRegExp(QStringLiteral("[0-9]")));
        m_Keyboard->show();
    }
    m_Address = createEditor(QRect(160, 71, 250, 48));
    m_Mask = createEditor(QRect(160, 121, 250, 48));
    m_Gateway = createEditor(QRect(510, 71, 250, 48));
    (void)setTitle(QStringLiteral(":/Setting/Background/stt_ttl_network"));
}

View_KeyboardNetwork::~View_KeyboardNetwork() = default;

// Returns null when the allocation fails; the member then stays null, which is why the other
// methods test the edits before use. The edits share one slot, which tells them apart by the
// pointer it receives.
Widget_LineEditIPAddress* View_KeyboardNetwork::createEditor(const QRect& rect) {
    Widget_LineEditIPAddress* edit = new (std::nothrow) Widget_LineEditIPAddress(this, rect, 13, true);
    if (edit != nullptr) connect(edit, &Widget_LineEditIPAddress::keyPress, this, &View_KeyboardNetwork::keyPressLineEdit);
    return edit;
}

kerr_t View_KeyboardNetwork::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    resetSlide();
    const kerr_t result = View_AbstractIncoming::eventOpen(rect, options);
    if (result < 0) return result;
    // ORing in kFail sets the top bit, which turns the status negative and keeps the base's lower
    // bits. The options below are then left unread.
    if (!options.contains(QStringLiteral("_ViewName"))) return result | keyboardpage::kFail;
    // A missing number reads as 0, which means the address field here and the console network in
    // the next line.
    m_ParameterIndex = options.value(QStringLiteral("_ParameterIndex")).toUInt();
    m_NetworkId = options.value(QStringLiteral("_NetworkId")).toUInt();
    m_ViewName = options.value(QStringLiteral("_ViewName")).toString();
    const struct {
        const char* key;
        Widget_LineEditIPAddress* edit;
    } fields[] = {{"_IPAddress", m_Address}, {"_SubnetMask", m_Mask}, {"_GatewayAddress", m_Gateway}};
    // A field whose key is missing keeps the text it already had.
    for (const auto& f : fields) {
        if (!options.contains(QLatin1String(f.key)) || f.edit == nullptr) continue;
        if (f.edit == m_Address) netFocus(f.edit);
        (void)f.edit->setText(options.value(QLatin1String(f.key)).toString());
        (void)f.edit->setSelection(0, 0);
    }
    if (options.contains(QStringLiteral("_OtherIPAddress")))
        m_OtherAddress = options.value(QStringLiteral("_OtherIPAddress")).toString();
    return result;
}

kerr_t View_KeyboardNetwork::eventRefresh() { return View_AbstractIncoming::eventRefresh(); }
kerr_t View_KeyboardNetwork::eventOpened() { return View_AbstractIncoming::eventOpened(); }
kerr_t View_KeyboardNetwork::eventClose() { return View_AbstractIncoming::eventClose(); }
kerr_t View_KeyboardNetwork::eventClosed() { return View_AbstractIncoming::eventClosed(); }
kerr_t View_KeyboardNetwork::onCancel() { return View_AbstractIncoming::onCancel(); }

// True lets the setting go on. Both addresses are cut with the mask typed here: if its last octet
// is 0 and the others are 255, two addresses that differ only in the last octet become equal, so
// the page warns and returns false. The byte order of rawData does not matter, as the three values
// share it.
bool View_KeyboardNetwork::checkSubnetAddress() {
    if (m_OtherAddress.isEmpty() || m_Address == nullptr || m_Mask == nullptr) return true;
    if (OrvaneProductInfo::getInstance()->productType(PRODUCT_TYPE_CURRENT) != PRODUCT_RV8) return true;
    const uint32_t address = netParse(*m_Address).rawData();
    const uint32_t mask = netParse(*m_Mask).rawData();
    const uint32_t other = IPv4Address(m_OtherAddress.toLocal8Bit().constData()).rawData();
    if ((address & mask) != (other & mask)) return true;
    (void)WMSG::requestWarningMessage("WMID_USE_IPADDRES_ERROR");
    return false;
}

kerr_t View_KeyboardNetwork::setAddressData() {
    if (m_Address == nullptr || m_Mask == nullptr || m_Gateway == nullptr) return keyboardpage::kFail;
    const IPv4Address address = netParse(*m_Address), mask = netParse(*m_Mask), gateway = netParse(*m_Gateway);
    // Network 0 selects the console and any other number Dante. The port chosen below must follow
    // the same rule, or the setting would go to the wrong interface.
    OrvaneNetworkSettings& settings = OrvaneNetworkSettings::getInstance(
        m_NetworkId == 0 ? OrvaneNetworkSettings::NETWORK_CONSOLE : OrvaneNetworkSettings::NETWORK_DANTE);
    const std::string interfaceName =
        OrvaneProductInfo::getInstance()->etherPort(m_NetworkId == 0 ? ETHER_PORT_CONSOLE : ETHER_PORT_DANTE);
    const kerr_t status = settings.SetStaticIPConfig(interfaceName.c_str(), address, mask, gateway);
    if (status < 0) {
        // The settings' own table says why; any other failure is generic.
        const OrvaneNetworkSettings::StaticRefusal* refusal = OrvaneNetworkSettings::checkStaticSetting(address, mask);
        (void)WMSG::requestWarningMessage(refusal != nullptr && refusal->code == status ? refusal->warning
                                                                                         : "WMID_OPERATION_FAILED");
    }
    return status;
}

kerr_t View_KeyboardNetwork::onDone() {
    // An empty octet reads as "0": a half-typed address would be sent as
    // another one.
    for (Widget_LineEditIPAddress* e : {m_Address, m_Mask, m_Gateway}) {
        if (e != nullptr && !e->isValid()) {
            (void)WMSG::requestWarningMessage("WMID_INVALID_IPADDRESS_ERROR");
            return keyboardpage::kFail;
        }
    }
    // The clash test stands first, so a setting it refuses never reaches the settings object.
    if (!checkSubnetAddress() || setAddressData() != 0) return keyboardpage::kFail;
    if (!m_ViewName.isEmpty()) (void)getGUISystem().sendRefreshViewEvent(m_ViewName, false);
    (void)WMSG::requestWarningMessage("WMID_GENERIC_DONE");
    return View_AbstractIncoming::onDone();
}

void View_KeyboardNetwork::keyPressLineEdit(Widget_LineEditIPAddress* pLineEdit, QKeyEvent* pKeyEvent) {
    if (!keyboardpage::isFinishKey(pKeyEvent) || pLineEdit == nullptr) return;
    if (pLineEdit == m_Address)
        netFocus(m_Mask);
    else if (pLineEdit == m_Mask)
        netFocus(m_Gateway);
    else if (pLineEdit == m_Gateway)
        netFocus(m_Address);
}

// Qt calls this for Tab and Shift+Tab. The step goes from one whole edit to the next, not from
// octet to octet; false reports that the focus was not moved.
bool View_KeyboardNetwork::focusNextPrevChild(bool next) {
    Widget_LineEditIPAddress* const ring[3] = {m_Address, m_Mask, m_Gateway};
    if (m_Address == nullptr || m_Mask == nullptr || m_Gateway == nullptr) return false;
    for (int i = 0; i < 3; ++i) {
        if (!ring[i]->hasFocusChildren()) continue;
        // Adding 2 steps back without a negative remainder: from the address (0) it gives 2, the
        // gateway. Forward from the gateway, (2 + 1) % 3 gives 0, the address.
        netFocus(ring[(i + (next ? 1 : 2)) % 3]);
        return true;
    }
    return false;
}

kerr_t View_KeyboardNetwork::setDefaultFocus() {
    Widget_LineEditIPAddress* const fields[3] = {m_Address, m_Mask, m_Gateway};
    // The range test must come before the array access, as the index is taken straight from the
    // opener's options. Being unsigned, it needs no lower bound.
    if (!isCurrentFocusedView() || m_ParameterIndex > 2 || fields[m_ParameterIndex] == nullptr)
        return keyboardpage::kFail;
    netFocus(fields[m_ParameterIndex]);
    return 0;
}

kerr_t View_KeyboardNetwork::updateFocus(QWidget&) { return setDefaultFocus(); }

}  // namespace ORVANE
