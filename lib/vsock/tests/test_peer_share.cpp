// The share of a server's slots an address may hold, and which slot gives
// way for a newcomer when every slot is taken.
#include <gtest/gtest.h>

#include <vector>

#include "vsock/PeerShare.h"
#include "vsock/VComSocketAddress.h"

using VCOM::PeerSlot;

namespace {

uint32_t host(uint8_t d) { return 127u << 24 | d; }

// A slot of 127.0.0.d, last heard at the millisecond count given.
PeerSlot slotOf(uint8_t d, uint32_t heardAt) {
    PeerSlot s;
    s.held = true;
    s.known = true;
    s.address = host(d);
    s.heardAt = heardAt;
    return s;
}

TEST(PeerShare, AboutAThirdOfTheSlotsAtLeastOne) {
    const struct {
        uint32_t slots, share;
    } cases[] = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {4, 1}, {7, 2}, {10, 3}, {15, 4}};
    for (const auto& c : cases) {
        EXPECT_EQ(VCOM::peerShare(c.slots), c.share) << c.slots;
        if (c.slots >= 4) EXPECT_LT(3 * c.share, c.slots) << "three addresses never fill " << c.slots;
    }
}

TEST(PeerShare, TheLongestSilentSlotOfTheLargestHolderGivesWay) {
    const uint32_t now = 100000;
    const struct Case {
        const char* what;
        std::vector<PeerSlot> slots;
        uint8_t newcomer;
        int32_t freed;
    } cases[] = {
        {"ten slots of four addresses (3, 3, 3, 1): the quietest of the threes",
         {slotOf(1, 900), slotOf(1, 500), slotOf(1, 990), slotOf(2, 100), slotOf(2, 950), slotOf(2, 960),
          slotOf(3, 300), slotOf(3, 800), slotOf(3, 700), slotOf(4, 0)},
         5, 3},
        {"a newcomer of an address below its share is served too",
         {slotOf(1, 900), slotOf(1, 500), slotOf(1, 990), slotOf(2, 100), slotOf(2, 950), slotOf(2, 960),
          slotOf(3, 300), slotOf(3, 800), slotOf(3, 700), slotOf(4, 0)},
         4, 3},
        {"the largest holder loses its own quietest, not another's",
         {slotOf(1, 10), slotOf(2, 0), slotOf(2, 40), slotOf(3, 20), slotOf(1, 30), slotOf(2, 30), slotOf(4, 1)},
         5, 1},
        {"two slots of two addresses: the quieter goes", {slotOf(1, 70), slotOf(2, 60)}, 3, 1},
        {"an address at its share is refused", {slotOf(1, 70), slotOf(2, 60)}, 1, -1},
        {"no address holds more than the newcomer's", {slotOf(1, 1), slotOf(2, 2), slotOf(3, 3), slotOf(4, 4),
                                                      slotOf(5, 5), slotOf(6, 6), slotOf(7, 7)},
         7, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(VCOM::peerSlotToFree(c.slots.data(), (uint32_t)c.slots.size(), host(c.newcomer), now), c.freed)
            << c.what;
}

TEST(PeerShare, SlotsOfUnknownAddressesNeitherCountNorGiveWay) {
    std::vector<PeerSlot> slots = {slotOf(1, 0), slotOf(1, 0)};
    slots[0].known = false;
    EXPECT_EQ(VCOM::peerSlotsOf(slots.data(), 2, host(1)), 1u);
    EXPECT_EQ(VCOM::peerSlotToFree(slots.data(), 2, host(2), 10), 1);
    slots[1].known = false;
    EXPECT_EQ(VCOM::peerSlotToFree(slots.data(), 2, host(2), 10), -1);
    uint32_t a = 0;
    ASSERT_TRUE(VCOM::peerAddressOf(VCOM::VComSocketAddress(4, "10.1.2.3"), a));
    EXPECT_EQ(a, 10u << 24 | 1u << 16 | 2u << 8 | 3u);
    EXPECT_FALSE(VCOM::peerAddressOf(VCOM::VComSocketAddress(), a));
}

}  // namespace
