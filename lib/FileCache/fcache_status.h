// Result codes of the file cache: the container file, its blocks and the file
// accessor. The accessor passes the file-system wrapper's own codes on.
#ifndef FILECACHE_FCACHE_STATUS_H
#define FILECACHE_FCACHE_STATUS_H

#include "klib/klib_status.h"

namespace FILECACHE {

enum : kerr_t {
    FCACHE_OK = 0,
    FCACHE_E_GENERAL = (kerr_t)0x80000000,      // null path or tag, not valid for writing, refused
    FCACHE_E_ARGUMENT = (kerr_t)0x80000001,     // bad or out-of-range argument
    FCACHE_E_BLOCK = (kerr_t)0x80000002,        // block not valid for the operation
    FCACHE_E_DATA = (kerr_t)0x80000003,         // bad or inconsistent data
    FCACHE_E_STATE = (kerr_t)0x80000003,        // accessor not open, or already open
    FCACHE_E_ACCESS = (kerr_t)0x80000004,       // open, read, write or seek failed
    FCACHE_E_MEMORY = (kerr_t)0x80000005,
    FCACHE_E_NOT_CACHED = (kerr_t)0x80000006,   // the block's data is not in memory
    FCACHE_E_NOT_FOUND = (kerr_t)0x80000007,    // archive entry not found
    FCACHE_E_BAD_ARG = (kerr_t)0x8000F000,      // the wrapper's code for a missing or bad argument
};

}  // namespace FILECACHE

#endif
