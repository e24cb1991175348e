// Block sizes, alignment, the calls around malloc and free, statistics and
// process-wide parameters.
#include "mspace_test_util.h"

#include <stddef.h>
#include <stdio.h>

#include <set>
#include <string>

using namespace mspace_test;

namespace {

// Exercises the allocator's calls one topic at a time, on spaces that a test creates for itself,
// and judges the outcome from pointers, usable sizes, footprints, the mallinfo figures and the
// consistency walk. Many expectations depend on which chunk lies next to which, so the order of
// the allocations is part of a test, and blocks called guard or wall stay in use to keep a freed
// block from merging with top. Parameters set through mspace_mallopt hold for the whole process,
// so the tests that change them put the usual values back before they end.
TEST(MspaceCreate, FirstSegmentSize) {
    struct Row { size_t capacity; size_t footprint; };
    const Row rows[] = {
        {0, kGranule},            // one granule
        {20000, kGranule},        // the thread heaps' size: still one granule
        {kGranule - 1024, kGranule},
        {kGranule, 2 * kGranule}, // the capacity plus the space's own bookkeeping
        {100000, 2 * kGranule},
        {1 << 20, (1 << 20) + kGranule},
    };
    // The rows sit on both sides of the point where bookkeeping spills into another granule: 65536
    // - 1024 still fits in 65536, while 65536 itself needs 131072.
    for (const Row& r : rows) {
        Space s(r.capacity);
        ASSERT_NE(s.get(), nullptr) << r.capacity;
        EXPECT_EQ(mspace_footprint(s), r.footprint) << r.capacity;
        EXPECT_EQ(mspace_max_footprint(s), r.footprint) << r.capacity;
        mspace_layout_t l = layoutOf(s);
        EXPECT_EQ(l.segments, 1u);
        EXPECT_EQ(l.region[0].size, r.footprint);
        EXPECT_TRUE(mapped(l.region[0].base, l.region[0].size));
        // The capacity is really there: one block of that size needs no growth.
        void* p = mspace_malloc(s, r.capacity);
        // A direct mapping would raise the footprint, so the unchanged figure below also proves
        // that even the 1 MiB block came out of the first segment.
        ASSERT_NE(p, nullptr);
        EXPECT_EQ(mspace_footprint(s), r.footprint) << r.capacity;
        mspace_free(s, p);
    }
}

TEST(MspaceCreate, AbsurdCapacityGivesNull) {
    // The largest value wraps as soon as anything is added to it. Half of it does not wrap when a
    // granule is added, so there the refusal has to come from a limit or from the failed mapping.
    EXPECT_EQ(create_mspace(~(size_t)0, 0), nullptr);
    EXPECT_EQ(create_mspace(~(size_t)0 / 2, 0), nullptr);
}

TEST(MspaceMalloc, ChunkSizeAndAlignment) {
    // n + 16 rounded up to 16 and at least 32; the block is the chunk minus 16.
    struct Row { size_t n; size_t usable; };
    // The sizes come in pairs around the rounding steps. For 17 the sum is 33, which rounds up to
    // a chunk of 48 and leaves 32 usable; for 0 the sum is 16, which the minimum lifts to 32,
    // leaving 16.
    const Row rows[] = {{0, 16}, {1, 16}, {15, 16}, {16, 16}, {17, 32}, {32, 32}, {33, 48},
                        {100, 112}, {224, 224}, {225, 240}, {240, 240}, {241, 256}, {1000, 1008},
                        {4096, 4096}, {65536, 65536}};
    Space s;
    for (const Row& r : rows) {
        char* p = (char*)mspace_malloc(s, r.n);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ((uintptr_t)p % 16, 0u) << r.n;
        EXPECT_EQ(mspace_usable_size(p), r.usable) << r.n;
        // Writes all the usable bytes, not just the n requested. If the reported size were too
        // large, the write would run into the footer or the next chunk and the walk below would
        // notice.
        memset(p, 0xA5, mspace_usable_size(p));
        ASSERT_SPACE_OK(s);
    }
    EXPECT_EQ(mspace_usable_size(nullptr), 0u);
}

TEST(MspaceMalloc, FreedSmallBlockIsReusedAndNullFreeIsIgnored) {
    Space s;
    void* a = mspace_malloc(s, 40);
    // Sits between a and top, so that freeing a leaves a chunk of its own instead of enlarging
    // top.
    void* guard = mspace_malloc(s, 40);
    mspace_free(s, a);
    // The pointer is stale, but its segment is still mapped, so the size query can read the
    // chunk's header.
    EXPECT_EQ(mspace_usable_size(a), 0u) << "a free block has no usable size";
    EXPECT_EQ(mspace_malloc(s, 40), a);
    mspace_free(s, nullptr);
    EXPECT_SPACE_OK(s);
    (void)guard;
}

TEST(MspaceMalloc, OversizedRequestFailsWithEnomem) {
    Space s;
    // Adding the 16 bytes of overhead wraps for the first value and would end in a tiny chunk if
    // unchecked. The other two do not wrap there and have to be refused later on.
    for (size_t n : {~(size_t)0, ~(size_t)0 - 100, ~(size_t)0 / 4}) {
        // Successful calls need not reset errno, so it is cleared to tie ENOMEM to the call that
        // follows.
        errno = 0;
        EXPECT_EQ(mspace_malloc(s, n), nullptr);
        EXPECT_EQ(errno, ENOMEM);
    }
    EXPECT_SPACE_OK(s);
}

TEST(MspaceCalloc, ZeroesReusedMemoryAndRejectsOverflow) {
    Space s;
    // All three sizes are multiples of 8, so n / 8 elements of 8 bytes ask for exactly n again
    // (3000 is 375 * 8) and the freed chunk fits exactly.
    for (size_t n : {24u, 200u, 3000u}) {
        char* p = (char*)mspace_malloc(s, n);
        void* guard = mspace_malloc(s, 16);
        memset(p, 0xFF, mspace_usable_size(p));
        mspace_free(s, p);
        unsigned char* q = (unsigned char*)mspace_calloc(s, n / 8, 8);
        ASSERT_EQ((void*)q, (void*)p) << "the freed block comes back";
        // Zeroing must cover the usable size: for 24 that is 32 bytes, all of them 0xFF before the
        // free.
        for (size_t i = 0; i < mspace_usable_size(q); ++i) ASSERT_EQ(q[i], 0) << n << " at " << i;
        mspace_free(s, q);
        mspace_free(s, guard);
    }
    errno = 0;
    // The product is 2^80, which is 0 in 64 bits. Without an overflow check the call would hand
    // out a minimum-size block.
    EXPECT_EQ(mspace_calloc(s, (size_t)1 << 40, (size_t)1 << 40), nullptr);
    EXPECT_EQ(errno, ENOMEM);
    EXPECT_EQ(mspace_calloc(s, ~(size_t)0, 2), nullptr);
    void* z = mspace_calloc(s, 0, 100);
    EXPECT_NE(z, nullptr);
    mspace_free(s, z);
    EXPECT_SPACE_OK(s);
}

TEST(MspaceRealloc, GrowsAndShrinksInPlaceWhenNeighboursAllow) {
    Space s;
    char* p = (char*)mspace_malloc(s, 100);
    for (int i = 0; i < 100; ++i) p[i] = (char)i;
    // Next to top: grows in place.
    char* q = (char*)mspace_realloc(s, p, 5000);
    EXPECT_EQ(q, p);
    EXPECT_GE(mspace_usable_size(q), 5000u);
    // Shrinks in place, the tail goes back.
    q = (char*)mspace_realloc(s, q, 50);
    EXPECT_EQ(q, p);
    // 50 + 16 = 66 rounds up to a chunk of 80, which leaves 64 usable.
    EXPECT_EQ(mspace_usable_size(q), 64u);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(q[i], (char)i);
    // Hemmed in by a block in use: moves, keeps the contents.
    void* wall = mspace_malloc(s, 32);
    char* r = (char*)mspace_realloc(s, q, 2000);
    ASSERT_NE(r, nullptr);
    EXPECT_NE(r, q);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(r[i], (char)i);
    // A free neighbour is taken over.
    char* a = (char*)mspace_malloc(s, 72); // a size no bin holds: from top, like the next two
    char* b = (char*)mspace_malloc(s, 512);
    void* wall2 = mspace_malloc(s, 32);
    mspace_free(s, b);
    // A request for 400 needs a chunk of 416. Here a has 96 bytes and the freed b adds 528, so
    // there is room before wall2 and the block need not move.
    EXPECT_EQ(mspace_realloc(s, a, 400), a);
    ASSERT_SPACE_OK(s);
    // Null block: a plain allocation.
    void* n = mspace_realloc(s, nullptr, 10);
    EXPECT_NE(n, nullptr);
    // Oversized: null, ENOMEM, the old block intact.
    errno = 0;
    // Adding the overhead to this size wraps to a small number, so an unchecked sum would shrink r
    // to a minimum chunk instead of failing.
    EXPECT_EQ(mspace_realloc(s, r, ~(size_t)0 - 8), nullptr);
    EXPECT_EQ(errno, ENOMEM);
    for (int i = 0; i < 50; ++i) ASSERT_EQ(r[i], (char)i);
    EXPECT_SPACE_OK(s);
    (void)wall;
    (void)wall2;
}

TEST(MspaceRealloc, InPlaceOnlyOrNull) {
    Space s;
    char* p = (char*)mspace_malloc(s, 64);
    void* wall = mspace_malloc(s, 64);
    memset(p, 7, 64);
    EXPECT_EQ(mspace_realloc_in_place(s, p, 1000), nullptr) << "the next chunk is in use";
    EXPECT_EQ(mspace_usable_size(p), 64u);
    for (int i = 0; i < 64; ++i) ASSERT_EQ(p[i], 7);
    // 20 needs a chunk of 48 out of the present 80. The 32 bytes left over are just the minimum
    // chunk size, so they can be freed as a chunk, and the request for 60 takes them back.
    EXPECT_EQ(mspace_realloc_in_place(s, p, 20), p);
    EXPECT_EQ(mspace_usable_size(p), 32u);
    EXPECT_EQ(mspace_realloc_in_place(s, p, 60), p) << "the freed tail is taken back";
    EXPECT_EQ(mspace_usable_size(p), 64u);
    // In place there is no block to resize, so null stays null; mspace_realloc allocates in the
    // same situation.
    EXPECT_EQ(mspace_realloc_in_place(s, nullptr, 70), nullptr);
    mspace_free(s, wall);
    EXPECT_EQ(mspace_realloc_in_place(s, p, 3000), p) << "now top follows";
    // Top may shrink to its last 16 bytes but never vanish.
    size_t chunk = mspace_usable_size(p) + 16;
    size_t top = mspace_mallinfo(s).keepcost;
    // With the 16 bytes of overhead this request needs chunk + top, which would use up top
    // entirely. The next one asks for 16 less and leaves exactly the 16 bytes that keepcost then
    // shows.
    EXPECT_EQ(mspace_realloc_in_place(s, p, chunk + top - 16), nullptr);
    EXPECT_EQ(mspace_realloc_in_place(s, p, chunk + top - 32), p);
    EXPECT_EQ(mspace_mallinfo(s).keepcost, 16u);
    EXPECT_SPACE_OK(s);
}

TEST(MspaceRealloc, DirectMappingMovesWithItsContents) {
    Space s;
    unsigned char* p = (unsigned char*)mspace_malloc(s, 300000);
    // One byte in every 997 is enough to touch each page of the mapping several times without
    // writing all of it.
    for (size_t i = 0; i < 300000; i += 997) p[i] = (unsigned char)(i / 997);
    EXPECT_EQ(mspace_realloc(s, p, 299000), p) << "a small shrink keeps the mapping";
    unsigned char* q = (unsigned char*)mspace_realloc(s, p, 900000);
    ASSERT_NE(q, nullptr);
    // Stops at 299000 because the shrink gave up the bytes beyond it.
    for (size_t i = 0; i < 299000; i += 997) ASSERT_EQ(q[i], (unsigned char)(i / 997));
    unsigned char* r = (unsigned char*)mspace_realloc(s, q, 100);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r[0], 0);
    // The request for 100 bytes moved the data into the segment, so the large mapping must have
    // been released.
    EXPECT_EQ(layoutOf(s).direct_maps, 0u);
    EXPECT_SPACE_OK(s);
}

