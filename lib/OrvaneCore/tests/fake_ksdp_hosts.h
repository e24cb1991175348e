// A discovery library held in memory for the listener's seam
// (ORVANE::setKSDPApi): it does nothing asked of it and reports the hosts in
// fakeKsdpHosts(); and a console's announcement as such a host.
#ifndef ORVANECORE_TESTS_FAKE_KSDP_HOSTS_H
#define ORVANECORE_TESTS_FAKE_KSDP_HOSTS_H

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "OrvaneCore/OrvaneKSDP.h"
#include "vsock/vsock.h"

namespace orvanetest {

inline std::vector<_KSDP_HOST_INFO>& fakeKsdpHosts() {
    static std::vector<_KSDP_HOST_INFO> hosts;
    return hosts;
}

inline const ORVANE::OrvaneKSDPApi& fakeKsdpHostsApi() {
    static const ORVANE::OrvaneKSDPApi api = {
        [] { return (kerr_t)0; },
        [] { return (kerr_t)0; },
        [](int32_t* id, const _T_KSDP_NETWORK_SETUP_PROPERTY*) {
            *id = 1;
            return (kerr_t)0;
        },
        [](int32_t) { return (kerr_t)0; },
        [](int32_t, uint8_t) { return (kerr_t)0; },
        [](ksdp_subscriber_fn) { return (kerr_t)0; },
        [](uint32_t* n) {
            *n = (uint32_t)fakeKsdpHosts().size();
            return (kerr_t)0;
        },
        [](uint32_t index, _KSDP_HOST_INFO* out) {
            if (index >= fakeKsdpHosts().size()) return (kerr_t)0x80000002;
            *out = fakeKsdpHosts()[index];
            return (kerr_t)0;
        },
    };
    return api;
}

// A console's announcement of the service "_kpax-rv": its IPv4 address (the
// source too), MAC, status and the texts of its extra information, each
// behind its length byte. False when the address does not parse or the texts
// do not fit.
inline bool consoleAnnouncement(const char* address, const uint8_t (&mac)[6], uint8_t status,
                                const std::vector<std::string>& texts, _KSDP_HOST_INFO& out) {
    memset(&out, 0, sizeof out);
    out.status = status;
    if (vsock_pton(NETC_AF_INET, address, &out.addr) != 0) return false;
    out.sourceAddr = out.addr;
    memcpy(out.mac, mac, sizeof out.mac);
    const char type[] = "_kpax-rv";
    out.nameLength = (uint8_t)strlen(type);
    memcpy(out.name, type, out.nameLength);
    std::vector<uint8_t> data;
    for (const std::string& t : texts) {
        if (t.size() > 255) return false;
        data.push_back((uint8_t)t.size());
        data.insert(data.end(), t.begin(), t.end());
    }
    if (data.size() > sizeof out.data) return false;
    out.dataLength = (uint16_t)data.size();
    memcpy(out.data, data.data(), data.size());
    return true;
}

}  // namespace orvanetest

#endif
