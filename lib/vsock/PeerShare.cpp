/*
 * Decides which client loses its slot when a server is full and another one arrives.
 * peerSlotToFree makes one pass over the table, weighs a candidate by what peerSlotsOf counts for
 * its address, and keeps the best so far. The table is only read: the caller must close the chosen
 * slot itself.
 */
#include "vsock/PeerShare.h"

#include "vsock/VComSocketAddress.h"

namespace VCOM {

// With more than three slots, three addresses at their share cannot fill the table: 16 slots give
// 15 / 3 = 5, and 3 * 5 = 15 leaves one over.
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
    const uint32_t share = peerShare(count);
    int32_t chosen = -1;
    bool chosenYields = false, chosenOwn = false;
    uint32_t chosenHeld = 0, chosenSilent = 0;
    for (uint32_t i = 0; i < count; ++i) {
        const PeerSlot& s = table[i];
        if (!s.held || !s.known || s.kept) continue;
        const uint32_t held = peerSlotsOf(table, count, s.address);
        if (held <= share) continue;
        const bool own = s.address == address;
        // Unsigned subtraction survives the wrap of the millisecond count: heard at 0xFFFFFFF0,
        // now 0x10, gives 32.
        const uint32_t silent = now - s.heardAt;
        bool better;
        if (chosen < 0)
            better = true;
        else if (s.yieldsFirst != chosenYields)
            better = s.yieldsFirst;
        else if (held != chosenHeld)
            better = held > chosenHeld;
        else if (own != chosenOwn)
            better = own;
        else
            better = silent > chosenSilent;
        if (!better) continue;
        chosen = (int32_t)i;
        chosenYields = s.yieldsFirst;
        chosenHeld = held;
        chosenOwn = own;
        chosenSilent = silent;
    }
    return chosen;
}

}  // namespace VCOM