TEST(MspaceMemalign, AlignmentsTable) {
    struct Row { size_t alignment; size_t n; size_t expect; };
    // The third column is the alignment really due: values below 16 count as 16, and others that
    // are no power of two go up to the next one, so 24 gives 32 and 100 gives 128.
    const Row rows[] = {
        {0, 10, 16}, {8, 10, 16}, {16, 10, 16}, {24, 10, 32}, {32, 10, 32}, {64, 100, 64},
        {100, 10, 128}, {4096, 5000, 4096}, {65536, 10, 65536}, {65536, 300000, 65536},
        {1 << 20, 1000, 1 << 20},
    };
    Space s;
    std::vector<void*> keep;
    for (const Row& r : rows) {
        char* p = (char*)mspace_memalign(s, r.alignment, r.n);
        ASSERT_NE(p, nullptr) << r.alignment;
        EXPECT_EQ((uintptr_t)p % r.expect, 0u) << r.alignment;
        EXPECT_GE(mspace_usable_size(p), r.n);
        memset(p, 0x3C, mspace_usable_size(p));
        ASSERT_SPACE_OK(s);
        keep.push_back(p);
        keep.push_back(mspace_malloc(s, 40)); // some traffic between them
    }
    for (void* p : keep) mspace_free(s, p);
    EXPECT_SPACE_OK(s);
    errno = 0;
    EXPECT_EQ(mspace_memalign(s, 64, ~(size_t)0 - 100), nullptr);
    EXPECT_EQ(errno, ENOMEM);
    EXPECT_EQ(mspace_memalign(s, ~(size_t)0 / 2 + 1, 10), nullptr);
}

