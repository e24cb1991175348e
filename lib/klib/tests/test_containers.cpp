/*
 * Drives the ring buffer and the vector through heap managers that count requests, so that storage
 * handling is checked from the heap's side as well as through the containers. A case subscribes a
 * counting heap under an id, gives the container that id, and later reads the size, label and
 * totals the heap noted. Inner scopes end before the last checks, because the containers give
 * their final block back on destruction. Tests of pure element order use heap 0 and look only at
 * values.
 */
#include <gtest/gtest.h>

#include <stdlib.h>

#include <string>
#include <vector>

#include "klib/KRingBuffer.h"
#include "klib/KVector.h"
#include "fresh_heap.h"

namespace {

// Serves from malloc and remembers the last request.
class CountingHeap : public KLIB::IHeapManager {
public:
    const char* getName() const override { return "CountingHeap"; }
    unsigned int getMaxBlock() const override { return maxBlock; }
    void* allocateMemory(unsigned int size, bool, const char* label) override {
        lastSize = size;
        lastLabel = label ? label : "";
        ++allocations;
        // A refused request is counted and noted like a served one. The flag is not cleared here,
        // so the heap keeps refusing until a test resets it.
        return failNext ? nullptr : malloc(size);
    }
    kerr_t freeMemory(void* block, bool) override {
        ++frees;
        free(block);
        return KERR_OK;
    }
    // The highest 32-bit value means no practical limit; a test lowers it to make a block too
    // large.
    unsigned int maxBlock = 0xFFFFFFFFu;
    bool failNext = false;
    unsigned int lastSize = 0;
    std::string lastLabel;
    int allocations = 0;
    int frees = 0;
};

// Ids of their own: other tests of this program subscribe low ids. A fresh
// heap for each case, counting from 0.
CountingHeap& countingHeapAt(KLIB::HeapId id) { return klibtest::freshHeapAt<CountingHeap>(id); }

// An element whose construction and destruction are seen.
struct Tracked {
    // Number of Tracked objects now in existence. It is shared by the whole program, so a test
    // sets it to 0 before it builds anything.
    static int live;
    int value = -1;
    Tracked() { ++live; }
    // Copies have to count too, since their destruction lowers the number; otherwise live would
    // fall below the true figure.
    Tracked(const Tracked& o) : value(o.value) { ++live; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --live; }
};
int Tracked::live = 0;

TEST(KRingBuffer, StorageIsOneHeaderedBlockOfPresetElementsFreedThroughItsHeap) {
    CountingHeap& heap = countingHeapAt(20);
    Tracked::live = 0;
    {
        KLIB::KRingBuffer<Tracked> ring;
        ASSERT_EQ(ring.initialize(20, 0x010203), KERR_OK);
        EXPECT_EQ(heap.lastLabel, "KLIB::KRingBuffer");
        // The request is the 8 header bytes plus the elements: 0x010203 is 66051, so with a 4-byte
        // Tracked it is 8 + 264204 = 264212 bytes. The odd count gives each of the three count
        // bytes its own value, which shows a wrong byte order.
        EXPECT_EQ(heap.lastSize, 8u + 0x010203u * sizeof(Tracked));
        // Heap id, then the element count (not a byte count), big-endian.
        const unsigned char* h = ring.storageHeader();
        ASSERT_NE(h, nullptr);
        EXPECT_EQ(h[0], 20);
        EXPECT_EQ(h[1], 0x01);
        EXPECT_EQ(h[2], 0x02);
        EXPECT_EQ(h[3], 0x03);
        // The OR of the four bytes is 0 only if each of them is 0.
        EXPECT_EQ(h[4] | h[5] | h[6] | h[7], 0);
        EXPECT_EQ(Tracked::live, 0x010203);
        EXPECT_EQ(ring.capacity(), 0x010203u);
        EXPECT_EQ(ring.size(), 0u);
        EXPECT_EQ(ring.heapId(), 20);
        // A second initialize returns the first block before taking a new one.
        ASSERT_EQ(ring.initialize(20, 2), KERR_OK);
        EXPECT_EQ(heap.frees, 1);
        // The 66051 old elements were destroyed and two new ones built; a missed destructor call
        // would leave a larger number.
        EXPECT_EQ(Tracked::live, 2);
    }
    // Leaving the scope destroyed the ring and freed the second block, so frees and allocations
    // match.
    EXPECT_EQ(heap.frees, 2);
    EXPECT_EQ(heap.allocations, 2);
    EXPECT_EQ(Tracked::live, 0);
}

TEST(KRingBuffer, RefusedCapacitiesAndHeapsLeaveNoStorage) {
    CountingHeap& small = countingHeapAt(21);
    // The last row asks this heap for 100 elements of 4 bytes; 400 bytes of elements alone exceed
    // the limit of 100.
    small.maxBlock = 100;
    struct Case {
        const char* what;
        KLIB::HeapId heap;
        uint32_t capacity;
        kerr_t expected;
    } cases[] = {
        {"capacity 0", 0, 0, KLIB::KRING_E_CAPACITY},
        {"capacity above 0xFFFFFF", 0, 0x1000000, KLIB::KRING_E_NOMEM},
        {"heap id without manager", 30, 4, KLIB::KRING_E_NOMEM},
        {"heap id above 31", 40, 4, KLIB::KRING_E_NOMEM},
        {"block above the heap's largest", 21, 100, KLIB::KRING_E_NOMEM},
    };
    // Each round starts with a ring that already holds an element in heap 0. A refused initialize
    // must therefore also drop the earlier storage, not just decline the new one. Ids 30 and 40
    // must have no manager for their rows to hold.
    for (const Case& c : cases) {
        KLIB::KRingBuffer<uint32_t> ring;
        ASSERT_EQ(ring.initialize(0, 8), KERR_OK) << c.what;
        EXPECT_EQ(ring.push(1u), KERR_OK);
        EXPECT_EQ(ring.initialize(c.heap, c.capacity), c.expected) << c.what;
        EXPECT_FALSE(ring.hasStorage()) << c.what;
        EXPECT_EQ(ring.capacity(), 0u) << c.what;
        EXPECT_EQ(ring.size(), 0u) << c.what;
        EXPECT_EQ(ring.push(1u), KLIB::KRING_E_NOSTORAGE) << c.what;
        EXPECT_EQ(ring.at(0), nullptr) << c.what;
    }
    // Here the size limit is no obstacle; the heap itself answers null, which must end in the same
    // result code.
    CountingHeap& failing = countingHeapAt(22);
    failing.failNext = true;
    KLIB::KRingBuffer<uint32_t> ring;
    EXPECT_EQ(ring.initialize(22, 4), KLIB::KRING_E_NOMEM);
    EXPECT_FALSE(ring.hasStorage());
}

TEST(KRingBuffer, FullRingDropsTheOldestAndIndexesFromIt) {
    KLIB::KRingBuffer<uint32_t> ring;
    ASSERT_EQ(ring.initialize(0, 3), KERR_OK);
    // Five values go into three places: 4 pushes out 1 and 5 pushes out 2, so 3, 4 and 5 remain,
    // with index 0 at the oldest.
    for (uint32_t v = 1; v <= 5; ++v) ASSERT_EQ(ring.push(v), KERR_OK);
    ASSERT_EQ(ring.size(), 3u);
    EXPECT_EQ(*ring.at(0), 3u);
    EXPECT_EQ(*ring.at(1), 4u);
    EXPECT_EQ(*ring.at(2), 5u);
    EXPECT_EQ(ring.at(3), nullptr);
    ring.clear();
    EXPECT_EQ(ring.size(), 0u);
    EXPECT_EQ(ring.at(0), nullptr);
    EXPECT_EQ(ring.capacity(), 3u);
    // Index 0 must follow the first value pushed after clear, wherever in the storage that lands.
    ASSERT_EQ(ring.push(9u), KERR_OK);
    EXPECT_EQ(*ring.at(0), 9u);
}

TEST(KVector, ReservedRoomFromItsHeapKeptAcrossClear) {
    CountingHeap& heap = countingHeapAt(23);
    {
        KLIB::KVector<int*> v(23, "DBGC::gLowIOList");
        ASSERT_EQ(v.reserve(2), KERR_OK);
        EXPECT_EQ(heap.lastLabel, "DBGC::gLowIOList");
        EXPECT_EQ(heap.allocations, 1);
        int a = 1, b = 2, c = 3;
        ASSERT_EQ(v.push_back(&a), KERR_OK);
        ASSERT_EQ(v.push_back(&b), KERR_OK);
        EXPECT_EQ(heap.allocations, 1);
        ASSERT_EQ(v.push_back(&c), KERR_OK);  // grows, keeping the elements
        ASSERT_EQ(v.size(), 3u);
        EXPECT_EQ(v[0], &a);
        EXPECT_EQ(v[1], &b);
        EXPECT_EQ(v[2], &c);
        // Growing beyond the two reserved places moved the elements to a new block and returned
        // the old one.
        EXPECT_EQ(heap.frees, 1);
        // The capacity after growth is read, not assumed, so the test does not depend on the
        // growth step.
        const uint32_t room = v.capacity();
        v.clear();
        EXPECT_TRUE(v.empty());
        EXPECT_EQ(v.capacity(), room);
    }
    EXPECT_EQ(heap.frees, 2);
}

}  // namespace

TEST(KRingBuffer, PopTakesTheOldestAndAFullRingHasDroppedItsOldestBefore) {
    KLIB::KRingBuffer<int> ring;
    int out = -1;
    EXPECT_FALSE(ring.pop(out)) << "no storage";
    ASSERT_EQ(ring.initialize(0, 3), KERR_OK);
    EXPECT_FALSE(ring.pop(out));
    // A failed pop leaves the caller's variable untouched.
    EXPECT_EQ(out, -1);
    for (int i = 1; i <= 4; ++i) ASSERT_EQ(ring.push(i), KERR_OK);
    std::vector<int> taken;
    while (ring.pop(out)) taken.push_back(out);
    // The fourth push dropped 1, so popping gives 2, 3, 4 and then stops on the empty ring.
    EXPECT_EQ(taken, std::vector<int>({2, 3, 4}));
    EXPECT_EQ(ring.size(), 0u);
    ASSERT_EQ(ring.push(5), KERR_OK);
    EXPECT_TRUE(ring.pop(out));
    EXPECT_EQ(out, 5) << "the indices wrapped";
}
