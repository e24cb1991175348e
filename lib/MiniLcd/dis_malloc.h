// The raster layer's allocator: zero-filled blocks from heap 0 behind the base
// library's 8-byte storage header (heap id, 24-bit big-endian size, four zero
// bytes), so any code that frees through the header's heap id can free them.
#ifndef MINILCD_DIS_MALLOC_H
#define MINILCD_DIS_MALLOC_H

#include <stdint.h>

// size zero-filled bytes, or null for size 0, a size above 0xFFFFFF, no
// manager for heap 0 or a refusal of the heap.
void* dis_malloc(uint32_t size);
// 0; LCD_ERR_FREE (0x80000000) for a null pointer, no manager for the header's
// heap id or an error of the heap.
uint32_t dis_free(void* pointer);

#endif
