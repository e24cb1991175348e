// The share of a server's slots an address may hold, and which slot gives
// way for a newcomer when every slot is taken.
#include <gtest/gtest.h>

#include <vector>

#include "vsock/PeerShare.h"
#include "vsock/VComSocketAddress.h"

using VCOM::PeerSlot;

namespace {

// 127.0.0.d as a number with the first octet in the highest byte: host(2) is 0x7F000002.
uint32_t host(uint8_t d) { return 127u << 24 | d; }

// A slot of 127.0.0.d, last heard at the millisecond count given.
PeerSlot slotOf(uint8_t d, uint32_t heardAt) {
    // The fields not set here, kept and yieldsFirst among them, stay as PeerSlot initialises them;
    // kept() and yielding() below switch them on.
    PeerSlot s;
    s.held = true;
    s.known = true;
    s.address = host(d);
    s.heardAt = heardAt;
    return s;
}

TEST(PeerShare, AboutAThirdOfTheSlotsAtLeastOne) {
    // The expected shares fit (slots - 1) / 3 rounded down, with a floor of 1: 10 slots give 3, 7
    // give 2, and 3 give 0, raised to 1.
    const struct {
        uint32_t slots, share;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {7, 2}, {10, 3}, {15, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(VCOM::peerShare(c.slots), c.share) << c.slots;
        // Below four slots the floor of 1 breaks the rule, since three addresses with one slot
        // each fill three slots.
        if (c.slots >= 4) EXPECT_LT(3 * c.share, c.slots) << "three addresses never fill " << c.slots;
    }
}

// A slot that is never given up, or one that goes before the others.
PeerSlot kept(PeerSlot s) {
    s.kept = true;
    return s;
}
PeerSlot yielding(PeerSlot s) {
    s.yieldsFirst = true;
    return s;
}

TEST(PeerShare, OnlyAnAddressOverItsShareGivesWayItsLongestSilentSlot) {
    // Later than any heardAt below, so the smallest heardAt is the slot silent the longest.
    const uint32_t now = 100000;
    std::vector<PeerSlot> tenOfOne;
    // Slot 6 was heard at 5 and the others at 500 to 509, so 6 is the expected answer whoever the
    // newcomer is.
    for (uint32_t i = 0; i < 10; ++i) tenOfOne.push_back(slotOf(1, i == 6 ? 5 : 500 + i));
    // freed is the index of the slot to give up, or -1 when the newcomer is refused. Ten slots
    // allow three per address and two allow one, and only an address above that loses a slot. In
    // the (6, 4) case of the yielding slot, both addresses are over three, so index 6 goes
    // although address 1 has six slots and quieter ones.
    const struct Case {
        const char* what;
        std::vector<PeerSlot> slots;
        uint8_t newcomer;
        int32_t freed;
    } cases[] = {
        {"ten of one address, a newcomer of its own: its own quietest", tenOfOne, 1, 6},
        {"ten of one address, a newcomer of another: the same", tenOfOne, 2, 6},
        {"ten slots of four addresses (3, 3, 3, 1): nobody holds more than three",
         {slotOf(1, 900), slotOf(1, 500), slotOf(1, 990), slotOf(2, 100), slotOf(2, 950), slotOf(2, 960),
          slotOf(3, 300), slotOf(3, 800), slotOf(3, 700), slotOf(4, 0)},
         5, -1},
        {"(4, 3, 3): only the four give way, the quietest of them",
         {slotOf(1, 900), slotOf(1, 500), slotOf(1, 990), slotOf(1, 980), slotOf(2, 100), slotOf(2, 950),
          slotOf(2, 960), slotOf(3, 0), slotOf(3, 800), slotOf(3, 700)},
         5, 1},
        {"(5, 5): the newcomer's own address among the largest",
         {slotOf(1, 0), slotOf(1, 1), slotOf(1, 2), slotOf(1, 3), slotOf(1, 4), slotOf(2, 50), slotOf(2, 51),
          slotOf(2, 52), slotOf(2, 53), slotOf(2, 54)},
         2, 5},
        {"(6, 4): the largest, not the quietest of all",
         {slotOf(1, 0), slotOf(1, 1), slotOf(1, 2), slotOf(1, 3), slotOf(2, 50), slotOf(2, 51), slotOf(2, 52),
          slotOf(2, 53), slotOf(2, 54), slotOf(2, 55)},
         1, 4},
        {"two slots of one address (share 1): the quieter", {slotOf(1, 70), slotOf(1, 60)}, 2, 1},
        {"two slots of two addresses: refused", {slotOf(1, 70), slotOf(2, 60)}, 3, -1},
        {"a kept slot counts but never goes", {kept(slotOf(1, 0)), slotOf(1, 60)}, 2, 1},
        {"every slot of the holder kept: refused", {kept(slotOf(1, 0)), kept(slotOf(1, 60))}, 2, -1},
        {"one that yields goes first, even of a smaller holder over its share",
         {slotOf(1, 0), slotOf(1, 1), slotOf(1, 2), slotOf(1, 3), slotOf(1, 4), slotOf(1, 5), yielding(slotOf(2, 99)),
          slotOf(2, 0), slotOf(2, 1), slotOf(2, 2)},
         3, 6},
        {"one that yields of an address within its share stays",
         {slotOf(1, 0), slotOf(1, 1), slotOf(1, 2), slotOf(1, 3), yielding(slotOf(2, 0)), slotOf(3, 1), slotOf(3, 2),
          slotOf(3, 3), slotOf(4, 4), slotOf(4, 5)},
         5, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VCOM::peerSlotToFree(c.slots.data(), (uint32_t)c.slots.size(), host(c.newcomer), now), c.freed)
            << c.what;
}

// Three slots of one address against a share of 1, with their addresses made unknown one after
// another.
TEST(PeerShare, SlotsOfUnknownAddressesNeitherCountNorGiveWay) {
    std::vector<PeerSlot> slots = {slotOf(1, 0), slotOf(1, 0), slotOf(1, 0)};
    slots[0].known = false;
    EXPECT_EQ(VCOM::peerSlotsOf(slots.data(), 3, host(1)), 2u);
    // Slots 1 and 2 were heard at the same time; the lower index goes.
    EXPECT_EQ(VCOM::peerSlotToFree(slots.data(), 3, host(2), 10), 1);
    slots[1].known = false;
    EXPECT_EQ(VCOM::peerSlotToFree(slots.data(), 3, host(2), 10), -1) << "one known slot is within the share";
    uint32_t a = 0;
    ASSERT_TRUE(VCOM::peerAddressOf(VCOM::VComSocketAddress(4, "10.1.2.3"), a));
    EXPECT_EQ(a, 10u << 24 | 1u << 16 | 2u << 8 | 3u);
    // An address that was never set has no IPv4 value to give, so the call returns false.
    EXPECT_FALSE(VCOM::peerAddressOf(VCOM::VComSocketAddress(), a));
}

}  // namespace
