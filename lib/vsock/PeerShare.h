// How a server's slots are shared between the addresses its clients come
// from. A free slot goes to whoever asks: one computer may hold every slot.
// Once every slot is taken, a newcomer is served only in place of a slot of
// an address that holds more than its share (about a third of the slots, at
// least one): the slot silent longest of the address holding the most,
// which is the newcomer's own address when that holds the most (a client
// that lost its link gets its place back). When no address holds more than
// its share the newcomer is refused, so fewer than four addresses never
// shut a client out. Slots are never taken away by time alone, nor while a
// slot is free.
#ifndef VSOCK_PEERSHARE_H
#define VSOCK_PEERSHARE_H

#include <stdint.h>

namespace VCOM {

class VComSocketAddress;

// About a third of the slots, at least one.
uint32_t peerShare(uint32_t count);

// One slot as the rule sees it.
struct PeerSlot {
    bool held = false;
    bool known = false;     // the address below is the client's
    uint32_t address = 0;   // a.b.c.d as a << 24 | b << 16 | c << 8 | d
    uint32_t heardAt = 0;   // millisecond count of the client's last bytes
    bool kept = false;      // never given up for a newcomer (it still counts for its address)
    bool yieldsFirst = false;  // given up before the others (a client that has not said who it is)
};

// The IPv4 address of a socket address; false for any other.
bool peerAddressOf(const VComSocketAddress& address, uint32_t& out);

// The held slots of known clients at the address.
uint32_t peerSlotsOf(const PeerSlot* table, uint32_t count, uint32_t address);

// The slot to give up for a newcomer from `address` when every slot is
// held, by the rule above, now being the millisecond count: among the slots
// that are not kept, of addresses holding more than their share, one that
// yields first before any other, then the largest holder's, the newcomer's
// own address first among equals, then the one silent longest. -1 when the
// newcomer is refused.
int32_t peerSlotToFree(const PeerSlot* table, uint32_t count, uint32_t address, uint32_t now);

}  // namespace VCOM

#endif
