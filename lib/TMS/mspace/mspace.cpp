// The allocator behind the thread heaps: see mspace.h and, for the layout,
// mspace_internal.h.
#include "TMS/mspace/mspace.h"
#include "TMS/mspace/mspace_check.h"
#include "TMS/mspace/mspace_internal.h"

#include <errno.h>
#include <pthread.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/mman.h>
#include <time.h>
#include <unistd.h>

// The steps of every small allocation and free, compiled into their two
// entry points: each is a handful of loads and stores, and the calls cost as
// much as the work.
#define MSPACE_HOT inline __attribute__((always_inline))

namespace mspace_impl {

Params g_params;

namespace {

pthread_once_t g_once = PTHREAD_ONCE_INIT;

// No allocation and no stdio on the way out: the heap may be what is broken.
[[noreturn]] void fail(const char* what) {
    static const char head[] = "mspace: ";
    ssize_t r = write(2, head, sizeof head - 1);
    r = write(2, what, strlen(what));
    r = write(2, "\n", 1);
    (void)r;
    abort();
}
[[noreturn]] void corrupt() { fail("corrupted chunk or free list"); }

void init_params_once() {
    long ps = sysconf(_SC_PAGESIZE);
    if (ps <= 0 || (ps & (ps - 1)) != 0) fail("system page size is not a power of two");
    g_params.page_size = (size_t)ps;
    g_params.granularity.store((size_t)ps > kDefaultGranularity ? (size_t)ps : kDefaultGranularity,
                               std::memory_order_relaxed);
    g_params.mmap_threshold.store(kDefaultMmapThreshold, std::memory_order_relaxed);
    g_params.trim_threshold.store(kDefaultTrimThreshold, std::memory_order_relaxed);
    // Any value with bit 3 set and the low bits clear will do; the time of day
    // makes footers differ from run to run.
    size_t magic = (size_t)time(nullptr) ^ (size_t)0x55555555u;
    magic |= (size_t)8;
    magic &= ~(size_t)7;
    g_params.magic = magic;
}

void ensure_params() { pthread_once(&g_once, init_params_once); }

size_t granularity() { return g_params.granularity.load(std::memory_order_relaxed); }
size_t granularity_align(size_t n) {
    size_t g = granularity();
    return (n + g - 1) & ~(g - 1);
}
size_t page_align(size_t n) { return (n + g_params.page_size - 1) & ~(g_params.page_size - 1); }

std::atomic<mspace_map_hook_t> g_map_hook{nullptr};

char* map_pages(size_t size) {
    mspace_map_hook_t hook = g_map_hook.load(std::memory_order_relaxed);
    if (hook != nullptr) return (char*)hook(size);
    void* p = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    return p == MAP_FAILED ? nullptr : (char*)p;
}

MSPACE_HOT MState* checked_space(mspace msp) {
    MState* m = (MState*)msp;
    if (!is_space(m)) fail("not a valid space");
    return m;
}

inline bool ok_address(const MState* m, const void* p) { return (const char*)p >= m->least_addr; }

void note_mapped(MState* m, char* base, size_t size) {
    m->footprint += size;
    if (m->footprint > m->max_footprint) m->max_footprint = m->footprint;
    if (base < m->least_addr) m->least_addr = base;
}

bool within_limit(const MState* m, size_t more) {
    if (m->footprint_limit == kNoLimit) return true;
    size_t fp = m->footprint + more;
    return fp > m->footprint && fp <= m->footprint_limit;
}

// ---- marking chunks ----

// In use, keeping this chunk's own PINUSE; tells the next chunk.
inline void set_inuse(MState* m, Chunk* p, size_t s) {
    p->head = (p->head & kPinuse) | s | kCinuse;
    Chunk* n = chunk_at(p, s);
    n->head |= kPinuse;
    n->prev_foot = footer_of(m);
}
inline void set_inuse_and_pinuse(MState* m, Chunk* p, size_t s) {
    p->head = s | kPinuse | kCinuse;
    Chunk* n = chunk_at(p, s);
    n->head |= kPinuse;
    n->prev_foot = footer_of(m);
}
// In use; the next chunk's flags are left alone.
inline void set_size_inuse(MState* m, Chunk* p, size_t s) {
    p->head = s | kPinuse | kCinuse;
    chunk_at(p, s)->prev_foot = footer_of(m);
}
inline void set_size_free(Chunk* p, size_t s) {
    p->head = s | kPinuse;
    chunk_at(p, s)->prev_foot = s;
}
inline void set_free_with_pinuse(Chunk* p, size_t s, Chunk* next) {
    next->head &= ~kPinuse;
    set_size_free(p, s);
}
// Free chunk p, out of every bin, serves nb bytes; the rsize bytes behind
// become a free chunk of their own, returned for filing.
inline Chunk* split_free(MState* m, Chunk* p, size_t nb, size_t rsize) {
    Chunk* r = chunk_at(p, nb);
    set_size_inuse(m, p, nb);
    set_size_free(r, rsize);
    return r;
}

// ---- small bins: null-terminated doubly linked lists, newest first ----

MSPACE_HOT void insert_small(MState* m, Chunk* p, size_t s) {
    unsigned i = small_index(s);
    Chunk* h = m->smallbins[i];
    if (h != nullptr) {
        if (!ok_address(m, h) || h->bk != nullptr) corrupt();
        h->bk = p;
    }
    p->fd = h;
    p->bk = nullptr;
    m->smallbins[i] = p;
    m->smallmap |= 1u << i;
}

MSPACE_HOT void unlink_small(MState* m, Chunk* p, size_t s) {
    unsigned i = small_index(s);
    Chunk* f = p->fd;
    Chunk* b = p->bk;
    if (f != nullptr && (!ok_address(m, f) || f->bk != p)) corrupt();
    if (b != nullptr) {
        if (!ok_address(m, b) || b->fd != p) corrupt();
        b->fd = f;
    } else {
        if (m->smallbins[i] != p) corrupt();
        m->smallbins[i] = f;
        if (f == nullptr) m->smallmap &= ~(1u << i);
    }
    if (f != nullptr) f->bk = b;
}

MSPACE_HOT Chunk* take_small(MState* m, unsigned i) {
    Chunk* p = m->smallbins[i];
    if (p == nullptr || !ok_address(m, p) || csize(p) != (size_t)i * kAlign || cinuse(p)) corrupt();
    unlink_small(m, p, (size_t)i * kAlign);
    return p;
}

// ---- medium bins: null-terminated doubly linked lists, newest first ----

inline bool med_any(const MState* m) { return m->medwords != 0; }

// The first non-empty medium bin from i on, or kMedBins.
inline unsigned med_next(const MState* m, unsigned i) {
    unsigned w = i >> 6;
    if (w >= kMedWords) return kMedBins;
    uint64_t bits = m->medmap[w] & (~uint64_t(0) << (i & 63));
    if (bits == 0) {
        uint32_t above = m->medwords & ~((2u << w) - 1);
        if (above == 0) return kMedBins;
        w = (unsigned)__builtin_ctz(above);
        bits = m->medmap[w];
    }
    return (w << 6) + (unsigned)__builtin_ctzll(bits);
}

void insert_med(MState* m, Chunk* p, size_t s) {
    unsigned i = med_index(s);
    Chunk* h = m->medbins[i];
    if (h != nullptr) {
        if (!ok_address(m, h) || h->bk != nullptr || h->parent != med_tag(m)) corrupt();
        h->bk = p;
    }
    p->fd = h;
    p->bk = nullptr;
    p->parent = med_tag(m);
    m->medbins[i] = p;
    m->medmap[i >> 6] |= uint64_t(1) << (i & 63);
    m->medwords |= 1u << (i >> 6);
}

void unlink_med(MState* m, Chunk* p, size_t s) {
    unsigned i = med_index(s);
    Chunk* f = p->fd;
    Chunk* b = p->bk;
    if (p->parent != med_tag(m)) corrupt();
    if (f != nullptr && (!ok_address(m, f) || f->bk != p)) corrupt();
    if (b != nullptr) {
        if (!ok_address(m, b) || b->fd != p) corrupt();
        b->fd = f;
    } else {
        if (m->medbins[i] != p) corrupt();
        m->medbins[i] = f;
        if (f == nullptr && (m->medmap[i >> 6] &= ~(uint64_t(1) << (i & 63))) == 0) m->medwords &= ~(1u << (i >> 6));
    }
    if (f != nullptr) f->bk = b;
}

// The newest chunk of medium bin i, checked.
Chunk* med_head(MState* m, unsigned i) {
    Chunk* p = m->medbins[i];
    if (p == nullptr || !ok_address(m, p) || csize(p) != kMinLarge + (size_t)i * kAlign || cinuse(p)) corrupt();
    return p;
}

// ---- tree bins: bitwise tries keyed on the chunk size ----
//
// Each trie node is one chunk; chunks of a size already in the trie hang on
// that node's ring (fd/bk) and are not part of the trie themselves.

void insert_tree(MState* m, Chunk* x, size_t s) {
    unsigned i = tree_index(s);
    x->index = i;
    x->child[0] = x->child[1] = nullptr;
    if ((m->treemap & (1u << i)) == 0) {
        m->treemap |= 1u << i;
        m->treebins[i] = x;
        x->parent = nullptr;
        x->in_tree = 1;
        x->fd = x->bk = x;
        return;
    }
    Chunk* t = m->treebins[i];
    unsigned bit = tree_first_bit(i);
    for (;;) {
        if (!ok_address(m, t)) corrupt();
        if (csize(t) == s) {
            Chunk* f = t->fd;
            if (!ok_address(m, f) || f->bk != t) corrupt();
            x->fd = f;
            x->bk = t;
            f->bk = x;
            t->fd = x;
            x->parent = nullptr;
            x->in_tree = 0;
            return;
        }
        if (bit < 4) corrupt();
        Chunk** c = &t->child[(s >> bit) & 1];
        --bit;
        if (*c == nullptr) {
            *c = x;
            x->parent = t;
            x->in_tree = 1;
            x->fd = x->bk = x;
            return;
        }
        t = *c;
    }
}

void unlink_tree(MState* m, Chunk* x) {
    Chunk* r;
    if (x->bk != x) {
        Chunk* f = x->fd;
        Chunk* b = x->bk;
        if (!ok_address(m, f) || !ok_address(m, b) || f->bk != x || b->fd != x) corrupt();
        f->bk = b;
        b->fd = f;
        if (!x->in_tree) return;
        r = f; // a chunk of the same size takes x's place
    } else {
        if (!x->in_tree) corrupt();
        // Any leaf below x may take its place: it shares the path to x.
        Chunk** rp = &x->child[1];
        if (*rp == nullptr) rp = &x->child[0];
        r = *rp;
        if (r != nullptr) {
            for (;;) {
                Chunk** cp = &r->child[1];
                if (*cp == nullptr) cp = &r->child[0];
                if (*cp == nullptr) break;
                rp = cp;
                r = *cp;
            }
            *rp = nullptr;
        }
    }
    Chunk* xp = x->parent;
    unsigned i = x->index;
    if (i >= kTreeBins) corrupt();
    if (xp == nullptr) {
        if (m->treebins[i] != x) corrupt();
        m->treebins[i] = r;
        if (r == nullptr) m->treemap &= ~(1u << i);
    } else {
        if (!ok_address(m, xp)) corrupt();
        if (xp->child[0] == x)
            xp->child[0] = r;
        else if (xp->child[1] == x)
            xp->child[1] = r;
        else
            corrupt();
    }
    if (r != nullptr) {
        r->parent = xp;
        r->in_tree = 1;
        r->index = i;
        for (int k = 0; k < 2; ++k) {
            r->child[k] = x->child[k];
            if (r->child[k] != nullptr) r->child[k]->parent = r;
        }
    }
}

inline void insert_chunk(MState* m, Chunk* p, size_t s) {
    if (is_small(s))
        insert_small(m, p, s);
    else if (is_medium(m, s))
        insert_med(m, p, s);
    else
        insert_tree(m, p, s);
}
inline void unlink_chunk(MState* m, Chunk* p, size_t s) {
    if (is_small(s))
        unlink_small(m, p, s);
    else if (is_medium(m, s))
        unlink_med(m, p, s);
    else
        unlink_tree(m, p);
}

// Smallest chunk of a subtree: the node itself or, below it, the left
// subtree when there is one (all smaller than the right one), else the right.
Chunk* tree_least(Chunk* t, size_t nb, size_t* rsize, Chunk* v) {
    while (t != nullptr) {
        size_t ts = csize(t);
        if (ts >= nb && ts - nb < *rsize) {
            *rsize = ts - nb;
            v = t;
        }
        t = t->child[0] != nullptr ? t->child[0] : t->child[1];
    }
    return v;
}

// Tree chunk v serves nb bytes: whole when the rest could not be a chunk,
// else split. The remainder for filing, or null.
Chunk* take_tree_chunk(MState* m, Chunk* v, size_t nb, size_t rsize) {
    unlink_chunk(m, v, nb + rsize);
    if (rsize < kMinChunk) {
        set_inuse_and_pinuse(m, v, rsize + nb);
        return nullptr;
    }
    return split_free(m, v, nb, rsize);
}

// The old remainder goes back to the bins.
void replace_dv(MState* m, Chunk* r, size_t rsize) {
    if (m->dv != nullptr) insert_chunk(m, m->dv, m->dvsize);
    m->dv = r;
    m->dvsize = rsize;
}

// Best fit for a large request, used only when it beats the remainder chunk.
void* tmalloc_large(MState* m, size_t nb) {
    Chunk* v = nullptr;
    size_t rsize = ~size_t(0);
    if (is_medium(m, nb)) {
        // Every medium chunk is smaller than every tree chunk: the first
        // non-empty list from nb's on, else the least of the lowest trie.
        unsigned i = med_next(m, med_index(nb));
        if (i < kMedBins) {
            v = med_head(m, i);
            rsize = csize(v) - nb;
        } else if (m->treemap != 0) {
            v = tree_least(m->treebins[__builtin_ctz(m->treemap)], nb, &rsize, nullptr);
        }
        if (v == nullptr || rsize >= m->dvsize - nb) return nullptr;
        if (!ok_address(m, v)) corrupt();
        if (Chunk* r = take_tree_chunk(m, v, nb, rsize)) insert_chunk(m, r, rsize);
        return to_mem(v);
    }
    unsigned idx = tree_index(nb);
    Chunk* t = m->treebins[idx];
    if (t != nullptr) {
        // Walk nb's path; keep the deepest right subtree passed by, whose
        // chunks are the least ones above nb off the path.
        unsigned bit = tree_first_bit(idx);
        Chunk* rst = nullptr;
        for (;;) {
            size_t ts = csize(t);
            if (ts >= nb && ts - nb < rsize) {
                v = t;
                rsize = ts - nb;
                if (rsize == 0) {
                    t = nullptr;
                    break;
                }
            }
            Chunk* rt = t->child[1];
            t = t->child[(nb >> bit) & 1];
            if (rt != nullptr && rt != t) rst = rt;
            if (t == nullptr) {
                t = rst;
                break;
            }
            if (bit == 0) corrupt();
            --bit;
        }
    }
    if (t == nullptr && v == nullptr) {
        uint32_t above = idx + 1 < kTreeBins ? m->treemap & ~((2u << idx) - 1) : 0;
        if (above != 0) t = m->treebins[__builtin_ctz(above)];
    }
    v = tree_least(t, nb, &rsize, v);
    if (v == nullptr || rsize >= m->dvsize - nb) return nullptr;
    if (!ok_address(m, v)) corrupt();
    if (Chunk* r = take_tree_chunk(m, v, nb, rsize)) insert_chunk(m, r, rsize);
    return to_mem(v);
}

// A small request that no small bin fits: the least tree chunk, split.
void* tmalloc_small(MState* m, size_t nb) {
    size_t rsize = ~size_t(0);
    Chunk* v;
    unsigned mi = m->medbins != nullptr ? med_next(m, 0) : kMedBins;
    if (mi < kMedBins) {
        v = med_head(m, mi);
        rsize = csize(v) - nb;
    } else {
        v = tree_least(m->treebins[__builtin_ctz(m->treemap)], nb, &rsize, nullptr);
    }
    if (v == nullptr || !ok_address(m, v)) corrupt();
    if (Chunk* r = take_tree_chunk(m, v, nb, rsize)) replace_dv(m, r, rsize);
    return to_mem(v);
}

// ---- segments ----

Segment* segment_holding(MState* m, const void* addr) {
    for (Segment* s = m->segs; s != nullptr; s = s->next) {
        if ((const char*)addr >= s->base && (const char*)addr < s->base + s->size) return s;
    }
    return nullptr;
}

void write_fence(Chunk* f) { f->head = kFenceBit | kCinuse; }

// nb bytes off the front of top, which is larger.
void* take_from_top(MState* m, size_t nb) {
    Chunk* p = m->top;
    size_t rsize = m->topsize -= nb;
    Chunk* r = m->top = chunk_at(p, nb);
    r->head = rsize | kPinuse;
    set_size_inuse(m, p, nb);
    return to_mem(p);
}

// Top runs from p up to the fence at the end of its segment.
void init_top(MState* m, Chunk* p, size_t size) {
    m->top = p;
    m->topsize = size;
    p->head = size | kPinuse;
    write_fence(chunk_at(p, size));
}

// A new segment that does not adjoin the top one: the old top becomes an
// ordinary free chunk (or, if too small for one, a dead in-use filler in
// front of its fence) and the new segment provides the top.
void add_segment(MState* m, char* base, size_t size) {
    Chunk* ot = m->top;
    size_t osize = m->topsize;
    Chunk* ofence = chunk_at(ot, osize);
    if (osize >= kMinChunk) {
        set_free_with_pinuse(ot, osize, ofence);
        insert_chunk(m, ot, osize);
    } else {
        set_inuse_and_pinuse(m, ot, osize);
    }
    Chunk* rc = (Chunk*)base;
    rc->prev_foot = 0;
    rc->head = kSegRecChunk | kPinuse | kCinuse;
    Segment* s = (Segment*)to_mem(rc);
    s->base = base;
    s->size = size;
    s->flags = kSegMapped;
    s->next = m->segs;
    m->segs = s;
    Chunk* t = chunk_at(rc, kSegRecChunk);
    t->prev_foot = footer_of(m);
    init_top(m, t, size - kSegRecChunk - kFenceSize);
}

void* mmap_alloc(MState* m, size_t nb) {
    size_t msize = page_align(nb + kMapRecSize + kFenceSize);
    if (msize <= nb || !within_limit(m, msize)) return nullptr;
    char* mm = map_pages(msize);
    if (mm == nullptr) return nullptr;
    MapRec* rec = (MapRec*)mm;
    rec->prev = nullptr;
    rec->next = m->maps;
    rec->size = msize;
    rec->check = (size_t)rec ^ g_params.magic;
    if (m->maps != nullptr) m->maps->prev = rec;
    m->maps = rec;
    Chunk* p = chunk_at(mm, kMapRecSize);
    size_t psize = msize - kMapRecSize - kFenceSize;
    p->prev_foot = kMapRecSize;
    p->head = psize | kPinuse | kCinuse | kMmapped;
    Chunk* f = chunk_at(p, psize);
    f->prev_foot = footer_of(m);
    f->head = kFenceBit | kCinuse | kPinuse;
    note_mapped(m, mm, msize);
    return to_mem(p);
}

void unmap_chunk(MState* m, Chunk* p) {
    size_t off = p->prev_foot;
    if (off < kMapRecSize || (off & (kAlign - 1)) != 0) corrupt();
    MapRec* rec = (MapRec*)((char*)p - off);
    if (rec->check != ((size_t)rec ^ g_params.magic) ||
        (char*)chunk_at(p, csize(p)) + kFenceSize != (char*)rec + rec->size)
        corrupt();
    if (rec->prev != nullptr) {
        if (rec->prev->next != rec) corrupt();
        rec->prev->next = rec->next;
    } else {
        if (m->maps != rec) corrupt();
        m->maps = rec->next;
    }
    if (rec->next != nullptr) {
        if (rec->next->prev != rec) corrupt();
        rec->next->prev = rec->prev;
    }
    size_t size = rec->size;
    if (munmap(rec, size) == 0) m->footprint -= size;
}

// ---- the reserve of free segments ----

bool reserve_segment(MState* m, char* base, size_t size) {
    if (size > kReserveLimit - m->reserve_bytes) return false;
    ReserveRec* r = (ReserveRec*)base;
    r->next = m->reserve;
    r->size = size;
    m->reserve = r;
    m->reserve_bytes += size;
    return true;
}

// A reserved segment of at least size bytes that the footprint limit allows,
// taken out of the reserve; null when there is none.
char* take_reserved(MState* m, size_t size, size_t* got) {
    for (ReserveRec** pp = &m->reserve; *pp != nullptr; pp = &(*pp)->next) {
        ReserveRec* r = *pp;
        if (r->size < size || !within_limit(m, r->size)) continue;
        *pp = r->next;
        m->reserve_bytes -= r->size;
        *got = r->size;
        return (char*)r;
    }
    return nullptr;
}

size_t unmap_reserve(MState* m) {
    size_t released = 0;
    while (m->reserve != nullptr) {
        ReserveRec* r = m->reserve;
        m->reserve = r->next;
        const size_t size = r->size;
        m->reserve_bytes -= size;
        if (munmap(r, size) == 0) released += size;
    }
    m->reserve_bytes = 0;
    return released;
}

// Gives back every segment but the first and the top one that holds nothing
// but one free chunk: into the reserve while it has room (keep), else to the
// system.
size_t release_unused_segments(MState* m, bool keep) {
    size_t released = 0;
    Segment** pp = &m->segs;
    while (*pp != nullptr) {
        Segment* sp = *pp;
        if (sp != &m->first_seg && (sp->flags & kSegExtern) == 0) {
            char* base = sp->base;
            size_t size = sp->size;
            Chunk* c = chunk_at(base, kSegRecChunk);
            Chunk* fence = chunk_at(base, size - kFenceSize);
            Chunk* end = cinuse(c) ? nullptr : chunk_at(c, csize(c));
            // A dead filler left by a tiny old top does not keep a segment.
            if (end != nullptr && end != fence && cinuse(end) && csize(end) == kOverhead &&
                chunk_at(end, kOverhead) == fence)
                end = fence;
            if (c != m->top && end == fence) {
                size_t cs = csize(c);
                if (c == m->dv) {
                    m->dv = nullptr;
                    m->dvsize = 0;
                } else {
                    unlink_chunk(m, c, cs);
                }
                Segment* next = sp->next;
                if ((keep && reserve_segment(m, base, size)) || munmap(base, size) == 0) {
                    *pp = next;
                    m->footprint -= size;
                    released += size;
                    continue;
                }
                insert_chunk(m, c, cs);
            }
        }
        pp = &sp->next;
    }
    m->release_checks = kReleaseCheckRate;
    return released;
}

// Gives back whole granules at the end of the top segment, keeping pad bytes
// free in top, then any wholly free segment. to_system (an explicit trim)
// also unmaps the reserve; otherwise free segments go into it first.
bool sys_trim(MState* m, size_t pad, bool to_system) {
    size_t released = 0;
    if (pad < kMaxRequest) {
        pad += kMinChunk;
        if (m->topsize > pad) {
            size_t unit = granularity();
            size_t extra = (m->topsize - pad - 1) / unit * unit;
            Segment* sp = segment_holding(m, m->top);
            if (extra != 0 && sp != nullptr && (sp->flags & kSegExtern) == 0) {
                char* cut = sp->base + sp->size - extra;
                if (munmap(cut, extra) == 0) {
                    sp->size -= extra;
                    m->footprint -= extra;
                    init_top(m, m->top, m->topsize - extra);
                    released = extra;
                }
            }
        }
    }
    released += release_unused_segments(m, !to_system);
    if (to_system) released += unmap_reserve(m);
    if (released == 0 && m->topsize > m->trim_check) m->trim_check = kNoLimit; // don't retry on every free
    return released != 0;
}

void* sys_alloc(MState* m, size_t nb) {
    if (nb >= kMaxRequest) {
        errno = ENOMEM;
        return nullptr;
    }
    if (m->use_mmap && nb >= g_params.mmap_threshold.load(std::memory_order_relaxed)) {
        void* mem = mmap_alloc(m, nb);
        if (mem != nullptr) return mem;
    }
    size_t asize = granularity_align(nb + kSegRecChunk + kFenceSize + kMinChunk);
    char* base = asize > nb ? take_reserved(m, asize, &asize) : nullptr;
    if (base == nullptr && asize > nb && within_limit(m, asize)) base = map_pages(asize);
    if (base == nullptr) {
        errno = ENOMEM;
        return nullptr;
    }
    note_mapped(m, base, asize);
    m->trim_check = g_params.trim_threshold.load(std::memory_order_relaxed);
    Segment* ts = segment_holding(m, m->top);
    if (ts != nullptr && (ts->flags & kSegExtern) == 0 && ts->base + ts->size == base) {
        ts->size += asize; // the new pages continue the top segment: top takes them over
        init_top(m, m->top, m->topsize + asize);
    } else {
        add_segment(m, base, asize);
    }
    if (nb >= m->topsize) {
        errno = ENOMEM;
        return nullptr;
    }
    return take_from_top(m, nb);
}

// ---- allocation and freeing ----

MSPACE_HOT void* internal_malloc(MState* m, size_t bytes) {
    size_t nb;
    if (bytes <= kMinLarge - kAlign - kOverhead) {
        nb = request_size(bytes);
        unsigned idx = small_index(nb);
        uint32_t bits = m->smallmap >> idx;
        if ((bits & 3) != 0) {
            // Exact fit, or 16 bytes more: too little to split off.
            idx += ~bits & 1;
            Chunk* p = take_small(m, idx);
            set_inuse_and_pinuse(m, p, (size_t)idx * kAlign);
            return to_mem(p);
        }
        if (nb > m->dvsize) {
            if (bits != 0) {
                unsigned i = (unsigned)__builtin_ctz(m->smallmap & (~0u << (idx + 2)));
                Chunk* p = take_small(m, i);
                size_t rsize = (size_t)i * kAlign - nb;
                replace_dv(m, split_free(m, p, nb, rsize), rsize);
                return to_mem(p);
            }
            if (m->treemap != 0 || med_any(m)) return tmalloc_small(m, nb);
        }
    } else if (bytes >= kMaxRequest) {
        nb = ~size_t(0); // fails below
    } else {
        nb = request_size(bytes);
        if (m->treemap != 0 || med_any(m)) {
            void* mem = tmalloc_large(m, nb);
            if (mem != nullptr) return mem;
        }
    }

    if (nb <= m->dvsize) {
        size_t rsize = m->dvsize - nb;
        Chunk* p = m->dv;
        if (rsize >= kMinChunk) {
            m->dv = split_free(m, p, nb, rsize);
            m->dvsize = rsize;
        } else {
            size_t dvs = m->dvsize;
            m->dvsize = 0;
            m->dv = nullptr;
            set_inuse_and_pinuse(m, p, dvs);
        }
        return to_mem(p);
    }
    if (nb < m->topsize) return take_from_top(m, nb);
    return sys_alloc(m, nb);
}

// The space a block belongs to, from its footer; stops on anything that
// does not check out.
MSPACE_HOT MState* owner_of(const Chunk* p) {
    if (((uintptr_t)p & (kAlign - 1)) != 0) fail("misaligned block");
    size_t h = p->head;
    if ((h & kCinuse) == 0) fail("block is not in use (freed twice?)");
    size_t s = h & ~kFlagBits;
    if (s < kOverhead || s >= kMaxRequest) corrupt();
    size_t foot = chunk_at(p, s)->prev_foot;
    MState* m = (MState*)(foot ^ g_params.magic);
    if (!is_space(m)) fail("block footer does not check out");
    if (to_mem(p) == (void*)m) fail("a space is not a block");
    return m;
}

// Coalesces a chunk that is no longer in use with its free neighbours and
// files the result. Returns true when it ended in top.
MSPACE_HOT bool dispose_chunk(MState* m, Chunk* p, size_t psize) {
    Chunk* next = chunk_at(p, psize);
    if (!pinuse(p)) {
        size_t prevsize = p->prev_foot;
        if (prevsize < kMinChunk || (prevsize & kFlagBits) != 0 || prevsize > (size_t)((char*)p - m->least_addr))
            corrupt();
        Chunk* prev = chunk_before(p, prevsize);
        if (csize(prev) != prevsize || cinuse(prev)) corrupt();
        psize += prevsize;
        p = prev;
        if (p == m->dv) {
            if (cinuse(next)) {
                m->dvsize = psize;
                set_free_with_pinuse(p, psize, next);
                return false;
            }
        } else {
            unlink_chunk(m, p, prevsize);
        }
    }
    if (!cinuse(next)) {
        if (next == m->top) {
            size_t tsize = m->topsize += psize;
            m->top = p;
            p->head = tsize | kPinuse;
            if (p == m->dv) {
                m->dv = nullptr;
                m->dvsize = 0;
            }
            return true;
        }
        if (next == m->dv) {
            size_t dsize = m->dvsize += psize;
            m->dv = p;
            set_size_free(p, dsize);
            return false;
        }
        size_t nsize = csize(next);
        if (nsize < kMinChunk || chunk_at(next, nsize)->prev_foot != nsize) corrupt();
        unlink_chunk(m, next, nsize);
        psize += nsize;
        set_size_free(p, psize);
        if (p == m->dv) {
            m->dvsize = psize;
            return false;
        }
    } else {
        set_free_with_pinuse(p, psize, next);
    }
    insert_chunk(m, p, psize);
    return false;
}

// In-use chunk p keeps nb bytes; the rsize bytes behind go back to the space.
void shrink_chunk(MState* m, Chunk* p, size_t nb, size_t rsize) {
    Chunk* r = chunk_at(p, nb);
    set_inuse(m, p, nb);
    set_inuse(m, r, rsize);
    dispose_chunk(m, r, rsize);
}

MSPACE_HOT void free_chunk(MState* m, Chunk* p) {
    if (!ok_address(m, p)) corrupt();
    if (is_mmapped(p)) {
        unmap_chunk(m, p);
        return;
    }
    size_t psize = csize(p);
    Chunk* next = chunk_at(p, psize);
    if (psize < kMinChunk || !pinuse(next)) corrupt();
    if (dispose_chunk(m, p, psize) && m->topsize > m->trim_check) {
        sys_trim(m, 0, false);
        return;
    }
    if (--m->release_checks == 0) release_unused_segments(m, true);
}

// In-place resize to chunk size nb; null when the neighbours don't allow it.
Chunk* try_realloc_chunk(MState* m, Chunk* p, size_t nb) {
    size_t oldsize = csize(p);
    if (!ok_address(m, p)) corrupt();
    if (is_mmapped(p)) {
        // A mapping is kept when it still fits and wastes at most two granules.
        if (!is_small(nb) && oldsize >= nb && oldsize - nb <= 2 * granularity()) return p;
        return nullptr;
    }
    Chunk* next = chunk_at(p, oldsize);
    if (oldsize < kMinChunk || !pinuse(next)) corrupt();
    if (oldsize >= nb) {
        size_t rsize = oldsize - nb;
        if (rsize >= kMinChunk) shrink_chunk(m, p, nb, rsize);
        return p;
    }
    if (next == m->top) {
        if (oldsize + m->topsize > nb) {
            size_t newtopsize = oldsize + m->topsize - nb;
            Chunk* newtop = chunk_at(p, nb);
            set_inuse(m, p, nb);
            newtop->head = newtopsize | kPinuse;
            m->top = newtop;
            m->topsize = newtopsize;
            return p;
        }
    } else if (next == m->dv) {
        size_t dvs = m->dvsize;
        if (oldsize + dvs >= nb) {
            size_t dsize = oldsize + dvs - nb;
            if (dsize >= kMinChunk) {
                Chunk* r = chunk_at(p, nb);
                set_inuse(m, p, nb);
                set_size_free(r, dsize);
                m->dv = r;
                m->dvsize = dsize;
            } else {
                set_inuse(m, p, oldsize + dvs);
                m->dv = nullptr;
                m->dvsize = 0;
            }
            return p;
        }
    } else if (!cinuse(next)) {
        size_t nextsize = csize(next);
        if (oldsize + nextsize >= nb) {
            size_t rsize = oldsize + nextsize - nb;
            unlink_chunk(m, next, nextsize);
            if (rsize < kMinChunk)
                set_inuse(m, p, oldsize + nextsize);
            else
                shrink_chunk(m, p, nb, rsize);
            return p;
        }
    }
    return nullptr;
}

void* internal_memalign(MState* m, size_t alignment, size_t bytes) {
    if (alignment <= kAlign) return internal_malloc(m, bytes);
    if (alignment > kMaxRequest || bytes >= kMaxRequest - alignment) {
        errno = ENOMEM;
        return nullptr;
    }
    if (alignment < kMinChunk) alignment = kMinChunk;
    if ((alignment & (alignment - 1)) != 0) {
        size_t a = kAlign << 1;
        while (a < alignment) a <<= 1;
        alignment = a;
    }
    size_t nb = request_size(bytes);
    // Room for an aligned chunk of nb plus a leader big enough to free.
    char* mem = (char*)internal_malloc(m, nb + alignment + kMinChunk - kOverhead);
    if (mem == nullptr) return nullptr;
    Chunk* p = to_chunk(mem);
    if (((uintptr_t)mem & (alignment - 1)) != 0) {
        char* aligned = (char*)(((uintptr_t)mem + alignment - 1) & ~(uintptr_t)(alignment - 1));
        char* br = (char*)to_chunk(aligned);
        if ((size_t)(br - (char*)p) < kMinChunk) br += alignment;
        Chunk* newp = (Chunk*)br;
        size_t lead = (size_t)(br - (char*)p);
        size_t newsize = csize(p) - lead;
        if (is_mmapped(p)) {
            newp->prev_foot = p->prev_foot + lead;
            newp->head = newsize | kPinuse | kCinuse | kMmapped;
        } else {
            newp->head = newsize | kCinuse;
            set_inuse(m, newp, newsize);
            set_inuse(m, p, lead);
            dispose_chunk(m, p, lead);
        }
        p = newp;
    }
    if (!is_mmapped(p)) {
        size_t size = csize(p);
        if (size > nb + kMinChunk) shrink_chunk(m, p, nb, size - nb);
    }
    return to_mem(p);
}

// Several blocks carved from one chunk: all the same size (same_size) or
// sizes[i] each, zeroed on request; the pointer array is the caller's or
// carved behind the blocks.
void** ialloc(MState* m, size_t n, const size_t* sizes, bool same_size, bool clear, void** chunks) {
    size_t array_size;
    void** marray;
    if (chunks != nullptr) {
        if (n == 0) return chunks;
        marray = chunks;
        array_size = 0;
    } else {
        if (n == 0) return (void**)internal_malloc(m, 0);
        if (n >= kMaxRequest / sizeof(void*)) goto fail_nomem;
        marray = nullptr;
        array_size = request_size(n * sizeof(void*));
    }
    size_t element_size, contents_size;
    if (same_size) {
        if (sizes[0] >= kMaxRequest) goto fail_nomem;
        element_size = request_size(sizes[0]);
        if (n >= kMaxRequest / element_size) goto fail_nomem;
        contents_size = n * element_size;
    } else {
        element_size = 0;
        contents_size = 0;
        for (size_t i = 0; i < n; ++i) {
            if (sizes[i] >= kMaxRequest) goto fail_nomem;
            contents_size += request_size(sizes[i]);
            if (contents_size >= kMaxRequest) goto fail_nomem;
        }
    }
    {
        size_t size = contents_size + array_size;
        if (size >= kMaxRequest) goto fail_nomem;
        // One chunk from the space itself, never a direct mapping, so that the
        // pieces can be freed one by one.
        bool was_mmap = m->use_mmap;
        m->use_mmap = false;
        void* mem = internal_malloc(m, size - kOverhead);
        m->use_mmap = was_mmap;
        if (mem == nullptr) return nullptr;
        Chunk* p = to_chunk(mem);
        size_t remainder_size = csize(p);
        if (clear) memset(mem, 0, remainder_size - kOverhead - array_size);
        if (marray == nullptr) {
            Chunk* ac = chunk_at(p, contents_size);
            marray = (void**)to_mem(ac);
            set_size_inuse(m, ac, remainder_size - contents_size);
            remainder_size = contents_size;
        }
        for (size_t i = 0;; ++i) {
            marray[i] = to_mem(p);
            if (i == n - 1) {
                set_size_inuse(m, p, remainder_size);
                break;
            }
            size_t sz = same_size ? element_size : request_size(sizes[i]);
            remainder_size -= sz;
            set_size_inuse(m, p, sz);
            p = chunk_at(p, sz);
        }
        return marray;
    }
fail_nomem:
    errno = ENOMEM;
    return nullptr;
}

MState* init_state(char* base, size_t size, size_t seg_flags) {
    Chunk* sc = (Chunk*)base;
    sc->prev_foot = 0;
    sc->head = kStateChunk | kPinuse | kCinuse;
    MState* m = (MState*)to_mem(sc);
    memset((void*)m, 0, sizeof *m);
    m->magic = g_params.magic;
    m->first_seg.base = base;
    m->first_seg.size = size;
    m->first_seg.flags = seg_flags;
    m->first_seg.next = nullptr;
    m->segs = &m->first_seg;
    m->least_addr = base;
    m->footprint = m->max_footprint = size;
    m->footprint_limit = kNoLimit;
    m->use_mmap = true;
    m->trim_check = g_params.trim_threshold.load(std::memory_order_relaxed);
    m->release_checks = kReleaseCheckRate;
    // Straight from the system, not through the test hook: the table is no
    // segment and no block, and does not count in the footprint.
    void* table = mmap(nullptr, kMedTableSize, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    m->medbins = table == MAP_FAILED ? nullptr : (Chunk**)table;
    Chunk* t = chunk_at(sc, kStateChunk);
    t->prev_foot = footer_of(m);
    init_top(m, t, size - kStateChunk - kFenceSize);
    return m;
}

// Bytes in segments, free bytes (top included) and free chunks (top included).
void walk_free_bytes(const MState* m, size_t* arena, size_t* free_bytes, size_t* free_chunks) {
    *arena = 0;
    *free_bytes = m->topsize;
    *free_chunks = 1;
    for (const Segment* s = m->segs; s != nullptr; s = s->next) {
        *arena += s->size;
        const Chunk* c = (const Chunk*)s->base;
        const Chunk* fence = chunk_at(s->base, s->size - kFenceSize);
        while (c < fence && c != m->top) {
            size_t sz = csize(c);
            if (sz == 0) corrupt();
            if (!cinuse(c)) {
                *free_bytes += sz;
                ++*free_chunks;
            }
            c = chunk_at(c, sz);
        }
    }
}

} // namespace
} // namespace mspace_impl

using namespace mspace_impl;

extern "C" {

mspace create_mspace(size_t capacity, int locked) {
    (void)locked; // one thread per space; nothing to lock
    ensure_params();
    if (capacity >= kMaxRequest) return nullptr;
    size_t rs = capacity == 0 ? granularity() : capacity + kStateChunk + kFenceSize + kMinChunk;
    size_t tsize = granularity_align(rs);
    char* base = map_pages(tsize);
    if (base == nullptr) return nullptr;
    return init_state(base, tsize, kSegMapped);
}

mspace create_mspace_with_base(void* base, size_t capacity, int locked) {
    (void)locked;
    ensure_params();
    if (base == nullptr) return nullptr;
    char* b = (char*)(((uintptr_t)base + kAlign - 1) & ~(uintptr_t)(kAlign - 1));
    size_t adj = (size_t)(b - (char*)base);
    if (capacity <= adj || capacity >= kMaxRequest) return nullptr;
    size_t cap = (capacity - adj) & ~(kAlign - 1);
    if (cap < kStateChunk + kMinChunk + kFenceSize) return nullptr;
    return init_state(b, cap, kSegExtern);
}

size_t destroy_mspace(mspace msp) {
    MState* m = checked_space(msp);
    size_t freed = 0;
    // Large blocks still mapped go too: nothing of a destroyed space stays.
    for (MapRec* r = m->maps; r != nullptr;) {
        MapRec* next = r->next;
        size_t size = r->size;
        if (munmap(r, size) == 0) freed += size;
        r = next;
    }
    m->maps = nullptr;
    freed += unmap_reserve(m);
    if (m->medbins != nullptr) munmap(m->medbins, kMedTableSize);
    m->medbins = nullptr;
    m->magic = 0; // stays visible where the caller's memory outlives the space
    Segment* s = m->segs;
    while (s != nullptr) {
        Segment* next = s->next;
        char* base = s->base;
        size_t size = s->size;
        if ((s->flags & kSegExtern) == 0 && munmap(base, size) == 0) freed += size;
        s = next;
    }
    return freed;
}

void* mspace_malloc(mspace msp, size_t bytes) { return internal_malloc(checked_space(msp), bytes); }

void mspace_free(mspace msp, void* mem) {
    (void)msp; // the footer names the owner
    if (mem == nullptr) return;
    Chunk* p = to_chunk(mem);
    free_chunk(owner_of(p), p);
}

void* mspace_calloc(mspace msp, size_t n_elements, size_t elem_size) {
    MState* m = checked_space(msp);
    size_t req = 0;
    if (n_elements != 0) {
        if (__builtin_mul_overflow(n_elements, elem_size, &req)) {
            errno = ENOMEM;
            return nullptr;
        }
    }
    void* mem = internal_malloc(m, req);
    if (mem != nullptr && !is_mmapped(to_chunk(mem))) memset(mem, 0, csize(to_chunk(mem)) - kOverhead);
    return mem;
}

void* mspace_realloc(mspace msp, void* mem, size_t newsize) {
    if (mem == nullptr) return mspace_malloc(msp, newsize);
    if (newsize >= kMaxRequest) {
        errno = ENOMEM;
        return nullptr;
    }
    Chunk* p = to_chunk(mem);
    MState* m = owner_of(p);
    if (try_realloc_chunk(m, p, request_size(newsize)) != nullptr) return mem;
    void* nm = internal_malloc(m, newsize);
    if (nm != nullptr) {
        size_t oc = csize(p) - kOverhead;
        memcpy(nm, mem, oc < newsize ? oc : newsize);
        free_chunk(m, p);
    }
    return nm;
}

void* mspace_realloc_in_place(mspace msp, void* mem, size_t newsize) {
    (void)msp;
    if (mem == nullptr) return nullptr;
    if (newsize >= kMaxRequest) {
        errno = ENOMEM;
        return nullptr;
    }
    Chunk* p = to_chunk(mem);
    MState* m = owner_of(p);
    return try_realloc_chunk(m, p, request_size(newsize)) != nullptr ? mem : nullptr;
}

void* mspace_memalign(mspace msp, size_t alignment, size_t bytes) {
    return internal_memalign(checked_space(msp), alignment, bytes);
}

void** mspace_independent_calloc(mspace msp, size_t n_elements, size_t elem_size, void* chunks[]) {
    size_t sz = elem_size;
    return ialloc(checked_space(msp), n_elements, &sz, true, true, chunks);
}

void** mspace_independent_comalloc(mspace msp, size_t n_elements, size_t sizes[], void* chunks[]) {
    return ialloc(checked_space(msp), n_elements, sizes, false, false, chunks);
}

size_t mspace_bulk_free(mspace msp, void** array, size_t n_elements) {
    MState* m = checked_space(msp);
    size_t unfreed = 0;
    for (size_t i = 0; i < n_elements; ++i) {
        void* mem = array[i];
        if (mem == nullptr) continue;
        Chunk* p = to_chunk(mem);
        if (owner_of(p) != m) {
            ++unfreed; // another space's block stays where it is
            continue;
        }
        array[i] = nullptr;
        free_chunk(m, p);
    }
    return unfreed;
}

int mspace_trim(mspace msp, size_t pad) { return sys_trim(checked_space(msp), pad, true) ? 1 : 0; }

size_t mspace_footprint(mspace msp) { return checked_space(msp)->footprint; }

size_t mspace_max_footprint(mspace msp) { return checked_space(msp)->max_footprint; }

size_t mspace_footprint_limit(mspace msp) { return checked_space(msp)->footprint_limit; }

size_t mspace_set_footprint_limit(mspace msp, size_t bytes) {
    MState* m = checked_space(msp);
    size_t limit = bytes > kNoLimit - granularity() ? kNoLimit : granularity_align(bytes);
    m->footprint_limit = limit;
    return limit;
}

mspace_mallinfo_t mspace_mallinfo(mspace msp) {
    MState* m = checked_space(msp);
    mspace_mallinfo_t info;
    memset(&info, 0, sizeof info);
    size_t arena, free_bytes, free_chunks;
    walk_free_bytes(m, &arena, &free_bytes, &free_chunks);
    info.arena = arena;
    info.ordblks = free_chunks;
    info.hblkhd = m->footprint - arena;
    info.usmblks = m->max_footprint;
    info.uordblks = m->footprint - free_bytes;
    info.fordblks = free_bytes;
    info.keepcost = m->topsize;
    return info;
}

void mspace_malloc_stats(mspace msp) {
    MState* m = checked_space(msp);
    size_t arena, free_bytes, free_chunks;
    walk_free_bytes(m, &arena, &free_bytes, &free_chunks);
    fprintf(stderr, "max system bytes = %10lu\n", (unsigned long)m->max_footprint);
    fprintf(stderr, "system bytes     = %10lu\n", (unsigned long)m->footprint);
    fprintf(stderr, "in use bytes     = %10lu\n", (unsigned long)(m->footprint - free_bytes));
}

size_t mspace_usable_size(const void* mem) {
    if (mem == nullptr) return 0;
    const Chunk* p = to_chunk(mem);
    return cinuse(p) ? csize(p) - kOverhead : 0;
}

int mspace_mallopt(int parameter, int value) {
    ensure_params();
    size_t val = value == -1 ? ~size_t(0) : (size_t)value;
    switch (parameter) {
    case MSPACE_M_TRIM_THRESHOLD:
        g_params.trim_threshold.store(val, std::memory_order_relaxed);
        return 1;
    case MSPACE_M_GRANULARITY:
        if (val >= g_params.page_size && (val & (val - 1)) == 0) {
            g_params.granularity.store(val, std::memory_order_relaxed);
            return 1;
        }
        return 0;
    case MSPACE_M_MMAP_THRESHOLD:
        g_params.mmap_threshold.store(val, std::memory_order_relaxed);
        return 1;
    default:
        return 0;
    }
}

int mspace_track_large_chunks(mspace msp, int enable) {
    MState* m = checked_space(msp);
    int was_off = m->use_mmap ? 0 : 1;
    m->use_mmap = enable == 0;
    return was_off;
}

void mspace_set_map_hook(mspace_map_hook_t hook) { g_map_hook.store(hook, std::memory_order_relaxed); }

} // extern "C"
