// Fixed-capacity FIFO of 1-, 2- or 4-byte elements over caller storage.
// It never overwrites unread data: a write that does not fit is cut.
// No locking: one writer and one reader at a time under the caller's lock.
// Counts are in elements.
#ifndef KLIB_KLIB_RINGBUF_H
#define KLIB_KLIB_RINGBUF_H

#include <stdint.h>

#include "klib/klib_status.h"

// Control record, owned by the caller. Positions hold the element index in
// bits 23-0 and a lap count (mod 256) in bits 31-24; equal indexes are empty
// on equal laps and full when the write lap is one ahead.
typedef struct {
    uint16_t elementSize;  // 1, 2 or 4
    uint32_t capacity;     // elements, at most 0x1000000
    void* buffer;          // capacity * elementSize bytes
    uint32_t writePos;
    uint32_t readPos;
} KLIB_RINGBUF;

#define KLIB_RINGBUF_MAX_CAPACITY 0x1000000u

#ifdef __cplusplus
extern "C" {
#endif

// 0; KERR_INVALID_ARG for an element size other than 1, 2, 4, a capacity
// above 0x1000000, a null ring, or a null buffer with a non-zero capacity.
kerr_t klib_ringBufInit(uint16_t elementSize, uint32_t capacity, void* buffer, KLIB_RINGBUF* ring);
kerr_t klib_ringBufClear(KLIB_RINGBUF* ring);  // empty
kerr_t klib_ringBufFull(KLIB_RINGBUF* ring);   // counts as full

// Fill level, or free space; KERR_CUT in a corrupt state, KERR_INVALID_ARG
// for a null ring.
int32_t klib_ringBufGetDataSize(const KLIB_RINGBUF* ring);
int32_t klib_ringBufGetBlankSize(const KLIB_RINGBUF* ring);

// Writes min(count, free space) elements. 0 all written; KERR_MALFORMED cut;
// KERR_CUT corrupt state (nothing written); KERR_INVALID_ARG null ring or a
// null source with a non-zero count. written may be null.
kerr_t klib_ringBufSetData(uint32_t count, const void* source, uint32_t* written, KLIB_RINGBUF* ring);

// Reads min(count, fill level) elements. 0 the ring is then empty;
// KERR_R_RING_LEFT (4) elements remain; KERR_NULL with read 0 when the ring
// was empty; KERR_CUT corrupt state; KERR_INVALID_ARG null ring or a null
// destination with a non-zero count. read may be null.
kerr_t klib_ringBufGetData(uint32_t count, void* destination, uint32_t* read, KLIB_RINGBUF* ring);

#ifdef __cplusplus
}
#endif

#endif
