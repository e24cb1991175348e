// Helpers shared by the allocator tests.
#ifndef TMS_MSPACE_TESTS_MSPACE_TEST_UTIL_H
#define TMS_MSPACE_TESTS_MSPACE_TEST_UTIL_H

#include "TMS/mspace/mspace.h"
#include "TMS/mspace/mspace_check.h"

#include <gtest/gtest.h>

#include <errno.h>
#include <stdint.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstring>
#include <vector>

namespace mspace_test {

constexpr size_t kGranule = 0x10000;

inline size_t pageSize() { return (size_t)sysconf(_SC_PAGESIZE); }

// Chunk size the allocator must use for a request of n bytes.
inline size_t chunkFor(size_t n) {
    size_t c = (n + 16 + 15) & ~(size_t)15;
    return c < 32 ? 32 : c;
}

// Owns one space for a test; destroys it unless the test already did.
class Space {
public:
    explicit Space(size_t capacity = 0) : m_space(create_mspace(capacity, 0)) {}
    ~Space() {
        if (m_space != nullptr) destroy_mspace(m_space);
    }
    Space(const Space&) = delete;
    Space& operator=(const Space&) = delete;
    mspace get() const { return m_space; }
    operator mspace() const { return m_space; }
    size_t destroy() {
        size_t n = destroy_mspace(m_space);
        m_space = nullptr;
        return n;
    }

private:
    mspace m_space;
};

inline std::string checkText(mspace msp, mspace_layout_t* layout = nullptr) {
    const char* e = mspace_check(msp, layout);
    return e == nullptr ? std::string() : std::string(e);
}

#define EXPECT_SPACE_OK(msp) EXPECT_EQ(::mspace_test::checkText(msp), "")
#define ASSERT_SPACE_OK(msp) ASSERT_EQ(::mspace_test::checkText(msp), "")

inline mspace_layout_t layoutOf(mspace msp) {
    mspace_layout_t l;
    const char* e = mspace_check(msp, &l);
    EXPECT_EQ(e, nullptr) << e;
    return l;
}

// True when no page of [base, base + size) is mapped any more.
inline bool fullyUnmapped(void* base, size_t size) {
    size_t ps = pageSize();
    std::vector<unsigned char> vec(size / ps + 1);
    for (size_t off = 0; off < size; off += ps) {
        if (mincore((char*)base + off, ps, vec.data()) == 0 || errno != ENOMEM) return false;
    }
    return true;
}

inline bool mapped(void* base, size_t size) {
    size_t ps = pageSize();
    std::vector<unsigned char> vec(size / ps + 1);
    return mincore(base, size, vec.data()) == 0;
}

// Hands out the allocator's mappings from one reserved range, in order, either
// side by side or with a gap after each; can be told to fail. One at a time.
class MapArena {
public:
    enum Mode { kAdjacent, kGapped, kFail };
    MapArena(Mode mode, size_t reserve = 64u << 20) : m_mode(mode), m_size(reserve) {
        m_base = (char*)mmap(nullptr, m_size, PROT_NONE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
        EXPECT_NE((void*)m_base, MAP_FAILED);
        s_current = this;
        mspace_set_map_hook(&MapArena::hook);
    }
    ~MapArena() {
        mspace_set_map_hook(nullptr);
        s_current = nullptr;
        munmap(m_base, m_size);
    }
    MapArena(const MapArena&) = delete;
    MapArena& operator=(const MapArena&) = delete;
    void setMode(Mode mode) { m_mode = mode; }
    size_t calls() const { return m_calls; }
    bool holds(const void* p) const { return (const char*)p >= m_base && (const char*)p < m_base + m_size; }

private:
    static void* hook(size_t size) { return s_current->map(size); }
    void* map(size_t size) {
        ++m_calls;
        size_t step = size + (m_mode == kGapped ? pageSize() : 0);
        if (m_mode == kFail || m_used + step > m_size) return nullptr;
        void* p = mmap(m_base + m_used, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_FIXED, -1, 0);
        if (p == MAP_FAILED) return nullptr;
        m_used += step;
        return p;
    }
    static inline MapArena* s_current = nullptr;
    Mode m_mode;
    char* m_base;
    size_t m_size;
    size_t m_used = 0;
    size_t m_calls = 0;
};

} // namespace mspace_test

#endif
