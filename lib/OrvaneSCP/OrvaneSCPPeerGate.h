// Who may open an SCP session: SCP has no login, so a peer outside the
// accepted networks is closed before it is read. The networks come from
// "SystemSetting.ini" ("SCPAcceptedPeers", as the link's accepted peers are
// written); without the key they are the loopback network and the subnets
// of the interfaces of the console's networks 0 and 1 as last read (refresh, on
// every IP-address change).
#ifndef ORVANESCP_ORVANESCPPEERGATE_H
#define ORVANESCP_ORVANESCPPEERGATE_H

#include <stdint.h>

#include <string>
#include <vector>

#include "SCP/ScpServer.h"
#include "vsock/PeerFilter.h"
#include "vsock/VComSocketAddress.h"

namespace ORVANE {

class OrvaneSCPPeerGate : public SCP::IScpPeerFilter {
public:
    static constexpr const char* LISTEN_KEY = "SCPListenAddress";
    static constexpr const char* PEERS_KEY = "SCPAcceptedPeers";
    static constexpr const char* DEFAULT_LISTEN = "0.0.0.0";

    // The setting's networks (empty: the default ones); a bad setting is
    // logged and the default used.
    void configure(const std::string& setting);
    // Reads the subnets of networks 0 and 1 again.
    void refresh();
    bool accepts(const VCOM::VComSocketAddress& address) const;
    bool acceptSession(VCOM::IVCom& socket, int8_t id) override;
    std::string describe() const;

    // The listen address of the setting; a bad one is logged and the default
    // taken.
    static std::string listenAddress(const std::string& setting);

private:
    struct Subnet {
        uint32_t address;
        uint32_t mask;
    };

    OSSUPPORT::PeerFilter m_Filter;
    bool m_ConsoleNetworks = true;
    std::vector<Subnet> m_Subnets;
};

}  // namespace ORVANE

#endif
