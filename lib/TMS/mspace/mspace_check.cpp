// Consistency walk over a space (see mspace_check.h). Read-only.
#include "TMS/mspace/mspace_check.h"
#include "TMS/mspace/mspace_internal.h"

#include <string.h>
#include <unordered_set>

using namespace mspace_impl;

namespace {

using ChunkSet = std::unordered_set<const Chunk*>;

constexpr size_t kWalkLimit = size_t(1) << 26; // ends loops in damaged lists

// Checks one trie node, its ring of equal-sized chunks and, by recursion, both subtrees. mask
// collects the size bits already branched on and path the values they must have; both are 0 at the
// root, which may hold any size of its bin. A 1280-byte chunk (0x500) belongs in bin 4, whose
// first branch bit is 8; that bit is set, so below the root it must hang under child[1], where
// mask and path are both 0x100.
const char* check_tree_node(const Chunk* t, unsigned idx, unsigned bit, const Chunk* parent, size_t mask,
                            size_t path, ChunkSet& free_set) {
    size_t s = csize(t);
    if (!t->in_tree || t->index != idx || t->parent != parent) return "tree node links wrong";
    if (tree_index(s) != idx) return "tree chunk in the wrong bin";
    if ((s & mask) != path) return "tree chunk off its trie path";
    // Erasing ties the trie to the segment walk: it succeeds once for each free chunk found there,
    // so a chunk linked twice fails the second time, which also ends the recursion on a cyclic
    // trie.
    if (free_set.erase(t) != 1) return "tree holds a chunk that is not free (or holds it twice)";
    size_t n = 0;
    const Chunk* q = t;
    // Chunks of the same size form a circular list through fd and bk. Only the one that sits in
    // the trie has in_tree set; a node without duplicates points to itself and leaves at the first
    // break.
    do {
        if (q->fd->bk != q) return "tree ring links wrong";
        q = q->fd;
        if (q == t) break;
        if (csize(q) != s || q->in_tree) return "tree ring member wrong";
        if (free_set.erase(q) != 1) return "tree ring holds a chunk that is not free (or holds it twice)";
        if (++n > kWalkLimit) return "tree ring loops";
    } while (true);
    for (unsigned k = 0; k < 2; ++k) {
        const Chunk* c = t->child[k];
        if (c == nullptr) continue;
        // Sizes are multiples of 16, so bit 4 is the last that can tell two of them apart.
        // Stopping here also keeps bit - 1 from wrapping.
        if (bit < 4) return "trie deeper than the size bits";
        const char* e = check_tree_node(c, idx, bit - 1, t, mask | (size_t(1) << bit), path | (size_t(k) << bit),
                                        free_set);
        if (e != nullptr) return e;
    }
    return nullptr;
}

// Regions past the array's 64 entries are dropped without an error; the counts and byte totals
// still include them.
void add_region(mspace_layout_t* out, void* base, size_t size) {
    if (out != nullptr && out->regions < MSPACE_CHECK_MAX_REGIONS) {
        out->region[out->regions].base = base;
        out->region[out->regions].size = size;
        ++out->regions;
    }
}

// Walks a segment's chunks in address order up to the fence. Free chunks go into free_set for the
// bin checks, except the top chunk and the split remainder, which are in no bin and are reported
// through the two flags.
const char* check_segment(const MState* m, const Segment* s, ChunkSet& free_set, bool& top_seen, bool& dv_seen) {
    // The smallest size is 48 + 32 + 16 = 96 bytes, so the fence computed below lies inside the
    // segment.
    if (((uintptr_t)s->base & (kAlign - 1)) != 0 || (s->size & (kAlign - 1)) != 0 ||
        s->size < kSegRecChunk + kMinChunk + kFenceSize)
        return "bad segment record";
    const Chunk* first = (const Chunk*)s->base;
    if (s == &m->first_seg) {
        if (to_mem(first) != (const void*)m || csize(first) != kStateChunk) return "state chunk damaged";
    } else {
        if (to_mem(first) != (const void*)s || csize(first) != kSegRecChunk) return "segment record chunk damaged";
    }
    if (!cinuse(first) || !pinuse(first)) return "segment's first chunk not marked in use";
    const Chunk* fence = chunk_at(s->base, s->size - kFenceSize);
    // PINUSE is masked out because it depends on the last chunk, which is known only after the
    // walk.
    if ((fence->head & ~kPinuse) != (kFenceBit | kCinuse)) return "segment fence damaged";
    const Chunk* c = first;
    // Nothing precedes the first chunk, so its PINUSE bit must be set.
    bool prev_inuse = true;
    while (c != fence) {
        if (c > fence) return "chunk runs past its segment";
        size_t sz = csize(c);
        if (pinuse(c) != prev_inuse) return "PINUSE bit disagrees with the chunk before";
        if ((c->head & (kMmapped | kFenceBit)) != 0) return "stray flag on a segment chunk";
        // A size of 0 would keep the walk on the same chunk forever. 16 passes here because the
        // top chunk, or an in-use chunk right before the fence, may be that small.
        if (sz < kOverhead || (sz & (kAlign - 1)) != 0) return "bad chunk size";
        const Chunk* n = chunk_at(c, sz);
        // Must come before n->prev_foot is read; n equal to the fence is fine, as the fence's
        // first word is the last chunk's footer.
        if (n > fence) return "chunk runs past its segment";
        if (c == m->top) {
            if (sz != m->topsize || cinuse(c)) return "top chunk header disagrees with the state";
            if (n != fence) return "top chunk is not the last of its segment";
            top_seen = true;
            prev_inuse = false;
        } else if (cinuse(c)) {
            if (sz < kMinChunk && n != fence) return "undersized in-use chunk";
            if (n->prev_foot != footer_of(m)) return "footer of an in-use chunk is wrong";
            prev_inuse = true;
        } else {
            // Free neighbours must have been merged, so a free chunk always follows one in use.
            if (!prev_inuse) return "two free chunks side by side";
            if (sz < kMinChunk) return "undersized free chunk";
            if (n->prev_foot != sz) return "free chunk's trailing size is wrong";
            // The remainder is held only by m->dv; in free_set it would be left over after the
            // bins are checked.
            if (c == m->dv) {
                if (sz != m->dvsize) return "split remainder size disagrees with the state";
                dv_seen = true;
            } else {
                free_set.insert(c);
            }
            prev_inuse = false;
        }
        c = n;
    }
    if (pinuse(fence) != prev_inuse) return "fence PINUSE bit wrong";
    return nullptr;
}

} // namespace

