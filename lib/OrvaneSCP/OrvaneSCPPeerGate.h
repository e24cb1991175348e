// Who may reach the console's servers that have no login of their own (SCP,
// OSC, the health reports): the link's gate, one for all of them, read
// through OrvaneProductInfo ("LinkAcceptedPeers", "LinkListenAddress"). A
// peer outside the accepted networks is closed before it is read.
//
// Commands that change the console itself (reboot, initialise, update, the
// clock, file uploads) are taken only from the maintenance peers
// ("MaintenancePeers", the same form; empty or absent: nobody), and refused
// with a log line otherwise.
#ifndef ORVANESCP_ORVANESCPPEERGATE_H
#define ORVANESCP_ORVANESCPPEERGATE_H

#include <stdint.h>

#include <string>

#include "SCP/ScpServer.h"
#include "klib/klib_loglimit.h"
#include "vsock/PeerFilter.h"
#include "vsock/VComSocketAddress.h"

namespace ORVANE {

class OrvaneSCPPeerGate : public SCP::IScpPeerFilter {
public:
    static constexpr const char* DEFAULT_LISTEN = "0.0.0.0";

    // The settings as OrvaneProductInfo reads them.
    void configure();
    // peers: as "LinkAcceptedPeers" (empty: loopback and the console's own
    // subnets); maintenance: as "MaintenancePeers" (empty: none). Entries
    // that are no networks take nobody in (OSSUPPORT::PeerFilter).
    void configure(const std::string& peers, const std::string& maintenance);
    bool accepts(const VCOM::VComSocketAddress& address) const;
    bool isMaintenancePeer(const VCOM::VComSocketAddress& address) const;
    bool acceptSession(VCOM::IVCom& socket, int8_t id) override;
    bool acceptMaintenance(VCOM::IVCom& socket, int8_t id, const char* command) override;
    bool acceptPeer(const VCOM::VComSocketAddress& address) override { return accepts(address); }
    std::string describe() const;

    // The listen address of the setting; a bad one is logged and the default
    // taken.
    static std::string listenAddress(const std::string& setting);
    // "LinkListenAddress" through OrvaneProductInfo, checked as above.
    static std::string listenAddress();

private:
    OSSUPPORT::PeerFilter m_Filter;
    OSSUPPORT::PeerFilter m_Maintenance;
};

// "a.b.c.d" of an address, for a log line.
std::string peerAddressText(const VCOM::VComSocketAddress& address);

}  // namespace ORVANE

#endif
