// Random sequences of every allocation call, checked against a shadow model:
// each block pattern-filled and verified, live blocks never overlapping,
// alignment and usable size, and the space's own consistency walk.
#include "mspace_test_util.h"

#include <map>
#include <memory>
#include <random>
#include <string>

using namespace mspace_test;

namespace {

// Runs long random sequences of calls on one space and keeps a model of the blocks that ought to
// be live. Each step makes one kind of call; results go through add(), which checks a block
// against its neighbours and fills it with a pattern, and blocks leave the model through take().
// checkAll() compares the whole model with the space from time to time. The mode decides where
// memory comes from or which limit applies, and the seed fixes the sequence, so a failing run can
// be repeated.
enum class Mode { kPlain, kTracked, kWithBase, kLimited, kGapped, kAdjacent };

struct Param {
    Mode mode;
    unsigned seed;
};

// The table is indexed by the enum value, so both must keep the same order: kGapped with seed 2
// becomes Gapped_2.
std::string paramName(const testing::TestParamInfo<Param>& info) {
    static const char* const names[] = {"Plain", "Tracked", "WithBase", "Limited", "Gapped", "Adjacent"};
    return std::string(names[(int)info.param.mode]) + "_" + std::to_string(info.param.seed);
}

// A tag picks a start below this span, and the buffer extends kMaxBlock further, so a block of the
// largest size can be compared from any start without leaving it.
constexpr size_t kPatternSpan = 1u << 20;
constexpr size_t kMaxBlock = 3u << 20;

// Built once with a fixed seed and then shared, so filling and checking blocks are plain memory
// copies and compares.
const unsigned char* pattern() {
    static std::unique_ptr<unsigned char[]> p = [] {
        std::unique_ptr<unsigned char[]> b(new unsigned char[kPatternSpan + kMaxBlock]);
        std::mt19937 rng(12345);
        for (size_t i = 0; i < kPatternSpan + kMaxBlock; ++i) b[i] = (unsigned char)rng();
        return b;
    }();
    return p.get();
}

// The tag tells which stretch of the pattern the block holds. All usable bytes are filled, not
// just the req asked for.
struct Block {
    char* p;
    size_t req;
    size_t usable;
    uint32_t tag;
};

class ShadowTest : public testing::TestWithParam<Param> {
protected:
    void SetUp() override {
        const Param& prm = GetParam();
        m_rng.seed(prm.seed);
        // The arena has to be in place before the space is created, so that the first segment
        // comes from it as well.
        if (prm.mode == Mode::kGapped) m_arena.reset(new MapArena(MapArena::kGapped, 512u << 20));
        if (prm.mode == Mode::kAdjacent) m_arena.reset(new MapArena(MapArena::kAdjacent, 512u << 20));
        if (prm.mode == Mode::kWithBase) {
            m_buffer.resize(256u << 10);
            m_space = create_mspace_with_base(m_buffer.data(), m_buffer.size(), 0);
        } else {
            m_space = create_mspace(0, 0);
        }
        ASSERT_NE(m_space, nullptr);
        if (prm.mode == Mode::kTracked) mspace_track_large_chunks(m_space, 1);
        if (prm.mode == Mode::kLimited) mspace_set_footprint_limit(m_space, 1u << 20);
    }
    // The space goes first, because its segments lie in the range that the arena unmaps. A space
    // still set here means that the test stopped early.
    void TearDown() override {
        if (m_space != nullptr) destroy_mspace(m_space);
        m_arena.reset();
    }

    // Favours small sizes: 55% up to 128, 25% up to 1028, 13% up to 16023, 6% up to 216383 and 1%
    // from 200000 to 799999, where direct mappings come in.
    size_t pickSize() {
        unsigned r = m_rng() % 1000;
        if (r < 550) return m_rng() % 129;
        if (r < 800) return 129 + m_rng() % 900;
        if (r < 930) return 1024 + m_rng() % 15000;
        if (r < 990) return 16384 + m_rng() % 200000;
        return 200000 + m_rng() % 600000;
    }

