// Misuse and corruption stop the process with a line on standard error.
#include "mspace_test_util.h"

#include <functional>

using namespace mspace_test;

namespace {

// Misuses or damages spaces on purpose and expects a particular message. The first test runs a
// table of cases, each in a child process that must die, so the wrecked space never reaches the
// parent; the second uses the walk, which returns a text instead of aborting, and therefore
// repairs the damage in place. Both reach the check word through footerOf, which finds it right
// behind the usable bytes and so depends on an intact chunk header.
size_t* footerOf(void* p) { return (size_t*)((char*)p + mspace_usable_size(p)); }

// The message is matched as a regular expression against the child's standard error. The function
// takes no arguments and builds all it needs itself.
struct DeathCase {
    const char* name;
    std::function<void()> run;
    const char* message;
};

TEST(MspaceDeathTest, MisuseAndCorruptionAbort) {
    // In this style the child starts the test program afresh and runs up to the death statement,
    // so threads in the parent do no harm.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const DeathCase cases[] = {
        {"double free",
         [] {
             mspace s = create_mspace(0, 0);
             void* a = mspace_malloc(s, 50);
             void* b = mspace_malloc(s, 50);
             void* c = mspace_malloc(s, 50);
             // With a and c in use on both sides, b stays a separate free chunk and the second
             // free finds its own header, not one swallowed by a merge.
             mspace_free(s, b);
             mspace_free(s, b);
             (void)a;
             (void)c;
         },
         "mspace: block is not in use"},
        {"footer pointing next to the space",
         [] {
             mspace s = create_mspace(0, 0);
             void* p = mspace_malloc(s, 100);
             *footerOf(p) ^= 0x10;
             mspace_free(s, p);
         },
         "mspace: block footer does not check out"},
        {"footer naming memory that is no space",
         [] {
             mspace s = create_mspace(0, 0);
             void* p = mspace_malloc(s, 100);
             // Aligned and readable, so the rejection has to come from its contents and not from
             // its address.
             alignas(16) static size_t fake[8] = {1, 2, 3, 4, 5, 6, 7, 8};
             // The check value is the footer xor the owner; forge one naming the fake.
             size_t magic = *footerOf(p) ^ (size_t)s;
             *footerOf(p) = (size_t)fake ^ magic;
             // Passing no space leaves the footer as the sole source of the owner.
             mspace_free(nullptr, p);
         },
         "mspace: block footer does not check out"},
        {"write one byte past the block",
         [] {
             mspace s = create_mspace(0, 0);
             char* p = (char*)mspace_malloc(s, 40);
             // 40 + 16 rounds up to 64, so 48 bytes are usable and p[48] is the first byte of the
             // footer. Xor changes it whatever it held.
             p[mspace_usable_size(p)] ^= 0x40;
             mspace_realloc(s, p, 4000);
         },
         "mspace: block footer does not check out"},
        {"footer of a direct mapping",
         [] {
             mspace s = create_mspace(0, 0);
             void* p = mspace_malloc(s, 1 << 20);
             *footerOf(p) = 0;
             mspace_free(s, p);
         },
         "mspace: block footer does not check out"},
        {"a space freed as a block",
         [] {
             mspace s = create_mspace(0, 0);
             mspace_free(s, s);
         },
         "mspace: a space is not a block"},
        {"misaligned block",
         [] {
             mspace s = create_mspace(0, 0);
             char* p = (char*)mspace_malloc(s, 100);
             mspace_free(s, p + 8);
         },
         "mspace: misaligned block"},
        {"not a space",
         [] {
             alignas(16) static char zeros[4096];
             mspace_malloc(zeros, 10);
         },
         "mspace: not a valid space"},
        {"null space",
         [] { mspace_malloc(nullptr, 10); },
         "mspace: not a valid space"},
        {"destroyed space in caller memory",
         [] {
             alignas(16) static char buf[8192];
             // Memory supplied by the caller stays mapped after the destroy, so the later call can
             // read it and must recognise a dead space by its contents.
             mspace s = create_mspace_with_base(buf, sizeof buf, 0);
             destroy_mspace(s);
             mspace_malloc(s, 10);
         },
         "mspace: not a valid space"},
        {"small free list link overwritten",
         [] {
             mspace s = create_mspace(0, 0);
             void* a = mspace_malloc(s, 40);
             void** b = (void**)mspace_malloc(s, 40);
             void* c = mspace_malloc(s, 40);
             mspace_free(s, b);
             alignas(16) static void* bogus[8];
             // The target is valid, writable memory, so following the link would not crash by
             // itself; the allocator has to notice that it does not point back.
             b[0] = bogus; // forward link of the free chunk
             mspace_malloc(s, 40);
             (void)a;
             (void)c;
         },
         "mspace: corrupted chunk or free list"},
        {"tree links overwritten",
         [] {
             mspace s = create_mspace(0, 0);
             void** a = (void**)mspace_malloc(s, 1000);
             void* wall = mspace_malloc(s, 40);
             mspace_free(s, a);
             a[4] = (void*)0x1000; // parent link of the tree node
             // The same size again makes the search pick the damaged node and unlink it, which is
             // when its links are checked.
             mspace_malloc(s, 1000);
             (void)wall;
         },
         "mspace: corrupted chunk or free list"},
        {"size copy of a free neighbour overwritten",
         [] {
             mspace s = create_mspace(0, 0);
             void* a = mspace_malloc(s, 100);
             char* b = (char*)mspace_malloc(s, 100);
             void* c = mspace_malloc(s, 100);
             mspace_free(s, a);
             // b's first word is the trailing size of the free a: make it lie.
             *(size_t*)(b - 16) = 48;
             mspace_free(s, b);
             (void)c;
         },
         "mspace: corrupted chunk or free list"},
    };
    for (const DeathCase& c : cases) {
        EXPECT_DEATH(c.run(), c.message) << c.name;
    }
}

TEST(MspaceDeathTest, ConsistencyWalkNamesTheDamage) {
    // The test-only walk reports what the allocator itself would only trip
    // over later.
    Space s;
    void* a = mspace_malloc(s, 100);
    void* b = mspace_malloc(s, 100);
    mspace_free(s, a);
    EXPECT_SPACE_OK(s);
    // Each damage is undone before the next, since the walk returns a single text, and since the
    // destructor still has to destroy this space.
    size_t* foot = footerOf(b);
    size_t saved = *foot;
    *foot ^= 0x20;
    EXPECT_EQ(checkText(s), "footer of an in-use chunk is wrong");
    *foot = saved;
    size_t* size_copy = (size_t*)((char*)b - 16);
    *size_copy += 16;
    EXPECT_EQ(checkText(s), "free chunk's trailing size is wrong");
    *size_copy -= 16;
    EXPECT_SPACE_OK(s);
}

} // namespace
