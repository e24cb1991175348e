// Independent allocation spaces ("mspaces") behind the thread heaps.
//
// A space is a segregated-bin boundary-tag allocator living in anonymous
// private mappings of its own: small and medium chunks in exact-size bins,
// large chunks in bitwise tries, a top chunk that the space grows from, and
// direct mappings for large requests. Every in-use chunk ends in a footer naming
// its space, so a block always goes back to the space it came from.
//
// A space has no lock: one thread at a time. Misuse and corruption detected
// on the way abort the process with a line on standard error.
#ifndef TMS_MSPACE_MSPACE_H
#define TMS_MSPACE_MSPACE_H

#include <stddef.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef void* mspace;

// Usage statistics of one space; fields in the customary mallinfo order.
typedef struct mspace_mallinfo_s {
    size_t arena;    // bytes in the space's segments
    size_t ordblks;  // free chunks, the top chunk included
    size_t smblks;   // always 0
    size_t hblks;    // always 0
    size_t hblkhd;   // bytes in direct mappings of large blocks
    size_t usmblks;  // highest footprint so far
    size_t fsmblks;  // always 0
    size_t uordblks; // bytes in use (footprint minus free bytes)
    size_t fordblks; // free bytes, the top chunk included
    size_t keepcost; // size of the top chunk (what trimming could give back)
} mspace_mallinfo_t;

// Parameters of mspace_mallopt.
#define MSPACE_M_TRIM_THRESHOLD (-1)
#define MSPACE_M_GRANULARITY (-2)
#define MSPACE_M_MMAP_THRESHOLD (-3)

mspace create_mspace(size_t capacity, int locked);
mspace create_mspace_with_base(void* base, size_t capacity, int locked);
size_t destroy_mspace(mspace msp);

void* mspace_malloc(mspace msp, size_t bytes);
void mspace_free(mspace msp, void* mem);
void* mspace_calloc(mspace msp, size_t n_elements, size_t elem_size);
void* mspace_realloc(mspace msp, void* mem, size_t newsize);
void* mspace_realloc_in_place(mspace msp, void* mem, size_t newsize);
void* mspace_memalign(mspace msp, size_t alignment, size_t bytes);
void** mspace_independent_calloc(mspace msp, size_t n_elements, size_t elem_size, void* chunks[]);
void** mspace_independent_comalloc(mspace msp, size_t n_elements, size_t sizes[], void* chunks[]);
size_t mspace_bulk_free(mspace msp, void** array, size_t n_elements);

int mspace_trim(mspace msp, size_t pad);
size_t mspace_footprint(mspace msp);
size_t mspace_max_footprint(mspace msp);
size_t mspace_footprint_limit(mspace msp);
size_t mspace_set_footprint_limit(mspace msp, size_t bytes);
mspace_mallinfo_t mspace_mallinfo(mspace msp);
void mspace_malloc_stats(mspace msp);
size_t mspace_usable_size(const void* mem);
int mspace_mallopt(int parameter, int value);
int mspace_track_large_chunks(mspace msp, int enable);

#ifdef __cplusplus
}
#endif

#endif
