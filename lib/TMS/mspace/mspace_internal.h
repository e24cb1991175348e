// Layout shared by the allocator and its consistency checker. Not for users
// of the allocator.
//
// A chunk starts with two words: the footer of the chunk before it, then its
// own size with the flag bits. The block handed out starts right after them
// and runs to the end of the chunk; the first word of the next chunk is this
// chunk's footer. While a chunk is in use its footer holds the owning space
// xor the process-wide check value; while it is free the footer holds its
// size, and the free-list links live in the block area.
//
// Every segment starts with an in-use chunk holding its record (the first
// segment: the space's state, which embeds that segment's record) and ends
// in a 16-byte fence that is never freed. The top chunk, when in a segment,
// runs up to that segment's fence.
//
// A direct mapping starts with a 32-byte link record, then the chunk, then
// the chunk's footer and a fence word. The chunk's first word holds its
// offset from the start of the mapping.
#ifndef TMS_MSPACE_MSPACE_INTERNAL_H
#define TMS_MSPACE_MSPACE_INTERNAL_H

#include <atomic>
#include <stddef.h>
#include <stdint.h>

namespace mspace_impl {

constexpr size_t kAlign = 16;
constexpr size_t kFlagBits = 15;
constexpr size_t kPinuse = 1;   // the chunk before this one is in use
constexpr size_t kCinuse = 2;   // this chunk is in use
constexpr size_t kMmapped = 4;  // this chunk is a direct mapping
constexpr size_t kFenceBit = 8; // end of a segment or a mapping
constexpr size_t kOverhead = 16;
constexpr size_t kMinChunk = 32;
constexpr size_t kFenceSize = 16;
constexpr size_t kMinLarge = 256;
constexpr unsigned kSmallBins = kMinLarge / kAlign;
constexpr unsigned kTreeBins = 32;
// Medium chunks, kMinLarge up to below kMedLimit, sit in exact-size lists
// (one per 16 bytes) found through a bitmap: a best fit in a few words,
// where a trie walk would miss the cache at every level. Their heads live in
// a table of one page mapped beside the space, so the state stays small
// enough for a space inside 1 KiB of the caller's memory; without the table
// (its mapping failed) medium chunks go to the tries like larger ones.
constexpr size_t kMedLimit = 8192;
constexpr unsigned kMedBins = (unsigned)((kMedLimit - kMinLarge) / kAlign);
constexpr unsigned kMedWords = (kMedBins + 63) / 64;
constexpr size_t kMedTableSize = 4096;
static_assert(kMedBins * sizeof(void*) <= kMedTableSize, "medium heads fit in their table");
// Requests from here on fail at once; keeps every size sum far from overflow.
constexpr size_t kMaxRequest = ~size_t(0) >> 3;
constexpr size_t kReleaseCheckRate = 4095;
constexpr size_t kDefaultGranularity = 0x10000;
constexpr size_t kDefaultMmapThreshold = 0x40000;
constexpr size_t kDefaultTrimThreshold = 0x200000;
constexpr size_t kNoLimit = ~size_t(0);
// Wholly free segments kept mapped for the next growth, at most this many
// bytes a space, so that a space that shrinks and grows again does not pay
// for unmapping and re-faulting the same pages each time.
constexpr size_t kReserveLimit = 0x200000;

// One view for every kind of chunk; a field past the chunk's size is never
// touched (small free chunks use fd and bk only, tree chunks everything).
struct Chunk {
    size_t prev_foot;
    size_t head;
    Chunk* fd;
    Chunk* bk;
    Chunk* child[2];
    Chunk* parent;
    uint32_t index;
    uint32_t in_tree;
};

constexpr size_t kSegMapped = 1; // mapped here: unmapped with the space
constexpr size_t kSegExtern = 2; // the caller's memory: never unmapped

struct Segment {
    char* base;
    size_t size;
    Segment* next;
    size_t flags;
};

// At the base of a reserved segment, which is no part of the space any more.
struct ReserveRec {
    ReserveRec* next;
    size_t size;
};

struct MapRec {
    MapRec* prev;
    MapRec* next;
    size_t size;
    size_t check; // its own address xor the check value
};

struct MState {
    size_t magic;
    uint32_t smallmap;
    uint32_t treemap;
    Chunk* smallbins[kSmallBins];
    Chunk* treebins[kTreeBins];
    Chunk** medbins; // kMedBins heads, or null
    uint64_t medmap[kMedWords];
    uint32_t medwords; // bit w: medmap[w] is not zero
    Chunk* dv; // remainder of the last split, used first for small requests
    size_t dvsize;
    Chunk* top;
    size_t topsize;
    char* least_addr;
    size_t trim_check;
    size_t release_checks;
    size_t footprint;
    size_t max_footprint;
    size_t footprint_limit;
    bool use_mmap;
    Segment* segs; // newest first; the first segment's record is the last
    MapRec* maps;
    ReserveRec* reserve;  // segments given back but still mapped
    size_t reserve_bytes; // not counted in the footprint
    Segment first_seg;
};

constexpr size_t align16(size_t n) { return (n + kAlign - 1) & ~(kAlign - 1); }
constexpr size_t kSegRecChunk = align16(kOverhead + sizeof(Segment));
constexpr size_t kStateChunk = align16(kOverhead + sizeof(MState));
constexpr size_t kMapRecSize = 32;
static_assert(sizeof(MapRec) == kMapRecSize, "link record must fill the room before the chunk");
static_assert(sizeof(Chunk) <= kMinLarge, "tree links must fit in the smallest large chunk");

struct Params {
    size_t magic;
    size_t page_size;
    std::atomic<size_t> granularity;
    std::atomic<size_t> mmap_threshold;
    std::atomic<size_t> trim_threshold;
};
extern Params g_params;

inline size_t csize(const Chunk* p) { return p->head & ~kFlagBits; }
inline bool cinuse(const Chunk* p) { return (p->head & kCinuse) != 0; }
inline bool pinuse(const Chunk* p) { return (p->head & kPinuse) != 0; }
inline bool is_mmapped(const Chunk* p) { return (p->head & kMmapped) != 0; }
inline Chunk* chunk_at(const void* p, size_t off) { return (Chunk*)((char*)p + off); }
inline Chunk* chunk_before(const void* p, size_t off) { return (Chunk*)((char*)p - off); }
inline void* to_mem(const Chunk* p) { return (char*)p + kOverhead; }
inline Chunk* to_chunk(const void* mem) { return (Chunk*)((char*)mem - kOverhead); }
inline size_t footer_of(const MState* m) { return (size_t)m ^ g_params.magic; }
inline bool is_space(const MState* m) {
    return m != nullptr && ((uintptr_t)m & (kAlign - 1)) == 0 && g_params.magic != 0 && m->magic == g_params.magic;
}
inline bool is_small(size_t s) { return s < kMinLarge; }
// n bytes take n + 16 rounded up to 16, at least the minimum chunk.
inline size_t request_size(size_t n) { return n <= kMinChunk - kOverhead ? kMinChunk : align16(n + kOverhead); }
inline unsigned small_index(size_t s) { return (unsigned)(s / kAlign); }
inline bool is_medium(const MState* m, size_t s) { return s < kMedLimit && m->medbins != nullptr; }
inline unsigned med_index(size_t s) { return (unsigned)((s - kMinLarge) / kAlign); }
// Stands in a medium chunk's parent link, which it does not use, so that an
// overwritten chunk is noticed before its links are followed.
inline Chunk* med_tag(const MState* m) { return (Chunk*)(footer_of(m) ^ 2); }

// Tree bins split each power of two from 256 up into two halves; the last bin
// takes everything from 12 MiB on.
inline unsigned tree_index(size_t s) {
    size_t x = s >> 8;
    if (x == 0) return 0;
    if (x > 0xFFFF) return kTreeBins - 1;
    unsigned k = 63u - (unsigned)__builtin_clzll((unsigned long long)x);
    return (k << 1) + (unsigned)((s >> (k + 7)) & 1);
}
inline size_t tree_min_size(unsigned i) {
    return ((size_t)1 << ((i >> 1) + 8)) | ((size_t)(i & 1) << ((i >> 1) + 7));
}
// Sizes in one bin agree on every bit above this one; the trie branches on
// the bits from here down.
inline unsigned tree_first_bit(unsigned i) { return i == kTreeBins - 1 ? 63u : (i >> 1) + 6; }

} // namespace mspace_impl

#endif
