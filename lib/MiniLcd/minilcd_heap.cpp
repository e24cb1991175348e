/*
 * Hands out zero-filled heap blocks whose 24-bit header size field is overwritten with the object
 * count, so the payload size query in objectCount yields objects instead of bytes.
 */
#include "MiniLcd/minilcd_heap.h"

namespace MINILCD {

void* allocateObjects(uint32_t count, size_t size, const char* tag) {
    // With a size of 0 the byte limit below would pass a count too large for the three header
    // bytes.
    if (count == 0 || count > KLIB::STORAGE_MAX_PAYLOAD) return nullptr;
    const uint64_t bytes = (uint64_t)count * size;
    if (bytes > KLIB::STORAGE_MAX_PAYLOAD) return nullptr;
    unsigned char* p = static_cast<unsigned char*>(KLIB::AllocateStorage(0, (unsigned int)bytes, tag));
    if (!p) return nullptr;
    // The header counts objects, not bytes.
    unsigned char* header = p - KLIB::STORAGE_HEADER_SIZE;
    header[1] = (unsigned char)(count >> 16);
    header[2] = (unsigned char)(count >> 8);
    header[3] = (unsigned char)count;
    return p;
}

uint32_t objectCount(const void* objects) { return KLIB::GetStoragePayloadSize(objects); }

void freeObjects(void* objects) { KLIB::ReleaseStorage(objects); }

}  // namespace MINILCD
