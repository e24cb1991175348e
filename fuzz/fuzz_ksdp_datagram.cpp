// Discovery datagrams as they arrive (0 to 1480 bytes, the receive buffer), in
// a heap block of exactly their size. What the check accepts is decoded, and
// building a packet from the decoded record gives back the received bytes.
#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "KSDP/ksdp_packet.h"

namespace {

void check(bool ok) {
    if (!ok) abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > KSDP_RX_BUFFER) return 0;
    std::vector<uint8_t> d(data, data + size);
    const uint8_t* bytes = d.empty() ? nullptr : d.data();
    if (ksdp_checkDatagram(bytes, (uint32_t)size) != 0) return 0;
    const uint32_t l = ((uint32_t)d[4] << 8) | d[5];
    check(l + 6 <= size);
    netc_addr local, source;
    memset(&local, 0, sizeof local);
    memset(&source, 0, sizeof source);
    local.family = NETC_AF_INET;
    source.family = NETC_AF_INET;
    _KSDP_HOST_INFO h;
    ksdp_decodeDatagram(bytes, &local, &source, &h);
    check(h.nameLength >= 1 && h.dataLength <= KSDP_MAX_DATA);
    check(33u + h.nameLength + h.dataLength == l + 6);

    uint8_t out[KSDP_PACKET_MAX];
    const uint8_t role = (h.flags & 0x80) ? KSDP_ROLE_RESPONDER : KSDP_ROLE_LISTENER;
    const kerr_t n = ksdp_buildPacket(out, sizeof out, role, h.reserved, h.status, &h.addr, h.mac, h.name,
                                      h.nameLength, h.data, h.dataLength);
    check(n == (kerr_t)(l + 6));
    // The family byte and, for IPv4, the twelve unused address bytes are
    // normalised; everything else comes back as received.
    out[7] = d[7];
    if (h.addr.family == NETC_AF_INET) memcpy(out + 12, bytes + 12, 12);
    check(memcmp(out, bytes, (size_t)n) == 0);
    return 0;
}
