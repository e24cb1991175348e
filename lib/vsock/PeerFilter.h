// Which peers a server of the console takes: a list of IPv4 networks, and
// optionally the subnets of the host's own networks as they are when a peer
// arrives (an address that changes later is followed). A server without a
// login of its own has this as its gate: a peer outside is closed before it
// is read.
#ifndef VSOCK_PEERFILTER_H
#define VSOCK_PEERFILTER_H

#include <stdint.h>

#include <string>
#include <vector>

#include "klib/klib_status.h"
#include "vsock/VComSocketAddress.h"

namespace OSSUPPORT {

class PeerFilter {
public:
    // What an absent or empty setting stands for, besides the own networks.
    static constexpr const char* kDefaultNetworks = "127.0.0.0/8";

    // "a.b.c.d/n" or "a.b.c.d" (one host) entries, separated by commas or
    // blanks, and "own" for the host's own subnets. 0; 0x80000000 with the
    // first bad entry in bad and the filter left as it was.
    kerr_t parse(const char* list, std::string* bad = nullptr);
    // parse of the setting, or the default (loopback and the own networks)
    // when it is empty or bad; a bad one is logged.
    void configure(const char* setting, const char* what);

    bool accepts(uint32_t address) const;  // a.b.c.d as a << 24 | ... | d
    bool accepts(const VCOM::VComSocketAddress& address) const;
    // The networks as text, for a log line.
    std::string describe() const;

private:
    struct Network {
        uint32_t address;
        uint32_t mask;
    };
    static bool parseNetwork(const std::string& entry, Network& out);

    std::vector<Network> m_Networks;
    bool m_OwnNetworks = false;
};

}  // namespace OSSUPPORT

#endif