    void fill(Block& b) {
        b.tag = m_nextTag++;
        memcpy(b.p, pattern() + b.tag % kPatternSpan, b.usable);
    }
    // The tag is passed separately so that a moved block can be compared with the pattern of its
    // old self.
    bool intact(const Block& b, size_t n, uint32_t tag) const {
        return memcmp(b.p, pattern() + tag % kPatternSpan, n) == 0;
    }

    // Registers a new block: alignment, size and overlap checks, then fill.
    void add(char* p, size_t req, size_t alignment = 16) {
        ASSERT_EQ((uintptr_t)p % alignment, 0u) << "alignment " << alignment;
        Block b{p, req, mspace_usable_size(p), 0};
        ASSERT_GE(b.usable, req);
        // Keeps the pattern reads in fill() and intact() inside the buffer.
        ASSERT_LE(b.usable, kMaxBlock);
        // Live blocks do not overlap one another, so the new one needs comparing just with the
        // first at or above its address and the one before that.
        auto next = m_byAddr.lower_bound((uintptr_t)p);
        if (next != m_byAddr.end()) {
            ASSERT_GE(next->first, (uintptr_t)p + b.usable) << "overlaps a live block";
        }
        if (next != m_byAddr.begin()) {
            auto prev = std::prev(next);
            ASSERT_LE(prev->first + prev->second, (uintptr_t)p) << "overlaps a live block";
        }
        m_byAddr[(uintptr_t)p] = b.usable;
        fill(b);
        m_live.push_back(b);
    }
    // Fills the gap with the last block, so indices picked earlier no longer hold after this call.
    // It neither checks nor frees the block.
    Block take(size_t k) {
        Block b = m_live[k];
        m_live[k] = m_live.back();
        m_live.pop_back();
        m_byAddr.erase((uintptr_t)b.p);
        return b;
    }
    size_t pick() { return m_rng() % m_live.size(); }
    bool mayFail() const { return GetParam().mode == Mode::kLimited; }
    // Relies on step() clearing errno before the call.
    void failed(const char* what) {
        ASSERT_TRUE(mayFail()) << what << " failed";
        ASSERT_EQ(errno, ENOMEM) << what;
    }

    void checkAll() {
        ASSERT_SPACE_OK(m_space);
        for (const Block& b : m_live) ASSERT_TRUE(intact(b, b.usable, b.tag)) << "block " << (void*)b.p << " damaged";
        mspace_mallinfo_t mi = mspace_mallinfo(m_space);
        ASSERT_EQ(mi.uordblks + mi.fordblks, mspace_footprint(m_space));
        ASSERT_EQ(mi.arena + mi.hblkhd, mspace_footprint(m_space));
        size_t live_bytes = 0;
        // The 16 bytes are the overhead of each chunk. The space's figure may be higher, as it
        // includes the bookkeeping.
        for (const Block& b : m_live) live_bytes += b.usable + 16;
        ASSERT_GE(mi.uordblks, live_bytes);
        if (GetParam().mode == Mode::kLimited) {
            ASSERT_LE(mspace_footprint(m_space), 1u << 20);
        }
    }