TEST(MspaceIndependent, CommonChunkCarvedIntoBlocks) {
    Space s;
    // Same size, zeroed, array carved behind the blocks.
    void* dirty = mspace_malloc(s, 2000);
    memset(dirty, 0xEE, 2000);
    mspace_free(s, dirty);
    void** a = mspace_independent_calloc(s, 10, 60, nullptr);
    ASSERT_NE(a, nullptr);
    for (int i = 0; i < 10; ++i) {
        ASSERT_NE(a[i], nullptr);
        EXPECT_EQ((uintptr_t)a[i] % 16, 0u);
        EXPECT_GE(mspace_usable_size(a[i]), 60u);
        for (int k = 0; k < 60; ++k) ASSERT_EQ(((unsigned char*)a[i])[k], 0);
        if (i > 0) {
            // The pieces lie back to back, each a full chunk: 60 + 16 rounds up to 80.
            EXPECT_EQ((char*)a[i] - (char*)a[i - 1], (ptrdiff_t)chunkFor(60));
        }
        // Filling comes after the zero check of this block but before that of the next, so a spill
        // into the neighbour would show there.
        memset(a[i], i, 60);
    }
    ASSERT_SPACE_OK(s);
    // Different sizes into the caller's array.
    size_t sizes[] = {1, 100, 300, 17, 4000};
    void* mine[5];
    // With an array supplied the same pointer is returned, and there is no array block to free
    // later.
    EXPECT_EQ(mspace_independent_comalloc(s, 5, sizes, mine), mine);
    for (int i = 0; i < 5; ++i) {
        EXPECT_GE(mspace_usable_size(mine[i]), sizes[i]);
        memset(mine[i], 0x11 * i, sizes[i]);
    }
    // Five blocks have four gaps: the sizes 1, 100, 300 and 17 give distances of 32, 128, 320 and
    // 48.
    for (int i = 0; i < 4; ++i) EXPECT_EQ((char*)mine[i + 1] - (char*)mine[i], (ptrdiff_t)chunkFor(sizes[i]));
    ASSERT_SPACE_OK(s);
    // Every piece is freed on its own, the carved array too.
    for (int i = 0; i < 10; i += 2) mspace_free(s, a[i]);
    for (int i = 4; i >= 0; --i) mspace_free(s, mine[i]);
    for (int i = 1; i < 10; i += 2) mspace_free(s, a[i]);
    // The array goes last, since the loops above still read the block pointers from it.
    mspace_free(s, a);
    EXPECT_SPACE_OK(s);
    // Blocks that would be mapped directly on their own still come from the space.
    void** big = mspace_independent_calloc(s, 2, 300000, nullptr);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(layoutOf(s).direct_maps, 0u);
    mspace_free(s, big[0]);
    mspace_free(s, big[1]);
    mspace_free(s, big);
    // Nothing asked for.
    void* arr[1] = {(void*)1};
    EXPECT_EQ(mspace_independent_comalloc(s, 0, sizes, arr), arr);
    // Even for zero elements the result is a real block that the caller has to free.
    void** none = mspace_independent_calloc(s, 0, 8, nullptr);
    EXPECT_NE(none, nullptr);
    mspace_free(s, none);
    // Overflow of the total.
    errno = 0;
    EXPECT_EQ(mspace_independent_calloc(s, (size_t)1 << 40, (size_t)1 << 30, nullptr), nullptr);
    EXPECT_EQ(errno, ENOMEM);
    EXPECT_SPACE_OK(s);
}

