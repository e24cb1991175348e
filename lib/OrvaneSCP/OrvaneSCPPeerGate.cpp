/*
 * Decides by address which peers may hold a session and which may run maintenance commands.
 * configure loads two separate filters from the product settings; acceptSession and
 * acceptMaintenance find the peer behind a session id through sessionPeer and ask the filter that
 * belongs to them. The choice of the listen address is independent of both filters and needs no
 * gate object.
 */
#include "OrvaneSCP/OrvaneSCPPeerGate.h"

#include "OrvaneCore/OrvaneProductInfo.h"
#include "klib/klib_cfg.h"
#include "vsock/IPv4Address.h"
#include "vsock/VComTcpServerSocket.h"

namespace ORVANE {

namespace {

constexpr const char kScpGatePeersKey[] = "LinkAcceptedPeers";
constexpr const char kScpGateListenKey[] = "LinkListenAddress";
constexpr const char kScpGateMaintenanceKey[] = "MaintenancePeers";

// False when the socket is no TCP server or yields no destination for id; both accept calls then
// refuse.
bool sessionPeer(VCOM::IVCom& socket, int8_t id, VCOM::VComSocketAddress& address, uint16_t& port) {
    VCOM::VComTcpServerSocket* server = dynamic_cast<VCOM::VComTcpServerSocket*>(&socket);
    return server != nullptr && server->getChildDestination(id, address, port) >= 0;
}

}  // namespace

std::string peerAddressText(const VCOM::VComSocketAddress& address) {
    int32_t family = 0;
    char text[64] = {};
    if (address.get(family, text, sizeof text) < 0) return "?";
    return text;
}

void OrvaneSCPPeerGate::configure() {
    const OrvaneProductInfo* info = OrvaneProductInfo::getInstance();
    configure(info->linkAcceptedPeers(), info->maintenancePeers());
}

void OrvaneSCPPeerGate::configure(const std::string& peers, const std::string& maintenance) {
    m_Filter.configure(peers.c_str(), kScpGatePeersKey);
    // Empty::Nobody is what keeps an empty maintenance list from admitting the peers that an empty
    // link list does.
    m_Maintenance.configure(maintenance.c_str(), kScpGateMaintenanceKey, OSSUPPORT::PeerFilter::Empty::Nobody);
}

bool OrvaneSCPPeerGate::accepts(const VCOM::VComSocketAddress& address) const { return m_Filter.accepts(address); }

bool OrvaneSCPPeerGate::isMaintenancePeer(const VCOM::VComSocketAddress& address) const {
    return m_Maintenance.accepts(address);
}

bool OrvaneSCPPeerGate::acceptSession(VCOM::IVCom& socket, int8_t id) {
    VCOM::VComSocketAddress address;
    uint16_t port = 0;
    // A peer that cannot be determined is refused without a log line, as there is no address to
    // name.
    if (!sessionPeer(socket, id, address, port)) return false;
    if (accepts(address)) return true;
    KLIB::LogSource from(OSSUPPORT::ipv4Of(address));
    K_LOG_PEER("[W] OrvaneSCPPeerGate - a session from %s is refused: it is not among %s\n",
               peerAddressText(address).c_str(), describe().c_str());
    return false;
}

bool OrvaneSCPPeerGate::acceptMaintenance(VCOM::IVCom& socket, int8_t id, const char* command) {
    VCOM::VComSocketAddress address;
    uint16_t port = 0;
    // Only the maintenance filter is asked here. A session whose peer cannot be determined ends in
    // the logged refusal below as well.
    if (sessionPeer(socket, id, address, port) && isMaintenancePeer(address)) {
        K_LOG("[i] OrvaneSCPPeerGate - %s:%u runs \"%s\"\n", peerAddressText(address).c_str(), (unsigned)port,
              KLIB::LogText(command).c_str());
        return true;
    }
    KLIB::LogSource from(OSSUPPORT::ipv4Of(address));
    // Each command on its own: a refused reboot does not hide a refused update.
    K_LOG_PEER_KIND(KLIB::logKindOf(command),
                    "[W] OrvaneSCPPeerGate - \"%s\" from %s:%u is refused: it is no maintenance peer (%s)\n",
                    KLIB::LogText(command).c_str(), peerAddressText(address).c_str(), (unsigned)port,
                    m_Maintenance.describe().empty() ? "none set" : m_Maintenance.describe().c_str());
    return false;
}

std::string OrvaneSCPPeerGate::describe() const { return m_Filter.describe(); }

std::string OrvaneSCPPeerGate::listenAddress(const std::string& setting) {
    if (setting.empty()) return DEFAULT_LISTEN;
    OSSUPPORT::IPv4Address parsed;
    // The default is compared as text too, so it passes even if IPv4Address::set turns it down. An
    // accepted setting is returned as written.
    if (parsed.set(setting.c_str()) == 0 || setting == DEFAULT_LISTEN) return setting;
    K_LOG("[E] OrvaneSCPPeerGate - %s: \"%s\" is no IPv4 address; %s is used\n", kScpGateListenKey,
          KLIB::LogText(setting.c_str()).c_str(), DEFAULT_LISTEN);
    return DEFAULT_LISTEN;
}

std::string OrvaneSCPPeerGate::listenAddress() {
    return listenAddress(OrvaneProductInfo::getInstance()->linkListenAddress());
}

}  // namespace ORVANE
