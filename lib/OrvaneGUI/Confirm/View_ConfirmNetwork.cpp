/*
 * Switches one of two networks to DHCP after a question. Opening accepts a single mode name, and
 * only then keeps the network's number and sets the confirm mode that onDone tests. OK passes the
 * switch to the shared settings object for that network, refreshes the asking page if it gave its
 * name, and closes whatever the outcome.
 */
#include "OrvaneGUI/Confirm/View_ConfirmNetwork.h"
#include "OrvaneGUI/OrvaneGUIShared_p.h"

#include <string>

#include "OrvaneCore/OrvaneNetworkSettings.h"
#include "OrvaneCore/OrvaneProductInfo.h"
#include "klib/klib_cfg.h"

namespace ORVANE {

View_ConfirmNetwork::View_ConfirmNetwork(UIWidgets::ViewInfo& info, QWidget* parent)
    : View_AbstractConfirmation(info, parent) {}

kerr_t View_ConfirmNetwork::eventOpen(const QRect& rect, const UIWidgets::ViewOptions& options) {
    const kerr_t r = View_AbstractConfirmation::eventOpen(rect, options);
    if (r < 0) return r;
    (void)setConfirmationLevel(LEVEL_WARNING);
    (void)setType(TYPE_OK_CANCEL);
    if (options.value(QStringLiteral("_ConfirmMode")).toString() != QLatin1String("ChangeDHCP")) {
        K_LOG("[W] View_ConfirmNetwork::eventOpen - nothing to confirm\n");
        return r | kFail;
    }
    // The openers spell the key so.
    m_NetworkId = options.value(QStringLiteral("_NetwokId")).toUInt();
    m_ConfirmMode = CONFIRM_CHANGE_DHCP;
    (void)setMessage(QStringLiteral("IP Address is Changed. OK?"));
    if (options.contains(QStringLiteral("_ViewName"))) m_ViewName = options.value(QStringLiteral("_ViewName")).toString();
    return r;
}

kerr_t View_ConfirmNetwork::onDone() {
    if (m_ConfirmMode == CONFIRM_CHANGE_DHCP) (void)setNetworkMode(NETWORK_MODE_DHCP);
    return View_AbstractConfirmation::onDone();
}

kerr_t View_ConfirmNetwork::setNetworkMode(NETWORK_MODE mode) {
    if (mode > NETWORK_MODE_DHCP) return kFail;
    // Decides both the settings object and the Ethernet port, which must belong to the same
    // network. Number 0 takes the console pair; 1 or a higher number takes the Dante pair.
    const bool console = m_NetworkId == 0;
    OrvaneNetworkSettings& settings = OrvaneNetworkSettings::getInstance(
        console ? OrvaneNetworkSettings::NETWORK_CONSOLE : OrvaneNetworkSettings::NETWORK_DANTE);
    // Kept in a local string so that the pointer from c_str() stays valid during the call below.
    const std::string port = OrvaneProductInfo::getInstance()->etherPort(console ? ETHER_PORT_CONSOLE : ETHER_PORT_DANTE);
    // A refusal (user level, busy handler) has told the user already.
    (void)settings.SetDHCPConfig(port.c_str());
    if (!m_ViewName.isEmpty()) (void)getGUISystem().sendRefreshViewEvent(m_ViewName, false);
    return 0;
}

}  // namespace ORVANE
