#include "MiniLcd/dis_malloc.h"

#include "MiniLcd/lcd_types.h"
#include "klib/klib_heap.h"

void* dis_malloc(uint32_t size) {
    if (size == 0) return nullptr;  // the storage block would hold nothing to draw into
    return KLIB::AllocateStorage(0, size, "dis_malloc");
}

uint32_t dis_free(void* pointer) {
    if (!pointer) return LCD_ERR_FREE;
    return KLIB::ReleaseStorage(pointer) == KERR_OK ? LCD_OK : LCD_ERR_FREE;
}