TEST(MspaceFooter, BlockGoesBackToItsOwnSpace) {
    Space a, b;
    void* guard = mspace_malloc(a, 16);
    // The baselines are taken after guard is allocated, so they include it and any later
    // difference comes from the blocks under test.
    size_t a_used = mspace_mallinfo(a).uordblks;
    size_t b_used = mspace_mallinfo(b).uordblks;
    void* p = mspace_malloc(a, 500);
    EXPECT_EQ(mspace_mallinfo(a).uordblks, a_used + chunkFor(500));
    mspace_free(b, p); // the wrong space named: the footer decides
    EXPECT_EQ(mspace_mallinfo(a).uordblks, a_used);
    EXPECT_EQ(mspace_mallinfo(b).uordblks, b_used);
    // Reallocation through the wrong space stays in the owner too.
    void* q = mspace_malloc(a, 100);
    void* wall = mspace_malloc(a, 16);
    q = mspace_realloc(b, q, 3000);
    EXPECT_EQ(mspace_mallinfo(b).uordblks, b_used);
    // The chunk of 128 that held the original 100 bytes must be gone: what remains above the
    // baseline is 3024 for the new block and 32 for the wall.
    EXPECT_EQ(mspace_mallinfo(a).uordblks, a_used + chunkFor(3000) + chunkFor(16));
    mspace_free(nullptr, q); // no space named at all, as the thread heaps do
    mspace_free(nullptr, wall);
    EXPECT_EQ(mspace_mallinfo(a).uordblks, a_used);
    // Bulk free through a space leaves other spaces' blocks alone.
    void* arr[4] = {mspace_malloc(a, 50), mspace_malloc(b, 50), nullptr, mspace_malloc(a, 70)};
    void* a0 = arr[0];
    void* a3 = arr[3];
    // The result counts the entries left unfreed. The two blocks of a are reported and stay in the
    // array, b's own block is freed and its entry cleared, and the null entry does not count.
    EXPECT_EQ(mspace_bulk_free(b, arr, 4), 2u);
    EXPECT_EQ(arr[0], a0);
    EXPECT_EQ(arr[1], nullptr);
    EXPECT_EQ(arr[3], a3);
    EXPECT_EQ(mspace_mallinfo(b).uordblks, b_used);
    EXPECT_EQ(mspace_bulk_free(a, arr, 4), 0u);
    EXPECT_EQ(mspace_mallinfo(a).uordblks, a_used);
    EXPECT_SPACE_OK(a);
    EXPECT_SPACE_OK(b);
    (void)guard;
}