    void step() {
        unsigned r = m_rng() % 100;
        // Moves 0 to 39 up to 30 to 69, which turns the main malloc branch into frees, reallocs
        // and a few callocs: 10 becomes 40, a free.
        if (m_live.size() > 700 && r < 40) r += 30; // keep the live set bounded
        errno = 0;
        if (m_live.empty() || r < 30) {
            size_t n = pickSize();
            char* p = (char*)mspace_malloc(m_space, n);
            if (p == nullptr) return failed("malloc");
            add(p, n);
        } else if (r < 52) {
            Block b = take(pick());
            ASSERT_TRUE(intact(b, b.usable, b.tag)) << "freed block damaged";
            // Null makes the allocator find the owner through the footer, and both ways must work.
            mspace_free(m_rng() % 2 ? m_space : nullptr, b.p);
        } else if (r < 67) {
            size_t k = pick();
            size_t n = m_rng() % 4 == 0 ? m_live[k].req / 2 : pickSize();
            Block old = m_live[k];
            char* p = (char*)mspace_realloc(m_space, old.p, n);
            if (p == nullptr) {
                ASSERT_TRUE(intact(old, old.usable, old.tag)) << "failed realloc touched the block";
                return failed("realloc");
            }
            // The old entry leaves the model before the new one enters, as a block resized in
            // place would otherwise count as overlapping itself. After a failure it has to stay,
            // so this comes after the null check.
            take(k);
            // All the old usable bytes must survive, not just the requested ones: with 112 usable
            // and a new size of 200, 112 are compared.
            size_t keep = old.usable < n ? old.usable : n;
            Block moved{p, n, 0, 0};
            ASSERT_TRUE(intact(moved, keep, old.tag)) << "realloc lost contents";
            add(p, n);
        } else if (r < 72) {
            size_t n = pickSize();
            size_t count = 1 + m_rng() % 8;
            size_t each = n / count + 1;
            unsigned char* p = (unsigned char*)mspace_calloc(m_space, count, each);
            if (p == nullptr) return failed("calloc");
            size_t u = mspace_usable_size(p);
            for (size_t i = 0; i < u; ++i) ASSERT_EQ(p[i], 0) << "calloc at " << i;
            add((char*)p, count * each);
        } else if (r < 77) {
            // One time in five a multiple of 16 up to 640, often no power of two; otherwise a
            // power of two from 16 to 16384. The loop below finds the alignment due, such as 64
            // for 48.
            size_t alignment = m_rng() % 5 == 0 ? 16 * (1 + m_rng() % 40) : (size_t)1 << (4 + m_rng() % 11);
            size_t n = pickSize();
            char* p = (char*)mspace_memalign(m_space, alignment, n);
            if (p == nullptr) return failed("memalign");
            size_t a = 16;
            while (a < alignment) a <<= 1;
            add(p, n, a);
        } else if (r < 82) {
            size_t k = pick();
            size_t n = m_rng() % 2 ? m_live[k].req + m_rng() % 2000 : m_rng() % (m_live[k].req + 1);
            Block old = m_live[k];
            char* p = (char*)mspace_realloc_in_place(m_space, old.p, n);
            // Null is a normal answer in every mode here, when the block has no room to grow, but
            // the block must be untouched.
            if (p == nullptr) {
                ASSERT_TRUE(intact(old, old.usable, old.tag));
                ASSERT_EQ(mspace_usable_size(old.p), old.usable);
                return;
            }
            ASSERT_EQ(p, old.p);
            take(k);
            Block same{p, n, 0, 0};
            ASSERT_TRUE(intact(same, old.usable < n ? old.usable : n, old.tag));
            add(p, n);
        } else if (r < 85) {
            size_t count = 1 + m_rng() % 6;
            size_t sizes[6];
            for (size_t i = 0; i < count; ++i) sizes[i] = m_rng() % 3000;
            bool same = m_rng() % 2;
            void* mine[6];
            void** arr = same ? mspace_independent_calloc(m_space, count, sizes[0], m_rng() % 2 ? mine : nullptr)
                              : mspace_independent_comalloc(m_space, count, sizes, m_rng() % 2 ? mine : nullptr);
            if (arr == nullptr) return failed("independent");
            void* got[6];
            // Copied first, since add() overwrites blocks and one that overlapped the array would
            // spoil pointers still to be read.
            memcpy(got, arr, count * sizeof(void*));
            for (size_t i = 0; i < count; ++i) {
                if (same) {
                    for (size_t k = 0; k < sizes[0]; ++k) ASSERT_EQ(((unsigned char*)got[i])[k], 0);
                }
                add((char*)got[i], same ? sizes[0] : sizes[i]);
            }
            // An array made by the allocator is a block too and joins the model, to be freed or
            // resized later like the rest.
            if (arr != mine) add((char*)arr, count * sizeof(void*));
        } else if (r < 88) {
            void* arr[5];
            size_t k = 0;
            for (; k < 5 && !m_live.empty(); ++k) {
                Block b = take(pick());
                ASSERT_TRUE(intact(b, b.usable, b.tag));
                arr[k] = b.p;
            }
            // All the blocks belong to this space, so none may be left over.
            ASSERT_EQ(mspace_bulk_free(m_space, arr, k), 0u);
            for (size_t i = 0; i < k; ++i) ASSERT_EQ(arr[i], nullptr);
        } else if (r < 89) {
            static const size_t pads[] = {0, 4096, 100000, 1u << 20};
            mspace_trim(m_space, pads[m_rng() % 4]);
        } else {
            size_t n = m_rng() % 200;
            char* p = (char*)mspace_malloc(m_space, n);
            if (p == nullptr) return failed("malloc");
            add(p, n);
        }
    }

