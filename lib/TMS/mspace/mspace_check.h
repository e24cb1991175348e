// Test support: a consistency walk over a whole space (the arena lives in the
// space's own mappings, where the address sanitizer sees nothing) and a hook
// for the mappings.
#ifndef TMS_MSPACE_MSPACE_CHECK_H
#define TMS_MSPACE_MSPACE_CHECK_H

#include "TMS/mspace/mspace.h"

#ifdef __cplusplus
extern "C" {
#endif

#define MSPACE_CHECK_MAX_REGIONS 64

typedef struct mspace_region_s {
    void* base;
    size_t size;
} mspace_region_t;

typedef struct mspace_layout_s {
    size_t segments;     // segments of the space
    size_t direct_maps;  // direct mappings of large blocks
    size_t free_chunks;  // binned free chunks and the split remainder, top excluded
    size_t top_size;
    size_t reserved;     // bytes of free segments kept mapped for reuse (outside the footprint)
    size_t regions;      // entries used in region: segments first, then mappings
    mspace_region_t region[MSPACE_CHECK_MAX_REGIONS];
} mspace_layout_t;

// Null when every chunk, bin, trie, footer and total agrees; else a short text
// naming the first thing found wrong. layout may be null.
const char* mspace_check(mspace msp, mspace_layout_t* layout);

// Replaces the anonymous mapping behind every new segment and direct mapping
// (null: back to mmap). The hook returns writable, page-aligned memory that
// munmap can release, or null for a failed mapping. Lets tests place segments
// side by side or apart and make mappings fail.
typedef void* (*mspace_map_hook_t)(size_t size);
void mspace_set_map_hook(mspace_map_hook_t hook);

#ifdef __cplusplus
}
#endif

#endif
