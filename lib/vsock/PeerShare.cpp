#include "vsock/PeerShare.h"

#include "vsock/VComSocketAddress.h"

namespace VCOM {

uint32_t peerShare(uint32_t count) { return count > 3 ? (count - 1) / 3 : 1; }

bool peerAddressOf(const VComSocketAddress& address, uint32_t& out) {
    int32_t family = 0;
    char text[64] = {};
    uint8_t b[4] = {};
    if (address.get(family, text, sizeof text) < 0 || family != 4 || address.get(b, sizeof b) < 0) return false;
    out = (uint32_t)b[0] << 24 | (uint32_t)b[1] << 16 | (uint32_t)b[2] << 8 | b[3];
    return true;
}

uint32_t peerSlotsOf(const PeerSlot* table, uint32_t count, uint32_t address) {
    uint32_t n = 0;
    for (uint32_t i = 0; i < count; ++i) n += table[i].held && table[i].known && table[i].address == address ? 1 : 0;
    return n;
}

int32_t peerSlotToFree(const PeerSlot* table, uint32_t count, uint32_t address, uint32_t now) {
    if (table == nullptr) return -1;
    const uint32_t own = peerSlotsOf(table, count, address);
    if (own >= peerShare(count)) return -1;
    uint32_t most = own;
    for (uint32_t i = 0; i < count; ++i) {
        if (!table[i].held || !table[i].known) continue;
        const uint32_t n = peerSlotsOf(table, count, table[i].address);
        if (n > most) most = n;
    }
    if (most <= own) return -1;
    // Among the addresses holding the most, the slot silent longest.
    int32_t chosen = -1;
    uint32_t longest = 0;
    for (uint32_t i = 0; i < count; ++i) {
        if (!table[i].held || !table[i].known || peerSlotsOf(table, count, table[i].address) != most) continue;
        const uint32_t silent = now - table[i].heardAt;
        if (chosen < 0 || silent > longest) {
            chosen = (int32_t)i;
            longest = silent;
        }
    }
    return chosen;
}

}  // namespace VCOM