// Works by elimination: the segment walk collects every free chunk, the bins then erase what they
// hold, and anything left is an error. Mappings, reserve and footprint follow. It stops at the
// first fault; out then holds at most the regions seen so far, as the totals are filled in only on
// success.
extern "C" const char* mspace_check(mspace msp, mspace_layout_t* out) {
    const MState* m = (const MState*)msp;
    if (out != nullptr) memset(out, 0, sizeof *out);
    if (!is_space(m)) return "not a valid space";
    ChunkSet free_set;
    bool top_seen = false;
    // Without a remainder there is nothing to find, so the flag starts out true.
    bool dv_seen = m->dv == nullptr;
    size_t seg_bytes = 0;
    size_t nseg = 0;
    for (const Segment* s = m->segs; s != nullptr; s = s->next) {
        if (++nseg > kWalkLimit) return "segment list loops";
        if (s == &m->first_seg && s->next != nullptr) return "first segment is not last in the list";
        const char* e = check_segment(m, s, free_set, top_seen, dv_seen);
        if (e != nullptr) return e;
        seg_bytes += s->size;
        add_region(out, s->base, s->size);
    }
    if (nseg == 0 || !top_seen) return "top chunk not found in any segment";
    if (!dv_seen) return "split remainder not found in any segment";
    if (m->dv != nullptr && m->dvsize < kMinChunk) return "split remainder too small";
    if (m->dv == nullptr && m->dvsize != 0) return "remainder size without a remainder";
    // Counted now, because the bin checks below empty the set.
    size_t free_chunks = free_set.size() + (m->dv != nullptr ? 1 : 0);

    for (unsigned i = 0; i < kSmallBins; ++i) {
        const Chunk* h = m->smallbins[i];
        bool bit = (m->smallmap >> i) & 1;
        if ((h != nullptr) != bit) return "small-bin map bit disagrees with the bin";
        const Chunk* prev = nullptr;
        size_t n = 0;
        for (const Chunk* p = h; p != nullptr; p = p->fd) {
            if (free_set.erase(p) != 1) return "small bin holds a chunk that is not free (or holds it twice)";
            // Bin 3, for example, holds only 48-byte chunks.
            if (csize(p) != (size_t)i * kAlign) return "small chunk in the wrong bin";
            // These lists are not circular: the head's bk must be null.
            if (p->bk != prev) return "small-bin back link wrong";
            prev = p;
            if (++n > kWalkLimit) return "small bin loops";
        }
    }
    for (unsigned w = 0; w < kMedWords; ++w) {
        if ((m->medmap[w] != 0) != (((m->medwords >> w) & 1) != 0)) return "medium-bin summary disagrees with its map";
    }
    for (unsigned i = 0; i < kMedBins; ++i) {
        const Chunk* h = m->medbins != nullptr ? m->medbins[i] : nullptr;
        // Bin 70 is bit 6 of word 1. Without the table every bit must be clear, since h is then
        // null.
        bool bit = (m->medmap[i >> 6] >> (i & 63)) & 1;
        if ((h != nullptr) != bit) return "medium-bin map bit disagrees with the bin";
        const Chunk* prev = nullptr;
        size_t n = 0;
        for (const Chunk* p = h; p != nullptr; p = p->fd) {
            if (free_set.erase(p) != 1) return "medium bin holds a chunk that is not free (or holds it twice)";
            // Bin 5 holds 256 + 5 * 16 = 336 bytes.
            if (csize(p) != kMinLarge + (size_t)i * kAlign) return "medium chunk in the wrong bin";
            if (p->bk != prev) return "medium-bin back link wrong";
            if (p->parent != med_tag(m)) return "medium chunk's check word overwritten";
            prev = p;
            if (++n > kWalkLimit) return "medium bin loops";
        }
    }
    for (unsigned i = 0; i < kTreeBins; ++i) {
        const Chunk* t = m->treebins[i];
        bool bit = (m->treemap >> i) & 1;
        if ((t != nullptr) != bit) return "tree-bin map bit disagrees with the bin";
        if (t == nullptr) continue;
        const char* e = check_tree_node(t, i, tree_first_bit(i), nullptr, 0, 0, free_set);
        if (e != nullptr) return e;
    }
    if (!free_set.empty()) return "free chunk missing from the bins";

    size_t map_bytes = 0;
    size_t nmaps = 0;
    const MapRec* prev = nullptr;
    for (const MapRec* r = m->maps; r != nullptr; r = r->next) {
        if (++nmaps > kWalkLimit) return "mapping list loops";
        // The check word depends on the record's own address, and is verified before r->size is
        // used to locate the trailer.
        if (r->check != ((size_t)r ^ g_params.magic) || r->prev != prev) return "mapping record damaged";
        if ((r->size & (g_params.page_size - 1)) != 0) return "mapping size not whole pages";
        const Chunk* f = chunk_at(r, r->size - kFenceSize);
        // The fence word must be exactly 8 + 2 + 1 = 11; its first word is the footer of the
        // mapped chunk.
        if (f->head != (kFenceBit | kCinuse | kPinuse) || f->prev_foot != footer_of(m))
            return "mapping trailer damaged";
        map_bytes += r->size;
        add_region(out, (void*)r, r->size);
        prev = r;
    }
    size_t reserve_bytes = 0;
    size_t nreserve = 0;
    for (const ReserveRec* r = m->reserve; r != nullptr; r = r->next) {
        if (++nreserve > kWalkLimit) return "reserve list loops";
        if (r->size == 0 || (r->size & (g_params.page_size - 1)) != 0) return "reserved segment size not whole pages";
        reserve_bytes += r->size;
    }
    if (reserve_bytes != m->reserve_bytes) return "reserve size disagrees with its segments";
    if (reserve_bytes > kReserveLimit) return "reserve above its bound";
    // Reserved segments stay out of this sum: a 65536-byte segment and a 266240-byte mapping make
    // 331776, whatever the reserve holds.
    if (m->footprint != seg_bytes + map_bytes) return "footprint disagrees with the mapped bytes";
    if (m->max_footprint < m->footprint) return "highest footprint below the footprint";
    if (out != nullptr) {
        out->segments = nseg;
        out->direct_maps = nmaps;
        out->free_chunks = free_chunks;
        out->top_size = m->topsize;
        out->reserved = reserve_bytes;
    }
    return nullptr;
}