    std::mt19937 m_rng;
    std::unique_ptr<MapArena> m_arena;
    std::vector<char> m_buffer;
    mspace m_space = nullptr;
    std::vector<Block> m_live;
    // Start address to usable size of the same blocks as in m_live; add() and take() keep the two
    // in step.
    std::map<uintptr_t, size_t> m_byAddr;
    uint32_t m_nextTag = 1;
};

TEST_P(ShadowTest, RandomSequence) {
    for (int i = 0; i < 15000; ++i) {
        // A failed assertion inside step() just returns from it, so the loop has to check for it
        // and stop.
        ASSERT_NO_FATAL_FAILURE(step()) << "step " << i;
        if (i % 500 == 0) {
            ASSERT_NO_FATAL_FAILURE(checkAll()) << "step " << i;
        }
    }
    ASSERT_NO_FATAL_FAILURE(checkAll());
    // Everything back: only bookkeeping stays in use, and trimming returns the
    // space to (almost) its first segment.
    while (!m_live.empty()) {
        Block b = take(pick());
        ASSERT_TRUE(intact(b, b.usable, b.tag));
        mspace_free(m_space, b.p);
    }
    ASSERT_SPACE_OK(m_space);
    mspace_trim(m_space, 0);
    mspace_layout_t l = layoutOf(m_space);
    EXPECT_EQ(l.direct_maps, 0u);
    EXPECT_LE(l.segments, 2u);
    EXPECT_EQ(l.free_chunks, l.segments == 1 ? 0u : 1u) << "one free chunk at most, in the first segment";
    // The first segment stays whatever its size (it may have grown in place);
    // the one holding top keeps less than a granule beyond its bookkeeping.
    size_t first = l.region[l.segments - 1].size;
    size_t fp = mspace_footprint(m_space);
    EXPECT_LE(fp, first + 2 * kGranule);
    if (l.segments == 1) {
        EXPECT_LE(first, GetParam().mode == Mode::kWithBase ? m_buffer.size() : 2 * kGranule);
    }
    // The caller's buffer is part of the footprint but is not unmapped, so the destroy does not
    // count it.
    size_t extern_bytes = GetParam().mode == Mode::kWithBase ? first : 0;
    EXPECT_EQ(destroy_mspace(m_space), fp - extern_bytes);
    // Keeps TearDown from destroying the space a second time.
    m_space = nullptr;
}

// Six modes with three seeds each give 18 runs.
std::vector<Param> allParams() {
    std::vector<Param> v;
    for (Mode m : {Mode::kPlain, Mode::kTracked, Mode::kWithBase, Mode::kLimited, Mode::kGapped, Mode::kAdjacent})
        for (unsigned seed : {1u, 2u, 3u}) v.push_back({m, seed});
    return v;
}

INSTANTIATE_TEST_SUITE_P(Mspace, ShadowTest, testing::ValuesIn(allParams()), paramName);

} // namespace
