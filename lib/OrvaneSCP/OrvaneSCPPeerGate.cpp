#include "OrvaneSCP/OrvaneSCPPeerGate.h"

#include <stdio.h>

#include "OrvaneCore/OrvaneNetworkSettings.h"
#include "klib/klib_cfg.h"
#include "vsock/IPv4Address.h"
#include "vsock/OSSupportNetwork.h"
#include "vsock/VComTcpServerSocket.h"

namespace ORVANE {

namespace {

uint32_t gateValue(const OSSUPPORT::IPv4Address& a) {
    uint8_t b[4] = {};
    a.get(b[0], b[1], b[2], b[3]);
    return (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
}

}  // namespace

void OrvaneSCPPeerGate::configure(const std::string& setting) {
    m_ConsoleNetworks = true;
    if (!setting.empty()) {
        std::string bad;
        if (m_Filter.parse(setting.c_str(), &bad) == 0) {
            m_ConsoleNetworks = false;
            return;
        }
        K_LOG("[E] OrvaneSCPPeerGate - %s: \"%s\" is no network; loopback and the console's networks are used\n",
              PEERS_KEY, bad.c_str());
    }
    (void)m_Filter.parse(OSSUPPORT::PeerFilter::kDefaultNetworks, nullptr);
    refresh();
}

void OrvaneSCPPeerGate::refresh() {
    m_Subnets.clear();
    if (!m_ConsoleNetworks) return;
    for (OrvaneNetworkSettings::NetworkId id :
         {OrvaneNetworkSettings::NETWORK_CONSOLE, OrvaneNetworkSettings::NETWORK_DANTE}) {
        OrvaneNetworkSettings& network = OrvaneNetworkSettings::getInstance(id);
        std::string name;
        (void)network.GetIfName(name);
        bool dhcp = false;
        OSSUPPORT::IPv4Address address, mask, gateway;
        // The interface's own address: a static setting not yet applied is
        // not where the console's peers are.
        if (name.empty() || OSSUPPORT::GetIPSettings(name.c_str(), dhcp, address, mask, gateway, false) != 0) continue;
        const uint32_t a = gateValue(address), m = gateValue(mask);
        // An unaddressed network admits nobody; neither does one without a mask.
        if (a == 0 || m == 0) continue;
        m_Subnets.push_back({a & m, m});
    }
}

bool OrvaneSCPPeerGate::accepts(const VCOM::VComSocketAddress& address) const {
    if (m_Filter.accepts(address)) return true;
    int32_t family = 0;
    char text[64] = {};
    uint8_t b[4] = {};
    if (address.get(family, text, sizeof text) < 0 || family != 4 || address.get(b, sizeof b) < 0) return false;
    const uint32_t a = (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
    for (const Subnet& s : m_Subnets)
        if ((a & s.mask) == s.address) return true;
    return false;
}

bool OrvaneSCPPeerGate::acceptSession(VCOM::IVCom& socket, int8_t id) {
    VCOM::VComSocketAddress address;
    uint16_t port = 0;
    VCOM::VComTcpServerSocket* server = dynamic_cast<VCOM::VComTcpServerSocket*>(&socket);
    if (server == nullptr || server->getChildDestination(id, address, port) < 0) return false;
    if (accepts(address)) return true;
    int32_t family = 0;
    char text[64] = {};
    (void)address.get(family, text, sizeof text);
    K_LOG("[W] OrvaneSCPPeerGate - a session from %s is refused: it is not among %s\n", text, describe().c_str());
    return false;
}

std::string OrvaneSCPPeerGate::describe() const {
    std::string s = m_Filter.describe();
    for (const Subnet& n : m_Subnets) {
        char t[40];
        unsigned bits = 0;
        for (uint32_t m = n.mask; m & 0x80000000u; m <<= 1) ++bits;
        (void)snprintf(t, sizeof t, "%u.%u.%u.%u/%u", n.address >> 24, (n.address >> 16) & 0xFF,
                       (n.address >> 8) & 0xFF, n.address & 0xFF, bits);
        s += s.empty() ? t : std::string(" ") + t;
    }
    return s;
}

std::string OrvaneSCPPeerGate::listenAddress(const std::string& setting) {
    if (setting.empty()) return DEFAULT_LISTEN;
    OSSUPPORT::IPv4Address parsed;
    if (parsed.set(setting.c_str()) == 0 || setting == DEFAULT_LISTEN) return setting;
    K_LOG("[E] OrvaneSCPPeerGate - %s: \"%s\" is no IPv4 address; %s is used\n", LISTEN_KEY, setting.c_str(),
          DEFAULT_LISTEN);
    return DEFAULT_LISTEN;
}

}  // namespace ORVANE