// Everything here is checked by the compiler, so a moved field stops the build. The total size
// together with the offsets also rules out padding and extra fields.
TEST(MspaceMallinfo, FieldOrder) {
    static_assert(sizeof(mspace_mallinfo_t) == 10 * sizeof(size_t), "ten size_t fields");
    static_assert(offsetof(mspace_mallinfo_t, arena) == 0 * sizeof(size_t), "");
    static_assert(offsetof(mspace_mallinfo_t, ordblks) == 1 * sizeof(size_t), "");
    static_assert(offsetof(mspace_mallinfo_t, smblks) == 2 * sizeof(size_t), "");
    static_assert(offsetof(mspace_mallinfo_t, hblks) == 3 * sizeof(size_t), "");
    static_assert(offsetof(mspace_mallinfo_t, hblkhd) == 4 * sizeof(size_t), "");
    static_assert(offsetof(mspace_mallinfo_t, usmblks) == 5 * sizeof(size_t), "");
    static_assert(offsetof(mspace_mallinfo_t, fsmblks) == 6 * sizeof(size_t), "");
    static_assert(offsetof(mspace_mallinfo_t, uordblks) == 7 * sizeof(size_t), "");
    static_assert(offsetof(mspace_mallinfo_t, fordblks) == 8 * sizeof(size_t), "");
    static_assert(offsetof(mspace_mallinfo_t, keepcost) == 9 * sizeof(size_t), "");
}

