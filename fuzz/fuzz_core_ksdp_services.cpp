// Host records and their extra information, as the discovery library hands
// them over, into the listener's list of found services. The input is split
// into up to eight hosts: per host a status byte, a type length and type, and
// the rest of its share as extra information. Every listed service must carry
// four texts that came whole out of its host's data.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "OrvaneCore/OrvaneKSDP.h"
#include "OrvaneCore/tests/fake_ksdp_hosts.h"
#include "oswrap/oswrap.h"

namespace {

std::vector<_KSDP_HOST_INFO>& g_Hosts = orvanetest::fakeKsdpHosts();

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool ready = false;
    if (!ready) {
        if (oswrap_init() != 0) abort();
        (void)ORVANE::setKSDPApi(&orvanetest::fakeKsdpHostsApi());
        ready = true;
    }
    if (size < 1 || size > 8 * 1400) return 0;
    const size_t hosts = (data[0] % 8) + 1;
    const size_t share = (size - 1) / hosts;
    g_Hosts.assign(hosts, _KSDP_HOST_INFO());
    for (size_t h = 0; h < hosts; ++h) {
        const uint8_t* p = data + 1 + h * share;
        _KSDP_HOST_INFO& info = g_Hosts[h];
        memset(&info, 0, sizeof info);
        size_t left = share;
        if (left > 0) {
            info.status = *p++;
            --left;
        }
        if (left > 0) {
            const size_t n = std::min<size_t>(*p++, left - 1);
            --left;
            info.nameLength = (uint8_t)n;
            memcpy(info.name, p, n);
            p += n;
            left -= n;
        }
        // A length field may claim more than the host's data area holds.
        info.dataLength = (uint16_t)(left > 0 ? left + (p[0] & 0x3) * 512 : 0);
        memcpy(info.data, p, std::min<size_t>(left, KSDP_MAX_DATA));
    }
    ORVANE::OrvaneKSDPListener listener;
    std::vector<ORVANE::OrvaneKSDPListener::ServiceRecord> records;
    for (const char* type : {"_kpax-rv", "", static_cast<const char*>(nullptr)}) {
        if (listener.getServices(records, type) != 0) abort();
        if (records.size() > hosts) abort();
        for (const auto& r : records) {
            if (type != nullptr && r.type != type) abort();
            const size_t total = r.makerName.size() + r.productName.size() + r.hostName.size() + r.unitName.size();
            if (total + 4 > KSDP_MAX_DATA) abort();
        }
    }
    return 0;
}
