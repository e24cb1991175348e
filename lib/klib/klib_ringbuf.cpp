#include "klib/klib_ringbuf.h"

#include <string.h>

namespace {

const uint32_t kIndexMask = 0x00FFFFFFu;

uint32_t indexOf(uint32_t pos) { return pos & kIndexMask; }
uint32_t lapOf(uint32_t pos) { return pos >> 24; }

// Fill level, or -1 in a corrupt state.
int64_t fillLevel(const KLIB_RINGBUF* ring) {
    const uint32_t w = indexOf(ring->writePos), r = indexOf(ring->readPos);
    // An index outside the buffer is corrupt (a ring of capacity 0 keeps both at 0).
    if ((w >= ring->capacity || r >= ring->capacity) && (w != 0 || r != 0)) return -1;
    const uint32_t laps = (lapOf(ring->writePos) - lapOf(ring->readPos)) & 0xFFu;
    if (laps > 1) return -1;
    const int64_t level = (int64_t)w - (int64_t)r + (laps ? (int64_t)ring->capacity : 0);
    if (level < 0 || level > (int64_t)ring->capacity) return -1;
    return level;
}

// Moves a position on by n elements (n at most the capacity: one wrap at most).
uint32_t advance(uint32_t pos, uint32_t n, uint32_t capacity) {
    uint32_t index = indexOf(pos) + n;  // below 2 * 0x1000000, no wrap
    uint32_t lap = lapOf(pos);
    if (index >= capacity) {
        index -= capacity;
        lap = (lap + 1) & 0xFFu;
    }
    return (lap << 24) | index;
}

bool validElementSize(uint16_t s) { return s == 1 || s == 2 || s == 4; }

}  // namespace

extern "C" {

kerr_t klib_ringBufInit(uint16_t elementSize, uint32_t capacity, void* buffer, KLIB_RINGBUF* ring) {
    if (!ring || !validElementSize(elementSize) || capacity > KLIB_RINGBUF_MAX_CAPACITY) return KERR_INVALID_ARG;
    if (!buffer && capacity != 0) return KERR_INVALID_ARG;
    ring->elementSize = elementSize;
    ring->capacity = capacity;
    ring->buffer = buffer;
    ring->writePos = 0;
    ring->readPos = 0;
    return KERR_OK;
}

kerr_t klib_ringBufClear(KLIB_RINGBUF* ring) {
    if (!ring) return KERR_INVALID_ARG;
    ring->writePos = 0;
    ring->readPos = 0;
    return KERR_OK;
}

kerr_t klib_ringBufFull(KLIB_RINGBUF* ring) {
    if (!ring) return KERR_INVALID_ARG;
    ring->writePos = 1u << 24;
    ring->readPos = 0;
    return KERR_OK;
}

int32_t klib_ringBufGetDataSize(const KLIB_RINGBUF* ring) {
    if (!ring) return KERR_INVALID_ARG;
    const int64_t level = fillLevel(ring);
    return level < 0 ? KERR_CUT : (int32_t)level;
}

int32_t klib_ringBufGetBlankSize(const KLIB_RINGBUF* ring) {
    if (!ring) return KERR_INVALID_ARG;
    const int64_t level = fillLevel(ring);
    return level < 0 ? KERR_CUT : (int32_t)(ring->capacity - (uint32_t)level);
}

kerr_t klib_ringBufSetData(uint32_t count, const void* source, uint32_t* written, KLIB_RINGBUF* ring) {
    if (written) *written = 0;
    if (!ring || (!source && count != 0)) return KERR_INVALID_ARG;
    const int64_t level = fillLevel(ring);
    if (level < 0) return KERR_CUT;
    const uint32_t space = ring->capacity - (uint32_t)level;
    const uint32_t n = count < space ? count : space;
    if (n > 0) {
        const size_t es = ring->elementSize;
        const uint32_t index = indexOf(ring->writePos);
        const uint32_t first = (ring->capacity - index) < n ? (ring->capacity - index) : n;
        uint8_t* buf = static_cast<uint8_t*>(ring->buffer);
        const uint8_t* src = static_cast<const uint8_t*>(source);
        memcpy(buf + (size_t)index * es, src, (size_t)first * es);
        memcpy(buf, src + (size_t)first * es, (size_t)(n - first) * es);
        ring->writePos = advance(ring->writePos, n, ring->capacity);
    }
    if (written) *written = n;
    return n == count ? KERR_OK : KERR_MALFORMED;
}

kerr_t klib_ringBufGetData(uint32_t count, void* destination, uint32_t* read, KLIB_RINGBUF* ring) {
    if (read) *read = 0;
    if (!ring || (!destination && count != 0)) return KERR_INVALID_ARG;
    const int64_t level = fillLevel(ring);
    if (level < 0) return KERR_CUT;
    if (level == 0) return KERR_NULL;
    const uint32_t n = count < (uint32_t)level ? count : (uint32_t)level;
    if (n > 0) {
        const size_t es = ring->elementSize;
        const uint32_t index = indexOf(ring->readPos);
        const uint32_t first = (ring->capacity - index) < n ? (ring->capacity - index) : n;
        const uint8_t* buf = static_cast<const uint8_t*>(ring->buffer);
        uint8_t* dst = static_cast<uint8_t*>(destination);
        memcpy(dst, buf + (size_t)index * es, (size_t)first * es);
        memcpy(dst + (size_t)first * es, buf, (size_t)(n - first) * es);
        ring->readPos = advance(ring->readPos, n, ring->capacity);
    }
    if (read) *read = n;
    return (uint32_t)level > n ? KERR_R_RING_LEFT : KERR_OK;
}

}  // extern "C"