TEST(MspaceMallinfo, FiguresAddUp) {
    Space s;
    // Compares the mallinfo figures with the footprint calls and with the independent walk, then
    // returns them so that the caller can compare two moments. Top counts as a free chunk in
    // ordblks but not in the walk's free_chunks, hence the + 1.
    auto consistent = [&](const char* where) {
        mspace_mallinfo_t mi = mspace_mallinfo(s);
        size_t fp = mspace_footprint(s);
        EXPECT_EQ(mi.arena + mi.hblkhd, fp) << where;
        EXPECT_EQ(mi.uordblks + mi.fordblks, fp) << where;
        EXPECT_EQ(mi.usmblks, mspace_max_footprint(s)) << where;
        EXPECT_EQ(mi.keepcost, layoutOf(s).top_size) << where;
        EXPECT_EQ(mi.ordblks, layoutOf(s).free_chunks + 1) << where;
        EXPECT_EQ(mi.smblks + mi.hblks + mi.fsmblks, 0u) << where;
        return mi;
    };
    mspace_mallinfo_t m0 = consistent("fresh");
    EXPECT_EQ(m0.arena, kGranule);
    EXPECT_EQ(m0.ordblks, 1u) << "only top";
    EXPECT_EQ(m0.hblkhd, 0u);
    void* p[6];
    for (int i = 0; i < 6; ++i) p[i] = mspace_malloc(s, 100);
    mspace_mallinfo_t m1 = consistent("six blocks");
    EXPECT_EQ(m1.uordblks, m0.uordblks + 6 * chunkFor(100));
    EXPECT_EQ(m1.keepcost, m0.keepcost - 6 * chunkFor(100));
    mspace_free(s, p[1]);
    mspace_free(s, p[3]);
    mspace_mallinfo_t m2 = consistent("two freed");
    // Blocks 0, 2 and 4 stay in use, so the two freed chunks can merge neither with each other nor
    // with top: two plus top makes three.
    EXPECT_EQ(m2.ordblks, 3u);
    EXPECT_EQ(m2.fordblks, m1.fordblks + 2 * chunkFor(100));
    void* big = mspace_malloc(s, 400000);
    mspace_mallinfo_t m3 = consistent("direct mapping");
    // The chunk for 400000 is 400016; with 48 more it is 400064, which on 4096-byte pages rounds
    // up to 98 pages or 401408 bytes.
    EXPECT_EQ(m3.hblkhd, (chunkFor(400000) + 48 + pageSize() - 1) / pageSize() * pageSize());
    EXPECT_EQ(m3.arena, m2.arena);
    mspace_free(s, big);
    EXPECT_EQ(consistent("mapping freed").hblkhd, 0u);
    EXPECT_EQ(mspace_mallinfo(s).usmblks, m3.usmblks) << "the highest footprint stays";
}

