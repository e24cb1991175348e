// How a server's slots are shared between the addresses its clients come
// from. No address may hold more than its share (about a third of the
// slots, at least one), so fewer than four addresses cannot fill a server;
// and once every slot is taken, a newcomer from an address holding fewer
// than its share takes the slot that has been silent longest among those of
// the address holding the most. Slots are never taken away by time alone: a
// client that talks and one that only listens both keep theirs while slots
// are free.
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
};

// The IPv4 address of a socket address; false for any other.
bool peerAddressOf(const VComSocketAddress& address, uint32_t& out);

// The held slots of known clients at the address.
uint32_t peerSlotsOf(const PeerSlot* table, uint32_t count, uint32_t address);

// The slot to give up for a newcomer from `address` when every slot is
// held, by the rule above, now being the millisecond count; -1 when the
// newcomer is refused (its address holds its share already, or no address
// holds more than it).
int32_t peerSlotToFree(const PeerSlot* table, uint32_t count, uint32_t address, uint32_t now);

}  // namespace VCOM

#endif
