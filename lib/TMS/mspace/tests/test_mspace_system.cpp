// What a space takes from the system and gives back: segments, direct
// mappings, trimming, the footprint and its limit, destruction.
#include "mspace_test_util.h"

#include <algorithm>
#include <map>
#include <random>
#include <thread>

using namespace mspace_test;

namespace {

// The whole range of n bytes must lie in a single region, so a block that starts in one region and
// runs past its end is refused even if another region follows directly.
bool insideRegions(const mspace_layout_t& l, const void* p, size_t n) {
    for (size_t i = 0; i < l.regions; ++i) {
        const char* b = (const char*)l.region[i].base;
        if ((const char*)p >= b && (const char*)p + n <= b + l.region[i].size) return true;
    }
    return false;
}

// With a gap between mappings no growth can join an earlier segment, so segments and mappings
// match one to one and the footprint is simply their count times the granule.
TEST(MspaceGrowth, SeparateSegmentsAndTheirRelease) {
    MapArena arena(MapArena::kGapped);
    Space s;
    std::vector<char*> blocks;
    for (int i = 0; i < 1000; ++i) {
        char* p = (char*)mspace_malloc(s, 1000);
        ASSERT_NE(p, nullptr);
        // Each block gets its own fill byte, and its last byte is read back below, so overlapping
        // blocks or a segment laid over another would show up.
        memset(p, i & 0xFF, 1000);
        blocks.push_back(p);
    }
    mspace_layout_t l = layoutOf(s);
    EXPECT_GE(l.segments, 16u);
    EXPECT_EQ(mspace_footprint(s), l.segments * kGranule) << "each growth one granule";
    for (char* p : blocks) ASSERT_TRUE(insideRegions(l, p, 1000));
    for (size_t i = 0; i < blocks.size(); ++i) ASSERT_EQ(blocks[i][999], (char)(i & 0xFF));
    for (char* p : blocks) mspace_free(s, p);
    ASSERT_SPACE_OK(s);
    EXPECT_EQ(layoutOf(s).segments, l.segments) << "fewer frees than a release check: nothing given back yet";
    EXPECT_EQ(mspace_trim(s, 0), 1);
    mspace_layout_t after = layoutOf(s);
    EXPECT_EQ(after.segments, 2u) << "the first segment and the one holding top stay";
    EXPECT_EQ(mspace_footprint(s), 2 * kGranule);
    // The maximum records the peak and does not fall with the trim.
    EXPECT_EQ(mspace_max_footprint(s), l.segments * kGranule);
    size_t gone = 0;
    // Regions are matched by base address between the two layouts. A region present before but
    // absent after must really be unmapped, not just dropped from the space's own list.
    for (size_t i = 0; i < l.regions; ++i) {
        bool kept = false;
        for (size_t k = 0; k < after.regions; ++k) kept |= after.region[k].base == l.region[i].base;
        if (!kept) {
            EXPECT_TRUE(fullyUnmapped(l.region[i].base, l.region[i].size));
            ++gone;
        }
    }
    EXPECT_EQ(gone, l.segments - 2);
    EXPECT_EQ(mspace_trim(s, 0), 0) << "nothing left to give back";
}

// The opposite case to the gapped one: each new mapping touches the end of the last, so the space
// must lengthen its only segment instead of adding one.
TEST(MspaceGrowth, AdjoiningMappingExtendsTheTopSegment) {
    MapArena arena(MapArena::kAdjacent);
    Space s;
    std::vector<void*> blocks;
    for (int i = 0; i < 300; ++i) blocks.push_back(mspace_malloc(s, 1000));
    mspace_layout_t l = layoutOf(s);
    EXPECT_EQ(l.segments, 1u);
    EXPECT_EQ(l.region[0].size, mspace_footprint(s));
    EXPECT_GT(mspace_footprint(s), 4 * kGranule);
    // A request of this size stays below the 256 KiB chunk size at which direct mapping starts, so
    // it too has to come from the growing segment.
    void* big = mspace_malloc(s, 100000);
    ASSERT_NE(big, nullptr);
    memset(big, 1, 100000);
    ASSERT_SPACE_OK(s);
    for (void* p : blocks) mspace_free(s, p);
    mspace_free(s, big);
    EXPECT_EQ(mspace_trim(s, 0), 1);
    EXPECT_EQ(mspace_footprint(s), kGranule) << "the tail of the one segment is cut off";
    // The layout taken before the big block is used here. It covers at least the part of the tail
    // that existed then, which must now be gone from one granule past the base onwards.
    EXPECT_TRUE(fullyUnmapped((char*)l.region[0].base + kGranule, l.region[0].size - kGranule));
    ASSERT_SPACE_OK(s);
    // And it grows again from there.
    void* again = mspace_malloc(s, 200000);
    ASSERT_NE(again, nullptr);
    EXPECT_SPACE_OK(s);
}

// The keepcost figure is read as the current size of top. A request of n bytes, n a multiple of
// 16, takes a chunk of n + 16, so asking for keepcost - 32 leaves exactly 16 bytes of top.
TEST(MspaceGrowth, TopIsNeverUsedUpAndATinyOldTopPinsNothing) {
    MapArena arena(MapArena::kGapped);
    Space s;
    // All of top but its last 16 bytes: still from the first segment.
    void* p = mspace_malloc(s, mspace_mallinfo(s).keepcost - 32);
    EXPECT_EQ(layoutOf(s).segments, 1u);
    EXPECT_EQ(mspace_mallinfo(s).keepcost, 16u);
    ASSERT_SPACE_OK(s);
    // Those 16 bytes can hold no block: the space grows, they stay behind.
    void* q = mspace_malloc(s, 16);
    // Even the smallest request here needs a 32-byte chunk, 16 for the block and 16 of overhead,
    // which is more than the 16 bytes left.
    EXPECT_EQ(layoutOf(s).segments, 2u);
    ASSERT_SPACE_OK(s);
    // The same in the second segment, then a third one...
    void* r = mspace_malloc(s, mspace_mallinfo(s).keepcost - 32);
    // This block stays in use and sits in the third segment, which also holds top, so freeing q
    // and r empties the second segment and no other.
    void* w = mspace_malloc(s, 16);
    EXPECT_EQ(layoutOf(s).segments, 3u);
    ASSERT_SPACE_OK(s);
    // ...and the emptied second segment goes back despite its leftover.
    mspace_free(s, q);
    mspace_free(s, r);
    EXPECT_EQ(mspace_trim(s, 0), 1);
    EXPECT_EQ(layoutOf(s).segments, 2u);
    EXPECT_EQ(mspace_footprint(s), 2 * kGranule);
    // A request for exactly all of top is not taken from it either.
    size_t top = mspace_mallinfo(s).keepcost;
    // The chunk for top - 16 bytes is exactly top bytes long. Serving it would leave a top of size
    // zero, so the space has to grow instead.
    void* x = mspace_malloc(s, top - 16);
    ASSERT_NE(x, nullptr);
    EXPECT_EQ(layoutOf(s).segments, 3u);
    EXPECT_SPACE_OK(s);
    (void)p;
    (void)w;
}

// Blocks are freed in the order they were allocated, so by the time of the check the early
// segments hold no block in use and can go.
TEST(MspaceGrowth, ReleaseCheckRunsEvery4095Frees) {
    MapArena arena(MapArena::kGapped);
    Space s;
    std::vector<void*> blocks;
    for (int i = 0; i < 5000; ++i) blocks.push_back(mspace_malloc(s, 200));
    const size_t segs = layoutOf(s).segments;
    ASSERT_GE(segs, 10u);
    // This stops one free short of the check: 4094 frees, indexes 0 to 4093, must leave the
    // segment count alone. The free of index 4094 is the 4095th.
    for (int i = 0; i < 4094; ++i) mspace_free(s, blocks[i]);
    EXPECT_EQ(layoutOf(s).segments, segs);
    mspace_free(s, blocks[4094]);
    size_t now = layoutOf(s).segments;
    EXPECT_LT(now, segs) << "wholly free segments went back on the 4095th free";
    EXPECT_EQ(mspace_footprint(s), now * kGranule);
    // The remaining 905 frees are too few to reach a second check; they only show that the space
    // is still sound after the release.
    for (size_t i = 4095; i < blocks.size(); ++i) mspace_free(s, blocks[i]);
    EXPECT_SPACE_OK(s);
}

// Wholly free segments given back by the release check stay mapped, up to
// 2 MiB, and the next growth takes them before it maps anything new; an
// explicit trim and destruction unmap them.
struct ReserveFixture {
    static constexpr size_t kLimit = 0x200000;
    // Members are built in this order and destroyed in reverse, so the arena is in place before
    // the space makes its first mapping and is still there when the space goes.
    MapArena arena{MapArena::kGapped};
    Space s;
    mspace_layout_t grown{};
    // Grows to well over the bound, then frees everything so that the 4095th
    // free finds all but the top segment wholly free.
    void growAndRelease() {
        std::vector<void*> blocks;
        // Five blocks more than the check interval: the 4095th free triggers the release, and the
        // last five frees cannot trigger another.
        for (int i = 0; i < 4100; ++i) blocks.push_back(mspace_malloc(s, 700));
        grown = layoutOf(s);
        // The space must outgrow the bound by a clear margin, otherwise everything released would
        // fit in the reserve and nothing would be unmapped.
        ASSERT_GT(grown.segments * kGranule, kLimit + 4 * kGranule);
        // Staying under the array bound means the recorded layout holds each region; the later
        // accounting by region relies on that.
        ASSERT_LT(grown.regions, (size_t)MSPACE_CHECK_MAX_REGIONS);
        for (void* p : blocks) mspace_free(s, p);
    }
    // Sorts the regions recorded in grown by what became of them. Those still in the layout now
    // are skipped, those fully unmapped are counted through the pointer, and those still mapped
    // though no longer listed are returned as the reserve. It is meaningful only after
    // growAndRelease().
    size_t keptOldRegions(const mspace_layout_t& now, size_t* unmapped) const {
        size_t kept = 0;
        *unmapped = 0;
        for (size_t i = 0; i < grown.regions; ++i) {
            bool live = false;
            for (size_t k = 0; k < now.regions; ++k) live |= now.region[k].base == grown.region[i].base;
            if (live) continue;
            if (fullyUnmapped(grown.region[i].base, grown.region[i].size))
                ++*unmapped;
            else if (mapped(grown.region[i].base, grown.region[i].size))
                ++kept;
        }
        return kept;
    }
};

TEST(MspaceReserve, ReleasedSegmentsAreKeptUpToTheBoundAndReused) {
    ReserveFixture f;
    // A failed ASSERT inside the helper leaves only the helper, so the wrapper is needed to stop
    // this test as well.
    ASSERT_NO_FATAL_FAILURE(f.growAndRelease());
    mspace_layout_t after = layoutOf(f.s);
    EXPECT_LT(after.segments, f.grown.segments);
    EXPECT_EQ(after.reserved, ReserveFixture::kLimit) << "more was freed than the bound keeps";
    EXPECT_EQ(mspace_footprint(f.s), after.segments * kGranule) << "the reserve is not part of the footprint";
    size_t unmapped = 0;
    // The reserve size reported by the space is checked against the memory itself: the old regions
    // that are still mapped but not listed must add up to the same bytes.
    EXPECT_EQ(f.keptOldRegions(after, &unmapped) * kGranule, ReserveFixture::kLimit);
    // Each segment that grew is now in exactly one state: still in use by the space, held in
    // reserve, or unmapped. Subtracting the first two from the total gives the third.
    EXPECT_EQ(unmapped, f.grown.segments - after.segments - ReserveFixture::kLimit / kGranule);

    // Growing again takes reserved segments: no new mapping.
    const size_t calls = f.arena.calls();
    const size_t fp = mspace_footprint(f.s);
    std::vector<char*> again;
    for (int i = 0; i < 1000; ++i) {
        char* p = (char*)mspace_malloc(f.s, 700);
        ASSERT_NE(p, nullptr);
        memset(p, i & 0xFF, 700);
        again.push_back(p);
    }
    // The arena's call count is unchanged, so the 1000 new blocks were served without asking the
    // system for memory.
    EXPECT_EQ(f.arena.calls(), calls);
    mspace_layout_t regrown = layoutOf(f.s);
    EXPECT_GT(mspace_footprint(f.s), fp);
    // What the footprint gains the reserve loses, byte for byte: a segment moves from one to the
    // other and is not counted twice.
    EXPECT_EQ(mspace_footprint(f.s) - fp, after.reserved - regrown.reserved);
    for (size_t i = 0; i < again.size(); ++i) ASSERT_EQ(again[i][699], (char)(i & 0xFF));
    ASSERT_SPACE_OK(f.s);

    // An explicit trim gives the reserve back to the system.
    for (char* p : again) mspace_free(f.s, p);
    EXPECT_EQ(mspace_trim(f.s, 0), 1);
    mspace_layout_t trimmed = layoutOf(f.s);
    EXPECT_EQ(trimmed.reserved, 0u);
    // Each old region is now either listed in the layout or unmapped; none is left mapped without
    // being listed.
    EXPECT_EQ(f.keptOldRegions(trimmed, &unmapped), 0u);
    EXPECT_EQ(mspace_trim(f.s, 0), 0) << "nothing left to give back";
    EXPECT_SPACE_OK(f.s);
}

// The reserve is outside the footprint, so there are two ways it could slip through: taken back
// past the limit, or forgotten when the space is destroyed.
TEST(MspaceReserve, FootprintLimitAndDestructionCoverTheReserve) {
    ReserveFixture f;
    ASSERT_NO_FATAL_FAILURE(f.growAndRelease());
    const mspace_layout_t after = layoutOf(f.s);
    ASSERT_GT(after.reserved, 0u);
    // A reserved segment comes back only within the footprint limit.
    const size_t limit = mspace_footprint(f.s);
    mspace_set_footprint_limit(f.s, limit);
    errno = 0;
    int n = 0;
    while (n < 1000 && mspace_malloc(f.s, 700) != nullptr) ++n;
    // The loop must have ended through a null result and not through its own bound, which also
    // makes the errno value below that of the failing call.
    EXPECT_LT(n, 1000);
    EXPECT_EQ(errno, ENOMEM);
    EXPECT_EQ(mspace_footprint(f.s), limit);
    // The refused growth must not have used up or dropped a reserved segment on the way.
    EXPECT_EQ(layoutOf(f.s).reserved, after.reserved);
    mspace_set_footprint_limit(f.s, ~(size_t)0);
    // Destruction unmaps the reserve with everything else.
    const size_t fp = mspace_footprint(f.s);
    // The return value counts the bytes unmapped, so the reserve is added to the footprint here
    // although the footprint itself leaves it out.
    EXPECT_EQ(f.s.destroy(), fp + after.reserved);
    size_t unmapped = 0;
    // An empty layout has no regions, so no old region counts as live and each one must be found
    // unmapped.
    mspace_layout_t none{};
    EXPECT_EQ(f.keptOldRegions(none, &unmapped), 0u);
    EXPECT_EQ(unmapped, f.grown.regions);
}

TEST(MspaceGrowth, FailedMappingGivesNull) {
    MapArena arena(MapArena::kFail);
    EXPECT_EQ(create_mspace(0, 0), nullptr);
    // Mapping has to work again for the space to be created at all; it is switched off only
    // afterwards, so that the failures below hit growth.
    arena.setMode(MapArena::kAdjacent);
    Space s;
    ASSERT_NE(s.get(), nullptr);
    arena.setMode(MapArena::kFail);
    void* small = mspace_malloc(s, 1000);
    EXPECT_NE(small, nullptr) << "the first segment still has room";
    // The two sizes fail on different paths: 100000 bytes would need a larger segment, while
    // 300000 is past 256 KiB and would get a direct mapping.
    for (size_t n : {size_t(100000), size_t(300000)}) {
        errno = 0;
        EXPECT_EQ(mspace_malloc(s, n), nullptr) << n;
        EXPECT_EQ(errno, ENOMEM);
    }
    // A failed request must leave no trace in the accounting, whichever path it took.
    EXPECT_EQ(mspace_footprint(s), kGranule);
    EXPECT_SPACE_OK(s);
}

// Each row uses a fresh space, so the footprint before the request is a clean base and at most one
// direct mapping exists.
TEST(MspaceDirect, LargeRequestsAreMappedAndReleased) {
    struct Row { size_t n; bool mapped; };
    const Row rows[] = {
        {0x40000 - 32, false}, // chunk just below 256 KiB: from a segment
        {0x40000 - 16, true},  // chunk of exactly 256 KiB
        {0x40000, true},
        {0x41000 - 48, true},  // chunk, link record and trailer fill whole pages exactly
        {3u << 20, true},
    };
    for (const Row& r : rows) {
        Space s;
        size_t fp0 = mspace_footprint(s);
        char* p = (char*)mspace_malloc(s, r.n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ((uintptr_t)p % 16, 0u);
        EXPECT_GE(mspace_usable_size(p), r.n);
        // Touching the first and last byte shows that the mapping really covers the whole request.
        p[0] = 1;
        p[r.n - 1] = 2;
        mspace_layout_t l = layoutOf(s);
        EXPECT_EQ(l.direct_maps, r.mapped ? 1u : 0u) << r.n;
        if (r.mapped) {
            // The chunk plus 48 bytes is rounded up to whole pages. With 4096-byte pages, a chunk
            // of 262144 gives 262192, which rounds to 65 pages or 266240 bytes.
            size_t msize = (chunkFor(r.n) + 48 + pageSize() - 1) / pageSize() * pageSize();
            EXPECT_EQ(mspace_footprint(s), fp0 + msize) << r.n;
            // The only direct mapping is expected as the last region in the layout. It is copied
            // before the free, since its address is needed afterwards to test that it is gone.
            mspace_region_t region = l.region[l.regions - 1];
            mspace_free(s, p);
            EXPECT_EQ(mspace_footprint(s), fp0);
            EXPECT_TRUE(fullyUnmapped(region.base, region.size));
        } else {
            EXPECT_EQ(mspace_footprint(s) % kGranule, 0u);
            mspace_free(s, p);
        }
        EXPECT_SPACE_OK(s);
    }
}

// The call returns the previous setting, which is why setting the same value twice gives 0 and
// then 1. Switching it back affects later requests only: p stays in its segment while q gets a
// direct mapping.
TEST(MspaceDirect, TrackLargeChunksKeepsThemInSegments) {
    Space s;
    EXPECT_EQ(mspace_track_large_chunks(s, 1), 0) << "direct mapping was on";
    EXPECT_EQ(mspace_track_large_chunks(s, 1), 1);
    void* p = mspace_malloc(s, 1 << 20);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(layoutOf(s).direct_maps, 0u);
    EXPECT_EQ(mspace_track_large_chunks(s, 0), 1);
    void* q = mspace_malloc(s, 1 << 20);
    EXPECT_EQ(layoutOf(s).direct_maps, 1u);
    EXPECT_EQ(mspace_track_large_chunks(s, 0), 0);
    mspace_free(s, p);
    mspace_free(s, q);
    EXPECT_SPACE_OK(s);
}

// The initial capacity leaves a very large top. Freeing even a small block next to it is enough to
// make the space cut top back to one granule, without an explicit trim.
TEST(MspaceTrim, TopAboveThresholdIsGivenBackOnFree) {
    Space s(8u << 20);
    EXPECT_EQ(mspace_footprint(s), (8u << 20) + kGranule);
    void* p = mspace_malloc(s, 100);
    mspace_free(s, p);
    EXPECT_EQ(mspace_footprint(s), kGranule);
    EXPECT_EQ(mspace_max_footprint(s), (8u << 20) + kGranule);
    EXPECT_SPACE_OK(s);
}

TEST(MspaceTrim, ExplicitTrimKeepsThePad) {
    Space s(1u << 20);
    const size_t fp0 = mspace_footprint(s);
    EXPECT_EQ(mspace_trim(s, 256u << 10), 1);
    size_t fp = mspace_footprint(s);
    EXPECT_LT(fp, fp0);
    EXPECT_GE(mspace_mallinfo(s).keepcost, 256u << 10);
    // The pad is a lower bound on what stays in top. Since memory goes back in whole granules and
    // the space needs some room of its own, up to two granules more are accepted.
    EXPECT_LE(fp, (256u << 10) + 2 * kGranule);
    EXPECT_EQ(fp % kGranule, 0u);
    EXPECT_EQ(mspace_trim(s, 0), 1);
    EXPECT_EQ(mspace_footprint(s), kGranule);
    EXPECT_EQ(mspace_trim(s, 0), 0);
    // The largest possible pad must not wrap around in the size arithmetic and pass for a small
    // one.
    EXPECT_EQ(mspace_trim(s, ~(size_t)0), 0);
    EXPECT_SPACE_OK(s);
}

TEST(MspaceTrim, CallerMemoryIsNeverTrimmed) {
    std::vector<char> buffer(4u << 20);
    mspace s = create_mspace_with_base(buffer.data(), buffer.size(), 0);
    ASSERT_NE(s, nullptr);
    size_t fp = mspace_footprint(s);
    void* p = mspace_malloc(s, 100);
    mspace_free(s, p); // top is far above the threshold but not the allocator's to unmap
    EXPECT_EQ(mspace_trim(s, 0), 0);
    EXPECT_EQ(mspace_footprint(s), fp);
    EXPECT_SPACE_OK(s);
    // The space lives inside the buffer, so it is destroyed by hand here, before the vector
    // releases that memory at the end of the scope.
    destroy_mspace(s);
}

TEST(MspaceFootprint, LimitIsRoundedAndHonoured) {
    Space s;
    EXPECT_EQ(mspace_footprint_limit(s), ~(size_t)0) << "none by default";
    // The call returns the limit actually set: 100000 bytes are rounded up to whole granules, here
    // two.
    EXPECT_EQ(mspace_set_footprint_limit(s, 100000), 2 * kGranule);
    EXPECT_EQ(mspace_footprint_limit(s), 2 * kGranule);
    std::vector<void*> blocks;
    for (;;) {
        // Cleared before each attempt, so that the value seen after the loop comes from the
        // request that failed.
        errno = 0;
        void* p = mspace_malloc(s, 1000);
        if (p == nullptr) break;
        blocks.push_back(p);
        // Ends the test instead of looping on if the limit were not applied.
        ASSERT_LT(blocks.size(), 1000u);
    }
    EXPECT_EQ(errno, ENOMEM);
    EXPECT_EQ(mspace_footprint(s), 2 * kGranule);
    EXPECT_GE(blocks.size(), 100u);
    EXPECT_EQ(mspace_malloc(s, 300000), nullptr) << "a direct mapping counts too";
    EXPECT_EQ(mspace_set_footprint_limit(s, ~(size_t)0), ~(size_t)0);
    void* big = mspace_malloc(s, 300000);
    EXPECT_NE(big, nullptr);
    EXPECT_NE(mspace_malloc(s, 1000), nullptr);
    // Zero stays zero and is not raised to one granule. It lies below the present footprint, which
    // is allowed: existing blocks stay, but nothing more can be mapped.
    EXPECT_EQ(mspace_set_footprint_limit(s, 0), 0u);
    EXPECT_EQ(mspace_malloc(s, 300000), nullptr);
    // Rounding this value up to a granule would overflow, so it becomes the largest value, which
    // means no limit.
    EXPECT_EQ(mspace_set_footprint_limit(s, ~(size_t)0 - 5), ~(size_t)0);
    EXPECT_SPACE_OK(s);
}

TEST(MspaceDestroy, ReleasesEveryMapping) {
    MapArena arena(MapArena::kGapped);
    Space s;
    std::vector<void*> keep;
    for (int i = 0; i < 400; ++i) keep.push_back(mspace_malloc(s, 700 + i));
    // Freeing every third block leaves holes between blocks in use, so destruction meets segments
    // that are only partly free.
    for (int i = 0; i < 400; i += 3) mspace_free(s, keep[i]);
    mspace_malloc(s, 300000);                  // direct mappings never freed
    mspace_memalign(s, 0x10000, 500000);
    mspace_malloc(s, 2u << 20);
    mspace_layout_t l = layoutOf(s);
    EXPECT_GE(l.segments, 3u);
    EXPECT_EQ(l.direct_maps, 3u);
    size_t total = 0;
    for (size_t i = 0; i < l.regions; ++i) total += l.region[i].size;
    EXPECT_EQ(total, mspace_footprint(s));
    // Read beforehand, because the space cannot be asked once it is destroyed.
    size_t fp = mspace_footprint(s);
    EXPECT_EQ(s.destroy(), fp);
    for (size_t i = 0; i < l.regions; ++i) EXPECT_TRUE(fullyUnmapped(l.region[i].base, l.region[i].size)) << i;
}

// The test keeps its own map of free chunks and predicts each answer by a plain linear search, so
// the space's faster lookup is checked against a simple model.
TEST(MspaceTrie, LargeRequestsTakeTheBestFit) {
    // Free chunks of many sizes (several of each size) kept apart by small
    // blocks in use; every request must get the least chunk that fits.
    Space s(8u << 20);
    // The fixed seed makes each run repeat the same sizes and requests, so a failing round can be
    // reproduced.
    std::mt19937 rng(7);
    std::vector<size_t> sizes;
    // Sizes are multiples of 16 from 256 to 24240, so a request of c - 16 bytes gives a chunk of
    // exactly c.
    for (int i = 0; i < 150; ++i) sizes.push_back(256 + 16 * (rng() % 1500));
    for (int i = 0; i < 50; ++i) sizes.push_back(sizes[rng() % sizes.size()]);
    for (int i = 0; i < 30; ++i) sizes.push_back((size_t)(1 + rng() % 15) << 13); // some large powers
    std::vector<void*> blocks;
    for (size_t c : sizes) {
        blocks.push_back(mspace_malloc(s, c - 16));
        // This small block stays in use for the whole test. Without it, freed neighbours would
        // merge and the chunk sizes in the model would be wrong.
        mspace_malloc(s, 16);
    }
    std::map<uintptr_t, size_t> free_chunks; // chunk address -> size
    for (size_t i = 0; i < blocks.size(); ++i) {
        free_chunks[(uintptr_t)blocks[i] - 16] = sizes[i];
        mspace_free(s, blocks[i]);
    }
    ASSERT_SPACE_OK(s);
    for (int round = 0; round < 400; ++round) {
        // Requests reach 32240 bytes, past most of the chunks, so rounds where nothing fits can
        // occur too.
        size_t nb = 256 + 16 * (rng() % 2000);
        auto best = free_chunks.end();
        for (auto it = free_chunks.begin(); it != free_chunks.end(); ++it) {
            if (it->second >= nb && (best == free_chunks.end() || it->second < best->second)) best = it;
        }
        char* p = (char*)mspace_malloc(s, nb - 16);
        ASSERT_NE(p, nullptr);
        uintptr_t c = (uintptr_t)p - 16;
        if (best == free_chunks.end()) {
            EXPECT_EQ(free_chunks.count(c), 0u) << "nothing fits: from top";
            continue;
        }
        auto got = free_chunks.find(c);
        ASSERT_NE(got, free_chunks.end()) << "round " << round << ": not a free chunk";
        // Sizes are compared, not addresses: several chunks may have the same size and any of them
        // is a correct best fit.
        ASSERT_EQ(got->second, best->second) << "round " << round << " nb " << nb;
        size_t rest = got->second - nb;
        free_chunks.erase(got);
        // The unused end of a split chunk becomes a free chunk if it can stand alone. A 400-byte
        // chunk serving 352 leaves 48, recorded at c + 352; serving 384 leaves 16, too little to
        // be a chunk, so nothing is recorded.
        if (rest >= 32) free_chunks[c + nb] = rest;
        if (round % 50 == 0) {
            ASSERT_SPACE_OK(s);
        }
    }
    EXPECT_SPACE_OK(s);
}

TEST(MspaceTrie, ExactListsMeetTheTriesAtTheirBounds) {
    // Chunks from 256 bytes to below 8 KiB sit in exact-size lists, larger
    // ones in tries: a best fit must see both sides of either bound.
    const size_t freed[] = {256, 8176, 8192, 20000};
    struct Row {
        size_t nb;   // chunk size asked for
        size_t from; // size of the free chunk that serves it, 0: from top
    };
    const Row rows[] = {
        {240, 256},     // small request, no small chunk: the least medium one
        {256, 256},     // lowest list
        {272, 8176},    // the next list up with a chunk, far above
        {8176, 8176},   // highest list
        {8192, 8192},   // lowest trie
        {8208, 20000},  // above every list: the tries only
        {20016, 0},     // nothing fits
    };
    for (const Row& r : rows) {
        // A fresh space for each row, so that the split left by one request cannot serve the next.
        Space s(1u << 20);
        std::map<uintptr_t, size_t> chunks; // chunk address -> size
        std::vector<void*> blocks;
        for (size_t c : freed) {
            blocks.push_back(mspace_malloc(s, c - 16));
            mspace_malloc(s, 16); // keeps them apart
            chunks[(uintptr_t)blocks.back() - 16] = c;
        }
        for (void* b : blocks) mspace_free(s, b);
        ASSERT_SPACE_OK(s);
        char* p = (char*)mspace_malloc(s, r.nb - 16);
        ASSERT_NE(p, nullptr) << r.nb;
        auto got = chunks.find((uintptr_t)p - 16);
        // A block served from top has an address that matches none of the four freed chunks.
        if (r.from == 0) {
            EXPECT_EQ(got, chunks.end()) << r.nb << ": from top";
        } else {
            ASSERT_NE(got, chunks.end()) << r.nb << ": not a free chunk";
            EXPECT_EQ(got->second, r.from) << r.nb;
        }
        EXPECT_SPACE_OK(s);
    }
}

// The freed sizes are 13, 14, 20, 14 and 40 MiB, with small blocks between them to prevent
// merging. All lie far above the direct mapping size, yet top is large enough to serve them first.
TEST(MspaceTrie, HugeChunksInTheLastBin) {
    Space s(128u << 20);
    ASSERT_NE(s.get(), nullptr);
    const size_t MiB = 1u << 20;
    const size_t sizes[] = {13 * MiB, 14 * MiB, 20 * MiB, 14 * MiB, 40 * MiB};
    void* b[5];
    for (int i = 0; i < 5; ++i) {
        b[i] = mspace_malloc(s, sizes[i]);
        ASSERT_NE(b[i], nullptr);
        mspace_malloc(s, 16);
    }
    EXPECT_EQ(layoutOf(s).direct_maps, 0u) << "served from top while it lasts";
    for (int i = 0; i < 5; ++i) mspace_free(s, b[i]);
    ASSERT_SPACE_OK(s);
    void* x = mspace_malloc(s, 13 * MiB + MiB / 2);
    EXPECT_TRUE(x == b[1] || x == b[3]) << "one of the two 14 MiB chunks";
    // This splits the 40 MiB chunk and leaves about 15 MiB free. That remainder must not be chosen
    // below, where a closer fit exists for each request.
    void* y = mspace_malloc(s, 25 * MiB);
    EXPECT_EQ(y, b[4]);
    void* z = mspace_malloc(s, 13 * MiB);
    EXPECT_EQ(z, b[0]);
    // Free at this point are the other 14 MiB chunk, the 20 MiB one and the remainder of about 15
    // MiB. The 14 MiB chunk is the least that fits, and which of the two is left depends on x.
    void* w = mspace_malloc(s, 14 * MiB - 64);
    EXPECT_EQ(w, x == b[1] ? b[3] : b[1]);
    void* v = mspace_malloc(s, 19 * MiB);
    EXPECT_EQ(v, b[2]);
    EXPECT_SPACE_OK(s);
}

TEST(MspaceThreads, OneSpacePerThread) {
    std::vector<std::thread> threads;
    // Sized before the threads start, and each thread writes only its own element, so no lock is
    // needed.
    std::vector<std::string> errors(4);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &errors] {
            mspace s = create_mspace(20000, 0);
            std::mt19937 rng(t);
            std::vector<void*> live;
            for (int i = 0; i < 3000; ++i) {
                if (live.empty() || rng() % 3 != 0) {
                    live.push_back(mspace_malloc(s, rng() % 3000));
                } else {
                    size_t k = rng() % live.size();
                    // The space is passed as null, so the call has only the block itself to find
                    // where it belongs, while other threads work on their own spaces.
                    mspace_free(nullptr, live[k]);
                    // The last element fills the gap, which keeps removal cheap; the order of live
                    // blocks does not matter.
                    live[k] = live.back();
                    live.pop_back();
                }
            }
            const char* e = mspace_check(s, nullptr);
            if (e != nullptr) errors[t] = e;
            destroy_mspace(s);
        });
    }
    // All threads must be joined before the error strings are read.
    for (std::thread& th : threads) th.join();
    for (const std::string& e : errors) EXPECT_EQ(e, "");
}

} // namespace
