// Which peers a server of the console takes: a list of IPv4 networks, and
// optionally the subnets of the host's own networks as they are when a peer
// arrives (an address that changes later is followed). A server without a
// login of its own has this as its gate: a peer outside is closed before it
// is read. A list fails closed: an entry that is no network takes nobody in,
// and the others stay as they are.
#ifndef VSOCK_PEERFILTER_H
#define VSOCK_PEERFILTER_H

#include <stdint.h>

#include <string>
#include <vector>

#include "klib/klib_status.h"
#include "vsock/VComSocketAddress.h"

namespace OSSUPPORT {

// An IPv4 address as a << 24 | ... | d; 0 for any other.
uint32_t ipv4Of(const VCOM::VComSocketAddress& address);

class PeerFilter {
public:
    // What an absent or empty setting stands for, besides the own networks.
    static constexpr const char* kDefaultNetworks = "127.0.0.0/8";

    // What an empty or absent setting takes.
    enum class Empty { DefaultNetworks, Nobody };

    // "a.b.c.d/n" or "a.b.c.d" (one host) entries, separated by commas or
    // blanks, and "own" for the host's own subnets: the filter takes the
    // entries that are networks. 0 when all are; 0x80000000 when any is not,
    // with those in bad (separated by blanks). Null: nobody, 0x80000000.
    kerr_t parse(const char* list, std::string* bad = nullptr);
    // The setting named what: empty or absent, as empty says; otherwise
    // parse, with one error line naming the entries that are no networks
    // (never the default in their place).
    void configure(const char* setting, const char* what, Empty empty = Empty::DefaultNetworks);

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