TEST(MspaceMallocStats, ThreeLinesOnStandardError) {
    Space s;
    void* p = mspace_malloc(s, 1000);
    mspace_mallinfo_t mi = mspace_mallinfo(s);
    testing::internal::CaptureStderr();
    mspace_malloc_stats(s);
    std::string out = testing::internal::GetCapturedStderr();
    char expect[256];
    snprintf(expect, sizeof expect, "max system bytes = %10lu\nsystem bytes     = %10lu\nin use bytes     = %10lu\n",
             (unsigned long)mspace_max_footprint(s), (unsigned long)mspace_footprint(s), (unsigned long)mi.uordblks);
    EXPECT_EQ(out, expect);
    // Spells the first line out, so that the expected text does not rest on the format string
    // alone: 19 characters of label and 65536 right-aligned in ten columns make 29.
    EXPECT_EQ(out.substr(0, 29), "max system bytes =      65536");
    mspace_free(s, p);
}

TEST(MspaceMallopt, ParametersTable) {
    const size_t ps = pageSize();
    struct Row { int parameter; int value; int result; };
    const Row rows[] = {
        {MSPACE_M_TRIM_THRESHOLD, 0x200000, 1},
        {MSPACE_M_MMAP_THRESHOLD, 0x40000, 1},
        {MSPACE_M_GRANULARITY, 0x10000, 1},
        {MSPACE_M_GRANULARITY, (int)ps, 1},
        {MSPACE_M_GRANULARITY, (int)ps / 2, 0},   // below the page size
        {MSPACE_M_GRANULARITY, 3 * (int)ps, 0},   // not a power of two
        {MSPACE_M_GRANULARITY, 0, 0},
        {0, 1, 0},
        {1, 1, 0},
        {-4, 1, 0},
    };
    // The accepted rows really change the process, and the page-size row leaves a smaller
    // granularity behind, which the line after the loop puts back.
    for (const Row& r : rows) EXPECT_EQ(mspace_mallopt(r.parameter, r.value), r.result) << r.parameter << " " << r.value;
    ASSERT_EQ(mspace_mallopt(MSPACE_M_GRANULARITY, 0x10000), 1);
}

TEST(MspaceMallopt, GranularityAndThresholdsTakeEffect) {
    ASSERT_EQ(mspace_mallopt(MSPACE_M_GRANULARITY, 0x20000), 1);
    {
        Space s;
        EXPECT_EQ(mspace_footprint(s), 0x20000u);
    }
    ASSERT_EQ(mspace_mallopt(MSPACE_M_GRANULARITY, 0x10000), 1);

    ASSERT_EQ(mspace_mallopt(MSPACE_M_MMAP_THRESHOLD, 0x100000), 1);
    {
        Space s;
        // 512 KiB lies between the usual threshold of 256 KiB and the raised one of 1 MiB, so just
        // the raised value keeps it in a segment.
        void* p = mspace_malloc(s, 0x80000);
        EXPECT_EQ(layoutOf(s).direct_maps, 0u) << "below the raised threshold";
        mspace_free(s, p);
    }
    ASSERT_EQ(mspace_mallopt(MSPACE_M_MMAP_THRESHOLD, -1), 1);
    {
        Space s;
        void* p = mspace_malloc(s, 0x400000);
        EXPECT_EQ(layoutOf(s).direct_maps, 0u) << "-1: never mapped directly";
        mspace_free(s, p);
    }
    ASSERT_EQ(mspace_mallopt(MSPACE_M_MMAP_THRESHOLD, 0x40000), 1);

    ASSERT_EQ(mspace_mallopt(MSPACE_M_TRIM_THRESHOLD, 0x40000), 1);
    {
        Space s(0x100000);
        // The trim is expected from the free, so the test needs a block to give back. Top is then
        // about 1 MiB against a threshold of 256 KiB, and everything but the granule holding the
        // bookkeeping goes.
        void* p = mspace_malloc(s, 100);
        mspace_free(s, p); // top above the lowered threshold
        EXPECT_EQ(mspace_footprint(s), kGranule);
    }
    ASSERT_EQ(mspace_mallopt(MSPACE_M_TRIM_THRESHOLD, 0x200000), 1);
    {
        Space s(0x100000);
        void* p = mspace_malloc(s, 100);
        mspace_free(s, p);
        EXPECT_EQ(mspace_footprint(s), 0x100000 + kGranule) << "1 MiB of top is below 2 MiB";
    }
}

TEST(MspaceWithBase, SpaceInsideCallerMemoryGrowsOutside) {
    std::vector<char> buffer(0x8000 + 1);
    char* lo = buffer.data();
    char* hi = lo + buffer.size();
    mspace s = create_mspace_with_base(lo + 1, buffer.size() - 1, 0); // misaligned on purpose
    ASSERT_NE(s, nullptr);
    EXPECT_GE((char*)s, lo);
    EXPECT_LT((char*)s, hi);
    const size_t fp0 = mspace_footprint(s);
    EXPECT_LE(fp0, buffer.size() - 1);
    // Aligning the odd start and rounding the length may cost up to 16 bytes: with an aligned
    // buffer the start moves up by 15 and the remaining 32753 bytes round down to 32752.
    EXPECT_GE(fp0, buffer.size() - 17);
    std::vector<char*> inside, outside;
    for (int i = 0; i < 100; ++i) {
        char* p = (char*)mspace_malloc(s, 1000);
        ASSERT_NE(p, nullptr);
        EXPECT_EQ((uintptr_t)p % 16, 0u);
        memset(p, i, 1000);
        ((p >= lo && p + 1000 <= hi) ? inside : outside).push_back(p);
    }
    // A request for 1000 takes a chunk of 1024, so 32752 bytes hold 31 at the very most, less what
    // the bookkeeping needs. At least 69 of the 100 blocks must therefore lie outside.
    EXPECT_GE(inside.size(), 25u);
    EXPECT_GE(outside.size(), 50u) << "grew by mappings of its own";
    ASSERT_SPACE_OK(s);
    EXPECT_EQ(mspace_trim(s, 0), 0) << "nothing to give back yet";
    // The regions are noted while the outside blocks are live. Whether a region is then given back
    // by a free or by the destroy, it must be unmapped at the end.
    mspace_layout_t l = layoutOf(s);
    for (char* p : outside) mspace_free(s, p);
    size_t fp = mspace_footprint(s);
    EXPECT_EQ(destroy_mspace(s), fp - fp0) << "the caller's memory is not unmapped";
    for (size_t i = 0; i < l.regions; ++i) {
        if ((char*)l.region[i].base < lo || (char*)l.region[i].base >= hi) {
            EXPECT_TRUE(fullyUnmapped(l.region[i].base, l.region[i].size));
        }
    }
    memset(lo, 0, buffer.size()); // still the caller's
}

TEST(MspaceWithBase, TooSmallOrNullBase) {
    alignas(16) static char small[1024];
    // 256 bytes cannot hold the space's own bookkeeping, so creation has to fail instead of
    // writing past the given size.
    EXPECT_EQ(create_mspace_with_base(small, 256, 0), nullptr);
    EXPECT_EQ(create_mspace_with_base(nullptr, 4096, 0), nullptr);
    EXPECT_EQ(create_mspace_with_base(small, 0, 0), nullptr);
    mspace s = create_mspace_with_base(small, sizeof small, 0);
    ASSERT_NE(s, nullptr) << "about 1 KiB is enough";
    void* p = mspace_malloc(s, 100);
    ASSERT_NE(p, nullptr);
    EXPECT_GE((char*)p, small);
    EXPECT_LT((char*)p, small + sizeof small);
    EXPECT_SPACE_OK(s);
    // The result counts bytes unmapped, and this space never grew beyond the caller's array.
    EXPECT_EQ(destroy_mspace(s), 0u);
}

} // namespace
